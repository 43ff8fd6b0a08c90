#include "services/Unit_Buy_DocumentExchange.h"

#include "chart/Unit_Acc_ChartExchange.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_TransferFile.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"
#include "documents/Unit_Sal_ImportDocuments.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>

namespace BuyImport {
namespace {
constexpr int DescriptionColumn = 12; // M keeps its spaces
} // namespace

const QStringList &fColumnKeys()
{
    static const QStringList keys{QStringLiteral("DocumentNo"),
                                  QStringLiteral("DocumentDate"),
                                  QStringLiteral("FormalCode"),
                                  QStringLiteral("StateFormal"),
                                  QStringLiteral("GroupFormal"),
                                  QStringLiteral("CostCenterCode"),
                                  QStringLiteral("GroupCostCenter"),
                                  QStringLiteral("ProjectCode"),
                                  QStringLiteral("GroupProject"),
                                  QStringLiteral("ServiceCode"),
                                  QString(),
                                  QStringLiteral("Qty"),
                                  QStringLiteral("Des"),
                                  QStringLiteral("Rate"),
                                  QStringLiteral("Amount"),
                                  QStringLiteral("Discount"),
                                  QStringLiteral("DiscountPercent"),
                                  QStringLiteral("Other"),
                                  QStringLiteral("Tax"),
                                  QStringLiteral("Toll"),
                                  QStringLiteral("CurRate"),
                                  QStringLiteral("CurAmount"),
                                  QStringLiteral("CurEqualRate"),
                                  QStringLiteral("Valuta"),
                                  QStringLiteral("NoDetection"),
                                  QStringLiteral("DateDetection")};
    return keys;
}

const QStringList &fColumnCaptions()
{
    static const QStringList captions{QStringLiteral("شماره سند"),
                                      QStringLiteral("تاریخ سند"),
                                      QStringLiteral("کد طرف مقابل"),
                                      QStringLiteral("کد نوع تفصیلی"),
                                      QStringLiteral("کد گروه تفصیلی"),
                                      QStringLiteral("کد مرکز مسئولیت"),
                                      QStringLiteral("کد گروه مرکز مسئولیت"),
                                      QStringLiteral("کد فعالیت"),
                                      QStringLiteral("کد گروه فعالیت"),
                                      QStringLiteral("کد خدمت"),
                                      QStringLiteral("نوع واحد سنجش"),
                                      QStringLiteral("مقدار"),
                                      QStringLiteral("شرح"),
                                      QStringLiteral("نرخ فاکتور"),
                                      QStringLiteral("مبلغ"),
                                      QStringLiteral("تخفیف ریال"),
                                      QStringLiteral("تخفیف درصد"),
                                      QStringLiteral("سایر هزینه ها"),
                                      QStringLiteral("مالیات بر ارزش افزوده"),
                                      QStringLiteral("عوارض بر ارزش افزوده"),
                                      QStringLiteral("نرخ ارزی"),
                                      QStringLiteral("مبلغ ارزی"),
                                      QStringLiteral("نرخ برابری ارزی"),
                                      QStringLiteral("ارز"),
                                      QStringLiteral("شماره پیگیری"),
                                      QStringLiteral("تاریخ پیگیری")};
    return captions;
}

bool fReadWorkbook(const QString &path, QList<QVariantMap> &rows, QString &error)
{
    return SaleImport::fReadDocumentRows(path, fColumnKeys(), DescriptionColumn, rows, error);
}

bool fWriteTemplate(const QString &path, QString &error)
{
    return SaleImport::fWriteDocumentTemplate(
        path, QStringLiteral("فرمت ورودی از اکسل"), QStringLiteral("فرمت ورودی از اکسل اسناد خرید خدمات"),
        fColumnKeys(), fColumnCaptions(), QStringLiteral("NameScruple"), error);
}

Outcome fImport(int kind, const QList<QVariantMap> &rows, const QString &origin)
{
    return SaleImport::fSaveRows(
        QStringLiteral("SELECT dbo.SP_Buy_SaveDocumentFromExcell(?, ?, ?::jsonb, ?)"),
        {kind, Session.FiscalYearStart}, rows, origin);
}

QStringList fOutcomeLines(const Outcome &outcome)
{
    QStringList lines = SaleImport::fRefusedLines(outcome);
    for (const QVariantMap &r : outcome.skipped)
        lines << r.value(QStringLiteral("text")).toString();
    return lines;
}
} // namespace BuyImport

