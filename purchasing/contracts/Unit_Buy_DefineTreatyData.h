#pragma once

// The data layer of the purchase contracts' list (TForm_Buy_DefineTreaty): the contracts, the pick lists of
// activities, suppliers and representatives, the checks before a save and the header's writes under the
// table rights 2141-2143 (the server's triggers keep a contract with details or one a document names). Every
// call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>

// The contracts, once per distinct clearance number of their details, with their activity, supplier,
// representative and detail-account group.
SqlStatement fBuyTreatyRows();
// The company's active activities (RecNo, "code - name") in code order.
KeyNames fBuyTreatyProjects();
// A supplier on offer: a detail account of a person (state 2) or company (state 3).
struct BuyTreatyParty
{
    QVariant key;
    QString name;
    int state = 0;
};
// The active persons and companies in code order.
QList<BuyTreatyParty> fBuyTreatyParties();
// The employees of a supplier company, by name.
KeyNames fBuyTreatyEmployees(const QVariant &company);
// The path of the activity's detail-account group; empty for none.
QString fBuyProjectGroupPath(const QVariant &project);
// True when the contract has details (it keeps its number, activity and supplier).
bool fBuyTreatyHasDetails(const QVariant &treaty);
// True when another contract (RecNo other than recNo) has the number.
bool fBuyTreatyNumberHeld(const QString &number, int recNo);

// The header's fields as the window writes them; person or company is null.
struct BuyTreatyHeader
{
    QString number;
    QVariant project, person, company, employee;
    QString subject;
    bool active = true, general = false;
};
// A new contract's key.
int fBuyNewTreatyKey();
// Inserts the new contract recNo or writes the existing one; then gives it its activity's group unless it
// has details.
void pBuySaveTreaty(bool isNew, int recNo, const BuyTreatyHeader &header);
void pBuyDeleteTreaty(const QVariant &recNo);
