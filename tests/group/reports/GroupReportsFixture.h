#pragma once

// The group the report tests share: head company 1 with members 2 and 3 (4 apart), the shared books, a
// second Kol "12" with Moein 20, and links of the members' Moeins 10, 11 and 20 into the head's chart,
// except company 3's Moein 11. Branch 5 of the head is seen only by the accountant. Definite vouchers of
// 1403 (company, number, date, lines "moein debit credit"), the last one in branch 5.

#include "../vouchers/GroupLedgerFixture.h"

namespace GroupReportsFixture {
using GroupLedgerFixture::pAs;
using GroupLedgerFixture::Password;
inline const QString Year = QStringLiteral("1403/01/01");
constexpr int Accountant = 3; // company 1, sees branch 5
constexpr int Viewer = 5;     // company 1, does not see branch 5

inline const QString Fixture =
    QStringLiteral(
        "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master) VALUES"
        " (1, 'مادر', 0, 1), (2, 'عضو دو', 1, 0), (3, 'عضو سه', 1, 0), (4, 'جدا', 0, 0);"
        "%1"
        "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)"
        " SELECT c, 2, 1, '12', 'درآمد' FROM generate_series(1, 4) c;"
        "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal)"
        " SELECT c, 20, 2, '1201', 'فروش شرکت ' || c, '' FROM generate_series(1, 4) c;"
        "UPDATE Tbl_Acc_DefineMoein SET RefMasterCompany = 1, RefMasterKey = RecNo"
        " WHERE Company IN (2, 3) AND RecNo IN (10, 11, 20) AND NOT (Company = 3 AND RecNo = 11);"
        "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, Active, CodeArm, NameArm) VALUES (1, 5, 0, '5', "
        "'شعبه پنج');")
        .arg(GroupLedgerFixture::Books);

struct Line
{
    int moein;
    int debit;
    int credit;
    int persona = 0;
};

// A voucher written by the installation's role and taken to definite.
inline bool fDefinite(int company, int recNo, int number, const QString &date, const QList<Line> &lines,
                      int arm = 0)
{
    bool done = UserRoles::fRun(
        QStringLiteral(
            "INSERT INTO Tbl_Arm_HeadDocumentAccounting (RecNo, Company, FiscalYear, DocumentNo, "
            "AdvertNo, DaysNo, DocumentDate, DocumentStateNo, RNArm) VALUES (?, ?, '1403/01/01', ?, "
            "?, 1, ?, 1, ?)"),
        {recNo, company, number, number, date, arm});
    int row = 0;
    for (const Line &l : lines)
        done =
            done &&
            UserRoles::fRun(
                QStringLiteral("INSERT INTO Tbl_Arm_DetailDocumentAccounting (Company, "
                               "DRecNo, RefRecNo, Row, RNMoein, Des, Debtor, Creditor, RNPersona) "
                               "VALUES (?, ?, ?, ?, ?, 'شرح ' || ?, ?, ?, nullif(?, 0))"),
                {company, recNo * 10 + row, recNo, row + 1, l.moein, number, l.debit, l.credit, l.persona}) &&
            ++row;
    for (int step = 2; done && step <= 4; ++step)
        done = UserRoles::fRun(
            QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = ? WHERE Company = ? "
                           "AND RecNo = ?"),
            {step, company, recNo});
    return done;
}

// The year: sales of the head and of member 2, member 3's line on its unlinked Moein 11, an expense of the
// head in branch 5; summarised as 1..2 and 3..4.
inline bool fYear()
{
    return fDefinite(1, 1, 1, QStringLiteral("1403/02/01"), {{10, 1000, 0}, {20, 0, 1000}}) &&
           fDefinite(2, 1, 2, QStringLiteral("1403/03/01"), {{10, 400, 0}, {20, 0, 400}}) &&
           fDefinite(3, 1, 3, QStringLiteral("1403/04/01"), {{11, 250, 0}, {10, 0, 250}}) &&
           fDefinite(1, 2, 4, QStringLiteral("1403/05/01"), {{20, 70, 0}, {10, 0, 70}}, 5) &&
           UserRoles::fRun(
               QStringLiteral("INSERT INTO Tbl_Arm_DocumentTotal (RecNo, Company, FiscalYear, DocumentNo, "
                              "DocumentDate, StartNo, EndNo, CountDocument, SystemDocument) VALUES "
                              "(1, 1, '1403/01/01', 1, '1403/03/31', 1, 2, 2, 0), "
                              "(2, 1, '1403/01/01', 2, '1403/05/31', 3, 4, 2, 0)"));
}

// Written apart from the functions under test: the group's definite lines of 1403 per Kol of the head's
// chart ("code debit credit" by code), a member's Moein through its link, an unlinked one as "*company-code";
// branch 5 left out when hideBranch.
inline QString fHandKols(bool hideBranch)
{
    return UserRoles::fValue(
        QStringLiteral(
            "SELECT string_agg(k || ' ' || d || ' ' || c, ' | ' ORDER BY k COLLATE \"C\") FROM ("
            " SELECT coalesce(t.CodeTotal, '*' || h.Company || '-' || m.CodeMoein) AS k,"
            "        sum(d.Debtor)::numeric(19,0) AS d, sum(d.Creditor)::numeric(19,0) AS c"
            "   FROM Tbl_Arm_HeadDocumentAccounting h"
            "   JOIN Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
            "   JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein"
            "   LEFT JOIN Tbl_Acc_DefineMoein hm ON hm.Company = 1"
            "    AND hm.RecNo = CASE WHEN h.Company = 1 THEN d.RNMoein WHEN m.RefMasterCompany = 1 THEN "
            "m.RefMasterKey END"
            "   LEFT JOIN Tbl_Acc_DefineTotal t ON t.Company = 1 AND t.RecNo = hm.RefTotal"
            "  WHERE h.FiscalYear = '1403/01/01' AND h.Company IN (1, 2, 3) AND h.DocumentStateNo = 4"
            "    AND NOT (? AND h.RNArm = 5)"
            "  GROUP BY 1) x"),
        {hideBranch});
}

inline void pSetUp()
{
    TestDatabase::pCreate();
    QVERIFY(UserRoles::fRun(Fixture));
    UserRoles::pAddUser(Accountant, QStringLiteral("حسابدار"), Password, {30, 31, 497, 11022});
    UserRoles::pAddUser(Viewer, QStringLiteral("بیننده"), Password, {30, 31, 497, 11022});
    QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, "
                                           "AccessView, AccessReport) VALUES (1, 1, ?, 5, 1, 1)"),
                            {Accountant}));
    QVERIFY(fYear());
}
inline void pTearDown()
{
    UserRoles::pRestoreInstallation();
    UserRoles::pDropRoles();
    TestDatabase::pDrop();
}
} // namespace GroupReportsFixture
