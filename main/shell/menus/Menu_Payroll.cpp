#include "shell/menus/Menus.h"

#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Unit_Access.h"

#include <QApplication>
#include <QPixmap>

namespace {
// The process records are the personnel forms' data: their right to view them shows the group, which the
// switch to payroll filters like every other.
constexpr int ProcessRecordsRight = 692;

// The company's standalone coding processes, one item each under their own group of the payroll bar, each
// opening the process-data window of its coding type.
class CodingProcessMenu : public IPayrollNavBar
{
public:
    void pAddCodingProcesses(const QString &Caption, const QList<CodingProcess> &Processes) override
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *frame = window->findChild<TFrame_Menu *>(QStringLiteral("Frame_Fee_Main")))
                pAddTo(frame->NavBar, Caption, Processes);
    }

private:
    static void pAddTo(TNavBar *bar, const QString &caption, const QList<CodingProcess> &processes)
    {
        auto *group = bar->findChild<TNavBarGroup *>(QStringLiteral("NavBar_Group_CodingProcesses"));
        if (!group)
            group =
                bar->addGroup(QStringLiteral("NavBar_Group_CodingProcesses"), caption, ProcessRecordsRight);
        group->setVisible(!fAccessDenied({}, ProcessRecordsRight));
        for (const CodingProcess &process : processes) {
            const QString name = QStringLiteral("NavBar_Item_CodingProcess%1").arg(process.ID);
            if (group->findChild<TNavBarItem *>(name)) continue;
            TNavBarItem *link = group->addLink(name, process.ctTitle, -1);
            QPixmap icon;
            if (!process.ctIcon.isEmpty() && icon.loadFromData(process.ctIcon)) link->setIcon(icon);
            QObject::connect(link, &QPushButton::clicked, link, [id = process.ID] {
                Registry::fCallHook(QStringLiteral("TForm_Main_FormsCaller.ShowForm"), {id});
            });
        }
    }
};
} // namespace

