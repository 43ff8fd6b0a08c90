#include "documents/Unit_Sal_ImportDocuments.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace SaleImport {
namespace {
constexpr int DescriptionColumn = 20; // U keeps its spaces
constexpr int MaxRows = 2000000;
// The template is offered at the first import of the program's run.
bool vShowExcelHelp = true;
} // namespace

const QStringList &fColumnKeys()
{
    static const QStringList keys{QStringLiteral("DocumentNo"),
                                  QStringLiteral("DocumentDate"),
                                  QStringLiteral("CustomerCode"),
                                  QStringLiteral("CodeGroupCustomer"),
                                  QStringLiteral("SellerCode"),
                                  QStringLiteral("SupplierCode"),
                                  QStringLiteral("CodeCellar"),
                                  QStringLiteral("CodeProject"),
                                  QStringLiteral("TreatyCode"),
                                  QStringLiteral("SaleCenterCode"),
                                  QStringLiteral("SaleMethodCode"),
                                  QStringLiteral("DeliverySiteCode"),
                                  QStringLiteral("KindOfService"),
                                  QStringLiteral("BarCode"),
                                  QStringLiteral("CodeObject"),
                                  QStringLiteral("RNScruple"),
                                  QStringLiteral("Qty"),
                                  QStringLiteral("Rate"),
                                  QStringLiteral("CodeValuta"),
                                  QStringLiteral("CurRate"),
                                  QStringLiteral("Des"),
                                  QStringLiteral("CurEqualRate"),
                                  QString(),
                                  QStringLiteral("PreAmount")};
    return keys;
}

const QStringList &fColumnCaptions()
{
    static const QStringList captions{
        QStringLiteral("شماره سند*"),      QStringLiteral("تاریخ سند*"),    QStringLiteral("کد مشتری*"),
        QStringLiteral("کد گروه مشتری"),   QStringLiteral("کد واسط فروش"),  QStringLiteral("کد تامین کننده"),
        QStringLiteral("کد انبار"),        QStringLiteral("کد فعالیت"),     QStringLiteral("شماره قرارداد"),
        QStringLiteral("کد مرکز فروش*"),   QStringLiteral("کد نحوه فروش*"), QStringLiteral("کد مکان تحویل*"),
        QStringLiteral("نوع سرویس*"),      QStringLiteral("بارکد"),         QStringLiteral("کد کالا*"),
        QStringLiteral("واحد سنجش"),       QStringLiteral("مقدار*"),        QStringLiteral("نرخ*"),
        QStringLiteral("کد ارز"),          QStringLiteral("نرخ ارز"),       QStringLiteral("شرح"),
        QStringLiteral("نرخ برابری ارزی"), QStringLiteral("تاریخ پیگیری"),  QStringLiteral("پیش دریافت")};
    return captions;
}

bool fReadDocumentRows(const QString &path, const QStringList &keys, int descriptionColumn,
                       QList<QVariantMap> &rows, QString &error)
{
    return fReadDocumentSheet(path, keys, descriptionColumn, MaxRows, rows, error);
}

bool fWriteDocumentTemplate(const QString &path, const QString &sheetName, const QString &title,
                            const QStringList &keys, const QStringList &captions, const QString &blankKey,
                            QString &error)
{
    XlsxWorkbook book;
    XlsxSheet sheet;
    sheet.name = sheetName;
    sheet.rightToLeft = true;
    XlsxFormat heading;
    heading.bold = true;
    sheet.setCell(0, 0, title, heading);
    for (int column = 0; column < keys.size(); ++column) {
        sheet.setCell(1, column, keys[column].isEmpty() ? blankKey : keys[column], {});
        sheet.setCell(2, column, captions[column], heading);
    }
    sheet.columnWidths << XlsxColumnWidth{0, int(keys.size()) - 1, 16};
    book.sheets << sheet;
    return fWriteXlsx(path, book, error);
}

bool fReadWorkbook(const QString &path, QList<QVariantMap> &rows, QString &error)
{
    return fReadDocumentRows(path, fColumnKeys(), DescriptionColumn, rows, error);
}

