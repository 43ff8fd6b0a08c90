#pragma once

// What upper modules offer the lower ones, as interfaces that a module implements and registers at
// start-up (Registry::pRegisterService); callers find it with Registry::fService and go without it when
// the module is not part of the program.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

class QWidget;

// The accounting module's posting of other modules' documents: a voucher written, or taken back, inside
// the caller's open transaction (a TransactionScope of its save), so the voucher and the source documents'
// references to it stand or fall together. Failures throw SqlError.
class IVoucherPosting
{
public:
    virtual ~IVoucherPosting() = default;
    // Writes the voucher of the system's documents of one kind; returns the voucher's key.
    virtual int fPostDocuments(int System, int DocumentKind, const QList<int> &Documents) = 0;
    // Removes a voucher that the system posted; refuses one that it did not.
    virtual void pTakeBack(int System, int VoucherRecNo) = 0;
};

// The accounting module's voucher window, opened on one voucher (from a source document or a report).
class IVoucherViewer
{
public:
    virtual ~IVoucherViewer() = default;
    virtual void pShowVoucher(int VoucherRecNo, QWidget *owner) = 0;
};

// A module that opens its own documents for the voucher viewer; every such module registers one.
class IDocumentOpener
{
public:
    virtual ~IDocumentOpener() = default;
    // Shows the document and answers true when it is of this module's systems, else false.
    virtual bool fOpenDocument(int System, int DocumentKind, int DocumentRecNo, QWidget *owner) = 0;
};

// The style dialog of the shell: applies the remembered style at start-up.
class IFormStyle
{
public:
    virtual ~IFormStyle() = default;
    virtual void pApplyStyle(int ViewIndex) = 0;
};

// A standalone coding process of the company (a row of Main.Tbl_CodingTypes) offered on the payroll bar.
struct CodingProcess
{
    int ID = 0;
    QString ctTitle;
    QByteArray ctIcon; // empty when the row has no icon
};

// The payroll module's navigation bar, given the company's coding processes by the log-in.
class IPayrollNavBar
{
public:
    virtual ~IPayrollNavBar() = default;
    virtual void pAddCodingProcesses(const QString &Caption, const QList<CodingProcess> &Processes) = 0;
};

// A sale process as an item of the sales bar.
struct SaleProcess
{
    int RecNo = 0;
    QString ProcessName;
    int ImageIndex = 0;
};

// The sales module's process items: the company's processes that the session's user may view, added to
// the sales operations group when the bar is built, and the handler they share.
class ISalesProcessMenu
{
public:
    virtual ~ISalesProcessMenu() = default;
    virtual QList<SaleProcess> fViewableProcesses() = 0;
    // Shows the one process-forms window with the caption, listing the process's forms.
    virtual void pOpenProcess(const QString &Caption, int Process, QWidget *owner) = 0;
};

// The budget module's reading of the company's budget basis: true keeps resources as assets and uses as
// liabilities and owners' equity, and four items of the budget bar and their windows say so.
class IBudgetBasis
{
public:
    virtual ~IBudgetBasis() = default;
    virtual bool fAssetsBasis() = 0;
};

// The warehouse module's goods request for a sale document (request kind 3), which the sale document window
// asks for: made from the sale document's goods rows and saved in the caller's transaction together with
// the sale document's requested flag, so a sale document is requested once. Refusals throw SqlError.
class ISaleGoodsRequest
{
public:
    virtual ~ISaleGoodsRequest() = default;
    // Saves the request of the confirmed sale document saleRecNo; number 0 takes the next request number,
    // project 0 names no activity. Returns the request's number.
    virtual int fRequestForSale(int saleRecNo, int number, const QString &date, int project) = 0;
    // The caption of the progress of the sale document's request: "اقدام نشده", "در جريان" or "اتمام عمليات";
    // empty when it has none.
    virtual QString fRequestProgress(int saleRecNo) = 0;
};

// The sales module's services, offered to the warehouse's specials window: a special may name the service it
// measures (Clr.Tbl_NewDefineSpecial.RefService). Failures throw SqlError.
class ISaleServices
{
public:
    virtual ~ISaleServices() = default;
    // The service the user picks among the session company's active services; 0 when none was chosen.
    virtual int fPickService(QWidget *owner) = 0;
    // "code - name" of a service of the session's company; empty when there is none.
    virtual QString fServiceCaption(int recNo) = 0;
};

// A customer's receipt row of the sales module, offered to a treasury document as its base.
struct SaleCustomerReceipt
{
    int RecNo = 0;   // the receipt line
    QString FinalNo; // the receipt's number
    QString Serial;  // the bank's number of the payment
    QString Series;
    int RNAccountBank = 0; // the account paid into
    QString Num;           // in the account's currency
    QString Rate;
    QString Des;
    int RNValuta = 0; // the receipt's currency
    QString CodeValuta;
    QString NameValuta;
    QString Date; // a cheque's due date
    int RefBank = 0;  // a cheque's bank
    QString NameBank;
    QString ArmName; // a cheque's branch and account
};

// The sales module's customer receipt rows that a treasury document of a kind takes as its base (a bank
// deposit the bank rows, a cash or imprest receipt the cash rows, a cheque receipt the cheques): those of
// the customer of a detail code dated on or before a date, not yet the base of a treasury line nor among
// taken. Failures throw SqlError.
class ISaleCustomerReceipts
{
public:
    virtual ~ISaleCustomerReceipts() = default;
    virtual QList<SaleCustomerReceipt> fCustomerReceipts(int IndexDocument, const QString &codeFormal,
                                                         const QString &date, const QList<int> &taken) = 0;
};

