#include "../operations/OperationTestSupport.h"
#include "PdfText.h"
#include "bank/Unit_Exr_BankVariance.h"
#include "bank/Unit_Exr_Invoice.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;
using namespace OperationTest;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Treasurer = 2;

// A statement's lines on screen, "number date debit credit" each.
QString shownLines(const DataSet &lines)
{
    QStringList items;
    for (int row = 0; row < lines.recordCount(); ++row)
        items << QStringLiteral("%1 %2 %3 %4")
                     .arg(lines.valueAt(row, QStringLiteral("DocumentNo")).toString(),
                          lines.valueAt(row, QStringLiteral("DocumentDate")).toString(),
                          fExrAmountText(lines.valueAt(row, QStringLiteral("Debtor")).toString()),
                          fExrAmountText(lines.valueAt(row, QStringLiteral("Creditor")).toString()));
    return items.join(QStringLiteral(" | "));
}
} // namespace

// The statement and reconciliation windows as the treasurer uses them: a statement read from the bank's
// workbook (a file with a bad row adds nothing, the same file again adds nothing), saved, and reconciled.
class tst_BankWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fSetUpOperations(QStringLiteral("خزانه دار"), Password,
                                 {226, 227, 228, 334, 335, 336, 338, 339, 340, 342, 343, 344, 346, 347, 348},
                                 {200}));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineAccountBank SET Num = 5000, DateOpen = "
                                    "'1403/01/01', IndexInvoice = 5 WHERE RecNo = 11;"
                                    "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, "
                                    "UserID) VALUES (1, 1, 11, 2)")));
        Session.UserCode = Treasurer;
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        pRegisterBankStatements();
        pRegisterBankVariance();
        ScriptedResponder::start();
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    }

    void cleanupTestCase()
    {
        dm.reset();
        pTearDownOperations();
    }

    void statementFromTheBanksWorkbook()
    {
        std::unique_ptr<QWidget> widget(
            Registry::fCreateForm(QStringLiteral("TForm_Exr_Invoice"), nullptr).form);
        auto *form = qobject_cast<TForm_Exr_Invoice *>(widget.get());
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("ثبت صورتحساب بانک"));
        form->show();
        form->AclNew->trigger();
        QVERIFY(form->AclOk->isEnabled());
        form->MyEdit_DocumentDate->setText(QStringLiteral("1403/02/31"));
        // The lines wait for the account.
        ScriptedResponder::clear();
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(form->MyDBGrid_Exportation, &focus);
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("ابتدا حساب بانکی را مشخص کنید.")});
        QVERIFY(form->fSetAccount(11));
        QCOMPARE(form->MyEdit_Invoice->text(), QStringLiteral("ملت"));
        ScriptedResponder::clear();
        QApplication::sendEvent(form->MyDBGrid_Exportation, &focus);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        const QJsonArray titles{"شماره", "تاریخ", "بدهکار", "بستانکار", "شرح"};
        const QString bad = dir.filePath(QStringLiteral("bad.xlsx"));
        QVERIFY(fWriteWorkbook(bad,
                               {titles, QJsonArray{"101", "1403/02/05", 0, 3000, "واریز"},
                                QJsonArray{"102", "1403/02/06", "هزار", 0, ""}},
                               1));
        ScriptedResponder::clear();
        form->pImportLines(fExrReadStatementWorkbook(bad));
        QCOMPARE(shownLines(form->ADO_Exportation), QStringLiteral("  0 0"));
        QVERIFY2(fShownDetails().contains(QStringLiteral("در سطر 3مبلغ بدهکار اشتباه است")),
                 qPrintable(fShownDetails()));
        const QString good = dir.filePath(QStringLiteral("good.xlsx"));
        QVERIFY(fWriteWorkbook(good,
                               {titles, QJsonArray{"101", "1403/02/05", 0, 3000, "واریز"},
                                QJsonArray{"102", "1403/02/06", 1000, 0, ""}},
                               1));
        form->pImportLines(fExrReadStatementWorkbook(good));
        QCOMPARE(shownLines(form->ADO_Exportation),
                 QStringLiteral("101 1403/02/05 0 3000 | 102 1403/02/06 1000 0"));
        form->pImportLines(fExrReadStatementWorkbook(good));
        QCOMPARE(form->ADO_Exportation.recordCount(), 2);
        // Enter on the last column of the last line starts a new line; an empty number keeps the cursor.
        form->ADO_Exportation.last();
        form->MyDBGrid_Exportation->SetSelectedIndex(5);
        QTest::keyClick(form->MyDBGrid_Exportation, Qt::Key_Return);
        QCOMPARE(form->ADO_Exportation.recordCount(), 3);
        QCOMPARE(form->MyDBGrid_Exportation->SelectedIndex(), 1);
        QTest::keyClick(form->MyDBGrid_Exportation, Qt::Key_Return);
        QCOMPARE(form->MyDBGrid_Exportation->SelectedIndex(), 1);
        form->AclDel->trigger();
        QCOMPARE(form->MyEdit_Debris->text(), QStringLiteral("2,000"));
        ScriptedResponder::clear();
        form->AclOk->trigger();
        QVERIFY2(!form->AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT DocumentNo || ':' || Debris::numeric(19,0) FROM Tbl_Exr_HeadInvoice")),
                 QStringLiteral("1:2000"));
        // Read again while editing: the saved lines keep it from adding anything.
        form->AclEdit->trigger();
        QVERIFY(form->AclOk->isEnabled());
        form->ADO_Exportation.first();
        form->ADO_Exportation.deleteRecord();
        form->pImportLines(fExrReadStatementWorkbook(good));
        QCOMPARE(form->ADO_Exportation.recordCount(), 1);
        form->AclUndo->trigger();
    }

    void reconciledInTheWindow()
    {
        pRestoreInstallation();
        QVERIFY(fSave({{QStringLiteral("FiscalYear"), VoucherTest::Year},
                       {QStringLiteral("IndexDocument"), 200},
                       {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/05")},
                       {QStringLiteral("IndexKind"), 0}},
                      {{{QStringLiteral("DRNAccountBank"), 11},
                        {QStringLiteral("Num"), QStringLiteral("3000")},
                        {QStringLiteral("RateValuta"), 1},
                        {QStringLiteral("DRNPersona"), 601},
                        {QStringLiteral("NumberAccount"), QStringLiteral("101")}}})
                    .isEmpty());
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        const int statement = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Exr_HeadInvoice")).toInt();
        std::unique_ptr<QWidget> widget(
            Registry::fCreateForm(QStringLiteral("TForm_Exr_BankVariance"), nullptr).form);
        auto *form = qobject_cast<TForm_Exr_BankVariance *>(widget.get());
        QVERIFY(form);
        form->show();
        form->AclNew->trigger();
        QVERIFY(form->AclOk->isEnabled());
        form->MyEdit_DocumentDate->setText(QStringLiteral("1403/02/31"));
        QVERIFY(form->fSetAccount(11));
        QVERIFY(form->fSetInvoice(statement));
        ScriptedResponder::clear();
        form->AclReport->trigger();
        QCOMPARE(form->ADO_Top.recordCount(), 2);
        QCOMPARE(form->ADO_Bottom.recordCount(), 1);
        form->AclAutoRelation->trigger();
        QVERIFY2(ScriptedResponder::shown().isEmpty(), qPrintable(fShownDetails()));
        QCOMPARE(form->ADO_Bottom.value(QStringLiteral("Relation")).toInt(), 1);
        // Book 5000 + 3000, bank 2000: the open withdrawal of 1000 and the books' opening explain it.
        QVERIFY2(form->Label_Balances->text().contains(QStringLiteral("مانده دفتر: 8,000")),
                 qPrintable(form->Label_Balances->text()));
        form->AclOk->trigger();
        QVERIFY2(!form->AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) || ':' || sum(Relation) FROM Tbl_Exr_DetailVariance")),
            QStringLiteral("3:2"));
        // The statement it lists is now kept as it is.
        std::unique_ptr<QWidget> statementWidget(
            Registry::fCreateForm(QStringLiteral("TForm_Exr_Invoice"), nullptr).form);
        auto *statements = qobject_cast<TForm_Exr_Invoice *>(statementWidget.get());
        statements->show();
        statements->AclLast->trigger();
        ScriptedResponder::clear();
        statements->AclEdit->trigger();
        QVERIFY(!statements->AclOk->isEnabled());
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("صورتحساب در عملیات مغایرت بانکی استفاده شده است."));
    }
};

QTEST_MAIN(tst_BankWindows)
#include "tst_bankwindows.moc"
