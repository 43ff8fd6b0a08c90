#include "PayrollPostingRows.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;  // every time-sheet right
constexpr int Viewer = 4; // opens the windows only

// Person 1's salary sheet of 1403/01 with one row per share on cost centre 20: {activity, input, value}.
QString sheet(const QList<std::tuple<int, QString, QString>> &shares)
{
    QStringList rows;
    for (const auto &[project, input, value] : shares) {
        const QString given = input == u"T" ? QStringLiteral("\"Hour\": %1, \"Minute\": %2")
                                                  .arg(value.section(u':', 0, 0), value.section(u':', 1, 1))
                              : input == u"A" ? QStringLiteral("\"Amount\": %1, \"Cent\": 90").arg(value)
                                              : QStringLiteral("\"Cent\": %1").arg(value);
        rows << QStringLiteral(
                    "{\"BehoofCode\": 101, \"RNCostCenter\": 20, \"RNProject\": %1, \"Input\": \"%2\", %3}")
                    .arg(project)
                    .arg(input, given);
    }
    return u'[' + rows.join(QStringLiteral(", ")) + u']';
}
} // namespace

// Time sheets given in hours and rials as well as percentages, measured against the month's working time:
// the server completes every share from the value it was given in (whatever else the client sends), keeps
// shares within the person's working time and the item's amount, works the month's working time out from
// the calendars and the work record, and fills a month's default sheets person by person.
class tst_TimeSheetTime : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, QString *value = nullptr)
    {
        const QString error = fConnectAs(1, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        const QString message = fUserMessage(sql, values, value);
        pRestoreInstallation();
        return message;
    }

    static QString stored(const QString &person = QStringLiteral("1"))
    {
        return fValue(
            QStringLiteral(
                "SELECT string_agg(d.RNProject || ':' || trim_scale(d.Cent) || ':' || d.Hour || ':' ||"
                " d.Minute || ':' || trim_scale(d.Amount), ' ' ORDER BY d.RNProject)"
                " FROM Tbl_Fee_HeadCostProject h JOIN Tbl_Fee_DetailCostProject d ON d.RefRecNo ="
                " h.RecNo WHERE h.PersonelCode = ? AND h.Month = 1 AND h.IndexKind = 1"),
            {person});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک')"
                                " ON CONFLICT DO NOTHING")));
        pAddUser(Clerk, QStringLiteral("تایم شیت"), Password,
                 {718, 719, 720, 721, 722, 726, 727, 728, 754, 755, 756, 761});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {718, 719, 721, 726, 754});
        pPayrollPostingRows();
        pPayrollPostingPayslips();
        // Person 1 works 8:00 in 1403/01 and is staffed on activities 30 and 31; person 2 on 31 and 32.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_CostCenterProject (Company, RNCostCenter, RNProject) VALUES (1, 20, 30),"
            " (1, 20, 31), (1, 20, 32);"
            "INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month, RNCostCenter, RNProject, PersonelCode)"
            " VALUES (1, 1403, 1, 20, 30, '1'), (1, 1403, 1, 20, 31, '1'), (1, 1403, 1, 20, 31, '2'),"
            " (1, 1403, 1, 20, 32, '2');"
            "INSERT INTO Tbl_Fee_ActualMonthInfo (Company, Year, Month, PersonelCode, Hour, Minute) VALUES"
            " (1, 1403, 1, '1', 8, 0), (1, 1403, 1, '2', 8, 0);")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Each way in, with the time sheet's roundings (halves away from zero; a time's rials floored).
    void convert_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("expected"); // cent:hour:minute:amount, or a piece of the refusal
        QTest::newRow("percent") << "C"
                                 << "33.33"
                                 << "1000001.6" << 480 << "33.33:2:40:333300";
        QTest::newRow("percent halves") << "C"
                                        << "12.5"
                                        << "1001" << 4 << "12.5:0:1:125";
        QTest::newRow("hours") << "T"
                               << "100"
                               << "1000001" << 480 << "20.83:1:40:208300";
        QTest::newRow("half the time") << "T"
                                       << "240"
                                       << "1000001" << 480 << "50:4:0:500000";
        QTest::newRow("beyond the working time") << "T"
                                                 << "600"
                                                 << "1000001" << 480 << "100:8:0:1000001";
        QTest::newRow("rials") << "A"
                               << "250000"
                               << "1000000" << 480 << "25:2:0:250000";
        QTest::newRow("rials of a third") << "A"
                                          << "333333"
                                          << "1000000" << 480 << "33.3333:2:40:333333";
        QTest::newRow("no working time") << "T"
                                         << "60"
                                         << "1000" << 0 << "کارکرد پرسنل در این ماه صفر است";
        QTest::newRow("rials above the amount") << "A"
                                                << "1001"
                                                << "1000" << 480 << "از مبلغ عامل (1000 ريال)";
        QTest::newRow("no amount") << "A"
                                   << "10"
                                   << "0" << 480 << "مبلغ عامل صفر است";
        QTest::newRow("above 100 %") << "C"
                                     << "100.01"
                                     << "1000" << 480 << "بین صفر و صد";
        QTest::newRow("negative") << "C"
                                  << "-1"
                                  << "1000" << 480 << "مقدار منفی";
    }
    void convert()
    {
        QFETCH(QString, input);
        QFETCH(QString, value);
        QFETCH(QString, total);
        QFETCH(int, base);
        QFETCH(QString, expected);
        const QString got =
            fValue(QStringLiteral(
                       "SELECT trim_scale(round(Cent, 4)) || ':' || Hour || ':' || Minute || ':' || "
                       "trim_scale(Amount) FROM dbo.Fun_Fee_TimeSheetConvert(?, ?::numeric, ?::numeric, ?)"),
                   {input, value, total, base});
        QVERIFY2(got == expected || (got.startsWith(u'<') && got.contains(expected)), qPrintable(got));
    }

    // A sheet in hours: 10 hours on 8 is 100 % and 8:00; 4:00 + 4:00 is 50 % each, rials floored; 6:00 + 4:00
    // passes 100 % and is refused. A sheet in rials: the percentages follow the amounts, whatever percentage
    // the client sent. Person 1 has 1,000,001 rials of item 101.
    void hoursAndRials()
    {
        const QString save =
            QStringLiteral("SELECT dbo.SP_Fee_SaveCostProject(1, '1', 1403, 1, 1, ?::jsonb, ") +
            SheetVersionRead + u')';
        QCOMPARE(as(Clerk, save, {sheet({{30, "T", "10:0"}})}), QString());
        QCOMPARE(stored(), QStringLiteral("30:100:8:0:1000001"));
        QCOMPARE(as(Clerk, save, {sheet({{30, "T", "4:0"}, {31, "T", "3:60"}})}), QString());
        QCOMPARE(stored(), QStringLiteral("30:50:4:0:500000 31:50:4:0:500000"));
        QVERIFY(as(Clerk, save, {sheet({{30, "T", "6:0"}, {31, "T", "4:0"}})})
                    .contains(QStringLiteral("(125 درصد)")));
        QCOMPARE(as(Clerk, save, {sheet({{30, "A", "600000"}, {31, "A", "400001"}})}), QString());
        QCOMPARE(stored(), QStringLiteral("30:59.9999:4:48:600000 31:40.0001:3:12:400001"));
        QVERIFY(as(Clerk, save, {sheet({{30, "A", "1000002"}})}).contains(QStringLiteral("بیشتر است")));
        QVERIFY(as(Clerk, save, {sheet({{30, "C", "60"}, {31, "A", "399000"}})})
                    .contains(QStringLiteral("(99.9 درصد)")));
        QCOMPARE(as(Clerk, save, {sheet({{30, "C", "60"}, {31, "A", "400001"}})}), QString());
        // An item the person's month does not have.
        QVERIFY(as(Clerk, save,
                   {QStringLiteral("[{\"BehoofCode\": 201, \"RNCostCenter\": 20, \"RNProject\": 30,"
                                   " \"Cent\": 100}]")})
                    .contains(QStringLiteral("عامل 201")));
        // The working time is the server's: no one writes it by hand.
        QVERIFY(!as(Clerk, QStringLiteral("UPDATE Tbl_Fee_ActualMonthInfo SET Hour = 1")).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT Hour FROM Tbl_Fee_ActualMonthInfo WHERE PersonelCode = '1'")),
                 QStringLiteral("8"));
    }

    // The month's people: person 1 has a sheet, person 2 not; both are on two activities.
    void people_data()
    {
        QTest::addColumn<QString>("arguments"); // insurance, employment type, default only, kind, entered
        QTest::addColumn<QString>("expected");
        QTest::newRow("everyone") << "1, 1, false, 1, NULL"
                                  << "1:بله 2:";
        QTest::newRow("any type and insurance") << "0, 0, false, 1, NULL"
                                                << "1:بله 2:";
        QTest::newRow("entered") << "1, 1, false, 1, 1"
                                 << "1:بله";
        QTest::newRow("not entered") << "1, 1, false, 1, 0"
                                     << "2:";
        QTest::newRow("one activity only") << "1, 1, true, 1, NULL"
                                           << "";
        QTest::newRow("no payslip of the insurance") << "2, 1, false, 1, NULL"
                                                     << "";
        QTest::newRow("bonus needs no payslip") << "2, 1, false, 2, NULL"
                                                << "1: 2:";
    }
    void people()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, expected);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(PersonelCode || ':' || Entered, ' ' ORDER BY PersonelCode)"
                            " FROM dbo.SP_Fee_TimeSheetListPersonels(1, %1)")
                            .arg(arguments.section(u',', 0, 1) + QStringLiteral(", 1, 1403,") +
                                 arguments.section(u',', 2))),
                 expected);
    }

    // 1403/02 for employment type 1: 26 working days of 8 hours in the work calendar, the calendar's
    // holidays on the 7th, 14th, 21st and 28th. Person 1 (decree from the 1st) worked 26 days and 2:30,
    // with 2 days, 3 hours and 15 minutes of leave; person 2's decree of the month starts on the 10th and he
    // worked 10 days.
    void workTime()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_DefineWorkCalendar (Company, EmployeeCode, Year, Day2, Hour, Minute) VALUES"
            " (1, 1, 1403, 26, 8, 0);"
            "INSERT INTO Tbl_Main_Calender (Company, Year, Month, Day, EmployeeCode, Holiday)"
            " SELECT 1, 1403, 2, d, 1, CASE WHEN d % 7 = 0 THEN 1 ELSE 0 END FROM generate_series(1, 31) d;"
            "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate,"
            " EmployeeCode, RNCostCenter, CodeInsurance) VALUES (1, 2, '2', '1403/02/01', '1403/02/10',"
            " '1403/12/30', 1, 20, 1);"
            "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode) "
            "VALUES"
            " (1, '1', 1403, 2, 1, 1), (1, '2', 1403, 2, 1, 2);"
            "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount, "
            "TextValue)"
            " VALUES (1, '1', 1403, 2, 'P100', 26, NULL), (1, '1', 1403, 2, 'HP125', 2, NULL),"
            " (1, '1', 1403, 2, 'SP125', 30, NULL), (1, '1', 1403, 2, 'V1', NULL, '02 : 03 : 15'),"
            " (1, '2', 1403, 2, 'P100', 10, NULL), (1, '2', 1403, 2, 'HP110', 3, NULL);")));
        const QString figures =
            QStringLiteral("SELECT string_agg(PersonelCode || ':' || StandardMinutes || ':' || ActualMinutes "
                           "|| ':' || WorkDays"
                           " || ':' || Holidays || ':' || OvertimeMinutes, ' ' ORDER BY PersonelCode) FROM"
                           " dbo.SP_Fee_MonthWorkTime(1, 1403, 2, 1)");
        // A viewer sees the figures; nothing is stored for him.
        QString value;
        QCOMPARE(as(Viewer, figures, {}, &value), QString());
        QCOMPARE(value, QStringLiteral("1:12480:9555:27:4:0 2:12480:3360:19:3:180"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_ActualMonthInfo WHERE Month = 2")),
                 QStringLiteral("0"));
        // 150 + (26 - 4) x 480 - 2 x 480 - 195 = 9555; (10 - 3) x 480 = 3360 (the holidays from the 10th).
        QCOMPARE(as(Clerk, figures, {}, &value), QString());
        QCOMPARE(value, QStringLiteral("1:12480:9555:27:4:0 2:12480:3360:19:3:180"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(PersonelCode || '=' || Hour || ':' || Minute, ' ' ORDER"
                                  " BY PersonelCode) FROM Tbl_Fee_ActualMonthInfo WHERE Month = 2")),
            QStringLiteral("1=159:15 2=56:0"));
        // Overtime is item 19's time base.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex)"
            " VALUES (1, 19, 'اضافه کار', 'P19', 0);"
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear, "
            "FiatCode,"
            " EmployeeCode, CodeInsurance, ISFee, SumAdd, SumUnder, Pay, AdvertNo) VALUES (1, '2', 1403, 2, "
            "0,"
            " '1403/01/01', 2, 1, 1, 1, 50000, 0, 50000, 0);"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount)"
            " VALUES (1, '2', 1403, 2, 0, 'P19', 50000);")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(BehoofCode || ':' || Amount || ':' || TimeBase, ' ')"
                                  " FROM dbo.Fun_Fee_TimeSheetItems(1, '2', 1403, 2, 1)")),
            QStringLiteral("19:50000:180"));
        // No work-record days or hours: the stored time stays.
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Fee_MonthInfoItems WHERE PersonelCode = '1' AND Month = 2")));
        QCOMPARE(as(Clerk, figures, {}, &value), QString());
        QVERIFY2(value.startsWith(QStringLiteral("1:12480:9555:")), qPrintable(value));
        // Another company's figures are not the user's.
        QVERIFY(
            !as(Clerk, QStringLiteral("SELECT * FROM dbo.SP_Fee_MonthWorkTime(2, 1403, 2, 1)")).isEmpty());
    }

    // The month's default sheets: person 1 is staffed on two activities, person 2 as well, so the default
    // source fills no one until person 1 is on one only; person 15 has a payslip without items, so his save
    // fails, is named, and keeps the sheet he had, while person 1's is saved. Then the daily reports give
    // person 2 four hours on each of his activities.
    void defaultSheets()
    {
        const QString batch = QStringLiteral(
            "SELECT string_agg(PersonelCode || '=' || coalesce(Message, 'ok'), ' | ' ORDER BY PersonelCode)"
            " FROM dbo.SP_Fee_DefaultTimeSheets(1, 1403, 1, 1, 1, 1, ?)");
        QVERIFY(!as(Viewer, batch, {0}).isEmpty());
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_ProjectPersons WHERE PersonelCode = '1' AND RNProject = 31;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
            "VALUES"
            " (1, 3, '1015', 'حسن', 'پانزدهم');"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal) VALUES (1, '15', 3);"
            "INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month, RNCostCenter, RNProject, PersonelCode)"
            " VALUES (1, 1403, 1, 20, 30, '15');"
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear, "
            "FiatCode,"
            " EmployeeCode, CodeInsurance, ISFee, SumAdd, SumUnder, Pay, AdvertNo) VALUES (1, '15', 1403, 1, "
            "0,"
            " '1403/01/01', 1, 1, 1, 1, 0, 0, 0, 0);"
            "INSERT INTO Tbl_Fee_HeadCostProject (RecNo, Company, PersonelCode, Year, Month, IndexKind, "
            "BehoofCode)"
            " VALUES (15, 1, '15', 1403, 1, 1, 101);"
            "INSERT INTO Tbl_Fee_DetailCostProject (Company, RefRecNo, RNCostCenter, RNProject, Cent) VALUES"
            " (1, 15, 20, 30, 100);"
            "DELETE FROM Tbl_Fee_HeadCostProject WHERE PersonelCode = '1';")));
        QString value;
        QCOMPARE(as(Clerk, batch, {0}, &value), QString());
        QCOMPARE(value, QStringLiteral("1=ok | 15=برای ماه عاملی جهت تسهیم وجود ندارد."));
        QCOMPARE(stored(), QStringLiteral("30:100:8:0:1000001"));
        QCOMPARE(stored(QStringLiteral("15")), QStringLiteral("30:100:0:0:0"));
        QCOMPARE(stored(QStringLiteral("2")), QString());

        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Por_DailyReport (Company, RecNo, ReportDate, RNCostCenter) VALUES"
            " (1, 1, '1403/01/05', 20), (1, 2, '1403/02/05', 20);"
            "INSERT INTO Tbl_Por_ProductionObject (Company, DRecNo, RefRecNo) VALUES (1, 1, 1), (1, 2, 2);"
            "INSERT INTO Tbl_Por_ProjectObject (Company, RowID, RefDRecNo, RNProject, TimeProject) VALUES"
            " (1, 1, 1, 31, '03:00'), (1, 2, 1, 31, '01:00'), (1, 3, 2, 31, '05:00');"
            "INSERT INTO Tbl_Por_StopTime (Company, RefRecNo, RNProject, TimeProject) VALUES (1, 1, 32, "
            "'04:00');"
            "INSERT INTO Tbl_Por_PersonelObject (Company, RefRecNo, RNPersonel) VALUES (1, 1, 2), (1, 2, 2),"
            " (1, 1, 3);")));
        // Person 15 is on the report too, but not staffed on 31 and 32: his save is refused.
        QCOMPARE(as(Clerk, batch, {1}, &value), QString());
        QVERIFY2(value.startsWith(QStringLiteral("15=")) && value.endsWith(QStringLiteral(" | 2=ok")),
                 qPrintable(value));
        QCOMPARE(stored(QStringLiteral("2")), QStringLiteral("31:50:4:0:500000 32:50:4:0:500000"));
        QCOMPARE(stored(QStringLiteral("15")), QStringLiteral("30:100:0:0:0"));
        // A posted month takes no default sheets at all.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET AdvertNo = 5 WHERE Month = 1")));
        QVERIFY(as(Clerk, batch, {0}).contains(QStringLiteral("سند حسابداری صادره شده است")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET AdvertNo = 0")));
    }

    // No way round: the daily reports are read only, another company's month is not the user's, and the
    // helper the save and the batch share is not for users to call.
    void otherWriters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("daily report") << QStringLiteral(
            "INSERT INTO Tbl_Por_DailyReport (Company, RecNo, ReportDate) VALUES (1, 9, '1403/01/09')");
        QTest::newRow("stop time") << QStringLiteral("DELETE FROM Tbl_Por_StopTime");
        QTest::newRow("working time")
            << QStringLiteral("INSERT INTO Tbl_Fee_ActualMonthInfo (Company, Year, Month, PersonelCode, "
                              "Hour) VALUES (1, 1403, 3, '1', 9)");
        QTest::newRow("another company's batch")
            << QStringLiteral("SELECT * FROM dbo.SP_Fee_DefaultTimeSheets(2, 1403, 1, 1, 1, 1, 0)");
        QTest::newRow("another company's sheet")
            << QStringLiteral("SELECT dbo.SP_Fee_SaveCostProject(2, '1', 1403, 1, 1, '[]'::jsonb)");
        QTest::newRow("the shared check")
            << QStringLiteral("SELECT dbo.SP_Fee_TimeSheetRequire(1, 727, 1403, 1, 1)");
    }
    void otherWriters()
    {
        QFETCH(QString, sql);
        QVERIFY(!as(Clerk, sql).isEmpty());
    }
};

QTEST_MAIN(tst_TimeSheetTime)
#include "tst_timesheettime.moc"
