#include "pricing/Unit_Buy_ReferencePrices.h"

#include "data/Unit_Sql.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QSqlQuery>

using TradeWidgets::fLabel;

namespace BuyReferencePrices {
Rates fRates(int drecno)
{
    Rates rates;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT BuyRate, FinalRate, SurveyRate, ValutaRate, NameValuta"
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
    return rates;
}
} // namespace BuyReferencePrices

TBuy_ReferencePrices::TBuy_ReferencePrices(QWidget *parent)
    : QGroupBox(QStringLiteral("آخرين نرخ ها"), parent)
{
    setObjectName(QStringLiteral("GroupBox_ReferencePrices"));
    auto *grid = new QGridLayout(this);
    const auto shown = [this](const char *name) {
        QLabel *label = fLabel(QString(), this, name);
        label->setStyleSheet(QStringLiteral("color: blue"));
        return label;
    };
    Label_LastBuyRate = shown("Label_LastBuyRate");
    Label_LastFinalRate = shown("Label_LastFinalRate");
    Label_LastSurveyRate = shown("Label_LastSurveyRate");
    Label_LastValutaRate = shown("Label_LastValutaRate");
    Label_LastNameValuta = shown("Label_LastNameValuta");
    grid->addWidget(fLabel(QStringLiteral("في خريد :"), this), 0, 0);
    grid->addWidget(Label_LastBuyRate, 0, 1);
    grid->addWidget(fLabel(QStringLiteral("في نهايي :"), this), 0, 2);
    grid->addWidget(Label_LastFinalRate, 0, 3);
    grid->addWidget(fLabel(QStringLiteral("برآوردي :"), this), 1, 0);
    grid->addWidget(Label_LastSurveyRate, 1, 1);
    grid->addWidget(fLabel(QStringLiteral("في  ارزي خريد :"), this), 1, 2);
    grid->addWidget(Label_LastValutaRate, 1, 3);
    grid->addWidget(Label_LastNameValuta, 1, 4);
}

void TBuy_ReferencePrices::pViewValue(int drecno)
{
    BuyReferencePrices::Rates rates;
    if (drecno != 0) rates = BuyReferencePrices::fRates(drecno);
    const auto show = [](QLabel *label, const std::optional<Money> &value) {
        label->setText(value ? fFormatNumber(*value) : QString());
    };
    show(Label_LastBuyRate, rates.Buy);
    show(Label_LastFinalRate, rates.Final);
    show(Label_LastSurveyRate, rates.Survey);
    show(Label_LastValutaRate, rates.Valuta);
    Label_LastNameValuta->setText(rates.NameValuta);
}
