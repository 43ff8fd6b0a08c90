#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QSqlDatabase>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Planner = 3; // every right of the product tree
constexpr int Viewer = 4;  // none

// A change of a product's breakdown, with its trees' version as read now.
const QString Update = QStringLiteral(
    "WITH a(t, p, c, j, q, o, m, h) AS (SELECT ?::integer, ?::integer, ?::integer, ?::integer, ?::numeric,"
    " ?::integer, ?::integer, ?::integer) SELECT dbo.SP_Por_UpdateNodeTree(a.t, 1, a.p, 1, a.c, NULL, a.j, a.q,"
    " a.o, a.m, a.h, 1, Main.Fun_RecordVersion('por.tree', 1, ARRAY[a.p::text])) FROM a");
const QString Base = QStringLiteral("SELECT dbo.SP_Por_SaveProductBase(1, ?, 1, ?, ?, NULL)");

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}

// As the session's user: empty when it went through, else the server's message.
QString fRoot(int product, int method = 1)
{
    return fUserMessage(Base, {product, method, QStringLiteral("روش '%1'").arg(method)});
}
QString fAdd(int product, int component, const QString &qty, int method = 0, int overhead = 0,
             int productMethod = 1)
{
    return fUserMessage(Update, {1, product, component, QVariant(), qty, overhead, method, productMethod});
}

// The nodes that stand for item under product's trees: "path consumption" sorted by path, or the count.
QString fNodes(int item)
{
    return fValue(
        QStringLiteral("SELECT string_agg(t.RNProduct || ':' || trim_scale(t.ConSumption) || '/' || "
                       "t.Overheadtime, ' ' ORDER BY t.RNProduct, t.patch) FROM Tbl_Por_NewProductTree t "
                       "WHERE t.Company = 1 AND t.RNObject = ?"),
        {item});
}
// Paths and parents agree, and each node's RNProduct is its root's item.
QString fInconsistent()
{
    return fValue(QStringLiteral(
        "SELECT count(*) FROM Tbl_Por_NewProductTree c LEFT JOIN Tbl_Por_NewProductTree p ON p.Company = "
        "c.Company AND p.id = c.Parent LEFT JOIN Tbl_Por_NewProductTree r ON r.Company = c.Company AND r.id "
        "= "
        "split_part(c.patch, '_', 1)::integer WHERE (c.Parent = 0 AND c.patch <> c.id::text) OR (c.Parent <> "
        "0 "
        "AND (p.id IS NULL OR c.patch <> p.patch || '_' || c.id)) OR r.RNObject IS DISTINCT FROM "
        "c.RNProduct"));
}
} // namespace

