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
constexpr int Planner = 3; // the forecasts' rights
constexpr int Reader = 4;  // none
constexpr int Other = 5;   // a planner of company 2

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

// The session's overhead lines: (account, monthly amount, total) each; a total of 0 is not typed.
QString fSaveOverhead(const QList<QVariantList> &lines, int kind = 0)
{
    QString error = fUserMessage(
        QStringLiteral("SELECT dbo.SP_Cos_TempOperationManager(?, ?, 7, true, false, true, true, 7, 0, 0, 1, "
                       "1, 0, NULL, ?, 0)"),
        {Session.CompanyCode, Session.UserCode, kind == 1});
    if (!error.isEmpty()) return error;
    int row = 1;
    for (const QVariantList &line : lines) {
        error = fUserMessage(
            QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, "
                           "RNMoein, ScaleCost, TotalSum) VALUES (?, ?, 7, 0, ?, ?, ?, CASE WHEN ? = 0 THEN "
                           "?::numeric * 3 ELSE ? END)"),
            {Session.CompanyCode, Session.UserCode, row++, line[0], line[1], line[2], line[1], line[2]});
        if (!error.isEmpty()) return error;
    }
    return fSeen(QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateCostOverhead(?, ?, 1, 1, ?, 0, "
                                "Main.Fun_RecordVersion('bud.overheadforecast', ?, ARRAY['1']))::text"),
                 {Session.CompanyCode, Session.UserCode, kind, Session.CompanyCode});
}

// A salary forecast loaded into the session, one organisation row (unit 20, post 30, three people) with
// lines (account, monthly cost) added, and saved.
QString fSaveSalary(const QList<QVariantList> &lines, int post = 30)
{
    QString error = fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_LoadEstimateSalary(?, ?, 1, 1, 0, 0)"),
                                 {Session.CompanyCode, Session.UserCode});
    if (!error.isEmpty()) return error;
    error = fUserMessage(QStringLiteral("INSERT INTO Tbl_Bud_TempSalaryOrganization (Company, UnitCode, "
                                        "PostCode, PeopleCount) VALUES (?, 20, ?, 3)"),
                         {Session.CompanyCode, post});
    if (!error.isEmpty()) return error;
    int row = 1;
    for (const QVariantList &line : lines) {
        error = fUserMessage(
            QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, "
                           "RNPeriod, RNMoein, ScaleCost) SELECT ?, ?, 4, 0, ?, max(AutoNumber), ?, ? FROM "
                           "Tbl_Bud_TempSalaryOrganization"),
            {Session.CompanyCode, Session.UserCode, row++, line[0], line[1]});
        if (!error.isEmpty()) return error;
    }
    return fSeen(QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateSalaryCosts(?, ?, 1, 1, 0, 0, "
                                   "Main.Fun_RecordVersion('bud.salarycosts', 1, ARRAY['1']))::text"),
                 {Session.CompanyCode, Session.UserCode});
}

// Per month of the days of one overhead row or salary line: the sum, the first and the last day's amount.
const QString OverheadMonths = QStringLiteral(
    "SELECT string_agg(m, ' ' ORDER BY Month) FROM (SELECT c.Month, trim_scale(sum(d.Cost)) || '/' || "
    "trim_scale((array_agg(d.Cost ORDER BY c.PersianDate))[1]) || '/' || trim_scale((array_agg(d.Cost ORDER "
    "BY c.PersianDate DESC))[1]) AS m FROM Tbl_Bud_EstimateCostOverheadDetail d JOIN Tbl_Cos_Calendar c ON "
    "c.Id = d.RNCalendar JOIN Tbl_Bud_EstimateCostOverhead o ON o.RecNo = d.RefRecNo WHERE o.RNMoein = ? "
    "GROUP BY c.Month) t");
