#include "shell/menus/Menus.h"

void pAddForeignOrderMenu()
{
    ModuleMenus::pAdd(QStringLiteral("TFrame_Buy_Order"), fPurchasingGroups(true));
}
