#pragma once

// The data layer of the banks (TForm_Acc_DefineBank) and their branches (TForm_Acc_DefineArm). The server
// holds the rules for every writer: Acc.SP_UpdateBank (the record version), dbo.Fun_Acc_ArmInUse and the
// triggers that keep a used branch. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The banks with their detail account's code and name (null on a database without the detail accounts'
// list yet) and the version each one's save sends back.
SqlStatement fAccBankRows();
// True when another bank (RecNo other than recNo) has the name, and when the check could not be made.
bool fAccBankNameHeld(const QString &name, int recNo);
// True when the bank has a branch; false also when the check could not be made.
bool fAccBankHasBranches(int bank);
// refFormal null clears the bank's detail account.
void pAccInsertBank(int recNo, const QString &name, const QString &latinName, const QVariant &refFormal);
// Writes a bank read at version; the server refuses one changed since.
void pAccUpdateBank(int recNo, const QString &name, const QString &latinName, const QVariant &refFormal,
                    const QVariant &version);
void pAccDeleteBank(int recNo);

// The bank's branches in code order, with the bank's name.
SqlStatement fAccBranchRows(int bank);
// True when bank accounts name the branch.
bool fAccBranchInUse(int branch);
// True when another branch (RecNo other than recNo) has the code, and when the check could not be made.
bool fAccBranchCodeHeld(const QString &code, int recNo);
struct AccBranch
{
    QString code, name, latinName, tel, address;
};
void pAccInsertBranch(int recNo, int bank, const AccBranch &branch);
void pAccUpdateBranch(int recNo, const AccBranch &branch);
void pAccDeleteBranch(int recNo);
// The bank's company picker's condition: active companies.
QString fAccBankCompaniesCondition();
