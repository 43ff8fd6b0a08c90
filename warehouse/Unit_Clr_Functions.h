#pragma once

// Shared routines of the warehouse module for the windows of every module that pick or name a warehouse.
// The users' warehouse rights (Tbl_Clr_PermissionCellar) are the server's to decide: a pick list asks the
// server for the warehouses the session's user may use, and a warehouse typed by its code is checked by the
// server again, so typing gets no further than picking. Rights: "ViewDocument", "InsertDocument",
// "ConfValue", "NotConfValue", "Pricing", "Del_Pricing", "Show_Pricing", or "Any" for any row of the user.

#include <QString>
#include <QVariantList>

class TForm_MultiList;

// The corrective pricing: the corrected view of a document's prices and the proof of an issue's corrected
// amount on the money stock card.
constexpr int CorrectivePricingRight = 1358;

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

// Why a pick list of the company's warehouses comes back empty, in the words of the window that mends it:
// no warehouse defined, or none the session's user holds a right for. Empty when neither holds (the
// caller's own conditions emptied the list). Every warehouse picker shows it (pRegisterWarehouseModule).
QString fCellarsEmptyReason();

// The key of the company's warehouse of that code when the session's user holds the right for it; else 0,
// with the message shown (an unknown code, or the server's refusal).
int fCellarByCode(const QString &code, const QString &right);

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
// The columns of an item pick list (code, technical code, title, the inventory kind's NameKind when asked,
// the specials' description where the company keeps specials) and its width, which it returns.
int fItemPickColumns(TForm_MultiList &list, bool withKind);
