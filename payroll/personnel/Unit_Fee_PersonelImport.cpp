#include "personnel/Unit_Fee_PersonelImport.h"

#include "forms/Unit_Fee_FormCaller.h"
#include "formula/Formula.h"

#include "Unit_Clr_ExcelImport.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include <QInputDialog>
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
    const int count = kind == Kind::Persons ? 15 : 5;
    for (int i = 0; i < count; ++i)
        columns.append({QString(QChar(u'A' + i)), QString()});
    return columns;
}

// The sheet's column letters: A to Z, then AA and on.
QString fColumnLetter(int index)
{
    QString letters;
    for (++index; index > 0; index = (index - 1) / 26)
        letters.prepend(QChar(u'A' + (index - 1) % 26));
    return letters;
}

constexpr int TreeKind = 12;
constexpr int PictureKind = 13;

// The form's items in its order: behoof, title, kind, formula tokens.
struct FormItem
{
    int behoof;
    QString title;
    int kind;
    QStringList formula;
};

QList<FormItem> fFormItems(int form)
{
    QList<FormItem> items;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT i.RefBehoof, b.FarsiBehoof, coalesce(b.INTypeIndex, 0), i.FormulList"
                       " FROM Main.Tbl_FormItems i JOIN Tbl_Fee_BehoofMaster b"
                       " ON b.Company = i.Company AND b.BehoofCode = i.RefBehoof"
                       " WHERE i.Company = ? AND i.RefForm = ? ORDER BY i.fOrder, i.ID"),
        {Session.CompanyCode, form});
    while (q.next())
        items.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(),
                      formula::tokenLines(q.value(3).toString())});
    return items;
}

QString fDashes(int count)
{
    return QString(count, u'-');
}

