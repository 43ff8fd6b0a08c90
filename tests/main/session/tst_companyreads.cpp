#include "TestDatabase.h"
#include "UserRoles.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

// Companies kept apart on the server: what a user of company 2 reaches of company 1 with a direct
// connection, whatever the program would have asked.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Own = QStringLiteral("OwnCompany");      // a user of company 1 with every right
const QString Stranger = QStringLiteral("Stranger");   // a user of company 2 with every right
const QString Powerless = QStringLiteral("Powerless"); // a user of company 2 without any right

// Every table and view with a company column (the catalogue's own name for it where it has one), and the
// tables listed as read by every company.
const QString CompanyTablesSql = QStringLiteral(
    "SELECT format('%I.%I', c.table_schema, c.table_name), c.column_name, t.table_type "
    "FROM information_schema.columns c "
    "JOIN information_schema.tables t USING (table_schema, table_name) "
    "LEFT JOIN Main.Tbl_TableRights r ON r.SchemaName = c.table_schema AND r.TableName = c.table_name "
    "WHERE c.table_schema NOT IN ('pg_catalog', 'information_schema') "
    "  AND c.column_name = coalesce(r.CompanyColumn, 'company') "
    "  AND NOT EXISTS (SELECT 1 FROM Main.Tbl_SharedTables s "
    "                   WHERE s.SchemaName = c.table_schema AND s.TableName = c.table_name) "
    "ORDER BY 1");

// A row of company 1 in every company table where one can be made from plain values (1 for every other
// required column, so that a line finds its header of key 1 on a later round); a table where none can be
// made is judged by its row security instead.
const QString FillSql = QStringLiteral(R"(
DO $$
DECLARE
    t record;
    v_cols text;
    v_vals text;
    v_found boolean;
BEGIN
    FOR round IN 1..3 LOOP
        FOR t IN
            SELECT c.oid::regclass AS rel, a.attname AS company
              FROM pg_class c
              JOIN pg_namespace n ON n.oid = c.relnamespace
              LEFT JOIN Main.Tbl_TableRights r ON r.SchemaName = n.nspname AND r.TableName = c.relname
              JOIN pg_attribute a ON a.attrelid = c.oid AND a.attname = coalesce(r.CompanyColumn, 'company')
             WHERE c.relkind = 'r' AND n.nspname NOT IN ('pg_catalog', 'information_schema')
        LOOP
            EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE %I::text = ''1'')', t.rel, t.company)
               INTO v_found;
            CONTINUE WHEN v_found;
            SELECT string_agg(quote_ident(a.attname), ', '),
                   string_agg(format('%L::%s', CASE WHEN a.attname = t.company THEN '1'
                                                    WHEN y.typcategory IN ('N', 'S') THEN '1'
                                                    WHEN y.typcategory = 'D' THEN '2020-01-01'
                                                    WHEN y.typcategory = 'B' THEN 'false'
                                                    WHEN y.typname = 'bytea' THEN '\x00' END,
                                     format_type(a.atttypid, a.atttypmod)), ', ')
              INTO v_cols, v_vals
              FROM pg_attribute a JOIN pg_type y ON y.oid = a.atttypid
             WHERE a.attrelid = t.rel AND a.attnum > 0 AND NOT a.attisdropped
               AND (a.attname = t.company
                    OR (a.attnotnull AND NOT a.atthasdef AND a.attidentity = '' AND a.attgenerated = ''));
            BEGIN
                EXECUTE format('INSERT INTO %s (%s) VALUES (%s)', t.rel, v_cols, v_vals);
            EXCEPTION WHEN others THEN
                NULL;
            END;
        END LOOP;
    END LOOP;
END $$)");

// Whether a relation shows a user's role only its company's rows by construction: no read at all, or row
// security whose read policies compare the company column with the session's company, or a view that
// reads with the reader's rights.
const QString LimitedByRuleSql = QStringLiteral(
    "SELECT NOT (has_table_privilege('tarvanel_user', c.oid, 'SELECT') "
    "            OR has_any_column_privilege('tarvanel_user', c.oid, 'SELECT')) "
    "       OR (c.relkind = 'v' AND coalesce('security_invoker=true' = ANY (c.reloptions), false)) "
    "       OR (c.relrowsecurity AND NOT EXISTS ("
    "             SELECT 1 FROM pg_policy p WHERE p.polrelid = c.oid AND p.polpermissive "
    "                AND p.polcmd IN ('r', '*') "
    "                AND pg_get_expr(p.polqual, p.polrelid) NOT LIKE '%fun_sessioncompany%' "
    "                AND pg_get_expr(p.polqual, p.polrelid) NOT LIKE '%session_user%')) "
    "  FROM pg_class c WHERE c.oid = ?::regclass");

