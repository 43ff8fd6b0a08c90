#include "loanfund/Unit_Loan_Import.h"

#include "loanfund/Unit_Loan_ImportData.h"

#include "personnel/Unit_Fee_PersonelImport.h"

#include "Unit_Clr_ExcelImport.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace LoanImport {
namespace {
const QString NoRows = QStringLiteral("هیچ سطر معتبری وجود ندارد");

ClrExcelImport::Columns fColumns(Kind kind)
{
    ClrExcelImport::Columns columns;
    const QStringList captions = fCaptions(kind);
    for (int i = 0; i < captions.size(); ++i)
        columns.append({QString(QChar(u'A' + i)), captions[i]});
    return columns;
}

bool fEmpty(const QVariantMap &row, const QString &column)
{
    return row.value(column).toString().trimmed().isEmpty();
}

// Where the kind's rows end: before the first row from the fourth on that the rule calls the end.
bool fEnds(Kind kind, const QVariantMap &row)
{
    switch (kind) {
    case Kind::Members:
        return fEmpty(row, QStringLiteral("B")) && fEmpty(row, QStringLiteral("C"));
    case Kind::Relatives:
        return fEmpty(row, QStringLiteral("B"));
    case Kind::Employment:
    case Kind::Status:
        return fEmpty(row, QStringLiteral("A"));
    case Kind::Chart:
        return fEmpty(row, QStringLiteral("C"));
    }
    return true;
}

// A row the kind counts as one to import.
bool fCounts(Kind kind, const QVariantMap &row)
{
    switch (kind) {
    case Kind::Members:
        return !fEmpty(row, QStringLiteral("B")) && !fEmpty(row, QStringLiteral("C"));
    case Kind::Relatives:
    case Kind::Chart:
        return !fEmpty(row, QStringLiteral("A"));
    case Kind::Employment:
    case Kind::Status:
        return true;
    }
    return false;
}

QString fGuideFile(Kind kind)
{
    switch (kind) {
    case Kind::Members:
        return QStringLiteral("DefinePersonel");
    case Kind::Relatives:
        return QStringLiteral("PersonelFamily");
    case Kind::Chart:
        return QStringLiteral("Organization");
    default:
        return QStringLiteral("PersonelEmployment");
    }
}
} // namespace

QStringList fCaptions(Kind kind)
{
    switch (kind) {
    case Kind::Members:
        return {QStringLiteral("کد پرسنلي"),      QStringLiteral("کد تفضيلي"),
                QStringLiteral("محل تولد"),       QStringLiteral("محل صدور"),
                QStringLiteral("جنسيت"),          QStringLiteral("وضعيت تاهل"),
                QStringLiteral("شماره شناسنامه"), QStringLiteral("شماره سريال شناسنامه"),
                QStringLiteral("کد ملي"),         QStringLiteral("تاريخ تولد"),
                QStringLiteral("نظام وظيفه"),     QStringLiteral("مليت"),
                QStringLiteral("کشور"),           QStringLiteral("کد کارت خوان")};
    case Kind::Relatives:
        return {QStringLiteral("کد پرسنلی"),      QStringLiteral("کد نسبت"),
                QStringLiteral("تفصیلی شخص"),     QStringLiteral("نام"),
                QStringLiteral("نام خانوادگی"),   QStringLiteral("تاریخ تولد"),
                QStringLiteral("کد ملی"),         QStringLiteral("شماره شناسنامه"),
                QStringLiteral("سریال شناسنامه"), QStringLiteral("شغل"),
                QStringLiteral("کد سطح تسهیلات"), QStringLiteral("تلفن"),
                QStringLiteral("موبایل"),         QStringLiteral("آدرس")};
    case Kind::Employment:
    case Kind::Status:
        return {QStringLiteral("کد پرسنلی"),
                QStringLiteral("تاریخ استخدام"),
                QStringLiteral("تاریخ خاتمه"),
                QStringLiteral("کد نوع استخدامی"),
                QStringLiteral("کد مرکز مسئولیت"),
                QStringLiteral("کد استان"),
                QStringLiteral("کد شهر"),
                QStringLiteral("کد واحد سازمانی"),
                QStringLiteral("کد پست سازمانی"),
                QStringLiteral("کد حساب بانکی"),
                QStringLiteral("تلفن"),
                QStringLiteral("موبایل"),
                QStringLiteral("کد پستی"),
                QStringLiteral("آدرس"),
                QStringLiteral("وضعیت پرسنل")};
    case Kind::Chart:
        return {QStringLiteral("کد نوع آیتم*"), QStringLiteral("عنوان نوع آیتم"), QStringLiteral("کد آیتم*"),
                QStringLiteral("عنوان آیتم*"), QStringLiteral("کد آیتم سرگروه*")};
    }
    return {};
}

