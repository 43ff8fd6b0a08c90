#include "report/ReportTemplate.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

namespace {

const QHash<QString, ReportBandKind> &bandKinds()
{
    static const QHash<QString, ReportBandKind> kinds{
        {QStringLiteral("TfrxReportTitle"), ReportBandKind::ReportTitle},
        {QStringLiteral("TfrxPageHeader"), ReportBandKind::PageHeader},
        {QStringLiteral("TfrxHeader"), ReportBandKind::Header},
        {QStringLiteral("TfrxGroupHeader"), ReportBandKind::GroupHeader},
        {QStringLiteral("TfrxGroupFooter"), ReportBandKind::GroupFooter},
        {QStringLiteral("TfrxMasterData"), ReportBandKind::MasterData},
        {QStringLiteral("TfrxFooter"), ReportBandKind::Footer},
        {QStringLiteral("TfrxPageFooter"), ReportBandKind::PageFooter},
        {QStringLiteral("TfrxReportSummary"), ReportBandKind::ReportSummary}};
    return kinds;
}

const QHash<QString, ReportObjectKind> &objectKinds()
{
    static const QHash<QString, ReportObjectKind> kinds{
        {QStringLiteral("TfrxMemoView"), ReportObjectKind::Memo},
        {QStringLiteral("TfrxSysMemoView"), ReportObjectKind::Memo},
        {QStringLiteral("TfrxLineView"), ReportObjectKind::Line},
        {QStringLiteral("TfrxPictureView"), ReportObjectKind::Picture},
        {QStringLiteral("TfrxShapeView"), ReportObjectKind::Shape}};
    return kinds;
}

// Holds its own copy: callers pass the reader's attributes(), a temporary that is gone after the
// declaration.
class Attributes
{
public:
    explicit Attributes(QXmlStreamAttributes a) : m_a(std::move(a)) {}
    QString text(const char *name, const QString &fallback = {}) const
    {
        const QLatin1String key(name);
        return m_a.hasAttribute(key) ? m_a.value(key).toString() : fallback;
    }
    double number(const char *name, double fallback = 0) const
    {
        bool ok = false;
        const double v = text(name).toDouble(&ok);
        return ok ? v : fallback;
    }
    bool flag(const char *name, bool fallback = false) const
    {
        const QString v = text(name);
        return v.isEmpty() ? fallback : v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    }
    QColor color(const char *name, const QColor &fallback) const
    {
        return fReportColor(text(name), fallback);
    }

private:
    QXmlStreamAttributes m_a;
};

Qt::Alignment fHAlign(const QString &value)
{
    if (value == QLatin1String("haRight")) return Qt::AlignRight;
    if (value == QLatin1String("haCenter")) return Qt::AlignHCenter;
    if (value == QLatin1String("haBlock")) return Qt::AlignJustify;
    return Qt::AlignLeft;
}

Qt::Alignment fVAlign(const QString &value)
{
    if (value == QLatin1String("vaCenter")) return Qt::AlignVCenter;
    if (value == QLatin1String("vaBottom")) return Qt::AlignBottom;
    return Qt::AlignTop;
}

// Frame.Typ as a number of side bits, or as the set "ftLeft, ftTop".
int fFrameSides(const QString &value)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    if (ok) return n & 15;
    int sides = 0;
    if (value.contains(QLatin1String("ftLeft"))) sides |= FrameLeft;
    if (value.contains(QLatin1String("ftRight"))) sides |= FrameRight;
    if (value.contains(QLatin1String("ftTop"))) sides |= FrameTop;
    if (value.contains(QLatin1String("ftBottom"))) sides |= FrameBottom;
    return sides;
}

// Picture.PropData: hex of the picture class's name (a length byte and the name), for a bitmap its size
// in four bytes, then the image file itself.
QImage fPicture(const QString &hex)
{
    QByteArray data = QByteArray::fromHex(hex.toLatin1());
    if (data.isEmpty()) return {};
    const int nameLength = quint8(data.at(0));
    if (nameLength > 0 && nameLength < 64 && data.size() > nameLength + 1 && data.at(1) == 'T') {
        const QByteArray className = data.mid(1, nameLength);
        data.remove(0, nameLength + 1);
        if (className == "TBitmap") data.remove(0, 4);
    }
    return QImage::fromData(data);
}

