#include "exchange/Unit_Clr_MasterExchange.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_TransferServer.h"

#include "items/Unit_Clr_DefineCellar.h"
#include "items/Unit_Clr_PhysicalPlaceData.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace {
const QChar QuoteMark = u'"';

// The row's words in the result lines: the noun, then each value in double quotation marks.
QString fLine(const ExchangeKind &kind, const QStringList &values, const QString &lead, const QString &tail)
{
    QString line = lead + kind.noun;
    for (const QString &value : values)
        line += u' ' + QuoteMark + value + QuoteMark;
    return line + u' ' + tail;
}

// The local unit that a sender's unit key names: the one received from it, or the default unit of that key
// (every company has them under the keys 99 to 123); 0 when there is none.
int fLocalUnit(int senderKey)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT RecNo FROM Tbl_Clr_DefineScruple WHERE Company = ?"
            " AND (RefMaster = ? OR (RefMaster IS NULL AND RecNo = ? AND RecNo BETWEEN 99 AND 123))"
            " ORDER BY RefMaster NULLS LAST LIMIT 1"),
        {Session.CompanyCode, senderKey, senderKey});
    return q.next() ? q.value(0).toInt() : 0;
}

// Whether the query (of the session's company, the first value) finds a row; a failure throws.
bool fCompanyRowExists(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, QVariantList{Session.CompanyCode} + values);
    return q.next();
}

// Why the row may not be added, empty when it may; columns and values receive what it writes besides its
// key (the last argument), company and RefMaster.
using RowCheck =
    std::function<QString(const TransferTable &, const QVariantList &, QStringList &, QVariantList &, int)>;

// The file's fields of these names, as the table takes them (booleans as 0/1).
void pCopy(const TransferTable &file, const QVariantList &row, const QStringList &names, QStringList &columns,
           QVariantList &values)
{
    for (const QString &name : names) {
        const int index = file.fieldIndex(name);
        const QVariant value = row.value(index);
        columns << name;
        if (file.fields.at(index).type == TransferType::Boolean && !value.isNull())
            values << (value.toBool() ? 1 : 0);
        else
            values << value;
    }
}

QString fKindCheck(const TransferTable &file, const QVariantList &row, QStringList &columns,
                   QVariantList &values, int)
{
    const QString code = file.text(row, QStringLiteral("CodeKind"));
    const QString name = file.text(row, QStringLiteral("NameKind")).trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(code).hasMatch() || code.size() != ClrSession.ClrLenKind)
        return QStringLiteral("کد نوع انبار باید %1 رقم باشد.").arg(ClrSession.ClrLenKind);
    if (name.isEmpty()) return QStringLiteral("عنوان وارد نشده است.");
    if (fCompanyRowExists(
            QStringLiteral(
                "SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND CodeKind::integer = ?"),
            {code.toInt()}))
        return QStringLiteral("کد تکراری است.");
    if (fCompanyRowExists(
            QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND NameKind = ?"),
            {name}))
        return QStringLiteral("عنوان تکراری است.");
    pCopy(file, row, {QStringLiteral("CodeKind"), QStringLiteral("IsAsset"), QStringLiteral("IsAllCellar")},
          columns, values);
    columns << QStringLiteral("NameKind");
    values << name;
    return {};
}

QString fUnitCheck(const TransferTable &file, const QVariantList &row, QStringList &columns,
                   QVariantList &values, int)
{
    const QString name = file.text(row, QStringLiteral("NameScruple")).trimmed();
    const int measure = file.value(row, QStringLiteral("IndexMeasure")).toInt();
    if (name.isEmpty()) return QStringLiteral("عنوان وارد نشده است.");
    if (measure < 0 || measure > 4) return QStringLiteral("مقیاس معتبر نیست.");
    if (fCompanyRowExists(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineScruple WHERE Company = ?"
                                         " AND replace(NameScruple, ' ', '') = replace(?, ' ', '')"),
                          {name}))
        return QStringLiteral("عنوان تکراری است.");
    pCopy(file, row, {QStringLiteral("LatinNameScruple"), QStringLiteral("IndexMeasure")}, columns, values);
    columns << QStringLiteral("NameScruple");
    values << name;
    return {};
}

