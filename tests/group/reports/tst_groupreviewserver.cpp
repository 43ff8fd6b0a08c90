#include "GroupReviewFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
using GroupLedgerFixture::pAs;
using GroupLedgerFixture::Password;
using GroupReviewFixture::Fixture;
constexpr int Accountant = 3; // company 1, the head: both reviews
constexpr int Member = 4;     // company 2: the consolidated review
constexpr int Reader = 5;     // company 1: no right

const QString Review = QStringLiteral(
    "SELECT string_agg(RecNo || ':' || PerusalDebtor::numeric(19,0) || '-' || PerusalCreditor::numeric(19,0)"
    " || CASE WHEN Fault THEN '!' ELSE '' END, ' ' ORDER BY RecNo)"
    " FROM dbo.SP_Arm_AccountPerusal(?, ?, ?, ?, ?, true, '1403/01/01', '1403/12/30')");

// The review of company by the session's company.
QString fReview(int company, bool aggregate, const QString &level, bool oneArm = false)
{
    QString rows;
    const QString error =
        fUserMessage(Review, {Session.CompanyCode, company, aggregate, oneArm, level}, &rows);
    return error.isEmpty() ? rows : error;
}

// Written by hand from the lines, apart from the function: the year's turnover of the visible vouchers
// (temporary and later, not the one issued by user 99) of companies, per account of the head's chart at
// key (a member's Moein by its link, a line without one under its company negated and marked "!").
QString fHand(const QString &companies, const QString &key)
{
    return fValue(
        QStringLiteral(
            "SELECT string_agg(k || ':' || d::numeric(19,0) || '-' || c::numeric(19,0) || f, ' '"
            " ORDER BY k) FROM (SELECT x.k, CASE WHEN x.k < 0 THEN '!' ELSE '' END AS f,"
            " sum(x.Debtor) AS d, sum(x.Creditor) AS c FROM ("
            " SELECT d.Debtor, d.Creditor, CASE WHEN s.RecNo IS NULL THEN -d.Company ELSE %1 END AS k"
            "   FROM Tbl_Arm_HeadDocumentAccounting h"
            "   JOIN Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
            "   JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein"
            "   LEFT JOIN Tbl_Acc_DefineMoein s ON s.Company = 1 AND s.RecNo = CASE WHEN d.Company = 1"
            "        THEN d.RNMoein WHEN m.RefMasterCompany = 1 THEN m.RefMasterKey END"
            "   LEFT JOIN Tbl_Acc_DefineTotal t ON t.Company = 1 AND t.RecNo = s.RefTotal"
            "  WHERE h.Company IN (%2) AND h.DocumentStateNo > 1 AND h.IssuantID IS DISTINCT FROM 99"
            " ) x GROUP BY 1, 2) y")
            .arg(key, companies));
}
} // namespace

