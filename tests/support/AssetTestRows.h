#pragma once

// What the fixed-assets tests share: a server refusal's text, and an asset's threads with their
// calculation rows as one text, for comparing before and after.

#include "UserRoles.h"
#include "data/Unit_Sql.h"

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
