#include "shell/Unit_Main_Main.h"

#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Main_ReportingService.h"
#include "session/Unit_Main_ChangePassWordUser.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_About.h"
#include "shell/Unit_Main_ChangeLanguage.h"
#include "shell/Unit_Main_ChangeStyle.h"
#include "shell/Unit_Main_FormSystems.h"
#include "shell/Unit_Main_PreviewHelp.h"
#include "shell/menus/Menus.h"

#include <QAction>
#include <QMenu>

namespace {
bool fHolds(int tag)
{
    return tag == -1 || !fAccessDenied({}, tag);
}
} // namespace

void TForm_Main_Main::PermissionMenu()
{
    TForm_Main *mainWindow = Form_Main();
    if (!mainWindow) return;
    const bool administration = fHolds(1);
    mainWindow->Menu_Main->menuAction()->setVisible(administration);
    if (!administration) return;
    const std::pair<const char *, int> rights[] = {
        {"Menu_DefineCompany", 2},     {"Menu_DefineUser", 6},        {"Menu_ChangePassword", 10},
        {"Menu_DefineAccessUser", 11}, {"Menu_ControlUsers", 12},     {"Menu_PrintManager", 14},
        {"Menu_Number", 20},           {"Menu_DataBase", 16},         {"Menu_SystemManager", 27},
        {"MenuItem_Geography", 601},   {"MenuItem_StandardDes", 32},  {"Menu_FormSystems", 33},
        {"MenuItem_Codings", 759},     {"Menu_DefineFiscalYear", 476}};
    for (const auto &[name, right] : rights)
        if (QAction *entry = mainWindow->fMenuEntry(QLatin1String(name))) entry->setVisible(fHolds(right));
}

void TForm_Main_Main::PermissionNavBar(TNavBar *navBar, bool disableItems)
{
    if (!navBar) return;
    // A group whose every item is taken away would stand as a bare header: it hides with them.
    for (TNavBarGroup *group : navBar->groups()) {
        bool anyItem = group->links().isEmpty();
        for (TNavBarItem *item : group->links()) {
            const bool held = fHolds(item->Tag);
            anyItem = anyItem || held;
            if (disableItems)
                item->setEnabled(held);
            else
                item->setVisible(held);
        }
        if (!disableItems) group->setVisible(fHolds(group->Tag) && anyItem);
    }
}

bool TForm_Main_Main::fNavBarOffersAny(const TNavBar *navBar)
{
    if (!navBar) return false;
    for (const TNavBarGroup *group : navBar->groups()) {
        if (!fHolds(group->Tag)) continue;
        for (const TNavBarItem *item : group->links())
            if (fHolds(item->Tag)) return true;
    }
    return false;
}

void TForm_Main_Main::pRegister()
{
    static bool registered = false;
    if (std::exchange(registered, true)) return;
    pRegisterModuleMenus();
    Registry::pRegisterHook(QStringLiteral("TForm_Main_Main.PermissionMenu"), [](const QVariantList &) {
        PermissionMenu();
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Main.pRightsTakenUp"), [](const QVariantList &) {
        if (TForm_Main *mainWindow = Form_Main()) mainWindow->pFilterMenus();
        return QVariant();
    });
    // The log-in filters the payroll bar by name.
    Registry::pRegisterHook(
        QStringLiteral("TForm_Main_Main.PermissionNavBar"), [](const QVariantList &arguments) {
            if (TForm_Main *mainWindow = Form_Main())
                PermissionNavBar(mainWindow->findChild<TNavBar *>(arguments.value(0).toString()));
            return QVariant();
        });
    Registry::pRegisterFormClass<TForm_Main_FormSystems>("TForm_Main_FormSystems");
    TForm_Main_About::pRegister();
    TForm_Main_PreviewHelp::pRegister();
    TForm_Main_ChangeLanguage::pRegister();
    TForm_Main_ChangeStyle::pRegister();
    Registry::pRegisterFormClass<TForm_Main_ReportingService>("TForm_Main_ReportingService");
    Registry::pRegisterForm(QStringLiteral("TForm_Main_ChangePassWordUser"), [](QWidget *owner) {
        auto *form = new TForm_Main_ChangePassWordUser(owner);
        return RegisteredForm{form, form->windowTitle()};
    });
}
