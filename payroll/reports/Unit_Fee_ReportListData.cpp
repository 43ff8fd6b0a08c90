#include "reports/Unit_Fee_ReportListData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "month/Unit_Fee_MonthChoicesData.h"

#include <QSqlQuery>

namespace {
QList<FeeListEntry> fReportListEntries(const QString &sql, const QVariantList &values)
{
    QList<FeeListEntry> list;
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        list.append({q.value(0), q.value(1).toString(), q.value(2).toString()});
    return list;
}
} // namespace

namespace {
QList<FeeListEntry> fEntries(const KeyNames &rows)
{
    QList<FeeListEntry> entries;
    for (const KeyName &row : rows)
        entries << FeeListEntry{row.key, row.key.toString(), row.name};
    return entries;
}
} // namespace

QList<FeeListEntry> fFeeEmployeeTypeEntries()
{
    return fEntries(fFeeEmployeeTypes());
}

QList<FeeListEntry> fFeeInsuranceEntries()
{
    return fEntries(fFeeInsurances());
}

QList<FeeListEntry> fFeeCostCenters()
{
    return fReportListEntries(
        QStringLiteral("SELECT RecNo, CodeCostCenter, NameCostCenter FROM Tbl_Acc_DefineCostCenter"
                       " WHERE Company = ? ORDER BY CodeCostCenter"),
        {Session.CompanyCode});
}

QList<FeeListEntry> fFeeProjects()
{
    return fReportListEntries(
        QStringLiteral("SELECT RecNo, CodeProject, NameProject FROM Tbl_Acc_DefineProject"
                       " WHERE Company = ? ORDER BY CodeProject"),
        {Session.CompanyCode});
}

QList<FeeListEntry> fFeeFormalGroups(FormalGroupType type)
{
    return fReportListEntries(
        QStringLiteral("SELECT RecNo, RecNo::text, Name FROM Tbl_Acc_DefineGroupFormal WHERE Company = ?"
                       " AND FormalType = ? ORDER BY 1"),
        {Session.CompanyCode, int(type)});
}

QList<FeeListEntry> fFeeFormalGroupNames(FormalGroupType type)
{
    return fReportListEntries(
        QStringLiteral("SELECT DISTINCT Name, Name, Name FROM Tbl_Acc_DefineGroupFormal WHERE Company = ? AND"
                       " FormalType = ? ORDER BY 1"),
        {Session.CompanyCode, int(type)});
}

QList<FeeListEntry> fFeePivotAreas(int first, int last)
{
    return fReportListEntries(
        QStringLiteral("SELECT NoReport, NoReport::text AS Code, Title FROM Main.Tbl_Main_PivotSource "
                       "WHERE NoReport BETWEEN ? AND ? ORDER BY NoReport"),
        {first, last});
}

QList<FeeListField> fFeeListFields(int first)
{
    QList<FeeListField> fields;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT NoReport - ?, FieldName, Caption FROM Main.Tbl_Main_PivotField"
                                  " WHERE NoReport BETWEEN ? AND ? ORDER BY NoReport, Priority, FieldName"),
                   {first, first, first + 10});
    while (q.next())
        fields.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return fields;
}

FeeListResult fFeeListReport(const FeeListFilter &filter)
{
    FeeListResult result;
    const QVariant fields = fSqlTextArray(filter.fields);
    QSqlQuery columns =
        fOpenQuery(QStringLiteral("SELECT Heading, IsNumber FROM dbo.Fun_Fee_InformationColumns(?, ?::text[])"
                                  " ORDER BY Seq"),
                   {filter.area, fields});
    while (columns.next()) {
        result.headings << columns.value(0).toString();
        result.numbers << columns.value(1).toBool();
    }
    QSqlQuery rows = fOpenQuery(QStringLiteral("SELECT Cells FROM dbo.SP_Fee_InformationPersonel(?, "
                                               "?::text[], ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                                               " ?, ?, ?, ?, ?, ?, ?, ?)"),
                                {QString(),
                                 fields,
                                 0,
                                 Session.CompanyCode,
                                 Session.UserCode,
                                 filter.area,
                                 filter.persons,
                                 filter.start.left(4),
                                 filter.end.left(4),
                                 filter.personel,
                                 filter.costCenter,
                                 filter.project,
                                 filter.groupFormal,
                                 filter.groupCost,
                                 filter.groupProject,
                                 filter.employee,
                                 filter.insurance,
                                 filter.start.mid(5, 2).toInt(),
                                 filter.end.mid(5, 2).toInt(),
                                 filter.start,
                                 filter.end});
    while (rows.next())
        result.rows.append(fParseTextArray(rows.value(0).toString()));
    return result;
}
