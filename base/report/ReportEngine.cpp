#include "report/ReportEngine.h"

#include "data/DataSet.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "report/ReportPreview.h"
#include "text/Unit_Numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>

namespace {

// Stands for the page count in a laid-out text until the count is known.
const QString TotalPagesMark = QString(QChar(0xE000));

// One data band's rows as printed so far: all of them, and those of the current page.
struct BandRows
{
    const DataSet *dataSet = nullptr;
    int printed = 0;
    int firstOnPage = 0;
};

// A memo's number format, Delphi's "%2.0n" or FormatFloat's picture "#,##0.00".
struct NumberFormat
{
    bool general = false; // %g, %e, %m: as many digits as needed
    int decimals = 0;
    bool groups = false;
};

NumberFormat fParseNumberFormat(const QString &format)
{
    static const QRegularExpression delphi(QStringLiteral("^%-?\\d*(?:\\.(\\d+))?([nfdgem])$"));
    const QRegularExpressionMatch m = delphi.match(format);
    NumberFormat result;
    if (m.hasMatch()) {
        const QChar kind = m.captured(2).at(0);
        result.general = kind == u'g' || kind == u'e' || kind == u'm';
        result.decimals = m.captured(1).isEmpty() ? (kind == u'd' ? 0 : 2) : m.captured(1).toInt();
        result.groups = kind == u'n';
    } else {
        result.groups = format.contains(u',');
        const qsizetype point = format.indexOf(u'.');
        if (point >= 0)
            while (point + 1 + result.decimals < format.size() &&
                   (format.at(point + 1 + result.decimals) == u'0' ||
                    format.at(point + 1 + result.decimals) == u'#'))
                ++result.decimals;
    }
    return result;
}

QString fNumberText(double value, const QString &format)
{
    const NumberFormat f = fParseNumberFormat(format);
    if (f.general) return QString::number(value, 'g', 15);
    if (f.groups)
        return f.decimals == 0 ? fFormatThousands(value) : fFormatNumber(fRoundTo(-f.decimals, value));
    return QString::number(fRoundTo(-f.decimals, value), 'f', f.decimals);
}

// The same format as a spreadsheet's number format.
QString fSheetNumberFormat(const QString &format)
{
    const NumberFormat f = fParseNumberFormat(format);
    if (f.general) return {};
    return (f.groups ? QStringLiteral("#,##0") : QStringLiteral("0")) +
           (f.decimals > 0 ? u'.' + QString(f.decimals, u'0') : QString());
}

QString fDisplayText(const QVariant &value, const ReportObject &memo)
{
    if (memo.formatKind == QLatin1String("fkNumeric") && !memo.formatText.isEmpty()) {
        // An amount given as decimal text keeps every digit; a double loses them past the fifteenth.
        const NumberFormat f = fParseNumberFormat(memo.formatText);
        if (!f.general && f.groups && f.decimals <= Money::Decimals) {
            if (const std::optional<Money> amount = Money::fromText(value.toString().trimmed())) {
                const Money shown = Exact(*amount).convert(f.decimals);
                return f.decimals == 0 ? fFormatThousands(shown) : fFormatNumber(shown);
            }
        }
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        if (ok) return fNumberText(number, memo.formatText);
    }
    return value.toString();
}

// Splits "a, b(c, d)" at its top-level commas.
QStringList fArguments(const QString &text)
{
    QStringList parts;
    int depth = 0;
    bool quoted = false;
    QString part;
    for (const QChar c : text) {
        if (c == u'"') quoted = !quoted;
        if (!quoted) {
            if (c == u'(' || c == u'<') ++depth;
            if (c == u')' || c == u'>') --depth;
            if (c == u',' && depth == 0) {
                parts << part.trimmed();
                part.clear();
                continue;
            }
        }
        part += c;
    }
    parts << part.trimmed();
    return parts;
}

QPageLayout fPageLayout(const ReportPage &page)
{
    const double w = page.paperWidth, h = page.paperHeight;
    return QPageLayout(QPageSize(QSizeF(qMin(w, h), qMax(w, h)), QPageSize::Millimeter),
                       w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// The text as QPainter::drawText lays it out, drawn as its glyphs. A picture (the print preview's pages)
// keeps a text as its runs and lays each out again on its own, left to right, when it is shown: the
// space between a Persian word and a number went and the Persian run moved off its place.
void pDrawLaidOut(QPainter &painter, const QRectF &rect, const QString &text, QTextOption option,
                  Qt::Alignment vAlign)
{
    option.setAlignment(option.alignment() & Qt::AlignHorizontal_Mask);
    QTextLayout layout(QString(text).replace(u'\n', QChar::LineSeparator), painter.font(), painter.device());
    layout.setTextOption(option);
    // Lines a leading apart, as drawText sets them.
    const double leading = QFontMetricsF(painter.font(), painter.device()).leading();
    double height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        height += leading;
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    double top = rect.top();
    if (vAlign & Qt::AlignBottom)
        top = rect.bottom() - height;
    else if (vAlign & Qt::AlignVCenter)
        top = rect.top() + (rect.height() - height) / 2;
    // A run's own underline is placed by its glyphs' first position, which for a right-to-left run is not
    // the text's: the lines' decorations are drawn under each line's text instead.
    for (QGlyphRun run : layout.glyphRuns()) {
        run.setUnderline(false);
        run.setStrikeOut(false);
        painter.drawGlyphRun(QPointF(rect.left(), top), run);
    }
    const QFont font = painter.font();
    if (!font.underline() && !font.strikeOut()) return;
    const QFontMetricsF metrics(font, painter.device());
    painter.save();
    painter.setPen(QPen(painter.pen().color(), metrics.lineWidth()));
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QRectF text = line.naturalTextRect().translated(rect.left(), top);
        const double baseline = text.top() + line.ascent();
        if (font.underline())
            painter.drawLine(QPointF(text.left(), baseline + metrics.underlinePos()),
                             QPointF(text.right(), baseline + metrics.underlinePos()));
        if (font.strikeOut())
            painter.drawLine(QPointF(text.left(), baseline - metrics.strikeOutPos()),
                             QPointF(text.right(), baseline - metrics.strikeOutPos()));
    }
    painter.restore();
}

} // namespace

// Lays one report out: bands in the designer's order, data bands once per row, page breaks where a band
// no longer fits above the page footer.
class ReportLayout
{
    struct CurrentRow
    {
        const DataSet *dataSet = nullptr;
        int row = -1;
    };

public:
    explicit ReportLayout(ReportEngine &engine) : m_engine(engine) {}