const QString SalaryMonths = QStringLiteral(
    "SELECT string_agg(m, ' ' ORDER BY Month) FROM (SELECT c.Month, trim_scale(sum(d.FeeSalary)) || '/' || "
    "trim_scale((array_agg(d.FeeSalary ORDER BY c.PersianDate))[1]) || '/' || "
    "trim_scale((array_agg(d.FeeSalary "
    "ORDER BY c.PersianDate DESC))[1]) || '/' || trim_scale((array_agg(d.CostFee ORDER BY "
    "c.PersianDate))[1]) AS m FROM Tbl_Bud_EstimateSalaryFeeDetail d JOIN Tbl_Cos_Calendar c ON c.Id = "
    "d.RNCalendar JOIN Tbl_Bud_EstimateSalaryFee f ON f.RecNo = d.RefRecNo WHERE f.RNMoein = ? GROUP BY "
    "c.Month) t");
} // namespace

// The salary and overhead cost forecasts as the server keeps them: the saves from the session's scratch
// rows, the days spread in whole rials keeping each month and the period, the booked days and what they
// hold, the rights, the company and the branch.
class tst_BudgetCostForecastServer : public QObject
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
            // Every seventh day a holiday: 27 working days a month, three months.
            "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, MonthNameFA, Day, PersianDate) "
            "SELECT k, 1, CASE WHEN d % 7 = 0 THEN 1 ELSE 0 END, m, 'ماه' || m, d, '1405/0' || m || '/' || "
            "lpad(d::text, 2, '0') FROM generate_series(1, 2) k, generate_series(1, 3) m, "
            "generate_series(1, 31) d ORDER BY k, m, d;"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES "
            "(1, 1, '01', 'تولید'), (1, 2, '01', 'تولید');"
            "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, NameArm) VALUES (1, 9, 'شعبه دیگر');"
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (4, 1, '1', "
            "'هزینه'), (4, 2, '1', 'هزینه');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES"
            " (5, 1, '101', 'سربار', 4), (5, 2, '101', 'سربار', 4);"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, Formal, "
            "EssenceAccount) VALUES (6, 1, '10101', 'آب و برق', 5, '', 0), (7, 1, '10102', 'اجاره', 5, '', "
            "0),"
            " (8, 1, '10103', 'حقوق', 5, '', 0), (6, 2, '10101', 'آب و برق', 5, '', 0);"
            "SELECT dbo.SP_Fee_OrganizationRoot(1);"
            "INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router, Flag) VALUES"
            " (1, 20, 1, 'تولید', 'x', 0);"
            "INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router, Flag, SumPost) VALUES"
            " (1, 30, 20, 'اپراتور', 'x', 1, 3)")));
        pAddUser(Planner, QStringLiteral("برنامه ریز"), Password, {402, 403, 404});
        pAddUser(Reader, QStringLiteral("خواننده"), Password, {});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {402, 403, 404}, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // A monthly amount of 1,000 over 27 working days is 26 days of 37 and a last of 38 each month; a
    // period total of 1,000 over three months is 333, 333 and 334, each spread the same way; the fetch
    // shows the totals as saved (3,000, and 1,000 typed).
    void overheadDays()
    {
        pAs(Planner);
        QCOMPARE(fSaveOverhead({{6, 1000, 0}, {7, 0, 1000}}), QStringLiteral("2"));
        QCOMPARE(fValue(OverheadMonths, {6}), QStringLiteral("1000/37/38 1000/37/38 1000/37/38"));
        QCOMPARE(fValue(OverheadMonths, {7}), QStringLiteral("333/12/21 333/12/21 334/12/22"));
        QCOMPARE(
            fSeen(QStringLiteral("SELECT dbo.SP_Cos_TempOperationManager(1, ?, 7, true, false, true, true, "
                                 "7, 0, 0, 1, 1, 0, NULL, false, 0)::text"),
                  {Planner}),
            QStringLiteral("0"));
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(CodeMoein || '/' || trim_scale(ScaleCost) || '/' || "
                                 "trim_scale(TotalSum) || '/' || trim_scale(Ratio), ' ' ORDER BY Row) FROM "
                                 "Tbl_Cos_TempOperation WHERE UserID = ? AND WindowTag = 7"),
                  {Planner}),
            QStringLiteral("10101/1000/3000/3 10102/333/1000/3"));
        // A change of the monthly amount rewrites the row's days; the other row's stay as they were.
        const QString untouched = fValue(
            QStringLiteral("SELECT string_agg(Id::text, ',' ORDER BY Id) FROM "
                           "Tbl_Bud_EstimateCostOverheadDetail d JOIN Tbl_Bud_EstimateCostOverhead o ON "
                           "o.RecNo = d.RefRecNo WHERE o.RNMoein = 7"));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET ScaleCost = 2700, TotalSum = "
                                             "8100 WHERE WindowTag = 7 AND RNMoein = 6")),
                 QString());
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateCostOverhead(1, ?, 1, 1, 0, 0, "
                                      "Main.Fun_RecordVersion('bud.overheadforecast', 1, ARRAY['1']))::text"),
                       {Planner}),
                 QStringLiteral("1"));
        QCOMPARE(fValue(OverheadMonths, {6}), QStringLiteral("2700/100/100 2700/100/100 2700/100/100"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Id::text, ',' ORDER BY Id) FROM "
                                  "Tbl_Bud_EstimateCostOverheadDetail d JOIN Tbl_Bud_EstimateCostOverhead o "
                                  "ON o.RecNo = d.RefRecNo WHERE o.RNMoein = 7")),
            untouched);
        // The amendment is its own list: the approved rows are not fetched under it.
        QCOMPARE(
            fSeen(QStringLiteral("SELECT dbo.SP_Cos_TempOperationManager(1, ?, 7, true, false, true, true, "
                                 "7, 0, 0, 1, 1, 0, NULL, true, 0)::text"),
                  {Planner}),
            QStringLiteral("0"));
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_TempOperation WHERE WindowTag = 7")),
                 QStringLiteral("0"));
    }

    // A monthly cost of 1,000,001 over 27 working days is 26 days of 37,037 and a last of 37,039, each
    // day 12,346 a person of the post's three; the lines read back under their row's scratch key, and a
    // line left out of the scratch is deleted with its days.
    void salaryDays()
    {
        pAs(Planner);
        QCOMPARE(fSaveSalary({{8, 1000001}, {7, 500}}), QStringLiteral("1"));
        QCOMPARE(
            fValue(SalaryMonths, {8}),
            QStringLiteral("1000001/37037/37039/12346 1000001/37037/37039/12346 1000001/37037/37039/12346"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RNMoein || '/' || trim_scale(PeopleAverageCost) || "
                                  "'/' || CountOfMonths, ' ' ORDER BY Id) FROM Tbl_Bud_EstimateSalaryCosts")),
            QStringLiteral("8/1000001/3 7/500/3"));
        QCOMPARE(
            fSeen(QStringLiteral("SELECT dbo.SP_Bud_LoadEstimateSalary(1, ?, 1, 1, 0, 0)::text"), {Planner}),
            QStringLiteral("1"));
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(t.CodeMoein || '/' || trim_scale(t.TotalSum), ' ' ORDER "
                                 "BY t.Row) FROM Tbl_Cos_TempOperation t JOIN Tbl_Bud_TempSalaryOrganization "
                                 "s ON s.AutoNumber = t.RNPeriod WHERE t.WindowTag = 4 AND s.PostName = "
                                 "'اپراتور'")),
            QStringLiteral("10103/3000003 10102/1500"));
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Cos_TempOperation WHERE WindowTag = 4 AND "
                                             "RNMoein = 7")),
                 QString());
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateSalaryCosts(1, ?, 1, 1, 0, 0, "
                                       "Main.Fun_RecordVersion('bud.salarycosts', 1, ARRAY['1']))::text"),
                       {Planner}),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM "
                                       "Tbl_Bud_EstimateSalaryFeeDetail) FROM Tbl_Bud_EstimateSalaryCosts")),
                 QStringLiteral("1/81"));
    }

    // What each save refuses, with nothing written: a line without an account or amount, a post not of the
    // chart, an account twice, a user without the right, a branch the user is not linked to.
    void refusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("overhead without account") << "o:0:100"
                                                  << "لطفا معین را وارد کنيد.";
        QTest::newRow("overhead without amount") << "o:6:0"
                                                 << "لطفا مبلغ هزینه را وارد کنيد.";
        QTest::newRow("overhead account twice") << "o:6:100,6:200"
                                                << "معین 10101 بیش از یک بار وارد شده است";
        QTest::newRow("salary without amount") << "s:8:0:30"
                                               << "لطفا مبلغ هزینه را وارد کنيد.";
        QTest::newRow("salary unknown post") << "s:8:100:31"
                                             << "لطفا پست سازمانی را وارد کنيد.";
        QTest::newRow("salary without line") << "s:::30"
                                             << "هیچ ردیف اطلاعاتی وارد نشده";
    }

    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        pAs(Planner);
        const QString before = fValue(QStringLiteral(
            "SELECT (SELECT count(*) FROM Tbl_Bud_EstimateCostOverhead) || '/' || (SELECT count(*) FROM "
            "Tbl_Bud_EstimateSalaryOrganization) || '/' || (SELECT count(*) FROM "
            "Tbl_Bud_EstimateCostOverheadDetail)"));
        QString result;
        if (what.startsWith(QLatin1String("o:"))) {
            // A new kind's list, so the saved rows do not meet the lines.
            QList<QVariantList> lines;
            for (const QString &line : what.mid(2).split(QLatin1Char(','))) {
                const QStringList parts = line.split(QLatin1Char(':'));
                lines << QVariantList{parts[0].toInt() ? QVariant(parts[0].toInt()) : QVariant(),
                                      parts[1].toInt(), 0};
            }
            result = fSaveOverhead(lines, 1);
        } else {
            const QStringList parts = what.mid(2).split(QLatin1Char(':'));
            QList<QVariantList> lines;
            if (!parts[0].isEmpty()) lines << QVariantList{parts[0].toInt(), parts[1].toInt()};
            result = fSaveSalary(lines, parts[2].toInt());
        }
        QVERIFY2(result.contains(message), qPrintable(result));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT (SELECT count(*) FROM Tbl_Bud_EstimateCostOverhead) || '/' || (SELECT count(*) FROM "
                "Tbl_Bud_EstimateSalaryOrganization) || '/' || (SELECT count(*) FROM "
                "Tbl_Bud_EstimateCostOverheadDetail)")),
            before);
    }

    // Rights, the company and the branch hold for the saves and for direct writes.
    void rightsAndCompany()
    {
        pAs(Reader);
        QVERIFY(fSaveOverhead({{6, 100, 0}}, 1).contains(QLatin1String("permission denied")));
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Tbl_Bud_EstimateCostOverheadDetail SET Cost = 1"))
                    .contains(QLatin1String("permission denied")));
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_EstimateSalaryOrganization"))
                    .contains(QLatin1String("permission denied")));
        pAs(Other, 2);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Bud_EstimateCostOverhead")),
                 QStringLiteral("0"));
        QVERIFY(fSeen(QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateCostOverhead(1, ?, 1, 1, 0, 0, "
                                     "Main.Fun_RecordVersion('bud.overheadforecast', 1, ARRAY['1']))::text"),
                      {Other})
                    .contains(QLatin1String("permission denied")));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Bud_EstimateCostOverhead SET CostAmount = 5")),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_EstimateCostOverhead WHERE CostAmount = 5")),
            QStringLiteral("0"));
        // A paste reads only what the user may: another company's forecast gives nothing, and another
        // company's scratch is not the session's.
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Bud_LoadEstimateSalary(2, ?, 0, 0, 0, 0)"), {Other}),
                 QStringLiteral("0"));
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Bud_PasteEstimateSalary(2, ?, '{1,1,0,0}', '{1,1,1,0}', "
                                      "0, 3)"),
                       {Other}),
                 QStringLiteral("0"));
        QVERIFY(!fSeen(QStringLiteral("SELECT dbo.SP_Bud_PasteEstimateSalary(1, ?, '{1,1,0,0}', '{1,1,1,0}', "
                                      "0, 3)::text"),
                       {Other})
                     .startsWith(u'0'));
        pAs(Planner);
        QVERIFY(fSeen(QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateCostOverhead(1, ?, 1, 1, 0, 9, "
                                     "Main.Fun_RecordVersion('bud.overheadforecast', 1, ARRAY['1']))::text"),
                      {Planner})
                    .contains(QStringLiteral("کاربر به این شعبه دسترسی ندارد")));
        // Another user's lines are not the session's to save.
        QVERIFY(fSeen(QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateCostOverhead(1, ?, 1, 1, 0, 0, "
                                     "Main.Fun_RecordVersion('bud.overheadforecast', 1, ARRAY['1']))::text"),
                      {Reader})
                    .contains(QLatin1String("permission denied")));
    }

    // A booked day keeps its row, line and organisation row as they are for every writer, through the save
    // and directly; the other rows still change.
    void bookedDays()
    {
        pAs(Planner);
        QVERIFY(fRun(QStringLiteral(
            "BEGIN; SELECT Main.SP_SwitchRule('Bud_ForecastIssue', true);"
            "UPDATE Tbl_Bud_EstimateCostOverheadDetail SET AdvertNo = 77 WHERE Id = (SELECT min(d.Id) FROM "
            "Tbl_Bud_EstimateCostOverheadDetail d JOIN Tbl_Bud_EstimateCostOverhead o ON o.RecNo = "
            "d.RefRecNo "
            "WHERE o.RNMoein = 6);"
            "UPDATE Tbl_Bud_EstimateSalaryFeeDetail SET AdvertNo = 78 WHERE Id = (SELECT min(Id) FROM "
            "Tbl_Bud_EstimateSalaryFeeDetail); COMMIT")));
        const QString edit = QStringLiteral("بدلیل صدور سند بودجه امکان ویرایش وجود ندارد!");
        const QString remove = QStringLiteral("بدلیل صدور سند بودجه امکان حذف وجود ندارد!");
        QCOMPARE(
            fSeen(QStringLiteral("SELECT dbo.SP_Cos_TempOperationManager(1, ?, 7, true, false, true, true, "
                                 "7, 0, 0, 1, 1, 0, NULL, false, 0)::text"),
                  {Planner}),
            QStringLiteral("0"));
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET ScaleCost = 1, TotalSum = 3 WHERE "
                                        "WindowTag = 7")),
            QString());
        QVERIFY(fSeen(QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateCostOverhead(1, ?, 1, 1, 0, 0, "
                                     "Main.Fun_RecordVersion('bud.overheadforecast', 1, ARRAY['1']))::text"),
                      {Planner})
                    .contains(edit));
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_EstimateCostOverhead WHERE RNMoein = 6"))
                    .contains(remove));
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Tbl_Bud_EstimateCostOverheadDetail SET Cost = 1 WHERE "
                                            "AdvertNo IS NOT NULL"))
                    .contains(edit));
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Tbl_Bud_EstimateSalaryOrganization SET PeopleCount = 4"))
                    .contains(edit));
        QVERIFY(
            fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_EstimateSalaryOrganization")).contains(remove));
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Tbl_Bud_EstimateSalaryCosts SET PeopleAverageCost = 1"))
                    .contains(edit));
        // The unbooked overhead row still changes.
        QCOMPARE(
            fSeen(QStringLiteral("SELECT dbo.SP_Cos_TempOperationManager(1, ?, 7, true, false, true, true, "
                                 "7, 0, 0, 1, 1, 0, NULL, false, 0)::text"),
                  {Planner}),
            QStringLiteral("0"));
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET ScaleCost = 2700, TotalSum = 8100 "
                                        "WHERE WindowTag = 7 AND RNMoein = 7")),
            QString());
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateCostOverhead(1, ?, 1, 1, 0, 0, "
                                      "Main.Fun_RecordVersion('bud.overheadforecast', 1, ARRAY['1']))::text"),
                       {Planner}),
                 QStringLiteral("1"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT trim_scale(sum(Cost)) FROM Tbl_Bud_EstimateCostOverheadDetail")),
            QStringLiteral("16200"));
    }
};

QTEST_MAIN(tst_BudgetCostForecastServer)
#include "tst_budgetcostforecastserver.moc"
