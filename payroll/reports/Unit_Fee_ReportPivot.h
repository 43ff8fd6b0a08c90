#pragma once

// The payroll analytic report: the payroll's subject areas as sources of the shared pivot (pivot reports
// 7570 to 7580, the area's index added to 7570), summed by the server; layouts saved per user in the
// database. The user chooses the area, the period, the fields and the filter panel's restrictions; the
// window sends field names of the area's catalogue and their values, never an expression.

// Unit_Fee_ReportPivot (TForm_Fee_ReportPivot, menu "گزارش تحليلي", right 757): the payroll's subject areas
// as sources of the shared pivot (base/forms/Unit_Main_Pivot), pivot reports 7570 + the area's index; the
// window offers the areas the catalogue holds and sends only field names of the area's catalogue, and the
// server sums them (Main.Fun_PivotSums). Now the payslips (7576, dbo.Fun_Fee_PivotPayslips, which also asks
// the payslip right 698): a row per valued item of the period's payslips, with the person, kind, month label,
// payment method and item title, and the amount whole, as a benefit, as a deduction (loan instalments and
// premiums always) and as benefit less deduction. The reserve areas over dbo.View_Fee_Reserves (one body,
// dbo.Fun_Fee_PivotReserves, and a source a kind: 7578 years of service dbo.Fun_Fee_PivotYears, 7579 the
// bonus dbo.Fun_Fee_PivotTide, 7580 leave dbo.Fun_Fee_PivotVacation): the rows before the period are the
// opening (month label "ابتداي دوره"), then each month's reserves, buy-backs, days left and amounts, or the
// bonus's days, gross, tax and net; a row is read only under its work's right (dbo.Fun_Fee_ReserveRight), so
// a hidden buy-back is in no sum. The personnel files (7570, dbo.Fun_Fee_PivotPersonel, also asking the
// file's right 663): a row a person with the file's texts, the latest decree's cost centre and type, active
// or not, a count of one and the years and bonus days left. Each source checks the period, the report's right
// and its area's own in dbo.Fun_Fee_PivotPeriod. The loans (7572, dbo.Fun_Fee_PivotLoans, also asking the
// loan requests' right 676): a row an instalment of the period with its kind, request, month label and state,
// the instalment and what is due, and the kind's ceilings «سقف اعتبار» and «سقف وام» (patch 4174). The
// monthly work records (7575, dbo.Fun_Fee_PivotMonthInfo, also asking the work records' right 690): a row a
// valued item of a month's record with its title, year and month label. The decrees (7571,
// dbo.Fun_Fee_PivotDecrees, also asking the decrees' right 667): a row a valued item of a decree executed in
// the period, with its number, dates and issuer. The savings funds (7573, dbo.Fun_Fee_PivotDepository, also
// asking the fund report's right 752): a row a contribution of the period (a note without money is none) with
// the fund, the membership's start, end and settlement, the employee's and the employer's share. The
// complementary insurance (7574, dbo.Fun_Fee_PivotComIns, right 685): a row a monthly premium with the
// person, cost centre and type of the latest decree and the kind, both shares. The time sheets (7577,
// dbo.Fun_Fee_PivotCostProject, right 726): a row a share of a time sheet with its cost kind, item, cost
// centre, activity and their groups, and its percent, hours, minutes and amount (patch 4172). The filter
// panel ("کد پرسنلي:", "مرکز مسئوليت:", "گروه تفصیلی", "گروه مرکز مسئوليت:", "فعالیت:", "گروه فعالیت:", "نوع
// استخدام:", "نوع بيمه:", "نمایش افراد") restricts by the area's own fields (PersonelCode, NameCostCenter,
// GfName, GcfName, NameProject, GpfName, EmployeeName, NameInsurance, ActiveName), a control offered only
// where the area has its field; "اعمال فیلتر" sums and says "گزارش مورد نظر ایجاد شد", or "خطایی در عملیات
// گزارش گیری رخ داده است!" with nothing shown. The loans' area also gives the request's facts (first year and
// month of the instalments, date, count, interest and its state, guarantee, sponsor, bank, fund, amounts) and
// the files' the first start of work (the earliest decree), country, military service, places and nationality
// (patch 4173). Filters beyond the period come as two arrays (Main.Fun_PivotSums' last two arguments: a field
// of the catalogue and a value at each position; a field's values are any of them, two fields both), kept in
// the saved layout; the window's "فیلتر" list ticks a field's values from the period's own.
// dbo.SP_Fee_InformationPersonel(area, rows, figures, start, end[, filter fields, filter values]) gives the
// same sums by the area's index (0 to 10), for callers outside the window. The rest of the catalogue (patch
// 4175): the files' first address (home first) with its city's province, marital state, the latest decree's
// insurance, branch, insurance job (item 300), employment code, children, insurance exemption and contract
// row, its tax type (the tax coding's item) and exemption at the period's end, the tax office (item 285),
// study level (item 49) and work place (form 100045) of the records in force then; the decrees', work
// records' and payslips' item group and text value (an item kept as text is a row too); the funds' opening
// count and amount, fixed shares, loan ceiling and the employee's share formula; the time sheets'
// detail-account group of the person. Not yet: the files' «گروه شغلی» and «پایه سنواتی» (no stored source).

#include "forms/Unit_Main_Pivot.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLineEdit;

class TForm_Fee_ReportPivot : public TForm_Main_Pivot
{
    Q_OBJECT

public:
    static constexpr int FirstReport = 7570;

    explicit TForm_Fee_ReportPivot(QWidget *parent = nullptr);

    // The areas the catalogue holds, by their report codes; the payslips when there.
    QComboBox *ComboBox_Area;
    // The filter panel: each restricts the rows by a field of the area's catalogue, offered only where the
    // area has that field; an empty choice restricts nothing.
    QLineEdit *MyEdit_PersonelCode;
    QComboBox *ComboBox_CostCenter, *ComboBox_GroupFormal, *ComboBox_GroupCost, *ComboBox_Project,
        *ComboBox_GroupProject, *ComboBox_Employee, *ComboBox_Insurance;
    QButtonGroup *RadioGroup_Persons; // "نمایش افراد": 0 active, 1 inactive, 2 all
    // Opens the list of the areas' ticked fields (TForm_Fee_ReportList).
    QAction *AclReportList;
    // Sets the panel's filters and sums: "گزارش مورد نظر ایجاد شد", or "خطایی در عملیات گزارش گیری رخ
    // داده است!" with nothing shown.
    bool AclApplyFilterExecute();

private:
    // The panel's controls with the catalogue field each one filters and its chosen value.
    QList<std::pair<QWidget *, QString>> fPanelFields() const;
    QString fPanelValue(QWidget *control) const;
    void pEnablePanel();
};
