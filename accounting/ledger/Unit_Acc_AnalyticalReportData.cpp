#include "ledger/Unit_Acc_AnalyticalReportData.h"

#include "data/Session.h"

void pOpenAnalyticalReport(DataSet &rows, const TAnalyticalOptions &options)
{
    QStringList levels;
    for (int level : options.levels)
        levels << QString::number(level);
    QString sql =
        QStringLiteral("SELECT * FROM dbo.SP_Acc_AnalyticalReport(?, string_to_array(?, ',')::integer[], "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    QVariantList values{Session.CompanyCode,
                        levels.join(u','),
                        options.byDate,
                        options.byDate ? QVariant(options.startDate) : QVariant(),
                        options.byDate ? QVariant(options.endDate) : QVariant(),
                        options.byDate ? QVariant() : QVariant(options.year),
                        options.startNo,
                        options.endNo,
                        options.remindType,
                        options.reportType,
                        options.startEnd,
                        options.closeAccount,
                        options.startRemind};
    // The special filter's values under their own names; only names written here reach the statement.
    const PerusalSpecialFilter &f = options.filter;
    if (!f.adverts.isEmpty()) {
        sql += QStringLiteral(", p_adverts => ?::integer[], p_advert_year => ?::varchar");
        values << fSqlIntArray(f.adverts) << Session.FiscalYearStart;
    }
    for (const auto &[name, text] :
         {std::pair{"p_document_date", f.documentDate}, std::pair{"p_date_detection", f.dateDetection},
          std::pair{"p_no_detection", f.noDetection}, std::pair{"p_des", f.des}})
        if (!text.isEmpty()) {
            sql += QStringLiteral(", %1 => ?::varchar").arg(QLatin1String(name));
            values << text;
        }
    if (options.group) sql += QStringLiteral(", p_group => true");
    const QMap<QString, QList<int>> named = fSpecialFilterRecNos(f);
    for (const auto &[level, name] :
         {std::pair{"Group", "p_groups"}, std::pair{"Total", "p_totals"}, std::pair{"Moein", "p_moeins"},
          std::pair{"Formal", "p_formals"}, std::pair{"CostCenter", "p_cost_centres"},
          std::pair{"Project", "p_projects"}})
        if (named.contains(QLatin1String(level))) {
            sql += QStringLiteral(", %1 => ?::integer[]").arg(QLatin1String(name));
            values << fSqlIntArray(named.value(QLatin1String(level)));
        }
    // The level colours as the templates take them, white where none is set.
    QStringList colours;
    for (int n = 1; n <= 10; ++n)
        colours << QStringLiteral("coalesce(%1.Color%2, 16777215)::text AS Color%3")
                       .arg(n <= 6 ? QStringLiteral("c") : QStringLiteral("e"))
                       .arg(n <= 6 ? n : n - 6)
                       .arg(n);
    rows.close();
    // The function's rows in its order, each with the colours.
    sql.replace(QStringLiteral("SELECT * FROM "), QString());
    rows.setSql(
        QStringLiteral("SELECT r.*, %1 FROM %2) WITH ORDINALITY r LEFT JOIN Acc.Tbl_ColorDocument c ON "
                       "c.Company = ? AND c.IndexKind = 2 LEFT JOIN Acc.Tbl_ColorDocument e ON e.Company = ? "
                       "AND e.IndexKind = 4 ORDER BY r.ordinality")
            .arg(colours.join(QStringLiteral(", ")), sql),
        values << Session.CompanyCode << Session.CompanyCode);
    rows.open();
}

QList<TReportTaskRow> fReportTaskRows(const QString &startDate, const QString &endDate,
                                      const QString &function)
{
    DataSet query;
    query.setSql(QStringLiteral("SELECT Nationality, Codes, NationalCode, NameFormal, Address, PostalCode, "
                                "trim_scale(SumCreditor)::text AS SumText FROM %1(?, ?, ?) WHERE Fault = ''")
                     .arg(function),
                 {Session.CompanyCode, startDate, endDate});
    query.open();
    QList<TReportTaskRow> rows;
    for (query.first(); !query.eof(); query.next())
        rows << TReportTaskRow{
            query.asString(QStringLiteral("Nationality")),  query.asString(QStringLiteral("Codes")),
            query.asString(QStringLiteral("NationalCode")), query.asString(QStringLiteral("NameFormal")),
            query.asString(QStringLiteral("Address")),      query.asString(QStringLiteral("PostalCode")),
            query.asString(QStringLiteral("SumText"))};
    return rows;
}

SqlStatement fAccReportTaskFaults(const QString &startDate, const QString &endDate, const QString &function)
{
    return {QStringLiteral("SELECT * FROM %1(?, ?, ?) WHERE Fault <> ''").arg(function),
            {Session.CompanyCode, startDate, endDate}};
}

QString fAccAnalyticalVoucherNumber(bool group, bool last)
{
    const QString numbers =
        group ? QStringLiteral("SELECT %1(DocumentNo) FROM Tbl_Arm_HeadDocumentAccounting WHERE "
                               "Company = ANY (dbo.Fun_Arm_GroupCompanies(?)) AND FiscalYear = ?")
              : QStringLiteral("SELECT %1(DocumentNo) FROM Tbl_Acc_HeadDocumentAccounting WHERE "
                               "Company = ? AND FiscalYear = ?");
    return fSqlValue(numbers.arg(last ? QStringLiteral("max") : QStringLiteral("min")),
                     {Session.CompanyCode, Session.FiscalYearStart});
}

QString fAccFiscalYearStartOf(const QString &date)
{
    return fSqlValue(QStringLiteral("SELECT StartFiscalYear FROM Tbl_Main_DefineFiscalYear WHERE "
                                    "Company = ? AND ? BETWEEN StartFiscalYear AND EndFiscalYear"),
                     {Session.CompanyCode, date});
}
