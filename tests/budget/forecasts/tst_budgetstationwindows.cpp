#include "TemplatePdf.h"
#include "TestDatabase.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forecasts/Unit_Bud_DetailStation.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Cos_MonthData.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString value(const QString &sql, const QVariantList &values = {})
{
    return fSqlValue(sql, values);
}
} // namespace

// The station base data window as a planner uses it: a manpower shift saved with its days and capacity, the
// server's refusal shown, and one day's lost hours reworked in the day window: 3 people on an 8-hour shift
// over 20 days, 2 hours lost on one day, 474 hours.
class tst_BudgetStationWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = QStringLiteral("1405/01/01");
        QVERIFY(fExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate, "
            "IsActive, Parent) VALUES (1, 1, '1405/01/01', 'فروردین', '1405/01/01', '1405/01/31', 1, 0);"
            "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, MonthNameFA, Day, DayNameFA, "
            "PersianDate) SELECT 1, 1, CASE WHEN d > 20 THEN 1 ELSE 0 END, 1, 'فروردین', d, 'روز', "
            "'1405/01/' "
            "|| lpad(d::text, 2, '0') FROM generate_series(1, 31) d;"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES "
            "(1, 1, '01', 'تولید');"
            "INSERT INTO Tbl_Main_DefineShiftWork (Company, RecNo, ShiftName, StartTime, StartTimeMin, "
            "EndTime, "
            "EndTimeMin, RENGSHIFT) VALUES (1, 1, 'صبح', 8, 0, 16, 0, 480)")));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void shiftAndDays()
    {
        TForm_Bud_DetailStation form;
        form.show();
        QCOMPARE(form.Label_Period->text(), QStringLiteral("فروردین"));
        form.pSetStation(1, QStringLiteral("01 تولید"), 0);
        // Neither people nor machine hours: the server's message.
        form.AclNew->trigger();
        form.pSetShift(1);
        QCOMPARE(form.MyEdit_ShiftHours->text(), QStringLiteral("8"));
        form.AclOk->trigger();
        QVERIFY(ScriptedResponder::shownTexts().join(u'|').contains(
            QStringLiteral("زمان کار ماشین یا تعداد نیروی انسانی")));
        QVERIFY(form.fEditing());
        form.MyEdit_PeopleNumber->setText(QStringLiteral("3"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(form.ADO_Rows->recordCount(), 1);
        QCOMPARE(form.ADO_Rows->value(QStringLiteral("WagesCapcity")).toDouble(), 480.0);

        form.pOpenDays();
        QVERIFY(form.fDayWindow());
        TForm_Cos_MonthData &days = *form.fDayWindow();
        QCOMPARE(days.ADO_DayData->recordCount(), 20);
        QVERIFY(fExecSQL(QStringLiteral("UPDATE %1 SET ShiftMissedTime = 2 WHERE Day = 5")
                             .arg(TForm_Cos_MonthData::fTableName())));
        days.vUpdated = true;
        // A lost time above the time typed (none: 0) is refused at every level.
        days.Radio_Day->setChecked(true);
        days.fEditor(QStringLiteral("PeopleNumber"))->setText(QStringLiteral("3"));
        days.fEditor(QStringLiteral("ShiftMissedTime"))->setText(QStringLiteral("3"));
        QVERIFY(!form.fApplyDays());
        QVERIFY(ScriptedResponder::shownTexts().contains(
            QStringLiteral("زمان تلف شده نمی تواند از زمان شیفت بیشتر باشد.")));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.pDaysClosed();
        QCOMPARE(value(QStringLiteral("SELECT trim_scale(WagesCapcity) FROM Tbl_Bud_StationSpecifications")),
                 QStringLiteral("474"));

        // The saved stations' tab lists the station with its capacity; choosing it there opens its shifts.
        form.pSetStation(0, QString(), 0);
        QCOMPARE(form.ADO_Rows->recordCount(), 0);
        form.PageControl->setCurrentIndex(1);
        QCOMPARE(form.ADO_Stations->recordCount(), 1);
        QCOMPARE(form.ADO_Stations->value(QStringLiteral("NameCostCenter")).toString(),
                 QStringLiteral("تولید"));
        QCOMPARE(form.ADO_Stations->value(QStringLiteral("WagesCapcity")).toDouble(), 474.0);
        form.pChooseListedStation();
        QCOMPARE(form.PageControl->currentIndex(), 0);
        QCOMPARE(form.ADO_Rows->recordCount(), 1);
        QCOMPARE(form.Label_Station->text(), QStringLiteral("01 تولید"));
        // The shifts printed through the station capacity's template: the shift and its capacity.
        QVERIFY(form.findChild<QAction *>(QStringLiteral("AclPrintPreview")));
        const QString text = fTemplatePdfText(QStringLiteral("Rep_Main_DetailStation"), *form.ADO_Rows);
        QVERIFY2(!text.startsWith(u'!'), qPrintable(text));
        for (const QString &one :
             {form.ADO_Rows->value(QStringLiteral("ShiftName")).toString(), QStringLiteral("474")})
            QVERIFY2(text.contains(fFoldedText(one)), qPrintable(one + u'\n' + text));
    }
};

QTEST_MAIN(tst_BudgetStationWindows)
#include "tst_budgetstationwindows.moc"
