#pragma once

// The treasury's new rights of the kinds that other modules' exports write, and the refusal that names the
// ones a user lacks (Exr.SP_RequireKindRights): shared by the tests of every export into the treasury.

#include "UserRoles.h"

#include <QList>
#include <QString>

namespace TreasuryKindRights {
constexpr int CashReceipt = 215;   // kind 201
constexpr int BankAdvice = 226;    // kind 200, a bank advice of deposit
constexpr int ChequeReceipt = 259; // kind 207
inline const QList<int> All{CashReceipt, BankAdvice, ChequeReceipt};

inline bool fTake(int user, const QList<int> &rights, int company = 1)
{
    return UserRoles::fRun(
        QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = ? AND UserID = ? "
                       "AND StateIndex = ANY (?::int[])"),
        {company, user, fSqlIntArray(rights)});
}

inline bool fGive(int user, const QList<int> &rights, int company = 1)
{
    return UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser SELECT ?, ?, r FROM "
                                          "unnest(?::int[]) r ON CONFLICT DO NOTHING"),
                           {company, user, fSqlIntArray(rights)});
}

// Empty when the refusal names where each of the rights `named` is given, and none of the others, and
// asks the administrator for it or them; else what is wrong, with the refusal.
inline QString fRefusalFault(const QString &refused, const QList<int> &named)
{
    for (int right : All) {
        const QString place = UserRoles::fValue(QStringLiteral("SELECT Main.Fun_RightPlace(?)"), {right});
        if (place.isEmpty()) return QStringLiteral("right %1 has no place").arg(right);
        if (refused.contains(place) != named.contains(right))
            return QStringLiteral("right %1 %2: %3")
                .arg(right)
                .arg(named.contains(right) ? QStringLiteral("not named") : QStringLiteral("named"), refused);
    }
    const QString ending = named.size() > 1 ? QStringLiteral("از مدیر سیستم بخواهید آنها را به شما بدهد.")
                                            : QStringLiteral("از مدیر سیستم بخواهید آن را به شما بدهد.");
    if (!refused.startsWith(QStringLiteral("اجازه ثبت «")) || !refused.endsWith(ending))
        return QStringLiteral("not the rights refusal: ") + refused;
    return {};
}
} // namespace TreasuryKindRights
