#pragma once

// What the account review's files share: its amount columns and their names, a typed list of numbers, the
// export's and the grid's review columns, and the window being printed, which the print hook reads.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class TForm_Acc_AccountPerusal;
class TMyDBGrid;

namespace AccountPerusalShared {
// Whole numbers typed as a comma list; the ones that are not numbers are left out.
QList<int> fNumbers(const QString &text);

extern const QStringList AmountColumns;

// An amount column of the rial list as the currency amounts name it ("StartDebtor", "StartVDebtor").
QString fAmountField(const QString &column, bool currency);

// The amount field as the templates spell it; the server gives names in lower case.
QString fAmountFieldName(const QString &field);

// The review's columns: code, name and the six rial amounts under their headers, or for four columns the
// start plus turnover and the end balance.
void pAddReviewColumns(TMyDBGrid *grid, bool four);

// The window whose review is being printed, read by the print hook.
extern QPointer<TForm_Acc_AccountPerusal> vPrinting;
} // namespace AccountPerusalShared
