#include "trade/Unit_Sal_TradeFigures.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_Numbers.h"

#include <QGridLayout>
#include <QLabel>

#include <tuple>

namespace {
QString fQtyText(const Money &qty)
{
    return qty == Money() ? QStringLiteral("0") : fFormatNumber(qty);
}

// A label's caption as a link: a click refreshes or shows a figure.
QString fLinkCaption(const QString &caption)
{
    return QStringLiteral("<a href=\"#\">%1</a>").arg(caption);
}
} // namespace

TradeStockFigures fStockFigures(const QList<TradeCellarStock> &stock, int cellar, const QString &unitName)
{
    TradeStockFigures f;
    for (const TradeCellarStock &s : stock) {
        f.company += s.onHand;
        if (cellar == 0 || s.cellar == cellar) {
            if (cellar != 0) f.cellar += s.onHand;
            f.reserved += s.reserved;
        } else if (s.cellar != 0 && Exact(s.onHand).convert(0) != Money()) {
            f.others << QStringLiteral("%1: %2 %3").arg(s.name, fQtyText(s.onHand), unitName).trimmed();
        }
    }
    if (cellar == 0) f.cellar = f.company;
    f.saleable = f.cellar - f.reserved;
    return f;
}

TSal_TradeFigures::TSal_TradeFigures(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel_Stock"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    const auto add = [&](const char *name, const QString &caption, bool refresh) {
        auto *label = new QLabel(refresh ? fLinkCaption(caption) : caption, this);
        auto *edit = new TMyEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setMaximumWidth(110);
        grid->addWidget(label, 0, column++);
        grid->addWidget(edit, 0, column++);
        if (refresh) connect(label, &QLabel::linkActivated, this, [this] { Q_EMIT refreshAsked(); });
        return std::pair{label, edit};
    };
    for (const auto &[name, caption, edit] :
         {std::tuple{"MyEdit_CountCompanyP", "موجودي کالا در شرکت :", &MyEdit_CountCompanyP},
          std::tuple{"MyEdit_CountCellarP", "موجودي انبار :", &MyEdit_CountCellarP},
          std::tuple{"MyEdit_RsvInv", "موجودي رزرو شده :", &MyEdit_RsvInv},
          std::tuple{"MyEdit_SaleInv", "موجودي قابل فروش :", &MyEdit_SaleInv}}) {
        const auto figure = add(name, QString::fromUtf8(caption), true);
        *edit = figure.second;
        vFigures.append({figure.first, figure.second});
    }
    QLabel *rateBuy = add("MyEdit_RateBuy", QStringLiteral("في آخرين خريد "), false).first;
    MyEdit_RateBuy = findChild<TMyEdit *>(QStringLiteral("MyEdit_RateBuy"));
    rateBuy->setText(fLinkCaption(QStringLiteral("في آخرين خريد ")));
    connect(rateBuy, &QLabel::linkActivated, this, [this] {
        try {
            pShowRateBuy();
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    });
    grid->setColumnStretch(column, 1);
}

void TSal_TradeFigures::pShowFigures(bool company, bool cellar, bool reserved, bool saleable)
{
    const bool shown[] = {company, cellar, reserved, saleable};
    for (int i = 0; i < vFigures.size(); ++i) {
        vFigures[i].first->setVisible(shown[i]);
        vFigures[i].second->setVisible(shown[i]);
    }
}

void TSal_TradeFigures::pSetCaptions(const QString &company, const QString &cellar)
{
    static_cast<QLabel *>(vFigures[0].first)->setText(fLinkCaption(company));
    static_cast<QLabel *>(vFigures[1].first)->setText(fLinkCaption(cellar));
}

void TSal_TradeFigures::pClear()
{
    for (TMyEdit *edit :
         {MyEdit_CountCompanyP, MyEdit_CountCellarP, MyEdit_RsvInv, MyEdit_SaleInv, MyEdit_RateBuy})
        edit->clear();
    vOthers.clear();
}

void TSal_TradeFigures::pShowRow(const DataSet &rows, int headerCellar, bool manual)
{
    pClear();
    vItem = rows.isEmpty() || rows.value(QStringLiteral("DRefServiceName")).toInt() > 1
                ? 0
                : rows.value(QStringLiteral("RNObject")).toInt();
    const int mainUnit = rows.isEmpty() ? 0 : rows.value(QStringLiteral("PriScruple")).toInt();
    vMainUnit = mainUnit == 0 || rows.value(QStringLiteral("RNScruple")).toInt() == mainUnit;
    if (vItem == 0 || !(manual || vAutoStock)) return;
    int cellar = rows.value(QStringLiteral("RNCellar")).toInt();
    if (cellar == 0) cellar = headerCellar;
    const TradeStockFigures f =
        fStockFigures(fItemStock(vItem, rows.value(QStringLiteral("SerialObject")).toString()), cellar,
                      rows.value(QStringLiteral("NameScruple")).toString());
    MyEdit_CountCompanyP->setText(fQtyText(f.company));
    MyEdit_CountCellarP->setText(fQtyText(f.cellar));
    MyEdit_RsvInv->setText(fQtyText(f.reserved));
    MyEdit_SaleInv->setText(fQtyText(f.saleable));
    vOthers = f.others;
    if (!f.others.isEmpty())
        Q_EMIT otherStock(QStringLiteral("موجودي کالا در انبارهاي ديگر: "), f.others.join(QLatin1Char('\n')));
}

void TSal_TradeFigures::pShowRateBuy()
{
    MyEdit_RateBuy->clear();
    if (vItem == 0) return;
    const std::optional<Money> rate = fLastPurchaseRate(vItem, vMainUnit);
    if (!rate) {
        pMsgError(QStringLiteral("شما مجوز نمايش قيمت خريد را نداريد."));
        return;
    }
    MyEdit_RateBuy->setText(fQtyText(*rate));
}
