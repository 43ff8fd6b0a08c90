#include "ledger/Unit_Acc_AccountPerusalData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace {
// The engine's restriction argument of each level.
const QList<QPair<QString, QString>> PerusalRestrictionArguments{{"Group", "p_groups"},
                                                                 {"Total", "p_totals"},
                                                                 {"Moein", "p_moeins"},
                                                                 {"Formal", "p_formals"},
                                                                 {"CostCenter", "p_cost_centres"},
                                                                 {"Project", "p_projects"},
                                                                 {"Valuta", "p_valutas"},
                                                                 {"Arm", "p_arms"},
                                                                 {"Company", "p_companies"},
                                                                 {"GroupFormal", "p_group_formals"},
                                                                 {"GroupCostFormal", "p_group_cost_formals"},
                                                                 {"GroupProject", "p_group_projects"}};

// An integer array as the server reads it; null for none.
QVariant fPerusalArray(const QList<int> &values)
{
    if (values.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    QStringList items;
    for (int v : values)
        items << QString::number(v);
    return QStringLiteral("{%1}").arg(items.join(u','));
}

// The record numbers the codes of a chart level name in the session's company (a detail code of several
// kinds names each of them).
QList<int> fPerusalCodeRecNos(const QString &level, const QStringList &codes, int chart)
{
    static const QMap<QString, QPair<const char *, const char *>> tables{
        {"Group", {"Tbl_Acc_DefineGroup", "CodeGroup"}},
        {"Total", {"Tbl_Acc_DefineTotal", "CodeTotal"}},
        {"Moein", {"Tbl_Acc_DefineMoein", "CodeMoein"}},
        {"Formal", {"View_Acc_ListFormal", "CodeFormal"}},
        {"CostCenter", {"Tbl_Acc_DefineCostCenter", "CodeCostCenter"}},
        {"Project", {"Tbl_Acc_DefineProject", "CodeProject"}},
        {"Arm", {"Tbl_Main_DefineArm", "RecNo::text"}}};
    const auto table = tables.value(level);
    QList<int> recNos;
    if (!table.first) return recNos;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo FROM %1 WHERE Company = ? AND %2 = ANY (?::text[]) "
                                            "ORDER BY RecNo")
                                 .arg(QLatin1String(table.first), QLatin1String(table.second)),
                             {chart ? chart : Session.CompanyCode, fSqlTextArray(codes)});
    while (q.next())
        recNos << q.value(0).toInt();
    return recNos;
}

// The voucher headers of the companies in a fiscal year that keep a review's period in step.
QString fPerusalVoucherRange(const QString &headTable)
{
    return QStringLiteral("FROM %1 WHERE Company = ANY (?::integer[]) AND FiscalYear = ? "
                          "AND DocumentStateNo >= 1 AND ")
        .arg(headTable);
}
} // namespace

const QList<QPair<QString, QString>> &fPerusalRestrictionArguments()
{
    return PerusalRestrictionArguments;
}

// The engine's arguments of the lines' filter.
QList<QPair<const char *, QString>> fPerusalLineFilterArguments(const PerusalRequest &request)
{
    return {{"p_document_date", request.documentDate},
            {"p_date_detection", request.dateDetection},
            {"p_no_detection", request.noDetection},
            {"p_des", request.des},
            {"p_advert_year", request.advertYear}};
}

