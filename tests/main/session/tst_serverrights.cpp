#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_AttachFile.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString NoRight = QStringLiteral("NoRight");   // a user of company 1 without any right
const QString Holder = QStringLiteral("Holder");     // a user of company 1 with every right
const QString Stranger = QStringLiteral("Stranger"); // a user of company 2 with every right

const QString Storekeeper = QStringLiteral("Storekeeper"); // company 1: the warehouse settings only
const QString WorkClerk = QStringLiteral("WorkClerk");     // company 1: the monthly work record only
const QString Documents = QStringLiteral("Documents");     // company 1: the windows that show the files
// The rights of the windows that show and change attached files: vouchers' (11018), budget vouchers' (7098,
// 7114), contracts' lines (3190, 3192), treasury documents (their kind's new right, 226), warehouse receipts
// (1054, 1056), service purchases (2101, 2103), purchase orders (1349, 1351), items (1031, 1281) and persons
// (663, 665).
const QList<int> DocumentRights{11018, 7098, 7114, 3190, 3192, 226,  1054, 1056,
                                2101,  2103, 1349, 1351, 1031, 1281, 663,  665};

// What a statement did under a connection: refused, or the number of rows it read or changed. Each runs
// in a transaction that is rolled back, so every case finds the same rows.
struct Outcome
{
    bool refused = false;
    int rows = 0;
    QString error;
};

Outcome fRunAs(const QString &connection, const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery q(db);
    Outcome outcome;
    if (!q.exec(QStringLiteral("BEGIN"))) return {true, 0, q.lastError().text()};
    outcome.refused = !q.exec(sql);
    outcome.error = q.lastError().text();
    if (!outcome.refused) {
        if (q.isSelect())
            while (q.next())
                ++outcome.rows;
        else
            outcome.rows = q.numRowsAffected();
    }
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return outcome;
}
} // namespace

