#include "../PurchaseWindowSession.h"
#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_BuyDailyPrice.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QTest>

using namespace UserRoles;

namespace {
QString fTold()
{
    QStringList told;
    for (const ShownDialog &d : ScriptedResponder::shown())
        if (d.kind != QLatin1String("Balloon")) told << d.text;
    return told.join(u'|');
}

// Types into a field of the pricing window as the user does: the text, then leaving it.
void pTypeInto(TMyEdit *edit, const QString &text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
    Q_EMIT edit->editingFinished();
}
} // namespace

// The pricing of purchase invoice rows as a fresh first administrator reaches it from the purchase invoice
// window: «قيمت گذاري» opens the pricing window on the current row, which shows and stores the server's
// figures with the row's stock-card row, tells a refusal and stays editing, steps to the next row, and
// refuses to change a price while a spread lies over the invoice.
class tst_BuyInvoicePricingWindow : public QObject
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
        // The invoice on its page, as a double click on the list shows it.
        window->vTag = 1;
        window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {vRecNo});
        window->AclSearchExecute();
        return window;
    }

    QString fStored()
    {
        return fValue(
            QStringLiteral(
                "SELECT concat_ws('|', h.IndexState, (SELECT string_agg(concat_ws(' ', d.DIndexState, "
                "trim_scale(p.SumTot), trim_scale(p.RialTax), (SELECT trim_scale(c.Tot) FROM "
                "Tbl_Clr_CardexObject c WHERE c.RefPrice = p.RecNo)), ', ' ORDER BY d.Row) FROM "
                "Tbl_Clr_DetailDocument d LEFT JOIN Tbl_Clr_DetailPrice p ON p.RefRecNo = d.DRecNo AND "
                "p.IndexKind = 2 WHERE d.RefRecNo = h.RecNo)) FROM Tbl_Clr_HeadDocument h WHERE h.RecNo = ?"),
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
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta) VALUES (1, 9, 'دلار');"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', IndexBase = '1000', DefaultBase = '1000',"
            " StateFormal = '0' WHERE Company = 1 AND IndexKind = 1169")));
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

    void pricedThroughTheWindow()
    {
        const auto window = open();
        QAction *price = window->findChild<QAction *>(QStringLiteral("AclPrice"));
        QVERIFY(price && price->isVisible() && price->isEnabled());
        price->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: قيمت گذاري")});
        {
            TForm_Buy_BuyDailyPrice form(window.get());
            form.show();
            QVERIFY(form.width() <= 1366 && form.height() <= 768 - 32);
            QCOMPARE(form.Label_CodeObject->text(), QStringLiteral("S1"));
            QCOMPARE(form.MyEdit_TotFactor->text(), QStringLiteral("1,000"));
            form.AclEdit->trigger();
            QVERIFY(form.AclOk->isEnabled());
            pTypeInto(form.MyEdit_TotFactor, QStringLiteral("1000"));
            pTypeInto(form.MyEdit_RialDiscount, QStringLiteral("100"));
            pTypeInto(form.MyEdit_CentDiscount, QStringLiteral("5"));
            pTypeInto(form.MyEdit_Tax, QStringLiteral("10"));
            pTypeInto(form.MyEdit_CostCarry, QStringLiteral("30"));
            QCOMPARE(form.MyEdit_SumTot->text(), QStringLiteral("880"));
            QCOMPARE(form.MyEdit_Total->text(), QStringLiteral("965"));
            ScriptedResponder::clear();
            form.AclOk->trigger();
            QCOMPARE(fTold(), QString());
            QVERIFY(!form.AclOk->isEnabled());
            QCOMPARE(form.vState, 2);

            // The next row: a tax above 100 % is refused, told, and the window stays editing.
            form.AclNextRow->trigger();
            QCOMPARE(form.Label_CodeObject->text(), QStringLiteral("S2"));
            form.AclEdit->trigger();
            // A first price is dated as the invoice.
            QCOMPARE(form.MyEdit_FactorDate->text(), QStringLiteral("1403/02/01"));
            pTypeInto(form.MyEdit_RateFactor, QStringLiteral("50"));
            QCOMPARE(form.MyEdit_TotFactor->text(), QStringLiteral("200"));
            // In dollars: two a unit at 25 rials is the same rate; the freight's carrier.
            form.vRnValuta = 9;
            pTypeInto(form.MyEdit_RateValuta, QStringLiteral("2"));
            QCOMPARE(form.MyEdit_SumTotValuta->text(), QStringLiteral("8"));
            pTypeInto(form.MyEdit_ValutaRate, QStringLiteral("25"));
            QCOMPARE(form.MyEdit_RateFactor->text(), QStringLiteral("50"));
            form.vRNConsignor = 7;
            pTypeInto(form.MyEdit_Tax, QStringLiteral("150"));
            ScriptedResponder::clear();
            form.AclOk->trigger();
            QCOMPARE(fTold(), QStringLiteral("لطفا درصد مالیات بر ارزش افزوده را وارد کنيد."));
            QVERIFY(form.AclOk->isEnabled());
            pTypeInto(form.MyEdit_Tax, QString());
            pTypeInto(form.MyEdit_RialTax, QString());
            ScriptedResponder::clear();
            form.AclOk->trigger();
            QCOMPARE(fTold(), QString());
            QCOMPARE(form.vState, 3);
            form.pShowRow();
            QCOMPARE(form.MyEdit_NameValuta->text(), QStringLiteral("دلار"));
            QCOMPARE(form.MyEdit_RateValuta->text(), QStringLiteral("2"));
            QCOMPARE(form.MyEdit_CodeConsignor->text(), QStringLiteral("P7"));
            QCOMPARE(fValue(QStringLiteral(
                         "SELECT concat_ws('/', p.FactorDate, p.RefValuta, trim_scale(p.SumTotValuta), "
                         "trim_scale(p.Valuta_Rate), p.RNConsignor) FROM Tbl_Clr_DetailPrice p JOIN "
                         "Tbl_Clr_DetailDocument d ON d.DRecNo = p.RefRecNo WHERE d.RNObject = 4 AND "
                         "p.IndexKind = 2")),
                     QStringLiteral("1403/02/01/9/8/25/7"));

            // A freight spread over the invoice: its prices stay until it is taken back.
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO Tbl_Clr_CostCarry (RecNo, Company, RefRecNo, Tot, IndexCost) "
                               "VALUES (1, 1, %1, 10, 2)")
                    .arg(vRecNo)));
            form.pShowRow();
            ScriptedResponder::clear();
            form.AclEdit->trigger();
            QCOMPARE(fTold(), QStringLiteral("ابتدا تسهیم هزینه حمل را حذف کنید."));
            QVERIFY(!form.AclOk->isEnabled());
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_CostCarry")));

            // A row taken from an order's invoice is priced again only when the user goes on.
            window->Rows->ADO_Exportation.setValue(QStringLiteral("IndexAdvert"), 1168);
            window->Rows->ADO_Exportation.post();
            form.pShowRow();
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("No"));
            form.AclEdit->trigger();
            QCOMPARE(fTold(),
                     QStringLiteral("برای فراخوانی مجدد قیمت  فاکتور ها باید سند حذف و مجدد فراخوانی  شود "
                                    "آیا ادامه میدهید؟"));
            QVERIFY(!form.AclOk->isEnabled());
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.AclEdit->trigger();
            QVERIFY(form.AclOk->isEnabled());
            form.AclUndo->trigger();
            form.close();
        }
        QCOMPARE(fStored(), QStringLiteral("3|3 880 85 880, 3 200 0 200"));
    }
};

QTEST_MAIN(tst_BuyInvoicePricingWindow)
#include "tst_buyinvoicepricingwindow.moc"