QString fItemCheck(const TransferTable &file, const QVariantList &row, QStringList &columns,
                   QVariantList &values, int)
{
    const QString code = file.text(row, QStringLiteral("CodeObject"));
    if (code.size() != ClrSession.ClrLenObject)
        return QStringLiteral("طول کد کالا با تنظیمات سیستم مغایرت دارد، لطفا تنظیمات سیستم را بررسی کنید!");
    if (fCompanyRowExists(
            QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = ? AND CodeObject = ?"),
            {code}))
        return QStringLiteral("کد تکراری است");
    if (!fCompanyRowExists(
            QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND CodeKind = ?"),
            {code.left(ClrSession.ClrLenKind)}))
        return QStringLiteral("نوع موجودی تعریف نشده است");
    const QVariant main = file.value(row, QStringLiteral("RNScruple"));
    const QVariant second = file.value(row, QStringLiteral("RNSecScruple"));
    const int localMain = main.isNull() ? 0 : fLocalUnit(main.toInt());
    if (localMain == 0) return QStringLiteral("واحد سنجش تعریف نشده است !");
    const int localSecond = second.isNull() || second.toInt() == 0 ? 0 : fLocalUnit(second.toInt());
    if (localSecond == 0 && !second.isNull() && second.toInt() != 0)
        return QStringLiteral("واحد سنجش دوم تعریف نشده است !");
    pCopy(file, row, {QStringLiteral("CodeObject"),
                      QStringLiteral("NameObject"),
                      QStringLiteral("LatinNameObject"),
                      QStringLiteral("TechnicalSpecs"),
                      QStringLiteral("MinBacklog"),
                      QStringLiteral("MaxBacklog"),
                      QStringLiteral("AceOrdered"),
                      QStringLiteral("AmountOrdered"),
                      QStringLiteral("AceNick"),
                      QStringLiteral("Active"),
                      QStringLiteral("Width"),
                      QStringLiteral("Height"),
                      QStringLiteral("Length"),
                      QStringLiteral("Scale"),
                      QStringLiteral("Tolerance"),
                      QStringLiteral("ActivePrDate"),
                      QStringLiteral("ActiveExDate"),
                      QStringLiteral("StylePrice"),
                      QStringLiteral("ActiveTolerance"),
                      QStringLiteral("Standard"),
                      QStringLiteral("DesObject"),
                      QStringLiteral("Equal"),
                      QStringLiteral("Each")},
          columns, values);
    columns << QStringLiteral("RNScruple") << QStringLiteral("RNSecScruple");
    values << localMain << (localSecond ? QVariant(localSecond) : QVariant());
    return {};
}

QString fBarCodeCheck(const TransferTable &file, const QVariantList &row, QStringList &columns,
                      QVariantList &values, int)
{
    const QString barCode = file.text(row, QStringLiteral("BarCode")).trimmed();
    if (barCode.isEmpty()) return QStringLiteral("بارکد وارد نشده است.");
    QSqlQuery item =
        fOpenQuery(QStringLiteral("SELECT RecNo, RNScruple, RNSecScruple FROM Tbl_Clr_DefineObject"
                                  " WHERE Company = ? AND RefMaster = ? LIMIT 1"),
                   {Session.CompanyCode, file.value(row, QStringLiteral("RNObject"))});
    if (!item.next()) return QStringLiteral("کالای بارکد دریافت نشده است.");
    const int unit = fLocalUnit(file.value(row, QStringLiteral("RNScruple")).toInt());
    if (unit == 0 || (unit != item.value(1).toInt() && unit != item.value(2).toInt()))
        return QStringLiteral("واحد سنجش کالا را مشخص کنيد.");
    if (fCompanyRowExists(
            QStringLiteral("SELECT 1 FROM Tbl_Clr_ObjectBarCode WHERE Company = ? AND BarCode = ?"),
            {barCode}))
        return QStringLiteral("بارکد تکراری است.");
    const int priority = file.value(row, QStringLiteral("Priority")).toInt();
    if (priority <= 0) return QStringLiteral("اولویت معتبر نیست.");
    if (fCompanyRowExists(
            QStringLiteral("SELECT 1 FROM Tbl_Clr_ObjectBarCode WHERE Company = ? AND RNObject = ?"
                           " AND RNScruple = ? AND Priority = ?"),
            {item.value(0), unit, priority}))
        return QStringLiteral("اولویت تکراری است.");
    columns << QStringLiteral("RNObject") << QStringLiteral("RNScruple") << QStringLiteral("BarCode")
            << QStringLiteral("Priority");
    values << item.value(0) << unit << barCode << priority;
    return {};
}

QString fCellarCheck(const TransferTable &file, const QVariantList &row, QStringList &columns,
                     QVariantList &values, int)
{
    const QString code = file.text(row, QStringLiteral("CodeCellar"));
    const QString name = file.text(row, QStringLiteral("NameCellar")).trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(code).hasMatch() || code.size() != ClrSession.ClrLenCellar)
        return QStringLiteral("طول کد انبار با تنظیمات سیستم مغایرت دارد، لطفا تنظیمات سیستم را بررسی کنید!");
    if (name.isEmpty()) return QStringLiteral("عنوان وارد نشده است.");
    if (!fCompanyRowExists(
            QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND CodeKind = ?"),
            {code.left(ClrSession.ClrLenKind)}))
        return QStringLiteral("نوع موجودی تعریف نشده است");
    if (fCompanyRowExists(
            QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellar WHERE Company = ? AND CodeCellar = ?"),
            {code}))
        return QStringLiteral("کد تکراری است.");
    pCopy(file, row,
          {QStringLiteral("CodeCellar"), QStringLiteral("LatinName"), QStringLiteral("Tel"),
           QStringLiteral("Address"), QStringLiteral("Des")},
          columns, values);
    // The detail code as the warehouses window proposes it; the server holds its rules.
    columns << QStringLiteral("NameCellar") << QStringLiteral("Active") << QStringLiteral("IsAmani")
            << QStringLiteral("CodeFormal");
    values << name << (file.value(row, QStringLiteral("Active")).toBool() ? 1 : 0) << 0
           << fProposedCellarFormal();
    return {};
}

