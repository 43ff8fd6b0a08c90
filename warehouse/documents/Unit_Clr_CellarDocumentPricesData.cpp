#include "documents/Unit_Clr_CellarDocumentPricesData.h"

#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QSqlQuery>

void pClrPriceStagingRows(int recNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_PriceStagingRows(?)"), {recNo});
}

std::optional<ClrPriceTotals> fClrDocumentPriceTotals(int recNo, int view)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT * FROM Clr.Fun_DocumentPriceTotals(?, ?)"), {recNo, view});
    if (!q.next()) return std::nullopt;
    const auto amount = [&q](const char *field) {
        return Money::fromText(q.value(QLatin1String(field)).toString()).value_or(Money());
    };
    return ClrPriceTotals{amount("TotFactor"),   amount("TotValutaActual"), amount("TotValutaAll"),
                          amount("SumDiscount"), amount("SumAdd"),          amount("SumTot")};
}
