#include "forms/Unit_Main_ColorChart.h"

#include "controls/MyEdit.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_PreviewChart.h"

#include <QColorDialog>
#include <QPushButton>
#include <QScrollArea>

TForm_Main_ColorChart::TForm_Main_ColorChart(TForm_Main_PreviewChar *chart) : QDialog(chart), vChart(chart)
{
    setWindowTitle(QStringLiteral("تنظيمات رنگ"));
    setLayoutDirection(Qt::RightToLeft);
    auto *lines = new QWidget;
    for (int i = 0; i < chart->fSeriesCount(); ++i) {
        const int top = 6 * (1 + 4 * i);
        auto *edit = new TMyEdit(lines);
        edit->setObjectName(QStringLiteral("MyEdit%1").arg(i));
        edit->setReadOnly(true);
        edit->setText(chart->fSeriesCaption(i));
        edit->setToolTip(edit->text());
        edit->setGeometry(32, top, 307, 21);
        auto *panel = new QPushButton(QStringLiteral("..."), lines);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setGeometry(10, top, 21, 21);
        connect(panel, &QPushButton::clicked, this, [this, i] { pChooseColor(i); });
        MyEdits << edit;
        Panels << panel;
        pPaintPanel(i);
    }
    lines->setMinimumSize(350, 6 * (1 + 4 * chart->fSeriesCount()) + 6);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(lines);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    resize(380, 300);
}

QColor fChooseColor(const QColor &initial, QWidget *parent)
{
    if (ScriptedResponder::active()) {
        ShownDialog d;
        d.kind = QStringLiteral("ColorDialog");
        d.text = initial.name();
        return QColor(ScriptedResponder::respond(d, {}));
    }
    return QColorDialog::getColor(initial, parent);
}

void TForm_Main_ColorChart::pPaintPanel(int i)
{
    Panels.at(i)->setStyleSheet(QStringLiteral("background-color: %1").arg(vChart->fSeriesColor(i).name()));
}

void TForm_Main_ColorChart::pChooseColor(int i)
{
    const QColor color = fChooseColor(vChart->fSeriesColor(i), this);
    if (!color.isValid()) return;
    vChart->pSetSeriesColor(i, color);
    pPaintPanel(i);
}
