#include "cheques/Unit_Exr_InstrumentRowsData.h"

#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"

#include <QSqlQuery>

namespace {
// "Begins with the text" for "LIKE ? ESCAPE '!'": a typed %, _ or ! stands for itself.
QString fInstrumentLikePrefix(const QString &text)
{
    QString pattern = text;
    pattern.replace(u'!', QStringLiteral("!!"))
        .replace(u'%', QStringLiteral("!%"))
        .replace(u'_', QStringLiteral("!_"));
    return pattern + u'%';
}

// The operations as the comma list the statements split.
QString fExrRowsOperationList(const QList<int> &operations)
{
    QStringList ids;
    for (int id : operations)
        ids << QString::number(id);
    return ids.join(u',');
}
} // namespace

std::optional<ExrOperationName> fExrOperationNamed(const QList<int> &operations, const QString &text)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT c.Id, d.RNMoein, c.OperationName FROM Tbl_Exr_OperationsConsts c"
                       " LEFT JOIN Tbl_Exr_DefineOperation d ON d.Company = ? AND d.Id_OperationConsts = c.Id"
                       "  AND d.IsDefault = 1 AND d.IsValuta = 0"
                       " WHERE c.Id = ANY (string_to_array(?, ',')::integer[]) AND c.OperationName LIKE ? "
                       "ESCAPE '!'"
                       " ORDER BY c.Id LIMIT 1"),
        {Session.CompanyCode, fExrRowsOperationList(operations), fInstrumentLikePrefix(text)});
    if (!q.next()) return std::nullopt;
    return ExrOperationName{q.value(0).toInt(), q.value(1), q.value(2).toString()};
}

std::optional<std::pair<QVariant, QString>> fExrBankNamed(const QString &text)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, NameBank FROM Tbl_Acc_DefineBank"
                       " WHERE Company = ? AND NameBank LIKE ? ESCAPE '!' ORDER BY NameBank LIMIT 1"),
        {Session.CompanyCode, fInstrumentLikePrefix(text.isEmpty() ? QStringLiteral("0") : text)});
    if (!q.next()) return std::nullopt;
    return std::pair{q.value(0), q.value(1).toString()};
}

SqlStatement fExrCashValutaFilter(int cash)
{
    const SqlStatement kept = fExrCashCurrenciesFilter(cash);
    return {QStringLiteral(" And Active = 1") + kept.sql, kept.values};
}

std::optional<ExrValuta> fExrCashValutaNamed(int cash, const QString &text)
{
    const SqlStatement term = fExrCashValutaFilter(cash);
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, NameValuta, CodeFormal FROM Tbl_Acc_DefineValuta"
                                  " WHERE Company = ? AND NameValuta LIKE ? ESCAPE '!'") +
                       term.sql + QStringLiteral(" ORDER BY NameValuta LIMIT 1"),
                   QVariantList{Session.CompanyCode,
                                fInstrumentLikePrefix(text.isEmpty() ? QStringLiteral("0") : text)} +
                       term.values);
    if (!q.next()) return std::nullopt;
    return ExrValuta{q.value(0), q.value(1).toString(), q.value(2).toString()};
}

std::optional<std::pair<int, int>> fExrRowPartyFound(const QList<int> &kinds, bool byCode,
                                                     const QString &text)
{
    QStringList states;
    for (int kind : kinds)
        states << QString::number(kind);
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT StateFormal, RecNo FROM View_Acc_ListFormal WHERE Company = ?"
                       " AND StateFormal = ANY (string_to_array(?, ',')::integer[]) AND Active = 1"
                       " AND %1 ORDER BY CodeFormal LIMIT 1")
            .arg(byCode ? QStringLiteral("CodeFormal = ?") : QStringLiteral("NameFormal LIKE ? ESCAPE '!'")),
        {Session.CompanyCode, states.join(u','), byCode ? text : fInstrumentLikePrefix(text)});
    if (!q.next()) return std::nullopt;
    return std::pair{q.value(0).toInt(), q.value(1).toInt()};
}

int fExrOpenAccountByCode(const QString &code, const QString &date)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineAccountBank WHERE Company = ? AND CodeAccount = ?"
                       " AND Active = 1 AND coalesce(DateOpen, '') <= ?"),
        {Session.CompanyCode, code, date});
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<ExrRowAccount> fExrRowAccount(int recNo, int baseValuta)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT b.CodeAccount, f.NameFormal, coalesce(b.RNValuta, ?) AS RNValuta, v.NameValuta,"
            " v.CodeFormal, b.RateValuta FROM Tbl_Acc_DefineAccountBank b"
            " LEFT JOIN View_Acc_ListFormal f ON f.Company = b.Company AND f.RecNo = b.RecNo"
            "  AND f.StateFormal = 7"
            " LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = b.Company"
            "  AND v.RecNo = coalesce(b.RNValuta, ?)"
            " WHERE b.Company = ? AND b.RecNo = ?"),
        {baseValuta, baseValuta, Session.CompanyCode, recNo});
    if (!q.next()) return std::nullopt;
    return ExrRowAccount{q.value(0).toString(), q.value(1).toString(), q.value(2),
                         q.value(3).toString(), q.value(4).toString(), q.value(5)};
}

QVariant fExrRowAccountStock(const QString &date, const QVariant &account)
{
    return fSqlValue(QStringLiteral("SELECT Exr.Fun_StockBank(?, ?::varchar, ?, 0, 1, 0)"),
                     {Session.CompanyCode, date, account});
}

QSqlRecord fExrCandidateCheque(const ExrCandidateCall &call, const QVariant &serial,
                               const std::optional<QString> &series)
{
    QSqlQuery q =
        series
            ? fOpenQuery(QStringLiteral("SELECT * FROM %1 WHERE Serial = ? AND Series = ?").arg(call.call),
                         call.values + QVariantList{serial, *series})
            : fOpenQuery(
                  QStringLiteral("SELECT * FROM %1 WHERE Serial = ? ORDER BY Series LIMIT 1").arg(call.call),
                  call.values + QVariantList{serial});
    return q.next() ? q.record() : QSqlRecord();
}

ExrCandidateCall fExrFreeLeafBooks(const ExrCandidateCall &leaves, const QString &rows)
{
    return ExrCandidateCall{
        QStringLiteral("(SELECT min(c.Serial) AS Serial, c.Series, b.PageNum, count(*) AS Blank"
                       " FROM %1 c JOIN Tbl_Exr_DetailCheque l ON l.Company = ? AND l.DRecNo = c.AdvertRecNo"
                       " JOIN Tbl_Exr_DefineCheque b ON b.Company = l.Company AND b.RecNo = l.RefRecNo"
                       " WHERE NOT EXISTS (SELECT 1 FROM jsonb_array_elements(?::jsonb) r"
                       "  WHERE r->>0 = c.Series AND (r->>1)::bigint = c.Serial)"
                       " GROUP BY b.RecNo, c.Series, b.PageNum) AS Books")
            .arg(leaves.call),
        leaves.values + QVariantList{Session.CompanyCode, rows}};
}

SqlStatement fExrKindOperationsCondition(const QList<int> &operations)
{
    return {QStringLiteral(" And Id_OperationConsts = ANY (string_to_array(?, ',')::integer[])"
                           " And IsValuta = 0 And Active = 1"),
            {fExrRowsOperationList(operations)}};
}
