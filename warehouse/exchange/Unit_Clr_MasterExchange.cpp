#include "exchange/Unit_Clr_MasterExchange.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_TransferServer.h"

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
bool fExists(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, QVariantList{Session.CompanyCode} + values);
    return q.next();
}

// Why the row may not be added, empty when it may; columns and values receive what it writes besides its
// key, company and RefMaster.
using RowCheck = QString (*)(const TransferTable &, const QVariantList &, QStringList &, QVariantList &);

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
                   QVariantList &values)
{
    const QString code = file.text(row, QStringLiteral("CodeKind"));
    const QString name = file.text(row, QStringLiteral("NameKind")).trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(code).hasMatch() || code.size() != ClrSession.ClrLenKind)
        return QStringLiteral("کد نوع انبار باید %1 رقم باشد.").arg(ClrSession.ClrLenKind);
    if (name.isEmpty()) return QStringLiteral("عنوان وارد نشده است.");
    if (fExists(QStringLiteral(
                    "SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND CodeKind::integer = ?"),
                {code.toInt()}))
        return QStringLiteral("کد تکراری است.");
    if (fExists(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND NameKind = ?"),
                {name}))
        return QStringLiteral("عنوان تکراری است.");
    pCopy(file, row, {QStringLiteral("CodeKind"), QStringLiteral("IsAsset"), QStringLiteral("IsAllCellar")},
          columns, values);
    columns << QStringLiteral("NameKind");
    values << name;
    return {};
}

QString fUnitCheck(const TransferTable &file, const QVariantList &row, QStringList &columns,
                   QVariantList &values)
{
    const QString name = file.text(row, QStringLiteral("NameScruple")).trimmed();
    const int measure = file.value(row, QStringLiteral("IndexMeasure")).toInt();
    if (name.isEmpty()) return QStringLiteral("عنوان وارد نشده است.");
    if (measure < 0 || measure > 4) return QStringLiteral("مقیاس معتبر نیست.");
    if (fExists(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineScruple WHERE Company = ?"
                               " AND replace(NameScruple, ' ', '') = replace(?, ' ', '')"),
                {name}))
        return QStringLiteral("عنوان تکراری است.");
    pCopy(file, row, {QStringLiteral("LatinNameScruple"), QStringLiteral("IndexMeasure")}, columns, values);
    columns << QStringLiteral("NameScruple");
    values << name;
    return {};
}

