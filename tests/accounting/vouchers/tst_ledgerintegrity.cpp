#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "VoucherSamples.h"

// What the database holds every writer of the ledger to, tried as a voucher-entry user with a role of its
// own and as the installation role: settings typed by hand switch no rule off, a line leaves no voucher
// unbalanced, a closed year takes no write, and the save keeps to the user's own staging, the edit mark
// of another live user and one-sided amounts.
namespace {
using namespace VoucherTest;
const QString Entry = QStringLiteral("Entry");
const QString Holder = QStringLiteral("Holder");
const QString Installation = Connection::Main;
const QString PriorYear = QStringLiteral("1402/01/01");

// The session user of each connection: user 2 for the entry user, user 1 for the installation role.
int userOf(const QString &connection)
{
    return connection == Entry ? 2 : 1;
}

// The statement run on a connection; the server's message on failure (the transaction rolled back).
QString attempt(const QString &connection, const QString &sql)
{
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    const PgResult r = fExecText(db, sql);
    if (r.ok()) return {};
    fExecText(db, QStringLiteral("ROLLBACK"));
    return r.error().isEmpty() ? QStringLiteral("failed") : r.error();
}

// Everything the attempts could change, read as the installation role.
QString ledger()
{
    return UserRoles::fValue(QStringLiteral(
        "SELECT (SELECT count(*) || ':' || coalesce(string_agg(RecNo || '/' || FiscalYear || '/' || "
        "DocumentStateNo || '/' || DocumentNo || '/' || DaysNo || '/' || coalesce(DocumentDes, '') || '/' || "
        "SystemDocument, ',' ORDER BY RecNo), '') FROM Tbl_Acc_HeadDocumentAccounting) || ' | ' || "
        "(SELECT count(*) || ':' || coalesce(string_agg(DRecNo || '/' || RefRecNo || '/' || Debtor || '/' || "
        "Creditor || '/' || coalesce(Des, ''), ',' ORDER BY DRecNo), '') FROM "
        "Tbl_Acc_DetailDocumentAccounting)"));
}

// A voucher saved as user 1 through the server's save; its RecNo.
int voucher(const QString &date, int state = 2, const QString &year = Year)
{
    return fSampleVoucher(date, state, 100, QStringLiteral("1000"), year);
}

const QString TwoLines = QStringLiteral(R"([{"Row": 1, "RNMoein": 10, "Des": "ب", "Debtor": 1000},
                                             {"Row": 2, "RNMoein": 10, "Des": "ب", "Creditor": 1000}])");

// The statement with its placeholders %1.. filled in, each where it stands.
QString fill(QString statement, const QList<int> &values)
{
    for (int i = 0; i < values.size(); ++i)
        statement.replace(QStringLiteral("%%1").arg(i + 1), QString::number(values[i]));
    return statement;
}

// The save of voucher recNo (0: a new one) by the connection's user with the lines given.
QString saveSql(const QString &connection, int recNo, const QString &year, const QString &date,
                const QString &lines = TwoLines)
{
    return QStringLiteral(
               "SELECT RecNo FROM dbo.SP_Acc_SaveDocument(1, %1, %2, '%3', 2, 0, '%4', %1, 100, 0, "
               "0, 'سند', '%5', 1)")
        .arg(userOf(connection))
        .arg(recNo)
        .arg(year, date, lines);
}

// A transaction begun with a new voucher saved by the session's user (the installation role as user 1).
const QString NewVoucherSaved =
    QStringLiteral("BEGIN; SELECT RecNo FROM dbo.SP_Acc_SaveDocument(1, coalesce((SELECT UserID FROM "
                   "Tbl_Main_DefineUser WHERE SQLUserName = session_user::text), 1), 0, '%1', 2, 0, "
                   "'1403/02/05', 1, 100, 0, 0, 'سند', '%2', 1); ")
        .arg(Year, TwoLines);

// The server's first value of a statement on a connection, or its message.
QString valueOn(const QString &connection, const QString &sql)
{
    const PgResult r = fExecParams(QSqlDatabase::database(connection, false), sql, {});
    return r.ok() ? r.text(0, 0) : r.error();
}
} // namespace

