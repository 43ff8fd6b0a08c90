#pragma once

// Bank deposit and withdrawal advices (200): the instrument window laid out for money entering or leaving
// the company's bank accounts, one row per account movement with its own counter party (a person or
// company; on a withdrawal also another account or a cash box), or a bank fee (interest on a deposit)
// without one. The save holds their rules (Exr.SP_CheckBankAdvice), builds their articles and keeps each
// account from going below zero under its kept balance's lock.

#include "cheques/Unit_Exr_Instrument.h"

class XlsxSheet;

// A workbook row the import refused: its row on the sheet, its advice's number and date, and why.
struct ExrImportRefusal
{
    int Row = 0;
    QString DocumentNo;
    QString DocumentDate;
    QString Address;
};

// The advices' rows of a sheet, from row 4 to the first whose A, B or C is empty, as texts by their keys of
// Exr.SP_SaveDocumentFromExcell (spaces taken out of every column but the description).
QList<QVariantMap> fExrAdviceRows(const XlsxSheet &sheet);
// Saves the rows' advices in one transaction, each under its own savepoint; the rows refused. Throws
// SqlError when the import as a whole is refused (no right, for one).
QList<ExrImportRefusal> fExrImportAdvices(const QList<QVariantMap> &rows);
// The window's import: the template offered, a workbook chosen and read, its advices saved and every
// refused row shown with its reason.
void pExrImportAdvices(TForm_Exr_Instrument &form);

// The kind of a deposit advice (mode 1) or, for any other mode, a withdrawal advice.
ExrInstrumentKind fExrCommuniqueBankKind(int mode);

// "TForm_Exr_CommuniqueBank", laid out for its mode by the hook "TForm_Exr_CommuniqueBank.pManageFormType"
// (the form and the mode), as the treasury menu opens it.
void pRegisterCommuniqueBank();
