#include "shop/Unit_Store_SendToSaleData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "shop/Unit_Store_Settings.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
const QString SendNotComplete = QStringLiteral("اطلاعات فاکتور برای ارسال  کامل نمی باشد");
const QString SendNoDefaults = QStringLiteral("اطلاعات پیش فرض کاربر در اسناد تنظیم نشده است!");
const QString SendNotIssued = QStringLiteral("سند انتخابی صادر نشد");
const QString SendNotSent = QStringLiteral("فاکتور انتخابی در وضعیت تایید قرار ندارد!");
const QString SendSaleNotFound = QStringLiteral("سند فروش  یافت نشد!");
const QString SendTakenBack = QStringLiteral("سند انتخابی برگشت از تایید شد!");
const QString SendHandNumber = QStringLiteral("شماره گذاری اسناد انبار با ید بصورت خودکار انجام شود!");

QString fStoreSendLine(const QString &text, const QString &line)
{
    if (line.isEmpty()) return text;
    return text.isEmpty() ? line : text + u'\n' + line;
}

// One delivery in a transaction of its own: its messages, or why it failed.
StoreStepOutcome fStoreDeliveryStep(int id)
{
    StoreStepOutcome outcome;
    outcome.Sent = true;
    try {
        TransactionScope transaction;
        const QString messages = StoreSendData::fDeliverCall(id);
        transaction.commit();
        outcome.Ok = true;
        outcome.Delivered = true;
        outcome.Message = messages.trimmed();
    } catch (const SqlError &error) {
        outcome.Message = error.text == QLatin1String("MyDocumentNo") ? SendHandNumber : error.text;
    }
    return outcome;
}

QString fStoreSendPrefix(const StoreListDocument &document)
{
    return QStringLiteral("سند شماره:") + QString::number(document.DocumentNo) + QStringLiteral(": ");
}

QString fStoreSendFailed(const StoreListDocument &document, const QString &error)
{
    return QStringLiteral("در ثبت سند شماره:") + QString::number(document.DocumentNo) + QStringLiteral(": ") +
           QStringLiteral("خطایی رخ داده است") + u':' + error;
}
} // namespace

StoreExportAnswer StoreSendData::fExport(int id, int operation)
{
    const PgResult result =
        SaleDocumentsData::fCall(QStringLiteral("SELECT ErrorCode, DocumentNo, RecNo, AllMessages "
                                                "FROM Sal.SP_Store_ExportDocumentToSalSystem(?, ?, ?)"),
                                 {id, operation, Session.CompanyCode});
    return {result.text(0, 0).toInt(), result.text(0, 1).toInt(), result.text(0, 2).toInt(),
            result.text(0, 3)};
}

QString StoreSendData::fDeliverCall(int id, int documentNo)
{
    return SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_Store_DeliverDocument(?, ?, ?)"),
                                    {id, documentNo, Session.CompanyCode})
        .text(0, 0);
}

QString StoreSendData::fSentText(int documentNo, const QString &processName)
{
    const QString number = QString::number(documentNo);
    return QStringLiteral("سند انتخابی تایید و با شماره:") + number + QStringLiteral(" در \"") + processName +
           u'\\' + number + QStringLiteral(" ثبت شد!");
}

QVariantMap StoreSendData::fState(int id)
{
    QSqlQuery query = fOpenQuery(
        QStringLiteral(
            "SELECT h.Id, h.DocumentNo, h.IndexStatus, coalesce(h.AdvertNo, 0) AS AdvertNo, "
            "coalesce(s.IndexSell, 0) AS IndexCellar, p.ProcessName "
            "FROM Sal.Tbl_Store_HeadDocument h "
            "LEFT JOIN Sal.Tbl_HeadDocument s ON s.Company = h.Company AND s.RecNo = h.AdvertNo "
            "LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RecNo_Process "
            "WHERE h.Company = ? AND h.Id = ?"),
        {Session.CompanyCode, id});
    QVariantMap state;
    if (!query.next()) return state;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        state.insert(record.fieldName(i).toLower(), query.value(i));
    return state;
}

bool StoreSendData::fAutoDeliver()
{
    return fSqlValue(
               QStringLiteral("SELECT AutoSendDocumentToCellar FROM Sal.Tbl_Store_Setting WHERE Company = ?"),
               {Session.CompanyCode})
               .toInt() == 1;
}

