#pragma once

// The statements of the stock card (TForm_Clr_CardexPrice): its rows, totals, reservations, serials and
// proof are the server's functions (Clr.Fun_CardexPrice, Clr.Fun_CardexValue and their kin), the rounding's
// correction Clr.SP_CardexRound. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace CardexPriceData {
// Whether any item carries serials (the serial filter shows then).
bool fHasSerials();
// The document of a document row.
int fRowDocument(int row);
// An item by its code: key, name, pricing method, second unit (0 none), inventory kind's name, pricing
// method's name (no row when none).
QSqlQuery fItemByCode(const QString &code);
// A warehouse by its code: key, name, its kinds' names (no row when none).
QSqlQuery fCellarByCode(const QString &code);
// A physical place's code and name.
QSqlQuery fPhysicalPlace(int place);
QString fItemCode(int item);
QString fCellarCode(int cellar);
// An item's main and second units' names.
QSqlQuery fItemUnits(int item);
// The pickers' sources: the warehouses the user may view; the items moved this fiscal year (in the
// warehouse and place, 0 for any), one line per barcode, leaving out rows the user may not view; the
// warehouse's places that hold items.
SqlStatement fCellarList();
SqlStatement fObjectList(int cellar, int physical);
SqlStatement fPhysicalList(int cellar);
// The card's rows: by money (with each row's serial when asked) or by quantity.
SqlStatement fMoneyCard(int item, int cellar, const QString &start, const QString &end, bool opening,
                        bool closing, bool valuta, bool analysis, bool layers, const QString &serial,
                        bool rowSerials);
SqlStatement fValueCard(int item, int cellar, int physical, const QString &start, const QString &end,
                        bool opening, bool closing, const QString &serial);
// The totals panel of the rows the card lists.
SqlStatement fTotals(int item, int cellar, int physical, const QString &start, const QString &end, bool money,
                     const QString &serial, bool opening, bool closing);
// The card's rows whose quantity left is none but their amount some; the correction of each (number,
// date, amount before, after as texts) in one statement.
int fRoundCandidates(const SqlStatement &card);
QSqlQuery fRound(int item, int cellar, const QString &start, const QString &end);
// A moving-average issue row's proof (the item's name bound first), and how many rows it has.
SqlStatement fProof(int item, int cellar, const QString &start, const QString &end, const QVariant &row);
int fRowCount(const SqlStatement &statement);
// The serials of an item; whether the item has the serial.
SqlStatement fSerials(int item);
bool fSerialExists(int item, const QString &serial);
// The reservations of the card's rows; their totals against the quantity left (left, reserved, free).
SqlStatement fReserved(int item, int cellar, const QString &start, const QString &end, const QString &serial);
QSqlQuery fReservedTotals(const SqlStatement &reserved, const QString &left);
// The card's rows for its prints, with the heads (item code and name, dates, warehouse, units) bound first.
SqlStatement fPrintRows(const SqlStatement &card, const QVariantList &heads);
} // namespace CardexPriceData
