#include "holding/Unit_Fin_HoldingModule.h"

#include "data/Registry.h"
#include "holding/Unit_Fin_AllowanceMember.h"
#include "holding/Unit_Fin_CompanyGroups.h"
#include "holding/Unit_Fin_MainCompany.h"
#include "holding/Unit_Fin_ShareHolderCompanies.h"

namespace {
template <typename Form> void pShowHook(const char *className, std::function<void(const QVariantList &)> show)
{
    Registry::pRegisterHook(QLatin1String(className) + QStringLiteral(".ShowForm"),
                            [show](const QVariantList &args) {
                                show(args);
                                return QVariant();
                            });
}

template <typename Form> void pFormOf(const char *className, std::function<Form *(QWidget *)> make)
{
    Registry::pRegisterForm(QLatin1String(className), [make](QWidget *owner) {
        Form *form = make(owner);
        return RegisteredForm{form, form->windowTitle()};
    });
}
} // namespace

void pRegisterHoldingWindows()
{
    Registry::pRegisterFormClass<TForm_Fin_MainCompany>("TForm_Fin_MainCompany");
    pShowHook<TForm_Fin_MainCompany>("TForm_Fin_MainCompany",
                                     [](const QVariantList &) { TForm_Fin_MainCompany::ShowForm(); });
    pFormOf<TForm_Fin_ShareHolderCompanies>("TForm_Fin_ShareHolderCompanies", [](QWidget *owner) {
        return new TForm_Fin_ShareHolderCompanies(true, owner);
    });
    pShowHook<TForm_Fin_ShareHolderCompanies>("TForm_Fin_ShareHolderCompanies", [](const QVariantList &args) {
        TForm_Fin_ShareHolderCompanies::ShowForm(args.value(0, true).toBool());
    });
    pFormOf<TForm_Fin_ShareHolderPersons>("TForm_Fin_ShareHolderPersons", [](QWidget *owner) {
        return new TForm_Fin_ShareHolderPersons(0, owner);
    });
    Registry::pRegisterFormClass<TForm_Fin_CompanyGroups>("TForm_Fin_CompanyGroups");
    pShowHook<TForm_Fin_CompanyGroups>("TForm_Fin_CompanyGroups",
                                       [](const QVariantList &) { TForm_Fin_CompanyGroups::ShowForm(); });
    pFormOf<TForm_Fin_GroupMembers>("TForm_Fin_GroupMembers", [](QWidget *owner) {
        return new TForm_Fin_GroupMembers(0, QString(), owner);
    });
    Registry::pRegisterFormClass<TForm_Fin_UserCompanyAccess>("TForm_Fin_UserCompanyAccess");
    pShowHook<TForm_Fin_UserCompanyAccess>(
        "TForm_Fin_UserCompanyAccess", [](const QVariantList &) { TForm_Fin_UserCompanyAccess::ShowForm(); });
    pFormOf<TForm_Fin_AllowanceMember>("TForm_Fin_AllowanceMember", [](QWidget *owner) {
        return new TForm_Fin_AllowanceMember(0, QString(), owner);
    });
    pFormOf<TForm_Fin_AddAllowanceMember>("TForm_Fin_AddAllowanceMember", [](QWidget *owner) {
        return new TForm_Fin_AddAllowanceMember(QString(), QString(), 0, 0, AllowanceValues(), 0, owner);
    });
}
