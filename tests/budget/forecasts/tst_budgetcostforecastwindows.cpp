#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forecasts/Unit_Bud_EstimatCost.h"
#include "forecasts/Unit_Bud_EstimatCostData.h"
#include "forms/ScriptedResponder.h"
#include "text/Unit_Numbers.h"

#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace {
bool run(const QString &sql)
{
    return fExecSQL(sql);
}

QString value(const QString &sql, const QVariantList &values = {})
{
    return fSqlValue(sql, values);
}

// Types a value into the current line as the grid would.
void pType(DataSet &lines, const QString &field, const QVariant &typed)
{
    lines.edit();
    lines.setValue(field, typed);
    lines.post();
}
// A person of the chart's staff tests: personnel code, active, decrees (post, execution date) in date order.
struct Person
{
    const char *code;
    int active;
    QList<QPair<int, const char *>> decrees;
};

// The people as rows of the payroll: a detail account, a personnel file and each decree.
QString fPeopleSql(const QList<Person> &people)
{
    // The decrees' employee type and insurance, made once.
    QString sql = QStringLiteral(
        "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) SELECT 1, 1, "
        "'قراردادی' "
        "WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineEmployeeType WHERE Company = 1 AND EmployeeCode = 1);"
        "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) SELECT 1, 1, 'تامین' "
        "WHERE "
        "NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineInsurance WHERE Company = 1 AND CodeInsurance = 1);");
    if (people.isEmpty()) return {};
    int decree = 200;
    for (const Person &p : people) {
        const QString code = QLatin1String(p.code);
        sql += QStringLiteral(
                   "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, "
                   "FamilyPersona, Active) VALUES (1, %1, '%1', 'نام', 'خانواده', 1);"
                   "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, ActivePersonel) "
                   "VALUES (1, '%1', %1, %2);")
                   .arg(code)
                   .arg(p.active);
        for (const auto &[post, date] : p.decrees)
            sql += QStringLiteral(
                       "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, "
                       "ExecuteDate, EXPDate, EmployeeCode, CodeInsurance, PostCode) VALUES (1, %1, '%2', "
                       "'%3', '%3', '1405/12/29', 1, 1, %4);")
                       .arg(++decree)
                       .arg(code, QLatin1String(date))
                       .arg(post);
    }
    return sql;
}
} // namespace

