#include "Unit_Clr_ExcelImport.h"
#include "Unit_Clr_ExcelImportData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/MyMsgDlg.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace ClrExcelImport {

bool fReadRows(const QString &path, const Columns &columns, QList<QVariantMap> &rows, QString &error,
               int firstRow, bool untilBlankRow)
{
    rows.clear();
    XlsxWorkbook book;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty()) return false;
    const XlsxSheet &sheet = book.sheets.first();
    static const QRegularExpression unseen(QStringLiteral("[\\t\\r\\n\\x{0}]"));
    const auto cell = [&](int row, int column) {
        const QVariant v = sheet.value(row, column);
        QString text =
            v.typeId() == QMetaType::Double
                ? QString::number(v.toDouble(), 'f', 8).remove(QRegularExpression(QStringLiteral("\\.?0+$")))
                : v.toString();
        return text.remove(unseen).trimmed();
    };
    for (int row = firstRow - 1; row < sheet.rowCount(); ++row) {
        if (untilBlankRow) {
            bool blank = true;
            for (int column = 0; blank && column < columns.size(); ++column)
                blank = cell(row, column).isEmpty();
            if (blank) break;
        } else if (cell(row, 0).isEmpty() || cell(row, 1).isEmpty())
            break;
        QVariantMap line{{QStringLiteral("Row"), row + 1}};
        for (int column = 0; column < columns.size(); ++column)
            line.insert(columns[column].first, cell(row, column));
        rows << line;
    }
    return true;
}

TMyDBGrid *fTemplateGrid(QWidget *owner, DataSet *rows, const Columns &columns, const TemplateGroups &groups)
{
    QStringList fields;
    for (const auto &[field, caption] : columns)
        fields << field;
    rows->setSql(fTemplateRowsSql(fields));
    rows->open();
    auto *grid = new TMyDBGrid(owner);
    grid->hide();
    for (int i = 0; i < columns.size(); ++i) {
        TColumn *c = grid->Columns().Add();
        c->SetFieldName(columns[i].first);
        c->Title().SetCaption(columns[i].second);
        if (i < groups.size() && groups[i].first > 0) {
            c->SetIndexMerge(groups[i].first);
            c->SetCaptionMerge(groups[i].second);
        }
    }
    grid->SetDataSource(rows);
    return grid;
}