QStringList fGuideLines(Kind kind, const QStringList &states)
{
    if (kind == Kind::Members) return FeePersonelImport::fPersonsGuideLines(states, true);
    QStringList lines;
    if (kind == Kind::Relatives) {
        // The relations and education levels are written out, as the sheet's codes stand.
        const QString rule(38, u'-');
        lines << QStringLiteral("\t\t\"راهنمای خواندن اطلاعات از فایل اکسل\"") << QString() << QString()
              << QStringLiteral("سطر ورود داده ها: 4") << QStringLiteral("تعداد ستون های ورودی : 14")
              << QStringLiteral(
                     "ستون های ورودی شامل: کد پرسنلی،کد نسبت،تفصیلی شخص،نام، نام خانوادگی،تاریخ تولد،کد ملی،")
              << QStringLiteral("شماره شناسنامه،سریال شناسنامه،شغل،کد میزان تحصیلات،تلفن،موبایل،آدرس،")
              << rule
              << QStringLiteral(
                     "ورود کد تفصیلی در صورتی اجباریست که بستگان پرسنل به عنوان وظیفه بگیر از تسهیلات یا"
                     " .. بهره مند شوند!")
              << rule
              << QStringLiteral(
                     "کد نسبت به صورت:پدر=0، مادر=1، همسر=2، فرزند پسر=3، فرزند دختر=4، برادر=5، خواهر=6،"
                     " سایر=7  وارد شود ")
              << QStringLiteral(
                     "کد میزان تحصیلات به صورت:زیر دیپلم=0، دیپلم=1، فوق دیپلم=2، لیسانس=3، فوق لیسانس=4،"
                     " دکتری=5، فوق دکتری=6، وارد شود ")
              << rule;
        return lines;
    }
    if (kind == Kind::Employment || kind == Kind::Status) {
        lines << QStringLiteral("راهنمای خواندن اطلاعات از فایل اکسل") << QString(29, u'_') << QString()
              << QStringLiteral("سطر ورود داده ها: 4") << QStringLiteral("تعداد ستون های ورودی 15")
              << QStringLiteral("ستون های ورودی شامل: کد پرسنلی،,تاریخ استخدام,تاریخ خاتمه, کد نوع ")
              << QStringLiteral("استخدامی، کد مرکز مسئولیت،کد استان، کد شهر،کد واحد سازمانی، کد پست سازمانی، "
                                "کد حساب بانکی،تلفن،موبایل،کد پستی،آدرس، وضعیت پرسنل")
              << QString() << QString(42, u'_') << QString()
              << QStringLiteral("کد شهر از فرم تعریف موقعیت های جغرافیایی انتخاب شود")
              << QStringLiteral("کد نوع استخدامی از فرم تعریف انواع استخدامی انتخاب  شود")
              << QStringLiteral("د واحد و پست سازمانی  از فرم تعریف چارت سازمانی انتخاب شود") << QString()
              << QString(40, u'_') << QString() << QStringLiteral("کد وضعیت پرسنل:") << QString();
        for (int i = 0; i < states.size(); ++i)
            lines << QStringLiteral("%1-%2").arg(i).arg(states[i]);
        return lines;
    }
    return lines;
}

bool fImport(Kind kind, const QString &path, QStringList &refused, QString &error)
{
    refused.clear();
    QList<QVariantMap> read;
    if (!ClrExcelImport::fReadRows(path, fColumns(kind), read, error, 4, true)) {
        error = QStringLiteral("خطا در خواندن فایل اکسل");
        return false;
    }
    QJsonArray rows;
    bool counted = false;
    for (const QVariantMap &row : std::as_const(read)) {
        if (fEnds(kind, row)) break;
        counted = counted || fCounts(kind, row);
        rows.append(QJsonObject::fromVariantMap(row));
    }
    if (!counted) {
        error = NoRows;
        return false;
    }
    const QString json = QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    try {
        // The rows that pass are stored together, or, on a failure of the whole, none of them.
        refused = kind == Kind::Chart
                      ? fLoanImportChart(json)
                      : fLoanImportRows(kind == Kind::Members      ? QStringLiteral("members")
                                        : kind == Kind::Relatives  ? QStringLiteral("relatives")
                                        : kind == Kind::Employment ? QStringLiteral("employment")
                                                                   : QStringLiteral("status"),
                                        json);
    } catch (const SqlError &e) {
        refused.clear();
        // The server's words, the chart's too.
        error = e.text;
        return false;
    }
    return true;
}

bool fRun(QWidget *owner, Kind kind, const QStringList &guide)
{
    const bool chart = kind == Kind::Chart;
    if (fMsgYesNo(chart ? QStringLiteral("دریافت فایل ورودی از اکسل")
                        : QStringLiteral("دریافت فرمت ورودی از اکسل؟"),
                  MsgDlgBtn::No) == mrYes) {
        ClrExcelImport::fOpenGuide(fColumns(kind), QStringLiteral("فرمت ورودی از اکسل"),
                                   fGuideFile(kind) + QStringLiteral(".xlsx"));
        if (chart)
            pMsgInfo(guide.join(u'\r'));
        else
            ClrExcelImport::fOpenTextGuide(guide, fGuideFile(kind) + QStringLiteral(".txt"));
        // The employment records' template is an end in itself: the sheet is filled first.
        if (kind == Kind::Employment || kind == Kind::Status) return false;
    }
    const QString path = fOpenFileDialog(owner, QStringLiteral("ورودي از اکسل"),
                                         QStringLiteral("Microsoft Excel Workbook(*.xlsx)"));
    if (path.isEmpty()) return false;
    QStringList refused;
    QString error;
    if (!fImport(kind, path, refused, error)) {
        if (error == NoRows && kind == Kind::Members)
            pMsgInfo(
                error + QLatin1Char('\n') +
                QStringLiteral(
                    "وارد کردن اطلاعات در ستون هایی که عنوان آنها با فونت قرمز مشخص شده اند الزامی است"));
        else if (error == NoRows)
            pMsgInfo(error);
        else
            pMsgError(error);
        return false;
    }
    ClrExcelImport::pShowOutcome(refused);
    return true;
}
} // namespace LoanImport
