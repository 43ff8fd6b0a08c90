#include "ledger/Unit_Acc_WorkCardChronogramData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace {
QString fWorkCardVoucherNo(const char *aggregate)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT COALESCE(%1(DocumentNo), 0) FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = ? "
            "AND FiscalYear = ? AND CodeDocumentSpecies IS DISTINCT FROM 200")
            .arg(QLatin1String(aggregate)),
        {Session.CompanyCode, Session.FiscalYearStart});
}
} // namespace

QString fAccFirstVoucherNo()
{
    return fWorkCardVoucherNo("min");
}

QString fAccLastVoucherNo()
{
    return fWorkCardVoucherNo("max");
}

QHash<int, QString> fAccMoeinFormals()
{
    QSqlQuery moeins = fOpenQuery(
        QStringLiteral("SELECT RecNo, COALESCE(Formal, '') FROM Tbl_Acc_DefineMoein WHERE Company = ?"),
        {Session.CompanyCode});
    QHash<int, QString> formals;
    while (moeins.next())
        formals.insert(moeins.value(0).toInt(), moeins.value(1).toString());
    return formals;
}

bool fAccWorkCardPeriod(const QString &startYear, const QString &endYear, bool byDates,
                        const QString &startDate, const QString &endDate, int startNo, int endNo,
                        AccWorkCardPeriod *period)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT * FROM dbo.Fun_Acc_WorkCardPeriod(?, ?, ?, ?, ?, ?, ?, ?)"),
                   {Session.CompanyCode, startYear, endYear, byDates, startDate, endDate, startNo, endNo});
    if (!q.next()) return false;
    *period = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    return true;
}

SqlStatement fAccWorkCardRows(const AccWorkCardRequest &r)
{
    // Argument names come from the levels above; the request gives values only.
    SqlStatement rows{
        QStringLiteral("SELECT * FROM dbo.SP_Acc_WorkCardChronogram(?, ?, ?, ?, ?, ?, p_start_date => ?, "
                       "p_end_date => ?, p_start_no => ?, p_end_no => ?, p_no_zero => ?"),
        {Session.CompanyCode, r.level, r.currency, r.startYear, r.endYear, r.byDates, r.startDate, r.endDate,
         r.startNo, r.endNo, r.noZero}};
    for (const auto &[argument, key] : r.restrictions) {
        rows.sql += QStringLiteral(", %1 => ?::integer[]").arg(argument);
        rows.values << fSqlIntArray({key});
    }
    rows.sql += QStringLiteral(") ORDER BY Code");
    return rows;
}

SqlStatement fAccWorkCardSource(const AccWorkCardRequest &request)
{
    SqlStatement rows = fAccWorkCardRows(request);
    rows.sql = QStringLiteral("SELECT * FROM (%1) w WHERE true").arg(rows.sql);
    return rows;
}
