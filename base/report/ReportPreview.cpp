#include "report/ReportPreview.h"

#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "report/ReportEngine.h"
#include "text/Unit_Text.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>

ReportPreview::ReportPreview(ReportEngine &report, QWidget *parent)
    : QDialog(parent), vReport(report), vPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("Form_ReportPreview"));
    setWindowTitle(QStringLiteral("پيش نمايش"));
    setLayoutDirection(Qt::RightToLeft);

    vPrinter->setFullPage(true);
    Preview = new QPrintPreviewWidget(vPrinter.get(), this);
    connect(Preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *target) { vReport.render(*target); });
    connect(Preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::pShowPage);
    Label_Page = new QLabel(this);

    const auto action = [this](const QString &caption, const QKeySequence &key, auto execute) {
        auto *a = new QAction(caption, this);
        a->setToolTip(caption);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, execute);
        addAction(a);
        return a;
    };
    AclPrint = action(QStringLiteral("چاپ"), Qt::CTRL | Qt::Key_P, &ReportPreview::AclPrintExecute);
    AclSavePdf = action(QStringLiteral("ذخیره PDF"), Qt::CTRL | Qt::Key_S, &ReportPreview::AclSavePdfExecute);
    AclExportExcel = action(QStringLiteral("خروجی اکسل"), {}, &ReportPreview::AclExportExcelExecute);
    AclExportPicture = action(QStringLiteral("خروجی تصویر"), {}, &ReportPreview::AclExportPictureExecute);
    QAction *zoomIn =
        action(QStringLiteral("بزرگ نمایی"), QKeySequence::ZoomIn, [this] { Preview->zoomIn(); });
    QAction *zoomOut =
        action(QStringLiteral("کوچک نمایی"), QKeySequence::ZoomOut, [this] { Preview->zoomOut(); });
    QAction *wholePage = action(QStringLiteral("تمام صفحه"), {}, [this] { Preview->fitInView(); });
    QAction *pageWidth = action(QStringLiteral("عرض صفحه"), {}, [this] { Preview->fitToWidth(); });
    QAction *first = action(QStringLiteral("صفحه اول"), Qt::Key_Home, [this] { Preview->setCurrentPage(1); });
    QAction *back = action(QStringLiteral("صفحه قبل"), Qt::Key_PageUp,
                           [this] { Preview->setCurrentPage(Preview->currentPage() - 1); });
    QAction *next = action(QStringLiteral("صفحه بعد"), Qt::Key_PageDown,
                           [this] { Preview->setCurrentPage(Preview->currentPage() + 1); });
    QAction *last = action(QStringLiteral("صفحه آخر"), Qt::Key_End,
                           [this] { Preview->setCurrentPage(Preview->pageCount()); });
    QAction *exit = action(QStringLiteral("خروج"), Qt::Key_Escape, &QDialog::reject);

    auto *tools = new QToolBar(this);
    tools->addActions({AclPrint, AclSavePdf, AclExportExcel, AclExportPicture});
    tools->addSeparator();
    tools->addActions({zoomIn, zoomOut, wholePage, pageWidth});
    tools->addSeparator();
    tools->addActions({first, back, next, last});
    tools->addWidget(Label_Page);
    tools->addSeparator();
    tools->addAction(exit);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(Preview, 1);
    resize(900, 700);
}

// The preview goes before the printer it draws on.
ReportPreview::~ReportPreview()
{
    delete Preview;
}

QString ReportPreview::fProposed(const QString &suffix) const
{
    QString name = vReport.fileTitle(parentWidget());
    if (name.isEmpty()) name = QStringLiteral("Report");
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(name + u'.' + suffix);
}

void ReportPreview::pShowPage()
{
    Label_Page->setText(
        QStringLiteral(" صفحه %1 از %2 ").arg(Preview->currentPage()).arg(Preview->pageCount()));
}

void ReportPreview::AclPrintExecute()
{
    // The report's own print: the print dialog, then the printer.
    vReport.print(this);
}

void ReportPreview::AclSavePdfExecute()
{
    const QString path = fSaveFileDialog(
        this, AclSavePdf->text(), FileFilter::fEntry(QStringLiteral("سند PDF"), QStringLiteral("*.pdf")),
        fProposed(QStringLiteral("pdf")), QStringLiteral("pdf"));
    if (!path.isEmpty()) pCheckSaved(vReport.exportPdf(path), path);
}

void ReportPreview::AclExportExcelExecute()
{
    const QString path = fSaveFileDialog(this, AclExportExcel->text(), FileFilter::fWorkbook(),
                                         fProposed(QStringLiteral("xlsx")), QStringLiteral("xlsx"));
    if (!path.isEmpty()) pCheckSaved(vReport.exportXlsx(path), path);
}

void ReportPreview::AclExportPictureExecute()
{
    const QString path = fSaveFileDialog(this, AclExportPicture->text(), FileFilter::fPicture(),
                                         fProposed(QStringLiteral("png")), QStringLiteral("png"));
    if (!path.isEmpty()) pCheckSaved(vReport.exportPictures(path), path);
}

void ReportPreview::pCheckSaved(bool saved, const QString &path)
{
    if (!saved) pMsgError(QStringLiteral("ذخیره فایل انجام نشد.") + u'\n' + fLtr(path));
}
