#include "pricing/Unit_Sal_PriceTools.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "forms/MyMsgDlg.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "pricing/Unit_Sal_ReportSalePrice.h"
#include "pricing/Unit_Sal_SetPrice.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUrl>

namespace SalePriceTools {

namespace {
Money fMoney(const QVariant &value)
{
    return Money::fromText(value.toString()).value_or(Money());
}

// Opens a file with the program the system gives its kind; under the scripted responder it is only noted.
void pOpenFile(const QString &path)
{
    if (ScriptedResponder::active()) {
        ShownDialog opened;
        opened.kind = QStringLiteral("OpenFile");
        opened.text = path;
        ScriptedResponder::note(opened);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
} // namespace

QString fBulkSql()
{
    return QStringLiteral(
        "SELECT RowKey, RowNo, DRecNo, ObjectCode, ObjectName, ScrupleName, OldRate, BaseRate, NewRate, "
        "Changed, "
        "Reason FROM Sal.SP_BulkSalePrice(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::numeric, ?, ?::numeric, ?, ?, "
        "?)");
}

QVariantList fBulkValues(const BulkTarget &target, const BulkChange &change, bool apply)
{
    return {Session.CompanyCode,
            target.recNo,
            target.scratch,
            target.startDate.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(target.startDate),
            target.valuta,
            target.center,
            target.method,
            target.process,
            change.decrease,
            change.percent,
            int(change.basis),
            change.amount.toString(),
            change.round,
            change.round && change.roundBase.isZero() ? QVariant(QMetaType(QMetaType::QString))
                                                      : QVariant(change.roundBase.toString()),
            change.roundMode,
            apply,
            target.store};
}

QList<BulkLine> fBulkChange(const BulkTarget &target, const BulkChange &change, bool apply)
{
    QList<BulkLine> lines;
    // One call, one statement: the preview is what the change writes.
    TransactionScope transaction;
    QSqlQuery q = fOpenQuery(fBulkSql(), fBulkValues(target, change, apply));
    while (q.next()) {
        BulkLine line;
        line.rowKey = q.value(0).toInt();
        line.row = q.value(1).toInt();
        line.dRecNo = q.value(2).toInt();
        line.objectCode = q.value(3).toString();
        line.objectName = q.value(4).toString();
        line.scrupleName = q.value(5).toString();
        line.oldRate = fMoney(q.value(6));
        line.baseRate = fMoney(q.value(7));
        line.newRate = fMoney(q.value(8));
        line.changed = q.value(9).toInt() == 1;
        line.reason = q.value(10).toString();
        lines << line;
    }
    transaction.commit();
    return lines;
}

QString fReportSql(const QString &from, const QString &to, bool last, int breakdown,
                   const QList<int> &statuses, bool pictures, const QString &extra,
                   const QVariantList &extraValues, QVariantList &values, bool store)
{
    values = {from, to, last, last ? breakdown : 0, fSqlIntArray(statuses), pictures, store};
    values << extraValues;
    QString sql = QStringLiteral(
        "SELECT * FROM Sal.Fun_SalePriceReport(?, ?, ?, ?, ?::integer[], ?, NULL, ?) T WHERE true");
    if (!extra.trimmed().isEmpty()) sql += QStringLiteral(" AND (") + extra + u')';
    return sql +
           QStringLiteral(" ORDER BY T.SortBreak, T.GroupCode, T.CodeObject, T.StartDate, T.DocumentNo, "
                          "T.RowNo, T.BarCode");
}

QString fPictureFileName(const QString &barCode, const Money &rate)
{
    QString plain = barCode;
    plain.remove(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}_-]")));
    if (plain.isEmpty()) return {};
    // The price as a whole number, as the file names have always shown it.
    return QStringLiteral("Barcode%1---Price %2.jpg").arg(plain, rate.toString().section(u'.', 0, 0));
}

const QStringList &fImportKeys(ImportLayout layout)
{
    static const QStringList keys{
        QStringLiteral("BarCode"),   QStringLiteral("ObjectCode"), QStringLiteral("Unit"),
        QStringLiteral("Kind"),      QStringLiteral("GroupName"),  QStringLiteral("CustomerName"),
        QStringLiteral("TypePrice"), QStringLiteral("LowQty"),     QStringLiteral("HighQty"),
        QStringLiteral("Rate"),      QStringLiteral("Status")};
    // The shop's sheet: price, discount and tax in place of the quantity range, no customer.
    static const QStringList shopKeys{
        QStringLiteral("BarCode"), QStringLiteral("ObjectCode"), QStringLiteral("Unit"),
        QStringLiteral("Kind"),    QStringLiteral("TypePrice"),  QStringLiteral("Rate"),
        QStringLiteral("LowQty"),  QStringLiteral("HighQty"),    QStringLiteral("Status")};
    return layout == ImportLayout::Shop ? shopKeys : keys;
}

bool fReadWorkbook(const QString &path, QList<QVariantMap> &rows, QString &error, ImportLayout layout)
{
    rows.clear();
    XlsxWorkbook book;
    if (!fReadXlsx(path, book, error)) return false;
    if (book.sheets.isEmpty()) {
        error = QStringLiteral("no sheet");
        return false;
    }
    const XlsxSheet &sheet = book.sheets.first();
    static const QRegularExpression unseen(QStringLiteral("[\\t\\r\\n\\x{0}]"));
    // Rows 1 to 3 are headings; the data ends before the first row without an item code.
    for (int row = 3; row < sheet.rowCount(); ++row) {
        if (fCellText(sheet, row, 1).remove(unseen).trimmed().isEmpty() &&
            (layout == ImportLayout::Sale || fCellText(sheet, row, 0).remove(unseen).trimmed().isEmpty()))
            break;
        QVariantMap line{{QStringLiteral("Row"), row + 1}};
        const QStringList &keys = fImportKeys(layout);
        for (int column = 0; column < keys.size(); ++column)
            line.insert(keys[column], fCellText(sheet, row, column).remove(unseen).trimmed());
        rows << line;
    }
    return true;
}

QList<QVariantMap> fImportRows(const QList<QVariantMap> &rows, bool apply, ImportLayout layout)
{
    QJsonArray array;
    for (const QVariantMap &row : rows)
        array.append(QJsonObject::fromVariantMap(row));
    QList<QVariantMap> refused;
    TransactionScope transaction;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT SheetRow, Reason FROM Sal.SP_ImportSalePriceRows(?, ?::jsonb, ?, ?)"),
        {Session.CompanyCode, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)), apply,
         layout == ImportLayout::Shop});
    while (q.next())
        refused << QVariantMap{{QStringLiteral("Row"), q.value(0)}, {QStringLiteral("Reason"), q.value(1)}};
    transaction.commit();
    return refused;
}

