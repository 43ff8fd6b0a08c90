#include "Unit_Acc_Module.h"
#include "Unit_Arm_Module.h"
#include "Unit_Ass_Module.h"
#include "Unit_Bud_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Car_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Cos_Module.h"
#include "Unit_Exr_Module.h"
#include "Unit_Fee_Module.h"
#include "Unit_Fin_Module.h"
#include "Unit_Por_Module.h"
#include "Unit_Rep_Module.h"
#include "Unit_Sal_Module.h"
#include "definitions/Unit_Main_Definitions.h"
#include "macro/Unit_Mac_Module.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main_Program.h"
#include "forms/Unit_Application.h"

#include <QApplication>
#include <QFont>
#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvanel"));
    QApplication::setOrganizationName(QStringLiteral("TarvanelSystemZelan"));
    // Windows without a caption of their own are titled with the program's Persian name.
    QApplication::setApplicationDisplayName(QStringLiteral("تاروانل"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));
    pInstallListStyle();

    // The log-in given on the command line: user name and password. The password then leaves the process's
    // own copy of its arguments, which the process list shows (/proc/<pid>/cmdline); Qt reads the
    // arguments from there, so they are taken first.
    const QStringList arguments = QApplication::arguments().mid(1);
    for (int i = 2; i < argc; ++i)
        std::memset(argv[i], 0, std::strlen(argv[i]));

    pRegisterAdministrationForms();
    pRegisterDictionaryForms();
    pRegisterDefinitionForms();
    pRegisterMacroForms();
    pRegisterAccountingModule();
    pRegisterWarehouseModule();
    pRegisterSalesModule();
    pRegisterTreasuryModule();
    pRegisterPurchasingModule();
    pRegisterPayrollModule();
    pRegisterAssetsModule();
    pRegisterCostingModule();
    pRegisterProductionModule();
    pRegisterBudgetModule();
    pRegisterGroupModule();
    pRegisterStatementsModule();
    pRegisterReplicationModule();
    pRegisterCarsModule();
    return fRunProgram(arguments);
}
