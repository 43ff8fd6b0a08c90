#include "session/Unit_Main_Dictionary.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "forms/Unit_Main_AttachFile.h"
#include "session/Unit_Main_ControlUsers.h"
#include "session/Unit_Rpt_CatalogTables.h"

namespace {
// The caller shows the window modally and frees it.
template <typename Form> void pRegisterWindow(const char *className)
{
    Registry::pRegisterForm(QLatin1String(className), [](QWidget *owner) {
        auto *form = new Form(owner);
        return RegisteredForm{form, form->windowTitle()};
    });
}
} // namespace

void pRegisterDictionaryForms()
{
    pRegisterWindow<TForm_Rpt_CatalogTables>("TForm_Rpt_CatalogTables");
    pRegisterWindow<TForm_Main_ControlUsers>("TForm_Main_ControlUsers");
    pRegisterWindow<TForm_Main_AttachFile>("TForm_Main_AttachFile");
}
