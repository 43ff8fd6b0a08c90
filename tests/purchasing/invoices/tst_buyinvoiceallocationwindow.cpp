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
#include "costing/Unit_Clr_Price.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/ScriptedResponder.h"
#include "invoices/Unit_Buy_BuyDailyCostCarryGeneric.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_DailyCostCarryGeneric.h"
#include "invoices/Unit_Buy_SelectOrderBuy.h"
#include "services/Unit_Buy_SelectDeductionsTreaty.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace UserRoles;

namespace {
QString fTold()
{
    QStringList told;
    for (const ShownDialog &d : ScriptedResponder::shown())
        if (d.kind != QLatin1String("Balloon")) told << d.text;
    return told.join(u'|');
}

// A temporary invoice of warehouse 500 and supplier 7 on the date, its rows of items 3 and up with 1, 2,
// ... units at 1000 a unit each; its key.
int fSaveTemporaryInvoice(const QString &date, int rows)
{
    QList<QVariantMap> lines;
    for (int item = 3; item < 3 + rows; ++item)
        lines << QVariantMap{{QStringLiteral("RNObject"), item},
                             {QStringLiteral("RNScruple"), 101},
                             {QStringLiteral("Value"), QString::number(item - 2)},
                             {QStringLiteral("TotRepair"), QString::number((item - 2) * 1000)},
                             {QStringLiteral("DRecNo"), 0}};
    return BuyDailyDocumentsData::fSave({{QStringLiteral("RecNo"), 0},
                                         {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                         {QStringLiteral("DocumentDate"), date},
                                         {QStringLiteral("RNCellar"), 500},
                                         {QStringLiteral("RNFormal"), 7},
                                         {QStringLiteral("IndexBase"), 1000},
                                         {QStringLiteral("IndexState"), 1}},
                                        lines)
        .RecNo;
}

void pTypeInto(TMyEdit *edit, const QString &text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
    Q_EMIT edit->editingFinished();
}
} // namespace

// The spreads of a purchase invoice as a fresh first administrator reaches them from the invoice window:
// «تسهيم» spreads freight and a discount typed and the order costs picked over the priced rows and takes
// them back, «کسورات قانونی» withholds the contract's deductions picked (from the warehouse document window
// too); each window fits the screen and shows the server's refusals.
class tst_BuyInvoiceAllocationWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int vRecNo = 0;

