#include "GroupLedgerFixture.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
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
constexpr int Head = 3;     // company 1, the head: received vouchers, transfer files, the ledger
constexpr int HeadTwo = 7;  // company 1, the same rights: a second session
constexpr int Sender = 4;   // company 2, a member: sends its vouchers
constexpr int Idle = 5;     // company 2: no right
constexpr int Outsider = 6; // company 4, a tree of its own, with the sending right
constexpr int Sibling = 8;  // company 3, a member beside company 2, with every right

// Head company 1 with members 2 and 3 (3 under 2), and company 4 apart; each has the year 1403 numbered
// 1..50 and the Moeins 10, 11, 12. Members' 10 and 11 link to the head's; 12 has no link. Company 1 has
// branches 1 (the head user may edit in it) and 2 (not).
const QString Fixture =
    QStringLiteral(
        "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master) VALUES"
        " (1, 'مادر', 0, 1), (2, 'عضو دو', 1, 0), (3, 'عضو سه', 2, 0), (4, 'جدا', 0, 0);"
        "%1"
        "UPDATE Tbl_Acc_DefineMoein SET RefMasterCompany = 1, RefMasterKey = RecNo WHERE Company IN (2, 3) "
        "AND "
        "RecNo IN (10, 11);"
        "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, Active, NameArm) VALUES (1, 1, 1, 'مرکزی'), "
        "(1, 2, 0, 'شمال');")
        .arg(GroupLedgerFixture::Books);

// An accounting voucher of a company written by the installation's role: two lines of 500 on the Moeins.
bool fAccVoucher(int company, int recNo, int state, int debitMoein = 10, int creditMoein = 11)
{
    bool done =
        fRun(QStringLiteral(
                 "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
                 "AdvertNo, DocumentDate, DaysNo, DocumentStateNo, CodeDocumentSpecies, IssuantID, Tot, "
                 "DocumentDes) VALUES (?, ?, ?, ?, ?, '1403/02/10', ?, 1, 100, 1, 500, 'سند عضو')"),
             {company, recNo, Year, recNo % 50 + 1, recNo % 50 + 1, recNo % 50 + 1}) &&
        fRun(QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                            "RNMoein, Debtor, Creditor, Des) VALUES (?, ?, ?, 1, ?, 500, 0, 'بد'), (?, ?, "
                            "?, 2, ?, 0, 500, 'بس')"),
             {company, recNo * 10, recNo, debitMoein, company, recNo * 10 + 1, recNo, creditMoein});
    for (int step = 2; done && step <= state; ++step)
        done = fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = ? WHERE "
                                   "Company = ? AND RecNo = ?"),
                    {step, company, recNo});
    return done;
}

// A group-ledger voucher of company, balanced, written by the installation's role.
bool fArmVoucher(int company, int recNo, int state, int arm = 0)
{
    return GroupLedgerFixture::fStored(company, recNo, recNo % 50 + 1, QStringLiteral("1403/03/01"), state, 0,
                                       arm);
}

// Sends a voucher of company 2 as the session's user: "key" when sent, else the Error or the raised refusal.
QString fSend(int recNo, int company = 2, int master = 1)
{
    QString result;
    const QString raised = fUserMessage(
        QStringLiteral("SELECT CASE WHEN Error = '' AND TransferRecNo > 0 THEN 'key' ELSE Error END FROM "
                       "Acc.Sp_TransferDocuments(?, ?, ?, ?, 1)"),
        {recNo, company, master, Year}, &result);
    return raised.isEmpty() ? result : raised;
}

// Confirms (1) or returns (2) a voucher of a subsidiary as the session's user: the Error, or the refusal.
QString fManage(int recNo, int company, int op, int arm = 1, int user = Head)
{
    QString error;
    const QString raised =
        fUserMessage(QStringLiteral("SELECT Error FROM Acc.Sp_ManageRecieveDocuments(?, ?, ?, ?, ?, ?)"),
                     {recNo, company, company, user, arm, op}, &error);
    return raised.isEmpty() ? error : raised;
}

const QString Lines = QStringLiteral(
    R"([{"Row": 1, "RNMoein": 10, "Debtor": 700, "Des": "از فایل"}, {"Row": 2, "RNMoein": 11, "Creditor": 700}])");

// Receives one file voucher into company 1: "new"/"replaced" and the key, else the refusal.
QString fReceive(int senderRecNo, const QString &lines = Lines,
                 const QString &database = QStringLiteral("دیگر"), int senderCompany = 7, int company = 1)
{
    QString result;
    const QString raised = fUserMessage(
        QStringLiteral("SELECT CASE WHEN Replaced THEN 'replaced' ELSE 'new' END FROM "
                       "dbo.SP_Arm_ReceiveTransferVoucher(?, ?, 'server', ?, ?, ?, '1403/04/01', 100, "
                       "'دریافتی', 0, ?::jsonb)"),
        {company, Year, database, senderCompany, senderRecNo, lines}, &result);
    return raised.isEmpty() ? result : raised;
}
} // namespace