std::optional<StoreStepOutcome> StoreSendData::fSendAfterSettlement(int id)
{
    const StoreSettings settings = StoreSettings::fRead(Session.CompanyCode);
    if (settings.AutoSendDocumentToSaleIndex != 2) return std::nullopt;
    return fSend(id, settings.AutoSendDocumentToCellar);
}

StoreStepOutcome StoreSendData::fSend(int id, bool autoDeliver)
{
    StoreStepOutcome outcome;
    QVariantMap state = fState(id);
    if (state.isEmpty()) return outcome;
    if (state.value(QStringLiteral("advertno")).toInt() == 0) {
        StoreExportAnswer answer;
        try {
            TransactionScope transaction;
            answer = fExport(id, 1);
            transaction.commit();
        } catch (const SqlError &error) {
            outcome.Message =
                fStoreSendLine(QStringLiteral("در هنگام تایید و صدور سند خطایی رخ داده است!"), error.text);
            return outcome;
        }
        switch (answer.ErrorCode) {
        case 1:
            outcome.Message = fStoreSendLine(SendNotComplete, answer.AllMessages);
            return outcome;
        case 2:
            outcome.Message = SendNoDefaults;
            return outcome;
        default:
            if (answer.DocumentNo == 0) {
                outcome.Message = SendNotIssued;
                return outcome;
            }
        }
        outcome.Ok = true;
        outcome.Sent = true;
        outcome.Message = fStoreSendLine(
            fSentText(answer.DocumentNo, state.value(QStringLiteral("processname")).toString()),
            answer.AllMessages);
        state = fState(id);
    } else {
        outcome.Ok = true;
        outcome.Sent = true;
    }
    if (autoDeliver && state.value(QStringLiteral("indexcellar")).toInt() != 3) {
        const StoreStepOutcome delivery = fStoreDeliveryStep(id);
        outcome.Ok = delivery.Ok;
        outcome.Delivered = delivery.Delivered;
        outcome.Message = fStoreSendLine(outcome.Message, delivery.Message);
    }
    return outcome;
}

StoreStepOutcome StoreSendData::fTakeBack(int id)
{
    StoreStepOutcome outcome;
    StoreExportAnswer answer;
    try {
        TransactionScope transaction;
        answer = fExport(id, 2);
        transaction.commit();
    } catch (const SqlError &error) {
        outcome.Sent = fState(id).value(QStringLiteral("advertno")).toInt() != 0;
        outcome.Message = fStoreSendLine(QStringLiteral("خطایی رخ داده است"), error.text);
        return outcome;
    }
    switch (answer.ErrorCode) {
    case 1:
        outcome.Message = SendSaleNotFound;
        break;
    case 2:
        outcome.Sent = true;
        outcome.Message = QStringLiteral("سند فروش  در وضعیت تایید قرار دارد!");
        break;
    default:
        outcome.Ok = answer.DocumentNo == 0;
        outcome.Message = outcome.Ok ? SendTakenBack : SendNotIssued;
    }
    return outcome;
}

StoreStepOutcome StoreSendData::fDeliver(int id)
{
    const QVariantMap state = fState(id);
    StoreStepOutcome outcome;
    if (state.value(QStringLiteral("advertno")).toInt() == 0) {
        outcome.Message = SendNotSent;
        return outcome;
    }
    if (state.value(QStringLiteral("indexcellar")).toInt() == 3) {
        outcome.Sent = true;
        outcome.Message = QStringLiteral("قبلا حواله صادر شده است");
        return outcome;
    }
    return fStoreDeliveryStep(id);
}

