#include "trade/Unit_Sal_TradeWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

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

QVariant fComboKey(const QComboBox *box)
{
    const int key = box->currentData().toInt();
    return key == 0 ? QVariant() : QVariant(key);
}

void pSetComboKey(QComboBox *box, const QVariant &key)
{
    const int at = box->findData(key.toInt());
    box->setCurrentIndex(at < 0 ? 0 : at);
}

QToolButton *fMenuButton(QToolBar *bar, const QString &caption, const QList<QAction *> &actions,
                         const char *name)
{
    auto *button = new QToolButton(bar);
    if (name) button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(button);
    menu->addActions(actions);
    button->setMenu(menu);
    bar->addWidget(button);
    return button;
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

THeaderFlow::THeaderFlow(int columns) : vColumns(columns), vGrid(new QGridLayout)
{
    vGrid->setHorizontalSpacing(6);
    vGrid->setVerticalSpacing(3);
    for (int c = 1; c < 2 * columns; c += 2)
        vGrid->setColumnStretch(c, 1);
}

void THeaderFlow::add(QWidget *label, const QList<QWidget *> &editors)
{
    auto *box = new QHBoxLayout;
    box->setSpacing(2);
    // A code and its name: the name takes the room.
    for (QWidget *w : editors)
        box->addWidget(w, w == editors.first() && editors.size() > 1 ? 0 : 1);
    vCells.append({label, editors, box});
}

void THeaderFlow::pFlow()
{
    int cell = 0;
    for (const Cell &c : std::as_const(vCells)) {
        vGrid->removeWidget(c.label);
        vGrid->removeItem(c.box);
        const bool shown = std::any_of(c.editors.cbegin(), c.editors.cend(),
                                       [](const QWidget *w) { return !w->isHidden(); });
        c.label->setVisible(shown);
        if (!shown) continue;
        vGrid->addWidget(c.label, cell / vColumns, 2 * (cell % vColumns));
        vGrid->addLayout(c.box, cell / vColumns, 2 * (cell % vColumns) + 1);
        ++cell;
    }
}

} // namespace TradeWidgets
