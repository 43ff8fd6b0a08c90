#include "pricing/Unit_Sal_PriceToolsData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace SalePriceTools {

namespace {
Money fSalPriceToolsMoney(const QVariant &value)
{
    return Money::fromText(value.toString()).value_or(Money());
}
} // namespace

QString fBulkSql()
{
    return QStringLiteral(
        "SELECT RowKey, RowNo, DRecNo, ObjectCode, ObjectName, ScrupleName, OldRate, BaseRate, NewRate, "
        "Changed, "
        "Reason FROM Sal.SP_BulkSalePrice(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::numeric, ?, ?::numeric, ?, ?, "
        "?)");
}

QVariantList fBulkValues(const BulkTarget &target, const BulkChange &change, bool apply)
{
    return {Session.CompanyCode,
            target.recNo,
            target.scratch,
            target.startDate.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(target.startDate),
            target.valuta,
            target.center,
            target.method,
            target.process,
            change.decrease,
            change.percent,
            int(change.basis),
            change.amount.toString(),
            change.round,
            change.round && change.roundBase.isZero() ? QVariant(QMetaType(QMetaType::QString))
                                                      : QVariant(change.roundBase.toString()),
            change.roundMode,
            apply,
            target.store};
}

QList<BulkLine> fBulkChange(const BulkTarget &target, const BulkChange &change, bool apply)
{
    QList<BulkLine> lines;
    // One call, one statement: the preview is what the change writes.
    TransactionScope transaction;
    QSqlQuery q = fOpenQuery(fBulkSql(), fBulkValues(target, change, apply));
    while (q.next()) {
        BulkLine line;
        line.rowKey = q.value(0).toInt();
        line.row = q.value(1).toInt();
        line.dRecNo = q.value(2).toInt();
        line.objectCode = q.value(3).toString();
        line.objectName = q.value(4).toString();
        line.scrupleName = q.value(5).toString();
        line.oldRate = fSalPriceToolsMoney(q.value(6));
        line.baseRate = fSalPriceToolsMoney(q.value(7));
        line.newRate = fSalPriceToolsMoney(q.value(8));
        line.changed = q.value(9).toInt() == 1;
        line.reason = q.value(10).toString();
        lines << line;
    }
    transaction.commit();
    return lines;
}

QString fReportSql(const QString &from, const QString &to, bool last, int breakdown,
                   const QList<int> &statuses, bool pictures, const QString &extra,
                   const QVariantList &extraValues, QVariantList &values, bool store)
{
    values = {from, to, last, last ? breakdown : 0, fSqlIntArray(statuses), pictures, store};
    values << extraValues;
    QString sql = QStringLiteral(
        "SELECT * FROM Sal.Fun_SalePriceReport(?, ?, ?, ?, ?::integer[], ?, NULL, ?) T WHERE true");
    if (!extra.trimmed().isEmpty()) sql += QStringLiteral(" AND (") + extra + u')';
    return sql +
           QStringLiteral(" ORDER BY T.SortBreak, T.GroupCode, T.CodeObject, T.StartDate, T.DocumentNo, "
                          "T.RowNo, T.BarCode");
}

QList<QVariantMap> fImportRows(const QList<QVariantMap> &rows, bool apply, ImportLayout layout)
{
    QJsonArray array;
    for (const QVariantMap &row : rows)
        array.append(QJsonObject::fromVariantMap(row));
    QList<QVariantMap> refused;
    TransactionScope transaction;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT SheetRow, Reason FROM Sal.SP_ImportSalePriceRows(?, ?::jsonb, ?, ?)"),
        {Session.CompanyCode, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)), apply,
         layout == ImportLayout::Shop});
    while (q.next())
        refused << QVariantMap{{QStringLiteral("Row"), q.value(0)}, {QStringLiteral("Reason"), q.value(1)}};
    transaction.commit();
    return refused;
}

void pCopyToScratch(const QList<QVariantMap> &rows)
{
    // The server reads the keys as it folds the names of its columns.
    QJsonArray array;
    for (const QVariantMap &row : rows) {
        QJsonObject line;
        for (auto it = row.begin(); it != row.end(); ++it)
            line.insert(it.key().toLower(), QJsonValue::fromVariant(it.value()));
        array.append(line);
    }
    const QString user = QStringLiteral("coalesce(Main.Fun_SessionUser(), 0)");
    TransactionScope transaction;
    // The session's own scratch rows: another session of the same user keeps its declaration.
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_TempSalePrice WHERE Company = ? AND UserID = %1 AND "
                            "SessionPid = pg_backend_pid()")
                 .arg(user),
             {Session.CompanyCode});
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Sal.Tbl_TempSalePrice (Company, UserID, Row, DRecNo, KindOfService, RefObject, "
            "ObjectCode,"
            " ObjectName, RefScruple, ScrupleName, PriScruple, ForScruple, RefGroup, GroupName, RefCustomer,"
            " NameCustomer, LowQty, HighQty, Rate, IndexTypePrice, TypePrice, DIndexStatus, Status, UseRecNo,"
            " RNBarCode, BarCode, PricePercent, TechnicalSpecs)"
            " SELECT ?, %1, e.n::integer, 0, coalesce(r.KindOfService, 1), r.RefObject, r.CodeObject, "
            "r.NameObject,"
            " r.RefScruple, r.NameScruple, coalesce(o.RNScruple, v.RNScruple), o.RNSecScruple, "
            "r.RefGroupCustomer,"
            " left(r.CustomerGroupName, 100), r.RefCustomer, left(r.CustomerName, 100), r.LowQty, r.HighQty, "
            "r.Rate,"
            " coalesce(r.IndexTypePrice, 2),"
            " CASE WHEN r.IndexTypePrice = 1 THEN 'قطعي' ELSE 'غير قطعي' END, 1, 'موقت', 0, r.RNBarCode, "
            "r.BarCode, 0,"
            " o.TechnicalSpecs"
            " FROM jsonb_array_elements(?::jsonb) WITH ORDINALITY AS e(j, n)"
            " CROSS JOIN LATERAL jsonb_to_record(e.j) AS r(KindOfService smallint, RefObject integer,"
            " CodeObject varchar, NameObject varchar, RefScruple integer, NameScruple varchar,"
            " RefGroupCustomer integer, CustomerGroupName varchar, RefCustomer integer, CustomerName varchar,"
            " LowQty numeric, HighQty numeric, Rate numeric, IndexTypePrice smallint, RNBarCode integer,"
            " BarCode varchar)"
            " LEFT JOIN Tbl_Clr_DefineObject o ON coalesce(r.KindOfService, 1) = 1 AND o.Company = ? AND"
            " o.RecNo = r.RefObject"
            " LEFT JOIN Sal.Tbl_DefineService v ON r.KindOfService = 2 AND v.Company = ? AND v.RecNo = "
            "r.RefObject")
            .arg(user),
        {Session.CompanyCode, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)),
         Session.CompanyCode, Session.CompanyCode});
    transaction.commit();
}

} // namespace SalePriceTools
