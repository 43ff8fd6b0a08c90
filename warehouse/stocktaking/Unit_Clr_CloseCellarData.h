#pragma once

// The data layer of the year's closing and opening documents of warehouses (TForm_Clr_CloseCellar, kind
// 1160 closing, 1001 opening): the server issues and deletes them per warehouse (dbo.SP_Clr_CloseYear,
// dbo.SP_Clr_OpenYear, dbo.SP_Clr_DeleteYearDocument). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The warehouses with their state: for the closing, those of an inventory kind's key; for the opening,
// all of them.
SqlStatement fClrClosingCellars(int kind);
SqlStatement fClrOpeningCellars();
// The inventory kinds by code.
SqlStatement fClrClosingKinds();
// The year's balances of a warehouse's items: of positive balance (sign 1), of negative (2), or all (0).
SqlStatement fClrCellarYearBalances(int cellar, int sign);
// A warehouse's closing state (3: its document issued), and that document's key. They do not throw.
QString fClrClosingState(const QString &codeCellar);
int fClrClosingDocument(const QString &codeCellar);
// A warehouse's title. Does not throw.
QString fClrCellarName(int cellar);
void pClrCloseYear(int cellar);
void pClrOpenYear(int cellar, bool noBase);
void pClrDeleteYearDocument(int kind, int cellar);
