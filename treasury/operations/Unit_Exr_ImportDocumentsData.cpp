#include "operations/Unit_Exr_ImportDocumentsData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

QList<ExrImportRefusal> fExrImportDocuments(int IndexDocument, const QList<QVariantMap> &rows)
{
    QJsonArray array;
    for (const QVariantMap &row : rows)
        array << QJsonObject::fromVariantMap(row);
    QList<ExrImportRefusal> refused;
    TransactionScope transaction;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RowNo, DocumentNo, DocumentDate, Address FROM "
                                            "Exr.SP_SaveDocumentFromExcell(?, ?, ?, ?::jsonb)"),
                             {Session.CompanyCode, Session.FiscalYearStart, IndexDocument,
                              QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact))});
    while (q.next())
        refused << ExrImportRefusal{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toString()};
    transaction.commit();
    return refused;
}
