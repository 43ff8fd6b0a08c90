#pragma once

// A note or temporary treasury document (2, 3) is edited or deleted only once the article editor has taken
// its entries back, which returns it to confirmed (1): the way a user changes such a document. A confirmed or
// posted document is left as it is.

#include "UserRoles.h"
#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"

inline void pTakeBackEntries(int recNo)
{
    const int state = UserRoles::fValue(QStringLiteral("SELECT IndexState FROM Tbl_Exr_HeadDocument"
                                                       " WHERE Company = ? AND RecNo = ?"),
                                        {Session.CompanyCode, recNo})
                          .toInt();
    if (state == 2 || state == 3) pExrManageTempDetailAccounting(QStringLiteral("{Defalut}"), recNo);
}

// The same for the stored document a header names (its RecNo, in any letter case), before it is saved again.
inline void pTakeBackEntries(const QVariantMap &header)
{
    for (auto it = header.cbegin(); it != header.cend(); ++it)
        if (it.key().compare(QLatin1String("RecNo"), Qt::CaseInsensitive) == 0 && it.value().toInt() > 0)
            pTakeBackEntries(it.value().toInt());
}