// The payroll menu.
void pAddPayrollMenu()
{
    static CodingProcessMenu codingProcesses;
    Registry::pUnregisterService<IPayrollNavBar>(&codingProcesses);
    Registry::pRegisterService<IPayrollNavBar>(&codingProcesses);
    ModuleMenus::pAdd(
        QStringLiteral("TFrame_Fee_Main"),
        {fGroup(QStringLiteral("NavBar_Group_1"), QStringLiteral("سرفصل حسابها"), 400,
                {fSingleItem(QStringLiteral("NavBar_Item_DefineGroup"), QStringLiteral("گروه"), 401,
                             QStringLiteral("TForm_Acc_DefineGroup")),
                 fSingleItem(QStringLiteral("NavBar_Item_DefineTotal"), QStringLiteral("کل"), 405,
                             QStringLiteral("TForm_Acc_DefineTotal")),
                 fSingleItem(QStringLiteral("NavBar_Item_DefineMoein"), QStringLiteral("معين"), 410,
                             QStringLiteral("TForm_Acc_DefineMoein"),
                             fEntryCall(QStringLiteral("TForm_Acc_DefineMoein.pManagerForm"),
                                        {QString(), QString(), 0})),
                 fSingleItem(QStringLiteral("NavBar_Item_DefineFormal"), QStringLiteral("تفضيلي"), 415,
                             QStringLiteral("TForm_Acc_DefineFormal")),
                 fSingleItem(QStringLiteral("NavBar_Item_CostCenter"), QStringLiteral("مراکز مسئوليت"), 420,
                             QStringLiteral("TForm_Acc_DefineCostCenter")),
                 fSingleItem(QStringLiteral("NavBar_Item_Project"), QStringLiteral("فعالیت"), 425,
                             QStringLiteral("TForm_Acc_DefineProject"))}),
         fGroup(QStringLiteral("NavBar_Group_2"), QStringLiteral("حسابهاي بانکي"), 430,
                {fSingleItem(QStringLiteral("NavBar_Item_Bank"), QStringLiteral("تعريف بانک و شعبه بانکي"),
                             431, QStringLiteral("TForm_Acc_DefineBank")),
                 fSingleItem(QStringLiteral("NavBar_Item_AccountBank"), QStringLiteral("حسابهاي بانکي"), 439,
                             QStringLiteral("TForm_Acc_DefineAccountBank")),
                 fSingleItem(QStringLiteral("NavBar_Item_DefineValuta"), QStringLiteral("تعريف ارز"), 444,
                             QStringLiteral("TForm_Acc_DefineValuta"))}),
         fGroup(
             QStringLiteral("NavBar_Group_3"), QStringLiteral("اطلاعات پايه"), 600,
             {fClassDialogItem(QStringLiteral("NavBar_Item_Codings"), QStringLiteral("تعريف کدينگ سيستم"),
                               759, QStringLiteral("TForm_Main_DefineCodings"), {-1, QVariant(), 0}),
              fClassDialogItem(QStringLiteral("NavBar_Item_DefineTables"),
                               QStringLiteral("تعريف جدول امتيازي"), 657,
                               QStringLiteral("TForm_Main_DefineTables"), {QVariant()}),
              fModalItem(QStringLiteral("NavBar_Item_Organization"), QStringLiteral("چارت سازماني"), 605,
                         QStringLiteral("TForm_Fee_Organization"), fSetField("Tag", 0)),
              fModalItem(QStringLiteral("NavBar_Item_DefineEmployeeType"),
                         QStringLiteral("انواع استخدامي و   جداول مالياتي"), 609,
                         QStringLiteral("TForm_Fee_DefineEmployeeType")),
              fModalItem(QStringLiteral("NavBar_Item_DefineInsurance"), QStringLiteral("تعريف انواع بيمه"),
                         625, QStringLiteral("TForm_Fee_DefineInsurance")),
              fModalItem(QStringLiteral("NavBar_Item_DefineArmTax"), QStringLiteral("تعريف حوزه مالياتي"),
                         637, QStringLiteral("TForm_Fee_DefineArmTax")),
              fModalItem(QStringLiteral("NavBar_Item_FormulaTax"),
                         QStringLiteral("عوامل محاسباتي فايل ماليات"), 753,
                         QStringLiteral("TForm_Fee_FormulaTax")),
              fModalItem(QStringLiteral("NavBar_Item_DefineVacation"), QStringLiteral("تعريف مرخصي"), 645,
                         QStringLiteral("TForm_Fee_DefineVacation")),
              fModalItem(QStringLiteral("NavBar_Item_DefineAccount"),
                         QStringLiteral("ارتباط حساب بانکي با ديسکت"), 644,
                         QStringLiteral("TForm_Fee_DefineAccount")),
              fModalItem(QStringLiteral("NavBar_Item_SetupTimeCard"), QStringLiteral("تنظيمات کارت ساعت زني"),
                         642, QStringLiteral("TForm_Fee_SetupTimeCard"))}),
         fGroup(QStringLiteral("NavBar_Group_4"), QStringLiteral("عوامل حقوقي"), 649,
                {fClassDialogItem(QStringLiteral("NavBar_Item_DefineBehoof"),
                                  QStringLiteral("تعريف عوامل حقوقي"), 650,
                                  QStringLiteral("TForm_Fee_DefineBehoof"), {0}),
                 fClassDialogItem(QStringLiteral("NavBar_Item_DefineDocBehoof"),
                                  QStringLiteral("تعريف عوامل پرونده اي"), 758,
                                  QStringLiteral("TForm_Fee_DefineBehoof"), {1}),
                 fClassDialogItem(QStringLiteral("NavBar_Item_BehoofInsurance"),
                                  QStringLiteral(" ارتباط عوامل حقوقي"), 654,
                                  QStringLiteral("TForm_Fee_BehoofInsurance"))}),
         fGroup(QStringLiteral("NavBar_Group_5"), QStringLiteral("معرفي کارکنان و احکام"), 662,
                {fModalItem(QStringLiteral("NavBar_Item_DefinePersonel"), QStringLiteral("معرفي کارکنان"),
                            663, QStringLiteral("TForm_Fee_DefinePersonel")),
                 fModalItem(QStringLiteral("NavBar_Item_ApplyFiat"), QStringLiteral("تاييد پيشنويس حکم"), 760,
                            QStringLiteral("TForm_Fee_FiatList"), fSetField("vFieldForm", 1)),
                 fModalItem(QStringLiteral("NavBar_Item_DefineFiat"), QStringLiteral("صدور حکم کارگزيني"),
                            667, QStringLiteral("TForm_Fee_FiatList")),
                 fModalItem(QStringLiteral("NavBar_Item_GroupActivity"),
                            QStringLiteral("آغاز یا خاتمه فعالیت پرسنل بصورت گروهی"), 11003,
                            QStringLiteral("TForm_Fee_ManageGroupActivity"))}),
         fGroup(QStringLiteral("NavBar_Group_6"), QStringLiteral("وام"), 671,
                {fModalItem(QStringLiteral("NavBar_Item_DefineLoan"), QStringLiteral("تعريف وام"), 672,
                            QStringLiteral("TForm_Fee_DefineLoan")),
                 fModalItem(QStringLiteral("NavBar_Item_RequestLoan"), QStringLiteral("درخواست وام"), 676,
                            QStringLiteral("TForm_Fee_RequestLoanList"))}),
         fGroup(QStringLiteral("NavBar_Group_7"), QStringLiteral("صندوق پس انداز"), 743,
                {fModalItem(QStringLiteral("NavBar_Item_DefineDepository"),
                            QStringLiteral("معرفي صندوق پس انداز"), 744,
                            QStringLiteral("TForm_Fee_DefineDepository")),
                 fModalItem(QStringLiteral("NavBar_Item_EnrolDepository"), QStringLiteral("ثبت نام اعضاء"),
                            748, QStringLiteral("TForm_Fee_EnrolDepository")),
                 fCallItem(QStringLiteral("NavBar_Item_ReportDepository"), QStringLiteral("گزارش صندوق"), 752,
                           QStringLiteral("TForm_Fee_ReportDepository.ShowForm"))}),
         fGroup(
             QStringLiteral("NavBar_Group_8"), QStringLiteral("بيمه تکميلي"), 680,
             {fModalItem(QStringLiteral("NavBar_Item_DefineComIns"), QStringLiteral("تعريف بيمه تکميلي"), 681,
                         QStringLiteral("TForm_Fee_DefineCompleteIns")),
              fModalItem(QStringLiteral("NavBar_Item_RequestComIns"), QStringLiteral("درخواست بيمه تکميلي"),
                         685, QStringLiteral("TForm_Fee_RequestComInsList"))}),
         // The group has no right of its own: its node's tick gives the payslips too, so a time-card clerk
         // is given the work record's rights alone.
         fGroup(QStringLiteral("NavBar_Group_9"), QStringLiteral("کارکرد و محاسبه حقوق"), -1,
                {fModalItem(QStringLiteral("NavBar_Item_EnterMonthInfo"), QStringLiteral("اطلاعات ماهانه"),
                            690, QStringLiteral("TForm_Fee_EnterMonthInfo")),
                 fCallItem(QStringLiteral("NavBar_Item_PersonelMonthFee"), QStringLiteral("فيش حقوقي"), 698,
                           QStringLiteral("TForm_Fee_EmployeeDate.pShowEmployeeDate"), {7, 1, 1, 0}),
                 fCallItem(QStringLiteral("NavBar_Item_DifferenceMonthFee"), QStringLiteral("فيش متمم"), 705,
                           QStringLiteral("TForm_Fee_EmployeeDate.pShowEmployeeDate"), {14, 1, 1, 0})}),
         fGroup(QStringLiteral("NavBar_Group_10"), QStringLiteral("پرداختهاي خارج از کارکرد"), 709,
                {fCallItem(QStringLiteral("NavBar_Item_PayExitMonth"),
                           QStringLiteral("پرداخت هاي خارج از کارکرد ماهانه"), 701,
                           QStringLiteral("TForm_Fee_EmployeeDate.pShowEmployeeDate"), {13, 0, 1, 0}),
                 fCallItem(QStringLiteral("NavBar_Item_BuyTide"), QStringLiteral("عيدي"), 736,
                           QStringLiteral("TForm_Fee_EmployeeDate.pShowEmployeeDate"), {4, 1, 1, 0}),
                 fCallItem(QStringLiteral("NavBar_Item_SaveYears"), QStringLiteral("محاسبه ذخيره سنوات"), 737,
                           QStringLiteral("TForm_Fee_EmployeeDate.pShowEmployeeDate"), {2, 1, 1, 0}),
                 fCallItem(QStringLiteral("NavBar_Item_BuyYears"), QStringLiteral("بازخريد سنوات"), 738,
                           QStringLiteral("TForm_Fee_EmployeeDate.pShowEmployeeDate"), {3, 1, 1, 0}),
                 fCallItem(QStringLiteral("NavBar_Item_SaveVacation"), QStringLiteral("محاسبه ذخيره مرخصي"),
                           739, QStringLiteral("TForm_Fee_EmployeeDate.pShowEmployeeDate"), {0, 1, 1, 0}),
                 fCallItem(QStringLiteral("NavBar_Item_BuyVacation"), QStringLiteral("بازخريد مرخصي"), 740,
                           QStringLiteral("TForm_Fee_EmployeeDate.pShowEmployeeDate"), {1, 1, 1, 0})}),
         fGroup(
             QStringLiteral("NavBar_Group_11"), QStringLiteral("تهيه گزارشات"), 708,
             {fModalItem(QStringLiteral("NavBar_Item_BankFiles"), QStringLiteral("ايجاد ديسکت بانک"), 710,
                         QStringLiteral("TForm_Fee_BankFiles")),
              fModalItem(QStringLiteral("NavBar_Item_InsuranceReports"), QStringLiteral("گزارشات بيمه"), 711,
                         QStringLiteral("TForm_Fee_InsuranceReports")),
              fModalItem(QStringLiteral("NavBar_Item_TaxReports"), QStringLiteral("گزارشات ماليات"), 712,
                         QStringLiteral("TForm_Fee_TaxReports")),
              fModalItem(QStringLiteral("NavBar_Item_ShortReportFee"),
                         QStringLiteral("ريز گزارش حقوق و دستمزد"), 641,
                         QStringLiteral("TForm_Fee_PriorityReportFee")),
              fModalItem(QStringLiteral("NavBar_Item_SalaryFeePerusal"), QStringLiteral("مرور حقوق و دستمزد"),
                         717, QStringLiteral("TForm_Fee_SalaryFeePerusal")),
              fModalItem(QStringLiteral("NavBar_SalaryPerusal"), QStringLiteral("مرور گروه های تفصیلی"), 717,
                         QStringLiteral("TForm_Acc_NewAccountPerusal"), fSetField("SalaryFeeMode", true)),
              fModalItem(QStringLiteral("NavBar_Item_ReportPivot"), QStringLiteral("گزارش تحليلي"), 757,
                         QStringLiteral("TForm_Fee_ReportPivot")),
              fModalItem(QStringLiteral("NavBar_SalaryFeeItem1"), QStringLiteral("POWER BI گزارشات"), 717,
                         QStringLiteral("TForm_Main_ReportingService"), fSetField("vSystemCode", 5))}),
         fFiscalYearGroup(QStringLiteral("NavBar_Group_12")),
         fGroup(
             QStringLiteral("NavBar_Group_13"), QStringLiteral("تايم شيت"), 718,
             {fCallItem(QStringLiteral("NavBar_Item_TimeSheetType"), QStringLiteral("مبناي تايم شيت"), 719,
                        QStringLiteral("TForm_Fee_EmployeeDate.pShowEmployeeDate"), {8, 0, 0, 1}),
              fClassDialogItem(QStringLiteral("NavBar_Item_CostCenterProject"),
                               QStringLiteral("ارتباط مراکز هزينه با فعالیت ها"), 721,
                               QStringLiteral("TForm_Fee_CostCenterProject")),
              fModalItem(QStringLiteral("NavBar_Item_ProjectPersons"), QStringLiteral("افراد فعال در فعالیت"),
                         754, QStringLiteral("TForm_Fee_ProjectPersons")),
              fModalItem(QStringLiteral("NavBar_Item_CostProject"), QStringLiteral("تايم شيت"), 726,
                         QStringLiteral("TForm_Fee_CostProject"))}),
         fGroup(QStringLiteral("NavBar_Group_14"), QStringLiteral("صدور سند حسابداري"), 729,
                {fModalItem(QStringLiteral("NavBar_Item_OperatorMoein"),
                            QStringLiteral("ارتباط عوامل حقوقي با کدهاي معين"), 730,
                            QStringLiteral("TForm_Fee_OperatorMoein")),
                 fModalItem(QStringLiteral("NavBar_Item_ExportDocument"), QStringLiteral("صدور سند حسابداري"),
                            732, QStringLiteral("TForm_Fee_Document"))})});
}