void pOfferTemplate(QWidget *owner, const Columns &columns, const QString &title,
                    const TemplateGroups &groups, const QString &sheetName)
{
    auto *rows = new DataSet(owner);
    TMyDBGrid *grid = fTemplateGrid(owner, rows, columns, groups);
    auto *form = new TForm_Main_ExportTo(owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->AddFieldToLisBox(rows, grid, title, sheetName.isEmpty() ? title : sheetName);
    form->exec();
    grid->deleteLater();
    rows->deleteLater();
}

bool fWriteGuide(const QString &path, const Columns &columns, const QString &title, QString &error,
                 const QString &guideLine)
{
    XlsxWorkbook book;
    XlsxSheet sheet;
    // A sheet's name holds at most 31 characters: the long title goes on the first row.
    sheet.name = fCleanSheetName(title.left(31));
    sheet.rightToLeft = true;
    XlsxFormat heading;
    heading.bold = true;
    if (guideLine.isEmpty()) {
        sheet.setCell(0, 0, title, heading);
    } else {
        XlsxFormat guide = heading;
        guide.fontColor = qRgb(0, 128, 0);
        sheet.setCell(0, 0, guideLine, guide);
        if (columns.size() > 1) sheet.merges << XlsxRange{0, 0, 0, int(columns.size()) - 1};
        heading.border = 1;
    }
    for (int column = 0; column < columns.size(); ++column)
        sheet.setCell(2, column, columns[column].second, heading);
    sheet.columnWidths << XlsxColumnWidth{0, int(columns.size()) - 1, 16};
    book.sheets << sheet;
    return fWriteXlsx(path, book, error);
}

namespace {
// Opens a written guide with the desktop's program for it (noted instead under the scripted responder).
void pOpenFile(const QString &path)
{
    if (ScriptedResponder::active()) {
        ShownDialog opened;
        opened.kind = QStringLiteral("OpenFile");
        opened.text = path;
        ScriptedResponder::note(opened);
    } else {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
}
} // namespace

QString fOpenGuide(const Columns &columns, const QString &title, const QString &fileName,
                   const QString &guideLine)
{
    const QString path = QDir(fTempFilesFolder()).filePath(fileName);
    QString error;
    if (!fWriteGuide(path, columns, title, error, guideLine)) {
        pMsgError(QStringLiteral("خطا در ایجاد فایل قالب"));
        return QString();
    }
    pOpenFile(path);
    return path;
}

void pExportGrid(QWidget *owner, DataSet *rows, TMyDBGrid *grid, const QString &title)
{
    if (!fExcelExportAllowed(owner, title)) return;
    TForm_Main_ExportTo window(owner);
    window.AddFieldToLisBox(rows, grid, title, title);
    fShowFormModal(window);
}

QString fOpenTextGuide(const QStringList &lines, const QString &fileName)
{
    const QString path = QDir(fTempFilesFolder()).filePath(fileName);
    QFile file(path);
    // With its byte order mark, so that any editor reads it as Unicode.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write("\xEF\xBB\xBF") < 0 ||
        file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n") < 0 || !file.flush()) {
        pMsgError(QStringLiteral("خطا در ایجاد فایل راهنما"));
        return QString();
    }
    file.close();
    pOpenFile(path);
    return path;
}

Texts fRateTexts()
{
    Texts texts;
    texts.noRows +=
        QStringLiteral("وارد کردن اطلاعات در ستون هایی که عنوان آنها با فونت قرمز مشخص شده اند الزامی است");
    texts.failure = QStringLiteral("... خطا !");
    return texts;
}

bool fRun(QWidget *owner, const Columns &columns, const QString &templateTitle,
          const std::function<QList<QVariantMap>(const QList<QVariantMap> &)> &import, int firstRow,
          const QString &guideFile, const std::function<void()> &guide, const Texts &texts)
{
    if (fMsgYesNo(QStringLiteral("دریافت فرمت ورودی از اکسل"), MsgDlgBtn::No) == mrYes) {
        if (guideFile.isEmpty())
            pOfferTemplate(owner, columns, templateTitle);
        else
            fOpenGuide(columns, templateTitle, guideFile);
    }
    const QString path = fOpenFileDialog(owner, QStringLiteral("ورودي از اکسل"),
                                         QStringLiteral("Microsoft Excel Workbook(*.xls;*.xlsx)"));
    if (path.isEmpty()) return false;
    QList<QVariantMap> rows;
    QString error;
    if (!fReadRows(path, columns, rows, error, firstRow)) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        if (guide) guide();
        return false;
    }
    if (rows.isEmpty()) {
        pMsgInfo(texts.noRows);
        return false;
    }
    QList<QVariantMap> refused;
    try {
        // Every document of the workbook, or none of them.
        TransactionScope transaction;
        refused = import(rows);
        transaction.commit();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        pMsgError(texts.failure);
        if (guide) guide();
        return false;
    }
    QStringList lines;
    for (const QVariantMap &row : refused)
        if (!row.contains(QStringLiteral("NoDetection")))
            lines << QStringLiteral("شماره ردیف: %1  شرح خطا: %2")
                         .arg(row.value(QStringLiteral("RNDocument")).toString(),
                              row.value(QStringLiteral("DesError")).toString());
        else
            lines << QStringLiteral("شماره ردیف: %1  شماره سند: %2  تاریخ سند: %3  شرح خطا: %4")
                         .arg(row.value(QStringLiteral("RNDocument")).toString(),
                              row.value(QStringLiteral("NoDetection")).toString(),
                              row.value(QStringLiteral("DateDetection")).toString(),
                              row.value(QStringLiteral("DesError")).toString());
    pShowOutcome(lines);
    if (guide && !lines.isEmpty()) guide();
    return true;
}

void pShowOutcome(const QStringList &refused)
{
    if (refused.isEmpty()) {
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
        return;
    }
    Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                 refused.join(QStringLiteral("\r\n")), QString::number(Session.UserCode),
                                 QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                 TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}
} // namespace ClrExcelImport

