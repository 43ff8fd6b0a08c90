#include "TestDatabase.h"
#include "chart/Unit_Main_DetailStation.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}
} // namespace

class tst_Capacity : public QObject
{
    Q_OBJECT

    // A labour row of station 10 in period 1 with the shift and people given, through the window.
    void pSaveRow(int shift, int people)
    {
        TForm_Main_DetailStation form;
        form.pSetPeriod(1);
        form.pSetStation(10, 0);
        form.AclNew->trigger();
        form.pSetShift(shift);
        form.MyEdit_PeopleNumber->setText(QString::number(people));
        form.AclOk->trigger();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter)"
            " VALUES (1, 10, '001', 'برش')")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, Name, FiscalYear)"
                                   " VALUES (1, 1, 'دوره اول', '1403/01/01')")));
        // Three working days and a holiday.
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday) VALUES"
                                   " (1, 1, 0), (1, 1, 0), (1, 1, NULL), (1, 1, 1)")));
        // Shifts (start, end): 16 h, 9 h, 8 h and 8 h 15 min.
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineShiftWork (Company, RecNo, ShiftName, StartTime, StartTimeMin, "
            "EndTime,"
            " EndTimeMin, RENGSHIFT) VALUES (1, 1, 'الف', 6, 0, 22, 0, 960), (1, 2, 'ب', 8, 0, 17, 0, 540),"
            " (1, 3, 'ج', 8, 0, 16, 0, 480), (1, 4, 'د', 8, 0, 16, 15, 495)")));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_StationSpecifications")));
    }

    // Beside a 16-hour shift a second one must fit in the day, counted in minutes; the saved row's
    // capacity is people times shift minutes over the working days.
    void dayHoldsTwentyFourHours_data()
    {
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("saved");
        QTest::newRow("9 h") << 2 << false;
        QTest::newRow("8 h") << 3 << true;
        QTest::newRow("8 h 15 min") << 4 << false;
    }

    void dayHoldsTwentyFourHours()
    {
        QFETCH(int, second);
        QFETCH(bool, saved);
        pSaveRow(1, 2);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT WagesCapcity::int || ':' || (SELECT count(*) FROM"
                                          " Tbl_Main_StationSpecificationsDetail d WHERE d.RefId = s.Id)"
                                          " FROM Tbl_Main_StationSpecifications s")),
                 QStringLiteral("5760:3"));
        pSaveRow(second, 1);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_StationSpecifications")),
                 saved ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(
            ScriptedResponder::shownTexts().contains(QStringLiteral("مجموع زمان شیفت از 24 بیشتر می باشد.")),
            !saved);
    }

    // Two saves in open transactions on two connections: each gets the key of its own row.
    void concurrentSavesGetDistinctKeys()
    {
        QSqlDatabase other = QSqlDatabase::cloneDatabase(fDatabaseFor({}), QStringLiteral("CapacitySecond"));
        QVERIFY(other.open());
        QList<QSqlDatabase> connections{fDatabaseFor({}), other};
        QList<int> keys;
        for (QSqlDatabase &db : connections)
            QVERIFY(db.transaction());
        for (int i = 0; i < 2; ++i) {
            QSqlQuery q(connections[i]);
            QVERIFY(q.prepare(
                QStringLiteral("SELECT dbo.SP_Main_SaveStationSpecification(0, 1, '1403/01/01', 1, 10,"
                               " NULL, ?, 0, ?, 0, 0, 0)")));
            q.addBindValue(i + 1);
            q.addBindValue(i + 1);
            QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
            keys << q.value(0).toInt();
        }
        for (QSqlDatabase &db : connections)
            QVERIFY(db.commit());
        other.close();
        QVERIFY(keys[0] != keys[1]);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(
                fSqlValue(QStringLiteral("SELECT RNShift FROM Tbl_Main_StationSpecifications WHERE Id = ?"),
                          {keys[i]}),
                QString::number(i + 1));
    }
};

QTEST_MAIN(tst_Capacity)
#include "tst_capacity.moc"
