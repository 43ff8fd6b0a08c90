#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Planner = 3; // the budget window's and the store's rights
constexpr int Costing = 4; // the store's rights, not the budget window's
constexpr int Reader = 5;  // none
constexpr int Other = 6;   // a planner of company 2

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

QString fSeen(const QString &sql, const QVariantList &values = {})
{
    QString value;
    const QString error = fUserMessage(sql, values, &value);
    return error.isEmpty() ? value : error;
}

// The session's budget lines (window 24) replaced by the station's saved rows of period 1.
QString fFetch(int station, int window = 24)
{
    return fSeen(
        QStringLiteral("SELECT dbo.SP_Cos_TempOperationManager(?, ?, ?, true, false, true, true, ?, 0, "
                       "0, 1, ?, 0, NULL, false, 0)::text"),
        {Session.CompanyCode, Session.UserCode, window, window, station});
}

// New lines (account, type, basis, behaviour, fixed, variable) for the station, then the budget save.
QString fSave(int station, const QList<QVariantList> &lines)
{
    QString error = fFetch(station);
    if (error != QLatin1String("0")) return error;
    int row = 100;
    for (const QVariantList &line : lines) {
        error = fUserMessage(
            QStringLiteral(
                "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNPeriod, "
                "RNStation, RNMoein, RNMoeinType, RNPortion, TimeWage, OverHeadTime, OverHeadTime1) "
                "VALUES (?, ?, 24, 0, ?, 1, ?, ?, nullif(?, 0), nullif(?, 0), ?, ?, ?)"),
            {Session.CompanyCode, Session.UserCode, row++, station, line[0], line[1], line[2], line[3],
             line[4], line[5]});
        if (!error.isEmpty()) return error;
    }
    return fSeen(QStringLiteral("SELECT dbo.SP_Cos_SaveCostFactorsBehavior(?, ?, 1, ?, true, "
                                "Main.Fun_RecordVersion('cos.behaviour', ?, ARRAY['1']))::text"),
                 {Session.CompanyCode, Session.UserCode, station, Session.CompanyCode});
}

// The session's budget lines as code/type/basis/behaviour/fixed/variable/kept, in account order.
QString fLines()
{
    return fSeen(
        QStringLiteral("SELECT string_agg(concat_ws('/', CodeObject, TypeName, NamePortion, NameObject, "
                       "trim_scale(OverHeadTime), trim_scale(OverHeadTime1), CASE WHEN RecNo = 0 THEN 'new' "
                       "ELSE 'kept' END), "
                       "' ' ORDER BY CodeObject) FROM Tbl_Cos_TempOperation WHERE WindowTag = 24"));
}
} // namespace