QStringList fPerusalArguments(const PerusalRequest &request, QVariantList &values)
{
    QStringList arguments{QStringLiteral("p_company => ?"), QStringLiteral("p_level => ?"),
                          QStringLiteral("p_by_date => ?")};
    values << Session.CompanyCode << request.level << request.byDate;
    if (request.byDate) {
        arguments << QStringLiteral("p_start_date => ?") << QStringLiteral("p_end_date => ?");
        values << request.startDate << request.endDate;
    } else {
        arguments << QStringLiteral("p_end_year => ?") << QStringLiteral("p_start_no => ?")
                  << QStringLiteral("p_end_no => ?");
        values << request.endYear << request.startNo << request.endNo;
    }
    for (const auto &[level, argument] : PerusalRestrictionArguments)
        if (request.restrictions.contains(level)) {
            arguments << argument + QStringLiteral(" => ?::integer[]");
            values << fPerusalArray(request.restrictions.value(level));
        }
    const QList<QPair<const char *, bool>> flags{{"p_no_zero", request.noZero},
                                                 {"p_turnover_only", request.turnoverOnly},
                                                 {"p_openings", request.openingsAndClosings},
                                                 {"p_closings", request.openingsAndClosings},
                                                 {"p_close_account", request.closeAccount},
                                                 {"p_balance_sheet", request.balanceSheet},
                                                 {"p_profit_loss", request.profitLoss},
                                                 {"p_off_balance", request.offBalance},
                                                 {"p_start_balance", request.startBalance}};
    for (const auto &[name, on] : flags) {
        arguments << QLatin1String(name) + QStringLiteral(" => ?");
        values << on;
    }
    // The variants' own switches, only where they are on.
    for (const auto &[name, on] :
         {std::pair{"p_budget", request.budget}, std::pair{"p_payroll", request.payroll},
          std::pair{"p_adjustments", request.adjustments}})
        if (on) arguments << QLatin1String(name) + QStringLiteral(" => true");
    const QList<QPair<const char *, QList<int>>> filter{{"p_states", request.states},
                                                        {"p_species", request.species},
                                                        {"p_issuers", request.issuers},
                                                        {"p_adverts", request.adverts}};
    for (const auto &[name, list] : filter)
        if (!list.isEmpty()) {
            arguments << QLatin1String(name) + QStringLiteral(" => ?::integer[]");
            values << fPerusalArray(list);
        }
    if (request.bookTotal) {
        arguments << QStringLiteral("p_book_total => true") << QStringLiteral("p_start_year => ?");
        values << request.startYear;
    }
    for (const auto &[name, text] : fPerusalLineFilterArguments(request))
        if (!text.isEmpty()) {
            arguments << QLatin1String(name) + QStringLiteral(" => ?::varchar");
            values << text;
        }
    return arguments;
}

QString fPerusalSql(const PerusalRequest &request, QVariantList &values)
{
    values.clear();
    return QStringLiteral("SELECT * FROM dbo.SP_Acc_AccountPerusal(%1)")
        .arg(fPerusalArguments(request, values).join(QStringLiteral(", ")));
}

bool PerusalSpecialFilter::isEmpty() const
{
    if (!adverts.isEmpty() || !issuers.isEmpty() || !species.isEmpty() || !documentDate.isEmpty() ||
        !dateDetection.isEmpty() || !noDetection.isEmpty() || !des.isEmpty())
        return false;
    for (const QStringList &c : codes)
        if (!c.isEmpty()) return false;
    return true;
}

void pApplySpecialFilter(PerusalRequest &request, const PerusalSpecialFilter &filter)
{
    // Kept within what the request already holds; none in common is a number no voucher has.
    const auto narrow = [](QList<int> &held, const QList<int> &chosen) {
        if (chosen.isEmpty()) return;
        QList<int> kept;
        for (int v : chosen)
            if (held.isEmpty() || held.contains(v)) kept << v;
        held = kept.isEmpty() ? QList<int>{-1} : kept;
    };
    if (!filter.adverts.isEmpty()) {
        narrow(request.adverts, filter.adverts);
        // The picked vouchers are the session year's: another year's of the same number are not.
        request.advertYear = Session.FiscalYearStart;
    }
    narrow(request.issuers, filter.issuers);
    narrow(request.species, filter.species);
    request.documentDate = filter.documentDate;
    request.dateDetection = filter.dateDetection;
    request.noDetection = filter.noDetection;
    request.des = filter.des;
    const QMap<QString, QList<int>> named = fSpecialFilterRecNos(filter);
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        QList<int> kept = it.value();
        if (request.restrictions.contains(it.key())) {
            const QList<int> drilled = request.restrictions.value(it.key());
            kept.removeIf([&](int r) { return !drilled.contains(r); });
        }
        request.restrictions.insert(it.key(), kept.isEmpty() ? QList<int>{0} : kept);
    }
}

QMap<QString, QList<int>> fSpecialFilterRecNos(const PerusalSpecialFilter &filter)
{
    QMap<QString, QList<int>> named;
    for (auto it = filter.codes.cbegin(); it != filter.codes.cend(); ++it) {
        if (it.value().isEmpty()) continue;
        const QList<int> recNos = fPerusalCodeRecNos(it.key(), it.value(), filter.chart);
        // A code that names nothing keeps nothing: 0 is no record number.
        named.insert(it.key(), recNos.isEmpty() ? QList<int>{0} : recNos);
    }
    return named;
}

void pOpenPerusal(DataSet &rows, const PerusalRequest &request)
{
    QVariantList values;
    QString sql = fPerusalSql(request, values);
    // Payroll mode's hours and minutes: no voucher line carries them, so they are 0.
    if (request.payroll)
        sql = QStringLiteral("SELECT r.*, 0 AS Hour, 0 AS M FROM (%1) r ORDER BY r.Code, r.RecNo").arg(sql);
    rows.close();
    rows.setSql(sql, values);
    rows.open();
}

