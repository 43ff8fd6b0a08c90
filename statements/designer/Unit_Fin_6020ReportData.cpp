#include "designer/Unit_Fin_6020ReportData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "ledger/Unit_Acc_AccountPerusalData.h"

#include <QSqlQuery>

namespace {
QString fBalanceTable(bool previousYear)
{
    return previousYear ? QStringLiteral("pg_temp.Tbl_Fin_TempAccountPerusalYear")
                        : QStringLiteral("pg_temp.Tbl_Fin_TempAccountPerusal");
}

int fAddRows(AccountLevel level, const QList<Fin6020Picked> &rows, int element, int nature)
{
    int written = 0;
    for (const Fin6020Picked &row : rows) {
        const QString total =
            level == AccountLevel::Moein
                ? row.first
                : fSqlValue(QStringLiteral("SELECT t.CodeTotal FROM Tbl_Acc_DefineMoein m JOIN "
                                           "Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = "
                                           "m.RefTotal WHERE m.Company = ? AND m.CodeMoein = ?"),
                            {Session.CompanyCode, row.first});
        const QString moein = level == AccountLevel::Moein ? row.third : row.first;
        const QString formal = level == AccountLevel::Moein ? QString() : row.third;
        // One statement tests and writes, so an account chosen twice stands once.
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "WITH added AS (INSERT INTO Fin_Calculation (Company, ComponentID, CodeTotal, "
                "CodeMoein, CodeFormal, Add_Minus) SELECT c.Company, c.ComponentID, ?, ?, COALESCE(?, "
                "''), ? FROM "
                "Fin_Components c WHERE c.ComponentID = ? AND NOT EXISTS (SELECT 1 FROM "
                "Fin_Calculation l WHERE l.ComponentID = c.ComponentID AND l.CodeTotal = ? AND "
                "l.CodeMoein = ? AND COALESCE(l.CodeFormal, '') = COALESCE(?, '') AND l.Add_Minus = ?) "
                "RETURNING 1) "
                "SELECT count(*) FROM added"),
            {total, moein, formal, nature, element, total, moein, formal, nature});
        if (q.next()) written += q.value(0).toInt();
    }
    if (written)
        pExecSQL(QStringLiteral("UPDATE Fin_Components SET DataKind = 'F' WHERE ComponentID = ? AND "
                                "COALESCE(DataKind, '') NOT IN ('F')"),
                 {element});
    return written;
}
} // namespace

IdNames fFinCompareElements(int element)
{
    return fIdNames(
        QStringLiteral(
            "SELECT o.ComponentID, COALESCE(o.cHint, '') FROM Fin_Components me JOIN Fin_Components o "
            "ON o.PageID = me.PageID AND o.ComponentID <> me.ComponentID AND o.IsCompareYear = 1 AND "
            "o.cClassName = 'THPanel' WHERE me.ComponentID = ? AND me.IsCompareYear = 0 ORDER BY "
            "o.ComponentID"),
        {element});
}

bool fFinElementIsCompareYear(int element)
{
    return fSqlValue(QStringLiteral("SELECT IsCompareYear FROM Fin_Components WHERE ComponentID = ?"),
                     {element}) == u"1";
}

QString fFin6020ListSql(const Fin6020List &list, QVariantList &values)
{
    const QString table = fBalanceTable(list.previousYear);
    // Level 10 nets each general account's Moeins; picking mode leaves out what the booklet's boxes of
    // the same year already read.
    const QString keys = list.level == AccountLevel::Total ? QStringLiteral("t.CodeTotal, t.NameTotal")
                         : list.level == AccountLevel::Moein
                             ? QStringLiteral("t.CodeTotal, t.NameTotal, t.CodeMoein, t.NameMoein")
                             : QStringLiteral("t.CodeMoein, t.NameMoein, t.CodeFormal, t.NameFormal");
    const QString used =
        list.picking
            ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Fin_Calculation l JOIN Fin_Components c ON "
                             "c.ComponentID = l.ComponentID JOIN Fin_Pages p ON p.PageID = c.PageID "
                             "JOIN Fin_Components me ON me.ComponentID = ? JOIN Fin_Pages mp ON mp.PageID "
                             "= me.PageID WHERE p.ReportID = mp.ReportID AND c.IsCompareYear = "
                             "me.IsCompareYear AND l.CodeTotal = t.CodeTotal AND l.CodeMoein = "
                             "t.CodeMoein AND COALESCE(l.CodeFormal, '') = COALESCE(t.CodeFormal, ''))")
            : QString();
    values = {list.codeTotal, list.codeTotal, list.codeMoein, list.codeMoein};
    if (list.picking) values << list.element;
    // The books' balance and the statements' balance each netted over the rows of the level; the
    // classification adjustments between them as booked, debits and credits.
    return QStringLiteral(
               "SELECT %1, CASE WHEN Books >= 0 THEN Books END AS DebrisDebtor, CASE WHEN Books < 0 THEN "
               "-Books END AS DebrisCreditor, NULLIF(AD, 0) AS DebrisDebtor2, NULLIF(AC, 0) AS "
               "DebrisCreditor2, CASE WHEN Net >= 0 THEN Net END AS DebrisDebtorFinal, CASE WHEN Net < "
               "0 THEN -Net END AS DebrisCreditorFinal FROM (SELECT %4, "
               "sum(COALESCE(t.DebrisDebtor, 0) - COALESCE(t.DebrisCreditor, 0)) AS Books, "
               "sum(COALESCE(t.DebrisDebtor2, 0)) AS AD, sum(COALESCE(t.DebrisCreditor2, 0)) AS AC, "
               "sum(t.DebrisDebtorFinal - t.DebrisCreditorFinal) AS Net FROM %2 t WHERE "
               "(COALESCE(?, '') = '' OR t.CodeTotal = ?) AND (COALESCE(?, '') = '' OR "
               "t.CodeMoein = ?)%3 GROUP BY %4) n ORDER BY %1")
        .arg(QString(keys).remove(QStringLiteral("t.")), table, used, keys);
}

