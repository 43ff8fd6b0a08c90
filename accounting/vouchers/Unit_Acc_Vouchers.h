#pragma once

// Vouchers from the program's side: the save through the server's SP_Acc_SaveDocument, always inside a
// transaction (the caller's when one is open), the edit mark, and the voucher's amounts read as Money.

#include "text/Money.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The header of a voucher to save; RecNo 0 saves a new voucher. The lines are the user's staged rows.
struct VoucherToSave
{
    int RecNo = 0;
    QString FiscalYear;
    int DocumentStateNo = 1;
    int SystemDocument = 0;
    QString DocumentDate;
    int IssuantID = 0;
    int CodeDocumentSpecies = 100;
    int Attach = 0;
    int RNArm = 0;
    QString DocumentDes;
    bool Selected = true;
    QByteArray Lines; // the lines as a jsonb array (dbo.Fun_Acc_VoucherLines); empty: the staged rows
};

struct SavedVoucher
{
    int RecNo = 0;
    int DocumentNo = 0;
    int AdvertNo = 0;
    int DaysNo = 0;
    int DocumentStateNo = 0;
    Money Tot;
};

struct VoucherLineAmounts
{
    int DRecNo = 0;
    int Row = 0;
    Money Debtor;
    Money Creditor;
    Decimal CurEqualRate;
    Money VDebtor;
    Money VCreditor;
};

// Saves the session user's staged lines as the voucher; throws SqlError with the server's message when a
// check refuses it, and then nothing of it stays.
SavedVoucher fSaveDocument(const VoucherToSave &voucher);
// The lines of a voucher of the session's company in row order.
QList<VoucherLineAmounts> fVoucherLines(int recNo);
// Takes the edit mark of the voucher for the session user: empty when it is the user's now, else the
// refusal naming the user who holds it ("این سند در حال ویرایش توسط کاربر ... می باشد"). Throws SqlError.
QString fTakeVoucher(int recNo);
// Frees the session user's edit mark of the voucher, or of all the user's vouchers (recNo 0).
void pReleaseVouchers(int recNo = 0);
// Deletes the voucher with its lines, analyses and attachments; the server checks the right the voucher
// needs. Throws SqlError with the server's message.
void pDeleteVoucher(int recNo);

// Registers the voucher windows, the accounting main form's hooks and the data module's hooks.
void pRegisterVoucherForms();
