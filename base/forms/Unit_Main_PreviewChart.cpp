#include "forms/Unit_Main_PreviewChart.h"

#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ColorChart.h"
#include "forms/Unit_Main_OptionChar.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QtCharts>

namespace {
enum class Stacking
{
    None,
    Stacked,
    Percent
};

// Stacked series show running sums, percent series their share of each category.
QList<QList<double>> fStacked(const QList<ChartSeries> &series, int count, Stacking stacking)
{
    QList<QList<double>> rows;
    QList<double> running(count, 0), totals(count, 0);
    for (const ChartSeries &s : series)
        for (int c = 0; c < count; ++c)
            totals[c] += std::abs(s.values.value(c));
    for (const ChartSeries &s : series) {
        QList<double> row;
        for (int c = 0; c < count; ++c) {
            double value = s.values.value(c);
            if (stacking == Stacking::Percent) value = totals[c] == 0 ? 0 : 100 * std::abs(value) / totals[c];
            if (stacking != Stacking::None) value = running[c] += value;
            row << value;
        }
        rows << row;
    }
    return rows;
}

Stacking fStacking(int code, const QList<int> &plain, const QList<int> &stacked)
{
    if (plain.contains(code)) return Stacking::None;
    return stacked.contains(code) ? Stacking::Stacked : Stacking::Percent;
}

void pAddBars(QChart *chart, int code, const QStringList &categories, const QList<ChartSeries> &series)
{
    const bool horizontal = code >= 3;
    QAbstractBarSeries *bars = nullptr;
    switch (code % 3) {
    case 0:
        bars = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries) : new QBarSeries;
        break;
    case 1:
        bars = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalStackedBarSeries)
                          : new QStackedBarSeries;
        break;
    default:
        bars = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalPercentBarSeries)
                          : new QPercentBarSeries;
    }
    for (const ChartSeries &s : series) {
        auto *set = new QBarSet(s.caption);
        for (double value : s.values)
            *set << value;
        if (s.color.isValid()) set->setColor(s.color);
        bars->append(set);
    }
    chart->addSeries(bars);
    auto *categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    auto *valueAxis = new QValueAxis;
    chart->addAxis(categoryAxis, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(valueAxis, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    bars->attachAxis(categoryAxis);
    bars->attachAxis(valueAxis);
}

QXYSeries *fLine(bool smooth, const ChartSeries &s, const QList<double> &values, bool markers)
{
    QXYSeries *line = smooth ? static_cast<QXYSeries *>(new QSplineSeries) : new QLineSeries;
    line->setName(s.caption);
    for (int c = 0; c < values.size(); ++c)
        line->append(c, values.at(c));
    line->setPointsVisible(markers);
    if (s.color.isValid()) line->setColor(s.color);
    return line;
}

void pAttach(QChart *chart, QAbstractSeries *series, QAbstractAxis *x, QAbstractAxis *y)
{
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

void pAddLines(QChart *chart, int code, const QStringList &categories, const QList<ChartSeries> &series)
{
    const bool smooth = code >= 12;
    const int variant =
        code - (smooth ? 12 : 6); // line, markers, stacked, stacked markers, 100%, 100% markers
    const Stacking stacking = variant < 2   ? Stacking::None
                              : variant < 4 ? Stacking::Stacked
                                            : Stacking::Percent;
    const QList<QList<double>> values = fStacked(series, int(categories.size()), stacking);
    auto *x = new QBarCategoryAxis;
    x->append(categories);
    auto *y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (int i = 0; i < series.size(); ++i)
        pAttach(chart, fLine(smooth, series.at(i), values.at(i), variant % 2 == 1), x, y);
}

void pAddAreas(QChart *chart, int code, const QStringList &categories, const QList<ChartSeries> &series)
{
    const Stacking stacking = fStacking(code, {29}, {30});
    const QList<QList<double>> values = fStacked(series, int(categories.size()), stacking);
    auto *x = new QBarCategoryAxis;
    x->append(categories);
    auto *y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    QLineSeries *below = nullptr;
    for (int i = 0; i < series.size(); ++i) {
        auto *upper = static_cast<QLineSeries *>(fLine(false, series.at(i), values.at(i), false));
        auto *area = new QAreaSeries(upper, stacking == Stacking::None ? nullptr : below);
        upper->setParent(area);
        area->setName(series.at(i).caption);
        if (series.at(i).color.isValid()) area->setColor(series.at(i).color);
        if (stacking == Stacking::None) area->setOpacity(0.7);
        pAttach(chart, area, x, y);
        if (stacking != Stacking::None) {
            below = new QLineSeries(area);
            below->append(upper->points());
        }
    }
}

// A pie per series side by side; doughnuts as rings, the first series outside.
void pAddPies(QChart *chart, int code, const QStringList &categories, const QList<ChartSeries> &series)
{
    const bool doughnut = code >= 32;
    const bool exploded = code == 19 || code == 33;
    const int n = int(series.size());
    for (int i = 0; i < n; ++i) {
        auto *pie = new QPieSeries;
        pie->setName(series.at(i).caption);
        for (int c = 0; c < categories.size(); ++c) {
            QPieSlice *slice = pie->append(categories.at(c), std::abs(series.at(i).values.value(c)));
            slice->setExploded(exploded);
        }
        if (doughnut) {
            const double outer = 0.9 - 0.5 * i / n;
            pie->setPieSize(outer);
            pie->setHoleSize(outer - 0.5 / n);
        } else if (code == 20) {
            pie->setPieSize(0.9 - 0.6 * i / std::max(n, 1));
        } else {
            pie->setHorizontalPosition((i + 0.5) / n);
            pie->setPieSize(0.9 / n);
        }
        chart->addSeries(pie);
    }
    if (n > 0) {
        // The legend lists the categories once.
        const QList<QLegendMarker *> markers = chart->legend()->markers();
        for (QLegendMarker *marker : markers)
            if (marker->series() != chart->series().first()) marker->setVisible(false);
    }
}

void pAddRadar(QPolarChart *chart, int code, const QStringList &categories, const QList<ChartSeries> &series)
{
    const int n = int(categories.size());
    auto *angle = new QCategoryAxis;
    angle->setRange(0, n);
    angle->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int c = 0; c < n; ++c)
        angle->append(categories.at(c), c);
    auto *radius = new QValueAxis;
    chart->addAxis(angle, QPolarChart::PolarOrientationAngular);
    chart->addAxis(radius, QPolarChart::PolarOrientationRadial);
    for (const ChartSeries &s : series) {
        QList<double> closed = s.values.mid(0, n);
        while (closed.size() < n)
            closed << 0;
        closed << closed.value(0); // the ring closes on its first category
        QXYSeries *line = fLine(code >= 37, s, closed, code == 35 || code == 38);
        if (code == 36) {
            auto *area = new QAreaSeries(static_cast<QLineSeries *>(line));
            line->setParent(area);
            area->setName(s.caption);
            area->setOpacity(0.6);
            if (s.color.isValid()) area->setColor(s.color);
            pAttach(chart, area, angle, radius);
        } else {
            pAttach(chart, line, angle, radius);
        }
    }
}
} // namespace

