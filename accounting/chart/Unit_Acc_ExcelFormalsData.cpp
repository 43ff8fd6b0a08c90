#include "chart/Unit_Acc_ExcelFormalsData.h"

#include "data/Session.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {
int fFormalActiveValue(const QString &text)
{
    const QString t = text.trimmed();
    return t == QStringLiteral("فعال") || t == QStringLiteral("*") ? 1 : 0;
}

bool fFormalIsNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

// The insert of one row, with its columns and values bound.
void pFormalImportInsert(const FormalKind &kind, int recNo, const QString &code, const FormalImportRow &row)
{
    QStringList columns{QStringLiteral("RecNo"), QStringLiteral("Company"), kind.codeField,
                        QStringLiteral("StateFormal")};
    QVariantList values{recNo, Session.CompanyCode, code, kind.number};
    const QStringList &c = row.cells;
    auto add = [&](const char *column, const QVariant &value) {
        columns << QLatin1String(column);
        values << value;
    };
    switch (kind.number) {
    case 2:
        // D holds the first and family name of an exported sheet: the title is not taken from it.
        add("NamePersona", c[1]);
        add("FamilyPersona", c[2]);
        add("LatinCaption", c[4]);
        add("LatinNamePersona", c[5]);
        add("LatinFamilyPersona", c[6]);
        add("Address", c[7]);
        add("Active", fFormalActiveValue(c[8]));
        add("NationalCode", c[9]);
        add("Tel", c[10]);
        add("Mobile", c[11]);
        add("EMail", c[12]);
        add("AccountNumber", c[13]);
        add("TTMS_Ostan", c[14]);
        add("TTMS_Shahr", c[15]);
        add("PostalCode", c[16]);
        add("CodeEconomic", c[17]);
        break;
    case 4:
        add("NameCostCenter", c[1]);
        add("NameCostCenterEN", c[2]);
        add("IndexTypeCostCenter", c[3].toInt());
        add("IndexTypeTask", c[5].toInt());
        add("Active", fFormalActiveValue(c[7]));
        break;
    case 5:
        add("NameProject", c[1]);
        add("NameLatin", c[2]);
        add("Active", fFormalActiveValue(c[3]));
        break;
    case 3: {
        const char *texts[] = {"Caption",      "NameCompany",     "CodeEconomic", "RegisterNo",
                               "NameSummary",  "RegisterDate",    "Tel",          "Mobile",
                               "EMail",        "AccountNumber",   "Address",      "PostalCode",
                               "LatinCaption", "LatinNameCompany"};
        for (int i = 0; i < 14; ++i)
            add(texts[i], c[i + 1]);
        add("Active", fFormalActiveValue(c[15]));
        add("TTMS_Ostan", c[16]);
        add("TTMS_Shahr", c[17]);
        add("NationalCode", c[18]);
        add("RNGroupFormal", c[19].isEmpty() ? QVariant() : QVariant(c[19].toInt()));
        break;
    }
    default: // other, documentary credit, fixed asset: code, title, Latin title (asset number), status
        add(kind.nameField.latin1(), c[1]);
        add(kind.number == 1 ? "NameOtherEN" : kind.number == 6 ? "NameCredibilityEN" : "NameAssetEN", c[2]);
        if (kind.number == 10) add("NoAsset", c[3]);
        add("Active", fFormalActiveValue(c[kind.number == 10 ? 4 : 3]));
        break;
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    pExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(kind.tableName(), columns.join(u','), marks.join(u',')),
             values);
}

// The checks of one row before its key; an empty result lets it through.
// True when another row of the company's table holds that national code (an empty one is never taken):
// checked as the windows check it, so an import adds no second holder, a row of the same file included.
bool fFormalNationalCodeUsed(const QString &table, const QString &code)
{
    return Session.AccCheckNationalCode && !code.isEmpty() &&
           fOpenQuery(QStringLiteral("SELECT 1 FROM ") + table +
                          QStringLiteral(" WHERE Company = ? AND NationalCode = ? LIMIT 1"),
                      {Session.CompanyCode, code})
               .next();
}

