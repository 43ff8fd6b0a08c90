#include "operations/Unit_Exr_ImportDocuments.h"

#include "cheques/Unit_Exr_Instrument.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
constexpr int FirstDataRow = 3; // row 4 of the sheet

QString fImportCell(const XlsxSheet &sheet, int row, int column)
{
    const QVariant value = sheet.value(row, column);
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return value.toString();
}

QChar fColumnLetter(int column)
{
    return QChar(u'A' + column);
}

// The reading guide, shown when a workbook holds no row to read.
QString fImportGuide(const ExrImportLayout &layout)
{
    const QString line(48, u'_');
    QStringList titles;
    for (const auto &[title, key] : layout.columns)
        titles << title;
    return QStringLiteral("\t\t\"راهنمای خواندن اطلاعات از فایل اکسل\"\n\n\n") +
           QStringLiteral("فایل %1 ستون دارد (A تا %2) و اطلاعات از سطر چهارم خوانده می شود\n")
               .arg(layout.columns.size())
               .arg(fColumnLetter(int(layout.columns.size()) - 1)) +
           line + QStringLiteral("\nستون ها به ترتیب: ") + titles.join(QStringLiteral("، ")) + u'\n' + line +
           QStringLiteral("\nورود تمامی ستون ها الزامیست\n") + line + u'\n' + layout.access + u'\n' + line +
           (layout.guide.isEmpty() ? QString() : u'\n' + layout.guide.join(u'\n'));
}

// The empty workbook of the import's columns, titles on row 3.
void pExportImportTemplate(QWidget *parent, const ExrImportLayout &layout)
{
    const QString path =
        fSaveFileDialog(parent, layout.templateTitle, FileFilter::fWorkbook(),
                        layout.templateTitle + QStringLiteral(".xlsx"), QStringLiteral("xlsx"));
    if (path.isEmpty()) return;
    XlsxWorkbook book;
    XlsxSheet sheet;
    sheet.name = fCleanSheetName(layout.templateTitle).left(31);
    sheet.rightToLeft = true;
    int column = 0;
    for (const auto &[title, key] : layout.columns)
        sheet.setValue(FirstDataRow - 1, column++, title);
    book.sheets << sheet;
    QString error;
    if (!fWriteXlsx(path, book, error)) pMsgError(error);
}

void pShowImportResult(const QString &normal, const QString &error, const QString &detail)
{
    Form_MyMsgDialog()->MyDialog(
        normal, error, detail, QString::number(Session.UserCode), QString::number(Session.CompanyCode),
        error.isEmpty() ? TypeAlarm::msgInformation : TypeAlarm::msgError,
        detail.isEmpty() ? TypeBtn::BtnOk : TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}
} // namespace

ExrImportLayout fExrAdviceImport()
{
    ExrImportLayout layout;
    layout.IndexDocument = 200;
    // J, the rials, is read but worked again from H and I.
    layout.columns = {{QStringLiteral("شماره رسید"), QStringLiteral("documentno")},
                      {QStringLiteral("تاریخ رسید"), QStringLiteral("documentdate")},
                      {QStringLiteral("نوع عملیات"), QStringLiteral("operation")},
                      {QStringLiteral("نوع واریز/برداشت کننده"), QStringLiteral("kind")},
                      {QStringLiteral("کد تفصیلی واریز/برداشت کننده"), QStringLiteral("codeformal")},
                      {QStringLiteral("شماره بانکی"), QStringLiteral("numberaccount")},
                      {QStringLiteral("تفصیلی بانک"), QStringLiteral("codeaccount")},
                      {QStringLiteral("مبلغ/تعداد ارز"), QStringLiteral("num")},
                      {QStringLiteral("نرخ ارز"), QStringLiteral("ratevaluta")},
                      {QStringLiteral("مبلغ ریالی"), QString()},
                      {QStringLiteral("شماره فرعی"), QStringLiteral("inferiorno")},
                      {QStringLiteral("کد مرکز مسئولیت"), QStringLiteral("costcenter")},
                      {QStringLiteral("کد فعالیت"), QStringLiteral("project")},
                      {QStringLiteral("شرح"), QStringLiteral("des")}};
    layout.templateTitle = QStringLiteral("فرمت ورودی از اکسل اعلامیه بانکی");
    layout.access = QStringLiteral("کاربر باید به بانک های وارد شده در فایل اکسل دسترسی داشته باشد");
    return layout;
}

ExrImportLayout fExrCashImport(int IndexDocument)
{
    ExrImportLayout layout;
    layout.IndexDocument = IndexDocument == 201 || IndexDocument == 216 ? IndexDocument : 202;
    layout.columns = {{QStringLiteral("شماره رسید"), QStringLiteral("documentno")},
                      {QStringLiteral("تاریخ رسید"), QStringLiteral("documentdate")},
                      {QStringLiteral("کد تفصیلی واریز/برداشت کننده"), QStringLiteral("codeformal")},
                      {QStringLiteral("کد صندوق"), QStringLiteral("codecash")},
                      {QStringLiteral("کد ارز"), QStringLiteral("codevaluta")},
                      {QStringLiteral("مبلغ/تعداد ارز"), QStringLiteral("num")},
                      {QStringLiteral("نرخ ارز"), QStringLiteral("ratevaluta")},
                      {QStringLiteral("کد مرکزمسئولیت"), QStringLiteral("costcenter")},
                      {QStringLiteral("کد فعالیت"), QStringLiteral("project")},
                      {QStringLiteral("شرح"), QStringLiteral("des")}};
    layout.templateTitle = QStringLiteral("فرمت ورودی از اکسل واریز و برداشت صندوق");
    layout.access = QStringLiteral("کاربر باید به  صندوق های وارد شده در فایل اکسل دسترسی داشته باشد");
    return layout;
}

