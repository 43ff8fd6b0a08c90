#include "common/Unit_Buy_DocumentMoeinData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QSqlQuery>

namespace {
QString fBuyAccountNameOf(const QString &sql, const QVariantList &values)
{
    if (values.last().toString().trimmed().isEmpty()) return {};
    try {
        return fSqlValue(sql, values);
    } catch (const SqlError &) {
        // A name is an aid; the row stands without it.
        return {};
    }
}
} // namespace

QList<QVariantMap> fBuyAssignMoeinRows(const QString &function, const QList<int> &recNos)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT RecNo, Assigned, Refusal FROM %1(?::integer[])").arg(function),
        {fSqlIntArray(recNos)});
    QList<QVariantMap> rows;
    for (int i = 0; i < result.rows(); ++i)
        rows.append({{QStringLiteral("RecNo"), result.text(i, 0).toInt()},
                     {QStringLiteral("Assigned"), result.text(i, 1).toInt()},
                     {QStringLiteral("Refusal"), result.text(i, 2)}});
    return rows;
}

BuyAccountNames fBuyAccountNames(const QString &moeinCode, const QString &formalCode,
                                 const QString &costCenterCode, const QString &projectCode)
{
    const QVariant company = Session.CompanyCode;
    const QString &code = moeinCode;
    BuyAccountNames names;
    names.group =
        Session.AccLenGroup > 0 && code.size() >= Session.AccLenGroup
            ? fBuyAccountNameOf(
                  QStringLiteral(
                      "SELECT NameGroup FROM Tbl_Acc_DefineGroup WHERE Company = ? AND CodeGroup = ?"),
                  {company, code.left(Session.AccLenGroup)})
            : QString();
    names.total =
        Session.AccLenTotal > 0 && code.size() >= Session.AccLenTotal
            ? fBuyAccountNameOf(
                  QStringLiteral(
                      "SELECT NameTotal FROM Tbl_Acc_DefineTotal WHERE Company = ? AND CodeTotal = ?"),
                  {company, code.left(Session.AccLenTotal)})
            : QString();
    names.moein = fBuyAccountNameOf(
        QStringLiteral("SELECT NameMoein FROM Tbl_Acc_DefineMoein WHERE Company = ? AND CodeMoein = ?"),
        {company, code});
    names.formal = fBuyAccountNameOf(
        QStringLiteral(
            "SELECT NameFormal FROM View_Acc_ListFormal WHERE Company = ? AND CodeFormal = ? LIMIT 1"),
        {company, formalCode});
    names.costCenter = fBuyAccountNameOf(
        QStringLiteral(
            "SELECT NameCostCenter FROM Tbl_Acc_DefineCostCenter WHERE Company = ? AND CodeCostCenter = ?"),
        {company, costCenterCode});
    names.project = fBuyAccountNameOf(
        QStringLiteral("SELECT NameProject FROM Tbl_Acc_DefineProject WHERE Company = ? AND CodeProject = ?"),
        {company, projectCode});
    return names;
}

BuyMoeinFound fBuyMoeinByCode(const QString &code)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT RecNo, CodeMoein FROM Tbl_Acc_DefineMoein WHERE Company = ? AND CodeMoein = ?"),
        {Session.CompanyCode, code});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toString()};
}
