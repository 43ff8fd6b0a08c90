#include "../documents/SaleWindowSession.h"
#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "settlement/Unit_Sal_ReceiptAndRefined.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
// Picks rows `rows` of the next modal list and confirms it; `offered` gets how many rows it showed.
void pPickNext(QList<int> rows, int *offered)
{
    QTimer::singleShot(0, [rows, offered] {
        auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
        if (!list) return;
        *offered = list->ADO_MultiList->recordCount();
        for (int row : rows)
            list->MyDBGrid_ListMulti->selectionModel()->select(
                list->ADO_MultiList->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list->AclOk->trigger();
    });
}

// What company 1's invoice 1 is paid and its settlement state.
QString fInvoice()
{
    return fValue(QStringLiteral("SELECT h.RecieptStatusIndex || ':' || coalesce((SELECT round(sum(r.Num), "
                                 "0) FROM Sal.Tbl_ReceiptAndRefined r "
                                 "WHERE r.Company = h.Company AND r.RefSalDoc = h.RecNo), 0) FROM "
                                 "Sal.Tbl_HeadDocument h WHERE h.RecNo = 1"));
}
} // namespace

// The receipts window as a new installation's first administrator uses it: reached from the sales menu,
// a cash receipt that pays part of a confirmed invoice, typed rial amounts, the server's refusals shown
// in its words, and a receipt the treasury holds neither edited nor deleted.
class tst_SaleReceiptWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                "EndFiscalYear)"
                " VALUES (901, %1, '1403', '1403/01/01', '1403/12/30');"
                "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
                " (%1, 901, 'ریال', 1, '901') ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (%1, 1, '1', "
                "'صندوق یک');"
                "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (%1, 1, 'ملت'), (%1, 2, "
                "'ملی'), (%1, 3, 'كشاورزي');"
                "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
                " (%1, 902, 'یورو', 3, '902') ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RNValuta) "
                "SELECT %1, 7001, '7001', 'جاری ملت', RecNo FROM Tbl_Acc_DefineValuta WHERE Company = %1"
                " AND CodeValuta = 1;"
                "UPDATE Tbl_Main_DefineUser SET RNPersona = 500 WHERE Company = %1 AND UserID = %2;"
                "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, NoOrder, StartDate) "
                "VALUES"
                " (%1, 1, 500, 1, 1, '1403/01/01');"
                "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES (%1, "
                "100, '100', 1);"
                "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, "
                "IndexSpecial) VALUES"
                " (%1, 20, '20', 'فاکتور', 3001, 2), (%1, 22, '22', 'برگشت از فروش', 3003, 3);"
                "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName) VALUES (%1, 1, "
                "'P1', "
                "'فروش');"
                "INSERT INTO Sal.Tbl_ProcessForm (Company, RefProcess, RefForm) VALUES (%1, 1, 20), (%1, 1, "
                "22);"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefProcess, RefForm, RefCustomer, "
                "DocumentNo, "
                "DocumentDate, FiscalYear, SumTot, IndexStatus, RecieptStatusIndex) VALUES"
                " (%1, 1, 1, 20, 100, 1, '1403/02/01', '1403/01/01', 1000, 2, 1),"
                " (%1, 11, 1, 22, 100, 11, '1403/02/02', '1403/01/01', 10, 2, 1),"
                " (%1, 12, 1, 22, 100, 12, '1403/02/03', '1403/01/01', 20, 2, 1),"
                " (%1, 13, 1, 22, 100, 13, '1403/02/04', '1403/01/01', 30, 2, 1);")
                .arg(Session.CompanyCode)
                .arg(Session.UserCode)));
    }

    void cleanupTestCase() { session.pClose(); }

    void init() { ScriptedResponder::clear(); }

    // The sales menu opens the window for the first administrator, and it fits the smallest screen.
    void reachedFromTheMenu()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_ReceiptAndRefined"));
        QVERIFY(link && !link->isHidden());
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: اطلاعات وصول وتسويه")});
        TForm_Sal_ReceiptAndRefined form(session.mainWindow.get());
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.show();
        QCoreApplication::processEvents();
        // Within the smallest screen, less its task bar.
        QVERIFY2(form.width() <= 1366 && form.height() <= 768 - 32,
                 qPrintable(QStringLiteral("%1x%2").arg(form.width()).arg(form.height())));
    }

    void receiptPaysPartOfAnInvoice()
    {
        TForm_Sal_ReceiptAndRefined form(session.mainWindow.get());
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.ADO_RecieveInfo->recordCount(), 1);
        QCOMPARE(form.ADO_RecieveInfo->value(QStringLiteral("Kind")).toString(), QStringLiteral("چک"));
        form.MyEdit_CustomerCode->setText(QStringLiteral("100"));
        form.pSetCustomerCode(form.MyEdit_CustomerCode->text());
        QCOMPARE(form.Label_Debt->text(), QStringLiteral("1,000"));
        QVERIFY(form.fSetKind(3));
        DataSet &rows = *form.ADO_RecieveInfo;
        rows.setValue(QStringLiteral("RefCash"), 1);
        rows.setValue(QStringLiteral("Num"), QStringLiteral("600"));
        rows.post();
        QCoreApplication::processEvents();
        QCOMPARE(rows.value(QStringLiteral("Rial")).toString().toDouble(), 600.0);

        // The customer's open invoice is offered and chosen; the customer is then fixed.
        int offered = 0;
        pPickNext({0}, &offered);
        form.AclSelectDocument->trigger();
        QCOMPARE(offered, 1);
        QCOMPARE(form.ADO_Document->recordCount(), 1);
        QVERIFY(!form.AclSelectCustomer->isEnabled());
        QCOMPARE(form.Label_SumInvoices->text(), QStringLiteral("1,000"));
        QCOMPARE(form.Label_Cash->text(), QStringLiteral("600"));
        QCOMPARE(form.Label_Unallocated->text(), QStringLiteral("400"));

        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().filter(QStringLiteral("خطا")), QStringList());
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fInvoice(), QStringLiteral("2:600"));
        QCOMPARE(form.MyEdit_DocumentNo->text(), QStringLiteral("1"));
        QCOMPARE(form.ADO_RecieveInfo->recordCount(), 1);
        QCOMPARE(form.ADO_Document->value(QStringLiteral("SumTot")).toString().toDouble(), 600.0);
    }

    // A confirmed document that is neither a sale invoice nor of a form its process marks for receipts
    // settles nothing (here: the process marks forms and none of them): the empty list says which documents
    // come to it and where a form's kind is set.
    void noSettleableDocumentSaysWhy()
    {
        const QString marks =
            QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET ShowInvoiceFormInRecieveAndRefind = ?");
        QVERIFY(fRun(marks, {1}));
        TForm_Sal_ReceiptAndRefined form(session.mainWindow.get());
        form.AclNew->trigger();
        form.MyEdit_CustomerCode->setText(QStringLiteral("100"));
        form.pSetCustomerCode(form.MyEdit_CustomerCode->text());
        int offered = -1;
        QString reason;
        QTimer::singleShot(0, [&offered, &reason] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            offered = list->ADO_MultiList->recordCount();
            reason = list->fShownEmptyReason();
            list->AclExit->trigger();
        });
        form.AclSelectDocument->trigger();
        QVERIFY(fRun(marks, {0}));
        QCOMPARE(offered, 0);
        QVERIFY2(reason.contains(QStringLiteral("«فاکتور فروش» در «معرفی فرم فروش»")), qPrintable(reason));
        QCOMPARE(form.ADO_Document->recordCount(), 0);
        form.AclUndo->trigger();
    }

    // Typed rials give the amount at the row's rate; a rate of zero divides nothing and the save refuses it.
    // A typed bank or currency name takes the first that starts with it; no match empties it.
    void typedEntry()
    {
        TForm_Sal_ReceiptAndRefined form(session.mainWindow.get());
        form.AclNew->trigger();
        form.pSetCustomerCode(QStringLiteral("100"));
        DataSet &rows = *form.ADO_RecieveInfo;
        rows.setValue(QStringLiteral("Rate"), QStringLiteral("4"));
        rows.setValue(QStringLiteral("Rial"), QStringLiteral("100"));
        rows.post();
        form.pManageData(QStringLiteral("Rial"));
        QCOMPARE(rows.value(QStringLiteral("Num")).toString().toDouble(), 25.0);
        rows.setValue(QStringLiteral("Rate"), QStringLiteral("0"));
        rows.setValue(QStringLiteral("Rial"), QStringLiteral("80"));
        rows.post();
        form.pManageData(QStringLiteral("Rial"));
        QCOMPARE(rows.value(QStringLiteral("Num")).toString().toDouble(), 25.0);
        const QList<std::tuple<QString, QString, QString, QString>> typed{
            {QStringLiteral("NameBank"), QStringLiteral("مل"), QStringLiteral("ملت"),
             QStringLiteral("RefBank")},
            {QStringLiteral("NameBank"), QStringLiteral("ملی"), QStringLiteral("ملی"),
             QStringLiteral("RefBank")},
            {QStringLiteral("NameBank"), QStringLiteral("سپه"), QString(), QStringLiteral("RefBank")},
            // Typed Persian letters find a name saved with the Arabic ones, and the other way round.
            {QStringLiteral("NameBank"), QStringLiteral("کشاورزی"), QStringLiteral("كشاورزي"),
             QStringLiteral("RefBank")},
            {QStringLiteral("NameValuta"), QStringLiteral("يو"), QStringLiteral("یورو"),
             QStringLiteral("CodeValuta")},
            {QStringLiteral("NameValuta"), QStringLiteral("یو"), QStringLiteral("یورو"),
             QStringLiteral("CodeValuta")},
            // A bank account by the start of its code.
            {QStringLiteral("RefAccount"), QStringLiteral("70"), QStringLiteral("7001"),
             QStringLiteral("RNAccountBank")},
            {QStringLiteral("RefAccount"), QStringLiteral("71"), QString(), QStringLiteral("RNAccountBank")}};
        for (const auto &[field, text, found, key] : typed) {
            rows.setValue(field, text);
            rows.post();
            form.pManageData(field);
            QCOMPARE(rows.value(field).toString(), found);
            QCOMPARE(rows.value(key).isNull(), found.isEmpty());
        }
        form.AclUndo->trigger();
    }

    // «لیست» opens the list of the current cell's column: a cash box the user is a cashier of, a bank, a bank
    // account, then the currencies of that account (its own alone), and the kinds of receipt.
    void chosenFromTheList()
    {
        TForm_Sal_ReceiptAndRefined form(session.mainWindow.get());
        form.AclNew->trigger();
        form.pSetCustomerCode(QStringLiteral("100"));
        DataSet &rows = *form.ADO_RecieveInfo;
        const QList<std::tuple<int, QString, QString>> chosen{
            {3, QStringLiteral("NameCash"), QStringLiteral("RefCash")},
            {1, QStringLiteral("NameBank"), QStringLiteral("RefBank")},
            {2, QStringLiteral("RefAccount"), QStringLiteral("RNAccountBank")},
            {2, QStringLiteral("NameValuta"), QStringLiteral("CodeValuta")}};
        for (const auto &[kind, field, key] : chosen) {
            QVERIFY(form.fSetKind(kind));
            form.MyDBGrid_RecieveInfo->setCurrentIndex(rows.index(0, rows.fieldIndex(field)));
            int offered = 0;
            pPickNext({0}, &offered);
            form.AclShowList->trigger();
            QVERIFY2(offered > 0, qPrintable(field));
            QVERIFY(!rows.value(field).toString().isEmpty());
            QVERIFY(!rows.value(key).isNull());
        }
        QCOMPARE(rows.value(QStringLiteral("RNAccountBank")).toInt(), 7001);
        QCOMPARE(rows.value(QStringLiteral("NameValuta")).toString(),
                 fValue(QStringLiteral("SELECT NameValuta FROM Tbl_Acc_DefineValuta WHERE Company = ? AND "
                                       "CodeValuta = 1"),
                        {Session.CompanyCode}));
        // The kinds' list: a cash box.
        form.MyDBGrid_RecieveInfo->setCurrentIndex(rows.index(0, rows.fieldIndex(QStringLiteral("Kind"))));
        int kinds = 0;
        QTimer::singleShot(0, [&kinds] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            kinds = list->ADO_MultiList->recordCount();
            list->ADO_MultiList->locate({QStringLiteral("RecNo")}, {3});
            list->AclOk->trigger();
        });
        form.AclShowList->trigger();
        QCOMPARE(kinds, 9);
        QCOMPARE(rows.value(QStringLiteral("IndexKind")).toInt(), 3);
        QCOMPARE(rows.value(QStringLiteral("Kind")).toString(), QStringLiteral("صندوق"));
        form.AclUndo->trigger();
    }

    // Three returned documents chosen at once fill the current row and two new ones, each at its total.
    void returnedDocuments()
    {
        TForm_Sal_ReceiptAndRefined form(session.mainWindow.get());
        form.AclNew->trigger();
        form.pSetCustomerCode(QStringLiteral("100"));
        int offered = 0;
        pPickNext({0, 1, 2}, &offered);
        QVERIFY(form.fSetKind(0));
        QCOMPARE(offered, 3);
        DataSet &rows = *form.ADO_RecieveInfo;
        QStringList filled;
        for (int row = 0; row < rows.recordCount(); ++row)
            filled << QStringLiteral("%1:%2:%3")
                          .arg(rows.valueAt(row, QStringLiteral("IndexKind")).toInt())
                          .arg(rows.valueAt(row, QStringLiteral("Serial")).toString())
                          .arg(rows.valueAt(row, QStringLiteral("Num")).toString().toDouble());
        QCOMPARE(filled.join(u' '), QStringLiteral("0:11:10 0:12:20 0:13:30"));
        QCOMPARE(form.Label_Returned->text(), QStringLiteral("60"));
        form.AclUndo->trigger();
    }

    // The server's refusals are shown in its own words and leave the window editing; Undo leaves nothing.
    void refusalsInTheServersWords()
    {
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadRecieveInfo"));
        TForm_Sal_ReceiptAndRefined form(session.mainWindow.get());
        form.AclNew->trigger();
        form.pSetCustomerCode(QStringLiteral("100"));
        form.ADO_RecieveInfo->setValue(QStringLiteral("Serial"), QStringLiteral("123"));
        form.ADO_RecieveInfo->setValue(QStringLiteral("Series"), QStringLiteral("A"));
        form.ADO_RecieveInfo->setValue(QStringLiteral("Num"), QStringLiteral("10"));
        form.ADO_RecieveInfo->post();
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("عنوان بانک را وارد کنید.")});
        QVERIFY(form.AclOk->isEnabled());
        form.AclUndo->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadRecieveInfo")), before);
        // No customer: the window's own check.
        ScriptedResponder::clear();
        form.AclNew->trigger();
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("مشتری مشخص نشده است.")});
        form.AclUndo->trigger();
    }

    // The search finds receipts by their rows and the invoices they settle; typed text stays a value.
    void search_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("found");
        QTest::newRow("cash rows") << "T3.IndexKind = ?" << QVariant(3) << 1;
        QTest::newRow("cheque rows") << "T3.IndexKind = ?" << QVariant(1) << 0;
        QTest::newRow("the invoice settled") << "T5.DocumentNo = ?" << QVariant(1) << 1;
        QTest::newRow("the customer") << "CustomerCode = ?" << QVariant(QStringLiteral("100")) << 1;
        QTest::newRow("typed text") << "T3.Des = ?"
                                    << QVariant(QStringLiteral("x'); DELETE FROM Sal.Tbl_RecieveInfo;--"))
                                    << 0;
    }
    void search()
    {
        QFETCH(QString, condition);
        QFETCH(QVariant, value);
        TForm_Sal_ReceiptAndRefined form(session.mainWindow.get());
        form.CADO_RecieveInfo({condition, {value}});
        QTEST(form.ADO_HeadRecieveInfo->recordCount(), "found");
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_RecieveInfo")), QStringLiteral("1"));
    }

    // Editing the shown receipt: its rows and invoices are fetched, a larger amount pays more of the invoice.
    void editTheReceipt()
    {
        TForm_Sal_ReceiptAndRefined form(session.mainWindow.get());
        QCOMPARE(form.ADO_Document->recordCount(), 1);
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QVERIFY(!form.AclSelectCustomer->isEnabled());
        form.ADO_RecieveInfo->setValue(QStringLiteral("Num"), QStringLiteral("700"));
        form.ADO_RecieveInfo->post();
        form.pManageData(QStringLiteral("Num"));
        QCOMPARE(form.Label_Unallocated->text(), QStringLiteral("300"));
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fInvoice(), QStringLiteral("2:700"));
        QCOMPARE(form.MyEdit_DocumentNo->text(), QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_RecieveInfo")), QStringLiteral("1"));
    }

    // A receipt whose row the treasury holds is neither edited nor deleted; once let go it is deleted and its
    // invoice is open again.
    void heldByTheTreasury()
    {
        QVERIFY(fRun(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('Sal.ReceiptTreasury', true);"
                                    "UPDATE Sal.Tbl_RecieveInfo SET RefExchange = 77; COMMIT;")));
        TForm_Sal_ReceiptAndRefined form(session.mainWindow.get());
        QCOMPARE(form.MyEdit_DocumentNo->text(), QStringLiteral("1"));
        form.AclEdit->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList({QStringLiteral("یکی از چکها در خزانه استفاده شده است."),
                              QStringLiteral("یکی از چکها در خزانه استفاده شده است.")}));
        QCOMPARE(fInvoice(), QStringLiteral("2:700"));
        QVERIFY(fRun(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('Sal.ReceiptTreasury', true);"
                                    "UPDATE Sal.Tbl_RecieveInfo SET RefExchange = NULL; COMMIT;")));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadRecieveInfo")), QStringLiteral("0"));
        QCOMPARE(fInvoice(), QStringLiteral("1:0"));
        QVERIFY(form.MyEdit_DocumentNo->text().isEmpty());
    }

    // A cheque row refused is saved by the second «تاييد» once mended, whether the typed cells were left
    // before the clicks or not. A bank name typed before the first click is weighed before the save: the
    // refusal's message runs the events pending while the save's transaction is open, and the rows must
    // not keep what its rollback undid (here the bank a prefix found, since typed over), or the next edit
    // misses its row.
    void chequeSavedAfterARefusal_data()
    {
        QTest::addColumn<bool>("leftTheCell");
        QTest::addColumn<bool>("shownMessage");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("serial");
        QTest::newRow("cells left") << true << false << ""
                                    << "123";
        QTest::newRow("cells still open") << false << false << ""
                                          << "124";
        QTest::newRow("bank prefix, message shown") << false << true << "مل"
                                                    << "125";
    }
    void chequeSavedAfterARefusal()
    {
        QFETCH(bool, leftTheCell);
        QFETCH(bool, shownMessage);
        QFETCH(QString, bank);
        QFETCH(QString, serial);
        TForm_Sal_ReceiptAndRefined form(session.mainWindow.get());
        form.AclNew->trigger();
        form.pSetCustomerCode(QStringLiteral("100"));
        DataSet &rows = *form.ADO_RecieveInfo;
        // As the grid writes a typed cell.
        const auto type = [&rows](const char *field, const QString &text) {
            rows.setData(rows.index(rows.recNo() - 1, rows.fieldIndex(QLatin1String(field))), text);
        };
        type("Serial", serial);
        type("Num", QStringLiteral("250"));
        // Refused for its bank, or, its bank typed last, for its series.
        if (bank.isEmpty())
            type("Series", QStringLiteral("A"));
        else
            type("NameBank", bank);
        if (leftTheCell) {
            rows.post();
            QCoreApplication::processEvents();
        }
        QTimer closer;
        if (shownMessage) {
            // The real message box, closed as soon as it is up.
            ScriptedResponder::stop();
            connect(&closer, &QTimer::timeout, [] {
                if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) box->reject();
            });
            closer.start(20);
        }
        form.AclOk->trigger();
        closer.stop();
        if (shownMessage)
            ScriptedResponder::start();
        else
            QCOMPARE(ScriptedResponder::shownTexts(),
                     QStringList{QStringLiteral("عنوان بانک را وارد کنید.")});
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(rows.recordCount(), 1);
        QCoreApplication::processEvents();
        ScriptedResponder::clear();
        type("NameBank", QStringLiteral("ملی"));
        type("Series", QStringLiteral("A"));
        if (leftTheCell || shownMessage) {
            rows.post();
            QCoreApplication::processEvents();
        }
        form.AclOk->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("اطلاعات ثبت شد.")});
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(r.IndexKind || ':' || r.RefBank || ':' || r.Serial || "
                                  "':' || round(r.Num) || ':' || round(r.Num * r.Rate), ' ') FROM "
                                  "Sal.Tbl_RecieveInfo r JOIN Sal.Tbl_HeadRecieveInfo h ON h.Company = "
                                  "r.Company AND h.RecNo = r.RefRecNo WHERE h.RecNo = ?"),
                   {form.vRecNo}),
            QStringLiteral("1:2:%1:250:250").arg(serial));
    }
};

QTEST_MAIN(tst_SaleReceiptWindow)
#include "tst_salereceiptwindow.moc"
