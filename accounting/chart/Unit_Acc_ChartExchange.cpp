#include "chart/Unit_Acc_ChartExchange.h"

#include "chart/Unit_Acc_ChartCodes.h"
#include "chart/Unit_Acc_FormalKinds.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_TransferServer.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace {
const QChar QuoteMark = u'"';

const QString SActive = QStringLiteral(", CASE WHEN Active = 1 THEN 'فعال' ELSE 'غير فعال' END AS SActive");
const QPair<QString, QString> StateColumn{QStringLiteral("SActive"), QStringLiteral("وضعيت")};

QList<ExchangeKind> fBuildKinds()
{
    QList<ExchangeKind> kinds;
    ExchangeKind k;

    k = {};
    k.name = QStringLiteral("DefineGroup");
    k.table = QStringLiteral("Tbl_Acc_DefineGroup");
    k.fileName = QStringLiteral("AccountGroup.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات گروه حساب");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات گروه حساب");
    k.noun = QStringLiteral("گروه");
    k.level = ExchangeLevel::Group;
    k.codeField = QStringLiteral("CodeGroup");
    k.nameFields = {QStringLiteral("NameGroup")};
    k.fields = {TransferField::integer("RecNo"),         TransferField::string("CodeGroup", 30),
                TransferField::string("NameGroup", 150), TransferField::string("NameGroupEN", 150),
                TransferField::integer("TypeAccount"),   TransferField::integer("RegistryKey")};
    k.columns = {{QStringLiteral("CodeGroup"), QStringLiteral("کد")},
                 {QStringLiteral("NameGroup"), QStringLiteral("عنوان")},
                 {QStringLiteral("NameGroupEN"), QStringLiteral("عنوان لاتين")}};
    kinds << k;

    k = {};
    k.name = QStringLiteral("DefineTotal");
    k.table = QStringLiteral("Tbl_Acc_DefineTotal");
    k.fileName = QStringLiteral("TotalAccounts.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات حسابهاي کل");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات حسابهاي کل");
    k.noun = QStringLiteral("کل");
    k.level = ExchangeLevel::Total;
    k.codeField = QStringLiteral("CodeTotal");
    k.nameFields = {QStringLiteral("NameTotal")};
    k.fields = {TransferField::integer("RecNo"),          TransferField::string("CodeTotal", 30),
                TransferField::string("NameTotal", 150),  TransferField::string("NameTotalEN", 150),
                TransferField::integer("EssenceAccount"), TransferField::boolean("Active"),
                TransferField::boolean("IsCash"),         TransferField::integer("RegistryKey")};
    k.columns = {{QStringLiteral("CodeTotal"), QStringLiteral("کد")},
                 {QStringLiteral("NameTotal"), QStringLiteral("عنوان")},
                 {QStringLiteral("NameTotalEN"), QStringLiteral("عنوان لاتين")},
                 StateColumn};
    k.computedColumns = SActive;
    kinds << k;

    k = {};
    k.name = QStringLiteral("DefineMoein");
    k.table = QStringLiteral("Tbl_Acc_DefineMoein");
    k.fileName = QStringLiteral("MoeinAccounts.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات حسابهاي معين");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات حسابهاي معين");
    k.noun = QStringLiteral("معین");
    k.level = ExchangeLevel::Moein;
    k.codeField = QStringLiteral("CodeMoein");
    k.nameFields = {QStringLiteral("NameMoein")};
    k.fields = {TransferField::integer("RecNo"),          TransferField::string("CodeMoein", 30),
                TransferField::string("NameMoein", 150),  TransferField::string("NameMoeinEN", 150),
                TransferField::integer("EssenceAccount"), TransferField::string("Formal", 200),
                TransferField::boolean("Active"),         TransferField::boolean("IsDetection"),
                TransferField::integer("IndexCash"),      TransferField::integer("RegistryKey")};
    k.columns = {{QStringLiteral("CodeMoein"), QStringLiteral("کد")},
                 {QStringLiteral("NameMoein"), QStringLiteral("عنوان")},
                 {QStringLiteral("NameMoeinEN"), QStringLiteral("عنوان لاتين")},
                 StateColumn};
    k.computedColumns = SActive;
    kinds << k;

    k = {};
    k.name = QStringLiteral("DefineCostCenter");
    k.table = QStringLiteral("Tbl_Acc_DefineCostCenter");
    k.fileName = QStringLiteral("ResponsibilityCenters.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات مراکز مسئوليت");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات مراکز مسئوليت");
    k.noun = QStringLiteral("مرکز مسئولیت");
    k.formalKind = 4;
    k.codeField = QStringLiteral("CodeCostCenter");
    k.nameFields = {QStringLiteral("NameCostCenter")};
    k.fields = {TransferField::integer("RecNo"),
                TransferField::string("CodeCostCenter", 30),
                TransferField::string("NameCostCenter", 150),
                TransferField::string("NameCostCenterEN", 150),
                TransferField::integer("IndexTypeCostCenter"),
                TransferField::boolean("Active"),
                TransferField::integer("IndexTypeTask"),
                TransferField::integer("RegistryKey")};
    k.columns = {{QStringLiteral("CodeCostCenter"), QStringLiteral("کد")},
                 {QStringLiteral("NameCostCenter"), QStringLiteral("عنوان")},
                 {QStringLiteral("TypeTask"), QStringLiteral("نوع مسئوليت")},
                 {QStringLiteral("TypeCostCenter"), QStringLiteral("نوع فعاليت")},
                 StateColumn};
    k.computedColumns =
        SActive +
        QStringLiteral(
            ", CASE IndexTypeCostCenter WHEN 0 THEN 'توليدي' WHEN 1 THEN 'خدماتي' WHEN 2 THEN 'اداري'"
            " END AS TypeCostCenter, CASE IndexTypeTask WHEN 0 THEN 'مراكز هزينه' WHEN 1 THEN"
            " 'مراكز درآمد' WHEN 2 THEN 'مراكز سود' WHEN 3 THEN 'مراكز سرمايه گذاري' END AS TypeTask");
    kinds << k;

    k = {};
    k.name = QStringLiteral("DefinePersona");
    k.table = QStringLiteral("Tbl_Acc_DefinePersona");
    k.fileName = QStringLiteral("PersonaDetail.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات تفصيلي اشخاص");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات تفصيلي اشخاص");
    k.noun = QStringLiteral("تفصیلی اشخاص");
    k.formalKind = 2;
    k.codeField = QStringLiteral("CodePersona");
    k.nameFields = {QStringLiteral("NamePersona"), QStringLiteral("FamilyPersona")};
    k.fields = {TransferField::integer("RecNo"),
                TransferField::string("CodePersona", 15),
                TransferField::string("Caption", 150),
                TransferField::string("NamePersona", 150),
                TransferField::string("FamilyPersona", 150),
                TransferField::string("LatinCaption", 50),
                TransferField::string("LatinNamePersona", 150),
                TransferField::string("LatinFamilyPersona", 150),
                TransferField::string("Address", 300),
                TransferField::boolean("Active"),
                TransferField::string("NationalCode", 15),
                TransferField::string("Tel", 50),
                TransferField::string("Mobile", 50),
                TransferField::string("Email", 50),
                TransferField::integer("RegistryKey"),
                TransferField::string("AccountNumber", 100),
                TransferField::string("PostalCode", 20),
                TransferField::string("TTMS_Ostan", 20),
                TransferField::string("TTMS_Shahr", 20),
                TransferField::smallInt("KindPersona")};
    k.columns = {{QStringLiteral("CodePersona"), QStringLiteral("کد")},
                 {QStringLiteral("NameAndFamily"), QStringLiteral("عنوان")},
                 StateColumn};
    k.computedColumns =
        SActive + QStringLiteral(", concat_ws(' ', NamePersona, FamilyPersona) AS NameAndFamily");
    kinds << k;

    k = {};
    k.name = QStringLiteral("DefineProject");
    k.table = QStringLiteral("Tbl_Acc_DefineProject");
    k.fileName = QStringLiteral("ProjectContract.ts");
    k.sendCaption = QStringLiteral("ارسال اطلاعات فعالیت");
    k.sendDialogTitle = QStringLiteral("ارسال اطلاعات پروژه/قرارداد");
    k.receiveCaption = QStringLiteral("دريافت اطلاعات فعالیت");
    k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات پروژه/قرارداد");
    k.noun = QStringLiteral("فعالیت");
    k.formalKind = 5;
    k.codeField = QStringLiteral("CodeProject");
    k.nameFields = {QStringLiteral("NameProject")};
    k.fields = {TransferField::integer("RecNo"),           TransferField::string("CodeProject", 30),
                TransferField::string("NameProject", 150), TransferField::string("NameLatin", 150),
                TransferField::boolean("Active"),          TransferField::integer("RegistryKey")};
    k.columns = {{QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                 {QStringLiteral("NameProject"), QStringLiteral("عنوان فعالیت")},
                 {QStringLiteral("NameLatin"), QStringLiteral("عنوان لاتين")},
                 StateColumn};
    k.computedColumns = SActive;
    kinds << k;

    k = {};
    k.name = QStringLiteral("DefineOther");
    k.table = QStringLiteral("Tbl_Acc_DefineOther");
    k.fileName = QStringLiteral("OtherDetail.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات تفصيلي ساير");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات تفصيلي ساير");
    k.noun = QStringLiteral("سایر");
    k.formalKind = 1;
    k.codeField = QStringLiteral("CodeOther");
    k.nameFields = {QStringLiteral("NameOther")};
    k.fields = {TransferField::integer("RecNo"),           TransferField::integer("RegistryKey"),
                TransferField::string("CodeOther", 15),    TransferField::string("NameOther", 150),
                TransferField::string("NameOtherEN", 150), TransferField::boolean("Active")};
    k.columns = {{QStringLiteral("CodeOther"), QStringLiteral("کد")},
                 {QStringLiteral("NameOther"), QStringLiteral("عنوان")},
                 {QStringLiteral("NameOtherEN"), QStringLiteral("عنوان لاتين")},
                 StateColumn};
    k.computedColumns = SActive;
    kinds << k;

    k = {};
    k.name = QStringLiteral("DefineCompany");
    k.table = QStringLiteral("Tbl_Acc_DefineCompany");
    k.fileName = QStringLiteral("CompanyDetail.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات تفصيلي شرکتها");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات تفصيلي شرکتها");
    k.noun = QStringLiteral("تفصیلی شرکتها");
    k.formalKind = 3;
    k.codeField = QStringLiteral("CodeCompany");
    k.nameFields = {QStringLiteral("NameCompany")};
    k.fields = {TransferField::integer("RecNo"),           TransferField::integer("RegistryKey"),
                TransferField::string("CodeCompany", 15),  TransferField::string("Caption", 150),
                TransferField::string("NameCompany", 150), TransferField::integer("TypeCompany"),
                TransferField::string("CodeEconomic", 50), TransferField::string("NameSummary", 50),
                TransferField::string("LatinCaption", 50), TransferField::string("LatinNameCompany", 50),
                TransferField::string("Address", 300),     TransferField::boolean("Active"),
                TransferField::string("Tel", 50),          TransferField::string("Mobile", 50),
                TransferField::string("Email", 50),        TransferField::string("NationalCode", 100),
                TransferField::string("RegisterNo", 100),  TransferField::string("RegisterDate", 20),
                TransferField::string("PostalCode", 100),  TransferField::smallInt("KindPersona"),
                TransferField::string("TTMS_Ostan", 20),   TransferField::string("TTMS_Shahr", 20)};
    k.columns = {{QStringLiteral("CodeCompany"), QStringLiteral("کد")},
                 {QStringLiteral("NameCompany"), QStringLiteral("نام موسسه")},
                 {QStringLiteral("LatinNameCompany"), QStringLiteral("نام لاتين موسسه")},
                 StateColumn};
    k.computedColumns = SActive;
    kinds << k;

    k = {};
    k.name = QStringLiteral("DefineCredibility");
    k.table = QStringLiteral("Tbl_Acc_DefineCredibility");
    k.fileName = QStringLiteral("CredibilityDetail.ts");
    k.sendCaption = k.sendDialogTitle = QStringLiteral("ارسال اطلاعات تفصيلي اعتبارات اسناد");
    k.receiveCaption = k.receiveDialogTitle = QStringLiteral("دريافت اطلاعات تفصيلي اعتبارات اسناد");
    k.noun = QStringLiteral("اعتبارات اسنادی");
    k.formalKind = 6;
    k.codeField = QStringLiteral("CodeCredibility");
    k.nameFields = {QStringLiteral("NameCredibility")};
    k.fields = {TransferField::integer("RecNo"),
                TransferField::integer("RegistryKey"),
                TransferField::string("CodeCredibility", 15),
                TransferField::string("NameCredibility", 150),
                TransferField::string("NameCredibilityEN", 150),
                TransferField::boolean("Active")};
    k.columns = {{QStringLiteral("CodeCredibility"), QStringLiteral("کد")},
                 {QStringLiteral("NameCredibility"), QStringLiteral("عنوان")},
                 {QStringLiteral("NameCredibilityEN"), QStringLiteral("عنوان لايتن")},
                 StateColumn};
    k.computedColumns = SActive;
    kinds << k;
    return kinds;
}

// The fields a row carries into the table: all but the key and the sender's stamp.
QStringList fDataFields(const ExchangeKind &kind)
{
    QStringList names;
    for (const TransferField &f : kind.fields)
        if (f.name != QLatin1String("RecNo") && f.name != QLatin1String("RegistryKey")) names << f.name;
    return names;
}

// A table value as the file's field type holds it.
QVariant fFileValue(const TransferField &field, const QVariant &value)
{
    if (value.isNull()) return {};
    switch (field.type) {
    case TransferType::Boolean:
        return value.toInt() != 0;
    case TransferType::Integer:
    case TransferType::SmallInt:
        return value.toInt();
    case TransferType::String:
        return value.toString();
    case TransferType::Float:
        return value.toDouble();
    }
    return {};
}

// A file value as the table takes it (booleans are 0/1 there).
QVariant fTableValue(const TransferField &field, const QVariant &value)
{
    if (value.isNull()) return {};
    if (field.type == TransferType::Boolean) return value.toBool() ? 1 : 0;
    return value;
}

QString fLine(const ExchangeKind &kind, const QString &code, const QString &name, const QString &prefix,
              const QString &ending)
{
    return prefix + kind.noun + u' ' + QuoteMark + code + QuoteMark + u' ' + QuoteMark + name + QuoteMark +
           u' ' + ending;
}

// The local row of the company holding the key, or 0.
int fLocalRow(const ExchangeKind &kind, const QString &where, const QVariant &value, int &refMaster)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, RefMaster FROM %1 WHERE Company = ? AND %2 = ?"
                                            " ORDER BY RecNo LIMIT 1")
                                 .arg(kind.table, where),
                             {Session.CompanyCode, value});
    if (!q.next()) return 0;
    refMaster = q.value(1).isNull() ? 0 : q.value(1).toInt();
    return q.value(0).toInt();
}

