#include "orders/Unit_Por_ProductionRequestData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

QList<PorItem> fPorItems()
{
    QList<PorItem> products;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT DISTINCT r.RNObject, r.KindOfService, v.CodeObject, v.NameObject "
                                  "FROM Tbl_Por_NewProductTree r JOIN Sal.View_ObjectsAndServicesNew v "
                                  "ON v.Company = r.Company AND v.RecNo = r.RNObject AND v.KindOfService "
                                  "= r.KindOfService WHERE r.Company = ? AND r.Parent = 0 ORDER BY 3"),
                   {Session.CompanyCode});
    while (q.next())
        products.append({QVariantList{q.value(0), q.value(1)},
                         q.value(2).toString() + QStringLiteral(" - ") + q.value(3).toString()});
    return products;
}

IdNames fPorOrderBases()
{
    return fIdNames(QStringLiteral("SELECT IndexBase, NameBase FROM dbo.Fun_Por_OrderBases(?)"),
                    {Session.CompanyCode});
}

QString fPorNextRequestNo()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT coalesce(max(RequestNo::bigint) FILTER (WHERE RequestNo ~ '^[0-9]{1,18}$'), 0) + 1 "
            "FROM Tbl_Por_HeadRequest WHERE Company = ? AND FiscalYear = ?"),
        {Session.CompanyCode, Session.FiscalYearStart});
    return q.next() ? q.value(0).toString() : QString();
}

bool fPorRequestNumbersAreWhole()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Por_HeadRequest WHERE Company = ? AND "
                                            "FiscalYear = ? AND RequestNo !~ '^[0-9]{1,18}$' LIMIT 1"),
                             {Session.CompanyCode, Session.FiscalYearStart});
    return !q.next();
}

void pOpenPorRequestList(DataSet &list, bool numeric)
{
    // As a number the field sorts as one, also when the grid sorts the rows it holds.
    list.setSql(
        QStringLiteral("SELECT RecNo, %1 AS RequestNo, RequestDate, RequestTitle, CASE Status WHEN 1 THEN "
                       "'درخواست' WHEN 2 THEN 'تکمیل نشده' WHEN 3 THEN 'تایید شده' END AS StatusName FROM "
                       "Tbl_Por_HeadRequest WHERE Company = ? AND FiscalYear = ? ORDER BY 2, RecNo")
            .arg(numeric ? QStringLiteral("RequestNo::bigint") : QStringLiteral("RequestNo")),
        {Session.CompanyCode, Session.FiscalYearStart});
    list.close();
    list.open();
}

SqlStatement fPorActiveTreeRoots()
{
    return {
        QStringLiteral("SELECT r.RNObject, r.KindOfService, v.ServiceName, v.CodeObject, v.NameObject, "
                       "v.TechnicalSpecs, r.MethodsCode, r.MethodsTitle FROM Tbl_Por_NewProductTree r JOIN "
                       "Sal.View_ObjectsAndServicesNew v ON v.Company = r.Company AND v.RecNo = r.RNObject "
                       "AND v.KindOfService = r.KindOfService WHERE r.Company = ? AND r.Parent = 0 AND "
                       "r.ProductStatus = 1 AND r.MethodsCode > 0 ORDER BY v.CodeObject, r.MethodsCode"),
        {Session.CompanyCode}};
}

SqlStatement fPorOrderBaseRows(int base, int request)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Por_BaseRows(?, ?, ?) WHERE Debris > 0"),
            {Session.CompanyCode, base, request}};
}