QString fItemCheck(const TransferTable &file, const QVariantList &row, QStringList &columns,
                   QVariantList &values)
{
    const QString code = file.text(row, QStringLiteral("CodeObject"));
    if (code.size() != ClrSession.ClrLenObject)
        return QStringLiteral("طول کد کالا با تنظیمات سیستم مغایرت دارد، لطفا تنظیمات سیستم را بررسی کنید!");
    if (fExists(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = ? AND CodeObject = ?"),
                {code}))
        return QStringLiteral("کد تکراری است");
    if (!fExists(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND CodeKind = ?"),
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
                      QVariantList &values)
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
    if (fExists(QStringLiteral("SELECT 1 FROM Tbl_Clr_ObjectBarCode WHERE Company = ? AND BarCode = ?"),
                {barCode}))
        return QStringLiteral("بارکد تکراری است.");
    const int priority = file.value(row, QStringLiteral("Priority")).toInt();
    if (priority <= 0) return QStringLiteral("اولویت معتبر نیست.");
    if (fExists(QStringLiteral("SELECT 1 FROM Tbl_Clr_ObjectBarCode WHERE Company = ? AND RNObject = ?"
                               " AND RNScruple = ? AND Priority = ?"),
                {item.value(0), unit, priority}))
        return QStringLiteral("اولویت تکراری است.");
    columns << QStringLiteral("RNObject") << QStringLiteral("RNScruple") << QStringLiteral("BarCode")
            << QStringLiteral("Priority");
    values << item.value(0) << unit << barCode << priority;
    return {};
}

RowCheck fCheckOf(const ExchangeKind &kind)
{
    if (kind.name == QLatin1String("DefineCellarKind")) return fKindCheck;
    if (kind.name == QLatin1String("DefineScruple")) return fUnitCheck;
    if (kind.name == QLatin1String("DefineObject")) return fItemCheck;
    return fBarCodeCheck;
}

// Adds one file row, or says why not. Runs inside the receipt's transaction, in a scope of its own.
ExchangeLine fTakeRow(const ExchangeKind &kind, const TransferTable &file, const QVariantList &row)
{
    const int senderKey = file.value(row, QStringLiteral("RecNo")).toInt();
    QStringList words;
    for (const QString &field : kind.nameFields)
        words << file.text(row, field);
    const QString refused = QStringLiteral("امکان ذخیره ");
    const QString notDone = QStringLiteral("وجود ندارد.");
    try {
        TransactionScope scope;
        if (fExists(QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND RefMaster = ?").arg(kind.table),
                    {senderKey}))
            return {false, fLine(kind, words, refused, notDone), QStringLiteral("قبلا دریافت شده است.")};
        QStringList columns;
        QVariantList values;
        if (const QString why = fCheckOf(kind)(file, row, columns, values); !why.isEmpty())
            return {false, fLine(kind, words, refused, notDone), why};
        columns << QStringLiteral("RecNo") << QStringLiteral("Company") << QStringLiteral("RefMaster");
        values << fGeneratePK(QStringLiteral("dbo"), kind.table) << Session.CompanyCode << senderKey;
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

ExchangeReceipt fReceiveMaster(const ExchangeKind &kind, const QString &path)
{
    ExchangeReceipt receipt;
    TransferTable file;
    file.marker = kind.table;
    file.fields = kind.fields;
    if (const QString error = fReadTransferFile(path, file); !error.isEmpty()) {
        receipt.error = error;
        return receipt;
    }
    if (const QString error = fTransferSenderError(file); !error.isEmpty()) {
        receipt.error = error;
        return receipt;
    }
    // Each sender's row once: a file that names one twice is not a sender's list.
    QSet<int> keys;
    const int keyIndex = file.fieldIndex(QStringLiteral("RecNo"));
    for (const QVariantList &row : file.rows) {
        const int key = row.value(keyIndex).toInt();
        if (key <= 0 || keys.contains(key)) {
            receipt.error = QStringLiteral("کلید تکراری یا نامعتبر در فایل انتقال: %1").arg(key);
            return receipt;
        }
        keys.insert(key);
    }
    try {
        TransactionScope transaction;
        for (const QVariantList &row : file.rows) {
            const ExchangeLine line = fTakeRow(kind, file, row);
            receipt.lines << line;
            ++(line.ok ? receipt.success : receipt.failure);
        }
        transaction.commit();
    } catch (const SqlError &e) {
        receipt.error = e.text;
        receipt.lines.clear();
        receipt.success = receipt.failure = 0;
    }
    return receipt;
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
    k.computedColumns = QStringLiteral(
        ", (SELECT o.CodeObject FROM Tbl_Clr_DefineObject o WHERE o.Company = Tbl_Clr_ObjectBarCode.Company"
        "   AND o.RecNo = Tbl_Clr_ObjectBarCode.RNObject) AS CodeObject,"
        " (SELECT o.NameObject FROM Tbl_Clr_DefineObject o WHERE o.Company = Tbl_Clr_ObjectBarCode.Company"
        "   AND o.RecNo = Tbl_Clr_ObjectBarCode.RNObject) AS NameObject,"
        " (SELECT u.NameScruple FROM Tbl_Clr_DefineScruple u WHERE u.Company = Tbl_Clr_ObjectBarCode.Company"
        "   AND u.RecNo = Tbl_Clr_ObjectBarCode.RNScruple) AS NameScruple");
    k.receive = fReceiveMaster;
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