class tst_ServerRights : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Attachment::pSetFileOpener([](const QUrl &) { return true; });
        const QString every = fValue(
            QStringLiteral("SELECT string_agg(DISTINCT r::text, ',') FROM Main.Tbl_TableRights, "
                           "unnest(ARRAY[InsertRight, UpdateRight, DeleteRight]) AS r WHERE r IS NOT NULL"));
        QList<int> rights;
        for (const QString &right : every.split(u','))
            rights << right.toInt();
        rights << 11018; // the voucher window's attachments
        pAddUser(5, QStringLiteral("بی حق"), Password);
        pAddUser(6, QStringLiteral("دارنده"), Password, rights);
        pAddUser(7, QStringLiteral("دیگری"), Password, rights, 2);
        // Rows of both companies in every protected table; the settings only for company 1, so that a
        // user of company 2 could take them over by changing their company.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'a'), (2, 'b') "
            "ON CONFLICT DO NOTHING; "
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate) VALUES (1, 7, '1403/01/01', 1, 1, '1403/01/02'), (2, 7, '1403/01/01', 1, 1, "
            "'1403/01/02'); "
            "INSERT INTO Acc.Tbl_AttachFileDocument (RecNo, Company, RefDocument, Suffix, FileName, "
            "FileStock) "
            "VALUES (1, 1, 7, 'pdf', 'a', '\\x00'), (1, 2, 7, 'pdf', 'b', '\\x00'); "
            "INSERT INTO Clr.Tbl_AttachFileDocument (RecNo, Company, RefDocument, Suffix, FileName, "
            "FileStock) "
            "VALUES (1, 1, 7, 'pdf', 'a', '\\x00'), (1, 2, 7, 'pdf', 'b', '\\x00'); "
            "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, TableNameEN) VALUES (1, 'dbo.Tbl_X'), "
            "(3, 'dbo.Tbl_Z'); "
            "INSERT INTO Rpt.Tbl_CatalogColumns (DRecNo, RefRecNo, ColumnNameEN) VALUES (1, 1, 'A'), "
            "(2, 1, 'B'); "
            "INSERT INTO Rpt.Tbl_CatalogColumnItems (RecNo, RefRecNo, IndexItem, NameItem) VALUES (1, 1, 1, "
            "'x'); "
            "INSERT INTO Tbl_Main_ReportingService (RecNo, Company, Subject) VALUES (1, 1, 'a'), (1, 2, "
            "'b'); "
            "INSERT INTO Tbl_Main_PrintManagement (Company, Code) VALUES (1, 1), (2, 1); "
            "INSERT INTO Tbl_Main_DetailPrintManagement (Company, CodeManagement, Des) "
            "VALUES (1, 1, 'a'), (2, 1, 'b'); "
            "INSERT INTO Tbl_Main_UserBackUp (Company, UserID, FileName) VALUES (1, 6, 'a'), (2, 7, 'b'); "
            "INSERT INTO Tbl_Main_Geography (Company, Parent, Child, Name) VALUES (1, 1, 0, 'a'), (2, 1, 0, "
            "'b'); "
            "INSERT INTO Main.Tbl_SystemManager (Company, PasswordSettings) VALUES (1, '000000'); "
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode) VALUES (1, 1, 'a'), (2, 1, 'b'); "
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear) VALUES (1, 1, '1402'), "
            "(2, 2, '1402'); "
            "INSERT INTO Tbl_Main_ControlUsers (Company, Operation) VALUES (1, 'a'), (2, 'b'); "
            "INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, TableCompanyId) "
            "VALUES (1, 'x', 'y', 1), (1, 'x', 'y', 2); "
            "INSERT INTO Tbl_Main_TempFilter (Company, UserID, FilterID, ItemIndex, RecNo) "
            "VALUES (1, 6, 1, 1, '1'), (2, 7, 2, 1, '1')")));
        QCOMPARE(fConnectAs(1, 5, Password, NoRight), QString());
        QCOMPARE(fConnectAs(1, 6, Password, Holder), QString());
        QCOMPARE(fConnectAs(2, 7, Password, Stranger), QString());
        pAddUser(8, QStringLiteral("انباردار"), Password, {1240});
        pAddUser(9, QStringLiteral("کارکرد"), Password, {690});
        pAddUser(10, QStringLiteral("اسناد"), Password, DocumentRights);
        QCOMPARE(fConnectAs(1, 8, Password, Storekeeper), QString());
        QCOMPARE(fConnectAs(1, 9, Password, WorkClerk), QString());
        QCOMPARE(fConnectAs(1, 10, Password, Documents), QString());
    }
    void cleanupTestCase()
    {
        for (const QString &connection : {NoRight, Holder, Stranger, Storekeeper, WorkClerk, Documents})
            pRemoveConnection(connection);
        pDropRoles();
        TestDatabase::pDrop();
    }
    void init() { ScriptedResponder::start(); }
    void cleanup() { ScriptedResponder::stop(); }

    // Every statement aims at company 1's rows. The user holding the right does it; a user without the
    // right is refused; a user of company 2 holding every right of its own company is refused or finds
    // no row (reads of the tables whose rows are private to their company included).
    void tableActions_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("right"); // 0: no right needed, only the company limits it
        QTest::addColumn<bool>("companyRows");
        const auto row = [](const char *table, const char *action, const char *sql, int right, bool company) {
            QTest::addRow("%s %s", table, action) << QString::fromUtf8(sql) << right << company;
        };
        row("attachments", "read", "SELECT 1 FROM Acc.Tbl_AttachFileDocument WHERE Company = 1", 0, true);
        row("attachments", "insert",
            "INSERT INTO Acc.Tbl_AttachFileDocument (RecNo, Company, RefDocument, Suffix, FileName, "
            "FileStock) "
            "VALUES (2, 1, 7, 'pdf', 'c', '\\x00')",
            0, true);
        row("attachments", "update", "UPDATE Acc.Tbl_AttachFileDocument SET FileName = 'z' WHERE Company = 1",
            0, true);
        row("attachments", "delete", "DELETE FROM Acc.Tbl_AttachFileDocument WHERE Company = 1", 0, true);
        row("warehouse attachments", "delete", "DELETE FROM Clr.Tbl_AttachFileDocument WHERE Company = 1", 0,
            true);
        row("dictionary tables", "insert",
            "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, TableNameEN) VALUES (2, 'dbo.Tbl_Y')", 11102, false);
        // (entries nothing hangs on: one with columns, or a column with coded values, stays as it is)
        row("dictionary tables", "update",
            "UPDATE Rpt.Tbl_CatalogTables SET TableNameFA = 'x' WHERE RecNo = 3", 11102, false);
        row("dictionary tables", "delete",
            "DELETE FROM Rpt.Tbl_CatalogColumnItems; DELETE FROM Rpt.Tbl_CatalogColumns; "
            "DELETE FROM Rpt.Tbl_CatalogTables",
            11102, false);
        row("dictionary columns", "update",
            "UPDATE Rpt.Tbl_CatalogColumns SET ColumnNameFA = 'x' WHERE DRecNo = 2", 11102, false);
        row("dictionary items", "delete", "DELETE FROM Rpt.Tbl_CatalogColumnItems", 11102, false);
        row("reporting catalogue", "insert",
            "INSERT INTO Tbl_Main_ReportingService (RecNo, Company, Subject) VALUES (2, 1, 'c')", 602, true);
        row("reporting catalogue", "update",
            "UPDATE Tbl_Main_ReportingService SET URL = 'x' WHERE Company = 1", 603, true);
        row("reporting catalogue", "delete", "DELETE FROM Tbl_Main_ReportingService WHERE Company = 1", 604,
            true);
        row("print management", "update",
            "UPDATE Tbl_Main_PrintManagement SET FormCaption = 'x' WHERE Company = 1", 0, true);
        row("print management", "delete", "DELETE FROM Tbl_Main_PrintManagement WHERE Company = 1", 14, true);
        row("print templates", "insert",
            "INSERT INTO Tbl_Main_DetailPrintManagement (Company, CodeManagement, Des, PathFile) "
            "VALUES (1, 1, 'c', '/tmp/x.fr3')",
            14, true);
        row("print templates", "update",
            "UPDATE Tbl_Main_DetailPrintManagement SET PathFile = '/tmp/x.fr3' WHERE Company = 1", 14, true);
        row("print templates", "delete", "DELETE FROM Tbl_Main_DetailPrintManagement WHERE Company = 1", 14,
            true);
        row("backup list", "insert",
            "INSERT INTO Tbl_Main_UserBackUp (Company, UserID, FileName) VALUES (1, 6, 'c')", 18, true);
        row("geography", "insert",
            "INSERT INTO Tbl_Main_Geography (Company, Parent, Child, Name) VALUES (1, 2, 1, 'c')", 0, true);
        row("scratch filters", "read", "SELECT 1 FROM Tbl_Main_TempFilter WHERE Company = 1", 0, true);
        row("scratch filters", "delete", "DELETE FROM Tbl_Main_TempFilter WHERE Company = 1", 0, true);
        row("settings", "update",
            "UPDATE Main.Tbl_SystemManager SET PasswordSettings = '111108' WHERE Company = 1", 28, true);
        // Sale forms are written only through the sales functions (tests/sales/master/tst_saleforms).
        row("company", "update", "UPDATE Tbl_Main_DefineCompany SET NameCompany = 'x' WHERE CompanyID = 1", 4,
            true);
        row("fiscal years", "insert",
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) VALUES (3, 1, '1403', '1403/01/01', '1403/12/30')",
            476, true);
        row("fiscal years", "delete", "DELETE FROM Tbl_Main_DefineFiscalYear WHERE Company = 1", 475, true);
        row("operation log", "read", "SELECT 1 FROM Tbl_Main_ControlUsers WHERE Company = 1", 0, true);
        row("operation log", "insert",
            "INSERT INTO Tbl_Main_ControlUsers (Company, Operation) VALUES (1, 'c')", 0, true);
        row("history", "read", "SELECT 1 FROM Tbl_Main_HistoryLog WHERE TableCompanyId = 1", 0, true);
    }
    void tableActions()
    {
        QFETCH(QString, sql);
        QFETCH(int, right);
        QFETCH(bool, companyRows);
        const Outcome held = fRunAs(Holder, sql);
        QVERIFY2(!held.refused && held.rows > 0, qPrintable(held.error));
        if (right) {
            const Outcome none = fRunAs(NoRight, sql);
            QVERIFY2(none.refused, "done without the right");
            QVERIFY2(none.error.contains(QLatin1String("permission denied")), qPrintable(none.error));
        }
        const Outcome stranger = fRunAs(Stranger, sql);
        if (companyRows)
            QVERIFY2(stranger.refused || stranger.rows == 0, "reached another company's rows");
        else
            QVERIFY2(!stranger.refused, qPrintable(stranger.error)); // shared by every company
    }

    void attachmentOwners_data()
    {
        QTest::addColumn<QString>("files");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("tag"); // -1: a table without one
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("values"); // the owner's columns beside company and key, as JSON
        QTest::newRow("voucher") << "Acc.Tbl_AttachFileDocument"
                                 << "RefDocument" << -1 << "dbo.Tbl_Acc_HeadDocumentAccounting"
                                 << "{}";
        QTest::newRow("budget voucher") << "dbo.Tbl_Bud_AttachFileDocument"
                                        << "RefDocument" << -1 << "dbo.Tbl_Bud_HeadDocumentAccounting"
                                        << "{\"issuantid\": 10}";
        QTest::newRow("sale contract")
            << "Sal.Tbl_AttachFileTreaty"
            << "RefTreaty" << -1 << "Sal.Tbl_DetailTreaty"
            << "{\"indexkind\": 1, \"isactive\": 1, \"documentdate\": \"1403/01/01\", \"startdate\":"
               " \"1403/01/01\", \"enddate\": \"1403/12/29\"}";
        QTest::newRow("purchase contract") << "dbo.Tbl_Buy_AttachFileTreaty"
                                           << "RefTreaty" << -1 << "dbo.Tbl_Buy_DetailTreaty"
                                           << "{}";
        QTest::newRow("treasury document") << "Exr.Tbl_AttachFileDocument"
                                           << "RefDocument" << -1 << "dbo.Tbl_Exr_HeadDocument"
                                           << "{\"indexdocument\": 200}";
        QTest::newRow("warehouse receipt") << "Clr.Tbl_AttachFileDocument"
                                           << "RefDocument" << 1001 << "dbo.Tbl_Clr_HeadDocument"
                                           << "{\"indexdocument\": 1001}";
        QTest::newRow("service purchase")
            << "Clr.Tbl_AttachFileDocument"
            << "RefDocument" << 1013 << "dbo.Tbl_Buy_HeadDocument"
            << "{\"indexdocument\": 1013, \"issuantid\": 10, \"documentdate\": \"1403/01/01\"}";
        QTest::newRow("purchase order") << "Clr.Tbl_AttachFileDocument"
                                        << "RefDocument" << 1166 << "Clr.Tbl_HeadOrderBuy"
                                        << "{\"indexdocument\": 1166}";
        QTest::newRow("item") << "Clr.Tbl_AttachFileDocument"
                              << "RefDocument" << 2 << "dbo.Tbl_Clr_DefineObject"
                              << "{}";
        QTest::newRow("person") << "Clr.Tbl_AttachFileDocument"
                                << "RefDocument" << 3 << "dbo.Tbl_Fee_DefinePersonel"
                                << "{\"personelcode\": \"000007\"}";
    }

    // A record's files follow the record's windows: a warehouse-only user and a work-record clerk read
    // none of them, change none and add none; a user of the windows that show them does all three.
    void attachmentOwners()
    {
        QFETCH(QString, files);
        QFETCH(QString, key);
        QFETCH(int, tag);
        QFETCH(QString, owner);
        QFETCH(QString, values);
        // The owner row, key 7 of company 1, past its own rules: only its visibility counts here.
        QVERIFY(TestDatabase::fAsSuperuserHere(
            QStringLiteral(
                "DO $$ DECLARE v_cols text; v_vals text; BEGIN"
                " PERFORM set_config('session_replication_role', 'replica', true);"
                " SELECT string_agg(quote_ident(a.attname), ', '), string_agg(format('%L::%s',"
                "  coalesce(%2::jsonb ->> a.attname, CASE WHEN a.attname = 'company' THEN '1'"
                "  WHEN y.typcategory IN ('N', 'S') THEN '7' WHEN y.typcategory = 'B' THEN 'false' END),"
                "  format_type(a.atttypid, a.atttypmod)), ', ') INTO v_cols, v_vals"
                "  FROM pg_attribute a JOIN pg_type y ON y.oid = a.atttypid"
                " WHERE a.attrelid = '%1'::regclass AND a.attnum > 0 AND NOT a.attisdropped"
                "   AND (a.attname IN ('company', 'recno') OR %2::jsonb ? a.attname"
                "        OR (a.attnotnull AND NOT a.atthasdef AND a.attidentity = '' AND a.attgenerated = "
                "''));"
                " EXECUTE format('INSERT INTO %1 (%s) VALUES (%s)', v_cols, v_vals);"
                " EXCEPTION WHEN unique_violation THEN NULL;"
                " END $$")
                .arg(owner, fQuoted(values))));
        const QString tagColumn = tag < 0 ? QString() : QStringLiteral(", Tag");
        const QString tagValue = tag < 0 ? QString() : QStringLiteral(", %1").arg(tag);
        const auto file = [&](int recNo) {
            return QStringLiteral("INSERT INTO %1 (RecNo, Company, %2, Suffix, FileName, FileStock%3)"
                                  " VALUES (%4, 1, 7, 'pdf', 'f', '\\x00'%5)")
                .arg(files, key, tagColumn)
                .arg(recNo)
                .arg(tagValue);
        };
        QVERIFY(fRun(file(900)));
        const QString read = QStringLiteral("SELECT 1 FROM %1 WHERE RecNo = 900").arg(files);
        const QString change = QStringLiteral("UPDATE %1 SET FileName = 'g' WHERE RecNo = 900").arg(files);
        const QString remove = QStringLiteral("DELETE FROM %1 WHERE RecNo = 900").arg(files);
        for (const QString &user : {Storekeeper, WorkClerk}) {
            QCOMPARE(fRunAs(user, read).rows, 0);
            for (const QString &sql : {change, remove}) {
                const Outcome none = fRunAs(user, sql);
                QVERIFY2(none.refused || none.rows == 0, qPrintable(user + u' ' + sql));
            }
            QVERIFY2(fRunAs(user, file(901)).refused, qPrintable(user));
        }
        for (const QString &sql : {read, change, remove, file(901)}) {
            const Outcome done = fRunAs(Documents, sql);
            QVERIFY2(!done.refused && done.rows == 1, qPrintable(sql + u' ' + done.error));
        }
        QVERIFY(fRun(QStringLiteral("DELETE FROM %1 WHERE RecNo = 900").arg(files)));
    }

    void backupList_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("listed"); // empty: refused
        QTest::newRow("own row, forged date") << "(1, 6, '1300/01/01', '2000-01-01', 5)"
                                              << "1:6:true:true:5";
        QTest::newRow("company and user left out") << "(NULL, NULL, NULL, NULL, 7)"
                                                   << "1:6:true:true:7";
        QTest::newRow("another user") << "(1, 5, NULL, NULL, 5)"
                                      << "";
        QTest::newRow("another company") << "(2, 7, NULL, NULL, 5)"
                                         << "";
        QTest::newRow("a negative size") << "(1, 6, NULL, NULL, -1)"
                                         << "";
    }

    // A user with the backup right lists a backup of his own only, dated by the server.
    void backupList()
    {
        QFETCH(QString, values);
        QFETCH(QString, listed);
        QSqlDatabase db = QSqlDatabase::database(Holder, false);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        const bool done = q.exec(
            QStringLiteral(
                "INSERT INTO Tbl_Main_UserBackUp (Company, UserID, FarsiDate, CreateDate, Size, FileName)"
                " SELECT c::integer, u::integer, d::varchar, t::timestamp, n::bigint, 'x' FROM (VALUES %1)"
                " AS v(c, u, d, t, n) RETURNING Company || ':' || UserID || ':' ||"
                " (FarsiDate = dbo.Fun_Main_MiladiToShamsi(current_date)) || ':' ||"
                " (CreateDate > localtimestamp - interval '1 hour') || ':' || Size")
                .arg(values));
        const QString row = done && q.next() ? q.value(0).toString() : QString();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        QCOMPARE(row, listed);
    }

    // A settings row cannot be taken into another company: the row's present company is checked too.
    void settingsOfAnotherCompany()
    {
        const Outcome moved = fRunAs(
            Stranger, QStringLiteral("UPDATE Main.Tbl_SystemManager SET Company = 2 WHERE Company = 1"));
        QVERIFY(moved.refused || moved.rows == 0);
        const Outcome inserted = fRunAs(
            Stranger, QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, PasswordSettings) "
                                     "VALUES (1, '000000') ON CONFLICT (Company) DO UPDATE SET Company = 2"));
        QVERIFY(inserted.refused);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Company::text, ',') FROM Main.Tbl_SystemManager")),
                 QStringLiteral("1"));
    }

    // The catalogue works for any table a module adds later, and no user role may change it.
    void protectATable()
    {
        QVERIFY(fRun(QStringLiteral(
            "CREATE TABLE dbo.Tbl_Test_Protected (Company integer NOT NULL, RecNo integer NOT NULL); "
            "GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Test_Protected TO tarvanel_user; "
            "SELECT Main.SP_ProtectTable('dbo', 'Tbl_Test_Protected', 602, NULL, NULL, 'Company', true); "
            "INSERT INTO dbo.Tbl_Test_Protected VALUES (1, 1), (2, 1)")));
        const QString insert = QStringLiteral("INSERT INTO dbo.Tbl_Test_Protected VALUES (1, 2)");
        QVERIFY(fRunAs(NoRight, insert).refused);
        QVERIFY(!fRunAs(Holder, insert).refused);
        QVERIFY(fRunAs(Stranger, insert).refused);
        QCOMPARE(fRunAs(NoRight, QStringLiteral("UPDATE dbo.Tbl_Test_Protected SET RecNo = 3")).rows, 1);
        QCOMPARE(fRunAs(Stranger, QStringLiteral("SELECT * FROM dbo.Tbl_Test_Protected")).rows, 1);
        QVERIFY(fRunAs(Holder, QStringLiteral("UPDATE Main.Tbl_TableRights SET InsertRight = NULL")).refused);
        QVERIFY(
            fRunAs(Holder, QStringLiteral("SELECT Main.SP_ProtectTable('dbo', 'Tbl_Test_Protected', NULL, "
                                          "NULL, NULL, NULL, false)"))
                .refused);
    }

    // A rule switch holds for its own backend's transaction only, and its newest call decides: a switch
    // undone with its savepoint is gone, a long transaction switching a rule thousands of times ends as its
    // last call left it, and the next transaction starts with every rule held.
    // No user writes, reads or calls it.
    void ruleSwitches()
    {
        const QString state = QStringLiteral("SELECT Main.Fun_RuleSwitchedOff('x')::text || "
                                             "Main.Fun_RuleSwitchedOff('y')::text");
        QVERIFY(fRun(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('x', true)")));
        QCOMPARE(fValue(state), QStringLiteral("truefalse"));
        QVERIFY(fRun(QStringLiteral("SAVEPOINT s; SELECT Main.SP_SwitchRule('x', false); "
                                    "SELECT Main.SP_SwitchRule('y', true)")));
        QCOMPARE(fValue(state), QStringLiteral("falsetrue"));
        QVERIFY(fRun(QStringLiteral("ROLLBACK TO s")));
        QCOMPARE(fValue(state), QStringLiteral("truefalse"));
        QVERIFY(fRun(
            QStringLiteral("SELECT Main.SP_SwitchRule('y', g % 2 = 0) FROM generate_series(1, 3001) g")));
        QCOMPARE(fValue(QStringLiteral("SELECT Main.Fun_RuleSwitchedOff('y')")), QStringLiteral("false"));
        QCOMPARE(fValue(state), QStringLiteral("truefalse"));
        // another backend, in its own transaction, sees none of them
        QSqlQuery other(QSqlDatabase::database(Holder, false));
        QVERIFY(other.exec(state) && other.next());
        QCOMPARE(other.value(0).toString(), QStringLiteral("falsefalse"));
        QVERIFY(fRun(QStringLiteral("COMMIT")));
        QVERIFY(fRun(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('z', true); COMMIT")));
        QCOMPARE(fValue(state), QStringLiteral("falsefalse"));
        for (const QString &sql :
             {QStringLiteral("SELECT Main.SP_SwitchRule('x', true)"),
              QStringLiteral("INSERT INTO Main.Tbl_RuleSwitch (Pid, Txid, Rule) VALUES (pg_backend_pid(), "
                             "txid_current(), 'x')"),
              QStringLiteral("SELECT * FROM Main.Tbl_RuleSwitch"),
              QStringLiteral("SELECT nextval('Main.Seq_RuleSwitch')")})
            QVERIFY2(fRunAs(Holder, sql).refused, qPrintable(sql));
        // the setting the switch leaves only sends a look-up to the table
        QCOMPARE(fRunAs(Holder, QStringLiteral("SELECT 1 FROM set_config('tarvanel_rules.switched', "
                                               "txid_current()::text, true) WHERE NOT "
                                               "Main.Fun_RuleSwitchedOff('x')"))
                     .rows,
                 1);
    }

    // A switch goes with whatever undoes it: a rolled-back transaction, a savepoint undone (its inner
    // savepoints' switches too), a PL/pgSQL block's caught error; a savepoint released hands its switches
    // to the one around it, over a switch of the same rule made there; and each transaction starts with
    // every rule held. Thousands of subtransactions switching one rule leave one switch, not thousands.
    void ruleSwitchesFollowTheirTransaction_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("end");
        QTest::newRow("committed") << QStringLiteral("SELECT Main.SP_SwitchRule('x', true)")
                                   << QStringLiteral("truefalse") << QStringLiteral("COMMIT");
        QTest::newRow("rolled back") << QStringLiteral("SELECT Main.SP_SwitchRule('x', true)")
                                     << QStringLiteral("truefalse") << QStringLiteral("ROLLBACK");
        QTest::newRow("savepoint undone")
            << QStringLiteral("SELECT Main.SP_SwitchRule('y', true); SAVEPOINT s; "
                              "SELECT Main.SP_SwitchRule('x', true); SELECT Main.SP_SwitchRule('y', false); "
                              "ROLLBACK TO s")
            << QStringLiteral("falsetrue") << QStringLiteral("COMMIT");
        QTest::newRow("savepoint released")
            << QStringLiteral("SAVEPOINT s; SELECT Main.SP_SwitchRule('x', true); RELEASE s")
            << QStringLiteral("truefalse") << QStringLiteral("COMMIT");
        QTest::newRow("released over the outer switch, then one undone")
            << QStringLiteral("SELECT Main.SP_SwitchRule('x', true); SAVEPOINT a; "
                              "SELECT Main.SP_SwitchRule('x', false); RELEASE a; SAVEPOINT b; "
                              "SELECT Main.SP_SwitchRule('y', true); SELECT Main.SP_SwitchRule('x', true); "
                              "ROLLBACK TO b")
            << QStringLiteral("falsefalse") << QStringLiteral("COMMIT");
        QTest::newRow("inner released, outer undone")
            << QStringLiteral("SELECT Main.SP_SwitchRule('x', true); SAVEPOINT a; "
                              "SELECT Main.SP_SwitchRule('x', false); SAVEPOINT b; "
                              "SELECT Main.SP_SwitchRule('y', true); RELEASE b; ROLLBACK TO a")
            << QStringLiteral("truefalse") << QStringLiteral("ROLLBACK");
        QTest::newRow("error caught in PL/pgSQL")
            << QStringLiteral("DO $$ BEGIN PERFORM Main.SP_SwitchRule('x', true); BEGIN "
                              "PERFORM Main.SP_SwitchRule('y', true); RAISE EXCEPTION 'undone'; "
                              "EXCEPTION WHEN raise_exception THEN NULL; END; END $$")
            << QStringLiteral("truefalse") << QStringLiteral("COMMIT");
        QTest::newRow("a switch in each of 3,001 subtransactions")
            << QStringLiteral("DO $$ BEGIN FOR i IN 1..3001 LOOP BEGIN "
                              "PERFORM Main.SP_SwitchRule('y', i % 2 = 1); "
                              "EXCEPTION WHEN raise_exception THEN NULL; END; END LOOP; END $$")
            << QStringLiteral("falsetrue") << QStringLiteral("COMMIT");
    }
    void ruleSwitchesFollowTheirTransaction()
    {
        QFETCH(QString, script);
        QFETCH(QString, state);
        QFETCH(QString, end);
        const QString now = QStringLiteral("SELECT Main.Fun_RuleSwitchedOff('x')::text || "
                                           "Main.Fun_RuleSwitchedOff('y')::text");
        QVERIFY(fRun(QStringLiteral("BEGIN; ") + script));
        QCOMPARE(fValue(now), state);
        QVERIFY(fRun(end));
        QCOMPARE(fValue(now), QStringLiteral("falsefalse"));
        QVERIFY(fRun(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('z', true)")));
        QCOMPARE(fValue(now), QStringLiteral("falsefalse"));
        QVERIFY(fRun(QStringLiteral("ROLLBACK")));
    }

    // Only the installation role switches: a user's role may ask, but is refused the module's switch
    // however it calls it. The module's own bounds are errors of the statement, the session going on.
    void ruleSwitchRefusals()
    {
        for (const QString &sql :
             {QStringLiteral("SELECT RuleSwitch.SP_Switch('x', true)"),
              QStringLiteral("DO $$ BEGIN PERFORM RuleSwitch.SP_Switch('x', true); END $$"),
              QStringLiteral("SET ROLE tarvanel_install; SELECT Main.SP_SwitchRule('x', true)")}) {
            const Outcome outcome = fRunAs(Holder, sql);
            QVERIFY2(outcome.refused, qPrintable(sql));
            QVERIFY2(outcome.error.contains(QStringLiteral("permission denied")), qPrintable(outcome.error));
        }
        QCOMPARE(fRunAs(Holder, QStringLiteral("SELECT 1 WHERE NOT RuleSwitch.Fun_SwitchedOff('x') AND "
                                               "RuleSwitch.Fun_Passing('x') IS NULL"))
                     .rows,
                 1);
        for (const QString &sql :
             {QStringLiteral("SELECT Main.SP_SwitchRule(repeat('x', 256), true)"),
              QStringLiteral("SELECT Main.SP_SwitchRule(NULL, true)"),
              QStringLiteral("SELECT Main.SP_SwitchRule('r' || g, true) FROM generate_series(1, 1001) g")}) {
            QVERIFY(fRun(QStringLiteral("BEGIN")));
            QVERIFY2(!fRun(sql), qPrintable(sql));
            QVERIFY(fRun(QStringLiteral("ROLLBACK")));
        }
        QVERIFY(fRun(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule(repeat('x', 255), true), "
                                    "Main.SP_SwitchRule('r' || g, true) FROM generate_series(1, 999) g")));
        QCOMPARE(fValue(QStringLiteral("SELECT Main.Fun_RuleSwitchedOff(repeat('x', 255))::text || "
                                       "Main.Fun_RuleSwitchedOff('r999')::text || "
                                       "RuleSwitch.Fun_Passing('r99')")),
                 QStringLiteral("truetruer99"));
        QVERIFY(fRun(QStringLiteral("ROLLBACK")));
    }

    // A table the catalogue names with no right is written by every user of its company, so such a table is
    // closed to users' writes (written by the server's functions only), or its rows are each user's own (a
    // restrictive policy), or it holds attachments, whose windows decide who may attach. The few written
    // freely all the same are named here: a new one fails until it is given rights or closed.
    void tablesWithoutRightsAreClosed()
    {
        static const QStringList writtenFreely{
            // Its rule trigger asks the right of what a link links (1386 items, 3052 services).
            QStringLiteral("dbo.tbl_clr_projectrelatedobjects"), QStringLiteral("dbo.tbl_main_controlusers"),
            QStringLiteral("dbo.tbl_main_definetopic"), QStringLiteral("dbo.tbl_main_desaccounting"),
            QStringLiteral("dbo.tbl_main_stationspecificationsdetail"),
            QStringLiteral("dbo.tbl_main_tabledocument"),
            // Its rights trigger asks the right of the company's kind (main or other shareholder company).
            QStringLiteral("fin.tbl_shareholdercompanies"), QStringLiteral("main.tbl_errorlog"),
            // Their rules triggers ask the groupings' rights (Sal.SP_RequireGroupRight).
            QStringLiteral("sal.tbl_groupcustomer"), QStringLiteral("sal.tbl_groupcustomerdetail")};
        QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(q.exec(QStringLiteral(
            "SELECT r.SchemaName || '.' || r.TableName FROM Main.Tbl_TableRights r "
            "CROSS JOIN LATERAL (SELECT format('%I.%I', r.SchemaName, r.TableName)::regclass AS t) c "
            "WHERE r.InsertRight IS NULL AND r.UpdateRight IS NULL AND r.DeleteRight IS NULL "
            "AND (has_table_privilege('tarvanel_user', c.t, 'INSERT') "
            "OR has_table_privilege('tarvanel_user', c.t, 'UPDATE') "
            "OR has_table_privilege('tarvanel_user', c.t, 'DELETE')) "
            "AND NOT EXISTS (SELECT 1 FROM pg_policy p WHERE p.polrelid = c.t AND NOT p.polpermissive) "
            "AND r.TableName NOT LIKE '%attachfile%' ORDER BY 1")));
        QStringList open;
        while (q.next())
            open << q.value(0).toString();
        QCOMPARE(open, writtenFreely);
    }

    // A user storing an attachment while another user's save of the same table is still open takes a key
    // of its own: keys come from the shared counter, not from the largest key present.
    void concurrentAttachmentSaves()
    {
        const QString other = QStringLiteral("OtherClient");
        QCOMPARE(fOpenConnection(other, fConnectionTarget(Connection::AttachLog)), QString());
        QSqlQuery running(QSqlDatabase::database(other, false));
        QVERIFY(
            running.exec(QStringLiteral("SELECT Main.SP_GeneratePK(1, 'Acc', 'Tbl_AttachFileDocument')")));
        QVERIFY(running.next());
        const int otherKey = running.value(0).toInt();
        QVERIFY(running.exec(QStringLiteral("BEGIN")));
        QVERIFY(running.exec(
            QStringLiteral("INSERT INTO Acc.Tbl_AttachFileDocument (RecNo, Company, RefDocument, "
                           "Suffix, FileName, FileStock) VALUES (%1, 1, 8, 'pdf', 'o', '\\x00')")
                .arg(otherKey)));
        // A save that waited for the open one would fail here rather than hold the test.
        QVERIFY(fRun(QStringLiteral("SET lock_timeout = '5s'")));
        QFile file(dir.filePath(QStringLiteral("نامه.PDF")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF");
        file.close();
        TForm_Main_AttachFile form;
        form.pManagerForm(QStringLiteral("Acc"), QStringLiteral("Tbl_AttachFileDocument"),
                          QStringLiteral("RefDocument"), 8);
        const bool stored = form.pStoreFile(1, file.fileName());
        QVERIFY(fRun(QStringLiteral("RESET lock_timeout")));
        QVERIFY(running.exec(QStringLiteral("COMMIT")));
        pRemoveConnection(other);
        QVERIFY2(stored, qPrintable(ScriptedResponder::shownTexts().join(u'\n')));
        QVERIFY(form.fLineRecNo(1) != otherKey);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(FileName || '.' || Suffix, ',' ORDER BY RecNo) "
                                       "FROM Acc.Tbl_AttachFileDocument WHERE RefDocument = 8")),
                 QStringLiteral("o.pdf,نامه.PDF"));
    }
};

QTEST_MAIN(tst_ServerRights)
#include "tst_serverrights.moc"