QString fFormalRowRefusal(const FormalKind &kind, const FormalImportRow &row)
{
    const QString r = QString::number(row.number);
    const QStringList &c = row.cells;
    if (kind.number == 2) {
        if (c[1].isEmpty()) return QStringLiteral("در سطر %1 نام وارد نشده است").arg(r);
        if (c[2].isEmpty()) return QStringLiteral("در سطر %1 نام خانوادگی وارد نشده است").arg(r);
        if (fFormalNationalCodeUsed(QStringLiteral("Tbl_Acc_DefinePersona"), c[9]))
            return QStringLiteral("در سطر %1 کد ملی تکراری است").arg(r);
    } else if (kind.number == 4) {
        if (c[1].isEmpty()) return QStringLiteral("در سطر %1 عنوان وارد نشده است").arg(r);
        if (c[3].isEmpty()) return QStringLiteral("در سطر %1 کد نوع فعالیت وارد نشده است").arg(r);
        if (c[5].isEmpty()) return QStringLiteral("در سطر %1 کد نوع مسئولیت وارد نشده است").arg(r);
        // A type code outside its list would store a type no list shows.
        if (!fFormalIsNumber(c[3]) || c[3].toInt() < 0 || c[3].toInt() > 2)
            return QStringLiteral("در سطر %1 کد نوع فعالیت نامعتبر است").arg(r);
        if (!fFormalIsNumber(c[5]) || c[5].toInt() < 0 || c[5].toInt() > 3)
            return QStringLiteral("در سطر %1 کد نوع مسئولیت نامعتبر است").arg(r);
    } else if (kind.number == 3) {
        if (c[1].isEmpty()) return QStringLiteral("در سطر %1 عنوان وارد نشده است").arg(r);
        if (c[2].isEmpty()) return QStringLiteral("در سطر %1 نام موسسه وارد نشده است").arg(r);
        if (!c[19].isEmpty() &&
            !fOpenQuery(QStringLiteral(
                            "SELECT 1 FROM Tbl_Acc_DefineGroupFormal WHERE Company = ? AND RecNo::text = ?"),
                        {Session.CompanyCode, c[19]})
                 .next())
            return QStringLiteral("در سطر %1 کد گروه تفصیلی نامعتبر است").arg(r);
        if (Session.AccCheckNationalCode && !fCheckNationalCode(2, c[18], true))
            return QStringLiteral("در سطر %1 شناسه ملی وارد شده صحیح نمی باشد").arg(r);
        if (fFormalNationalCodeUsed(QStringLiteral("Tbl_Acc_DefineCompany"), c[18]))
            return QStringLiteral("در سطر %1 شناسه ملی تکراری است").arg(r);
    } else if (c[1].isEmpty()) {
        return kind.number == 5 ? QStringLiteral("در سطر %1 عنوان فعالیت وارد نشده است").arg(r)
               : kind.number == 10 ? QStringLiteral("در سطر %1 عنوان دارایی وارد نشده است").arg(r)
                                   : QStringLiteral("در سطر %1 عنوان تفضیلی وارد نشده است").arg(r);
    }
    return {};
}

