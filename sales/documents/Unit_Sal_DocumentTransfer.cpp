#include "documents/Unit_Sal_DocumentTransfer.h"

#include "chart/Unit_Acc_ChartExchange.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_TransferFile.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

namespace SaleTransfer {
namespace {
// The header's and the row's values as text, so that numbers travel exactly as the server holds them.
const QList<std::pair<const char *, int>> HeaderTexts{
    {"DocumentNo", 12}, {"DocumentDate", 10}, {"CustomerCode", 20}, {"CodeGroupCustomer", 30},
    {"SellerCode", 20}, {"CodeProject", 30},  {"PreAmount", 40}};
const QList<std::pair<const char *, int>> RowTexts{
    {"CodeCellar", 50},   {"SaleCenterCode", 30}, {"SaleMethodCode", 30}, {"DeliverySiteCode", 30},
    {"KindOfService", 4}, {"BarCode", 100},       {"CodeObject", 100},    {"RNScruple", 4},
    {"Qty", 40},          {"Rate", 40},           {"CodeValuta", 30},     {"CurRate", 40},
    {"CurEqualRate", 40}, {"Des", 4000}};
const QList<std::pair<const char *, int>> FactorTexts{{"BelongCode", 20}, {"Amount", 40}};

TransferTable fTable(const QString &marker, const QList<std::pair<const char *, int>> &texts, bool row)
{
    TransferTable table;
    table.marker = marker;
    table.fields << TransferField::integer("SourceRecNo");
    if (row) table.fields << TransferField::integer("Row");
    for (const auto &[name, size] : texts)
        table.fields << TransferField::string(name, size);
    return table;
}
} // namespace

TransferTable fHeaderTable()
{
    return fTable(QStringLiteral("Sal.SaleDocuments"), HeaderTexts, false);
}

TransferTable fRowsTable()
{
    return fTable(QStringLiteral("Sal.SaleDocumentsDetail"), RowTexts, true);
}

// A factor names its document and the row's place in it.
TransferTable fFactorsTable()
{
    TransferTable table = fTable(QStringLiteral("Sal.DetailBelong"), FactorTexts, true);
    table.fields << TransferField::integer("IsChange");
    return table;
}

bool fAskFactors(bool send)
{
    const QString question =
        send ? QStringLiteral("انتقال اطلاعات عوامل ریالی") : QStringLiteral("دریافت اطلاعات عوامل ریالی");
    if (fMsgYesNo(question + QStringLiteral("؟"), MsgDlgBtn::No) != mrYes) return false;
    pMsgInfo(QStringLiteral(
                 "\n   دقت شود برای استفاده از این امکان باید ساختار عوامل هر دو سیستم دقیقا مثل هم باشد!") +
             QStringLiteral("\n\n  در غیر این صورت با مشکل روبرو می شوید"));
    return true;
}

QStringList fSendDocuments(const QList<int> &recNos, const QString &folder, QString &error, bool factors)
{
    const QJsonArray rows = fDocumentRows(recNos);
    TransferTable headers = fHeaderTable();
    TransferTable lines = fRowsTable();
    TransferTable belongs = fFactorsTable();
    pStampSender(headers);
    pStampSender(lines);
    pStampSender(belongs);
    int last = 0;
    QHash<int, int> rowOfDocument;
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        const int recNo = row.value(QStringLiteral("SourceRecNo")).toInt();
        if (recNo != last) {
            QVariantList header{recNo};
            for (const auto &[name, size] : HeaderTexts)
                header << row.value(QLatin1String(name)).toString();
            headers.rows << header;
            last = recNo;
        }
        const int place = ++rowOfDocument[recNo];
        QVariantList line{recNo, place};
        for (const auto &[name, size] : RowTexts)
            line << row.value(QLatin1String(name)).toString();
        lines.rows << line;
        for (const QJsonValue &belong : row.value(QStringLiteral("Factors")).toArray()) {
            const QJsonObject factor = belong.toObject();
            QVariantList entry{recNo, place};
            for (const auto &[name, size] : FactorTexts)
                entry << factor.value(QLatin1String(name)).toString();
            entry << factor.value(QStringLiteral("IsChange")).toInt();
            belongs.rows << entry;
        }
    }
    const QDir dir(folder);
    QStringList paths{dir.filePath(HeaderFile), dir.filePath(RowsFile)};
    if (factors) paths << dir.filePath(FactorsFile);
    error = fWriteTransferFile(paths[0], headers);
    if (error.isEmpty()) error = fWriteTransferFile(paths[1], lines);
    if (error.isEmpty() && factors) error = fWriteTransferFile(paths[2], belongs);
    return error.isEmpty() ? paths : QStringList();
}

