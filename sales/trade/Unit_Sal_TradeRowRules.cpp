#include "trade/Unit_Sal_TradeRowRules.h"

namespace {
struct ColumnText
{
    const char *field;
    const char *title;
};

// In TradeColumn's order.
const ColumnText Columns[TradeColumnCount] = {
    {"Row", "رديف"},
    {"Status", "وضعيت"},
    {"AdvertNo", "شماره سند مبنا"},
    {"ServiceName", "نوع محصول"},
    {"CodeCellar", "کد انبار"},
    {"NameCellar", "عنوان انبار"},
    {"BarCode", "بارکد کالا"},
    {"CodeObject", "کد محصول"},
    {"NameObject", "عنوان محصول"},
    {"NameScruple", "واحد سنجش"},
    {"Qty", "مقدار"},
    {"ToleranceQty", "تلورانس"},
    {"Rate", "في"},
    {"Amount", "مبلغ"},
    {"NameValuta", "نوع ارز"},
    {"CurRate", "في ارزي"},
    {"CurAmount", "مبلغ ارزي"},
    {"CurEqualRate", "نرخ برابری ارز"},
    {"DCodeSaleCenter", "مرکز فروش"},
    {"DCodeProject", "فعالیت"},
    {"SaleMethodName", "نحوه فروش"},
    {"DeliverySiteName", "مکان تحويل"},
    {"RcptMethodName", "نحوه دريافت"},
    {"Des", "توضيحات"},
    {"SerialObject", "سریال کالا"},
    {"CodeSpecial", "کد ویژگی کالا"},
    {"MasterObjectName", "کالای مرتبط با خدمت"},
    {"MasterAmount", "مقدار اصلی"},
    {"MasterScruple", "واحد"},
    {"ForQty", "مقدار فرعی"},
    {"Discount", "تخفیف"},
    {"Addition", "اضافات"},
    {"CodeFormal", "طرف حساب"},
    {"CodeCostCenter", "مرکز هزینه"},
    {"DAmountBelong", "مبلغ تخفیف"},
    {"AAmountBelong", "ارزش افزوده"},
    {"TotalPureAmount", "مبلغ خالص"},
    {"RateRepair", "ضریب مالیات"},
    {"TotActual", "مبلغ کل"},
    {"CodeMoein", "کد معين"},
    {"PrDate", "تاريخ توليد"},
    {"ExDate", "تاريخ انقضاء"},
    {"NoReceipt", "شماره رسيد"},
    {"NameReceipt", "نوع رسيد"},
    {"WeightNo", "شماره توزين"},
};
} // namespace

QString fTradeColumnField(int column)
{
    return column >= 0 && column < TradeColumnCount ? QString::fromLatin1(Columns[column].field) : QString();
}

QString fTradeColumnTitle(int column)
{
    return column >= 0 && column < TradeColumnCount ? QString::fromUtf8(Columns[column].title) : QString();
}

int fTradeColumnOfField(const QString &field)
{
    for (int c = 0; c < TradeColumnCount; ++c)
        if (field.compare(QLatin1String(Columns[c].field), Qt::CaseInsensitive) == 0) return c;
    return -1;
}

bool fTradeAmountColumn(int column)
{
    switch (column) {
    case tcRate:
    case tcAmount:
    case tcCurRate:
    case tcCurAmount:
    case tcCurEqualRate:
    case tcDiscount:
    case tcAddition:
    case tcDAmountBelong:
    case tcAAmountBelong:
    case tcTotalPureAmount:
    case tcTotalAmount:
        return true;
    default:
        return false;
    }
}

bool fTradeColumnShown(const TradeRowSettings &settings, int column)
{
    return column >= 0 && column < TradeColumnCount && settings.shown[column] &&
           (settings.showAmounts || !fTradeAmountColumn(column));
}

QString fTradeKindName(int kind)
{
    switch (kind) {
    case tkGoods:
        return QStringLiteral("کالا");
    case tkService:
        return QStringLiteral("خدمات");
    case tkAsset:
        return QStringLiteral("دارایی ثابت");
    default:
        return {};
    }
}

TradeRowSettings::TradeRowSettings()
{
    for (int c : {tcRow, tcStatus, tcCodeObject, tcNameObject, tcNameScruple, tcQty, tcRate, tcAmount, tcDes})
        shown[c] = true;
}