std::optional<PorOrder> fPorOrder(int recNo)
{
    const QVariant version = fRecordVersion(QStringLiteral("por.request"), {QString::number(recNo)});
    QSqlQuery head = fOpenQuery(QStringLiteral("SELECT RequestNo, RequestDate, RequestTitle, Description, "
                                               "coalesce(IndexAdvert, 1000) FROM Tbl_Por_HeadRequest WHERE "
                                               "Company = ? AND RecNo = ?"),
                                {Session.CompanyCode, recNo});
    if (!head.next()) return std::nullopt;
    PorOrder order{.recNo = recNo,
                   .number = head.value(0).toString(),
                   .date = head.value(1).toString(),
                   .title = head.value(2).toString(),
                   .description = head.value(3).toString(),
                   .base = head.value(4).toInt(),
                   .rows = {},
                   .version = version};
    QSqlQuery rows = fOpenQuery(
        QStringLiteral("SELECT d.DRecNo, d.RNObject, d.KindOfService, coalesce(v.CodeObject || ' - ' || "
                       "v.NameObject, d.CodeObject), d.MethodsCode, trim_scale(d.RequestValue), "
                       "trim_scale(d.ConfirmedValue), d.ConfirmedDate, d.RecNoAdvert, d.AdvertNo FROM "
                       "Tbl_Por_DetailRequest d LEFT JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = "
                       "d.Company AND v.RecNo = d.RNObject AND v.KindOfService = d.KindOfService WHERE "
                       "d.Company = ? AND d.RefRecNo = ? ORDER BY d.DRecNo"),
        {Session.CompanyCode, recNo});
    while (rows.next())
        order.rows.append({.key = rows.value(0).toInt(),
                           .product = QVariantList{rows.value(1), rows.value(2)},
                           .name = rows.value(3).toString(),
                           .method = rows.value(4).toInt(),
                           .requested = rows.value(5).toString(),
                           .confirmed = rows.value(6).toString(),
                           .confirmedDate = rows.value(7).toString().trimmed(),
                           .baseRow = rows.value(8),
                           .baseNo = rows.value(9)});
    return order;
}

namespace {
QVariantList fRequestArguments(const PorOrder &order, const QJsonArray &rows)
{
    return {Session.CompanyCode,
            order.recNo,
            Session.FiscalYearStart,
            order.number,
            order.date,
            order.title,
            order.description,
            order.base,
            QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)),
            order.version};
}
} // namespace

int fPorSaveRequest(const PorOrder &order)
{
    QJsonArray rows;
    for (const PorOrderRow &row : order.rows) {
        const bool isConfirmed = row.confirmed.toDouble() > 0;
        rows.append(
            QJsonObject{{QStringLiteral("DRecNo"), row.key},
                        {QStringLiteral("RNObject"), row.product.value(0).toInt()},
                        {QStringLiteral("KindOfService"), row.product.value(1).toInt()},
                        {QStringLiteral("MethodsCode"), row.method},
                        {QStringLiteral("RequestValue"), row.requested},
                        {QStringLiteral("ConfirmedValue"), row.confirmed},
                        {QStringLiteral("ConfirmedDate"), isConfirmed ? row.confirmedDate : QString()},
                        {QStringLiteral("Status"),
                         int(isConfirmed ? RequestStatus::Confirmed : RequestStatus::Requested)},
                        {QStringLiteral("RecNoAdvert"),
                         row.baseRow.toInt() > 0 ? QJsonValue(row.baseRow.toInt()) : QJsonValue()}});
    }
    return fPorCall(QStringLiteral("SELECT dbo.SP_Por_SaveRequest(?, ?, ?, ?, ?, ?, ?, ?, ?::jsonb, ?)"),
                    fRequestArguments(order, rows))
        .toInt();
}

void pPorDeleteRequestWithRows(const PorOrder &order)
{
    // One statement: the rows go by the save's own rules, then the order, or neither.
    QVariantList values{Session.CompanyCode};
    values << fRequestArguments(order, {});
    fPorCall(
        QStringLiteral("SELECT dbo.SP_Por_DeleteRequest(?, dbo.SP_Por_SaveRequest(?, ?, ?, ?, ?, ?, ?, ?, "
                       "?::jsonb, ?))"),
        values);
}
