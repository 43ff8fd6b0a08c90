#include "data/Unit_XlsxReader.h"

#include <QLocale>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <new>
#include <zip.h>

namespace {
// Bounds against damaged or hostile files, where a package of a megabyte can unpack to gigabytes: the
// unpacked size of one part and of all parts read, the shared strings, the entries of each style list, and
// the cells, merged ranges and column widths kept (the blanks before a row's last cell count as cells).
constexpr qint64 MaxPartSize = qint64(128) << 20;
constexpr qint64 MaxUnpackedSize = qint64(256) << 20;
constexpr qsizetype MaxSharedStrings = 2'000'000;
constexpr qint64 MaxSharedStringChars = 32'000'000;
constexpr size_t MaxStyleEntries = 65536;
constexpr qint64 MaxCells = 4'000'000;
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

const QString TooLargeMessage = QStringLiteral("فایل بیش از حد بزرگ است (%1)");
const QString NoMemoryMessage = QStringLiteral("حافظه برای خواندن فایل کافی نیست");

// Parts that carry content a rewrite would lose.
const QStringList RefusedParts{
    QStringLiteral("/drawings/"),     QStringLiteral("/charts/"),        QStringLiteral("/chartsheets/"),
    QStringLiteral("/media/"),        QStringLiteral("/embeddings/"),    QStringLiteral("/pivottables/"),
    QStringLiteral("/pivotcache/"),   QStringLiteral("/tables/"),        QStringLiteral("/externallinks/"),
    QStringLiteral("vbaproject"),     QStringLiteral("/comments"),       QStringLiteral("/threadedcomments/"),
    QStringLiteral("/activex/"),      QStringLiteral("/ctrlprops/"),     QStringLiteral("/macrosheets/"),
    QStringLiteral("/dialogsheets/"), QStringLiteral("/slicers/"),       QStringLiteral("/slicercaches/"),
    QStringLiteral("/querytables/"),  QStringLiteral("/connections.xml")};
// Elements of a sheet that a rewrite would lose.
const QStringList RefusedSheetElements{QStringLiteral("f"),
                                       QStringLiteral("hyperlinks"),
                                       QStringLiteral("conditionalFormatting"),
                                       QStringLiteral("dataValidations"),
                                       QStringLiteral("autoFilter"),
                                       QStringLiteral("drawing"),
                                       QStringLiteral("legacyDrawing"),
                                       QStringLiteral("legacyDrawingHF"),
                                       QStringLiteral("picture"),
                                       QStringLiteral("oleObjects"),
                                       QStringLiteral("controls"),
                                       QStringLiteral("tableParts"),
                                       QStringLiteral("sheetProtection"),
                                       QStringLiteral("protectedRanges")};

struct ReadError
{
    QString text;
};

ReadError tooLarge(const QString &part)
{
    return {TooLargeMessage.arg(part)};
}

class Package
{
public:
    explicit Package(const QString &path)
    {
        int code = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
        if (!m_zip) {
            zip_error_t e;
            zip_error_init_with_code(&e, code);
            const QString reason = QString::fromUtf8(zip_error_strerror(&e));
            zip_error_fini(&e);
            throw ReadError{reason};
        }
    }
    ~Package() { zip_discard(m_zip); }
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;

    QStringList names() const
    {
        QStringList names;
        const zip_int64_t count = zip_get_num_entries(m_zip, 0);
        for (zip_int64_t i = 0; i < count; ++i)
            if (const char *name = zip_get_name(m_zip, zip_uint64_t(i), 0)) names << QString::fromUtf8(name);
        return names;
    }

    bool contains(const QString &name) const
    {
        return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0;
    }

    QByteArray read(const QString &name) const
    {
        const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), 0);
        if (index < 0) throw ReadError{QStringLiteral("%1 is missing").arg(name)};
        // The size the package states is refused before anything is unpacked; the bytes unpacked are
        // counted as well, since the statement may lie.
        zip_stat_t stat;
        if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
            (stat.size > zip_uint64_t(MaxPartSize) || m_unpacked + qint64(stat.size) > MaxUnpackedSize))
            throw tooLarge(name);
        zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        if (!file) throw ReadError{QString::fromUtf8(zip_strerror(m_zip))};
        QByteArray data;
        char buffer[65536];
        zip_int64_t n;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
            m_unpacked += n;
            if (data.size() + n > MaxPartSize || m_unpacked > MaxUnpackedSize) {
                zip_fclose(file);
                throw tooLarge(name);
            }
            data.append(buffer, qsizetype(n));
        }
        zip_fclose(file);
        if (n < 0) throw ReadError{QStringLiteral("%1 cannot be read").arg(name)};
        return data;
    }

