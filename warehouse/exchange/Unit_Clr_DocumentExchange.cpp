#include "exchange/Unit_Clr_DocumentExchange.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_TransferServer.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {
const QChar DocumentQuote = u'"';
const QString HeaderMarker = QStringLiteral("Tbl_Clr_HeadDocument");
const QString RowMarker = QStringLiteral("Tbl_Clr_DetailDocument");
const QString PriceMarker = QStringLiteral("Tbl_Clr_DetailPrice");
const QString CardexMarker = QStringLiteral("Tbl_Clr_CardexObject");

using F = TransferField;

const QList<TransferField> &fHeaderFields()
{
    static const QList<TransferField> fields{
        F::integer("RecNo"),         F::integer("DocumentNo"),      F::string("FiscalYear", 10),
        F::string("RqstDate", 10),   F::string("DocumentDate", 10), F::integer("DayNo"),
        F::integer("IndexDocument"), F::integer("RNCellar"),        F::integer("RNFormal"),
        F::integer("IndexBase"),     F::integer("IndexState"),      F::integer("IssuantID"),
        F::integer("SeconderID"),    F::integer("PricerID"),        F::real("SumPrice"),
        F::boolean("AutoPrice"),     F::string("FullDes", 500),     F::boolean("System"),
        F::integer("RefSale"),       F::integer("RNCostCenter"),    F::integer("RNProject"),
        F::integer("RegistryKey"),   F::string("NoDetection", 50)};
    return fields;
}

const QList<TransferField> &fRowFields()
{
    static const QList<TransferField> fields{F::integer("DRecNo"),
                                             F::integer("RefRecNo"),
                                             F::integer("Row"),
                                             F::integer("RecNoAdvert"),
                                             F::integer("IndexAdvert"),
                                             F::integer("AdvertNo"),
                                             F::integer("RNBarCode"),
                                             F::integer("RNObject"),
                                             F::integer("RNScruple"),
                                             F::integer("RNDFormal"),
                                             F::integer("AccRNMoein"),
                                             F::integer("RNDCostCenter"),
                                             F::integer("RNDProject"),
                                             F::string("AccDes", 500),
                                             F::integer("RecNoReceipt"),
                                             F::integer("IndexReceipt"),
                                             F::integer("NoReceipt"),
                                             F::string("PrDate", 10),
                                             F::string("ExDate", 10),
                                             F::real("ValueTotal"),
                                             F::string("ConfDate", 10),
                                             F::real("Value"),
                                             F::real("PriValue"),
                                             F::real("ForValue"),
                                             F::string("Des", 200),
                                             F::integer("DIndexState"),
                                             F::integer("RefWeight"),
                                             F::string("DDocumentDate", 10),
                                             F::integer("DDayNo"),
                                             F::integer("DRNCellar"),
                                             F::integer("DIndexDocument"),
                                             F::string("DFiscalYear", 10),
                                             F::integer("DRegistryKey"),
                                             F::integer("KindOfService"),
                                             F::integer("RNService")};
    return fields;
}

const QList<TransferField> &fPriceFields()
{
    static const QList<TransferField> fields{F::integer("RecNo"),         F::smallInt("IndexKind"),
                                             F::string("Date", 10),       F::real("Tot"),
                                             F::real("RateFactor"),       F::real("TotFactor"),
                                             F::real("RialDiscount"),     F::real("CentDiscount"),
                                             F::real("RialCentDiscount"), F::real("Other"),
                                             F::real("CostCarryGeneric"), F::real("CostCarry"),
                                             F::real("Prepayment"),       F::real("Tax"),
                                             F::real("RialTax"),          F::real("Toll"),
                                             F::real("RialToll"),         F::real("SumTot"),
                                             F::string("Des", 200),       F::smallInt("Priority"),
                                             F::integer("RNConsignor"),   F::real("RialDiscountGeneric"),
                                             F::string("FactorNo", 100),  F::string("FactorDate", 10),
                                             F::real("TotValuta"),        F::integer("RefValuta"),
                                             F::real("Valuta_Rate"),      F::real("SumTotValuta"),
                                             F::real("OtherValuta"),      F::integer("RefRecNo")};
    return fields;
}

