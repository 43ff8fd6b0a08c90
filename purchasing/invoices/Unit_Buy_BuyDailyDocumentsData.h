#pragma once

// The data layer of purchase invoices (warehouse documents of kind 1169), which the purchase invoice window
// (and any code that drives it) calls. The invoice lives in the warehouse's document tables; every write goes
// through the purchasing server functions of database/objects/purchasing on the main connection, for the
// session's company and user, which the server takes from the session. Each call is one round trip and one
// transaction: the caller's when one is open (a refusal leaves it usable), else its own.
//
// A refusal throws CellarDocumentRefused (Unit_Clr_CellarDocumentsData.h): Code the code of a check of the
// whole invoice (5 no rows, 6 state changed elsewhere, 7 gone, 8 number taken, 9 number out of range, 20
// date, 2-4 counterparty, cost centre, project; 0 for a refusal without one), or of a repeated row (111: the
// caller may offer to number the references; 112 and 113, an item with a production formula, may not be
// passed); Line the refused row (position among the lines, from 1; 0 for the invoice); the message to show as
// it stands. Any other database failure throws SqlError.
//
// Prices: the rows' invoice rate (RateActual) and amount (TotRepair) are kept as the rows' actual price rows
// (Tbl_Clr_DetailPrice, kind 2). Only a user with the pricing right (2150) sends or sees them: without it the
// server keeps the stored prices whatever the rows carry, and fills no amount into the buffer.

#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "text/Money.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

struct BuyInvoiceTotals
{
    Money SumPrice;     // invoice amounts of the rows (actual price rows' TotFactor)
    Money SumPriceEx;   // their currency amounts
    Money SumDud;       // discounts and statutory deductions
    Money SumAdd;       // value added tax and duties
    Money SumTot;       // the rows' cost plus additions less statutory deductions
    bool Shown = false; // false: the user may not see amounts, every figure is 0
};

// The buyer of the sale row an invoice row was taken from: the sale document, its customer and the
// document's address.
struct BuyInvoiceSaleBuyer
{
    int SaleRecNo = 0;    // the sale document; 0 when the user may not read the row or it is gone
    int CustomerKind = 0; // 1 a customer of its own, else a miscellaneous one (the document's one-off buyer)
    int RefAddress = 0;
    int RefCustomer = 0;
    QString CustomerCode, CustomerName, CodeFormal;
};

// A warehouse of the invoice: key (0 none), code and name.
struct BuyInvoiceCellar
{
    int RecNo = 0;
    QString Code, Name;
};

// The contract an invoice is based on: its number, subject and, for one that is not general, its supplier's
// detail code.
struct BuyInvoiceTreaty
{
    QString Number, Subject, SupplierCode;
};

// What the rows' panel shows of the current row: the name of the unit the row is not in, the item's stock
// limits (minimum, maximum, order point, nick point; null for none) and the account's name.
struct BuyInvoiceRowFacts
{
    bool Found = false;
    QString OtherUnit;
    QVariantList Limits;
    QString MoeinName;
};

class BuyDailyDocumentsData
{
public:
    static constexpr int Kind = 1169;
    // The rights of the invoice: insert, edit, delete, pricing (amounts shown), account assignment, and the
    // confirmation of quantities.
    static constexpr int RightInsert = 2147;
    static constexpr int RightEdit = 2148;
    static constexpr int RightDelete = 2149;
    static constexpr int RightPricer = 2150;
    static constexpr int RightMoein = 2151;
    static constexpr int RightConfirm = 1268;
    // the confirmation's twin under the purchasing module, for the invoices alone
    static constexpr int RightConfirmTwin = 2169;

    // The right under which a row taken from a sale shows the sale's buyer: the sale document's edit right.
    static constexpr int RightSaleBuyer = 3183;
    // The buyer of the sale row drecno (a sale form's row, read as the user: a document of a process the
    // user may not view is none).
    static BuyInvoiceSaleBuyer fSaleBuyer(int drecno);
    // The attribute set of sale row saleRow given to the buffer row autoNumber (the user's scratch sets,
    // which the save stores on the row; Clr.SP_SendSpecialToCellar).
    static void pSendSaleSpecials(int saleRow, int autoNumber, int cellar);

    // Whether the session's user may see the invoice's rates, amounts and totals (right 2150).
    static bool fShowsPrices();

