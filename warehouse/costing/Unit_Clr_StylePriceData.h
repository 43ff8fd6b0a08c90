#pragma once

// The data layer of the items' costing methods (TForm_Clr_StylePrice). The server holds which item keeps
// its method (Clr.Fun_StylePriceBlocks, Clr.SP_SetStylePrice). Every call throws SqlError unless it says
// otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>

// The inventory kinds by code.
KeyNames fClrStylePriceKinds();
// The items of a kind's code (empty: all) with their kind, method and standard mark, the methods and the
// mark captioned as the window names them.
SqlStatement fClrStylePriceRows(const QStringList &styles, const QString &standard, const QString &kind);
// The server's lines for the items that keep their method; empty when every item may change.
QStringList fClrStylePriceBlocks(const QList<int> &items);
// Sets the items' method (1-3) and standard mark; returns the lines of the items left as they were.
QStringList fClrSetStylePrice(const QList<int> &items, int style, bool standard);
