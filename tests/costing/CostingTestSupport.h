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

// Two companies, the first with fiscal year 1403 and its voucher numbering, and the groups and totals of
// a balance-sheet and a profit-and-loss account: the base of the allocations' vouchers.
inline const QString LedgerYearSql = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
    "EndFiscalYear) VALUES (9001, 1, '1403', '1403/01/01', '1403/12/30');"
    "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
    "EndNumber) VALUES (1, 9001, '1403/01/01', 1, 1, 9999);"
    "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 9001, 400);"
    "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES "
    "(1, 1, 2, 4) ON CONFLICT (Company) DO UPDATE SET AccLenGroup = 1, AccLenTotal = 2, AccLenMoein "
    "= 4;"
    "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) VALUES "
    "(1, 1, '1', 'دارایی', 0), (1, 6, '6', 'هزینه', 1);"
    "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) VALUES "
    "(1, 1, 1, '11', 'جاری'), (1, 6, 6, '61', 'سربار');");
} // namespace CostingTest
