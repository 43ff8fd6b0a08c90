#pragma once

// The data layer of the material breakdown tree: the items with their headers, an item's output items, the
// output item typed by its code, the save and the delete. Each function throws SqlError with the server's
// words.
//
// An item has one header (Tbl_Por_ObjectTree: method number, title, active) and its output items
// (Tbl_Por_DetailObjectTree: the item, a coefficient that is a quantity or a percentage up to 100, exact
// numeric, the unit and the related unit, both among the output item's main and second units). Items that
// are the product of a product tree's root are made here: they are listed only when they already have a
// header and are never taken as output items. dbo.SP_Por_SaveObjectTree writes a header and an output item
// together as the calling user (the tables' rights and company hold); dbo.Trg_Por_ObjectTreeEmpty removes
// a header with its last output item, whoever deletes it. The price coefficient is kept empty.

#include "data/Unit_Sql.h"
#include "lines/Unit_Por_StationsData.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The item list's filter, as the window's chooser orders it.
enum class BreakdownFilter
{
    NotMade = 0,    // every item not made here
    BrokenDown = 1, // every item with a header
    NotBrokenDown = 2
};

struct PorBreakdownItem
{
    int item = 0;
    QString code, name;
    int header = 0; // 0 without one
    QString methodsCode, methodsTitle;
    QVariant active;  // Instatuse, null without a header
    QVariant version; // the header's with its output items, read with the list, which its saves send back
};
QList<PorBreakdownItem> fPorBreakdownItems(BreakdownFilter filter);

// An output item of a header; only those with both units, as their grid has a column for each.
struct PorBreakdownOutput
{
    QVariant key; // DRecNo
    QString code, name, ratio;
    bool isRatio = false; // a percentage
    QString unitName, subUnitName;
    QVariant unit, subUnit;
};
QList<PorBreakdownOutput> fPorBreakdownOutputs(int header);

// An active goods item not made here of the code, with its main unit first and its second one.
struct PorOutputItem
{
    int item = 0;
    QString name;
    IdNames units;
};
std::optional<PorOutputItem> fPorOutputItem(const QString &code);

struct PorBreakdownSave
{
    int item = 0, methodsCode = 0;
    QString methodsTitle;
    bool active = true;
    QVariant output; // the output item's row, null for a new one
    int outputItem = 0;
    QString ratio;
    bool isRatio = false;
    QVariant unit, subUnit;
    QVariant version; // the stored header's, as the window read it
};
void pPorSaveObjectTree(const PorBreakdownSave &save);
void pPorDeleteBreakdownOutput(const QVariant &output);
