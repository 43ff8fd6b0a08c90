#include "../PurchaseWindowSession.h"
#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "posting/Unit_Clr_Accounting.h"
#include "posting/Unit_Clr_Document.h"
#include "pricing/Unit_Buy_PriceWindow.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
QString fTold()
{
    QStringList told;
    for (const ShownDialog &d : ScriptedResponder::shown())
        if (d.kind != QLatin1String("Balloon")) told << d.text;
    return told.join(u'|');
}

QVariantMap fLine(int item, const char *value)
{
    return {{QStringLiteral("RNObject"), item},
            {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("Value"), QString::fromLatin1(value)},
            {QStringLiteral("DRecNo"), 0}};
}
} // namespace

// The life steps of a stored purchase invoice as a fresh first administrator reaches them on the invoice
// window: the confirmation taken back after a question, the invoice deleted after the delete question, its
// voucher issued through the warehouse's posting window, shown, and taken back; each action only in the
// states it serves.
class tst_BuyInvoiceLifecycleWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    int fSaved()
    {
        const int recNo =
            BuyDailyDocumentsData::fSave({{QStringLiteral("RecNo"), 0},
                                          {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                          {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                                          {QStringLiteral("RNCellar"), 500},
                                          {QStringLiteral("RNFormal"), 7},
                                          {QStringLiteral("IndexBase"), 1000},
                                          {QStringLiteral("IndexState"), 1}},
                                         QList<QVariantMap>{fLine(3, "2"), fLine(4, "4")})
                .RecNo;
        [&] { QVERIFY(recNo > 0); }();
        return recNo;
    }

    std::unique_ptr<TForm_Buy_BuyDailyDocuments> open(int recNo)
    {
        auto window = std::make_unique<TForm_Buy_BuyDailyDocuments>(session.mainWindow.get());
        window->pManageForm(1169);
        window->show();
        window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
        [&] { QVERIFY(window->width() <= 1366 && window->height() <= 768 - 32); }();
        window->vTag = 1;
        window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo});
        window->AclSearchExecute();
        return window;
    }

    static QAction *fAction(TForm_Buy_BuyDailyDocuments *window, const char *name)
    {
        return window->findChild<QAction *>(QLatin1String(name));
    }

    // Which of the five actions are enabled, as "cancel delete post show takeback" flags.
    static QString fEnabled(TForm_Buy_BuyDailyDocuments *window)
    {
        QStringList on;
        for (const char *name :
             {"AclCancel", "AclDeleteInvoice", "AclAccounting", "AclShowaccounting", "AclDelAccounting"}) {
            QAction *a = fAction(window, name);
            on << (a && a->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"));
        }
        return on.join(QString());
    }

    static QString fState(int recNo)
    {
        return fValue(
            QStringLiteral("SELECT coalesce(max(IndexState), -1) FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
            {recNo});
    }

    // Both rows priced (1000 and 2000), as the pricing window's save prices them, with their account.
    static void pPriceRows(int recNo)
    {
        for (int row = 1; row <= 2; ++row) {
            const QString drecno = fValue(
                QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? AND Row = ?"),
                {recNo, row});
            QCOMPARE(fUserMessage(
                         QStringLiteral("SELECT SumTot FROM dbo.SP_Buy_SaveInvoicePrice(?, ?, ?::jsonb)"),
                         {drecno, fState(recNo),
                          QStringLiteral(R"({"recno": 0, "stamp": "", "totfactor": %1})").arg(row * 1000)}),
                     QString());
        }
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET AccRNMoein = 30 WHERE RefRecNo = ?"), {recNo}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(PurchaseWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 91, '1403/01/01', 1, 1, 99999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 91, 400);"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, "
            "Equal, "
            "Active, StylePrice) VALUES (1, 3, 'S1', 'پیچ', 101, 0, 0, 1, 1), (1, 4, 'S2', 'مهره', 101, 0, "
            "0, "
            "1, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '500', 'انبار مرکزی', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'فروشنده');"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 10, '1101', 'موجودی', '', 1), (1, 30, '3101', 'بستانکاران', '', 1);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES"
            " (900, 1, 0, '101', 'قطعات');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 3, 900), (1, 4, 900);"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroup, RNMoein1) VALUES "
            "(1, 1, 1, 900, 10);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', IndexBase = '1000', DefaultBase = '1000',"
            " StateFormal = '0' WHERE Company = 1 AND IndexKind = 1169")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                           "ViewDocument, InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active) "
                           "VALUES (1, 1, 500, %1, 1, 1, 1, 1, 1, 1)")
                .arg(Session.UserCode)));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // A confirmed invoice is taken back after its question, then deleted after the delete question.
    void cancelThenDelete()
    {
        const int recNo = fSaved();
        QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), 2);
        const auto window = open(recNo);
        QCOMPARE(fEnabled(window.get()), QStringLiteral("10000"));
        // The warehouse documents it issues from a confirmed invoice; no sending where this is no head
        // office.
        QAction *send = fAction(window.get(), "AclSendDocument");
        QVERIFY(send && send->isVisible() && send->isEnabled());
        QVERIFY(!fAction(window.get(), "AclExportData")->isVisible());
        // A later system stock count of its warehouse is named before it would go; not agreed, nothing
        // happens.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                                "DocumentDate, DayNo, IndexDocument, RNCellar, IndexState, System) VALUES "
                                "(1, 990011, 11, '1403/01/01', '1403/02/05', 1, 1012, 500, 3, 1)")));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        fAction(window.get(), "AclCancel")->trigger();
        QVERIFY2(
            fTold().startsWith(QStringLiteral("اسناد انبارگردانی تاریخ های 1403/02/05 (شماره 11) با برگشت از "
                                              "تایید حذف میگردد")),
            qPrintable(fTold()));
        QCOMPARE(fState(recNo), QStringLiteral("2"));
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = 990011")));
        ScriptedResponder::clear();
        // Not answered Yes: nothing happens.
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        fAction(window.get(), "AclCancel")->trigger();
        QCOMPARE(fState(recNo), QStringLiteral("2"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        fAction(window.get(), "AclCancel")->trigger();
        QCOMPARE(fTold(), QStringLiteral("آیا سند از تایید برگردد"));
        QCOMPARE(fState(recNo), QStringLiteral("1"));
        QCOMPARE(fEnabled(window.get()), QStringLiteral("01000"));
        QVERIFY(!send->isEnabled());

        // On the list page the delete does nothing.
        window->PageControl_Main->setCurrentWidget(window->TabSheet_Head);
        QCOMPARE(fEnabled(window.get()), QStringLiteral("00000"));
        fAction(window.get(), "AclDeleteInvoice")->trigger();
        QCOMPARE(fState(recNo), QStringLiteral("1"));
        window->PageControl_Main->setCurrentWidget(window->TabSheet_Detail);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        fAction(window.get(), "AclDeleteInvoice")->trigger();
        QCOMPARE(fState(recNo), QStringLiteral("-1"));
        QVERIFY(ScriptedResponder::shownSummaries().join(u'\n').contains(QStringLiteral("اطلاعات حذف شد.")));
    }

    // A priced invoice's voucher: the action opens the warehouse's posting window on it; issued, the invoice
    // shows posted, its voucher is shown, and taken back after the delete question.
    void postShowTakeBack()
    {
        const int recNo = fSaved();
        QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), 2);
        pPriceRows(recNo);
        QCOMPARE(fState(recNo), QStringLiteral("3"));
        // The purchasing menu's «صدور سند حسابداری فاکتور خرید» lists it with its priced rows; the
        // warehouse's own list does not.
        {
            TForm_Clr_Document list;
            QVERIFY(!list.ADO_HeadDocument->locate({QStringLiteral("RecNo")}, {recNo}));
            list.setProperty("vIsCellar", false);
            QCOMPARE(list.windowTitle(), QStringLiteral("صدور سند حسابداری فاکتور خرید"));
            QVERIFY(list.ADO_HeadDocument->locate({QStringLiteral("RecNo")}, {recNo}));
            QCOMPARE(list.ADO_DetailDocument->recordCount(), 2);
            QVERIFY(list.BitBtn_Accounting->isEnabled());
            // «مشاهده رسید / حواله» opens the invoice window on this invoice.
            list.pShowCellarDocument();
            QPointer<TForm_Buy_BuyDailyDocuments> shown;
            for (QWidget *w : QApplication::allWidgets())
                if (auto *invoice = qobject_cast<TForm_Buy_BuyDailyDocuments *>(w);
                    invoice && invoice->isVisible())
                    shown = invoice;
            QVERIFY2(shown, qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
            QCOMPARE(shown->vRecNo, recNo);
            QCOMPARE(shown->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(), recNo);
            shown->close();
            QTRY_VERIFY(shown.isNull());
        }
        const auto window = open(recNo);
        QCOMPARE(fEnabled(window.get()), QStringLiteral("10100"));
        fAction(window.get(), "AclAccounting")->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: صدور سند حسابداري")});

        // The posting window as the action configures it, sent.
        {
            TForm_Clr_Accounting posting(window.get());
            posting.pConfigue({recNo}, QStringLiteral("1403/02/01"));
            QVERIFY(posting.pBuild());
            posting.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/20"));
            ScriptedResponder::clear();
            posting.AclAccountingExecute();
            QVERIFY2(posting.fSendDocument(), qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        }
        window->pShowAgain(recNo);
        QCOMPARE(fState(recNo), QStringLiteral("5"));
        QCOMPARE(fEnabled(window.get()), QStringLiteral("00011"));
        ScriptedResponder::clear();
        fAction(window.get(), "AclShowaccounting")->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
        QVERIFY(ScriptedResponder::shownSummaries().first().startsWith(QStringLiteral("Form: ")));

        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        fAction(window.get(), "AclDelAccounting")->trigger();
        QCOMPARE(fState(recNo), QStringLiteral("3"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
        QCOMPARE(fEnabled(window.get()), QStringLiteral("10100"));
    }

    // Priced in the pricing window, an invoice of a company that posts automatically takes its voucher at
    // once, told with its reference; otherwise it stays priced.
    void voucherAfterPricing_data()
    {
        QTest::addColumn<int>("automatic");
        QTest::addColumn<QString>("state");
        QTest::newRow("posts automatically") << 1 << "5";
        QTest::newRow("does not") << 0 << "3";
    }
    void voucherAfterPricing()
    {
        QFETCH(int, automatic);
        QFETCH(QString, state);
        const int recNo = fSaved();
        QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), 2);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, Clr_AutomaticAccounting) "
                                    "VALUES (1, ?) ON CONFLICT (Company) DO UPDATE SET "
                                    "Clr_AutomaticAccounting = EXCLUDED.Clr_AutomaticAccounting"),
                     {automatic}));
        const auto off = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET Clr_AutomaticAccounting = 0")));
        });
        const auto window = open(recNo);
        // The pricing window, shown for real, prices both rows (as its save does) and closes; what the
        // invoice window tells afterwards is answered again.
        ScriptedResponder::clear();
        ScriptedResponder::stop();
        QTimer::singleShot(0, qApp, [recNo] {
            ScriptedResponder::start();
            auto *price = qobject_cast<TBuy_PriceWindow *>(QApplication::activeModalWidget());
            QVERIFY(price);
            pPriceRows(recNo);
            price->vModifyPrice = true;
            price->reject();
        });
        fAction(window.get(), "AclPrice")->trigger();
        QCOMPARE(fState(recNo), state);
        const QString advert = fValue(
            QStringLiteral("SELECT coalesce(max(c.AdvertNo), 0) FROM Tbl_Clr_CardexObject c JOIN "
                           "Tbl_Clr_DetailDocument d ON d.Company = c.Company AND d.DRecNo = c.RefDRecNo "
                           "WHERE d.RefRecNo = ?"),
            {recNo});
        QCOMPARE(fShownMessages(),
                 automatic ? QStringList{QStringLiteral("سند حسابداری با شماره عطف %1 صادر شد.").arg(advert)}
                           : QStringList());
        QCOMPARE(window->ADO_HeadDocument.value(QStringLiteral("IndexState")).toString(), state);
    }
};

QTEST_MAIN(tst_BuyInvoiceLifecycleWindow)
#include "tst_buyinvoicelifecyclewindow.moc"
