#include "report/Unit_TablePrint.h"

#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "report/ReportEngine.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace {
ReportObject fCell(const QRectF &rect, int fontPixels, bool bold)
{
    ReportObject memo;
    memo.rect = rect;
    memo.fontName = QStringLiteral("Tahoma");
    memo.fontPixels = fontPixels;
    memo.bold = bold;
    memo.hAlign = Qt::AlignHCenter;
    memo.vAlign = Qt::AlignVCenter;
    memo.rightToLeft = true;
    memo.frameSides = FrameLeft | FrameRight | FrameTop | FrameBottom;
    memo.frameWidth = 0.5;
    memo.allowExpressions = false;
    return memo;
}
} // namespace

bool fTableReport(ReportEngine &report, DataSet &rows, const QAbstractItemModel &model,
                  const QString &pageHeader)
{
    const int columns = model.columnCount();
    if (columns == 0) return false;
    // The rows as shown, in a data set of plain texts (c0, c1, ...) that lives in memory only.
    QStringList fields;
    for (int c = 0; c < columns; ++c)
        fields << QStringLiteral("''::text AS c%1").arg(c);
    rows.setSql(QStringLiteral("SELECT %1 WHERE false").arg(fields.join(QStringLiteral(", "))));
    rows.setCachedUpdates(true);
    rows.open();
    for (int r = 0; r < model.rowCount(); ++r) {
        rows.append();
        for (int c = 0; c < columns; ++c)
            rows.setValue(QStringLiteral("c%1").arg(c), model.index(r, c).data(Qt::DisplayRole).toString());
        rows.post();
    }

    ReportPage page;
    page.name = QStringLiteral("Page1");
    page.paperWidth = 297;
    page.paperHeight = 210;
    page.landscape = true;
    const double width = (page.paperWidth - page.leftMargin - page.rightMargin) * ReportPixelsPerMm;
    const double columnWidth = width / columns;
    // Narrow columns take a smaller type so that a figure still fits its cell.
    const int fontPixels = std::clamp(int(columnWidth / 7), 7, 12);
    int levels = 1;
    for (int c = 0; c < columns; ++c)
        levels = std::max(levels, int(model.headerData(c, Qt::Horizontal).toString().count(u'|')) + 1);

    ReportBand header;
    header.kind = ReportBandKind::PageHeader;
    header.name = QStringLiteral("PageHeader1");
    header.height = 30;
    ReportObject title = fCell(QRectF(0, 0, width, 26), 16, true);
    title.text = pageHeader;
    title.frameSides = 0;
    header.objects.push_back(title);

    ReportBand titles;
    titles.kind = ReportBandKind::Header;
    titles.name = QStringLiteral("Header1");
    titles.top = 40;
    titles.height = 6 + levels * (fontPixels + 5) * 2;
    titles.reprintOnNewPage = true;

    ReportBand data;
    data.kind = ReportBandKind::MasterData;
    data.name = QStringLiteral("MasterData1");
    data.top = 40 + titles.height + 10;
    data.height = fontPixels + 8;
    data.dataSetName = ReportDataSetFirst;
    for (int c = 0; c < columns; ++c) {
        // Right to left: the first column at the right edge.
        const double left = width - (c + 1) * columnWidth;
        ReportObject caption = fCell(QRectF(left, 0, columnWidth, titles.height), fontPixels, true);
        caption.text = model.headerData(c, Qt::Horizontal).toString().replace(u'|', u'\n');
        titles.objects.push_back(caption);
        ReportObject cell = fCell(QRectF(left, 0, columnWidth, data.height), fontPixels, false);
        cell.dataSetName = ReportDataSetFirst;
        cell.dataField = QStringLiteral("c%1").arg(c);
        cell.wordWrap = false;
        data.objects.push_back(cell);
    }
    page.bands = {header, titles, data};
    report.layout().pages = {page};
    report.setCaption(pageHeader);
    report.setDataSet(ReportDataSetFirst, &rows);
    report.prepare();
    return true;
}

void pPreviewTable(QWidget *window, const QAbstractItemModel &model, const QString &pageHeader)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    ReportEngine report;
    DataSet rows;
    if (!fTableReport(report, rows, model, pageHeader)) return;
    report.preview(window);
}
