#include "tax/Unit_Fee_TaxReviewTables.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "insurance/Unit_Fee_TaminFiles.h"
#include "tax/Unit_Fee_ShortReportTaxFee.h"
#include "tax/Unit_Fee_TaxCommon.h"
#include "tax/Unit_Fee_TaxFileRecords.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <shapefil.h>

namespace TaxReview {
namespace {
constexpr int FloatWidth = 19, FloatDecimals = 4, IntegerWidth = 11;

Field ReviewText(const char *name, int width)
{
    return {name, Kind::Text, width};
}
Field ReviewInteger(const char *name)
{
    return {name, Kind::Integer, 0};
}
Field ReviewFloat(const char *name)
{
    return {name, Kind::Float, 0};
}

QString fReviewPlain(const QString &date)
{
    return QString(date).remove(u'/');
}

// A typed summary value as a number, 0 when it is not one.
QString fReviewNumber(const QString &text)
{
    return fTaxNumber(fExactText(text));
}

const QStringList KindPayNames{QString(),
                               QStringLiteral("وزارتخانه"),
                               QStringLiteral("موسسه دولتي"),
                               QStringLiteral("شرکت دولتي"),
                               QStringLiteral("ساير دستگاههاي دولتي"),
                               QStringLiteral("نهادهاي عمومي غير دولتي"),
                               QStringLiteral("بخش خصوصي"),
                               QStringLiteral("ساير پرداخت کنندگان حقوق")};
} // namespace

QString fExemptionName(int code)
{
    static const QStringList names{QString(),
                                   QStringLiteral("عادی"),
                                   QStringLiteral("جانباز"),
                                   QStringLiteral("فرزند شهید"),
                                   QStringLiteral("آزاده"),
                                   QStringLiteral("نیروهای مسلح"),
                                   QStringLiteral("مشمولین بند 14 ماده 19"),
                                   QStringLiteral("اتباع خارجی")};
    return names.value(code);
}

QString fServicePlaceName(int code)
{
    static const QStringList names{QString(), QStringLiteral("عادی"),
                                   QStringLiteral("مناطق کمتر توسعه یافته"),
                                   QStringLiteral("مناطق آزاد تجاری")};
    return names.value(code);
}

QString fInsuranceKindName(int code)
{
    static const QStringList names{QString(),
                                   QStringLiteral("خدمات درمانی"),
                                   QStringLiteral("تامین اجتماعی"),
                                   QStringLiteral("بیمه سلامت"),
                                   QStringLiteral("سایر"),
                                   QStringLiteral("بیمه نشده")};
    return names.value(code);
}

QString fContractKindName(int code)
{
    static const QStringList names{QString(),
                                   QStringLiteral("قراردادی"),
                                   QStringLiteral("شرکتی"),
                                   QStringLiteral("رسمی"),
                                   QStringLiteral("پیمانی"),
                                   QStringLiteral("مامور"),
                                   QStringLiteral("سایر")};
    return names.value(code);
}

const QList<Field> &fWkFields()
{
    static const QList<Field> fields{
        ReviewText("FILENO", 12),    ReviewText("YEAR", 4),     ReviewText("MONTH", 2),
        ReviewFloat("ATHISMONTH"),   ReviewFloat("BTHISMONTH"), ReviewFloat("CTHISMONTH"),
        ReviewFloat("DTHISMONTH"),   ReviewFloat("ETHISMONTH"), ReviewFloat("FTHISMONTH"),
        ReviewFloat("GOLDMONTH"),    ReviewFloat("HOLDMONTH"),  ReviewFloat("IOLDMONTH"),
        ReviewFloat("JOLDMONTH"),    ReviewFloat("KOLDMONTH"),  ReviewFloat("LOLDMONTH"),
        ReviewText("DATENEWS", 10),  ReviewFloat("TPERSONEL"),  ReviewFloat("EPERSONEL"),
        ReviewFloat("IKINDPAY"),     ReviewText("KINDPAY", 20), ReviewText("SERIAL", 50),
        ReviewText("DATEMONEY", 50), ReviewInteger("CODEBANK"), ReviewText("NAMEBANK", 20),
        ReviewText("ARMBANK", 50),   ReviewText("ACCOUNT", 20), ReviewFloat("PRICE")};
    return fields;
}

const QList<Field> &fTopWhFields()
{
    static const QList<Field> fields{
        ReviewText("FILENO", 12),     ReviewText("NOARM", 5),      ReviewFloat("YEAR"),
        ReviewText("MONTH", 2),       ReviewText("PAYCOM", 50),    ReviewText("IndexCom", 1),
        ReviewText("PAYPERSONA", 50), ReviewText("IndexPerso", 1), ReviewText("NAME", 15),
        ReviewText("FAMILY", 50),     ReviewText("NAMEARM", 30),   ReviewText("NATIONAL", 20),
        ReviewText("POSTALCODE", 10), ReviewText("TEL", 20),       ReviewText("ADDRESS", 150),
        ReviewText("NATIONAL1", 10),  ReviewText("NAME1", 15),     ReviewText("FAMILY1", 50),
        ReviewText("JOB1", 30),       ReviewText("NATIONAL2", 10), ReviewText("NAME2", 15),
        ReviewText("FAMILY2", 50),    ReviewText("JOB2", 30)};
    return fields;
}

const QList<Field> &fWhFields()
{
    static const QList<Field> fields = [] {
        QList<Field> f{ReviewText("NATIONAL", 10),  ReviewInteger("CountMonth"), ReviewText("ExemName", 20),
                       ReviewFloat("IndexExmt"),    ReviewText("DateSatrt", 20), ReviewText("StatusA", 20),
                       ReviewText("StatusArm", 20), ReviewText("TypePey", 20),   ReviewText("Typev", 20),
                       ReviewText("TypeT", 20)};
        for (const char *name : {"TAX17", "TAX18", "TAX19", "Tax20", "TAX21", "Tax22", "Tax23", "TAX24",
                                 "TAX25", "Tax27", "TAX28", "TAX30", "TAX1", "TAX2", "TAX3", "Tax29"})
            f << ReviewFloat(name);
        f << ReviewInteger("CountM") << ReviewText("Name", 20) << ReviewText("Family", 20);
        for (const char *name : {"TAX4", "TAX5", "TAX6", "TAX7", "TAX8", "TAX9"})
            f << ReviewFloat(name);
        f << ReviewText("DateEnd", 20);
        for (const char *name : {"TAX10", "TAX11", "TAX12", "TAX13", "TAX14", "TAX15", "TAX16", "TAX26",
                                 "TAX31", "TAX32", "TAX33", "TAX34"})
            f << ReviewFloat(name);
        return f;
    }();
    return fields;
}

const QList<Field> &fWpFields()
{
    static const QList<Field> fields{
        ReviewInteger("INDEXIRAN"),      ReviewText("NATIONAL", 10),  ReviewText("NAME", 15),
        ReviewText("FAMILY", 50),        ReviewText("COUNTERY", 20),  ReviewFloat("INDEXG"),
        ReviewText("ORGANIZ", 30),       ReviewInteger("InKind"),     ReviewText("NameArm", 15),
        ReviewText("NUMBER", 12),        ReviewFloat("POSTALCODE"),   ReviewText("DateSatrt", 20),
        ReviewInteger("TypeE"),          ReviewText("Location", 20),  ReviewInteger("StatusA"),
        ReviewFloat("INDEXE"),           ReviewFloat("INDEXEXMT"),    ReviewText("Gaduate", 20),
        ReviewText("TypeEmp", 20),       ReviewText("StatusArm", 20), ReviewText("ExemName", 20),
        ReviewText("EmpName", 20),       ReviewText("NameI", 20),     ReviewText("FatherName", 20),
        ReviewText("BirthDate", 20),     ReviewText("Certifi", 20),   ReviewText("BPName", 20),
        ReviewText("NameInsurance", 20), ReviewText("Address", 20),   ReviewInteger("ICatego"),
        ReviewText("DateEnd", 20)};
    return fields;
}

Employer fEmployer(int codeArm)
{
    Employer e;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT c.NameCompany, c.EconomicCode, c.PostalCode, c.TelCompany, c.IndexKindPay,"
            " c.NationalCode1, c.Name1, c.Family1, c.Job1, c.NationalCode2, c.Name2, c.Family2, c.Job2,"
            " a.FileNO, a.BranchNo, a.NameArm, a.AddressArm FROM Tbl_Fee_DefineArmTax a"
            " LEFT JOIN Tbl_Main_DefineCompany c ON c.CompanyID = a.Company"
            " WHERE a.Company = ? AND a.CodeArm = ?"),
        {Session.CompanyCode, codeArm});
    if (!q.next()) return e;
    e.companyTitle = q.value(0).toString();
    e.economicCode = q.value(1).toString();
    e.postalCode = q.value(2).toString();
    e.tel = q.value(3).toString();
    e.indexKindPay = q.value(4).toInt();
    e.national1 = q.value(5).toString();
    e.name1 = q.value(6).toString();
    e.family1 = q.value(7).toString();
    e.job1 = q.value(8).toString();
    e.national2 = q.value(9).toString();
    e.name2 = q.value(10).toString();
    e.family2 = q.value(11).toString();
    e.job2 = q.value(12).toString();
    e.fileNo = q.value(13).toString();
    e.branchNo = q.value(14).toString();
    e.nameArm = q.value(15).toString();
    e.addressArm = q.value(16).toString();
    if (!Session.CompanyTitle.isEmpty()) e.companyTitle = Session.CompanyTitle;
    return e;
}