private:
    zip_t *m_zip = nullptr;
    mutable qint64 m_unpacked = 0;
};

void check(const QXmlStreamReader &xml, const QString &part)
{
    if (xml.hasError()) throw ReadError{QStringLiteral("%1: %2").arg(part, xml.errorString())};
}

bool isTrue(QStringView value)
{
    return value == u"1" || value == u"true";
}

QStringView attributeView(const QXmlStreamReader &xml, const char *name)
{
    return xml.attributes().value(QLatin1String(name));
}

QString attribute(const QXmlStreamReader &xml, const char *name)
{
    return attributeView(xml, name).toString();
}

bool hasAttribute(const QXmlStreamReader &xml, const char *name)
{
    return xml.attributes().hasAttribute(QLatin1String(name));
}

// A flag element such as <b/>: on unless its val says otherwise.
bool flag(const QXmlStreamReader &xml)
{
    return !hasAttribute(xml, "val") || isTrue(attributeView(xml, "val"));
}

// The relationship id of an element ("r:id" under whatever prefix the file uses).
QString relationshipId(const QXmlStreamReader &xml)
{
    for (const QXmlStreamAttribute &a : xml.attributes())
        if (a.name() == u"id" && a.namespaceUri().contains(u"relationships")) return a.value().toString();
    return {};
}

// Texts escape characters that XML cannot hold as "_xHHHH_".
QString unescaped(const QString &text)
{
    if (!text.contains(QStringLiteral("_x"))) return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString result;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += QStringView(text).mid(from, m.capturedStart() - from);
        result += QChar(m.captured(1).toUShort(nullptr, 16));
        from = m.capturedEnd();
    }
    return result + QStringView(text).mid(from);
}

// The text of a string item: its own <t> and those of its runs, without phonetic hints.
QString stringItem(QXmlStreamReader &xml)
{
    const QString end = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && !phonetic)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return unescaped(text);
}

// The folder of a part and the part a relationship target names from there.
QString resolved(const QString &base, const QString &target)
{
    if (target.startsWith(u'/')) return target.mid(1);
    const qsizetype slash = base.lastIndexOf(u'/');
    return QDir::cleanPath((slash < 0 ? QString() : base.left(slash + 1)) + target);
}

QString relsOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

struct Relationship
{
    QString type; // the last segment of the type URI: "worksheet", "styles" ...
    QString target;
};

QHash<QString, Relationship> relationships(const Package &package, const QString &part)
{
    QHash<QString, Relationship> result;
    const QString rels = relsOf(part);
    if (!package.contains(rels)) return result;
    QXmlStreamReader xml(package.read(rels));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"Relationship" ||
            attribute(xml, "TargetMode") == u"External")
            continue;
        const QString type = attribute(xml, "Type");
        result.insert(attribute(xml, "Id"),
                      {type.mid(type.lastIndexOf(u'/') + 1), resolved(part, attribute(xml, "Target"))});
    }
    check(xml, rels);
    return result;
}

// An "AARRGGBB" colour.
QRgb argb(const QString &text)
{
    return qRgb(text.right(6).left(2).toInt(nullptr, 16), text.right(4).left(2).toInt(nullptr, 16),
                text.right(2).toInt(nullptr, 16));
}

XlsxAlign horizontal(QStringView name)
{
    static const QHash<QString, XlsxAlign> names{
        {QStringLiteral("left"), XlsxAlign::Left},
        {QStringLiteral("center"), XlsxAlign::Center},
        {QStringLiteral("right"), XlsxAlign::Right},
        {QStringLiteral("fill"), XlsxAlign::Fill},
        {QStringLiteral("justify"), XlsxAlign::Justify},
        {QStringLiteral("centerContinuous"), XlsxAlign::CenterAcross},
        {QStringLiteral("distributed"), XlsxAlign::Distributed}};
    return names.value(name.toString(), XlsxAlign::General);
}

XlsxVAlign vertical(QStringView name)
{
    static const QHash<QString, XlsxVAlign> names{{QStringLiteral("top"), XlsxVAlign::Top},
                                                  {QStringLiteral("center"), XlsxVAlign::Center},
                                                  {QStringLiteral("justify"), XlsxVAlign::Justify},
                                                  {QStringLiteral("distributed"), XlsxVAlign::Distributed}};
    return names.value(name.toString(), XlsxVAlign::Bottom);
}

