#include "shell/menus/Menus.h"

// The holding statements menu, and the statement designer's.
void pAddStatementsMenu()
{
    ModuleMenus::pAdd(
        QStringLiteral("TFrame_NewFin_Main"),
        {fGroup(QStringLiteral("NavBar_Group_NewFinance"), QStringLiteral("صورتهاي مالي"), 550,
                {fClassDialogItem(QStringLiteral("NavBar_Item_Reports"), QStringLiteral("صورت هاي مالي"), 552,
                                  QStringLiteral("TForm_Fin_Reports")),
                 fSingleItem(QStringLiteral("NavBar_Item_Report6020"), QStringLiteral("کاربرگ صورتهاي مالي"),
                             551, QStringLiteral("TForm_Fin_6020Report")),
                 fSingleItem(QStringLiteral("NavBar_Item_NewFinRatioGroups"), QStringLiteral("نسبت هاي مالي"),
                             5022, QStringLiteral("TForm_NewFin_RatioGroups")),
                 fSingleItem(QStringLiteral("NavBar_Item_NewFinWorkCardChronogram"),
                             QStringLiteral("کاربرگ تعديلات سنواتي"), 472,
                             QStringLiteral("TForm_Acc_WorkCardChronogram"))}),
         fFiscalYearGroup(QStringLiteral("NavBar_Group_NewFinanceYear"))});
    ModuleMenus::pAdd(
        QStringLiteral("TFrame_Fin_Main"),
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
         fGroup(
             QStringLiteral("NavBar_Group_2"), QStringLiteral("صورت مالي"), 5017,
             {fClassDialogItem(QStringLiteral("NavBar_Item_ReportTemplate"), QStringLiteral("قالب صورت مالي"),
                               5018, QStringLiteral("TForm_Fin_ReportTemplate")),
              fClassDialogItem(QStringLiteral("NavBar_Item_RatioGroups"), QStringLiteral("طراحي نسبت ها"),
                               5022, QStringLiteral("TForm_Fin_RatioGroups")),
              fClassDialogItem(QStringLiteral("NavBar_Item_Report"), QStringLiteral("صورت مالي شرکتها"), 5026,
                               QStringLiteral("TForm_Fin_Report")),
              fClassDialogItem(QStringLiteral("NavBar_Item_ReportData"), QStringLiteral("ورود اطلاعات"), 5030,
                               QStringLiteral("TForm_Fin_ReportData"), {false, 0}),
              fClassDialogItem(QStringLiteral("NavBar_Item_Inspectors"),
                               QStringLiteral("گزارش حسابرس و بازرس قانوني"), 5034,
                               QStringLiteral("TForm_Fin_Inspectors"))}),
         fGroup(
             QStringLiteral("NavBar_Group_3"), QStringLiteral("گزارشات"), 5038,
             {fClassDialogItem(QStringLiteral("NavBar_Item_Reporting"), QStringLiteral("گزارش صورت مالي"),
                               5039, QStringLiteral("TForm_Fin_Reporting"), {false}),
              fClassDialogItem(QStringLiteral("NavBar_Item_Reporting2"), QStringLiteral("گزارش نسبتهاي مالي"),
                               5043, QStringLiteral("TForm_Fin_Reporting"), {true}),
              fSingleItem(QStringLiteral("NavBar_Item_WorkCardChronogram"),
                          QStringLiteral("کاربرگ تعديلات سنواتي"), 472,
                          QStringLiteral("TForm_Acc_WorkCardChronogram"))})});
}
