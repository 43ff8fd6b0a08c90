#include "TestDatabase.h"
#include "UserRoles.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

// A role given the whole tree of one module in the rights window holds every right that module's windows,
// menus, tables and server functions ask (as the rights census lists them, tools/rights-census.py),
// through their twins where another module's tree holds the right, and does the steps that needed one.
namespace {
const QString Password = QStringLiteral("Census 1234!");

QList<int> censusRights(const QString &module)
{
    const QString source = qEnvironmentVariable("TARVANEL_SOURCE_DIR");
    QProcess census;
    census.start(QStringLiteral("python3"),
                 {source + QStringLiteral("/tools/rights-census.py"), source, QStringLiteral("--database"),
                  TestDatabase::fName(), QStringLiteral("--rights-of"), module});
    if (!census.waitForFinished(120000) || census.exitCode() != 0) {
        qWarning("%s", census.readAllStandardError().constData());
        return {};
    }
    QList<int> rights;
    for (const QByteArray &line : census.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty()) rights << line.trimmed().toInt();
    return rights;
}

// Every node under the roots, as the rights window gives "all of" a module.
QList<int> tree(const QList<int> &roots)
{
    QStringList list;
    for (int root : roots)
        list << QString::number(root);
    QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
    q.exec(QStringLiteral(
               "WITH RECURSIVE t AS (SELECT RecNo FROM Main.Tbl_SystemActionForms WHERE RecNo IN (%1) "
               "UNION SELECT s.RecNo FROM Main.Tbl_SystemActionForms s JOIN t ON s.acParent = t.RecNo "
               "WHERE s.RecNo <> s.acParent) SELECT RecNo FROM t")
               .arg(list.join(u',')));
    QList<int> rights;
    while (q.next())
        rights << q.value(0).toInt();
    return rights;
}

// Those of the rights the user's role does not hold as the server reads them, comma separated.
QString fUnheld(int user, const QList<int> &rights)
{
    QStringList list;
    for (int right : rights)
        list << QString::number(right);
    return fValueAs(
        1, user, Password,
        QStringLiteral("SELECT coalesce(string_agg(r::text, ','), '') FROM unnest('{%1}'::int[]) r "
                       "WHERE NOT Main.Fun_HasRight(r)")
            .arg(list.join(u',')));
}
} // namespace