SqlStatement fAccPerusalYears()
{
    return {QStringLiteral("SELECT FiscalYear, StartFiscalYear, EndFiscalYear FROM Tbl_Main_DefineFiscalYear"
                           " WHERE Company = ? ORDER BY StartFiscalYear"),
            {Session.CompanyCode}};
}

bool fAccUsesValuta()
{
    return fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineMoein WHERE Company = ? AND "
                                    "Active = 1 AND Formal LIKE '%{8}%'"),
                     {Session.CompanyCode})
               .toInt() > 0;
}

QString fAccArmCount()
{
    return fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineArm WHERE Company = ?"),
                     {Session.CompanyCode});
}

QString fAccFilterUsersSource()
{
    return QStringLiteral("(SELECT Company, UserID, UserName FROM Tbl_Main_DefineUser) U");
}

QList<PerusalVoucher> fAccFilterVouchers(const QString &headTable, const QList<int> &companies,
                                         const QString &startDate, const QString &endDate)
{
    // The header table is one of two fixed names, never a typed text.
    const QString heads = headTable == QLatin1String("Tbl_Arm_HeadDocumentAccounting")
                              ? headTable
                              : QStringLiteral("Tbl_Acc_HeadDocumentAccounting");
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT h.AdvertNo, y.FiscalYear, h.DocumentNo, h.DocumentDate FROM "
            "%1 h LEFT JOIN Tbl_Main_DefineFiscalYear y ON y.Company = "
            "h.Company AND y.StartFiscalYear = h.FiscalYear WHERE h.Company = ANY (?::integer[]) AND "
            "h.FiscalYear = ? AND h.DocumentStateNo IN (2, 3, 4) AND h.DocumentDate BETWEEN ? AND ? ORDER BY "
            "h.DocumentNo")
            .arg(heads),
        {fSqlIntArray(companies.isEmpty() ? QList<int>{Session.CompanyCode} : companies),
         Session.FiscalYearStart, startDate, endDate});
    QList<PerusalVoucher> vouchers;
    while (q.next())
        vouchers.append({q.value(0).toInt(), q.value(0).toString(), q.value(1).toString(),
                         q.value(2).toString(), q.value(3).toString()});
    return vouchers;
}

QString fAccFirstVoucherNo(const QString &headTable, const QList<int> &companies, const QString &year,
                           const QString &date)
{
    return fSqlValue(QStringLiteral("SELECT COALESCE(min(DocumentNo), 0) ") +
                         fPerusalVoucherRange(headTable) + QStringLiteral("DocumentDate >= ?"),
                     {fSqlIntArray(companies), year, date});
}

QString fAccLastVoucherNo(const QString &headTable, const QList<int> &companies, const QString &year,
                          const QString &date)
{
    return fSqlValue(QStringLiteral("SELECT COALESCE(max(DocumentNo), 0) ") +
                         fPerusalVoucherRange(headTable) + QStringLiteral("DocumentDate <= ?"),
                     {fSqlIntArray(companies), year, date});
}

QString fAccFirstVoucherDate(const QString &headTable, const QList<int> &companies, const QString &year,
                             int documentNo)
{
    return fSqlValue(QStringLiteral("SELECT DocumentDate ") + fPerusalVoucherRange(headTable) +
                         QStringLiteral("DocumentNo >= ? ORDER BY DocumentNo LIMIT 1"),
                     {fSqlIntArray(companies), year, documentNo});
}

QString fAccLastVoucherDate(const QString &headTable, const QList<int> &companies, const QString &year,
                            int documentNo)
{
    return fSqlValue(QStringLiteral("SELECT DocumentDate ") + fPerusalVoucherRange(headTable) +
                         QStringLiteral("DocumentNo <= ? ORDER BY DocumentNo DESC LIMIT 1"),
                     {fSqlIntArray(companies), year, documentNo});
}

QString fAccMoeinKinds(int moein)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT COALESCE(Formal, '') FROM Tbl_Acc_DefineMoein WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, moein});
}

QString fAccPerusalRowsAmong(const QString &rows, const QList<int> &keys)
{
    QStringList ids;
    for (int key : keys)
        ids << QString::number(key);
    return rows + QStringLiteral(" WHERE RecNo IN (%1)").arg(ids.join(u','));
}

QString fAccPerusalChartSql(const QString &rows, const QList<int> &keys)
{
    return keys.isEmpty() ? rows + QStringLiteral(" WHERE true") : fAccPerusalRowsAmong(rows, keys);
}