SaleImport::Outcome fReceiveDocuments(int process, int form, const QString &folder, QString &error,
                                      bool factors)
{
    const QDir dir(folder);
    TransferTable headers = fHeaderTable();
    TransferTable lines = fRowsTable();
    TransferTable belongs = fFactorsTable();
    error = fReadTransferFile(dir.filePath(HeaderFile), headers);
    if (error.isEmpty()) error = fReadTransferFile(dir.filePath(RowsFile), lines);
    if (error.isEmpty() && factors) error = fReadTransferFile(dir.filePath(FactorsFile), belongs);
    if (!error.isEmpty()) return {};
    const auto sameSender = [&headers](const TransferTable &table) {
        return headers.senderServer == table.senderServer && headers.senderDatabase == table.senderDatabase &&
               headers.senderCompany == table.senderCompany;
    };
    if (!sameSender(lines) || (factors && !sameSender(belongs))) {
        error = QStringLiteral("فایل های سند و ردیف های آن از یک فرستنده نیستند.");
        return {};
    }
    // The sending server and its document: what keeps a document from being received twice.
    const QString sender = QStringLiteral("%1/%2/%3")
                               .arg(headers.senderServer, headers.senderDatabase)
                               .arg(headers.senderCompany);
    QHash<int, QVariantMap> byRecNo;
    for (const QVariantList &row : headers.rows) {
        const int recNo = headers.value(row, QStringLiteral("SourceRecNo")).toInt();
        QVariantMap header{{QStringLiteral("SourceKey"), QString(sender + u'/' + QString::number(recNo))}};
        for (const auto &[name, size] : HeaderTexts)
            header.insert(QLatin1String(name), headers.text(row, QLatin1String(name)));
        if (byRecNo.contains(recNo)) {
            error = QStringLiteral("سند %1 در فایل تکرار شده است.").arg(recNo);
            return {};
        }
        byRecNo.insert(recNo, header);
    }
    // The factors of each row, by its document and its place there.
    QHash<std::pair<int, int>, QVariantList> factorsOf;
    for (const QVariantList &row : belongs.rows) {
        QVariantMap factor;
        for (const auto &[name, size] : FactorTexts)
            factor.insert(QLatin1String(name), belongs.text(row, QLatin1String(name)));
        factor.insert(QStringLiteral("IsChange"), belongs.value(row, QStringLiteral("IsChange")).toInt());
        factorsOf[{belongs.value(row, QStringLiteral("SourceRecNo")).toInt(),
                   belongs.value(row, QStringLiteral("Row")).toInt()}]
            << factor;
    }
    QHash<int, int> placeOf;
    QList<QVariantMap> rows;
    for (int i = 0; i < lines.rows.size(); ++i) {
        const QVariantList &row = lines.rows[i];
        const int recNo = lines.value(row, QStringLiteral("SourceRecNo")).toInt();
        if (!byRecNo.contains(recNo)) {
            error = QStringLiteral("ردیف %1 فایل به سندی از فایل اسناد تعلق ندارد.").arg(i + 1);
            return {};
        }
        QVariantMap line = byRecNo.value(recNo);
        line.insert(QStringLiteral("Row"), i + 1);
        for (const auto &[name, size] : RowTexts)
            line.insert(QLatin1String(name), lines.text(row, QLatin1String(name)));
        const QVariantList factorList = factorsOf.value({recNo, ++placeOf[recNo]});
        if (!factorList.isEmpty()) line.insert(QStringLiteral("Factors"), factorList);
        rows << line;
    }
    return SaleImport::fImport(process, form, rows, QStringLiteral("transfer"));
}

