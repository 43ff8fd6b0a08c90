#pragma once

// The data layer of the quick shop invoice (TForm_Store_Invoice): its items and prices, the row figures the
// server rounds, the new customer made on the spot and the user's defaults. Every call throws SqlError unless it
// says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace StoreInvoiceData {
// An item or service found by code, or an item by barcode (in the barcode's unit and default quantity).
struct Item
{
    int RecNo = 0; // 0: none
    int Kind = 1;
    QString Code;
    QString Name;
    int Scruple = 0;
    QString ScrupleName;
    int BarCode = 0;
    QString DefaultQty = QStringLiteral("1");
};
Item fByCode(const QString &code);
Item fByBarcode(const QString &barcode);

// The declared price: the confirmed declaration row in force for the item, the unit (0 any), the date and
// the sale method (0 none); Found false when none.
struct Price
{
    bool Found = false;
    int DRecNo = 0;
    QString Rate;
    int Scruple = 0;
    QString ScrupleName;
    QString Discount; // percent
    QString Tax;      // percent
    int IndexTypePrice = 0;
};
Price fPrice(int kind, int item, int scruple, const QString &date, int method);

// The editor's figures, rounded on the server to 3 decimals: the discount and tax amounts (from their
// percentages when above 0, else as typed) and the net amount with the tax.
struct Figures
{
    QString Discount;
    QString Tax;
    QString Net;
};
Figures fFigures(const QString &qty, const QString &rate, const QString &discountPercent,
                 const QString &discountAmount, const QString &taxPercent, const QString &taxAmount);

// A new person and customer of the session's company; its customer RecNo. Refusals throw SqlError.
int fNewCustomer(const QString &name, const QString &family, const QString &nationalCode,
                 const QString &economicCode, const QString &mobile, const QString &address);

// The user's defaults of a new shop document: process, warehouse, customer, cash box, sale method.
QVariantMap fDefaults();

// The session's buffer rows as the invoice shows them, in row order.
SqlStatement fRows();
// The active sale methods by code.
IdNames fSaleMethods();

// A stored document's header as the invoice shows it.
struct Head
{
    QString documentNo, documentDate;
    int customer = 0;
    QString customerCode, customerName, fullDes, tell;
    int indexStatus = 0;
    int seller = 0;
};
std::optional<Head> fHead(int id);

// The buffer row of the item (kind 1 goods, 2 services), 0 for none.
int fItemRow(int item, int kind);
// The editor's values of a row, as typed (the server rounds them).
struct RowFigures
{
    QString qty, rate, discountPercent, discountAmount, taxPercent, taxAmount, net, des;
};
// A new buffer row of the item after the last, in the unit, at the declaration row priceRow (0 none) and
// the warehouse (0 none); its AutoNumber.
int fAddRow(const Item &item, int scruple, const QString &scrupleName, const RowFigures &figures, int cellar,
            bool editRate, int priceRow);
// The session's buffer row written from the editor: every figure, or (amounts hidden from the user) its
// quantity and description alone.
void pWriteRow(int row, const RowFigures &figures);
void pWriteRowQty(int row, const RowFigures &figures);
void pDeleteRow(const QVariant &row);

// The pick lists: the active goods and services (RecNo, Code, Name; at most 500), and an item's units
// (RecNo, Name, Code the key as text).
SqlStatement fItemCandidates();
SqlStatement fItemUnits(int item, int kind);
} // namespace StoreInvoiceData
