#pragma once

// The reads of a contractor's products and consumptions (TForm_Clr_DocumentProductAndUse); their issue is
// FormulaData::fIssueContractor. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace ProductAndUseData {
// The warehouse invoice's kind; its contractor's warehouse (the one whose CodeCellarage is the code of the
// rows' detail account, among those the user may issue into; 0 when none); its rows (DRecNo, row, service,
// making method, quantity as text) in order.
int fInvoiceKind(int invoice);
int fContractorCellar(int invoice);
QSqlQuery fInvoiceRows(int invoice);
// The active warehouses the user may issue into that hold a kind the product receipts take (any, where
// their settings list none), but those closed for the year (key, "code - name").
KeyNames fProductCellars();
QString fCellarName(int cellar);
// What the company keeps at the warehouse, in both units, from the documents of every year (code, name,
// unit, quantity, second unit, its quantity).
QSqlQuery fContractorStock(int cellar);
// The receipts' rows issued for the invoice's rows (keys as an integer[] text) of its kind (DRecNo, number,
// invoice row, code, quantity, warehouse, text, attribute), and a receipt row's consumptions (code, name,
// unit, quantity, text, item, attribute).
QSqlQuery fIssuedProducts(int kind, const QString &keys);
QSqlQuery fIssuedConsumptions(const QVariant &product);
// An item by its code: key, name, main unit and its name, second unit and its name (no row when none).
QSqlQuery fItemByCode(const QString &code);
// An item's key by its code (empty when none).
QString fItemKey(const QVariant &code);
// The item picker's source: the active items whose code begins with a kind the products' (or the
// consumptions') documents list, each with its product trees' making methods when asked.
SqlStatement fItemPickSource(bool methods, bool products);
// The invoice row picker's source over the rows given (row, key, service, quantity in step).
SqlStatement fInvoiceRowPickSource(const QList<int> &lines, const QList<int> &keys,
                                   const QList<int> &services, const QStringList &values);
// A quantity in the item's second unit (itself when in it), rounded to 3 places; empty when it has none.
QString fSecondValue(int unit, const QString &value, int object);
// A weight item's main quantity grossed up by the loss percent, exact to 4 places; empty when its main
// unit is no weight.
QString fGrossWeight(int unit, const QString &value, const QString &loss, const QVariant &object);
bool fIsWeightUnit(const QVariant &unit);
// The counting prints' fields over the products' rows (a JSON text, then the company bound): the product's
// quantity stands for each count; the stock is its item's in its warehouse, from the documents of every
// year (none without a warehouse).
QString fProductsSource();
// Those rows for the prints, in order.
SqlStatement fProductPrintRows(const QString &products);
} // namespace ProductAndUseData