const QList<TransferField> &fCardexFields()
{
    static const QList<TransferField> fields{F::integer("RecNo"),
                                             F::integer("Ranking"),
                                             F::integer("RefDRecNo"),
                                             F::integer("RefPrice"),
                                             F::integer("RefAdvertNo"),
                                             F::integer("RefDRecNoBase"),
                                             F::smallInt("IndexDocument"),
                                             F::integer("RNCellar"),
                                             F::integer("RNObject"),
                                             F::smallInt("IndexKind"),
                                             F::string("Date", 10),
                                             F::string("DocumentDate", 10),
                                             F::smallInt("DayNo"),
                                             F::real("PriValue"),
                                             F::real("ForValue"),
                                             F::real("Value"),
                                             F::real("Tot"),
                                             F::integer("AdvertNo"),
                                             F::boolean("IsPrice"),
                                             F::real("TotValuta"),
                                             F::integer("RefValuta"),
                                             F::integer("RNService")};
    return fields;
}

// Kinds whose documents carry no counterpart and no base on the way.
bool fWithoutCounterpart(int kind)
{
    return kind == 1041 || kind == 1042 || kind == 1121 || kind == 1122;
}

// A stored row (as JSON, keys in lower case) in the file's layout: missing columns stay empty, texts are
// cut to their field's size.
QVariantList fFileRow(const QList<TransferField> &fields, const QJsonObject &row)
{
    QVariantList values;
    for (const TransferField &field : fields) {
        const QJsonValue value = row.value(field.name.toLower());
        if (value.isNull() || value.isUndefined()) {
            values << QVariant();
            continue;
        }
        switch (field.type) {
        case TransferType::Integer:
        case TransferType::SmallInt:
            values << (value.isString() ? value.toString().toInt() : value.toInt());
            break;
        case TransferType::Boolean:
            values << (value.isBool() ? value.toBool() : value.toDouble() != 0);
            break;
        case TransferType::Float:
            values << (value.isString() ? value.toString().toDouble() : value.toDouble());
            break;
        case TransferType::String:
            values << (value.isString() ? value.toString() : value.toVariant().toString()).left(field.size);
            break;
        }
    }
    return values;
}

// The rows of a statement that returns one JSON object per row, in the file's layout.
QList<QVariantList> fFileRows(const QList<TransferField> &fields, const QString &sql,
                              const QVariantList &values)
{
    QList<QVariantList> rows;
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        rows << fFileRow(fields, QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object());
    return rows;
}

TransferTable fDocumentTable(const QString &marker, const QList<TransferField> &fields)
{
    TransferTable table;
    table.marker = marker;
    table.fields = fields;
    return table;
}

void pSetField(TransferTable &table, QVariantList &row, const char *field, const QVariant &value)
{
    row[table.fieldIndex(QLatin1String(field))] = value;
}

QString fDocumentWords(const TransferTable &headers, const QVariantList &header)
{
    return QStringLiteral("سند شماره ") + DocumentQuote + headers.text(header, QStringLiteral("DocumentNo")) +
           DocumentQuote + QStringLiteral(" به تاریخ ") + DocumentQuote +
           headers.text(header, QStringLiteral("DocumentDate")) + DocumentQuote + u' ';
}

// The local key of a row received from the head office's key, among the tables given; 0 when none was.
int fReceivedRow(const QStringList &tables, const QVariant &senderKey)
{
    if (senderKey.isNull() || senderKey.toInt() == 0) return 0;
    QStringList parts;
    for (const QString &table : tables)
        parts << QStringLiteral("SELECT RecNo FROM %1 WHERE Company = ? AND RefMaster = ?").arg(table);
    QVariantList values;
    for (int i = 0; i < tables.size(); ++i)
        values << Session.CompanyCode << senderKey.toInt();
    QSqlQuery q = fOpenQuery(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" LIMIT 1"), values);
    return q.next() ? q.value(0).toInt() : 0;
}

