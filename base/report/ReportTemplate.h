#pragma once

// A report template: the part of the report designer's XML layout (".fr3") that our templates use. A
// TfrxReport root holds TfrxReportPage pages; a page holds bands, a band holds memos, lines, pictures and
// shapes. Sizes and positions are pixels at 96 dpi (objects relative to their band), paper sizes and
// margins millimetres, as the designer writes them. Anything else in the file (scripts, the report's
// own connections and queries, variables) is not read: a template only prints the datasets it is given.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

enum class ReportObjectKind
{
    Memo,
    Line,
    Picture,
    Shape
};

// The designer's frame sides (Frame.Typ).
enum ReportFrameSide
{
    FrameLeft = 1,
    FrameRight = 2,
    FrameTop = 4,
    FrameBottom = 8
};

struct ReportObject
{
    ReportObjectKind kind = ReportObjectKind::Memo;
    QString name;
    QRectF rect; // relative to the band
    bool visible = true;

    // Memos: the text with [expressions], or the field it prints.
    QString text;
    bool allowExpressions = true; // false: the text prints as it stands
    QString dataSetName;
    QString dataField;
    QString fontName = QStringLiteral("Arial");
    int fontPixels = 13;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor fontColor = Qt::black;
    Qt::Alignment hAlign = Qt::AlignLeft;
    Qt::Alignment vAlign = Qt::AlignTop;
    bool rightToLeft = false;
    bool wordWrap = true;
    // DisplayFormat: "fkNumeric" with a format such as "%2.0n" or "#,##0.00"; others print as they are.
    QString formatKind;
    QString formatText;

    // Memos and shapes: fill (invalid: none); memos and lines: frame.
    QColor fill;
    // Memos: a field of the memo's dataset (or its band's) whose value in each row is that row's fill, a colour number as
    // the designer stores colours (FillField, our templates' stand-in for the designer's highlight); an
    // empty value keeps the fill.
    QString fillField;
    int frameSides = 0;
    double frameWidth = 1;
    QColor frameColor = Qt::black;

    bool diagonal = false; // lines from the top left to the bottom right corner
    bool ellipse = false;  // shapes
    QImage picture;        // pictures stored in the template
};

enum class ReportBandKind
{
    ReportTitle,
    PageHeader,
    Header,
    GroupHeader, // printed before the first data row and again whenever its condition's value changes
    MasterData,
    GroupFooter, // printed after the last data row of each group
    Footer,
    PageFooter,
    ReportSummary
};

struct ReportBand
{
    ReportBandKind kind = ReportBandKind::MasterData;
    QString name;
    double top = 0; // the designer's position, which orders headers, data bands and footers
    double height = 0;
    QString dataSetName;           // data bands
    bool reprintOnNewPage = false; // headers
    QString condition;             // group headers: the expression whose change starts a group
    bool startNewPage = false;     // group headers: each group after the first on a new page
    std::vector<ReportObject> objects;
};

struct ReportPage
{
    QString name;
    double paperWidth = 210; // mm
    double paperHeight = 297;
    double leftMargin = 10;
    double rightMargin = 10;
    double topMargin = 10;
    double bottomMargin = 10;
    bool landscape = false;
    std::vector<ReportBand> bands; // in the designer's order from the top
};

class ReportTemplate
{
public:
    // Reads the template; false with the reason in error when it is not a readable template.
    bool load(const QByteArray &xml, QString *error = nullptr);
    bool loadFile(const QString &path, QString *error = nullptr);
    bool isEmpty() const { return pages.empty(); }

    // The object of that name on any page; null when there is none.
    ReportObject *object(const QString &name);

    std::vector<ReportPage> pages;
};

// A colour as the designer stores it: a number in BGR order or a name; invalid for clNone, the fallback
// for an empty text or a system colour.
QColor fReportColor(const QString &value, const QColor &fallback);

// Pixels at 96 dpi per millimetre, the designer's unit for positions.
constexpr double ReportPixelsPerMm = 96.0 / 25.4;
