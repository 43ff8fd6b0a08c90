#include "shell/menus/Menus.h"

// The car workshop menu.
void pAddCarsMenu()
{
    ModuleMenus::pAdd(
        QStringLiteral("TFrame_Car_Main"),
        {fGroup(
             QStringLiteral("NavBar_Group_1"), QStringLiteral("اطلاعات پايه"), 7034,
             {fModalItem(QStringLiteral("NavBar_Item_GroupService"), QStringLiteral("گروه بندی انواع سرویس"),
                         0, QStringLiteral("TForm_Sal_GroupService"), fCarCaptions(1)),
              fModalItem(QStringLiteral("NavBar_Item_DefineService"), QStringLiteral("تعریف انواع سرویس"), 0,
                         QStringLiteral("TForm_Sal_DefineService"), fCarCaptions(2)),
              fModalItem(QStringLiteral("NavBar_Item_ReferReason"), QStringLiteral("تعریف علت های مراجعه"), 0,
                         QStringLiteral("TForm_Car_ReferReason")),
              fModalItem(QStringLiteral("NavBar_Item_Accessories"), QStringLiteral("تعریف لوازم جانبی"), 0,
                         QStringLiteral("TForm_Car_Accessories"))}),
         fGroup(QStringLiteral("NavBar_Group_2"), QStringLiteral("پذیرش/ترخیص"), 0,
                {fModalItem(QStringLiteral("NavBar_Item_AcceptingOperation"), QStringLiteral("پذیرش خودرو"),
                            0, QStringLiteral("TForm_Car_AcceptingOperation")),
                 fModalItem(QStringLiteral("NavBar_Item_Factor"), QStringLiteral("فاکتور وارانتی"), 0,
                            QStringLiteral("TForm_Car_Factor"), fSetField("CarFactorKind", 3)),
                 fModalItem(QStringLiteral("NavBar_Item_Factor2"), QStringLiteral("فاکتور گارانتی"), 0,
                            QStringLiteral("TForm_Car_Factor"), fSetField("CarFactorKind", 2)),
                 fModalItem(QStringLiteral("NavBar_Item_Factor3"), QStringLiteral("فاکتور کارت طلایی"), 0,
                            QStringLiteral("TForm_Car_Factor"), fSetField("CarFactorKind", 4))}),
         fGroup(QStringLiteral("NavBar_Group_3"), QStringLiteral("کالا"), 0,
                {fModalItem(QStringLiteral("NavBar_Item_GroupObject"), QStringLiteral("گروه بندی کالا"), 0,
                            QStringLiteral("TForm_Clr_GroupObject")),
                 fModalItem(QStringLiteral("NavBar_Item_DefineObject"), QStringLiteral("کالا"), 0,
                            QStringLiteral("TForm_Clr_DefineObject"))}),
         fGroup(
             QStringLiteral("NavBar_Group_4"), QStringLiteral("اطلاعات پیمانکار"), 0,
             {fModalItem(QStringLiteral("NavBar_Item_DefineSeller"), QStringLiteral("معرفی پیمانکار"), 0,
                         QStringLiteral("TForm_Sal_DefineSeller")),
              fModalItem(QStringLiteral("NavBar_Item_DefineCommission"), QStringLiteral("تعریف دوره پورسانت"),
                         0, QStringLiteral("TForm_Sal_DefineCommission")),
              fModalItem(QStringLiteral("NavBar_Item_CommissionList"), QStringLiteral("محاسبه پورسانت"), 0,
                         QStringLiteral("TForm_Sal_CommissionList"))}),
         fGroup(QStringLiteral("NavBar_Group_5"), QStringLiteral("سال مالی"), 0,
                {fActionItem(QStringLiteral("NavBar_Item_DefineFiscalYear"), QStringLiteral("تعريف سال مالي"),
                             0, QStringLiteral("TForm_Main_DefineFiscalYear"),
                             QStringLiteral("AclDefineFiscalYear"), false),
                 fClassDialogItem(QStringLiteral("NavBar_Item_ChangeFiscalYear"),
                                  QStringLiteral("تغییر سال مالي"), 0,
                                  QStringLiteral("TForm_Main_ChangeFiscalYear"))}),
         fGroup(QStringLiteral("NavBar_Group_6"), QStringLiteral("گزارشات"), 0,
                {fModalItem(QStringLiteral("NavBar_Item_ReportPivot"), QStringLiteral("گزارش تحلیلی"), 0,
                            QStringLiteral("TForm_Car_ReportPivot"))})});
}