namespace BuyTransfer {
namespace {
// Values as text, so that numbers travel exactly as the server holds them.
const QList<std::pair<const char *, int>> HeaderTexts{
    {"DocumentNo", 12}, {"DocumentDate", 10}, {"NoDetection", 50}, {"DateDetection", 10}};
const QList<std::pair<const char *, int>> RowTexts{
    {"FormalCode", 30},   {"StateFormal", 4}, {"CostCenterCode", 30}, {"ProjectCode", 30},
    {"ServiceCode", 100}, {"Qty", 40},        {"Des", 4000},          {"Rate", 40},
    {"Amount", 40},       {"Tax", 40},        {"Discount", 40},       {"DiscountPercent", 40},
    {"CostCarry", 40},    {"Other", 40},      {"Prepayment", 40},     {"Toll", 40},
    {"Valuta", 100},      {"CurAmount", 40},  {"CurEqualRate", 40},   {"FactorNo", 100},
    {"FactorDate", 10}};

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

QString fBaseName(int kind)
{
    return kind == 1013   ? QStringLiteral("InBuyService")
           : kind == 1014 ? QStringLiteral("ExBuyService")
                          : QString();
}

QString fHeaderFile(int kind)
{
    return fBaseName(kind) + QStringLiteral(".ts");
}

QString fRowsFile(int kind)
{
    return fBaseName(kind) + QStringLiteral("Detail.ts");
}

TransferTable fHeaderTable()
{
    return fTable(QStringLiteral("Buy.ServiceDocuments"), HeaderTexts, false);
}

TransferTable fRowsTable()
{
    return fTable(QStringLiteral("Buy.ServiceDocumentsDetail"), RowTexts, true);
}

QStringList fSendDocuments(int kind, const QList<int> &recNos, bool amounts, const QString &folder,
                           QString &error)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT dbo.Fun_Buy_TransferDocuments(?, CAST(? AS integer[]), ?)"),
                   {kind, fSqlIntArray(recNos), amounts});
    const QJsonArray rows =
        q.next() ? QJsonDocument::fromJson(q.value(0).toString().toUtf8()).array() : QJsonArray();
    TransferTable headers = fHeaderTable();
    TransferTable lines = fRowsTable();
    pStampSender(headers);
    pStampSender(lines);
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
        QVariantList line{recNo, ++rowOfDocument[recNo]};
        for (const auto &[name, size] : RowTexts)
            line << row.value(QLatin1String(name)).toString();
        lines.rows << line;
    }
    const QDir dir(folder);
    const QStringList paths{dir.filePath(fHeaderFile(kind)), dir.filePath(fRowsFile(kind))};
    error = fWriteTransferFile(paths[0], headers);
    if (error.isEmpty()) error = fWriteTransferFile(paths[1], lines);
    if (!error.isEmpty()) return {};
    // What was written is stamped as sent.
    try {
        fOpenQuery(QStringLiteral("SELECT dbo.SP_Buy_StampSent(CAST(? AS integer[]))"),
                   {fSqlIntArray(recNos)});
    } catch (const SqlError &e) {
        error = e.text;
        return {};
    }
    return paths;
}

BuyImport::Outcome fReceiveDocuments(int kind, const QString &folder, QString &error)
{
    const QDir dir(folder);
    TransferTable headers = fHeaderTable();
    TransferTable lines = fRowsTable();
    error = fReadTransferFile(dir.filePath(fHeaderFile(kind)), headers);
    if (error.isEmpty()) error = fReadTransferFile(dir.filePath(fRowsFile(kind)), lines);
    if (!error.isEmpty()) return {};
    if (headers.senderServer != lines.senderServer || headers.senderDatabase != lines.senderDatabase ||
        headers.senderCompany != lines.senderCompany) {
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
        if (byRecNo.contains(recNo)) {
            error = QStringLiteral("سند %1 در فایل تکرار شده است.").arg(recNo);
            return {};
        }
        QVariantMap header{{QStringLiteral("SourceKey"), QString(sender + u'/' + QString::number(recNo))}};
        for (const auto &[name, size] : HeaderTexts)
            header.insert(QLatin1String(name), headers.text(row, QLatin1String(name)));
        byRecNo.insert(recNo, header);
    }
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
        rows << line;
    }
    return BuyImport::fImport(kind, rows, QStringLiteral("transfer"));
}
QSet<int> fSentDocuments(const QList<int> &recNos)
{
    QSet<int> sent;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo FROM Tbl_Buy_HeadDocument WHERE Company = ? AND"
                                            " RecNo = ANY (CAST(? AS integer[])) AND RegistryKey = ?"),
                             {Session.CompanyCode, fSqlIntArray(recNos), Session.CompanyCode});
    while (q.next())
        sent.insert(q.value(0).toInt());
    return sent;
}

QList<QStringList> fLocalDocuments(int kind)
{
    QList<QStringList> documents;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DocumentNo, DocumentDate, Base, State, NameFormal FROM"
                                            " dbo.Fun_Buy_DocumentList(?, ?) ORDER BY DocumentDate, DayNo,"
                                            " DocumentNo"),
                             {kind, Session.FiscalYearStart});
    while (q.next())
        documents.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), q.value(4).toString()});
    return documents;
}

QStringList fDocumentNumberDate(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT concat_ws('|', DocumentNo, DocumentDate) FROM "
                                    "Tbl_Buy_HeadDocument WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, recNo})
        .split(u'|');
}
} // namespace BuyTransfer
