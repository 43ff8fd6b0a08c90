#include "pricing/Unit_Buy_ReferencePrices.h"

#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

using TradeWidgets::fLabel;

namespace {
QLabel *fShownLabel(QWidget *parent, const char *name)
{
    QLabel *label = fLabel(QString(), parent, name);
    label->setStyleSheet(QStringLiteral("color: blue"));
    return label;
}
} // namespace

TBuy_SurveyPrice::TBuy_SurveyPrice(QWidget *parent) : QGroupBox(QStringLiteral("برآوردي"), parent)
{
    setObjectName(QStringLiteral("GroupBox_Survey"));
    auto *line = new QHBoxLayout(this);
    Label_SurveyDate = fShownLabel(this, "Label_SurveyDate");
    Label_SurveyRate = fShownLabel(this, "Label_SurveyRate");
    Label_SurveyTot = fShownLabel(this, "Label_SurveyTot");
    line->addWidget(fLabel(QStringLiteral("تاریخ :"), this));
    line->addWidget(Label_SurveyDate, 1);
    line->addWidget(fLabel(QStringLiteral("نرخ :"), this));
    line->addWidget(Label_SurveyRate, 1);
    line->addWidget(fLabel(QStringLiteral("مبلغ :"), this));
    line->addWidget(Label_SurveyTot, 1);
}

void TBuy_SurveyPrice::pShow(const QString &date, const std::optional<Money> &tot, const Decimal &qty)
{
    for (QLabel *label : {Label_SurveyDate, Label_SurveyRate, Label_SurveyTot})
        label->clear();
    if (!tot) return;
    Label_SurveyDate->setText(date);
    Label_SurveyTot->setText(fFormatNumber(*tot));
    Label_SurveyRate->setText(qty.isZero() ? QStringLiteral("0")
                                           : fFormatNumber((Exact(*tot) / Exact(qty)).convert(3)));
}

TBuy_ReferencePrices::TBuy_ReferencePrices(QWidget *parent, bool invoice)
    : QGroupBox(QStringLiteral("آخرين نرخ ها"), parent), vInvoice(invoice)
{
    setObjectName(QStringLiteral("GroupBox_ReferencePrices"));
    auto *grid = new QGridLayout(this);
    Label_LastBuyRate = fShownLabel(this, "Label_LastBuyRate");
    Label_LastFinalRate = fShownLabel(this, "Label_LastFinalRate");
    Label_LastSurveyRate = fShownLabel(this, "Label_LastSurveyRate");
    Label_LastValutaRate = fShownLabel(this, "Label_LastValutaRate");
    Label_LastNameValuta = fShownLabel(this, "Label_LastNameValuta");
    grid->addWidget(fLabel(QStringLiteral("في خريد :"), this), 0, 0);
    grid->addWidget(Label_LastBuyRate, 0, 1);
    grid->addWidget(fLabel(QStringLiteral("في نهايي :"), this), 0, 2);
    grid->addWidget(Label_LastFinalRate, 0, 3);
    grid->addWidget(fLabel(QStringLiteral("برآوردي :"), this), 1, 0);
    grid->addWidget(Label_LastSurveyRate, 1, 1);
    grid->addWidget(fLabel(QStringLiteral("في  ارزي خريد :"), this), 1, 2);
    grid->addWidget(Label_LastValutaRate, 1, 3);
    grid->addWidget(Label_LastNameValuta, 1, 4);
    if (!invoice) return;
    Label_LastExportRate = fShownLabel(this, "Label_LastExportRate");
    Label_SalePrice = fShownLabel(this, "Label_SalePrice");
    grid->addWidget(fLabel(QStringLiteral("خروج :"), this), 2, 0);
    grid->addWidget(Label_LastExportRate, 2, 1);
    grid->addWidget(fLabel(QStringLiteral("اعلاميه قيمت فروش :"), this), 2, 2);
    grid->addWidget(Label_SalePrice, 2, 3);
}

BuyReferencePrices::Rates TBuy_ReferencePrices::pViewValue(int drecno)
{
    BuyReferencePrices::Rates rates;
    if (drecno != 0) rates = BuyReferencePrices::fRates(drecno, vInvoice);
    const auto show = [](QLabel *label, const std::optional<Money> &value) {
        if (label) label->setText(value ? fFormatNumber(*value) : QString());
    };
    show(Label_LastBuyRate, rates.Buy);
    show(Label_LastFinalRate, rates.Final);
    show(Label_LastSurveyRate, rates.Survey);
    show(Label_LastValutaRate, rates.Valuta);
    show(Label_LastExportRate, rates.Export);
    show(Label_SalePrice, rates.SalePrice);
    Label_LastNameValuta->setText(rates.NameValuta);
    return rates;
}
