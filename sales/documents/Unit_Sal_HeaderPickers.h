#pragma once

// The header pickers of the sale document window. What they offer comes from the server as the user
// (Sal.Fun_HeaderPicks): only values the save takes, nothing for an inactive process or without the
// process right to enter or change documents of the form. The reads are in the twin
// (Unit_Sal_HeaderPickersData).

#include "documents/Unit_Sal_HeaderPickersData.h"

#include <QString>
#include <optional>

class QWidget;

namespace SaleHeaderPicks {
// The shared pick list over a picker's rows with the caption; the chosen row, none when the user chose
// nothing. A database error is shown.
std::optional<Pick> fPick(QWidget *owner, Kind kind, int process, int form, int customer,
                          const QString &caption);
// Why the warehouse picker of the form offers none: no warehouse, none the user may issue in, no warehouse
// kind chosen for the form, or no warehouse of its kinds.
QString fFormCellarsEmptyReason(int form);
} // namespace SaleHeaderPicks
