#pragma once

// The report layer: a template (ReportTemplate.h) filled from the report datasets and drawn with QPainter
// on preview pages, a printer or a PDF file.
//
// Templates come only from the installation's templates folder (fDefaultPrintPath); any name or stored
// path is reduced to its file name inside that folder. A template prints the datasets it is given under
// the names "frxDBDataset" and "frxDBDataset_One" and nothing else: it never opens a query or runs code.
//
// Memo texts hold [expressions]: a field (frxDBDataset."Name", also in <...>), an aggregate over a data
// band (SUM(<frxDBDataset."Amount">,MasterData1), likewise AVG, MIN, MAX; COUNT(MasterData1)), Page#,
// TotalPages# and Line#. Any other expression prints nothing. In a page footer an aggregate covers the
// rows of that page, elsewhere all rows printed so far.
//
// A group header (its Condition an expression such as frxDBDataset."RecNo") is printed before the first
// data row and whenever the condition's value changes, on a new page with StartNewPage; the group footer
// follows each group and shows the fields of the group's last row.

#include "report/ReportTemplate.h"

#include <QHash>
#include <QMetaType>
#include <QString>

class DataSet;
class QPagedPaintDevice;
class QPainter;
class QWidget;

// The names of the report datasets.
inline const QString ReportDataSetFirst = QStringLiteral("frxDBDataset");
inline const QString ReportDataSetSecond = QStringLiteral("frxDBDataset_One");

class ReportEngine
{
public:
    // The template of that name in the templates folder (".fr3" is added when missing); false with the
    // reason in error when there is none or it cannot be read.
    bool loadTemplate(const QString &name, QString *error = nullptr);
    ReportTemplate &layout() { return m_template; }
    // The file loaded last; empty before.
    QString fileName() const { return m_fileName; }
    // The report's caption, under which its files are offered: the one given, else the title of the window
    // it is shown over, else the template's name; made fit for a file name.
    void setCaption(const QString &caption) { m_caption = caption; }
    QString fileTitle(const QWidget *over) const;

    // Binds a report dataset (null unbinds). The report reads rows by position and leaves the data set's
    // current row where it was.
    void setDataSet(const QString &name, const DataSet *dataSet);
    const DataSet *dataSet(const QString &name) const;

    // Lays the report out; the number of pages.
    int prepare();
    int pageCount() const { return int(m_pages.size()); }
    // The printed texts of a prepared page, in drawing order (for checks and the designer's feedback).
    QStringList pageTexts(int page) const;

    // Prepares and draws every page on the device; false when the device cannot be painted on.
    bool render(QPagedPaintDevice &device);
    // The exports of a prepared report; false with the reason in error when a file cannot be written.
    bool exportPdf(const QString &path, QString *error = nullptr);
    // One sheet: the printed texts at their places, a row per line of a page and a column per left edge,
    // with the memos' fonts, fills, frames and alignment; numeric memos as numbers.
    bool exportXlsx(const QString &path, QString *error = nullptr);
    // One PNG picture per page at the resolution: the path itself for one page, else the path's name
    // followed by "_1", "_2", ... The files written go into written.
    bool exportPictures(const QString &path, QStringList *written = nullptr, QString *error = nullptr,
                        int dotsPerInch = 150);
    // The preview window (ReportPreview.h), modal. Under the scripted responder it is recorded (kind
    // "Preview") instead.
    void preview(QWidget *parent);
    // The print dialog, then the printer. Under the scripted responder the dialog (kind "PrintDialog") is
    // answered with a PDF file to print into, or nothing to cancel. False when cancelled or failed.
    bool print(QWidget *parent);

private:
    struct Item
    {
        const ReportObject *object;
        QPointF origin; // the band's top left corner on the page, pixels
        QString text;
        QColor fill; // the object's, or its row's (FillField)
    };
    struct Page
    {
        const ReportPage *layout;
        std::vector<Item> items;
    };
    friend class ReportLayout;

    void paintPage(QPainter &painter, const Page &page) const;

    ReportTemplate m_template;
    QString m_fileName;
    QString m_caption;
    QHash<QString, const DataSet *> m_dataSets; // by lower-case name
    std::vector<Page> m_pages;
};

Q_DECLARE_METATYPE(ReportEngine *)

// The installation's templates folder: $TARVANEL_REPORTS when set, else "Reports" beside the program;
// empty when the folder does not exist. It stands in for the "DefaultFilePrint" folder that the original
// looked for above the program, so no template is ever read from elsewhere.
QString fDefaultPrintPath();
// The file of a template name or stored path inside the templates folder (its file name only).
QString fReportFilePath(const QString &nameOrPath);

// Report helpers: each finds an object by name and returns false when there is none or it is of another
// kind.
bool fReportMemoText(ReportEngine &report, const QString &memoName, const QString &text);
bool fReportMemoVisible(ReportEngine &report, const QString &memoName, bool visible);
bool fReportMemoField(ReportEngine &report, const QString &memoName, const QString &fieldName);
bool fReportShapeColor(ReportEngine &report, const QString &shapeName, const QColor &color);
// Right-to-left reading on, except for the payroll's input types 5 and 6.
void pReportMemoReading(ReportObject &memo, int inputType);
