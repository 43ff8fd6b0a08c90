#include "../vouchers/GroupLedgerFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"
#include "vouchers/Unit_DM_Accountancy.h"
#include "yearend/Unit_Arm_CloseAccount.h"
#include "yearend/Unit_Arm_DocumentChecking.h"
#include "yearend/Unit_Arm_DocumentTotal.h"

#include <QLabel>
#include <QRadioButton>

#include <QAction>
#include <QTest>
#include <QTreeWidget>

using namespace UserRoles;
using GroupLedgerFixture::pAs;

namespace {
constexpr int Accountant = 3; // company 1, the head: the year end's rights

// The head and member 2; a profit-and-loss group 2 with Moein 20; members' Moeins linked to the head's.
const QString Fixture =
    QStringLiteral(
        "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master) VALUES"
        " (1, 'مادر', 0, 1), (2, 'عضو دو', 1, 0), (3, 'عضو سه', 1, 0), (4, 'جدا', 0, 0);%1"
        "INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies)"
        " SELECT c, 101, 'بستن حسابها' FROM generate_series(1, 4) c ON CONFLICT DO NOTHING;"
        "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount)"
        " SELECT c, 2, '2', 'سود و زیان', 1 FROM generate_series(1, 4) c;"
        "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)"
        " SELECT c, 2, 2, '22', 'درآمد' FROM generate_series(1, 4) c;"
        "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal)"
        " SELECT c, 20, 2, '2201', 'فروش', '' FROM generate_series(1, 4) c;"
        "UPDATE Tbl_Acc_DefineMoein SET RefMasterCompany = 1, RefMasterKey = RecNo WHERE Company = 2;")
        .arg(GroupLedgerFixture::Books);

// A checked sale of company (cash Moein 10 against sales 20).
bool fSale(int company, int recNo, int number, const QString &date)
{
    bool done =
        fRun(QStringLiteral("INSERT INTO Tbl_Arm_HeadDocumentAccounting (RecNo, Company, FiscalYear, "
                            "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, IssuantID) VALUES "
                            "(?, ?, '1403/01/01', ?, ?, 1, ?, 1, 3)"),
             {recNo, company, number, number, date});
    for (const auto &[row, moein, debit] : {std::tuple{1, 10, 700}, std::tuple{2, 20, 0}})
        done = done &&
               fRun(QStringLiteral("INSERT INTO Tbl_Arm_DetailDocumentAccounting (Company, DRecNo, RefRecNo, "
                                   "Row, RNMoein, Debtor, Creditor) VALUES (?, Main.Fun_TakeKeys(?, 'dbo', "
                                   "'Tbl_Arm_DetailDocumentAccounting'), ?, ?, ?, ?, ?)"),
                    {company, company, recNo, row, moein, debit, 700 - debit});
    for (int state : {2, 3})
        done =
            done && fRun(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = ? WHERE "
                                        "Company = ? AND RecNo = ?"),
                         {state, company, recNo});
    return done;
}

QString fStates()
{
    return fValue(
        QStringLiteral("SELECT string_agg(Company || ':' || DocumentNo || '=' || DocumentStateNo, ' ' "
                       "ORDER BY DocumentNo) FROM Tbl_Arm_HeadDocumentAccounting"));
}
} // namespace

