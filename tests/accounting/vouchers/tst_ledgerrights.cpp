#include "TestDatabase.h"
#include "UserRoles.h"
#include "VoucherSamples.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

// The ledger as a user's own role meets it, as a session typing statements by hand would: the voucher
// tables are written only by the ledger's functions, each of which asks the right of its action, in the
// user's own company. A user without the right, a voucher-entry user, a user holding every right, a user of
// another company and the installation's role try each statement.
namespace {
using namespace VoucherTest;
using namespace UserRoles;

const QString Password = QStringLiteral("Pass 1234!");
const QString NoRight = QStringLiteral("NoRight");     // user 5: no right at all
const QString Entry = QStringLiteral("Entry");         // user 6: enters vouchers (455, 456, 457)
const QString Holder = QStringLiteral("Holder");       // user 7: every right of the ledger
const QString Stranger = QStringLiteral("Stranger");   // user 8 of company 2, every right there
const QString Editor = QStringLiteral("Editor");       // user 9: edits the close-account rows of both kinds
const QString Converter = QStringLiteral("Converter"); // user 10: makes conversion rows only
const QString Installation = TestDatabase::Installation;

// The posting code a module of the tests posts under, and the right it names.
constexpr int TestModuleCode = 112;
constexpr int TestModuleBuild = 5;
constexpr int TestModuleRight = 1280;

const QList<int> LedgerRights = {455,
                                 456,
                                 457,
                                 459,
                                 461,
                                 462,
                                 464,
                                 465,
                                 466,
                                 412,
                                 451,
                                 487,
                                 489,
                                 491,
                                 492,
                                 503,
                                 505,
                                 508,
                                 509,
                                 514,
                                 3636,
                                 4081,
                                 TestModuleRight};

QString userOf(const QString &connection)
{
    static const QHash<QString, QString> ids{
        {NoRight, "5"}, {Entry, "6"}, {Holder, "7"}, {Stranger, "8"}, {Installation, "7"}};
    return ids.value(connection);
}

// Voucher headers, lines, posted documents, analyses, cash classification and close-account rows.
QString ledgerCounts()
{
    return fValue(QStringLiteral(
        "SELECT (SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting) || '/' || (SELECT count(*) FROM "
        "Tbl_Acc_DetailDocumentAccounting) || '/' || (SELECT count(*) FROM Acc.Tbl_PostedDocuments) || '/' "
        "|| (SELECT count(*) FROM Tbl_Acc_Decomposition) || '/' || (SELECT count(*) FROM "
        "Tbl_Acc_CashCircuit) "
        "|| '/' || (SELECT count(*) FROM Tbl_Acc_CloseAccount) || '/' || (SELECT string_agg(RecNo || ':' || "
        "DocumentStateNo || ':' || SeconderID || ':' || DaysNo || ':' || coalesce(DocumentDes, ''), ',' "
        "ORDER BY RecNo) FROM Tbl_Acc_HeadDocumentAccounting) || '/' || (SELECT sum(Debtor) FROM "
        "Tbl_Acc_DetailDocumentAccounting)"));
}

struct Outcome
{
    bool refused = false;
    QString error;
};

// A statement as the connection's user types it: alone, committed when it passes.
Outcome fRunAlone(const QString &connection, const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    Outcome outcome;
    outcome.refused = !q.exec(sql);
    outcome.error = q.lastError().text();
    return outcome;
}

// A statement that should pass, tried in a transaction that is rolled back, so the fixture stays.
Outcome fTry(const QString &connection, const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery(db).exec(QStringLiteral("BEGIN"));
    const Outcome outcome = fRunAlone(connection, sql);
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return outcome;
}

const QString Lines = QStringLiteral(R"([{"Row":1,"RNMoein":10,"Debtor":100,"Des":"الف"},)"
                                     R"({"Row":2,"RNMoein":10,"Creditor":100,"Des":"ب"}])");
} // namespace

class tst_LedgerRights : public QObject
{
    Q_OBJECT

    int checkedVoucher = 0, finalVoucher = 0, temporary = 0, sameDay = 0, closing = 0, posted = 0,
        postedAdvert = 0;

