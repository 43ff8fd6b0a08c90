#include "ledger/Unit_Acc_ReportUnderCollationData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

namespace {
QVariant fCollationArray(const QList<int> &values)
{
    return values.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(fSqlIntArray(values));
}

QVariant fText(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QString fCollationVoucherNo(const char *aggregate)
{
    return fSqlValue(
        QStringLiteral("SELECT %1(DocumentNo) FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = ? "
                       "AND FiscalYear = ? AND CodeDocumentSpecies IS DISTINCT FROM 200")
            .arg(QLatin1String(aggregate)),
        {Session.CompanyCode, Session.FiscalYearStart});
}

// One voucher's column of the year's vouchers that count, the first past a bound or the last before it.
QString fCollationBound(const char *column, const QVariant &year, const char *condition,
                        const QVariant &bound, bool last)
{
    return fSqlValue(
        QStringLiteral("SELECT %1 FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = ? AND "
                       "CodeDocumentSpecies IS DISTINCT FROM 200 AND DocumentStateNo >= 1 AND "
                       "FiscalYear = ? AND %2 ORDER BY DocumentNo%3 LIMIT 1")
            .arg(QLatin1String(column), QLatin1String(condition), last ? QStringLiteral(" DESC") : QString()),
        {Session.CompanyCode, year, bound});
}
} // namespace

QString fCollationSql(const TCollationRequest &r, QVariantList &values)
{
    values = {Session.CompanyCode,
              r.yearly,
              fCollationArray(r.levels),
              r.startYear,
              r.endYear,
              r.startDate,
              r.endDate,
              r.allMonths,
              r.cumulative,
              r.turnover,
              r.debtor,
              r.openings,
              r.closings,
              r.closeAccount,
              fCollationArray(r.states),
              r.advertFrom,
              r.advertTo,
              r.numberFrom,
              r.numberTo,
              fText(r.des),
              r.desMode,
              fCollationArray(r.issuers),
              fCollationArray(r.approvers)};
    for (const QList<int> &items : r.items)
        values << fCollationArray(items);
    QStringList bounds;
    bool anyBound = false;
    for (const auto &page : r.amounts)
        for (const qint64 bound : page) {
            bounds << (bound > 0 ? QString::number(bound) : QStringLiteral("NULL"));
            anyBound = anyBound || bound > 0;
        }
    values << (anyBound ? QVariant(u'{' + bounds.join(u',') + u'}')
                        : QVariant(QMetaType::fromType<QString>()));
    return QStringLiteral(
        "SELECT dbo.SP_Acc_ReportUnderCollationAmounts(?, ?, ?::integer[], ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?::integer[], ?::integer, ?::integer, ?::integer, ?::integer, ?, ?, ?::integer[], ?::integer[], "
        "?::integer[], ?::integer[], ?::integer[], ?::integer[], ?::integer[], ?::integer[], ?::numeric[])");
}

QString fCollationRows(QVariantList &values)
{
    values = {Session.CompanyCode, Session.CompanyCode};
    return QStringLiteral("FROM Tbl_Acc_TempReportUnderCollation WHERE Company = ? AND UserID = "
                          "COALESCE((SELECT Main.Fun_SessionUserID(?)), 0)");
}

QStringList fAccCollationYears(const QString &startYear, const QString &endYear)
{
    DataSet years;
    years.setSql(QStringLiteral("SELECT FiscalYear FROM Tbl_Main_DefineFiscalYear WHERE Company = ? AND "
                                "StartFiscalYear BETWEEN ? AND ? ORDER BY StartFiscalYear"),
                 {Session.CompanyCode, startYear, endYear});
    years.open();
    QStringList names;
    for (years.first(); !years.eof(); years.next())
        names << years.asString(QStringLiteral("FiscalYear"));
    return names;
}

QString fAccCollationFirstNo()
{
    return fCollationVoucherNo("min");
}

QString fAccCollationLastNo()
{
    return fCollationVoucherNo("max");
}

QString fAccCollationNoFrom(const QVariant &year, const QString &date)
{
    return fCollationBound("DocumentNo", year, "DocumentDate >= ?", date, false);
}

QString fAccCollationNoTo(const QVariant &year, const QString &date)
{
    return fCollationBound("DocumentNo", year, "DocumentDate <= ?", date, true);
}

QString fAccCollationDateFrom(const QVariant &year, int number)
{
    return fCollationBound("DocumentDate", year, "DocumentNo >= ?", number, false);
}

QString fAccCollationDateTo(const QVariant &year, int number)
{
    return fCollationBound("DocumentDate", year, "DocumentNo <= ?", number, true);
}
