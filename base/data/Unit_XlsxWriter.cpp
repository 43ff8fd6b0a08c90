#include "data/Unit_XlsxWriter.h"

#include "data/DataSet.h"
#include "text/Money.h"
#include "text/Unit_Text.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTime>
#include <cmath>
#include <filesystem>
#include <xlsxwriter.h>

size_t qHash(const XlsxFormat &f, size_t seed)
{
    return qHashMulti(seed, f.fontName, f.fontSize, f.bold, f.italic, f.fontColor.value_or(0),
                      f.fontColor.has_value(), f.fill.value_or(0), f.fill.has_value(), int(f.align),
                      int(f.verticalAlign), f.wrap, f.readingOrder, f.border, f.numberFormat,
                      f.numberFormatIndex);
}

XlsxSheet::XlsxSheet()
{
    formatIndex({});
}

int XlsxSheet::columnCount() const
{
    size_t count = 0;
    for (const std::vector<Cell> &row : m_rows)
        count = std::max(count, row.size());
    return int(count);
}

const XlsxSheet::Cell *XlsxSheet::findCell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= cellCount(row)) return nullptr;
    return &m_rows[size_t(row)][size_t(column)];
}

XlsxSheet::Cell &XlsxSheet::cell(int row, int column)
{
    Q_ASSERT(row >= 0 && column >= 0);
    if (size_t(row) >= m_rows.size()) m_rows.resize(size_t(row) + 1);
    std::vector<Cell> &cells = m_rows[size_t(row)];
    if (size_t(column) >= cells.size()) cells.resize(size_t(column) + 1);
    return cells[size_t(column)];
}

int XlsxSheet::formatIndex(const XlsxFormat &format)
{
    const auto found = m_formatIndex.constFind(format);
    if (found != m_formatIndex.constEnd()) return *found;
    m_formats.push_back(format);
    return m_formatIndex[format] = int(m_formats.size()) - 1;
}

QVariant XlsxSheet::value(int row, int column) const
{
    const Cell *c = findCell(row, column);
    return c ? c->value : QVariant();
}

const XlsxFormat &XlsxSheet::format(int row, int column) const
{
    const Cell *c = findCell(row, column);
    return m_formats[c ? size_t(c->format) : 0];
}

void XlsxSheet::setValue(int row, int column, const QVariant &value)
{
    cell(row, column).value = value;
}

void XlsxSheet::setFormat(int row, int column, const XlsxFormat &format)
{
    const int index = formatIndex(format);
    cell(row, column).format = index;
}

void XlsxSheet::setCell(int row, int column, const QVariant &value, const XlsxFormat &format)
{
    const int index = formatIndex(format);
    Cell &c = cell(row, column);
    c.value = value;
    c.format = index;
}

void XlsxSheet::changeFormat(const XlsxRange &range, const std::function<void(XlsxFormat &)> &change)
{
    for (int row = range.firstRow; row <= range.lastRow; ++row)
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            XlsxFormat f = format(row, column);
            change(f);
            setFormat(row, column, f);
        }
}

