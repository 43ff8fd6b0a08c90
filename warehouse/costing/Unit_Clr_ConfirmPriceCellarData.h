#pragma once

// The data layer of the pricing launchers (TForm_Clr_ConfirmPriceCellar): the items and warehouses to
// price or confirm, the server's checks before a run, the transfers' items and the year's carry-over. The
// runs themselves are the pricing unit's (costing/Unit_Clr_PricingData) and the quantity confirmation the
// price unit's (PriceData::fConfirmValue). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

// The launcher's rows: per warehouse and item to price (Clr.Fun_PricingItems, standard or actual, of
// products and a station), or per warehouse the user may confirm or take back in, the kinds with
// documents of the year (the kind in RNObject); both with an unticked Election.
SqlStatement fClrPricingItemRows(bool actual, bool products, int station);
SqlStatement fClrQuantityKindRows();
// The warehouses of those rows, unticked, in code order.
SqlStatement fClrPricingCellarRows(bool quantities, bool actual, bool products, int station);
// The last year's closing values carried to this year's opening, for the warehouses.
void pClrTransferPriceFromLastYear(const QString &start, const QString &lastYear, const QStringList &cellars);
// The warehouses and items of the transfers confirmed but not valued up to the date.
QSet<QPair<int, int>> fClrPricingTransfers(const QString &date);
// The refusal of the user's pricing (or take-back) rights in the warehouses; null when there is none.
QString fClrPricingCellarRefusal(const QStringList &cellars, bool takeBack);
// The server's checks before a run over the warehouses' and items' arrays; empty when it may run.
QString fClrPricingChecks(const QString &cellars, const QString &objects, const QString &date, bool actual,
                          bool takeBack, bool products);
// The documents without their price that the checks name.
SqlStatement fClrUnpricedRows(const QString &cellars, const QString &objects, const QString &date);
// The dates of the system's count documents from the date on in the warehouses; empty when none. Does not
// throw.
QString fClrCountDocumentDates(const QString &date, const QStringList &cellars);
