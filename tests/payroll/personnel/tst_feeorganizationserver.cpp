#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QSqlDatabase>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // new, edit and delete of the chart
constexpr int Viewer = 4;   // opens the chart only
constexpr int Stranger = 7; // the officer's rights in the second company
const QList<int> OfficerRights{605, 606, 607, 608};

QString insertNode(int parent, int above, const QString &name, int flag, const QString &sumPost = "NULL")
{
    return QStringLiteral(
               "INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router, Flag, SumPost)"
               " VALUES (1, %1, %2, '%3', 'x', %4, %5)")
        .arg(parent)
        .arg(above)
        .arg(name)
        .arg(flag)
        .arg(sumPost);
}
} // namespace

// What the server holds for the organisation chart, whoever writes: each change needs its right, the tree
// stays one company's tree with posts as leaves and the server's paths, no node moves (so none makes a
// ring), and a node with nodes under it or named by a decree is not deleted.
class tst_FeeOrganizationServer : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT (CompanyID) DO UPDATE SET NameCompany = EXCLUDED.NameCompany")));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, OfficerRights);
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {605});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, OfficerRights, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Root 1; unit 20 under it with post 30; unit 21 under 20 with post 31; the second company's root.
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DROP TABLE IF EXISTS Tbl_Fee_FiatMaster, Tbl_Fee_TempFiatMaster; TRUNCATE Tbl_Fee_Organization;"
            "SELECT dbo.SP_Fee_OrganizationRoot(1); SELECT dbo.SP_Fee_OrganizationRoot(2);")));
        QVERIFY(fRun(insertNode(20, 1, QStringLiteral("مالی"), 0)));
        QVERIFY(fRun(insertNode(30, 20, QStringLiteral("حسابدار"), 1, QStringLiteral("2"))));
        QVERIFY(fRun(insertNode(21, 20, QStringLiteral("خزانه"), 0)));
        QVERIFY(fRun(insertNode(31, 21, QStringLiteral("صندوقدار"), 1, QStringLiteral("1"))));
    }

    // The root is the company's, whoever opens the chart; paths and pictures are the server's.
    void rootAndPaths()
    {
        QCOMPARE(as(Viewer, QStringLiteral("SELECT dbo.SP_Fee_OrganizationRoot(1)")), QString());
        QVERIFY(!as(Viewer, QStringLiteral("SELECT dbo.SP_Fee_OrganizationRoot(2)")).isEmpty());
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Main_DefineCompany SET NameCompany = 'شرکت یک' WHERE CompanyID = 1")));
        QCOMPARE(as(Viewer, QStringLiteral("SELECT dbo.SP_Fee_OrganizationRoot(1)")), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Parent || ':' || Child || ':' || Name || ':' || Router"
                     " || ':' || IconField || ':' || coalesce(Flag::text, '-'), ' ' ORDER BY Parent)"
                     " FROM Tbl_Fee_Organization WHERE Company = 1")),
                 QStringLiteral("1:0:شرکت یک:{1}:10:- 20:1:مالی:{1}{20}:10:0 21:20:خزانه:{1}{20}{21}:10:0"
                                " 30:20:حسابدار:{1}{20}{30}:12:1 31:21:صندوقدار:{1}{20}{21}{31}:12:1"));
    }

    // Each write asks its right, and the tree keeps its shape; "" means the write went through.
    void rules_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("new unit, no right")
            << Viewer << insertNode(40, 1, QStringLiteral("فروش"), 0) << "needs right 606";
        QTest::newRow("new unit") << Officer << insertNode(40, 1, QStringLiteral(" فروش "), 0) << "";
        QTest::newRow("rename, no right")
            << Viewer << "UPDATE Tbl_Fee_Organization SET Name = 'x' WHERE Parent = 20"
            << "needs right 607";
        QTest::newRow("delete, no right") << Viewer << "DELETE FROM Tbl_Fee_Organization WHERE Parent = 31"
                                          << "needs right 608";
        QTest::newRow("number taken") << Officer << insertNode(21, 1, QStringLiteral("تکراری"), 0)
                                      << "duplicate key value violates unique constraint";
        QTest::newRow("under a post") << Officer << insertNode(40, 30, QStringLiteral("زیر پست"), 0)
                                      << "زیر پست سازمانی واحد یا پست تعریف نمیشود.";
        QTest::newRow("under nothing") << Officer << insertNode(40, 99, QStringLiteral("بی پدر"), 0)
                                       << "واحد بالاتر در چارت سازمانی نیست.";
        QTest::newRow("a second root")
            << Officer << insertNode(40, 0, QStringLiteral("ریشه"), 0) << "واحد بالاتر در چارت سازمانی نیست.";
        QTest::newRow("blank title") << Officer << insertNode(40, 1, QStringLiteral("  "), 0)
                                     << "عنوان واحد یا پست سازمانی را وارد کنید.";
        QTest::newRow("post without a count")
            << Officer << insertNode(40, 20, QStringLiteral("منشی"), 1) << "تعداد پستها را وارد کنید.";
        QTest::newRow("a cost centre of nowhere")
            << Officer << "UPDATE Tbl_Fee_Organization SET RNCostCenter = 987654 WHERE Parent = 20"
            << "مرکز مسئولیت انتخابی در این شرکت نیست.";
        QTest::newRow("a move into its own branch makes a ring")
            << Officer << "UPDATE Tbl_Fee_Organization SET Child = 21 WHERE Parent = 20"
            << "جای واحد یا پست در چارت سازمانی و نوع آن تغییر نمیکند.";
        QTest::newRow("a move elsewhere")
            << Officer << "UPDATE Tbl_Fee_Organization SET Child = 1 WHERE Parent = 21"
            << "جای واحد یا پست در چارت سازمانی و نوع آن تغییر نمیکند.";
        QTest::newRow("renumbered") << Officer
                                    << "UPDATE Tbl_Fee_Organization SET Parent = 50 WHERE Parent = 31"
                                    << "جای واحد یا پست در چارت سازمانی و نوع آن تغییر نمیکند.";
        QTest::newRow("a unit made a post")
            << Officer << "UPDATE Tbl_Fee_Organization SET Flag = 1, SumPost = 1 WHERE Parent = 21"
            << "جای واحد یا پست در چارت سازمانی و نوع آن تغییر نمیکند.";
        QTest::newRow("unit with nodes under it")
            << Officer << "DELETE FROM Tbl_Fee_Organization WHERE Parent = 21"
            << "زیر این واحد سازمانی، واحد یا پست تعریف شده است.";
        QTest::newRow("root with nodes under it")
            << Officer << "DELETE FROM Tbl_Fee_Organization WHERE Parent = 1"
            << "زیر این واحد سازمانی، واحد یا پست تعریف شده است.";
        QTest::newRow("a free post") << Officer << "DELETE FROM Tbl_Fee_Organization WHERE Parent = 31"
                                     << "";
        QTest::newRow("rename a post")
            << Officer
            << "UPDATE Tbl_Fee_Organization SET Name = ' کمک حسابدار ', SumPost = 3"
               " WHERE Parent = 30"
            << "";
    }

    void rules()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const QString shown = as(user, sql);
        if (refusal.isEmpty())
            QCOMPARE(shown, QString());
        else
            QVERIFY2(shown.contains(refusal), qPrintable(shown));
        pRestoreInstallation();
        // Titles trimmed, paths still the server's.
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_Organization WHERE Company = 1"
                                  " AND (Name <> btrim(Name) OR Router NOT LIKE '{1}%{' || Parent || '}')"
                                  " AND Parent <> 1")),
            QStringLiteral("0"));
    }

    // A unit or post a decree or draft names stays, whoever deletes it; the check reads the decree tables
    // once they are there.
    void namedByDecree_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("decree's post") << "Tbl_Fee_FiatMaster"
                                       << "PostCode"
                                       << "در احکام کارگزینی به کار رفته است.";
        QTest::newRow("draft's post") << "Tbl_Fee_TempFiatMaster"
                                      << "PostCode"
                                      << "در پیش نویس احکام کارگزینی به کار رفته است.";
        QTest::newRow("decree's unit") << "Tbl_Fee_FiatMaster"
                                       << "UnitCode"
                                       << "در احکام کارگزینی به کار رفته است.";
    }

    void namedByDecree()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, refusal);
        const int node = column == u"PostCode" ? 31 : 21;
        QVERIFY(fRun(
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Company integer, PersonelCode varchar(20),"
                           " FiatCode integer, UnitCode smallint, PostCode smallint);"
                           "GRANT SELECT ON %1 TO tarvanel_user;"
                           "INSERT INTO %1 (Company, PersonelCode, FiatCode, %2) VALUES (1, '001', 1, %3),"
                           " (2, '001', 1, 30)")
                .arg(table, column)
                .arg(node)));
        // A unit's post goes first: it is free, and the unit is then a leaf the decree names.
        if (node == 21)
            QCOMPARE(as(Officer, QStringLiteral("DELETE FROM Tbl_Fee_Organization WHERE Parent = 31")),
                     QString());
        const QString shown =
            as(Officer, QStringLiteral("DELETE FROM Tbl_Fee_Organization WHERE Parent = %1").arg(node));
        QVERIFY2(shown.contains(refusal), qPrintable(shown));
        // Another company's decree naming the same number does not hold this company's post 30.
        QCOMPARE(as(Officer, QStringLiteral("DELETE FROM Tbl_Fee_Organization WHERE Parent = 30")),
                 QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DROP TABLE %1").arg(table)));
    }

    // Another company's user sees and touches only its own chart.
    void otherCompany()
    {
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Fee_Organization"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("1"));
        QCOMPARE(fUserMessage(
                     QStringLiteral("DELETE FROM Tbl_Fee_Organization WHERE Company = 1 AND Parent = 31")),
                 QString());
        // Hanging a node of its own company under the other company's unit finds no unit above.
        QVERIFY(fUserMessage(
                    QStringLiteral("INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router)"
                                   " VALUES (2, 40, 20, 'x', 'x')"))
                    .contains(QStringLiteral("واحد بالاتر در چارت سازمانی نیست.")));
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router)"
                                    " VALUES (1, 40, 20, 'x', 'x')"))
                     .isEmpty());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_Organization WHERE Company = 1")),
                 QStringLiteral("5"));
    }

    // The same at every isolation level, in both orders: a REPEATABLE READ or SERIALIZABLE delete would not
    // see the post added while it waited, so there it is refused with a serialization failure; a post added
    // there fails the same way under a unit deleted meanwhile. No node is left under a unit that is gone.
    void addWhileDeletingAtEveryLevel_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        const QString add = insertNode(32, 21, QStringLiteral("تحویلدار"), 1, QStringLiteral("1"));
        const QString gone = QStringLiteral("DELETE FROM Tbl_Fee_Organization WHERE Company = 1 AND Parent = 21");
        pAddKeyRaces("a post under its unit", add, gone);
    }
    void addWhileDeletingAtEveryLevel()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_Organization WHERE Parent IN (31, 30)")));
        const auto [result, outcome] = fRunKeyRace();
        QVERIFY2(result.contains(outcome), qPrintable(result));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_Organization o WHERE o.Company = 1 AND "
                                       "o.Parent <> 1 AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_Organization p WHERE "
                                       "p.Company = o.Company AND p.Parent = o.Child)")),
                 QStringLiteral("0"));
    }

    // A post added under a unit while another session deletes that unit: the delete waits for the add and
    // then finds the unit's new post.
    void addWhileDeleting()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_Organization WHERE Parent IN (31, 30)")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(fUserMessage(insertNode(32, 21, QStringLiteral("تحویلدار"), 1, QStringLiteral("1"))),
                 QString());
        const QString outcome = fSecondSessionAfterWait(
            1, Officer, Password, QStringLiteral("DELETE FROM Tbl_Fee_Organization WHERE Parent = 21"),
            [&] { return main.commit(); });
        QVERIFY2(outcome.contains(QStringLiteral("زیر این واحد سازمانی، واحد یا پست تعریف شده است.")),
                 qPrintable(outcome));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Router FROM Tbl_Fee_Organization WHERE Company = 1 AND Parent = 32")),
                 QStringLiteral("{1}{20}{21}{32}"));
    }
};

QTEST_GUILESS_MAIN(tst_FeeOrganizationServer)
#include "tst_feeorganizationserver.moc"
