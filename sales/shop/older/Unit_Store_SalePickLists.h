#pragma once

// The pick lists the older shop's counter windows share (the sale window and the goods baskets): each
// returns the chosen row's code, or nothing when the list is closed without a choice or cannot be read (the
// error shown).

#include <QString>
#include <optional>

class QWidget;

namespace StoreSalePickLists {
// The warehouses the user may issue documents in: the chosen one's CodeCellar.
std::optional<QString> fPickCellar(QWidget *parent);
// The barcodes of the items lying in the warehouse's places, priced today for quantity and kind (1 goods,
// 2 services): the chosen one's BarCode.
std::optional<QString> fPickBarcode(QWidget *parent, const QString &quantity, int kind, int cellar);
} // namespace StoreSalePickLists
