#include "costing/Unit_Clr_StandardPeriodData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

#include <QSqlQuery>

bool fClrPeriodFigures(int period, ClrPeriodFigures *figures)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT p.Name, count(DISTINCT c.Month) FILTER (WHERE coalesce(c.Holiday, 0) = 0), "
                       "count(c.Id) FILTER (WHERE coalesce(c.Holiday, 0) = 0), "
                       "count(c.Id) FILTER (WHERE coalesce(c.Holiday, 0) <> 0) "
                       "FROM Tbl_Clr_StandardPeriod p LEFT JOIN Tbl_Cos_Calendar c "
                       "ON c.Company = p.Company AND c.RNPeriod = p.RecNo "
                       "WHERE p.Company = ? AND p.RecNo = ? GROUP BY p.Name"),
        {Session.CompanyCode, period});
    if (!q.next()) return false;
    *figures = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    return true;
}

SqlStatement fClrStandardPeriodRows()
{
    return {QStringLiteral("SELECT RecNo, Company, FiscalYear, Name, StartDate, EndDate, IsActive, ") +
                fRecordVersionSql(QStringLiteral("clr.standardperiod"), QStringLiteral("Company"),
                                  {QStringLiteral("RecNo")}) +
                QStringLiteral(" FROM Tbl_Clr_StandardPeriod WHERE Company = ? AND FiscalYear = ? "
                               "ORDER BY StartDate, RecNo"),
            {Session.CompanyCode, Session.FiscalYearStart}};
}

bool fClrStandardPeriodInUse(int period)
{
    return fSqlValue(QStringLiteral("SELECT Clr.Fun_StandardPeriodInUse(?, ?)::integer"),
                     {Session.CompanyCode, period}) == QLatin1String("1");
}

int fClrSaveStandardPeriod(int period, const QString &name, const QString &start, const QString &end,
                           bool active, const QVariant &version)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Clr.SP_SaveStandardPeriod(?, ?, ?, ?, ?, ?, NULL, ?)"),
                             {period, Session.FiscalYearStart, name, start, end, active, version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pClrDeleteStandardPeriod(int period)
{
    fOpenQuery(QStringLiteral("SELECT Clr.SP_DeleteStandardPeriod(?)"), {period});
}
