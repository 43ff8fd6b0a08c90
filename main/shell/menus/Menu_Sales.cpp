#include "shell/menus/Menus.h"

#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "forms/Unit_Messages.h"

#include <QApplication>

namespace {
// One item per sale process the session's user may view, each once: the bar of a first start is built
// before anyone has logged in, so the log-in adds them again (pAddSalesProcessItems).
void pAddProcessItems(TNavBar *bar, QWidget *mainWindow)
{
    ISalesProcessMenu *menu = Registry::fService<ISalesProcessMenu>();
    if (!menu || !Session.ModuleFlags.ShowSale) return;
    const QList<SaleProcess> processes = menu->fViewableProcesses();
    auto *group = bar->findChild<TNavBarGroup *>(QStringLiteral("NavBar_Group_Operation"));
    if (!group)
        group = bar->addGroup(QStringLiteral("NavBar_Group_Operation"), QStringLiteral("عمليات فروش"), 3114);
    // Sale documents are entered under their processes: until the user has one, the place of the documents
    // says where forms, processes and their users are set instead of showing nothing.
    auto *none = group->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_NoProcess"));
    if (!none && processes.isEmpty()) {
        none = group->addLink(QStringLiteral("NavBar_Item_NoProcess"), QStringLiteral("اسناد فروش"), -1);
        QObject::connect(none, &QPushButton::clicked, none, [] {
            pMsgInfo(QStringLiteral(
                "هنوز فرآیند فروشی برای شما تعریف نشده است؛ اسناد فروش (پیش فاکتور، فاکتور، برگشت) زیر "
                "فرآیند خود "
                "در همین بخش «عمليات فروش» ثبت می شوند.\n"
                "فرم فروش در «فرآيند فروش» > «معرفي فرم فروش» و فرآیند با فرمهای آن در «فرآيند فروش» > "
                "«معرفي فرآيند» تعریف می شود؛ کاربرانی که اسناد فرآیند را ثبت می کنند با «دسترسي کاربران» "
                "همان "
                "پنجره تعیین می شوند."));
        });
    }
    if (none) none->setHidden(!processes.isEmpty());
    for (const SaleProcess &process : processes) {
        const QString name = QStringLiteral("NavBar_Item_Process%1").arg(process.RecNo);
        if (group->findChild<TNavBarItem *>(name)) continue;
        TNavBarItem *link = group->addLink(name, process.ProcessName, -1);
        QObject::connect(link, &QPushButton::clicked, link, [link, recNo = process.RecNo, mainWindow] {
            if (ISalesProcessMenu *menu = Registry::fService<ISalesProcessMenu>())
                menu->pOpenProcess(link->text(), recNo, mainWindow);
        });
    }
}
// The send and receive windows of the sales base data, a pair per kind, in the order a branch takes them.
QList<MenuItem> fBaseDataExchangeItems()
{
    static const struct
    {
        const char *kind;
        const char *noun;
    } kinds[] = {{"DefineSaleCenter", "مراکز فروش"},
                 {"DefineDeliverySite", "مکانهاي تحويل"},
                 {"DefineSaleMethod", "نحوه فروش"},
                 {"DefineSeller", "واسط فروش"},
                 {"DefineCustomer", "مشتريان"},
                 {"InfoCustomer", "نشاني مشتريان"},
                 {"DefineGroupService", "گروه خدمات"},
                 {"DefineService", "خدمات"},
                 {"GroupServiceDetail", "گروه بندي خدمات"},
                 {"DefineGroupBelong", "گروه عوامل"},
                 {"DefineBelong", "عوامل فروش"}};
    QList<MenuItem> items;
    for (const auto &k : kinds) {
        const QString kind = QString::fromUtf8(k.kind);
        const QString noun = QString::fromUtf8(k.noun);
        items << fModalItem(QStringLiteral("NavBar_Item_") + kind + QStringLiteral("ED"),
                            QStringLiteral("ارسال اطلاعات ") + noun, 3371,
                            QStringLiteral("TForm_Sal_") + kind + QStringLiteral("ED"))
              << fModalItem(QStringLiteral("NavBar_Item_") + kind + QStringLiteral("ID"),
                            QStringLiteral("دريافت اطلاعات ") + noun, 3372,
                            QStringLiteral("TForm_Sal_") + kind + QStringLiteral("ID"));
    }
    return items;
}
} // namespace

