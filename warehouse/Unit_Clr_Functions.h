#pragma once

// Shared routines of the warehouse module for the windows of every module that pick or name a warehouse.
// The users' warehouse rights (Tbl_Clr_PermissionCellar) are the server's to decide: a pick list asks the
// server for the warehouses the session's user may use, and a warehouse typed by its code is checked by the
// server again, so typing gets no further than picking. Rights: "ViewDocument", "InsertDocument",
// "ConfValue", "NotConfValue", "Pricing", "Del_Pricing", "Show_Pricing", or "Any" for any row of the user.
// The pick lists' conditions and the reads are in the twin, Unit_Clr_FunctionsData.

#include "Unit_Clr_FunctionsData.h"

#include <QString>
#include <QVariantList>

class TForm_MultiList;

// The corrective pricing: the corrected view of a document's prices and the proof of an issue's corrected
// amount on the money stock card.
constexpr int CorrectivePricingRight = 1358;

// Why a pick list of the company's warehouses comes back empty, in the words of the window that mends it:
// no warehouse defined, or none the session's user holds a right for. Empty when neither holds (the
// caller's own conditions emptied the list). Every warehouse picker shows it (pRegisterWarehouseModule).
QString fCellarsEmptyReason();

// The key of the company's warehouse of that code when the session's user holds the right for it; else 0,
// with the message shown (an unknown code, or the server's refusal).
int fCellarByCode(const QString &code, const QString &right);

// The columns of an item pick list (code, technical code, title, the inventory kind's NameKind when asked,
// the specials' description where the company keeps specials) and its width, which it returns.
int fItemPickColumns(TForm_MultiList &list, bool withKind);
