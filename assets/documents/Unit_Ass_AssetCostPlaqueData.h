#pragma once

// The data layer of the plaque cost documents (TForm_Ass_AssetCostPlaque): the fiscal year's documents,
// the free cost lines a document may take (dbo.Fun_Ass_CostPlaqueLines: confirmed goods-consumption 1135,
// purchase-invoice 1169 and contractor-cost 1017 rows with their summed amounts, read as the user, so a
// warehouse the user may not see, or its prices, stays hidden), the save (dbo.SP_Ass_SaveCostPlaque: header
// and lines in one transaction, a new document numbered under the fiscal year's series lock, every line
// checked again; a unique index keeps a line in one document for every writer) and the delete
// (dbo.SP_Ass_DeleteCostPlaque). Every call throws SqlError.

#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_DocumentsData.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class DataSet;

static constexpr int RightNewCostPlaque = 3652;
static constexpr int RightEditCostPlaque = 3653;
static constexpr int RightDeleteCostPlaque = 3654;

// A cost line of a document: its source ("Clr" a warehouse row, "Buy" a contractor-cost row, whose keys
// are counted apart), row and kind, and what the grid shows.
struct AssCostLine
{
    QString source;
    int row = 0;
    int kind = 1;
    QStringList shown; // kind name, date, number, counterparty, title, description, amount, foreign amount
};

// The fiscal year's documents with their asset's present plaque and name, by number.
void pOpenAssCostPlaques(DataSet &list);
// The keys ("source:row") of a document's stored lines.
QStringList fAssCostPlaqueKeys(int document);
// The lines of those keys as the document sees them, by date, number and row.
QList<AssCostLine> fAssCostLines(int document, const QStringList &keys);
// The company's assets at their present state, for the picker.
SqlStatement fAssCostPlaqueAssetsPick();
// The free lines but those given, for the picker: LineKey and the lines' columns.
SqlStatement fAssFreeCostLinesPick(int document, const QStringList &taken);
// Saves the document as dbo.SP_Ass_SaveCostPlaque takes it, a stored one with the version
// (ass.costplaque) its window read: its key (0 when none came back).
int fAssSaveCostPlaque(const QVariantMap &document, const QVariant &version = {});
void pAssDeleteCostPlaque(int document);
