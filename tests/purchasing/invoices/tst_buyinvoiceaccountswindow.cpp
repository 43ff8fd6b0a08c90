#include "../PurchaseWindowSession.h"
#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "invoices/Unit_Buy_BuyDailyDocumentMoein.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QTest>

using namespace UserRoles;

// The accounts of purchase invoice rows as a fresh first administrator reaches them from the purchase
// invoice window: «معين گذاري سند» on the invoice page opens the window on the invoice, which shows the
// accounts the save gave by group, takes a typed code (an unknown one empties the account), stores it, tells
// a closed account's refusal and stays editing, and gives the map's accounts back on request.
class tst_BuyInvoiceAccountsWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int vRecNo = 0;

    std::unique_ptr<TForm_Buy_BuyDailyDocuments> open()
    {
        auto window = std::make_unique<TForm_Buy_BuyDailyDocuments>(session.mainWindow.get());
        window->pManageForm(1169);
        window->show();
        window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
        window->vTag = 1;
        window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {vRecNo});
        window->AclSearchExecute();
        return window;
    }

    QString fStored()
    {
        return fValue(QStringLiteral(
                          "SELECT string_agg(coalesce(AccRNMoein::text, '-') || ' ' || coalesce(AccDes, ''), "
                          "', ' ORDER BY Row) FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                      {vRecNo});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(PurchaseWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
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
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', IndexBase = '1000', DefaultBase = '1000',"
            " StateFormal = '0' WHERE Company = 1 AND IndexKind = 1169;"
            // The accounts of the goods group: persons 71; 72 another, 79 closed.
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, CodeGroup, NameGroup, RNChild)"
            " VALUES (20, 1, '20', 'ابزار', 0);"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RecNo, RNObject, RNGroup) VALUES (1, 1, 3, 20), (1, "
            "2, 4, 20);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Active) VALUES "
            "(1, 71, '71', 'خرید', 1), (1, 72, '72', 'خرید دیگر', 1), (1, 79, '79', 'بسته', 0);"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroup, RNMoein7)"
            " VALUES (1, 1, 1, 20, 71)")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument) VALUES (1, 1, 500, %1, 1, 1)")
                         .arg(Session.UserCode)));
        // A confirmed invoice of two rows, the first with its invoice amount.
        const auto line = [](int item, const char *value, const QVariant &amount = {}) {
            QVariantMap l{{QStringLiteral("RNObject"), item},
                          {QStringLiteral("RNScruple"), 101},
                          {QStringLiteral("Value"), QString::fromLatin1(value)},
                          {QStringLiteral("DRecNo"), 0}};
            if (amount.isValid()) l.insert(QStringLiteral("TotRepair"), amount);
            return l;
        };
        vRecNo = BuyDailyDocumentsData::fSave(
                     {{QStringLiteral("RecNo"), 0},
                      {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                      {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                      {QStringLiteral("RNCellar"), 500},
                      {QStringLiteral("RNFormal"), 7},
                      {QStringLiteral("IndexBase"), 1000},
                      {QStringLiteral("IndexState"), 1}},
                     QList<QVariantMap>{line(3, "2", QStringLiteral("1000")), line(4, "4")})
                     .RecNo;
        QVERIFY(vRecNo > 0);
        QCOMPARE(BuyDailyDocumentsData::fConfirm(vRecNo, 1), 2);
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    void accountsThroughTheWindow()
    {
        QCOMPARE(fStored(), QStringLiteral("71 , 71 "));
        const auto window = open();
        QAction *moein = window->findChild<QAction *>(QStringLiteral("AclDocumentMoein"));
        QVERIFY(moein && moein->isVisible() && moein->isEnabled());
        moein->trigger();
        QCOMPARE(
            ScriptedResponder::shownSummaries().value(0).startsWith(QStringLiteral("Form: معين گذاري اسناد")),
            true);
        TForm_Buy_BuyDailyDocumentMoein form(window.get());
        form.show();
        QVERIFY(form.width() <= 1366 && form.height() <= 768 - 32);
        QCOMPARE(form.ADO_Exportation->recordCount(), 2);
        QCOMPARE(form.MyEdit_CodeMoein->text(), QStringLiteral("71"));
        QCOMPARE(form.Label_NameMoein->text(), QStringLiteral("خرید"));
        QVERIFY(!form.AclOk->isEnabled());
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        // An unknown code is refused and the row keeps its account; a known one takes it and moves on.
        ScriptedResponder::clear();
        form.pTypedMoein(QStringLiteral("999"));
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("معین با کد 999 یافت نشد.")});
        QCOMPARE(form.ADO_Exportation->value(QStringLiteral("CodeMoein")).toString(), QStringLiteral("71"));
        // A code typed and left by Tab is taken there, the row staying current.
        form.MyEdit_CodeMoein->setText(QStringLiteral("72"));
        form.MyEdit_CodeMoein->setModified(true);
        Q_EMIT form.MyEdit_CodeMoein->editingFinished();
        QCOMPARE(form.ADO_Exportation->value(QStringLiteral("CodeMoein")).toString() + u'/' +
                     QString::number(form.ADO_Exportation->recNo()),
                 QStringLiteral("72/1"));
        form.pTypedMoein(QStringLiteral("72"));
        QCOMPARE(form.ADO_Exportation->recNo(), 2);
        // A closed account is refused by the server, told, and the window stays editing.
        form.pTypedMoein(QStringLiteral("79"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().value(0), QStringLiteral("حساب معین ردیف معتبر نیست."));
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(fStored(), QStringLiteral("71 , 71 "));
        form.ADO_Exportation->last();
        form.pTypedMoein(QString());
        form.MyEdit_Des->setText(QStringLiteral("شرح"));
        Q_EMIT form.MyEdit_Des->editingFinished();
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fStored(), QStringLiteral("72 , - شرح"));
        // The map's accounts again, after the question.
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclAutomatic->trigger();
        QCOMPARE(fStored(), QStringLiteral("71 , 71 شرح"));
        form.close();
    }

    // The window steps through the invoice window's invoices, each shown in both.
    void movesThroughTheInvoices()
    {
        const int other =
            BuyDailyDocumentsData::fSave({{QStringLiteral("RecNo"), 0},
                                          {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                          {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/02")},
                                          {QStringLiteral("RNCellar"), 500},
                                          {QStringLiteral("RNFormal"), 7},
                                          {QStringLiteral("IndexBase"), 1000},
                                          {QStringLiteral("IndexState"), 1}},
                                         QList<QVariantMap>{{{QStringLiteral("RNObject"), 4},
                                                             {QStringLiteral("RNScruple"), 101},
                                                             {QStringLiteral("Value"), QStringLiteral("1")},
                                                             {QStringLiteral("DRecNo"), 0}}})
                .RecNo;
        QVERIFY(other > 0);
        const auto window = open();
        TForm_Buy_BuyDailyDocumentMoein form(window.get());
        form.show();
        QCOMPARE(form.vRecNo, vRecNo);
        QCOMPARE(form.ADO_Exportation->recordCount(), 2);
        QAction *step = form.AclNext->isEnabled() ? form.AclNext : form.AclBack;
        QVERIFY(step->isEnabled());
        step->trigger();
        QCOMPARE(form.vRecNo, other);
        QCOMPARE(window->vRecNo, other);
        QCOMPARE(form.ADO_Exportation->recordCount(), 1);
        QCOMPARE(form.Label_DocumentDate->text(), QStringLiteral("1403/02/02"));
        form.close();
    }

    // On the list page the action assigns the current invoice (none marked) after the question.
    void assignedFromTheList()
    {
        QVERIFY(fRun(QStringLiteral("SELECT Main.SP_SwitchRule('Buy.InvoiceMoein', true); "
                                    "UPDATE Tbl_Clr_DetailDocument SET AccRNMoein = 72 WHERE RefRecNo = %1")
                         .arg(vRecNo)));
        const auto window = open();
        window->vTag = 0;
        window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {vRecNo});
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->findChild<QAction *>(QStringLiteral("AclDocumentMoein"))->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 (QStringList{QStringLiteral("آیا معین گذاری اتوماتیک اعمال شود؟"),
                              QStringLiteral("معین گذاری اتوماتیک انجام شد")}));
        QCOMPARE(fStored().left(5), QStringLiteral("71 , "));
    }
};

QTEST_MAIN(tst_BuyInvoiceAccountsWindow)
#include "tst_buyinvoiceaccountswindow.moc"
