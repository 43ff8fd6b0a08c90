#include "personnel/Unit_Fee_PersonelImport.h"

#include "Unit_Clr_ExcelImport.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace FeePersonelImport {
namespace {
// Both guides share one file name, each user's own.
const QString GuideFile = QStringLiteral("DefinePersonel.txt");
const QString ReadError = QStringLiteral("خطا در خواندن فایل اکسل");
const QString NoRows = QStringLiteral("هیچ سطر معتبری وجود ندارد");

// The columns by their letters, as the server reads them.
ClrExcelImport::Columns fColumns(Kind kind)
{
    ClrExcelImport::Columns columns;
    const int count = kind == Kind::Persons || kind == Kind::LoanEmployment      ? 15
                      : kind == Kind::LoanMembers || kind == Kind::LoanRelatives ? 14
                                                                                 : 5;
    for (int i = 0; i < count; ++i)
        columns.append({QString(QChar(u'A' + i)), QString()});
    return columns;
}

QString fDashes(int count)
{
    return QString(count, u'-');
}
} // namespace

bool fImport(Kind kind, const QString &path, QStringList &refused, QString &error)
{
    refused.clear();
    QList<QVariantMap> rows;
    if (!ClrExcelImport::fReadRows(path, fColumns(kind), rows, error, 4, true)) {
        error = ReadError;
        return false;
    }
    if (rows.isEmpty()) {
        error = NoRows;
        return false;
    }
    QJsonArray json;
    for (const QVariantMap &row : rows)
        json.append(QJsonObject::fromVariantMap(row));
    const QString sql =
        QStringLiteral("SELECT SheetRow, ErrorText FROM %1(?, ?::jsonb)")
            .arg(kind == Kind::Persons          ? QStringLiteral("dbo.SP_Fee_ImportPersonel")
                 : kind == Kind::LoanMembers    ? QStringLiteral("dbo.SP_Loan_ImportPersonnel")
                 : kind == Kind::LoanEmployment ? QStringLiteral("dbo.SP_Loan_ImportEmployment")
                 : kind == Kind::LoanRelatives  ? QStringLiteral("dbo.SP_Loan_ImportRelatives")
                                                : QStringLiteral("dbo.SP_Fee_ImportPersonelAccounts"));
    try {
        // The rows that pass are stored together, or, on a failure of the whole, none of them.
        TransactionScope transaction;
        QSqlQuery query =
            fOpenQuery(sql, {Session.CompanyCode,
                             QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact))});
        while (query.next())
            refused << QStringLiteral("در سطر ") + query.value(0).toString() + query.value(1).toString();
        query.finish();
        transaction.commit();
    } catch (const SqlError &e) {
        refused.clear();
        error = e.text;
        return false;
    }
    return true;
}