// The budget accounts' cost behaviour at a budget station as the server keeps it in costing's store: the
// save with the budget flag and its fetch (window 24), apart from costing's rows and from other stations,
// the checks of a row, the rights of every writer and the company.
class tst_BudgetCostBehaviourServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1405/01/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate, "
            "IsActive, Parent) VALUES (1, 1, '1405/01/01', 'بهار', '1405/01/01', '1405/03/31', 1, 0),"
            " (2, 1, '1405/01/01', 'بهار', '1405/01/01', '1405/03/31', 1, 0);"
            "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, Day, PersianDate) "
            "SELECT 1, 1, 0, m, d, '1405/0' || m || '/' || lpad(d::text, 2, '0') FROM generate_series(1, 3) "
            "m, "
            "generate_series(1, 30) d;"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES "
            "(1, 1, '01', 'تولید'), (2, 1, '02', 'بسته بندی'), (1, 2, '01', 'تولید');"
            // Costing's station of the same number as the budget's first.
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Router, Name) VALUES (1, 1, '{1}', "
            "'مراکز');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active, "
            "RNGroupFormal) VALUES (1, 1, '01', 'برش', 1, 1);"
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (4, 1, '1', "
            "'هزینه'), (4, 2, '1', 'هزینه');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES"
            " (5, 1, '101', 'سربار', 4), (5, 2, '101', 'سربار', 4);"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, Formal, "
            "EssenceAccount, Active) VALUES (6, 1, '10101', 'آب و برق', 5, '', 0, 1), (7, 1, '10102', "
            "'اجاره', "
            "5, '', 0, 1), (8, 1, '10103', 'قدیمی', 5, '', 0, 0), (9, 1, '10104', 'تعمیرات', 5, '', 0, 1),"
            " (6, 2, '10101', 'آب و برق', 5, '', 0, 1);"
            "INSERT INTO Tbl_Acc_DefineTypeMoein (RecNo, Company, TypeName, Kind) VALUES (1, 1, 'سربار', 2);"
            "INSERT INTO Tbl_Cos_SharingAccountsBasis (Company, Title) VALUES (1, 'متراژ');"
            // The overhead forecast of station 1 names account 9, which has no behaviour yet.
            "INSERT INTO Tbl_Bud_EstimateCostOverhead (Company, Row, RNPeriod, RNStation, RNMoein, "
            "CostAmount, "
            "BudgetKind) VALUES (1, 1, 1, 1, 9, 1000, 0)")));
        pAddUser(Planner, QStringLiteral("برنامه ریز"), Password, {7043, 7400, 7401});
        pAddUser(Costing, QStringLiteral("حسابدار بها"), Password, {7400, 7401});
        pAddUser(Reader, QStringLiteral("خواننده"), Password, {});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {7043, 7400, 7401}, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Saved rows come back with their type, basis and behaviour, the forecast account without one as a new
    // line (a line given nothing is not kept); a saved row changed keeps its key; the same account at another
    // budget station is a row of its own, and neither station's fetch nor costing's fetch of its station of
    // the same number shows the other's.
    void saveAndFetch()
    {
        pAs(Planner);
        const QString basis = fSeen(QStringLiteral("SELECT Id FROM Tbl_Cos_SharingAccountsBasis"));
        QCOMPARE(fSave(1, {{6, 1, basis, 0, 100, 0}, {7, 0, 0, 2, 70, 30}}), QStringLiteral("2"));
        QCOMPARE(fFetch(1), QStringLiteral("0"));
        QCOMPARE(fLines(),
                 QStringLiteral("10101/سربار/متراژ/ثابت/100/0/kept 10102/مختلط/70/30/kept 10104/new"));
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(concat_ws('/', RNStation, RNStation1, RNMoein, RNMoein1, "
                                 "RNGroupFormal), ' ' ORDER BY RNMoein1) FROM Tbl_Cos_CostFactorsBehavior "
                                 "WHERE Company = 1 AND RNPeriod = 1")),
            QStringLiteral("1/6/0 1/7/0"));
        const QString kept =
            fSeen(QStringLiteral("SELECT Id FROM Tbl_Cos_CostFactorsBehavior WHERE RNMoein1 = 7"));
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET TimeWage = 1, OverHeadTime = 0, "
                                        "OverHeadTime1 = 100 WHERE WindowTag = 24 AND RNMoein = 7")),
            QString());
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Cos_SaveCostFactorsBehavior(1, ?, 1, 1, true, "
                                      "Main.Fun_RecordVersion('cos.behaviour', 1, ARRAY['1']))::text"),
                       {Planner}),
                 QStringLiteral("2"));
        QCOMPARE(
            fSeen(QStringLiteral("SELECT Id || '/' || BehaviorIndex || '/' || trim_scale(ValiablePrecent) "
                                 "FROM Tbl_Cos_CostFactorsBehavior WHERE RNMoein1 = 7")),
            kept + QStringLiteral("/1/100"));
        QCOMPARE(fSave(2, {{6, 0, 0, 1, 0, 100}}), QStringLiteral("1"));
        QCOMPARE(fFetch(2), QStringLiteral("0"));
        QCOMPARE(fLines(), QStringLiteral("10101/متغیر/0/100/kept"));
        QCOMPARE(fFetch(1, 8), QStringLiteral("0"));
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_TempOperation WHERE WindowTag = 8")),
                 QStringLiteral("0"));
    }

    // What the server refuses, whoever writes: a mixed row whose parts do not make the whole, an inactive
    // account, an account twice at the station, a budget row naming costing's station, a costing save or
    // another station's save reaching a budget row, and the budget save without the window's right.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refused");
        const QString save = QStringLiteral("SELECT dbo.SP_Cos_SaveCostFactorsBehavior(1, %1, 1, %2, %3, "
                                            "Main.Fun_RecordVersion('cos.behaviour', 1, ARRAY['1']))");
        const QString line = QStringLiteral(
            "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNMoein, TimeWage, "
            "OverHeadTime, OverHeadTime1) VALUES (1, %1, %2, %3, 1, %4, %5, %6, %7)");
        QTest::newRow("mixed parts") << Planner
                                     << line.arg(Planner).arg(24).arg(0).arg(9).arg(2).arg(70).arg(40)
                                     << save.arg(Planner).arg(1).arg(QStringLiteral("true"))
                                     << QStringLiteral("check");
        QTest::newRow("inactive account")
            << Planner << line.arg(Planner).arg(24).arg(0).arg(8).arg(0).arg(100).arg(0)
            << save.arg(Planner).arg(1).arg(QStringLiteral("true"))
            << QStringLiteral("حساب معین ردیف 1 فعال نیست");
        QTest::newRow("twice at the station")
            << Planner << line.arg(Planner).arg(24).arg(0).arg(6).arg(0).arg(100).arg(0)
            << save.arg(Planner).arg(1).arg(QStringLiteral("true")) << QStringLiteral("unique");
        QTest::newRow("costing station")
            << Planner << QString()
            << QStringLiteral("INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, "
                              "RNPeriod, RNStation, RNMoein1, BehaviorIndex) VALUES "
                              "(1, 1, 1, 9, 0)")
            << QStringLiteral("check");
        QTest::newRow("costing save of a budget row")
            << Planner
            << QStringLiteral(
                   "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNMoein, "
                   "TimeWage) SELECT 1, %1, 8, Id, 1, 6, 0 FROM Tbl_Cos_CostFactorsBehavior WHERE "
                   "RNMoein1 = 7")
                   .arg(Planner)
            << save.arg(Planner).arg(1).arg(QStringLiteral("false")) << QStringLiteral("not found");
        QTest::newRow("other station's save")
            << Planner
            << QStringLiteral(
                   "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNMoein, "
                   "TimeWage) SELECT 1, %1, 24, Id, 1, 7, 0 FROM Tbl_Cos_CostFactorsBehavior WHERE "
                   "RNMoein1 = 7 AND RNStation1 = 1")
                   .arg(Planner)
            << save.arg(Planner).arg(2).arg(QStringLiteral("true")) << QStringLiteral("not found");
        QTest::newRow("without the window's right")
            << Costing << line.arg(Costing).arg(24).arg(0).arg(9).arg(0).arg(100).arg(0)
            << save.arg(Costing).arg(1).arg(QStringLiteral("true"))
            << QStringLiteral("شما مجوز انجام این عملیات را ندارید");
        QTest::newRow("direct write without rights")
            << Reader << QString()
            << QStringLiteral(
                   "INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation1, RNMoein1, "
                   "BehaviorIndex) VALUES (1, 1, 1, 9, 0)")
            << QStringLiteral("permission");
        QTest::newRow("direct delete without rights")
            << Reader << QString()
            << QStringLiteral("DELETE FROM Tbl_Cos_CostFactorsBehavior WHERE RNMoein1 = 6")
            << QStringLiteral("permission");
    }

    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QString, setup);
        QFETCH(QString, sql);
        QFETCH(QString, refused);
        pAs(user);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Cos_TempOperation WHERE UserID = ?"), {user}),
                 QString());
        if (!setup.isEmpty()) QCOMPARE(fUserMessage(setup), QString());
        const QString before = fSeen(QStringLiteral(
            "SELECT string_agg(concat_ws('/', Id, BehaviorIndex, trim_scale(FixPrecent)), ' ' ORDER BY Id) "
            "FROM Tbl_Cos_CostFactorsBehavior"));
        const QString error = fUserMessage(sql);
        QVERIFY2(error.contains(refused, Qt::CaseInsensitive), qPrintable(error));
        pAs(Planner);
        QCOMPARE(
            fSeen(QStringLiteral(
                "SELECT string_agg(concat_ws('/', Id, BehaviorIndex, trim_scale(FixPrecent)), ' ' ORDER BY "
                "Id) FROM Tbl_Cos_CostFactorsBehavior")),
            before);
    }

    // A row whose kind and basis a station sharing of the period uses stays, for the budget's rows and
    // costing's alike, whoever deletes it: station 1's sharing names kind 1 and the basis on its header,
    // station 2's names no kind and no basis among its chosen factors. Each delete is undone after.
    void sharedRowsKept_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        // clang-format off
        QTest::newRow("budget row of the sharing's kind and basis") << "DELETE FROM Tbl_Cos_CostFactorsBehavior WHERE RNStation1 = 1 AND RNMoein1 = 6" << true;
        QTest::newRow("budget row of another kind") << "DELETE FROM Tbl_Cos_CostFactorsBehavior WHERE RNStation1 = 1 AND RNMoein1 = 7" << false;
        QTest::newRow("budget row named among the factors") << "DELETE FROM Tbl_Cos_CostFactorsBehavior WHERE RNStation1 = 2" << true;
        QTest::newRow("costing's row of the sharing's kind") << "DELETE FROM Tbl_Cos_CostFactorsBehavior WHERE RNStation = 1" << true;
        QTest::newRow("the station's rows at once") << "DELETE FROM Tbl_Cos_CostFactorsBehavior WHERE RNStation1 = 1" << true;
        // clang-format on
    }
    void sharedRowsKept()
    {
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Cos_HeadSharingStations (Id, Company, RNStation, RNPeriod, RNMoeinType, SharingBasisId)"
            " SELECT 901, 1, 1, 1, 1, Id FROM Tbl_Cos_SharingAccountsBasis WHERE Company = 1 ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Cos_HeadSharingStations (Id, Company, RNStation, RNPeriod) VALUES (902, 1, 2, 1)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Cos_DetailSharingStationsTypeMoeins (Company, RefId, RNMoein)"
            " SELECT 1, 902, 6 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Cos_DetailSharingStationsTypeMoeins WHERE RefId = 902);"
            "INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNMoein, RNMoeinType, SharingBasisId,"
            " BehaviorIndex) SELECT 1, 1, 1, 6, 1, Id, 0 FROM Tbl_Cos_SharingAccountsBasis WHERE Company = 1"
            " AND NOT EXISTS (SELECT 1 FROM Tbl_Cos_CostFactorsBehavior WHERE RNStation = 1)")));
        pAs(Planner);
        const QString count = QStringLiteral("SELECT count(*) FROM Tbl_Cos_CostFactorsBehavior WHERE Company = 1");
        const QString before = fSeen(count);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        const QString error = fUserMessage(sql);
        // (a refused statement leaves the transaction aborted: nothing more is read in it)
        const QString during = refused ? before : fSeen(count);
        QVERIFY(main.rollback());
        QCOMPARE(error, refused ? QStringLiteral("از ردیف انتخابی در اطلاعات تسهیم استفاده شده") : QString());
        if (!refused) QVERIFY(during.toInt() < before.toInt());
        QCOMPARE(fSeen(count), before);
    }

    // Another company's planner neither sees nor saves company 1's rows.
    void company()
    {
        pAs(Other, 2);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_CostFactorsBehavior")),
                 QStringLiteral("0"));
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SaveCostFactorsBehavior(1, ?, 1, 1, true, "
                                             "Main.Fun_RecordVersion('cos.behaviour', 1, ARRAY['1']))"),
                              {Other})
                     .isEmpty());
        QCOMPARE(fSave(1, {{6, 0, 0, 0, 100, 0}}), QStringLiteral("1"));
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_CostFactorsBehavior")),
                 QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(tst_BudgetCostBehaviourServer)
#include "tst_budgetcostbehaviourserver.moc"