// The local parent of a Kol (its group) or a Moein (its Kol) by the code's prefix, or 0; why tells why not.
int fLocalParent(const ExchangeKind &kind, const QString &code, QString &why)
{
    if (kind.level == ExchangeLevel::Total) {
        why = fTotalCodeError(code, code.left(Session.AccLenGroup));
        if (!why.isEmpty()) return 0;
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineGroup WHERE Company = ? AND CodeGroup = ?"),
            {Session.CompanyCode, code.left(Session.AccLenGroup)});
        if (q.next()) return q.value(0).toInt();
        why = QStringLiteral("کد گروه حساب ها نامعتبر است");
        return 0;
    }
    why = fMoeinCodeError(code, code.left(Session.AccLenTotal));
    if (!why.isEmpty()) return 0;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineTotal WHERE Company = ? AND CodeTotal = ?"),
        {Session.CompanyCode, code.left(Session.AccLenTotal)});
    if (q.next()) return q.value(0).toInt();
    why = QStringLiteral("کد حساب کل نامعتبر می باشد");
    return 0;
}

// Why a new detail account may not keep the sender's key, empty when it may: the key must lie in the range
// of another server of the company and be free among the detail accounts of every kind.
QString fForeignKeyError(int key)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM Rep.Tbl_DefineServer WHERE Company = ? AND Self = 0"
                       "   AND Active = 1 AND ? BETWEEN LowID AND HighID)"
                       " AND NOT EXISTS (SELECT 1 FROM Rep.Tbl_DefineServer WHERE Company = ? AND Self = 1"
                       "   AND ? BETWEEN LowID AND HighID),"
                       " EXISTS (SELECT 1 FROM View_Acc_ListFormal WHERE Company = ? AND RecNo = ?)"),
        {Session.CompanyCode, key, Session.CompanyCode, key, Session.CompanyCode, key});
    q.next();
    if (!q.value(0).toBool()) return QStringLiteral("کلید %1 در محدوده کلیدهای سرور فرستنده نیست.").arg(key);
    if (q.value(1).toBool())
        return QStringLiteral("کلید %1 قبلا به حساب تفصیلی دیگری داده شده است.").arg(key);
    return {};
}