RowCheck fCheckOf(const ExchangeKind &kind)
{
    if (kind.name == QLatin1String("DefineCellar")) return fCellarCheck;
    if (kind.name == QLatin1String("DefineCellarKind")) return fKindCheck;
    if (kind.name == QLatin1String("DefineScruple")) return fUnitCheck;
    if (kind.name == QLatin1String("DefineObject")) return fItemCheck;
    return fBarCodeCheck;
}

// Adds one file row, or says why not. Runs inside the receipt's transaction, in a scope of its own.
ExchangeLine fTakeRow(const ExchangeKind &kind, const TransferTable &file, const QVariantList &row,
                      const RowCheck &check)
{
    const int senderKey = file.value(row, QStringLiteral("RecNo")).toInt();
    QStringList words;
    for (const QString &field : kind.nameFields)
        words << file.text(row, field);
    const QString refused = QStringLiteral("امکان ذخیره ");
    const QString notDone = QStringLiteral("وجود ندارد.");
    try {
        TransactionScope scope;
        if (fCompanyRowExists(
                QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND RefMaster = ?").arg(kind.table),
                {senderKey}))
            return {false, fLine(kind, words, refused, notDone), QStringLiteral("قبلا دریافت شده است.")};
        QStringList columns;
        QVariantList values;
        // Warehouses are detail accounts: their keys come from the detail accounts' one series.
        const int key = fGeneratePK(QStringLiteral("dbo"), kind.name == QLatin1String("DefineCellar")
                                                               ? QStringLiteral("View_Acc_ListFormal")
                                                               : kind.table);
        if (const QString why = check(file, row, columns, values, key); !why.isEmpty())
            return {false, fLine(kind, words, refused, notDone), why};
        columns << QStringLiteral("RecNo") << QStringLiteral("Company") << QStringLiteral("RefMaster");
        values << key << Session.CompanyCode << senderKey;
        const QString marks = QStringLiteral("?, ").repeated(columns.size() - 1) + u'?';
        pExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(kind.table, columns.join(QStringLiteral(", ")), marks),
                 values);
        scope.commit();
        return {true, fLine(kind, words, {}, QStringLiteral("با موفقیت اضافه شد.")), {}};
    } catch (const SqlError &e) {
        return {false, fLine(kind, words, refused, notDone), e.text};
    }
}

// Reads a file of that table and layout from this company's head office, each sender's row once (a file
// that names one twice is not a sender's list); empty or the reason to refuse it whole.
QString fReadReceived(const QString &marker, const QList<TransferField> &fields, const QString &path,
                      TransferTable &file, const QString &keyField = QStringLiteral("RecNo"))
{
    file.marker = marker;
    file.fields = fields;
    if (const QString error = fReadTransferFile(path, file); !error.isEmpty()) return error;
    if (const QString error = fTransferSenderError(file); !error.isEmpty()) return error;
    QSet<int> keys;
    const int keyIndex = file.fieldIndex(keyField);
    for (const QVariantList &row : file.rows) {
        const int key = row.value(keyIndex).toInt();
        if (key <= 0 || keys.contains(key))
            return QStringLiteral("کلید تکراری یا نامعتبر در فایل انتقال: %1").arg(key);
        keys.insert(key);
    }
    return {};
}

// Runs the rows' passes in one transaction; a failure outside the rows' own scopes takes back everything.
ExchangeReceipt fInOneTransaction(const std::function<void(ExchangeReceipt &)> &passes)
{
    ExchangeReceipt receipt;
    try {
        TransactionScope transaction;
        passes(receipt);
        transaction.commit();
    } catch (const SqlError &e) {
        receipt.error = e.text;
        receipt.lines.clear();
        receipt.success = receipt.failure = 0;
    }
    return receipt;
}

void pCount(ExchangeReceipt &receipt, const ExchangeLine &line)
{
    receipt.lines << line;
    ++(line.ok ? receipt.success : receipt.failure);
}

ExchangeReceipt fReceiveMaster(const ExchangeKind &kind, const QString &path)
{
    TransferTable file;
    if (const QString error = fReadReceived(kind.table, kind.fields, path, file); !error.isEmpty())
        return {error, {}, 0, 0};
    return fInOneTransaction([&](ExchangeReceipt &receipt) {
        for (const QVariantList &row : file.rows)
            pCount(receipt, fTakeRow(kind, file, row, fCheckOf(kind)));
    });
}

// The kind links of the warehouses travel in a file beside theirs: its name less the last three characters
// (".ts"), then "CellarKind.ts".
const QString LinkMarker = QStringLiteral("Tbl_Clr_CellarKind");
const QList<TransferField> &fLinkFields()
{
    static const QList<TransferField> fields{TransferField::integer("RecNo"),
                                             TransferField::integer("RefCellar"),
                                             TransferField::integer("RefKind")};
    return fields;
}

QString fLinkPath(const QString &path)
{
    const QFileInfo info(path);
    QString name = info.fileName();
    name.chop(3);
    return info.dir().filePath(name + QStringLiteral("CellarKind.ts"));
}

// Every kind link of the company, whatever the warehouses sent.
QString fSendLinks(const QString &path)
{
    TransferTable links;
    links.marker = LinkMarker;
    links.fields = fLinkFields();
    try {
        pStampSender(links);
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, RefCellar, RefKind FROM Tbl_Clr_CellarKind"
                                                " WHERE Company = ? ORDER BY RecNo"),
                                 {Session.CompanyCode});
        while (q.next())
            links.rows << QVariantList{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    } catch (const SqlError &e) {
        return e.text;
    }
    return fWriteTransferFile(fLinkPath(path), links);
}

