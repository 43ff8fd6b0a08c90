#pragma once

// The books the group ledger's server tests share: companies 1 to 4 (their tree is the test's), each with the
// year 1403 numbered 1..50, species 100 and 200, one group and one Total account, and Moeins 10, 11 and 12
// ("1101", "1102", "1103") of its own chart.

#include "UserRoles.h"

#include <QString>

namespace GroupLedgerFixture {
inline const QString Password = QStringLiteral("Pass 1234!");

// The main connection under the user's own role, as after its log-in to company.
inline void pAs(int user, int company = 1)
{
    QCOMPARE(UserRoles::fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

const QString Books = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
    " SELECT 9000 + c, c, '1403', '1403/01/01', '1403/12/30' FROM generate_series(1, 4) c;"
    "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
    "EndNumber) SELECT c, 9000 + c, '1403/01/01', 1, 1, 50 FROM generate_series(1, 4) c;"
    "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument)"
    " SELECT c, 9000 + c, 400 FROM generate_series(1, 4) c;"
    "INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies)"
    " SELECT c, s, 'نوع ' || s FROM generate_series(1, 4) c, unnest(ARRAY[100, 200]) s ON CONFLICT DO "
    "NOTHING;"
    "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein)"
    " SELECT c, 1, 2, 4 FROM generate_series(1, 4) c"
    " ON CONFLICT (Company) DO UPDATE SET AccLenGroup = 1, AccLenTotal = 2, AccLenMoein = 4;"
    "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) SELECT c, 1, '1', 'دارایی'"
    " FROM generate_series(1, 4) c;"
    "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)"
    " SELECT c, 1, 1, '11', 'جاری' FROM generate_series(1, 4) c;"
    "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal)"
    " SELECT c, m, 1, '110' || (m - 9), 'معین ' || m || ' شرکت ' || c, '' FROM generate_series(1, 4) c,"
    " unnest(ARRAY[10, 11, 12]) m;");

// A voucher of 1403 written straight by the installation's role: header (number as its daily and reference
// number too) and two lines of 100 on Moeins 10 and 11, then taken step by step to state.
inline bool fStored(int company, int recNo, int number, const QString &date, int state = 2, int system = 0,
                    int arm = 0)
{
    bool done =
        UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Arm_HeadDocumentAccounting (RecNo, Company, FiscalYear, "
                           "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, SystemDocument, "
                           "RNArm) VALUES (?, ?, '1403/01/01', ?, ?, 1, ?, 1, ?, ?)"),
            {recNo, company, number, number, date, system, arm}) &&
        UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Arm_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                           "RNMoein, Debtor, Creditor) VALUES (?, ?, ?, 1, 10, 100, 0), (?, ?, ?, 2, 11, "
                           "0, 100)"),
            {company, recNo * 10, recNo, company, recNo * 10 + 1, recNo});
    for (int step = 2; done && step <= state; ++step)
        done = UserRoles::fRun(
            QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = ? WHERE Company = ? "
                           "AND RecNo = ?"),
            {step, company, recNo});
    return done;
}
} // namespace GroupLedgerFixture
