#pragma once

// The data layer of the payroll's analytic reports: the list report (TForm_Fee_ReportList) and the pivot
// (TForm_Fee_ReportPivot), which filter by the same company lists. Each call throws SqlError. The rows are
// the server's (dbo.Fun_Fee_InformationColumns, dbo.SP_Fee_InformationPersonel; the pivot's areas and
// fields in Main.Tbl_Main_PivotSource and Main.Tbl_Main_PivotField); the activity and its groups restrict
// only the areas that have them, and the server refuses them elsewhere.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// FormalType of Tbl_Acc_DefineGroupFormal: which groups a filter offers.
enum class FormalGroupType
{
    DetailAccount = 2, /**< "گروه تفصیلی" */
    CostCenter = 4,    /**< "گروه مرکز مسئوليت" */
    Project = 5        /**< "گروه فعالیت" */
};

// A row of a company list: its key, code and name.
struct FeeListEntry
{
    QVariant key;
    QString code, name;
};
// The company's employment types and insurances (the month's shared readers), their codes as keys.
QList<FeeListEntry> fFeeEmployeeTypeEntries();
QList<FeeListEntry> fFeeInsuranceEntries();
QList<FeeListEntry> fFeeCostCenters();
QList<FeeListEntry> fFeeProjects();
QList<FeeListEntry> fFeeFormalGroups(FormalGroupType type);
// The groups' names, each once, in the server's order (the name is also the key).
QList<FeeListEntry> fFeeFormalGroupNames(FormalGroupType type);
// A list read when a window's filter box is made.
using FeeListRead = std::function<QList<FeeListEntry>()>;

// The report areas of the pivot sources first to last: number and title.
QList<FeeListEntry> fFeePivotAreas(int first, int last);
// The fields of the list report's areas (area = NoReport - first, the first eleven), in their order.
struct FeeListField
{
    int area = 0;
    QString field, caption;
};
QList<FeeListField> fFeeListFields(int first);

// The list report's run: the area's chosen fields over the period under the filters.
struct FeeListFilter
{
    int area = 0;
    QStringList fields;
    int persons = 0; // the "نمایش افراد" choice
    QString start, end, personel;
    int costCenter = 0, project = 0, groupFormal = 0, groupCost = 0, groupProject = 0, employee = 0,
        insurance = 0;
};
struct FeeListResult
{
    QStringList headings;
    QList<bool> numbers; // a heading's column holds numbers
    QList<QStringList> rows;
};
FeeListResult fFeeListReport(const FeeListFilter &filter);
