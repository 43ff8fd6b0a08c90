#pragma once

#include "controls/MyEdit.h"

#include <QList>
#include <QVariant>
#include <initializer_list>

class QComboBox;
class QGridLayout;
class QLabel;
class QAction;
class QLayout;
class QToolBar;
class QToolButton;
class QWidget;

// The small widgets a trade document's window is built of, alike in the sale document and the purchase
// invoice: captions, edit boxes, read-only name boxes and the row of totals under the rows.
namespace TradeWidgets {

QLabel *fLabel(const QString &text, QWidget *parent, const char *name = nullptr);
TMyEdit *fEdit(const char *name, QWidget *parent, TEditMode mode = edNone);
// A box that shows what the window looked up or summed, never typed into.
TMyEdit *fNameBox(const char *name, QWidget *parent);

struct Total
{
    const char *caption; // UTF-8
    const char *name;
    TMyEdit **box;
};
// A panel of captioned totals side by side, each box left-aligned and 150 px at most.
QWidget *fTotalsPanel(QWidget *parent, const char *name, std::initializer_list<Total> totals);
// A key of a combo box's current entry, null for none.
QVariant fComboKey(const QComboBox *box);
// The entry of the key chosen, else the first.
void pSetComboKey(QComboBox *box, const QVariant &key);
// A button on the bar that opens the actions as its menu, so that a window's bar fits a small screen.
QToolButton *fMenuButton(QToolBar *bar, const QString &caption, const QList<QAction *> &actions,
                         const char *name = nullptr);

// A document header of captioned cells in a grid of label-and-editors pairs, `columns` pairs wide: the
// shown cells fill it in order, with no holes where the document's settings hide a part, so that the rows
// under it keep the room.
class THeaderFlow
{
public:
    explicit THeaderFlow(int columns);
    QGridLayout *layout() const { return vGrid; }
    void add(QWidget *label, const QList<QWidget *> &editors);
    // Lays the cells out again after their editors were shown or hidden: a cell shows while one of its
    // editors does.
    void pFlow();

private:
    struct Cell
    {
        QWidget *label;
        QList<QWidget *> editors;
        QLayout *box;
    };
    int vColumns;
    QGridLayout *vGrid;
    QList<Cell> vCells;
};

} // namespace TradeWidgets
