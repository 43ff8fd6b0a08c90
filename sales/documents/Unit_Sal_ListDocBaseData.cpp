#include "documents/Unit_Sal_ListDocBaseData.h"

#include "data/Session.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

int SaleListDocBase::fTakeCells(int process, int form, const QString &fiscalYear, const QString &customer,
                                const QList<Cell> &cells)
{
    if (cells.isEmpty()) return 0;
    QList<int> rows, services;
    for (const Cell &cell : cells) {
        rows << cell.first;
        services << cell.second;
    }
    const PgResult result = SaleDocumentsData::fCall(
        QStringLiteral("SELECT Sal.SP_AttributeServiceIntoBuffer(?, ?, ?, ?, ?::integer[], ?::integer[])"),
        QVariantList{process, form, fiscalYear, customer, fSqlIntArray(rows), fSqlIntArray(services)});
    return result.text(0, 0).toInt();
}

std::optional<SaleListDocBase::Columns> SaleListDocBase::fColumns(const QString &fiscalYear,
                                                                  const QString &customer)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT coalesce((SELECT jsonb_agg(k ORDER BY k) FROM (SELECT DISTINCT"
            " jsonb_object_keys(l.Attributes) AS k FROM Sal.Fun_AttributeServiceRows(?, ?) l) a),"
            " '[]')::text, coalesce((SELECT jsonb_agg(jsonb_build_array(s.RecNo, s.ServiceName)"
            " ORDER BY s.ServiceCode) FROM Sal.Tbl_DefineService s WHERE s.Company = ? AND"
            " s.RecNo::text IN (SELECT jsonb_object_keys(l.Services) FROM"
            " Sal.Fun_AttributeServiceRows(?, ?) l)), '[]')::text"),
        {fiscalYear, customer, Session.CompanyCode, fiscalYear, customer});
    if (!q.next()) return std::nullopt;
    Columns columns;
    for (const QJsonValue &attribute : QJsonDocument::fromJson(q.value(0).toString().toUtf8()).array())
        columns.attributes << attribute.toString();
    for (const QJsonValue &service : QJsonDocument::fromJson(q.value(1).toString().toUtf8()).array()) {
        const QJsonArray s = service.toArray();
        columns.services << IdName{s.at(0).toInt(), s.at(1).toString()};
    }
    return columns;
}

SqlStatement SaleListDocBase::fRows(const QString &fiscalYear, const QString &customer, const Columns &columns)
{
    QString sql = QStringLiteral(
        "SELECT l.DRecNo, l.RNObject, l.DocumentNo, l.DocumentDate, l.CodeCellar, l.NameCellar, "
        "l.CodeObject,"
        " l.NameObject, l.Value, l.Issuant, l.VoucherState, l.NameScruple, 0 AS Fix_Special_Count");
    QVariantList values;
    for (int i = 0; i < columns.attributes.size(); ++i) {
        sql += QStringLiteral(", l.Attributes ->> ? AS A%1").arg(i + 1);
        values << columns.attributes.at(i);
    }
    sql += QStringLiteral(", 0 AS Sal_Special_Count");
    for (const IdName &service : columns.services)
        sql += QStringLiteral(", CASE WHEN l.Services -> '%1' IS NOT NULL THEN 0 END AS S%1").arg(service.key);
    sql += QStringLiteral(" FROM Sal.Fun_AttributeServiceRows(?, ?) l");
    values << fiscalYear << customer;
    return {sql, values};
}
