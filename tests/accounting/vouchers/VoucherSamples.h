#pragma once

// Sample vouchers of the year 1403 (VoucherTestSupport.h) for the tests of the voucher tools: balanced,
// saved through the server's save, then raised to the state asked.

#include "FormMessages.h"
#include "VoucherTestSupport.h"
#include "data/Session.h"
#include "session/Unit_DM_Main.h"

#include <memory>

namespace VoucherTest {
// User 1 of company 1 in the year 1403, holding exactly rights, with every message answered by the
// responder; the data module that the rights checks read through, null on failure.
inline std::unique_ptr<TDM_Main> fSessionWithRights(const QList<int> &rights)
{
    Session.CompanyCode = 1;
    Session.UserCode = 1;
    Session.FiscalYearName = QStringLiteral("1403");
    Session.FiscalYearStart = Year;
    Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    ScriptedResponder::start();
    auto dm = std::make_unique<TDM_Main>();
    if (!fGrantOnly(rights) || !dm->CADO_DefineAccessUser()) return nullptr;
    return dm;
}

// Moein 10 of company 1, without detail kinds.
inline bool fSampleMoein()
{
    return run(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal) "
                       "VALUES (1, 10, '1101', 'صندوق', '')"));
}

// The year 1402 of company 1, numbered as 1403.
inline bool fSetUpPriorYear()
{
    return fExecText(
               mainDb(),
               QStringLiteral(
                   "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                   "EndFiscalYear) VALUES (9002, 1, '1402', '1402/01/01', '1402/12/29'); "
                   "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, "
                   "StartNumber, EndNumber) VALUES (1, 9002, '1402/01/01', 1, 1, 9999); "
                   "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) "
                   "VALUES (1, 9002, 400)"))
        .ok();
}

// A voucher of user 1 on date with two lines of amount on Moein 10; its RecNo, 0 on failure.
inline int fSampleVoucher(const QString &date, int state = 2, int species = 100,
                          const QString &amount = QStringLiteral("1000"), const QString &year = Year)
{
    const PgResult r = fExecParams(
        mainDb(),
        QStringLiteral(
            "SELECT RecNo FROM dbo.SP_Acc_SaveDocument(1, 1, 0, ?, ?, 0, ?, 1, ?, 0, 0, 'سند', "
            "jsonb_build_array(jsonb_build_object('Row', 1, 'RNMoein', 10, 'Des', 'بدهکار', "
            "'Debtor', ?::numeric), jsonb_build_object('Row', 2, 'RNMoein', 10, 'Des', 'بستانکار', "
            "'Creditor', ?::numeric)), 1)"),
        {year, state == 1 ? 1 : 2, date, species, amount, amount});
    if (!r.ok()) {
        qWarning("%s", qPrintable(r.error()));
        return 0;
    }
    const int recNo = r.text(0, 0).toInt();
    for (int raised = 3; raised <= state; ++raised)
        if (!run(QStringLiteral(
                     "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = ?, SeconderID = 1 "
                     "WHERE Company = 1 AND RecNo = ?"),
                 {raised, recNo}))
            return 0;
    return recNo;
}
} // namespace VoucherTest
