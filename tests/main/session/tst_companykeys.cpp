#include "TestDatabase.h"
#include "data/Unit_Sql.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>

// Keys of tables whose primary key leaves out the company: every company's rows share the key, so every
// company takes its keys from one series (Main.Fun_KeyCounterCompany), while a table keyed by company and
// number keeps a series per company.
namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

int key(int company, const QString &schema, const QString &table)
{
    return fSqlValue(QStringLiteral("SELECT Main.SP_GeneratePK(?, ?, ?)"), {company, schema, table}).toInt();
}

// The company tables keyed by one column that is not their Company column, as "schema.table".
QStringList tableWideKeyed()
{
    QStringList tables;
    QSqlQuery q = fOpenQuery(QStringLiteral(
        "SELECT n.nspname || '.' || c.relname FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
        "JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE i.indisprimary AND i.indnatts = 1 AND c.relkind = 'r' AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
        "  AND EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname = 'company' "
        "              AND NOT a.attisdropped) "
        "  AND NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname = 'company' "
        "                  AND a.attnum = ANY (i.indkey)) "
        "ORDER BY 1"));
    while (q.next())
        tables << q.value(0).toString();
    return tables;
}

const QString TemplateColumns =
    QStringLiteral("(RecNo, Company, Title, ListOrder, Active, TitleVisible, HasManualData, HasData, "
                   "SummaryType, SummaryTitleVisible, HasSummaryUnderline, IsNote) "
                   "VALUES (?, ?, 'سطر', 1, 1, 1, 0, 0, 0, 0, 0, 0)");
} // namespace

class tst_CompanyKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestDatabase::pCreate(); }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    // Each such table takes one series for every company: keys of companies 1, 2 and 3 in turn follow one
    // another and lie above every company's rows.
    void tableWideKeysAreOneSeries()
    {
        const QStringList tables = tableWideKeyed();
        QVERIFY(tables.contains(QStringLiteral("dbo.tbl_main_definefiscalyear")));
        for (const QString &name : tables) {
            const QString schema = name.section(u'.', 0, 0), table = name.section(u'.', 1);
            QCOMPARE(fSqlValue(QStringLiteral("SELECT Main.Fun_KeyCounterCompany(2, ?, ?)"), {schema, table}),
                     QStringLiteral("0"));
            const int first = key(1, schema, table);
            QVERIFY2(key(2, schema, table) == first + 1 && key(3, schema, table) == first + 2,
                     qPrintable(name));
        }
        // a table keyed by company and number keeps each company's series
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Main.Fun_KeyCounterCompany(2, 'dbo', 'Tbl_Acc_DefineTotal')")),
                 QStringLiteral("2"));
    }

    // The first rows of each kind that companies 2 and 3 make after company 1's, each at the first try.
    void firstRowsOfEachKind_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<int>("companies");
        struct Kind {
            const char *name, *schema, *table;
            QString insert;
        };
        const Kind kinds[] = {
            {"fiscal year", "dbo", "Tbl_Main_DefineFiscalYear",
             QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear) "
                            "SELECT k, c, k::text, k::text FROM (VALUES (?::integer, ?::integer)) v (k, c)")},
            {"coding", "Main", "Tbl_Codings",
             QStringLiteral("INSERT INTO Main.Tbl_Codings (ID, Company, CType) VALUES (?, ?, 1)")},
            {"holding statement line", "Fin", "Tbl_ReportTemplate",
             QStringLiteral("INSERT INTO Fin.Tbl_ReportTemplate ") + TemplateColumns},
            {"cash statement line", "dbo", "Tbl_Cash_ReportTemplate",
             QStringLiteral("INSERT INTO Tbl_Cash_ReportTemplate ") + TemplateColumns},
        };
        for (const Kind &kind : kinds)
            for (int companies : {2, 3})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 companies").arg(kind.name).arg(companies)))
                    << kind.schema << kind.table << kind.insert << companies;
    }
    void firstRowsOfEachKind()
    {
        QFETCH(QString, schema);
        QFETCH(QString, table);
        QFETCH(QString, insert);
        QFETCH(int, companies);
        const QString all = QStringLiteral("%1.%2").arg(schema, table);
        QVERIFY(run(QStringLiteral("TRUNCATE %1 CASCADE").arg(all)));
        // company 1 holds two rows before the others start
        for (int i = 0; i < 2; ++i)
            QVERIFY(run(insert, {key(1, schema, table), 1}));
        for (int company = 2; company <= companies; ++company)
            QVERIFY2(run(insert, {key(company, schema, table), company}), qPrintable(fLastSqlError()));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(DISTINCT Company) FROM %1").arg(all)),
                 QString::number(companies));
    }

    // A counter of the old kind, one per company, leaves no key twice: the repair brings the one series
    // above every company's rows.
    void repairCountsEveryCompanysRows()
    {
        QVERIFY(run(QStringLiteral("TRUNCATE Tbl_Main_DefineFiscalYear")));
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_GeneratePK WHERE TableName = 'tbl_main_definefiscalyear'")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company) VALUES (40, 1), (41, 2)")));
        QCOMPARE(key(3, QStringLiteral("dbo"), QStringLiteral("Tbl_Main_DefineFiscalYear")), 42);
        QCOMPARE(key(1, QStringLiteral("dbo"), QStringLiteral("Tbl_Main_DefineFiscalYear")), 43);
    }

    // Under server ranges that differ between companies, each company's keys stay inside its own range and
    // none repeats, however the two take turns.
    void rangesOfTwoCompanies()
    {
        const QString schema = QStringLiteral("dbo"), table = QStringLiteral("Tbl_Main_DefineFiscalYear");
        QVERIFY(run(QStringLiteral("TRUNCATE Tbl_Main_DefineFiscalYear")));
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_GeneratePK WHERE TableName = 'tbl_main_definefiscalyear'")));
        QVERIFY(run(QStringLiteral("INSERT INTO Rep.Tbl_DefineServer (RecNo, Company, ServerCode, Active, Self, LowID, "
                                   "HighID) VALUES (901, 1, 1, 1, 1, 1000, 1999), (902, 2, 1, 1, 1, 5000, 5999)")));
        QSet<int> seen;
        for (int turn = 0; turn < 6; ++turn)
            for (int company : {1, 2, 2, 1}) {
                const int k = key(company, schema, table);
                QVERIFY2(!seen.contains(k), qPrintable(QString::number(k)));
                seen.insert(k);
                QVERIFY(company == 1 ? k >= 1000 && k <= 1999 : k >= 5000 && k <= 5999);
                QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company) VALUES (?, ?)"),
                            {k, company}));
            }
        QVERIFY(run(QStringLiteral("DELETE FROM Rep.Tbl_DefineServer WHERE RecNo IN (901, 902)")));
    }
};

QTEST_MAIN(tst_CompanyKeys)
#include "tst_companykeys.moc"
