#pragma once

// The common part's services to the shell: the right filters of the administration menu and of the module
// menus, and the registration of the main module's own forms and hooks at start.

class TNavBar;

class TForm_Main_Main
{
public:
    // Without right 1 the whole administration menu is hidden; otherwise each entry shows exactly when
    // the user holds its right. Entries the filter does not name keep their visibility.
    static void PermissionMenu();
    // Shows each group and each item of the bar exactly when its tag is -1 or the user holds that right;
    // a group's visibility does not depend on its items. With disableItems the groups are left alone
    // and the items the user may not use stay visible but disabled (the shop's menu).
    static void PermissionNavBar(TNavBar *navBar, bool disableItems = false);
    // True when the bar offers the user at least one item: a group he may see holding an item he may use.
    static bool fNavBarOffersAny(const TNavBar *navBar);
    // Once per process: the hooks the log-in calls and the forms the main module offers.
    static void pRegister();
};
