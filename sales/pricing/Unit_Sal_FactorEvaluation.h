#pragma once

// The gift pickers of the sale factor windows: the list of what a quantity factor's gift may give and the
// price asked for a gift that has none. The factors' valuing and the gift reads are the twin's
// (Unit_Sal_FactorEvaluationData).

#include "pricing/Unit_Sal_FactorEvaluationData.h"

#include <optional>

class QWidget;

// The gift item the user chose in the list "لیست کالاها" (or "لیست خدمات"); none when nothing was chosen.
std::optional<SaleGiftItem> fPickGiftItem(QWidget *owner, int kind, int cellar);
// The unit price of a gift that has none, asked in "قیمت محصولات فاقد اعلامیه قیمت" with "لطفا قیمت <name>
// را وارد کنید:" until a price above 0 is typed; none when the user cancels.
std::optional<Money> fAskGiftPrice(QWidget *owner, const QString &name);
