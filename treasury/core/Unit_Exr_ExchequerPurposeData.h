#pragma once

// The data layer of a treasury payment's purposes (TForm_Exr_ExchequerPurpose and the windows that pick
// request lines): the request lines on offer, the user's picks (Tbl_Exr_TempExchequerPurpose) and the
// purposes a stored document took. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>

// What a list of request lines offers: approved lines with something left for the document refRecNo (what
// it paid of them before counts as left), other than those named (Ids joined by commas) and those picked for
// picksOf (-1: none), of the recipient given (0: any) and in the currency valuta or one the box stockCash
// keeps (0: any).
struct ExrRequestLines
{
    int refRecNo = 0;
    int picksOf = -1;
    QString named;
    int persona = 0;
    int company = 0;
    int account = 0;
    int recipientCash = 0;
    int stockCash = 0;
    int valuta = 0;
};
// The picker's source of the lines on offer (alias Tbl_Test) with its values.
SqlStatement fExrRequestLinesSource(const ExrRequestLines &lines);
// The user's picks for the document with what is left of each for it: its remainder and what the document
// paid of it before.
SqlStatement fExrPickedPurposes(int refRecNo);
// Whether a pick for the document is for the recipient.
bool fExrPicksRecipient(int refRecNo, const QString &recipient);
// The request line picked for the document (once).
void pExrPickPurpose(int refRecNo, const QVariant &line);
// The user's pick dropped.
void pExrDropPurpose(const QVariant &autoNumber);

// The user's picks for a document (0: a new one), in their order.
QList<int> fExrPurposeLines(int refRecNo);
// The purposes a stored document took from its request list (those its stored rows do not name).
QList<int> fExrListedPurposes(int refRecNo);
// The user's picks for a document made again the purposes it took from its request list.
void pExrResetPurposes(int refRecNo);
// The user's picks for a document dropped.
void pExrClearPurposes(int refRecNo);
// The request lines picker's order: by request number.
QString fExrRequestLinesOrder();
