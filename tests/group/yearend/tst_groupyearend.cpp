#include "../vouchers/GroupLedgerFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
using GroupLedgerFixture::pAs;
using GroupLedgerFixture::Password;
const QString Year = QStringLiteral("1403/01/01");
const QString NextYear = QStringLiteral("1404/01/01");
constexpr int Accountant = 3; // company 1, the head: every right of the year end
constexpr int Member = 4;     // company 2
constexpr int Reader = 5;     // company 1: no right
constexpr int Colleague = 6;  // company 1: the closing window's rights

// Head company 1 with members 2 and 3. Besides the shared books (group 1 of the balance sheet with Moeins
// 10, 11, 12), a profit-and-loss group 2 with Moeins 20 (income) and 21 (expense), and 1404 for the head.
// Members link 10, 11, 20 and 21 to the head's; company 3's Moein 11 has no link.
const QString Fixture =
    QStringLiteral(
        "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master) VALUES"
        " (1, 'مادر', 0, 1), (2, 'عضو دو', 1, 0), (3, 'عضو سه', 1, 0), (4, 'جدا', 0, 0);"
        "%1"
        "INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies)"
        " SELECT c, s, 'نوع ' || s FROM generate_series(1, 4) c, unnest(ARRAY[101, 102, 103]) s"
        " ON CONFLICT DO NOTHING;"
        "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount)"
        " SELECT c, 2, '2', 'سود و زیان', 1 FROM generate_series(1, 4) c;"
        "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)"
        " SELECT c, 2, 2, '22', 'درآمد و هزینه' FROM generate_series(1, 4) c;"
        "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal)"
        " SELECT c, m, 2, '220' || (m - 19), 'معین ' || m || ' شرکت ' || c, '' FROM generate_series(1, 4) c,"
        " unnest(ARRAY[20, 21]) m;"
        "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal)"
        " SELECT c, 23, 2, '2204', 'هزینه مرکز ' || c, '{4}' FROM generate_series(1, 4) c;"
        "UPDATE Tbl_Acc_DefineMoein SET RefMasterCompany = 1, RefMasterKey = RecNo"
        " WHERE Company IN (2, 3) AND RecNo IN (10, 11, 20, 21, 23) AND NOT (Company = 3 AND RecNo = 11);"
        "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
        "RefMasterCompany,"
        " RefMasterKey) VALUES (1, 700, '01', 'اداری', NULL, NULL), (2, 800, '01', 'اداری عضو', 1, 700),"
        " (3, 900, '09', 'بی پیوند', NULL, NULL);"
        "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
        " VALUES (9101, 1, '1404', '1404/01/01', '1404/12/29');"
        "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
        "EndNumber) VALUES (1, 9101, '1404/01/01', 1, 1, 50);"
        "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 9101, 400);")
        .arg(GroupLedgerFixture::Books);

// A voucher of 1403 written by the installation's role: its number as its daily and reference number, the
// lines (moein, debit, credit), then taken step by step to state.
bool fVoucher(int company, int recNo, int number, const QString &date,
              const QList<std::tuple<int, int, int>> &lines, int state = 2, int days = 1)
{
    bool done =
        fRun(QStringLiteral("INSERT INTO Tbl_Arm_HeadDocumentAccounting (RecNo, Company, FiscalYear, "
                            "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo) VALUES (?, ?, "
                            "'1403/01/01', ?, ?, ?, ?, 1)"),
             {recNo, company, number, number, days, date});
    int row = 0;
    for (const auto &[moein, debit, credit] : lines)
        done = done &&
               fRun(QStringLiteral(
                        "INSERT INTO Tbl_Arm_DetailDocumentAccounting (Company, DRecNo, "
                        "RefRecNo, Row, RNMoein, Debtor, Creditor) VALUES (?, Main.Fun_TakeKeys(?, 'dbo', "
                        "'Tbl_Arm_DetailDocumentAccounting'), ?, ?, ?, ?, ?)"),
                    {company, company, recNo, row + 1, moein, debit, credit}) &&
               ++row;
    for (int step = 2; done && step <= state; ++step)
        done = fRun(
            QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = ? WHERE Company = ? "
                           "AND RecNo = ?"),
            {step, company, recNo});
    return done;
}

