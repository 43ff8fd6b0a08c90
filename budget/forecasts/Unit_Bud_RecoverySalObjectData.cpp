#include "forecasts/Unit_Bud_RecoverySalObjectData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
const QString Scratch = QStringLiteral("TempRecoveryInstallMents");

QString fAmountColumn(bool interest)
{
    return interest ? QStringLiteral("Value2") : QStringLiteral("Value1");
}
} // namespace

int fBudForecastDayRow(BudInstalmentKind kind, int recNo, int calendarDay)
{
    const bool sale = kind == BudInstalmentKind::SaleDay;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT DRecNo FROM %1 WHERE Company = ? AND %2 = ? AND RNCalendar = ?")
            .arg(sale ? QStringLiteral("Tbl_Bud_SalObjectDetail") : QStringLiteral("Tbl_Bud_BuyObjectDetail"),
                 sale ? QStringLiteral("RNSalObject") : QStringLiteral("RNBuyObject")),
        {Session.CompanyCode, recNo, calendarDay});
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<BudInstalmentSource> fBudInstalmentSource(BudInstalmentKind kind, int recNo, int dayRow)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT PersianDate, NameObject, trim_scale(Total)::text, "
                                  "trim_scale(Interest)::text FROM dbo.Fun_Bud_InstalmentSource(?, ?, ?, ?)"),
                   {Session.CompanyCode, recNo, dayRow, int(kind)});
    if (!q.next()) return std::nullopt;
    return BudInstalmentSource{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString()};
}

void pBudFillInstalmentDays(BudInstalmentKind kind, int sourceKey, int period, const QString &date)
{
    pExecSQL(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (Id integer PRIMARY KEY, PersianDate varchar(10), "
                       "MonthNameFA varchar(20), DayNameFA varchar(20), Day integer, Month integer, Value1 "
                       "numeric, AdvertNo integer, Value2 numeric, RNMoein1 integer, RNMoein2 integer)")
            .arg(Scratch));
    pExecSQL(QStringLiteral("DELETE FROM %1").arg(Scratch));
    pExecSQL(QStringLiteral(
                 "INSERT INTO %1 (Id, PersianDate, MonthNameFA, DayNameFA, Day, Month, Value1, AdvertNo, "
                 "Value2, RNMoein1, RNMoein2) SELECT c.Id, c.PersianDate, c.MonthNameFA, c.DayNameFA, "
                 "c.Day, c.Month, i.Value1, i.AdvertNo, i.Value2, i.RNMoein1, i.RNMoein2 FROM "
                 "Tbl_Cos_Calendar c LEFT JOIN Tbl_Bud_RecoveryInstallMents i ON i.Company = c.Company "
                 "AND i.RNCalendar = c.Id AND i.Kind = ? AND CASE i.Kind WHEN 1 THEN i.DRecNoSale WHEN 4 "
                 "THEN i.DRecNoBuy WHEN 2 THEN i.RecNoResource ELSE i.RecNoCosts END = ? WHERE "
                 "c.Company = ? AND c.RNPeriod = ? AND c.PersianDate > ?")
                 .arg(Scratch),
             {int(kind), sourceKey, Session.CompanyCode, period, date});
}

void pBudBindInstalmentDays(DataSet &days)
{
    days.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY PersianDate, Id").arg(Scratch));
    days.setUniqueTable(Scratch);
    days.setKeyFields({QStringLiteral("Id")});
}

BudInstalmentAccounts fBudInstalmentAccounts()
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT t.RNMoein1, m1.NameMoein, t.RNMoein2, m2.NameMoein FROM %1 t "
                                  "LEFT JOIN Tbl_Bud_DefineMoein m1 ON m1.Company = ? AND m1.RecNo = "
                                  "t.RNMoein1 LEFT JOIN Tbl_Bud_DefineMoein m2 ON m2.Company = ? AND "
                                  "m2.RecNo = t.RNMoein2 WHERE t.Value1 IS NOT NULL OR t.Value2 IS NOT "
                                  "NULL ORDER BY t.PersianDate LIMIT 1")
                       .arg(Scratch),
                   {Session.CompanyCode, Session.CompanyCode});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(2).toInt(), q.value(1).toString(), q.value(3).toString()};
}

QString fBudInstalmentRemaining(const QString &total, bool interest)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT trim_scale(?::numeric - coalesce(sum(%2), 0))::text FROM %1")
                       .arg(Scratch, fAmountColumn(interest)),
                   {total.isEmpty() ? QStringLiteral("0") : total});
    return q.next() ? q.value(0).toString() : QString();
}

QString fBudInstalmentShare(int period, const QString &date, const BudInstalmentPlan &plan,
                            const QString &amount)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT trim_scale(min(Amount))::text, count(*) FROM "
                                  "dbo.Fun_Bud_InstalmentPlan(?, ?, ?, ?, ?, ?, ?::numeric)"),
                   {Session.CompanyCode, period, date, plan.firstDue, plan.count, plan.step, amount});
    return q.next() && q.value(1).toInt() > 0 ? q.value(0).toString() : QString();
}

void pBudPlaceInstalments(int period, const QString &date, const BudInstalmentPlan &plan,
                          const QString &amount, bool interest)
{
    // A booked day keeps its own amount besides.
    pExecSQL(
        QStringLiteral("UPDATE %1 t SET %2 = coalesce(t.%2, 0) + p.Amount FROM "
                       "dbo.Fun_Bud_InstalmentPlan(?, ?, ?, ?, ?, ?, ?::numeric) p WHERE t.Id = p.RNCalendar")
            .arg(Scratch, fAmountColumn(interest)),
        {Session.CompanyCode, period, date, plan.firstDue, plan.count, plan.step, amount});
}

QVariant fBudInstalmentsVersion(int period)
{
    return fRecordVersion(QStringLiteral("bud.instalments"), {QString::number(period)});
}

void pBudSaveInstalments(BudInstalmentKind kind, int period, int recNo, int dayRow, int moein1, int moein2,
                         const QVariant &version)
{
    pExecSQL(QStringLiteral(
                 "SELECT dbo.SP_Bud_SaveRecoveryInstallMents(?, ?, ?, ?, ?, coalesce(array_agg(Id ORDER "
                 "BY PersianDate), '{}'), coalesce(array_agg(Value1 ORDER BY PersianDate), '{}'), "
                 "coalesce(array_agg(Value2 ORDER BY PersianDate), '{}'), ?, ?, ?::bigint) FROM %1 WHERE "
                 "AdvertNo IS NULL AND (coalesce(Value1, 0) <> 0 OR coalesce(Value2, 0) <> 0)")
                 .arg(Scratch),
             {Session.CompanyCode, period, recNo, dayRow, int(kind), moein1, moein2, version});
}

void pBudDeleteInstalments(BudInstalmentKind kind, int period, int recNo, int dayRow, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_SaveRecoveryInstallMents(?, ?, ?, ?, ?, '{}', '{}', NULL, NULL, "
                            "NULL, ?)"),
             {Session.CompanyCode, period, recNo, dayRow, int(kind), version});
}

QString fBudInstalmentMoeinsTable()
{
    return QStringLiteral(
        "(SELECT T1.RecNo, T1.Company, T1.CodeMoein, T1.NameMoein FROM Tbl_Bud_DefineMoein T1) "
        "AS TEST");
}
