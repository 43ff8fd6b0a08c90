#pragma once

// The data layer of the purchase price declarations (TForm_Clr_ObjectBuyDeclaration): each declaration is
// saved, stepped and deleted by the server (Clr.SP_SaveBuyDeclaration with the record version,
// Clr.SP_SetBuyDeclarationStatus, Clr.Fun_BuyDeclarationLocked), which resolves typed and imported rows
// (Clr.Fun_BuyDeclarationSheetRows). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The fiscal year's declarations, each with the version its save sends back; with a filter of the shared
// filter window, those with a row it takes.
SqlStatement fClrBuyDeclarationRows(const SqlStatement &filter);
// A declaration's rows with what the grid shows; LastRate is the item's price in the newest other
// declaration row dated on or before this declaration's start, whatever its status, unit or seller.
SqlStatement fClrBuyDeclarationLines(int recNo);
// The declarations' printed rows.
SqlStatement fClrBuyDeclarationPrintRows(const QStringList &keys);
// The rows resolved by the server, each with its fields (names in lower case).
QList<QVariantMap> fClrResolveBuyDeclarationRows(const QJsonArray &rows, const QString &start);
// The inventory kinds by code.
KeyNames fClrBuyDeclarationKinds();
// The last sale price of an item or service in a unit today, and an item's technical code.
QString fClrLastSalePrice(int kind, int object, int unit);
QString fClrTechnicalSpecs(int object);
// The pickers' statements: the active services, the persons' and companies' detail groups, the active
// items of a kind's code (empty: all).
SqlStatement fClrActiveServicePicks();
SqlStatement fClrPersonGroupPicks();
SqlStatement fClrActiveItemPicks(const QString &kind);
// An item's key by its code; 0 when none. Does not throw.
int fClrItemByCode(const QString &code);
// True when the company keeps item specials. Does not throw.
bool fClrKeepsItemSpecials();
// Why the declaration may not be edited; empty when it may. Does not throw.
QString fClrBuyDeclarationLocked(int recNo);
// True when another declaration of the year has the number; false also when the check could not be made.
bool fClrBuyDeclarationNumberHeld(int number, int recNo);
// Saves a declaration (0: a new one; number 0: the next) read at version with its rows; its key.
int fClrSaveBuyDeclaration(int recNo, int number, const QString &start, const QString &des,
                           const QJsonArray &rows, const QVariant &version);
void pClrDeleteBuyDeclaration(int recNo);
// Steps a declaration (confirm, reconfirm, disprove, resume, copy) today; the declaration to show.
int fClrStepBuyDeclaration(int recNo, const QString &action, int shown);
