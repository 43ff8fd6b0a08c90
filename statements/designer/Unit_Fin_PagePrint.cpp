#include "designer/Unit_Fin_PagePrint.h"

#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_Evaluation.h"
#include "designer/Unit_Fin_StyleCodes.h"
#include "report/ReportEngine.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSqlQuery>
#include <QVariant>

namespace {
// The sheet's pixels are the report's: A4 at 96 dpi, no margins.
constexpr double HeaderTop = 20;

ReportObject fMemo(const QString &name, const QRectF &rect, const QString &text, const QString &font,
                   int pixels, Qt::Alignment align)
{
    ReportObject o;
    o.kind = ReportObjectKind::Memo;
    o.name = name;
    o.rect = rect;
    o.text = text;
    o.allowExpressions = false;
    o.fontName = font.isEmpty() ? QStringLiteral("Tahoma") : font;
    o.fontPixels = pixels;
    o.hAlign = align;
    o.vAlign = Qt::AlignVCenter;
    o.rightToLeft = true;
    o.wordWrap = false;
    return o;
}

ReportObject fLine(const QString &name, const QPointF &from, const QPointF &to)
{
    ReportObject o;
    o.kind = ReportObjectKind::Line;
    o.name = name;
    o.rect = QRectF(from, to);
    o.frameWidth = 1;
    return o;
}

ReportObject fBox(const QString &name, const QRectF &rect)
{
    ReportObject o;
    o.kind = ReportObjectKind::Shape;
    o.name = name;
    o.rect = rect;
    o.frameWidth = 1;
    return o;
}

int fPixels(int points)
{
    return qMax(8, qRound((points > 0 ? points : 8) * 96.0 / 72.0));
}
} // namespace

QString fPageTitle(const QString &pageTitle, const QString &reportTitle)
{
    QString title = pageTitle.trimmed().isEmpty() ? reportTitle : pageTitle;
    return title.replace(u'#', u'\n');
}