    void run()
    {
        m_engine.m_pages.clear();
        for (const ReportPage &page : m_engine.m_template.pages)
            layPage(page);
        const QString total = QString::number(m_engine.m_pages.size());
        for (ReportEngine::Page &page : m_engine.m_pages)
            for (ReportEngine::Item &item : page.items)
                item.text.replace(TotalPagesMark, total);
    }

private:
    void layPage(const ReportPage &page)
    {
        m_page = &page;
        m_rows.clear();
        m_header = nullptr;
        const ReportBand *title = band(ReportBandKind::ReportTitle);
        beginPage();
        if (title) place(*title);
        if (const ReportBand *header = band(ReportBandKind::PageHeader)) place(*header);
        for (const ReportBand &b : page.bands) {
            switch (b.kind) {
            case ReportBandKind::Header:
                m_header = b.reprintOnNewPage ? &b : nullptr;
                placeBreaking(b);
                break;
            case ReportBandKind::MasterData:
                layData(b);
                m_header = nullptr;
                break;
            case ReportBandKind::Footer:
                placeBreaking(b);
                break;
            default:
                break;
            }
        }
        if (const ReportBand *summary = band(ReportBandKind::ReportSummary)) placeBreaking(*summary);
        endPage();
    }

    void layData(const ReportBand &b)
    {
        BandRows &rows = m_rows[b.name.toLower()];
        rows.dataSet = m_engine.dataSet(b.dataSetName);
        m_lastData = b.name.toLower();
        const int count = b.dataSetName.isEmpty() ? 1 : rows.dataSet ? rows.dataSet->rowCount() : 0;
        const ReportBand *groupHeader = band(ReportBandKind::GroupHeader);
        QVariant group;
        for (int row = 0; row < count; ++row) {
            m_current = {rows.dataSet, row};
            if (groupHeader) {
                const QVariant value = evaluate(groupHeader->condition);
                if (row == 0 || value != group) {
                    if (row > 0) {
                        placeGroupFooter({rows.dataSet, row - 1});
                        m_current = {rows.dataSet, row};
                        if (groupHeader->startNewPage) breakPage(groupHeader);
                    }
                    group = value;
                    m_groupHeader = nullptr;
                    placeBreaking(*groupHeader);
                    if (groupHeader->reprintOnNewPage) m_groupHeader = groupHeader;
                }
            }
            placeBreaking(b);
            ++rows.printed;
        }
        if (groupHeader && count > 0) placeGroupFooter({rows.dataSet, count - 1});
        m_groupHeader = nullptr;
        m_current = {};
    }

