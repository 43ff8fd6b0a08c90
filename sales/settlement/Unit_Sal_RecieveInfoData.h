#pragma once

// The data layer of a sale document's instalments window (TForm_Sal_RecieveInfo): the stored schedule, the
// server's building, evening out and figures of one, and its save and delete. The schedule's rows go as
// the JSON array the server reads (Date, Rial, PercentPay each). Every call throws SqlError unless it says
// otherwise.

#include "data/Unit_Sql.h"

#include <optional>

// The document's stored schedule (Sal.Fun_PayMentRows), and the figures of rows (Sal.Fun_PayMentFigures):
// each row's days from the sale date and its interest.
SqlStatement fSalPayMentRows(int document);
SqlStatement fSalPayMentFigures(int document, const QString &rows);

// A schedule built from two of the number of instalments, the period and the average due days
// (Sal.Fun_BuildPayMent): the server's refusal, or the three figures and the rows.
struct SalBuiltPayMent
{
    QString error;
    QString days, count;
    QString rows;
};
std::optional<SalBuiltPayMent> fSalBuildPayMent(int document, int count, int days, int head);
// rows evened out (Sal.Fun_RoundPayMent); empty when the server refuses.
QString fSalRoundPayMent(int document, const QString &rows);

// Stores the schedule (Sal.SP_SavePayMent) over the document's version read with it; deletes it.
void pSalSavePayMent(int document, const QString &rows, const QVariant &version);
void pSalDeletePayMent(int document);
