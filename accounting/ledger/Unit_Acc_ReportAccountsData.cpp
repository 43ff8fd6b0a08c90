#include "ledger/Unit_Acc_ReportAccountsData.h"

#include "data/Session.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
QString fReportAccountsVoucherStates()
{
    return QStringLiteral(" And DocumentStateNo In (2,3,4)");
}

// The shown columns that the search looks through. The letters the database may hold in either form
// (Persian or Arabic yeh and kaf) are compared in one form.
const QString ReportAccountsSearched = QStringLiteral(
    "translate(lower(concat_ws('|', Row, NoDetection, DateDetection, NameGroup, NameTotal, CodeMoein, "
    "NameMoein, CodeFormal, NameFormal, NameCostCenter, NameProject, Des)), 'یکى', 'يكي')");

QString fReportAccountsJsonTexts(const QStringList &texts)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}
} // namespace

QString fReportAccountsCall(const TReportAccountsFilter &filter, QVariantList *values)
{
    // Only argument names written here reach the statement; the filter gives values.
    QString sql = QStringLiteral("SELECT Acc.Sp_ReportAccounts(?, ?, ?");
    *values = {Session.CompanyCode, filter.beginDate, filter.endDate};
    const auto integers = [&](const char *name, const QList<int> &list) {
        if (list.isEmpty()) return;
        sql += QStringLiteral(", %1 => ?::integer[]").arg(QLatin1String(name));
        *values << fSqlIntArray(list);
    };
    const auto scalar = [&](const char *name, const char *type, const QVariant &value) {
        if (!value.isValid() || value.toString().isEmpty()) return;
        sql += QStringLiteral(", %1 => ?::%2").arg(QLatin1String(name), QLatin1String(type));
        *values << value.toString();
    };
    const auto codes = [&](const char *name, const QStringList &list) {
        if (list.isEmpty()) return;
        sql += QStringLiteral(", %1 => ARRAY(SELECT jsonb_array_elements_text(?::jsonb))::varchar[]")
                   .arg(QLatin1String(name));
        *values << fReportAccountsJsonTexts(list);
    };
    integers("p_advert_nos", filter.advertNos);
    integers("p_states", filter.states);
    integers("p_species", filter.species);
    scalar("p_document_from", "varchar", filter.documentFrom);
    scalar("p_document_to", "varchar", filter.documentTo);
    scalar("p_des", "text", filter.des);
    scalar("p_debtor_from", "numeric", filter.debtorFrom);
    scalar("p_debtor_to", "numeric", filter.debtorTo);
    scalar("p_creditor_from", "numeric", filter.creditorFrom);
    scalar("p_creditor_to", "numeric", filter.creditorTo);
    codes("p_groups", filter.groups);
    codes("p_totals", filter.totals);
    codes("p_moeins", filter.moeins);
    codes("p_formals", filter.formals);
    codes("p_cost_centres", filter.costCentres);
    codes("p_projects", filter.projects);
    return sql + u')';
}

SqlStatement fAccReportAccountsSource(const QString &search)
{
    return {QStringLiteral("FROM Tbl_Acc_TempReportAccounts WHERE Company = ? AND UserID = "
                           "COALESCE((SELECT Main.Fun_SessionUserID(?)), 0) AND (?::text = '' OR strpos(") +
                ReportAccountsSearched +
                QStringLiteral(", translate(lower(?::text), 'یکى', 'يكي')) > 0) ORDER BY Seq"),
            {Session.CompanyCode, Session.CompanyCode, search, search}};
}

SqlStatement fAccReportAccountsRows(const QString &search)
{
    SqlStatement rows = fAccReportAccountsSource(search);
    rows.sql.prepend(QStringLiteral("SELECT * "));
    return rows;
}

QString fAccReportYearVouchersCondition()
{
    return QStringLiteral(" And FiscalYear = ?") + fReportAccountsVoucherStates();
}

QString fAccReportPeriodVouchersCondition()
{
    return QStringLiteral(" And DocumentDate Between ? And ?") + fReportAccountsVoucherStates();
}
