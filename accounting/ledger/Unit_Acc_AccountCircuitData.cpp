#include "ledger/Unit_Acc_AccountCircuitData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace {
// The levels of the review with their restriction argument and description prefix.
struct CircuitLevel
{
    const char *key;
    const char *restriction;
    const char *prefix;
};
const CircuitLevel CircuitLevels[] = {{"Group", "p_groups", "گروه:"},
                                      {"Total", "p_totals", "کل:"},
                                      {"Moein", "p_moeins", "معين:"},
                                      {"Formal", "p_formals", "تفضيلي:"},
                                      {"CostCenter", "p_cost_centres", "مركز مسئوليت:"},
                                      {"Project", "p_projects", "فعالیت:"},
                                      {"Valuta", "p_valutas", "ارز:"},
                                      {"Arm", "p_arms", "شعبه:"},
                                      {"GroupFormal", "p_group_formals", "گروه تفضیلی:"},
                                      {"GroupCostFormal", "p_group_cost_formals", "گروه مرکز مسئولیت:"},
                                      {"GroupProject", "p_group_projects", "گروه فعالیت:"},
                                      {"Company", "p_companies", "شرکت:"}};
// The review's voucher filter, passed on as it is.
const char *const CircuitFilterArguments[] = {"p_states", "p_species", "p_issuers", "p_adverts"};
const char *const CircuitTextArguments[] = {"p_start_date",   "p_end_date",      "p_end_year",
                                            "p_start_year",   "p_document_date", "p_date_detection",
                                            "p_no_detection", "p_des",           "p_advert_year"};
const char *const CircuitNumberArguments[] = {"p_start_no", "p_end_no"};
const char *const CircuitFlagArguments[] = {
    "p_no_zero",     "p_openings",    "p_closings",      "p_close_account", "p_balance_sheet",
    "p_profit_loss", "p_off_balance", "p_start_balance", "p_budget",        "p_payroll",
    "p_book_total",  "p_budget_all",  "p_analysis",      "p_adjustments"};

QList<int> fCircuitIntegers(const QVariantList &values)
{
    QList<int> list;
    for (const QVariant &v : values)
        list << v.toInt();
    return list;
}

// The user's rows; the turnover function writes them under the session's own user id.
QString fCircuitUserRows(const TCircuitLedger &ledger)
{
    return QStringLiteral(
               "FROM %1 WHERE Company = ? AND UserID = COALESCE((SELECT Main.Fun_SessionUserID(?)), 0)")
        .arg(ledger.rows);
}

// The ledger's own columns in a list of selected columns.
QString fCircuitOwnColumns(const TCircuitLedger &ledger)
{
    QString list;
    for (const auto &column : ledger.leading + ledger.trailing)
        list += QStringLiteral(", ") + column.first;
    return list;
}
} // namespace

QString fCircuitCall(const QString &function, const QVariantMap &request, int recNo, QVariantList &values)
{
    const QString level = request.value(QStringLiteral("p_level")).toString();
    const CircuitLevel *found = nullptr;
    for (const CircuitLevel &l : CircuitLevels)
        if (level == QLatin1String(l.key)) found = &l;
    if (!found) return {};
    // Only names written here reach the statement; the request gives values.
    QString sql = QStringLiteral("SELECT %1(?, ?, ?").arg(function);
    values = {Session.CompanyCode, level, request.value(QStringLiteral("p_by_date"), true).toBool()};
    for (const CircuitLevel &l : CircuitLevels) {
        const QString name = QLatin1String(l.restriction);
        const QList<int> list =
            &l == found ? QList<int>{recNo} : fCircuitIntegers(request.value(name).toList());
        if (list.isEmpty()) continue;
        sql += QStringLiteral(", %1 => ?::integer[]").arg(name);
        values << fSqlIntArray(list);
    }
    for (const char *name : CircuitFilterArguments)
        if (request.contains(QLatin1String(name))) {
            sql += QStringLiteral(", %1 => ?::integer[]").arg(QLatin1String(name));
            values << fSqlIntArray(fCircuitIntegers(request.value(QLatin1String(name)).toList()));
        }
    for (const char *name : CircuitTextArguments)
        if (request.contains(QLatin1String(name))) {
            sql += QStringLiteral(", %1 => ?::varchar").arg(QLatin1String(name));
            values << request.value(QLatin1String(name)).toString();
        }
    for (const char *name : CircuitNumberArguments)
        if (request.contains(QLatin1String(name))) {
            sql += QStringLiteral(", %1 => ?::integer").arg(QLatin1String(name));
            values << request.value(QLatin1String(name)).toInt();
        }
    for (const char *name : CircuitFlagArguments)
        if (request.contains(QLatin1String(name))) {
            sql += QStringLiteral(", %1 => ?::boolean").arg(QLatin1String(name));
            values << request.value(QLatin1String(name)).toBool();
        }
    return sql + u')';
}