// A node of a product tree of the production module: an item (or a service) with its quantity per unit of
// the root, in its unit, by its making method; Level 2 are the root's direct children.
struct ProductTreeNode
{
    int Level = 0;
    int KindOfService = 1;
    int RNObject = 0;
    QString CodeObject;
    QString NameObject;
    int RNScruple = 0;
    QString NameScruple;
    QString Quantity; // exact decimal text
    int MethodsCode = 0;
    int Parent = 0; // the index of the parent node in the list; -1 for the root's children
};

// A confirmed production order row of the production module.
struct ProductionOrderRow
{
    int DRecNo = 0;
    int RequestNo = 0;
    QString ConfirmedDate;
    int KindOfService = 1;
    int RNObject = 0;
    QString CodeObject;
    QString NameObject;
    int RNScruple = 0;
    QString NameScruple;
    QString ConfirmedValue; // exact decimal text
    int MethodsCode = 0;
};

// The production module's product trees and confirmed production orders, which the warehouse reads for the
// remainders of production orders and for the products and materials a contractor's service row proposes.
// The warehouse hides what needs them while no module registers it. Failures throw SqlError.
class IProductionOrders
{
public:
    virtual ~IProductionOrders() = default;
    // The confirmed order rows of the fiscal year confirmed on or before the date (any date when empty).
    virtual QList<ProductionOrderRow> fConfirmedOrders(const QString &fiscalYearStart,
                                                       const QString &date) = 0;
    // The tree below the active root of the item or service by its making method, every node's quantity
    // multiplied out to the root's quantity given (each level by its parent's), the root left out.
    virtual QList<ProductTreeNode> fBreakdown(int kindOfService, int object, int methodsCode,
                                              const QString &quantity) = 0;
};

// What an import template may name, offered by the module that owns it: a record with its code and title.
struct MacroChoice
{
    int RecNo = 0;
    QString Code;
    QString Name;
};
// A query's rows (record number, code, title) as choices; failures throw SqlError.
QList<MacroChoice> fMacroChoices(const QString &sql, const QVariantList &values);

// The sales module's side of the macro module's data reception: what a template may name, and the
// received documents made through the sale document's save, confirmed and delivered through the
// warehouse's save, each in the caller's transaction. Rows are maps under the macro's staging column
// names (DocumentNo, DocumentDate, FinalNo, CustomerCode, CodeProject, Row, KindOfService, BarCode,
// CodeObject, RNScruple, Qty, Rate, CodeValuta, Des, RefSale), the template a map of its references
// (RefProcess, RefForm, RefSaleCenter, RefSaleMethod, RefDeliverySite, RefCellarPro). Failures other than a
// document's refusal throw SqlError.
class IMacroSales
{
public:
    enum class Choice
    {
        Process,      // the active processes whose documents the user may enter
        Form,         // the forms of a process whose documents the user may enter
        SaleCenter,
        SaleMethod,
        DeliverySite,
        Cellar // the active warehouses where the user may enter documents
    };
    virtual ~IMacroSales() = default;
    virtual QList<MacroChoice> fChoices(Choice choice, int process) = 0;
    // One document's rows made a sale document of the template's process and form, confirmed and, with
    // deliver, its goods issued from the warehouse. Returns the refusals ({row, text}), none when it was
    // made (recNo then its key); a refused document leaves nothing written.
    virtual QList<QVariantMap> fReceiveDocument(const QVariantMap &macro, const QList<QVariantMap> &rows,
                                                bool deliver, int &recNo) = 0;
    // The lines of the process's and form's sale documents dated between the two dates (inclusive) that no
    // warehouse document names yet, each with its document's key as RefSale.
    virtual QList<QVariantMap> fSaleDocumentRows(int process, int form, const QString &from,
                                                 const QString &to) = 0;
    // The warehouse delivery of a received sale document, confirmed first while it is temporary; returns
    // the refusal's text, empty when it was delivered.
    virtual QString fDeliverDocument(int recNo) = 0;
    // The lines of the shop's invoices dated between the two dates (inclusive), the shop invoice's number
    // as DocumentNo and FinalNo.
    virtual QList<QVariantMap> fShopInvoiceRows(const QString &from, const QString &to) = 0;
};

// The production module's side of the macro module's data reception: what a template's production process
// may name, and a received document's daily production report made through the daily report's own save,
// confirmation and warehouse documents, in the caller's transaction. Rows as IMacroSales takes them, with
// the production columns (MethodsCode, CodeObject1, Qty1, CodeObject2, Qty2); the template a map of its
// references (RefActivity, RefStation, RefShift, RefPeriod, RefCellarUse, RefCellarPro). Failures other than
// a line's refusal throw SqlError.
class IMacroProduction
{
public:
    enum class Choice
    {
        Activity, // the active production bases
        Station,  // the stations of a production basis
        Shift,
        Period,   // the standard periods of the fiscal year
        CellarUse // the raw-material warehouses where the user may enter documents
    };
    virtual ~IMacroProduction() = default;
    virtual QList<MacroChoice> fChoices(Choice choice, int activity) = 0;
    // One document's production; returns the refused lines ({row, text}), none when it was made or carries
    // no production (recNo then the report's key or 0, messages the warehouse documents issued).
    virtual QList<QVariantMap> fReceiveDocument(const QVariantMap &macro, const QList<QVariantMap> &rows,
                                                int &recNo, QString &messages) = 0;
};
