#include "specials/Unit_Serial_ReportPivotData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pSerialPivotGather(int cellar, const QString &start, const QString &end)
{
    pExecSQL(QStringLiteral("SELECT Main.SP_QueryReportSerial(?, ?, ?)"), {cellar, start, end});
}

QString fSerialPivotRowsSql()
{
    return QStringLiteral("SELECT * FROM Main.SP_QueryReportSerialFilter(?::boolean, ?::varchar, "
                          "?::varchar, ?::bigint)");
}

QString fSpecialPivotRowsSql()
{
    return QStringLiteral(
        "SELECT * FROM Clr.Fun_SpecialReport(?, ?, ?, ?, ?::boolean, ?::varchar, ?::varchar)");
}

QVariantList fPivotSums(const QString &rowsSql, const QString &where, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT coalesce(sum(ValueIn), 0), coalesce(sum(ValueOut), 0), "
                                            "coalesce(sum(ValueIn) - sum(ValueOut), 0) FROM (") +
                                 rowsSql + where + QStringLiteral(") q"),
                             values);
    if (!q.next()) return {};
    return {q.value(0), q.value(1), q.value(2)};
}

std::optional<QPair<QString, QString>> fPivotCellar(int recNo)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT CodeCellar, NameCellar FROM Tbl_Clr_DefineCellar WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, recNo});
    if (!q.next()) return std::nullopt;
    return QPair<QString, QString>{q.value(0).toString(), q.value(1).toString()};
}

QList<int> fSpecialPivotColumnKinds(int group)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT IndexKind FROM Clr.Fun_SpecialReportColumns(?)"), {group});
    QList<int> kinds;
    while (q.next())
        kinds << q.value(0).toInt();
    return kinds;
}

QString fSpecialPivotGroupPath(int group)
{
    QSqlQuery path = fOpenQuery(QStringLiteral("SELECT dbo.Fun_Clr_Router(Company, Router, 'Group') FROM "
                                               "Tbl_Clr_DefineGroupObject WHERE Company = ? AND RecNo = ?"),
                                {Session.CompanyCode, group});
    return path.next() ? path.value(0).toString() : QString();
}

QString fSerialPivotBalanceTerm(int which)
{
    if (which == 1) return QStringLiteral(" WHERE EffectValue > 0");
    if (which == 2) return QStringLiteral(" WHERE EffectValue = 0");
    return {};
}
