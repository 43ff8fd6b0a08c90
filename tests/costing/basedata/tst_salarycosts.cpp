#include "../CostingTestSupport.h"
#include "ListAnswer.h"
#include "PayrollPostingRows.h"
#include "basedata/Unit_Cos_EstimatCosSalary.h"
#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

using namespace UserRoles;
using namespace CostingTest;

namespace {
constexpr int Poster = 3;     // posts payroll's vouchers
constexpr int Accountant = 4; // the salary costs' rights
constexpr int Clerk = 5;      // no costing right
constexpr int Other = 6;      // the accountant's rights in company 2

// Station 20's figures of the period, each kind asked of the actual-figures function.
const QString Figures = QStringLiteral(
    "SELECT string_agg(k || '=' || coalesce(trim_scale(dbo.Fun_Cos_GetActualInformation(k, ix, 1, 1, ?, 0, "
    "0, "
    "0))::text, 'NULL'), ' ' ORDER BY o) FROM unnest(ARRAY['StationWage', 'StationWageFix', "
    "'StationWageValiable', 'StationActualTime', 'StationOverLoad', 'Station'], ARRAY[-1, -1, -1, -1, -1, "
    "0]) WITH ORDINALITY AS u(k, ix, o)");

QString fWageLines(int station, bool contractors)
{
    return fSeen(
        QStringLiteral("SELECT coalesce(string_agg(UnitCode || '/' || PostCode || ':' || RNMoein || '=' || "
                       "trim_scale(Amount), ' '), '') FROM dbo.Fun_Cos_ActualWageLines(1, 1, ?, ?)"),
        {station, contractors});
}

// The forecast window shown on station 20 in period 1.
void pShowForecastOfStation20(TForm_Cos_EstimatCosSalary &window)
{
    window.pManagerForm(false);
    window.show();
    window.pSetPeriod(1, QStringLiteral("فروردین"));
    window.pSetStation(20, QStringLiteral("تولید"));
}
} // namespace

