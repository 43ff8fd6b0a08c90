#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // edits receipts (kind 1004)
constexpr int Stranger = 4; // no warehouse right
const QString Sent = QStringLiteral("این اطلاعات برای دیگر شعب ارسال شده امکان تغییر نیست");

// A receipt with two lines, keyed recNo (lines recNo + 1, + 2).
bool fAddDocument(int recNo, int state, int company = 1)
{
    return fRun(QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                               "DocumentDate, DayNo, IndexDocument, IndexState) VALUES (%3, %1, %1, "
                               "'1403/01/01', '1403/01/05', 1, 1004, %2);"
                               "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                               "DIndexDocument) VALUES (%3, %1 + 1, %1, 1, 1004), (%3, %1 + 2, %1, 2, 1004)")
                    .arg(recNo)
                    .arg(state)
                    .arg(company));
}

// The hold of the header, its lines and the register: "header lines / register state, held by".
QString fHold(int recNo)
{
    return fValue(
        QStringLiteral("SELECT concat(h.StatusSend, ' ', (SELECT string_agg(d.StatusSend::text, ' ' "
                       "ORDER BY d.DRecNo) FROM Tbl_Clr_DetailDocument d WHERE d.RefRecNo = "
                       "h.RecNo), ' / ', l.StatusSend, ' ', l.HeldBy) FROM Tbl_Clr_HeadDocument h "
                       "LEFT JOIN Rep.Tbl_LogChangeTable l ON l.Company = h.Company AND l.RecNo = "
                       "h.RecNo AND l.TableName = '[dbo].[Tbl_Clr_HeadDocument]' WHERE h.RecNo = ?"),
        {recNo});
}

// The server check's answer for a record: "-1", "0", or empty for no row.
QString fCheck(int recNo, const QString &table)
{
    return fValue(
        QStringLiteral("SELECT string_agg(RecNo::text, ',') FROM Rep.Fun_ServerCheckAccess(1, 1106, ?, ?)"),
        {recNo, table});
}
} // namespace