// The local row of a table that came from the sender's key; 0 when none did.
int fReceivedKey(const QString &table, const QVariant &senderKey)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo FROM %1 WHERE Company = ? AND RefMaster = ? LIMIT 1").arg(table),
        {Session.CompanyCode, senderKey});
    return q.next() ? q.value(0).toInt() : 0;
}

// Warehouses, then their kind links: a link only between a warehouse and a kind both received here, once.
ExchangeReceipt fReceiveCellars(const ExchangeKind &kind, const QString &path)
{
    TransferTable file;
    TransferTable links;
    if (const QString error = fReadReceived(kind.table, kind.fields, path, file); !error.isEmpty())
        return {error, {}, 0, 0};
    if (const QString error = fReadReceived(LinkMarker, fLinkFields(), fLinkPath(path), links);
        !error.isEmpty())
        return {error, {}, 0, 0};
    return fInOneTransaction([&](ExchangeReceipt &receipt) {
        for (const QVariantList &row : file.rows)
            pCount(receipt, fTakeRow(kind, file, row, fCellarCheck));
        for (const QVariantList &link : links.rows) {
            const int cellar = fReceivedKey(kind.table, link.value(1));
            const int cellarKind = fReceivedKey(QStringLiteral("Tbl_Clr_DefineCellarKind"), link.value(2));
            const QString text = QStringLiteral("امکان ذخیره نوع موجودی انبار ") + QuoteMark +
                                 link.value(1).toString() + QuoteMark + u' ' + QuoteMark +
                                 link.value(2).toString() + QuoteMark + QStringLiteral(" وجود ندارد.");
            if (cellar == 0 || cellarKind == 0) {
                pCount(receipt, {false, text,
                                 cellar == 0 ? QStringLiteral("انبار دریافت نشده است.")
                                             : QStringLiteral("نوع موجودی دریافت نشده است.")});
                continue;
            }
            if (fCompanyRowExists(
                    QStringLiteral("SELECT 1 FROM Tbl_Clr_CellarKind WHERE Company = ? AND RefCellar = ?"
                                   " AND RefKind = ?"),
                    {cellar, cellarKind}))
                continue;
            try {
                TransactionScope scope;
                pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind)"
                                        " VALUES (?, ?, ?, ?)"),
                         {fGeneratePK(QStringLiteral("dbo"), LinkMarker), Session.CompanyCode, cellar,
                          cellarKind});
                scope.commit();
            } catch (const SqlError &e) {
                pCount(receipt, {false, text, e.text});
            }
        }
    });
}

const QString PlaceObjectMarker = QStringLiteral("Tbl_Clr_PhysicalPlaceObject");
const QList<TransferField> &fPlaceObjectFields()
{
    static const QList<TransferField> fields{
        TransferField::integer("RecNo"),          TransferField::integer("RNObject"),
        TransferField::integer("RNPhysical"),     TransferField::string("CodeObject", 40),
        TransferField::string("NameObject", 150), TransferField::integer("RegistryKey")};
    return fields;
}

