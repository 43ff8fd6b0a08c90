#pragma once

#include "controls/MyEdit.h"

#include <initializer_list>

class QLabel;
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

} // namespace TradeWidgets