QStringList fGuideLines(ImportLayout layout)
{
    const QString separator(48, u'_');
    const QString dashes(23, u'-');
    const QString tab(u'\t');
    const QStringList codes{tab + QStringLiteral("کد نوع خدمات") + tab + QStringLiteral("عنوان نوع خدمات"),
                            dashes,
                            tab + u'1' + tab + QStringLiteral("کالا"),
                            tab + u'2' + tab + QStringLiteral("خدمات"),
                            separator,
                            tab + QStringLiteral("کد نوع قیمت") + tab + QStringLiteral("عنوان نوع قیمت"),
                            dashes,
                            tab + u'1' + tab + QStringLiteral("قطعي"),
                            tab + u'2' + tab + QStringLiteral("غیر قطعی"),
                            separator,
                            tab + QStringLiteral("کد وضعیت ") + tab + QStringLiteral("عنوان وضعیت "),
                            dashes,
                            tab + u'1' + tab + QStringLiteral("موقت"),
                            tab + u'2' + tab + QStringLiteral("تاييد"),
                            tab + u'3' + tab + QStringLiteral("ابطال"),
                            separator};
    if (layout == ImportLayout::Shop)
        return QStringList{
                   tab + tab + QStringLiteral("\"راهنمای خواندن اطلاعات از فایل اکسل\""),
                   QString(),
                   QString(),
                   QStringLiteral(" تعداد ستون های فایل اکسل 9 و اولین سطر ورود داره ها سطر 4 می باشد"),
                   separator,
                   QStringLiteral("ستون های فایل اکسل شامل  بارکد کالا، کد کالا ، کد واحدسنجش ،نوع "
                                  "خدمات،کد نوع قیمت،  فی،درصد تخفیف،درصد مالیات و کد وضعیت می باشد"),
                   separator,
                   QStringLiteral(",وارد کردن کد کالا، نوع خدمات ، و فی الزامیست"),
                   separator,
                   QStringLiteral("کد واحد سنجش از جدول تعریف واحد سنجش انتخاب کنید"),
                   separator} +
               codes;
    return QStringList{
               tab + tab + QStringLiteral("\"راهنمای خواندن اطلاعات از فایل اکسل\""),
               QString(),
               QString(),
               QStringLiteral(" تعداد ستون های فایل اکسل 11 و اولین سطر ورود داره ها سطر 4 می باشد"),
               separator,
               QStringLiteral(
                   "ستون های فایل اکسل شامل  بارکد کالا، کد کالا ، کد واحدسنجش ،نوع خدمات،نام گروه مشتری، "
                   "نام مشتری، کد نوع قیمت، از مقدار، تا مقدار، فی و کد وضعیت می باشد"),
               separator,
               QStringLiteral(",وارد کردن کد کالا، نوع خدمات ،از مقدار، تا مقدار ، و فی الزامیست"),
               separator,
               QStringLiteral("نام گروه مشتری را از جدول گروه بندی مشتریان انتخاب کنید"),
               separator,
               QStringLiteral("کد واحد سنجش از جدول تعریف واحد سنجش انتخاب کنید"),
               separator,
               QStringLiteral("نام مشتری را از جدول تعریف مشتریان وارد کنید "),
               separator} +
           codes;
}

