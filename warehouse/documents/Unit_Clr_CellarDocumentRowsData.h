#pragma once

// The data layer of the document window's rows (Unit_Clr_CellarDocuments and its tools): the staging rows'
// list, what the rows' pickers offer, what an item, a barcode or a code fills a row with, and what a row
// shows beside its own columns (stock, specials, serials). The rows themselves are the user's staging rows,
// written by Unit_Clr_CellarDocumentsData. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"
#include "text/Money.h"

#include <QList>
#include <QVariant>
#include <optional>
#include <utility>

// The user's staging rows in Row order, which hold the rows of the document shown, with each row's item's
// attribute code (read with the row, never stored); the company and user bound, then any value that is
// not null for the rows to show (the header's key only tells whether a document is shown).
QString fClrStagingRowsSql();

// The company's active item of a code, as a row takes it: its key, code, name, main unit and second unit (0
// none) with their names, and the row's columns it gives as they stand (Each, Equal, ActiveTolerance,
// Tolerance, ActivePrDate, ActiveExDate, StylePrice, Standard, MinBacklog, MaxBacklog, AceOrdered, AceNick,
// CodeSpecial), in that order; none when there is none.
struct ClrRowItem
{
    QVariant recNo, code, name, unit, unitName, secondUnit, secondUnitName;
    QList<std::pair<QString, QVariant>> columns;
};
std::optional<ClrRowItem> fClrRowItem(const QString &code);
// The company's barcode of that exact text: its key, unit, the unit's name, default quantity (1 when none)
// and item code.
struct ClrRowBarcode
{
    int recNo = 0;
    QVariant unit;
    QVariant unitName;
    Decimal quantity;
    QString item;
};
std::optional<ClrRowBarcode> fClrRowBarcode(const QString &code);
// A unit's name.
QString fClrUnitName(int unit);

// The place a new row of the warehouse takes: where items are kept in places (placesHoldItems), the first
// place without places under it that holds items, else the warehouse's root place; none when there is none.
std::optional<IdName> fClrDefaultPlace(int rnCellar, bool placesHoldItems);
// Whether the item is kept in the place.
bool fClrPlaceHoldsItem(int item, int place);
// The shared lists' sources: the items with their group's path (the company bound first), the barcodes with
// their items, the places that hold items, and the purchase kinds (goods, services; the company bound
// twice).
QString fClrItemsSource();
QString fClrBarcodesSource();
QString fClrPlacesSource();
QString fClrPurchaseKindsSource();
// The items' list term under a purchase contract that names goods (only its goods), its values appended.
QString fClrTreatyItemsTerm(int treaty, QVariantList &values);

// A row's detail account of a code among the group kinds: a warehouse by its warehouse code, any other
// account by its detail code; none when there is none.
struct ClrCodedAccount
{
    QVariant key, code, name;
};
std::optional<ClrCodedAccount> fClrRowAccountOfCode(const QString &code, const QList<int> &kinds);

// The receipts of an item in a warehouse an issue row dated date may draw on (Clr.Fun_OpenReceipts).
SqlStatement fClrOpenReceipts(int rnCellar, int item, const QString &date);
// The weighing rows of an item on the counterpart's tickets of the fiscal year (rnFormal 0: tickets without
// one) of the ticket kind base (2 receipts, 4 issues) that no document row has taken; the save holds that
// again under the weighing row's lock.
SqlStatement fClrOpenWeighingRows(const QString &fiscalYear, int item, int rnFormal, int base);

// The year's stock of an item per warehouse and place it is kept in, and in all the user's warehouses (the
// row without a warehouse), in the item's main unit (Clr.Fun_ObjectStock).
struct ClrStockRow
{
    QVariant cellar;
    QString cellarName;
    int place = 0;
    QString quantity;
    bool nonZero = false;
    QString unitName;
};
QList<ClrStockRow> fClrItemStock(int item, const QString &fiscalYear);

// Specials and serials (with weighbridge/Unit_Clr_CellarWeightData's fClrItemHasRowSpecials, the same while
// the company uses specials in documents): whether the item's group gives each row its own specials, and
// whether it has an active serial structure.
bool fClrItemGivesRowSpecials(int item);
bool fClrItemHasSerials(int item);
// Whether the company uses specials in documents.
bool fClrUsesSpecialsInDocuments();
// The barcode picker's condition: one item's barcodes (its key bound after).
QString fClrItemBarcodesCondition();
// The standard descriptions' picker: the warehouse's.
QString fClrStandardDescriptionsCondition();
// The item's name, code and whether its group takes its specials on a single row; none when it is gone.
struct ClrSpecialItem
{
    QString name, code;
    bool singleRow = false;
};
std::optional<ClrSpecialItem> fClrSpecialItem(int item);
// Whether a stored row (drecNo), or a sale row, has specials; whether a stored row, a sale row or the
// user's staging row (its AutoNumber) has serials.
bool fClrRowHasSpecials(int drecNo);
bool fClrSaleRowHasSpecials(int saleRow);
bool fClrRowHasSerials(int drecNo);
bool fClrSaleRowHasSerials(int saleRow);
bool fClrStagingRowHasSerials(int key);
// Unmarks the serials the user marked for a staging row (false when it failed).
bool fClrUnselectStagingSerials(int key);