// The server-access rules of a form, held by the server for every writer: a document the current server's
// rule hands on only from a state on stays held, with its lines, until it reaches that state; a sent record
// of a form whose rule forbids a change after sending stays as sent, and the access check says so; a held
// document is released from the warehouse and purchase windows under its kind's edit right.
class tst_FormRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, ServerDes, Self, Active, LowID, "
            "HighID) VALUES (1, 1, 1, 'شعبه', 1, 1, 1, 1000), (1, 2, 2, 'مرکزی', 0, 1, 1001, 2000);"
            "INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode) VALUES (1, 1, 1);"
            "INSERT INTO Rep.Tbl_TablePublisher (Company, RecNo, RefPublisher, RefTable) VALUES "
            "(1, 1, 1, 4036), (1, 2, 1, 4037), (1, 3, 1, 1021);")));
        QCOMPARE(fValue(QStringLiteral("SELECT Rep.SP_InstallPublisher(1)")), QStringLiteral("tv_c1_p1"));
        pAddUser(Clerk, QStringLiteral("انباردار"), Password, {1104, 1106});
        pAddUser(Stranger, QStringLiteral("دیگر"), Password, {1104});
    }
    void cleanupTestCase()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("SELECT Rep.SP_RemovePublisher(1)")));
        pDropRoles();
        TestDatabase::pDrop();
    }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Rep.Tbl_DefineAcceessServer; DELETE FROM Rep.Tbl_ServerReceiver;"
            "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
            "DELETE FROM Rep.Tbl_LogChangeTable;"
            "INSERT INTO Rep.Tbl_ServerReceiver (Company, RecNo, ServerCode, DataBaseName, PublisherCode) "
            "VALUES (1, 1, 2, 'tarvanel', 1)")));
    }

    // The rule of this server's warehouse documents hands them on from "confirmed": a temporary one is
    // held with its lines until an update confirms it, and then goes; a hold by hand is not lifted by the
    // state; another server's rule and a document made at the state hold nothing.
    void heldUntilTheFormsState()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Rep.Tbl_DefineAcceessServer (Company, RecNo, Code, Name, RefRecNo, FormType, "
            "RowFormType, ChangeSend) VALUES (1, 1, '01005001', 'رسید', 1, 2, 3, 1), "
            "(1, 2, '01005001', 'رسید', 2, 5, 8, 1)")));
        QVERIFY(fAddDocument(100, 1));
        QCOMPARE(fHold(100), QStringLiteral("2 2 2 / 2 1"));
        // Editing a line while temporary keeps it held.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET Row = 3 WHERE DRecNo = 102")));
        QCOMPARE(fHold(100), QStringLiteral("2 2 2 / 2 1"));
        // The clerk cannot send it before it is confirmed.
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_ReleaseDocument(100)")),
                 QStringLiteral("این سند تا وضعیت «تایید» ارسال نمی شود"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = 2 WHERE RecNo = 100")));
        QCOMPARE(fHold(100), QStringLiteral("0 0 0 / 0 1"));
        // Made confirmed: sent at once.
        QVERIFY(fAddDocument(110, 2));
        QCOMPARE(fHold(110), QStringLiteral("0 0 0 /  "));
        // Held by hand: confirming it does not send it.
        QVERIFY(fAddDocument(120, 1));
        QVERIFY(fRun(QStringLiteral("SELECT Rep.SP_SetSendStatus(120, 2)")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = 2 WHERE RecNo = 120")));
        QCOMPARE(fHold(120), QStringLiteral("2 2 2 / 2 0"));
        // Without a rule nothing is held.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Rep.Tbl_DefineAcceessServer")));
        QVERIFY(fAddDocument(130, 1));
        QCOMPARE(fHold(130), QStringLiteral("0 0 0 /  "));
    }

    // No change after sending: a sent document and its lines are refused to every writer and by the
    // access check, a held one is not; with no server receiving the table nothing was sent; a form without
    // the rule changes freely.
    void noChangeAfterSending_data()
    {
        QTest::addColumn<QString>("code");    // the rule's form code
        QTest::addColumn<bool>("receiver");   // a server receives the publication
        QTest::addColumn<bool>("held");       // the document is held back
        QTest::addColumn<QString>("message"); // empty: changed
        QTest::newRow("sent") << "01005001" << true << false << Sent;
        QTest::newRow("held") << "01005001" << true << true << "";
        QTest::newRow("nobody receives it") << "01005001" << false << false << "";
        QTest::newRow("another form's rule") << "03003001" << true << false << "";
    }
    void noChangeAfterSending()
    {
        QFETCH(QString, code);
        QFETCH(bool, receiver);
        QFETCH(bool, held);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Rep.Tbl_DefineAcceessServer (Company, RecNo, Code, Name, "
                                    "RefRecNo, FormType, RowFormType, ChangeSend) VALUES (1, 1, ?, 'فرم', 1, "
                                    "0, 1, 0)"),
                     {code}));
        if (!receiver) QVERIFY(fRun(QStringLiteral("DELETE FROM Rep.Tbl_ServerReceiver")));
        QVERIFY(fAddDocument(200, 1));
        if (held) QVERIFY(fRun(QStringLiteral("SELECT Rep.SP_SetSendStatus(200, 2)")));
        const QString check = message.isEmpty() ? QStringLiteral("0") : QStringLiteral("-1");
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fCheck(200, QStringLiteral("[dbo].[Tbl_Clr_HeadDocument]")), check);
        QCOMPARE(fCheck(201, QStringLiteral("[dbo].[Tbl_Clr_DetailDocument]")), check);
        // A new record has nothing sent yet.
        QCOMPARE(fCheck(0, QStringLiteral("[dbo].[Tbl_Clr_HeadDocument]")), QStringLiteral("0"));
        // The user's role cannot write the tables at all; the system's own writers meet the rule.
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET DayNo = 2 WHERE RecNo = 200"))
                     .isEmpty());
        pRestoreInstallation();
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET DayNo = 2 WHERE RecNo = 200")),
                 message);
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET Row = 5 WHERE DRecNo = 201")),
                 message);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE DRecNo = 202")),
                 message);
        // Holding a sent document back again is the replication's own change.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_SetSendStatus(200, 2)")), QString());
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET DayNo = 3 WHERE RecNo = 200")),
                 QString());
    }

    // Releasing a held document from its window: the kind's edit right, this company's own document of
    // this server; a document not held stays as it was.
    void releasing_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("recNo");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        QTest::newRow("held") << Clerk << 300 << true << ""
                              << "0 0 0 / 0 0";
        QTest::newRow("not held") << Clerk << 300 << false << ""
                                  << "0 0 0 /  ";
        QTest::newRow("without the edit right")
            << Stranger << 300 << true << "شما مجوز انجام این عملیات را ندارید"
            << "2 2 2 / 2 0";
        QTest::newRow("another server's document") << Clerk << 1300 << true << Sent << "2 2 2 / 2 0";
        QTest::newRow("another company's document") << Clerk << 400 << true << "سند انبار یافت نشد"
                                                    << "2 2 2 / 2 0";
    }
    void releasing()
    {
        QFETCH(int, user);
        QFETCH(int, recNo);
        QFETCH(bool, held);
        QFETCH(QString, message);
        QFETCH(QString, after);
        QVERIFY(fAddDocument(recNo, 1, recNo == 400 ? 2 : 1));
        if (held) QVERIFY(fRun(QStringLiteral("SELECT Rep.SP_SetSendStatus(?, 2)"), {recNo}));
        QCOMPARE(fConnectAs(1, user, Password), QString());
        QString released;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_ReleaseDocument(?)"), {recNo}, &released),
                 message);
        if (message.isEmpty()) QCOMPARE(released, held ? QStringLiteral("1") : QStringLiteral("0"));
        pRestoreInstallation();
        QCOMPARE(fHold(recNo), after);
    }
};

QTEST_MAIN(tst_FormRules)
#include "tst_formrules.moc"
