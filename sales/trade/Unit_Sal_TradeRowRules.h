#pragma once

// The rules of the rows of a trade document (sale documents, and the shop, purchase invoices and service
// purchases that share their rows grid): the grid's columns, the settings a document kind gives them,
// which cells of a row are open, where Enter goes, the amounts of a row and the row's own check. Plain
// functions of their inputs, so each rule can be checked case by case; the rows component
// (Unit_Sal_TradeRows) applies them to its data set.

#include "items/Unit_Clr_Quantity.h"
#include "text/Money.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// The columns of the rows grid, in their order; the sale document's positions come first and keep their
// numbers, the columns other trade documents add follow them.
enum TradeColumn
{
    tcRow,              // "رديف"
    tcStatus,           // "وضعيت"
    tcAdvertNo,         // "شماره سند مبنا"
    tcServiceName,      // "نوع محصول"
    tcCodeCellar,       // "کد انبار"
    tcNameCellar,       // "عنوان انبار"
    tcBarCode,          // "بارکد کالا"
    tcCodeObject,       // "کد محصول"
    tcNameObject,       // "عنوان محصول"
    tcNameScruple,      // "واحد سنجش"
    tcQty,              // "مقدار"
    tcToleranceQty,     // "تلورانس"
    tcRate,             // "في"
    tcAmount,           // "مبلغ"
    tcNameValuta,       // "نوع ارز"
    tcCurRate,          // "في ارزي"
    tcCurAmount,        // "مبلغ ارزي"
    tcCurEqualRate,     // "نرخ برابری ارز"
    tcDCodeSaleCenter,  // "مرکز فروش"
    tcDCodeProject,     // "فعالیت"
    tcSaleMethodName,   // "نحوه فروش"
    tcDeliverySiteName, // "مکان تحويل"
    tcRcptMethodName,   // "نحوه دريافت"
    tcDes,              // "توضيحات"
    tcSerialObject,     // "سریال کالا"
    tcCodeSpecial,      // "کد ویژگی کالا"
    tcMasterObjectName, // "کالای مرتبط با خدمت"
    tcMasterAmount,     // "مقدار اصلی"
    tcMasterScruple,    // "واحد"
    tcForQty,           // "مقدار فرعی": the quantity in the item's second unit (shown only)
    tcDiscount,         // "تخفیف": a discount typed on the row
    tcAddition,         // "اضافات": an addition typed on the row
    tcCodeFormal, // "طرف حساب": the row's own counterpart (a detail account of the kinds the settings give)
    tcCodeCostCenter, // "مرکز هزینه": the row's own cost centre
    // Shown only: the factors the document applied to the row (the shop's deductions and additions) and
    // what is left of the amount.
    tcDAmountBelong,   // "مبلغ تخفیف"
    tcAAmountBelong,   // "ارزش افزوده"
    tcTotalPureAmount, // "مبلغ خالص"
    tcTaxRate, // "ضریب مالیات": the value-added tax percentage of the row's invoice (service purchases)
    // "مبلغ کل": the row's whole amount, its invoice amount until pricing changes it (shown only)
    tcTotalAmount,
    tcCodeMoein, // "کد معين": the row's own account (shown only)
    tcPrDate,    // "تاريخ توليد": the row's production date, where the kind keeps it
    tcExDate,    // "تاريخ انقضاء": the row's expiry date, where the kind keeps it
    // "شماره رسيد", "نوع رسيد": the receipt a service purchase row's cost goes to (shown only)
    tcNoReceipt,
    tcNameReceipt,
    tcWeightNo, // "شماره توزين": the weighing ticket of the row, where the warehouse weighs (shown only)
    TradeColumnCount
};

// The field and title of each column.
QString fTradeColumnField(int column);
QString fTradeColumnTitle(int column);
// The column of a field (any letter case), -1 for a field no column shows.
int fTradeColumnOfField(const QString &field);
// The columns that hold a price or an amount (rial and currency prices and amounts, the exchange rate, a
// row's discount and addition): hidden from a user who may not see the document's amounts.
bool fTradeAmountColumn(int column);

