#pragma once

// The data layer of the cash boxes (TForm_Acc_DefineCash, kind 11), their cashiers (TForm_Acc_DefineCashier)
// and their opening balances per currency (TForm_Acc_StockCash). The server holds the rules for every
// writer: Acc.SP_UpdateCash (the record version), dbo.Trg_Acc_DefineCash_Code, dbo.Trg_Acc_DefineCash_InUse,
// dbo.Trg_Acc_DefineCashier_Rules and the exclusion constraint of one cashier per box and day, and
// dbo.Fun_Acc_SaveStockCash (the running balance moved by the change only). Every call throws SqlError
// unless it says otherwise.

#include "data/Unit_Sql.h"
#include "text/Money.h"

#include <QString>
#include <QVariant>

// The boxes in code order, with the state's word and the version each one's save sends back.
SqlStatement fAccCashRows();
// What keeps a box: 1 treasury cash documents, 2 a cashier, 3 an opening balance; 0 none.
int fAccCashUse(int cash);
// One box's stored fields as the window writes them.
struct AccCash
{
    QString code, name, nameEN, dateOpen;
    int active = 0;
};
// A new box with the company's home currency's row (its first cash receipt is taken; others come through
// the opening balances).
void pAccInsertCash(int recNo, const AccCash &cash);
// Writes a box read at version; the server refuses one changed since.
void pAccUpdateCash(int recNo, const AccCash &cash, const QVariant &version);
void pAccDeleteCash(int recNo);

// The box's cashiers in their order, with the person's code and name.
SqlStatement fAccCashierRows(int cash);
// The start of a new cashier's period: the box's opening date when it has no cashier (found false); else the
// last cashier's end date.
QString fAccLastCashierEnd(int cash, bool *found);
QString fAccCashOpenDate(int cash);
// True when treasury documents name the cashier, and when the check could not be made.
bool fAccCashierUsed(int cashier);
// True when another cashier of the box (RecNo other than recNo) is the person, or one's period meets start to
// end (empty: open), and when the check could not be made.
bool fAccCashierPersonHeld(int cash, int persona, int recNo);
bool fAccCashierPeriodHeld(int cash, int recNo, const QString &start, const QString &end);
// True when a later cashier follows the position, and when the check could not be made.
bool fAccCashierFollowed(int cash, int noOrder);
struct AccCashier
{
    int persona = 0;
    QString start, end;
    QVariant group; // null keeps the stored group on an update
};
// Holds the box for the rest of the transaction, so that the next position is taken once.
void pAccLockCash(int cash);
void pAccInsertCashier(int recNo, int cash, const AccCashier &cashier);
void pAccUpdateCashier(int recNo, const AccCashier &cashier);
void pAccDeleteCashier(int recNo);
// A person's code; "0" when it could not be read.
QString fAccPersonaCode(int persona);

// The box's opening balances with their currencies and the treasury's kept balance as Stock.
SqlStatement fAccStockCashRows(int cash);
// The condition of the currencies free for a box's row recNo (0 for a new one), for a list of currencies.
QString fAccFreeValutaCondition(int cash, int recNo);
// False when the currency is gone or another row of the box has it, and when the check could not be made.
bool fAccValutaFree(int cash, int recNo, int valuta);
// True when another row of the box (RecNo other than recNo) is the default, and when the check could not be
// made.
bool fAccOtherDefaultValuta(int cash, int recNo);
// Saves an opening balance (amounts as exact texts) and returns the balance it leaves (negative when the
// movements paid out of it exceed it).
Money fAccSaveStockCash(int recNo, bool isNew, int cash, int valuta, const QString &num, const QString &rate,
                        const QString &rial, bool active);
// False (nothing deleted) when the treasury has moved the row's balance.
bool fAccDeleteStockCash(int recNo);