QString fCircuitPrefix(const QString &level)
{
    for (const CircuitLevel &l : CircuitLevels)
        if (level == QLatin1String(l.key)) return QString::fromUtf8(l.prefix);
    return {};
}

void pAccRunCircuit(const QString &sql, const QVariantList &values)
{
    fOpenQuery(sql, values);
}

SqlStatement fAccCircuitRows(const TCircuitLedger &ledger)
{
    return {QStringLiteral("SELECT * ") + fCircuitUserRows(ledger),
            {Session.CompanyCode, Session.CompanyCode}};
}

QHash<int, int> fAccCircuitBudgetMarks(const TCircuitLedger &ledger)
{
    QSqlQuery marks =
        fOpenQuery(QStringLiteral("SELECT DRecNo, BudgetReporting ") + fCircuitUserRows(ledger) +
                       QStringLiteral(" AND BudgetReporting IS NOT NULL"),
                   {Session.CompanyCode, Session.CompanyCode});
    QHash<int, int> read;
    while (marks.next())
        read.insert(marks.value(0).toInt(), marks.value(1).toInt());
    return read;
}

void pAccSortCircuit(const TCircuitLedger &ledger, const QString &column, bool descending)
{
    fOpenQuery(QStringLiteral("SELECT %1(?, ?, ?)").arg(ledger.sortFunction),
               {Session.CompanyCode, column, descending});
}

void pAccSaveBudgetMarks(const QString &read)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_SaveBudgetMarks(?, ?::jsonb)"), {Session.CompanyCode, read});
}

SqlStatement fAccCircuitExport(const TCircuitLedger &ledger, const QString &title, const QString &code,
                               const QString &name, bool partial, const QList<int> &rows, int notice)
{
    const QString balance = partial ? QStringLiteral("0 * ") : QString();
    return {QStringLiteral(
                "SELECT DocumentNo, Row, AdvertNo, DocumentDate, DaysNo, NameDocumentSpecies, NameArm, "
                "?::varchar AS Title, CodeMoein, NameMoein, CodeFormal, NameFormal, CodeProject, "
                "NameProject, "
                "CodeCostCenter, NameCostCenter, Des, Debtor, Creditor, VDebtor, VCreditor, Build, "
                "%1DebrisDebtor AS DebrisDebtor, %1DebrisCreditor AS DebrisCreditor, "
                "%1DebrisVDebtor AS DebrisVDebtor, %1DebrisVCreditor AS DebrisVCreditor, DateDetection, "
                "NoDetection, ?::varchar AS Code, ?::varchar AS Name%3 %2 AND (NOT ? OR AutoNumber = ANY "
                "(?::integer[])) AND (? NOT IN (1, 3) OR Debtor <> 0) AND (? NOT IN (2, 3) OR Creditor <> 0) "
                "ORDER BY Seq")
                .arg(balance, fCircuitUserRows(ledger), fCircuitOwnColumns(ledger)),
            {title, code, name, Session.CompanyCode, Session.CompanyCode, partial, fSqlIntArray(rows), notice,
             notice}};
}