// Physical places, then the items listed in them, from the two files of the chosen file's folder. A root
// place (no parent) is the root of the warehouse of its code, made with the warehouse; a place below needs
// its parent received, in this file before it or earlier, and a code of the parent's and two digits more.
ExchangeReceipt fReceivePlaces(const ExchangeKind &kind, const QString &path)
{
    const QDir folder = QFileInfo(path).dir();
    TransferTable places;
    TransferTable members;
    if (const QString error = fReadReceived(kind.table, kind.fields,
                                            folder.filePath(QStringLiteral("PhysicalPlace.ts")), places);
        !error.isEmpty())
        return {error, {}, 0, 0};
    if (const QString error =
            fReadReceived(PlaceObjectMarker, fPlaceObjectFields(),
                          folder.filePath(QStringLiteral("PhysicalPlaceObject.ts")), members);
        !error.isEmpty())
        return {error, {}, 0, 0};
    return fInOneTransaction([&](ExchangeReceipt &receipt) {
        QHash<int, int> roots; // the sender's root place: the local root of the warehouse of its code
        const auto local = [&](const QVariant &senderKey) {
            return roots.contains(senderKey.toInt()) ? roots.value(senderKey.toInt())
                                                     : fReceivedKey(kind.table, senderKey);
        };
        const RowCheck check = [&](const TransferTable &file, const QVariantList &row, QStringList &columns,
                                   QVariantList &values, int key) -> QString {
            QSqlQuery parent =
                fOpenQuery(QStringLiteral("SELECT CodePhysical, RNCellar, Router FROM"
                                          " Tbl_Clr_PhysicalPlace WHERE Company = ? AND RecNo = ?"),
                           {Session.CompanyCode, local(file.value(row, QStringLiteral("RNChild")))});
            if (!parent.next()) return QStringLiteral("محل فیزیکی بالاتر دریافت نشده است.");
            const QString code = file.text(row, QStringLiteral("CodePhysical"));
            const QString name = file.text(row, QStringLiteral("NamePhysical")).trimmed();
            static const QRegularExpression segment(QStringLiteral("^[0-9]{2}$"));
            if (!code.startsWith(parent.value(0).toString()) ||
                !segment.match(code.mid(parent.value(0).toString().size())).hasMatch())
                return QStringLiteral("کد محل فیزیکی با کد محل بالاتر آن سازگار نیست.");
            if (name.isEmpty()) return QStringLiteral("عنوان وارد نشده است.");
            if (fCompanyRowExists(
                    QStringLiteral(
                        "SELECT 1 FROM Tbl_Clr_PhysicalPlace WHERE Company = ? AND CodePhysical = ?"),
                    {code}))
                return QStringLiteral("کد تکراری است.");
            columns << QStringLiteral("RNChild") << QStringLiteral("RNCellar")
                    << QStringLiteral("CodePhysical") << QStringLiteral("NamePhysical")
                    << QStringLiteral("Router");
            values << local(file.value(row, QStringLiteral("RNChild"))) << parent.value(1) << code << name
                   << QString(parent.value(2).toString() + u'{' + QString::number(key) + u'}');
            return {};
        };
        for (const QVariantList &row : places.rows) {
            if (places.value(row, QStringLiteral("RNChild")).toInt() != 0) {
                pCount(receipt, fTakeRow(kind, places, row, check));
                continue;
            }
            const QStringList words{places.text(row, QStringLiteral("CodePhysical")),
                                    places.text(row, QStringLiteral("NamePhysical"))};
            QSqlQuery root = fOpenQuery(
                QStringLiteral("SELECT p.RecNo FROM Tbl_Clr_PhysicalPlace p JOIN Tbl_Clr_DefineCellar c ON"
                               " c.Company = p.Company AND c.RecNo = p.RNCellar WHERE p.Company = ?"
                               " AND p.RNChild = 0 AND c.CodeCellar = ?"),
                {Session.CompanyCode, words.first()});
            if (!root.next()) {
                pCount(receipt,
                       {false,
                        fLine(kind, words, QStringLiteral("امکان ایجاد "), QStringLiteral("وجود ندارد.")),
                        QStringLiteral("انبار این محل دریافت نشده است.")});
                continue;
            }
            roots.insert(places.value(row, QStringLiteral("RecNo")).toInt(), root.value(0).toInt());
            pCount(receipt, {true, fLine(kind, words, {}, QStringLiteral("با انبار دریافت شده است.")), {}});
        }
        for (const QVariantList &row : members.rows) {
            const QString item = QStringLiteral("کالای ") + QuoteMark +
                                 members.text(row, QStringLiteral("CodeObject")) + QuoteMark + u' ' +
                                 QuoteMark + members.text(row, QStringLiteral("NameObject")) + QuoteMark +
                                 u' ';
            const int object = fReceivedKey(QStringLiteral("Tbl_Clr_DefineObject"),
                                            members.value(row, QStringLiteral("RNObject")));
            if (object == 0) {
                pCount(receipt,
                       {false, item + QStringLiteral("پافت نشد."), QStringLiteral("کالا دریافت نشده است.")});
                continue;
            }
            const int place = local(members.value(row, QStringLiteral("RNPhysical")));
            if (place == 0) {
                pCount(receipt, {false, QStringLiteral("محل فیزیکی ") + item + QStringLiteral("پافت نشد."),
                                 QStringLiteral("محل فیزیکی دریافت نشده است.")});
                continue;
            }
            const QString refused = QStringLiteral("امکان ذخیره ") + item + QStringLiteral("وجود ندارد.");
            try {
                TransactionScope scope;
                if (fCompanyRowExists(
                        QStringLiteral("SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject WHERE Company = ?"
                                       " AND RNPhysical = ? AND RNObject = ?"),
                        {place, object})) {
                    pCount(receipt,
                           {false, refused, QStringLiteral("کالا قبلا در این محل فیزیکی ثبت شده است.")});
                    continue;
                }
                // As the places window lists an item: on a place without places below it, in a warehouse
                // that holds the item's kind.
                QSqlQuery added = fOpenQuery(
                    QStringLiteral(
                        "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical,"
                        " RefMaster, RegistryKey) SELECT ?, o.Company, o.RecNo, ?, ?, ?"
                        " FROM Tbl_Clr_DefineObject o WHERE o.Company = ? AND o.RecNo = ?%1"
                        " AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlace c WHERE"
                        " c.Company = o.Company AND c.RNChild = ?) RETURNING 1")
                        .arg(fPlaceMemberCondition()),
                    {fGeneratePK(QStringLiteral("dbo"), PlaceObjectMarker), place,
                     members.value(row, QStringLiteral("RecNo")),
                     members.value(row, QStringLiteral("RegistryKey")), Session.CompanyCode, object, place,
                     place});
                if (!added.next()) {
                    pCount(receipt,
                           {false, refused, QStringLiteral("این محل فیزیکی کالای این نوع را نمی پذیرد.")});
                    continue;
                }
                scope.commit();
                pCount(receipt, {true, item + QStringLiteral("با موفقیت به محل فیزیکی اضافه شد."), {}});
            } catch (const SqlError &e) {
                pCount(receipt, {false, refused, e.text});
            }
        }
    });
}