bool fWriteTemplate(const QString &path, QString &error)
{
    // A sheet's name holds at most 31 characters: the long title goes on the first row.
    return fWriteDocumentTemplate(
        path, QStringLiteral("قالب ورودی فاکتور فروش"),
        QStringLiteral(" تمام ستون هاي اکسل بايد به صورت عدد وبدون کاراکتراضافه ذخيره شود."), fColumnKeys(),
        fColumnCaptions(), QStringLiteral("DateDetection"), error);
}

bool fChooseWorkbook(QWidget *owner, bool &offerTemplate, const QString &question,
                     const QString &templateFile,
                     const std::function<bool(const QString &, QString &)> &writeTemplate,
                     const std::function<bool(const QString &, QList<QVariantMap> &, QString &)> &read,
                     const QString &readError, QList<QVariantMap> &rows)
{
    if (offerTemplate) {
        offerTemplate = false;
        if (fMsgYesNo(question, MsgDlgBtn::No) == mrYes) {
            const QString path = QDir(fTempFilesFolder()).filePath(templateFile);
            QString error;
            if (writeTemplate(path, error))
                QDesktopServices::openUrl(QUrl::fromLocalFile(path));
            else
                pMsgError(QStringLiteral("خطا در ایجاد فایل قالب"));
        }
    }
    const QString path = fOpenFileDialog(
        owner, QStringLiteral("ورودي از اکسل"),
        FileFilter::fEntry(QStringLiteral("Microsoft Excel Workbook"), QStringLiteral("*.xlsx")));
    if (path.isEmpty()) return false;
    QString error;
    if (!read(path, rows, error)) {
        pMsgError(readError);
        return false;
    }
    if (rows.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد\n"));
        return false;
    }
    return true;
}

QStringList fRefusedLines(const Outcome &outcome)
{
    QStringList lines;
    for (const QVariantMap &r : outcome.refused)
        lines << QStringLiteral("ردیف %1 - سند %2 - %3: %4")
                     .arg(r.value(QStringLiteral("row")).toString(),
                          r.value(QStringLiteral("documentno")).toString(),
                          r.value(QStringLiteral("documentdate")).toString(),
                          r.value(QStringLiteral("text")).toString().trimmed());
    return lines;
}

void pTellOutcome(bool refused, const QStringList &lines)
{
    if (refused)
        Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                     lines.join(QStringLiteral("\r\n")), QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                     TypeBtn::BtnOk | TypeBtn::BtnMore, false);
    else
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
}

bool fRunImport(QWidget *owner, int process, int form)
{
    QList<QVariantMap> rows;
    if (!fChooseWorkbook(owner, vShowExcelHelp, QStringLiteral("دریافت قالب پیش فرض ورودی از اکسل؟"),
                         QStringLiteral("SaleDocumentsTemplate.xlsx"), fWriteTemplate, fReadWorkbook,
                         QStringLiteral("خطا در خواندن فايل اکسل"), rows))
        return false;
    Outcome outcome;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        outcome = fImport(process, form, rows);
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgServerRefusal(e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    pTellOutcome(!outcome.refused.isEmpty(), fRefusedLines(outcome));
    return outcome.refused.isEmpty();
}

QAction *fAddAction(TForm_Sal_SaleDocuments *window)
{
    auto *action = new QAction(QStringLiteral("ورودي از اکسل"), window);
    action->setObjectName(QStringLiteral("AclImportFromExcel"));
    action->setToolTip(QStringLiteral("ورودي از اکسل"));
    QObject::connect(action, &QAction::triggered, window, [window] {
        if (window->fEditing()) return;
        if (fRunImport(window, window->vRefProcess, window->vRefForm)) window->CADO_HeadDocument();
    });
    // New documents only while none is being edited.
    // Ok is on exactly while a document is being edited.
    QObject::connect(window->AclOk, &QAction::changed, action,
                     [window, action] { action->setEnabled(!window->AclOk->isEnabled()); });
    return action;
}
} // namespace SaleImport

void pRegisterSalDocumentExchangeForms()
{
    Registry::pRegisterHook(
        QStringLiteral("TForm_Sal_SaleDocuments.pImportExcel"), [](const QVariantList &args) {
            if (args.size() < 2) return QVariant(false);
            return QVariant(SaleImport::fRunImport(nullptr, args.at(0).toInt(), args.at(1).toInt()));
        });
}
