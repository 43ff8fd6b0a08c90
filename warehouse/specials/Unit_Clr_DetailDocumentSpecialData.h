#pragma once

// The data layer of a document row's special values (TForm_Clr_DetailDocumentSpecial): the user's scratch
// sets of the row's item (Clr.Tbl_DetailTempSpecial, each set's values in Clr.Tbl_DetailTempSpecialAndValue),
// the item group's specials, and the server functions that fetch, list and attach the sets. A set belongs to
// its caller by the caller's tag (1 a warehouse staging row, 2 a sale row, 3 a weighing ticket row, 4 a count
// sheet row, 5 and 6 a daily work report's product and consumption rows) and that caller's link of the row
// (link). Every call throws SqlError unless it says otherwise; those that say they do not leave the server's
// text in fLastSqlError().

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

// A per-row special of the item's group, in its order.
struct ClrRowSpecial
{
    int recNo = 0;
    QString name;
    int kind = 0;
    QString formula;
    bool compulsory = false;
    bool controlStock = false;
    bool barcode = false;
    bool autoInc = false;
};

// The item's group (0 when none) and a warehouse's title. They do not throw.
int fClrRowItemGroup(int rnObject);
QString fClrRowCellarName(int rnCellar);
// Whether the sale form takes a variant the warehouse holds (a sale or return invoice's). Does not throw.
bool fClrSaleFormIssues(int indexKind);
// Drops the user's sets of the item left from earlier windows: those of a sale row (tag 2) or a staging row
// (tag 1) that is gone, and those never attached. They do not throw.
void pClrDropLeftSaleSets(int rnObject);
void pClrDropLeftSets(int rnObject);
// Drops the user's count-sheet sets of the item (tag 4). Does not throw.
void pClrDropCountSets(int rnObject);
// Whether the user has sets linked to the caller's row. Does not throw.
bool fClrRowHasSets(int tagSystem, int link);
// The stored set of the caller's stored row (stored), empty when none. Does not throw.
QString fClrStoredRowSet(int tagSystem, int stored, int rnObject);
// Copies the stored set (its RecNo) into one new set of the user's, attached to the caller's row, in one
// transaction.
void pClrCopyStoredSet(int tagSystem, int rnGroup, int rnObject, int rnCellar, int link, int storedSet);
// The number of the user's sets attached to the caller's row. Does not throw.
int fClrAttachedSets(int tagSystem, int link);
// A stored row's sets fetched into the user's (Clr.SP_FetchSpecial), and the variants in stock listed to
// pick from (Clr.SP_SearchSpecial: saleSide 2 for a sale row, else 1).
void pClrFetchRowSets(int link, int stored, int rnObject, int rnCellar);
void pClrListVariants(int link, int stored, int rnObject, int rnCellar, int indexDoc, int recNoAdvert,
                      const QString &fiscalYear, int saleSide);
// The group's per-row specials (all, or those shown on receipts), and its fixed specials' titles with the
// item's values.
QList<ClrRowSpecial> fClrRowSpecials(int rnGroup, bool all);
QList<QPair<QString, QString>> fClrFixedSpecialValues(int rnObject, int rnGroup);
// The user's sets of the item not attached yet or attached to the caller's row, in their order: AutoNumber,
// Row, Selected, Value, RefDRecNo, then SpecialValue1… for the specials given.
SqlStatement fClrRowSetsGrid(int tagSystem, const QList<int> &specials, int rnObject, int link);
// Whether an issue of the fiscal year took the receipt's variant (its attribute text). Does not throw.
bool fClrVariantIssued(int rnObject, const QString &serial, const QString &fiscalYear);
// Whether a barcode special's value is held by another stored row's set of the group (than the stored row)
// or by another of the users' sets (than changing). Does not throw.
bool fClrBarcodeValueHeld(int rnGroup, int special, const QString &value, int stored, int changing);
// A new set of the user's, not attached, numbered after the item's last; its AutoNumber.
int fClrAddRowSet(int tagSystem, int rnGroup, int rnObject, int rnCellar);
// A set's value of a special, written or replaced.
void pClrPutSetValue(int set, int special, const QString &value);
// Adds one set per entry of sets (each the values of the specials, in their order) in one transaction;
// false, and nothing added, when a value of the barcode special is held already in the group.
bool fClrAddRangeSets(int tagSystem, int rnGroup, int rnObject, int rnCellar, const QList<int> &specials,
                      const QList<QVariantList> &sets, int barcodeSpecial);
// The next number of a barcode special's range in the group: one more than the largest its stored and
// scratch sets carry. Does not throw.
QString fClrNextRangeNumber(int rnGroup, int special);
// Drops one set of the user's; the user's sets of the item not attached or attached to the caller's row.
// They do not throw.
void pClrDropRowSet(int set);
void pClrDropRowSets(int tagSystem, int rnObject, int link);
// Ticks the set (or unticks it) and unticks the user's other sets of the item. Does not throw.
void pClrTickOnlySet(int tagSystem, int set, int rnObject, int link);
// Ticks or unticks each of the user's sets given. Does not throw.
void pClrToggleSets(const QVariantList &sets);
// Attaches the ticked sets to the caller's row and returns the row's attribute text: a count sheet's row
// by its tag and count (Clr.SP_PostCountSpecial), the others by Clr.SP_PostDocumentSpecial.
QString fClrAttachSets(int tagSystem, int countHeader, int countNo, int link, int rnObject);
// Drops the user's sets of the item never attached, and the user's sets linked to the caller's row (by the
// link column of tagSystem). They do not throw.
void pClrDropUnattachedSets(int tagSystem, int rnObject);
void pClrDropLinkedSets(int tagSystem, int link);