// One row: its code, checks, key and insert, in a transaction of its own. Returns the report line, empty
// when the row went in without one.
QString fFormalImportRow(const FormalKind &kind, const FormalImportRow &row, bool &written)
{
    written = false;
    const QString r = QString::number(row.number);
    const QStringList &c = row.cells;
    if (const QString refusal = fFormalRowRefusal(kind, row); !refusal.isEmpty()) return refusal;
    const QString code = c[0].isEmpty() ? fProposedCode(kind) : fPaddedCode(kind, c[0]);
    if (code.size() > kind.codeLength())
        return (kind.number == 1 ? QStringLiteral("در سطر %1 فرمت استاندارد کد سایر باید  %2  رقمی باشد")
                                 : QStringLiteral("در سطر %1 فرمت استاندارد کد باید  %2  رقمی باشد"))
            .arg(r)
            .arg(kind.codeLength());
    if (!QRegularExpression(QStringLiteral("^[0-9]+$")).match(code).hasMatch())
        return QStringLiteral("در سطر %1 کد تفضیلی \" %2 \" نامعتبر است").arg(r, code);
    if (fFormalCodeUsed(kind, code, 0))
        return kind.number == 5
                   ? QStringLiteral("در سطر %1 کد تفضیلی فعالیت \" %2 \" قبلا در سیستم وارد شده").arg(r, code)
                   : QStringLiteral("در سطر %1 کد تفضیلی \" %2 \" قبلا در سیستم وارد شده").arg(r, code);
    QString notice;
    if (kind.number == 2) {
        if (fFormalNameUsed(c[1] + u' ' + c[2], 0))
            notice = QStringLiteral(
                         "در سطر %1جهت اطلاع نام و نام خانوادگی \" %2 %3 \" به صورت تکراری در سیستم وارد شده")
                         .arg(r, c[1], c[2]);
        if (!c[18].isEmpty() &&
            !fOpenQuery(QStringLiteral(
                            "SELECT 1 FROM Tbl_Acc_DefineGroupFormal WHERE Company = ? AND RecNo::text = ?"),
                        {Session.CompanyCode, c[18]})
                 .next()) {
            const QString refusal = QStringLiteral("در سطر %1 کد گروه تفصیلی نامعتبر است").arg(r);
            return notice.isEmpty() ? refusal : notice + QStringLiteral("\r\n") + refusal;
        }
    } else if (kind.number == 1 || kind.number == 3) {
        // A repeated title is only noted: the row still goes in.
        const QString name = c[kind.number == 3 ? 2 : 1];
        if (fFormalNameUsed(name, 0))
            notice =
                QStringLiteral("در سطر %1جهت اطلاع عنوان تفضیلی \" %2 \" به صورت تکراری در سیستم وارد شدند")
                    .arg(r, name);
    } else if (fFormalNameUsed(c[1], 0)) {
        const QString word = kind.number == 5    ? QStringLiteral("عنوان فعالیت")
                             : kind.number == 10 ? QStringLiteral("عنوان دارایی")
                                                 : QStringLiteral("عنوان تفضیلی");
        return QStringLiteral("در سطر %1 %2 \" %3 \" قبلا در سیستم وارد شده").arg(r, word, row.raw[1]);
    }
    const int recNo = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("View_Acc_ListFormal"));
    try {
        TransactionScope scope;
        pFormalImportInsert(kind, recNo, code, row);
        const int groupColumn = kind.number == 2 ? 18 : kind.number == 3 ? 19 : -1;
        if (groupColumn >= 0 && !c[groupColumn].isEmpty()) {
            const int member = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Acc_GroupFormal"));
            pExecSQL(
                QStringLiteral("INSERT INTO Tbl_Acc_GroupFormal (RecNo, Company, RNFormal, %1, RNGroupFormal)"
                               " VALUES (?, ?, ?, ?, ?)")
                    .arg(QLatin1String(kind.memberField)),
                {member, Session.CompanyCode, recNo, recNo, c[groupColumn].toInt()});
        }
        pConvertField(kind.tableName(), kind.nameField, QStringLiteral("RecNo"), recNo);
        if (kind.number == 2)
            pConvertField(kind.tableName(), QStringLiteral("FamilyPersona"), QStringLiteral("RecNo"), recNo);
        if (kind.number == 3)
            pConvertField(kind.tableName(), QStringLiteral("Caption"), QStringLiteral("RecNo"), recNo);
        scope.commit();
    } catch (const SqlError &e) {
        // A failed row is reported, never passed over in silence.
        const QString failed = QStringLiteral("در سطر %1 خطا در ثبت: %2").arg(r, e.text);
        return notice.isEmpty() ? failed : notice + QStringLiteral("\r\n") + failed;
    }
    written = true;
    return notice;
}
} // namespace