class tst_LedgerIntegrity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear() && fSetUpPriorYear() && fSampleMoein());
        UserRoles::pAddUser(2, QStringLiteral("صدور سند"), QStringLiteral("pw-entry-2"),
                            {454, 455, 456, 457, 460, 461, 462, 463, 464});
        UserRoles::pAddUser(3, QStringLiteral("نگهدار"), QStringLiteral("pw-holder-3"), {454, 455, 456});
        UserRoles::pAddUser(4, QStringLiteral("رفته"), QStringLiteral("pw-gone-4"), {454, 455, 456});
        UserRoles::pAddUser(5, QStringLiteral("کدینگ"), QStringLiteral("pw-chart-5"), {412, 413});
        UserRoles::pAddUser(6, QStringLiteral("کدینگ و خزانه"), QStringLiteral("pw-both-6"),
                            {412, 413, 454, 455, 456, 202, 203});
        QVERIFY(UserRoles::fRun(QStringLiteral("SELECT Exr.SP_OperationMoeinRows(1)")));
        QCOMPARE(UserRoles::fConnectAs(1, 2, QStringLiteral("pw-entry-2"), Entry), QString());
        QCOMPARE(UserRoles::fConnectAs(1, 3, QStringLiteral("pw-holder-3"), Holder), QString());
    }

    void cleanupTestCase()
    {
        pRemoveConnection(Entry);
        pRemoveConnection(Holder);
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        QVERIFY(UserRoles::fRun(
            QStringLiteral("TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
                           "Tbl_Acc_AccountingDocumentIssueTemp")));
    }

    // Each setting that once switched a rule off, set by hand: the rule still holds, nothing changes.
    void settingsSwitchNothingOff_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("statement");
        const QList<std::pair<const char *, QString>> attempts = {
            {"balance memo",
             "BEGIN; SELECT set_config('tarvanel.balanced_1_' || %1, txid_current()::text, true); "
             "UPDATE Tbl_Acc_DetailDocumentAccounting SET Debtor = Debtor + 1 WHERE RefRecNo = %1 AND "
             "Debtor > 0; COMMIT"},
            {"constraints at once, then a later write",
             "BEGIN; SET CONSTRAINTS ALL IMMEDIATE; UPDATE Tbl_Acc_DetailDocumentAccounting SET Des = 'x' "
             "WHERE RefRecNo = %1; UPDATE Tbl_Acc_DetailDocumentAccounting SET Debtor = Debtor + 1 WHERE "
             "RefRecNo = %1 AND Debtor > 0; COMMIT"},
            {"a voucher's marks taken by its check at once, then a later write",
             "BEGIN; SELECT dbo.SP_Acc_CheckVoucherBalance(1, %1); UPDATE Tbl_Acc_DetailDocumentAccounting "
             "SET "
             "Debtor = Debtor + 1 WHERE RefRecNo = %1 AND Debtor > 0; COMMIT"},
            {"an unbalanced voucher's marks taken by its check at once",
             "BEGIN; UPDATE Tbl_Acc_DetailDocumentAccounting SET Debtor = Debtor + 1 WHERE RefRecNo = %1 AND "
             "Debtor > 0; SELECT dbo.SP_Acc_CheckVoucherBalance(1, %1); COMMIT"},
            {"posting switch on a posted voucher",
             "BEGIN; SET LOCAL tarvanel.posting = 'on'; DELETE FROM Tbl_Acc_DetailDocumentAccounting WHERE "
             "RefRecNo = %2; DELETE FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = %2; COMMIT"},
            {"posting switch, a line added to a posted voucher",
             "BEGIN; SET LOCAL tarvanel.posting = 'on'; INSERT INTO Tbl_Acc_DetailDocumentAccounting "
             "(Company, "
             "DRecNo, RefRecNo, Row, Debtor, Creditor) VALUES (1, 99999, %2, 3, 0, 0); COMMIT"},
            {"one statement's lines added to a temporary and a final voucher",
             "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, Debtor, "
             "Creditor) "
             "SELECT 1, 99990 + g, CASE g WHEN 1 THEN %1 ELSE %3 END, 9, 0, 0 FROM generate_series(1, 2) g"},
            {"renumbering switch on a final voucher",
             "BEGIN; SET LOCAL tarvanel.renumbering = 'on'; UPDATE Tbl_Acc_HeadDocumentAccounting SET "
             "DocumentNo = DocumentNo + 10 WHERE RecNo = %3; COMMIT"},
            {"a line moved out of a temporary voucher",
             "UPDATE Tbl_Acc_DetailDocumentAccounting SET RefRecNo = %4 WHERE RefRecNo = %1 AND Row = 1"},
            // The save makes the balance checks due before it numbers: later writes are checked at commit.
            {"a new voucher saved, then another voucher's line changed",
             NewVoucherSaved + "UPDATE Tbl_Acc_DetailDocumentAccounting SET Debtor = Debtor + 1 WHERE "
                               "RefRecNo = %1 AND Debtor > 0; COMMIT"},
            {"a new voucher saved, then its own line changed",
             NewVoucherSaved + "UPDATE Tbl_Acc_DetailDocumentAccounting SET Debtor = Debtor + 1 WHERE "
                               "RefRecNo = (SELECT max(RecNo) FROM Tbl_Acc_HeadDocumentAccounting) AND "
                               "Debtor > 0; COMMIT"},
        };
        for (const QString &connection : {Entry, Installation})
            for (const auto &[name, sql] : attempts)
                QTest::addRow("%s, %s", qPrintable(connection), name) << connection << sql;
    }
    void settingsSwitchNothingOff()
    {
        QFETCH(QString, connection);
        QFETCH(QString, statement);
        const int temporary = voucher(QStringLiteral("1403/02/01"));
        const int posted = voucher(QStringLiteral("1403/02/02"));
        const int final = voucher(QStringLiteral("1403/02/03"), 4);
        const int note = voucher(QStringLiteral("1403/02/04"), 1);
        QVERIFY(temporary && posted && final && note);
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET BuildID = 5 WHERE RecNo = ?"),
                    {posted}));
        const QString before = ledger();
        QVERIFY(!attempt(connection, fill(statement, {temporary, posted, final, note})).isEmpty());
        QCOMPARE(ledger(), before);
    }

    // The balance is checked again at commit after an earlier check at once, and for both vouchers of a
    // moved line; a line moved between two notes is no one's business.
    void everyTouchedVoucherIsSummed()
    {
        const int first = voucher(QStringLiteral("1403/02/01"));
        const int second = voucher(QStringLiteral("1403/02/02"));
        const int note = voucher(QStringLiteral("1403/02/03"), 1);
        const int otherNote = voucher(QStringLiteral("1403/02/04"), 1);
        QVERIFY(first && second && note && otherNote);
        // Two balanced moves in one transaction leave both vouchers balanced.
        QCOMPARE(
            attempt(Installation,
                    QStringLiteral("BEGIN; SET CONSTRAINTS ALL IMMEDIATE; UPDATE "
                                   "Tbl_Acc_DetailDocumentAccounting SET RefRecNo = CASE RefRecNo WHEN %1 "
                                   "THEN %2 ELSE %1 END WHERE RefRecNo IN (%1, %2) AND Row = 1; COMMIT")
                        .arg(first)
                        .arg(second)),
            QString());
        QVERIFY(!attempt(Installation,
                         QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET RefRecNo = %1 WHERE "
                                        "RefRecNo = %2 AND Row = 2")
                             .arg(note)
                             .arg(second))
                     .isEmpty());
        QCOMPARE(
            attempt(Installation, QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET RefRecNo = "
                                                 "%1 WHERE RefRecNo = %2 AND Row = 2")
                                      .arg(otherNote)
                                      .arg(note)),
            QString());
    }

    // After a new voucher's save, a writer's lines of a voucher in two statements are checked at commit, as
    // before it: the save leaves the balance check deferred.
    void linesAfterASaveCheckedAtCommit()
    {
        const int temporary = voucher(QStringLiteral("1403/02/01"));
        QVERIFY(temporary);
        const QString before = ledger();
        QCOMPARE(attempt(Installation,
                         NewVoucherSaved + QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting "
                                                          "(Company, DRecNo, RefRecNo, Row, RNMoein, Debtor, "
                                                          "Creditor) VALUES (1, 99991, %1, 3, 10, 7, 0); "
                                                          "INSERT INTO Tbl_Acc_DetailDocumentAccounting "
                                                          "(Company, DRecNo, RefRecNo, Row, RNMoein, Debtor, "
                                                          "Creditor) VALUES (1, 99992, %1, 4, 10, 0, 7); "
                                                          "COMMIT")
                                               .arg(temporary)),
                 QString());
        QVERIFY(ledger() != before);
        QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting WHERE "
                                                  "DocumentNo > 0")),
                 QStringLiteral("2"));
    }

    // Lines written before their header, as the save writes a new voucher, by a writer that defers their
    // key: the header that comes after them holds them to its rules, and the commit to the balance and the
    // key. A user's role, which writes no line itself, gets no further by deferring the key.
    void linesBeforeTheirHeaderHeldToIt_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("credit");
        const QString header = QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (RecNo, Company, FiscalYear, DocumentNo, AdvertNo, "
            "DaysNo, DocumentDate, CodeDocumentSpecies, DocumentStateNo, SystemDocument, IssuantID, BuildID, "
            "Tot) VALUES (88001, 1, '%1', 88001, 88001, 88001, '1403/02/01', 100, %2, 0, 1, %3, 7); ");
        for (const QString &connection : {Installation, Entry}) {
            QTest::addRow("%s, checked header", qPrintable(connection))
                << connection << header.arg(Year).arg(3).arg(2) << QStringLiteral("7");
            QTest::addRow("%s, another module's header", qPrintable(connection))
                << connection << header.arg(Year).arg(2).arg(3) << QStringLiteral("7");
            QTest::addRow("%s, unbalanced", qPrintable(connection))
                << connection << header.arg(Year).arg(2).arg(2) << QStringLiteral("6");
            QTest::addRow("%s, no header", qPrintable(connection)) << connection << QString() << QStringLiteral("7");
        }
    }
    void linesBeforeTheirHeaderHeldToIt()
    {
        QFETCH(QString, connection);
        QFETCH(QString, header);
        QFETCH(QString, credit);
        const QString before = ledger();
        QVERIFY(!attempt(connection,
                         QStringLiteral("BEGIN; SET CONSTRAINTS dbo.Tbl_Acc_DetailDocumentAccounting_Voucher "
                                        "DEFERRED; INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, "
                                        "RefRecNo, Row, RNMoein, Debtor, Creditor) VALUES (1, 88001, 88001, 1, "
                                        "10, 7, 0), (1, 88002, 88001, 2, 10, 0, %1); ")
                                 .arg(credit) +
                             header + QStringLiteral("COMMIT"))
                     .isEmpty());
        QCOMPARE(ledger(), before);
        // The same lines under a header that keeps the rules are taken, into the kept balances too.
        if (connection == Installation && header.contains(QLatin1String(", 3, 0, 1, 2, 7)"))) {
            QCOMPARE(attempt(connection,
                             QStringLiteral("BEGIN; SET CONSTRAINTS dbo.Tbl_Acc_DetailDocumentAccounting_Voucher "
                                            "DEFERRED; INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, "
                                            "DRecNo, RefRecNo, Row, RNMoein, Debtor, Creditor) VALUES (1, 88001, "
                                            "88001, 1, 10, 7, 0), (1, 88002, 88001, 2, 10, 0, 7); ") +
                                 QString(header).replace(QLatin1String(", 3, 0, 1, 2, 7)"),
                                                         QLatin1String(", 2, 0, 1, 2, 7)")) +
                                 QStringLiteral("COMMIT")),
                     QString());
            QCOMPARE(UserRoles::fValue(QStringLiteral(
                         "SELECT count(*) FROM Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = 88001")),
                     QStringLiteral("2"));
            const QString kept = QStringLiteral(
                "SELECT coalesce(sum(Debtor), 0) || '/' || coalesce(sum(Creditor), 0) FROM "
                "Acc.Fun_Acc_KeptBalances(1) WHERE FiscalYear = '%1' AND Month = '1403/02'")
                                     .arg(Year);
            QCOMPARE(UserRoles::fValue(kept), QStringLiteral("7.0000/7.0000"));
        }
    }

    // Every write into a year with its closing voucher, by either role, through the functions or directly.
    void closedYearTakesNoWrite_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("statement");
        const QList<std::pair<const char *, QString>> attempts = {
            {"new voucher saved", "SAVE-NEW"},
            {"voucher saved again", "SAVE-AGAIN"},
            {"line changed", "UPDATE Tbl_Acc_DetailDocumentAccounting SET Des = 'x' WHERE RefRecNo = %1"},
            {"line added", "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                           "Debtor, Creditor) VALUES (1, 99999, %1, 3, 0, 0)"},
            {"line deleted", "DELETE FROM Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = %1"},
            {"header changed",
             "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentDes = 'x' WHERE RecNo = %1"},
            {"checked by hand", "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3, SeconderID = "
                                "2 WHERE RecNo = %1"},
            {"checked by its function", "SELECT Acc.SP_CheckDocuments(ARRAY[%1], true, false, 1, 2)"},
            {"deleted",
             "BEGIN; DELETE FROM Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = %1; DELETE FROM "
             "Tbl_Acc_HeadDocumentAccounting WHERE RecNo = %1; COMMIT"},
            {"moved into the closed year",
             "UPDATE Tbl_Acc_HeadDocumentAccounting SET FiscalYear = '1402/01/01' WHERE RecNo = %2"},
            {"closing voucher deleted by hand",
             "DELETE FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = %3"},
            {"closing voucher made an ordinary one",
             "UPDATE Tbl_Acc_HeadDocumentAccounting SET SystemDocument = 0 WHERE RecNo = %3"},
        };
        for (const QString &connection : {Entry, Installation})
            for (const auto &[name, sql] : attempts)
                QTest::addRow("%s, %s", qPrintable(connection), name) << connection << sql;
    }
    void closedYearTakesNoWrite()
    {
        QFETCH(QString, connection);
        QFETCH(QString, statement);
        const int old = voucher(QStringLiteral("1402/05/01"), 2, PriorYear);
        const int current = voucher(QStringLiteral("1403/02/01"));
        QVERIFY(old && current);
        QVERIFY(fClose());
        if (statement == QLatin1String("SAVE-NEW"))
            statement = saveSql(connection, 0, PriorYear, QStringLiteral("1402/06/01"));
        else if (statement == QLatin1String("SAVE-AGAIN"))
            statement = saveSql(connection, old, PriorYear, QStringLiteral("1402/05/01"),
                                QString(TwoLines).replace(QStringLiteral("1000"), QStringLiteral("2000")));
        const QString before = ledger();
        QVERIFY(!attempt(connection, fill(statement, {old, current, ClosingVoucher})).isEmpty());
        QCOMPARE(ledger(), before);
    }

    // The closing voucher goes through its own function, which opens the year again; once the next year
    // has its opening voucher, not even that function removes it.
    void closingVoucherGoesOnlyThroughItsFunction()
    {
        const int old = voucher(QStringLiteral("1402/05/01"), 2, PriorYear);
        QVERIFY(old && fClose());
        QCOMPARE(attempt(Entry,
                         QStringLiteral("SELECT dbo.SP_Acc_DeleteClosingVoucher(1, %1)").arg(ClosingVoucher)),
                 QString());
        QCOMPARE(
            attempt(Installation, QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentDes = "
                                                 "'باز' WHERE RecNo = %1")
                                      .arg(old)),
            QString());

        QVERIFY(fClose());
        QVERIFY(
            run(QStringLiteral(
                    "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
                    "AdvertNo, "
                    "DaysNo, DocumentDate, SystemDocument, CodeDocumentSpecies) VALUES (1, 901, ?, 1, 1, 1, "
                    "'1403/01/01', 3, 103)"),
                {Year}));
        const QString before = ledger();
        for (const QString &connection : {Entry, Installation}) {
            const QString refusal =
                attempt(connection,
                        QStringLiteral("SELECT dbo.SP_Acc_DeleteClosingVoucher(1, %1)").arg(ClosingVoucher));
            QVERIFY2(refusal.contains(QStringLiteral("سند افتتاحیه")), qPrintable(refusal));
            QVERIFY(
                !attempt(connection, QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentDes "
                                                    "= 'x' WHERE RecNo = %1")
                                         .arg(ClosingVoucher))
                     .isEmpty());
        }
        QCOMPARE(ledger(), before);
    }

    // No voucher is dated before a later final voucher, not even by the installation role's own update; a
    // change on its own date, or a date after the final one, is taken.
    void noVoucherDatedBeforeAFinalOne()
    {
        const int finalVoucher = voucher(QStringLiteral("1403/03/01"), 4);
        const int later = voucher(QStringLiteral("1403/04/01"));
        QVERIFY(finalVoucher && later);
        const QString before = ledger();
        const QString refused =
            attempt(Installation, QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET "
                                                 "DocumentDate = '1403/02/10' WHERE RecNo = %1")
                                      .arg(later));
        QVERIFY2(refused.contains(QStringLiteral("در اين تاريخ اسناد قطعي شده است")), qPrintable(refused));
        QCOMPARE(ledger(), before);
        for (const char *change : {"DocumentDes = 'بعد'", "DocumentDate = '1403/05/01'"})
            QCOMPARE(attempt(Installation,
                             QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET %1 WHERE RecNo = %2")
                                 .arg(QString::fromUtf8(change))
                                 .arg(later)),
                     QString());
    }

    // The save: only the user's own staging, never over another live user's edit mark, only one-sided
    // amounts; a re-dated voucher takes its date's next daily number.
    void saveKeepsToItsOwn()
    {
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_AccountingDocumentIssueTemp (UserID, Company, Row, RNMoein, "
                           "Debtor, Creditor, "
                           "Des) VALUES (3, 1, 1, 10, 5, 0, 'از دیگری'), (3, 1, 2, 10, 0, 5, 'از دیگری')")));
        QCOMPARE(valueOn(Entry, QStringLiteral("SELECT count(*) FROM Tbl_Acc_AccountingDocumentIssueTemp")),
                 QStringLiteral("0"));
        QVERIFY(!attempt(Entry,
                         QStringLiteral("INSERT INTO Tbl_Acc_AccountingDocumentIssueTemp (UserID, Company, "
                                        "Row) VALUES (3, 1, 9)"))
                     .isEmpty());

        // The entry user's vouchers: two on one date, one on the next.
        QList<int> vouchers;
        for (const char *date : {"1403/02/01", "1403/02/01", "1403/02/02"}) {
            vouchers << valueOn(Entry, saveSql(Entry, 0, Year, QLatin1String(date))).toInt();
            QVERIFY(vouchers.last() > 0);
        }
        const int third = vouchers.last();
        // Taken by user 3's live session: refused; released, or a mark no session took: it holds nothing.
        QCOMPARE(attempt(Holder, QStringLiteral("SELECT dbo.SP_Acc_TakeVoucher(1, %1, 3)").arg(third)),
                 QString());
        const QString held = attempt(Entry, saveSql(Entry, third, Year, QStringLiteral("1403/02/01")));
        QVERIFY2(held.contains(QStringLiteral("در حال ویرایش توسط کاربر نگهدار")), qPrintable(held));
        QCOMPARE(attempt(Holder, QStringLiteral("SELECT dbo.SP_Acc_ReleaseVoucher(1, 3, %1)").arg(third)),
                 QString());
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET isBusy = 4 WHERE RecNo = ?"),
                    {third}));
        QCOMPARE(attempt(Entry, saveSql(Entry, third, Year, QStringLiteral("1403/02/01"))), QString());
        QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT string_agg(DaysNo::text, ',' ORDER BY RecNo) FROM "
                                                  "Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("1,2,3"));
        QVERIFY(!attempt(Installation, QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DaysNo = 1 "
                                                      "WHERE RecNo = %1")
                                           .arg(third))
                     .isEmpty());

        const QString before = ledger();
        for (
            const char *lines :
            {R"([{"Row": 1, "RNMoein": 10, "Des": "ب", "Debtor": -5}, {"Row": 2, "RNMoein": 10, "Des": "ب", "Creditor": -5}])",
             R"([{"Row": 1, "RNMoein": 10, "Des": "ب", "Debtor": 5, "Creditor": 5}])"}) {
            const QString refused = attempt(
                Entry, saveSql(Entry, 0, Year, QStringLiteral("1403/02/05"), QString::fromUtf8(lines)));
            QVERIFY2(refused.contains(QStringLiteral("مبلغ منفی یا همزمان بدهکار و بستانکار")),
                     qPrintable(refused));
        }
        // The save's numbering step is the save's own: a user cannot number a voucher again through it.
        QVERIFY(
            !attempt(Entry, QStringLiteral("SELECT dbo.SP_Acc_NumberVoucher(1, %1, '%2', '1403/02/01', 1, 0)")
                                .arg(third)
                                .arg(Year))
                 .isEmpty());
        QCOMPARE(ledger(), before);
    }

    // Vouchers re-dated at once by several clients take distinct daily numbers of their new date.
    void redatedAtOnceTakeDistinctDays()
    {
        const std::vector<QString> errors = fRunTogether(4, 5, [](const QSqlDatabase &db, int client, int) {
            const PgResult made =
                fExecText(db, saveSql(Installation, 0, Year, QStringLiteral("1403/03/%1").arg(10 + client)));
            if (!made.ok()) return made.error();
            const PgResult moved = fExecText(
                db, saveSql(Installation, made.text(0, 0).toInt(), Year, QStringLiteral("1403/04/01")));
            return moved.ok() ? QString() : moved.error();
        });
        for (const QString &error : errors)
            QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(UserRoles::fValue(
                     QStringLiteral("SELECT count(DISTINCT DaysNo) || '/' || max(DaysNo) FROM "
                                    "Tbl_Acc_HeadDocumentAccounting WHERE DocumentDate = '1403/04/01'")),
                 QStringLiteral("20/20"));
    }

    // A voucher from the temporary state up has its numbers and a valid solar date, whoever writes it.
    void temporaryVoucherIsNumberedAndDated_data()
    {
        QTest::addColumn<QString>("values");
        QTest::newRow("no number") << "NULL, NULL, '1403/02/01'";
        QTest::newRow("not a date") << "1, 1, 'not a date'";
        QTest::newRow("no such day") << "1, 1, '1403/12/31'";
    }
    void temporaryVoucherIsNumberedAndDated()
    {
        QFETCH(QString, values);
        QVERIFY(!attempt(Installation,
                         QStringLiteral(
                             "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                             "DocumentNo, AdvertNo, DocumentDate, DocumentStateNo) VALUES (1, 77, '%1', "
                             "%2, 2)")
                             .arg(Year, values))
                     .isEmpty());
        QCOMPARE(attempt(Installation,
                         QStringLiteral(
                             "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                             "DocumentNo, AdvertNo, DocumentDate, DocumentStateNo) VALUES (1, 77, '%1', "
                             "%2, 1)")
                             .arg(Year, values)),
                 QString());
    }

    // The entry user saves a voucher on Moein 10 while a user of the chart changes or deletes it. The save
    // locks nothing on the Moein, so only the chart's check makes the change wait for it: the save first,
    // the change waits and is refused (with the check's message under READ COMMITTED, as a serialization
    // failure at the levels whose snapshot cannot see the lines); the change first, the save waits and its
    // lines go in under the new code.
    void moeinCodeChangeRacesASave_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("saveFirst");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("codes");
        const QString save = saveSql(Entry, 0, Year, QStringLiteral("1403/02/05"));
        const QString change = QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET CodeMoein = '1102' WHERE "
                                              "Company = 1 AND RecNo = 10");
        const QString used = QStringLiteral("در سیستم استفاده شده است");
        QTest::newRow("the save first") << save << change << true << used << "1101,1101";
        QTest::newRow("the save first, the Moein deleted")
            << save << QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND RecNo = 10")
            << true << used << "1101,1101";
        for (const QString &level : SnapshotLevels)
            QTest::newRow(qPrintable(QStringLiteral("the save first, the change at ") + level))
                << save << fAtIsolation(level, change) << true << fRefusalAt(level) << "1101,1101";
        QTest::newRow("the change first") << change << save << false << "saved" << "1102,1102";
    }
    void moeinCodeChangeRacesASave()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, saveFirst);
        QFETCH(QString, outcome);
        QFETCH(QString, codes);
        const ConnectionTarget entry = fUserOrInstallation(2, QStringLiteral("pw-entry-2"));
        const ConnectionTarget chart = fUserOrInstallation(5, QStringLiteral("pw-chart-5"));
        const QString result = saveFirst ? fSecondOfTwoSessions(first, second, entry, chart)
                                         : fSecondOfTwoSessions(first, second, chart, entry);
        const QString named = UserRoles::fValue(QStringLiteral(
            "SELECT string_agg(coalesce(m.CodeMoein, 'none'), ',') FROM Tbl_Acc_DetailDocumentAccounting d"
            " LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein"));
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting;"
            " INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal)"
            " VALUES (1, 10, '1101', 'صندوق', '') ON CONFLICT (Company, RecNo) DO UPDATE SET CodeMoein = '1101'")));
        QVERIFY2(result.contains(outcome), qPrintable(result));
        QCOMPARE(named, codes);
    }

    // A row naming Moein 10 (a voucher's lines, a treasury operation's account, a counter-side account)
    // written while the Moein is deleted, both sessions a user's: whichever comes first, not both succeed
    // and nothing is left naming a gone Moein. Deleted first, the writer waits and is refused with its
    // save's message (at REPEATABLE READ and SERIALIZABLE its lock's serialization failure).
    void moeinDeleteRacesAWriter_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        const QString gone =
            QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND RecNo = 10");
        const QString used = QStringLiteral("در سیستم استفاده شده است");
        const QString invalid = QStringLiteral("کد حساب نامعتبر است");
        const struct
        {
            const char *name;
            QString write;
            QString refusal;
        } writers[] = {
            {"voucher lines",
             QStringLiteral(
                 "SELECT RecNo FROM dbo.SP_Acc_SaveDocument(1, 6, 0, '%1', 2, 0, '1403/02/05', 6, 100, "
                 "0, 0, 'سند', '%2', 1)")
                 .arg(Year, TwoLines),
             QStringLiteral("در ردیف(1) حساب معین وارد نشده یا نامعتبر است")},
            {"an operation's account",
             QStringLiteral("INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, "
                            "NameOperation, RNMoein) VALUES (1, 1, 0, 'دریافت', 10)"),
             invalid},
            {"a counter-side account",
             QStringLiteral("UPDATE Tbl_Exr_OperationMoein SET RNMoein = 10 WHERE Company = 1 AND Id = 500"),
             invalid},
        };
        for (const auto &writer : writers) {
            const QByteArray name(writer.name);
            QTest::newRow(QByteArray(name + ": the write first").constData()) << writer.write << gone << used;
            QTest::newRow(QByteArray(name + ": gone first").constData())
                << gone << writer.write << writer.refusal;
            pAddKeyRaces(name, writer.write, gone);
        }
    }
    void moeinDeleteRacesAWriter()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, outcome);
        const ConnectionTarget user = fUserOrInstallation(6, QStringLiteral("pw-both-6"));
        const QString result = fSecondOfTwoSessions(first, second, user, user);
        const QString orphans = UserRoles::fValue(QStringLiteral(
            "SELECT count(*) FROM (SELECT Company, RNMoein FROM Tbl_Acc_DetailDocumentAccounting"
            " UNION ALL SELECT Company, RNMoein FROM Tbl_Exr_DefineOperation"
            " UNION ALL SELECT Company, RNMoein FROM Tbl_Exr_OperationMoein) u"
            " WHERE u.RNMoein IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein m"
            " WHERE m.Company = u.Company AND m.RecNo = u.RNMoein)"));
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting;"
            " DELETE FROM Tbl_Exr_DefineOperation; UPDATE Tbl_Exr_OperationMoein SET RNMoein = NULL;"
            " INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal)"
            " VALUES (1, 10, '1101', 'صندوق', '') ON CONFLICT (Company, RecNo) DO NOTHING")));
        QVERIFY2(result.contains(outcome), qPrintable(result));
        QCOMPARE(orphans, QStringLiteral("0"));
    }

private:
    static constexpr int ClosingVoucher = 900;

    // The year 1402 closed by its closing voucher (state 2, no lines).
    static bool fClose()
    {
        return run(
            QStringLiteral(
                "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
                "AdvertNo, DaysNo, DocumentDate, SystemDocument, CodeDocumentSpecies, DocumentStateNo) "
                "VALUES (1, ?, ?, 900, 900, 9, '1402/12/29', 2, 102, 2)"),
            {ClosingVoucher, PriorYear});
    }
};

QTEST_MAIN(tst_LedgerIntegrity)
#include "tst_ledgerintegrity.moc"
