#pragma once

// Plain routines of the sale documents, shared by the sale document window and the windows around it
// (contracts, price declarations, the shop, the branch receive window). Each reads the session's company.

#include <QList>
#include <QString>

class TMyEdit;

// A sale document kind (3000..3499).
bool fIsSaleIndex(int kind);

// The serial number proposed for a new document of the form in the process: one above the largest of the
// session's fiscal year, not below the serial box's minimum. Only a proposal: the save takes the number.
qint64 fNextSaleSerialNo(const TMyEdit *serialEdit, int process, int form);

// The central numbering of the document kind of a sale form in the session's fiscal year into the box:
// automatic or typed, its range and colour; without a numbering row the standard message, automatic and
// the range 0 to 0.
void pNumberingRangeOfSaleForm(int form, bool &automatic, TMyEdit *numberEdit);
// The box's number lies outside its range; with show the message "شماره سند در محدوده تعریف شده نمی باشد.".
bool fErrorNumberRange(const TMyEdit *numberEdit, bool show);

// Enter's move in a row grid: the first column after current that may be typed into and is not the
// excluded one (-1 none); -1 when there is none, and the caller goes to the first column of the next row
// (a new row after the last).
int fNextEditableColumn(const QList<bool> &editable, int current, int excluded);

// The units an item of that code may be typed in: its main unit and its second unit when it has one; none
// when no item has the code.
QList<int> fObjectScruples(const QString &codeObject);

// The kinds of the company's sale forms whose role (IndexSpecial) is among those given.
QList<int> fSaleFormsOfSpecial(const QList<int> &specials);

// The master rows a received or copied sale document names.
enum class SaleReference
{
    Customer,
    SaleCenter,
    Seller,
    SaleMethod,
    DeliverySite,
    Project,
    Cellar,
    Object,
    Service,
    Scruple,
    Valuta,
    BarCode,
    CostCenter
};
// True when the company has no such row with that key; key 0 counts as present, except for items and
// services. A query that fails counts as missing, so a check that cannot be made refuses.
bool fMissingReference(SaleReference kind, int key);

// The group tree picker's checks: true (the choice refused) when the chosen goods, service or customer
// group has no members. A query that fails refuses as well.
bool fEmptyObjectGroup(int group);
bool fEmptyServiceGroup(int group);
bool fEmptyCustomerGroup(int group);