    static int voucher(int issuer, const QString &date)
    {
        const QString recNo = fValue(
            QStringLiteral("SELECT RecNo FROM dbo.SP_Acc_SaveDocument(1, ?, 0, ?, 2, 0, ?, ?, 100, 0, 0, "
                           "'سند', ?::jsonb)"),
            {issuer, Year, date, issuer, Lines});
        if (recNo.toInt() == 0) qWarning("%s", qPrintable(recNo));
        return recNo.toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear() && fSampleMoein());
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, "
                                    "'a'), (2, 'b') ON CONFLICT DO NOTHING")));
        // The posting module of the tests, as a module's patch adds it.
        QVERIFY(fRun(QStringLiteral("SELECT Acc.SP_DefinePostingModule(?, ?, 'انبار', ?, 1275, 'صدور سند')"),
                     {TestModuleCode, TestModuleBuild, TestModuleRight}));
        pAddUser(5, QStringLiteral("بی حق"), Password);
        pAddUser(6, QStringLiteral("سند نویس"), Password, {449, 454, 455, 456, 457});
        pAddUser(7, QStringLiteral("مدیر"), Password, LedgerRights);
        pAddUser(8, QStringLiteral("دیگری"), Password, LedgerRights, 2);
        pAddUser(9, QStringLiteral("ویرایشگر"), Password, {486, 488, 502, 504});
        pAddUser(10, QStringLiteral("تبدیل"), Password, {502, 503});
        // The holder sees, edits and deletes the voucher-entry user's vouchers.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                "AccessView, AccessEdit, AccessDelete) VALUES (1, 7, 6, 1000, 1, 1, 1)")));

        // In number order: a final, a checked and two temporary vouchers of one day of the entry user, a
        // voucher a close-account run issued, and one the test module posted for the holder.
        finalVoucher = voucher(6, QStringLiteral("1403/01/10"));
        checkedVoucher = voucher(6, QStringLiteral("1403/01/15"));
        temporary = voucher(6, QStringLiteral("1403/02/01"));
        sameDay = voucher(6, QStringLiteral("1403/02/01"));
        closing = voucher(6, QStringLiteral("1403/02/05"));
        QVERIFY(finalVoucher && checkedVoucher && temporary && sameDay && closing);
        QVERIFY(
            fRun(QStringLiteral("SELECT Acc.SP_CheckDocuments(ARRAY[?, ?]::integer[], true, false, 1, 7)"),
                 {finalVoucher, checkedVoucher}));
        QVERIFY(
            fRun(QStringLiteral("SELECT Acc.SP_DefiniteDocuments(?, true, false, 1, 7)"), {finalVoucher}));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_CloseAccount (RecNo, Company, FiscalYear, IndexType, "
                                "RefAccounting) VALUES (1, 1, ?, 1, ?), (2, 1, ?, 1, NULL)"),
                 {Year, closing, Year}));
        const QString post =
            fValue(QStringLiteral("SELECT RecNo || ',' || AdvertNo FROM Acc.SP_SendAndSaveDocument(1, ?, "
                                  "'1403/02/06', 7, ?, 0, 0, 0, 'ارسالی', 1, '[{\"RecNo\":1}]', ?::jsonb)"),
                   {Year, TestModuleCode, Lines});
        posted = post.section(u',', 0, 0).toInt();
        postedAdvert = post.section(u',', 1, 1).toInt();
        QVERIFY2(posted, qPrintable(post));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_Decomposition (Company, DRecNo) SELECT Company, "
                                    "DRecNo FROM Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = ?"),
                     {temporary}));

        QCOMPARE(fConnectAs(1, 5, Password, NoRight), QString());
        QCOMPARE(fConnectAs(1, 6, Password, Entry), QString());
        QCOMPARE(fConnectAs(1, 7, Password, Holder), QString());
        QCOMPARE(fConnectAs(2, 8, Password, Stranger), QString());
        QCOMPARE(fConnectAs(1, 9, Password, Editor), QString());
        QCOMPARE(fConnectAs(1, 10, Password, Converter), QString());
    }
    void cleanupTestCase()
    {
        for (const QString &connection : {NoRight, Entry, Holder, Stranger, Editor, Converter})
            pRemoveConnection(connection);
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Direct writes of the ledger's tables: no user's role makes one, whatever its rights or settings;
    // the close-account window's draft rows stay the user's own.
    void directWrites_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("refused"); // the connections refused; the others pass
        const QStringList users{NoRight, Entry, Holder, Stranger};
        const auto row = [&](const char *name, const QString &sql) { QTest::newRow(name) << sql << users; };
        row("header inserted",
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate, DocumentStateNo) VALUES (1, 9999, '1403/01/01', 9999, 9999, '1403/03/01', 1)");
        row("voucher checked by hand",
            "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3, SeconderID = 99 WHERE "
            "DocumentStateNo = 2");
        row("voucher finalised by hand", "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 4");
        row("voucher deleted by hand",
            "DELETE FROM Tbl_Acc_HeadDocumentAccounting WHERE DocumentStateNo = 1");
        row("line changed", "UPDATE Tbl_Acc_DetailDocumentAccounting SET Debtor = Debtor + 1");
        row("line added",
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row) SELECT 1, 99999, "
            "min(RecNo), 9 FROM Tbl_Acc_HeadDocumentAccounting");
        row("lines deleted", "DELETE FROM Tbl_Acc_DetailDocumentAccounting");
        row("posted document recorded", "INSERT INTO Acc.Tbl_PostedDocuments (Company, BuildID, "
                                        "DocumentKind, RNDocument, RefRecNo) VALUES "
                                        "(1, 5, 0, 77, 1)");
        row("posted documents deleted", "DELETE FROM Acc.Tbl_PostedDocuments");
        row("posted voucher deleted under the posting setting",
            "SET LOCAL tarvanel.posting = 'on'; DELETE FROM Tbl_Acc_DetailDocumentAccounting");
        row("renumbered under the renumbering setting",
            "SET LOCAL tarvanel.renumbering = 'on'; UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentNo = "
            "DocumentNo + 100");
        row("decomposition deleted", "DELETE FROM Tbl_Acc_Decomposition");
        row("cash classification added", "INSERT INTO Tbl_Acc_CashCircuit (Company, DRecNo) VALUES (1, 1)");
        row("close-account log row rewritten",
            "UPDATE Tbl_Acc_CloseAccount SET RefAccounting = NULL WHERE RefAccounting IS NOT NULL");
        row("close-account draft made a log row", "UPDATE Tbl_Acc_CloseAccount SET RefAccounting = 1");
        row("tables emptied",
            "TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting CASCADE");
        // The draft setting row goes with a right of its kind (the holder's); the log rows are not even seen
        // by a delete.
        QTest::newRow("close-account draft deleted")
            << QStringLiteral("DELETE FROM Tbl_Acc_CloseAccount WHERE RefAccounting IS NULL")
            << QStringList{NoRight, Entry, Stranger};
    }
    void directWrites()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, refused);
        for (const QString &user : {NoRight, Entry, Holder, Stranger}) {
            if (!refused.contains(user)) {
                const Outcome outcome = fTry(user, sql);
                QVERIFY2(!outcome.refused, qPrintable(user + u": " + outcome.error));
                continue;
            }
            // Refused, or the company's row security shows the statement no row: nothing changes.
            const QString before = ledgerCounts();
            fRunAlone(user, sql);
            QCOMPARE(ledgerCounts(), before);
        }
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_CloseAccount WHERE RefAccounting = ?"),
                        {closing}),
                 QStringLiteral("1"));
    }

    // The close-account windows' draft rows are written under the rights of their kind (closing 487 new,
    // 488 edit, 489 delete; conversion 503, 504, 505): a new row needs the new right, a change the new or
    // the edit right, a delete any of them, and a row moved to the other kind the rights of both; settings
    // set by hand change nothing. Refused statements raise and write nothing.
    void closeAccountDrafts_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("allowed"); // the others are refused
        const QString insert = QStringLiteral("INSERT INTO Tbl_Acc_CloseAccount (RecNo, Company, FiscalYear, "
                                              "IndexType) VALUES (50, 1, '1403/01/01', %1)");
        QTest::newRow("closing row made") << insert.arg(1) << QStringList{Holder};
        QTest::newRow("conversion row made") << insert.arg(2) << QStringList{Holder, Converter};
        QTest::newRow("closing row changed")
            << QStringLiteral("UPDATE Tbl_Acc_CloseAccount SET Des = 'تازه' WHERE RecNo = 2")
            << QStringList{Holder, Editor};
        QTest::newRow("closing row moved to a conversion")
            << QStringLiteral("UPDATE Tbl_Acc_CloseAccount SET IndexType = 2 WHERE RecNo = 2")
            << QStringList{Holder, Editor};
        QTest::newRow("closing row deleted")
            << QStringLiteral("DELETE FROM Tbl_Acc_CloseAccount WHERE RecNo = 2")
            << QStringList{Holder, Editor};
        QTest::newRow("closing row made with the rules switched off by hand")
            << QStringLiteral(
                   "INSERT INTO Tbl_Acc_CloseAccount (RecNo, Company, FiscalYear, IndexType) SELECT 50, "
                   "1, '1403/01/01', 1 FROM (SELECT set_config('tarvanel.IsDisableTriggers', '1', "
                   "true), set_config('tarvanel.rule.TableRights', 'off', true)) s")
            << QStringList{Holder};
    }
    void closeAccountDrafts()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, allowed);
        const QString before = ledgerCounts();
        for (const QString &user : {NoRight, Entry, Holder, Editor, Converter}) {
            const Outcome outcome = fTry(user, sql);
            if (allowed.contains(user)) {
                QVERIFY2(!outcome.refused, qPrintable(user + u": " + outcome.error));
            } else {
                QVERIFY2(outcome.refused && outcome.error.contains(QStringLiteral("مجوز")),
                         qPrintable(user + u": " + outcome.error));
            }
            QCOMPARE(ledgerCounts(), before);
        }
    }

    // Each function of the ledger asks its own right in the user's own company: refused calls change
    // nothing; the user holding the right passes (tried in a transaction rolled back).
    void functions_data()
    {
        QTest::addColumn<QString>("sql"); // $U: the calling user's id
        QTest::addColumn<QStringList>("allowed");
        const QStringList all{Entry, Holder, Installation};
        const QStringList holders{Holder, Installation};
        const auto row = [](const char *name, const QString &sql, const QStringList &allowed) {
            QTest::newRow(name) << sql << allowed;
        };
        const QString save =
            QStringLiteral("SELECT * FROM dbo.SP_Acc_SaveDocument(1, $U, %1, '1403/01/01', 2, 0, "
                           "'1403/02/01', $U, 100, 0, 0, 'تازه', '%2')");
        row("new voucher", save.arg(0).arg(Lines), all);
        // A new voucher is never born checked or final: its header holds its lines to that rule.
        const QString saveAs =
            QStringLiteral("SELECT * FROM dbo.SP_Acc_SaveDocument(1, $U, 0, '1403/01/01', %1, 0, "
                           "'1403/02/01', $U, 100, 0, 0, 'تازه', '%2')");
        row("new voucher saved checked", saveAs.arg(3).arg(Lines), {});
        row("new voucher saved final", saveAs.arg(4).arg(Lines), {});
        row("voucher edited", save.arg(temporary).arg(Lines), all);
        row("voucher deleted", QStringLiteral("SELECT dbo.SP_Acc_DeleteDocument(1, $U, %1)").arg(temporary),
            all);
        row("close-account voucher deleted",
            QStringLiteral("SELECT dbo.SP_Acc_DeleteDocument(1, $U, %1)").arg(closing), holders);
        row("edit mark taken", QStringLiteral("SELECT dbo.SP_Acc_TakeVoucher(1, %1, $U)").arg(temporary),
            all);
        row("checked",
            QStringLiteral("SELECT Acc.SP_CheckDocuments(ARRAY[%1], true, false, 1, $U)").arg(temporary),
            holders);
        row("unchecked",
            QStringLiteral("SELECT Acc.SP_CheckDocuments(ARRAY[%1], false, false, 1, $U)")
                .arg(checkedVoucher),
            holders);
        row("finalised",
            QStringLiteral("SELECT Acc.SP_DefiniteDocuments(%1, true, true, 1, $U)").arg(checkedVoucher),
            holders);
        row("finalising undone",
            QStringLiteral("SELECT Acc.SP_DefiniteDocuments(%1, false, true, 1, $U)").arg(finalVoucher),
            holders);
        row("renumbered", QStringLiteral("SELECT dbo.SP_Acc_SortDocument('1403/01/01', NULL, 1)"), holders);
        row("daily numbers swapped",
            QStringLiteral("SELECT dbo.SP_Acc_SwapDaysNo(1, %1, %2)").arg(temporary).arg(sameDay), holders);
        row("relations removed", QStringLiteral("SELECT dbo.SP_Acc_DelRelation(1, NULL)"), holders);
        row("cash lines reclassified", QStringLiteral("SELECT dbo.SP_Acc_CashReclassify(1, ARRAY[0], NULL)"),
            holders);
        row("budget marks written", QStringLiteral("SELECT dbo.SP_Acc_SaveBudgetMarks(1)"), holders);
        row("vouchers on a Moein made notes",
            QStringLiteral("SELECT Acc.SP_MoeinVouchersToNotes(1, 10, '1403/01/01')"), holders);
        row("transferred voucher marked",
            QStringLiteral("SELECT dbo.SP_Acc_MarkTransferredVoucher(1, %1, 5, 0)").arg(temporary), holders);
        row("closing voucher issued",
            QStringLiteral(
                "SELECT * FROM dbo.SP_Acc_StartAndEndDocument(1, $U, '1402/01/01', '1403/01/01', 0, "
                "'End', '1403/12/29', 1)"),
            holders);
        const QString post =
            QStringLiteral("SELECT * FROM Acc.SP_SendAndSaveDocument(1, '1403/01/01', '1403/02/01', "
                           "$U, %1, 0, 0, 0, 'ارسالی', 1, '[{\"RecNo\":2}]', '%2')");
        row("posted", post.arg(TestModuleCode).arg(Lines), holders);
        row("posted under a code no module has", post.arg(150).arg(Lines), {});
        const QString takeBack =
            QStringLiteral("SELECT * FROM Acc.SP_DeleteDocumentAccounting(1, $U, %1, '1403/01/01', %2)");
        row("posted voucher taken back", takeBack.arg(postedAdvert).arg(TestModuleBuild), holders);
        row("another module's voucher taken back", takeBack.arg(postedAdvert).arg(99), {});
        row("keys taken from a session's block",
            QStringLiteral("SELECT Main.Fun_TakeKeysByBlock(1, 'dbo', 'Tbl_Acc_HeadDocumentAccounting')"),
            {Installation});
        // Only the year-end functions, which check their rights, write through it.
        row("year-end voucher written directly",
            QStringLiteral(
                "SELECT * FROM dbo.SP_Acc_WriteYearEndVoucher(1, $U, '1403/01/01', '1403/02/01', 0, "
                "100, 0, 'x', 'x')"),
            {});
    }
    void functions()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, allowed);
        for (const QString &user : {NoRight, Entry, Holder, Stranger, Installation}) {
            const QString statement = QString(sql).replace(QStringLiteral("$U"), userOf(user));
            if (allowed.contains(user)) {
                const Outcome outcome = fTry(user, statement);
                QVERIFY2(!outcome.refused, qPrintable(user + u": " + outcome.error));
                continue;
            }
            const QString before = ledgerCounts();
            const Outcome outcome = fRunAlone(user, statement);
            QVERIFY2(outcome.refused, qPrintable(user + u" was not refused"));
            QCOMPARE(ledgerCounts(), before);
        }
    }

    // A user who made the session's key block table first, to hand the save keys of their choosing, is
    // refused, and the voucher keeps no forged key.
    void forgedKeyBlockIsRefused()
    {
        const QString before = ledgerCounts();
        QVERIFY(!fRunAlone(Entry, QStringLiteral("CREATE TEMP TABLE tmp_main_keyblocks (Company integer, "
                                                 "SchemaName text, TableName text, NextKey bigint, LastKey "
                                                 "bigint, Block integer, PRIMARY KEY (Company, SchemaName, "
                                                 "TableName))"))
                     .refused);
        QVERIFY(!fRunAlone(Entry, QStringLiteral("INSERT INTO pg_temp.tmp_main_keyblocks VALUES (1, 'dbo', "
                                                 "'tbl_acc_headdocumentaccounting', %1, %1, 1000)")
                                      .arg(temporary))
                     .refused);
        const Outcome outcome = fRunAlone(
            Entry, QStringLiteral("SELECT * FROM dbo.SP_Acc_SaveDocument(1, 6, 0, '1403/01/01', 2, 0, "
                                  "'1403/02/01', 6, 100, 0, 0, 'جعلی', '%1')")
                       .arg(Lines));
        QVERIFY(!fRunAlone(Entry, QStringLiteral("DROP TABLE pg_temp.tmp_main_keyblocks")).refused);
        QVERIFY2(outcome.refused, "the save took a key from the user's table");
        QCOMPARE(ledgerCounts(), before);
    }

    // A posting code names its module and right in the catalogue, which only the installation writes.
    void postingCatalogue()
    {
        QCOMPARE(fValue(QStringLiteral("SELECT BuildID || '/' || RightNo FROM Acc.Tbl_PostingModules WHERE "
                                       "CodeDocument = ?"),
                        {TestModuleCode}),
                 QStringLiteral("%1/%2").arg(TestModuleBuild).arg(TestModuleRight));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser u JOIN Tbl_Main_DefineUser "
                                  "d ON d.Company = u.Company AND d.UserID = u.UserID WHERE u.StateIndex = ? "
                                  "AND d.UserName = 'ادمين تاروانل'"),
                   {TestModuleRight}),
            fValue(
                QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser WHERE UserName = 'ادمين تاروانل'")));
        for (const QString &user : {NoRight, Holder}) {
            QVERIFY(fRunAlone(user,
                              QStringLiteral("INSERT INTO Acc.Tbl_PostingModules VALUES (150, 5, 'x', 1280)"))
                        .refused);
            QVERIFY(
                fRunAlone(user, QStringLiteral("SELECT Acc.SP_DefinePostingModule(150, 5, 'x', 1280, 1275, "
                                               "'x')"))
                    .refused);
        }
    }

    // The common definitions' tables hold the rights their windows check.
    void definitionTables_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("allowed");
        QTest::newRow("asset line descriptions") << "INSERT INTO Tbl_Main_DesAccounting (Company, RefSystem, "
                                                    "IndexItems, FADebtor) VALUES (1, 7, 1, "
                                                    "'x')"
                                                 << QStringList{Holder};
        QTest::newRow("warehouse line descriptions") << "INSERT INTO Tbl_Main_DesAccounting (Company, "
                                                        "RefSystem, IndexItems, FADebtor) VALUES (1, 5, 1, "
                                                        "'x')"
                                                     << QStringList{}; // the warehouse window's 1314
        QTest::newRow("a made-up document kind") << "INSERT INTO Tbl_Main_TableDocument (Company, "
                                                    "IndexDocument, NameDocument) VALUES (1, 99999, 'x')"
                                                 << QStringList{};
        QTest::newRow("a built-in kind under another name")
            << "INSERT INTO Tbl_Main_TableDocument (Company, IndexDocument, NameDocument) SELECT 1, "
               "IndexDocument, 'x' FROM Tbl_Main_BuiltInDocument LIMIT 1"
            << QStringList{};
        QTest::newRow("the built-in kinds")
            << "INSERT INTO Tbl_Main_TableDocument (Company, IndexDocument, NameDocument) SELECT 1, "
               "IndexDocument, NameDocument FROM Tbl_Main_BuiltInDocument ON CONFLICT DO NOTHING"
            << QStringList{NoRight, Entry, Holder};
        QTest::newRow("a voucher species") << "INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, "
                                              "NameDocumentSpecies) VALUES (1, 900, "
                                              "'گونه')"
                                           << QStringList{Holder};
    }
    void definitionTables()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, allowed);
        for (const QString &user : {NoRight, Entry, Holder}) {
            const Outcome outcome = fTry(user, sql);
            QVERIFY2(outcome.refused != allowed.contains(user), qPrintable(user + u": " + outcome.error));
        }
    }
};

QTEST_MAIN(tst_LedgerRights)
#include "tst_ledgerrights.moc"