void pFin6020RefillBalances(bool previousYear, const QString &level, const QString &from, const QString &to,
                            const PerusalSpecialFilter &filter)
{
    const QString table = fBalanceTable(previousYear);
    // The detail level is read per Moein, so each row keeps the Moein it was booked on; the Moeins are
    // those the unfiltered balances list.
    QList<int> moeins;
    if (level == u"Formal") {
        QSqlQuery m =
            fOpenQuery(QStringLiteral("SELECT DISTINCT m.RecNo FROM %1 t JOIN Tbl_Acc_DefineMoein m ON "
                                      "m.Company = ? AND "
                                      "m.CodeMoein = t.CodeMoein WHERE COALESCE(t.CodeFormal, '') <> '' "
                                      "ORDER BY 1")
                           .arg(table),
                       {Session.CompanyCode});
        while (m.next())
            moeins << m.value(0).toInt();
    }
    pExecSQL(QStringLiteral("TRUNCATE %1 RESTART IDENTITY").arg(table));
    if (from.isEmpty() || to.isEmpty()) return;
    PerusalRequest request;
    request.level = level;
    request.startDate = from;
    request.endDate = to;
    // As the statements read the ledger: no opening nor closing vouchers, nor the closing of profit and loss;
    // the classification adjustments the filter keeps beside the books' balance, and in the statements'.
    request.closeAccount = false;
    request.noZero = true;
    request.adjustments = true;
    pApplySpecialFilter(request, filter);
    const QString insert = QStringLiteral(
        "INSERT INTO %1 (CodeTotal, NameTotal, CodeMoein, NameMoein, CodeFormal, NameFormal, "
        "DebrisDebtorFinal, DebrisCreditorFinal, DebrisDebtor, DebrisCreditor, DebrisDebtor2, "
        "DebrisCreditor2, DebrisVDebtor, DebrisVCreditor, UserID, Company) SELECT t.CodeTotal, t.NameTotal, "
        "m.CodeMoein, m.NameMoein, %2, greatest(r.Net, 0), greatest(-r.Net, 0), r.DebrisDebtor, "
        "r.DebrisCreditor, r.AdjustmentDebtor, r.AdjustmentCreditor, r.DebrisVDebtor, r.DebrisVCreditor, ?, "
        "? "
        "FROM (SELECT *, DebrisDebtor - DebrisCreditor + AdjustmentDebtor - AdjustmentCreditor AS Net "
        "FROM (%3) b) r JOIN "
        "Tbl_Acc_DefineMoein m ON m.Company = ? AND m.RecNo = %4 JOIN Tbl_Acc_DefineTotal t ON t.Company = "
        "m.Company AND t.RecNo = m.RefTotal");
    const auto run = [&](const PerusalRequest &r, const QString &names, const QString &moein,
                         const QVariantList &tail) {
        QVariantList review;
        const QString sql = fPerusalSql(r, review);
        pExecSQL(insert.arg(table, names, sql, moein), QVariantList{Session.UserCode, Session.CompanyCode} +
                                                           review + QVariantList{Session.CompanyCode} + tail);
    };
    if (level != u"Formal") {
        run(request, QStringLiteral("'', ''"), QStringLiteral("r.RecNo"), {});
        return;
    }
    const QList<int> chosen = request.restrictions.value(QStringLiteral("Moein"));
    for (int moein : std::as_const(moeins)) {
        if (!chosen.isEmpty() && !chosen.contains(moein)) continue;
        PerusalRequest one = request;
        one.restrictions.insert(QStringLiteral("Moein"), {moein});
        run(one, QStringLiteral("r.Code, r.Name"), QStringLiteral("?"), {moein});
    }
}

int fFin6020AddAccounts(AccountLevel level, const QList<Fin6020Picked> &current, int element,
                        const QList<Fin6020Picked> &previous, int compareElement, int nature)
{
    TransactionScope work;
    int written = fAddRows(level, current, element, nature);
    if (compareElement) written += fAddRows(level, previous, compareElement, nature);
    work.commit();
    return written;
}

QString fFin6020AccountKey(AccountLevel level, const QString &code)
{
    const QVariantList key{Session.CompanyCode, code};
    return level == AccountLevel::Total
               ? fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineTotal WHERE Company = ? AND "
                                          "CodeTotal = ?"),
                           key)
           : level == AccountLevel::Moein
               ? fSqlValue(QStringLiteral(
                               "SELECT RecNo FROM Tbl_Acc_DefineMoein WHERE Company = ? AND CodeMoein = ?"),
                           key)
               : fSqlValue(QStringLiteral(
                               "SELECT RecNo FROM View_Acc_ListFormal WHERE Company = ? AND CodeFormal = ? "
                               "ORDER BY RecNo LIMIT 1"),
                           key);
}
