#include "../documents/SaleWindowSession.h"
#include "AdministratorSession.h"
#include "SaleVoucherFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "accounts/Unit_Sal_Accounting.h"
#include "accounts/Unit_Sal_DesAccounting.h"
#include "accounts/Unit_Sal_Document.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_Filter.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace UserRoles;

// The sales voucher windows as a fresh installation's first administrator uses them: the issue window
// builds the chosen invoices' lines, refuses a voucher date before the documents', issues once and shows
// the reference; the voucher list shows the documents by posting state and takes a voucher back with all
// its documents; the templates' editor keeps a text with "+" and an apostrophe through add and remove-last.
class tst_SaleVoucherWindows : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static QString listed(TForm_Sal_Document &window)
    {
        QStringList numbers;
        for (int row = 0; row < window.ADO_HeadDocument->rowCount(); ++row)
            numbers << window.ADO_HeadDocument->valueAt(row, QStringLiteral("FinalNo")).toString();
        return numbers.join(u',');
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        SaleVoucherFixture::pSetUp();
    }

    void init()
    {
        ScriptedResponder::clear();
        SaleVoucherFixture::pClear();
        QVERIFY(fRunAsSteps(SaleVoucherFixture::fDocumentsSql(1, 1, 3, 20)));
    }

    void cleanup() { ScriptedResponder::stop(); }

    // Issue from the window, then the list in both states and the take-back of the voucher.
    void issueListTakeBack()
    {
        // Document 2 built on document 1: its basis shows as that document's form and number.
        QVERIFY(
            fRunAsSteps(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RefPriorForm = 1 WHERE RecNo = 2")));
        TForm_Sal_Document list(session.mainWindow.get());
        list.pManagerForm(true);
        QCOMPARE(listed(list), QStringLiteral("F1,F2,F3"));
        QVERIFY(list.ADO_HeadDocument->locate({QStringLiteral("FinalNo")}, {QStringLiteral("F2")}));
        QCOMPARE(list.ADO_HeadDocument->asString(QStringLiteral("FormName")),
                 fValue(QStringLiteral(
                     "SELECT f.FormName || ' F1' FROM Sal.Tbl_HeadDocument h JOIN Sal.Tbl_DefineForm f"
                     " ON f.Company = h.Company AND f.RecNo = h.RefForm WHERE h.RecNo = 1")));
        QVERIFY(list.BitBtn_Accounting->isEnabled());
        QVERIFY(!list.BitBtn_Delete->isEnabled());
        QVERIFY(list.width() <= 1366 && list.height() <= 768);

        TForm_Sal_Accounting issue(session.mainWindow.get());
        issue.pConfigue({1, 2, 3}, true, 0, QStringLiteral("1403/02/04"));
        QVERIFY(issue.pBuild());
        QVERIFY(issue.width() <= 1366 && issue.height() <= 768);
        QVERIFY(issue.ADO_TempAccounting->rowCount() > 0);
        QCOMPARE(issue.Label_SumDebtor->text(), issue.Label_SumCreditor->text());
        ScriptedResponder::start();
        issue.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/03"));
        issue.AclAccountingExecute();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("تاریخ سند نمی تواند کوچکتر از 1403/02/04 باشد.")});
        QVERIFY(issue.BitBtn_Accounting->isEnabled());
        ScriptedResponder::clear();
        issue.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/29"));
        issue.AclAccountingExecute();
        const QString advert = fValue(QStringLiteral("SELECT AdvertNo FROM Tbl_Acc_HeadDocumentAccounting"));
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("سند حسابداری با شماره عطف %1 صادر شد.").arg(advert)});
        QVERIFY(issue.fSendDocument());
        QVERIFY(!issue.BitBtn_Accounting->isEnabled() && !issue.BitBtn_Refresh->isEnabled());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument WHERE AdvertNo = ?"), {advert}),
            QStringLiteral("3"));

        list.CADO_HeadDocument();
        QCOMPARE(listed(list), QString());
        list.RadioGroup1.at(1)->setChecked(true);
        QCOMPARE(listed(list), QStringLiteral("F1,F2,F3"));
        QVERIFY(list.BitBtn_Delete->isEnabled());
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        list.AclDeleteExecute();
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument WHERE AdvertNo IS NOT NULL")),
            QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
        QCOMPARE(listed(list), QString());
        list.RadioGroup1.at(0)->setChecked(true);
        QCOMPARE(listed(list), QStringLiteral("F1,F2,F3"));
    }

    // The advanced filter's barcode keeps the documents with a row of that barcode, in every list mode.
    void filteredByBarcode()
    {
        // The documents again, the first row of F2 (an item 1) sold by its barcode.
        SaleVoucherFixture::pClear();
        QString documents = SaleVoucherFixture::fDocumentsSql(1, 1, 3, 20);
        documents
            .replace(QStringLiteral("RNObject, RNScruple,"),
                     QStringLiteral("RNObject, RNBarCode, RNScruple,"))
            .replace(QStringLiteral("% 3, 101,"),
                     QStringLiteral("% 3, CASE WHEN n = 2 AND r = 1 THEN 901 END, 101,"));
        QVERIFY(documents.contains(QStringLiteral("THEN 901")) &&
                documents.contains(QStringLiteral("RNBarCode")));
        QVERIFY(fRunAsSteps(
            QStringLiteral("INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, "
                           "Priority) VALUES (901, 1, 1, 101, '6260001', 1) ON CONFLICT DO NOTHING;") +
            documents));
        TForm_Sal_Document list(session.mainWindow.get());
        list.pManagerForm(true);
        QCOMPARE(listed(list), QStringLiteral("F1,F2,F3"));
        TForm_Main_Filter *filter = list.fFilter();
        QTimer::singleShot(0, filter, [filter] {
            QTreeWidgetItem *barcode = nullptr;
            for (int i = 0; i < filter->TreeView_Items->topLevelItemCount(); ++i)
                if (filter->TreeView_Items->topLevelItem(i)->text(0) == QStringLiteral("بارکد"))
                    barcode = filter->TreeView_Items->topLevelItem(i);
            if (barcode) {
                const int item = filter->TreeView_Items->indexOfTopLevelItem(barcode);
                filter->TreeView_Items->setCurrentItem(barcode);
                DataSet *candidates =
                    filter->findChild<TMyDBGrid *>(QStringLiteral("MyDBGridTop%1").arg(item))->DataSource();
                if (candidates->locate({QStringLiteral("RecNo")}, {901})) filter->AclSelect->trigger();
            }
            filter->AclOk->trigger();
        });
        list.AclFilterExecute();
        QCOMPARE(listed(list), QStringLiteral("F2"));
        list.RadioGroup1.at(1)->setChecked(true);
        QCOMPARE(listed(list), QString());
        list.RadioGroup1.at(0)->setChecked(true);
        QCOMPARE(listed(list), QStringLiteral("F2"));
    }

    // A take-back the ledger refuses shows its message and leaves the list as it was.
    void takeBackRefusalShown()
    {
        TForm_Sal_Accounting issue(session.mainWindow.get());
        issue.pConfigue({1}, true, 0, QStringLiteral("1403/02/02"));
        QVERIFY(issue.pBuild());
        ScriptedResponder::start();
        issue.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/29"));
        issue.AclAccountingExecute();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3")));
        TForm_Sal_Document list(session.mainWindow.get());
        list.pManagerForm(true);
        list.RadioGroup1.at(1)->setChecked(true);
        QCOMPARE(listed(list), QStringLiteral("F1"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        list.AclDeleteExecute();
        QVERIFY2(
            ScriptedResponder::shownTexts().contains(QStringLiteral("به دلیل تاییدامکان حذف سند وجود ندارد")),
            qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(listed(list), QStringLiteral("F1"));
    }

    // A send the server refuses (a document changed since the build) shows the server's own message, not
    // the driver's text, issues nothing, and leaves the window with neither issue nor refresh.
    void refusalEndsTheAttempt()
    {
        TForm_Sal_Accounting issue(session.mainWindow.get());
        issue.pConfigue({1}, true, 0, QStringLiteral("1403/02/02"));
        QVERIFY(issue.pBuild());
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = IndexStatus WHERE RecNo = 1")));
        ScriptedResponder::start();
        issue.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/29"));
        issue.AclAccountingExecute();
        const QString refusal = QStringLiteral(
            "اسناد فروش پس از ساخت آرتیکل ها تغییر کرده یا صادر شده اند؛ لطفا به روز رسانی کنید.");
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{refusal});
        QVERIFY(issue.fSendDocument());
        QVERIFY(!issue.BitBtn_Accounting->isEnabled() && !issue.BitBtn_Refresh->isEnabled());
        QVERIFY(!issue.BitBtn_CompleteDes->isEnabled());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
    }

    // The built run holds its documents while the window is open; closing it releases them for another
    // session.
    void closingReleasesTheRun()
    {
        const QString held = QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempListRecNo");
        {
            TForm_Sal_Accounting issue(session.mainWindow.get());
            issue.pConfigue({1, 2}, true, 0, QStringLiteral("1403/02/02"));
            QVERIFY(issue.pBuild());
            QCOMPARE(fValue(held), QStringLiteral("2"));
            issue.reject();
        }
        QCOMPARE(fValue(held), QStringLiteral("0"));
    }

    // The editor's items: a typed text with "+" and an apostrophe, a field, the last removed and saved.
    void templateEditor()
    {
        TForm_Sal_DesAccounting editor(session.mainWindow.get());
        QVERIFY(editor.ComboBox_Operation->count() >= 2);
        editor.ComboBox_Operation->setCurrentIndex(
            editor.ComboBox_Operation->findText(QStringLiteral("فاکتور")));
        editor.AclEdit->trigger();
        editor.RadioButton_Creditor->setChecked(true);
        editor.MyEdit_Literal->setText(QStringLiteral("a+b 'x'"));
        editor.AclAdd->trigger();
        QVERIFY(editor.ADO_Fields->locate({QStringLiteral("ENName")}, {QStringLiteral("CustomerName")}));
        editor.AclAdd->trigger();
        editor.MyEdit_Literal->setText(QStringLiteral("آخر"));
        editor.AclAdd->trigger();
        editor.AclDel->trigger();
        QCOMPARE(editor.Memo_Creditor->toPlainText(), QStringLiteral("a+b 'x'+@نام مشتري"));
        editor.AclOk->trigger();
        QCOMPARE(
            fValue(QStringLiteral("SELECT ENCreditor::text FROM Sal.Tbl_DesAccounting WHERE RefForm = 20")),
            QStringLiteral("[{\"text\": \"a+b 'x'\"}, {\"field\": \"CustomerName\"}]"));
    }
};

QTEST_MAIN(tst_SaleVoucherWindows)
#include "tst_salevoucherwindows.moc"