int borderStyle(QStringView name)
{
    static const QStringList names{QStringLiteral("none"),
                                   QStringLiteral("thin"),
                                   QStringLiteral("medium"),
                                   QStringLiteral("dashed"),
                                   QStringLiteral("dotted"),
                                   QStringLiteral("thick"),
                                   QStringLiteral("double"),
                                   QStringLiteral("hair"),
                                   QStringLiteral("mediumDashed"),
                                   QStringLiteral("dashDot"),
                                   QStringLiteral("mediumDashDot"),
                                   QStringLiteral("dashDotDot"),
                                   QStringLiteral("mediumDashDotDot"),
                                   QStringLiteral("slantDashDot")};
    return std::max<int>(0, int(names.indexOf(name.toString())));
}

// The cell formats of styles.xml, by their index in cellXfs.
std::vector<XlsxFormat> readStyles(const Package &package, const QString &part)
{
    struct Font
    {
        QString name;
        double size = 0;
        bool bold = false;
        bool italic = false;
        std::optional<QRgb> color;
    };
    QHash<int, QString> numberFormats;
    std::vector<Font> fonts;
    std::vector<std::optional<QRgb>> fills;
    std::vector<int> borders;
    std::vector<XlsxFormat> formats;

    QXmlStreamReader xml(package.read(part));
    QString section;
    bool solid = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && (xml.name() == u"fonts" || xml.name() == u"fills" ||
                                   xml.name() == u"borders" || xml.name() == u"cellXfs"))
            section.clear();
        if (!xml.isStartElement()) continue;
        const QStringView name = xml.name();
        if (std::max({size_t(numberFormats.size()), fonts.size(), fills.size(), borders.size(),
                      formats.size()}) >= MaxStyleEntries)
            throw tooLarge(part);
        if (name == u"fonts" || name == u"fills" || name == u"borders" || name == u"cellXfs" ||
            name == u"cellStyleXfs" || name == u"dxfs")
            section = name.toString();
        else if (name == u"numFmt")
            numberFormats.insert(attribute(xml, "numFmtId").toInt(), attribute(xml, "formatCode"));
        else if (section == u"fonts") {
            if (name == u"font")
                fonts.emplace_back();
            else if (fonts.empty())
                continue;
            else if (name == u"b")
                fonts.back().bold = flag(xml);
            else if (name == u"i")
                fonts.back().italic = flag(xml);
            else if (name == u"sz")
                fonts.back().size = attribute(xml, "val").toDouble();
            else if (name == u"name")
                fonts.back().name = attribute(xml, "val");
            else if (name == u"color" && hasAttribute(xml, "rgb"))
                fonts.back().color = argb(attribute(xml, "rgb"));
        } else if (section == u"fills") {
            if (name == u"fill")
                fills.emplace_back();
            else if (name == u"patternFill")
                solid = attribute(xml, "patternType") == u"solid";
            else if (name == u"fgColor" && solid && !fills.empty() && hasAttribute(xml, "rgb"))
                fills.back() = argb(attribute(xml, "rgb"));
        } else if (section == u"borders") {
            if (name == u"border")
                borders.push_back(0);
            else if (!borders.empty() && !borders.back() &&
                     (name == u"left" || name == u"right" || name == u"top" || name == u"bottom"))
                borders.back() = borderStyle(attributeView(xml, "style"));
        } else if (section == u"cellXfs") {
            if (name == u"xf") {
                XlsxFormat f;
                const int fontId = attribute(xml, "fontId").toInt();
                if (fontId > 0 && size_t(fontId) < fonts.size()) {
                    const Font &font = fonts[size_t(fontId)];
                    f.fontName = font.name;
                    f.fontSize = font.size;
                    f.bold = font.bold;
                    f.italic = font.italic;
                    f.fontColor = font.color;
                }
                const int fillId = attribute(xml, "fillId").toInt();
                if (fillId >= 0 && size_t(fillId) < fills.size()) f.fill = fills[size_t(fillId)];
                const int borderId = attribute(xml, "borderId").toInt();
                if (borderId >= 0 && size_t(borderId) < borders.size()) f.border = borders[size_t(borderId)];
                const int numberFormat = attribute(xml, "numFmtId").toInt();
                if (numberFormats.contains(numberFormat))
                    f.numberFormat = numberFormats.value(numberFormat);
                else if (numberFormat > 0 && numberFormat < 164)
                    f.numberFormatIndex = numberFormat;
                formats.push_back(f);
            } else if (name == u"alignment" && !formats.empty()) {
                XlsxFormat &f = formats.back();
                f.align = horizontal(attributeView(xml, "horizontal"));
                f.verticalAlign = vertical(attributeView(xml, "vertical"));
                f.wrap = isTrue(attributeView(xml, "wrapText"));
                f.readingOrder = attribute(xml, "readingOrder").toInt();
            }
        }
    }
    check(xml, part);
    return formats;
}