// The product trees' server functions and the table's rules, as users' own statements: a component's change
// reaches every tree that uses its product, paths are matched as paths, a product never enters its own tree
// (through the functions or written directly), the rights and the company hold.
class tst_ProductTreeServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES (1, 501, "
            "'عدد تولید', 1),"
            " (2, 501, 'عدد تولید', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple)"
            " SELECT c, g, 'C' || g, 'کالا ' || g, 501 FROM generate_series(1, 2) c, generate_series(1, 20) "
            "g")));
        pAddUser(Planner, QStringLiteral("برنامه ریز"), Password, {1359, 1360, 1361, 1362, 1383});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {1359});
        pAddUser(Planner, QStringLiteral("برنامه ریز دو"), Password, {1359, 1360, 1361, 1362}, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_NewProductTree")));
        pAs(Planner);
    }

    // Q (1) and R (3) use P (2) by method 1; P's changes reach Q's and R's trees with P's own breakdown.
    void componentChangesReachEveryTree()
    {
        for (int product : {1, 2, 3})
            QCOMPARE(fRoot(product), QString());
        QCOMPARE(fAdd(2, 5, QStringLiteral("3")), QString());
        QCOMPARE(fAdd(1, 2, QStringLiteral("2"), 1), QString());
        QCOMPARE(fAdd(3, 2, QStringLiteral("1.5"), 1), QString());
        QCOMPARE(fNodes(5), QStringLiteral("1:3/0 2:3/0 3:3/0"));
        QCOMPARE(fAdd(2, 6, QStringLiteral("0.125"), 0, 10), QString());
        QCOMPARE(fNodes(6), QStringLiteral("1:0.125/10 2:0.125/10 3:0.125/10"));
        // A change of consumption and waste, then of the level's activity.
        QCOMPARE(fUserMessage(Update, {2, 2, 5, QVariant(), QStringLiteral("4.5"), 5, 0, 1}), QString());
        QCOMPARE(fNodes(5), QStringLiteral("1:4.5/5 2:4.5/5 3:4.5/5"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, "
                           "Active) VALUES (1, 9, '09', 'طرح', 1)")));
        QCOMPARE(fUserMessage(Update, {2, 2, 5, 9, QStringLiteral("4.5"), 5, 0, 1}), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DISTINCT coalesce(RNProject, 0)::text, ',') FROM "
                                  "Tbl_Por_NewProductTree WHERE RNObject IN (2, 5, 6) AND Parent <> 0 OR "
                                  "(RNObject = 2 AND Parent = 0)")),
            QStringLiteral("9"));
        QCOMPARE(fInconsistent(), QStringLiteral("0"));
        // The same component twice under one breakdown is refused.
        QVERIFY(!fAdd(2, 6, QStringLiteral("1")).isEmpty());
        // Removing a component removes it everywhere, with what is beneath it.
        QCOMPARE(fUserMessage(Update, {4, 2, 5, QVariant(), QStringLiteral("0"), 0, 0, 1}), QString());
        QCOMPARE(fNodes(5), QString());
        QCOMPARE(fNodes(6), QStringLiteral("1:0.125/10 2:0.125/10 3:0.125/10"));
        // Removing P's breakdown of method 1 leaves method 2 and takes P out of Q's and R's trees.
        QCOMPARE(fRoot(2, 2), QString());
        QCOMPARE(fAdd(2, 7, QStringLiteral("1"), 0, 0, 2), QString());
        QCOMPARE(fUserMessage(Update, {3, 2, 0, QVariant(), QStringLiteral("0"), 0, 0, 1}), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RNProduct || '/' || MethodsCode || '/' || RNObject, ' ' "
                                  "ORDER BY id) FROM Tbl_Por_NewProductTree")),
            QStringLiteral("1/1/1 3/1/3 2/2/2 2/0/7"));
        QCOMPARE(fInconsistent(), QStringLiteral("0"));
    }

    // The window's product list by filter and kind, and the components a breakdown may take: P (2) is in
    // Q's (1) tree by method 1 and holds 5; item 3 has two methods.
    void listsOfTheTreeWindow_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        const QString products = QStringLiteral("SELECT coalesce(string_agg(RecNo || '/' || MethodsCode, ' "
                                                "'), '') FROM dbo.Fun_Por_ProductList(1, ");
        const QString components = QStringLiteral(
            "SELECT count(*) || ':' || coalesce(string_agg(RecNo || '/' || Roots || '/' || Method, ' ') "
            "FILTER (WHERE RecNo IN (1, 2, 3, 5, 6)), '') FROM dbo.Fun_Por_ComponentList(1, ");
        QTest::newRow("every item") << QStringLiteral("SELECT count(*) FROM dbo.Fun_Por_ProductList(1, 1, 0)")
                                    << QStringLiteral("20");
        QTest::newRow("each method") << products + QStringLiteral("2, 0)")
                                     << QStringLiteral("1/1 2/1 3/1 3/2");
        QTest::newRow("goods only") << products + QStringLiteral("2, 1)")
                                    << QStringLiteral("1/1 2/1 3/1 3/2");
        QTest::newRow("services only") << products + QStringLiteral("2, 2)") << QString();
        QTest::newRow("no breakdown")
            << QStringLiteral("SELECT count(*) FROM dbo.Fun_Por_ProductList(1, 3, 0)")
            << QStringLiteral("17");
        QTest::newRow("item two levels down")
            << products + QStringLiteral("4, 0, 5, 1)") << QStringLiteral("1/1 2/1");
        QTest::newRow("sub-assembly") << products + QStringLiteral("4, 0, 2, 1)") << QStringLiteral("1/1");
        QTest::newRow("item of no tree") << products + QStringLiteral("4, 0, 9, 1)") << QString();
        // Not P itself, nor its component 5, nor Q whose tree holds P.
        QTest::newRow("components of P")
            << components + QStringLiteral("2, 1, 1)") << QStringLiteral("17:3/2/0 6/0/0");
        // Q may take 5 beside P (no cycle), not P again.
        QTest::newRow("components of Q")
            << components + QStringLiteral("1, 1, 1)") << QStringLiteral("18:3/2/0 5/0/0 6/0/0");
        QTest::newRow("components of 3")
            << components + QStringLiteral("3, 1, 2)") << QStringLiteral("19:1/1/1 2/1/1 5/0/0 6/0/0");
    }
    void listsOfTheTreeWindow()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        for (const auto &[product, method] : {std::pair{1, 1}, {2, 1}, {3, 1}, {3, 2}})
            QCOMPARE(fRoot(product, method), QString());
        QCOMPARE(fAdd(2, 5, QStringLiteral("3")), QString());
        QCOMPARE(fAdd(1, 2, QStringLiteral("2"), 1), QString());
        QString value;
        QCOMPARE(fUserMessage(query, {}, &value), QString());
        QCOMPARE(value, expected);
    }

    // Removing the component at 5_17 leaves 5_170, whose path merely starts with the same digits.
    void pathsAreMatchedAsPaths()
    {
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, "
                           "KindOfService, RNProduct, "
                           "MethodsCode, ConSumption) VALUES (1, 5, 0, '5', 1, 1, 1, 1, 0), (1, 17, 5, "
                           "'5_17', 2, 1, 1, 0, 1), "
                           "(1, 170, 5, '5_170', 3, 1, 1, 0, 1), (1, 171, 17, '5_17_171', 4, 1, 1, 0, 1), "
                           "(1, 1700, 170, '5_170_1700', 4, 1, 1, 0, 1);"
                           "SELECT dbo.ManageDuplicatePK(1, 'dbo', 'Tbl_Por_NewProductTree')")));
        pAs(Planner);
        QCOMPARE(fUserMessage(Update, {4, 1, 2, QVariant(), QStringLiteral("0"), 0, 0, 1}), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(patch, ' ' ORDER BY patch) FROM Tbl_Por_NewProductTree")),
                 QStringLiteral("5 5_170 5_170_1700"));
    }

    // A product never enters its own tree: directly, through a sub-assembly, or by a row written by hand.
    void cyclesAreRefused()
    {
        QCOMPARE(fRoot(1), QString());
        QCOMPARE(fRoot(2), QString());
        QCOMPARE(fAdd(1, 2, QStringLiteral("1"), 1), QString());
        const QString refusal = QStringLiteral("کالا نمی تواند زیر مجموعه خودش باشد");
        QCOMPARE(fAdd(1, 1, QStringLiteral("1"), 1), refusal);
        QCOMPARE(fAdd(2, 1, QStringLiteral("1"), 1), refusal);
        const QString root =
            fValue(QStringLiteral("SELECT id FROM Tbl_Por_NewProductTree WHERE RNObject = 2 AND Parent = 0"));
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, "
                                        "RNObject, KindOfService, RNProduct, ConSumption) VALUES (1, 900, ?, "
                                        "? || '_900', 2, 1, 2, 1)"),
                         {root, root}),
            refusal);
        QCOMPARE(fUserMessage(
                     QStringLiteral("UPDATE Tbl_Por_NewProductTree SET RNObject = 1 WHERE RNObject = 2 AND "
                                    "Parent <> 0")),
                 refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_NewProductTree")), QStringLiteral("3"));
    }

    // Two planners at once: while one puts 2 under 1, the other's putting 1 under 2 waits for it, then
    // sees the first's rows and is refused; neither tree ends with a cycle.
    void twoWritersCannotCloseACycle()
    {
        QCOMPARE(fRoot(1), QString());
        QCOMPARE(fRoot(2), QString());
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(fAdd(1, 2, QStringLiteral("1"), 1), QString());
        const QString outcome = fSecondSessionAfterWait(
            1, Planner, Password,
            QStringLiteral("SELECT dbo.SP_Por_UpdateNodeTree(1, 1, 2, 1, 1, NULL, NULL, 1, 0, 1, 1, 1,"
                           " Main.Fun_RecordVersion('por.tree', 1, ARRAY['2']))"),
            [&] { return main.commit(); });
        QVERIFY2(outcome.contains(QStringLiteral("کالا نمی تواند زیر مجموعه خودش باشد")),
                 qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_NewProductTree")), QStringLiteral("3"));
    }

    // A copy for another product names the receiving product in every copied row.
    void copyNamesTheReceivingProduct()
    {
        QCOMPARE(fRoot(2), QString());
        QCOMPARE(fAdd(2, 5, QStringLiteral("2")), QString());
        QCOMPARE(fRoot(5), QString());
        QCOMPARE(fAdd(5, 6, QStringLiteral("3")), QString());
        QCOMPARE(fUserMessage(Update, {2, 2, 5, QVariant(), QStringLiteral("2"), 0, 0, 1}), QString());
        QCOMPARE(fUserMessage(
                     QStringLiteral("WITH r AS (SELECT dbo.SP_Por_SaveProductBase(1, 8, 1, 1, NULL, NULL) "
                                    "AS id) SELECT dbo.SP_Por_AddNodeTree(r.id, 1, 8, 2, r.id::text, 1, 1) "
                                    "FROM r")),
                 QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RNObject || ':' || trim_scale(ConSumption), ' ' ORDER BY "
                     "patch) FROM Tbl_Por_NewProductTree WHERE RNProduct = 8")),
                 QStringLiteral("8:0 5:2"));
        QCOMPARE(fInconsistent(), QStringLiteral("0"));
        // A second root of the same product and method is refused.
        QVERIFY(!fRoot(8).isEmpty());
    }

    // Without the rights nothing is written, by the functions or directly; another company's trees are
    // neither seen nor reached.
    void rightsAndCompanyHold()
    {
        QCOMPARE(fRoot(1), QString());
        pAs(Viewer);
        QVERIFY(!fRoot(2).isEmpty());
        QVERIFY(!fAdd(1, 3, QStringLiteral("1")).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Tbl_Por_NewProductTree")).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_NewProductTree")), QStringLiteral("1"));
        QCOMPARE(fConnectAs(2, Planner, Password), QString());
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Por_NewProductTree"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("0"));
        QVERIFY(!fUserMessage(Base, {1, 3, QStringLiteral("x")}).isEmpty()); // company 1 named by company 2
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Por_NewProductTree")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_NewProductTree")), QStringLiteral("1"));
    }

    // A method whose data costing keeps for a station is changed by none of the tree's operations, as the
    // user's own call; the same product's other method still changes.
    void methodCostingUsesStays_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("component");
        QTest::newRow("add") << 1 << 6;
        QTest::newRow("change") << 2 << 5;
        QTest::newRow("delete all") << 3 << 5;
        QTest::newRow("delete") << 4 << 5;
    }
    void methodCostingUsesStays()
    {
        QFETCH(int, type);
        QFETCH(int, component);
        QCOMPARE(fRoot(2), QString());
        QCOMPARE(fRoot(2, 2), QString());
        QCOMPARE(fAdd(2, 5, QStringLiteral("3")), QString());
        QCOMPARE(fAdd(2, 5, QStringLiteral("3"), 0, 0, 2), QString());
        QVERIFY(fRun(QStringLiteral("INSERT INTO dbo.Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, "
                                    "RNStation, Stat, RNProduct, MethodCode) VALUES (1, 1, 1, 1, 1, 2, 1)")));
        const QString before = fNodes(5) + fNodes(6);
        QCOMPARE(fUserMessage(Update, {type, 2, component, QVariant(), QStringLiteral("4"), 0, 0, 1}),
                 QStringLiteral("از اطلاعات روش ساخت در عملیات بعدی استفاده شده!"));
        QCOMPARE(fNodes(5) + fNodes(6), before);
        QCOMPARE(fUserMessage(Update, {type, 2, component, QVariant(), QStringLiteral("4"), 0, 0, 2}),
                 QString());
        QVERIFY(fRun(QStringLiteral("DELETE FROM dbo.Tbl_Cos_DefineObjectStation")));
    }

    // A method's title, state and standard times, rewritten as the user's own call: stored as typed, empty
    // times as 0; without the right neither the function nor a direct write changes them; once costing
    // keeps the method for a station its times stay, though its title may change.
    void methodDataAndTimes()
    {
        // The method's root read now, with its version.
        const QString set = QStringLiteral(
            "SELECT dbo.SP_Por_UpdateProductBase(1, 2, 1, 1, ?, 0, ?::numeric[], ?, (SELECT"
            " Main.Fun_RecordVersion('por.method', 1, ARRAY[id::text]) FROM Tbl_Por_NewProductTree WHERE"
            " Company = 1 AND Parent = 0 AND RNObject = 2 AND KindOfService = 1 AND MethodsCode = 1))");
        const QString stored = QStringLiteral(
            "SELECT MethodsTitle || '|' || ProductStatus || '|' || trim_scale(Timewage) || ':' || "
            "trim_scale(TimewageMin) || ':' || trim_scale(TimewageSec) || '|' || trim_scale(TimeMachine) || ':' "
            "|| trim_scale(TimeMachineMin) || ':' || trim_scale(TimeMachineSec) FROM Tbl_Por_NewProductTree "
            "WHERE Parent = 0 AND RNObject = 2 AND MethodsCode = 1");
        QCOMPARE(fRoot(2), QString());
        QCOMPARE(fUserMessage(set, {0, QStringLiteral("{1,2,30,15,NULL,45}"), QStringLiteral("روش 'دستی'")}),
                 QString());
        QCOMPARE(fValue(stored), QStringLiteral("روش 'دستی'|0|1:30:0|2:15:45"));
        QCOMPARE(fUserMessage(set, {1, QStringLiteral("{-1,0,0,0,0,0}"), QStringLiteral("x")}),
                 QStringLiteral("زمان استاندارد تولید نمی تواند منفی باشد"));
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Por_UpdateProductBase(1, 2, 1, 9, 1, 0, '{}', 'x')"))
                     .isEmpty());
        pAs(Viewer);
        QVERIFY(!fUserMessage(set, {1, QStringLiteral("{9,9,9,9,9,9}"), QStringLiteral("x")}).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Por_NewProductTree SET Timewage = 9")).isEmpty());
        QCOMPARE(fValue(stored), QStringLiteral("روش 'دستی'|0|1:30:0|2:15:45"));
        pAs(Planner);
        QVERIFY(fRun(QStringLiteral("INSERT INTO dbo.Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, "
                                    "RNStation, Stat, RNProduct, MethodCode) VALUES (1, 1, 1, 1, 1, 2, 1)")));
        QCOMPARE(fUserMessage(set, {1, QStringLiteral("{3,2,30,15,0,45}"), QStringLiteral("x")}),
                 QStringLiteral("از اطلاعات روش ساخت در عملیات بعدی استفاده شده!"));
        QCOMPARE(fUserMessage(set, {1, QStringLiteral("{1,2,30,15,0,45}"), QStringLiteral("فعال")}), QString());
        QCOMPARE(fValue(stored), QStringLiteral("فعال|1|1:30:0|2:15:45"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM dbo.Tbl_Cos_DefineObjectStation")));
    }

    // The material breakdown tree as users' own statements: a header made with its first output item and
    // gone with its last, whoever deletes it; the rights, the percentage's bound and the company hold.
    void breakdownTreeRulesHold()
    {
        // The window's save, the stored header with its version as read now.
        const QString save = QStringLiteral(
            "SELECT dbo.SP_Por_SaveObjectTree(a.c, 7, 1, 'برش', true, NULL, a.o, a.r, a.i, 501, 501, "
            "Main.Fun_RecordVersion('por.breakdown', a.c, ARRAY[(SELECT h.RecNo::text FROM "
            "dbo.Tbl_Por_ObjectTree h "
            "WHERE h.Company = a.c AND h.RNObject = 7)])) FROM (SELECT ?::integer AS c, ?::integer AS o, "
            "?::numeric AS r, ?::boolean AS i) a");
        const QString headers = QStringLiteral("SELECT count(*) FROM dbo.Tbl_Por_ObjectTree");
        QCOMPARE(fUserMessage(save, {1, 8, QStringLiteral("2.5"), false}), QString());
        QCOMPARE(fUserMessage(save, {1, 9, QStringLiteral("37.5"), true}), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RNObject || ':' || trim_scale(RatioMaterial), ' ' ORDER "
                                  "BY RNObject) FROM dbo.Tbl_Por_DetailObjectTree")),
            QStringLiteral("8:2.5 9:37.5"));
        QVERIFY(!fUserMessage(save, {1, 10, QStringLiteral("100.5"), true}).isEmpty());
        QVERIFY(!fUserMessage(save, {1, 7, QStringLiteral("1"), false}).isEmpty()); // the item itself
        // Direct deletes: one of two keeps the header, the last takes it.
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM dbo.Tbl_Por_DetailObjectTree WHERE RNObject = 8")),
                 QString());
        QCOMPARE(fValue(headers), QStringLiteral("1"));
        // Another company's save and a row under another company's header are refused.
        QVERIFY(!fUserMessage(save, {2, 8, QStringLiteral("1"), false}).isEmpty());
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO dbo.Tbl_Por_ObjectTree (Company, RecNo, RNObject, MethodsCode) "
                                "VALUES (2, 900, 7, 1)")));
        QVERIFY(!fUserMessage(QStringLiteral("INSERT INTO dbo.Tbl_Por_DetailObjectTree (Company, RefRecNo, "
                                             "RNObject, RatioMaterial) VALUES (1, 900, 8, 1)"))
                     .isEmpty());
        pAs(Viewer);
        QVERIFY(!fUserMessage(save, {1, 10, QStringLiteral("1"), false}).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM dbo.Tbl_Por_DetailObjectTree")).isEmpty());
        pAs(Planner);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM dbo.Tbl_Por_DetailObjectTree")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Company::text, ',') FROM dbo.Tbl_Por_ObjectTree")),
                 QStringLiteral("2"));
    }
};

QTEST_MAIN(tst_ProductTreeServer)
#include "tst_producttreeserver.moc"
