#pragma once

#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <memory>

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

// The start and end every allocation test shares: a fresh database with the session of company 1 in year
// 1403, the rights the windows check on the client read from the users' rows as the log-in reads them,
// and the scripted responder.
// The rights the windows check on the client, read from the users' rows as the log-in reads them.
inline void pLookRightsUp()
{
    pSetRightsLookup([](int userId, int company, int right) {
        return UserRoles::fValue(
                   QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? "
                                  "AND Company = ? AND StateIndex = ?"),
                   {userId, company, right}) == QLatin1String("1");
    });
}

// The central data module the voucher windows' branch check asks.
inline std::unique_ptr<TDM_Main> DataModule;

inline void pStartAllocationTest()
{
    TestDatabase::pCreate();
    DataModule = std::make_unique<TDM_Main>();
    Session.CompanyCode = 1;
    Session.FiscalYearStart = QStringLiteral("1403/01/01");
    Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    pLookRightsUp();
    ScriptedResponder::start();
}

inline void pEndAllocationTest()
{
    ScriptedResponder::stop();
    UserRoles::pRestoreInstallation();
    UserRoles::pDropRoles();
    DataModule.reset();
    TestDatabase::pDrop();
}

// Costs booked as vouchers of code 112, one per row of `rows` ("(account, centre, activity, 'date', amount,
// key)", ...): the amount debited on the account at the centre and activity, credited on the cash account 10.
inline bool fBookCosts(const QString &rows)
{
    return UserRoles::fRun(
        QStringLiteral(
            "SELECT Acc.SP_SendAndSaveDocument(1, '1403/01/01', d, 1, 112, 0, 0, 0, 'هزینه', 1, "
            "jsonb_build_array(jsonb_build_object('RecNo', k)), jsonb_build_array("
            "jsonb_build_object('RNMoein', m, 'RNCostcenter', c, 'RNProject', p, 'Debtor', a, 'Creditor', 0, "
            "'Des', 'هزینه'), jsonb_build_object('RNMoein', 10, 'Debtor', 0, 'Creditor', a, 'Des', "
            "'هزینه'))) "
            "FROM (VALUES %1) AS v(m, c, p, d, a, k)")
            .arg(rows));
}

// The stations' chart: wage type 1 and overhead type 2 with counter accounts 30-32 per receiving kind,
// the cash account 10, the wage account 20 and the power account 21; the service station 8 gives,
// production 9 and 10, administrative 11 and service 12 receive; activities 1 and 2; period 1 of
// company 1 (and of company 2, with its station 8); costing driver 1 with values in the period.
inline const QString StationChartSql = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineTypeMoein (Company, RecNo, TypeName, Kind, RNMoeinSide, RNMoeinSide1, "
    "RNMoeinSide2) VALUES (1, 1, 'دستمزد', 1, 30, 31, 32), (1, 2, 'سربار', 2, 30, 31, 32);"
    "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, RNMoeinType) "
    "VALUES (1, 10, '1101', 'صندوق', 1, '', NULL), (1, 20, '6101', 'حقوق', 6, '{4}', 1), "
    "(1, 21, '6102', 'برق', 6, '{4}', 2), (1, 30, '6130', 'جذب تولید', 6, '{4}{5}', NULL), "
    "(1, 31, '6131', 'جذب خدمات', 6, '{4}', NULL), (1, 32, '6132', 'جذب اداری', 6, '{4}', NULL);"
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active, "
    "IndexTypeCostCenter) VALUES (1, 8, '08', 'تاسیسات', 1, 1), (1, 9, '09', 'برش', 1, 0), "
    "(1, 10, '10', 'رنگ', 1, 0), (1, 11, '11', 'اداری', 1, 2), (1, 12, '12', 'انبار', 1, 1), "
    "(2, 8, '08', 'دیگر', 1, 1);"
    "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES "
    "(1, 1, '01', 'برش ورق'), (1, 2, '02', 'برش لوله');"
    "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate) VALUES "
    "(1, 1, '1403/01/01', 'اردیبهشت', '1403/02/01', '1403/02/31'), "
    "(2, 1, '1403/01/01', 'اردیبهشت', '1403/02/01', '1403/02/31');"
    "INSERT INTO Tbl_Cos_DefinePortion (Id, Company, Name_Portion) VALUES (1, 1, 'نفرات'), (2, 2, 'نفرات');"
    "SELECT Acc.SP_DefinePostingModule(112, 5, 'انبار', 1282, 1280, 'صدور سند');");
} // namespace CostingTest