QList<QPair<QString, QString>> fExchangeColumns(const FormalKind &kind)
{
    auto col = [](const char *field, const QString &caption) {
        return qMakePair(QString::fromLatin1(field), caption);
    };
    if (kind.number == 2)
        return {col("CodePersona", QStringLiteral("کد تفضیلی")),
                col("NamePersona", QStringLiteral("نام*")),
                col("FamilyPersona", QStringLiteral("نام خانوادگی*")),
                col("NameAndFamily", QStringLiteral("عنوان")),
                col("LatinCaption", QStringLiteral("عنوان لاتین")),
                col("LatinNamePersona", QStringLiteral("نام لاتین")),
                col("LatinFamilyPersona", QStringLiteral("نام خانوادگی لاتین")),
                col("Address", QStringLiteral("نشانی")),
                col("Active", QStringLiteral("فعال/غیرفعال")),
                col("NationalCode", QStringLiteral("کد ملی")),
                col("Tel", QStringLiteral("تلفن")),
                col("Mobile", QStringLiteral("موبایل")),
                col("Email", QStringLiteral("ایمیل")),
                col("AccountNumber", QStringLiteral("شماره حساب")),
                col("TTMS_Ostan", QStringLiteral("کد استان")),
                col("TTMS_Shahr", QStringLiteral("کد شهر")),
                col("PostalCode", QStringLiteral("کد پستی")),
                col("CodeEconomic", QStringLiteral("کد اقتصادی")),
                col("RNGroupFormal", QStringLiteral("گروه تفصیلی"))};
    if (kind.number == 1)
        return {col("CodeOther", QStringLiteral("کد تفضيلي")), col("NameOther", QStringLiteral("عنوان*")),
                col("NameOtherEN", QStringLiteral("عنوان لاتين")), col("SActive", QStringLiteral("وضعيت"))};
    if (kind.number == 6)
        return {col("CodeCredibility", QStringLiteral("کد تفضیلی")),
                col("NameCredibility", QStringLiteral("عنوان*")),
                col("NameCredibilityEN", QStringLiteral("عنوان لاتین")),
                col("Active", QStringLiteral("فعال/غیرفعال"))};
    if (kind.number == 10)
        return {col("CodeAsset", QStringLiteral("کد تفضیلی دارایی")),
                col("NameAsset", QStringLiteral("عنوان دارایی*")),
                col("NameAssetEN", QStringLiteral("عنوان لاتین")),
                col("NoAsset", QStringLiteral("شماره دارایی")),
                col("Active", QStringLiteral("فعال/غیرفعال"))};
    if (kind.number == 3)
        return {col("CodeCompany", QStringLiteral("کد تفضیلی")),
                col("Caption", QStringLiteral("عنوان*")),
                col("NameCompany", QStringLiteral("نام موسسه*")),
                col("CodeEconomic", QStringLiteral("کد اقتصادی")),
                col("RegisterNo", QStringLiteral("شماره ثبت")),
                col("NameSummary", QStringLiteral("نام اختصاری")),
                col("RegisterDate", QStringLiteral("تاریخ ثبت")),
                col("Tel", QStringLiteral("تلفن ثابت")),
                col("Mobile", QStringLiteral("تلفن همراه")),
                col("Email", QStringLiteral("ایمیل")),
                col("AccountNumber", QStringLiteral("شماره حساب")),
                col("Address", QStringLiteral("نشانی")),
                col("PostalCode", QStringLiteral("کد پستی")),
                col("LatinCaption", QStringLiteral("عنوان لاتین")),
                col("LatinNameCompany", QStringLiteral("نام لاتین موسسه")),
                col("Active", QStringLiteral("فعال/غیرفعال")),
                col("TTMS_Ostan", QStringLiteral("کد استان")),
                col("TTMS_Shahr", QStringLiteral("کد شهر")),
                col("NationalCode", QStringLiteral("شناسه ملی")),
                col("RNGroupFormal", QStringLiteral("گروه تفصیلی"))};
    if (kind.number == 4)
        return {col("CodeCostCenter", QStringLiteral("کد تفضیلی")),
                col("NameCostCenter", QStringLiteral("عنوان*")),
                col("NameCostCenterEN", QStringLiteral("عنوان لاتین")),
                col("IndexTypeCostCenter", QStringLiteral("کد نوع فعالیت*")),
                col("TypeCostCenter", QStringLiteral("نوع فعالیت")),
                col("IndexTypeTask", QStringLiteral("کد نوع مسولیت*")),
                col("TypeTask", QStringLiteral("نوع مسولیت")),
                col("Active", QStringLiteral("فعال/غیرفعال"))};
    return {col("CodeProject", QStringLiteral("کد تفضیلی")),
            col("NameProject", QStringLiteral("عنوان فعالیت*")),
            col("NameLatin", QStringLiteral("عنوان لاتین")), col("SActive", QStringLiteral("وضعیت"))};
}

FormalImport fAccImportFormalRows(const FormalKind &kind, const QList<FormalImportRow> &rows,
                                  const FormalImportGoOn &goOn)
{
    FormalImport result;
    result.read = true;
    if (kind.number == 2 || kind.number == 3)
        pManageDuplicatePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Acc_GroupFormal"));
    // The import is one transaction: each row is a savepoint inside it, so a refused row leaves nothing
    // and the rows taken stand or fall together.
    TransactionScope import;
    for (const FormalImportRow &row : rows) {
        bool written = false;
        QString line;
        try {
            line = fFormalImportRow(kind, row, written);
        } catch (const SqlError &e) {
            line = QStringLiteral("در سطر %1 خطا: %2").arg(row.number).arg(e.text);
            const bool goesOn = goOn(e.text);
            result.lines << line + QStringLiteral("\r\n");
            if (!goesOn) break;
            continue;
        }
        if (written) ++result.imported;
        if (!line.isEmpty()) result.lines << line + QStringLiteral("\r\n");
    }
    try {
        import.commit();
    } catch (const SqlError &e) {
        result.lines << QStringLiteral("خطا در ثبت: %1\r\n").arg(e.text);
        result.imported = 0;
    }
    return result;
}