// The salary and overhead forecast windows as a planner uses them: accounts added to a station's forecast,
// a monthly amount or a period total typed, the save, and the days the server keeps, with totals as computed
// by hand (three months of 27 working days).
class tst_BudgetCostForecastWindows : public QObject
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
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate, "
            "IsActive, Parent) VALUES (1, 1, '1405/01/01', 'بهار', '1405/01/01', '1405/03/31', 1, 0);"
            "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, MonthNameFA, Day, DayNameFA, "
            "PersianDate) SELECT 1, 1, CASE WHEN d % 7 = 0 THEN 1 ELSE 0 END, m, 'ماه' || m, d, 'روز', "
            "'1405/0' || m || '/' || lpad(d::text, 2, '0') FROM generate_series(1, 3) m, generate_series(1, "
            "31) d ORDER BY m, d;"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES "
            "(1, 1, '01', 'تولید');"
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (4, 1, '1', "
            "'هزینه');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES"
            " (5, 1, '101', 'سربار', 4);"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, Formal, "
            "EssenceAccount) VALUES (6, 1, '10101', 'آب و برق', 5, '', 0), (7, 1, '10102', 'اجاره', 5, '', "
            "0),"
            " (8, 1, '10103', 'حقوق', 5, '', 0), (9, 1, '10104', 'بانک', 5, '', 0);"
            "SELECT dbo.SP_Fee_OrganizationRoot(1);"
            "INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router, Flag) VALUES"
            " (1, 20, 1, 'تولید', 'x', 0);"
            "INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router, Flag, SumPost) VALUES"
            " (1, 30, 20, 'اپراتور', 'x', 1, 3)")));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    // A post's active staff: its active people whose latest decree names it, else the chart's count (post 30
    // counts 3). Each row adds people (code, active, decrees as post and date, the latest last), which go
    // again after the row.
    void postPeople_data()
    {
        struct Case
        {
            const char *name;
            QList<Person> people;
            double expected;
        };
        const Person named{"901", 1, {{30, "1405/01/01"}}};
        const Person alsoNamed{"902", 1, {{30, "1405/01/01"}}};
        const Person inactive{"902", 0, {{30, "1405/01/01"}}};
        const Person movedOn{"902", 1, {{30, "1405/01/01"}, {31, "1405/02/01"}}};
        const Case cases[] = {
            {"no decree names the post: the chart's count", {}, 3},
            {"two active people named by their decrees", {named, alsoNamed}, 2},
            {"an inactive person is not counted", {named, inactive}, 1},
            {"a later decree of another post takes the person away", {named, movedOn}, 1},
            {"only an inactive person: the chart's count", {inactive}, 3},
        };
        QTest::addColumn<QString>("people");
        QTest::addColumn<double>("expected");
        for (const Case &c : cases)
            QTest::newRow(c.name) << fPeopleSql(c.people) << c.expected;
    }
    void postPeople()
    {
        QFETCH(QString, people);
        QFETCH(double, expected);
        const auto gone = qScopeGuard([] {
            run(QStringLiteral("DELETE FROM Tbl_Fee_FiatMaster WHERE PersonelCode LIKE '9%';"
                               "DELETE FROM Tbl_Fee_DefinePersonel WHERE PersonelCode LIKE '9%';"
                               "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo >= 900"));
        });
        QVERIFY2(people.isEmpty() || run(people), qPrintable(fLastSqlError()));
        QCOMPARE(fBudPostPeople(30), expected);
    }

    // A monthly 1,000 is 3,000 over the period; a typed total of 1,000 keeps (monthly 333) and its days
    // add up to it; the counter account is kept; the window reads both back.
    void overhead()
    {
        TForm_Bud_EstimatCostOverhead form;
        form.show();
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.Selection->pSetStation(1, QStringLiteral("01 تولید"));
        form.pAddBudgetAccounts({6, 7});
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        DataSet &lines = form.ADO_TempOperation;
        QCOMPARE(lines.recordCount(), 2);
        lines.first();
        pType(lines, QStringLiteral("ScaleCost"), 1000);
        form.pFollowAmounts();
        form.pSetCounterAccount(9);
        lines.last();
        pType(lines, QStringLiteral("TotalSum"), 1000);
        form.pFollowAmounts();
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(
            value(QStringLiteral(
                "SELECT string_agg(o.RNMoein || '/' || coalesce(o.RNMoein1::text, '-') || '/' || "
                "trim_scale(o.CostAmount) || '/' || (SELECT trim_scale(sum(d.Cost)) FROM "
                "Tbl_Bud_EstimateCostOverheadDetail d WHERE d.RefRecNo = o.RecNo), ' ' ORDER BY o.RNMoein) "
                "FROM Tbl_Bud_EstimateCostOverhead o")),
            QStringLiteral("6/9/1000/3000 7/-/333/1000"));
        QCOMPARE(lines.recordCount(), 2);
        lines.last();
        QCOMPARE(lines.value(QStringLiteral("TotalSum")).toDouble(), 1000.0);
        // The lines' 3,000 and 1,000, in grouped digits.
        QCOMPARE(form.Label_Total->text(),
                 QStringLiteral("جمع پیش بینی هزینه: ") + fFormatNumber(Money::fromText(u"4000").value()));
        // The amendment is a list of its own.
        form.Selection->RadioButton_Actual->setChecked(true);
        QCOMPARE(lines.recordCount(), 0);
    }

    // The approved forecast copied and pasted into the amendment, then saved: the amendment holds the same
    // rows (and their days) as rows of its own; a second paste brings nothing the amendment has already.
    void overheadCopyPaste()
    {
        TForm_Bud_EstimatCostOverhead form;
        form.show();
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.Selection->pSetStation(1, QStringLiteral("01 تولید"));
        QCOMPARE(form.ADO_TempOperation.recordCount(), 2);
        form.Tools->AclCopyPaste->trigger();
        QVERIFY(form.Tools->vPasteMode);
        form.Selection->RadioButton_Actual->setChecked(true);
        QCOMPARE(form.ADO_TempOperation.recordCount(), 0);
        form.Tools->AclCopyPaste->trigger();
        QVERIFY(form.Tools->vPasteMode);
        form.AclEdit->trigger();
        form.Tools->AclCopyPaste->trigger();
        QVERIFY(!form.Tools->vPasteMode);
        QCOMPARE(form.ADO_TempOperation.recordCount(), 2);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        const QString kind = QStringLiteral(
            "SELECT string_agg(o.RNMoein || '/' || coalesce(o.RNMoein1::text, '-') || '/' || "
            "trim_scale(o.CostAmount) || '/' || (SELECT trim_scale(sum(d.Cost)) FROM "
            "Tbl_Bud_EstimateCostOverheadDetail d WHERE d.RefRecNo = o.RecNo), ' ' ORDER BY o.RNMoein) "
            "FROM Tbl_Bud_EstimateCostOverhead o WHERE o.BudgetKind = ?");
        QCOMPARE(value(kind, {1}), value(kind, {0}));
        QCOMPARE(value(kind, {1}), QStringLiteral("6/9/1000/3000 7/-/333/1000"));
        form.Selection->RadioButton_Standard->setChecked(true);
        form.Tools->AclCopyPaste->trigger();
        form.Selection->RadioButton_Actual->setChecked(true);
        form.AclEdit->trigger();
        form.Tools->AclCopyPaste->trigger();
        QCOMPARE(form.ADO_TempOperation.recordCount(), 0);
        form.AclUndo->trigger();
        QCOMPARE(form.ADO_TempOperation.recordCount(), 2);
        // The bulk counter account reaches every line after Yes, nothing after No.
        form.AclEdit->trigger();
        form.Tools->pSetBulkAccount(8);
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.Tools->pApplyBulkAccount(true, false);
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(coalesce(RNMoein1::text, '-'), ' ' ORDER BY RNMoein) FROM "
                     "Tbl_Cos_TempOperation WHERE WindowTag = 7")),
                 QStringLiteral("9 -"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.Tools->pApplyBulkAccount(true, false);
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(coalesce(RNMoein1::text, '-'), ' ' ORDER BY RNMoein) FROM "
                     "Tbl_Cos_TempOperation WHERE WindowTag = 7")),
                 QStringLiteral("8 8"));
        form.AclUndo->trigger();
        // Delete all takes the amendment shown with its days; the approved forecast stays.
        const QString days = QStringLiteral("SELECT count(*) FROM Tbl_Bud_EstimateCostOverheadDetail d JOIN "
                                            "Tbl_Bud_EstimateCostOverhead o ON o.RecNo = d.RefRecNo");
        const int before = value(days).toInt();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.findChild<QAction *>(QStringLiteral("AclDeleteAll"))->trigger();
        QCOMPARE(form.ADO_TempOperation.recordCount(), 0);
        QCOMPARE(value(kind, {1}), QString());
        QCOMPARE(value(kind, {0}), QStringLiteral("6/9/1000/3000 7/-/333/1000"));
        QCOMPARE(value(days).toInt(), before / 2);
    }

    // An organisation row takes its unit and post (the post's staff count from the chart when no decree
    // names it), a line of 1,000,001 a month is 3,000,003 over the period, spread over its days; a line of
    // 0 is refused and nothing is written.
    void salary()
    {
        TForm_Bud_EstimatCosSalary form;
        form.show();
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.Selection->pSetStation(1, QStringLiteral("01 تولید"));
        form.AclNew->trigger();
        QCOMPARE(form.ADO_Organization.recordCount(), 1);
        form.pSetUnit(20, QStringLiteral("تولید"));
        form.pSetPost(30, QStringLiteral("اپراتور"), fBudPostPeople(30));
        QCOMPARE(form.ADO_Organization.value(QStringLiteral("PeopleCount")).toDouble(), 3.0);
        form.pAddBudgetAccounts({8, 7});
        DataSet &lines = form.ADO_TempOperation;
        QCOMPARE(lines.recordCount(), 2);
        lines.first();
        pType(lines, QStringLiteral("ScaleCost"), 1000001);
        form.AclOk->trigger();
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("لطفا مبلغ هزینه را وارد کنيد.")));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Bud_EstimateSalaryOrganization")),
                 QStringLiteral("0"));
        lines.last();
        pType(lines, QStringLiteral("ScaleCost"), 2700);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(
            value(QStringLiteral(
                "SELECT string_agg(c.RNMoein || '/' || trim_scale(c.PeopleAverageCost) || '/' || "
                "c.CountOfMonths || '/' || (SELECT trim_scale(sum(d.FeeSalary)) FROM "
                "Tbl_Bud_EstimateSalaryFee "
                "f JOIN Tbl_Bud_EstimateSalaryFeeDetail d ON d.RefRecNo = f.RecNo WHERE f.RefId = c.Id), ' ' "
                "ORDER BY c.RNMoein) FROM Tbl_Bud_EstimateSalaryCosts c JOIN "
                "Tbl_Bud_EstimateSalaryOrganization o ON o.Id = c.RefId WHERE o.UnitCode = 20 AND o.PostCode "
                "= "
                "30 AND o.PeopleCount = 3")),
            QStringLiteral("7/2700/3/8100 8/1000001/3/3000003"));
        // Read back: the row and its two lines, the station's total over both.
        QCOMPARE(form.ADO_Organization.recordCount(), 1);
        QCOMPARE(form.ADO_Organization.value(QStringLiteral("PostName")).toString(),
                 QStringLiteral("اپراتور"));
        QCOMPARE(lines.recordCount(), 2);
        QVERIFY2(form.Label_Sums->text().contains(QStringLiteral("3,008,103")),
                 qPrintable(form.Label_Sums->text()));
    }
    // The salary forecast's tools are the overhead's: the approved forecast (above) copied and pasted into
    // the amendment as new rows with their lines, saved as rows of its own; a second paste brings no post
    // the amendment has saved; the bulk counter account reaches every line after Yes; delete all takes the
    // amendment shown, the approved forecast stays.
    void salaryTools()
    {
        TForm_Bud_EstimatCosSalary form;
        form.show();
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.Selection->pSetStation(1, QStringLiteral("01 تولید"));
        QCOMPARE(form.ADO_Organization.recordCount(), 1);
        form.Tools->AclCopyPaste->trigger();
        QVERIFY(form.Tools->vPasteMode);
        form.Selection->RadioButton_Actual->setChecked(true);
        QCOMPARE(form.ADO_Organization.recordCount(), 0);
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        form.Tools->AclCopyPaste->trigger();
        QVERIFY(!form.Tools->vPasteMode);
        QCOMPARE(form.ADO_Organization.recordCount(), 1);
        QCOMPARE(form.ADO_Organization.value(QStringLiteral("PostName")).toString(),
                 QStringLiteral("اپراتور"));
        QCOMPARE(form.ADO_TempOperation.recordCount(), 2);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        const QString kind = QStringLiteral(
            "SELECT string_agg(o.PostCode || '/' || c.RNMoein || '/' || coalesce(c.RNMoein1::text, '-') || "
            "'/' "
            "|| trim_scale(c.PeopleAverageCost) || '/' || (SELECT trim_scale(sum(d.FeeSalary)) FROM "
            "Tbl_Bud_EstimateSalaryFee f JOIN Tbl_Bud_EstimateSalaryFeeDetail d ON d.RefRecNo = f.RecNo "
            "WHERE "
            "f.RefId = c.Id), ' ' ORDER BY c.RNMoein) FROM Tbl_Bud_EstimateSalaryCosts c JOIN "
            "Tbl_Bud_EstimateSalaryOrganization o ON o.Id = c.RefId WHERE o.BudgetKind = ?");
        QCOMPARE(value(kind, {1}), value(kind, {0}));
        QCOMPARE(value(kind, {1}), QStringLiteral("30/7/-/2700/8100 30/8/-/1000001/3000003"));
        form.Selection->RadioButton_Standard->setChecked(true);
        form.Tools->AclCopyPaste->trigger();
        form.Selection->RadioButton_Actual->setChecked(true);
        form.AclEdit->trigger();
        form.Tools->AclCopyPaste->trigger();
        QCOMPARE(form.ADO_Organization.recordCount(), 1);
        // The bulk counter account: every line of every row, after Yes.
        form.Tools->pSetBulkAccount(6);
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.Tools->pApplyBulkAccount(true, false);
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(coalesce(RNMoein1::text, '-'), ' ' ORDER BY RNMoein) "
                                 "FROM Tbl_Cos_TempOperation WHERE WindowTag = 4")),
            QStringLiteral("- -"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.Tools->pApplyBulkAccount(true, false);
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(coalesce(RNMoein1::text, '-'), ' ' ORDER BY RNMoein) "
                                 "FROM Tbl_Cos_TempOperation WHERE WindowTag = 4")),
            QStringLiteral("6 6"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(value(kind, {1}), QStringLiteral("30/7/6/2700/8100 30/8/6/1000001/3000003"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.findChild<QAction *>(QStringLiteral("AclDeleteAll"))->trigger();
        QCOMPARE(form.ADO_Organization.recordCount(), 0);
        QCOMPARE(value(kind, {1}), QString());
        QCOMPARE(value(kind, {0}), QStringLiteral("30/7/-/2700/8100 30/8/-/1000001/3000003"));
    }
};

QTEST_MAIN(tst_BudgetCostForecastWindows)
#include "tst_budgetcostforecastwindows.moc"