// The year of the walk: a sale of the head and one of member 2, an expense of member 2, one of the head.
bool fYear(int state)
{
    return fVoucher(1, 1, 1, QStringLiteral("1403/02/01"), {{10, 1000, 0}, {20, 0, 1000}}, state) &&
           fVoucher(2, 1, 2, QStringLiteral("1403/03/01"), {{10, 400, 0}, {20, 0, 400}}, state) &&
           fVoucher(2, 2, 3, QStringLiteral("1403/04/01"), {{21, 300, 0}, {10, 0, 300}}, state) &&
           fVoucher(1, 2, 4, QStringLiteral("1403/05/01"), {{21, 200, 0}, {11, 0, 200}}, state);
}

// "company:number=state" of the group's vouchers in number order.
QString fStates()
{
    return fValue(
        QStringLiteral("SELECT string_agg(Company || ':' || DocumentNo || '=' || DocumentStateNo, ' ' "
                       "ORDER BY DocumentNo) FROM Tbl_Arm_HeadDocumentAccounting"));
}

// The lines of one voucher by Moein: "moein:debit-credit" in Moein order.
QString fVoucherLines(const QString &where)
{
    return fValue(
        QStringLiteral("SELECT string_agg(d.RNMoein || ':' || (d.Debtor - d.Creditor)::numeric(19,0), ' ' "
                       "ORDER BY d.RNMoein) FROM Tbl_Arm_HeadDocumentAccounting h "
                       "JOIN Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo "
                       "= h.RecNo WHERE ") +
        where);
}

// Written by hand from the lines, apart from the functions under test: the group's balances of 1403 per
// standard Moein of the head (a member's Moein by its link), the year's closing voucher left out, of the
// account groups of the given types; "moein:balance" in Moein order, reversed when sign is -1.
QString fHandBalances(const QString &types, int sign)
{
    return fValue(
        QStringLiteral(
            "SELECT string_agg(k || ':' || (b * ?)::numeric(19,0), ' ' ORDER BY k) FROM ("
            " SELECT CASE WHEN d.Company = 1 THEN d.RNMoein ELSE m.RefMasterKey END AS k,"
            "        sum(d.Debtor) - sum(d.Creditor) AS b"
            "   FROM Tbl_Arm_HeadDocumentAccounting h"
            "   JOIN Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
            "   JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein"
            "   JOIN Tbl_Acc_DefineMoein hm ON hm.Company = 1"
            "    AND hm.RecNo = CASE WHEN d.Company = 1 THEN d.RNMoein ELSE m.RefMasterKey END"
            "   JOIN Tbl_Acc_DefineTotal t ON t.Company = 1 AND t.RecNo = hm.RefTotal"
            "   JOIN Tbl_Acc_DefineGroup g ON g.Company = 1 AND g.RecNo = t.RefGroup"
            "  WHERE h.FiscalYear = '1403/01/01' AND h.Company IN (1, 2, 3) AND h.SystemDocument <> 2"
            "    AND h.DocumentStateNo > 1 AND g.TypeAccount IN (") +
            types + QStringLiteral(") GROUP BY 1) x WHERE b <> 0"),
        {sign});
}

QString fClose(int step, const QList<int> &moeins, QString *advert = nullptr)
{
    return fUserMessage(
        QStringLiteral("SELECT advertNo FROM dbo.SP_Arm_CloseAccount(1, ?, ?, ?, ?, ?, ?::int[], 0, 1, 1)"),
        {Session.UserCode, Year, Year, QStringLiteral("1403/12/30"), step, fSqlIntArray(moeins)}, advert);
}

// The year-end voucher of kind ("End", "Start"): "tag|result".
QString fYearEnd(const QString &kind, bool replace = false)
{
    const bool closing = kind == QLatin1String("End");
    QString tag;
    const QString error = fUserMessage(
        QStringLiteral(
            "SELECT Tag || '|' || Result FROM dbo.SP_Arm_StartAndEndDocument(1, ?, ?, ?, 0, ?, ?, 1, ?)"),
        {Session.UserCode, closing ? QString() : Year, closing ? Year : NextYear, kind,
         closing ? QStringLiteral("1403/12/30") : NextYear, replace},
        &tag);
    return error.isEmpty() ? tag : error;
}
// A note's line of 10 and a line of amount on Moein 23 at a cost centre, then temporary.
void pCostLine(int company, int recNo, int number, int costCenter, int amount)
{
    QVERIFY(fVoucher(company, recNo, number, QStringLiteral("1403/07/01"), {{10, 0, amount}}, 1));
    QVERIFY(
        fRun(QStringLiteral("INSERT INTO Tbl_Arm_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                            "RNMoein, RNCostCenter, Debtor, Creditor) VALUES (?, Main.Fun_TakeKeys(?, 'dbo', "
                            "'Tbl_Arm_DetailDocumentAccounting'), ?, 2, 23, ?, ?, 0)"),
             {company, company, recNo, costCenter, amount}));
    QVERIFY(
        fRun(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE Company = ? "
                            "AND RecNo = ?"),
             {company, recNo}));
}

