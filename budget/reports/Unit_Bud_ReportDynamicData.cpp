#include "reports/Unit_Bud_ReportDynamicData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSqlQuery>
#include <QVariantList>

namespace {
// A figure of the tree (its FieldName) as a year's sum over the function's rows: the amount-only type's
// figures net debit less credit, its percentage the actual as a share of the approved (the ratio of the
// sums). The forecasts' type has both: its own percentages as the server gives them per row of the report
// (dbo.SP_Bud_CompareQuantityReport), and the actual's share of the approved.
QString fFigureSum(const QString &figure)
{
    static const QHash<QString, QString> Sums{
        {QStringLiteral("Approved"), QStringLiteral("sum(ApprovedDebtor - ApprovedCreditor)%1")},
        {QStringLiteral("Amendatory"), QStringLiteral("sum(AmendatoryDebtor - AmendatoryCreditor)%1")},
        {QStringLiteral("Actual"), QStringLiteral("sum(ActualDebtor - ActualCreditor)%1")},
        {QStringLiteral("Percent"),
         QStringLiteral("round(100 * sum(ActualDebtor - ActualCreditor)%1 / "
                        "nullif(sum(ApprovedDebtor - ApprovedCreditor)%1, 0), 2)")},
        {QStringLiteral("ApprovedQty"), QStringLiteral("sum(ApprovedQty)%1")},
        {QStringLiteral("AmendatoryQty"), QStringLiteral("sum(AmendatoryQty)%1")},
        {QStringLiteral("ActualQty"), QStringLiteral("sum(ActualQty)%1")},
        {QStringLiteral("PercentQty"), QStringLiteral("sum(PercentQty)%1")},
        {QStringLiteral("ActualShareQty"),
         QStringLiteral("round(100 * sum(ActualQty)%1 / nullif(sum(ApprovedQty)%1, 0), 2)")},
        {QStringLiteral("ApprovedPrice"), QStringLiteral("sum(ApprovedPrice)%1")},
        {QStringLiteral("AmendatoryPrice"), QStringLiteral("sum(AmendatoryPrice)%1")},
        {QStringLiteral("ActualPrice"), QStringLiteral("sum(ActualPrice)%1")},
        {QStringLiteral("PercentPrice"), QStringLiteral("sum(PercentPrice)%1")},
        {QStringLiteral("ActualSharePrice"),
         QStringLiteral("round(100 * sum(ActualPrice)%1 / nullif(sum(ApprovedPrice)%1, 0), 2)")}};
    return Sums.value(figure);
}

QString fJsonList(const QStringList &items)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(items)).toJson(QJsonDocument::Compact));
}
} // namespace

QList<BudReportField> fBudReportFields(BudReportType type)
{
    QList<BudReportField> fields;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, Parent, FieldName, Caption, Kind FROM "
                                  "dbo.Tbl_Bud_ReportField WHERE TypeReport = ? ORDER BY Kind > 0, RecNo"),
                   {int(type)});
    while (q.next())
        fields.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                       BudReportFieldKind(q.value(4).toInt())});
    return fields;
}

QList<QPair<int, QString>> fBudSavedReports(BudReportType type)
{
    QList<QPair<int, QString>> reports;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, NAMEReport FROM dbo.Tbl_Bud_ReportSave "
                                  "WHERE Company = ? AND TypeReport = ? ORDER BY NAMEReport, RecNo"),
                   {Session.CompanyCode, int(type)});
    while (q.next())
        reports.append({q.value(0).toInt(), q.value(1).toString()});
    return reports;
}

void pBudSaveReport(int recNo, const QString &name, BudReportType type, const QStringList &fields,
                    const QString &filter)
{
    if (recNo == 0)
        pExecSQL(
            QStringLiteral("INSERT INTO dbo.Tbl_Bud_ReportSave (Company, NAMEReport, TypeReport, Fields, "
                           "Filter) SELECT ?, ?, ?, array(SELECT jsonb_array_elements_text(?::jsonb)), "
                           "?::jsonb"),
            {Session.CompanyCode, name, int(type), fJsonList(fields), filter});
    else
        pExecSQL(QStringLiteral("UPDATE dbo.Tbl_Bud_ReportSave SET NAMEReport = ?, Fields = array(SELECT "
                                "jsonb_array_elements_text(?::jsonb)), Filter = ?::jsonb WHERE Company = ? "
                                "AND RecNo = ? AND TypeReport = ?"),
                 {name, fJsonList(fields), filter, Session.CompanyCode, recNo, int(type)});
}

std::optional<BudSavedReport> fBudSavedReport(int recNo)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT array_to_json(Fields)::text, Filter::text FROM "
                                            "dbo.Tbl_Bud_ReportSave WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, recNo});
    if (!q.next()) return std::nullopt;
    BudSavedReport report;
    for (const QJsonValue &field : QJsonDocument::fromJson(q.value(0).toString().toUtf8()).array())
        report.fields << field.toString();
    report.filter = q.value(1).toString();
    return report;
}

void pBudDeleteReport(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM dbo.Tbl_Bud_ReportSave WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

QList<BudReportColumn> fBudReportColumns(const QStringList &fields, const QStringList &figures)
{
    QList<BudReportColumn> columns;
    for (const QString &field : fields)
        columns.append({QStringLiteral("F%1").arg(columns.size() + 1), field, QString()});
    QSqlQuery years = fOpenQuery(QStringLiteral("SELECT FiscalYear FROM Tbl_Main_DefineFiscalYear WHERE "
                                                "Company = ? ORDER BY StartFiscalYear"),
                                 {Session.CompanyCode});
    for (int year = 1; years.next(); ++year)
        for (const QString &figure : figures)
            if (!fFigureSum(figure).isEmpty())
                columns.append(
                    {QStringLiteral("Y%1_%2").arg(year).arg(figure), figure, years.value(0).toString()});
    return columns;
}

void pOpenBudReport(DataSet &report, BudReportType type, const QList<BudReportColumn> &columns,
                    const QString &filter)
{
    // Aliases are numbered and the field names and years bound: nothing of the tree reaches the statement's
    // text.
    QStringList selected, fields, groups;
    QVariantList values;
    for (const BudReportColumn &column : columns) {
        if (column.year.isEmpty()) {
            selected << QStringLiteral("Fields ->> ? AS ") + column.alias;
            values << column.field;
            fields << column.field;
            groups << QString::number(fields.size());
            continue;
        }
        const QString sum = fFigureSum(column.field);
        selected << sum.arg(QStringLiteral(" FILTER (WHERE FiscalYear = ?)")) + QStringLiteral(" AS ") +
                        column.alias;
        for (int i = sum.count(QStringLiteral("%1")); i > 0; --i)
            values << column.year;
    }
    if (selected.size() == fields.size()) selected << QStringLiteral("NULL AS Y");
    values << Session.CompanyCode << QString(QStringLiteral("{") + fields.join(u',') + u'}') << filter;
    const QString source = type == BudReportType::QuantityAmount
                               ? QStringLiteral("dbo.SP_Bud_CompareQuantityReport(?, ?::text[], ?::jsonb)")
                               : QStringLiteral("dbo.SP_Bud_CompareReport(?, ?::text[], ?::jsonb)");
    report.close();
    report.setSql(QStringLiteral("SELECT %1 FROM %2 GROUP BY %3 ORDER BY %3")
                      .arg(selected.join(QStringLiteral(", ")), source, groups.join(u',')),
                  values);
    report.setFetchMode(DataSet::FetchMode::Whole);
    report.open();
}