// The group's year-end windows as the head's accountant uses them: the definitive run asked for by the
// server's answer, and the closing window issuing a step's voucher and listing it.
class tst_GroupYearEndWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ScriptedResponder::start();
        // The window's own checks pass; the server's decide.
        pSetRightsLookup([](int, int, int) { return true; });
        TestDatabase::pCreate();
        QVERIFY(fRun(Fixture));
        pAddUser(Accountant, QStringLiteral("حسابدار"), GroupLedgerFixture::Password,
                 {455, 456, 457, 461, 462, 464, 465, 494, 495, 496, 503, 504, 505});
        QVERIFY(fSale(1, 1, 1, QStringLiteral("1403/02/01")));
        QVERIFY(fSale(2, 1, 2, QStringLiteral("1403/03/01")));
        QVERIFY(fSale(1, 2, 3, QStringLiteral("1403/04/01")));
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/12/30");
        pAs(Accountant);
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pSetRightsLookup({});
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }

    // The last voucher of the list: the member's checked voucher below it goes with it after one Yes, and the
    // outcome says how many changed; with No nothing changes.
    void definitiveRunAfterTheQuestion()
    {
        TForm_Arm_DocumentDefinite form;
        form.show();
        QCOMPARE(form.CADO_HeadDocument.recordCount(), 3);
        form.CADO_HeadDocument.last();
        QCOMPARE(form.CADO_HeadDocument.value(QStringLiteral("DocumentNo")).toInt(), 3);
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclDefinite->trigger();
        QCOMPARE(fStates(), QStringLiteral("1:1=3 2:2=3 1:3=3"));
        QVERIFY2(ScriptedResponder::shownTexts().contains(QStringLiteral("اسناد قبل از اين سند قطعي شود؟")),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(QStringLiteral("Ok"));
        form.CADO_HeadDocument.last();
        form.AclDefinite->trigger();
        QCOMPARE(fStates(), QStringLiteral("1:1=4 2:2=4 1:3=4"));
        // The outcome names the run, not only the chosen voucher: the list is by date, the run by number.
        QVERIFY2(ScriptedResponder::shownTexts().contains(QStringLiteral(
                     "اسناد تا سند شماره 3 (به ترتیب شماره سند) قطعی شد.\nتعداد اسناد تغییر یافته: 3")),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(form.CADO_HeadDocument.recordCount(), 0);
    }

    // A step of the closing: its intermediate Moein, the chosen Moeins of the group's balances (the member's
    // sale in the head's chart), its voucher issued and listed on the window's list of vouchers.
    void closingStepIssuedAndListed()
    {
        TForm_Arm_CloseAccount form;
        form.show();
        form.BitBtn_ApplicatorFilter->click();
        QCOMPARE(form.TreeView_ListMoein->topLevelItemCount(), 1);
        QCOMPARE(form.TreeView_ListMoein->topLevelItem(0)->text(0), QStringLiteral("2201"));
        form.AclNew->trigger();
        const QString step = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Arm_CloseAccount"));
        QVERIFY2(!step.isEmpty(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Arm_CloseAccount SET RNMoein = 12")));
        form.AclAddAll->trigger();
        QCOMPARE(form.TreeView_SelectMoein->topLevelItemCount(), 1);
        ScriptedResponder::queueAnswer(QStringLiteral("Ok"));
        form.AclOk->trigger();
        QVERIFY2(ScriptedResponder::shownTexts().contains(
                     QStringLiteral("سند سود و زیان با عطف شماره 4 صادر شد.")),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(form.ADO_ListDocuments->recordCount(), 1);
        QCOMPARE(form.ADO_ListDocuments->value(QStringLiteral("AdvertNo")).toInt(), 4);
        QCOMPARE(form.TreeView_ListMoein->topLevelItemCount(), 0);
    }

    // The list's New brings up the issue window, which cuts the group's definite vouchers (the member's
    // too) into one summary voucher a day; View shows one of them per Kol with its totals.
    void summaryVouchersIssuedAndViewed()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 3 WHERE "
                                    "DocumentNo <= 3 AND DocumentStateNo = 2;"
                                    "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 4 WHERE "
                                    "DocumentNo <= 3 AND DocumentStateNo = 3")));
        pAs(Accountant);
        TForm_Arm_DocumentTotal list;
        list.show();
        QVERIFY(list.AclNew->isVisible() && list.AclView->isVisible());
        list.AclNew->trigger();
        auto *issue = list.findChild<TForm_Acc_ExportationDocumentTotal *>();
        QVERIFY(issue && issue->isVisible());
        issue->RadioButton_Day->setChecked(true);
        QCOMPARE(issue->Label_Count->text(), QStringLiteral("3"));
        QCOMPARE(issue->MyEdit_EndNo->text(), QStringLiteral("3"));
        issue->AclOk->trigger();
        QVERIFY2(ScriptedResponder::shownTexts().contains(QStringLiteral("سند صادر شد.")),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DocumentNo || ':' || StartNo || '-' || EndNo || '@' || "
                                  "DocumentDate, ' ' ORDER BY DocumentNo) FROM Tbl_Arm_DocumentTotal")),
            QStringLiteral("1:1-1@1403/02/01 2:2-2@1403/03/01 3:3-3@1403/04/01"));
        issue->AclOk->trigger();
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("انتخاب سندها تداخل دارد.")));
        issue->close();

        DataSet &summaries = DM_Accountancy().ADO_Arm_DocumentTotal;
        QCOMPARE(summaries.recordCount(), 3);
        summaries.setRecNo(2);
        TForm_Acc_ViewDocumentTotal viewer(&list, fArmSummaryLedger());
        viewer.AclFormShowExecute();
        QCOMPARE(viewer.ADO_Lines->recordCount(), 2);
        QCOMPARE(viewer.ADO_Lines->asString(QStringLiteral("CodeTotal")), QStringLiteral("11"));
        QCOMPARE(viewer.Label_SumDebtor->text(), QStringLiteral("700"));
        QCOMPARE(viewer.Label_SumCreditor->text(), QStringLiteral("700"));

        // Its print by Kol alone: the member's lines in the head's chart, under the summary's number.
        VoucherPrintOptions options;
        options.position = {1, 0, 0, 0, 0};
        options.order = VoucherPrintOptions::Order::Account;
        options.summaryNo = 2;
        options.summaryDate = QStringLiteral("1403/03/01");
        options.group = true;
        DataSet rows;
        QVERIFY(fOpenVoucherPrintRows(rows, Session.FiscalYearStart, {2}, options));
        QStringList printed;
        for (int row = 0; row < rows.recordCount(); ++row)
            printed << rows.valueAt(row, QStringLiteral("Code1")).toString() + u' ' +
                           rows.valueAt(row, QStringLiteral("Debtor1")).toString() + u'-' +
                           rows.valueAt(row, QStringLiteral("Creditor1")).toString();
        QCOMPARE(printed, (QStringList{QStringLiteral("11 700-0"), QStringLiteral("22 0-700")}));
    }
};

QTEST_MAIN(tst_GroupYearEndWindows)
#include "tst_groupyearendwindows.moc"