class tst_RightsCensus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode) VALUES (1, 5);"
                           "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) "
                           "VALUES (1, 1, 'تامین اجتماعی');"
                           "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode) VALUES (1, 1);"
                           "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, "
                           "CodeInsurance) VALUES (1, 5, 1, 1)")));
    }
    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void moduleRole_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QList<int>>("roots");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("step");
        QTest::newRow("all of payroll: a salary item's formula")
            << "payroll" << QList<int>{-3, -17} << 61
            << "UPDATE Tbl_Fee_BehoofDetail SET FormulList = 'P5', FormulMerge = 'P5' "
               "WHERE Company = 1 AND BehoofCode = 5";
        QTest::newRow("all of fixed assets: an activity for an acquisition")
            << "assets" << QList<int>{-7} << 62
            << "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES "
               "(1, 9001, "
               "'9001', 'فعالیت', 1)";
        QTest::newRow("all of cost accounting: a responsibility centre")
            << "costing" << QList<int>{-15} << 65
            << "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
               "Active) "
               "VALUES (1, 9003, '9003', 'مرکز', 1)";
        QTest::newRow("all of fixed assets: a responsibility centre for an acquisition")
            << "assets" << QList<int>{-7} << 63
            << "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
               "Active) "
               "VALUES (1, 9002, '9002', 'مرکز', 1)";
    }
    void moduleRole()
    {
        QFETCH(QString, module);
        QFETCH(QList<int>, roots);
        QFETCH(int, user);
        QFETCH(QString, step);
        const QList<int> asked = censusRights(module);
        QVERIFY(asked.size() > 20);
        pAddUser(user, module + QString::number(user), Password, tree(roots));
        // every right the module asks, held by the role as the server reads it
        QCOMPARE(fUnheld(user, asked), QString());
        QCOMPARE(fConnectAs(1, user, Password), QString());
        QCOMPARE(fUserMessage(step), QString());
        pRestoreInstallation();
    }

    // Rights a module's work needs that hang in another tree are held by a role given the module's tree
    // alone: the personnel forms' items (under the treasury's guarantee kinds), the chart's cost centres and
    // activities with their group (under «عمومی»), the outputs, the employment kinds (payroll's), the
    // budget chart's codes (the ledger chart's rights), the standard periods (the warehouse's window, which
    // three modules' menus open), the shifts' edit and delete (their own, in the budget's and the production's
    // trees).
    void treeHoldsRightsHungElsewhere_data()
    {
        QTest::addColumn<QList<int>>("roots");
        QTest::addColumn<int>("user");
        QTest::addColumn<QList<int>>("rights");
        const QList<int> chart{400, 420, 421, 422, 423, 424, 425, 426, 427, 428, 429};
        QTest::newRow("payroll: the personnel forms' items")
            << QList<int>{-3} << 70 << QList<int>{766, 767, 768};
        QTest::newRow("cost accounting: cost centres and activities") << QList<int>{-15} << 71 << chart;
        QTest::newRow("fixed assets: cost centres and activities") << QList<int>{-7} << 72 << chart;
        QTest::newRow("production: cost centres and activities") << QList<int>{-13} << 73 << chart;
        QTest::newRow("loan fund: the outputs") << QList<int>{-17} << 74 << QList<int>{30, 31, 36};
        QTest::newRow("loan fund: cost centres and activities, which employment records take")
            << QList<int>{-17} << 80 << chart;
        QTest::newRow("loan fund: the employment kinds its members' records take")
            << QList<int>{-17} << 79 << QList<int>{610, 611, 612};
        QTest::newRow("budget: its chart's codes, kept under the ledger chart's rights")
            << QList<int>{-14} << 75
            << QList<int>{402, 403, 404, 406, 407, 408, 409, 411, 412, 413, 414, 416, 417, 418, 419};
        const QList<int> periods{1316, 1317, 1318};
        QTest::newRow("budget: its periods, in the warehouse's window") << QList<int>{-14} << 76 << periods;
        QTest::newRow("cost accounting: its periods") << QList<int>{-15} << 77 << periods;
        QTest::newRow("production: its periods") << QList<int>{-13} << 78 << periods;
        // The shifts' window, which the budget's and the production's menus open.
        const QList<int> shifts{426, 21691, 21692};
        QTest::newRow("budget: its shifts") << QList<int>{-14} << 81 << shifts;
        QTest::newRow("production: its shifts") << QList<int>{-13} << 82 << shifts;
    }
    void treeHoldsRightsHungElsewhere()
    {
        QFETCH(QList<int>, roots);
        QFETCH(int, user);
        QFETCH(QList<int>, rights);
        pAddUser(user, QStringLiteral("tree") + QString::number(user), Password, tree(roots));
        QCOMPARE(fUnheld(user, rights), QString());
        pRestoreInstallation();
    }

    // The twins take nothing from the users who hold a right: the first administrator holds the rights it
    // held, and a user given one right keeps it alone.
    void holdersKeepTheirRights()
    {
        pAddUser(64, QStringLiteral("warehouse formulas"), Password, {656});
        QCOMPARE(fValueAs(1, 64, Password, QStringLiteral("SELECT Main.Fun_HasRight(656)")),
                 QStringLiteral("true"));
        QCOMPARE(fValueAs(1, 64, Password, QStringLiteral("SELECT Main.Fun_HasRight(655)")),
                 QStringLiteral("false"));
    }
};

QTEST_MAIN(tst_RightsCensus)
#include "tst_rightscensus.moc"
