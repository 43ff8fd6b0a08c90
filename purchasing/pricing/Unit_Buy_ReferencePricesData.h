#pragma once

// The data layer of the reference rates of a purchase row (TBuy_ReferencePrices): the rates of its latest
// earlier priced rows, by dbo.Fun_Buy_ReferencePrices or dbo.Fun_Buy_InvoiceReferencePrices, read as the
// user.

#include "text/Money.h"

#include <QString>

#include <optional>

namespace BuyReferencePrices {
struct Rates
{
    // Each empty when there is no earlier priced row, its sum is empty or its quantity 0.
    std::optional<Money> Buy;
    std::optional<Money> Final;
    std::optional<Money> Survey;
    std::optional<Money> Valuta;
    // The currency of the earlier row, given only when the row uses its service's main unit.
    QString NameValuta;
    // Invoice rows only: the latest earlier issue's rate and the sale price declared for the row's unit.
    std::optional<Money> Export;
    std::optional<Money> SalePrice;
    // Invoice rows only: the row's own estimate price row.
    QString SurveyDate;
    std::optional<Money> SurveyTot;
};

// The rates of the stored row drecno of the session's company, a service purchase row or (invoice) a
// purchase invoice row; a failure throws SqlError.
Rates fRates(int drecno, bool invoice = false);
} // namespace BuyReferencePrices
