#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "chart/Unit_Main_DetailStation.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Cos_MonthData.h"
#include "report/ReportEngine.h"

#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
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
        // The server holds the day and the shift once for a writer that skips the window.
        const QString direct = QStringLiteral(
            "INSERT INTO Tbl_Main_StationSpecifications (Company, FiscalYear, RNPeriod, RNStation, RNShift,"
            " ActivityBasisIndex, PeopleNumber) VALUES (1, '1403/01/01', 1, 10, ?, 0, 1)");
        QCOMPARE(fExecSQL(direct, {second}), saved);
        QVERIFY(!fExecSQL(direct, {1}));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_StationSpecifications WHERE RNShift <> 1")));
        pSaveRow(second, 1);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_StationSpecifications")),
                 saved ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(
            ScriptedResponder::shownTexts().contains(QStringLiteral("مجموع زمان شیفت از 24 بیشتر می باشد.")),
            !saved);
    }

    // The month window spreads a month's totals over its working days; kept, the day values give the
    // row's capacity, and the station stands in the list of stations with capacity rows.
    void monthWindowSpreadsAndKeeps()
    {
        // The three working days: two in the first month, one in the second.
        QVERIFY(run(QStringLiteral(
            "UPDATE Tbl_Cos_Calendar c SET Month = CASE WHEN n.k <= 2 THEN 1 ELSE 2 END, MonthNameFA ="
            " CASE WHEN n.k <= 2 THEN 'فروردین' ELSE 'اردیبهشت' END, Day = n.k, DayNameFA = 'شنبه',"
            " PersianDate = '1403/01/0' || n.k FROM (SELECT Id, row_number() OVER (ORDER BY Id) AS k"
            " FROM Tbl_Cos_Calendar WHERE RNPeriod = 1 AND coalesce(Holiday, 0) = 0) n WHERE c.Id = n.Id")));
        TForm_Main_DetailStation form;
        form.pSetPeriod(1);
        form.pSetStation(10, 0);
        form.AclNew->trigger();
        form.pSetShift(3);
        form.MyEdit_PeopleNumber->setText(QStringLiteral("2"));
        form.AclOk->trigger();
        QCOMPARE(form.ADO_List->recordCount(), 1);
        QCOMPARE(form.ADO_List->value(QStringLiteral("نام ایستگاه")).toString(), QStringLiteral("برش"));

        form.AclMonthData->trigger();
        QVERIFY(form.Form_MonthData);
        TForm_Cos_MonthData &month = *form.Form_MonthData;
        QCOMPARE(month.ADO_DayData->recordCount(), 3);
        QCOMPARE(month.ADO_MonthData->recordCount(), 2);
        QCOMPARE(month.CountOFDays, 3);
        QCOMPARE(month.CountOFHoliDays, 1);

        month.Radio_Month->setChecked(true);
        month.fEditor(QStringLiteral("PeopleNumber"))->setText(QStringLiteral("3"));
        month.fEditor(QStringLiteral("ShiftTime"))->setText(QStringLiteral("500"));
        month.fEditor(QStringLiteral("ShiftMissedTime"))->setText(QStringLiteral("30"));
        form.AclParam->trigger();
        QVERIFY(ScriptedResponder::shownTexts().contains(
            QStringLiteral("زمان شیفت بیشتر از زمان استاندارد شیفت است")));
        month.fEditor(QStringLiteral("ShiftTime"))->setText(QStringLiteral("480"));
        form.AclParam->trigger();
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("هیچ ماهی انتخاب نشده است")));
        month.DBLookupCombo_Month->setCurrentIndex(month.DBLookupCombo_Month->findData(1));
        form.AclParam->trigger();
        // 480 minutes and 30 lost over the month's two days; the useful time follows the edited columns.
        QVERIFY(month.ADO_DayData->locate({QStringLiteral("Day")}, {1}));
        QCOMPARE(month.ADO_DayData->asString(QStringLiteral("ShiftTime")), QStringLiteral("240.00"));
        QCOMPARE(month.ADO_DayData->asString(QStringLiteral("ShiftMissedTime")), QStringLiteral("15.00"));
        QCOMPARE(month.ADO_DayData->asString(QStringLiteral("FullTime")), QStringLiteral("225.00"));
        QVERIFY(month.ADO_MonthData->locate({QStringLiteral("Month")}, {2}));
        QCOMPARE(month.ADO_MonthData->asString(QStringLiteral("PeopleNumber")), QStringLiteral("2.000"));

        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.pMonthDataClosed();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(ShiftMissedTime::int || '/' || PeopleNumber, ' '"
                                          " ORDER BY RNCalendar) FROM Tbl_Main_StationSpecificationsDetail")),
                 QStringLiteral("15/3 15/3 0/2"));
        // Each day: people times the shift's 480 minutes less the day's lost time.
        QCOMPARE(fSqlValue(QStringLiteral("SELECT WagesCapcity::int FROM Tbl_Main_StationSpecifications")),
                 QString::number(3 * 465 * 2 + 2 * 480));
    }

    // The station is chosen after «جديد», as the window offers it: the saved row stays in the grid, shown
    // and current, and a second row joins it.
    void savedRowStaysShown()
    {
        TForm_Main_DetailStation form;
        form.pSetPeriod(1);
        for (int shift : {1, 3}) {
            form.AclNew->trigger();
            form.pSetStation(10, 0);
            form.pSetShift(shift);
            form.MyEdit_PeopleNumber->setText(QStringLiteral("1"));
            form.AclOk->trigger();
            QVERIFY(!form.fEditing());
            QCOMPARE(form.ADO_Rows->recordCount(), shift == 1 ? 1 : 2);
            QCOMPARE(form.ADO_Rows->value(QStringLiteral("RNShift")).toInt(), shift);
            QCOMPARE(form.MyEdit_ShiftName->text(), shift == 1 ? QStringLiteral("الف") : QStringLiteral("ج"));
        }
    }

    // The rows print through their template, Persian right to left with grouped minutes.
    void rowsPrint()
    {
        pSaveRow(1, 2);
        TForm_Main_DetailStation form;
        form.pSetPeriod(1);
        form.pSetStation(10, 0);
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Main_DetailStation"), &error), qPrintable(error));
        report.setDataSet(ReportDataSetFirst, form.ADO_Rows);
        QVERIFY(report.prepare() >= 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("rows.pdf"));
        QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        QVERIFY2(text.contains(fFoldedText(QStringLiteral("تعیین سطح ظرفیت مراکز"))) &&
                     text.contains(QStringLiteral("5,760")),
                 qPrintable(text));
    }

    // The station list answers a user only for the session's company, and refuses a kind it does not know.
    void stationListHoldsItsCompany()
    {
        pSaveRow(3, 1);
        UserRoles::pAddUser(31, QStringLiteral("کاربر ظرفیت"), QStringLiteral("Pass1234"));
        QVERIFY(UserRoles::fConnectAs(1, 31, QStringLiteral("Pass1234"), QStringLiteral("CapacityUser"))
                    .isEmpty());
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("CapacityUser")));
        const QString list = QStringLiteral(
            "SELECT count(*) FROM dbo.SP_Cos_StationInformationList(?, ?, 0, 1, '1403/01/01', false, false)");
        QVERIFY(q.prepare(list));
        q.addBindValue(1);
        q.addBindValue(1);
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toInt(), 1);
        for (const auto &[company, kind] : {std::pair{2, 1}, std::pair{1, 3}}) {
            QVERIFY(q.prepare(list));
            q.addBindValue(company);
            q.addBindValue(kind);
            QVERIFY(!q.exec());
        }
        q = QSqlQuery();
        QSqlDatabase::removeDatabase(QStringLiteral("CapacityUser"));
    }

    // Two saves in open transactions on two connections, of two stations (saves of one station wait for
    // each other): each gets the key of its own row.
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
                QStringLiteral("SELECT dbo.SP_Main_SaveStationSpecification(0, 1, '1403/01/01', 1, ?,"
                               " NULL, ?, 0, ?, 0, 0, 0)")));
            q.addBindValue(10 + i);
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
