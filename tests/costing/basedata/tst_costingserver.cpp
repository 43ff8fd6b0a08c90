#include "../CostingTestSupport.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "basedata/Unit_Acc_DefineTypeMoein.h"
#include "basedata/Unit_Cos_Calender.h"
#include "basedata/Unit_Cos_DefineMoeinCostcenterAction.h"
#include "basedata/Unit_Cos_EstimatCostOverhead.h"
#include "basedata/Unit_Cos_ValuePortion.h"
#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "text/Unit_Numbers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <QStandardItemModel>
#include <QTest>

using namespace UserRoles;
using namespace CostingTest;

namespace {
constexpr int Accountant = 3; // every costing right
constexpr int Clerk = 4;      // may enter driver values, nothing of behaviour
constexpr int Other = 5;      // a cost accountant of company 2

QString fLines(int window)
{
    return fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_TempOperation WHERE WindowTag = ?"), {window});
}
} // namespace

// The costing base's server rules as users' own roles: the working lines kept per user and window, fetches
// that fail loudly, the spread that adds up, the behaviour and type rules, and the rights and the company.
class tst_CostingServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Router, Name) VALUES (1, 1, '{1}', "
            "'تولید');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active, "
            "RNGroupFormal) VALUES (1, 8, '08', 'برش', 1, 1), (1, 9, '09', 'رنگ', 1, 1), (2, 8, '08', "
            "'دیگر', 1, 1);"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate, "
            "IsActive) "
            "VALUES (1, 1, '1403/01/01', 'بهار', '1403/01/01', '1403/03/31', 1),"
            " (2, 1, '1403/01/01', 'بهار', '1403/01/01', '1403/03/31', 1);"
            "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, Day, PersianDate) "
            "SELECT 1, 1, CASE WHEN d % 7 = 0 THEN 1 ELSE 0 END, m, d, '1403/0' || m || '/' || lpad(d::text, "
            "2, '0') "
            "FROM generate_series(1, 3) m, generate_series(1, 31) d;"
            "INSERT INTO Tbl_Cos_DefinePortion (Company, Name_Portion) VALUES (1, 'ساعت ماشین'), (1, 'a]x'), "
            "(2, 'متراژ')")));
        pAddUser(Accountant, QStringLiteral("بهایاب"), Password,
                 {555, 556, 557, 7170, 7171, 7172, 7400, 7401, 7402, 426, 433, 413, 512, 1317, 1287, 7463,
                  402, 403, 404});
        pAddUser(Clerk, QStringLiteral("کارمند"), Password, {7170, 7171});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {7170, 7171, 7400, 7401, 7402}, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Shares add up to the total, halves going to the even neighbour and the remainder to the last share.
    void spreadAddsUp_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("parts");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shares");
        QTest::newRow("a year") << "100000" << 12 << 0
                                << "{8333,8333,8333,8333,8333,8333,8333,8333,8333,8333,8333,8337}";
        QTest::newRow("half down to even") << "5" << 2 << 0 << "{2,3}";
        QTest::newRow("half up to even") << "7" << 2 << 0 << "{4,3}";
        QTest::newRow("cents") << "100" << 3 << 2 << "{33.33,33.33,33.34}";
    }
    void spreadAddsUp()
    {
        QFETCH(QString, total);
        QFETCH(int, parts);
        QFETCH(int, decimals);
        QFETCH(QString, shares);
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_Cos_Spread(?::numeric, ?, ?)::text"),
                        {total, parts, decimals}),
                 shares);
    }

    void mixedPercents_data()
    {
        QTest::addColumn<double>("fix");
        QTest::addColumn<double>("variable");
        QTest::addColumn<double>("fixAfter");
        QTest::addColumn<double>("variableAfter");
        QTest::newRow("over") << 70.0 << 40.0 << 60.0 << 40.0;
        QTest::newRow("fixed missing") << 0.0 << 30.0 << 70.0 << 30.0;
        QTest::newRow("variable missing") << 25.0 << 0.0 << 25.0 << 75.0;
        QTest::newRow("whole") << 40.0 << 60.0 << 40.0 << 60.0;
    }
    void mixedPercents()
    {
        QFETCH(double, fix);
        QFETCH(double, variable);
        pCosMixedPercents(fix, variable);
        QTEST(fix, "fixAfter");
        QTEST(variable, "variableAfter");
    }

    // One window's reload leaves another window's lines; a user never sees another's; a code the module does
    // not serve yet is an error, not an empty list; the next line number starts at 1.
    void workingLinesPerWindow()
    {
        pAs(Accountant);
        QCOMPARE(fCosTempOperation(8, CosOperation::MaxRow), 1.0);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, Row) VALUES "
                                "(1, 3, 8, 1)")));
        QCOMPARE(fCosTempOperation(8, CosOperation::MaxRow), 2.0);
        CosFetch fetch;
        fetch.FormTag = 12;
        fetch.RNPeriod = 1;
        fCosTempOperation(12, CosOperation::DelTemp | CosOperation::Fetch, fetch);
        QCOMPARE(fLines(8), QStringLiteral("1"));
        fetch.FormTag = 13;
        QVERIFY_THROWS_EXCEPTION(SqlError,
                                 fCosTempOperation(13, CosOperation::DelTemp | CosOperation::Fetch, fetch));
        // Another user's role names this user: refused; and it sees none of these lines.
        pAs(Clerk);
        QCOMPARE(fLines(8), QStringLiteral("0"));
        QVERIFY(!fUserMessage(
                     QStringLiteral("SELECT dbo.SP_Cos_TempOperationManager(1, 3, 8, true, false, false, "
                                    "true, 0, 0, 0, 0, 0, 0, '', false, 0)"))
                     .isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET Row = 9")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT max(Row) FROM Tbl_Cos_TempOperation WHERE WindowTag = 8")),
                 QStringLiteral("1"));
    }

    // Values are saved under the table's rights, the second line of one station and driver refused; the
    // pivot's columns are the drivers' names as they stand.
    void driverValues()
    {
        pAs(Accountant);
        const QString addLine = QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, "
                                               "WindowTag, RecNo, Row, RNStation, RNPortion, TotalSum) "
                                               "SELECT 1, ?, 12, 0, 1, ?, Id, ? FROM Tbl_Cos_DefinePortion "
                                               "WHERE Company = 1 AND Name_Portion = ?");
        fCosTempOperation(12, CosOperation::DelTemp);
        QVERIFY(fRun(addLine, {Accountant, 8, 120, QStringLiteral("ساعت ماشین")}));
        QVERIFY(fRun(addLine, {Accountant, 9, 40, QStringLiteral("a]x")}));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SaveValuePortion(1, ?, 1, false, "
                                             "Main.Fun_RecordVersion('cos.drivervalues', 1, ARRAY['1']))"),
                              {Accountant}),
                 QString());
        QVERIFY(fRun(addLine, {Accountant, 8, 5, QStringLiteral("ساعت ماشین")}));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SaveValuePortion(1, ?, 1, false, "
                                             "Main.Fun_RecordVersion('cos.drivervalues', 1, ARRAY['1']))"),
                              {Accountant}),
                 QStringLiteral("محرک انتخابی قبلا در این ایستگاه مقدار دهی شده است!"));
        // Reloaded as the window does: the two saved lines.
        CosFetch fetch;
        fetch.FormTag = 12;
        fetch.RNPeriod = 1;
        fCosTempOperation(12, CosOperation::DelTemp | CosOperation::Fetch, fetch);
        QCOMPARE(fLines(12), QStringLiteral("2"));
        // Lines written without the stations' group (as here) show the station's own, «گروه ایستگاه».
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(RNStation || ':' || coalesce(NameGroupFormal, '-'), ' ' "
                                 "ORDER BY RNStation) FROM Tbl_Cos_TempOperation WHERE WindowTag = 12")),
            QStringLiteral("8:تولید 9:تولید"));
        {
            TForm_Cos_ValuePortion form;
            form.pSetPeriod(1, QStringLiteral("بهار"));
            QStringList headers;
            for (int i = 0; i < form.Model_Pivot->columnCount(); ++i)
                headers << form.Model_Pivot->headerData(i, Qt::Horizontal).toString();
            QVERIFY2(headers.contains(QStringLiteral("a]x")), qPrintable(headers.join(u'|')));
            QCOMPARE(form.Model_Pivot->rowCount(), 2);
        }
        // A clerk without the delete right cannot take a value away, even directly.
        pAs(Clerk);
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Tbl_Cos_ValuePortion")).isEmpty());
        // A driver of the system is renamed but not deleted, and no user makes one.
        pAs(Accountant);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Cos_DefinePortion (Company, Name_Portion, IsDefault) VALUES "
                                "(1, 'تولید', 1)")));
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Cos_DefinePortion SET Name_Portion = 'مقدار تولید' WHERE "
                                        "IsDefault = 1")),
            QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Cos_DefinePortion WHERE IsDefault = 1")),
                 QStringLiteral("اطلاعات انتخابی پیش فرض سیستم بوده و قابل حذف نمی باشد"));
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Cos_DefinePortion SET IsDefault = 1")).isEmpty());
        // Another company's cost accountant sees none of them and cannot save onto company 1.
        pAs(Other, 2);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_ValuePortion")), QStringLiteral("0"));
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SaveValuePortion(1, 5, 1, false, "
                                             "Main.Fun_RecordVersion('cos.drivervalues', 1, ARRAY['1']))"))
                     .isEmpty());
    }

    // Behaviour rows: saved with the save right, a mixed row whose parts are not whole refused, copy onto
    // the same station refused, copy without its right refused; the calendar needs the period's right.
    void behaviourRules()
    {
        pAs(Accountant);
        QVERIFY(fRun(QStringLiteral("SELECT dbo.SP_Acc_SaveTypeMoein(1, 0, 'سربار تولید', 2, 0, 0, 0)")));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT dbo.SP_Acc_SaveTypeMoein(1, 0, 'سربار  تولید', 2, 0, 0, 0)")),
            QStringLiteral("نام عامل  تکراري مي باشد"));
        const QString type =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineTypeMoein WHERE Company = 1"));
        fCosTempOperation(8, CosOperation::DelTemp);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, "
                                "RNMoein, RNMoeinType, TimeWage, OverHeadTime, OverHeadTime1) VALUES "
                                "(1, 3, 8, 0, 1, 101, ?, 2, 70, 40)"),
                 {type}));
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SaveCostFactorsBehavior(1, 3, 1, 8, false, "
                                             "Main.Fun_RecordVersion('cos.behaviour', 1, ARRAY['1']))"))
                     .isEmpty());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET OverHeadTime = 60")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SaveCostFactorsBehavior(1, 3, 1, 8, false, "
                                             "Main.Fun_RecordVersion('cos.behaviour', 1, ARRAY['1']))")),
                 QString());
        CosFetch fetch;
        fetch.FormTag = 8;
        fetch.RNPeriod = 1;
        fetch.RNStation = 8;
        fCosTempOperation(8, CosOperation::DelTemp | CosOperation::Fetch, fetch);
        QCOMPARE(fValue(QStringLiteral("SELECT NameObject || ' ' || OverHeadTime::numeric(5,0) FROM "
                                       "Tbl_Cos_TempOperation WHERE WindowTag = 8")),
                 QStringLiteral("مختلط 60"));
        // The type that a behaviour row keeps is not deleted.
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Acc_DeleteTypeMoein(1, ?)"), {type}).isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_CopyCostFactorsBehavior(1, 1, 8, 1, 8)")),
                 QStringLiteral("ایستگاه و دوره انتخابی مبدا و مقصد با هم یکسان هستند"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_CopyCostFactorsBehavior(1, 1, 8, 1, 9)")),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_CostFactorsBehavior WHERE RNStation = 9")),
            QStringLiteral("1"));
        const QString day = fValue(QStringLiteral("SELECT min(Id) FROM Tbl_Cos_Calendar WHERE Company = 1"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SetHoliday(?, true)"), {day}), QString());
        pAs(Clerk);
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SetHoliday(?, false)"), {day}).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_CopyCostFactorsBehavior(1, 1, 8, 1, 9)"))
                     .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Tbl_Cos_CostFactorsBehavior")).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Cos_Calendar SET Holiday = 0")).isEmpty());
        pAs(Other, 2);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_CostFactorsBehavior")),
                 QStringLiteral("0"));
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SetHoliday(?, false)"), {day}).isEmpty());
    }

    // An overhead forecast keeps a typed period total whole: the monthly amount is its rounded share and
    // the total stays as typed; a monthly amount alone gives the total over the working months. An account
    // whose behaviour at the station names no overhead type is refused.
    void overheadForecast()
    {
        pAs(Accountant);
        const QString overhead = fValue(
            QStringLiteral("SELECT min(RecNo) FROM Tbl_Acc_DefineTypeMoein WHERE Company = 1 AND Kind = 2"));
        QVERIFY(!overhead.isEmpty());
        fCosTempOperation(5, CosOperation::DelTemp);
        const QString line = QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, "
                                            "RecNo, Row, RNMoein, CodeObject, ScaleCost, "
                                            "TotalSum) VALUES (1, 3, 5, 0, ?, ?, ?, ?, ?)");
        QVERIFY(fRun(line, {1, 102, QStringLiteral("102"), 33333, 100000}));
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SaveEstimateCostOverhead(1, 3, 1, 8, "
                                         "Main.Fun_RecordVersion('cos.overheadforecast', 1, ARRAY['1']))"))
                 .isEmpty());
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNMoein, "
                           "RNMoeinType, BehaviorIndex, FixPrecent) VALUES (1, 1, 8, 102, ?, 0, 100)"),
            {overhead}));
        QVERIFY(fRun(line, {2, 101, QStringLiteral("101"), 1000, 3000}));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SaveEstimateCostOverhead(1, 3, 1, 8, "
                                        "Main.Fun_RecordVersion('cos.overheadforecast', 1, ARRAY['1']))")),
            QString());
        CosFetch fetch;
        fetch.FormTag = 5;
        fetch.RNPeriod = 1;
        fetch.RNStation = 8;
        fCosTempOperation(5, CosOperation::DelTemp | CosOperation::Fetch, fetch);
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(RNMoein || ':' || trim_scale(ScaleCost) || '*' || "
                                 "trim_scale(Ratio) || '=' || trim_scale(TotalSum), ' ' ORDER BY Row) FROM "
                                 "Tbl_Cos_TempOperation WHERE WindowTag = 5")),
            QStringLiteral("102:33333*3=100000 101:1000*3=3000"));
        // The months of the typed total add up to it.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT (SELECT sum(s) FROM unnest(dbo.Fun_Cos_Spread(TotalAmount, 3, 0)) s)"
                     "::text FROM Tbl_Cos_EstimateCostOverhead WHERE RNMoein = 102")),
                 QStringLiteral("100000.0000"));
        // In the window: a total typed over a line gives its monthly share and stays; a monthly amount typed
        // gives its total.
        {
            TForm_Cos_EstimatCostOverhead form;
            form.pSetPeriod(1, QStringLiteral("بهار"));
            form.pSetStation(8, QStringLiteral("برش"));
            DataSet &lines = form.ADO_TempOperation;
            QCOMPARE(lines.recordCount(), 2);
            QVERIFY(lines.locate({QStringLiteral("RNMoein")}, {101}));
            lines.edit();
            lines.setValue(QStringLiteral("TotalSum"), 10000);
            lines.post();
            form.pFollowAmounts();
            QVERIFY(lines.locate({QStringLiteral("RNMoein")}, {101}));
            QCOMPARE(lines.asString(QStringLiteral("ScaleCost")).toDouble(), 3333.0);
            QCOMPARE(lines.asString(QStringLiteral("TotalSum")).toDouble(), 10000.0);
            lines.edit();
            lines.setValue(QStringLiteral("ScaleCost"), 500);
            lines.post();
            form.pFollowAmounts();
            QVERIFY(lines.locate({QStringLiteral("RNMoein")}, {101}));
            QCOMPARE(lines.asString(QStringLiteral("TotalSum")).toDouble(), 1500.0);
            // The forecast's total is the lines', in grouped digits: 100,000 + 1,500.
            QCOMPARE(form.Label_Total->text(), QStringLiteral("جمع پیش بینی هزینه: ") +
                                                   fFormatNumber(Money::fromText(u"101500").value()));
        }
        // A clerk without the forecast's rights writes none, even directly.
        pAs(Clerk);
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Cos_EstimateCostOverhead SET CostAmount = 1"))
                     .isEmpty());
    }

    // «کپي از دوره هاي قبل»: a period without the station's forecasts copies nothing and says so; one with
    // them gives the open period each account it lacks, its monthly amount kept, once; a user without the
    // forecast's right copies nothing. Delete-all takes the station's forecasts of the open period only.
    void overheadCopyAndDeleteAll()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, "
                                    "StartDate, EndDate, IsActive) VALUES (1, 2, '1403/01/01', 'تابستان', "
                                    "'1403/04/01', '1403/06/31', 1)")));
        const QString copy = QStringLiteral("SELECT dbo.SP_Cos_CopyDataPeriod(1, 2, 1, 8, 2)");
        const QString kept = QStringLiteral(
            "SELECT string_agg(RNPeriod || ':' || RNMoein || ':' || trim_scale(CostAmount), ' ' ORDER BY "
            "RNPeriod, Row) FROM Tbl_Cos_EstimateCostOverhead WHERE RNStation = 8");
        const QString before = fValue(kept);
        pAs(Clerk);
        QVERIFY(!fUserMessage(copy).isEmpty());
        pAs(Accountant);
        pLookRightsUp();
        ScriptedResponder::start();
        {
            TForm_Cos_EstimatCostOverhead form;
            form.pSetPeriod(2, QStringLiteral("تابستان"));
            form.pSetStation(8, QStringLiteral("برش"));
            ScriptedResponder::clear();
            form.pCopyFromPeriod(2);
            QCOMPARE(ScriptedResponder::shownTexts(),
                     QStringList{QStringLiteral("داده ای برای ثبت وجود ندارد")});
            form.pCopyFromPeriod(1);
            QCOMPARE(form.ADO_TempOperation.recordCount(), 2);
            QCOMPARE(fValue(kept), before + QStringLiteral(" 2:102:33333 2:101:1000"));
            QCOMPARE(fUserMessage(copy), QStringLiteral("داده ای برای ثبت وجود ندارد"));
            QCOMPARE(
                fSeen(QStringLiteral("SELECT count(*) FROM dbo.SP_Cos_StationInformationList(1, 8, 0, 2, "
                                     "'1403/01/01', false, false)")),
                QStringLiteral("1"));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            QVERIFY(form.AclDeleteAll->isEnabled());
            form.AclDeleteAll->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().value(0), QStringLiteral("آيا اطلاعات حذف شود؟"));
            QCOMPARE(form.ADO_TempOperation.recordCount(), 0);
        }
        ScriptedResponder::stop();
        QCOMPARE(fValue(kept), before);
        pRestoreInstallation();
    }

    // Costing's unit costs become the kind's standard rates all together: an item without a costing figure
    // stops the whole transfer and is named; once it has one, both units' rates are written. A user without
    // the warehouse's rate right writes none.
    void transferToWarehouse()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellarKind (Company, RecNo, CodeKind, NameKind) VALUES (1, 5, '5', "
            "'محصول');"
            "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES (1, 501, "
            "'عدد میز', 1),"
            " (1, 502, 'کارتن میز', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, "
            "Equal) VALUES (1, 1, '5001', 'میز', 501, 502, 12, 1), (1, 2, '5002', 'صندلی', 501, NULL, 0, 0);"
            "INSERT INTO Tbl_Clr_StandardRate (Company, RecNo, RNPeriod, RNObject) VALUES (1, 1, 1, 1), (1, "
            "2, 1, 2);"
            "INSERT INTO Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, RNStation, Stat, RNProduct, "
            "MethodCode, PreductionPor, TotalStandardCostofProduction) VALUES (1, 1, 1, 8, 1, 1, 1, 10, "
            "1000),"
            " (2, 1, 1, 9, 1, 1, 1, 30, 5000)")));
        const QString transfer = QStringLiteral("SELECT count(*) FROM dbo.SP_Cos_SetCellarPrice(1, 1, 1, 5)");
        const QString rates = QStringLiteral("SELECT string_agg(PriStandardRate::text || '/' || "
                                             "ForStandardRate::text, ' ' ORDER BY RNObject) FROM "
                                             "Tbl_Clr_StandardRate WHERE Company = 1");
        pAs(Accountant);
        QCOMPARE(fSeen(QStringLiteral("SELECT string_agg(TypeError || ':' || Code, ' ') FROM "
                                      "dbo.SP_Cos_SetCellarPrice(1, 1, 1, 5)")),
                 QStringLiteral("بدون بهای تمام شده:5002"));
        QCOMPARE(fValue(rates), QStringLiteral("0.000/0.000 0.000/0.000"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, RNStation, "
                           "Stat, RNProduct, MethodCode, PreductionPor, TotalStandardCostofProduction) "
                           "VALUES (3, 1, 1, 8, 1, 2, 1, 4, 100)")));
        pAs(Clerk);
        QCOMPARE(fSeen(transfer), QStringLiteral("شما مجوز انجام این عملیات را ندارید"));
        QCOMPARE(fValue(rates), QStringLiteral("0.000/0.000 0.000/0.000"));
        pAs(Accountant);
        QCOMPARE(fSeen(transfer), QStringLiteral("0"));
        QCOMPARE(fValue(rates), QStringLiteral("150.000/1800.000 25.000/0.000"));
        pAs(Other, 2);
        QVERIFY(!fSeen(transfer).startsWith(u'0'));
    }

    // The station lists beside the windows: each kind names the stations of the period with that window's
    // rows, an overhead forecast of a branch the user is not in stays out, another company's user names
    // nothing of this one, and an unknown kind is refused rather than answered empty. The behaviour
    // window's list takes a station into its entry page on a double click.
    void stationLists_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("stations");
        QTest::newRow("behaviour") << 6 << "09";
        QTest::newRow("overhead, another branch's left out") << 8 << "08";
        QTest::newRow("activity quantities") << 18 << "";
        QTest::newRow("unknown kind") << 3 << "station list kind 3 is not known";
    }
    void stationLists()
    {
        QFETCH(int, kind);
        QFETCH(QString, stations);
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Main_DefineArm; DELETE FROM Tbl_Cos_EstimateCostOverhead;"
            "DELETE FROM Tbl_Cos_CostFactorsBehavior;"
            "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, Active, NameArm) VALUES (1, 5, 1, 'شعبه');"
            "INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNMoein, BehaviorIndex) "
            "VALUES (1, 1, 9, 777, 0), (2, 1, 8, 777, 0);"
            "INSERT INTO Tbl_Cos_EstimateCostOverhead (Company, RNPeriod, RNStation, RNMoein, CostAmount, "
            "RNArm1) "
            "VALUES (1, 1, 8, 777, 10, NULL), (1, 1, 9, 777, 10, 5)")));
        const QString list =
            QStringLiteral("SELECT coalesce(string_agg(\"کد ایستگاه\", ',' ORDER BY RecNo), '') FROM "
                           "dbo.SP_Cos_StationInformationList(?, ?, 0, 1, '1403/01/01', false, false)");
        pAs(Accountant);
        QCOMPARE(fSeen(list, {1, kind}), stations);
        pAs(Other, 2);
        QVERIFY(fSeen(list, {1, kind}) != stations || stations.isEmpty());
        pRestoreInstallation();
        if (kind != 6) return;
        pAs(Accountant);
        {
            TForm_Cos_DefineMoeinCostcenterAction form;
            form.show();
            form.pSetPeriod(1, QStringLiteral("بهار"));
            QVERIFY(form.PageControl->isTabVisible(1));
            QCOMPARE(form.ADO_StationList.recordCount(), 1);
            form.PageControl->setCurrentIndex(1);
            Q_EMIT form.MyDBGrid_StationList->doubleClicked(form.MyDBGrid_StationList->model()->index(0, 0));
            QCOMPARE(form.PageControl->currentIndex(), 0);
            QCOMPARE(form.vRNStation, 9);
            QCOMPARE(form.ADO_TempOperation.value(QStringLiteral("RNMoein")).toInt(), 777);
        }
        pRestoreInstallation();
    }

    // A cost-factor type saved without a counter account of some receiving kind is asked about at its save
    // (its actual allocation's voucher needs them and a type in use is not changed): "No" keeps it in the
    // window unsaved, "Yes" saves it as typed.
    void typeAsksForItsCounterAccounts()
    {
        pAs(Accountant);
        pLookRightsUp();
        ScriptedResponder::start();
        const QString saved = QStringLiteral(
            "SELECT count(*) FROM Tbl_Acc_DefineTypeMoein WHERE Company = 1 AND TypeName = 'استهلاک مراکز'");
        {
            TForm_Acc_DefineTypeMoein form;
            form.AclNew->trigger();
            form.MyEdit_TypeName->setText(QStringLiteral("استهلاک مراکز"));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("No"));
            form.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts(),
                     QStringList{QStringLiteral(
                         "معین طرف مقابل مراکز تولیدی، خدماتی، اداری انتخاب نشده است: سند تسهیم واقعی به "
                         "مراکز آن نوع بی آن صادر نمی شود و نوعی که به کار رفت دیگر تغییر نمی کند. بدون آن "
                         "ثبت شود؟")});
            QVERIFY(form.AclOk->isEnabled());
            QCOMPARE(fValue(saved), QStringLiteral("0"));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.AclOk->trigger();
            QVERIFY(!form.AclOk->isEnabled());
            QCOMPARE(fValue(saved), QStringLiteral("1"));
        }
        ScriptedResponder::stop();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefineTypeMoein WHERE TypeName = 'استهلاک مراکز'")));
        pRestoreInstallation();
    }

    // The calendar's month: day 1 of Farvardin 1403 (a Wednesday) in the first week, today framed, the
    // chosen day's solar and Gregorian lines and whether the period holds it, a group note's «G», a weekday
    // whose cells are all holidays titled red; a day of the next month moves there, the Up arrow from the
    // first week to Esfand a week earlier, outside the period; «امروز:» comes back.
    void calendarMonth()
    {
        pRestoreInstallation();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_Calendar SET DesVar = 'گروه' WHERE Company = 1 AND "
                                    "PersianDate = '1403/01/12'")));
        Session.TodaySolar = QStringLiteral("1403/01/10");
        TForm_Cos_Calender form;
        form.FormInit(QStringLiteral("1403/01/01"), QStringLiteral("1403/03/31"), 1403, 1, 1);
        QCOMPARE(form.vMonth, 1);
        QCOMPARE(form.Label_Start->text(), QStringLiteral("1403/01/01"));
        QCOMPARE(form.Label_Today->text(), QStringLiteral("جمعه 1403/01/10"));
        auto cellOf = [&form](const QString &date) -> QTableWidgetItem * {
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 7; ++c)
                    if (QTableWidgetItem *item = form.Grid_Days->item(r, c);
                        item && item->data(Qt::UserRole + 2).toBool() && item->data(Qt::UserRole + 3) == date)
                        return item;
            return nullptr;
        };
        QTableWidgetItem *first = cellOf(QStringLiteral("1403/01/01"));
        QVERIFY(first);
        QCOMPARE(first->row(), 0);
        QCOMPARE(first->column(), 4);
        QVERIFY(cellOf(QStringLiteral("1403/01/10"))->data(Qt::UserRole + 4).toBool());
        QVERIFY(cellOf(QStringLiteral("1403/01/12"))->data(Qt::UserRole + 5).toBool());
        QVERIFY(!cellOf(QStringLiteral("1403/01/11"))->data(Qt::UserRole + 5).toBool());
        const QTableWidgetItem *tenth = cellOf(QStringLiteral("1403/01/10"));
        form.pChooseCell(tenth->row(), tenth->column());
        QCOMPARE(form.Label_Day->text(), QStringLiteral("جمعه 10 فروردین 1403"));
        QCOMPARE(form.Label_Gregorian->text(), QStringLiteral("Friday 29 March 2024"));
        QCOMPARE(form.Label_State->text(), QStringLiteral("در محدوده دوره استاندارد"));

        // A day of Ordibehesht in the last rows takes the grid there.
        const QTableWidgetItem *after = form.Grid_Days->item(5, 6);
        QVERIFY(!after->data(Qt::UserRole + 2).toBool());
        const QString afterDate = after->data(Qt::UserRole + 3).toString();
        form.pChooseCell(5, 6);
        QCOMPARE(form.vMonth, 2);
        QCOMPARE(form.Grid_Days->currentItem()->data(Qt::UserRole + 3).toString(), afterDate);

        // Every cell of Saturday's column a holiday: its title turns red, the others stay blue.
        QStringList saturdays;
        for (int r = 0; r < 6; ++r)
            saturdays << form.Grid_Days->item(r, 0)->data(Qt::UserRole + 3).toString();
        QCOMPARE(form.Grid_Days->horizontalHeaderItem(0)->foreground().color(), QColor(Qt::blue));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Cos_Calendar SET Holiday = 1 WHERE Company = 1 AND PersianDate "
                                "= ANY (?::text[])"),
                 {QString(u'{' + saturdays.join(u',') + u'}')}));
        form.pShowMonth(1403, 2);
        QCOMPARE(form.Grid_Days->horizontalHeaderItem(0)->foreground().color(), QColor(Qt::red));
        QCOMPARE(form.Grid_Days->horizontalHeaderItem(1)->foreground().color(), QColor(Qt::blue));

        // Up from the first week of Farvardin: Esfand 1402 (29 days), a week before, outside the period.
        form.pGoTo(QStringLiteral("1403/01/03"));
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(form.Grid_Days, &up);
        QCOMPARE(form.vYear, 1402);
        QCOMPARE(form.vMonth, 12);
        QCOMPARE(form.Grid_Days->currentItem()->data(Qt::UserRole + 3).toString(),
                 QStringLiteral("1402/12/25"));
        QCOMPARE(form.Label_State->text(), QStringLiteral("خارج از محدوده"));
        QCOMPARE(form.Label_Day->text(), QStringLiteral("*"));
        form.Button_Today->click();
        QCOMPARE(form.Grid_Days->currentItem()->data(Qt::UserRole + 3).toString(),
                 QStringLiteral("1403/01/10"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Cos_Calendar SET Holiday = CASE WHEN Day % 7 = 0 THEN 1 ELSE 0 "
                                "END, DesVar = NULL WHERE Company = 1")));
    }
};

QTEST_MAIN(tst_CostingServer)
#include "tst_costingserver.moc"
