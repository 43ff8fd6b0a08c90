#pragma once

// Workbooks as the program writes them: sheets of cells with values and formats, merged ranges, column
// widths and the sheet's direction, written as .xlsx files through libxlsxwriter (Unit_XlsxReader.h reads
// them back). Below them, the sheets of the Excel export: the formatted report sheet, the plain list and a
// table model as it is shown.

#include <QHash>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class DataSet;
class QAbstractItemModel;

enum class XlsxAlign
{
    General,
    Left,
    Center,
    Right,
    Fill,
    Justify,
    CenterAcross,
    Distributed
};
enum class XlsxVAlign
{
    Bottom,
    Top,
    Center,
    Justify,
    Distributed
};

struct XlsxFormat
{
    QString fontName;    // empty: the workbook's default font
    double fontSize = 0; // 0: the default size
    bool bold = false;
    bool italic = false;
    std::optional<QRgb> fontColor;
    std::optional<QRgb> fill; // a solid background
    XlsxAlign align = XlsxAlign::General;
    XlsxVAlign verticalAlign = XlsxVAlign::Bottom;
    bool wrap = false;
    int readingOrder = 0; // 0 by the content, 1 left to right, 2 right to left
    int border = 0; // the line of all four sides, in the file format's order: 0 none, 1 thin, 7 hair ...
    QString numberFormat; // empty: General, or the built-in format numberFormatIndex
    int numberFormatIndex = 0;

    friend bool operator==(const XlsxFormat &, const XlsxFormat &) = default;
};
size_t qHash(const XlsxFormat &format, size_t seed = 0);

// Rows and columns count from 0; a range includes both ends.
struct XlsxRange
{
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
    friend bool operator==(const XlsxRange &, const XlsxRange &) = default;
};
struct XlsxColumnWidth
{
    int first = 0;
    int last = 0;
    double width = 0; // in characters, as spreadsheet programs measure it
    friend bool operator==(const XlsxColumnWidth &, const XlsxColumnWidth &) = default;
};

struct XlsxWorkbook;

// Values are doubles, bools or texts; a cell without a value is a blank that carries only its format.
class XlsxSheet
{
public:
    XlsxSheet();

    QString name;
    bool rightToLeft = false;
    QList<XlsxRange> merges;
    QList<XlsxColumnWidth> columnWidths;

    // The rows and columns up to the last cell set.
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const;
    int cellCount(int row) const { return int(m_rows.at(size_t(row)).size()); }

    QVariant value(int row, int column) const;
    const XlsxFormat &format(int row, int column) const;
    void setValue(int row, int column, const QVariant &value);
    void setFormat(int row, int column, const XlsxFormat &format);
    void setCell(int row, int column, const QVariant &value, const XlsxFormat &format);
    // Changes the format of every cell of the range, blanks included.
    void changeFormat(const XlsxRange &range, const std::function<void(XlsxFormat &)> &change);

private:
    friend bool fWriteXlsx(const QString &path, const XlsxWorkbook &workbook, QString &error);
    struct Cell
    {
        QVariant value;
        int format = 0; // into m_formats; 0 is the default format
    };
    Cell &cell(int row, int column);
    const Cell *findCell(int row, int column) const;
    int formatIndex(const XlsxFormat &format);

    std::vector<std::vector<Cell>> m_rows;
    std::vector<XlsxFormat> m_formats;
    QHash<XlsxFormat, int> m_formatIndex;
};

struct XlsxWorkbook
{
    QList<XlsxSheet> sheets;
    int activeSheet = 0; // the sheet shown when the file opens
};

// Writes the workbook. It is written beside the target and moved over it only when complete, so a failure
// leaves an existing target as it was. False with the reason in error.
bool fWriteXlsx(const QString &path, const XlsxWorkbook &workbook, QString &error);

// Whether a spreadsheet program takes the name for a sheet beside the existing ones (compared ignoring case).
bool fValidSheetName(const QString &name, const QStringList &existing);
// The sheet-name text without "/", ":" and "\", and with "*", "?", "[" and "]" made blanks.
QString fCleanSheetName(const QString &name);
// The name, else the name followed by 1, 2, 3 ..., whichever is taken first; empty when none of a thousand
// is.
QString fFreeSheetName(const QString &name, const QStringList &existing);

// A column chosen for the export, with what the caller's grid says about it.
struct ExportColumn
{
    QString fieldName;
    QString caption;      // a "*" in it sets the caption off; the first "*" is not written
    QString display;      // the text the export window lists
    int indexMerge = 0;   // adjacent columns with the same index above 0 share a group caption
    QString captionMerge; // that caption
    bool numeric = false; // thousands formats and numeric totals
    bool boolean = false; // "*" for true and " " for false, centred
    bool sum = false;     // totalled under the records
    bool quoted = false;  // always written as text
};

struct ExportLayout
{
    QString companyTitle;
    QString title;
    QString sheetName;          // as it is to be named; see fFreeSheetName
    bool separator = true;      // numbers get "#,##0" formats
    bool groupCaptions = false; // the merge indexes come from a grid
    QString fontName = QStringLiteral("Tahoma");
    double fontSize = 8;
};

// Called as the export moves: record 0 when a column starts, then after each record.
using ExportProgress = std::function<void(int column, int record)>;

// The formatted report sheet: the company and the title merged over the columns, the group captions, the
// column captions on grey, one row per shown record of data (in its order), and a grey totals row when a
// column is totalled. Zero values leave their cells blank; dates, times and quoted columns are texts.
// False with the missing field in error when data lacks a chosen field.
bool fBuildExportSheet(const DataSet &data, const QList<ExportColumn> &columns, const ExportLayout &layout,
                       XlsxSheet &sheet, QString &error, const ExportProgress &progress = {});

// The plain list: the title merged in red over the first row, the captions on grey from the third row and
// the values as they are from the fourth.
bool fBuildPlainSheet(const DataSet &data, const QList<ExportColumn> &columns, const QString &title,
                      XlsxSheet &sheet, QString &error);

// The records of data as a text a spreadsheet program opens: the captions, then a line a record of the
// columns' values as the plain list writes them, tab-separated, each line ended by CR LF, in Windows-1256
// (a tab or line break inside a value becomes a blank). False with the reason in error when data lacks a
// chosen field or the file cannot be written; a file of before stays as it was then.
bool fWriteTabbedText(const QString &path, const DataSet &data, const QList<ExportColumn> &columns,
                      QString &error);

// A table model as it is shown: the column headers, then its rows.
XlsxSheet fBuildModelSheet(const QAbstractItemModel &model);