QList<Table> fTables(const TaxSummary &s, const Employer &e, const TaxFiles &files)
{
    const QString month = QStringLiteral("%1").arg(s.month, 2, 10, QLatin1Char('0'));
    const QString payKind =
        s.payType >= 1 && s.payType <= 6 ? QString::number(s.payType) : QStringLiteral("0");
    Table wk{QStringLiteral("WK"), fWkFields(), {}};
    wk.records << QStringList{s.fileNo,
                              QString::number(s.year),
                              month,
                              fReviewNumber(s.aThisMonth),
                              fReviewNumber(s.bThisMonth),
                              fReviewNumber(s.cThisMonth),
                              fReviewNumber(s.dThisMonth),
                              fReviewNumber(s.eThisMonth),
                              fReviewNumber(s.fThisMonth),
                              fReviewNumber(s.gOldMonth),
                              fReviewNumber(s.hOldMonth),
                              fReviewNumber(s.iOldMonth),
                              fReviewNumber(s.jOldMonth),
                              fReviewNumber(s.kOldMonth),
                              fReviewNumber(s.lOldMonth),
                              fReviewPlain(s.dateNews),
                              fReviewNumber(s.totalPersonel),
                              fReviewNumber(s.externalPersonel),
                              payKind,
                              s.payType == 6 ? QStringLiteral("نقد") : QStringLiteral("چک"),
                              s.serialMoney,
                              fReviewPlain(s.dateMoney),
                              s.indexBank > 0 ? QString::number(s.indexBank - 1) : QString(),
                              s.indexBank > 0 ? fTaxBankName(s.indexBank) : QString(),
                              s.armName,
                              s.account,
                              fReviewNumber(s.payPrice)};
    Table top{QStringLiteral("TopWH"), fTopWhFields(), {}};
    top.records << QStringList{s.fileNo.isEmpty() ? e.fileNo : s.fileNo,
                               e.branchNo.trimmed().isEmpty() ? QStringLiteral("01") : e.branchNo.trimmed(),
                               QString::number(s.year),
                               month,
                               QStringLiteral("شخص حقوقی"),
                               QStringLiteral("2"),
                               KindPayNames.value(e.indexKindPay),
                               e.indexKindPay > 0 ? QString::number(e.indexKindPay) : QString(),
                               QString(),
                               e.companyTitle,
                               e.nameArm,
                               e.economicCode,
                               e.postalCode,
                               e.tel,
                               e.addressArm,
                               e.national1,
                               e.name1,
                               e.family1,
                               e.job1,
                               e.national2,
                               e.name2,
                               e.family2,
                               e.job2};
    return {wk, top, Table{QStringLiteral("WH"), fWhFields(), files.whRecords},
            Table{QStringLiteral("WP"), fWpFields(), files.wpRecords}};
}

