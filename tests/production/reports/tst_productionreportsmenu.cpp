#include "AdministratorSession.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Cos_Module.h"
#include "Unit_Por_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "reports/Unit_Por_Reports.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QStandardPaths>
#include <QTest>

using namespace UserRoles;

// The production reports as a new installation's first administrator reaches them: offered by the production
// menu, opened by their class names and run with the rights the catalogue gives him.
class tst_ProductionReportsMenu : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static bool fOffered(const QString &target)
    {
        for (const MenuGroup &group : ModuleMenus::fGroups(QStringLiteral("TFrame_Por_Main")))
            for (const MenuItem &item : group.items)
                if (item.target == target && fMenuItemAvailable(item)) return Registry::fHasForm(target);
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        pRegisterPurchasingModule();
        pRegisterCostingModule();
        pRegisterProductionModule();
        QVERIFY(session.fOpen());
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, "
                                    "EndFiscalYear) VALUES (1, 1, '1403/01/01', '1403/12/30')")));
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    }

    void cleanupTestCase() { session.pClose(); }

    void reportsOpenAndRun()
    {
        QVERIFY(fOffered(QStringLiteral("TForm_Por_ReportStatusDailyReport")));
        QVERIFY(fOffered(QStringLiteral("TForm_Por_ReportFunctionCalculation")));
        // The completed production report is offered once costing offers its material turnover window.
        QCOMPARE(fOffered(QStringLiteral("TForm_Por_ReportProduction")),
                 Registry::fHasForm(QStringLiteral("TForm_Cos_Circuit")));
        std::unique_ptr<QWidget> status(
            Registry::fCreateForm(QStringLiteral("TForm_Por_ReportStatusDailyReport"), nullptr).form);
        QVERIFY(qobject_cast<TForm_Por_ReportStatusDailyReport *>(status.get())->CADO_Report3());
        std::unique_ptr<QWidget> personel(
            Registry::fCreateForm(QStringLiteral("TForm_Por_ReportFunctionCalculation"), nullptr).form);
        QVERIFY(qobject_cast<TForm_Por_ReportFunctionCalculation *>(personel.get())->fApplyFilter());
    }
};

QTEST_MAIN(tst_ProductionReportsMenu)
#include "tst_productionreportsmenu.moc"
