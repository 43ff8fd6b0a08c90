#include "trade/Unit_Sal_TradeWidgets.h"

#include <QHBoxLayout>
#include <QLabel>

namespace TradeWidgets {

QLabel *fLabel(const QString &text, QWidget *parent, const char *name)
{
    auto *label = new QLabel(text, parent);
    if (name) label->setObjectName(QLatin1String(name));
    return label;
}

TMyEdit *fEdit(const char *name, QWidget *parent, TEditMode mode)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditMode(mode);
    return edit;
}

TMyEdit *fNameBox(const char *name, QWidget *parent)
{
    TMyEdit *edit = fEdit(name, parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QWidget *fTotalsPanel(QWidget *parent, const char *name, std::initializer_list<Total> totals)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const Total &total : totals) {
        TMyEdit *box = fNameBox(total.name, panel);
        box->setAlignment(Qt::AlignLeft);
        box->setMaximumWidth(150);
        *total.box = box;
        layout->addWidget(fLabel(QString::fromUtf8(total.caption), panel));
        layout->addWidget(box);
    }
    return panel;
}

} // namespace TradeWidgets
