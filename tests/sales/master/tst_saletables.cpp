#include "TestDatabase.h"
#include "UserRoles.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

// Every table of the sales schema, written by hand as a user's role without any right: nothing goes in,
// nothing changes, nothing goes away, whatever the windows would have asked. Each user's own scratch rows
// are the exception by design (tried as another user's rows instead), and so are the tables every user
// writes by design, such as attachments, whose comment must say so.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString NoRight = QStringLiteral("NoRight"); // a user of company 1 without any right

// A row of every sales table from plain values (the number given for every required column but the
// company, so that a line finds its header of that key on a later round); tables no such row can be made
// for are left out of the writes below.
QString fFillSql(int number, int company)
{
    return QStringLiteral(R"(
DO $$
DECLARE
    t record;
    v_cols text;
    v_vals text;
BEGIN
    FOR round IN 1..3 LOOP
        FOR t IN SELECT c.oid::regclass AS rel FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                  WHERE c.relkind = 'r' AND n.nspname = 'sal' LOOP
            SELECT string_agg(quote_ident(a.attname), ', '),
                   string_agg(format('%L::%s', CASE WHEN a.attname = 'company' THEN '%2'
                                                    WHEN a.attname = 'userid' THEN '77'
                                                    WHEN y.typcategory IN ('N', 'S') THEN '%1'
                                                    WHEN y.typcategory = 'D' THEN '2020-01-01'
                                                    WHEN y.typcategory = 'B' THEN 'false'
                                                    WHEN y.typname = 'bytea' THEN '\x00' END,
                                     format_type(a.atttypid, a.atttypmod)), ', ')
              INTO v_cols, v_vals
              FROM pg_attribute a JOIN pg_type y ON y.oid = a.atttypid
             WHERE a.attrelid = t.rel AND a.attnum > 0 AND NOT a.attisdropped
               AND (a.attname IN ('company', 'userid')
                    OR (a.attnotnull AND NOT a.atthasdef AND a.attidentity = '' AND a.attgenerated = ''));
            BEGIN
                EXECUTE format('INSERT INTO %s (%s) VALUES (%s)', t.rel, v_cols, v_vals);
            EXCEPTION WHEN others THEN
                NULL;
            END;
        END LOOP;
    END LOOP;
END $$)")
        .arg(number)
        .arg(company);
}

struct Outcome
{
    bool refused = false;
    int rows = 0;
    QString error;
};

// Each statement in a transaction that is rolled back, so every case finds the same rows.
Outcome fRunAs(const QString &connection, const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery q(db);
    Outcome outcome;
    if (!q.exec(QStringLiteral("BEGIN"))) return {true, 0, q.lastError().text()};
    outcome.refused = !q.exec(sql);
    outcome.error = q.lastError().text();
    if (!outcome.refused) outcome.rows = q.numRowsAffected();
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return outcome;
}
} // namespace

class tst_SaleTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pAddUser(5, QStringLiteral("بی حق"), Password);
        QCOMPARE(fConnectAs(1, 5, Password, NoRight), QString());
        QVERIFY(fRun(fFillSql(1, 1)));
    }
    void cleanupTestCase()
    {
        pRemoveConnection(NoRight);
        pDropRoles();
        TestDatabase::pDrop();
    }

    void directWritesRefused_data()
    {
        QTest::addColumn<QString>("table");
        QSqlQuery tables(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(tables.exec(QStringLiteral(
            "SELECT c.oid::regclass::text FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE c.relkind = 'r' AND n.nspname = 'sal' ORDER BY 1")));
        while (tables.next())
            QTest::newRow(qPrintable(tables.value(0).toString())) << tables.value(0).toString();
    }
    void directWritesRefused()
    {
        QFETCH(QString, table);
        const QString rows = fValue(QStringLiteral("SELECT count(*) FROM %1").arg(table));
        // A second plain row, of other keys, from the user itself.
        const QString insert = fValue(
            QStringLiteral(
                "SELECT format('INSERT INTO %1 (%s) VALUES (%s)', string_agg(quote_ident(a.attname), ', '), "
                "string_agg(format('%L::%s', CASE WHEN a.attname = 'company' THEN '1' WHEN a.attname = "
                "'userid' "
                "THEN '5' WHEN y.typcategory IN ('N', 'S') THEN '2' WHEN y.typcategory = 'D' THEN "
                "'2020-01-01' "
                "WHEN y.typcategory = 'B' THEN 'false' WHEN y.typname = 'bytea' THEN '\\x00' END, "
                "format_type(a.atttypid, a.atttypmod)), ', ')) "
                "FROM pg_attribute a JOIN pg_type y ON y.oid = a.atttypid WHERE a.attrelid = '%1'::regclass "
                "AND a.attnum > 0 AND NOT a.attisdropped AND (a.attname IN ('company', 'userid') OR "
                "(a.attnotnull AND NOT a.atthasdef AND a.attidentity = '' AND a.attgenerated = ''))")
                .arg(table));
        const bool ownRows =
            fValue(QStringLiteral("SELECT count(*) FROM pg_attribute WHERE attrelid = '%1'::regclass "
                                  "AND attname = 'userid' AND NOT attisdropped")
                       .arg(table)) == QLatin1String("1");
        // Writable for a user's role with no right asked: by design only, said in the table's comment.
        const QString open =
            fValue(QStringLiteral(
                       "SELECT has_table_privilege('tarvanel_user', '%1'::regclass, 'INSERT') AND "
                       "EXISTS (SELECT 1 FROM Main.Tbl_TableRights WHERE SchemaName = 'sal' AND "
                       "TableName = split_part('%1', '.', 2) AND InsertRight IS NULL AND UpdateRight IS NULL "
                       "AND DeleteRight IS NULL)")
                       .arg(table));
        // A table whose writes ask no right by design says so ("no right"); any other that the catalogue
        // leaves open holds its rights in its own triggers, and is tried like the rest.
        const QString comment =
            fValue(QStringLiteral("SELECT obj_description('%1'::regclass, 'pg_class')").arg(table));
        if (open == QLatin1String("true") && !ownRows && comment.contains(QLatin1String("no right"))) return;
        if (!ownRows) {
            const Outcome inserted = fRunAs(NoRight, insert);
            QVERIFY2(inserted.refused, qPrintable(table + QStringLiteral(": a row went in")));
        }
        // The rows already there (another user's, for scratch tables) neither change nor go away.
        const Outcome updated = fRunAs(NoRight, QStringLiteral("UPDATE %1 SET Company = Company").arg(table));
        QVERIFY2(
            updated.refused || updated.rows == 0,
            qPrintable(QStringLiteral("%1: %2 of %3 rows changed").arg(table).arg(updated.rows).arg(rows)));
        const Outcome deleted = fRunAs(NoRight, QStringLiteral("DELETE FROM %1").arg(table));
        QVERIFY2(
            deleted.refused || deleted.rows == 0,
            qPrintable(QStringLiteral("%1: %2 of %3 rows deleted").arg(table).arg(deleted.rows).arg(rows)));
        const Outcome truncated = fRunAs(NoRight, QStringLiteral("TRUNCATE %1").arg(table));
        QVERIFY2(truncated.refused, qPrintable(table + QStringLiteral(": truncated")));
    }
};

QTEST_MAIN(tst_SaleTables)
#include "tst_saletables.moc"
