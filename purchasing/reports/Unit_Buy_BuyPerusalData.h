#pragma once

// The data layer of the purchase review (TForm_Buy_BuyPerusal) and its circulation (TForm_Buy_BuyCircuit):
// both lists are server functions that read as the user (dbo.SP_Buy_BuyPerusal, dbo.SP_Buy_BuyCircuit), the
// prints the same rows with the heading's values.

#include "data/Unit_Sql.h"
#include "reports/Unit_Sal_ReportTools.h"

#include <QList>
#include <QStringList>

// What the review and the circulation are asked for: the purchase kinds, the period, selected documents and
// the tax option (0 all, 1 the first box's, 2 the second's).
struct BuyReviewAsk
{
    QList<int> kinds;
    QVariant start, end;
    int selected = 0, tax = 0;
};

// The review's rows of the level under the path, in their order (ordinality); currency amounts when asked.
SqlStatement fBuyReviewRows(const QString &level, const SaleReviewPath &path, const BuyReviewAsk &ask,
                            bool currency);
// The print's rows of the review: the chosen rows (keys "kind_recno"; none for all) with the items'
// specifications and the period and description as columns.
SqlStatement fBuyReviewPrint(const SqlStatement &review, const QVariant &start, const QVariant &end,
                             const QString &description, const QString &level, const QStringList &keys);
// The circulation's documents of the path.
SqlStatement fBuyCircuitRows(const SaleReviewPath &path, const BuyReviewAsk &ask);
// The print's rows of the circulation, a return's quantity in its own column.
SqlStatement fBuyCircuitPrint(const SqlStatement &circuit, const QString &description);
