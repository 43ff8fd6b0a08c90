#include "GroupReviewFixture.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "forms/ScriptedResponder.h"
#include "reports/Unit_Arm_AccountCircuit.h"
#include "reports/Unit_Arm_AccountPerusal.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace UserRoles;

namespace {
constexpr int Accountant = 3;

// The review's rows as "code:turnover debit-credit" in the grid's order.
QString fRows(const TForm_Arm_AccountPerusal &form)
{
    QStringList rows;
    const DataSet &data = *form.ADO_TempAccountPerusal;
    for (int row = 0; row < data.recordCount(); ++row)
        rows << data.valueAt(row, QStringLiteral("Code")).toString() + u':' +
                    fFormatThousands(
                        Money::fromText(data.valueAt(row, QStringLiteral("PerusalDebtor")).toString())
                            .value_or(Money())) +
                    u'-' +
                    fFormatThousands(
                        Money::fromText(data.valueAt(row, QStringLiteral("PerusalCreditor")).toString())
                            .value_or(Money()));
    return rows.join(u' ');
}

void pSelect(TForm_Arm_AccountPerusal &form, const QStringList &codes)
{
    auto *selection = form.MyDBGrid_ListAccountPerusal->selectionModel();
    selection->clearSelection();
    const DataSet &data = *form.ADO_TempAccountPerusal;
    for (int row = 0; row < data.recordCount(); ++row)
        if (codes.contains(data.valueAt(row, QStringLiteral("Code")).toString())) {
            form.ADO_TempAccountPerusal->setRecNo(row + 1);
            selection->select(data.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
}
} // namespace

// The group's review windows as the head's accountant: the consolidated review by level and company mode,
// drilled to the companies of one Moein and back, a member chosen in the tree, the single company's
// branches, the footer totals against the lines' own sums, and the print of the group's template to PDF.
class tst_GroupReviewWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        TestDatabase::pCreate();
        QVERIFY(fRun(GroupReviewFixture::Fixture));
        pAddUser(Accountant, QStringLiteral("حسابدار"), GroupLedgerFixture::Password, {11022, 11023});
        QVERIFY(GroupReviewFixture::fYear(Accountant));
        GroupLedgerFixture::pAs(Accountant);
        QCOMPARE(fConnectAs(1, Accountant, GroupLedgerFixture::Password, Connection::Report), QString());
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.FiscalYearName = QStringLiteral("1403");
        Session.TodaySolar = QStringLiteral("1403/12/30");
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pSetRightsLookup({});
        QSqlDatabase::removeDatabase(Connection::Report);
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void consolidated()
    {
        TForm_Arm_AccountPerusal form;
        // The window says it reads the group ledger, not the vouchers transferred to the main company.
        QVERIFY(form.Label_Ledger->text().contains(QStringLiteral("دفتر تجمیع و ترکیب")));
        QCOMPARE(form.TreeView_Company->topLevelItemCount(), 1);
        QCOMPARE(form.TreeView_Company->topLevelItem(0)->childCount(), 2);
        form.pSwitchLevel(QStringLiteral("Moein"));
        // Member 3's line on its unlinked Moein stands apart, after the head's accounts.
        QCOMPARE(fRows(form), QStringLiteral("1101:1,650- 1102:-1,030 1103:30-400 :-250"));
        const QString hand = fValue(QStringLiteral(
            "SELECT sum(d.Debtor)::numeric(19,0) || '/' || sum(d.Creditor)::numeric(19,0) FROM "
            "Tbl_Arm_HeadDocumentAccounting h JOIN Tbl_Arm_DetailDocumentAccounting d ON d.Company = "
            "h.Company AND d.RefRecNo = h.RecNo WHERE h.Company IN (1, 2, 3) AND h.DocumentStateNo > 1 AND "
            "h.IssuantID IS DISTINCT FROM 99"));
        QCOMPARE(form.fTotal(QStringLiteral("PerusalDebtor")).toString() + u'/' +
                     form.fTotal(QStringLiteral("PerusalCreditor")).toString(),
                 hand);

        // A row's turnover with the review's own request (its switches and filter included): the group's
        // engine takes what it has arguments for, and lists the row's lines.
        {
            pSelect(form, {QStringLiteral("1101")});
            TForm_Arm_AccountCircuit turnover;
            QVERIFY(turnover.pShowTurnover(form.fGroupTurnoverRequest()));
            // The opening row, then its three lines (the head's and both members').
            QCOMPARE(turnover.ADO_TempAccountCircuit->recordCount(), 4);
        }

        // The chart and the exports read the rows the review built, on the main connection.
        QVariantList values;
        DataSet shown;
        shown.setSql(form.fShownSql(values) + QStringLiteral(" WHERE true"), values);
        shown.open();
        QCOMPARE(shown.recordCount(), 4);

        // Moein 1101 by company, and back to the Moeins with it chosen again.
        pSelect(form, {QStringLiteral("1101")});
        form.pDrillDown(QStringLiteral("Company"));
        QCOMPARE(fRows(form), QStringLiteral("1:1,000- 2:400- 3:250-"));
        QCOMPARE(form.Label_Des->text(), QStringLiteral("معين:1101 - معین 10 شرکت 1/"));
        form.AclBackDetailExecute();
        QCOMPARE(form.ADO_TempAccountPerusal->value(QStringLiteral("Code")).toString(),
                 QStringLiteral("1101"));

        // The head alone, then member 2 in its own chart.
        form.RadioButton_Independent->setChecked(true);
        form.pSwitchLevel(QStringLiteral("Moein"));
        QCOMPARE(fRows(form), QStringLiteral("1101:1,000- 1102:-1,030 1103:30-"));
        form.TreeView_Company->setCurrentItem(form.TreeView_Company->topLevelItem(0)->child(0));
        QCOMPARE(form.fCompany(), 2);
        QCOMPARE(fRows(form), QStringLiteral("1101:400- 1103:-400"));
    }

    void oneCompany()
    {
        TForm_Arm_AccountPerusal form(nullptr, true);
        QVERIFY(!form.TreeView_Company);
        QVERIFY(form.Label_Ledger && !form.Label_Ledger->text().isEmpty());
        form.pSwitchLevel(QStringLiteral("Arm"));
        QCOMPARE(fRows(form), QStringLiteral("1:30-30"));
        form.pSwitchLevel(QStringLiteral("Total"));
        QCOMPARE(fRows(form), QStringLiteral("11:1,030-1,030"));

        // "آنالیز حساب" of a Moein: the lines its turnover lists, without the opening row, summing to the
        // row; listed, never matched against the accounting ledger's lines.
        form.pSwitchLevel(QStringLiteral("Moein"));
        pSelect(form, {QStringLiteral("1101")});
        const QVariantMap request = form.fGroupTurnoverRequest();
        TForm_Arm_AccountCircuitOneArm turnover;
        QVERIFY(turnover.pShowTurnover(request));
        TForm_Acc_Decomposition analysis(nullptr, fArmDecompositionLedger());
        QVERIFY(analysis.pShowDecomposition(fGroupAnalysisRequest(request)));
        const DataSet &lines = *analysis.ADO_TempDecomposition;
        QCOMPARE(lines.recordCount(), turnover.ADO_TempAccountCircuit->recordCount() - 1);
        Money debit, credit;
        for (int row = 0; row < lines.recordCount(); ++row) {
            debit +=
                Money::fromText(lines.valueAt(row, QStringLiteral("Debtor")).toString()).value_or(Money());
            credit +=
                Money::fromText(lines.valueAt(row, QStringLiteral("Creditor")).toString()).value_or(Money());
        }
        QCOMPARE(fFormatThousands(debit) + u'-' + fFormatThousands(credit), QStringLiteral("1,000-"));
        QVERIFY(analysis.Label_Des->text().contains(QStringLiteral("1101")));
        QVERIFY(!analysis.AclAddRelation->isVisible());
        QVERIFY(!analysis.AclAutoRelation->isVisible());
    }

    // The six-column rial review of the group prints through its own template.
    void printsToPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("review.pdf"));
        TDM_Main dm;
        pSetRightsLookup([](int, int, int) { return true; });
        TForm_Arm_AccountPerusal form;
        form.pSwitchLevel(QStringLiteral("Moein"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.AclPrintingExecute();
        QVERIFY2(ScriptedResponder::shownSummaries().value(0).startsWith(QStringLiteral("PrintDialog")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'|')));
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown : {QStringLiteral("مرور حسابها شعب"), QStringLiteral("1,650"),
                                     QStringLiteral("1103"), QStringLiteral("بدون پیوند کدینگ استاندارد")})
            QVERIFY2(text.contains(fFoldedText(shown).simplified()), qPrintable(shown + u'\n' + text));
    }
};

QTEST_MAIN(tst_GroupReviewWindow)
#include "tst_groupreviewwindow.moc"
