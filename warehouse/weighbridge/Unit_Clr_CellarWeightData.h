#pragma once

// The reads of the weighing tickets' window (TForm_Clr_CellarWeight), and its clearing of the row sets it
// gave; the tickets' writes are WeightData's. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

// The fiscal year's tickets with the captions of the list and the ticket's carriage row, each with the
// version its save sends back, a search's condition at %1 (its values after the company and the year).
QString fClrWeightListSql();
// A stored ticket's rows in the kilogram unit, the ticket's key bound.
QString fClrWeightRowsSql();
// The warehouse documents made from a ticket row, the company and the row bound.
QString fClrWeightCellarDocumentsSql();
// The search's condition on the tickets' rows and carriage, the filter's at %1 (the company and the year
// first).
QString fClrWeightSearchSql();
// The kilogram unit's name.
QString fClrKiloName();
// Clears the user's row sets of tickets, all or one row's (its link).
void pClrDropWeightRowSpecials();
void pClrDropWeightRowSpecials(const QVariant &link);
// An active party of the kinds a ticket takes by its code: key, name (no row when none).
QSqlQuery fClrWeightFormal(const QString &code);
// An active item kept in a storage place by its exact code, or name: key, code, name, main unit, second
// unit (0 none), ratio (no row when none).
QSqlQuery fClrWeighedItem(bool byName, const QString &text);
// The item's first barcode in the weighing unit: key, barcode.
QSqlQuery fClrKiloBarcode(const QVariant &item, const QString &kiloName);
// Whether the item's group gives its rows sets (while documents use them); whether a stored row has any;
// whether the item's group takes one set in single-row mode; whether the company picks items by their sets.
bool fClrItemHasRowSpecials(int item);
bool fClrWeightRowHasSpecials(int row);
bool fClrSingleRowSpecials(int item);
bool fClrObjectSpecialsOn();
// The base pickers' conditions: confirmed request rows with something left, dated by the ticket's date,
// not delivered without a weighing (the party's own when given, 0 for any); sale remittance rows of the
// session's kinds likewise (the party's code, empty for any).
SqlStatement fClrWeightRequestCondition(const QString &date, int formal);
SqlStatement fClrWeightSaleCondition(const QString &formalCode);
// Whether the sales module's weighing view is there; the company's sale delivery mode.
bool fClrSaleWeighing();
int fClrSaleDelivery();
// The base row (a sale row for base 3, else a goods request row): number, date, quantity, unit, quantity
// in kilograms, what stored tickets weighed of it.
QSqlQuery fClrWeightBaseRow(int base, int advert);
// One line per ticket row of the tickets (and, for the base layout, per warehouse document row made from
// it).
SqlStatement fClrWeightPrintRows(bool base, const QList<qint64> &tickets);
// The ticket's party pick list: the active persons' and companies' detail accounts that have a code.
QString fClrWeighedPartiesCondition();
// The search's counterparts: the active detail accounts of the kinds a document names that have a code.
QString fClrWeighingCounterpartsCondition();