QString fTablePath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name + QStringLiteral(".dbf"));
}

QString fWriteTable(const QString &path, const Table &table)
{
    QFile::remove(path);
    // Windows-1256 (Arabic) as the table's code page.
    const DBFHandle handle = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/126");
    if (!handle) return QStringLiteral("فایل %1 قابل ایجاد نیست").arg(path);
    QString error;
    for (const Field &f : table.fields) {
        const int added = f.kind == Kind::Text ? DBFAddField(handle, f.name, FTString, f.width, 0)
                          : f.kind == Kind::Integer
                              ? DBFAddField(handle, f.name, FTInteger, IntegerWidth, 0)
                              : DBFAddField(handle, f.name, FTDouble, FloatWidth, FloatDecimals);
        if (added < 0)
            error = QStringLiteral("فیلد %1 در فایل %2 ایجاد نشد").arg(QLatin1String(f.name), path);
    }
    for (int r = 0; error.isEmpty() && r < table.records.size(); ++r)
        for (int c = 0; c < table.fields.size(); ++c) {
            const Field &f = table.fields[c];
            const QString value = table.records[r].value(c);
            bool ok = true;
            if (value.isEmpty())
                ok = DBFWriteNULLAttribute(handle, r, c);
            else if (f.kind == Kind::Text)
                ok = DBFWriteStringAttribute(
                    handle, r, c, TaminFiles::fToWindows1256(value.left(f.width)).left(f.width).constData());
            else if (f.kind == Kind::Integer)
                ok = DBFWriteIntegerAttribute(handle, r, c, value.toInt());
            else
                ok = DBFWriteDoubleAttribute(handle, r, c, value.toDouble());
            if (!ok) {
                error = QStringLiteral("نوشتن در فایل %1 انجام نشد: %2 = %3")
                            .arg(path, QLatin1String(f.name), value);
                break;
            }
        }
    DBFClose(handle);
    if (!error.isEmpty()) QFile::remove(path);
    return error;
}