QStringList readSharedStrings(const Package &package, const QString &part)
{
    QStringList strings;
    qint64 chars = 0;
    QXmlStreamReader xml(package.read(part));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"si") continue;
        strings << stringItem(xml);
        chars += strings.last().size();
        if (strings.size() > MaxSharedStrings || chars > MaxSharedStringChars) throw tooLarge(part);
    }
    check(xml, part);
    return strings;
}

// "AB12" as row 11 and column 27; false when it is no cell reference within the sheet's bounds.
bool cellReference(QStringView ref, int &row, int &column)
{
    qsizetype i = 0;
    column = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z' && i < 3)
        column = column * 26 + (ref[i++].unicode() - u'A' + 1);
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    --row;
    --column;
    return ok && i > 0 && row >= 0 && row < MaxRows && column >= 0 && column < MaxColumns;
}

XlsxRange rangeReference(QStringView ref)
{
    XlsxRange r;
    const qsizetype colon = ref.indexOf(u':');
    const bool ok = cellReference(colon < 0 ? ref : ref.left(colon), r.firstRow, r.firstColumn) &&
                    cellReference(colon < 0 ? ref : ref.mid(colon + 1), r.lastRow, r.lastColumn);
    if (!ok || r.lastRow < r.firstRow || r.lastColumn < r.firstColumn)
        throw ReadError{QStringLiteral("bad range %1").arg(ref)};
    return r;
}

// A file's column width holds the cell padding too (Calibri 11: 7 pixels a digit, 5 of padding); the
// writer adds them again, so the width is taken back in characters.
double characterWidth(double fileWidth)
{
    const double pixels = std::round(fileWidth * 7);
    return pixels >= 12 ? (pixels - 5) / 7 : pixels / 12;
}

XlsxSheet readSheet(const Package &package, const QString &part, const QStringList &strings,
                    const std::vector<XlsxFormat> &formats, qint64 &cells)
{
    XlsxSheet sheet;
    QXmlStreamReader xml(package.read(part));
    int row = -1;
    int column = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const QStringView name = xml.name();
        if (RefusedSheetElements.contains(name.toString()))
            throw ReadError{QStringLiteral("%1 holds %2").arg(part, name)};
        if (name == u"sheetView") {
            sheet.rightToLeft = isTrue(attributeView(xml, "rightToLeft"));
        } else if (name == u"col") {
            const int first = attribute(xml, "min").toInt() - 1, last = attribute(xml, "max").toInt() - 1;
            if (hasAttribute(xml, "width") && first >= 0 && last >= first && last < MaxColumns) {
                if (++cells > MaxCells) throw tooLarge(part);
                sheet.columnWidths.append({first, last, characterWidth(attribute(xml, "width").toDouble())});
            }
        } else if (name == u"row") {
            row = hasAttribute(xml, "r") ? attribute(xml, "r").toInt() - 1 : row + 1;
            column = -1;
            if (row < 0 || row >= MaxRows) throw ReadError{QStringLiteral("%1: bad row").arg(part)};
        } else if (name == u"c") {
            const QString ref = attribute(xml, "r");
            if (ref.isEmpty()) {
                ++column;
            } else if (int r; !cellReference(ref, r, column) || r != row) {
                throw ReadError{QStringLiteral("%1: bad cell %2").arg(part, ref)};
            }
            if (column >= MaxColumns) throw ReadError{QStringLiteral("%1: bad cell").arg(part)};
            const QString type = attribute(xml, "t");
            const int style = attribute(xml, "s").toInt();
            QVariant value;
            bool hasValue = false;
            QString raw;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"f") throw ReadError{QStringLiteral("%1 holds formulas").arg(part)};
                if (xml.name() == u"v") {
                    raw = xml.readElementText();
                    hasValue = true;
                } else if (xml.name() == u"is") {
                    value = stringItem(xml);
                } else {
                    xml.skipCurrentElement();
                }
            }
            if (hasValue) {
                if (type == u"s") {
                    const int index = raw.toInt();
                    if (index < 0 || index >= strings.size())
                        throw ReadError{QStringLiteral("%1: bad string %2").arg(part, raw)};
                    value = strings[index];
                } else if (type == u"b") {
                    value = isTrue(raw);
                } else if (type == u"str" || type == u"e" || type == u"d") {
                    value = unescaped(raw);
                } else if (type != u"inlineStr") {
                    value = raw.toDouble();
                }
            }
            const bool formatted = style > 0 && size_t(style) < formats.size();
            if (!value.isValid() && !formatted) continue;
            const int kept = row < sheet.rowCount() ? sheet.cellCount(row) : 0;
            cells += std::max(0, column + 1 - kept);
            if (cells > MaxCells) throw tooLarge(part);
            sheet.setCell(row, column, value, formatted ? formats[size_t(style)] : XlsxFormat());
        } else if (name == u"mergeCell") {
            if (++cells > MaxCells) throw tooLarge(part);
            sheet.merges.append(rangeReference(attribute(xml, "ref")));
        }
    }
    check(xml, part);
    return sheet;
}
} // namespace