// The server's import over the rows, in one transaction: the refused rows as "در سطر " + row + reason.
// False, with nothing stored, when the import failed as a whole.
bool fServerImport(const QString &sql, const QVariantList &values, QStringList &refused, QString &error)
{
    try {
        TransactionScope transaction;
        QSqlQuery query = fOpenQuery(sql, values);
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

// A records workbook's rows from the fifth to the first wholly blank one: column A the personnel code and
// the given number of columns after it, by their letters. False with the message to show when the file
// could not be read or held no row.
bool fReadRecordRows(const QString &path, int columns, QList<QVariantMap> &rows, QString &error)
{
    ClrExcelImport::Columns cells;
    for (int i = 0; i <= columns; ++i)
        cells.append({fColumnLetter(i), QString()});
    if (!ClrExcelImport::fReadRows(path, cells, rows, error, 5, true)) {
        error = ReadError;
        return false;
    }
    if (rows.isEmpty()) {
        error = NoRows;
        return false;
    }
    return true;
}

QString fJson(const QJsonArray &json)
{
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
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
    const QString sql = QStringLiteral("SELECT SheetRow, ErrorText FROM %1(?, ?::jsonb)")
                            .arg(kind == Kind::Persons ? QStringLiteral("dbo.SP_Fee_ImportPersonel")
                                                       : QStringLiteral("dbo.SP_Fee_ImportPersonelAccounts"));
    // The rows that pass are stored together, or, on a failure of the whole, none of them.
    return fServerImport(sql, {Session.CompanyCode, fJson(json)}, refused, error);
}

QList<FormColumn> fFormColumns(int form)
{
    QList<FormColumn> columns;
    for (const FormItem &item : fFormItems(form))
        if (item.formula.isEmpty() && item.kind != TreeKind && item.kind != PictureKind)
            columns.append({item.behoof, item.title});
    return columns;
}

bool fImportFormRecords(int form, const QString &path, QStringList &refused, QString &error)
{
    refused.clear();
    QList<FormItem> items;
    try {
        items = fFormItems(form);
    } catch (const SqlError &e) {
        error = e.text;
        return false;
    }
    QList<FormColumn> columns = fFormColumns(form);
    QList<QVariantMap> rows;
    if (!fReadRecordRows(path, int(columns.size()), rows, error)) return false;
    QList<std::pair<int, QStringList>> formulas;
    for (const FormItem &item : items)
        if (!item.formula.isEmpty()) formulas.append({item.behoof, item.formula});
    QJsonArray json;
    for (const QVariantMap &row : rows) {
        QHash<int, QString> values;
        for (int i = 0; i < columns.size(); ++i)
            values.insert(columns[i].behoof, row.value(fColumnLetter(i + 1)).toString().trimmed());
        const QHash<int, QString> computed = TFrame_Fee_FormCaller::fComputedValues(formulas, values);
        for (auto it = computed.cbegin(); it != computed.cend(); ++it)
            values.insert(it.key(), it.value());
        QJsonObject cellValues;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (!it.value().isEmpty()) cellValues.insert(QString::number(it.key()), it.value());
        json.append(
            QJsonObject{{QStringLiteral("Row"), row.value(QStringLiteral("Row")).toInt()},
                        {QStringLiteral("Person"), row.value(QStringLiteral("A")).toString().trimmed()},
                        {QStringLiteral("Values"), cellValues}});
    }
    if (!fServerImport(
            QStringLiteral("SELECT SheetRow, ErrorText FROM dbo.SP_Fee_ImportFormRecords(?, ?, ?::jsonb)"),
            {Session.CompanyCode, form, fJson(json)}, refused, error))
        return false;
    if (refused.size() == rows.size()) {
        error = QStringLiteral("هیچ سطری ثبت نشد.");
        return false;
    }
    return true;
}

QStringList fFormGuideLines(int form)
{
    const QString q = QStringLiteral("\"");
    QStringList lines{QStringLiteral("\t\t") + q +
                          QStringLiteral("راهنمای خواندن سوابق پرسنلی از فایل اکسل") + q,
                      QString(), QStringLiteral("اطلاعات از سطر پنجم خوانده می شود"), fDashes(49),
                      QStringLiteral("\tA\tکد پرسنلی")};
    try {
        const QList<FormColumn> columns = fFormColumns(form);
        for (int i = 0; i < columns.size(); ++i)
            lines << QStringLiteral("\t%1\t%2").arg(fColumnLetter(i + 1), columns[i].title);
    } catch (const SqlError &e) {
        // The guide goes on without the form's columns; the user is told why they are missing.
        pMsgSqlError(e);
    }
    lines << fDashes(49)
          << QStringLiteral("برای آیتم های کدینگ، کد (ترتيب) کدینگ و برای تاریخ ها قالب 1402/01/01 وارد شود");
    return lines;
}

bool fRunFormRecords(QWidget *owner)
{
    QStringList titles;
    QList<int> forms;
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT ID, ctTitle FROM Main.Tbl_CodingTypes WHERE ctSystem = ?"
                                      " AND ctType = 1 AND coalesce(ctStandalone, 0) = 0 ORDER BY ctTitle"),
                       {Session.CompanyCode});
        while (q.next()) {
            forms << q.value(0).toInt();
            titles << q.value(1).toString();
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    if (forms.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ فرم سوابق پرسنلی تعریف نشده است"));
        return false;
    }
    bool chosen = false;
    const QString title = QInputDialog::getItem(owner, QStringLiteral("ورود سوابق پرسنلی از اکسل"),
                                                QStringLiteral("فرم :"), titles, 0, false, &chosen);
    if (!chosen) return false;
    const int form = forms.value(titles.indexOf(title));
    const auto guide = [&] { ClrExcelImport::fOpenTextGuide(fFormGuideLines(form), GuideFile); };
    const QString path = fOpenFileDialog(owner, QStringLiteral("ورود سوابق پرسنلی از اکسل"),
                                         QStringLiteral("Microsoft Excel Workbook(*.xlsx)"));
    if (path.isEmpty()) {
        guide();
        return false;
    }
    QStringList refused;
    QString error;
    const bool imported = fImportFormRecords(form, path, refused, error);
    if (!imported && refused.isEmpty()) {
        pMsgError(error);
        return false;
    }
    ClrExcelImport::pShowOutcome(refused);
    if (!refused.isEmpty()) guide();
    return imported;
}

QList<RecordsField> fRecordsFields()
{
    QList<RecordsField> fields;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Field, GroupNo, GroupCaption, Caption"
                                            " FROM Tbl_Fee_PersonelRecordsFields ORDER BY Field"));
    while (q.next())
        fields.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()});
    return fields;
}

