#include "documents/Unit_Sal_ImportDocumentsData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace SaleImport {
Outcome fSaveRows(const QString &statement, QVariantList values, const QList<QVariantMap> &rows,
                  const QString &origin)
{
    QJsonArray array;
    for (const QVariantMap &row : rows)
        array.append(QJsonObject::fromVariantMap(row));
    values << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)) << origin;
    TransactionScope transaction;
    QSqlQuery q = fOpenQuery(statement, values);
    Outcome outcome;
    if (q.next()) {
        const QJsonObject result = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
        for (const QJsonValue &saved : result.value(QStringLiteral("saved")).toArray())
            outcome.saved << saved.toObject().value(QStringLiteral("recno")).toInt();
        for (const QJsonValue &refused : result.value(QStringLiteral("errors")).toArray())
            outcome.refused << refused.toObject().toVariantMap();
        for (const QJsonValue &skipped : result.value(QStringLiteral("skipped")).toArray())
            outcome.skipped << skipped.toObject().toVariantMap();
    }
    transaction.commit();
    return outcome;
}

Outcome fImport(int process, int form, const QList<QVariantMap> &rows, const QString &origin)
{
    return fSaveRows(QStringLiteral("SELECT Sal.SP_SaveDocumentFromExcell(?, ?, ?, ?::jsonb, ?)"),
                     {process, form, Session.FiscalYearStart}, rows, origin);
}
} // namespace SaleImport

namespace SaleTransfer {
QJsonArray fDocumentRows(const QList<int> &recNos)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Sal.Fun_TransferDocuments(?::integer[])"), {fSqlIntArray(recNos)});
    return q.next() ? QJsonDocument::fromJson(q.value(0).toString().toUtf8()).array() : QJsonArray();
}
} // namespace SaleTransfer
