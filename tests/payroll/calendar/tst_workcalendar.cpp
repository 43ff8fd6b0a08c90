#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_DM_SalaryFee.h"
#include "Unit_Fee_Module.h"
#include "UserRoles.h"
#include "calendar/Unit_Fee_DefineVacation.h"
#include "calendar/Unit_Fee_LeaveBalances.h"
#include "calendar/Unit_Fee_WorkCalendar.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

// A payroll officer's work calendars and leave types, the windows run as the officer's own role: a year's
// months computed from the type's software calendar and saved, one calendar a type and year, a calendar
// reckoned with kept as it is; leave types with their ceilings and carry-over, their code following their
// kind, a used one neither changed nor deleted. The server's rules are tried by direct writes too.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 5; // calendars and leave types, company 1
constexpr int Clerk = 6;   // sees them, changes nothing

QString value(const QString &sql, const QVariantList &values = {})
{
    return UserRoles::fValue(sql, values);
}

// Esfand's length in a solar year as ICU's Persian calendar gives it.
int icuEsfand(int year)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> persian(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("fa_IR@calendar=persian"), status));
    persian->clear();
    persian->set(year, 11, 1);
    return persian->getActualMaximum(UCAL_DAY_OF_MONTH, status);
}
} // namespace

class tst_WorkCalendar : public QObject
{
    Q_OBJECT

    void pAs(int user)
    {
        QCOMPARE(UserRoles::fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pRegisterPrintHooks();
        Session.CompanyCode = 1;
        Session.FiscalYearName = QStringLiteral("1403");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (2, 'دو') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'قراردادی'), (1, 2, 'رسمی'), (2, 1, 'دیگری')")));
        UserRoles::pAddUser(Officer, QStringLiteral("کارگزین"), Password,
                            {609, 613, 614, 615, 616, 645, 646, 647, 648});
        UserRoles::pAddUser(Clerk, QStringLiteral("بیننده"), Password, {609, 613, 645});
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        UserRoles::pRestoreInstallation();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        pAs(Officer);
    }

    // A month's time is the daily time over its working days; Esfand's proposed length is the solar
    // calendar's, as ICU has it.
    void monthTimes()
    {
        const TWorkTime month = fMonthWorkTime({8, 30}, 25);
        QCOMPARE(month.hours, 212);
        QCOMPARE(month.minutes, 30);
        QCOMPARE(fMonthWorkTime({8, 30}, 0).fMinutes(), 0);
        for (int year = 1370; year <= 1430; ++year)
            QCOMPARE(fDefaultMonthDays(year, 12), icuEsfand(year));
        QCOMPARE(fDefaultMonthDays(1403, 1), 31);
        QCOMPARE(fDefaultMonthDays(1403, 7), 30);
    }