// The group ledger's account review as users' own calls: the consolidated review of a company with its
// members in its chart through the standard links, against sums by hand; a member's line without a link as a
// fault row of its company; the single-company review with its branches; rights, another company's review
// and other sessions' rows refused.
class tst_GroupReviewServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(Fixture));
        pAddUser(Accountant, QStringLiteral("حسابدار"), Password, {11022, 11023});
        pAddUser(Member, QStringLiteral("حسابدار عضو"), Password, {11022}, 2);
        pAddUser(Reader, QStringLiteral("بیننده"), Password, {});
        QVERIFY(GroupReviewFixture::fYear(Accountant));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Every level's rows equal the lines summed by hand; the totals the lines' own sums.
    void consolidated_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<bool>("aggregate");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("companies");
        QTest::addColumn<QString>("key");
        QTest::newRow("group of the group") << 1 << true << "Group"
                                            << "1, 2, 3"
                                            << "1";
        QTest::newRow("Kols of the group") << 1 << true << "Total"
                                           << "1, 2, 3"
                                           << "s.RefTotal";
        QTest::newRow("Moeins of the group") << 1 << true << "Moein"
                                             << "1, 2, 3"
                                             << "s.RecNo";
        QTest::newRow("companies of the group") << 1 << true << "Company"
                                                << "1, 2, 3"
                                                << "d.Company";
        QTest::newRow("the head alone") << 1 << false << "Moein"
                                        << "1"
                                        << "s.RecNo";
    }
    void consolidated()
    {
        QFETCH(int, company);
        QFETCH(bool, aggregate);
        QFETCH(QString, level);
        QFETCH(QString, companies);
        QFETCH(QString, key);
        pAs(Accountant);
        QString expected = fHand(companies, key);
        // At the company level a line without a link is its company's fault row, beside its linked lines.
        if (level == QLatin1String("Company"))
            expected = QStringLiteral("-3:0-250! 1:1030-1030 2:400-400 3:250-0");
        QCOMPARE(fReview(company, aggregate, level), expected);
        QString total;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT sum(PerusalDebtor)::numeric(19,0) || '/' || "
                                    "sum(PerusalCreditor)::numeric(19,0) FROM Tbl_Arm_TempAccountPerusal"),
                     {}, &total),
                 QString());
        const QString lines =
            fValue(QStringLiteral("SELECT sum(d.Debtor)::numeric(19,0) || '/' || "
                                  "sum(d.Creditor)::numeric(19,0) FROM "
                                  "Tbl_Arm_HeadDocumentAccounting h JOIN "
                                  "Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company "
                                  "AND d.RefRecNo = h.RecNo WHERE h.Company IN (%1) AND "
                                  "h.DocumentStateNo > 1 AND h.IssuantID IS DISTINCT FROM 99")
                       .arg(companies));
        QCOMPARE(total, lines);
    }

    // A member reviewed alone is read in its own chart; a cost centre without a link is a fault, the linked
    // one the head's; a drill to some Moeins leaves the faults out.
    void membersAndDetails()
    {
        pAs(Accountant);
        QCOMPARE(fReview(2, false, QStringLiteral("Moein")), QStringLiteral("10:400-0 12:0-400"));
        QCOMPARE(fReview(1, true, QStringLiteral("CostCenter")), QStringLiteral("-3:250-250! 700:400-0"));
        QString rows;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(RecNo::text, ' ' ORDER BY RecNo) FROM "
                                             "dbo.SP_Arm_AccountPerusal(1, 1, true, false, 'Moein', true, "
                                             "'1403/01/01', '1403/12/30', p_totals => '{1}')"),
                              {}, &rows),
                 QString());
        QCOMPARE(rows, QStringLiteral("10 11 12"));
        // The single-company review: the head's own lines by branch (a voucher without one has none).
        QCOMPARE(fReview(1, false, QStringLiteral("Arm"), true), QStringLiteral("1:30-30"));
        QCOMPARE(fReview(1, false, QStringLiteral("Company"), true),
                 QStringLiteral("سطح گزارش نامعتبر است."));
    }

    // The detail levels: a member's person through its link, one without a link a fault of its company
    // (never dropped), the head's own as it is; a detail restriction in the head's chart keeps a member's
    // line through its link; an activity level beside them.
    void detailLevels()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, RefMasterCompany,"
            " RefMasterKey) VALUES (1, 50, '50', 'شخص مادر', NULL, NULL), (2, 60, '60', 'شخص عضو', 1, 50),"
            " (3, 70, '70', 'بی پیوند', NULL, NULL);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, RefMasterCompany,"
            " RefMasterKey) VALUES (1, 80, '80', 'فعالیت مادر', NULL, NULL), (2, 81, '81', 'فعالیت عضو', 1, "
            "80)")));
        QVERIFY(GroupReviewFixture::fVoucher(1, 5, 7, QStringLiteral("1403/07/01"),
                                             {{10, 0, 11, 0}, {12, 0, 0, 11}}));
        QVERIFY(GroupReviewFixture::fVoucher(2, 2, 8, QStringLiteral("1403/07/01"),
                                             {{10, 0, 13, 0}, {12, 0, 0, 13}}));
        QVERIFY(GroupReviewFixture::fVoucher(3, 2, 9, QStringLiteral("1403/07/01"),
                                             {{10, 0, 17, 0}, {11, 0, 0, 17}}));
        // Taken away again for the later cases.
        const auto remove = qScopeGuard([] {
            fRun(QStringLiteral("DELETE FROM Tbl_Arm_DetailDocumentAccounting WHERE (Company, RefRecNo) IN"
                                " ((1, 5), (2, 2), (3, 2));"
                                "DELETE FROM Tbl_Arm_HeadDocumentAccounting WHERE (Company, RecNo) IN"
                                " ((1, 5), (2, 2), (3, 2))"));
        });
        // The first line of each of these vouchers on the company's person, the second on its activity.
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Arm_DetailDocumentAccounting d SET RNPersona = CASE d.Company WHEN 1 THEN 50 WHEN 2 "
            "THEN 60 ELSE 70 END WHERE d.Row = 1 AND (d.Company, d.RefRecNo) IN ((1, 5), (2, 2), (3, 2));"
            "UPDATE Tbl_Arm_DetailDocumentAccounting d SET RNProject = CASE d.Company WHEN 1 THEN 80 ELSE 81 "
            "END WHERE d.Row = 2 AND (d.Company, d.RefRecNo) IN ((1, 5), (2, 2))")));
        pAs(Accountant);
        QCOMPARE(fReview(1, true, QStringLiteral("Formal")), QStringLiteral("-3:17-0! 50:24-0"));
        // A member's line without its links is a fault at the activity level too (not placed, never dropped).
        QCOMPARE(fReview(1, true, QStringLiteral("Project")), QStringLiteral("-3:267-267! 80:0-24"));
        QCOMPARE(fReview(2, false, QStringLiteral("Formal")), QStringLiteral("60:13-0"));
        QString rows;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(RecNo || ':' || PerusalDebtor::numeric(19,0), ' '"
                                        " ORDER BY RecNo) FROM dbo.SP_Arm_AccountPerusal(1, 1, true, false,"
                                        " 'Moein', true, '1403/07/01', '1403/07/30', p_formals => '{50}')"),
                         {}, &rows),
            QString());
        QCOMPARE(rows, QStringLiteral("10:24"));
    }

    // The special filter's values narrow the group's vouchers: by reference number of the year and by
    // date; a stored report of the unfiltered review is not taken for them.
    void specialFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("rows");
        QTest::newRow("reference number") << "p_adverts => '{2}', p_advert_year => '1403/01/01'"
                                          << "10:400-0 12:0-400";
        QTest::newRow("another year's number") << "p_adverts => '{2}', p_advert_year => '1402/01/01'"
                                               << "";
        QTest::newRow("voucher date") << "p_document_date => '1403/04/01'"
                                      << "-3:0-250! 10:250-0";
    }
    void specialFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, rows);
        pAs(Accountant);
        QCOMPARE(fReview(1, true, QStringLiteral("Moein")),
                 fHand(QStringLiteral("1, 2, 3"), QStringLiteral("s.RecNo")));
        QString found;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT coalesce(string_agg(RecNo || ':' || PerusalDebtor::numeric(19,0)"
                                    " || '-' || PerusalCreditor::numeric(19,0) || CASE WHEN Fault THEN '!'"
                                    " ELSE '' END, ' ' ORDER BY RecNo), '') FROM "
                                    "dbo.SP_Arm_AccountPerusal(1, 1, true, false, 'Moein', true, "
                                    "'1403/01/01', '1403/12/30', %1)")
                         .arg(filter),
                     {}, &found),
                 QString());
        QCOMPARE(found, rows);
    }

    // A review above the details is stored and read again while no voucher of the reviewed companies has
    // changed; a changed line, a rebuild and a branch right taken away are each summed afresh (a right that
    // hides a voucher hides its sums in a stored report too); no user's role reads or writes the store.
    void storedReport()
    {
        pAs(Accountant);
        const QString built = QStringLiteral("SELECT string_agg(Built::text, ' ' ORDER BY Built) FROM "
                                             "Tbl_Arm_PerusalStore WHERE Company = 1");
        const QString head = fReview(1, false, QStringLiteral("Moein"), true);
        QCOMPARE(head, QStringLiteral("10:1000-0 11:0-1030 12:30-0"));
        const QString first = fValue(built);
        QVERIFY(!first.isEmpty());
        QCOMPARE(fReview(1, false, QStringLiteral("Moein"), true), head);
        QCOMPARE(fValue(built), first);
        // A voucher written by the installation's role, past the group's functions, then taken away.
        QVERIFY(GroupReviewFixture::fVoucher(1, 6, 10, QStringLiteral("1403/08/01"),
                                             {{10, 0, 5, 0}, {11, 0, 0, 5}}));
        QCOMPARE(fReview(1, false, QStringLiteral("Moein"), true),
                 QStringLiteral("10:1005-0 11:0-1035 12:30-0"));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Arm_DetailDocumentAccounting WHERE Company = 1 AND RefRecNo = 6;"
                           "DELETE FROM Tbl_Arm_HeadDocumentAccounting WHERE Company = 1 AND RecNo = 6")));
        QCOMPARE(fReview(1, false, QStringLiteral("Moein"), true), head);
        const QString again = fValue(built);
        QString rows;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.SP_Arm_AccountPerusal(1, 1, false, true, "
                                        "'Moein', true, '1403/01/01', '1403/12/30', p_rebuild => true)"),
                         {}, &rows),
            QString());
        QVERIFY(fValue(built) != again);
        // The branch's final voucher (30) is the user's to see only with the branch's right.
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Main_ArmUsers SET AccessView = 0 WHERE Company = 1 AND RNArm = 1")));
        const QString hidden = fReview(1, false, QStringLiteral("Moein"), true);
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Main_ArmUsers SET AccessView = 1 WHERE Company = 1 AND RNArm = 1")));
        QCOMPARE(hidden, QStringLiteral("10:1000-0 11:0-1000"));
        for (const QString &sql : {QStringLiteral("SELECT count(*) FROM Tbl_Arm_PerusalStore"),
                                   QStringLiteral("DELETE FROM Tbl_Arm_PerusalStore"),
                                   QStringLiteral("UPDATE Tbl_Arm_PerusalChange SET Stamp = 0"),
                                   QStringLiteral("INSERT INTO Tbl_Arm_PerusalChange (Company) VALUES (1)")})
            QVERIFY2(fUserMessage(sql).startsWith(QStringLiteral("permission denied")), qPrintable(sql));
    }

    // Without the right, for a company outside the user's tree, for another session company, the review is
    // refused; the work rows are written only by the review and read only by the session that built them.
    void rights()
    {
        const QString denied = QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        pAs(Reader);
        QCOMPARE(fReview(1, true, QStringLiteral("Moein")), denied);
        pAs(Member, 2);
        QCOMPARE(fReview(1, true, QStringLiteral("Moein")),
                 QStringLiteral("شما به اسناد این شرکت دسترسی ندارید."));
        QCOMPARE(fReview(2, false, QStringLiteral("Moein"), true), denied);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.SP_Arm_AccountPerusal(1, 1, true, false, "
                                        "'Moein', true, '1403/01/01', '1403/12/30')")),
            QStringLiteral("کاربر نامعتبر است"));
        QCOMPARE(fReview(2, false, QStringLiteral("Moein")), QStringLiteral("10:400-0 12:0-400"));
        pAs(Accountant);
        QCOMPARE(fReview(1, false, QStringLiteral("Moein"), true),
                 QStringLiteral("10:1000-0 11:0-1030 12:30-0"));
        QVERIFY(
            fUserMessage(QStringLiteral("INSERT INTO Tbl_Arm_TempAccountPerusal (Company, UserID, "
                                        "ReviewCompany, Level, Seq, RecNo) VALUES (1, 3, 1, 'Moein', 1, 1)"))
                .startsWith(QStringLiteral("permission denied")));
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Arm_TempAccountPerusal"))
                    .startsWith(QStringLiteral("permission denied")));
        // A second session of the same user sees none of the first's rows, and its build leaves them.
        QCOMPARE(fConnectAs(1, Accountant, Password, QStringLiteral("Other")), QString());
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("Other")));
            QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Tbl_Arm_TempAccountPerusal")) && q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM dbo.SP_Arm_AccountPerusal(1, 1, true, false, "
                                          "'Company', true, '1403/01/01', '1403/12/30')")) &&
                    q.next());
            QCOMPARE(q.value(0).toInt(), 4);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("Other"));
        QString rows;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(Level || RecNo, ' ' ORDER BY Seq) FROM "
                                             "Tbl_Arm_TempAccountPerusal"),
                              {}, &rows),
                 QString());
        QCOMPARE(rows, QStringLiteral("Moein10 Moein11 Moein12"));
    }
};

QTEST_APPLESS_MAIN(tst_GroupReviewServer)
#include "tst_groupreviewserver.moc"
