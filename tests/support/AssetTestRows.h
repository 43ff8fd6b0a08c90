#pragma once

// What the fixed-assets tests share: a server refusal's text, an asset's threads with their calculation
// rows as one text, for comparing before and after, and an asset in use to depreciate.

#include "UserRoles.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_DocumentSave.h"

template <typename Work> QString fAssRefusal(Work work)
{
    try {
        work();
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

inline QString fAssThreads(int asset)
{
    return UserRoles::fValue(
        QStringLiteral(
            "SELECT string_agg(row_to_json(t)::text || coalesce((SELECT string_agg(row_to_json(c)::text, "
            "'' ORDER BY c.RecNo) FROM Tbl_Ass_CalcAsset c WHERE c.Company = t.Company AND "
            "c.RNThread = t.RecNo), ''), ' ' ORDER BY t.RecNo) FROM Tbl_Ass_CalcThread t WHERE "
            "t.RefAsset = ?"),
        {asset});
}

// An asset established in use from 1403/01/01 in the group and place, on cost centre 74 and activity 75,
// with person 72 as custodian and recipient; its key.
inline int fAssTestAsset(int group, int place, const QString &name, const QString &total,
                         const QString &residual)
{
    return fAssSaveEstablishment({{QStringLiteral("RecNo"), 0},
                                  {QStringLiteral("RNGroup"), group},
                                  {QStringLiteral("RNPlace"), place},
                                  {QStringLiteral("RNCostCenter"), 74},
                                  {QStringLiteral("RNResponsible"), 72},
                                  {QStringLiteral("RNGranteePersona"), 72},
                                  {QStringLiteral("RNInventory"), 1},
                                  {QStringLiteral("NoDeliver"), 1},
                                  {QStringLiteral("RNProject"), 75},
                                  {QStringLiteral("NameAsset"), name},
                                  {QStringLiteral("ReceiptDate"), QStringLiteral("1402/12/01")},
                                  {QStringLiteral("IsExploit"), 1},
                                  {QStringLiteral("ExploitDate"), QStringLiteral("1402/12/01")},
                                  {QStringLiteral("CalculationDate"), QStringLiteral("1403/01/01")},
                                  {QStringLiteral("Total"), total},
                                  {QStringLiteral("DepStock"), QStringLiteral("0")},
                                  {QStringLiteral("MaxPricePaper"), residual}})
        .asset;
}
