#pragma once

// What the shop document window asks of the server besides the save and the buffer's load and delete
// (ShopDocumentsData): its rows written into the session's row buffer (Sal.SP_Store_WriteBuffer), the
// factors panel over them (Sal.SP_Store_CalculateBelong), the copy of a document (right 3232), its print
// rows (right 3096), the item list a page at a time and the lists of its header boxes. Each call is one
// round trip in the caller's transaction when one is open; a refusal throws SaleDocumentRefused, any other
// failure SqlError.

#include "data/Unit_Sql.h"
#include "shop/Unit_Store_DocumentsData.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace StoreDocumentData {
constexpr int RightNew = 3093;
constexpr int RightEdit = 3094;
constexpr int RightDelete = 3095;
constexpr int RightPrint = 3096;
constexpr int RightDeleteRow = 3097;
constexpr int RightSettle = 3098;
constexpr int RightCopy = 3232;

// The rows as the window holds them (fields by name; AutoNumber a buffer row's key, any other a new row).
void pWriteBuffer(const QList<QVariantMap> &lines);
// One row written into the buffer, the others left as they are (a scan's row): its buffer key.
int fWriteRow(const QVariantMap &line);
// A factor applied or removed ("Save", "Delete", "SaveTaxAndToll", "DeleteTaxAndToll",
// "DeleteAllBelongs") on buffer row autoNumber or on every row; value a number text ("" none).
void pCalculateBelong(int belong, const QString &value, int autoNumber, bool all, const QString &operation,
                      int kind);
// Whether the buffer's rows carry factor rows of stored rows (the copy asks whether they go along).
bool fStoredFactors();
// A new pending document copied from document id under header (the window's header values).
StoreSavedDocument fCopy(int id, bool factors, const QVariantMap &header);

// The item list's query over the goods (kind 1) or services (2) whose code, name, barcode or technical
// code holds search, at most 50 rows; its values.
QString fItemsSql();
QVariantList fItemsValues(int kind, const QString &search, int cellar, bool inStock);
// The kept stock of an item in a warehouse (0: all the user reads).
QString fItemStock(int item, int cellar);

// Whether an active item carries the barcode (a weighed label's item part is tried only then).
bool fBarcodeSold(const QString &barcode);

// The boxes of the header: (key, text) each, as the user may take them.
struct Choice
{
    int key = 0;
    QString code;
    QString name;
};
// The shop processes the user may view.
QList<Choice> fProcesses();
// The process's first sale form (by its place in the process); 0 when it has none.
int fProcessForm(int process);
// The shop warehouses the user may enter documents in.
QList<Choice> fCellars();
// The user's shop cash boxes.
QList<Choice> fCashBoxes();
// The company's active deductions (IndexBelongType 2), with the value kind (IndexValue) as code.
QList<Choice> fDeductions();
// The values of a custom item of its kind (1 sale centres, 2 projects, 3 delivery sites, 4 customer groups,
// 5 suppliers by their person), the record first when given.
QList<Choice> fCustomChoices(int kind, int first = 0);
// An active customer or seller by its code; key 0 when none.
Choice fCustomer(const QString &code);
Choice fSeller(const QString &code);
// An active customer, or a seller, by its key (a user's default); key 0 when none.
Choice fActiveCustomerOf(int customer);
Choice fSellerOf(int seller);
// The pick lists of customers and sellers (RecNo, Code, Name).
QString fCustomersSql();
QString fSellersSql();

// The user's defaults of a new shop document (process, warehouse, customer, seller, box, settlement method).
struct Defaults
{
    int process = 0;
    int cellar = 0;
    int customer = 0;
    int seller = 0;
    int cashBox = 0;
    int receiptMethod = 0;
};
Defaults fDefaults();

// What a new document still lacks before its first scan, each with where it is set: the process and
// cash box (none offered, or none chosen), the warehouse the user's default names, and the customer. Empty
// when nothing is lacking.
struct Lacks
{
    int processes = 0; // offered
    bool process = false;
    int cashBoxes = 0;
    bool cashBox = false;
    bool customer = false;
    // The warehouse the save asks for (the user's default names one): the shop's warehouses offered.
    bool cellarNeeded = false;
    int cellars = 0;
    bool cellar = false;
};
QStringList fLackLines(const Lacks &lacks);

// The document shown: its header with the names the window shows (a pending header without rows too), and
// the version its save sends back (fEditVersion); id 0 for none.
SqlStatement fHead(int id);
// One buffer row by its key as the rows' source (the sale window's, fSalDocumentRowsSource) gives it, for
// the rows' query (TradeRowsData::fRowsSql); the header's key there only tells when to read.
SqlStatement fBufferRow(int key);
// The condition keeping a row's warehouse (keyColumn) to the shop's warehouses; its values appended.
QString fShopCellarTerm(const QString &keyColumn, QVariantList &values);
// The buffer rows' factors (item, factor, amount, factor's amount, the row's net amount), by factor code
// and row.
SqlStatement fBufferFactors();

// The print's query (Sal.Fun_StorePrintRows with the totals in words) and its values.
QString fPrintSql();
QVariantList fPrintValues(int id);
// The template of a document's print: the process form's "before" print, a return, or the invoice.
QString fPrintTemplate(int formIndexSpecial, int indexTypeProcess);
void pRegisterPrints();
} // namespace StoreDocumentData