// Product kinds of a row (DRefServiceName): goods, services, fixed assets, and their names.
enum TradeKind
{
    tkGoods = 1,
    tkService = 2,
    tkAsset = 3
};
QString fTradeKindName(int kind);

// How a document kind uses the rows: a plain struct each document window fills from its own settings
// (the sale window from its form and process, the shop and purchasing their way).
struct TradeRowSettings
{
    // The columns shown; those not listed stay hidden. Row, status, item, unit, quantity, price, amount
    // and description by default.
    std::array<bool, TradeColumnCount> shown{};
    // A document's own title of a column (its kind calls the price "نرخ فاکتور"); empty: the usual title.
    std::array<QString, TradeColumnCount> titles{};
    // The column a new row and the next row start in (the form's StartColumn; 4, the warehouse code, by
    // default) and the column Enter passes over (-1 none; the description for a form with RejectDes).
    int startColumn = tcCodeCellar;
    int exceptColumn = -1;
    // The kind new rows take (the form's DefaultService).
    int defaultKind = tkGoods;
    // The document's place in its chain of forms: 1 a first form, 2 built on an earlier sale form, 3 built
    // on a warehouse document, 4 the first form of a process that names a start form.
    int firstForm = 1;
    // What an item typed into an empty row of a form whose rows come only from its basis tells the user
    // (the cells take no typing there); empty: nothing.
    QString basisRowsNote;
    // A first form whose rows may also come from basis documents it chooses itself (a purchase invoice on
    // its receipts or orders): the basis number column opens its picker on every row not used later.
    bool basisColumn = false;
    // Fixed assets are among the kinds a row may take (sales sell them; purchases buy goods and services).
    bool assets = true;
    // Decimals of a price worked back from a typed amount (prices kept at three in warehouse price rows).
    int ratePlaces = 4;
    // Prices come from earlier forms of the chain (the number of earlier forms with prices, vAmount):
    // the rows are not priced here and their prices stay unless modifyPrices.
    int pricedEarlier = 0;
    bool modifyPrices = false;     // the form's ModifyAmount
    bool changePriceRight = false; // the user may change any price (sale right 3340)
    // A document whose rows are free goods of its basis (the gift rows of an earlier sale form) takes no
    // rows and no edits of its own.
    bool giftBasis = false;
    // The header names a contract: the project is the contract's.
    bool headerContract = false;
    // An item (or, without a code, a barcode) appears on one row only (the form's NoDuplicateObject).
    bool noDuplicateObject = false;
    // A scanned barcode's row takes the item's main unit, not the barcode's own (BaseScruple).
    bool barcodeInMainUnit = false;
    // The unit panel's Enter and a typed item's unit (the sale form's DScruple, the system's on purchase
    // rows): 0 and 1 the main unit, 2 the second.
    int unitChoice = 0;
    // Items whose group keeps attributes per row open the attribute window when entered (CodeSpecial).
    bool codeSpecial = false;
    // Enter in the description column adds a row (the sale window does; a kind may turn it off).
    bool descriptionAppends = true;
    // The goods list shows each item's stock on hand, in the header's warehouse when one is chosen.
    bool listStock = false;
    // The user may see the document's prices and amounts; without it their columns are neither shown nor
    // walked, and the row's own check asks for no price (the save keeps the stored or declared one).
    bool showAmounts = true;
    // A row without a price is questioned before it is left; off where rows are priced later, in a
    // window of their own (service purchases).
    bool askMissingPrice = true;
    // The serials' and attributes' windows: the rows' system (2 sale rows) and the document kind; none
    // where the document's save keeps no attributes or serials of its rows (the shop).
    bool rowAttributes = true;
    int tagSystem = 2;
    int documentKind = 0;
    // Rows typed without a basis take a reference number typed in the basis column (service purchases).
    bool typedReference = false;
    // The detail-account kinds a row's own counterpart may be of (the purchase invoice's StateFormal); the
    // counterpart column shows only with some.
    QList<int> formalKinds;
    // The kind list's and the project list's titles (empty: the sale's «ليست محصولات قابل فروش» and «لیست
    // فعالیت ها»).
    QString kindListTitle;
    QString projectListTitle;
    // The system whose standard descriptions the description column offers (6 sales; 5 the warehouse's, on
    // purchase invoices and service purchases); only the sales' give way to the item's attribute values where
    // the company shows them.
    int desSystem = 6;