// Why the row may not be written as it stands, empty when it may; parent receives a Kol's or Moein's.
QString fRowError(const ExchangeKind &kind, const QString &code, const QString &name, int localRecNo,
                  int &parent)
{
    if (code.isEmpty()) return QStringLiteral("کد وارد نشده است");
    if (name.trimmed().isEmpty()) return QStringLiteral("عنوان وارد نشده است");
    QString why;
    switch (kind.level) {
    case ExchangeLevel::Group:
        break;
    case ExchangeLevel::Total:
    case ExchangeLevel::Moein:
        parent = fLocalParent(kind, code, why);
        break;
    case ExchangeLevel::Detail: {
        const FormalKind &formal = fKind(kind.formalKind);
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (!digits.match(code).hasMatch() || code.size() != formal.codeLength())
            why = QStringLiteral("فرمت استاندارد کد تفضیلی %1 رقمي مي باشد.").arg(formal.codeLength());
        else if (fFormalCodeUsed(formal, code, localRecNo))
            why = QStringLiteral("کد ") + QuoteMark + code + QuoteMark +
                  QStringLiteral(" قبلا در سیستم وارد شده");
        break;
    }
    }
    return why;
}

// Writes one file row: an update of the local row when one exists (nothing when it is unchanged), else a
// new row. Returns the result line.
ExchangeLine fTakeRow(const ExchangeKind &kind, const TransferTable &file, const QVariantList &row)
{
    const int senderKey = row.value(file.fieldIndex(QStringLiteral("RecNo"))).toInt();
    const QString code = file.text(row, kind.codeField);
    QStringList nameParts;
    for (const QString &field : kind.nameFields)
        nameParts << file.text(row, field);
    const QString name = nameParts.join(u' ');
    const QString refused = QStringLiteral("امکان ذخیره ");
    const QString notDone = QStringLiteral("وجود ندارد.");

    int refMaster = 0;
    int local = fLocalRow(kind, QStringLiteral("RefMaster"), senderKey, refMaster);
    if (local == 0) {
        local = fLocalRow(kind, kind.codeField, code, refMaster);
        if (local != 0 && refMaster != 0 && refMaster != senderKey)
            return {false, fLine(kind, code, name, refused, notDone),
                    QStringLiteral("کد به حساب دیگری از سرور اصلی تعلق دارد.")};
    }
    int parent = 0;
    if (const QString why = fRowError(kind, code, name, local, parent); !why.isEmpty())
        return {false, fLine(kind, code, name, local ? refused : QStringLiteral("امکان ایجاد "), notDone),
                why};

    QStringList columns = fDataFields(kind);
    QVariantList values;
    for (const QString &column : columns) {
        const int index = file.fieldIndex(column);
        values << fTableValue(file.fields.at(index), row.value(index));
    }
    columns << QStringLiteral("RefMaster");
    values << senderKey;
    if (kind.level == ExchangeLevel::Total) columns << QStringLiteral("RefGroup");
    if (kind.level == ExchangeLevel::Moein) columns << QStringLiteral("RefTotal");
    if (parent != 0) values << parent;

    TransactionScope scope;
    try {
        if (local != 0) {
            QStringList sets, changed;
            for (const QString &column : columns) {
                sets << column + QStringLiteral(" = ?");
                changed << column + QStringLiteral(" IS DISTINCT FROM ?");
            }
            QVariantList bound = values;
            bound << Session.CompanyCode << local << values;
            QSqlQuery q = fOpenQuery(
                QStringLiteral("UPDATE %1 SET %2 WHERE Company = ? AND RecNo = ? AND (%3)"
                               " RETURNING RecNo")
                    .arg(kind.table, sets.join(QStringLiteral(", ")), changed.join(QStringLiteral(" OR "))),
                bound);
            if (!q.next())
                return {false, fLine(kind, code, name, refused, notDone),
                        QStringLiteral("قبلا دریافت شده است.")};
            scope.commit();
            return {true, fLine(kind, code, name, {}, QStringLiteral("با موفقیت ویرایش شد.")), {}};
        }
        int key = 0;
        if (kind.level == ExchangeLevel::Detail) {
            if (const QString why = fForeignKeyError(senderKey); !why.isEmpty())
                return {false, fLine(kind, code, name, QStringLiteral("امکان ایجاد "), notDone), why};
            key = senderKey;
        } else {
            key = fGeneratePK(QStringLiteral("dbo"), kind.table);
        }
        columns << QStringLiteral("RecNo") << QStringLiteral("Company");
        values << key << Session.CompanyCode;
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        pExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(kind.table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 values);
        scope.commit();
        return {true, fLine(kind, code, name, {}, QStringLiteral("با موفقیت اضافه شد.")), {}};
    } catch (const SqlError &e) {
        return {false, fLine(kind, code, name, local ? refused : QStringLiteral("امکان ایجاد "), notDone),
                e.text};
    }
}
} // namespace