// The session user's draft step 1 of the closing, into Moein 12, written by the user's own role.
QString fDraft()
{
    return fUserMessage(
        QStringLiteral("INSERT INTO Tbl_Arm_CloseAccount (RecNo, Company, UserID, FiscalYear, "
                       "RNMoein) VALUES (1, 1, ?, '1403/01/01', 12)"),
        {Session.UserCode});
}
} // namespace

// The group ledger's year end as users' own calls: checking and taking back, definitive runs in number
// order, the daily-number swap under the numbering lock, the closing of profit and loss into an
// intermediate account, and the closing and opening vouchers, each against a computation by hand.
class tst_GroupYearEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(Fixture));
        const QList<int> all = {455, 456, 457, 461, 462, 464, 465, 491, 492, 495, 496, 503, 504, 505, 11026};
        pAddUser(Accountant, QStringLiteral("حسابدار"), Password, all);
        pAddUser(Member, QStringLiteral("حسابدار عضو"), Password, all, 2);
        pAddUser(Reader, QStringLiteral("بیننده"), Password, {});
        pAddUser(Colleague, QStringLiteral("همکار"), Password, {455, 503, 504, 505});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Arm_CloseAccount;"
                                    "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 3 WHERE "
                                    "DocumentStateNo = 4;"
                                    "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE "
                                    "DocumentStateNo = 3;"
                                    "DELETE FROM Tbl_Arm_DetailDocumentAccounting;"
                                    "DELETE FROM Tbl_Arm_HeadDocumentAccounting;"
                                    "DELETE FROM Tbl_Arm_DocumentTotal;"
                                    "DELETE FROM Tbl_Arm_AccountingDocumentIssueTemp")));
    }

    // Checking one voucher records the checker; a run takes every temporary voucher of the group up to the
    // voucher by date and daily number (members' too), taking back every checked one from it on. Without the
    // right, by a direct write, or while another session holds a voucher's edit mark, nothing changes.
    void checking()
    {
        QVERIFY(fYear(2));
        QVERIFY(fVoucher(3, 1, 5, QStringLiteral("1403/04/01"), {{10, 5, 0}, {20, 0, 5}}, 2, 2));
        pAs(Reader);
        const QString check = QStringLiteral("SELECT dbo.SP_Arm_CheckDocuments(1, ?, ?, ?, ?)");
        QCOMPARE(fUserMessage(check, {2, 2, true, false}),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 3"))
                    .startsWith(QStringLiteral("permission denied")));
        pAs(Accountant);
        QString changed;
        QCOMPARE(fUserMessage(check, {1, 2, true, false}, &changed), QString());
        QCOMPARE(changed, QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT SeconderID FROM Tbl_Arm_HeadDocumentAccounting WHERE Company = 1 AND "
                     "RecNo = 2")),
                 QString::number(Accountant));
        // Up to member 2's voucher of 1403/04/01, daily number 1: not company 3's of the same date, number 2.
        QCOMPARE(fUserMessage(check, {2, 2, true, true}, &changed), QString());
        QCOMPARE(changed, QStringLiteral("3"));
        QCOMPARE(fStates(), QStringLiteral("1:1=3 2:2=3 2:3=3 1:4=3 3:5=2"));
        QCOMPARE(fUserMessage(check, {2, 2, true, false}), QStringLiteral("سند شماره 3 موقت نیست."));
        // Taking back from member 2's first voucher on.
        QCOMPARE(fUserMessage(check, {2, 1, false, true}, &changed), QString());
        QCOMPARE(fStates(), QStringLiteral("1:1=3 2:2=2 2:3=2 1:4=2 3:5=2"));

        // Another live session holds company 3's voucher in its edit mark: neither it nor a run over it
        // moves.
        QCOMPARE(fConnectAs(1, Accountant, Password, QStringLiteral("Other")), QString());
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("Other")));
            QVERIFY(q.exec(QStringLiteral("SELECT dbo.SP_Arm_TakeDocument(1, 3, 1, true)")));
        }
        const QString held = QStringLiteral("سند شماره 5: این سند در حال ویرایش توسط کاربر حسابدار می باشد");
        QCOMPARE(fUserMessage(check, {3, 1, true, false}), held);
        QCOMPARE(fUserMessage(check, {3, 1, true, true}), held);
        QCOMPARE(fStates(), QStringLiteral("1:1=3 2:2=2 2:3=2 1:4=2 3:5=2"));
        QSqlDatabase::database(QStringLiteral("Other")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("Other"));
        QTRY_COMPARE_WITH_TIMEOUT(
            fValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = ? "
                                  "AND pid <> pg_backend_pid()"),
                   {fRoleName(1, Accountant)}),
            QStringLiteral("1"), 10000);
        QCOMPARE(fUserMessage(check, {3, 1, true, false}), QString());
    }

    // Definitive vouchers form an unbroken run in number order over the group: a temporary member voucher
    // below stops it, the checked ones below go with it only when agreed, all in one transaction; a take-back
    // is refused inside a summary voucher's period and takes the later definitive ones with it when agreed.
    void definitive()
    {
        QVERIFY(fYear(3));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 2, SeconderID = "
                                "NULL WHERE Company = 2 AND RecNo = 1")));
        const QString definite = QStringLiteral("SELECT dbo.SP_Arm_DefiniteDocuments(1, ?, ?, ?, ?)");
        pAs(Reader);
        QCOMPARE(fUserMessage(definite, {1, 1, true, true}),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        pAs(Accountant);
        QCOMPARE(fUserMessage(definite, {1, 1, true, false}), QString());
        QCOMPARE(fUserMessage(definite, {1, 2, true, true}),
                 QStringLiteral("تعداد از اسناد بررسي نشده است."));
        QCOMPARE(fStates(), QStringLiteral("1:1=4 2:2=2 2:3=3 1:4=3"));
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 3 WHERE Company = 2 "
                           "AND RecNo = 1")));
        pAs(Accountant);
        QCOMPARE(fUserMessage(definite, {1, 2, true, false}),
                 QStringLiteral("اسناد قبل از اين سند قطعي شود؟"));
        QCOMPARE(fStates(), QStringLiteral("1:1=4 2:2=3 2:3=3 1:4=3"));
        QString changed;
        QCOMPARE(fUserMessage(definite, {1, 2, true, true}, &changed), QString());
        QCOMPARE(changed, QStringLiteral("3"));
        QCOMPARE(fStates(), QStringLiteral("1:1=4 2:2=4 2:3=4 1:4=4"));

        // A summary voucher covers numbers 1 to 2 of 1403/02/01..1403/03/01: from 2 on nothing goes back.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Arm_DocumentTotal (RecNo, Company, FiscalYear, DocumentNo, "
                                "StartDate, EndDate, StartNo, EndNo) VALUES (1, 1, '1403/01/01', 1, "
                                "'1403/02/01', '1403/03/01', 1, 2)")));
        QCOMPARE(fUserMessage(definite, {2, 1, false, true}),
                 QStringLiteral("برای اسناد انتخابی سند کل صادر شده است."));
        QCOMPARE(fUserMessage(definite, {2, 2, false, false}),
                 QStringLiteral("بعد از اين سند ، سند قطعي وجود دارد."));
        QCOMPARE(fUserMessage(definite, {2, 2, false, true}, &changed), QString());
        QCOMPARE(changed, QStringLiteral("2"));
        QCOMPARE(fStates(), QStringLiteral("1:1=4 2:2=4 2:3=3 1:4=3"));
        // The summary voucher goes with its right only.
        pAs(Reader);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DeleteDocumentTotal(1, '{1}')")),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        pAs(Accountant);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DeleteDocumentTotal(1, '{1}')")), QString());
        QCOMPARE(fUserMessage(definite, {2, 1, false, true}, &changed), QString());
        QCOMPARE(fStates(), QStringLiteral("1:1=4 2:2=3 2:3=3 1:4=3"));
    }

    // Summary vouchers of the group's definite vouchers (members' too) follow on without a gap or an overlap,
    // read from the issued ranges, numbered on per issuing company; a range inside another is refused by the
    // table itself, whoever writes; the lines are the covered vouchers' in the head's chart per Kol.
    void summaryVouchers()
    {
        QVERIFY(fYear(4));
        const QString issue = QStringLiteral("SELECT dbo.SP_Arm_IssueDocumentTotal(1, ?, ?, 0, ?, ?, ?)");
        const auto summaries = [] {
            return fValue(QStringLiteral(
                "SELECT string_agg(DocumentNo || ':' || StartNo || '-' || EndNo || '@' || DocumentDate || "
                "'/' || "
                "CountDocument, ' ' ORDER BY DocumentNo) FROM Tbl_Arm_DocumentTotal WHERE Company = 1"));
        };
        pAs(Reader);
        QCOMPARE(fUserMessage(issue, {Year, 3, 1, 1, QVariant()}),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        pAs(Member, 2);
        QCOMPARE(fUserMessage(issue, {Year, 3, 1, 1, QVariant()}), QStringLiteral("کاربر نامعتبر است"));
        pAs(Accountant);
        QVERIFY(fUserMessage(QStringLiteral("INSERT INTO Tbl_Arm_DocumentTotal (RecNo, Company, FiscalYear, "
                                            "StartNo, EndNo) VALUES (99, 1, '1403/01/01', 1, 1)"))
                    .startsWith(QStringLiteral("permission denied")));
        QCOMPARE(fUserMessage(issue, {Year, 3, 2, 2, QVariant()}),
                 QStringLiteral("براي اسناد قبل از اين تاريخ سند کل صادر نشده ست."));
        QString count;
        QCOMPARE(fUserMessage(issue, {Year, 2, 1, 2, QVariant()}, &count), QString());
        QCOMPARE(count, QStringLiteral("2"));
        QCOMPARE(fUserMessage(issue, {Year, 3, 1, 1, QVariant()}),
                 QStringLiteral("انتخاب سندها تداخل دارد."));
        QCOMPARE(fUserMessage(issue, {Year, 1, 2, 4, QStringLiteral("1403/05/31")}),
                 QStringLiteral("انتخاب سندها تداخل دارد."));
        QCOMPARE(fUserMessage(issue, {Year, 1, 3, 4, QStringLiteral("1403/05/31")}, &count), QString());
        QCOMPARE(count, QStringLiteral("1"));
        QCOMPARE(summaries(), QStringLiteral("1:1-1@1403/02/01/0 2:2-2@1403/03/01/0 3:3-4@1403/05/31/1"));

        // Per Kol and side: the head's own voucher 1, then member 2's voucher 2 through its links.
        const QString lines = QStringLiteral(
            "SELECT string_agg(DocumentNo || ':' || CodeTotal || ' ' || Debtor::numeric(19,0) || '-' || "
            "Creditor::numeric(19,0), ' ' ORDER BY AutoNumber) FROM dbo.Fun_Arm_BookLegal(1, ?, ?, 2, 25, 0, "
            "?)");
        QString shown;
        QCOMPARE(fUserMessage(lines, {Accountant, Year, 0}, &shown), QString());
        QCOMPARE(shown,
                 QStringLiteral("1:11 1000-0 1:22 0-1000 2:11 400-0 2:22 0-400 3:22 500-0 3:11 0-500"));
        QCOMPARE(fUserMessage(lines, {Accountant, Year, 2}, &shown), QString());
        QCOMPARE(shown, QStringLiteral("2:11 400-0 2:22 0-400"));
        pAs(Member, 2);
        QCOMPARE(fUserMessage(lines, {Member, Year, 2}), QStringLiteral("کاربر نامعتبر است"));

        // Any writer: 6-6 inside 5-7 is refused by the table's constraint.
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Arm_DocumentTotal (RecNo, Company, FiscalYear, DocumentNo, "
                                "StartNo, EndNo) VALUES (50, 1, '1403/01/01', 10, 5, 7)")));
        QVERIFY(
            fUserMessage(QStringLiteral("INSERT INTO Tbl_Arm_DocumentTotal (RecNo, Company, FiscalYear, "
                                        "DocumentNo, StartNo, EndNo) VALUES (51, 1, '1403/01/01', 11, 6, 6)"))
                .contains(QStringLiteral("tbl_arm_documenttotal_nooverlap")));
    }

    // The nature check over the group: a member's line counts with the nature of the head's Moein it links
    // to, a line whose Moein has no link and a note do not count; Kols only when no Moein runs against.
    void accountNature()
    {
        QVERIFY(fVoucher(2, 1, 1, QStringLiteral("1403/02/01"), {{10, 500, 0}, {20, 0, 500}}));
        QVERIFY(fVoucher(3, 1, 2, QStringLiteral("1403/02/02"), {{20, 300, 0}, {11, 0, 300}}));
        QVERIFY(fVoucher(1, 1, 3, QStringLiteral("1403/02/03"), {{10, 0, 100}, {20, 100, 0}}, 1));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET EssenceAccount = CASE RecNo WHEN 10 THEN 4 "
                                "ELSE 3 END WHERE Company = 1 AND RecNo IN (10, 11)")));
        const QString moeins = QStringLiteral(
            "SELECT string_agg(CodeMoein || ':' || Debris::numeric(19,0) || ':' || EssenceAccount || ':' || "
            "EssenceDebris, ' ' ORDER BY CodeMoein) FROM dbo.Fun_Acc_ControlEssenceAccount(1, ?, true)");
        const QString kols = QStringLiteral(
            "SELECT string_agg(CodeTotal || ':' || Debris::numeric(19,0), ' ' ORDER BY CodeTotal) FROM "
            "dbo.Fun_Acc_ControlEssenceTotal(1, ?, true)");
        QString shown;
        pAs(Reader);
        QCOMPARE(fUserMessage(moeins, {Year}, &shown), QString());
        QCOMPARE(shown, QStringLiteral("1101:500:بستانكار:بدهكار"));
        pAs(Member, 2);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.Fun_Acc_ControlEssence(1, ?, true)"),
                              {Year}),
                 QStringLiteral("کاربر نامعتبر است"));
        QCOMPARE(fUserMessage(moeins, {Year}, &shown), QString());
        QCOMPARE(shown, QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET EssenceAccount = 0 WHERE Company = 1;"
                                    "UPDATE Tbl_Acc_DefineTotal SET EssenceAccount = 2 WHERE Company = 1 AND "
                                    "RecNo = 1")));
        pAs(Reader);
        QCOMPARE(fUserMessage(moeins, {Year}, &shown), QString());
        QCOMPARE(shown, QString());
        QCOMPARE(fUserMessage(kols, {Year}, &shown), QString());
        QCOMPARE(shown, QStringLiteral("11:500"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineTotal SET EssenceAccount = 0 WHERE Company = 1")));
    }

    // Two member vouchers of a day swap their daily numbers; the head's own, a checked one and another date
    // are refused. The swap waits for a save that holds the numbering lock of the group's year.
    void relocation()
    {
        QVERIFY(fVoucher(2, 1, 1, QStringLiteral("1403/03/01"), {{10, 5, 0}, {20, 0, 5}}, 2, 1));
        QVERIFY(fVoucher(3, 1, 2, QStringLiteral("1403/03/01"), {{10, 5, 0}, {20, 0, 5}}, 1, 2));
        QVERIFY(fVoucher(1, 1, 3, QStringLiteral("1403/03/01"), {{10, 5, 0}, {20, 0, 5}}, 2, 3));
        QVERIFY(fVoucher(2, 2, 4, QStringLiteral("1403/03/01"), {{10, 5, 0}, {20, 0, 5}}, 3, 4));
        QVERIFY(fVoucher(2, 3, 5, QStringLiteral("1403/03/02"), {{10, 5, 0}, {20, 0, 5}}, 2, 1));
        const QString days =
            QStringLiteral("SELECT string_agg(Company || ':' || DocumentNo || '=' || DaysNo, ' ' "
                           "ORDER BY DocumentNo) FROM Tbl_Arm_HeadDocumentAccounting");
        const QString swap = QStringLiteral("SELECT dbo.SP_Arm_SwapDaysNo(1, ?, ?, ?, ?)");
        pAs(Reader);
        QCOMPARE(fUserMessage(swap, {2, 1, 3, 1}), QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        pAs(Accountant);
        QCOMPARE(fUserMessage(swap, {2, 1, 3, 1}), QString());
        QCOMPARE(fValue(days), QStringLiteral("2:1=2 3:2=1 1:3=3 2:4=4 2:5=1"));
        QCOMPARE(fUserMessage(swap, {2, 1, 1, 1}), QStringLiteral("شماره سند مقصد نامعتبر می باشد."));
        QCOMPARE(fUserMessage(swap, {2, 2, 2, 1}), QStringLiteral("شماره سند مبدا نامعتبر می باشد."));
        QCOMPARE(fUserMessage(swap, {2, 1, 2, 3}),
                 QStringLiteral("تاریخ سند مبدا \"1403/03/01\" و تاریخ سند مقصد \"1403/03/02\" می باشد."));
        QCOMPARE(fValue(days), QStringLiteral("2:1=2 3:2=1 1:3=3 2:4=4 2:5=1"));

        // A save of the group holds the numbering lock: the swap waits for its end.
        QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(fExecText(installation,
                          QStringLiteral("BEGIN; SELECT Main.SP_LockNumberSeries(1, "
                                         "'Tbl_Arm_HeadDocumentAccounting.DocumentNo', '1403/01/01')"))
                    .ok());
        const QString outcome = fSecondSessionAfterWait(
            1, Accountant, Password, QStringLiteral("SELECT dbo.SP_Arm_SwapDaysNo(1, 2, 1, 3, 1)"),
            [&] { return fExecText(installation, QStringLiteral("COMMIT")).ok(); });
        QCOMPARE(outcome, QStringLiteral("done"));
        QCOMPARE(fValue(days), QStringLiteral("2:1=1 3:2=2 1:3=3 2:4=4 2:5=1"));
    }

    // A closing step is its user's draft; its issue closes the group's profit-and-loss balances in the head's
    // chart (members' by their links) into the step's account, equal to a sum by hand, in one transaction.
    void closingProfitAndLoss()
    {
        QVERIFY(fYear(2));
        QVERIFY(fVoucher(1, 3, 5, QStringLiteral("1403/06/01"), {{20, 0, 50}}, 1));
        pAs(Accountant);
        QCOMPARE(fDraft(), QString());
        // A draft names no voucher, and is no one else's to change.
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Arm_CloseAccount (RecNo, Company, UserID, FiscalYear, "
                                    "RefAccounting) VALUES (2, 1, ?, '1403/01/01', 1)"),
                     {Accountant})
                     .isEmpty());
        pAs(Colleague);
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Arm_CloseAccount SET RNMoein = 10")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT RNMoein FROM Tbl_Arm_CloseAccount")), QStringLiteral("12"));
        QCOMPARE(fClose(1, {20, 21}), QStringLiteral("کد معين واسطه وارد نشده است"));

        pAs(Accountant);
        QCOMPARE(fClose(1, {20, 21}),
                 QStringLiteral("در محدوده انتخاب شده اسنادی با وضعیت یادداشت وجود دارد!"));
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Arm_DetailDocumentAccounting WHERE Company = 1 AND RefRecNo = 3;"
                           "DELETE FROM Tbl_Arm_HeadDocumentAccounting WHERE Company = 1 AND RecNo = 3")));
        const QString expected = fHandBalances(QStringLiteral("1"), -1);
        QCOMPARE(expected, QStringLiteral("20:1400 21:-500"));
        pAs(Accountant);
        QString advert;
        QCOMPARE(fClose(1, {20, 21}, &advert), QString());
        QCOMPARE(advert, QStringLiteral("5"));
        QCOMPARE(fVoucherLines(QStringLiteral("h.CodeDocumentSpecies = 101")),
                 QStringLiteral("12:-900 20:1400 21:-500"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT h.Company || '/' || h.DocumentStateNo || '/' || h.DocumentDate FROM "
                     "Tbl_Arm_CloseAccount c JOIN Tbl_Arm_HeadDocumentAccounting h ON h.Company = "
                     "c.Company AND h.RecNo = c.RefAccounting")),
                 QStringLiteral("1/2/1403/12/30"));
        QCOMPARE(fHandBalances(QStringLiteral("1"), 1), QString());
        // An issued step is the log: not the user's to change or drop.
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Arm_CloseAccount")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Arm_CloseAccount")), QStringLiteral("1"));
        // Deleting its voucher leaves the step without one.
        const QString recNo = fValue(QStringLiteral("SELECT RefAccounting FROM Tbl_Arm_CloseAccount"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DeleteDocument(1, 1, ?)"), {recNo.toInt()}),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT coalesce(RefAccounting::text, 'none') FROM Tbl_Arm_CloseAccount")),
            QStringLiteral("none"));
    }

    // A member's cost centre stands in the closing voucher as the head's one it links to; a line on a cost
    // centre without a link is left out and named as the fault that stops the closing voucher.
    void closingThroughCostCentreLinks()
    {
        pCostLine(1, 1, 1, 700, 100);
        pCostLine(2, 1, 2, 800, 300);
        pCostLine(3, 1, 3, 900, 50);
        pAs(Accountant);
        QCOMPARE(fDraft(), QString());
        QCOMPARE(fClose(1, {23}), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(d.RNMoein || ':' || coalesce(d.RNCostCenter, 0) || ':' || "
                     "(d.Debtor - d.Creditor)::numeric(19,0), ' ' ORDER BY d.RNMoein) FROM "
                     "Tbl_Arm_HeadDocumentAccounting h JOIN Tbl_Arm_DetailDocumentAccounting d ON "
                     "d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.CodeDocumentSpecies = "
                     "101")),
                 QStringLiteral("12:0:400 23:700:-400"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(CodeMoein || ' ' || Des, '; ') FROM "
                                       "dbo.SP_Arm_CheckMoeinAndRelations(1, 3, '1403/01/01', 0)")),
                 QStringLiteral("2204 تفصیلی، مرکز مسئولیت یا فعالیت شرکت 3 به کدینگ استاندارد متصل نیست"));
    }

    // The closing voucher: refused while a voucher is not definitive, while profit and loss is open and while
    // a member's line has no link; then the balance sheet reversed, equal to a sum by hand; once. The opening
    // voucher of the next year carries the same balances; issued again it replaces the old one in one
    // transaction, and a failed issue keeps the old one.
    void closingAndOpening()
    {
        QVERIFY(fYear(4));
        QVERIFY(
            fVoucher(1, 3, 5, QStringLiteral("1403/12/30"), {{20, 1400, 0}, {21, 0, 500}, {12, 0, 900}}, 2));
        pAs(Reader);
        QCOMPARE(fYearEnd(QStringLiteral("End")), QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        pAs(Accountant);
        QCOMPARE(fYearEnd(QStringLiteral("End")),
                 QStringLiteral("0|در سال مالي جاري همه اسناد قطعي نشده است ."));
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 3 WHERE RecNo = 3 "
                           "AND Company = 1; UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 4 "
                           "WHERE RecNo = 3 AND Company = 1")));
        // Company 3's line on its Moein 11, which has no link.
        QVERIFY(fVoucher(3, 1, 6, QStringLiteral("1403/12/30"), {{11, 7, 0}, {10, 0, 7}}));
        pAs(Accountant);
        QCOMPARE(fYearEnd(QStringLiteral("End")),
                 QStringLiteral("0|در سال مالي جاري همه اسناد قطعي نشده است ."));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 3 WHERE Company = 3;"
            "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 4 WHERE Company = 3")));
        pAs(Accountant);
        QCOMPARE(fYearEnd(QStringLiteral("End")), QStringLiteral("0|سند اختتامیه بدلیل خطا صادر نشد!"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(CodeMoein || ' ' || Des, '; ') FROM "
                                       "dbo.SP_Arm_CheckMoeinAndRelations(1, 3, '1403/01/01', 0)")),
                 QStringLiteral("1102 معین شرکت 3 به کدینگ استاندارد متصل نیست"));
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET RefMasterCompany = 1, RefMasterKey = 11 WHERE "
                           "Company = 3 AND RecNo = 11")));
        const QString expected = fHandBalances(QStringLiteral("0, 2"), -1);
        QCOMPARE(expected, QStringLiteral("10:-1093 11:193 12:900"));
        pAs(Accountant);
        QCOMPARE(fYearEnd(QStringLiteral("End")), QStringLiteral("1|سند اختتاميه با عطف شماره 7 صادر شد."));
        QCOMPARE(fVoucherLines(QStringLiteral("h.SystemDocument = 2")), expected);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Tot || '/' || CodeDocumentSpecies FROM Tbl_Arm_HeadDocumentAccounting "
                     "WHERE SystemDocument = 2")),
                 QStringLiteral("1093.0000/102"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 3 WHERE "
                                    "SystemDocument = 2; UPDATE Tbl_Arm_HeadDocumentAccounting SET "
                                    "DocumentStateNo = 4 WHERE SystemDocument = 2")));
        pAs(Accountant);
        QCOMPARE(
            fYearEnd(QStringLiteral("End")),
            QStringLiteral("0|در سال مالي جاري به علت صدور سند اختتاميه\n        امکان صدور سند نمي باشد."));

        // The opening voucher of 1404: the same balances as they stand.
        QCOMPARE(fYearEnd(QStringLiteral("Start")), QStringLiteral("1|سند افتتاحيه با عطف شماره 1 صادر شد."));
        QCOMPARE(fVoucherLines(QStringLiteral("h.SystemDocument = 3")),
                 fHandBalances(QStringLiteral("0, 2"), 1));
        QCOMPARE(fYearEnd(QStringLiteral("Start")), QStringLiteral("0|سند افتتاحيه وجود دارد"));
        const QString opening =
            QStringLiteral("SELECT RecNo FROM Tbl_Arm_HeadDocumentAccounting WHERE SystemDocument = 3");
        const QString first = fValue(opening);
        // Without a numbering range the new one is not issued, and the old one stays.
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DocumentNumber WHERE Company = 1 AND RecNo = 9101")));
        pAs(Accountant);
        QVERIFY(fYearEnd(QStringLiteral("Start"), true).startsWith(QStringLiteral("0|")));
        QCOMPARE(fValue(opening), first);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 9101, 400)")));
        pAs(Accountant);
        QCOMPARE(fYearEnd(QStringLiteral("Start"), true),
                 QStringLiteral("1|سند افتتاحيه با عطف شماره 1 صادر شد."));
        QVERIFY(fValue(opening) != first);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Arm_HeadDocumentAccounting WHERE SystemDocument = 3")),
                 QStringLiteral("1"));
    }
};

QTEST_APPLESS_MAIN(tst_GroupYearEnd)
#include "tst_groupyearend.moc"