void pAddPrintPage(ReportEngine &report, const TFin_PrintPage &page, const QList<TComponentData> &elements,
                   TFin_Evaluation &evaluation)
{
    ReportPage layout;
    layout.name = QStringLiteral("Page%1").arg(page.pageId);
    layout.landscape = page.landscape;
    layout.paperWidth = page.landscape ? 297 : 210;
    layout.paperHeight = page.landscape ? 210 : 297;
    layout.leftMargin = layout.rightMargin = layout.topMargin = layout.bottomMargin = 0;
    const double width = layout.paperWidth * ReportPixelsPerMm;
    const double height = layout.paperHeight * ReportPixelsPerMm;
    ReportBand band;
    band.kind = ReportBandKind::ReportTitle;
    band.name = QStringLiteral("Sheet%1").arg(page.pageId);
    band.height = height - 1;

    QFont headerFont(QStringLiteral("B Nazanin"));
    headerFont.setPixelSize(fPixels(11));
    headerFont.setBold(true);
    const int titleLines = int(page.title.count(u'\n')) + 1;
    const double headerHeight = QFontMetricsF(headerFont).height() * titleLines;
    ReportObject header = fMemo(QStringLiteral("Header"), QRectF(0, HeaderTop, width, headerHeight),
                                page.title, headerFont.family(), headerFont.pixelSize(), Qt::AlignHCenter);
    header.bold = header.underline = true;
    header.wordWrap = true;
    band.objects.push_back(header);
    ReportObject footer =
        fMemo(QStringLiteral("footer"), QRectF(0, height - 40, width, 24), QString::number(page.pageNo),
              QStringLiteral("B Zar"), fPixels(12), Qt::AlignHCenter);
    footer.bold = true;
    band.objects.push_back(footer);

    const double offset = headerHeight + HeaderTop + 40;
    for (const TComponentData &e : elements) {
        const QString name = QStringLiteral("Page%1_%2").arg(page.pageId).arg(e._Name);
        const QRectF r(e._Left, offset + e._Top, e._Width, e._Height);
        if (e._ClassName == u"TLabel") {
            ReportObject memo =
                fMemo(name, r,
                      fYearCaption(e._Caption, evaluation.currentYearName(), evaluation.previousYearName()),
                      e._FontName, fPixels(e._FontSize), Qt::AlignRight);
            const int styles = fFontStyleCode(e._FontStyle);
            memo.bold = styles & fsBold;
            memo.italic = styles & fsItalic;
            memo.underline = styles & fsUnderline;
            memo.fontColor =
                QColor::fromRgb(e._FontColor & 0xFF, (e._FontColor >> 8) & 0xFF, (e._FontColor >> 16) & 0xFF);
            band.objects.push_back(memo);
        } else if (e._ClassName == u"THPanel") {
            ReportObject memo = fMemo(name, r, evaluation.Calculation_Recursive(int(e._ID)), e._FontName,
                                      fPixels(e._FontSize), Qt::AlignHCenter);
            // Amounts read left to right whatever the page does.
            memo.rightToLeft = false;
            band.objects.push_back(memo);
        } else if (e._ClassName == u"TLine") {
            switch (fLineStyleCode(e._LineStyle)) {
            case TLineStyle::lsLeft:
                band.objects.push_back(fLine(name, r.topLeft(), r.bottomLeft()));
                break;
            case TLineStyle::lsLeftRight:
                band.objects.push_back(fLine(name, r.topLeft(), r.bottomLeft()));
                band.objects.push_back(fLine(name + u"_2", r.topRight(), r.bottomRight()));
                break;
            case TLineStyle::lsTopBottom:
                band.objects.push_back(fLine(name, r.topLeft(), r.topRight()));
                band.objects.push_back(fLine(name + u"_2", r.bottomLeft(), r.bottomRight()));
                break;
            case TLineStyle::lsBox:
                band.objects.push_back(fBox(name, r));
                break;
            case TLineStyle::lsDblBox:
                band.objects.push_back(fBox(name, r));
                band.objects.push_back(fBox(name + u"_2", r.adjusted(3, 3, -3, -3)));
                break;
            default:
                band.objects.push_back(fLine(name, r.topLeft(), r.topRight()));
                break;
            }
        }
    }
    layout.bands.push_back(band);
    report.layout().pages.push_back(layout);
}

namespace {
const QString PageColumns = QStringLiteral(
    "SELECT p.PageID, p.PageNo, p.PageOrientation, COALESCE(p.PageTitle, ''), r.ReportTitle FROM Fin_Pages p "
    "JOIN Fin_Reports r ON r.ReportID = p.ReportID WHERE ");

bool fAddPages(ReportEngine &report, QSqlQuery &q, TFin_Evaluation &evaluation)
{
    bool any = false;
    while (q.next()) {
        TFin_PrintPage page{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString() == u"L",
                            fPageTitle(q.value(3).toString(), q.value(4).toString())};
        pAddPrintPage(report, page, fLoadPage(page.pageId), evaluation);
        any = true;
    }
    return any;
}
} // namespace

bool fBuildPagePrint(ReportEngine &report, int pageId, TFin_Evaluation &evaluation, QString *error)
{
    report.layout().pages.clear();
    QSqlQuery q = fOpenQuery(PageColumns + QStringLiteral("p.PageID = ?"), {pageId});
    if (fAddPages(report, q, evaluation)) return true;
    if (error) *error = QStringLiteral("این صورت مالی گزارشی ندارد");
    return false;
}

bool fBuildBookletPrint(ReportEngine &report, int reportId, QString *error)
{
    report.layout().pages.clear();
    try {
        TFin_Evaluation evaluation(reportId);
        QSqlQuery q = fOpenQuery(PageColumns + QStringLiteral("p.ReportID = ? ORDER BY p.PageNo, p.PageID"),
                                 {reportId});
        evaluation.pLoadBalances();
        if (fAddPages(report, q, evaluation)) return true;
        if (error) *error = QStringLiteral("این صورت مالی گزارشی ندارد");
    } catch (const SqlError &e) {
        if (error) *error = e.text;
    }
    return false;
}