const ClrExcelImport::Columns &ClrExcelImport::fDocumentColumns()
{
    static const ClrExcelImport::Columns columns{
        {QStringLiteral("NoDetection"), QStringLiteral("شماره سند")},
        {QStringLiteral("DateDetection"), QStringLiteral("تاریخ سند")},
        {QStringLiteral("CodeCellar"), QStringLiteral("کد انبار")},
        {QStringLiteral("SellerCode"), QStringLiteral("کد طرف مقابل")},
        {QStringLiteral("DRecNo"), QStringLiteral("کد نوع تفصیلی")},
        {QStringLiteral("DRefSeller"), QStringLiteral("کد گروه تفصیلی")},
        {QStringLiteral("DCodeSaleCenter"), QStringLiteral("کد مرکز مسئولیت")},
        {QStringLiteral("DRNGroupCostFormal"), QStringLiteral("کد گروه مرکز مسئولیت")},
        {QStringLiteral("DCodeProject"), QStringLiteral("کد فعالیت")},
        {QStringLiteral("DRNGroupProjectFormal"), QStringLiteral("کد گروه فعالیت")},
        {QStringLiteral("BarCode"), QStringLiteral("بارکد کالا")},
        {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
        {QStringLiteral("NameScruple"), QStringLiteral("نوع واحد سنجش")},
        {QStringLiteral("Qty"), QStringLiteral("مقدار")},
        {QStringLiteral("Des"), QStringLiteral("شرح")},
        {QStringLiteral("Rate"), QStringLiteral("نرخ فاکتور")},
        {QStringLiteral("Amount"), QStringLiteral("مبلغ")},
        {QStringLiteral("AAmountBelong"), QStringLiteral("هزینه حمل")},
        {QStringLiteral("DAmountBelong"), QStringLiteral("تخفیف ریال")},
        {QStringLiteral("ToleranceQty"), QStringLiteral("تخفیف درصد")},
        {QStringLiteral("TotalPureAmount"), QStringLiteral("سایر هزینه ها")},
        {QStringLiteral("PriTlcQty"), QStringLiteral("مالیات بر ارزش افزوده")},
        {QStringLiteral("ForTlcQty"), QStringLiteral("عوارض بر ارزش افزوده")},
        {QStringLiteral("CurRate"), QStringLiteral("نرخ ارزی")},
        {QStringLiteral("CurAmount"), QStringLiteral("مبلغ ارزی")},
        {QStringLiteral("CurEqualRate"), QStringLiteral("نرخ برابری ارزی")},
        {QStringLiteral("NameValuta"), QStringLiteral("ارز")},
        {QStringLiteral("CodePhysical"), QStringLiteral("کد محل فیزیکی")},
        {QStringLiteral("AdvertNo"), QStringLiteral("شماره فاکتور")},
        {QStringLiteral("Status"), QStringLiteral("تاریخ فاکتور")},
        {QStringLiteral("DRefServiceName"), QStringLiteral("نوع خرید")},
        {QStringLiteral("SellerName"), QStringLiteral("شماره پیگیری")},
        {QStringLiteral("ServiceName"), QStringLiteral("تاریخ پیگیری")}};
    return columns;
}

const ClrExcelImport::Columns &ClrExcelImport::fCarryColumns()
{
    static const ClrExcelImport::Columns columns{
        {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
        {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند")},
        {QStringLiteral("CodeCellar"), QStringLiteral("کد انبار")},
        {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
        {QStringLiteral("IndexCompany"), QStringLiteral("نوع شرکت حمل")},
        {QStringLiteral("NameCompany"), QStringLiteral("شرکت حمل")},
        {QStringLiteral("NameEmployee"), QStringLiteral("نام راننده")},
        {QStringLiteral("NationalityEmployee"), QStringLiteral("ملیت راننده")},
        {QStringLiteral("IndexTransport"), QStringLiteral("نوع وسیله نقلیه")},
        {QStringLiteral("Plaque"), QStringLiteral("شماره وسيله")},
        {QStringLiteral("CertificateNo"), QStringLiteral("شماره گواهينامه")},
        {QStringLiteral("ManifestNo"), QStringLiteral("شماره بارنامه")},
        {QStringLiteral("ManifestDate"), QStringLiteral("تاريخ بارنامه")},
        {QStringLiteral("PriValue"), QStringLiteral("مقدار")},
        {QStringLiteral("CostCarry"), QStringLiteral("هزینه حمل")},
        {QStringLiteral("Description"), QStringLiteral("شرح")},
        {QStringLiteral("NoEvacuation"), QStringLiteral("شماره تخلیه و بارگیری")},
        {QStringLiteral("NoTransit"), QStringLiteral("سریال پروانه ترانزیت")},
        {QStringLiteral("NoCRM"), QStringLiteral("شماره CRM")},
        {QStringLiteral("NoCustoms"), QStringLiteral("شماره پروانه گمرک ")},
        {QStringLiteral("EntranceBorder"), QStringLiteral("مرز ورود")},
        {QStringLiteral("EntryProcedure"), QStringLiteral("رویه ورودی")},
        {QStringLiteral("OutputProcedure"), QStringLiteral("رویه خروجی")},
        {QStringLiteral("NoTali"), QStringLiteral("شماره تالی")}};
    return columns;
}
