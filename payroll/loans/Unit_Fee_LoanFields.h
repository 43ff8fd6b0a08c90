#pragma once

// The boxes the loan, insurance and fund windows share: whole amounts typed as digits (with "," groups when
// separated) and the twelve months.

#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QWidget;
class TMyDBGrid;
class TMyEdit;

namespace FeeLoans {
TMyEdit *fDigitEdit(QWidget *parent, const char *name, int length = 15, bool separated = true);
// A box's whole amount without its separators; 0 when empty.
qint64 fWhole(const QLineEdit *edit);
// The months "فروردين" to "اسفند", each with its number as data.
QComboBox *fMonthBox(QWidget *parent, const char *name);
// Shows the grid's amount columns (the fields named) with "," groups.
void pSeparate(TMyDBGrid *grid, const QStringList &fields);
} // namespace FeeLoans