const QList<ExchangeKind> &fExchangeKinds()
{
    static const QList<ExchangeKind> kinds = fBuildKinds();
    return kinds;
}

const ExchangeKind *fExchangeKind(const QString &name)
{
    for (const ExchangeKind &kind : fExchangeKinds())
        if (kind.name == name) return &kind;
    return nullptr;
}

QString fExchangeListSql(const ExchangeKind &kind, ExchangeFilter filter, int company, QVariantList &values)
{
    QString sql = QStringLiteral("SELECT *%1 FROM %2 WHERE Company = ?")
                      .arg(kind.computedColumns, kind.listTable.isEmpty() ? kind.table : kind.listTable);
    values = {company};
    if (filter == ExchangeFilter::Received) sql += QStringLiteral(" AND RefMaster IS NOT NULL");
    if (filter == ExchangeFilter::Sent || filter == ExchangeFilter::Remaining) {
        sql += filter == ExchangeFilter::Sent
                   ? QStringLiteral(" AND coalesce(nullif(RegistryKey::text, ''), '0') = ?")
                   : QStringLiteral(" AND coalesce(nullif(RegistryKey::text, ''), '0') <> ?");
        values << Session.TransferRegistryKey;
    }
    return sql + QStringLiteral(" ORDER BY ") + kind.codeField;
}