namespace {
std::pair<ClrExcelImport::Columns, ClrExcelImport::TemplateGroups> fRecordsTemplate()
{
    ClrExcelImport::Columns columns{{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلی")}};
    ClrExcelImport::TemplateGroups groups{{0, QString()}};
    for (const RecordsField &f : fRecordsFields()) {
        columns.append({QStringLiteral("Data%1").arg(f.field), f.caption});
        groups.append({f.group, f.groupCaption});
    }
    return {columns, groups};
}
} // namespace

TMyDBGrid *fRecordsTemplateGrid(QWidget *owner, DataSet *rows)
{
    const auto [columns, groups] = fRecordsTemplate();
    return ClrExcelImport::fTemplateGrid(owner, rows, columns, groups);
}

bool fImportRecords(const QString &path, QStringList &refused, QString &error)
{
    refused.clear();
    constexpr int Fields = 52;
    QList<QVariantMap> rows;
    if (!fReadRecordRows(path, Fields, rows, error)) return false;
    QJsonArray json;
    for (const QVariantMap &row : rows) {
        QJsonArray data;
        for (int i = 1; i <= Fields; ++i)
            data.append(row.value(fColumnLetter(i)).toString());
        json.append(QJsonObject{{QStringLiteral("Row"), row.value(QStringLiteral("Row")).toInt()},
                                {QStringLiteral("Person"), row.value(QStringLiteral("A")).toString()},
                                {QStringLiteral("Data"), data}});
    }
    if (!fServerImport(
            QStringLiteral("SELECT SheetRow, ErrorText FROM dbo.SP_Fee_SavePersonelRecordsData(?, ?::jsonb)"),
            {Session.CompanyCode, fJson(json)}, refused, error))
        return false;
    if (refused.size() == rows.size()) {
        error = QStringLiteral("هیچ سطری ثبت نشد.");
        return false;
    }
    return true;
}

bool fRunRecords(QWidget *owner)
{
    const QString title = QStringLiteral("فرمت ورودی از اکسل سوابق پرسنلی");
    if (fMsgYesNo(QStringLiteral("دریافت فرمت ورودی از اکسل")) == mrYes) {
        try {
            const auto [columns, groups] = fRecordsTemplate();
            ClrExcelImport::pOfferTemplate(owner, columns, title, groups);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    const QString path = fOpenFileDialog(owner, QStringLiteral("ورود سوابق پرسنلی از اکسل"),
                                         QStringLiteral("Microsoft Excel Workbook(*.xlsx)"));
    if (path.isEmpty()) return false;
    QStringList refused;
    QString error;
    const bool imported = fImportRecords(path, refused, error);
    if (!imported && refused.isEmpty()) {
        if (error == NoRows)
            pMsgInfo(error + QLatin1Char('\n') + QStringLiteral("وارد کردن کد پرسنلی  ضروری میباشد"));
        else
            pMsgError(error);
        return false;
    }
    ClrExcelImport::pShowOutcome(refused);
    return imported;
}

QStringList fGuideLines(Kind kind, const QStringList &dutyStates)
{
    const QString q = QStringLiteral("\"");
    QStringList lines;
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
    return fPersonsGuideLines(dutyStates, false);
}

QStringList fPersonsGuideLines(const QStringList &dutyStates, bool fundMembers)
{
    const QString q = QStringLiteral("\"");
    QStringList lines;
    lines
        << QStringLiteral("\t\t") + q + QStringLiteral("راهنمای خواندن اطلاعات از فایل اکسل") + q << QString()
        << QString()
        << QStringLiteral("وارد کردن کد پرسنلی،کد تفضیلی،محل تولد،شماره شناسنامه،سریال شناسنامه،کد ملی و "
                          "تاریخ تولد الزامیست")
        << fDashes(49)
        << QStringLiteral(
               "کد کشور ، محل تولد و محل صدور را از فایل اکسل مربوط به فرم موقعیت های جغرافیایی انتخاب کنید")
               .mid(fundMembers ? 2 : 0)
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
    // As the rest of payroll reads the state: 0 active, and so an empty cell (fund members have none).
    if (!fundMembers)
        lines << QStringLiteral("\tکد وضعیت\tعنوان وضعیت") << QStringLiteral("\t0\tفعال")
              << QStringLiteral("\t1\tغیر فعال");
    return lines;
}

bool fRun(QWidget *owner, Kind kind, const QStringList &dutyStates)
{
    const auto guide = [&] { ClrExcelImport::fOpenTextGuide(fGuideLines(kind, dutyStates), GuideFile); };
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