// The server's rules of members' vouchers sent to the main company, received vouchers confirmed or returned,
// and vouchers received from transfer files, tried as users' own roles: rights in both companies, another
// company, forged arguments, direct writes and two sessions at once.
class tst_GroupMemberVouchers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(Fixture));
        pAddUser(Head, QStringLiteral("حسابدار مادر"), Password, {455, 456, 457, 509, 11013});
        pAddUser(HeadTwo, QStringLiteral("حسابدار دوم"), Password, {455, 456, 457, 509, 11013});
        pAddUser(Sender, QStringLiteral("حسابدار عضو"), Password, {11027}, 2);
        pAddUser(Idle, QStringLiteral("بیکار"), Password, {}, 2);
        pAddUser(Outsider, QStringLiteral("بیرونی"), Password, {11027, 11013}, 4);
        pAddUser(Sibling, QStringLiteral("عضو سه"), Password, {11027, 11013, 455, 456, 457, 509}, 3);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessView, "
                                "AccessEdit) VALUES (1, 1, 3, 1, 1, 1), (1, 2, 3, 2, 1, 0), (1, 3, 7, 1, "
                                "1, 1)")));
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
        QVERIFY(fRun(QStringLiteral(
            "SELECT Main.SP_SwitchRule('renumbering', true);"
            "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 3 WHERE DocumentStateNo = 4;"
            "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE DocumentStateNo = 3;"
            "DELETE FROM Tbl_Arm_TransferredDocument; DELETE FROM Tbl_Arm_DetailDocumentAccounting;"
            "DELETE FROM Tbl_Arm_HeadDocumentAccounting; DELETE FROM Tbl_Arm_AccountingDocumentIssueTemp;")));
    }

    // A member's temporary and final vouchers reach the main company once, in its chart; notes, vouchers
    // with an unlinked account and a second sending come back as errors with nothing written.
    void memberVouchersReachTheMainCompanyOnce()
    {
        QVERIFY(fAccVoucher(2, 201, 2));
        QVERIFY(fAccVoucher(2, 202, 1));
        QVERIFY(fAccVoucher(2, 203, 4));
        QVERIFY(fAccVoucher(2, 204, 2, 10, 12));
        pAs(Sender, 2);
        QCOMPARE(fSend(201), QStringLiteral("key"));
        QCOMPARE(fSend(201), QStringLiteral("این سند قبلا به شرکت اصلی منتقل شده است"));
        QCOMPARE(fSend(202), QStringLiteral("سند یادداشت قابل انتقال نیست"));
        QCOMPARE(fSend(203), QStringLiteral("key"));
        QCOMPARE(fSend(204), QStringLiteral("ردیف 2 (معین 1103) به کدینگ استاندارد شرکت اصلی متصل نیست؛ "
                                            "پیوند آن در «مدیریت کدینگ استاندارد» همین شرکت ساخته می شود."));
        pRestoreInstallation();
        // The copies: temporary vouchers of the main company under the posting code, on the head's Moeins.
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(m.DocumentStateNo || ':' || m.BuildID || ':' || m.CodeDocumentSpecies "
                "|| ':' || (SELECT string_agg(d.RNMoein || '=' || d.Debtor::int || '/' || d.Creditor::int, "
                "',' ORDER BY d.Row) FROM Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = 1 AND "
                "d.RefRecNo = m.RecNo), ' ' ORDER BY s.RecNo) FROM Tbl_Acc_HeadDocumentAccounting s JOIN "
                "Tbl_Acc_HeadDocumentAccounting m ON m.Company = s.TransferCompany AND m.RecNo = "
                "s.TransferRecNo WHERE s.Company = 2")),
            QStringLiteral("2:10:119:10=500/0,11=0/500 2:10:119:10=500/0,11=0/500"));
        // The mark stands on the final voucher too, and nothing else of it changed.
        QCOMPARE(fValue(QStringLiteral("SELECT DocumentStateNo || ':' || TransferCompany FROM "
                                       "Tbl_Acc_HeadDocumentAccounting WHERE Company = 2 AND RecNo = 203")),
                 QStringLiteral("4:1"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = 1")),
            QStringLiteral("2"));
    }

    // The right in the member company, the member's own head as the target, the session's company as the
    // source; the posting code is the transfer's alone, and users' roles write neither ledger nor mark.
    void sendingIsHeldToRightsAndCompanies_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("userCompany");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString send =
            QStringLiteral("SELECT * FROM Acc.Sp_TransferDocuments(%3, %1, %2, '1403/01/01', 1)");
        QTest::newRow("no right") << Idle << 2 << send.arg(2).arg(1)
                                  << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        QTest::newRow("not the head")
            << Sender << 2 << send.arg(2).arg(3) << QStringLiteral("شرکت اصلی گروه این شرکت نیست");
        QTest::newRow("itself") << Sender << 2 << send.arg(2).arg(2)
                                << QStringLiteral("شرکت اصلی گروه این شرکت نیست");
        QTest::newRow("another company's voucher")
            << Outsider << 4 << send.arg(2).arg(1) << QStringLiteral("کاربر نامعتبر است");
        QTest::newRow("posting code straight")
            << Sender << 2
            << QStringLiteral(
                   "SELECT * FROM Acc.SP_SendAndSaveDocument(1, '1403/01/01', '1403/02/10', 0, 119, 0, 0, "
                   "0, 'جعل', 1, '[{\"RecNo\": %3, \"Kind\": 2}]', '[{\"RNMoein\": 10, \"Debtor\": 1}, "
                   "{\"RNMoein\": 11, \"Creditor\": 1}]')")
            << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        QTest::newRow("mark straight")
            << Sender << 2
            << QStringLiteral(
                   "UPDATE Tbl_Acc_HeadDocumentAccounting SET TransferRecNo = 1, TransferCompany = 1 "
                   "WHERE RecNo = %3")
            << QStringLiteral("permission denied for table tbl_acc_headdocumentaccounting");
        QTest::newRow("posted row straight")
            << Sender << 2
            << QStringLiteral(
                   "INSERT INTO Acc.Tbl_PostedDocuments (Company, BuildID, DocumentKind, RNDocument, "
                   "RefRecNo) VALUES (1, 10, 2, %3, 1)")
            << QStringLiteral("*");
    }
    void sendingIsHeldToRightsAndCompanies()
    {
        QFETCH(int, user);
        QFETCH(int, userCompany);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        // Each row its own voucher: what a refused row may have left would stand in the next one's way.
        static int recNo = 210;
        ++recNo;
        QVERIFY(fAccVoucher(2, recNo, 2));
        pAs(user, userCompany);
        const QString error = fUserMessage(sql.replace(QStringLiteral("%3"), QString::number(recNo)));
        if (refusal == u'*')
            QVERIFY2(!error.isEmpty(), "a user wrote the main company's posted documents");
        else
            QCOMPARE(error, refusal);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Acc.Tbl_PostedDocuments WHERE Company = 1 AND "
                                       "RNDocument = ?"),
                        {recNo}),
                 QStringLiteral("0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT coalesce(TransferRecNo, 0) FROM Tbl_Acc_HeadDocumentAccounting "
                                  "WHERE Company = 2 AND RecNo = ?"),
                   {recNo}),
            QStringLiteral("0"));
    }

    // Confirming gives a subsidiary's voucher a branch of the working company and makes it temporary;
    // returning removes only a temporary voucher not yet confirmed; each refusal leaves the voucher as it
    // was.
    void receivedVouchersConfirmedOrReturned()
    {
        QVERIFY(fArmVoucher(2, 301, 1));
        QVERIFY(fArmVoucher(2, 302, 2));
        QVERIFY(fArmVoucher(3, 303, 3));
        QVERIFY(fArmVoucher(2, 304, 2));
        pAs(Head);
        QCOMPARE(fManage(301, 2, 1, 0), QStringLiteral("شعبه نباید خالی باشد"));
        QCOMPARE(fManage(301, 2, 1, 2), QStringLiteral("کاربر به شعبه \"شمال\" دسترسی ویرایش  ندارد."));
        QCOMPARE(fManage(301, 2, 1, 1), QString());
        QCOMPARE(fManage(301, 2, 2), QStringLiteral("فقط سند موقت تایید نشده برگشت داده می شود"));
        QCOMPARE(fManage(303, 3, 1), QStringLiteral("سند بررسی شده یا دائمی قابل تغییر نیست"));
        QCOMPARE(fManage(303, 3, 2), QStringLiteral("سند بررسی شده یا دائمی قابل تغییر نیست"));
        QCOMPARE(fManage(302, 2, 2), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Company || ':' || RecNo || '=' || DocumentStateNo || '/' "
                     "|| coalesce(RNArm, 0), ' ' ORDER BY RecNo) FROM "
                     "Tbl_Arm_HeadDocumentAccounting")),
                 QStringLiteral("2:301=2/1 3:303=3/0 2:304=2/0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Arm_DetailDocumentAccounting WHERE RefRecNo = 302")),
                 QStringLiteral("0"));
    }

    // Only the session's own subsidiaries, for the session's user, with the right.
    void receivedVouchersOfOtherCompaniesRefused_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("userCompany");
        QTest::addColumn<int>("voucherCompany");
        QTest::addColumn<int>("claimedUser");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("itself") << Head << 1 << 1 << Head
                                << QStringLiteral("شرکت انتخاب شده در گروه شما نیست");
        QTest::newRow("another tree")
            << Outsider << 4 << 2 << Outsider << QStringLiteral("شرکت انتخاب شده در گروه شما نیست");
        QTest::newRow("above it") << Sibling << 3 << 2 << Sibling
                                  << QStringLiteral("شرکت انتخاب شده در گروه شما نیست");
        QTest::newRow("forged user") << Head << 1 << 2 << HeadTwo << QStringLiteral("کاربر نامعتبر است");
        QTest::newRow("no right") << Idle << 2 << 3 << Idle
                                  << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
    }
    void receivedVouchersOfOtherCompaniesRefused()
    {
        QFETCH(int, user);
        QFETCH(int, userCompany);
        QFETCH(int, voucherCompany);
        QFETCH(int, claimedUser);
        QFETCH(QString, refusal);
        QVERIFY(fArmVoucher(voucherCompany, 311, 2));
        pAs(user, userCompany);
        QCOMPARE(fManage(311, voucherCompany, 2, 0, claimedUser), refusal);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Arm_HeadDocumentAccounting WHERE RecNo = 311")),
                 QStringLiteral("permission denied for table tbl_arm_headdocumentaccounting"));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Arm_HeadDocumentAccounting WHERE RecNo = 311")),
            QStringLiteral("1"));
    }

    // A confirmation waits for another session's return of the same voucher and then finds it gone.
    void twoSessionsOnOneReceivedVoucher()
    {
        QVERIFY(fArmVoucher(2, 321, 2));
        QCOMPARE(fSecondOfTwoSessions(
                     QStringLiteral("SELECT Error FROM Acc.Sp_ManageRecieveDocuments(321, 2, 2, 3, 0, 2)"),
                     QStringLiteral("SELECT CASE WHEN Error = '' THEN 1 ELSE Error::integer END FROM "
                                    "Acc.Sp_ManageRecieveDocuments(321, 2, 2, 7, 1, 1)"),
                     Head, HeadTwo, Password),
                 QStringLiteral("invalid input syntax for type integer: \"سند مورد نظر یافت نشد\""));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Arm_HeadDocumentAccounting WHERE RecNo = 321")),
            QStringLiteral("0"));
    }

    // A file voucher becomes a note in the session's company, is replaced while it is a note, and is refused
    // whole for a key this company lacks (the row named), a sender that is this company, another company,
    // or a user without the transfer right.
    void transferFileVouchers()
    {
        pAs(Head);
        QCOMPARE(fReceive(91), QStringLiteral("new"));
        QCOMPARE(fReceive(91), QStringLiteral("replaced"));
        QCOMPARE(fReceive(92, QStringLiteral(
                                  R"([{"RNMoein": 10, "Debtor": 5}, {"RNMoein": 999, "Creditor": 5}])")),
                 QStringLiteral("ردیف 2 سند: حساب یا تفصیلی آن در این شرکت نیست"));
        QCOMPARE(
            fReceive(
                93,
                QStringLiteral(
                    R"([{"RNMoein": 10, "Debtor": 5, "RNPersona": 4242}, {"RNMoein": 11, "Creditor": 5}])")),
            QStringLiteral("ردیف 1 سند: حساب یا تفصیلی آن در این شرکت نیست"));
        QCOMPARE(fReceive(94, Lines, TestDatabase::fName(), 1),
                 QStringLiteral("فرستنده فایل انتقال معتبر نیست"));
        QCOMPARE(fReceive(95, Lines, QStringLiteral("دیگر"), 7, 2), QStringLiteral("کاربر نامعتبر است"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(h.DocumentStateNo || ':' || h.TransferRecNo || ':' || "
                     "h.Tot::int || ':' || h.BuildID, ' ') FROM Tbl_Arm_HeadDocumentAccounting h")),
                 QStringLiteral("1:91:700:2"));
        // Once it is more than a note, a second receipt leaves it alone.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 2")));
        pAs(Head);
        QCOMPARE(fReceive(91), QStringLiteral("سند دریافت شده قبلی یادداشت نیست و جایگزین نمی شود"));
        pAs(Idle, 2);
        QCOMPARE(fReceive(96, Lines, QStringLiteral("دیگر"), 7, 2),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        QCOMPARE(fUserMessage(QStringLiteral(
                     "INSERT INTO Tbl_Arm_TransferredDocument VALUES (2, 's', 'd', 7, 91, 1)")),
                 QStringLiteral("permission denied for table tbl_arm_transferreddocument"));
    }
};

QTEST_MAIN(tst_GroupMemberVouchers)
#include "tst_groupmembervouchers.moc"
