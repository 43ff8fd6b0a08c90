#pragma once

// The data layer of the shop's card readers (TForm_Store_POS): Sal.SP_Store_SavePOS and Sal.SP_Store_DeletePOS
// check the rights and the record version (sal.shoppos); Sal.Fun_Store_POSInUse says whether a settlement line
// names one. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The terminals with the version each one's save sends back, by Id.
SqlStatement fStorePOSRows();
// True when a settlement line names the terminal; false also when the check could not be made.
bool fStorePOSInUse(int id);
// A bank account's title (bank, branch, number) and number; false when there is no such account.
bool fStoreBankAccount(int recNo, QString *title, QString *number);
// True when another terminal (Id other than id) has the serial; and when the check could not be made.
bool fStorePOSSerialHeld(const QString &serial, int id);
struct StorePOS
{
    int id = 0; // 0 for a new terminal
    int accountBank = 0;
    QString cardNumber, serial, terminal, port, ip;
    QVariant version;
};
// The saved terminal's Id (0 when the server gave none).
int fStoreSavePOS(const StorePOS &pos);
void pStoreDeletePOS(int id, const QVariant &version);
// The bank account picker's condition over View_Acc_ListFormal: the active bank accounts.
QString fStorePOSBankAccountsTerm();
