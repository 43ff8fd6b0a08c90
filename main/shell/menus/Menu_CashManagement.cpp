#include "shell/menus/Menus.h"

// The cash-management menu: the statements base items with their own captions and rights.
void pAddCashManagementMenu()
{
    ModuleMenus::pAdd(
        QStringLiteral("TFrame_Cash_Main"),
        {fGroup(QStringLiteral("NavBar_Group_1"), QStringLiteral("اطلاعات پايه مجامع"), 5000,
                {fClassDialogItem(QStringLiteral("NavBar_Item_ShareHolderCompanies"),
                                  QStringLiteral("شرکت اصلي"), 5001,
                                  QStringLiteral("TForm_Fin_ShareHolderCompanies"), {true}),
                 fClassDialogItem(QStringLiteral("NavBar_Item_MainCompany"),
                                  QStringLiteral("شرکتهاي فرعي و سهامداران"), 5005,
                                  QStringLiteral("TForm_Fin_MainCompany")),
                 fClassDialogItem(QStringLiteral("NavBar_Item_CompanyGroups"),
                                  QStringLiteral("گروه بندي شرکتهاي فرعي"), 5009,
                                  QStringLiteral("TForm_Fin_CompanyGroups")),
                 fClassDialogItem(QStringLiteral("NavBar_Item_UserCompanyAccess"),
                                  QStringLiteral("دسترسي کاربران به شرکتها"), 5013,
                                  QStringLiteral("TForm_Fin_UserCompanyAccess"))}),
         fGroup(QStringLiteral("NavBar_Group_2"), QStringLiteral("اطلاعات پایه"), 5017,
                {fClassDialogItem(QStringLiteral("NavBar_Item_ReportTemplate"),
                                  QStringLiteral("طبقه بندی گزارش وجوه نقد"), 5018,
                                  QStringLiteral("TForm_Cash_ReportTemplate")),
                 fClassDialogItem(QStringLiteral("NavBar_Item_RatioGroups"), QStringLiteral("طراحي نسبت ها"),
                                  5022, QStringLiteral("TForm_Fin_RatioGroups")),
                 fClassDialogItem(QStringLiteral("NavBar_Item_Report"), QStringLiteral("صورت مالي شرکتها"),
                                  5026, QStringLiteral("TForm_Fin_Report")),
                 fClassDialogItem(QStringLiteral("NavBar_Item_ReportData"), QStringLiteral("ورود اطلاعات"),
                                  5030, QStringLiteral("TForm_Fin_ReportData"), {false, 0}),
                 fClassDialogItem(QStringLiteral("NavBar_Item_Inspectors"),
                                  QStringLiteral("گزارش حسابرس و بازرس قانوني"), 5034,
                                  QStringLiteral("TForm_Fin_Inspectors"))}),
         fGroup(QStringLiteral("NavBar_Group_3"), QStringLiteral("گزارشات"), 5038,
                {fModalItem(QStringLiteral("NavBar_Item_CashReportCalculation"),
                            QStringLiteral("گزارش صورت جریان نقدی"), 5039,
                            QStringLiteral("TForm_Cash_CashReportCalculation"))})});
}