    std::unique_ptr<TForm_Buy_BuyDailyDocuments> open(int recNo = 0)
    {
        auto window = std::make_unique<TForm_Buy_BuyDailyDocuments>(session.mainWindow.get());
        window->pManageForm(1169);
        window->show();
        window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
        window->vTag = 1;
        window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo ? recNo : vRecNo});
        window->AclSearchExecute();
        return window;
    }

    // Each row's cost, freight share, discount share, other costs and withheld deductions; its card's value.
    QString fStored()
    {
        return fValue(
            QStringLiteral(
                "SELECT string_agg(concat_ws(' ', trim_scale(p.SumTot), coalesce(trim_scale("
                "p.CostCarryGeneric), 0), coalesce(trim_scale(p.RialDiscountGeneric), 0), "
                "trim_scale(p.Other), coalesce(trim_scale(p.StatutoryDeductions), 0), (SELECT "
                "trim_scale(c.Tot) FROM Tbl_Clr_CardexObject c WHERE c.RefPrice = p.RecNo)), ', ' ORDER "
                "BY d.Row) FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DetailPrice p ON p.RefRecNo = "
                "d.DRecNo AND p.IndexKind = 2 WHERE d.RefRecNo = ?"),
            {vRecNo});
    }

    // The contract's deduction picked in the deductions window and withheld: 2 % of the invoice's cost of
    // 6000, spread by amount.
    void pWithhold(TForm_Buy_BuyDailyCostCarryGeneric &form, QWidget *pickerParent)
    {
        form.AclEdit->trigger();
        QVERIFY(form.RadioButton_Discount->isChecked());
        QVERIFY(form.AclSelectOrderBuy->isEnabled());
        {
            TForm_Buy_SelectDeductionsTreaty picker(pickerParent);
            picker.vRefRecNo = vRecNo;
            picker.vIndexDocument = QStringLiteral("1169");
            picker.show();
            QCOMPARE(picker.pAddDeductions({30}), 1);
            QCOMPARE(picker.fTotal().toString(), QStringLiteral("120"));
            picker.close();
            form.pTakeChoice(picker);
        }
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fStored(), QStringLiteral("1000 0 0 0 20 1000, 2000 0 0 0 40 2000, 3000 0 0 0 60 3000"));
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
            "1, 1), (1, 5, 'S3', 'واشر', 101, 0, 0, 1, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '500', 'انبار مرکزی', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'فروشنده');"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', IndexBase = '1000', DefaultBase = '1000',"
            " StateFormal = '0' WHERE Company = 1 AND IndexKind = 1169;"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 50, '50', 'طرح', 1);"
            "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona, IsGeneral)"
            " VALUES (80, 1, 'T-80', 50, 7, 1);"
            "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority, IndexKind) VALUES (1, 1, "
            "80, 1, 1);"
            "INSERT INTO Tbl_Buy_DeductionsTreaty (DRecNo, Company, RefRecNo, Row, DeductionsTitle, Rate)"
            " VALUES (30, 1, 1, 1, 'بیمه', 2);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName)"
            " VALUES (1, 900, '900', 'حمل سفارش');"
            "INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate,"
            " RNFormal, IndexState, IssuantID) VALUES (700, 1, '1403/01/01', 1013, 1, '1403/02/01', 7, 2, 1);"
            "INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, Value)"
            " VALUES (701, 700, 1, 1, 900, 1);"
            "INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, TotFactor, SumTot, Tot)"
            " VALUES (702, 1, 701, 2, 600, 600, 600)")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                "ViewDocument, InsertDocument, Show_Pricing) VALUES (1, 1, 500, %1, 1, 1, 1)")
                     .arg(Session.UserCode)));
        // A confirmed invoice of three rows of 1, 2 and 3 units at 1000, 2000 and 3000, priced.
        vRecNo = fSaveTemporaryInvoice(QStringLiteral("1403/02/01"), 3);
        QVERIFY(vRecNo > 0);
        QVERIFY(BuyDailyDocumentsData::fConfirm(vRecNo, 1) >= 2);
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RefTreaty = 80 WHERE RecNo = %1").arg(vRecNo)));
        // Each row priced at its amount, with its stock-card row.
        for (int row = 1; row <= 3; ++row) {
            const QString drecno = fValue(
                QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? AND Row = ?"),
                {vRecNo, row});
            const QString loaded =
                fValue(QStringLiteral("SELECT format('\"recno\": %s, \"stamp\": %s', p.RecNo, "
                                      "to_jsonb(dbo.Fun_Buy_InvoicePriceStamp(1, p.RefRecNo))::text) FROM "
                                      "Tbl_Clr_DetailPrice p WHERE p.RefRecNo = ? AND p.IndexKind = 2"),
                       {drecno});
            QCOMPARE(
                fUserMessage(
                    QStringLiteral("SELECT SumTot FROM dbo.SP_Buy_SaveInvoicePrice(?, ?, ?::jsonb)"),
                    {drecno,
                     fValue(QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                            {vRecNo}),
                     QStringLiteral(R"({%1, "totfactor": %2})").arg(loaded).arg(row * 1000)}),
                QString());
        }
        QCOMPARE(fStored(), QStringLiteral("1000 0 0 0 0 1000, 2000 0 0 0 0 2000, 3000 0 0 0 0 3000"));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    void spreadThroughTheWindow()
    {
        const auto window = open();
        QAction *spread = window->findChild<QAction *>(QStringLiteral("AclCostCarry"));
        QVERIFY(spread && spread->isVisible() && spread->isEnabled());
        // The spread and the deductions under one bar button.
        const auto *button = window->findChild<QToolButton *>(QStringLiteral("ToolButton_CostCarryGeneric"));
        QVERIFY(button && button->menu());
        QCOMPARE(button->text(), QStringLiteral("تسهیم و کسورات"));
        QCOMPARE(
            button->menu()->actions(),
            (QList<QAction *>{spread, window->findChild<QAction *>(QStringLiteral("AclDeductionsTreaty"))}));
        spread->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: تسهيم")});
        TForm_Buy_DailyCostCarryGeneric form(window.get());
        form.show();
        QVERIFY(form.width() <= 1366 && form.height() <= 768 - 32);
        QVERIFY(form.RadioButton_OrderBuy->isChecked());

        // Freight of 1000 by quantity: 167, 333, 500.
        form.RadioButton_CostCarry->setChecked(true);
        QVERIFY(form.AclEdit->isEnabled());
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        pTypeInto(form.MyEdit_Tot, QStringLiteral("1000"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(form.MyEdit_Tot->text(), QStringLiteral("1,000"));

        // A discount above the invoice's cost is refused and told, still editing; 600 by amount is spread.
        form.RadioButton_Discount->setChecked(true);
        QVERIFY(form.MyEdit_Tot->text().isEmpty());
        form.AclEdit->trigger();
        form.RadioButton_Price->setChecked(true);
        pTypeInto(form.MyEdit_Tot, QStringLiteral("9000"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fTold(), QStringLiteral("مبلغ تسهیم نمی تواند بیشتر از جمع کل سند باشد."));
        QVERIFY(form.AclOk->isEnabled());
        pTypeInto(form.MyEdit_Tot, QStringLiteral("600"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fStored(),
                 QStringLiteral("1067 167 100 0 0 1067, 2133 333 200 0 0 2133, 3200 500 300 0 0 3200"));

        // Order costs picked: 600 by equal shares into the other costs.
        form.RadioButton_OrderBuy->setChecked(true);
        QVERIFY(form.AclEdit->isEnabled());
        form.AclEdit->trigger();
        QVERIFY(form.AclSelectOrderBuy->isEnabled());
        QVERIFY(form.MyEdit_Tot->isReadOnly());
        form.RadioButton_Equal->setChecked(true);
        {
            TForm_Buy_SelectOrderBuy picker(window.get());
            picker.vRefRecNo = vRecNo;
            picker.show();
            QVERIFY(picker.width() <= 1366 && picker.height() <= 768 - 32);
            QCOMPARE(picker.pAddCosts({{1013, 701}, {1013, 701}}), 1);
            QCOMPARE(picker.MyDBGrid_ExchequerPurpose->rowCount(), 1);
            picker.close();
            form.pTakeChoice(picker);
        }
        QCOMPARE(form.MyEdit_Tot->text(), QStringLiteral("600"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fStored(),
                 QStringLiteral("1267 167 100 200 0 1267, 2333 333 200 200 0 2333, 3400 500 300 200 0 3400"));
        // Stored, it is taken back before another is picked.
        QVERIFY(!form.AclEdit->isEnabled());
        QVERIFY(form.AclDelete->isEnabled());

        // Each taken back in turn: the rows as priced.
        for (QRadioButton *kind :
             {form.RadioButton_OrderBuy, form.RadioButton_CostCarry, form.RadioButton_Discount}) {
            kind->setChecked(true);
            ScriptedResponder::clear();
            form.AclDelete->trigger();
            QCOMPARE(fTold(), QString());
        }
        QCOMPARE(fStored(), QStringLiteral("1000 0 0 0 0 1000, 2000 0 0 0 0 2000, 3000 0 0 0 0 3000"));
        QVERIFY(form.vModified);
        form.close();
    }

    // A freight typed straight after choosing its kind starts its editing, and switching the kind while
    // editing keeps editing with the amount typed: one pass of kind, amount and save.
    void kindAndAmountInOnePass()
    {
        const auto window = open();
        TForm_Buy_DailyCostCarryGeneric form(window.get());
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.RadioButton_CostCarry->setChecked(true);
        QVERIFY(!form.MyEdit_Tot->isReadOnly());
        form.MyEdit_Tot->setFocus();
        QTest::keyClicks(form.MyEdit_Tot, QStringLiteral("900"));
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.MyEdit_Tot->text(), QStringLiteral("900"));
        // The discount chosen while editing: still editing, the amount kept, saved as a discount.
        form.RadioButton_Discount->setChecked(true);
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.MyEdit_Tot->text(), QStringLiteral("900"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QVERIFY(!form.AclOk->isEnabled());
        QVERIFY(form.RadioButton_Discount->isChecked());
        QCOMPARE(form.MyEdit_Tot->text(), QStringLiteral("900"));
        form.RadioButton_CostCarry->setChecked(true);
        QVERIFY(form.MyEdit_Tot->text().isEmpty());
        form.RadioButton_Discount->setChecked(true);
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fStored(), QStringLiteral("1000 0 0 0 0 1000, 2000 0 0 0 0 2000, 3000 0 0 0 0 3000"));
    }

    // A temporary invoice (before its count confirmation) offers «تسهيم» too, and its press says which step
    // opens the spreads instead of a greyed item that says nothing; no spread is written.
    void spreadBeforeConfirmationTold()
    {
        const int temporary = fSaveTemporaryInvoice(QStringLiteral("1403/02/02"), 1);
        QVERIFY(temporary > 0);
        QCOMPARE(fValue(QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                        {temporary}),
                 QStringLiteral("1"));
        const auto window = open(temporary);
        QCOMPARE(window->vRecNo, temporary);
        QAction *spread = window->findChild<QAction *>(QStringLiteral("AclCostCarry"));
        QVERIFY(spread && spread->isEnabled());
        ScriptedResponder::clear();
        spread->trigger();
        QVERIFY2(fTold().contains(QStringLiteral("«تایید تعدادی»")), qPrintable(fTold()));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT count(*) FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DetailPrice p"
                            " ON p.RefRecNo = d.DRecNo WHERE d.RefRecNo = ? AND coalesce(p.CostCarryGeneric,"
                            " 0) <> 0"),
                        {temporary}),
                 QStringLiteral("0"));
    }

    void deductionsThroughTheWindow()
    {
        const auto window = open();
        QAction *deductions = window->findChild<QAction *>(QStringLiteral("AclDeductionsTreaty"));
        QVERIFY(deductions && deductions->isEnabled());
        TForm_Buy_BuyDailyCostCarryGeneric form(window.get());
        form.show();
        QVERIFY(form.width() <= 1366 && form.height() <= 768 - 32);
        QVERIFY(!form.RadioButton_Discount->isChecked());
        pWithhold(form, window.get());
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(form.MyEdit_Tot->text(), QStringLiteral("120"));
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fStored(), QStringLiteral("1000 0 0 0 0 1000, 2000 0 0 0 0 2000, 3000 0 0 0 0 3000"));
        form.close();
    }

    // The warehouse document window offers «کسورات قانونی» on a purchase invoice only: the deductions window
    // over the invoice shown, beside the window, withholding and taking back as from the invoice window.
    void deductionsFromTheWarehouseWindow()
    {
        const auto openKind = [](int kind) {
            auto window = std::make_unique<TForm_Clr_CellarDocuments>();
            TForm_Clr_TableDocuments::pPermissionOperation(kind, window.get());
            [&] { QVERIFY(window->pManageForm(kind)); }();
            window->show();
            return window;
        };
        {
            const auto receipts = openKind(1002);
            QVERIFY(receipts->AclCostCarry->isVisible());
            QVERIFY(!receipts->AclDeductionsTreaty->isVisible());
        }
        const auto window = openKind(1169);
        QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {vRecNo}));
        QVERIFY(window->AclDeductionsTreaty->isVisible());
        QTRY_VERIFY(window->AclDeductionsTreaty->isEnabled());
        ScriptedResponder::clear();
        window->AclDeductionsTreaty->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: کسورات")});
        QCOMPARE(window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(), vRecNo);

        TForm_Buy_BuyDailyCostCarryGeneric form(vRecNo, window.get());
        form.show();
        QVERIFY(form.width() <= 1366 && form.height() <= 768 - 32);
        pWithhold(form, &form);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(form.vModified);
        // The invoice changed state elsewhere: the window's step is refused, nothing taken back.
        const int before = form.vState;
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = %1 WHERE RecNo = %2")
                                .arg(before == 3 ? 2 : 3)
                                .arg(vRecNo)));
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(fTold(), QStringLiteral("این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد"));
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = %1 WHERE RecNo = %2")
                                .arg(before)
                                .arg(vRecNo)));
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fStored(), QStringLiteral("1000 0 0 0 0 1000, 2000 0 0 0 0 2000, 3000 0 0 0 0 3000"));
        form.close();
    }

    // The costing's spread window of a warehouse receipt offers «هزینه سفارش»: the same window over the
    // receipt, its order costs only, spread and taken back.
    void orderCostsOfAReceipt()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState, System) "
            "VALUES (1, 900, 900, '1403/01/01', '1403/02/01', 1, 1002, 500, 0, 2, 0);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState) VALUES (1, 9001, 900, 1, 3, 1, 1, 1002, 500, 2), "
            "(1, 9002, 900, 2, 4, 2, 2, 1002, 500, 2)")));
        for (const auto &[row, amount] : {std::pair{9001, 100}, std::pair{9002, 200}})
            QCOMPARE(fUserMessage(QStringLiteral("SELECT (Clr.SP_SavePrice(?, 2, 0, ?::jsonb)).RecNo"),
                                  {row, QStringLiteral(
                                            R"({"totfactor": "%1", "ratefactor": "1", "date": "1403/02/01"})")
                                            .arg(amount)}),
                     QString());
        const auto others = [] {
            return fValue(
                QStringLiteral("SELECT string_agg(trim_scale(p.Other) || ' ' || trim_scale(c.Tot), ', ' "
                               "ORDER BY p.RefRecNo) FROM Tbl_Clr_DetailPrice p JOIN Tbl_Clr_CardexObject c "
                               "ON c.RefPrice = p.RecNo WHERE p.RefRecNo IN (9001, 9002)"));
        };
        QCOMPARE(others(), QStringLiteral("0 100, 0 200"));
        TForm_Clr_CostCarryGeneric costing(900);
        QPushButton *orders = costing.findChild<QPushButton *>(QStringLiteral("AclOrderBuy"));
        QVERIFY(orders);
        TForm_Buy_DailyCostCarryGeneric form(900, &costing);
        form.show();
        QVERIFY(form.width() <= 1366 && form.height() <= 768 - 32);
        QCOMPARE(form.windowTitle(), QStringLiteral("هزینه سفارش"));
        QVERIFY(form.RadioButton_OrderBuy->isChecked() && !form.RadioButton_CostCarry->isVisible());
        form.AclEdit->trigger();
        form.RadioButton_Price->setChecked(true);
        {
            TForm_Buy_SelectOrderBuy picker(&form);
            picker.vRefRecNo = 900;
            picker.show();
            QCOMPARE(picker.pAddCosts({{1013, 701}}), 1);
            picker.close();
            form.pTakeChoice(picker);
        }
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(others(), QStringLiteral("200 300, 400 600"));
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(others(), QStringLiteral("0 100, 0 200"));
    }
};

QTEST_MAIN(tst_BuyInvoiceAllocationWindow)
#include "tst_buyinvoiceallocationwindow.moc"
