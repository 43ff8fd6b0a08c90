#pragma once

// The preview window of a report: its pages as they will print, with the printer, the PDF file, the
// workbook and the page pictures one button away. Files are chosen in the program's own file dialog.

#include <QDialog>
#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class ReportEngine;

class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    // The report stays the caller's and must outlive the window.
    explicit ReportPreview(ReportEngine &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    void AclPrintExecute();
    void AclSavePdfExecute();
    void AclExportExcelExecute();
    void AclExportPictureExecute();

    QPrintPreviewWidget *Preview;
    QLabel *Label_Page;
    QAction *AclPrint;
    QAction *AclSavePdf;
    QAction *AclExportExcel;
    QAction *AclExportPicture;

private:
    // The proposed file: the report's caption (ReportEngine::fileTitle) with the suffix, in the user's
    // documents folder.
    QString fProposed(const QString &suffix) const;
    void pShowPage();
    // The message when an export could not be written.
    void pCheckSaved(bool saved, const QString &path);

    ReportEngine &vReport;
    std::unique_ptr<QPrinter> vPrinter; // the preview's page device; the widget does not own it
};
