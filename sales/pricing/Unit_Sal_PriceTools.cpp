#include "pricing/Unit_Sal_PriceTools.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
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
#include <QRegularExpression>
#include <QUrl>

namespace SalePriceTools {

namespace {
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