QString fWriteGuide(ImportLayout layout)
{
    const QString path = QDir(fTempFilesFolder()).filePath(QStringLiteral("SalePrice.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    file.write("\xEF\xBB\xBF");
    file.write(fGuideLines(layout).join(QStringLiteral("\r\n")).toUtf8());
    file.write("\r\n");
    return file.error() == QFileDevice::NoError ? path : QString();
}

namespace {
void pOpenGuide(ImportLayout layout)
{
    const QString path = fWriteGuide(layout);
    if (path.isEmpty()) {
        pMsgError(QStringLiteral("فایل راهنما نوشته نشد."));
        return;
    }
    pOpenFile(path);
}
} // namespace

bool fRunBulkChange(QWidget *owner, const BulkTarget &target, const QString &valutaName)
{
    TForm_Sal_SetPrice form(owner);
    form.pSetTarget(target, valutaName);
    form.exec();
    return form.fChangedCount() > 0;
}

bool fRunReport(QWidget *owner, QList<QVariantMap> &copied)
{
    TForm_Sal_ReportSalePrice form(owner);
    form.exec();
    copied = form.fCopiedRows();
    return form.fCopied();
}

void pCopyToScratch(const QList<QVariantMap> &rows)
{
    // The server reads the keys as it folds the names of its columns.
    QJsonArray array;
    for (const QVariantMap &row : rows) {
        QJsonObject line;
        for (auto it = row.begin(); it != row.end(); ++it)
            line.insert(it.key().toLower(), QJsonValue::fromVariant(it.value()));
        array.append(line);
    }
    const QString user = QStringLiteral("coalesce(Main.Fun_SessionUser(), 0)");
    TransactionScope transaction;
    // The session's own scratch rows: another session of the same user keeps its declaration.
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_TempSalePrice WHERE Company = ? AND UserID = %1 AND "
                            "SessionPid = pg_backend_pid()")
                 .arg(user),
             {Session.CompanyCode});
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Sal.Tbl_TempSalePrice (Company, UserID, Row, DRecNo, KindOfService, RefObject, "
            "ObjectCode,"
            " ObjectName, RefScruple, ScrupleName, PriScruple, ForScruple, RefGroup, GroupName, RefCustomer,"
            " NameCustomer, LowQty, HighQty, Rate, IndexTypePrice, TypePrice, DIndexStatus, Status, UseRecNo,"
            " RNBarCode, BarCode, PricePercent, TechnicalSpecs)"
            " SELECT ?, %1, e.n::integer, 0, coalesce(r.KindOfService, 1), r.RefObject, r.CodeObject, "
            "r.NameObject,"
            " r.RefScruple, r.NameScruple, coalesce(o.RNScruple, v.RNScruple), o.RNSecScruple, "
            "r.RefGroupCustomer,"
            " left(r.CustomerGroupName, 100), r.RefCustomer, left(r.CustomerName, 100), r.LowQty, r.HighQty, "
            "r.Rate,"
            " coalesce(r.IndexTypePrice, 2),"
            " CASE WHEN r.IndexTypePrice = 1 THEN 'قطعي' ELSE 'غير قطعي' END, 1, 'موقت', 0, r.RNBarCode, "
            "r.BarCode, 0,"
            " o.TechnicalSpecs"
            " FROM jsonb_array_elements(?::jsonb) WITH ORDINALITY AS e(j, n)"
            " CROSS JOIN LATERAL jsonb_to_record(e.j) AS r(KindOfService smallint, RefObject integer,"
            " CodeObject varchar, NameObject varchar, RefScruple integer, NameScruple varchar,"
            " RefGroupCustomer integer, CustomerGroupName varchar, RefCustomer integer, CustomerName varchar,"
            " LowQty numeric, HighQty numeric, Rate numeric, IndexTypePrice smallint, RNBarCode integer,"
            " BarCode varchar)"
            " LEFT JOIN Tbl_Clr_DefineObject o ON coalesce(r.KindOfService, 1) = 1 AND o.Company = ? AND"
            " o.RecNo = r.RefObject"
            " LEFT JOIN Sal.Tbl_DefineService v ON r.KindOfService = 2 AND v.Company = ? AND v.RecNo = "
            "r.RefObject")
            .arg(user),
        {Session.CompanyCode, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)),
         Session.CompanyCode, Session.CompanyCode});
    transaction.commit();
}

