#pragma once

// The reference rates of a purchase row: what its service cost in the latest earlier priced service
// purchase row (dbo.Fun_Buy_ReferencePrices), or what a purchase invoice row's item cost in the latest
// earlier priced purchase and issue, with its sale price declaration (dbo.Fun_Buy_InvoiceReferencePrices);
// read as the user, so documents and amounts the user may not see stay out. Shown by the pricing windows
// beside the row's price, with the row's own estimate.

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

// The row's own estimate ("برآوردي"): its date, rate over the row's quantity and amount, read only.
class TBuy_SurveyPrice : public QGroupBox
{
    Q_OBJECT

public:
    explicit TBuy_SurveyPrice(QWidget *parent);
    // Shows the estimate of amount tot dated date over quantity qty; none empties the lines.
    void pShow(const QString &date, const std::optional<Money> &tot, const Decimal &qty);

    QLabel *Label_SurveyDate;
    QLabel *Label_SurveyRate;
    QLabel *Label_SurveyTot;
};

// The reference rates as read-only lines: four for a service purchase row, six for an invoice row.
class TBuy_ReferencePrices : public QGroupBox
{
    Q_OBJECT

public:
    explicit TBuy_ReferencePrices(QWidget *parent, bool invoice = false);
    // Fills the lines for the row drecno (0: empties them); an invoice row's rates also carry its estimate.
    BuyReferencePrices::Rates pViewValue(int drecno);

    QLabel *Label_LastBuyRate;
    QLabel *Label_LastFinalRate;
    QLabel *Label_LastSurveyRate;
    QLabel *Label_LastValutaRate;
    QLabel *Label_LastNameValuta;
    QLabel *Label_LastExportRate = nullptr;
    QLabel *Label_SalePrice = nullptr;

private:
    bool vInvoice;
};
