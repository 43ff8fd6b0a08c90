#include "shell/menus/Menus.h"

#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Services.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>

namespace {
// The captions of an item whose bar link and window say "assets" and "liabilities" when the company keeps
// its budget on that basis; the forecasts' grids retitle their code and title columns too.
struct AssetsCaption
{
    const char *item;
    QString link;
    QString window;
    QStringList columns;
};

const QList<AssetsCaption> &assetsCaptions()
{
    static const QList<AssetsCaption> captions{
        {"NavBar_Item_Resource", QStringLiteral("دارایی ها"), QStringLiteral("تعریف دارایی ها"), {}},
        {"NavBar_Item_Costs",
         QStringLiteral("بدهی ها و حقوق مالکانه"),
         QStringLiteral("تعریف بدهی ها و حقوق مالکانه"),
         {}},
        {"NavBar_Item_EstimateResource",
         QStringLiteral("پیش بینی دارایی ها"),
         QStringLiteral("پیش بینی دارایی ها"),
         {QStringLiteral("کد دارایی"), QStringLiteral("عنوان دارایی")}},
        {"NavBar_Item_EstimateCosts",
         QStringLiteral("پیش بینی بدهی و حقوق مالکانه"),
         QStringLiteral("پیش بینی بدهی ها و حقوق مالکانه"),
         {QStringLiteral("کد بدهی ها"), QStringLiteral("عنوان بدهی ها")}}};
    return captions;
}

// Without the budget module the designed captions stand.
bool fAssetsBasis()
{
    IBudgetBasis *basis = Registry::fService<IBudgetBasis>();
    return basis && basis->fAssetsBasis();
}

// The basis is read again when the window opens, as it may have changed since log-in.
std::function<void(QWidget *)> fAssetsWindow(const char *item)
{
    return [item](QWidget *form) {
        if (!fAssetsBasis()) return;
        for (const AssetsCaption &caption : assetsCaptions()) {
            if (QLatin1String(caption.item) != QLatin1String(item)) continue;
            form->setWindowTitle(caption.window);
            auto *grid = form->findChild<QAbstractItemView *>(QStringLiteral("MyDBGrid_DefineObject"));
            if (grid && grid->model())
                for (int i = 0; i < caption.columns.size(); ++i)
                    grid->model()->setHeaderData(2 + i, Qt::Horizontal, caption.columns[i]);
        }
    };
}
} // namespace