ReportObject fObject(ReportObjectKind kind, const QXmlStreamAttributes &xml)
{
    const Attributes a(xml);
    ReportObject o;
    o.kind = kind;
    o.name = a.text("Name");
    o.rect = QRectF(a.number("Left"), a.number("Top"), a.number("Width"), a.number("Height"));
    o.visible = a.flag("Visible", true);
    o.text = a.text("Text").replace(QLatin1String("\r\n"), QLatin1String("\n"));
    o.allowExpressions = a.flag("AllowExpressions", true);
    o.dataSetName = a.text("DataSetName", a.text("DataSet"));
    o.dataField = a.text("DataField");
    o.fontName = a.text("Font.Name", o.fontName);
    o.fontPixels = qMax(1, qAbs(int(a.number("Font.Height", -o.fontPixels))));
    const int style = int(a.number("Font.Style"));
    o.bold = style & 1;
    o.italic = style & 2;
    o.underline = style & 4;
    o.strikeOut = style & 8;
    o.fontColor = a.color("Font.Color", Qt::black);
    o.hAlign = fHAlign(a.text("HAlign"));
    o.vAlign = fVAlign(a.text("VAlign"));
    o.rightToLeft = a.flag("RTLReading");
    o.wordWrap = a.flag("WordWrap", true);
    o.formatKind = a.text("DisplayFormat.Kind");
    o.formatText = a.text("DisplayFormat.FormatStr");
    o.fill = a.color("Color", QColor());
    o.fillField = a.text("FillField");
    o.frameSides = fFrameSides(a.text("Frame.Typ"));
    o.frameWidth = a.number("Frame.Width", 1);
    o.frameColor = a.color("Frame.Color", Qt::black);
    o.diagonal = a.flag("Diagonal");
    o.ellipse = a.text("Shape") == QLatin1String("skEllipse");
    if (kind == ReportObjectKind::Picture) o.picture = fPicture(a.text("Picture.PropData"));
    return o;
}

ReportBand fBand(ReportBandKind kind, QXmlStreamReader &xml)
{
    const Attributes a(xml.attributes());
    ReportBand band;
    band.kind = kind;
    band.name = a.text("Name");
    band.top = a.number("Top");
    band.height = a.number("Height");
    band.dataSetName = a.text("DataSetName", a.text("DataSet"));
    band.reprintOnNewPage = a.flag("ReprintOnNewPage");
    band.condition = a.text("Condition");
    band.startNewPage = a.flag("StartNewPage");
    while (xml.readNextStartElement()) {
        const auto kindOf = objectKinds().find(xml.name().toString());
        if (kindOf != objectKinds().end()) band.objects.push_back(fObject(*kindOf, xml.attributes()));
        xml.skipCurrentElement();
    }
    return band;
}

ReportPage fPage(QXmlStreamReader &xml)
{
    const Attributes a(xml.attributes());
    ReportPage page;
    page.name = a.text("Name");
    page.paperWidth = a.number("PaperWidth", page.paperWidth);
    page.paperHeight = a.number("PaperHeight", page.paperHeight);
    page.leftMargin = a.number("LeftMargin", page.leftMargin);
    page.rightMargin = a.number("RightMargin", page.rightMargin);
    page.topMargin = a.number("TopMargin", page.topMargin);
    page.bottomMargin = a.number("BottomMargin", page.bottomMargin);
    page.landscape = a.text("Orientation") == QLatin1String("poLandscape");
    while (xml.readNextStartElement()) {
        const auto kindOf = bandKinds().find(xml.name().toString());
        if (kindOf == bandKinds().end())
            xml.skipCurrentElement();
        else
            page.bands.push_back(fBand(*kindOf, xml));
    }
    std::stable_sort(page.bands.begin(), page.bands.end(),
                     [](const ReportBand &x, const ReportBand &y) { return x.top < y.top; });
    return page;
}

} // namespace

QColor fReportColor(const QString &value, const QColor &fallback)
{
    if (value.isEmpty()) return fallback;
    static const QHash<QString, QColor> named{{QStringLiteral("clBlack"), Qt::black},
                                              {QStringLiteral("clWhite"), Qt::white},
                                              {QStringLiteral("clSilver"), QColor(192, 192, 192)},
                                              {QStringLiteral("clGray"), QColor(128, 128, 128)},
                                              {QStringLiteral("clRed"), Qt::red},
                                              {QStringLiteral("clNone"), QColor()}};
    if (named.contains(value)) return named.value(value);
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (!ok || n == 0x1FFFFFFF) return QColor();
    if (n < 0) return fallback; // a system colour
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

bool ReportTemplate::load(const QByteArray &xmlText, QString *error)
{
    pages.clear();
    QXmlStreamReader xml(xmlText);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("TfrxReport")) {
        if (error) *error = QStringLiteral("not a report template");
        return false;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("TfrxReportPage"))
            pages.push_back(fPage(xml));
        else
            xml.skipCurrentElement();
    }
    if (xml.hasError()) {
        if (error) *error = xml.errorString();
        pages.clear();
        return false;
    }
    return true;
}

bool ReportTemplate::loadFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        pages.clear();
        return false;
    }
    return load(file.readAll(), error);
}

ReportObject *ReportTemplate::object(const QString &name)
{
    for (ReportPage &page : pages)
        for (ReportBand &band : page.bands)
            for (ReportObject &o : band.objects)
                if (o.name.compare(name, Qt::CaseInsensitive) == 0) return &o;
    return nullptr;
}