// Kind settings: a kind the company has takes the head office's values in place (whether it came from there
// or was seeded here, so that a kind never has two rows), any other is added; both marked as received.
ExchangeReceipt fReceiveSetupDocuments(const ExchangeKind &kind, const QString &path)
{
    TransferTable file;
    if (const QString error = fReadReceived(kind.table, kind.fields, path, file, kind.keyField);
        !error.isEmpty())
        return {error, {}, 0, 0};
    static const QStringList copied{
        QStringLiteral("NameKind"),   QStringLiteral("NameCellar"), QStringLiteral("KindCellar"),
        QStringLiteral("Cellar"),     QStringLiteral("NameFormal"), QStringLiteral("StateFormal"),
        QStringLiteral("IndexBase"),  QStringLiteral("PrDate"),     QStringLiteral("ExDate"),
        QStringLiteral("RowReceipt"), QStringLiteral("RowFormal"),  QStringLiteral("RowMoein"),
        QStringLiteral("CostCenter"), QStringLiteral("Project"),    QStringLiteral("RowCostCenter"),
        QStringLiteral("RowProject")};
    static const QRegularExpression list(QStringLiteral("^[0-9]*(,[0-9]+)*,?$"));
    return fInOneTransaction([&](ExchangeReceipt &receipt) {
        for (const QVariantList &row : file.rows) {
            const int indexKind = file.value(row, QStringLiteral("IndexKind")).toInt();
            const QString words = QStringLiteral("تنظیمات سند ") + QuoteMark + QString::number(indexKind) +
                                  QuoteMark + u' ' + QuoteMark + file.text(row, QStringLiteral("NameKind")) +
                                  QuoteMark + u' ';
            const QString refused = QStringLiteral("امکان ذخیره ") + words + QStringLiteral("وجود ندارد.");
            QString why;
            if (indexKind < 1000 || indexKind > 9999) why = QStringLiteral("کد سند معتبر نیست.");
            for (const char *field : {"KindCellar", "StateFormal", "IndexBase"})
                if (!list.match(file.text(row, QLatin1String(field))).hasMatch())
                    why = QStringLiteral("فهرست کدها معتبر نیست.");
            if (!why.isEmpty()) {
                pCount(receipt, {false, refused, why});
                continue;
            }
            QStringList columns;
            QVariantList values;
            pCopy(file, row, copied, columns, values);
            const QVariant defaultBase = file.value(row, QStringLiteral("DefaultBase"));
            columns << QStringLiteral("DefaultBase") << QStringLiteral("RefMaster")
                    << QStringLiteral("RegistryKey");
            values << (defaultBase.isNull() ? QVariant(QMetaType(QMetaType::QString))
                                            : defaultBase.toString())
                   << indexKind << 0;
            try {
                TransactionScope scope;
                QStringList sets;
                for (const QString &column : columns)
                    sets << column + QStringLiteral(" = ?");
                QSqlQuery updated = fOpenQuery(
                    QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET %1 WHERE Company = ? AND IndexKind = ?"
                                   " RETURNING 1")
                        .arg(sets.join(QStringLiteral(", "))),
                    values + QVariantList{Session.CompanyCode, indexKind});
                const bool edited = updated.next();
                if (!edited)
                    pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_SetupDocuments (Company, IndexKind, %1)"
                                            " VALUES (?, ?%2)")
                                 .arg(columns.join(QStringLiteral(", ")),
                                      QStringLiteral(", ?").repeated(columns.size())),
                             QVariantList{Session.CompanyCode, indexKind} + values);
                scope.commit();
                pCount(receipt, {true,
                                 words + (edited ? QStringLiteral("با موفقیت ویرایش شد.")
                                                 : QStringLiteral("با موفقیت اضافه شد.")),
                                 {}});
            } catch (const SqlError &e) {
                pCount(receipt, {false, refused, e.text});
            }
        }
    });
}

// The code and title of the item a row of the table names (its RNObject), for the lists.
QString fItemColumns(const QString &table)
{
    return QStringLiteral(", (SELECT o.CodeObject FROM Tbl_Clr_DefineObject o WHERE o.Company = %1.Company"
                          "   AND o.RecNo = %1.RNObject) AS CodeObject,"
                          " (SELECT o.NameObject FROM Tbl_Clr_DefineObject o WHERE o.Company = %1.Company"
                          "   AND o.RecNo = %1.RNObject) AS NameObject")
        .arg(table);
}