std::array<bool, TradeColumnCount> fOpenColumns(const TradeRowSettings &s, const TradeRowState &row)
{
    std::array<bool, TradeColumnCount> open{};
    const bool free = !row.usedLater;
    const bool goods = row.kind == tkGoods;
    const bool first = s.firstForm == 1;
    const bool freeStart = s.firstForm == 1 || s.firstForm == 4;
    const bool priced = s.pricedEarlier == 0 || s.modifyPrices;
    auto shown = [&](int c) { return fTradeColumnShown(s, c); };

    open[tcAdvertNo] = ((s.firstForm >= 2 && s.firstForm <= 4) || (s.basisColumn && first) ||
                        (s.typedReference && !s.basisColumn)) &&
                       free;
    open[tcServiceName] = freeStart && free && !row.named && shown(tcServiceName);
    open[tcCodeCellar] = freeStart && free && !row.named && shown(tcCodeCellar) && goods;
    open[tcNameCellar] = freeStart && free && !row.named && shown(tcNameCellar) && goods;
    open[tcBarCode] = freeStart && free && shown(tcBarCode) && goods;
    open[tcCodeObject] = freeStart && free;
    open[tcNameObject] = freeStart && free;
    open[tcQty] = row.named && !row.quantityFromSpecial;
    open[tcNameScruple] = open[tcQty] && row.hasMainUnit && first && free;
    open[tcToleranceQty] = open[tcQty] && shown(tcToleranceQty) && free && goods;
    // A row used by a later document keeps its price, except for a user who may change any price.
    const bool mayPrice = (free && row.editRate) || s.changePriceRight;
    open[tcRate] = row.named && shown(tcRate) && priced && mayPrice;
    open[tcAmount] = row.named && shown(tcAmount) && priced && mayPrice;
    open[tcTaxRate] = open[tcRate] && shown(tcTaxRate);
    open[tcNameValuta] = row.named && shown(tcNameValuta) && free && s.pricedEarlier == 0;
    const bool currency = row.named && shown(tcCurRate) && priced && free && row.editCurRate;
    open[tcCurRate] = open[tcCurAmount] = open[tcCurEqualRate] = currency;
    open[tcDCodeSaleCenter] = shown(tcDCodeSaleCenter) && free && first;
    open[tcDCodeProject] = shown(tcDCodeProject) && first && free && !s.headerContract;
    open[tcSaleMethodName] = row.named && shown(tcSaleMethodName) && first && free && goods;
    open[tcDeliverySiteName] = row.named && shown(tcDeliverySiteName) && free && first;
    open[tcRcptMethodName] = row.named && shown(tcRcptMethodName) && first && free && goods;
    open[tcDes] = row.named && free;
    open[tcDiscount] = row.named && shown(tcDiscount) && free && priced;
    open[tcAddition] = row.named && shown(tcAddition) && free && priced;
    open[tcCodeFormal] = row.named && shown(tcCodeFormal) && free && !s.formalKinds.isEmpty();
    open[tcCodeCostCenter] = row.named && shown(tcCodeCostCenter) && free;
    open[tcPrDate] = row.named && shown(tcPrDate) && free;
    open[tcExDate] = row.named && shown(tcExDate) && free;
    return open;
}

bool fCellEditable(const TradeRowSettings &s, const TradeRowState &row, int column, bool editing)
{
    if (column < 0 || column >= TradeColumnCount || !editing) return false;
    if (row.isGift || row.giftElsewhere || row.status != 1) return false;
    if (s.firstForm == 2 && s.giftBasis) return false;
    return fOpenColumns(s, row)[column];
}

bool fTypedItemColumn(int column)
{
    switch (column) {
    case tcServiceName:
    case tcCodeCellar:
    case tcNameCellar:
    case tcBarCode:
    case tcCodeObject:
    case tcNameObject:
        return true;
    default:
        return false;
    }
}

bool fPickOnlyColumn(int column)
{
    switch (column) {
    case tcServiceName:
    case tcNameScruple:
    case tcNameValuta:
    case tcSaleMethodName:
    case tcDeliverySiteName:
    case tcRcptMethodName:
        return true;
    default:
        return false;
    }
}

bool fEnterMovesOn(int column, const QString &code, bool nameFound)
{
    const bool typed = !code.trimmed().isEmpty();
    switch (column) {
    case tcCodeCellar:
    case tcBarCode:
    case tcCodeObject:
        return !typed || nameFound;
    case tcNameCellar:
    case tcNameObject:
    case tcNameValuta:
    case tcDCodeProject:
    case tcCodeFormal:
    case tcCodeCostCenter:
        return typed;
    case tcQty:
        // The unit panel takes the Enter.
        return false;
    default:
        return true;
    }
}

