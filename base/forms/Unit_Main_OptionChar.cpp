#include "forms/Unit_Main_OptionChar.h"

#include "forms/Unit_Main_PreviewChart.h"

#include <QListWidget>
#include <QStackedWidget>

const QList<ChartKind> &fChartKinds()
{
    static const QList<ChartKind> kinds{
        {QStringLiteral("ستون"), {0, 1, 2, 46, 47, 48, 49}},
        {QStringLiteral("ميله"), {3, 4, 5, 50, 51, 52, 53}},
        {QStringLiteral("خط"), {6, 7, 8, 9, 10, 11, 54, 55, 56, 57}},
        {QStringLiteral("خط صاف"), {12, 13, 14, 15, 16, 17}},
        {QStringLiteral(" دايره"), {18, 19, 20, 58, 59}},
        {QStringLiteral("ناحيه"), {29, 30, 31, 60, 62, 63}},
        {QStringLiteral("حلقه"), {32, 33}},
        {QStringLiteral("رادار"), {34, 35, 36, 37, 38}},
    };
    return kinds;
}

bool fIs3DChartType(int code)
{
    return code >= 46 && code <= 63;
}

int fFlatChartType(int code)
{
    switch (code) {
    case 46:
    case 49:
        return 0;
    case 47:
        return 1;
    case 48:
        return 2;
    case 50:
    case 53:
        return 3;
    case 51:
        return 4;
    case 52:
        return 5;
    case 54:
    case 57:
        return 6;
    case 55:
        return 8;
    case 56:
        return 10;
    case 58:
        return 18;
    case 59:
        return 19;
    case 60:
        return 29;
    case 62:
        return 30;
    case 63:
        return 31;
    default:
        return code;
    }
}

TForm_Main_OptionChar::TForm_Main_OptionChar(TForm_Main_PreviewChar *chart)
    : QDialog(chart, Qt::Tool | Qt::WindowStaysOnTopHint), vChart(chart)
{
    setWindowTitle(QStringLiteral("تنظيمات نمودار"));
    setLayoutDirection(Qt::RightToLeft);
    ListBox_Kinds = new QListWidget(this);
    PageControl_SubKinds = new QStackedWidget(this);
    for (const ChartKind &kind : fChartKinds()) {
        ListBox_Kinds->addItem(kind.caption);
        auto *page = new QListWidget(PageControl_SubKinds);
        for (int i = 0; i < kind.codes.size(); ++i) {
            auto *item =
                new QListWidgetItem(kind.caption.trimmed() + QLatin1Char(' ') + QString::number(i + 1), page);
            item->setData(Qt::UserRole, kind.codes.at(i));
            item->setToolTip(QString::number(kind.codes.at(i)));
        }
        connect(page, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
            if (item) OptionChart(item->data(Qt::UserRole).toInt());
        });
        PageControl_SubKinds->addWidget(page);
    }
    connect(ListBox_Kinds, &QListWidget::currentRowChanged, PageControl_SubKinds,
            &QStackedWidget::setCurrentIndex);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(ListBox_Kinds);
    layout->addWidget(PageControl_SubKinds, 1);
}

void TForm_Main_OptionChar::OptionChart(int Index)
{
    vChart->pSetChartType(Index);
}

void TForm_Main_OptionChar::pChooseSubKind(int kind, int subKind)
{
    ListBox_Kinds->setCurrentRow(kind);
    auto *page = static_cast<QListWidget *>(PageControl_SubKinds->widget(kind));
    page->setCurrentRow(subKind);
}
