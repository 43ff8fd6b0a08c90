#include "shell/menus/Menus.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_DM_Main.h"

#include <QLabel>
#include <QTableView>
#include <memory>

void pRegisterModuleMenus()
{
    static bool registered = false;
    if (std::exchange(registered, true)) return;
    pAddAccountingMenu();
    pAddStatementsMenu();
    pAddCashManagementMenu();
    pAddReplicationMenu();
    pAddCarsMenu();
    pAddWarehouseMenu();
    pAddPurchasingMenu();
    pAddForeignOrderMenu();
    pAddSalesMenu();
    pAddShopMenu();
    pAddProductionMenu();
    pAddTreasuryMenu();
    pAddPayrollMenu();
    pAddLoanFundMenu();
    pAddFixedAssetsMenu();
    pAddBudgetMenu();
    pAddCostAccountingMenu();
    pAddGroupLedgerMenu();
    pAddMacroMenu();
}

MenuGroup fChartGroup(const QString &name, int costCenterRight, int projectRight)
{
    return fGroup(name, QStringLiteral("سرفصل حسابها"), 400,
                  {fSingleItem(QStringLiteral("NavBar_Item_Group"), QStringLiteral("گروه"), 401,
                               QStringLiteral("TForm_Acc_DefineGroup")),
                   fSingleItem(QStringLiteral("NavBar_Item_Total"), QStringLiteral("کل"), 405,
                               QStringLiteral("TForm_Acc_DefineTotal")),
                   fSingleItem(QStringLiteral("NavBar_Item_Moein"), QStringLiteral("معين"), 410,
                               QStringLiteral("TForm_Acc_DefineMoein"),
                               fEntryCall(QStringLiteral("TForm_Acc_DefineMoein.pManagerForm"),
                                          {QString(), QString(), 0})),
                   fSingleItem(QStringLiteral("NavBar_Item_Formal"), QStringLiteral("تفضيلي"), 415,
                               QStringLiteral("TForm_Acc_DefineFormal")),
                   fSingleItem(QStringLiteral("NavBar_Item_CostCenter"), QStringLiteral("مراکز مسئوليت"),
                               costCenterRight, QStringLiteral("TForm_Acc_DefineCostCenter")),
                   fSingleItem(QStringLiteral("NavBar_Item_Project"), QStringLiteral("فعالیت"), projectRight,
                               QStringLiteral("TForm_Acc_DefineProject"))});
}

MenuGroup fFiscalYearGroup(const QString &name)
{
    return fGroup(
        name, QStringLiteral("سال مالي"), 473,
        {fClassDialogItem(QStringLiteral("NavBar_Item_ChangeFiscalYear"), QStringLiteral("تغيير سال مالي"),
                          474, QStringLiteral("TForm_Main_ChangeFiscalYear")),
         fActionItem(QStringLiteral("NavBar_Item_DefineFiscalYear"), QStringLiteral("تعريف سال مالي"), 476,
                     QStringLiteral("TForm_Main_DefineFiscalYear"), QStringLiteral("AclDefineFiscalYear"),
                     false)});
}

std::function<bool()> fCodeLengthSet(const char *column, const QString &message)
{
    return [column, message] {
        TDM_Main &dm = DM_Main();
        // A company without a settings row works with the warehouse's default lengths (kind 1, warehouse 3,
        // item 7).
        const bool set =
            dm.CADO_SystemManager() && (dm.ADO_SystemManager.isEmpty() ||
                                        dm.ADO_SystemManager.value(QLatin1String(column)).toInt() >= 1);
        if (!set) pMsgError(message);
        return set;
    };
}

std::function<bool()> fWarehousePriceLevel()
{
    return [] {
        TDM_Main &dm = DM_Main();
        if (!dm.CADO_SystemManager()) return false;
        // A company without a settings row prices at the warehouse level, the one the settings form stores;
        // any other level is told rather than ignored, so that a click never does nothing.
        const bool warehouse = dm.ADO_SystemManager.isEmpty() ||
                               dm.ADO_SystemManager.value(QStringLiteral("ClrIndexPriceLevel")).toInt() == 2;
        if (!warehouse)
            pMsgError(QStringLiteral("لطفاً در تنظیمات سیستم ، قیمت گذاری را در سطح انبار قرار دهید"));
        return warehouse;
    };
}

MenuItem fGuarded(MenuItem item, std::function<bool()> guard)
{
    item.guard = std::move(guard);
    return item;
}

MenuItem fRenumberedFirst(MenuItem item)
{
    // The renumbering runs before the form is made; No to its question opens nothing.
    auto sorted = std::make_shared<bool>(false);
    item.guard = [sorted] {
        const QVariant result =
            Registry::fCallHook(QStringLiteral("TForm_Acc_Document.SortDocument"), {QString()});
        *sorted = result.toBool();
        return result.isValid();
    };
    item.prepare = [sorted](QWidget *form) { form->setProperty("Ok_Check", *sorted); };
    return item;
}

std::function<void(QWidget *)> fCurrentCompany(const char *hook)
{
    return [hook](QWidget *form) {
        Registry::fCallHook(QLatin1String(hook), {QVariant::fromValue<QObject *>(form), Session.CompanyCode});
    };
}

namespace {
void pColumnTitles(QWidget *form, const char *grid,
                   const std::initializer_list<std::pair<int, const char *>> &titles)
{
    auto *view = form->findChild<QTableView *>(QLatin1String(grid));
    if (!view || !view->model()) return;
    for (const auto &[column, title] : titles)
        view->model()->setHeaderData(column, Qt::Horizontal, QString::fromUtf8(title));
}
} // namespace

std::function<void(QWidget *)> fCarCaptions(int index)
{
    return [index](QWidget *form) {
        if (index == 1) {
            form->setWindowTitle(QStringLiteral("گروه بندی انواع سرویس"));
            pColumnTitles(form, "MyDBGrid_ListService",
                          {{0, "کد سرویس"}, {1, "نام سرویس"}, {2, "مسیر گروه"}});
        } else if (index == 2) {
            form->setWindowTitle(QStringLiteral("تعریف انواع سرویس"));
            for (const char *label : {"Label_Object", "Label9"})
                if (auto *blank = form->findChild<QLabel *>(QLatin1String(label))) blank->clear();
            pColumnTitles(form, "MyDBGrid_ListObject",
                          {{0, "کد سرویس"}, {1, "نام سرویس"}, {3, "نام گروه سرویس"}});
        }
    };
}
