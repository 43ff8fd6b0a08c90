#pragma once

// Which of a company's kept ledger balances differ from their recompute from the voucher lines: the text
// of two expressions, 'balances' for the Moeins' and 'detail-balances' for the detail accounts', each null
// when every kept row equals the lines (rows the lines left at no line are not compared).

#include <QString>

inline QString fLedgerDriftCases(int company)
{
    return QStringLiteral(
               "CASE WHEN EXISTS ((SELECT * FROM Acc.Fun_Acc_KeptBalances(%1) EXCEPT SELECT * FROM "
               "Acc.Fun_Acc_BalancesFromLines(%1) WHERE Lines <> 0) UNION ALL (SELECT * FROM "
               "Acc.Fun_Acc_BalancesFromLines(%1) WHERE Lines <> 0 EXCEPT SELECT * FROM "
               "Acc.Fun_Acc_KeptBalances(%1))) THEN 'balances' END, "
               "CASE WHEN EXISTS ((SELECT * FROM Acc.Fun_Acc_KeptDetailBalances(%1) EXCEPT SELECT * FROM "
               "Acc.Fun_Acc_DetailBalancesFromLines(%1) WHERE Lines <> 0) UNION ALL (SELECT * FROM "
               "Acc.Fun_Acc_DetailBalancesFromLines(%1) WHERE Lines <> 0 EXCEPT SELECT * FROM "
               "Acc.Fun_Acc_KeptDetailBalances(%1))) THEN 'detail-balances' END")
        .arg(company);
}
