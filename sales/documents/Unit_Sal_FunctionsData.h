#pragma once

// The reads of the sale documents' plain routines (Unit_Sal_Functions): the master rows a received or
// copied document names, the group pickers' checks, an item's units, the forms of a role and the
// numbering's two reads. Each reads the session's company on the main connection.

#include <QList>
#include <QString>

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

// The group tree picker's check: true (the choice refused) when the chosen customer group has no members.
// A query that fails refuses as well.
bool fEmptyCustomerGroup(int group);

// One above the largest serial number of the form's documents in the process in the session's fiscal
// year (1 for none); 0 when it could not be read.
qint64 fSalNextSerialOfForm(int process, int form);
// The document kind of a sale form (Sal.Tbl_DefineForm.IndexKind); 0 when it is gone or could not be read.
int fSalFormKind(int form);
