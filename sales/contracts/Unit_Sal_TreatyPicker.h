#pragma once

// The contract a sale document names, as its header offers it: an active contract of the company with
// lines, made with the document's customer and, when the document names a project, for that project. The
// save holds the same (Sal.Trg_HeadDocument_Treaty).

#include "contracts/Unit_Sal_TreatyPickerData.h"

class QWidget;

namespace SaleTreaty {
// The pick list "ليست قرادادها" of the contracts offered; none when nothing was chosen. A database error is
// shown.
std::optional<Pick> fPick(QWidget *owner, int customer, int project);
} // namespace SaleTreaty
