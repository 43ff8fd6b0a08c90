#include "DataSetColumns.h"
#include "TestDatabase.h"
#include "controls/MyDBGridFilter.h"
#include "data/DataSet.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {
const int Rows = 3000;
const QString Select = QStringLiteral("SELECT Code, Name, Amount, Grp FROM dbo.Tbl_PgItem");

void exec(const QString &sql)
{
    if (!fExecSQL(sql)) QFAIL(qPrintable(sql + u": " + fLastSqlError()));
}

void readToTheEnd(DataSet &ds)
{
    while (ds.canFetchMore())
        ds.fetchMore();
}

void openOnDemand(DataSet &ds, const QString &sql = Select)
{
    ds.setFetchMode(DataSet::FetchMode::OnDemand);
    ds.setSql(sql);
    ds.open();
}
} // namespace

class tst_DataSetPaging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        // Names repeat (so the key breaks ties) and some are missing; Grp has NULLs too.
        exec(QStringLiteral("CREATE TABLE dbo.Tbl_PgItem (Code integer PRIMARY KEY, Name varchar(50), "
                            "Amount numeric(19,4) NOT NULL, Grp integer)"));
        exec(QStringLiteral("CREATE TABLE dbo.Tbl_PgLetter (Code integer PRIMARY KEY, Name varchar(20))"));
        exec(QStringLiteral("INSERT INTO dbo.Tbl_PgLetter VALUES (1, 'گل'), (2, 'ژاله'), (3, 'بهار'), "
                            "(4, 'پارس'), (5, 'چمن'), (6, 'یاس'), (7, 'تاج'), (8, 'جام'), (9, 'کوه'), "
                            "(10, 'حافظ')"));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        exec(QStringLiteral("TRUNCATE dbo.Tbl_PgItem"));
        exec(QStringLiteral(
                 "INSERT INTO dbo.Tbl_PgItem SELECT g, CASE WHEN g % 97 = 0 THEN NULL ELSE "
                 "(ARRAY['پارس', 'بهار', 'گل', 'کیوان', 'تاج', 'Apple'])[g % 6 + 1] || ' ' || (g % 40) END, "
                 "(g * 37 % 1000) / 8.0, CASE WHEN g % 11 = 0 THEN NULL ELSE g % 7 END "
                 "FROM generate_series(1, %1) g")
                 .arg(Rows));
    }

    // The first screen only is read at open; a view's fetchMore reads the next, larger page.
    void readsPageByPage()
    {
        DataSet ds;
        openOnDemand(ds);
        QVERIFY(ds.isOnDemand());
        QCOMPARE(ds.recordCount(), DataSet::FirstPage);
        QVERIFY(ds.canFetchMore());
        QCOMPARE(ds.valueAt(0, QStringLiteral("Code")).toInt(), 1);
        QSignalSpy inserted(&ds, &QAbstractItemModel::rowsInserted);
        ds.fetchMore();
        QCOMPARE(ds.recordCount(), 3 * DataSet::FirstPage);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), DataSet::FirstPage);
        QCOMPARE(inserted.first().at(2).toInt(), 3 * DataSet::FirstPage - 1);
        readToTheEnd(ds);
        QCOMPARE(ds.recordCount(), Rows);
        QCOMPARE(column(ds, QStringLiteral("Code")),
                 serverColumn(QStringLiteral("SELECT Code FROM "
                                             "dbo.Tbl_PgItem ORDER BY Code")));
        // Moving past the rows read reads on; last() reads them all.
        DataSet moving;
        openOnDemand(moving);
        moving.setRecNo(DataSet::FirstPage);
        moving.next();
        QCOMPARE(moving.recNo(), DataSet::FirstPage + 1);
        QVERIFY(!moving.eof());
        moving.last();
        QCOMPARE(moving.recNo(), Rows);
        QVERIFY(moving.eof() && !moving.canFetchMore());
    }

    void autoModeByEstimate_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<bool>("onDemand");
        QTest::newRow("past the threshold") << Select << QVariantList() << 1000 << true;
        QTest::newRow("under it") << Select << QVariantList() << 100000 << false;
        QTest::newRow("bound values, a quote and a question mark among them")
            << Select + QStringLiteral(" WHERE Code > ? AND Name <> ? AND Name <> '?'")
            << QVariantList{0, QStringLiteral("it's?")} << 1000 << true;
        QTest::newRow("no key") << QStringLiteral("SELECT g FROM generate_series(1, 5000) g")
                                << QVariantList() << 10 << false;
        QTest::newRow("not a query") << QStringLiteral("SHOW search_path") << QVariantList() << 0 << false;
    }
    void autoModeByEstimate()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(int, threshold);
        QFETCH(bool, onDemand);
        exec(QStringLiteral("ANALYZE dbo.Tbl_PgItem"));
        DataSet ds;
        ds.setFetchMode(DataSet::FetchMode::Auto);
        ds.setAutoThreshold(threshold);
        ds.setSql(sql, values);
        ds.open();
        QCOMPARE(ds.isOnDemand(), onDemand);
        QVERIFY(ds.recordCount() > 0);
    }

    // The server sorts, NULLs and ties included, and the pages join without a gap or a repeat.
    void sortsOnTheServer_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("order");
        QTest::newRow("text") << "Name"
                              << "Name, Code";
        QTest::newRow("text down") << "Name DESC"
                                   << "Name DESC, Code";
        QTest::newRow("mixed with nulls") << "Grp, Amount DESC"
                                          << "Grp, Amount DESC, Code";
        QTest::newRow("nulls down") << "[Grp] DESC, Name"
                                    << "Grp DESC, Name, Code";
        QTest::newRow("not null down") << "Amount DESC"
                                       << "Amount DESC, Code";
    }
    void sortsOnTheServer()
    {
        QFETCH(QString, sort);
        QFETCH(QString, order);
        DataSet ds;
        openOnDemand(ds);
        ds.setSort(sort);
        QCOMPARE(ds.sort(), sort);
        QCOMPARE(ds.recordCount(), DataSet::FirstPage);
        readToTheEnd(ds);
        QCOMPARE(column(ds, QStringLiteral("Code")),
                 serverColumn(QStringLiteral("SELECT Code FROM dbo.Tbl_PgItem ORDER BY ") + order));
    }

    // The filter strip's SQL form selects what its in-memory form selects; a typed text stays a value.
    void filtersOnTheServer_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("code");
        QTest::addColumn<bool>("finds");
        QTest::newRow("contains") << "Name"
                                  << "ار 1" << false << true;
        QTest::newRow("letter case") << "Name"
                                     << "APPLE 3" << false << true;
        QTest::newRow("starts") << "Name"
                                << "گل" << true << true;
        QTest::newRow("equal text") << "Name"
                                    << "=تاج 4" << false << true;
        QTest::newRow("text range") << "Name"
                                    << "بهار..پارس" << false << true;
        QTest::newRow("number") << "Grp"
                                << "3" << false << true;
        QTest::newRow("decimal range") << "Amount"
                                       << "10.5..20" << false << true;
        QTest::newRow("open range") << "Code"
                                    << "..۱۲" << false << true;
        QTest::newRow("not a number") << "Code"
                                      << "=abc" << false << false;
        QTest::newRow("quote") << "Name"
                               << "x'); DROP TABLE dbo.Tbl_PgItem; --" << false << false;
        QTest::newRow("like signs") << "Name"
                                    << "%_" << false << false;
        // Kept with the Persian yeh and kaf (as an import writes them), typed with the Arabic ones.
        QTest::newRow("other letter forms") << "Name" << QString::fromUtf8("كيوان 1") << false << true;
    }

    void filtersOnTheServer()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, code);
        QFETCH(bool, finds);
        DataSet whole;
        whole.setSql(Select + QStringLiteral(" ORDER BY Code"));
        whole.open();
        const int index = whole.fieldIndex(field);
        const bool numeric = whole.fieldKind(index) != DataSet::FieldKind::Text;
        const FilterCondition condition = FilterCondition::parse({field, index, numeric, code, false}, typed);
        whole.setFilter(fRowFilter({condition}));
        QCOMPARE(whole.recordCount() > 0, finds);

        DataSet ds;
        openOnDemand(ds);
        QVariantList values;
        const QString where = fFilterSql({condition}, ds.fieldNames(), values);
        QVERIFY(!where.contains(typed)); // the typed text travels as a value
        ds.setFilter(fRowFilter({condition}), where, values);
        QVERIFY(ds.isFiltered());
        readToTheEnd(ds);
        QCOMPARE(column(ds, QStringLiteral("Code")), column(whole, QStringLiteral("Code")));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM dbo.Tbl_PgItem")), QString::number(Rows));

        // Sorting keeps the filter; clearing it shows every row again.
        ds.setSort(QStringLiteral("Name DESC"));
        readToTheEnd(ds);
        QCOMPARE(ds.recordCount(), whole.recordCount());
        ds.clearFilter();
        QVERIFY(!ds.isFiltered());
        QVERIFY(ds.canFetchMore());
    }

    // A filter without its SQL form cannot filter rows read on demand.
    void rowFilterAloneIsRefused()
    {
        DataSet ds;
        openOnDemand(ds);
        QVERIFY_THROWS_EXCEPTION(SqlError, ds.setFilter([](const QVariantList &) { return false; }));
        QCOMPARE(ds.recordCount(), DataSet::FirstPage);
    }

    // Locate finds a row not read yet on the server, reads up to it, and reading goes on after it.
    void locatesRowsNotReadYet()
    {
        DataSet ds;
        openOnDemand(ds);
        ds.setSort(QStringLiteral("Name, Code"));
        const QString name = fSqlValue(QStringLiteral("SELECT Name FROM dbo.Tbl_PgItem WHERE Code = 2500"));
        QVERIFY(ds.locate({QStringLiteral("Name"), QStringLiteral("Code")}, {name, 2500}));
        QCOMPARE(ds.value(QStringLiteral("Code")).toInt(), 2500);
        const int at = ds.recNo();
        QVERIFY(at > DataSet::FirstPage);
        QCOMPARE(ds.recordCount(), at);
        QVERIFY(ds.canFetchMore());

        QVERIFY(ds.locate({QStringLiteral("Name")}, {QStringLiteral("apple 1")},
                          DataSet::CaseInsensitive | DataSet::PartialKey));
        QVERIFY(ds.asString(QStringLiteral("Name")).startsWith(QStringLiteral("Apple 1")));
        const int read = ds.recordCount();
        QVERIFY(!ds.locate({QStringLiteral("Code")}, {Rows + 1}));
        QVERIFY(!ds.locate({QStringLiteral("Code")}, {QStringLiteral("x")}));
        QCOMPARE(ds.recordCount(), read);

        readToTheEnd(ds);
        const QStringList codes = column(ds, QStringLiteral("Code"));
        QCOMPARE(codes, serverColumn(QStringLiteral("SELECT Code FROM dbo.Tbl_PgItem ORDER BY Name, Code")));
    }

    // Reopening keeps the sort and returns to the user's row, reading up to it.
    void reopenKeepsTheRow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("by key") << "Code";
        QTest::newRow("by number") << "@RecNo";
    }
    void reopenKeepsTheRow()
    {
        QFETCH(QString, key);
        DataSet ds;
        openOnDemand(ds);
        ds.setSort(QStringLiteral("Amount DESC"));
        ds.setRecNo(1234);
        const int code = ds.value(QStringLiteral("Code")).toInt();
        pReOpenDataSet(ds, key);
        QVERIFY(ds.isOnDemand());
        QCOMPARE(ds.sort(), QStringLiteral("Amount DESC"));
        QCOMPARE(ds.recNo(), 1234);
        QCOMPARE(ds.value(QStringLiteral("Code")).toInt(), code);
    }

    // Edits go to the table by key; a row written here shows once, also when its page comes later.
    void postsByKey()
    {
        DataSet ds;
        openOnDemand(ds);
        ds.setSort(QStringLiteral("Name"));
        const int code = ds.value(QStringLiteral("Code")).toInt();
        ds.setValue(QStringLiteral("Name"), QStringLiteral("یاس آخر"));
        ds.post();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Name FROM dbo.Tbl_PgItem WHERE Code = ?"), {code}),
                 QStringLiteral("یاس آخر"));
        ds.append();
        ds.setValue(QStringLiteral("Code"), Rows + 1);
        ds.setValue(QStringLiteral("Name"), QStringLiteral("یاس تازه"));
        ds.setValue(QStringLiteral("Amount"), QStringLiteral("1.5"));
        ds.post();
        readToTheEnd(ds);
        const QStringList codes = column(ds, QStringLiteral("Code"));
        QCOMPARE(codes.size(), Rows + 1);
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), Rows + 1);

        ds.first();
        ds.deleteRecord();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM dbo.Tbl_PgItem")), QString::number(Rows));
    }

    // The database sorts Persian in alphabet order (ICU fa-IR), and the paged order is the server's.
    void persianOrder()
    {
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT datlocprovider::text || ':' || daticulocale FROM pg_database "
                                     "WHERE datname = current_database()")),
            QStringLiteral("i:fa-IR"));
        DataSet ds;
        openOnDemand(ds, QStringLiteral("SELECT * FROM dbo.Tbl_PgLetter"));
        ds.setSort(QStringLiteral("Name"));
        QCOMPARE(column(ds, QStringLiteral("Name")),
                 (QStringList{QStringLiteral("بهار"), QStringLiteral("پارس"), QStringLiteral("تاج"),
                              QStringLiteral("جام"), QStringLiteral("چمن"), QStringLiteral("حافظ"),
                              QStringLiteral("ژاله"), QStringLiteral("کوه"), QStringLiteral("گل"),
                              QStringLiteral("یاس")}));
    }
};

QTEST_GUILESS_MAIN(tst_DataSetPaging)
#include "tst_datasetpaging.moc"