QList<QAction *> fAddActions(TForm_Sal_SaleDocuments *window)
{
    auto *send = new QAction(QStringLiteral("ارسال اطلاعات"), window);
    send->setObjectName(QStringLiteral("AclExportData"));
    QObject::connect(send, &QAction::triggered, window, [window] {
        if (window->fEditing()) return;
        const QString path =
            fSaveFileDialog(window, QStringLiteral("ارسال اطلاعات"),
                            FileFilter::fEntry(HeaderFile, HeaderFile), HeaderFile, QStringLiteral("ts"));
        if (path.isEmpty()) return;
        const bool factors = fAskFactors(true);
        // The documents the window lists, in its order.
        QList<int> recNos;
        DataSet &list = window->ADO_HeadDocument;
        for (int i = 0; i < list.rowCount(); ++i)
            recNos << list.valueAt(i, QStringLiteral("RecNo")).toInt();
        QString error;
        QStringList written;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            written = fSendDocuments(recNos, QFileInfo(path).absolutePath(), error, factors);
        } catch (const SqlError &e) {
            QApplication::restoreOverrideCursor();
            pMsgSqlError(e);
            return;
        }
        QApplication::restoreOverrideCursor();
        if (!error.isEmpty()) {
            pMsgError(error);
            return;
        }
        for (const QString &file : written)
            pMsgInfo(QStringLiteral("فایل در مسیر \"%1\" ایجاد شد.").arg(QDir::toNativeSeparators(file)));
    });
    auto *receive = new QAction(QStringLiteral("دريافت اطلاعات"), window);
    receive->setObjectName(QStringLiteral("AclImportData"));
    QObject::connect(receive, &QAction::triggered, window, [window] {
        if (window->fEditing()) return;
        const QString path = fOpenFileDialog(window, QStringLiteral("دريافت اطلاعات"),
                                             FileFilter::fEntry(HeaderFile, HeaderFile), HeaderFile);
        if (path.isEmpty()) return;
        const bool factors = fAskFactors(false);
        QString error;
        SaleImport::Outcome outcome;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            outcome = fReceiveDocuments(window->vRefProcess, window->vRefForm, QFileInfo(path).absolutePath(),
                                        error, factors);
        } catch (const SqlError &e) {
            QApplication::restoreOverrideCursor();
            pMsgServerRefusal(e);
            return;
        }
        QApplication::restoreOverrideCursor();
        if (!error.isEmpty()) {
            pMsgError(error);
            return;
        }
        QStringList lines;
        for (const QVariantMap &r : outcome.refused)
            lines << QStringLiteral("ردیف %1 - سند %2: %3")
                         .arg(r.value(QStringLiteral("row")).toString(),
                              r.value(QStringLiteral("documentno")).toString(),
                              r.value(QStringLiteral("text")).toString().trimmed());
        for (const QVariantMap &r : outcome.skipped)
            lines << r.value(QStringLiteral("text")).toString();
        if (!outcome.refused.isEmpty()) {
            Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                         lines.join(QStringLiteral("\r\n")),
                                         QString::number(Session.UserCode),
                                         QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                         TypeBtn::BtnOk | TypeBtn::BtnMore, false);
            return;
        }
        if (outcome.saved.isEmpty()) {
            // Nothing new in the files: only documents received before, or none at all.
            pMsgInfo(lines.isEmpty() ? QStringLiteral("هیچ سطر معتبری وجود ندارد") : lines.join(u'\n'));
            return;
        }
        window->CADO_HeadDocument();
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {},
                                     lines.join(QStringLiteral("\r\n")), QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgInformation,
                                     lines.isEmpty() ? TypeBtn::BtnOk : TypeBtn::BtnOk | TypeBtn::BtnMore,
                                     false);
    });
    // Ok is on exactly while a document is being edited.
    QObject::connect(window->AclOk, &QAction::changed, send, [window, send, receive] {
        send->setEnabled(!window->AclOk->isEnabled());
        receive->setEnabled(!window->AclOk->isEnabled());
    });
    return {send, receive};
}
} // namespace SaleTransfer
