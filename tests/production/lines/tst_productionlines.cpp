#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Engineer = 3; // lines, processes and machines
constexpr int Clerk = 4;    // new lines only

// A line's save (its key first), a stored one with its version as read now.
const QString SaveLine = QStringLiteral(
    "WITH k(r) AS (SELECT ?::integer) SELECT dbo.SP_Por_SaveProductionLine(1, k.r, ?, 0, ?::jsonb,"
    " Main.Fun_RecordVersion('por.line', 1, ARRAY[k.r::text])) FROM k");
const QString SaveProcess = QStringLiteral(
    "WITH k(r) AS (SELECT ?::integer) SELECT dbo.SP_Por_SaveActivityStandard(1, k.r, '', ?, 1, 1, NULL, 1,"
    " NULL, NULL, ?, ?::jsonb, Main.Fun_RecordVersion('por.process', 1, ARRAY[k.r::text])) FROM k");

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}

// The stations stored for a parent: "kind:priority:centre" in order.
QString fStations(int kind, const QString &parent)
{
    return fValue(
        QStringLiteral("SELECT string_agg(ParentKind || ':' || PriorityStation || ':' || RNCostCenter, ' ' "
                       "ORDER BY PriorityStation, RowID) FROM Tbl_Por_ProductionLineStation WHERE "
                       "ParentKind = ? AND RefDRecNo = ?"),
        {kind, parent});
}
} // namespace