// The sales menu; the sales module adds one item per sale process at log-in.
void pAddSalesMenu()
{
    ModuleMenus::pAdd(
        QStringLiteral("TFrame_Sal_Main"),
        {fChartGroup(QStringLiteral("NavBar_Group_Account"), 420, 425),
         fGroup(QStringLiteral("NavBar_Group_BaseInfo"), QStringLiteral("مراکز و نحوه فروش"), 3034,
                {fModalItem(QStringLiteral("NavBar_Item_DefineSaleCenter"), QStringLiteral("مراکز فروش"),
                            3035, QStringLiteral("TForm_Sal_DefineSaleCenter")),
                 fModalItem(QStringLiteral("NavBar_Item_DefineDeliverySite"), QStringLiteral("مکانهاي تحويل"),
                            3043, QStringLiteral("TForm_Sal_DefineDeliverySite")),
                 fModalItem(QStringLiteral("NavBar_Item_DefineSaleMethod"), QStringLiteral("نحوه فروش"), 3047,
                            QStringLiteral("TForm_Sal_DefineSaleMethod")),
                 fModalItem(QStringLiteral("NavBar_Item_DefineTeaty"), QStringLiteral("معرفي قراردادها"),
                            3169, QStringLiteral("TForm_Sal_DefineTreaty"))}),
         fGroup(QStringLiteral("NavBar_Group_Process"), QStringLiteral("فرآيند فروش"), 3071,
                {fModalItem(QStringLiteral("NavBar_Item_DefineForm"), QStringLiteral("معرفي فرم فروش"), 3072,
                            QStringLiteral("TForm_Sal_DefineForm")),
                 fModalItem(QStringLiteral("NavBar_Item_DefineProcess"), QStringLiteral("معرفي فرآيند"), 3076,
                            QStringLiteral("TForm_Sal_DefineProcess")),
                 fModalItem(QStringLiteral("NavBar_Item_SalDocumentNoList"),
                            QStringLiteral("شماره گذاري فرمهاي فروش"), 3081,
                            QStringLiteral("TForm_Sal_DocumentNoList")),
                 fModalItem(QStringLiteral("NavBar_Item_DefaultUserInfo"),
                            QStringLiteral("اطلاعات پيش فرض کاربر در سربرگ اسناد"), 3149,
                            QStringLiteral("TForm_Sal_DefaultUserInfo")),
                 fModalItem(QStringLiteral("NavBar_Item_SaleSortDocument"),
                            QStringLiteral("مرتب سازي اسناد فروش"), 3087,
                            QStringLiteral("TForm_Sal_SortingProgress"))}),
         fGroup(QStringLiteral("NavBar_Group_Customer"), QStringLiteral("مشتريان"), 3009,
                {fModalItem(QStringLiteral("NavBar_Item_DefineCustomer"), QStringLiteral("مشتريان"), 3010,
                            QStringLiteral("TForm_Sal_DefineCustomer")),
                 fModalItem(QStringLiteral("NavBar_Item_SecGroupCustomer"),
                            QStringLiteral("گروه بندي فرعي مشتريان"), 3024,
                            QStringLiteral("TForm_Sal_GroupCustomer"),
                            fEntryCall(QStringLiteral("TForm_Sal_GroupCustomer.pManagerForm"), {2})),
                 fModalItem(QStringLiteral("NavBar_Item_GroupCustomer"),
                            QStringLiteral("گروه بندي اصلي  مشتريان"), 3018,
                            QStringLiteral("TForm_Sal_GroupCustomer"),
                            fEntryCall(QStringLiteral("TForm_Sal_GroupCustomer.pManagerForm"), {1}))}),
         fGroup(QStringLiteral("NavBar_Group_Seller"), QStringLiteral("اطلاعات واسط فروش"), 3153,
                {fModalItem(QStringLiteral("NavBar_Item_DefineSeller"), QStringLiteral("واسط فروش"), 3001,
                            QStringLiteral("TForm_Sal_DefineSeller")),
                 fModalItem(QStringLiteral("NavBar_Item_DefineCommission"),
                            QStringLiteral("معرفي دوره هاي پورسانت"), 3154,
                            QStringLiteral("TForm_Sal_DefineCommission")),
                 fModalItem(QStringLiteral("NavBar_Item_CalCommission"), QStringLiteral("محاسبه پورسانت"),
                            3158, QStringLiteral("TForm_Sal_CommissionList"))}),
         fGroup(QStringLiteral("NavBar_Group_Object"), QStringLiteral("گروه بندي و تعريف کالا"), 1026,
                {fModalItem(QStringLiteral("NavBar_Item_GroupObject"), QStringLiteral("گروه بندي کالا فروش"),
                            3141, QStringLiteral("TForm_Sal_GroupObject")),
                 fModalItem(QStringLiteral("NavBar_Item_GroupObjectClr"),
                            QStringLiteral("گروه بندي کالاها انبار"), 1031,
                            QStringLiteral("TForm_Clr_GroupObject")),
                 fModalItem(QStringLiteral("NavBar_Item_DefineObject"), QStringLiteral("تعريف کالا"), 1031,
                            QStringLiteral("TForm_Clr_DefineObject"))}),
         fGroup(QStringLiteral("NavBar_Group_Service"), QStringLiteral(" گروه بندي و تعريف خدمات"), 3051,
                {fModalItem(QStringLiteral("NavBar_Item_GroupService"), QStringLiteral("گروه بندي خدمات"),
                            3056, QStringLiteral("TForm_Sal_GroupService")),
                 fModalItem(QStringLiteral("NavBar_Item_DefineService"), QStringLiteral("تعريف خدمات"), 3052,
                            QStringLiteral("TForm_Sal_DefineService"), fSetField("vKindService", 2)),
                 fModalItem(QStringLiteral("NavBar_Item_ProjectRelatedService"),
                            QStringLiteral("ارتباط بین خدمات و فعالیت"), 3052,
                            QStringLiteral("TForm_Clr_ProjectRelatedObjects"),
                            fEntryCall(QStringLiteral("TForm_Clr_ProjectRelatedObjects.pManageForm"), {2}))}),
         fGroup(QStringLiteral("NavBar_Group_Belong"), QStringLiteral("عوامل فروش"), 3062,
                {fModalItem(QStringLiteral("NavBar_Item_DefineGroupBelong"), QStringLiteral("گروه عوامل"),
                            3063, QStringLiteral("TForm_Sal_DefineGroupBelong")),
                 fModalItem(QStringLiteral("NavBar_Item_DefineBelong"), QStringLiteral("عوامل فروش"), 3067,
                            QStringLiteral("TForm_Sal_DefineBelong"))}),
         fGroup(QStringLiteral("NavBar_Group_BaseDataExchange"), QStringLiteral("انتقال اطلاعات پايه فروش"),
                3370, fBaseDataExchangeItems()),
         fGroup(
             QStringLiteral("NavBar_Group_Operation"), QStringLiteral("عمليات فروش"), 3114,
             {fModalItem(QStringLiteral("NavBar_Item_SalePrice"), QStringLiteral("اعلاميه قيمت"), 3115,
                         QStringLiteral("TForm_Sal_SalePrice")),
              fModalItem(QStringLiteral("NavBar_Item_ReceiptAndRefined"), QStringLiteral("وصول و تسويه"),
                         3196, QStringLiteral("TForm_Sal_ReceiptAndRefined")),
              fModalItem(QStringLiteral("NavBar_tem_CDebtorCreditor"),
                         QStringLiteral("اعلامیه بدهکار/بستانکار مشتری"), 3241,
                         QStringLiteral("TForm_Sal_CustomerDebtorCreditor")),
              fClassDialogItem(QStringLiteral("NavBar_Item_CreateBil"), QStringLiteral("فروش و صدور قبض"),
                               3390, QStringLiteral("TfmSalStore"), {1}),
              fClassDialogItem(QStringLiteral("NavBar_Item_CreateRecipt"), QStringLiteral("تاييد و چاپ رسيد"),
                               3391, QStringLiteral("TfmSalStore"), {2}),
              fClassDialogItem(QStringLiteral("NavBar_Item_BilAndRecipt"), QStringLiteral("فروش و تاييد"),
                               3391, QStringLiteral("TfmSalStore"), {3}),
              fClassDialogItem(QStringLiteral("NavBar_Item_Reject"), QStringLiteral("برگشت از فروش"), 3392,
                               QStringLiteral("TfmSalStore"), {4}),
              fClassDialogItem(QStringLiteral("NavBar_item_definebasket"), QStringLiteral("تعريف سبد کالا"),
                               3179, QStringLiteral("TfmdefineBasket")),
              fModalItem(QStringLiteral("NavBar_Item_StoreDocument"), QStringLiteral("سیستم فروشگاهی"), 3000,
                         QStringLiteral("TForm_Store_Document"))}),
         fGroup(
             QStringLiteral("NavBar_Group_Reports"), QStringLiteral("گزارشات"), 3147,
             {fModalItem(QStringLiteral("NavBar_Item_AlternativeValue"),
                         QStringLiteral(" سود و زیان تعدیل شده"), 3229,
                         QStringLiteral("TForm_Sal_CostAndBenefitOFAlternativeValue")),
              fModalItem(QStringLiteral("NavBar_Item_SalePerusal"), QStringLiteral("مرور فروش"), 3148,
                         QStringLiteral("TForm_Sal_SalePerusal")),
              fClassDialogItem(QStringLiteral("NavBar_Item_ReportStoreSale"), QStringLiteral("گزارش فروش"),
                               3390, QStringLiteral("TfmSalStore"), {5}),
              fModalItem(QStringLiteral("NavBar_Item_ValueAdded"),
                         QStringLiteral("گزارش ارزش افزوده و ماده 169"), 3148,
                         QStringLiteral("TForm_Sal_ValueAdded")),
              fModalItem(QStringLiteral("NavBar_Item_CustomerStatement"),
                         QStringLiteral("صورت وضعیت  طرفهای تجاری"), 3201,
                         QStringLiteral("TForm_Sal_CustomersStatement"),
                         fSetField("vCustomersOnly", QStringLiteral("1"))),
              fModalItem(QStringLiteral("NavBar_Item_CustomerAccount"), QStringLiteral("گزارش حساب مشتري"),
                         3200, QStringLiteral("TForm_Sal_CustomersAccount"),
                         fSetField("vCustomersOnly", QStringLiteral("2"))),
              fModalItem(QStringLiteral("NavBar_tem_Form_Sal_RecievePerusal"),
                         QStringLiteral("گزارش وصول و تسویه"), 3260,
                         QStringLiteral("TForm_Sal_RecieveAndRefindPerusal")),
              fModalItem(QStringLiteral("NavBar_Item_ReportCollection"), QStringLiteral("گزارش مقايسه اي"),
                         3187, QStringLiteral("TForm_Sal_ReportCollation")),
              fModalItem(QStringLiteral("NavBar_Item_ReportInformationObject"), QStringLiteral("وضعيت کالا"),
                         3088, QStringLiteral("TForm_Sal_ReportInformationObject")),
              fModalItem(QStringLiteral("NavBar_SaleItemPivot"), QStringLiteral("گزارش تحليلي"), 3195,
                         QStringLiteral("TForm_Clr_ReportPivot"),
                         fSetField("vCodeSystem", QStringLiteral("30"))),
              fModalItem(QStringLiteral("NavBar_SaleItemPivotSpecial"), QStringLiteral("گزارش تحلیلی ویژگی"),
                         3196, QStringLiteral("TFrmSpecial_ReportPivot"),
                         fSetField("vCodeSystem", QStringLiteral("30"))),
              fModalItem(QStringLiteral("NavBar_Item_Reports"), QStringLiteral("گزارشات مغایرت"), 11004,
                         QStringLiteral("TForm_Sal_Reports")),
              fModalItem(QStringLiteral("NavBar_Item_RecieveAndExchequer"),
                         QStringLiteral("گزارش وضعیت چکهای فروش"), 11004,
                         QStringLiteral("TForm_Sal_RecieveAndExchequer"))}),
         fFiscalYearGroup(QStringLiteral("NavBar_Group_FiscalYear")),
         fGroup(
             QStringLiteral("NavBar_Group_Accounting"), QStringLiteral("حسابداري فروش"), 3122,
             {fModalItem(QStringLiteral("NavBar_Item_GroupAccount"), QStringLiteral("معرفي گروه حساب فروش"),
                         3123, QStringLiteral("TForm_Sal_GroupAccount")),
              fModalItem(QStringLiteral("NavBar_Item_GroupCostumerMoein"),
                         QStringLiteral("معین گذاری گزارش حساب مشتری"), 7153,
                         QStringLiteral("TForm_Sal_GroupCostumerMoein")),
              fModalItem(QStringLiteral("NavBar_Item_GroupMoein"), QStringLiteral("معين گروه مشتريان"), 3131,
                         QStringLiteral("TForm_Sal_GroupCustomer"),
                         fEntryCall(QStringLiteral("TForm_Sal_GroupCustomer.pManagerForm"), {3})),
              fModalItem(QStringLiteral("NavBar_Item_BelongMoein"), QStringLiteral("معين عوامل"), 3133,
                         QStringLiteral("TForm_Sal_BelongMoein")),
              fModalItem(QStringLiteral("NavBar_Item_DesAccounting"),
                         QStringLiteral("شرح آرتيکل هاي اسناد حسابداري"), 3135,
                         QStringLiteral("TForm_Sal_DesAccounting")),
              fModalItem(QStringLiteral("NavBar_Item_Document"), QStringLiteral("سند حسابداري فروش"), 3137,
                         QStringLiteral("TForm_Sal_Document"),
                         fEntryCall(QStringLiteral("TForm_Sal_Document.pManagerForm"), {true})),
              fModalItem(QStringLiteral("NavBar_Item_DocumentReturn"),
                         QStringLiteral("سند حسابداري فروش برگشتي"), 3137,
                         QStringLiteral("TForm_Sal_Document"),
                         fEntryCall(QStringLiteral("TForm_Sal_Document.pManagerForm"), {false}))})});
    // The process items follow the fixed items of the operations group and show whenever it shows.
    ModuleMenus::pAddFinish(QStringLiteral("TFrame_Sal_Main"), pAddProcessItems);
}

void pAddSalesProcessItems()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *frame = window->findChild<TFrame_Menu *>(QStringLiteral("Frame_Sal_Main")))
            pAddProcessItems(frame->NavBar, window);
}

void pSetSalesSellerCaption(const QString &sellerTitle)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *frame = window->findChild<TFrame_Menu *>(QStringLiteral("Frame_Sal_Main")))
            if (auto *item =
                    frame->NavBar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_DefineSeller")))
                item->setText(QStringLiteral("معرفی ") + sellerTitle);
}