Table fReadTable(const QString &path)
{
    Table table;
    const DBFHandle handle = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!handle) return table;
    const int fields = DBFGetFieldCount(handle);
    QList<bool> texts;
    for (int c = 0; c < fields; ++c) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        const DBFFieldType type = DBFGetFieldInfo(handle, c, name, &width, &decimals);
        texts << (type == FTString);
        table.fields << Field{nullptr, type == FTString ? Kind::Text : Kind::Float, width};
        table.columns << QString::fromLatin1(name);
    }
    for (int r = 0; r < DBFGetRecordCount(handle); ++r) {
        QStringList values;
        for (int c = 0; c < fields; ++c) {
            if (DBFIsAttributeNULL(handle, r, c)) {
                values << QString();
                continue;
            }
            const QByteArray raw = QByteArray(DBFReadStringAttribute(handle, r, c)).trimmed();
            if (texts[c]) {
                values << TaminFiles::fFromWindows1256(raw);
            } else {
                QString number = QString::fromLatin1(raw);
                if (number.contains(u'.')) {
                    while (number.endsWith(u'0'))
                        number.chop(1);
                    if (number.endsWith(u'.')) number.chop(1);
                }
                values << number;
            }
        }
        table.records << values;
    }
    DBFClose(handle);
    return table;
}

} // namespace TaxReview
