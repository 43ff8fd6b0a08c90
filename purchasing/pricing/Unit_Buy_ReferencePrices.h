#pragma once

// The reference rates of a purchase row: what its service cost in the latest earlier priced service
// purchase row (dbo.Fun_Buy_ReferencePrices), or what a purchase invoice row's item cost in the latest
// earlier priced purchase and issue, with its sale price declaration (dbo.Fun_Buy_InvoiceReferencePrices);
// read as the user, so documents and amounts the user may not see stay out. Shown by the pricing windows
// beside the row's price, with the row's own estimate.

#include "pricing/Unit_Buy_ReferencePricesData.h"

#include <QGroupBox>

class QLabel;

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
