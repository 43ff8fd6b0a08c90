#pragma once

// The data layer of the ratio groups and ratios, of the holding and of the statement designer alike (the
// same windows over two pairs of tables), which the ratio windows call. Reads throw SqlError; the rows are
// saved by the shared list window.

#include "data/Unit_Sql.h"
#include "holding/Unit_Fin_HoldingCompaniesData.h"

struct FinRatioTables
{
    QString groups; // "Fin.Tbl_RatioGroups" or "dbo.Fin_RatioGroups"
    QString ratios;
    bool module; // the statement designer's own (TForm_NewFin_...)
};
FinRatioTables fFinHoldingRatios();
FinRatioTables fFinModuleRatios();

SqlStatement fFinRatioGroupList(const FinRatioTables &tables);
bool fFinRatioGroupUsed(const FinRatioTables &tables, int group);
SqlStatement fFinRatioList(const FinRatioTables &tables, int group);
// Whether the statement template has a line (not a note) of the title, as a formula names it.
bool fFinTemplateHasLine(const QString &title);