QChart *fBuildChart(int chartType, const QStringList &categories, const QList<ChartSeries> &series)
{
    const int code = fFlatChartType(chartType);
    QChart *chart = code >= 34 && code <= 38 ? new QPolarChart : new QChart;
    chart->setLocalizeNumbers(false);
    if (code <= 5)
        pAddBars(chart, code, categories, series);
    else if (code <= 17)
        pAddLines(chart, code, categories, series);
    else if (code <= 20 || code == 32 || code == 33)
        pAddPies(chart, code, categories, series);
    else if (code >= 29 && code <= 31)
        pAddAreas(chart, code, categories, series);
    else
        pAddRadar(static_cast<QPolarChart *>(chart), code, categories, series);
    chart->setTitle(Session.CompanyTitle);
    chart->setTitleFont(QFont(QStringLiteral("Tahoma"), 12));
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

TForm_Main_PreviewChar::TForm_Main_PreviewChar(const QStringList &categories,
                                               const QList<ChartSeries> &series, QWidget *owner)
    : QDialog(owner), vCategories(categories), vSeries(series), vTitleFont(QStringLiteral("Tahoma"), 12)
{
    setWindowTitle(QStringLiteral("نمايش نمودار"));
    setLayoutDirection(Qt::RightToLeft);
    ChartSpace = new QChartView(this);
    ChartSpace->setRenderHint(QPainter::Antialiasing);
    ChartSpace->setMinimumSize(640, 420);
    AclExit = fAction(QStringLiteral("AclExit"), QStringLiteral("خروج"), Qt::Key_Escape, nullptr);
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);
    AclHelp = fAction(QStringLiteral("AclHelp"), QStringLiteral("راهنما"), Qt::Key_F1, nullptr);
    AclPrint = fAction(QStringLiteral("AclPrint"), QStringLiteral("چاپ"), Qt::CTRL | Qt::Key_P,
                       &TForm_Main_PreviewChar::AclPrintExecute);
    AclColor = fAction(QStringLiteral("AclColor"), QStringLiteral("رنگ نمودار"), {},
                       &TForm_Main_PreviewChar::AclColorExecute);
    AclFontTitle = fAction(QStringLiteral("AclFontTitle"), QStringLiteral("انتخاب قلم عنوان"), {},
                           &TForm_Main_PreviewChar::AclFontTitleExecute);
    AclSavePicture = fAction(QStringLiteral("AclSavePicture"), QStringLiteral("ذخيره نمودار"), {},
                             &TForm_Main_PreviewChar::AclSavePictureExecute);
    AclOption = fAction(QStringLiteral("AclOption"), QStringLiteral("تنظيمات"), {},
                        &TForm_Main_PreviewChar::AclOptionExecute);
    auto *bar = new QToolBar(this);
    bar->addActions({AclPrint, AclSavePicture, AclColor, AclFontTitle, AclOption, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(ChartSpace, 1);

    // The options panel opens on the first 3-D column kind, drawn flat.
    Form_Main_OptionChar = new TForm_Main_OptionChar(this);
    Form_Main_OptionChar->pChooseSubKind(0, 3);
    // The series' colours of the chart's theme, kept from now on.
    const QList<QAbstractSeries *> drawn = fChart()->series();
    if (auto *bars = qobject_cast<QAbstractBarSeries *>(drawn.value(0)))
        for (int i = 0; i < vSeries.size() && i < bars->count(); ++i)
            if (!vSeries[i].color.isValid()) vSeries[i].color = bars->barSets().at(i)->color();
    Form_Main_ColorChart = new TForm_Main_ColorChart(this);
}

TForm_Main_PreviewChar::~TForm_Main_PreviewChar() = default;

QAction *TForm_Main_PreviewChar::fAction(const QString &name, const QString &hint, const QKeySequence &key,
                                         void (TForm_Main_PreviewChar::*execute)())
{
    auto *action = new QAction(hint, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setShortcut(key);
    addAction(action);
    if (execute) connect(action, &QAction::triggered, this, execute);
    return action;
}

void TForm_Main_PreviewChar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shown first, so that its size is that of its contents and its frame is known; then its frame's right
    // edge goes to the screen's.
    Form_Main_OptionChar->adjustSize();
    Form_Main_OptionChar->show();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        Form_Main_OptionChar->move(
            available.x() + available.width() - Form_Main_OptionChar->frameGeometry().width(), available.y());
    }
}

QChart *TForm_Main_PreviewChar::fChart() const
{
    return ChartSpace->chart();
}

void TForm_Main_PreviewChar::pSetChartType(int code)
{
    vChartType = code;
    pDraw();
}

void TForm_Main_PreviewChar::pSetSeriesColor(int i, const QColor &color)
{
    vSeries[i].color = color;
    pDraw();
}

void TForm_Main_PreviewChar::pDraw()
{
    QChart *old = ChartSpace->chart();
    QChart *chart = fBuildChart(vChartType, vCategories, vSeries);
    chart->setTitleFont(vTitleFont);
    ChartSpace->setChart(chart);
    delete old;
}

bool TForm_Main_PreviewChar::fSavePicture(const QString &path) const
{
    return ChartSpace->grab().save(path, "PNG");
}

bool TForm_Main_PreviewChar::fPrint(QPrinter &printer) const
{
    printer.setPageOrientation(QPageLayout::Landscape);
    const QPixmap picture = ChartSpace->grab();
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = painter.viewport();
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), picture);
    return painter.end();
}

void TForm_Main_PreviewChar::AclPrintExecute()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!fPrint(printer)) pMsgError(QStringLiteral("چاپگر در دسترس نیست."));
}

void TForm_Main_PreviewChar::AclColorExecute()
{
    Form_Main_ColorChart->show();
}

void TForm_Main_PreviewChar::AclFontTitleExecute()
{
    const std::optional<QFont> font = fChooseFont(this, vTitleFont);
    if (!font) return;
    vTitleFont = *font;
    fChart()->setTitleFont(*font);
}

void TForm_Main_PreviewChar::AclSavePictureExecute()
{
    QString path = fSaveFileDialog(this, QStringLiteral("ذخيره نمودار"), FileFilter::fPicture());
    if (path.isEmpty()) return;
    path = fFilePart(path, QStringLiteral("Path")) + fFilePart(path, QStringLiteral("OnlyFileName")) +
           QStringLiteral(".png");
    if (!fSavePicture(path)) pMsgError(QStringLiteral("ذخیره فایل انجام نشد."));
}

void TForm_Main_PreviewChar::AclOptionExecute()
{
    Form_Main_OptionChar->show();
    Form_Main_OptionChar->raise();
}