QList<ExchangeKind> fBuildKinds()
{
    QList<ExchangeKind> kinds;
    ExchangeKind k;
    const QString measure = QStringLiteral(
        ", CASE IndexMeasure WHEN 0 THEN 'متراژ' WHEN 1 THEN 'شمارش' WHEN 2 THEN 'حجم' WHEN 3 THEN 'وزن'"
        " WHEN 4 THEN 'سایر' END AS Measure");

    k = {};
    k.module = QStringLiteral("Clr");
    k.name = QStringLiteral("DefineCellarKind");
    k.table = QStringLiteral("Tbl_Clr_DefineCellarKind");
    k.fileName = QStringLiteral("StoreType.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات انواع انبار");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات انواع انبار");
    k.noun = QStringLiteral("نوع انبار");
    k.codeField = QStringLiteral("CodeKind");
    k.nameFields = {QStringLiteral("CodeKind"), QStringLiteral("NameKind")};
    k.fields = {TransferField::integer("RecNo"),        TransferField::string("CodeKind", 2),
                TransferField::string("NameKind", 150), TransferField::boolean("IsAsset"),
                TransferField::boolean("IsAllCellar"),  TransferField::integer("RegistryKey")};
    k.columns = {{QStringLiteral("CodeKind"), QStringLiteral("کد")},
                 {QStringLiteral("NameKind"), QStringLiteral("عنوان")}};
    k.receive = fReceiveMaster;
    kinds << k;

    k = {};
    k.module = QStringLiteral("Clr");
    k.name = QStringLiteral("DefineScruple");
    k.table = QStringLiteral("Tbl_Clr_DefineScruple");
    k.fileName = QStringLiteral("MeasurementUnit.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات واحد سنجش");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات واحد سنجش");
    k.noun = QStringLiteral("واحد سنجش");
    k.codeField = QStringLiteral("NameScruple");
    k.nameFields = {QStringLiteral("NameScruple")};
    k.fields = {TransferField::integer("RecNo"), TransferField::string("NameScruple", 150),
                TransferField::string("LatinNameScruple", 150), TransferField::integer("IndexMeasure"),
                TransferField::integer("RegistryKey")};
    k.columns = {{QStringLiteral("NameScruple"), QStringLiteral("عنوان")},
                 {QStringLiteral("LatinNameScruple"), QStringLiteral("عنوان لاتين")},
                 {QStringLiteral("Measure"), QStringLiteral("مقياس")}};
    k.computedColumns = measure;
    k.receive = fReceiveMaster;
    kinds << k;

    k = {};
    k.module = QStringLiteral("Clr");
    k.name = QStringLiteral("DefineCellar");
    k.table = QStringLiteral("Tbl_Clr_DefineCellar");
    k.fileName = QStringLiteral("Store.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات انبار");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات انبار");
    k.noun = QStringLiteral("انبار");
    k.codeField = QStringLiteral("CodeCellar");
    k.nameFields = {QStringLiteral("CodeCellar"), QStringLiteral("NameCellar")};
    k.fields = {TransferField::integer("RecNo"),          TransferField::string("CodeCellar", 40),
                TransferField::string("NameCellar", 150), TransferField::string("LatinName", 150),
                TransferField::string("Tel", 50),         TransferField::string("Address", 300),
                TransferField::string("Des", 500),        TransferField::boolean("Active"),
                TransferField::integer("RegistryKey")};
    k.columns = {{QStringLiteral("CodeCellar"), QStringLiteral("کد")},
                 {QStringLiteral("NameCellar"), QStringLiteral("عنوان")}};
    k.receive = fReceiveCellars;
    k.sendBefore = fSendLinks;
    kinds << k;

    k = {};
    k.module = QStringLiteral("Clr");
    k.name = QStringLiteral("DefineObject");
    k.table = QStringLiteral("Tbl_Clr_DefineObject");
    k.fileName = QStringLiteral("Inventory.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات کالا");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات کالا");
    k.noun = QStringLiteral("کالا");
    k.codeField = QStringLiteral("CodeObject");
    k.nameFields = {QStringLiteral("CodeObject"), QStringLiteral("NameObject")};
    // Titles and descriptions as long as the items hold them, and the two units' ratio with its fraction.
    k.fields = {TransferField::integer("RecNo"),
                TransferField::integer("RegistryKey"),
                TransferField::string("CodeObject", 40),
                TransferField::string("NameObject", 2000),
                TransferField::string("LatinNameObject", 150),
                TransferField::string("TechnicalSpecs", 50),
                TransferField::integer("RNScruple"),
                TransferField::integer("RNSecScruple"),
                TransferField::integer("MinBacklog"),
                TransferField::integer("MaxBacklog"),
                TransferField::integer("AceOrdered"),
                TransferField::integer("AmountOrdered"),
                TransferField::integer("AceNick"),
                TransferField::boolean("Active"),
                TransferField::real("Width"),
                TransferField::real("Height"),
                TransferField::real("Length"),
                TransferField::real("Scale"),
                TransferField::integer("Tolerance"),
                TransferField::boolean("ActivePrDate"),
                TransferField::boolean("ActiveExDate"),
                TransferField::integer("StylePrice"),
                TransferField::boolean("ActiveTolerance"),
                TransferField::boolean("Standard"),
                TransferField::string("DesObject", 2000),
                TransferField::real("Equal"),
                TransferField::real("Each")};
    k.columns = {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                 {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                 {QStringLiteral("NameKind"), QStringLiteral("نوع کالا")},
                 {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")}};
    k.computedColumns = QStringLiteral(
        ", (SELECT u.NameScruple FROM Tbl_Clr_DefineScruple u WHERE u.Company = Tbl_Clr_DefineObject.Company"
        "   AND u.RecNo = Tbl_Clr_DefineObject.RNScruple) AS NameScruple,"
        " (SELECT k.NameKind FROM Tbl_Clr_DefineCellarKind k WHERE k.Company = Tbl_Clr_DefineObject.Company"
        "   AND k.CodeKind = left(Tbl_Clr_DefineObject.CodeObject, length(k.CodeKind))"
        "   ORDER BY k.RecNo LIMIT 1) AS NameKind,"
        " CASE WHEN Active = 1 THEN 'فعال' ELSE 'غير فعال' END AS SActive");
    k.receive = fReceiveMaster;
    kinds << k;

    k = {};
    k.module = QStringLiteral("Clr");
    k.name = QStringLiteral("ObjectBarCode");
    k.table = QStringLiteral("Tbl_Clr_ObjectBarCode");
    k.fileName = QStringLiteral("BarCode.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات بارکد");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات بارکد");
    k.noun = QStringLiteral("بارکد");
    k.codeField = QStringLiteral("BarCode");
    k.nameFields = {QStringLiteral("BarCode")};
    k.fields = {TransferField::integer("RecNo"),       TransferField::integer("RegistryKey"),
                TransferField::integer("RNScruple"),   TransferField::integer("RNObject"),
                TransferField::string("BarCode", 100), TransferField::integer("Priority")};
    k.columns = {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                 {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                 {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                 {QStringLiteral("BarCode"), QStringLiteral("بارکد")}};
    k.computedColumns = fItemColumns(k.table) +
                        QStringLiteral(", (SELECT u.NameScruple FROM Tbl_Clr_DefineScruple u WHERE u.Company "
                                       "= Tbl_Clr_ObjectBarCode.Company"
                                       "   AND u.RecNo = Tbl_Clr_ObjectBarCode.RNScruple) AS NameScruple");
    k.receive = fReceiveMaster;
    kinds << k;

    // Received only: nothing here writes their files.
    k = {};
    k.module = QStringLiteral("Clr");
    k.name = QStringLiteral("PhysicalPlace");
    k.table = QStringLiteral("Tbl_Clr_PhysicalPlace");
    k.fileName = QStringLiteral("PhysicalPlace.ts");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات محل فيزيکي و کالا");
    k.noun = QStringLiteral("محل فیزیکی");
    k.nameFields = {QStringLiteral("CodePhysical"), QStringLiteral("NamePhysical")};
    k.fields = {TransferField::integer("RecNo"), TransferField::integer("RNChild"),
                TransferField::string("CodePhysical", 40), TransferField::string("NamePhysical", 150),
                TransferField::integer("RegistryKey")};
    // The lists show the items listed in places, with each place's path.
    k.listTable = PlaceObjectMarker;
    k.codeField = QStringLiteral("CodeObject");
    k.columns = {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                 {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                 {QStringLiteral("NameRouter"), QStringLiteral("محل فيزيکي")}};
    k.computedColumns =
        fItemColumns(k.listTable) +
        QStringLiteral(
            ", (SELECT dbo.Fun_Clr_Router(p.Company, p.Router, 'Physical') FROM Tbl_Clr_PhysicalPlace p"
            "   WHERE p.Company = Tbl_Clr_PhysicalPlaceObject.Company"
            "   AND p.RecNo = Tbl_Clr_PhysicalPlaceObject.RNPhysical) AS NameRouter");
    k.receive = fReceivePlaces;
    k.sendable = false;
    kinds << k;

    k = {};
    k.module = QStringLiteral("Clr");
    k.name = QStringLiteral("SetupDocuments");
    k.table = QStringLiteral("Tbl_Clr_SetupDocuments");
    k.keyField = k.codeField = QStringLiteral("IndexKind");
    k.fileName = QStringLiteral("SetupDocuments.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات تنظيمات اسناد انبار");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات تنظيمات اسناد انبار");
    k.noun = QStringLiteral("تنظیمات سند");
    k.nameFields = {QStringLiteral("IndexKind"), QStringLiteral("NameKind")};
    // Text sizes are the columns' own, so that no setting is cut short on the way.
    k.fields = {TransferField::integer("IndexKind"),       TransferField::string("NameKind", 150),
                TransferField::string("NameCellar", 150),  TransferField::string("KindCellar", 200),
                TransferField::boolean("Cellar"),          TransferField::string("NameFormal", 100),
                TransferField::string("StateFormal", 200), TransferField::string("IndexBase", 200),
                TransferField::integer("DefaultBase"),     TransferField::boolean("PrDate"),
                TransferField::boolean("ExDate"),          TransferField::boolean("RowReceipt"),
                TransferField::boolean("RowFormal"),       TransferField::boolean("RowMoein"),
                TransferField::boolean("CostCenter"),      TransferField::boolean("Project"),
                TransferField::boolean("RowCostCenter"),   TransferField::boolean("RowProject"),
                TransferField::integer("RegistryKey")};
    k.columns = {{QStringLiteral("IndexKind"), QStringLiteral("کد سند")},
                 {QStringLiteral("NameKind"), QStringLiteral("عنوان سند")}};
    k.receive = fReceiveSetupDocuments;
    kinds << k;
    return kinds;
}
} // namespace

const QList<ExchangeKind> &fClrExchangeKinds()
{
    static const QList<ExchangeKind> kinds = fBuildKinds();
    return kinds;
}

const ExchangeKind *fClrExchangeKind(const QString &name)
{
    for (const ExchangeKind &kind : fClrExchangeKinds())
        if (kind.name == name) return &kind;
    return nullptr;
}
