#pragma once

// The reference rates of a service purchase row: what its service cost in the latest earlier priced
// service purchase row (dbo.Fun_Buy_ReferencePrices, read as the user, so documents and amounts the user
// may not see stay out). Shown by the service pricing window beside the row's price.

#include "text/Money.h"

#include <QGroupBox>

#include <optional>

class QLabel;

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
};

// The rates of the stored row drecno of the session's company; a failure throws SqlError.
Rates fRates(int drecno);
} // namespace BuyReferencePrices

// The four reference rates as read-only lines.
class TBuy_ReferencePrices : public QGroupBox
{
    Q_OBJECT

public:
    explicit TBuy_ReferencePrices(QWidget *parent);
    // Fills the lines for the row drecno (0: empties them).
    void pViewValue(int drecno);

    QLabel *Label_LastBuyRate;
    QLabel *Label_LastFinalRate;
    QLabel *Label_LastSurveyRate;
    QLabel *Label_LastValutaRate;
    QLabel *Label_LastNameValuta;
};