    // A calendar typed with its daily time and saved without opening the month table: the type's software
    // calendar is made, each month gets the daily time over its working days and the year their sum; a
    // month of holidays only has no time. A second calendar of the year is refused; other years listed
    // only with the filter ticked.
    void calendarSaved()
    {
        DM_SalaryFee().CADO_DefineEmployeeType();
        QVERIFY(
            DM_SalaryFee().ADO_DefineEmployeeType.locate(QStringList{QStringLiteral("EmployeeCode")}, {1}));
        TForm_Fee_WorkCalendar form;
        QCOMPARE(form.V_EmployeeCode, 1);
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(form.MyEdit_YearNumber->text(), QStringLiteral("1403"));
        QCOMPARE(form.Form_CalculateWorkCalendar->fDays(12), 30);
        form.MyEdit_Hour->setText(QStringLiteral("8"));
        form.MyEdit_Minute->setText(QStringLiteral("30"));
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(fShownMessages().join(u'|')));
        const QString working = value(QStringLiteral(
            "SELECT string_agg(n::text, ',' ORDER BY Month) FROM (SELECT Month, count(*) FILTER (WHERE "
            "Holiday = "
            "0) AS n FROM Tbl_Main_Calender WHERE Company = 1 AND EmployeeCode = 1 AND Year = 1403 GROUP BY "
            "Month) d"));
        QCOMPARE(working.split(u',').size(), 12);
        int total = 0;
        QStringList expected;
        for (const QString &days : working.split(u',')) {
            const TWorkTime t = fMonthWorkTime({8, 30}, days.toInt());
            expected << QStringLiteral("%1:%2").arg(t.hours).arg(t.minutes);
            total += t.fMinutes();
        }
        QCOMPARE(
            value(QStringLiteral("SELECT concat_ws(',', Hour1 || ':' || Minute1, Hour2 || ':' || Minute2, "
                                 "Hour3 || ':' || Minute3, Hour4 || ':' || Minute4, Hour5 || ':' || Minute5, "
                                 "Hour6 || ':' || Minute6, Hour7 || ':' || Minute7, Hour8 || ':' || Minute8, "
                                 "Hour9 || ':' || Minute9, Hour10 || ':' || Minute10, Hour11 || ':' || "
                                 "Minute11, Hour12 || ':' || Minute12) FROM Tbl_Fee_DefineWorkCalendar WHERE "
                                 "Company = 1 AND EmployeeCode = 1 AND Year = 1403")),
            expected.join(u','));
        QCOMPARE(
            value(QStringLiteral("SELECT TotalHour * 60 + TotalMinute || '/' || Day12 || '/' || Hour FROM "
                                 "Tbl_Fee_DefineWorkCalendar WHERE Company = 1 AND EmployeeCode = 1")),
            QStringLiteral("%1/30/8").arg(total));

        // Farvardin all holidays: its month has no time once computed again.
        QVERIFY(
            UserRoles::fRun(QStringLiteral("UPDATE Tbl_Main_Calender SET Holiday = 1 WHERE Company = 1 AND "
                                           "EmployeeCode = 1 AND Year = 1403 AND Month = 1")));
        form.AclEdit->trigger();
        form.AclCalculateWorkCalendar->trigger();
        QCOMPARE(form.Form_CalculateWorkCalendar->fMonth(1).fMinutes(), 0);
        form.AclOk->trigger();
        QCOMPARE(value(QStringLiteral("SELECT Hour1 || ':' || Minute1 FROM Tbl_Fee_DefineWorkCalendar WHERE "
                                      "Company = 1 AND EmployeeCode = 1")),
                 QStringLiteral("0:0"));

