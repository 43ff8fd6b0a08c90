#pragma once

// The books of the group review tests: head company 1 with members 2 and 3 and company 4 apart, over the
// group ledger's shared books, the year's vouchers (fYear) and branch 1 of the head for user.

#include "../vouchers/GroupLedgerFixture.h"

namespace GroupReviewFixture {
using namespace UserRoles;

// Head company 1 with members 2 and 3, and company 4 apart. Member 2 links its Moeins 10 to 12 and its cost
// centre 800 to the head's; member 3 links Moein 10 only, and its cost centre 900 has no link.
inline const QString Fixture =
    QStringLiteral(
        "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master) VALUES"
        " (1, 'مادر', 0, 1), (2, 'عضو دو', 1, 0), (3, 'عضو سه', 1, 0), (4, 'جدا', 0, 0);"
        "%1"
        "UPDATE Tbl_Acc_DefineMoein SET RefMasterCompany = 1, RefMasterKey = RecNo"
        " WHERE Company = 2 OR Company = 3 AND RecNo = 10;"
        "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
        "RefMasterCompany, RefMasterKey) VALUES (1, 700, '01', 'اداری', NULL, NULL),"
        " (2, 800, '01', 'اداری عضو', 1, 700), (3, 900, '09', 'بی پیوند', NULL, NULL);"
        "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, CodeArm, NameArm) VALUES (1, 1, '1', 'شعبه یک');")
        .arg(GroupLedgerFixture::Books);

// A voucher of 1403 by the installation's role: lines (moein, cost centre, debit, credit), then its state.
inline bool fVoucher(int company, int recNo, int number, const QString &date,
                     const QList<std::tuple<int, int, int, int>> &lines, int state = 2, int issuer = 0,
                     int arm = 0)
{
    bool done = fRun(QStringLiteral("INSERT INTO Tbl_Arm_HeadDocumentAccounting (RecNo, Company, FiscalYear, "
                                    "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, IssuantID, "
                                    "RNArm) VALUES (?, ?, '1403/01/01', ?, ?, 1, ?, 1, nullif(?, 0), "
                                    "nullif(?, 0))"),
                     {recNo, company, number, number, date, issuer, arm});
    int row = 0;
    for (const auto &[moein, centre, debit, credit] : lines)
        done =
            done &&
            fRun(QStringLiteral("INSERT INTO Tbl_Arm_DetailDocumentAccounting (Company, DRecNo, RefRecNo, "
                                "Row, RNMoein, RNCostCenter, Debtor, Creditor) VALUES (?, "
                                "Main.Fun_TakeKeys(?, 'dbo', 'Tbl_Arm_DetailDocumentAccounting'), ?, ?, ?, "
                                "nullif(?, 0), ?, ?)"),
                 {company, company, recNo, ++row, moein, centre, debit, credit});
    for (int step = 2; done && step <= state; ++step)
        done = fRun(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = ? WHERE "
                                   "Company = ? AND RecNo = ?"),
                    {step, company, recNo});
    return done;
}

// The year: the head's sale, member 2's at a linked cost centre, member 3's at its unlinked one with a line
// on its unlinked Moein 11 (checked), a note, a voucher of the head issued by user 99 (hidden from user), a
// final voucher of branch 1, and company 4's own.
inline bool fYear(int user)
{
    return fVoucher(1, 1, 1, QStringLiteral("1403/02/01"), {{10, 0, 1000, 0}, {11, 0, 0, 1000}}) &&
           fVoucher(2, 1, 2, QStringLiteral("1403/03/01"), {{10, 800, 400, 0}, {12, 0, 0, 400}}) &&
           fVoucher(3, 1, 3, QStringLiteral("1403/04/01"), {{10, 900, 250, 0}, {11, 0, 0, 250}}, 3) &&
           fVoucher(1, 2, 4, QStringLiteral("1403/05/01"), {{10, 0, 7, 0}, {11, 0, 0, 7}}, 1) &&
           fVoucher(1, 3, 5, QStringLiteral("1403/05/01"), {{12, 0, 60, 0}, {10, 0, 0, 60}}, 2, 99) &&
           fVoucher(1, 4, 6, QStringLiteral("1403/06/01"), {{12, 0, 30, 0}, {11, 0, 0, 30}}, 4, 0, 1) &&
           fVoucher(4, 1, 1, QStringLiteral("1403/02/01"), {{10, 0, 5, 0}, {11, 0, 0, 5}}) &&
           fRun(QStringLiteral("INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessView, "
                               "AccessReport) VALUES (1, 1, ?, 1, 1, 1)"),
                {user});
}
} // namespace GroupReviewFixture