bool fReadXlsx(const QString &path, XlsxWorkbook &workbook, QString &error)
{
    try {
        const Package package(path);
        for (const QString &name : package.names())
            for (const QString &refused : RefusedParts)
                if (name.toLower().contains(refused))
                    throw ReadError{QStringLiteral("%1 is not kept").arg(name)};

        QString book;
        for (const Relationship &r : relationships(package, QString()))
            if (r.type == u"officeDocument") book = r.target;
        if (book.isEmpty()) throw ReadError{QStringLiteral("no workbook")};
        const QHash<QString, Relationship> links = relationships(package, book);

        QStringList strings;
        std::vector<XlsxFormat> formats;
        for (const Relationship &r : links) {
            if (r.type == u"sharedStrings")
                strings = readSharedStrings(package, r.target);
            else if (r.type == u"styles")
                formats = readStyles(package, r.target);
        }

        XlsxWorkbook result;
        qint64 cells = 0;
        QXmlStreamReader xml(package.read(book));
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            if (xml.name() == u"definedName")
                throw ReadError{QStringLiteral("the workbook has named ranges")};
            if (xml.name() == u"workbookView") result.activeSheet = attribute(xml, "activeTab").toInt();
            if (xml.name() != u"sheet") continue;
            const Relationship r = links.value(relationshipId(xml));
            if (r.type != u"worksheet")
                throw ReadError{QStringLiteral("sheet %1 is no worksheet").arg(attribute(xml, "name"))};
            XlsxSheet sheet = readSheet(package, r.target, strings, formats, cells);
            sheet.name = attribute(xml, "name");
            result.sheets.append(std::move(sheet));
        }
        check(xml, book);
        if (result.sheets.isEmpty()) throw ReadError{QStringLiteral("no sheets")};
        if (result.activeSheet < 0 || result.activeSheet >= result.sheets.size()) result.activeSheet = 0;
        workbook = std::move(result);
        return true;
    } catch (const ReadError &e) {
        error = e.text;
        return false;
    } catch (const std::bad_alloc &) {
        error = NoMemoryMessage;
        return false;
    }
}

QString fCellText(const XlsxSheet &sheet, int row, int column)
{
    const QVariant value = sheet.value(row, column);
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return value.toString().trimmed();
}

bool fReadDocumentSheet(const QString &path, const QStringList &keys, int descriptionColumn, int maxRows,
                        QList<QVariantMap> &rows, QString &error)
{
    rows.clear();
    XlsxWorkbook book;
    if (!fReadXlsx(path, book, error)) return false;
    if (book.sheets.isEmpty()) {
        error = QStringLiteral("no sheet");
        return false;
    }
    const XlsxSheet &sheet = book.sheets.first();
    static const QRegularExpression unseen(QStringLiteral("[\\t\\r\\n\\x{0}]"));
    static const QRegularExpression blanks(QStringLiteral("[\\t\\r\\n\\x{0} ]"));
    const auto cell = [&sheet, descriptionColumn](int row, int column) {
        return fCellText(sheet, row, column).remove(column == descriptionColumn ? unseen : blanks);
    };
    for (int row = 3; row < sheet.rowCount() && rows.size() < maxRows; ++row) {
        if (cell(row, 0).isEmpty() || cell(row, 1).isEmpty()) break;
        QVariantMap line{{QStringLiteral("Row"), row + 1}};
        for (int column = 0; column < keys.size(); ++column)
            if (!keys[column].isEmpty()) line.insert(keys[column], cell(row, column));
        rows << line;
    }
    return true;
}