// Detail accounts of every kind, warehouses among them.
const QStringList &fDetailAccountTables()
{
    static const QStringList tables = [] {
        QStringList list{QStringLiteral("Tbl_Clr_DefineCellar")};
        for (const ExchangeKind &kind : fExchangeKinds())
            if (kind.level == ExchangeLevel::Detail) list << kind.table;
        return list;
    }();
    return tables;
}

// The local unit of the head office's unit key: the one received from it, or the default unit of that key
// (every company has them under 99 to 123); 0 when there is none.
int fReceivedUnit(const QVariant &senderKey)
{
    if (senderKey.isNull() || senderKey.toInt() == 0) return 0;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT RecNo FROM Tbl_Clr_DefineScruple WHERE Company = ?"
            " AND (RefMaster = ? OR (RefMaster IS NULL AND RecNo = ? AND RecNo BETWEEN 99 AND 123))"
            " ORDER BY RefMaster NULLS LAST LIMIT 1"),
        {Session.CompanyCode, senderKey.toInt(), senderKey.toInt()});
    return q.next() ? q.value(0).toInt() : 0;
}

// A quantity as the save takes it, exact to the four places the columns keep.
QString fFileQuantity(const QVariant &value)
{
    return QString::number(value.toDouble(), 'f', 4);
}

} // namespace

DocumentTransferTables fDocumentTransferTables()
{
    return {fDocumentTable(HeaderMarker, fHeaderFields()), fDocumentTable(RowMarker, fRowFields()),
            fDocumentTable(PriceMarker, fPriceFields()), fDocumentTable(CardexMarker, fCardexFields())};
}

QString fReadDocumentFiles(const DocumentTransferFiles &paths, DocumentTransferTables &tables)
{
    tables = fDocumentTransferTables();
    for (const auto &[path, table] : {std::pair{paths.header, &tables.headers},
                                      {paths.rows, &tables.rows},
                                      {paths.prices, &tables.prices},
                                      {paths.cardex, &tables.cardex}}) {
        if (const QString error = fReadTransferFile(path, *table); !error.isEmpty())
            return QDir::toNativeSeparators(path) + QStringLiteral(": ") + error;
        if (const QString error = fTransferSenderError(*table); !error.isEmpty()) return error;
    }
    return {};
}

QString fDocumentFilePrefix(int kind)
{
    switch (kind) {
    case 1002:
        return QStringLiteral("InBuyDocument");
    case 1003:
        return QStringLiteral("ExBuyDocument");
    case 1121:
        return QStringLiteral("ExWasterPro");
    case 1122:
        return QStringLiteral("ExWasterPub");
    case 1169:
        return QStringLiteral("InObjectService");
    default:
        return {};
    }
}

DocumentTransferFiles fDocumentFiles(int kind, const QString &chosenPath)
{
    const QDir folder = QFileInfo(chosenPath).dir();
    const QString prefix = fDocumentFilePrefix(kind);
    return {folder.filePath(prefix + QStringLiteral(".ts")),
            folder.filePath(prefix + QStringLiteral("Detail.ts")),
            folder.filePath(prefix + QStringLiteral("DetailPrice.ts")),
            folder.filePath(prefix + QStringLiteral("CardexObject.ts"))};
}