// The budget menu.
void pAddBudgetMenu()
{
    ModuleMenus::pAdd(
        QStringLiteral("TFrame_Bud_Main"),
        {
            fGroup(QStringLiteral("NavBar_Group_1"), QStringLiteral("سرفصل بودجه"), 7000,
                   {fModalItem(QStringLiteral("NavBar_Item_Group"), QStringLiteral("گروه"), 7001,
                               QStringLiteral("TForm_Bud_DefineGroup")),
                    fModalItem(QStringLiteral("NavBar_Item_Total"), QStringLiteral("کل"), 7005,
                               QStringLiteral("TForm_Bud_DefineTotal")),
                    fModalItem(QStringLiteral("NavBar_Item_Moein"), QStringLiteral("معين"), 7010,
                               QStringLiteral("TForm_Bud_DefineMoein")),
                    fModalItem(QStringLiteral("NavBar_Item_Formal"), QStringLiteral("تفضيلي"), 7015,
                               QStringLiteral("TForm_Bud_DefineFormal")),
                    fModalItem(QStringLiteral("NavBar_Item_CostCenter"), QStringLiteral("مراکز مسئوليت"),
                               7024, QStringLiteral("TForm_Bud_DefineCostCenter")),
                    fModalItem(QStringLiteral("NavBar_Item_Project"), QStringLiteral("فعالیت"), 7029,
                               QStringLiteral("TForm_Bud_DefineProject")),
                    fModalItem(QStringLiteral("NavBar_Item_SetBudAndAcc"),
                               QStringLiteral("ارتباط بين بودجه و حسابداري"), 7035,
                               QStringLiteral("TForm_Bud_SetBudAndAcc"))}),
            fGroup(QStringLiteral("NavBar_Group_2"), QStringLiteral("اطلاعات پايه"), 7034,
                   {fModalItem(QStringLiteral("NavBar_Item_BudgetPeriod"),
                               QStringLiteral("تعريف دوره های بودجه"), 7036,
                               QStringLiteral("TForm_Clr_StandardPeriod"), fSetField("vTypeForm", 2)),
                    fModalItem(QStringLiteral("NavBar_Item_Portion"), QStringLiteral("تعریف محرک"), 7037,
                               QStringLiteral("TForm_Cos_Portion")),
                    fSingleItem(QStringLiteral("NavBar_Item_DefineActionMoein"),
                                QStringLiteral("تعيين نوع رفتار عوامل هزينه"), 7043,
                                QStringLiteral("TForm_Bud_DefineMoeinCostcenterAction")),
                    fModalItem(QStringLiteral("NavBar_Item_Organ"), QStringLiteral("تعریف چارت سازمانی"), -1,
                               QStringLiteral("TForm_Fee_Organization"), fSetField("Tag", 0)),
                    fModalItem(QStringLiteral("NavBar_ItemTopic"), QStringLiteral("تعریف فعالیت"), -1,
                               QStringLiteral("TForm_Main_Topic")),
                    fModalItem(QStringLiteral("NavBar_Item_Resource"), QStringLiteral("تعریف منابع"), 7126,
                               QStringLiteral("TForm_Bud_DefineResource"),
                               fAssetsWindow("NavBar_Item_Resource")),
                    fModalItem(QStringLiteral("NavBar_Item_Costs"), QStringLiteral("تعریف مصارف"), 7127,
                               QStringLiteral("TForm_Bud_DefineCosts"), fAssetsWindow("NavBar_Item_Costs")),
                    fModalItem(QStringLiteral("NavBar_Item_DefineShareStock"), QStringLiteral("تعریف سهام"),
                               7130, QStringLiteral("TForm_Bud_DefineShareStock"))}),
            fGroup(
                QStringLiteral("NavBar_Group_3"), QStringLiteral("کالا"), 7038,
                {fModalItem(QStringLiteral("NavBar_Item_CellarKind"), QStringLiteral("انواع موجودی"), 1018,
                            QStringLiteral("TForm_Clr_DefineCellarKind")),
                 fModalItem(QStringLiteral("NavBar_Item_GroupObject"), QStringLiteral("گروه بندی کالا"), 1041,
                            QStringLiteral("TForm_Clr_GroupObject")),
                 fModalItem(QStringLiteral("NavBar_Item_Object"), QStringLiteral("کالا"), 1031,
                            QStringLiteral("TForm_Clr_DefineObject")),
                 fModalItem(QStringLiteral("NavBar_Item_FormulObject"), QStringLiteral("فرمول ساخت"), 1049,
                            QStringLiteral("TForm_Por_ProductTree")),
                 fModalItem(QStringLiteral("NavBar_Item_DefineMaster"),
                            QStringLiteral("تعريف اجزاي محصولات سرگروه"), 1359,
                            QStringLiteral("TForm_Clr_DefineMasterSemi")),
                 fModalItem(QStringLiteral("NavBar_Item_ProjectRelatedONavBar_Item_ProjectRelatedObject"),
                            QStringLiteral("ارتباط انواع موجودی با فعالیت"), 1359,
                            QStringLiteral("TForm_Bud_ProjectRelatedObjects"),
                            fEntryCall(QStringLiteral("TForm_Bud_ProjectRelatedObjects.pManageForm"), {1}))}),
            fGroup(
                QStringLiteral("NavBar_Group_4"), QStringLiteral("خدمات"), 3051,
                {fModalItem(QStringLiteral("NavBar_Item_GroupService"), QStringLiteral("گروه بندی خدمات"),
                            3056, QStringLiteral("TForm_Sal_GroupService")),
                 fModalItem(QStringLiteral("NavBar_Item_DefineService"), QStringLiteral("تعریف خدمات"), 3052,
                            QStringLiteral("TForm_Sal_DefineService")),
                 fModalItem(QStringLiteral("NavBar_Item_ProjectRelatedService"),
                            QStringLiteral("ارتباط بین خدمات و فعالیت"), 1359,
                            QStringLiteral("TForm_Bud_ProjectRelatedObjects"),
                            fEntryCall(QStringLiteral("TForm_Bud_ProjectRelatedObjects.pManageForm"), {2}))}),
            fGroup(QStringLiteral("NavBar_Group_5"), QStringLiteral("بهای استاندارد بودجه"), 7118,
                   {fModalItem(QStringLiteral("NavBar_Item_DeterminProduct"),
                               QStringLiteral("تعیین نرخ استاندارد مواد اولیه"), 7119,
                               QStringLiteral("TForm_Cos_DeterminStandardFee"))}),
            fGroup(QStringLiteral("NavBar_Group_6"), QStringLiteral("اطلاعات دوره بودجه"), 7121,
                   {fModalItem(QStringLiteral("NavBar_Item_ShiftWork"), QStringLiteral("تعریف شیفت کاری"),
                               7093, QStringLiteral("TForm_Main_DefineShiftWork")),
                    fModalItem(QStringLiteral("NavBar_Item_DetailStation"),
                               QStringLiteral("اطلاعات پایه ایستگاه کاری"), 7093,
                               QStringLiteral("TForm_Bud_DetailStation"),
                               fBoth(fSetField("vRefRecNo", QString()), fSetField("cType", 0))),
                    fModalItem(
                        QStringLiteral("NavBar_Item_ServiceInStation"),
                        QStringLiteral("تعریف خدمات درآمدی هرایستگاه"), 7048,
                        QStringLiteral("TForm_Cos_ProductInStation"),
                        fEntryCall(QStringLiteral("TForm_Cos_ProductInStation.pManagerForm"), {2, 1, false})),
                    fModalItem(
                        QStringLiteral("NavBar_Item_ProductInStation"),
                        QStringLiteral("تعریف محصولات  یانیمه ساخته های هرایستگاه"), 7047,
                        QStringLiteral("TForm_Cos_ProductInStation"),
                        fEntryCall(QStringLiteral("TForm_Cos_ProductInStation.pManagerForm"), {1, 1, false})),
                    fModalItem(QStringLiteral("NavBar_Item_Projectinstation"),
                               QStringLiteral("زمان هر فعالیت در مراکز اداری و خدماتی"), 7087,
                               QStringLiteral("TForm_Cos_ProjectInStation")),
                    fModalItem(QStringLiteral("NavBar_Item_DeterminCostObjOfPro"),
                               QStringLiteral("تعیین بهای مواداولیه هریک از محصولات"), 7116,
                               QStringLiteral("TForm_Cos_DeterminCostObjOfPro"))}),
            fGroup(QStringLiteral("NavBar_Group_7"), QStringLiteral("پیش بینی بودجه"), 7038,
                   {fModalItem(QStringLiteral("NavBar_Item_SalObject"), QStringLiteral("پیش بینی فروش"), 7039,
                               QStringLiteral("TForm_Bud_SalObject")),
                    fModalItem(QStringLiteral("NavBar_Item_ProObject"), QStringLiteral("پيش بيني توليد"),
                               7040, QStringLiteral("TForm_Bud_ProObject")),
                    fModalItem(QStringLiteral("NavBar_Item_BuyObject"), QStringLiteral("پيش بيني خريد"), 7041,
                               QStringLiteral("TForm_Bud_BuyObject")),
                    fModalItem(QStringLiteral("NavBar_Item_EstimateCostSalary"),
                               QStringLiteral("پيش بيني هزينه هاي حقوق و دستمزد "), 7045,
                               QStringLiteral("TForm_Bud_EstimatCosSalary")),
                    fModalItem(QStringLiteral("NavBar_Item_EstimatCostOverhead"),
                               QStringLiteral("پیش بینی هزینه های سربار"), 7046,
                               QStringLiteral("TForm_Bud_EstimatCostOverhead")),
                    fModalItem(QStringLiteral("NavBar_Item_EstimateResource"),
                               QStringLiteral("پیش بینی دریافت منابع"), 7125,
                               QStringLiteral("TForm_Bud_EstimateResource"),
                               fAssetsWindow("NavBar_Item_EstimateResource")),
                    fModalItem(QStringLiteral("NavBar_Item_EstimateCosts"), QStringLiteral("پیش بینی مصارف"),
                               7128, QStringLiteral("TForm_Bud_EstimateCosts"),
                               fAssetsWindow("NavBar_Item_EstimateCosts")),
                    fModalItem(QStringLiteral("NavBar_Item_EstimateShareStock"),
                               QStringLiteral("پیش بینی فروش سهام"), 7131,
                               QStringLiteral("TForm_Bud_EstimateShareStock")),
                    fModalItem(QStringLiteral("NavBar_Item_NavBar_DefineBudPortion"),
                               QStringLiteral("مقدار دهی محرکها"), 7058,
                               QStringLiteral("TForm_Cos_ValuePortion"),
                               fEntryCall(QStringLiteral("TForm_Cos_ValuePortion.pManageForm"), {false}))}),
            fGroup(QStringLiteral("NavBar_Group_8"), QStringLiteral("بودجه استاندارد"), 7042,
                   {fModalItem(
                        QStringLiteral("NavBar_Item_DeterminProFee"),
                        QStringLiteral("تعیین نرخ استاندادر هر محصول"), 7117,
                        QStringLiteral("TForm_Cos_ProductInStation"),
                        fEntryCall(QStringLiteral("TForm_Cos_ProductInStation.pManagerForm"), {1, 2, false})),
                    fModalItem(
                        QStringLiteral("NavBar_Item_CostSharingStation"), QStringLiteral("تسهيم مراکز هزينه"),
                        7044, QStringLiteral("TForm_Cos_CostSharingStation"),
                        fEntryCall(QStringLiteral("TForm_Cos_CostSharingStation.pManageForm"), {false})),
                    fModalItem(QStringLiteral("NavBar_Item_CostSharingPro"),
                               QStringLiteral("نرخ استاندارد دستمزد هر محصول در هر ایستگاه"), 7049,
                               QStringLiteral("TForm_Cos_StandardRateOfOneProduct"),
                               fEntryCall(QStringLiteral("TForm_Cos_StandardRateOfOneProduct.pManageForm"),
                                          {1, false})),
                    fModalItem(QStringLiteral("NavBar_Item_SharingOverload"),
                               QStringLiteral("نرخ استاندارد سربار هر محصول در هر ایستگاه"), 7049,
                               QStringLiteral("TForm_Cos_StandardRateOfOneProduct"),
                               fEntryCall(QStringLiteral("TForm_Cos_StandardRateOfOneProduct.pManageForm"),
                                          {2, false}))}),
            fGroup(
                QStringLiteral("NavBar_Group_9"), QStringLiteral("صدور اسناد بودجه"), 7059,
                {fModalItem(QStringLiteral("NavBar_Item_DocumentSpecies"), QStringLiteral("معرفی انواع سند"),
                            7120, QStringLiteral("TForm_Bud_DefineDocumentSpecies")),
                 fModalItem(QStringLiteral("NavBar_Item_Document"), QStringLiteral("اسناد بودجه"), 7098,
                            QStringLiteral("TForm_Bud_Document")),
                 fModalItem(QStringLiteral("NavBar_Item_XlsExportImport"),
                            QStringLiteral("ارسال و دریافت اسناد از طریق اکسل"), 7122,
                            QStringLiteral("TForm_Bud_ExportDocumentsToExcel")),
                 fModalItem(QStringLiteral("NavBar_Item_BudgetMoein"), QStringLiteral("معین گذاری"), 7045,
                            QStringLiteral("TForm_Bud_BudgetMoeinAccount")),
                 fModalItem(QStringLiteral("NavBar_Item_SendDocument"),
                            QStringLiteral("اسناد پیش بینی بودجه"), 7098,
                            QStringLiteral("TForm_Bud_Documents"))}),
            fGroup(QStringLiteral("NavBar_Group_10"), QStringLiteral("گزارشات"), 7123,
                   {fModalItem(QStringLiteral("NavBar_Item_Perusal"), QStringLiteral("مرور حسابهای بودجه"),
                               7124, QStringLiteral("TForm_Bud_AccountPerusal")),
                    fModalItem(QStringLiteral("NavBar_Item_ComparisonReport"),
                               QStringLiteral("گزارش مقایسه بودجه و عملکرد"), 7124,
                               QStringLiteral("TForm_Bud_ComparisonReport")),
                    fModalItem(QStringLiteral("NavBar_Item_CompareBudAndAcc"),
                               QStringLiteral("مقایسه بودجه و حسابداری"), 7124,
                               QStringLiteral("TForm_Bud_ReportCompareBudAndAcc")),
                    fModalItem(QStringLiteral("NavBar_Item_ReportCompareYears"),
                               QStringLiteral("مقایسه سنواتی بودجه"), 7124,
                               QStringLiteral("TForm_Bud_ReportCompareYears")),
                    fModalItem(QStringLiteral("NavBar_Item_ReportSomeRials"),
                               QStringLiteral("گزارشات مقداری ریالی بودجه"), 7124,
                               QStringLiteral("TForm_Bud_ReportDynamic")),
                    fModalItem(QStringLiteral("NavBar_Item_POWERBI"), QStringLiteral("گزارشات POWER BI"), 469,
                               QStringLiteral("TForm_Main_ReportingService"), fSetField("vSystemCode", 9)),
                    fSingleItem(QStringLiteral("NavBar_Item_ReportCash"), QStringLiteral("مدیریت وجه نقد"),
                                508, QStringLiteral("TForm_Bud_CashReport"))}),
        });
    ModuleMenus::pAddFinish(QStringLiteral("TFrame_Bud_Main"), [](TNavBar *bar, QWidget *) {
        if (!fAssetsBasis()) return;
        for (const AssetsCaption &caption : assetsCaptions())
            if (auto *link = bar->findChild<TNavBarItem *>(QLatin1String(caption.item)))
                link->setText(caption.link);
    });
}
