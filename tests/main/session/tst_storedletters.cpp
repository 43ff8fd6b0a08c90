#include "TestDatabase.h"
#include "UserRoles.h"

#include <QTest>

using namespace UserRoles;

namespace {

const QString Password = QStringLiteral("حروف-1405");
constexpr int Clerk = 5;

// The names a company holds once, typed with the Persian yeh and kaf (ی, ک) and with the Arabic ones (ي, ك)
// the program stores.
const QString PersianName = QStringLiteral("بانک ملی یک");
const QString StoredName = QStringLiteral("بانك ملي يك");

} // namespace

class tst_StoredLetters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pAddUser(Clerk, QStringLiteral("تعریف کننده"), Password, {432, 433, 3044, 3045, 3048, 3049});
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
    }
    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // A name written with the Persian forms by a user's own write (another program, psql) is kept as written,
    // and the same name with the stored forms is refused, on insert and on change.
    void oneNameWhicheverLetters_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("nameColumn");
        QTest::addColumn<QString>("insert");
        QTest::newRow("bank") << QStringLiteral("Tbl_Acc_DefineBank") << QStringLiteral("NameBank")
                              << QStringLiteral("INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) "
                                                "VALUES (1, %1, '%2')");
        QTest::newRow("sale method")
            << QStringLiteral("Sal.Tbl_DefineSaleMethod") << QStringLiteral("MethodName")
            << QStringLiteral("INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) "
                              "VALUES (1, %1, '%1', '%2')");
        QTest::newRow("delivery site")
            << QStringLiteral("Sal.Tbl_DefineDeliverySite") << QStringLiteral("SiteName")
            << QStringLiteral("INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName) "
                              "VALUES (1, %1, '%1', '%2')");
    }
    void oneNameWhicheverLetters()
    {
        QFETCH(QString, table);
        QFETCH(QString, nameColumn);
        QFETCH(QString, insert);
        QCOMPARE(fUserMessage(insert.arg(901).arg(PersianName)), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT %1 FROM %2 WHERE Company = 1 AND RecNo = 901").arg(nameColumn, table)),
                 PersianName);
        QVERIFY(!fUserMessage(insert.arg(902).arg(StoredName)).isEmpty());
        QCOMPARE(fUserMessage(insert.arg(902).arg(QStringLiteral("دیگر"))), QString());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE Company = 1 AND RecNo = 902")
                                  .arg(table, nameColumn, StoredName))
                     .isEmpty());
    }

    // An index over names two rows already hold in the two forms is left as it was, not refused midway.
    void existingLookAlikesKeepTheIndex()
    {
        QVERIFY(fRun(QStringLiteral(
            "CREATE TABLE pg_temp.Tbl_Test_Names (Company integer, TestName varchar(50));"
            "CREATE UNIQUE INDEX Tbl_Test_Names_Name ON pg_temp.Tbl_Test_Names (Company, TestName);"
            "INSERT INTO pg_temp.Tbl_Test_Names VALUES (1, '%1'), (1, '%2');"
            "SELECT Main.SP_FoldUniqueName('pg_temp.Tbl_Test_Names_Name', 'TestName')")
                         .arg(PersianName, StoredName)));
        const QString definition = QStringLiteral("SELECT pg_get_indexdef('pg_temp.Tbl_Test_Names_Name'::regclass)");
        QVERIFY(!fValue(definition).contains(QLatin1String("fun_storedletters")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM pg_temp.Tbl_Test_Names WHERE TestName = '%1';"
                                    "SELECT Main.SP_FoldUniqueName('pg_temp.Tbl_Test_Names_Name', 'TestName')")
                         .arg(StoredName)));
        QVERIFY(fValue(definition).contains(QLatin1String("fun_storedletters((testname)")));
        QVERIFY(!fRun(QStringLiteral("INSERT INTO pg_temp.Tbl_Test_Names VALUES (1, ?)"), {StoredName}));
    }

    // Every unique index over the names a company holds compares them folded, so a new table whose patch
    // forgets Main.SP_FoldUniqueName fails here. User names have a fold of their own; the program's own keys
    // (item, field, table and server names) are not typed names, and a user's layout names are his own.
    void everyUniqueNameIsFolded()
    {
        const QString missing = fValue(QStringLiteral(R"(
            SELECT string_agg(DISTINCT c.oid::regclass::text || '.' || a.attname, ' ')
              FROM pg_index x
              JOIN pg_class c ON c.oid = x.indrelid
              JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
                                 AND a.atttypid IN ('text'::regtype, 'varchar'::regtype)
                                 AND (a.attnum = ANY (x.indkey)
                                      OR coalesce(pg_get_expr(x.indexprs, x.indrelid), '') ~ ('\m' || a.attname || '\M'))
             WHERE x.indisunique
               AND EXISTS (SELECT 1 FROM pg_attribute k WHERE k.attrelid = c.oid AND k.attname = 'company')
               AND a.attname ~ '(^name|name$|title)'
               AND a.attname NOT IN ('itemname', 'fieldname', 'username', 'sqlusername', 'schemaname', 'tablename',
                                     'databasename', 'servername', 'namereport')
               AND strpos(pg_get_indexdef(x.indexrelid), 'fun_storedletters((' || a.attname || ')') = 0)"));
        QCOMPARE(missing, QString());
    }
};

QTEST_MAIN(tst_StoredLetters)
#include "tst_storedletters.moc"