    // A group's footer shows the fields of the group's last row.
    void placeGroupFooter(const CurrentRow &last)
    {
        const ReportBand *footer = band(ReportBandKind::GroupFooter);
        if (!footer) return;
        m_current = last;
        placeBreaking(*footer);
    }

    const ReportBand *band(ReportBandKind kind) const
    {
        for (const ReportBand &b : m_page->bands)
            if (b.kind == kind) return &b;
        return nullptr;
    }

    double bottom() const
    {
        const ReportBand *footer = band(ReportBandKind::PageFooter);
        return (m_page->paperHeight - m_page->bottomMargin) * ReportPixelsPerMm -
               (footer ? footer->height : 0);
    }

    void beginPage()
    {
        m_engine.m_pages.push_back({m_page, {}});
        m_y = m_page->topMargin * ReportPixelsPerMm;
        m_top = m_y;
        for (auto &rows : m_rows)
            rows.firstOnPage = rows.printed;
    }

    void endPage()
    {
        if (const ReportBand *footer = band(ReportBandKind::PageFooter)) {
            m_y = bottom();
            m_inPageFooter = true;
            place(*footer);
            m_inPageFooter = false;
        }
    }

    // A band below the last, on a new page when it does not fit on this one (unless the page is empty).
    void placeBreaking(const ReportBand &b)
    {
        if (m_y + b.height > bottom() && m_y > m_top) breakPage(&b);
        place(b);
    }

    // Ends the page and begins the next with its page header and the headers that reprint, unless next
    // is one of them.
    void breakPage(const ReportBand *next)
    {
        const auto current = m_current;
        m_current = {};
        endPage();
        beginPage();
        if (const ReportBand *header = band(ReportBandKind::PageHeader)) place(*header);
        if (m_header && m_header != next) place(*m_header);
        m_current = current;
        if (m_groupHeader && m_groupHeader != next) place(*m_groupHeader);
    }

    void place(const ReportBand &b)
    {
        const QPointF origin(m_page->leftMargin * ReportPixelsPerMm, m_y);
        for (const ReportObject &o : b.objects) {
            if (!o.visible) continue;
            const bool memo = o.kind == ReportObjectKind::Memo;
            QColor fill = o.fill;
            if (memo && !o.fillField.isEmpty())
                if (const QVariant colour =
                        fieldValue(o.dataSetName.isEmpty() ? b.dataSetName : o.dataSetName, o.fillField);
                    !colour.isNull())
                    fill = fReportColor(colour.toString(), o.fill);
            m_engine.m_pages.back().items.push_back({&o, origin, memo ? memoText(o) : QString(), fill});
        }
        m_y += b.height;
    }

