#pragma once

// The data layer of the draft books (TForm_Exr_DefineDraft): the company's books with their record versions,
// whether a book has issued leaves, and the save and delete, which the server holds for every writer
// (Exr.SP_SaveDraftBook, Exr.SP_DeleteDraftBook). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The books, each with the version its save sends back (fEditVersion).
SqlStatement fExrDraftBookRows();
// True when the book has issued leaves.
bool fExrDraftBookIssued(int recNo);
struct ExrDraftBook
{
    QString series;
    qint64 startSerial = 0;
    int leaves = 0;
    QString date;
    double amount = 0;
};
// Saves the book recNo (0 new) read at version; its key, 0 when none came back.
int fExrSaveDraftBook(int recNo, const ExrDraftBook &book, const QVariant &version);
void pExrDeleteDraftBook(int recNo);