QList<StoreListOutcome> StoreSendData::fSendMany(const QList<StoreListDocument> &documents, bool autoDeliver)
{
    QList<StoreListOutcome> outcomes;
    for (const StoreListDocument &document : documents) {
        if (document.AdvertNo != 0) continue;
        StoreListOutcome outcome{document.Id, false, {}};
        StoreExportAnswer answer;
        try {
            TransactionScope transaction;
            answer = fExport(document.Id, 1);
            transaction.commit();
        } catch (const SqlError &error) {
            outcome.Message = fStoreSendFailed(document, error.text);
            outcomes.append(outcome);
            continue;
        }
        QString text;
        switch (answer.ErrorCode) {
        case 1:
            text = fStoreSendLine(SendNotComplete, answer.AllMessages);
            break;
        case 2:
            text = SendNoDefaults;
            break;
        case 3:
            text = QStringLiteral(" قبلا توسط کاربر دیگری ارسال شده لطفا اطلاعات فرم را رفرش کنید.");
            break;
        default:
            if (answer.DocumentNo == 0) {
                text = SendNotIssued;
                break;
            }
            outcome.Ok = true;
            const QString number = QString::number(answer.DocumentNo);
            text = QStringLiteral(" با شماره: ") + number + QStringLiteral(" در \"") + document.ProcessName +
                   u'\\' + number + QStringLiteral(" ثبت شد!") + answer.AllMessages;
            if (autoDeliver) {
                const StoreStepOutcome delivery = fStoreDeliveryStep(document.Id);
                outcome.Ok = delivery.Ok;
                text = fStoreSendLine(text, delivery.Message);
            }
        }
        outcome.Message = fStoreSendPrefix(document) + text;
        outcomes.append(outcome);
    }
    return outcomes;
}

QList<StoreListOutcome> StoreSendData::fTakeBackMany(const QList<StoreListDocument> &documents)
{
    QList<StoreListOutcome> outcomes;
    for (const StoreListDocument &document : documents) {
        StoreListOutcome outcome{document.Id, false, {}};
        StoreExportAnswer answer;
        try {
            TransactionScope transaction;
            answer = fExport(document.Id, 2);
            transaction.commit();
        } catch (const SqlError &error) {
            outcome.Message = fStoreSendFailed(document, error.text);
            outcomes.append(outcome);
            continue;
        }
        QString text;
        switch (answer.ErrorCode) {
        case 1:
            text = SendSaleNotFound;
            break;
        case 2:
            text = QStringLiteral("سند فروش  در سیستم اصلی در وضعیت تایید قرار دارد!");
            break;
        default:
            outcome.Ok = true;
            text = SendTakenBack;
        }
        outcome.Message = fStoreSendPrefix(document) + text;
        outcomes.append(outcome);
    }
    return outcomes;
}

QList<StoreListOutcome> StoreSendData::fDeliverMany(const QList<StoreListDocument> &documents)
{
    QList<StoreListOutcome> outcomes;
    for (const StoreListDocument &document : documents) {
        StoreListOutcome outcome{document.Id, false, {}};
        if (document.AdvertNo == 0) {
            outcome.Message = fStoreSendPrefix(document) + SendNotSent;
        } else if (document.IndexCellar == 3) {
            outcome.Message = fStoreSendPrefix(document) + QStringLiteral("قبلا حواله صادر شده است");
        } else {
            const StoreStepOutcome delivery = fStoreDeliveryStep(document.Id);
            outcome.Ok = delivery.Ok;
            outcome.Message = fStoreSendPrefix(document) + delivery.Message;
        }
        outcomes.append(outcome);
    }
    return outcomes;
}

QList<QVariantMap> StoreSendData::fList(const StoreListFilter &filter)
{
    QSqlQuery query = fOpenQuery(
        QStringLiteral("SELECT * FROM Sal.Fun_Store_DocumentList(?, ?, ?, ?, ?, ?, ?, ?::integer[], ?, ?)"),
        {filter.From, filter.To, filter.Type, filter.Scoped, filter.Process, filter.Customer, filter.Item,
         fSqlIntArray(filter.Statuses), filter.Sent, filter.Delivered});
    QList<QVariantMap> rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i).toLower(), query.value(i));
        rows.append(row);
    }
    return rows;
}

QVariantMap StoreSendData::fLinked(int id, int what)
{
    const PgResult result = SaleDocumentsData::fCall(
        QStringLiteral(
            "SELECT RecNo, IndexDocument, RefForm, RefProcess FROM Sal.Fun_Store_LinkedDocument(?, ?)"),
        {id, what});
    if (result.rows() == 0) return {};
    return {{QStringLiteral("recno"), result.text(0, 0).toInt()},
            {QStringLiteral("indexdocument"), result.text(0, 1).toInt()},
            {QStringLiteral("refform"), result.text(0, 2).toInt()},
            {QStringLiteral("refprocess"), result.text(0, 3).toInt()}};
}