        ScriptedResponder::clear();
        form.AclNew->trigger();
        form.MyEdit_Hour->setText(QStringLiteral("7"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().value(0),
                 QStringLiteral("برای سال 1403 با نوع استخدامی قراردادی قبلاً تقویم کاری محاسبه شده است."));
        form.AclUndo->trigger();
        // Another year, listed only with every year shown.
        QVERIFY(
            UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Fee_DefineWorkCalendar (Company, EmployeeCode, "
                                           "Year, Hour, Minute) VALUES (1, 1, 1395, 8, 0)")));
        form.pOpenList();
        QCOMPARE(form.ADO_DefineWorkCalendar->recordCount(), 1);
        form.CheckBox_Filter->setChecked(true);
        QCOMPARE(form.ADO_DefineWorkCalendar->recordCount(), 2);
        // Before a fiscal year is chosen the list holds no year but reads without an error.
        const QString start = Session.FiscalYearStart, end = Session.FiscalYearEnd;
        Session.FiscalYearStart.clear();
        Session.FiscalYearEnd.clear();
        QVERIFY(DM_SalaryFee().CADO_DefineWorkCalendar(1, false));
        QCOMPARE(DM_SalaryFee().ADO_DefineWorkCalendar.recordCount(), 0);
        Session.FiscalYearStart = start;
        Session.FiscalYearEnd = end;
    }

    // The server's rules for every writer: rights, one calendar a type and year, another company's type
    // refused; a calendar reckoned with keeps its year, daily time and reckoned months and is not deleted,
    // while an unreckoned month's length may change.
    void calendarRules()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_DefineWorkCalendar; INSERT INTO Tbl_Fee_DefineWorkCalendar (Company, "
            "EmployeeCode, Year, Hour, Minute, Day3, Day4) VALUES (1, 2, 1403, 8, 0, 31, 31)")));
        const struct
        {
            int user;
            const char *sql;
            bool refused;
        } attempts[] = {
            {Clerk, "UPDATE Tbl_Fee_DefineWorkCalendar SET Hour = 9 WHERE EmployeeCode = 2", true},
            {Clerk,
             "INSERT INTO Tbl_Fee_DefineWorkCalendar (Company, EmployeeCode, Year, Hour) VALUES (1, 1, 1404, "
             "8)",
             true},
            {Officer,
             "INSERT INTO Tbl_Fee_DefineWorkCalendar (Company, EmployeeCode, Year, Hour) VALUES (1, 2, 1403, "
             "8)",
             true},
            {Officer,
             "INSERT INTO Tbl_Fee_DefineWorkCalendar (Company, EmployeeCode, Year, Hour) VALUES (2, 1, 1403, "
             "8)",
             true},
            {Officer,
             "INSERT INTO Tbl_Fee_DefineWorkCalendar (Company, EmployeeCode, Year, Hour) VALUES (1, 9, 1403, "
             "8)",
             true},
            {Officer,
             "INSERT INTO Tbl_Fee_DefineWorkCalendar (Company, EmployeeCode, Year) VALUES (1, 1, 1404)",
             true},
            {Officer, "UPDATE Tbl_Fee_DefineWorkCalendar SET Hour = 25 WHERE EmployeeCode = 2", true},
            {Officer, "UPDATE Tbl_Fee_DefineWorkCalendar SET Year = 1300 WHERE EmployeeCode = 2", true},
            {Officer, "UPDATE Tbl_Fee_DefineWorkCalendar SET Minute = 15 WHERE EmployeeCode = 2", false},
        };
        for (const auto &a : attempts) {
            pAs(a.user);
            QCOMPARE(UserRoles::fUserMessage(QLatin1String(a.sql)).isEmpty(), !a.refused);
        }
        // Reckoned: a payslip of the type in Khordad 1403.
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, "
                           "OrderCode, EmployeeCode) VALUES (1, '100', 1403, 3, 0, 2)")));
        pAs(Officer);
        for (const char *sql : {"UPDATE Tbl_Fee_DefineWorkCalendar SET Hour = 7 WHERE EmployeeCode = 2",
                                "UPDATE Tbl_Fee_DefineWorkCalendar SET Year = 1402 WHERE EmployeeCode = 2",
                                "UPDATE Tbl_Fee_DefineWorkCalendar SET Day3 = 30 WHERE EmployeeCode = 2",
                                "DELETE FROM Tbl_Fee_DefineWorkCalendar WHERE EmployeeCode = 2"})
            QCOMPARE(UserRoles::fUserMessage(QLatin1String(sql)),
                     QStringLiteral("با تقویم انتخابی کارکرد محاسبه شده است."));
        QCOMPARE(UserRoles::fUserMessage(QStringLiteral(
                     "UPDATE Tbl_Fee_DefineWorkCalendar SET Day4 = 30 WHERE EmployeeCode = 2")),
                 QString());
        // The window keeps the reckoned month's days closed and the daily time read-only.
        DM_SalaryFee().CADO_DefineEmployeeType();
        QVERIFY(
            DM_SalaryFee().ADO_DefineEmployeeType.locate(QStringList{QStringLiteral("EmployeeCode")}, {2}));
        TForm_Fee_WorkCalendar form;
        form.AclEdit->trigger();
        QVERIFY(form.V_IsUse);
        QVERIFY(form.MyEdit_Hour->isReadOnly());
        form.AclCalculateWorkCalendar->trigger();
        QTableWidget *grid = form.Form_CalculateWorkCalendar->StringGrid_Month;
        QVERIFY(!(grid->item(2, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(grid->item(3, 0)->flags() & Qt::ItemIsEditable);
        form.AclUndo->trigger();
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("با تقویم انتخابی کارکرد محاسبه شده است.")});
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthFee")));
    }

    // Leave types from the window: the ceiling and carry-over checks, one a kind for each type, the same
    // kind for another type sharing its code and column; a kind changed before use takes the kind's code.
    void leaveTypes()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_DefineVacation")));
        TForm_Fee_DefineVacation form;
        const auto enter = [&](int type, int kind, const QString &days, const QString &hours, bool fixed,
                               const QString &carried = {}) {
            ScriptedResponder::clear();
            form.AclNew->trigger();
            form.ComboBox_Employee->setCurrentIndex(form.ComboBox_Employee->findData(type));
            form.ComboBox_TypeVacation->setCurrentIndex(kind);
            form.MyEdit_DayMonth->setText(days);
            form.MyEdit_HourMonth->setText(hours);
            (fixed ? form.RadioButton_Static : form.RadioButton_Dynamic)->setChecked(true);
            form.MyEdit_DayT->setText(carried);
            form.AclOk->trigger();
            const QStringList shown = fShownMessages();
            if (form.fEditing()) form.AclUndo->trigger();
            return shown.value(0);
        };
        QCOMPARE(enter(1, 0, QStringLiteral("0"), QStringLiteral("0"), true),
                 QStringLiteral("سقف مرخصی در ماه را وارد کنید ."));
        QCOMPARE(enter(1, 0, QStringLiteral("32"), QString(), true),
                 QStringLiteral("تعداد روز برای سقف مرخصی در ماه نامعتبر می باشد ."));
        QCOMPARE(enter(1, 0, QString(), QStringLiteral("4"), false),
                 QStringLiteral("مقدار مرخصی قابل انتقال را وارد کنید ."));
        QCOMPARE(enter(1, 0, QString(), QStringLiteral("4"), true), QString());
        QCOMPARE(enter(1, 0, QStringLiteral("2"), QString(), true),
                 QStringLiteral("نوع مرخصی استحقاقي قبلاً تعریف شده است ."));
        QCOMPARE(enter(2, 0, QStringLiteral("2"), QString(), false, QStringLiteral("9")), QString());
        QCOMPARE(enter(2, 2, QStringLiteral("3"), QString(), true), QString());
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(concat_ws(':', EmployeeCode, CodeVacation, LatinVacation, "
                     "FarsiVacation, DayMonth, HourMonth, Transfer, DayT), ',' ORDER BY "
                     "EmployeeCode, TypeVacation) FROM Tbl_Fee_DefineVacation")),
                 QStringLiteral("1:1:V1:مرخصی استحقاقي:0:4:1:0,2:1:V1:مرخصی استحقاقي:2:0:0:9,"
                                "2:3:V3:مرخصی بدون حقوق:3:0:1:0"));
        // The unpaid leave of type 2 becomes sick leave: its code and column are sick leave's.
        QVERIFY(form.dataSet()->locate(QStringList{QStringLiteral("LatinVacation")}, {QStringLiteral("V3")}));
        form.AclEdit->trigger();
        form.ComboBox_TypeVacation->setCurrentIndex(1);
        form.AclOk->trigger();
        QCOMPARE(
            value(QStringLiteral("SELECT concat_ws(':', CodeVacation, LatinVacation, FarsiVacation) FROM "
                                 "Tbl_Fee_DefineVacation WHERE EmployeeCode = 2 AND TypeVacation = 1")),
            QStringLiteral("2:V2:مرخصی استعلاجي"));
        // The work record reads the leave column as no leave where none is stored.
        QCOMPARE(value(QStringLiteral("SELECT Initial #>> '{}' FROM dbo.Fun_Fee_ItemColumns(1, 'MonthInfo') "
                                      "WHERE ItemName = 'V2'")),
                 QStringLiteral("00 : 00 : 00"));
    }

    // A leave type whose leave is in a work record of its type is neither changed nor deleted, for every
    // writer; its code cannot be forged apart from its kind; the type's other leave types stay free.
    void leaveTypeInUse()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_DefineVacation; DELETE FROM "
                                               "Tbl_Fee_MonthInfoItems; DELETE FROM Tbl_Fee_MonthInfo;"
                                               "INSERT INTO Tbl_Fee_DefineVacation (Company, EmployeeCode, "
                                               "TypeVacation, CodeVacation, LatinVacation, "
                                               "FarsiVacation, DayMonth) VALUES (1, 1, 0, 1, 'V1', '-', 2), "
                                               "(1, 2, 0, 1, 'V1', '-', 2), (1, 1, 1, 2, "
                                               "'V2', '-', 3);"
                                               "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, "
                                               "Month, EmployeeCode) VALUES (1, '100', 1403, 2, 1);"
                                               "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, "
                                               "Year, Month, ItemName, TextValue) VALUES "
                                               "(1, '100', 1403, 2, 'V1', '01 : 04 : 00')")));
        pAs(Officer);
        const struct
        {
            const char *sql;
            const char *message; // empty: goes through
        } attempts[] = {
            {"UPDATE Tbl_Fee_DefineVacation SET DayMonth = 5 WHERE EmployeeCode = 1 AND TypeVacation = 0",
             "از این نوع مرخصی در مراحل بعدی استفاده شده است"},
            {"DELETE FROM Tbl_Fee_DefineVacation WHERE EmployeeCode = 1 AND TypeVacation = 0",
             "از این نوع مرخصی در مراحل بعدی استفاده شده است و قابل حذف نمی باشد"},
            // Type 2's entitled leave: not used by its own type's work, so it may change; but the
            // code is the company's, so it is not deleted.
            {"UPDATE Tbl_Fee_DefineVacation SET DayMonth = 5 WHERE EmployeeCode = 2 AND TypeVacation = 0",
             ""},
            {"DELETE FROM Tbl_Fee_DefineVacation WHERE EmployeeCode = 2 AND TypeVacation = 0",
             "از این نوع مرخصی در مراحل بعدی استفاده شده است و قابل حذف نمی باشد"},
            {"UPDATE Tbl_Fee_DefineVacation SET CodeVacation = 3, LatinVacation = 'V3' WHERE EmployeeCode = "
             "1 AND "
             "TypeVacation = 1",
             ""},
        };
        for (const auto &a : attempts)
            QCOMPARE(UserRoles::fUserMessage(QLatin1String(a.sql)), QString::fromUtf8(a.message));
        QCOMPARE(
            value(QStringLiteral("SELECT CodeVacation || LatinVacation FROM Tbl_Fee_DefineVacation WHERE "
                                 "EmployeeCode = 1 AND TypeVacation = 1")),
            QStringLiteral("2V2"));
        pAs(Clerk);
        QVERIFY(
            !UserRoles::fUserMessage(QStringLiteral("UPDATE Tbl_Fee_DefineVacation SET DayMonth = 4 WHERE "
                                                    "EmployeeCode = 1 AND TypeVacation = 1"))
                 .isEmpty());
        pAs(Officer);
        TForm_Fee_DefineVacation form;
        QVERIFY(form.dataSet()->locate(QStringList{QStringLiteral("EmployeeCode")}, {1}));
        ScriptedResponder::clear();
        form.AclEdit->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("از این نوع مرخصی در مراحل بعدی استفاده شده است")});
        // No leave in the record: free again.
        QVERIFY(
            UserRoles::fRun(QStringLiteral("UPDATE Tbl_Fee_MonthInfoItems SET TextValue = '00 : 00 : 00'")));
        QCOMPARE(
            UserRoles::fUserMessage(QStringLiteral("UPDATE Tbl_Fee_DefineVacation SET DayMonth = 6 WHERE "
                                                   "EmployeeCode = 1 AND TypeVacation = 0")),
            QString());
    }

    // The leave balance rebuilt by the server equals a plain month-by-month reckoning of the same records:
    // earned by days worked, taken, bought back, carried from the opening leave; written onto each work
    // record and payslip and printed on the card. The service-year card adds and pays its days; a person
    // refused (no calendar for a month's type, or no such person) leaves the others' balances done.
    void leaveBalance()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_DefineVacation; DELETE FROM Tbl_Fee_DefineWorkCalendar; DELETE FROM "
            "Tbl_Fee_MonthInfoItems; DELETE FROM Tbl_Fee_MonthInfo; DELETE FROM Tbl_Fee_MonthFee;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "Active) "
            "VALUES (1, 701, '00701', 'سارا', 'کریمی', 1), (1, 702, '00702', 'نادر', 'امینی', 1);"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, WorkStart, ActivePersonel, "
            "DVacation, HVacation, Years) VALUES (1, '100', 701, '1400/01/01', 0, 1, 2, 100), (1, '200', "
            "702, "
            "'1400/01/01', 0, 0, 0, 30);"
            "INSERT INTO Tbl_Fee_DefineWorkCalendar (Company, EmployeeCode, Year, Hour, Minute, Day1, Day2, "
            "Day3) "
            "VALUES (1, 1, 1403, 8, 0, 31, 31, 31);"
            "INSERT INTO Tbl_Fee_DefineVacation (Company, EmployeeCode, TypeVacation, CodeVacation, "
            "LatinVacation, "
            "FarsiVacation, DayMonth, HourMonth) VALUES (1, 1, 0, 1, 'V1', '-', 2, 4);"
            "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode) VALUES "
            "(1, '100', 1403, 1, 1), (1, '100', 1403, 2, 1), (1, '100', 1403, 3, 1), (1, '200', 1403, 1, 2);"
            "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount, "
            "TextValue) "
            "VALUES (1, '100', 1403, 1, 'P100', 31, NULL), (1, '100', 1403, 2, 'P100', 10, NULL), "
            "(1, '100', 1403, 2, 'P104', 5, NULL), (1, '100', 1403, 2, 'V1', NULL, '01 : 02 : 30'), "
            "(1, '100', 1403, 3, 'P100', 31, NULL);"
            "INSERT INTO Tbl_Fee_BuyVacation (Company, PersonelCode, Year, Month, IndexKind, BuyVacation) "
            "VALUES "
            "(1, '100', 1403, 3, 1, 1), (1, '100', 1403, 3, 0, 4);"
            "INSERT INTO Tbl_Fee_BuyYears (Company, PersonelCode, Year, Month, IndexKind, BuyYears) VALUES "
            "(1, '100', 1403, 1, 0, 2.5), (1, '100', 1403, 3, 2, 10);"
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, EmployeeCode) "
            "VALUES "
            "(1, '100', 1403, 3, 0, 1)")));
        // The reckoning by hand: a day of 480 minutes, a ceiling of 2 days 4 hours (1200) a month of 31 days.
        const struct
        {
            int worked, taken, bought;
        } months[] = {{31, 0, 0}, {15, 480 + 120 + 30, 0}, {31, 0, 480}};
        QList<int> expected{480 + 120};
        for (const auto &m : months)
            expected << expected.last() + 1200 * m.worked / 31 - m.taken - m.bought;

        pAs(Officer);
        ScriptedResponder::clear();
        QVERIFY(
            !pRefreshRemains(nullptr, {QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("999")}));
        const QString told = fShownMessages().join(u'\n');
        QVERIFY2(
            told.contains(QStringLiteral("پرسنل 200: برای سال 1403 با نوع استخدامی رسمی تقویم کاری تعریف "
                                         "نشده است.")),
            qPrintable(told));
        QVERIFY(told.contains(QStringLiteral("پرسنل 999:")));
        QStringList remains;
        for (int r : expected)
            remains << QString::number(r);
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Remain::text, ',' ORDER BY Year, Month) FROM "
                                      "Tbl_Fee_TempVactory WHERE PersonelCode = '100'")),
                 remains.join(u','));
        // 2470 minutes: 5 days, 1 hour and 10 minutes.
        QCOMPARE(expected.last(), 2470);
        QCOMPARE(value(QStringLiteral(
                     "SELECT (SELECT TextValue FROM Tbl_Fee_MonthInfoItems WHERE PersonelCode = "
                     "'100' AND Month = 3 AND ItemName = 'P124') || '|' || (SELECT TextValue FROM "
                     "Tbl_Fee_MonthFeeItems WHERE PersonelCode = '100' AND Month = 3 AND ItemName "
                     "= 'P124')")),
                 QStringLiteral("5 : 1 : 10|5 : 1 : 10"));
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(Remain::text, ',' ORDER BY Year, Month) || '/' || (SELECT "
                     "YearsTotal FROM Tbl_Fee_DefinePersonel WHERE PersonelCode = '100') FROM "
                     "Tbl_Fee_TempYears WHERE PersonelCode = '100'")),
                 QStringLiteral("100,102.5,92.5/93"));
        // Nothing of a refused person was half written.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Fee_TempVactory WHERE PersonelCode = '200'")),
                 QStringLiteral("0"));
        // Rebuilding twice gives the same card; a clerk without writes of his own may run it too, as it only
        // derives the balances.
        pAs(Clerk);
        DataSet card;
        pOpenVacationCard(card, QStringLiteral("100"));
        QCOMPARE(card.recordCount(), 4);
        card.last();
        QCOMPARE(card.value(QStringLiteral("Remained")).toString(), QStringLiteral("5 : 1 : 10"));
        QCOMPARE(card.value(QStringLiteral("Saved")).toString(), QStringLiteral("1 : 0 : 0"));
        QCOMPARE(card.value(QStringLiteral("BuyVacation")).toString(), QStringLiteral("4"));
        card.first();
        QCOMPARE(card.value(QStringLiteral("NameOfMonth")).toString(), QStringLiteral("-"));
        QCOMPARE(card.value(QStringLiteral("Remained")).toString(), QStringLiteral("1 : 2 : 0"));
        // A user cannot write the cards by hand, nor rebuild another company's person. The work records ask
        // their right even were a write granted.
        QVERIFY(
            !UserRoles::fUserMessage(QStringLiteral("UPDATE Tbl_Fee_TempVactory SET Remain = 0")).isEmpty());
        QVERIFY(UserRoles::fRun(QStringLiteral("GRANT UPDATE ON Tbl_Fee_MonthInfo TO tarvanel_user")));
        QVERIFY(UserRoles::fUserMessage(QStringLiteral("UPDATE Tbl_Fee_MonthInfo SET EmployeeCode = 1"))
                    .contains(QStringLiteral("needs right 697")));
        QVERIFY(UserRoles::fRun(QStringLiteral("REVOKE UPDATE ON Tbl_Fee_MonthInfo FROM tarvanel_user")));
        QVERIFY(!UserRoles::fUserMessage(
                     QStringLiteral("SELECT dbo.SP_Fee_CalculateVacationForPersonel(2, '100', "
                                    "0, 0, 'VacationCard')"))
                     .isEmpty());

        // The print reads the company's name and the print settings through the central data module; its
        // title names the person.
        pRegisterPayrollModule();
        TDM_Main dm;
        pSetRightsLookup([](int, int, int) { return true; });
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        pPrintVacationCard(nullptr, QStringLiteral("100"), ListPrint::Print);
        const QString text = fPdfText(pdf).simplified();
        // Read right to left, the balance's days come first: the page shows "10 : 1 : 5" left to right.
        for (const QString &shown :
             {QStringLiteral("کارت مرخصی"), QStringLiteral("با کد پرسنلی"), QStringLiteral("کریمی"),
              QStringLiteral("10 : 1 : 5"), QStringLiteral("خرداد")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
    }
};

QTEST_MAIN(tst_WorkCalendar)
#include "tst_workcalendar.moc"