    QString memoText(const ReportObject &memo) const
    {
        if (!memo.dataField.isEmpty())
            return fDisplayText(fieldValue(memo.dataSetName, memo.dataField), memo);
        if (!memo.allowExpressions) return memo.text;
        QString out;
        const QString &text = memo.text;
        qsizetype pos = 0;
        while (pos < text.size()) {
            const qsizetype open = text.indexOf(u'[', pos);
            if (open < 0) break;
            qsizetype close = open + 1;
            for (int depth = 1; close < text.size(); ++close) {
                if (text.at(close) == u'[') ++depth;
                if (text.at(close) == u']' && --depth == 0) break;
            }
            if (close >= text.size()) break;
            out += text.mid(pos, open - pos);
            out += fDisplayText(evaluate(text.mid(open + 1, close - open - 1).trimmed()), memo);
            pos = close + 1;
        }
        return out + text.mid(pos);
    }

    QVariant evaluate(QString expression) const
    {
        static const QRegularExpression field(QStringLiteral("^<?\\s*(\\w+)\\.\"([^\"]+)\"\\s*>?$"));
        static const QRegularExpression aggregate(QStringLiteral("^(SUM|AVG|MIN|MAX|COUNT)\\s*\\((.*)\\)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
        if (expression == QLatin1String("Page#") || expression == QLatin1String("<Page#>"))
            return int(m_engine.m_pages.size());
        if (expression == QLatin1String("TotalPages#") || expression == QLatin1String("<TotalPages#>"))
            return TotalPagesMark;
        if (expression == QLatin1String("Line#") || expression == QLatin1String("<Line#>"))
            return m_current.dataSet ? QVariant(m_current.row + 1) : QVariant();
        if (const auto m = field.match(expression); m.hasMatch())
            return fieldValue(m.captured(1), m.captured(2));
        if (const auto m = aggregate.match(expression); m.hasMatch())
            return aggregateValue(m.captured(1).toUpper(), fArguments(m.captured(2)));
        return {};
    }

    QVariant fieldValue(const QString &dataSetName, const QString &fieldName) const
    {
        const DataSet *data = m_engine.dataSet(dataSetName);
        if (!data || data->fieldIndex(fieldName) < 0 || data->rowCount() == 0) return {};
        if (data == m_current.dataSet) return data->valueAt(m_current.row, fieldName);
        return data->recNo() > 0 ? data->value(fieldName) : data->valueAt(0, fieldName);
    }

    // SUM(<ds."F">[,Band]), COUNT(Band): over the band's rows printed so far, or on this page in the
    // page footer.
    QVariant aggregateValue(const QString &function, const QStringList &arguments) const
    {
        const bool count = function == QLatin1String("COUNT");
        const QString bandName = (count ? arguments.value(0) : arguments.value(1, m_lastData)).toLower();
        const auto rows = m_rows.constFind(bandName.isEmpty() ? m_lastData : bandName);
        if (rows == m_rows.cend()) return {};
        const int first = m_inPageFooter ? rows->firstOnPage : 0;
        if (count) return rows->printed - first;
        static const QRegularExpression field(QStringLiteral("^<?\\s*(\\w+)\\.\"([^\"]+)\"\\s*>?$"));
        const auto m = field.match(arguments.value(0));
        const DataSet *data = m.hasMatch() ? m_engine.dataSet(m.captured(1)) : nullptr;
        if (!data || data->fieldIndex(m.captured(2)) < 0) return {};
        double result = 0;
        int n = 0;
        for (int row = first; row < rows->printed && row < data->rowCount(); ++row, ++n) {
            const double v = data->valueAt(row, m.captured(2)).toString().toDouble();
            if (function == QLatin1String("MIN"))
                result = n == 0 ? v : qMin(result, v);
            else if (function == QLatin1String("MAX"))
                result = n == 0 ? v : qMax(result, v);
            else
                result += v;
        }
        if (function == QLatin1String("AVG")) return n == 0 ? 0.0 : result / n;
        return result;
    }

    ReportEngine &m_engine;
    const ReportPage *m_page = nullptr;
    double m_y = 0;
    double m_top = 0;
    QHash<QString, BandRows> m_rows; // by lower-case band name
    QString m_lastData;
    const ReportBand *m_header = nullptr;
    const ReportBand *m_groupHeader = nullptr; // the group header to reprint on a new page
    CurrentRow m_current;
    bool m_inPageFooter = false;
};

bool ReportEngine::loadTemplate(const QString &name, QString *error)
{
    QString file = name;
    if (!file.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive)) file += QLatin1String(".fr3");
    const QString path = fReportFilePath(file);
    m_pages.clear();
    m_fileName.clear();
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("no templates folder");
        return false;
    }
    if (!m_template.loadFile(path, error)) return false;
    m_fileName = path;
    return true;
}

void ReportEngine::setDataSet(const QString &name, const DataSet *dataSet)
{
    if (dataSet)
        m_dataSets.insert(name.toLower(), dataSet);
    else
        m_dataSets.remove(name.toLower());
}

const DataSet *ReportEngine::dataSet(const QString &name) const
{
    return m_dataSets.value(name.toLower());
}

int ReportEngine::prepare()
{
    ReportLayout(*this).run();
    return pageCount();
}

QStringList ReportEngine::pageTexts(int page) const
{
    QStringList texts;
    for (const Item &item : m_pages.at(size_t(page)).items)
        if (!item.text.isEmpty()) texts << item.text;
    return texts;
}

void ReportEngine::paintPage(QPainter &painter, const Page &page) const
{
    for (const Item &item : page.items) {
        const ReportObject &o = *item.object;
        const QRectF rect = o.rect.translated(item.origin);
        painter.save();
        switch (o.kind) {
        case ReportObjectKind::Memo: {
            if (item.fill.isValid()) painter.fillRect(rect, item.fill);
            QFont font;
            font.setFamilies(
                {o.fontName, QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Noto Sans Arabic")});
            font.setPixelSize(o.fontPixels);
            font.setBold(o.bold);
            font.setItalic(o.italic);
            font.setUnderline(o.underline);
            font.setStrikeOut(o.strikeOut);
            painter.setFont(font);
            painter.setPen(o.fontColor);
            QTextOption option(o.hAlign | o.vAlign | Qt::AlignAbsolute);
            option.setTextDirection(o.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            option.setWrapMode(o.wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
            if (painter.paintEngine()->type() == QPaintEngine::Picture)
                pDrawLaidOut(painter, rect.adjusted(2, 1, -2, -1), item.text, option, o.vAlign);
            else
                painter.drawText(rect.adjusted(2, 1, -2, -1), item.text, option);
            if (o.frameSides) {
                painter.setPen(QPen(o.frameColor, o.frameWidth));
                if (o.frameSides & FrameLeft) painter.drawLine(rect.topLeft(), rect.bottomLeft());
                if (o.frameSides & FrameRight) painter.drawLine(rect.topRight(), rect.bottomRight());
                if (o.frameSides & FrameTop) painter.drawLine(rect.topLeft(), rect.topRight());
                if (o.frameSides & FrameBottom) painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            }
            break;
        }
        case ReportObjectKind::Line:
            painter.setPen(QPen(o.frameColor, o.frameWidth));
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        case ReportObjectKind::Picture:
            if (!o.picture.isNull()) painter.drawImage(rect, o.picture);
            break;
        case ReportObjectKind::Shape:
            painter.setPen(QPen(o.frameColor, o.frameWidth));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush());
            if (o.ellipse)
                painter.drawEllipse(rect);
            else
                painter.drawRect(rect);
            break;
        }
        painter.restore();
    }
}

bool ReportEngine::render(QPagedPaintDevice &device)
{
    prepare();
    QPainter painter;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        device.setPageLayout(fPageLayout(*m_pages[i].layout));
        if (i == 0 ? !painter.begin(&device) : !device.newPage()) return false;
        painter.resetTransform();
        painter.scale(device.logicalDpiX() / 96.0, device.logicalDpiY() / 96.0);
        paintPage(painter, m_pages[i]);
    }
    return m_pages.empty() || painter.end();
}

bool ReportEngine::exportPdf(const QString &path, QString *error)
{
    QPdfWriter writer(path);
    writer.setCreator(QCoreApplication::applicationName());
    if (render(writer)) return true;
    if (error) *error = QStringLiteral("%1: cannot be written").arg(path);
    return false;
}

bool ReportEngine::exportXlsx(const QString &path, QString *error)
{
    prepare();
    // Columns by left edge over the whole report, rows by top edge page by page, both in pixels.
    QList<int> lefts;
    bool rightToLeft = false;
    for (const Page &page : m_pages)
        for (const Item &item : page.items)
            if (item.object->kind == ReportObjectKind::Memo && !item.text.isEmpty()) {
                lefts << qRound(item.origin.x() + item.object->rect.left());
                rightToLeft = rightToLeft || item.object->rightToLeft;
            }
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    // A right-to-left sheet starts at the right, so its first column is the rightmost edge.
    if (rightToLeft) std::reverse(lefts.begin(), lefts.end());

    XlsxWorkbook book;
    XlsxSheet &sheet = book.sheets.emplace_back();
    sheet.name = fCleanSheetName(QFileInfo(m_fileName).completeBaseName()).left(31);
    if (sheet.name.isEmpty()) sheet.name = QStringLiteral("Sheet1");
    sheet.rightToLeft = rightToLeft;
    int firstRow = 0;
    for (const Page &page : m_pages) {
        QList<int> tops;
        for (const Item &item : page.items)
            if (item.object->kind == ReportObjectKind::Memo && !item.text.isEmpty())
                tops << qRound(item.origin.y() + item.object->rect.top());
        std::sort(tops.begin(), tops.end());
        tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
        for (const Item &item : page.items) {
            const ReportObject &o = *item.object;
            if (o.kind != ReportObjectKind::Memo || item.text.isEmpty()) continue;
            const int row = firstRow + int(tops.indexOf(qRound(item.origin.y() + o.rect.top())));
            const int column = int(lefts.indexOf(qRound(item.origin.x() + o.rect.left())));
            XlsxFormat format;
            format.fontName = o.fontName;
            format.fontSize = o.fontPixels * 72.0 / 96.0;
            format.bold = o.bold;
            format.italic = o.italic;
            if (o.fontColor != Qt::black) format.fontColor = o.fontColor.rgb();
            if (item.fill.isValid()) format.fill = item.fill.rgb();
            format.align = o.hAlign & Qt::AlignHCenter ? XlsxAlign::Center
                           : o.hAlign & Qt::AlignRight ? XlsxAlign::Right
                                                       : XlsxAlign::Left;
            format.readingOrder = o.rightToLeft ? 2 : 0;
            format.border = o.frameSides ? 1 : 0;
            QVariant value = item.text;
            if (o.formatKind == QLatin1String("fkNumeric")) {
                bool ok = false;
                const double number = QString(item.text).remove(u',').toDouble(&ok);
                if (ok) {
                    value = number;
                    format.numberFormat = fSheetNumberFormat(o.formatText);
                }
            }
            sheet.setCell(row, column, value, format);
        }
        firstRow += int(tops.size());
    }
    for (int column = 0; column + 1 < lefts.size(); ++column)
        sheet.columnWidths << XlsxColumnWidth{column, column, qAbs(lefts[column + 1] - lefts[column]) / 7.0};
    QString reason;
    if (fWriteXlsx(path, book, reason)) return true;
    if (error) *error = reason;
    return false;
}

bool ReportEngine::exportPictures(const QString &path, QStringList *written, QString *error, int dotsPerInch)
{
    prepare();
    const QFileInfo target(path);
    for (size_t i = 0; i < m_pages.size(); ++i) {
        const ReportPage &layout = *m_pages[i].layout;
        const double scale = dotsPerInch / 96.0;
        QImage image(qRound(layout.paperWidth * ReportPixelsPerMm * scale),
                     qRound(layout.paperHeight * ReportPixelsPerMm * scale), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
        image.setDotsPerMeterY(image.dotsPerMeterX());
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        paintPage(painter, m_pages[i]);
        painter.end();
        const QString file = m_pages.size() == 1
                                 ? path
                                 : target.dir().filePath(
                                       QStringLiteral("%1_%2.png").arg(target.completeBaseName()).arg(i + 1));
        if (!image.save(file, "PNG")) {
            if (error) *error = QStringLiteral("%1: cannot be written").arg(file);
            return false;
        }
        if (written) *written << file;
    }
    return true;
}

void ReportEngine::preview(QWidget *parent)
{
    if (ScriptedResponder::active()) {
        ShownDialog shown;
        shown.kind = QStringLiteral("Preview");
        shown.text = QFileInfo(m_fileName).fileName();
        shown.detail = QString::number(prepare());
        ScriptedResponder::note(shown);
        return;
    }
    ReportPreview(*this, parent).exec();
}

QString ReportEngine::fileTitle(const QWidget *over) const
{
    QString title = m_caption.trimmed();
    if (title.isEmpty() && over) title = over->window()->windowTitle().trimmed();
    if (title.isEmpty()) title = QFileInfo(m_fileName).completeBaseName();
    // What no file system takes in a name, and the blanks at its ends.
    title.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("-"));
    return title.trimmed();
}

bool ReportEngine::print(QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    // The print dialog offers a file of this name when printing into one.
    printer.setDocName(fileTitle(parent));
    if (ScriptedResponder::active()) {
        ShownDialog shown;
        shown.kind = QStringLiteral("PrintDialog");
        shown.caption = printer.docName();
        shown.text = QFileInfo(m_fileName).fileName();
        const QString pdf = ScriptedResponder::respond(shown, {});
        if (pdf.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    } else {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    return render(printer);
}

QString fDefaultPrintPath()
{
    QString folder = qEnvironmentVariable("TARVANEL_REPORTS");
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath() + QLatin1String("/Reports");
    const QFileInfo info(folder);
    return info.isDir() ? info.absoluteFilePath() : QString();
}

QString fReportFilePath(const QString &nameOrPath)
{
    const QString folder = fDefaultPrintPath();
    const QString name = QFileInfo(QString(nameOrPath).replace(u'\\', u'/')).fileName();
    if (folder.isEmpty() || name.isEmpty() || name == QLatin1String("..")) return {};
    return QDir(folder).filePath(name);
}

namespace {
ReportObject *fFind(ReportEngine &report, const QString &name, ReportObjectKind kind)
{
    ReportObject *o = report.layout().object(name);
    return o && o->kind == kind ? o : nullptr;
}
} // namespace

bool fReportMemoText(ReportEngine &report, const QString &memoName, const QString &text)
{
    ReportObject *memo = fFind(report, memoName, ReportObjectKind::Memo);
    if (memo) {
        // Texts from the program print as they stand, whatever brackets they hold.
        memo->text = text.trimmed();
        memo->allowExpressions = false;
        memo->dataField.clear();
    }
    return memo;
}

bool fReportMemoVisible(ReportEngine &report, const QString &memoName, bool visible)
{
    ReportObject *memo = fFind(report, memoName, ReportObjectKind::Memo);
    if (memo) memo->visible = visible;
    return memo;
}

bool fReportMemoField(ReportEngine &report, const QString &memoName, const QString &fieldName)
{
    ReportObject *memo = fFind(report, memoName, ReportObjectKind::Memo);
    if (memo) {
        memo->dataField = fieldName;
        if (memo->dataSetName.isEmpty()) memo->dataSetName = ReportDataSetFirst;
    }
    return memo;
}

bool fReportShapeColor(ReportEngine &report, const QString &shapeName, const QColor &color)
{
    ReportObject *shape = fFind(report, shapeName, ReportObjectKind::Shape);
    if (shape) shape->fill = color;
    return shape;
}

void pReportMemoReading(ReportObject &memo, int inputType)
{
    memo.rightToLeft = inputType != 5 && inputType != 6;
}
