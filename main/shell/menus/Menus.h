#pragma once

// Every module's menu as data, one file per module menu; pRegisterModuleMenus adds them all once, so a
// module library that comes later only registers its forms and hooks and its items appear by themselves.

#include "shell/Unit_Main_MenuFrame.h"

void pRegisterModuleMenus();

void pAddAccountingMenu();
void pAddStatementsMenu();
void pAddCashManagementMenu();
void pAddReplicationMenu();
void pAddCarsMenu();
void pAddWarehouseMenu();
void pAddPurchasingMenu();
void pAddForeignOrderMenu();
void pAddSalesMenu();
// The sales bar's items of the sale processes the user may view, added at log-in to the bar of every main
// window (the sales module's pMenuProcess); a process already listed keeps its one item.
void pAddSalesProcessItems();
// The sales bar's seller item takes the company's word for a seller ("معرفی " + the word), set at log-in
// once the sales settings are read (the sales module's pDefaultValue).
void pSetSalesSellerCaption(const QString &sellerTitle);
void pAddShopMenu();
void pAddProductionMenu();
void pAddTreasuryMenu();
void pAddPayrollMenu();
void pAddLoanFundMenu();
void pAddFixedAssetsMenu();
void pAddBudgetMenu();
void pAddCostAccountingMenu();
void pAddGroupLedgerMenu();
void pAddMacroMenu();

// Shared pieces of the menus.
// The chart-of-accounts group that most module bars open with (the treasury bar swaps the rights of cost
// centres and projects).
MenuGroup fChartGroup(const QString &name, int costCenterRight, int projectRight);
// The fiscal-year group most module bars close with: change the year, define years.
MenuGroup fFiscalYearGroup(const QString &name);
// The item refused, with the message, while the warehouse code length of that settings column is below 1.
std::function<bool()> fCodeLengthSet(const char *column, const QString &message);
// The pricing launchers, refused with the message unless the company prices at the warehouse level.
std::function<bool()> fWarehousePriceLevel();
MenuItem fGuarded(MenuItem item, std::function<bool()> guard);
// The year's vouchers are renumbered first; whether that was done goes to the form's Ok_Check. No to
// the renumbering's question opens nothing.
MenuItem fRenumberedFirst(MenuItem item);
// The entry method called with the session's company.
std::function<void(QWidget *)> fCurrentCompany(const char *hook);
// The car workshop's captions on the borrowed sales forms (1 service groups, 2 services).
std::function<void(QWidget *)> fCarCaptions(int index);
// The foreign-order menu is the purchasing menu with other rights, captions and kind lists.
QList<MenuGroup> fPurchasingGroups(bool foreignOrders);
