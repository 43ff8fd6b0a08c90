#include "settlement/Unit_Sal_RecieveInfoData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace {
const QString PayMentColumns =
    QStringLiteral("SELECT Num, Date, SumDay, Rial, Interest, PercentPay, SumPrice, PayHead FROM ");
} // namespace

SqlStatement fSalPayMentRows(int document)
{
    return {PayMentColumns + QStringLiteral("Sal.Fun_PayMentRows(?, ?)"), {Session.CompanyCode, document}};
}

SqlStatement fSalPayMentFigures(int document, const QString &rows)
{
    return {PayMentColumns + QStringLiteral("Sal.Fun_PayMentFigures(?, ?, ?::jsonb)"),
            {Session.CompanyCode, document, rows}};
}

std::optional<SalBuiltPayMent> fSalBuildPayMent(int document, int count, int days, int head)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Error, PayHead, DayDiff, NumPay, Rows::text FROM "
                                            "Sal.Fun_BuildPayMent(?, ?, ?, ?, ?)"),
                             {Session.CompanyCode, document, count, days, head});
    if (!q.next()) return std::nullopt;
    return SalBuiltPayMent{q.value(0).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString()};
}

QString fSalRoundPayMent(int document, const QString &rows)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_RoundPayMent(?, ?, ?::jsonb)::text"),
                     {Session.CompanyCode, document, rows});
}

void pSalSavePayMent(int document, const QString &rows, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SavePayMent(?, ?, ?::jsonb, ?)"), {Session.CompanyCode, document, rows, version});
}

void pSalDeletePayMent(int document)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_DeletePayMent(?, ?)"), {Session.CompanyCode, document});
}
