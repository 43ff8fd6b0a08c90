#pragma once

#include "UserRoles.h"
#include "data/Session.h"

#include <QTest>

// The costing server tests' users: a session under a user's own role, and what that role reads.
namespace CostingTest {
inline const QString Password = QStringLiteral("Pass 1234!");

inline void pAs(int user, int company = 1)
{
    QCOMPARE(UserRoles::fConnectAs(company, user, Password), QString());
    Session.CompanyCode = company;
    Session.UserCode = user;
}

// The first value the session's own role reads, or the server's message.
inline QString fSeen(const QString &sql, const QVariantList &values = {})
{
    QString value;
    const QString error = UserRoles::fUserMessage(sql, values, &value);
    return error.isEmpty() ? value : error;
}
} // namespace CostingTest
