#include "pricing/Unit_Buy_ReferencePricesData.h"

#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace BuyReferencePrices {
Rates fRates(int drecno, bool invoice)
{
    Rates rates;
    QSqlQuery q = fOpenQuery(
        invoice
            ? QStringLiteral("SELECT BuyRate, FinalRate, SurveyRate, ValutaRate, NameValuta, ExportRate,"
                             " SalePrice, SurveyDate, SurveyTot FROM dbo.Fun_Buy_InvoiceReferencePrices(?)")
            : QStringLiteral("SELECT BuyRate, FinalRate, SurveyRate, ValutaRate, NameValuta"
                             " FROM dbo.Fun_Buy_ReferencePrices(?)"),
        {drecno});
    if (!q.next()) return rates;
    const auto rate = [&q](int column) -> std::optional<Money> {
        if (q.value(column).isNull()) return std::nullopt;
        return Money::fromText(q.value(column).toString());
    };
    rates.Buy = rate(0);
    rates.Final = rate(1);
    rates.Survey = rate(2);
    rates.Valuta = rate(3);
    rates.NameValuta = q.value(4).toString();
    if (invoice) {
        rates.Export = rate(5);
        rates.SalePrice = rate(6);
        rates.SurveyDate = q.value(7).toString();
        rates.SurveyTot = rate(8);
    }
    return rates;
}
} // namespace BuyReferencePrices
