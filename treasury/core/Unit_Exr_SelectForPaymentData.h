#pragma once

// The data layer of a payment request line's purchase purposes (TForm_Exr_SelectForPayment, through
// fExrSelectForPayment): the user's picks (Tbl_Exr_TempSelectForPayment, each user's own) read from and saved
// to the request's purposes by the server (Exr.SP_ReadPurchasePurposes, Exr.SP_SavePurchasePurposes,
// Exr.SP_AddPurchasePurposes), the sources on offer and the picks' totals. Every call throws SqlError.

#include "core/Unit_Exr_PurchasePurposes.h"
#include "data/Unit_Sql.h"

#include <QStringList>
#include <QVariant>

// The line's picks.
SqlStatement fExrPurposePicks(int line);
// The request's stored purposes read into the user's picks: the version they were read at, read first so
// that a save in between refuses the request's save. The picks saved back, read at version.
QVariant fExrReadPurchasePurposes(int request);
void pExrSavePurchasePurposes(int request, const QVariant &version);
// The line's picks' totals: how many counterpart and currency groups, the one group's counterpart and
// currency (null for the base one), and the amounts.
ExrPurchasePurposes::Totals fExrPurposeTotals(int line);
// The line's picks dropped, or one pick.
void pExrDropPurposePicks(int line);
void pExrDropPurposePick(const QVariant &autoNumber);
// The sources on offer as a picker's table: the documents, then the chosen document's lines of the kind.
SqlStatement fExrPurposeDocumentSources(int line);
SqlStatement fExrPurposeLineSources(int line, const QVariant &document, const QVariant &kind);
// The chosen lines (kind and line each) picked for the line.
void pExrAddPurchasePurposes(int line, const QStringList &kinds, const QStringList &rows);
// The pickers' orders: the purpose documents by date and number, their lines by line.
QString fExrPurposeDocumentsOrder();
QString fExrPurposeLinesOrder();