// The salary costs of a station: the actual wages of a month payroll has posted, read from its payslips as
// payroll's voucher books them (the time sheet's and the decree's cost centres), kept by the window as read
// and answered by the actual-figures function; the forecast's rules as users' own roles.
class tst_SalaryCosts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pStartAllocationTest();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')")));
        pAddUser(Poster, QStringLiteral("حسابدار حقوق"), Password, {729, 730, 731, 732, 734, 735, 699, 717});
        pAddUser(Accountant, QStringLiteral("بهایاب"), Password, {402, 403, 404, 7074, 729, 732});
        pAddUser(Clerk, QStringLiteral("کارمند"), Password, {7074});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {402, 403, 404, 7074}, 2);
        pPayrollPostingRows();
        pPayrollPostingPayslips();
        // Person 2 works at station 21 for 700,000; person 1 is a worker of the production unit at 20
        // (time sheet 30/30/40 over its activities, all on 20). Both worked hours in the month.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES "
            "(1, 21, '102', 'بسته بندی');"
            "UPDATE Tbl_Fee_FiatMaster SET RNCostCenter = 21 WHERE PersonelCode = '2';"
            "UPDATE Tbl_Fee_MonthFeeItems SET Amount = 700000 WHERE PersonelCode = '2' AND ItemName = 'P101';"
            "UPDATE Tbl_Fee_MonthFee SET SumAdd = 700000, Pay = 600000 WHERE PersonelCode = '2';"
            "SELECT dbo.SP_Fee_OrganizationRoot(1);"
            "INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router, Flag) VALUES "
            "(1, 5, 1, 'تولید', 'x', 0);"
            "INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router, Flag, SumPost) VALUES "
            "(1, 6, 5, 'کارگر', 'x', 1, 3);"
            "UPDATE Tbl_Fee_FiatMaster SET UnitCode = 5, PostCode = 6 WHERE PersonelCode = '1';"
            "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode) "
            "VALUES "
            "(1, '1', 1403, 1, 1, 1), (1, '2', 1403, 1, 1, 1);"
            "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount) "
            "VALUES "
            "(1, '1', 1403, 1, 'HP125', 160), (1, '1', 1403, 1, 'SP125', 9.6), (1, '2', 1403, 1, 'HP125', "
            "100);"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate) "
            "VALUES "
            "(1, 1, '1403/01/01', 'فروردین', '1403/01/01', '1403/01/31'),"
            " (2, 1, '1403/01/01', 'فروردین', '1403/01/01', '1403/01/31');"
            "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, Day, PersianDate) "
            "SELECT 1, 1, 0, 1, d, '1403/01/' || lpad(d::text, 2, '0') FROM generate_series(1, 31) d;"
            "INSERT INTO Tbl_Acc_DefineTypeMoein (Company, RecNo, TypeName, Kind) VALUES (1, 1, 'دستمزد', 1),"
            " (1, 2, 'سربار', 2);"
            "INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNMoein, RNMoeinType, "
            "BehaviorIndex, FixPrecent) VALUES (1, 1, 20, 10, 1, 0, 100), (1, 1, 21, 10, 1, 1, 0);")));
    }

    void cleanupTestCase() { pEndAllocationTest(); }

    // A month payroll has posted: its payslips give each station the wages of the people booked on it, the
    // posted payroll voucher is no contractors' wage, and the actual figures are the hand-computed table.
    void actualFiguresOfPostedMonth()
    {
        pAs(Poster);
        QString posted;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT SumDebtor FROM dbo.SP_Fee_BuildPosting(1, '1403/01/01', "
                                        "'[{\"Kind\": 1, \"Year\": 1403, \"Month\": 1, \"PayDate\": \"\", "
                                        "\"BehoofCode\": 0, \"FiatValue\": \"0\"}]'::jsonb)"),
                         {}, &posted),
            QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT AdvertNo FROM dbo.SP_Fee_SendPosting(1, '1403/01/01', "
                                             "'1403/01/31', 'حقوق فروردین', 0, 0, 1)"),
                              {}, &posted),
                 QString());
        QVERIFY(!posted.isEmpty());

        pAs(Accountant);
        QCOMPARE(fWageLines(20, false), QStringLiteral("5/6:10=1000001"));
        QCOMPARE(fWageLines(21, false), QStringLiteral("0/0:10=700000"));
        QCOMPARE(fWageLines(20, true), QString());
        // Before any actual costs are kept: no wage (no driver value either), hours from payroll.
        QCOMPARE(fSeen(Figures, {20}),
                 QStringLiteral("StationWage=0 StationWageFix=0 StationWageValiable=0 StationActualTime=170 "
                                "StationOverLoad=0 Station=170"));
        {
            // The actual window keeps what it reads; a forecast window open beside it keeps its own lines.
            TForm_Cos_EstimatCosSalary forecast;
            forecast.pManagerForm(false);
            forecast.pSetPeriod(1, QStringLiteral("فروردین"));
            forecast.pSetStation(21, QStringLiteral("بسته بندی"));
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, "
                                    "Row, RNMoein, CodeObject, RNObject, RNProduct, PeopleCount, ScaleCost, "
                                    "TotalSum) VALUES (1, 4, ?, 0, 1, 10, '8101', 5, 6, 3, 50000, 50000)"),
                     {forecast.Window}));
            TForm_Cos_EstimatCosSalary actual;
            actual.pManagerForm(true);
            actual.pSetPeriod(1, QStringLiteral("فروردین"));
            actual.pSetStation(20, QStringLiteral("تولید"));
            QCOMPARE(actual.ADO_TempOperation.recordCount(), 1);
            QVERIFY(actual.ADO_TempOperation.value(QStringLiteral("RecNo")).toInt() != 0);
            QCOMPARE(actual.ADO_TempOperation.asString(QStringLiteral("TotalSum")).toDouble(), 1000001.0);
            QCOMPARE(actual.ADO_TempOperation.asString(QStringLiteral("TypeName")), QStringLiteral("کارگر"));
            // The unit's lines and what the station keeps of the actual personnel's wages.
            QCOMPARE(actual.Label_UnitTotal->text(), QStringLiteral("جمع هزینه واحد سازمانی: ") +
                                                         fFormatNumber(Money::fromText(u"1000001").value()));
            QCOMPARE(actual.Label_StationTotal->text(),
                     QStringLiteral("جمع  هزینه کل ایستگاه: ") +
                         fFormatNumber(Money::fromText(u"1000001").value()));
            forecast.ADO_TempOperation.close();
            forecast.ADO_TempOperation.open();
            forecast.pShowOrganization(5, 6);
            QCOMPARE(forecast.Label_UnitTotal->text(), QStringLiteral("جمع هزینه واحد سازمانی: ") +
                                                           fFormatNumber(Money::fromText(u"50000").value()));
            QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_TempOperation WHERE WindowTag = ?"),
                           {forecast.Window}),
                     QStringLiteral("1"));
        }
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(o.UnitCode || '/' || o.PostCode || ':' || o.Actual || "
                                 "':' || c.RNMoein || '=' || trim_scale(coalesce(c.TotalAmount, "
                                 "c.PeopleAverageCost * c.CountOfMonths)), ' ') FROM "
                                 "Tbl_Cos_EstimateSalaryOrganization o JOIN Tbl_Cos_EstimateSalaryCosts c ON "
                                 "c.RefId = o.Id")),
            QStringLiteral("5/6:true:10=1000001"));
        QCOMPARE(fSeen(Figures, {20}),
                 QStringLiteral("StationWage=1000001 StationWageFix=1000001 StationWageValiable=0 "
                                "StationActualTime=170 StationOverLoad=0 Station=170"));
        // Another company's user reads none of company 1's payslips nor its figures.
        pAs(Other, 2);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM dbo.Fun_Cos_ActualWageLines(1, 1, 20, false)")),
                 QStringLiteral("0"));
        QVERIFY(!fSeen(Figures, {20}).contains(QStringLiteral("1000001")));
    }

    // The forecast is kept per unit and post on the station's wage accounts; every writer is held to the
    // tables' rights, the session's company and the wage accounts.
    void forecastRules()
    {
        pAs(Accountant);
        const QString line = QStringLiteral(
            "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNMoein, CodeObject, "
            "RNObject, RNProduct, PeopleCount, ScaleCost, TotalSum) VALUES (1, 4, 77, 0, 1, ?, 'x', 5, 6, 3, "
            "?, ?)");
        const QString save =
            QStringLiteral("SELECT dbo.SP_Cos_SaveEstimateSalaryCosts(1, 4, 77, 1, ?, false, false,"
                           " Main.Fun_RecordVersion('cos.salarycosts', 1, ARRAY['1']))");
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_TempOperation WHERE WindowTag = 77")));
        QVERIFY(fRun(line, {11, 1000, 1000}));
        QVERIFY(!fUserMessage(save, {20}).isEmpty()); // 11 is no wage account of the station
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_TempOperation WHERE WindowTag = 77")));
        QVERIFY(fRun(line, {10, 40000, 40000}));
        QCOMPARE(fUserMessage(save, {20}), QString());
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT string_agg(o.PeopleCount::int || ':' || trim_scale(c.PeopleAverageCost)"
                     " || '*' || c.CountOfMonths, ' ') FROM Tbl_Cos_EstimateSalaryOrganization o "
                     "JOIN Tbl_Cos_EstimateSalaryCosts c ON c.RefId = o.Id WHERE NOT o.Actual")),
                 QStringLiteral("3:40000*1"));
        // A save again changes the line in place; the forecast is no actual figure.
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET ScaleCost = 45000 WHERE WindowTag = 77")));
        QCOMPARE(fUserMessage(save, {20}), QString());
        QCOMPARE(
            fSeen(QStringLiteral("SELECT count(*) || ':' || trim_scale(max(c.PeopleAverageCost)) FROM "
                                 "Tbl_Cos_EstimateSalaryCosts c JOIN Tbl_Cos_EstimateSalaryOrganization o ON "
                                 "o.Id = c.RefId WHERE NOT o.Actual")),
            QStringLiteral("1:45000"));
        QVERIFY(fSeen(Figures, {20}).startsWith(QStringLiteral("StationWage=1000001 ")));

        // Without the rights nothing is written, directly or through the save; another company's user
        // cannot save for company 1.
        pAs(Clerk);
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Cos_EstimateSalaryCosts SET PeopleAverageCost = 1"))
                     .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Tbl_Cos_EstimateSalaryOrganization")).isEmpty());
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, "
                           "RNMoein, RNObject, RNProduct, ScaleCost) VALUES (1, 5, 77, 0, 1, 10, 5, 6, 1)")));
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SaveEstimateSalaryCosts(1, 5, 77, 1, 20, false, "
                                         "false, Main.Fun_RecordVersion('cos.salarycosts', 1, ARRAY['1']))"))
                 .isEmpty());
        pAs(Other, 2);
        QVERIFY(!fUserMessage(save, {20}).isEmpty());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_EstimateSalaryCosts")),
                 QStringLiteral("2"));
    }

    // The branch a station's salary costs stand on is one of their writer's, for every writer: the save
    // and direct statements are refused a branch the company lacks or the user is not attached to.
    void forecastBranch_data()
    {
        QTest::addColumn<int>("arm");
        QTest::addColumn<QString>("message");
        QTest::newRow("the user's") << 1 << QString();
        QTest::newRow("not attached") << 2 << QStringLiteral("کاربر به شعبه دسترسی ندارد");
        QTest::newRow("missing") << 99 << QStringLiteral("کاربر به شعبه دسترسی ندارد");
    }
    void forecastBranch()
    {
        QFETCH(int, arm);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Cos_TempOperation WHERE WindowTag = 78; DELETE FROM Tbl_Main_ArmUsers; "
            "DELETE FROM Tbl_Main_DefineArm;"
            "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, Active, NameArm) VALUES (1, 1, 1, 'مرکزی'), "
            "(1, 2, 0, 'شعبه دو');"
            "INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessView, AccessEdit, "
            "AccessDelete) VALUES (1, 1, 4, 1, 1, 1, 1);")));
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNMoein, "
                "CodeObject, "
                "RNObject, RNProduct, PeopleCount, ScaleCost, TotalSum, RNArm) VALUES (1, 4, 78, 0, 1, 10, "
                "'x', 7, "
                "8, 1, 500, 500, ?)"),
            {arm}));
        const QString before =
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_EstimateSalaryOrganization"));
        pAs(Accountant);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SaveEstimateSalaryCosts(1, 4, 78, 1, 21, false, "
                                        "false, Main.Fun_RecordVersion('cos.salarycosts', 1, ARRAY['1']))")),
            message);
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Tbl_Cos_EstimateSalaryOrganization (Company, RNStation, "
                                        "RNPeriod, UnitCode, PostCode, RNArm1) VALUES (1, 20, 1, 9, 9, ?)"),
                         {arm}),
            message);
        if (message.isEmpty()) {
            // The window offers no branch and the user's own, not the other one.
            TForm_Cos_EstimatCosSalary window;
            QCOMPARE(window.ComboBox_Arm->count(), 2);
            QCOMPARE(window.ComboBox_Arm->itemText(1), QStringLiteral("مرکزی"));
            QCOMPARE(fSeen(QStringLiteral("SELECT string_agg(DISTINCT RNArm1::text, ',') FROM "
                                          "Tbl_Cos_EstimateSalaryOrganization WHERE RNArm1 IS NOT NULL")),
                     QStringLiteral("1"));
            // A kept row is not moved onto another's branch either.
            QCOMPARE(
                fUserMessage(QStringLiteral("UPDATE Tbl_Cos_EstimateSalaryOrganization SET RNArm1 = 2 WHERE "
                                            "RNArm1 = 1")),
                QStringLiteral("کاربر به شعبه دسترسی ندارد"));
        }
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Cos_EstimateSalaryOrganization WHERE RNArm1 IS NOT NULL OR UnitCode = 9")));
        if (!message.isEmpty())
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_EstimateSalaryOrganization")),
                     before);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_TempOperation WHERE WindowTag = 78; DELETE FROM "
                                    "Tbl_Main_ArmUsers; DELETE FROM Tbl_Main_DefineArm")));
    }

    // «کپی» on a station and «چسباندن» on another bring the first's forecast as new lines of the second,
    // kept there by the save; the first keeps its own.
    void forecastCopiedToAnotherStation()
    {
        pAs(Accountant);
        {
            TForm_Cos_EstimatCosSalary window;
            pShowForecastOfStation20(window);
            QCOMPARE(window.ADO_TempOperation.recordCount(), 1);
            window.AclCopy->trigger();
            QCOMPARE(window.AclCopy->text(), QStringLiteral("چسباندن"));
            window.pSetStation(21, QStringLiteral("بسته بندی"));
            window.AclCopy->trigger();
            QCOMPARE(window.AclCopy->text(), QStringLiteral("کپی"));
            QCOMPARE(window.ADO_TempOperation.recordCount(), 1);
            QCOMPARE(window.ADO_TempOperation.value(QStringLiteral("RecNo")).toInt(), 0);
            QVERIFY(window.fEditing());
            window.AclOk->trigger();
            QVERIFY(!window.fEditing());
        }
        QCOMPARE(
            fSeen(QStringLiteral(
                "SELECT string_agg(o.RNStation || ':' || o.PeopleCount::int || ':' || "
                "trim_scale(c.PeopleAverageCost), ' ' ORDER BY o.RNStation) FROM "
                "Tbl_Cos_EstimateSalaryOrganization o JOIN Tbl_Cos_EstimateSalaryCosts c ON c.RefId = o.Id "
                "WHERE NOT o.Actual AND NOT o.Contractors")),
            QStringLiteral("20:3:45000 21:3:45000"));
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Cos_EstimateSalaryOrganization WHERE RNStation = 21 AND NOT "
                                "Actual")));
    }

    // The personnel's tab: an organisation row per unit and post above the current one's lines. «کپي
    // اطلاعات» on one post and «چسباندن(انتقال)» on another bring the first's lines as new lines of the
    // second beside its own, with the second's people (2 × 45,000 × 1 month), kept by the save; the first
    // keeps its own, and a second paste brings nothing. A people count typed on a row is its lines'.
    void linesCopiedToAnotherPost()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router, "
                                    "Flag, SumPost) VALUES (1, 7, 5, 'سرکارگر', 'x', 1, 2);"
                                    "INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, "
                                    "RNMoein, RNMoeinType, BehaviorIndex, FixPrecent) VALUES "
                                    "(1, 1, 20, 11, 1, 0, 100)")));
        pAs(Accountant);
        {
            TForm_Cos_EstimatCosSalary window;
            pShowForecastOfStation20(window);
            QCOMPARE(window.PageControl->tabText(window.PageControl->currentIndex()),
                     QStringLiteral("دستمزد پرسنل"));
            QVERIFY(window.MyDBGrid_Organization->isVisible());
            QVERIFY(window.MyDBGrid_Lines->isVisible());
            QCOMPARE(window.ADO_Organization.recordCount(), 1);
            QCOMPARE(window.ADO_TempOperation.recordCount(), 1);
            const auto choose = [](TForm_MultiList &list, const QString &field, const QString &value) {
                const QStringList values = fListColumn(list, field);
                if (!values.contains(value)) return false;
                list.ADO_MultiList->setRecNo(int(values.indexOf(value)) + 1);
                return true;
            };
            pAnswerNextList([&choose](TForm_MultiList &posts) {
                pAnswerNextList([&choose](TForm_MultiList &accounts) {
                    return choose(accounts, QStringLiteral("RecNo"), QStringLiteral("11"));
                });
                return choose(posts, QStringLiteral("Code"), QStringLiteral("7"));
            });
            window.AclNew->trigger();
            // The new post is a row of its own, current, its one line shown alone.
            QCOMPARE(window.ADO_Organization.recordCount(), 2);
            QCOMPARE(window.ADO_Organization.value(QStringLiteral("PostCode")).toInt(), 7);
            QCOMPARE(window.ADO_Organization.value(QStringLiteral("PeopleCount")).toDouble(), 2.0);
            QCOMPARE(window.ADO_TempOperation.recordCount(), 1);
            QCOMPARE(window.ADO_TempOperation.value(QStringLiteral("RNMoein")).toInt(), 11);
            QVERIFY(window.ADO_Organization.locate({QStringLiteral("PostCode")}, {6}));
            QCOMPARE(window.ADO_TempOperation.recordCount(), 1);
            QCOMPARE(window.ADO_TempOperation.value(QStringLiteral("RNMoein")).toInt(), 10);
            window.AclCopyLines->trigger();
            QVERIFY(window.ADO_Organization.locate({QStringLiteral("PostCode")}, {7}));
            // The new post's own line gets its amount; the copies come after it.
            window.ADO_TempOperation.edit();
            window.ADO_TempOperation.setValue(QStringLiteral("ScaleCost"), 10000);
            window.ADO_TempOperation.post();
            window.pPasteLines();
            QCOMPARE(window.ADO_TempOperation.recordCount(), 2);
            QCOMPARE(window.ADO_Organization.value(QStringLiteral("PostCode")).toInt(), 7);
            window.pPasteLines(); // the source is forgotten once pasted
            QCOMPARE(window.ADO_TempOperation.recordCount(), 2);
            // The row's totals: its lines' 20,000 + 90,000 and their monthly 10,000 + 45,000.
            QCOMPARE(window.Label_UnitTotal->text(), QStringLiteral("جمع هزینه واحد سازمانی: ") +
                                                         fFormatNumber(Money::fromText(u"110000").value()));
            QCOMPARE(window.Label_Total->text(), QStringLiteral("جمع پیش بینی هزینه: ") +
                                                     fFormatNumber(Money::fromText(u"55000").value()));
            window.AclOk->trigger();
            QVERIFY(!window.fEditing());
            QCOMPARE(window.ADO_Organization.recordCount(), 2);
        }
        QCOMPARE(
            fSeen(QStringLiteral(
                "SELECT string_agg(o.PostCode || ':' || o.PeopleCount::int || ':' || "
                "trim_scale(c.PeopleAverageCost) || ':' || trim_scale(c.PeopleAverageCost * c.CountOfMonths "
                "* "
                "o.PeopleCount), ' ' ORDER BY o.PostCode, c.PeopleAverageCost) FROM "
                "Tbl_Cos_EstimateSalaryOrganization o JOIN Tbl_Cos_EstimateSalaryCosts c ON c.RefId = o.Id "
                "WHERE NOT o.Actual AND NOT o.Contractors AND o.RNStation = 20")),
            QStringLiteral("6:3:45000:135000 7:2:10000:20000 7:2:45000:90000"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Cos_EstimateSalaryOrganization WHERE RNStation = 20 AND PostCode = 7;"
            "DELETE FROM Tbl_Cos_CostFactorsBehavior WHERE RNStation = 20 AND RNMoein = 11")));
    }

    // The same month's ledger: the overheads booked on the station's overhead accounts (net of credits, by
    // behaviour fixed or variable; a note voucher, another station and another month stay out) and the
    // contractors' wages (a voucher not from payroll on the wage account), against a hand-computed table.
    void actualFiguresFromLedgerLines()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal, "
            "Active) "
            "VALUES (1, 13, 81, '8102', 'برق', '{4}', 1), (1, 14, 81, '8103', 'تعمیرات', '{4}', 1);"
            "INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNMoein, RNMoeinType, "
            "BehaviorIndex, FixPrecent) VALUES (1, 1, 20, 13, 2, 0, 100), (1, 1, 20, 14, 2, 1, 0);"
            "SELECT Acc.SP_DefinePostingModule(112, 5, 'انبار', 1282, 1280, 'صدور سند');")));
        // (account, station, date, debit, credit, key): 300,000 power and 120,000 repairs less a 20,000
        // refund at 20; 50,000 power in a note voucher; 70,000 at 21; 90,000 in the next month; 80,000 of a
        // contractor's wage at 20.
        QVERIFY(fRun(QStringLiteral(
            "SELECT Acc.SP_SendAndSaveDocument(1, '1403/01/01', d, 1, 112, 0, 0, 0, 'هزینه', 1, "
            "jsonb_build_array(jsonb_build_object('RecNo', k)), jsonb_build_array("
            "jsonb_strip_nulls(jsonb_build_object('RNMoein', m, 'RNCostcenter', c, 'RNProject', p, "
            "'Debtor', a, 'Creditor', b, 'Des', 'هزینه')), "
            "jsonb_build_object('RNMoein', 11, 'Debtor', b, 'Creditor', a, 'Des', 'هزینه'))) "
            "FROM (VALUES (13, 20, NULL::int, '1403/01/10', 300000, 0, 1), (14, 20, NULL, '1403/01/12', "
            "120000, 0, 2), "
            "(14, 20, NULL, '1403/01/20', 0, 20000, 3), (13, 20, NULL, '1403/01/21', 50000, 0, 4), "
            "(13, 21, NULL, '1403/01/22', 70000, 0, 5), (13, 20, NULL, '1403/02/02', 90000, 0, 6), "
            "(10, 20, 30, '1403/01/25', 80000, 0, 7)) AS v(m, c, p, d, a, b, k);"
            "UPDATE Tbl_Acc_HeadDocumentAccounting h SET DocumentStateNo = 1 FROM "
            "Tbl_Acc_DetailDocumentAccounting l WHERE l.Company = h.Company AND l.RefRecNo = h.RecNo AND "
            "l.Debtor = 50000")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(k || '=' || trim_scale(dbo.Fun_Cos_GetActualInformation(k, -1, 1, 1, "
                     "20, 0, 0, 0)), ' ' ORDER BY k) FROM unnest(ARRAY['StationOverLoad', "
                     "'StationOverLoadFix', 'StationOverLoadValiable']) k")),
                 QStringLiteral(
                     "StationOverLoad=400000 StationOverLoadFix=300000 StationOverLoadValiable=100000"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT trim_scale(dbo.Fun_Cos_GetActualInformation('StationOverLoad', "
                                  "-1, 1, 1, 21, 0, 0, 0))")),
            QStringLiteral("0")); // 21 has no overhead behaviour on 8102
        QCOMPARE(fWageLines(20, true), QStringLiteral("0/0:10=80000"));
        // The payslips' wages of the station are unchanged by the ledger's lines.
        QCOMPARE(fWageLines(20, false), QStringLiteral("5/6:10=1000001"));
    }

    // Each kind has its tab: the contractors' lines alone, the personnel's organisation rows above the
    // current row's lines. A people count typed on a row (4 for 3) is every line's of its post: 45,000 ×
    // 1 month × 4 = 180,000, kept by the save and counted in the station's total.
    void organisationRowsPerTab()
    {
        pAs(Accountant);
        {
            TForm_Cos_EstimatCosSalary window;
            pShowForecastOfStation20(window);
            window.PageControl->setCurrentIndex(0);
            QVERIFY(window.vContractors);
            QCOMPARE(window.PageControl->tabText(0), QStringLiteral("دستمزد پیمانکاران"));
            QVERIFY(!window.MyDBGrid_Organization->isVisible());
            QVERIFY(window.MyDBGrid_Lines->isVisible());
            QCOMPARE(window.ADO_TempOperation.recordCount(), 0);
            window.PageControl->setCurrentIndex(1);
            QVERIFY(!window.vContractors);
            QVERIFY(window.MyDBGrid_Organization->isVisible());
            QCOMPARE(window.ADO_Organization.recordCount(), 1);
            QCOMPARE(window.ADO_Organization.value(QStringLiteral("PeopleCount")).toDouble(), 3.0);
            window.AclEdit->trigger();
            QVERIFY(window.fEditing());
            QVERIFY(!window.PageControl->tabBar()->isEnabled());
            window.ADO_Organization.edit();
            window.ADO_Organization.setValue(QStringLiteral("PeopleCount"), 4);
            window.ADO_Organization.post();
            QCOMPARE(window.ADO_TempOperation.asString(QStringLiteral("TotalSum")).toDouble(), 180000.0);
            QCOMPARE(window.Label_UnitTotal->text(), QStringLiteral("جمع هزینه واحد سازمانی: ") +
                                                         fFormatNumber(Money::fromText(u"180000").value()));
            window.AclOk->trigger();
            QVERIFY(!window.fEditing());
            QCOMPARE(window.Label_StationTotal->text(),
                     QStringLiteral("جمع  هزینه کل ایستگاه: ") +
                         fFormatNumber(Money::fromText(u"180000").value()));
        }
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT string_agg(o.PostCode || ':' || o.PeopleCount::int || ':' || "
                     "trim_scale(coalesce(c.TotalAmount, c.PeopleAverageCost * c.CountOfMonths)), ' ') FROM "
                     "Tbl_Cos_EstimateSalaryOrganization o JOIN Tbl_Cos_EstimateSalaryCosts c ON c.RefId = "
                     "o.Id WHERE NOT o.Actual AND NOT o.Contractors AND o.RNStation = 20")),
                 QStringLiteral("6:4:180000"));
    }

    // Months compare as whole "yyyy/mm": a period across the year end counts each of its months' hours and
    // none outside it.
    void hoursAcrossYearEnd()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, "
                                "StartDate, EndDate) VALUES "
                                "(1, 2, '1403/01/01', 'زمستان تا بهار', '1402/10/01', '1403/03/31');"
                                "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, "
                                "EmployeeCode, FiatCode) VALUES "
                                "(1, '1', 1402, 11, 1, 1), (1, '1', 1403, 2, 1, 1), (1, '1', 1402, 9, 1, 1);"
                                "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, "
                                "ItemName, Amount) VALUES "
                                "(1, '1', 1402, 11, 'HP125', 10), (1, '1', 1403, 2, 'HP125', 20), (1, '1', "
                                "1402, 9, 'HP125', 400);")));
        pAs(Accountant);
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT trim_scale(dbo.Fun_Cos_GetActualInformation('StationActualTime', -1, "
                     "1, 2, 20, 0, 0, 0))")),
                 QStringLiteral("200"));
    }

    // The insurance line (P117, 200,000 on the wage account) of person 1, whose payslip names branch 3 of
    // company account 7: by the settings to that account, else on the person's own (detail 1) beside the
    // salary; the tax office's setting leaves it there. Worked by hand: salary 1,000,001 + 200,000.
    void insuranceLinesToTheBranch_data()
    {
        QTest::addColumn<int>("insurance");
        QTest::addColumn<int>("tax");
        QTest::addColumn<QString>("lines");
        QTest::newRow("by branch") << 1 << 0 << QStringLiteral("5/6:10:1/=1000001 5/6:10:/7=200000");
        QTest::newRow("on the person") << 0 << 0 << QStringLiteral("5/6:10:1/=1200001");
        QTest::newRow("tax office only") << 0 << 1 << QStringLiteral("5/6:10:1/=1200001");
    }

    void insuranceLinesToTheBranch()
    {
        QFETCH(int, insurance);
        QFETCH(int, tax);
        QFETCH(QString, lines);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, "
            "AgentTypeIndex)"
            " SELECT 1, 117, 'بیمه سهم کارفرما', 'P117', 0 WHERE NOT EXISTS (SELECT 1 FROM "
            "Tbl_Fee_BehoofMaster "
            "WHERE Company = 1 AND BehoofCode = 117);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, "
            "SelectAccount)"
            " VALUES (1, 117, 1, 1, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance, CodeOperator, "
            "LatinOperator, IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein) VALUES (1, 1, 1, 117, "
            "'P117', "
            "0, 1, '8101', 10) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES (1, 7, "
            "'7001', 'شعبه سه') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_DefineArmInsurance (Company, CodeInsurance, CodeArm, NameArm, "
            "Acc_RNCompany)"
            " VALUES (1, 1, 3, 'شعبه سه', 7) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount) VALUES (1, '1', 1403, 1, 0, 'P117', 200000) ON CONFLICT DO NOTHING;"
            "UPDATE Tbl_Fee_MonthFee SET CodeArmInsurance = 3 WHERE PersonelCode = '1';")));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET Fee_Acc_Insurance = ?, Fee_Acc_Tax = ? "
                                "WHERE Company = 1"),
                 {insurance, tax}));
        pAs(Accountant);
        QCOMPARE(fSeen(QStringLiteral("SELECT string_agg(format('%s/%s:%s:%s/%s=%s', UnitCode, PostCode, "
                                      "RNMoein, RNFormal, RNCompany, "
                                      "trim_scale(Amount)), ' ') "
                                      "FROM dbo.Fun_Cos_ActualWageLines(1, 1, ?, false)"),
                       {20}),
                 lines);
    }
};

QTEST_MAIN(tst_SalaryCosts)
#include "tst_salarycosts.moc"
