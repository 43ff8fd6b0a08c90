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
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_BuyDocumentsData.h"
#include "services/Unit_Buy_CostCarryGeneric.h"
#include "services/Unit_Buy_Price.h"
#include "services/Unit_Buy_SelectDeductionsTreaty.h"
#include "services/Unit_Buy_ServicePricing.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTableWidget>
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

bool fFits(const QWidget *window)
{
    return window->width() <= 1366 && window->height() <= 768 - 32;
}
} // namespace

// The pricing and the contract deductions of a service purchase, as the first administrator reaches them
// from the service purchase window: the pricing window prices each row with the server's figures, tells a
// refused save and stays editing, and the document is priced once every row is; the allocation window
// spreads the contract's deductions chosen in the picker over the rows to the rial.
class tst_BuyServicePricingWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int vRecNo = 0;

    std::unique_ptr<TForm_Buy_BuyDocuments> open()
    {
        auto window = std::make_unique<TForm_Buy_BuyDocuments>(session.mainWindow.get());
        [&] { QVERIFY(window->pManageForm(1014)); }();
        window->show();
        window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
        // The document on the entry page, as a double click on the list shows it.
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
                "trim_scale(p.SumTot), trim_scale(p.RialTax), trim_scale(p.RialToll), "
                "trim_scale(p.RialDiscountGeneric)), ', ' ORDER BY d.Row) FROM Tbl_Buy_DetailDocument d "
                "LEFT JOIN Tbl_Buy_DetailPrice p ON p.RefRecNo = d.DRecNo AND p.IndexKind = 2 WHERE "
                "d.RefRecNo = h.RecNo)) FROM Tbl_Buy_HeadDocument h WHERE h.RecNo = ?"),
            {vRecNo});
    }

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        pRegisterPurchasingModule();
        QVERIFY(session.fOpen());
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/05/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'ساعت')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, "
            "KindService)"
            " VALUES (1, 7, 'SV1', 'نصب', 101, 1), (1, 8, 'SV2', 'تعمیر', 101, 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'پیمانکار');"
            "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona, IsGeneral)"
            " VALUES (1, 1, 'T-1', 0, 7, 1);"
            "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority) VALUES (1, 1, 1, 1);"
            "INSERT INTO Tbl_Buy_DeductionsTreaty (DRecNo, Company, RefRecNo, Row, DeductionsTitle, Rate)"
            " VALUES (30, 1, 1, 1, 'بیمه', 5), (31, 1, 1, 2, 'حسن انجام کار', 10)")));
        // A contract's document of two unpriced rows, saved by the administrator.
        const QVariantMap header{{QStringLiteral("RecNo"), 0},
                                 {QStringLiteral("IndexDocument"), 1014},
                                 {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                                 {QStringLiteral("RNFormal"), 7},
                                 {QStringLiteral("IndexBase"), 1000},
                                 {QStringLiteral("TypeBase"), 1},
                                 {QStringLiteral("RefDocument"), 1},
                                 {QStringLiteral("IndexState"), 1}};
        const auto line = [](int service, const char *value) {
            return QVariantMap{{QStringLiteral("RNObject"), service},
                               {QStringLiteral("RNScruple"), 101},
                               {QStringLiteral("Value"), QString::fromLatin1(value)},
                               {QStringLiteral("DRecNo"), 0}};
        };
        vRecNo = BuyDocumentsData::fSave(header, QList<QVariantMap>{line(7, "4"), line(8, "2")}).RecNo;
        QVERIFY(vRecNo > 0);
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // «قيمت گذاري» on the service purchase window opens the pricing window on the current row; the first
    // row priced with discount, tax and duty shows and stores the server's figures; a refused save is told
    // and the window stays editing; the next row priced too and the document is priced.
    void pricedThroughTheWindow()
    {
        const auto window = open();
        QAction *price = window->findChild<QAction *>(QStringLiteral("AclPrice"));
        QVERIFY(price && price->isVisible() && price->isEnabled());
        QCOMPARE(window->StaticText_DocumentState->text(), QStringLiteral("تایید"));
        price->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: قيمت گذاري")});
        {
            TForm_Buy_Price form(window.get());
            form.show();
            QVERIFY(fFits(&form));
            QCOMPARE(form.Label_CodeObject->text(), QStringLiteral("SV1"));
            form.AclEdit->trigger();
            QVERIFY(form.AclOk->isEnabled());
            QCOMPARE(form.MyEdit_FactorDate->text(), QStringLiteral("1403/02/01"));
            pTypeInto(form.MyEdit_TotFactor, QStringLiteral("1000000"));
            QCOMPARE(form.MyEdit_RateFactor->text(), QStringLiteral("250,000"));
            pTypeInto(form.MyEdit_CentDiscount, QStringLiteral("10"));
            pTypeInto(form.MyEdit_Tax, QStringLiteral("9"));
            pTypeInto(form.MyEdit_Toll, QStringLiteral("3"));
            QCOMPARE(form.MyEdit_SumTot->text(), QStringLiteral("900,000"));
            QCOMPARE(form.MyEdit_Total->text(), QStringLiteral("1,008,000"));
            ScriptedResponder::clear();
            form.AclOk->trigger();
            QCOMPARE(fTold(), QString());
            QVERIFY(!form.AclOk->isEnabled());
            QCOMPARE(form.vState, 2);
            // The next row: a discount above the amount is refused, told, and the window stays editing.
            form.AclNextRow->trigger();
            QCOMPARE(form.Label_CodeObject->text(), QStringLiteral("SV2"));
            form.AclEdit->trigger();
            pTypeInto(form.MyEdit_TotFactor, QStringLiteral("100"));
            pTypeInto(form.MyEdit_RialDiscount, QStringLiteral("150"));
            ScriptedResponder::clear();
            form.AclOk->trigger();
            QCOMPARE(fTold(), QStringLiteral("جمع کل نمی تواند منفی باشد."));
            QVERIFY(form.AclOk->isEnabled());
            pTypeInto(form.MyEdit_RialDiscount, QString());
            ScriptedResponder::clear();
            form.AclOk->trigger();
            QCOMPARE(fTold(), QString());
            QCOMPARE(form.vState, 3);
            form.close();
        }
        QCOMPARE(fStored(), QStringLiteral("3|3 900000 81000 27000 0, 3 100 0 0 0"));
        // The service purchase window shows the document as pricing left it, as its action does after.
        BuyServicePricingActions::pShowAgain(window.get(), vRecNo);
        QCOMPARE(window->StaticText_DocumentState->text(), QStringLiteral("قیمت گذاری"));
        QVERIFY(window->findChild<QAction *>(QStringLiteral("AclCostCarry"))->isEnabled());
    }

    // «تسهيم» opens the allocation window: the deduction chosen in the picker (once, however often it is
    // picked) proposes its share of the document and the total is spread over the rows to the rial; it is
    // removed again the same way.
    void deductionsThroughTheWindow()
    {
        const auto window = open();
        QAction *allocate = window->findChild<QAction *>(QStringLiteral("AclCostCarry"));
        QVERIFY(allocate && allocate->isVisible() && allocate->isEnabled());
        allocate->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: کسورات")});
        {
            TForm_Buy_CostCarryGeneric form(window.get());
            form.show();
            QVERIFY(fFits(&form));
            form.AclEdit->trigger();
            QVERIFY(form.AclOk->isEnabled());
            TForm_Buy_SelectDeductionsTreaty picker(&form);
            picker.vRefRecNo = vRecNo;
            picker.show();
            QVERIFY(fFits(&picker));
            QCOMPARE(picker.pAddDeductions({30, 30}), 1);
            QCOMPARE(picker.MyDBGrid_ExchequerPurpose->rowCount(), 1);
            QCOMPARE(picker.MyDBGrid_ExchequerPurpose->item(0, 2)->text(), QStringLiteral("45,005"));
            picker.AclOk->trigger();
            form.pTakeChoice(picker);
            QCOMPARE(form.MyEdit_SumCost->text(), QStringLiteral("45,005"));
            ScriptedResponder::clear();
            form.AclOk->trigger();
            QCOMPARE(fTold(), QString());
            QVERIFY(!form.AclOk->isEnabled());
            form.close();
        }
        // 45,005 over 900,000 and 100: 45,000 and 5.
        QCOMPARE(fStored(), QStringLiteral("3|3 900000 81000 27000 45000, 3 100 0 0 5"));
        {
            TForm_Buy_CostCarryGeneric form(window.get());
            form.show();
            form.CheckBox_Deductions->setChecked(true);
            QCOMPARE(form.MyEdit_SumCost->text(), QStringLiteral("45,005"));
            QVERIFY(form.AclDelete->isEnabled());
            ScriptedResponder::clear();
            form.AclDelete->trigger();
            QCOMPARE(fTold(), QString());
            form.close();
        }
        QCOMPARE(fStored(), QStringLiteral("3|3 900000 81000 27000 0, 3 100 0 0 0"));
    }
};

QTEST_MAIN(tst_BuyServicePricingWindow)
#include "tst_buyservicepricingwindow.moc"
