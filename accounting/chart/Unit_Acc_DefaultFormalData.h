#pragma once

// The data layer of the company's default detail accounts (TForm_Acc_DefineFormalAssumption): their reads
// and save, and the confirm step that completes the year's notes from them
// (dbo.Sp_Arm_ConfirmTransferedDocuments, which makes them all temporary, or none). Every call throws
// SqlError.

#include <QList>
#include <QString>

// One kind's default: the account's code and name, its group's name (empty when none is set).
struct AccDefaultFormal
{
    int kind = 0;
    QString code, name, group;
};
// Each kind's default, from the company's one row (none when it has no row).
QList<AccDefaultFormal> fAccDefaultFormals();
// Sets the kind's default account and its group (0 for none), making the company's row when it has none.
void pAccSaveDefaultFormal(int kind, int account, int group);
// Completes and confirms the notes of the fiscal year, in one transaction.
void pAccConfirmTransferredNotes();
