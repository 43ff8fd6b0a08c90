#include "guarantees/Unit_Exr_WarrantyKindData.h"

#include "data/Session.h"

SqlStatement fExrWarrantyKindRows()
{
    return {QStringLiteral("SELECT * FROM Tbl_Exr_WarrantyKind WHERE Company = ? ORDER BY Id"),
            {Session.CompanyCode}};
}

bool fExrWarrantyKindUsed(const QVariant &id)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Exr_HeadDocument WHERE Company = ? AND WarrantyKindId = ? LIMIT 1"),
        {Session.CompanyCode, id});
}