    TradeRowSettings();
};

// Whether the grid shows the column: the settings show it and, for an amount column, the user may see
// amounts.
bool fTradeColumnShown(const TradeRowSettings &settings, int column);

// What of the current row decides which cells are open.
struct TradeRowState
{
    int kind = tkGoods;
    bool named = false;               // the row names its product (NameObject)
    bool usedLater = false;           // a later document was built on the saved row (UseRecNo)
    bool hasMainUnit = false;         // PriScruple is set
    bool quantityFromSpecial = false; // the item's group takes the quantity from an attribute of kind 7
    bool editRate = true;
    bool editCurRate = true;
    bool isGift = false;
    bool giftElsewhere = false; // another row holds this row's item as a gift
    int status = 1;             // DIndexStatus: only temporary rows are edited
};

// The columns open on the row (the hidden check list of the window).
std::array<bool, TradeColumnCount> fOpenColumns(const TradeRowSettings &settings, const TradeRowState &row);
// Whether the grid lets the user type into the column of the row at all: the column is open, the
// document is being entered, and the row is temporary, not a gift, nor an item given elsewhere as one.
bool fCellEditable(const TradeRowSettings &settings, const TradeRowState &row, int column, bool editing);

// Columns a row's item is typed or scanned into (its kind, warehouse, barcode, code and name).
bool fTypedItemColumn(int column);

// Columns whose value only their picker gives (the kind, the unit, the currency, the row's sale method,
// delivery site and receipt method): a typed text would name nothing, so the grid takes none.
bool fPickOnlyColumn(int column);

// Enter: whether the cursor moves on from the column, given the row's values there (the code typed,
// whether its name was found).
bool fEnterMovesOn(int column, const QString &code, bool nameFound);
// The next open column after `from`, passing over the except column; -1 after the last.
int fNextOpenColumn(const TradeRowSettings &settings, const std::array<bool, TradeColumnCount> &open,
                    int from);
// The column the next row starts in: the basis number when shown, else the warehouse code when shown and
// the start column is the kind or the warehouse, else the start column.
int fFirstRowColumn(const TradeRowSettings &settings);

// Amounts of a row. Prices keep four decimals, rial amounts are whole rials (halves away from zero),
// currency amounts three decimals; every figure is exact and rounded once.
Money fRowAmount(Decimal qty, Money rate);
// The price of a typed amount: the amount over the quantity at `places` decimals (halves away from zero);
// nullopt with no quantity.
std::optional<Money> fRateOfAmount(Money amount, Decimal qty, int places = 4);
Money fRowCurAmount(Decimal qty, Money curRate);
std::optional<Money> fCurRateOfAmount(Money curAmount, Decimal qty);
// The rial price of a currency price at an exchange rate, four decimals.
Money fRialRate(Money curRate, Decimal exchangeRate);

// A quantity typed in the row's unit in the main and in the second unit, six decimals (pConfValue).
UnitQuantities fRowQuantities(Decimal qty, bool inMainUnit, const ItemRatio &ratio);

// The row's own check before it is left or saved, on its values.
struct TradeRowValues
{
    bool isGift = false;
    QString nameObject;
    int rnScruple = 0;
    Decimal qty, priQty, forQty;
    Money rate, curRate;
    Decimal curEqualRate;
    QString nameValuta;
};
struct TradeRowFault
{
    enum Kind
    {
        Error,   // shown; the row is refused
        Question // asked with Yes and No; No refuses the row
    };
    Kind kind = Error;
    QString message;
    int column = -1; // the column the grid goes to
    int step = 0;    // the test that failed; a Yes to a question goes on after it
};
// The first fault of the row from the test after `afterStep` on (0: from the first), nullopt when it
// passes. A gift row skips the price tests; the price tests look at the price columns as shown.
std::optional<TradeRowFault> fRowFault(const TradeRowSettings &settings, const TradeRowValues &row,
                                       int afterStep = 0);
