#pragma once

// What the ledger report tests share: vouchers of company 1 written past the entry form (only the reports
// are under test) and several statements sent at once.

#include "../vouchers/VoucherTestSupport.h"

namespace LedgerTest {
using namespace VoucherTest;

// Several statements in one round trip; false (the error logged) when one failed.
inline bool fScript(const QString &sql)
{
    const PgResult r = fExecText(mainDb(), sql);
    if (!r.ok()) qWarning("%s", qPrintable(r.error()));
    return r.ok();
}

// A voucher written as a note, its lines added, then brought to its state, in one transaction. Each line
// gives the SQL values of columns (after Company, DRecNo, RefRecNo and Row); lines are numbered
// recNo * 100 + row.
inline bool fVoucher(int recNo, const QString &year, int number, const QString &date, int state, int species,
                     const QString &columns, const QStringList &lines)
{
    QString sql =
        QStringLiteral("BEGIN; INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                       "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, "
                       "CodeDocumentSpecies, SystemDocument, IssuantID, BuildID) VALUES (1, %1, '%2', "
                       "%3, %1, %3, '%4', 1, %5, 0, 1, 2);")
            .arg(recNo)
            .arg(year)
            .arg(number)
            .arg(date)
            .arg(species);
    for (int row = 1; row <= lines.size(); ++row)
        sql += QStringLiteral(
                   "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, %1) "
                   "VALUES (1, %2, %3, %4, %5);")
                   .arg(columns)
                   .arg(recNo * 100 + row)
                   .arg(recNo)
                   .arg(row)
                   .arg(lines[row - 1]);
    sql += QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = %1 WHERE RecNo = %2;")
               .arg(state)
               .arg(recNo);
    if (fScript(sql + QStringLiteral("COMMIT;"))) return true;
    fExecText(mainDb(), QStringLiteral("ROLLBACK"));
    return false;
}
} // namespace LedgerTest
