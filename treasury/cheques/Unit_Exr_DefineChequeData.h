#pragma once

// The data layer of the cheque books (TForm_Exr_DefineCheque) and of the books' leaves, voided or reported
// (TForm_Exr_ChequeLeaves, for note books too): the books the user may read, a book's issued leaves, the
// bank account a book is of, the save and delete of a book and the voiding of leaves, which the server holds
// for every writer (Exr.SP_SaveChequeBook, Exr.SP_DeleteChequeBook, Exr.SP_InvalidateLeaves). Every call
// throws SqlError.

#include "data/Unit_Sql.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The cheque books of bank accounts the user may read, each with its account and the version its save sends
// back (fEditVersion).
SqlStatement fExrChequeBookRows();
// True when the book has issued leaves.
bool fExrChequeBookIssued(int recNo);
// The active bank account's code and name; empty for none.
QStringList fExrActiveBankAccount(int recNo);
struct ExrChequeBook
{
    int account = 0;
    QString series;
    qint64 startSerial = 0;
    int leaves = 0;
    QString date, layoutFile;
};
// Saves the book recNo (0 new) read at version; its key, 0 when none came back.
int fExrSaveChequeBook(int recNo, const ExrChequeBook &book, const QVariant &version);
void pExrDeleteChequeBook(int recNo);

// The leaves window's books: every cheque book with its account (only those of accounts the user may read
// when voiding), or the note books with their face limit as NameAccount.
SqlStatement fExrLeafBookRows(bool voiding);
SqlStatement fExrNoteBookRows();
// A book's leaves in the status (a note book's when notes).
SqlStatement fExrBookLeaves(bool notes, int recNo, int status);
// The leaves voided (invalidate) or restored, of the document kind (203 cheques, 233 notes).
void pExrInvalidateLeaves(int recNo, const QStringList &serials, bool invalidate, int kind);
// The cheque books of an account and series, for the leaves' print.
SqlStatement fExrSeriesBooks(const QVariant &account, const QString &series);
