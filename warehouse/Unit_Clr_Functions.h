#pragma once

// Shared routines of the warehouse module for the windows of every module that pick or name a warehouse.
// The users' warehouse rights (Tbl_Clr_PermissionCellar) are the server's to decide: a pick list asks the
// server for the warehouses the session's user may use, and a warehouse typed by its code is checked by the
// server again, so typing gets no further than picking. Rights: "ViewDocument", "InsertDocument",
// "ConfValue", "NotConfValue", "Pricing", "Del_Pricing", "Show_Pricing", or "Any" for any row of the user.

#include <QString>
#include <QVariantList>

// The condition (" AND ...", over the warehouse table's own columns) that keeps a pick list of
// Tbl_Clr_DefineCellar to the warehouses the session's user holds the right for; its value is appended to
// values.
QString fUserCellarsCondition(const QString &right, QVariantList &values);

// The key of the company's warehouse of that code when the session's user holds the right for it; else 0,
// with the message shown (an unknown code, or the server's refusal).
int fCellarByCode(const QString &code, const QString &right);