int fNextOpenColumn(const TradeRowSettings &s, const std::array<bool, TradeColumnCount> &open, int from)
{
    for (int c = from + 1; c < TradeColumnCount; ++c)
        if (open[c] && s.shown[c] && c != s.exceptColumn) return c;
    return -1;
}

int fFirstRowColumn(const TradeRowSettings &s)
{
    if (s.shown[tcAdvertNo]) return tcAdvertNo;
    if (s.shown[tcCodeCellar] && (s.startColumn == tcServiceName || s.startColumn == tcCodeCellar))
        return tcCodeCellar;
    return s.startColumn;
}

Money fRowAmount(Decimal qty, Money rate)
{
    return (Exact(qty) * Exact(rate)).convert(0);
}

std::optional<Money> fRateOfAmount(Money amount, Decimal qty, int places)
{
    if (qty.isZero()) return std::nullopt;
    return (Exact(amount) / Exact(qty)).convert(places);
}

Money fRowCurAmount(Decimal qty, Money curRate)
{
    return (Exact(qty) * Exact(curRate)).convert(3);
}

std::optional<Money> fCurRateOfAmount(Money curAmount, Decimal qty)
{
    if (qty.isZero()) return std::nullopt;
    return (Exact(curAmount) / Exact(qty)).convert(3);
}

Money fRialRate(Money curRate, Decimal exchangeRate)
{
    return (Exact(curRate) * Exact(exchangeRate)).convert(4);
}

UnitQuantities fRowQuantities(Decimal qty, bool inMainUnit, const ItemRatio &ratio)
{
    return fConvertQuantity(qty, inMainUnit, ratio);
}

std::optional<TradeRowFault> fRowFault(const TradeRowSettings &s, const TradeRowValues &row, int afterStep)
{
    using F = TradeRowFault;
    auto fault = [](int step, F::Kind kind, const QString &message, int column) {
        return std::optional<F>(F{kind, message, column, step});
    };
    const Money zero;
    const bool prices = !row.isGift;
    // A price is asked for only where the user sees it: one who may not see amounts was given none.
    const bool rialShown = fTradeColumnShown(s, tcRate);
    const bool currencyShown = fTradeColumnShown(s, tcCurRate);
    for (int step = afterStep + 1; step <= 9; ++step) {
        switch (step) {
        case 1:
            if (row.nameObject.trimmed().isEmpty())
                return fault(step, F::Error, QStringLiteral("کد کالا را وارد کنيد"), tcCodeObject);
            break;
        case 2:
            if (row.rnScruple == 0)
                return fault(step, F::Error, QStringLiteral("واحد سنجش را وارد کنيد"), tcNameScruple);
            break;
        case 3:
            if (row.qty.isZero())
                return fault(step, F::Error, QStringLiteral("مقدار کالا را وارد کنيد"), tcQty);
            break;
        case 4:
            if (prices && row.rate <= zero && rialShown && !currencyShown) {
                if (row.rate < zero)
                    return fault(step, F::Error, QStringLiteral("في ريالي را وارد کنيد."), tcRate);
                if (!s.askMissingPrice) break;
                return fault(step, F::Question, QStringLiteral("مبلغ وارد نشده است آيا مايل به ادامه هستيد؟"),
                             tcRate);
            }
            break;
        case 5:
            if (prices && row.curRate <= zero && currencyShown) {
                if (row.curRate < zero)
                    return fault(step, F::Error, QStringLiteral("في ارزی را وارد کنيد."), tcCurRate);
                return fault(step, F::Question,
                             QStringLiteral("مبلغ ارزی وارد نشده است آيا مايل به ادامه هستيد؟"), tcCurRate);
            }
            break;
        case 6:
            if (prices && !row.curRate.isZero() && row.curEqualRate <= Decimal() && s.shown[tcCurEqualRate])
                return fault(step, F::Error, QStringLiteral("نرخ برابری ارز را وارد کنيد."), tcCurEqualRate);
            break;
        case 7:
            if (prices && row.nameValuta.trimmed().isEmpty() && s.shown[tcNameValuta])
                return fault(step, F::Error, QStringLiteral("نوع ارز را مشخص کنيد."), tcNameValuta);
            break;
        case 8:
            if (prices && !row.rate.isZero() && row.curRate.isZero() && currencyShown)
                return fault(step, F::Error, QStringLiteral("في ارزي را وارد کنيد."), tcCurRate);
            break;
        case 9:
            if (row.qty != row.priQty && row.qty != row.forQty)
                return fault(step, F::Error, QStringLiteral("مقدار رديف را دوباره وارد کنيد."), tcQty);
            break;
        }
    }
    return std::nullopt;
}
