#pragma once

// The data layer of the subsidiary accounts (TForm_Acc_DefineMoein): the list, the vouchers' and other
// systems' use, the checks, the save (Acc.SP_UpdateMoein and Acc.SP_UpdateMoeinFlags hold the record version
// and turn the year's temporary vouchers back to notes when the detail kinds change), and the delete. On the
// server Trg_Acc_DefineMoein_Code, Tr_Tbl_Acc_DefineMoein_CheckOnFormalChange and Acc.Fun_ErrorChangeMoien
// keep the rules for every writer. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>

// The Moeins of a general account (0 all) in code order, with the version each one's save sends back.
SqlStatement fAccMoeinRows(int total);
// True when the company has an active Moein.
bool fAccHasActiveMoein();
// The fiscal year's vouchers on the Moein: whether one is checked or final, and whether any uses it.
struct AccMoeinVoucherUse
{
    bool checked = false;
    bool used = false;
};
AccMoeinVoucherUse fAccMoeinVoucherUse(int moein);
// True when another Moein (RecNo other than recNo) has the code, and when the check could not be made.
bool fAccMoeinCodeHeld(const QString &code, int recNo);
// True when other companies hold copies of the Moein; also when the check could not be made.
bool fAccMoeinCopied(int moein);
// True when a temporary voucher of the fiscal year uses the Moein; false also when the check could not be
// made.
bool fAccMoeinInTemporaryVouchers(int moein);
// One Moein's stored fields as the window writes them.
struct AccMoein
{
    int total = 0;
    QString code, name, latinName;
    int essence = 0, active = 0, isDetection = 0, budgetReporting = 0, cog = 0, type = 0;
    QVariant typeRef, group;
    QString formal;
};
void pAccInsertMoein(int recNo, const AccMoein &moein);
// Writes a Moein read at version; the server refuses one changed since.
void pAccUpdateMoein(int recNo, const AccMoein &moein, const QVariant &version);
// The flags alone, read at version.
void pAccUpdateMoeinFlags(int recNo, const AccMoein &flags, const QVariant &version);
// The systems (their numbers) that use the Moein.
QList<int> fAccMoeinUsingSystems(int moein);
void pAccDeleteMoein(int recNo);
