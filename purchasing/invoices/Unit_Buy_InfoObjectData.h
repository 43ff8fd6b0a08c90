#pragma once

// The data layer of an invoice row's item flow (TForm_Buy_InfoObject): the row's unit and warehouse names and
// the item's flow in the warehouse over the fiscal year (dbo.Fun_Buy_ItemFlow, read as the user). Every call
// throws SqlError.

#include <QList>
#include <QString>
#include <QVariant>

struct BuyInfoNames
{
    QString priScruple, forScruple, codeCellar, nameCellar;
};
// The names of the main and second unit and the warehouse's code and name; empty ones for none.
BuyInfoNames fBuyInfoNames(int priScruple, int forScruple, int cellar);

// A line (1-4) of the flow: opening, receipts, trust in, issues, trust out, closing (null for none).
struct BuyItemFlowLine
{
    int line = 0;
    QVariantList figures;
};
QList<BuyItemFlowLine> fBuyItemFlow(int object, int cellar);