QString fSendDocuments(int kind, const QList<int> &recNos, const QString &chosenPath, bool withAmounts)
{
    const DocumentTransferFiles paths = fDocumentFiles(kind, chosenPath);
    TransferTable headers = fDocumentTable(HeaderMarker, fHeaderFields());
    TransferTable rows = fDocumentTable(RowMarker, fRowFields());
    TransferTable prices = fDocumentTable(PriceMarker, fPriceFields());
    TransferTable cardex = fDocumentTable(CardexMarker, fCardexFields());
    const bool bare = fWithoutCounterpart(kind);
    const QVariant mark = Session.CompanyCode;
    try {
        for (TransferTable *table : {&headers, &rows, &prices, &cardex})
            pStampSender(*table);
        const QString keys = fSqlIntArray(recNos);
        QHash<int, QVariantList> byKey;
        for (QVariantList header :
             fFileRows(fHeaderFields(),
                       QStringLiteral("SELECT to_jsonb(h) FROM Tbl_Clr_HeadDocument h WHERE h.Company = ?"
                                      " AND h.IndexDocument = ? AND h.RecNo = ANY (?::integer[])"),
                       {Session.CompanyCode, kind, keys})) {
            // Marked in the file only when sent for the first time.
            const QVariant sent = header.at(headers.fieldIndex(QStringLiteral("RegistryKey")));
            pSetField(headers, header, "RegistryKey", sent.toInt() == 0 ? mark : QVariant());
            if (bare) pSetField(headers, header, "RNFormal", QVariant());
            byKey.insert(header.at(0).toInt(), header);
        }
        for (int key : recNos) {
            if (!byKey.contains(key)) continue;
            const QVariantList &header = byKey[key];
            headers.rows << header;
            for (QVariantList row : fFileRows(
                     fRowFields(),
                     QStringLiteral("SELECT to_jsonb(d) FROM Tbl_Clr_DetailDocument d WHERE d.Company = ?"
                                    " AND d.RefRecNo = ? ORDER BY d.Row, d.DRecNo"),
                     {Session.CompanyCode, key})) {
                const QVariant sent = row.at(rows.fieldIndex(QStringLiteral("DRegistryKey")));
                pSetField(rows, row, "DRegistryKey", sent.toInt() == 0 ? mark : QVariant());
                const QVariant service = row.at(rows.fieldIndex(QStringLiteral("KindOfService")));
                pSetField(rows, row, "KindOfService", service.toInt() == 2 ? 2 : 1);
                if (bare)
                    for (const char *field : {"RecNoAdvert", "IndexAdvert", "AdvertNo", "RNDFormal"})
                        pSetField(rows, row, field, QVariant());
                rows.rows << row;
            }
            if (!withAmounts || header.at(headers.fieldIndex(QStringLiteral("AutoPrice"))).toBool()) continue;
            prices.rows << fFileRows(fPriceFields(),
                                     QStringLiteral("SELECT to_jsonb(p) FROM Tbl_Clr_DetailPrice p JOIN"
                                                    " Tbl_Clr_DetailDocument d ON d.Company = p.Company AND"
                                                    " d.DRecNo = p.RefRecNo WHERE p.Company = ? AND"
                                                    " d.RefRecNo = ? ORDER BY d.Row, p.RecNo"),
                                     {Session.CompanyCode, key});
            cardex.rows << fFileRows(
                fCardexFields(),
                QStringLiteral("SELECT to_jsonb(c) - 'recno' FROM Tbl_Clr_CardexObject c JOIN"
                               " Tbl_Clr_DetailDocument d ON d.Company = c.Company AND"
                               " d.DRecNo = c.RefDRecNo WHERE c.Company = ? AND"
                               " d.RefRecNo = ? ORDER BY d.Row, c.RecNo"),
                {Session.CompanyCode, key});
        }
    } catch (const SqlError &e) {
        return e.text;
    }
    for (const auto &[path, table] : {std::pair{paths.header, &headers},
                                      {paths.rows, &rows},
                                      {paths.prices, &prices},
                                      {paths.cardex, &cardex}})
        if (const QString error = fWriteTransferFile(path, *table); !error.isEmpty()) return error;
    try {
        TransactionScope transaction;
        QList<int> sent;
        for (const QVariantList &header : std::as_const(headers.rows))
            sent << header.at(0).toInt();
        fOpenQuery(QStringLiteral("SELECT Clr.SP_MarkDocumentsSent(?, ?::integer[])"),
                   {Session.CompanyCode, fSqlIntArray(sent)});
        transaction.commit();
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

ExchangeReceipt fReceiveDocuments(int kind, const QString &chosenPath, DocumentReceiveMode mode,
                                  const std::function<void(const QString &)> &status)
{
    ExchangeReceipt receipt;
    DocumentTransferTables files;
    if (const QString error = fReadDocumentFiles(fDocumentFiles(kind, chosenPath), files); !error.isEmpty()) {
        receipt.error = error;
        return receipt;
    }
    const TransferTable &headers = files.headers;
    const TransferTable &rows = files.rows;
    const auto count = [&](bool ok, const QString &text, const QString &reason = {}) {
        receipt.lines << ExchangeLine{ok, text, reason};
        ++(ok ? receipt.success : receipt.failure);
    };
    QHash<int, QList<QVariantList>> rowsOf;
    for (const QVariantList &row : std::as_const(rows.rows))
        rowsOf[rows.value(row, QStringLiteral("RefRecNo")).toInt()] << row;
    try {
        const std::optional<ClrKindSettings> settings = CellarDocumentsData::fKindSettings(kind);
        const bool counterpartIsCellar = settings && settings->Cellar;
        for (const QVariantList &header : std::as_const(headers.rows)) {
            if (headers.value(header, QStringLiteral("IndexDocument")).toInt() != kind) continue;
            const int senderKey = headers.value(header, QStringLiteral("RecNo")).toInt();
            if (status)
                status(QStringLiteral("در حال ثبت سند شماره \"%1\" و تاریخ \"%2\" ")
                           .arg(headers.text(header, QStringLiteral("DocumentNo")),
                                headers.text(header, QStringLiteral("DocumentDate"))));
            const QString words = fDocumentWords(headers, header);
            const QString cannotCreate =
                QStringLiteral("امکان ایجاد ") + words + QStringLiteral("وجود ندارد.");
            if (!fSqlIsEmpty(
                    QStringLiteral("SELECT 1 FROM Tbl_Clr_HeadDocument WHERE Company = ? AND RefMaster = ?"),
                    {Session.CompanyCode, senderKey})) {
                count(false, QStringLiteral("امکان ویرایش ") + words + QStringLiteral("وجود ندارد."),
                      QStringLiteral("قبلا دریافت شده است."));
                continue;
            }
            if (mode == DocumentReceiveMode::FirstSentOnly &&
                headers.value(header, QStringLiteral("RegistryKey")).toInt() == 0) {
                count(false, cannotCreate, QStringLiteral("سند قبلا نیز ارسال شده است."));
                continue;
            }
            QVariantMap head{
                {QStringLiteral("RecNo"), 0},
                {QStringLiteral("IndexDocument"), kind},
                {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                {QStringLiteral("DocumentDate"), headers.text(header, QStringLiteral("DocumentDate"))},
                {QStringLiteral("IndexBase"), 1000},
                {QStringLiteral("IndexState"), 1},
                {QStringLiteral("RefMaster"), senderKey}};
            QString why;
            const auto local = [&](const char *field, const QStringList &tables, const char *target,
                                   const QString &missing) {
                const QVariant key = headers.value(header, QLatin1String(field));
                if (key.isNull() || key.toInt() == 0) return;
                const int found = fReceivedRow(tables, key);
                if (found == 0 && why.isEmpty()) why = missing;
                if (found != 0) head.insert(QLatin1String(target), found);
            };
            local("RNCellar", {QStringLiteral("Tbl_Clr_DefineCellar")}, "RNCellar",
                  QStringLiteral("انبار دریافت نشده است."));
            local("RNFormal",
                  counterpartIsCellar ? QStringList{QStringLiteral("Tbl_Clr_DefineCellar")}
                                      : fDetailAccountTables(),
                  "RNFormal", QStringLiteral("طرف مقابل دریافت نشده است."));
            local("RNCostCenter", fDetailAccountTables(), "RNCostCenter",
                  QStringLiteral("مرکز مسئولیت دریافت نشده است."));
            local("RNProject", fDetailAccountTables(), "RNProject",
                  QStringLiteral("فعالیت دریافت نشده است."));
            if (!why.isEmpty()) {
                count(false, cannotCreate, why);
                continue;
            }
            QList<QVariantMap> lines;
            bool refusedRow = false;
            for (const QVariantList &row : rowsOf.value(senderKey)) {
                const QString rowText = QStringLiteral("امکان ذخیره ردیف ") + DocumentQuote +
                                        rows.text(row, QStringLiteral("Row")) + DocumentQuote + words +
                                        QStringLiteral("وجود ندارد.");
                if (rows.value(row, QStringLiteral("RNService")).toInt() >= 1) {
                    count(false, rowText, QStringLiteral("ردیف خدمات در این سیستم پذیرفته نمی شود."));
                    refusedRow = true;
                    continue;
                }
                const int object = fReceivedRow({QStringLiteral("Tbl_Clr_DefineObject")},
                                                rows.value(row, QStringLiteral("RNObject")));
                const int unit = fReceivedUnit(rows.value(row, QStringLiteral("RNScruple")));
                QString rowWhy = object == 0 ? QStringLiteral("کالا دریافت نشده است.")
                                 : unit == 0 ? QStringLiteral("واحد سنجش دریافت نشده است.")
                                             : QString();
                QVariantMap line{
                    {QStringLiteral("RNObject"), object},
                    {QStringLiteral("RNScruple"), unit},
                    {QStringLiteral("KindOfService"), 1},
                    {QStringLiteral("Value"), fFileQuantity(rows.value(row, QStringLiteral("Value")))},
                    {QStringLiteral("PriValue"), fFileQuantity(rows.value(row, QStringLiteral("PriValue")))},
                    {QStringLiteral("ForValue"), fFileQuantity(rows.value(row, QStringLiteral("ForValue")))},
                    {QStringLiteral("PrDate"), rows.value(row, QStringLiteral("PrDate"))},
                    {QStringLiteral("ExDate"), rows.value(row, QStringLiteral("ExDate"))},
                    {QStringLiteral("Des"), rows.value(row, QStringLiteral("Des"))},
                    {QStringLiteral("DRecNo"), 0},
                    {QStringLiteral("DRefMaster"), rows.value(row, QStringLiteral("DRecNo"))},
                    {QStringLiteral("DRegistryKey"), rows.value(row, QStringLiteral("DRegistryKey"))}};
                for (const auto &[field, target, missing] :
                     {std::tuple{"RNDFormal", "RNDFormal", "طرف مقابل ردیف دریافت نشده است."},
                      {"RNDCostCenter", "RNDCostCenter", "مرکز مسئولیت ردیف دریافت نشده است."},
                      {"RNDProject", "RNDProject", "فعالیت ردیف دریافت نشده است."}}) {
                    const QVariant key = rows.value(row, QLatin1String(field));
                    if (key.isNull() || key.toInt() == 0) continue;
                    const int found = fReceivedRow(fDetailAccountTables(), key);
                    if (found == 0 && rowWhy.isEmpty()) rowWhy = QString::fromUtf8(missing);
                    line.insert(QLatin1String(target), found);
                }
                if (!rowWhy.isEmpty()) {
                    count(false, rowText, rowWhy);
                    refusedRow = true;
                    continue;
                }
                lines << line;
            }
            if (refusedRow) {
                count(false, QStringLiteral("امکان ذخیره ") + words + QStringLiteral("وجود ندارد."),
                      QStringLiteral("ردیف های سند دریافت نشد."));
                continue;
            }
            try {
                TransactionScope transaction;
                CellarDocumentsData::fCall(
                    QStringLiteral("SELECT Clr.SP_ReceiveDocument(?::jsonb, ?::jsonb)"),
                    {CellarDocumentsData::fJson(head), CellarDocumentsData::fJson(lines)});
                transaction.commit();
                count(true, words + QStringLiteral("با موفقیت اضافه شد."));
            } catch (const SqlError &e) {
                count(false, QStringLiteral("امکان ذخیره ") + words + QStringLiteral("وجود ندارد."), e.text);
            }
        }
    } catch (const SqlError &e) {
        receipt.error = e.text;
    }
    return receipt;
}
