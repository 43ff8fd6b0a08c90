#pragma once

// The data layer of the shop's cash boxes (TForm_Store_CashBox) and the shop users' picker (fPickShopUser):
// Sal.SP_Store_SaveCashBox, Sal.SP_Store_DeleteCashBox (record version sal.shopcashbox) and
// Sal.SP_Store_LinkCashBoxUser. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The boxes with the version each one's save sends back, by code; a box's cashiers with their names.
SqlStatement fStoreCashBoxRows();
SqlStatement fStoreCashBoxUsers(int box);
// True when another box (Id other than id) has the code; and when the check could not be made.
bool fStoreCashBoxCodeHeld(const QString &code, int id);
struct StoreCashBox
{
    int id = 0; // 0 for a new box
    QString code, name, nameEn, opened; // opened empty for none
    bool active = true;
    QVariant version;
};
// The saved box's Id (0 when the server gave none).
int fStoreSaveCashBox(const StoreCashBox &box);
void pStoreDeleteCashBox(int id, const QVariant &version);
// Adds (link) or removes the user as the box's cashier.
void pStoreLinkCashBoxUser(int box, int user, bool link);
// The users' picker: its source (the company's users with their persons' names) and the condition that leaves
// out the box's cashiers.
QString fStoreShopUsers();
QString fStoreNotCashiersOf(int box);