namespace {
lxw_color_t lxwColor(QRgb rgb)
{
    // libxlsxwriter takes 0 for "no colour" and has a value of its own for black.
    const lxw_color_t color = rgb & 0xFFFFFF;
    return color == 0 ? lxw_color_t(LXW_COLOR_BLACK) : color;
}

uint8_t lxwAlign(XlsxAlign align)
{
    switch (align) {
    case XlsxAlign::General:
        return LXW_ALIGN_NONE;
    case XlsxAlign::Left:
        return LXW_ALIGN_LEFT;
    case XlsxAlign::Center:
        return LXW_ALIGN_CENTER;
    case XlsxAlign::Right:
        return LXW_ALIGN_RIGHT;
    case XlsxAlign::Fill:
        return LXW_ALIGN_FILL;
    case XlsxAlign::Justify:
        return LXW_ALIGN_JUSTIFY;
    case XlsxAlign::CenterAcross:
        return LXW_ALIGN_CENTER_ACROSS;
    case XlsxAlign::Distributed:
        return LXW_ALIGN_DISTRIBUTED;
    }
    return LXW_ALIGN_NONE;
}

uint8_t lxwVerticalAlign(XlsxVAlign align)
{
    switch (align) {
    case XlsxVAlign::Bottom:
        return LXW_ALIGN_NONE;
    case XlsxVAlign::Top:
        return LXW_ALIGN_VERTICAL_TOP;
    case XlsxVAlign::Center:
        return LXW_ALIGN_VERTICAL_CENTER;
    case XlsxVAlign::Justify:
        return LXW_ALIGN_VERTICAL_JUSTIFY;
    case XlsxVAlign::Distributed:
        return LXW_ALIGN_VERTICAL_DISTRIBUTED;
    }
    return LXW_ALIGN_NONE;
}

lxw_format *lxwFormat(lxw_workbook *book, const XlsxFormat &f)
{
    lxw_format *format = workbook_add_format(book);
    if (!f.fontName.isEmpty()) format_set_font_name(format, f.fontName.toUtf8().constData());
    if (f.fontSize > 0) format_set_font_size(format, f.fontSize);
    if (f.bold) format_set_bold(format);
    if (f.italic) format_set_italic(format);
    if (f.fontColor) format_set_font_color(format, lxwColor(*f.fontColor));
    if (f.fill) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, lxwColor(*f.fill));
    }
    if (f.align != XlsxAlign::General) format_set_align(format, lxwAlign(f.align));
    if (f.verticalAlign != XlsxVAlign::Bottom) format_set_align(format, lxwVerticalAlign(f.verticalAlign));
    if (f.wrap) format_set_text_wrap(format);
    if (f.readingOrder) format_set_reading_order(format, uint8_t(f.readingOrder));
    if (f.border) format_set_border(format, uint8_t(f.border));
    if (!f.numberFormat.isEmpty())
        format_set_num_format(format, f.numberFormat.toUtf8().constData());
    else if (f.numberFormatIndex)
        format_set_num_format_index(format, uint8_t(f.numberFormatIndex));
    return format;
}

lxw_error writeCell(lxw_worksheet *sheet, int row, int column, const QVariant &value, lxw_format *format)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(column), format);
    case QMetaType::Bool:
        return worksheet_write_boolean(sheet, lxw_row_t(row), lxw_col_t(column), value.toBool(), format);
    case QMetaType::QString:
        return worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                      value.toString().toUtf8().constData(), format);
    default:
        return worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), value.toDouble(), format);
    }
}
} // namespace

bool fWriteXlsx(const QString &path, const XlsxWorkbook &workbook, QString &error)
{
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                        QStringLiteral("-XXXXXX.xlsx"));
    if (!temp.open()) {
        error = temp.errorString();
        return false;
    }
    temp.close();
    const QByteArray tempName = QFile::encodeName(temp.fileName());

    lxw_workbook *book = workbook_new(tempName.constData());
    if (!book) {
        error = QStringLiteral("cannot create %1").arg(temp.fileName());
        return false;
    }
    lxw_error failed = LXW_NO_ERROR;
    QHash<XlsxFormat, lxw_format *> formats;
    auto formatFor = [&](const XlsxFormat &f) {
        lxw_format *&format = formats[f];
        if (!format) format = lxwFormat(book, f);
        return format;
    };
    for (int s = 0; s < workbook.sheets.size() && !failed; ++s) {
        const XlsxSheet &sheet = workbook.sheets[s];
        lxw_worksheet *ws = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
        if (!ws) {
            error = QStringLiteral("sheet name refused: %1").arg(sheet.name);
            failed = LXW_ERROR_SHEETNAME_ALREADY_USED;
            break;
        }
        if (sheet.rightToLeft) worksheet_right_to_left(ws);
        if (s == workbook.activeSheet) worksheet_activate(ws);
        for (const XlsxColumnWidth &w : sheet.columnWidths)
            if (!failed)
                failed = worksheet_set_column(ws, lxw_col_t(w.first), lxw_col_t(w.last), w.width, nullptr);
        // A merge writes blanks over its range; the cells written after it keep their own values and formats.
        for (const XlsxRange &m : sheet.merges)
            if (!failed && (m.lastRow > m.firstRow || m.lastColumn > m.firstColumn)) {
                lxw_format *format = formatFor(sheet.format(m.firstRow, m.firstColumn));
                failed = worksheet_merge_range(ws, lxw_row_t(m.firstRow), lxw_col_t(m.firstColumn),
                                               lxw_row_t(m.lastRow), lxw_col_t(m.lastColumn), "", format);
                if (!failed && !sheet.value(m.firstRow, m.firstColumn).isValid())
                    failed =
                        worksheet_write_blank(ws, lxw_row_t(m.firstRow), lxw_col_t(m.firstColumn), format);
            }
        for (int row = 0; row < sheet.rowCount() && !failed; ++row)
            for (int column = 0; column < sheet.cellCount(row) && !failed; ++column) {
                const XlsxSheet::Cell &c = sheet.m_rows[size_t(row)][size_t(column)];
                if (c.value.isValid() || c.format)
                    failed =
                        writeCell(ws, row, column, c.value, formatFor(sheet.m_formats[size_t(c.format)]));
            }
        if (failed && error.isEmpty())
            error = QStringLiteral("%1: %2").arg(sheet.name, QString::fromUtf8(lxw_strerror(failed)));
    }
    const lxw_error closed = workbook_close(book);
    if (failed) return false;
    if (closed) {
        error = QString::fromUtf8(lxw_strerror(closed));
        return false;
    }
    std::error_code renameError;
    std::filesystem::rename(std::filesystem::path(tempName.constData()),
                            std::filesystem::path(QFile::encodeName(target.absoluteFilePath()).constData()),
                            renameError);
    if (renameError) {
        error = QString::fromStdString(renameError.message());
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}

