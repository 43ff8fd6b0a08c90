#pragma once

// The data layer of the module's shared routines (Unit_Clr_Functions): the pick lists' conditions over the
// users' warehouse rights and the items kept in physical places, the conditions the module's windows share,
// and the reads of a document kind's name, a warehouse's period-end document and root place and the
// specials setting. Unit_Clr_Functions.h includes it, so its callers reach these through it. Each read
// throws SqlError, or answers as it says.

#include <QString>
#include <QVariantList>
#include <optional>

// The condition (" AND ...", over the warehouse table's own columns) that keeps a pick list of
// Tbl_Clr_DefineCellar to the warehouses the session's user holds the right for; its value is appended to
// values.
QString fUserCellarsCondition(const QString &right, QVariantList &values);

// The condition that keeps a pick list to its table's active rows.
QString fClrActiveRowsCondition();
// The condition that keeps a pick list of detail accounts to the kinds a document names as counterpart.
QString fClrCounterpartsCondition();
// The condition that keeps a pick list of physical places to one warehouse's (its key bound after).
QString fClrCellarPlacesCondition();

// Whether the company has a warehouse, and whether the session's user holds a right for any (both, when
// the server gave no row: then nothing is lacking to say).
struct ClrCellarsPresence
{
    bool defined = false;
    bool reachable = false;
};
ClrCellarsPresence fClrCellarsPresence();
// The key of the company's warehouse of that code, which the server gives only when the session's user
// holds the right for it (a refusal throws SqlError); none for an unknown code.
std::optional<int> fClrCellarWithRight(const QString &code, const QString &right);

// The conditions below keep a pick list's items (the column `field` holds an item's key) to the items kept
// in physical places. A place's code begins with the code of its warehouse (the warehouse's own root place)
// over the first ClrLenCellar characters. The values they compare with are appended to values.

// Items kept in any place of the warehouse of that code; empty (no restriction) for an empty code.
QString fPhysicalPlaceFilter(const QString &field, const QString &cellarCode, QVariantList &values);
// Items kept in one place (with UpdateReplication on), or in every place under the same warehouse code as
// that place (off); a key that is not a number ("%%") gives no restriction, an empty key or 0 lets no item
// pass.
QString fPhysicalPlaceRecNoFilter(const QString &field, const QString &place, QVariantList &values);

// The name of a document kind: the warehouse kind's NameKind, else the sale form's name of that index,
// else empty.
QString fDocumentKindName(int kind);
// Whether the warehouse has its period-end document (kind 1160) in the session's fiscal year.
bool fHasClosingDocument(int rnCellar);
// The warehouse's root physical place (its own), 0 when it has none.
int fFirstPhysicalPlace(int rnCellar);
// Whether the company keeps item specials (the system setting ClrObjectSpecial).
bool fClrObjectSpecial();
