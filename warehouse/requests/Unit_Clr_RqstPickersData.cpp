#include "requests/Unit_Clr_RqstPickersData.h"

#include "data/DataSet.h"
#include "data/Session.h"

#include <QSqlQuery>

namespace RqstPickers {
namespace {
Found fFindActive(const QString &sql, const QString &code)
{
    if (code.trimmed().isEmpty()) return {};
    QSqlQuery q = fOpenQuery(sql, {Session.CompanyCode, code.trimmed()});
    return q.next() ? Found{q.value(0).toInt(), q.value(1).toString()} : Found{};
}

// The row's fields from a query whose columns are RowItem's in order.
std::optional<RowItem> fRowItem(QSqlQuery &q, bool withBarcode)
{
    if (!q.next()) return std::nullopt;
    RowItem item{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5),
                 q.value(6), q.value(7), q.value(8), {},         {}};
    if (withBarcode) {
        item.barcodeKey = q.value(9);
        item.barcode = q.value(10);
    }
    return item;
}
} // namespace

Found fCostCenter(const QString &code)
{
    return fFindActive(
        QStringLiteral("SELECT RecNo, NameCostCenter FROM Tbl_Acc_DefineCostCenter WHERE Company = ? "
                       "AND CodeCostCenter = ? AND Active = 1"),
        code);
}

Found fProject(const QString &code)
{
    return fFindActive(
        QStringLiteral("SELECT RecNo, NameProject FROM Tbl_Acc_DefineProject WHERE Company = ? "
                       "AND CodeProject = ? AND Active = 1"),
        code);
}

QString fFormalKindsCondition()
{
    return QStringLiteral(" AND Active = 1 AND StateFormal = ANY (string_to_array(?, ',')::integer[])");
}

SqlStatement fItemUnitsCondition(int item)
{
    return {QStringLiteral(" AND RecNo IN (SELECT RNScruple FROM Tbl_Clr_DefineObject WHERE Company = ? "
                           "AND RecNo = ? UNION SELECT RNSecScruple FROM Tbl_Clr_DefineObject WHERE "
                           "Company = ? AND RecNo = ?)"),
            {Session.CompanyCode, item, Session.CompanyCode, item}};
}

SqlStatement fItemsCondition(int treaty)
{
    SqlStatement condition{QStringLiteral(" AND Active = 1"), {}};
    if (treaty != 0) {
        condition.sql += QStringLiteral(
            " AND RecNo IN (SELECT t.Item FROM dbo.Fun_Buy_TreatyItems(?) t WHERE t.Kind = 1)");
        condition.values << treaty;
    }
    return condition;
}

QString fItemsWithKindSource(int kindLength)
{
    return QStringLiteral(
               "(SELECT o.RecNo, o.Company, o.Active, o.CodeObject, o.TechnicalSpecs, o.NameObject, "
               "o.DesObject, k.NameKind FROM Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_DefineCellarKind k "
               "ON k.Company = o.Company AND k.CodeKind = left(o.CodeObject, %1)) items")
        .arg(kindLength);
}

std::optional<RowItem> fItemFields(const QString &code)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, o.RNScruple, s.NameScruple, o.RNScruple, "
            "o.RNSecScruple, o.Each, o.Equal FROM Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_DefineScruple s "
            "ON s.Company = o.Company AND s.RecNo = o.RNScruple "
            "WHERE o.Company = ? AND o.CodeObject = ? AND o.Active = 1"),
        {Session.CompanyCode, code});
    return fRowItem(q, false);
}

std::optional<RowItem> fServiceFields(const QString &code)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT v.RecNo, v.ServiceCode, v.ServiceName, v.RNScruple, s.NameScruple, v.RNScruple, "
            "0, 0, 0 FROM Sal.Tbl_DefineService v LEFT JOIN Tbl_Clr_DefineScruple s "
            "ON s.Company = v.Company AND s.RecNo = v.RNScruple "
            "WHERE v.Company = ? AND v.ServiceCode = ? AND v.Active = 1"),
        {Session.CompanyCode, code});
    return fRowItem(q, false);
}

std::optional<RowItem> fBarcodeFields(const QString &barcode)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, b.RNScruple, s.NameScruple, o.RNScruple, "
            "o.RNSecScruple, o.Each, o.Equal, b.RecNo, b.BarCode FROM Tbl_Clr_ObjectBarCode b "
            "JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject AND o.Active = 1 "
            "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = b.Company AND s.RecNo = b.RNScruple "
            "WHERE b.Company = ? AND b.BarCode = ?"),
        {Session.CompanyCode, barcode.trimmed()});
    return fRowItem(q, true);
}

SqlStatement fOpenRows(int base, int taker, const QString &date)
{
    return {QStringLiteral("SELECT * FROM Clr.Fun_BaseOpenRows(?, ?, ?)"), {base, taker, date}};
}

SqlStatement fTypedNumberRows(const QString &query, const QVariantList &values, const QString &number)
{
    SqlStatement narrowed{
        QStringLiteral("SELECT * FROM (%1) typed WHERE typed.DocumentNo::text = ?").arg(query), values};
    narrowed.values << number;
    return narrowed;
}

QList<QVariantMap> fStatementRows(const SqlStatement &statement)
{
    DataSet rows;
    rows.setSql(statement.sql, statement.values);
    rows.open();
    rows.fetchAll();
    QList<QVariantMap> found;
    const QStringList fields = rows.fieldNames();
    for (int row = 0; row < rows.recordCount(); ++row) {
        QVariantMap line;
        for (const QString &field : fields)
            line.insert(field.toLower(), rows.valueAt(row, field));
        found << line;
    }
    return found;
}
} // namespace RqstPickers
