#include "holding/Unit_Fin_RatiosData.h"

#include "data/Unit_Sql.h"

FinRatioTables fFinHoldingRatios()
{
    return {QStringLiteral("Fin.Tbl_RatioGroups"), QStringLiteral("Fin.Tbl_Ratios"), false};
}

FinRatioTables fFinModuleRatios()
{
    return {QStringLiteral("dbo.Fin_RatioGroups"), QStringLiteral("dbo.Fin_Ratios"), true};
}

SqlStatement fFinRatioGroupList(const FinRatioTables &tables)
{
    return {QStringLiteral("SELECT RecNo, Title FROM %1 ORDER BY Title").arg(tables.groups), {}};
}

bool fFinRatioGroupUsed(const FinRatioTables &tables, int group)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM %1 WHERE RefRatioGroup = ?").arg(tables.ratios),
                        {group});
}

SqlStatement fFinRatioList(const FinRatioTables &tables, int group)
{
    return {QStringLiteral("SELECT RecNo, RefRatioGroup, Title, Formula, FormulaPrevYear, FromYear FROM %1"
                           " WHERE RefRatioGroup = ? ORDER BY Title")
                .arg(tables.ratios),
            {group}};
}

bool fFinTemplateHasLine(const QString &title)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Fin.Tbl_ReportTemplate WHERE isNote = 0 AND Title = ?"),
                        {title});
}