    // Loads a stored invoice: its header row (empty when the user may not read it or it is gone) and, in the
    // user's buffer (Tbl_Clr_TempExportation), its rows with their invoice rate and amounts (RateActual,
    // TotRepair, TotActual) when the user may see them, and UseRecNo (a later document took the row).
    static QVariantMap fLoad(int recNo);
    // Fills the buffer's amounts of a stored invoice again (after pricing).
    static void pFillPrices(int recNo);

    // Saves an invoice in one server call (dbo.SP_Buy_SaveInvoice): header columns of Tbl_Clr_HeadDocument
    // by name (RecNo 0 for a new invoice; DocumentNo 0 for the next number; IndexState the state the window
    // loaded), lines the buffer's columns by name in order (a stored row keeps its DRecNo, stored rows not
    // sent are deleted); without lines the user's buffer rows in Row order, whose new keys are written back.
    static ClrSavedDocument fSave(const QVariantMap &header,
                                  const std::optional<QList<QVariantMap>> &lines = std::nullopt);

    // The row checks of one line as the grid runs them on leaving it (the warehouse's row check for kind
    // 1169; the save runs the same on every row, with the price checks): an empty message when it passes.
    static QString fCheckRow(const QVariantMap &header, const QVariantMap &line, int *code = nullptr);

    // Why the stored invoice may no longer be changed, deleted or taken back (made from an automatic sale
    // invoice, a later document or fixed asset made from its rows, an automatic document made from it, its
    // rows' amounts changed by factors); empty when it may. The server holds the same for every writer.
    static QString fChangeRefusal(int recNo);

    // The confirmation of quantities (right 1268), one transaction: temporary rows with prices become priced
    // (3), the others confirmed (2); the invoice priced (3) when no row stays confirmed, else confirmed (2).
    // An invoice without rows is refused. loadedState is the state the window shows. Returns the new state.
    static int fConfirm(int recNo, int loadedState);

    // Passes the prices of a priced invoice to the warehouse receipts its rows were taken from (base kinds
    // 1002, 1003), through the costing's price save, in one transaction (right 2150). Returns how many
    // receipt rows were priced.
    static int fPriceReceipts(int recNo);

    // The totals under the rows: the buffer's amounts and, for a stored invoice, its price rows.
    static BuyInvoiceTotals fTotals(int recNo);

    // The invoice window's statements. Each throws SqlError.
    // The user's buffer rows under the names of the trade rows (company, user and the header's key bound):
    // the quantity typed without its separators, the invoice rate and amount as the row's price and amount,
    // the row's cost and its tax percent shown only, the row state as its status.
    static QString fBufferSql();
    // The invoices of the session's fiscal year the user may read, of the issuers users (a comma list) whose
    // documents the user may see, that meet the advanced search (dbo.Fun_Buy_InvoiceSearch: its items as
    // typed values, never SQL), each with the version its save sends back.
    static SqlStatement fListRows(const QString &users, const QString &filterJson);
    // The warehouse of the code among those of the inventory kinds whose documents the user may view; the
    // first of them by code.
    static BuyInvoiceCellar fViewableCellar(const QString &code, const QString &kindCellar);
    static BuyInvoiceCellar fFirstViewableCellar(const QString &kindCellar);
    // The pick lists of base rows: a warehouse base's open rows (of the header's party, 0 any), and the goods
    // the services of purchases of kind 1013 consume.
    static SqlStatement fBaseRowsPick(int base, int recNo, const QString &date, int cellar, int formal);
    static SqlStatement fServiceBaseRowsPick(const QString &date);
    // The items' main and second unit (0 none), Each and Equal, by item.
    static QHash<int, QVariantList> fItemUnits(const QList<int> &items);
    static QString fUnitName(int unit);
    static std::optional<BuyInvoiceTreaty> fTreaty(int treaty);
    // The condition that keyColumn names an item of the kind the contract names, or the contract names none;
    // its values appended.
    static QString fTreatyItemsTerm(const QString &keyColumn, int treaty, int kind, QVariantList &values);
    // The current row's panel: the other unit (0 none), the account by code, the item's limits when goods.
    static BuyInvoiceRowFacts fRowFacts(int otherUnit, const QString &moeinCode, int object, bool goods);
    // The advanced search's and the export's (Unit_Buy_BuyDailySearch): the carriers' picker condition over
    // View_Acc_ListFormal (detail accounts of kind 3), and the stored rows of an invoice as the invoice page
    // exports them (dbo.Fun_Buy_InvoiceExportRows; none for 0).
    static QString fCarriersTerm();
    static SqlStatement fExportRows(int recNo);
};