QStringList fGuideLines(Kind kind, const QStringList &dutyStates)
{
    const QString q = QStringLiteral("\"");
    QStringList lines;
    if (kind == Kind::LoanRelatives) {
        // dutyStates: the relations, in their codes' order.
        lines << QStringLiteral("راهنمای خواندن اطلاعات از فایل اکسل") << QString(29, u'_') << QString()
              << QStringLiteral("سطر ورود داده ها: 4") << QStringLiteral("تعداد ستون های ورودی 14")
              << QStringLiteral("وارد کردن کد پرسنلی، کد نسبت، نام، نام خانوادگی و کد ملی الزامیست")
              << QString(40, u'_') << QStringLiteral("کد نسبت:");
        for (int i = 0; i < dutyStates.size(); ++i)
            lines << QStringLiteral("%1-%2").arg(i).arg(dutyStates[i]);
        return lines;
    }
    if (kind == Kind::LoanEmployment) {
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
        for (int i = 0; i < dutyStates.size(); ++i)
            lines << QStringLiteral("%1-%2").arg(i).arg(dutyStates[i]);
        return lines;
    }
    if (kind == Kind::Accounts) {
        lines << QStringLiteral("\t\t") + q +
                     QStringLiteral("راهنمای خواندن اطلاعات حساب پرسنل از فایل اکسل") + q
              << QString() << QString()
              << QStringLiteral("وارد کردن اطلاعات کد پرسنلی،کد حساب،کد بانک،و شماره حساب الزامی است")
              << fDashes(49) << QStringLiteral("کد پرسنلی از فایل اکسل مربوط به فرم معرفی پرسنل انتخاب شود")
              << fDashes(49)
              << QStringLiteral("کد حساب از فایل اکسل مربوط به فرم ") + q +
                     QStringLiteral("ارتباط حساب بانکی با دیسکت") + q + QStringLiteral(" انتخاب شود")
              << fDashes(49)
              << QStringLiteral("کد بانک از فایل اکسل مربوط به فرم ") + q +
                     QStringLiteral("معرفی بانک و شعب") + q + QStringLiteral(" انتخاب شود")
              << fDashes(49) << QStringLiteral("\tکد وضعیت\tعنوان وضعیت") << QStringLiteral("\t1\tپیش فرض")
              << QStringLiteral("\t0\tغیر پیش فرض") << fDashes(38);
        return lines;
    }
    const bool loan = kind == Kind::LoanMembers;
    lines
        << QStringLiteral("\t\t") + q + QStringLiteral("راهنمای خواندن اطلاعات از فایل اکسل") + q << QString()
        << QString()
        << QStringLiteral("وارد کردن کد پرسنلی،کد تفضیلی،محل تولد،شماره شناسنامه،سریال شناسنامه،کد ملی و "
                          "تاریخ تولد الزامیست")
        << fDashes(49)
        << QStringLiteral(
               "کد کشور ، محل تولد و محل صدور را از فایل اکسل مربوط به فرم موقعیت های جغرافیایی انتخاب کنید")
               .mid(loan ? 2 : 0)
        << fDashes(49)
        << QStringLiteral("کد تفضیلی را از فایل اکسل مربوط به فرم معرفی اشخاص از سیستم حسابداری انتخاب کنید ")
        << fDashes(49) << QStringLiteral("\tکد وضعیت نظام وظیفه\tعنوان وضعیت نظام وظیفه");
    for (int i = 0; i < dutyStates.size(); ++i)
        lines << QStringLiteral("\t%1\t\t%2").arg(i).arg(dutyStates[i]);
    lines << fDashes(38) << QStringLiteral("\tکد جنسیت\tعنوان جنسیت") << QStringLiteral("\t1\tمرد")
          << QStringLiteral("\t0\tزن") << fDashes(38) << QStringLiteral("\tکد وضعیت تاهل\tعنوان وضعیت تاهل")
          << QStringLiteral("\t1\tمجرد") << QStringLiteral("\t0\tمتاهل") << fDashes(38)
          << QStringLiteral("\tکد ملیت\tعنوان ملیت") << QStringLiteral("\t1\tایرانی")
          << QStringLiteral("\t0\tغیر ایرانی") << fDashes(38);
    // As the rest of payroll reads the state: 0 active, and so an empty cell (loan members have none).
    if (!loan)
        lines << QStringLiteral("\tکد وضعیت\tعنوان وضعیت") << QStringLiteral("\t0\tفعال")
              << QStringLiteral("\t1\tغیر فعال");
    return lines;
}

bool fRun(QWidget *owner, Kind kind, const QStringList &dutyStates)
{
    const auto guide = [&] {
        ClrExcelImport::fOpenTextGuide(fGuideLines(kind, dutyStates),
                                       kind == Kind::LoanEmployment ? QStringLiteral("PersonelEmployment.txt")
                                       : kind == Kind::LoanRelatives ? QStringLiteral("PersonelFamily.txt")
                                                                     : GuideFile);
    };
    const QString path = fOpenFileDialog(owner, QStringLiteral("ورودي از اکسل"),
                                         QStringLiteral("Microsoft Excel Workbook(*.xlsx)"));
    if (path.isEmpty()) {
        guide();
        return false;
    }
    QStringList refused;
    QString error;
    if (!fImport(kind, path, refused, error)) {
        if (error == NoRows)
            pMsgInfo(
                error + QLatin1Char('\n') +
                QStringLiteral(
                    "وارد کردن اطلاعات در ستون هایی که عنوان آنها با فونت قرمز مشخص شده اند الزامی است"));
        else
            pMsgError(error);
        return false;
    }
    ClrExcelImport::pShowOutcome(refused);
    if (!refused.isEmpty()) guide();
    return true;
}
} // namespace FeePersonelImport
