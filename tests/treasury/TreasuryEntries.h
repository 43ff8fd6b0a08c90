#pragma once

// A note or temporary treasury document (2, 3) is edited or deleted only once the article editor has taken
// its entries back, which returns it to confirmed (1): the way a user changes such a document. A confirmed or
// posted document is left as it is.

#include "UserRoles.h"
#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"

#include <QTest>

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

// The steps that back-date a payment of an instrument paid on issue into a dip a later return makes good,
// each with the server's refusal: issued back-dated ("save"), one issued later moved back ("edit"), the
// return that pays for one issued later deleted ("delete").
inline void pBackDatedSteps()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("refusal");
    const QString saved = QStringLiteral("با ذخیره این رکورد موجودی بانک منفی می شود.");
    QTest::newRow("saved back-dated") << QStringLiteral("save") << saved;
    QTest::newRow("edited back") << QStringLiteral("edit") << saved;
    QTest::newRow("return deleted")
        << QStringLiteral("delete") << QStringLiteral("با حذف این رکورد موجودی بانک منفی می شود.");
}
