#include "session/Unit_Main_Administration.h"

#include "data/Registry.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_AccessDocumentAccounting.h"
#include "session/Unit_Main_ArmUsers.h"
#include "session/Unit_Main_BackUp.h"
#include "session/Unit_Main_BackUpAndRestore.h"
#include "session/Unit_Main_ChangeFiscalYear.h"
#include "session/Unit_Main_DefineAccessUser.h"
#include "session/Unit_Main_DefineArm.h"
#include "session/Unit_Main_DefineCompany.h"
#include "session/Unit_Main_DefineFiscalYear.h"
#include "session/Unit_Main_DefineUser.h"
#include "session/Unit_Main_GroupUser.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "session/Unit_Main_ShutDown.h"
#include "session/Unit_Main_SystemManager.h"

namespace {
// deleteOnClose: the window frees itself when it closes (the single non-modal ones); the others are freed
// by their caller.
template <typename Form> void pRegister(const char *className, bool deleteOnClose = false)
{
    Registry::pRegisterForm(QLatin1String(className), [deleteOnClose](QWidget *owner) {
        auto *form = new Form(owner);
        form->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
        return RegisteredForm{form, form->windowTitle()};
    });
}
} // namespace

void pRegisterAdministrationForms()
{
    pRegister<TForm_Main_DefineUser>("TForm_Main_DefineUser");
    pRegister<TForm_Main_DefineAccessUser>("TForm_Main_DefineAccessUser");
    pRegister<TForm_Main_GroupUser>("TForm_Main_GroupUser");
    pRegister<TForm_Main_AccessDocumentAccounting>("TForm_Main_AccessDocumentAccounting");
    pRegister<TForm_Main_DefineArm>("TForm_Main_DefineArm", true);
    pRegister<TForm_Main_ArmUsers>("TForm_Main_ArmUsers");
    pRegister<TForm_Main_BackUpAndRestore>("TForm_Main_BackUpAndRestore");
    pRegister<TForm_Main_ShutDown>("TForm_Main_ShutDown");
    // Forms that register themselves, with their hooks and actions.
    TForm_Main_DefineCompany::pRegister();
    TForm_Main_DefineFiscalYear::pRegister();
    TForm_Main_ChangeFiscalYear::pRegister();
    TForm_Main_SystemManager::pRegister();
    TForm_Main_PrintManagement::pRegister();
    TForm_Main_BackUp::pRegister();
    pRegisterDataModuleHooks();
    pRegisterPrintHooks();
}