void pStampSender(TransferTable &file)
{
    file.senderServer = fConnectionTarget(Connection::Main).ServerName;
    file.senderCompany = Session.CompanyCode;
    file.senderDatabase = fSqlValue(QStringLiteral("SELECT current_database()"));
}

QString fSendExchange(const ExchangeKind &kind, const QList<int> &recNos, const QString &path)
{
    if (kind.sendBefore)
        if (const QString error = kind.sendBefore(path); !error.isEmpty()) return error;
    TransferTable file;
    file.marker = kind.table;
    file.fields = kind.fields;
    try {
        pStampSender(file);
        QStringList columns;
        for (const TransferField &f : kind.fields)
            columns << (f.name == QLatin1String("RegistryKey") ? QStringLiteral("NULL") : f.name);
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT %1 FROM %2 WHERE Company = ? AND %3 = ANY (?::integer[])")
                           .arg(columns.join(QStringLiteral(", ")), kind.table, kind.keyField),
                       {Session.CompanyCode, fSqlIntArray(recNos)});
        QHash<int, QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < kind.fields.size(); ++i)
                row << fFileValue(kind.fields.at(i), q.value(i));
            rows.insert(q.value(0).toInt(), row);
        }
        for (int key : recNos)
            if (rows.contains(key)) file.rows << rows.value(key);
    } catch (const SqlError &e) {
        return e.text;
    }
    if (const QString error = fWriteTransferFile(path, file); !error.isEmpty()) return error;
    try {
        TransactionScope transaction;
        pExecSQL(QStringLiteral("UPDATE %1 SET RegistryKey = ? WHERE Company = ? AND %2 = ANY (?::integer[])")
                     .arg(kind.table, kind.keyField),
                 {Session.TransferRegistryKey, Session.CompanyCode, fSqlIntArray(recNos)});
        transaction.commit();
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

ExchangeReceipt fReceiveExchange(const ExchangeKind &kind, const QString &path)
{
    if (kind.receive) return kind.receive(kind, path);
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
    // Each sender's row once, each code once: a file that names one twice is not a sender's list.
    QSet<int> keys;
    QSet<QString> codes;
    const int keyIndex = file.fieldIndex(QStringLiteral("RecNo"));
    const int codeIndex = file.fieldIndex(kind.codeField);
    for (const QVariantList &row : file.rows) {
        const int key = row.value(keyIndex).toInt();
        const QString code = row.value(codeIndex).toString();
        if (key <= 0 || keys.contains(key) || codes.contains(code)) {
            receipt.error = QStringLiteral("کلید یا کد تکراری یا نامعتبر در فایل انتقال: %1").arg(key);
            return receipt;
        }
        keys.insert(key);
        codes.insert(code);
    }
    try {
        TransactionScope transaction;
        for (const QVariantList &row : file.rows) {
            const ExchangeLine line = fTakeRow(kind, file, row);
            receipt.lines << line;
            ++(line.ok ? receipt.success : receipt.failure);
        }
        transaction.commit();
        // Keys the sender made must not come out of this server's own counter later (the counter is
        // moved on a connection of its own, so only once the rows are committed).
        if (kind.level == ExchangeLevel::Detail && receipt.success > 0)
            pManageDuplicatePK(QStringLiteral("dbo"), QStringLiteral("View_Acc_ListFormal"));
    } catch (const SqlError &e) {
        receipt.error = e.text;
        receipt.lines.clear();
        receipt.success = receipt.failure = 0;
    }
    return receipt;
}
