#include "invoices/Unit_Buy_BuyDailyReceiveData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {
// A file's rows as the server reads them: objects by lower-case field name, empty fields null.
QString fBuyReceiveRowsJson(const TransferTable &table)
{
    QJsonArray rows;
    for (const QVariantList &row : table.rows) {
        QJsonObject object;
        for (int i = 0; i < table.fields.size(); ++i)
            object.insert(table.fields[i].name.toLower(), QJsonValue::fromVariant(row.value(i)));
        rows.append(object);
    }
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}
} // namespace

ExchangeReceipt BuyInvoiceReceive::fReceive(const QString &chosenPath, DocumentReceiveMode mode)
{
    ExchangeReceipt receipt;
    DocumentTransferTables files;
    if (const QString error =
            fReadDocumentFiles(fDocumentFiles(BuyDailyDocumentsData::Kind, chosenPath), files);
        !error.isEmpty()) {
        receipt.error = error;
        return receipt;
    }
    try {
        TransactionScope transaction;
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT Ok, Message, Reason, Refused FROM dbo.SP_Buy_ReceiveInvoices(?, ?::jsonb,"
                           " ?::jsonb, ?::jsonb, ?)"),
            {Session.FiscalYearStart, fBuyReceiveRowsJson(files.headers), fBuyReceiveRowsJson(files.rows),
             fBuyReceiveRowsJson(files.prices), mode == DocumentReceiveMode::FirstSentOnly});
        bool refused = false;
        while (q.next()) {
            const bool ok = q.value(0).toBool();
            receipt.lines << ExchangeLine{ok, q.value(1).toString(), q.value(2).toString()};
            ++(ok ? receipt.success : receipt.failure);
            refused = refused || q.value(3).toBool();
        }
        if (refused) {
            // Nothing of the file is kept; the lines name what refused it.
            receipt.error = QStringLiteral("فایل دریافت نشد و هیچ سندی ذخیره نشد.");
            return receipt;
        }
        transaction.commit();
    } catch (const SqlError &e) {
        receipt.lines.clear();
        receipt.success = receipt.failure = 0;
        receipt.error = e.text;
    }
    return receipt;
}