ExrImportLayout fExrReceiptOtherImport()
{
    ExrImportLayout layout;
    layout.IndexDocument = 250;
    // A row pays a receiver, whom the window's rows require: his code is read from O.
    layout.columns = {{QStringLiteral("شماره سند"), QStringLiteral("documentno")},
                      {QStringLiteral("تاریخ سند"), QStringLiteral("documentdate")},
                      {QStringLiteral("کد صندوق"), QStringLiteral("codecash")},
                      {QStringLiteral("کد ارز"), QStringLiteral("codevaluta")},
                      {QStringLiteral("کد تفضیلی پرداخت کننده"), QStringLiteral("codeformal")},
                      {QStringLiteral("نام بانک"), QStringLiteral("namebank")},
                      {QStringLiteral("نام شعبه"), QStringLiteral("namearm")},
                      {QStringLiteral("کد نوع عملیات"), QStringLiteral("operation")},
                      {QStringLiteral("سریال"), QStringLiteral("serial")},
                      {QStringLiteral("سری"), QStringLiteral("series")},
                      {QStringLiteral("تاریخ چک"), QStringLiteral("date")},
                      {QStringLiteral("مبلغ/تعداد ارز"), QStringLiteral("num")},
                      {QStringLiteral("نرخ ارز"), QStringLiteral("ratevaluta")},
                      {QStringLiteral("شرح"), QStringLiteral("des")},
                      {QStringLiteral("کد تفصیلی دریافت کننده"), QStringLiteral("codereceiver")}};
    layout.templateTitle = QStringLiteral("فرمت ورودی از اکسل سایر دریافتی ها");
    layout.access = QStringLiteral("کد نوع عملیات بصورت زیر وارد شود:");
    layout.guide = {QStringLiteral("پرداخت وجه نقد 1"), QStringLiteral("پرداخت چك تجاري مدت دار 6")};
    layout.required = {0, 8};
    return layout;
}

QList<QVariantMap> fExrImportRows(const XlsxSheet &sheet, const ExrImportLayout &layout)
{
    static const QStringList names = {QStringLiteral("des"), QStringLiteral("namebank"),
                                      QStringLiteral("namearm")};
    QList<QVariantMap> rows;
    for (int row = FirstDataRow; row < sheet.rowCount(); ++row) {
        QVariantMap values{{QStringLiteral("row"), row + 1}};
        bool complete = true;
        for (int column = 0; column < layout.columns.size(); ++column) {
            QString text = fImportCell(sheet, row, column);
            // Codes and numbers are read without their spaces; names and descriptions as they stand.
            if (!names.contains(layout.columns[column].second))
                text.remove(QRegularExpression(QStringLiteral("\\s")));
            if (layout.required.contains(column) && text.isEmpty()) complete = false;
            if (!layout.columns[column].second.isEmpty()) values.insert(layout.columns[column].second, text);
        }
        if (!complete) break;
        rows << values;
    }
    return rows;
}

void pExrImportDocuments(TForm_Exr_Instrument &form, const ExrImportLayout &layout)
{
    if (fMsgYesNo(QStringLiteral("دریافت فرمت ورودی از اکسل")) == mrYes) pExportImportTemplate(&form, layout);
    const QString path =
        fOpenFileDialog(&form, QStringLiteral("ورود اطلاعات از اکسل"), FileFilter::fWorkbook());
    if (path.isEmpty()) return;
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty())
        return pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
    const QList<QVariantMap> rows = fExrImportRows(book.sheets.first(), layout);
    if (rows.isEmpty())
        return pShowImportResult(QStringLiteral("هیچ سطر معتبری وجود ندارد"), {}, fImportGuide(layout));
    QList<ExrImportRefusal> refused;
    try {
        refused = fExrImportDocuments(layout.IndexDocument, rows);
    } catch (const SqlError &e) {
        pMsgError(QStringLiteral("مشکلی در اجرای عملیات بوجود آمده است!") + u'\n' + e.text);
        return;
    }
    form.pReopenList();
    QStringList lines;
    for (const ExrImportRefusal &r : refused)
        lines << QStringLiteral("شماره ردیف %1، شماره سند %2، تاریخ سند %3: %4")
                     .arg(r.Row)
                     .arg(r.DocumentNo, r.DocumentDate, r.Address);
    if (lines.isEmpty())
        pShowImportResult(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {}, {});
    else
        pShowImportResult({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                          QStringLiteral("\r") + lines.join(QStringLiteral("\r")));
}