bool fRunImport(QWidget *owner, ImportLayout layout)
{
    if (fMsgYesNo(QStringLiteral("دریافت فرمت ورودی از اکسل؟"), MsgDlgBtn::No) == mrYes) {
        pOpenGuide(layout);
        return false;
    }
    const QString path = fOpenFileDialog(
        owner, QStringLiteral("ورودی از اکسل"),
        FileFilter::fEntry(QStringLiteral("Microsoft Excel Workbook"), QStringLiteral("*.xlsx")));
    if (path.isEmpty()) return false;
    QList<QVariantMap> rows;
    QString error;
    if (!fReadWorkbook(path, rows, error, layout)) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return false;
    }
    if (rows.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد"));
        pOpenGuide(layout);
        return false;
    }
    QStringList refused;
    try {
        for (const QVariantMap &row : fImportRows(rows, false, layout))
            refused << row.value(QStringLiteral("Reason")).toString();
        // Rows the check refused are named before anything is written: the others go in together, or none.
        if (!refused.isEmpty()) {
            if (refused.size() == rows.size()) {
                Form_MyMsgDialog()->MyDialog(
                    {}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                    refused.join(QStringLiteral("\r\n")), QString::number(Session.UserCode),
                    QString::number(Session.CompanyCode), TypeAlarm::msgError,
                    TypeBtn::BtnOk | TypeBtn::BtnMore, false);
                pOpenGuide(layout);
                return false;
            }
            const QString question =
                QStringLiteral(
                    "مشکل زیر در جریان اجرای عملیات بوجود آمده است. برای ادامه \"بله\" و برای خاتمه  "
                    "\"خیر\" را انتخاب کنید : \"\n") +
                refused.join(QStringLiteral("\n")) + u'"';
            if (fMsgYesNo(question, MsgDlgBtn::No) != mrYes) return false;
        }
        fImportRows(rows, true, layout);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    if (refused.isEmpty()) {
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
    } else {
        Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                     refused.join(QStringLiteral("\r\n")), QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                     TypeBtn::BtnOk | TypeBtn::BtnMore, false);
        pOpenGuide(layout);
    }
    return true;
}

} // namespace SalePriceTools

void pRegisterSalPriceToolsForms()
{
    Registry::pRegisterFormClass<TForm_Sal_SetPrice>("TForm_Sal_SetPrice");
    Registry::pRegisterFormClass<TForm_Sal_ReportSalePrice>("TForm_Sal_ReportSalePrice");
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_SalePrice.pImportExcel"), [](const QVariantList &) {
        return QVariant(SalePriceTools::fRunImport(nullptr));
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterSalePriceReportPrints();
        return QVariant();
    });
}