struct Outcome
{
    bool refused = false;
    QString value;
    QString error;
};

Outcome fValueAs(const QString &connection, const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    if (!q.exec(sql)) return {true, {}, q.lastError().text()};
    return {false, q.next() ? q.value(0).toString() : QString(), {}};
}

QString fCounter(int company, const QString &table)
{
    return fValue(QStringLiteral("SELECT coalesce(max(MaxPK)::text, 'none') FROM Main.Tbl_GeneratePK "
                                 "WHERE Company = ? AND SchemaName = 'dbo' AND TableName = lower(?)"),
                  {company, table});
}
} // namespace

class tst_CompanyReads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        const QString every = fValue(
            QStringLiteral("SELECT string_agg(DISTINCT r::text, ',') FROM Main.Tbl_TableRights, "
                           "unnest(ARRAY[InsertRight, UpdateRight, DeleteRight]) AS r WHERE r IS NOT NULL"));
        QList<int> rights;
        for (const QString &right : every.split(u','))
            rights << right.toInt();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) "
                                    "VALUES (1, 'a'), (2, 'b') ON CONFLICT DO NOTHING")));
        pAddUser(5, QStringLiteral("دارنده"), Password, rights, 1);
        pAddUser(6, QStringLiteral("دیگری"), Password, rights, 2);
        pAddUser(7, QStringLiteral("بی حق"), Password, {}, 2);
        QCOMPARE(fConnectAs(1, 5, Password, Own), QString());
        QCOMPARE(fConnectAs(2, 6, Password, Stranger), QString());
        QCOMPARE(fConnectAs(2, 7, Password, Powerless), QString());
    }
    void cleanupTestCase()
    {
        for (const QString &connection : {Own, Stranger, Powerless})
            pRemoveConnection(connection);
        pDropRoles();
        TestDatabase::pDrop();
    }

    // The cross-company read table: every company-bound table and view of the database, read by a user of
    // company 2 holding every right of its own company, shows none of company 1's rows, except the tables
    // listed as shared. A table no plain row could be made for must still be limited by its row security.
    void crossCompanyReads()
    {
        // A commission calculation, whose figures its views read with their owner's rights: no plain row
        // passes its period's rules.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineCommission (Company, RecNo, CourseName, StartDate, EndDate, IsActive)"
            " VALUES (1, 9, 'دوره', '1403/01/01', '1403/12/29', 1);"
            "INSERT INTO Sal.Tbl_HeadCommission (Company, RecNo, FiscalYear, RefCommission, IndexPeriod, "
            "StartDate,"
            " EndDate) VALUES (1, 9, '1403/01/01', 9, 1, '1403/01/01', '1403/01/31');"
            "INSERT INTO Sal.Tbl_DetailCommission (Company, DRecNo, RefRecNo, RefSeller, NetAmount, Amount)"
            " VALUES (1, 9, 9, 30, 100, 5);"
            "INSERT INTO Sal.Tbl_SubCommission (Company, RecNo, RefDRecNo, RefCondition, NetAmount, Amount)"
            " VALUES (1, 9, 9, 1, 100, 5)")));
        QVERIFY(fRun(FillSql));
        QSqlQuery tables(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(tables.exec(CompanyTablesSql));
        QStringList leaks;
        QSet<QString> withRows;
        int count = 0;
        while (tables.next()) {
            ++count;
            const QString relation = tables.value(0).toString();
            const QString column = tables.value(1).toString();
            const QString own = QStringLiteral("SELECT count(*) FROM %1 WHERE %2::text = '1'")
                                    .arg(relation, fQuotedIdent(column));
            const Outcome stranger = fValueAs(Stranger, own);
            if (!stranger.refused && stranger.value != QLatin1String("0"))
                leaks << QStringLiteral("%1: %2 rows").arg(relation, stranger.value);
            if (fValue(own) != QLatin1String("0"))
                withRows << relation.toLower();
            else if (fValue(LimitedByRuleSql, {relation}) != QLatin1String("true"))
                leaks << QStringLiteral("%1: not limited to the company").arg(relation);
        }
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(u'\n')));
        QVERIFY(count > 100);
        // The tables a reviewer named hold rows of company 1, so the reads above were real.
        for (const char *table :
             {"dbo.tbl_acc_headdocumentaccounting", "dbo.tbl_acc_detaildocumentaccounting",
              "acc.tbl_posteddocuments", "dbo.tbl_acc_definemoein", "dbo.tbl_acc_definetotal",
              "dbo.tbl_acc_definepersona", "dbo.tbl_acc_definecash", "dbo.tbl_acc_closeaccount",
              "dbo.tbl_main_defineuser", "dbo.tbl_main_defineaccessuser"})
            QVERIFY2(withRows.contains(QLatin1String(table)), table);
    }

    // The users and rights tables show a user only its own company: no role name, no right of another.
    void usersAndRightsOfTheCompanyOnly()
    {
        QCOMPARE(fValueAs(Stranger, QStringLiteral("SELECT string_agg(DISTINCT Company::text, ',') "
                                                   "FROM Tbl_Main_DefineUser"))
                     .value,
                 QStringLiteral("2"));
        QCOMPARE(fValueAs(Stranger, QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser "
                                                   "WHERE SQLUserName = '%1'")
                                        .arg(fRoleName(1, 5)))
                     .value,
                 QStringLiteral("0"));
        QCOMPARE(fValueAs(Stranger, QStringLiteral("SELECT string_agg(DISTINCT Company::text, ',') "
                                                   "FROM Tbl_Main_DefineAccessUser"))
                     .value,
                 QStringLiteral("2"));
        QCOMPARE(
            fValueAs(Own, QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser WHERE Company = 1")).value,
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser WHERE Company = 1")));
    }

    // Functions that read every company as their owner answer a user only of its own company.
    void ownerReadsOfTheCompanyOnly_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("Moein uses") << QStringLiteral("SELECT count(*) FROM Acc.Fun_ErrorChangeMoien(%1, 1)");
        QTest::newRow("Moein copies") << QStringLiteral("SELECT Acc.Fun_MoeinCopied(%1, 1)");
        QTest::newRow("person in use") << QStringLiteral("SELECT Acc.Fun_PersonaInUse(%1, 1)");
    }
    void ownerReadsOfTheCompanyOnly()
    {
        QFETCH(QString, call);
        const Outcome other = fValueAs(Stranger, call.arg(1));
        QVERIFY2(other.refused && other.error.contains(QLatin1String("permission denied")),
                 qPrintable(other.error));
        const Outcome own = fValueAs(Stranger, call.arg(2));
        QVERIFY2(!own.refused, qPrintable(own.error));
    }

    // The error log takes the user and company of the session, whatever the statement names.
    void errorLogOfTheSession()
    {
        QVERIFY(
            !fValueAs(Stranger, QStringLiteral("INSERT INTO Main.Tbl_ErrorLog (ErrorTitle, UserID, Company) "
                                               "VALUES ('forged', 5, 1)"))
                 .refused);
        QCOMPARE(fValue(QStringLiteral("SELECT UserID || '/' || Company FROM Main.Tbl_ErrorLog "
                                       "WHERE ErrorTitle = 'forged'")),
                 QStringLiteral("6/2"));
        QCOMPARE(fValueAs(Own, QStringLiteral("SELECT count(*) FROM Main.Tbl_ErrorLog")).refused, true);
    }

    // The key counters: another company's counters are neither moved nor read, a table the user may not
    // write gives no keys, and a block is no larger than a document's lines. A refused call changes no
    // counter; the user's own company and tables work as before.
    void keyCounters_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        const auto row = [](const char *name, const QString &connection, const char *sql, bool refused) {
            QTest::newRow(name) << connection << QString::fromUtf8(sql) << refused;
        };
        row("another company's voucher keys to the limit", Stranger,
            "SELECT Main.SP_GeneratePK(1, 'dbo', 'Tbl_Acc_HeadDocumentAccounting', 2147483000)", true);
        row("another company's voucher key", Stranger,
            "SELECT Main.SP_GeneratePK(1, 'dbo', 'Tbl_Acc_HeadDocumentAccounting')", true);
        row("another company's counter repaired", Stranger,
            "SELECT dbo.ManageDuplicatePK(1, 'dbo', 'Tbl_Acc_HeadDocumentAccounting')", true);
        row("another company's largest key", Stranger,
            "SELECT Main.Fun_MaxPK(1, 'dbo', 'Tbl_Acc_HeadDocumentAccounting')", true);
        row("another company's counter table", Stranger, "SELECT MaxPK FROM Main.Tbl_GeneratePK", true);
        row("own keys past a document's lines", Stranger,
            "SELECT Main.SP_GeneratePK(2, 'dbo', 'Tbl_Acc_HeadDocumentAccounting', 2147483000)", true);
        row("own keys without the right to write", Powerless,
            "SELECT Main.SP_GeneratePK(2, 'dbo', 'Tbl_Acc_DefineTotal', 10)", true);
        row("own keys of a table no user writes", Stranger,
            "SELECT Main.SP_GeneratePK(2, 'Main', 'Tbl_GeneratePK')", true);
        row("own keys of a missing table", Stranger, "SELECT Main.SP_GeneratePK(2, 'dbo', 'Tbl_Nowhere')",
            true);
        row("own keys with the right", Stranger,
            "SELECT Main.SP_GeneratePK(2, 'dbo', 'Tbl_Acc_DefineTotal', 10)", false);
        row("own detail-account keys through the view", Stranger,
            "SELECT Main.SP_GeneratePK(2, 'dbo', 'View_Acc_ListFormal')", false);
        row("own counter repaired", Powerless,
            "SELECT dbo.ManageDuplicatePK(2, 'dbo', 'Tbl_Acc_DefineTotal')", false);
    }
    void keyCounters()
    {
        QFETCH(QString, connection);
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        QVERIFY(fRun(
            QStringLiteral("SELECT Main.SP_GeneratePK(c, 'dbo', t) FROM (VALUES (1), (2)) AS a(c), "
                           "(VALUES ('Tbl_Acc_HeadDocumentAccounting'), ('Tbl_Acc_DefineTotal')) AS b(t)")));
        const QStringList tables{QStringLiteral("Tbl_Acc_HeadDocumentAccounting"),
                                 QStringLiteral("Tbl_Acc_DefineTotal")};
        QStringList before;
        for (int company : {1, 2})
            for (const QString &table : tables)
                before << fCounter(company, table);
        const Outcome outcome = fValueAs(connection, sql);
        QCOMPARE(outcome.refused, refused);
        if (refused) {
            QVERIFY2(outcome.error.contains(QLatin1String("permission denied")) ||
                         outcome.error.contains(QLatin1String("does not exist")),
                     qPrintable(outcome.error));
            QStringList after;
            for (int company : {1, 2})
                for (const QString &table : tables)
                    after << fCounter(company, table);
            QCOMPARE(after, before);
        }
    }

    // A company-bound table a user's role may write names its rights in its own patch: the rule does not
    // pass it over as a read-only table that needs no right.
    void writableTableNeedsItsRights()
    {
        QVERIFY(fRun(QStringLiteral("CREATE TABLE dbo.Tbl_Probe (Company integer, X integer)")));
        QVERIFY(fRun(QStringLiteral("GRANT SELECT, INSERT ON dbo.Tbl_Probe TO tarvanel_user")));
        QVERIFY(!fRun(QStringLiteral("SELECT Main.SP_ProtectCompanyTables()")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_TableRights WHERE TableName = 'tbl_probe'")),
            QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("REVOKE INSERT ON dbo.Tbl_Probe FROM tarvanel_user")));
        QVERIFY(fRun(QStringLiteral("SELECT Main.SP_ProtectCompanyTables()")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_TableRights WHERE TableName = 'tbl_probe'")),
            QStringLiteral("1"));
        QVERIFY(fRun(QStringLiteral("DROP TABLE dbo.Tbl_Probe")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Main.Tbl_TableRights WHERE TableName = 'tbl_probe'")));
    }

    // The shared tables are the ones the README lists, each with its reason.
    void sharedTablesDocumented()
    {
        QFile readme(qEnvironmentVariable("TARVANEL_SOURCE_DIR") + QStringLiteral("/database/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const qsizetype start = text.indexOf(QLatin1String("## Tables shared by every company"));
        QVERIFY(start >= 0);
        const qsizetype end = text.indexOf(QLatin1String("\n## "), start + 1);
        const QString section = text.mid(start, end < 0 ? -1 : end - start);
        QStringList listed;
        const QRegularExpression item(QStringLiteral("^- `([^`]+)`: \\S"),
                                      QRegularExpression::MultilineOption);
        for (auto match = item.globalMatch(section); match.hasNext();)
            listed << match.next().captured(1).toLower();
        listed.sort();
        const QString stored = fValue(QStringLiteral(
            "SELECT string_agg(SchemaName || '.' || TableName, ',' ORDER BY SchemaName || '.' || TableName) "
            "FROM Main.Tbl_SharedTables"));
        QCOMPARE(listed.join(u','), stored);
    }
};

QTEST_MAIN(tst_CompanyReads)
#include "tst_companyreads.moc"