bool fValidSheetName(const QString &name, const QStringList &existing)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    return !name.isEmpty() && name.size() <= 31 && !name.contains(forbidden) && !name.startsWith(u'\'') &&
           !name.endsWith(u'\'') && !existing.contains(name, Qt::CaseInsensitive);
}

QString fCleanSheetName(const QString &name)
{
    QString clean = name;
    clean.remove(u'/').remove(u':').remove(u'\\');
    for (const QChar c : {u'*', u'?', u'[', u']'})
        clean.replace(c, u' ');
    return clean;
}

QString fFreeSheetName(const QString &name, const QStringList &existing)
{
    if (fValidSheetName(name, existing)) return name;
    for (int n = 1; n <= 1000; ++n)
        if (fValidSheetName(name + QString::number(n), existing)) return name + QString::number(n);
    return {};
}

namespace {
constexpr QRgb LightGrey = qRgb(211, 211, 211);
constexpr QRgb PlainGrey = qRgb(221, 221, 221);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Green = qRgb(0, 128, 0);
constexpr int Thin = LXW_BORDER_THIN;
constexpr int Hair = LXW_BORDER_HAIR;
const QString TotalCaption = QStringLiteral("جمع کل");
const QString EmptyDate = QStringLiteral("    /  /  ");

bool isNumberKind(DataSet::FieldKind kind)
{
    return kind == DataSet::FieldKind::Integer || kind == DataSet::FieldKind::Number;
}

QString withoutTrailingZeros(QString text)
{
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

// A number as plain decimal text with up to 15 significant digits, never in exponent form.
QString plainNumber(double number)
{
    if (number == 0 || !std::isfinite(number)) return number == 0 ? QStringLiteral("0") : QString();
    const int whole = int(std::floor(std::log10(std::fabs(number)))) + 1;
    return withoutTrailingZeros(QString::number(number, 'f', std::clamp(15 - whole, 0, 20)));
}

// A number field's value as text: the server's decimal text without trailing zeros ("1250.5000" gives
// "1250.5"), integers as they are.
QString numberText(const QVariant &value)
{
    if (value.isNull()) return {};
    if (value.typeId() != QMetaType::QString)
        return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
                   ? plainNumber(value.toDouble())
                   : value.toString();
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
    const QString text = value.toString().trimmed();
    if (!decimal.match(text).hasMatch()) return plainNumber(text.toDouble());
    const QString plain = withoutTrailingZeros(text);
    return plain == QLatin1String("-0") || plain == QLatin1String("-") ? QStringLiteral("0") : plain;
}

// Any other field's value as text: dates and times in the program's own forms.
QString fieldText(const QVariant &value)
{
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        const QString date = at.date().toString(QStringLiteral("yyyy/MM/dd"));
        return at.time() == QTime(0, 0) ? date : date + u' ' + at.time().toString(QStringLiteral("hh:mm:ss"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

// The text the report writes for a value: booleans as "*" or " ", dates with a blank after them (the empty
// date mask as a blank alone), anything else as it is.
QString editValue(const QString &text, bool boolean)
{
    if (!text.contains(u'/')) {
        if (boolean) return text == QLatin1String("True") ? QStringLiteral("*") : QStringLiteral(" ");
        return text;
    }
    return text == EmptyDate ? QStringLiteral(" ") : text + u' ';
}

// Seconds (h:mm:ss) or minutes (h:mm) of a time text; other texts add nothing.
qint64 timeValue(const QString &text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() == 2) return parts[0].trimmed().toLongLong() * 60 + parts[1].trimmed().toLongLong();
    if (parts.size() == 3)
        return parts[0].trimmed().toLongLong() * 3600 + parts[1].left(2).trimmed().toLongLong() * 60 +
               parts[2].left(2).trimmed().toLongLong();
    return 0;
}

// Sums decimal texts exactly while they have at most four decimals, as money does; beyond, as doubles.
class NumberTotal
{
public:
    void add(const QString &text)
    {
        if (text.isEmpty()) return;
        const std::optional<Money> money = Money::fromText(text);
        const qsizetype point = text.indexOf(u'.');
        if (m_exact && money && (point < 0 || text.size() - point - 1 <= Money::Decimals))
            *m_exact += *money;
        else
            m_exact.reset();
        m_approx += text.toDouble();
    }
    double value() const { return m_exact ? m_exact->toString().toDouble() : m_approx; }

private:
    std::optional<Money> m_exact = Money();
    double m_approx = 0;
};

// How wide a column is drawn: its longest text, within bounds.
void fitColumns(XlsxSheet &sheet, int firstRow, int columns)
{
    for (int column = 0; column < columns; ++column) {
        qsizetype longest = 0;
        for (int row = firstRow; row < sheet.rowCount(); ++row) {
            const QVariant v = sheet.value(row, column);
            longest = std::max(longest, v.typeId() == QMetaType::Double ? plainNumber(v.toDouble()).size() + 3
                                                                        : v.toString().size());
        }
        sheet.columnWidths.append({column, column, double(std::clamp<qsizetype>(longest + 2, 8, 60))});
    }
}

// The value of a cell: a number for number fields (unless marked as text), a text otherwise.
QVariant cellValue(const QString &text, bool asNumber)
{
    if (asNumber) {
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (ok && std::isfinite(number)) return number;
    }
    return text;
}

// The data's field of each column; false with the first missing one's name in error.
bool findFields(const DataSet &data, const QList<ExportColumn> &columns, std::vector<int> &fields,
                QString &error)
{
    for (const ExportColumn &c : columns) {
        fields.push_back(data.fieldIndex(c.fieldName.trimmed()));
        if (fields.back() < 0) {
            error = c.fieldName;
            return false;
        }
    }
    return true;
}

// "#,##0" with a decimal pattern of one "#" per decimal and a closing "0".
QString thousandsFormat(int decimals)
{
    return QStringLiteral("#,##0") + (decimals > 0 ? u'.' + QString(decimals, u'#') + u'0' : QString());
}
} // namespace

bool fBuildExportSheet(const DataSet &data, const QList<ExportColumn> &columns, const ExportLayout &layout,
                       XlsxSheet &sheet, QString &error, const ExportProgress &progress)
{
    std::vector<int> fields;
    if (!findFields(data, columns, fields, error)) return false;
    sheet = XlsxSheet();
    sheet.name = layout.sheetName;
    sheet.rightToLeft = true;

    const int count = int(columns.size());
    const int last = count - 1;
    const int records = data.recordCount();
    const bool groups =
        layout.groupCaptions &&
        std::any_of(columns.begin(), columns.end(), [](const ExportColumn &c) { return c.indexMerge > 0; });
    const int groupRow = 2;
    const int captionRow = groups ? 3 : 2;
    const int firstRecord = captionRow + 1;
    const int totalsRow = firstRecord + records + 1;
    const bool fullSum =
        std::any_of(columns.begin(), columns.end(), [](const ExportColumn &c) { return c.sum; });
    if (count == 0) return true;

    // The whole used area reads right to left in the chosen font.
    XlsxFormat base;
    base.fontName = layout.fontName;
    base.fontSize = layout.fontSize;
    base.align = XlsxAlign::Right;
    base.readingOrder = 2;
    const int lastRow = fullSum ? totalsRow : firstRecord + records - 1;
    sheet.changeFormat({0, 0, std::max(lastRow, captionRow), last}, [&](XlsxFormat &f) { f = base; });

    auto centred = [](XlsxFormat &f) { f.align = XlsxAlign::Center; };
    auto grey = [](XlsxFormat &f) { f.fill = LightGrey; };
    auto bordered = [](XlsxFormat &f) { f.border = Thin; };

    const QStringList heads{layout.companyTitle, layout.title};
    for (int row = 0; row < heads.size(); ++row) {
        sheet.setValue(row, 0, heads[row]);
        sheet.changeFormat({row, 0, row, last}, [&](XlsxFormat &f) {
            f.bold = true;
            centred(f);
        });
        sheet.merges.append({row, 0, row, last});
    }

    for (int k = 0; k < count; ++k) {
        const ExportColumn &column = columns[k];
        const int field = fields[size_t(k)];
        const bool asNumber = isNumberKind(data.fieldKind(field)) && !column.quoted && !column.boolean;

        QString caption = column.caption;
        if (caption.contains(u'*')) {
            caption.remove(caption.indexOf(u'*'), 1);
            sheet.changeFormat({captionRow, k, captionRow, k}, [](XlsxFormat &f) { f.fontColor = Red; });
        }
        sheet.setValue(captionRow, k, caption);

        const QString name = data.fieldNames().at(field);
        NumberTotal total;
        qint64 timeTotal = 0;
        int longestDecimals = 0;
        QString lastValue;
        if (progress) progress(k, 0);
        for (int r = 0; r < records; ++r) {
            const int row = firstRecord + r;
            const QVariant raw = data.valueAt(r, name);
            // Check-box columns may hold 0/1 numbers; they count as booleans.
            const QString text = column.boolean && !raw.isNull()       ? fieldText(raw.toBool())
                                 : isNumberKind(data.fieldKind(field)) ? numberText(raw)
                                                                       : fieldText(raw);
            const QString value = editValue(text, column.boolean);
            if (column.boolean) sheet.changeFormat({row, k, row, k}, centred);
            if (!value.isEmpty()) lastValue = value;

            if (value.contains(u':'))
                sheet.setValue(row, k, QString(value + u'\r'));
            else if (!value.isEmpty() && value != QLatin1String("0"))
                sheet.setValue(row, k, column.quoted ? QVariant(value) : cellValue(value, asNumber));

            if (column.numeric && !value.isEmpty()) {
                const qsizetype point = value.indexOf(u'.');
                const int decimals = point < 0 ? 0 : int(value.size() - point - 1);
                longestDecimals = std::max(longestDecimals, decimals);
                if (layout.separator)
                    sheet.changeFormat({row, k, row, k},
                                       [&](XlsxFormat &f) { f.numberFormat = thousandsFormat(decimals); });
            }
            if (column.sum) {
                if (column.numeric)
                    total.add(text);
                else if (value.contains(u':'))
                    timeTotal += timeValue(value);
            }
            if (progress) progress(k, r + 1);
        }

        if (!column.sum) continue;
        const qsizetype colons = lastValue.count(u':');
        QVariant totalValue;
        if (colons == 0 && column.numeric && total.value() != 0)
            totalValue = total.value();
        else if (colons == 1 && timeTotal != 0)
            totalValue =
                QStringLiteral("%1:%2\r").arg(timeTotal / 60).arg(timeTotal % 60, 2, 10, QChar(u'0'));
        else if (colons == 2 && timeTotal != 0)
            totalValue = QStringLiteral("%1:%2:%3\r")
                             .arg(timeTotal / 3600)
                             .arg(timeTotal % 3600 / 60)
                             .arg(timeTotal % 60);
        if (totalValue.isValid()) sheet.setValue(totalsRow, k, totalValue);
        if (layout.separator)
            sheet.changeFormat({totalsRow, k, totalsRow, k},
                               [&](XlsxFormat &f) { f.numberFormat = thousandsFormat(longestDecimals); });
    }

    sheet.changeFormat({captionRow, 0, captionRow, last}, grey);
    if (fullSum) {
        sheet.changeFormat({totalsRow, 0, totalsRow, last}, grey);
        sheet.setValue(totalsRow, 0, TotalCaption);
        sheet.changeFormat({totalsRow, 0, totalsRow, 0}, centred);
    }
    sheet.changeFormat({captionRow, 0, lastRow, last}, bordered);

    if (groups) {
        for (int a = 0; a < count;) {
            const int index = columns[a].indexMerge;
            int b = a;
            while (index > 0 && b + 1 < count && columns[b + 1].indexMerge == index)
                ++b;
            if (index > 0) {
                sheet.setValue(groupRow, a, columns[a].captionMerge);
                sheet.changeFormat({groupRow, a, groupRow, a}, centred);
                sheet.changeFormat({groupRow, a, groupRow, b}, [&](XlsxFormat &f) {
                    grey(f);
                    bordered(f);
                });
                sheet.merges.append({groupRow, a, groupRow, b});
            }
            a = b + 1;
        }
    }
    fitColumns(sheet, captionRow, count);
    return true;
}

bool fBuildPlainSheet(const DataSet &data, const QList<ExportColumn> &columns, const QString &title,
                      XlsxSheet &sheet, QString &error)
{
    std::vector<int> fields;
    if (!findFields(data, columns, fields, error)) return false;
    sheet = XlsxSheet();
    sheet.rightToLeft = true;
    const int count = int(columns.size());
    if (count == 0) return true;

    XlsxFormat font;
    font.fontName = QStringLiteral("Tahoma");
    font.fontSize = 10;
    XlsxFormat header = font;
    header.fontColor = Red;
    header.align = XlsxAlign::Center;
    header.verticalAlign = XlsxVAlign::Center;
    header.wrap = true;
    sheet.setCell(0, 0, title, header);
    sheet.changeFormat({0, 0, 0, count - 1}, [&](XlsxFormat &f) { f = header; });
    sheet.merges.append({0, 0, 0, count - 1});

    XlsxFormat caption = font;
    caption.fontColor = Green;
    caption.fill = PlainGrey;
    caption.border = Hair;
    const QStringList names = data.fieldNames();
    for (int k = 0; k < count; ++k) {
        sheet.setCell(2, k, columns[k].caption, caption);
        const int field = fields[size_t(k)];
        const bool number = isNumberKind(data.fieldKind(field));
        for (int r = 0; r < data.recordCount(); ++r) {
            const QVariant raw = data.valueAt(r, names.at(field));
            const QString text = number ? numberText(raw) : fieldText(raw);
            const QVariant value = raw.typeId() == QMetaType::Bool ? raw
                                   : text.isEmpty()                ? QVariant()
                                                                   : cellValue(text, number);
            sheet.setCell(3 + r, k, value, font);
        }
    }
    fitColumns(sheet, 2, count);
    return true;
}

bool fWriteTabbedText(const QString &path, const DataSet &data, const QList<ExportColumn> &columns,
                      QString &error)
{
    std::vector<int> fields;
    if (!findFields(data, columns, fields, error)) return false;
    static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]"));
    const QStringList names = data.fieldNames();
    QByteArray text;
    const auto addLine = [&](const QStringList &values) {
        QStringList cells;
        for (const QString &value : values)
            cells << QString(value).replace(breaks, QStringLiteral(" "));
        text += fToWindows1256(cells.join(u'\t')) + "\r\n";
    };
    QStringList captions;
    for (const ExportColumn &c : columns)
        captions << c.caption;
    addLine(captions);
    for (int r = 0; r < data.recordCount(); ++r) {
        QStringList values;
        for (const int field : fields) {
            const QVariant raw = data.valueAt(r, names.at(field));
            values << (isNumberKind(data.fieldKind(field)) ? numberText(raw) : fieldText(raw));
        }
        addLine(values);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

XlsxSheet fBuildModelSheet(const QAbstractItemModel &model)
{
    XlsxSheet sheet;
    sheet.rightToLeft = true;
    XlsxFormat font;
    font.fontName = QStringLiteral("Tahoma");
    font.fontSize = 10;
    XlsxFormat header = font;
    header.bold = true;
    header.fill = PlainGrey;
    header.border = Hair;
    const int columns = model.columnCount();
    for (int c = 0; c < columns; ++c)
        sheet.setCell(0, c, model.headerData(c, Qt::Horizontal).toString(), header);
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < columns; ++c) {
            const QVariant v = model.data(model.index(r, c));
            const bool number =
                v.canConvert<double>() && v.typeId() != QMetaType::QString && v.typeId() != QMetaType::Bool;
            sheet.setCell(1 + r, c,
                          v.isNull() ? QVariant()
                          : number   ? QVariant(v.toDouble())
                                     : v.toString(),
                          font);
        }
    fitColumns(sheet, 0, columns);
    return sheet;
}
