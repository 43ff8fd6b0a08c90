#pragma once

// The data layer of the bank accounts (TForm_Acc_DefineAccountBank, kind 7) and of the users who may read
// one (TForm_Acc_AccessAccountBank). The server holds the rules for every writer: Acc.SP_UpdateAccountBank
// (the record version, the balance moved by the change of the opening amount, the currency of a moved
// balance), dbo.Trg_Acc_DefineAccountBank_InUse, and row security by dbo.Fun_Acc_AccountBankReadable. Every
// call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The branches (RecNo, bank and branch name) in key order.
IdNames fAccBankBranches();
// The words of the account types, by TypeAccount (0 first).
const QStringList &fAccBankAccountTypes();
// The accounts of a branch (0 all), each with its type's word, its state's word, group, bank, branch and
// currency names, the treasury's kept balance as Stock and the version its save sends back.
SqlStatement fAccBankAccountRows(int branch);
// The base currency's detail code; "0" when it could not be read.
QString fAccBaseValutaCode();

// One account's stored fields as the window writes them.
struct AccBankAccount
{
    QString code;
    QVariant group;
    QString number;
    int type = 0, invoice = 0;
    QString term;
    QString dateOpen;
    QString codeValuta;
    int valuta = 0;
    QString dateVariance;
    int active = 0, attachedPos = 0;
    QString rate, num; // exact texts
};
void pAccInsertBankAccount(int recNo, int branch, const AccBankAccount &account);
// Writes an account read at version; false when the server keeps its currency (its balance has moved).
bool fAccUpdateBankAccount(int recNo, const AccBankAccount &account, const QVariant &version);
// Deletes the account with its readers; false (the readers kept) when the treasury has moved its balance.
bool fAccDeleteBankAccount(int recNo);

// The users who may read an account.
SqlStatement fAccBankAccessRows(int account);
// The users' list for the picker (their public columns only), and its condition: not yet readers.
QString fAccBankUsersSource();
SqlStatement fAccBankUsersNotReaders(int account);
// False also when the check could not be made.
bool fAccUserExists(int user);
// Another row than recNo gives the user the account; true also when the check could not be made.
bool fAccBankReaderHeld(int account, int user, int recNo);
void pAccInsertBankReader(int recNo, int account, int user);
void pAccUpdateBankReader(int recNo, int user);
void pAccDeleteBankReader(int recNo);