// Production lines, processes and machines through their save functions and as users' own statements: a
// line's and a process's stations are kept apart even under equal keys, deletes leave no orphan rows, and
// the rights and the company hold.
class tst_ProductionLines : public QObject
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
            "'عدد تولید', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
            "(1, 1, 'C1', 'میز', 501);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active) "
            "VALUES "
            "(1, 8, '08', 'برش', 1), (1, 9, '09', 'رنگ', 1), (2, 8, '08', 'دیگر', 1)")));
        pAddUser(Engineer, QStringLiteral("مهندس"), Password,
                 {7252, 7253, 7254, 7255, 7256, 7257, 7258, 7259, 7220, 7260, 7261, 7262, 7263});
        pAddUser(Clerk, QStringLiteral("کارمند"), Password, {7256, 7257});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // A line and a process of the same key each keep their own stations; a line's save removes only its own
    // stations that left the list; deleting a process or a line takes its stations, products and activities.
    void stationsKeepTheirParent()
    {
        pAs(Engineer);
        QString line;
        QCOMPARE(fUserMessage(
                     SaveLine,
                     {0, QStringLiteral("خط یک"),
                      QStringLiteral("[{\"RNCostCenter\": 8, \"PriorityStation\": 1}, {\"RNCostCenter\": 9, "
                                     "\"PriorityStation\": 2}]")},
                     &line),
                 QString());
        // A process whose key is the line's, with a station, a product and an activity of its own.
        const QString process = line;
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES "
                "(1, 5, '05', 'مونتاژ', 1);"
                "INSERT INTO Tbl_Por_ProductionActivity (RecNo, Company, CodeActivity, NameActivity, "
                "RNObject, "
                "MethodsCode) VALUES (%1, 1, '1', 'فرایند', 1, 1);"
                "SELECT dbo.ManageDuplicatePK(1, 'dbo', 'Tbl_Por_ProductionActivity')")
                .arg(process.toInt())));
        pAs(Engineer);
        QCOMPARE(fUserMessage(SaveProcess,
                              {process, QStringLiteral("فرایند"), 1,
                               QStringLiteral("[{\"RNCostCenter\": 9, \"PriorityStation\": 1, \"Products\": "
                                              "[{\"ProductType\": 1, \"RNProduct\": 1}], \"Activities\": "
                                              "[{\"RNProject\": 5, \"Value\": 2, \"TimeProject\": \"00:30\"}]}]")}),
                 QString());
        pAs(Engineer);
        QCOMPARE(
            fUserMessage(SaveLine,
                         {line, QStringLiteral("خط یک"),
                          QStringLiteral("[{\"RNCostCenter\": 9, \"PriorityStation\": 1, \"RowID\": 0}]")}),
            QString());
        QCOMPARE(fStations(1, line), QStringLiteral("1:1:9"));
        QCOMPARE(fStations(2, process), QStringLiteral("2:1:9"));
        QCOMPARE(
            fUserMessage(QStringLiteral("DELETE FROM Tbl_Por_ProductionActivity WHERE RecNo = ?"), {process}),
            QString());
        QCOMPARE(fStations(2, process), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Por_StationProducts) + (SELECT count(*) "
                                  "FROM Tbl_Por_ProjectObjectStandard)")),
            QStringLiteral("0"));
        QCOMPARE(fStations(1, line), QStringLiteral("1:1:9"));
        QCOMPARE(
            fUserMessage(QStringLiteral("DELETE FROM Tbl_Por_DefineProductLine WHERE RowId = ?"), {line}),
            QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_ProductionLineStation")),
                 QStringLiteral("0"));
    }

    // The rights of each step, stations written directly, empty names, another company's cost centres.
    void rulesHoldForEveryWriter()
    {
        pAs(Clerk);
        QString line;
        QCOMPARE(fUserMessage(SaveLine, {0, QStringLiteral("خط دو"), QStringLiteral("[]")}, &line),
                 QString());
        const QString refused = QStringLiteral("شما مجوز انجام این عملیات را ندارید");
        QCOMPARE(fUserMessage(SaveLine, {line, QStringLiteral("خط دو"), QStringLiteral("[]")}), refused);
        QVERIFY(
            !fUserMessage(QStringLiteral("INSERT INTO Tbl_Por_ProductionLineStation (Company, ParentKind, "
                                         "RefDRecNo, RNCostCenter) VALUES (1, 1, ?, 8)"),
                          {line})
                 .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Tbl_Por_DefineProductLine")).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral(
                                  "INSERT INTO Tbl_Por_DefineMachine (Company, NameMachine) VALUES (1, 'x')"))
                     .isEmpty());
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT dbo.SP_Por_SaveActivityStandard(1, 0, '', 'x', 1, 1, NULL, 1, "
                                    "NULL, NULL, 1, '[]')")),
                 refused);
        pAs(Engineer);
        QVERIFY(!fUserMessage(SaveLine, {0, QStringLiteral("  "), QStringLiteral("[]")}).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral(
                                  "INSERT INTO Tbl_Por_DefineMachine (Company, NameMachine) VALUES (1, ' ')"))
                     .isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral(
                     "INSERT INTO Tbl_Por_DefineMachine (Company, NameMachine) VALUES (1, 'پرس')")),
                 QString());
        QVERIFY(
            !fUserMessage(
                 QStringLiteral("INSERT INTO Tbl_Por_DefineMachine (Company, NameMachine) VALUES (2, 'پرس')"))
                 .isEmpty());
        // A station must be one of the company's cost centres; another company is never named.
        QVERIFY(!fUserMessage(SaveLine,
                              {line, QStringLiteral("خط دو"), QStringLiteral("[{\"RNCostCenter\": 77}]")})
                     .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SaveProductionLine(2, 0, 'x', 0, '[]')"))
                     .isEmpty());
        // Closing a process needs its own right.
        const QString Stations = QStringLiteral("[{\"RNCostCenter\": 9, \"PriorityStation\": 1, \"Products\": [{\"ProductType\": 1, \"RNProduct\": 1}], \"Activities\": [{\"RNProject\": 5, \"Value\": 2, \"TimeProject\": \"00:30\"}]}]");
        QString process;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT dbo.SP_Por_SaveActivityStandard(1, 0, '', 'y', 1, 1, NULL, 1, "
                                    "NULL, NULL, 1, ?::jsonb)"),
                     {Stations}, &process),
                 QString());
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = 7263"),
            {Engineer}));
        pAs(Engineer);
        QCOMPARE(fUserMessage(
                     SaveProcess, {process, QStringLiteral("y"), 0, Stations}),
                 refused);
    }
};

QTEST_MAIN(tst_ProductionLines)
#include "tst_productionlines.moc"
