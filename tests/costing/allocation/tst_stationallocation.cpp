#include "../CostingTestSupport.h"
#include "FormMessages.h"
#include "ListAnswer.h"
#include "allocation/Unit_Cos_CostSharingStation.h"
#include "basedata/Unit_Cos_DefineMoeinCostcenterAction.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "ledger/Unit_Acc_CostPortion.h"

#include <QAction>
#include <QTreeWidget>

#include <QTest>

using namespace UserRoles;
using namespace CostingTest;

namespace {
constexpr int Allocator = 3;  // both runs, posts and takes back
constexpr int Forecaster = 4; // the standard run only
constexpr int Other = 5;      // of company 2
constexpr int Keeper = 6;     // saves, deletes and copies cost behaviour (7400-7402)

// Giving station 8 (service) in period 1: accounts 20 (wages) and 21 (overhead, 40% fixed); receivers by
// driver 1: production 9 (two activities), production 10, administrative 11 (values of 0); service 12 none.
// The run's save, a stored allocation with its version as read now.
const QString SaveSql = QStringLiteral(
    "SELECT Id || '/' || SumCost::bigint || '/' || Lines FROM dbo.SP_Cos_SaveCostSharingStation(1, 1, 8, 1, "
    "?::integer[], ?::integer[], ?::smallint, Main.Fun_RecordVersion('cos.stationsharing', 1, ARRAY[(SELECT "
    "Id::text FROM Tbl_Cos_HeadSharingStations WHERE Company = 1 AND RNStation = 8 AND RNPeriod = 1)]))");
const QString PostSql = QStringLiteral(
    "SELECT AdvertNo || '/' || DocumentStateNo FROM dbo.SP_Cos_PostCostSharingStation(1, ?, 0, "
    "'تسهیم تاسیسات')");
const QString DeleteSql = QStringLiteral(
    "SELECT Code || coalesce(':' || Message, '') FROM dbo.SP_Cos_DeleteCostSharingStation(1, ?, ?)");
const QString Posted = QStringLiteral("قبلا سند حسابداري صادر شده");

QString fHeadId()
{
    return fValue(QStringLiteral("SELECT Id FROM Tbl_Cos_HeadSharingStations WHERE Company = 1"));
}

// Each receiving line's share (station:activity:share:fixed), in key order, as the installation sees it.
QString fShares(const QString &run)
{
    return fValue(
        QStringLiteral("SELECT string_agg(RNStation || ':' || coalesce(RNProject, 0) || ':' || "
                       "%1Share::bigint || ':' || %1FixShare::bigint, ' ' ORDER BY RNStation, "
                       "RNProject NULLS FIRST) FROM Tbl_Cos_DetailSharingStations WHERE %1Share IS NOT NULL")
            .arg(run));
}
} // namespace

// The station cost allocation on the server as users' own roles: the shares in whole rials that add up to
// each account's cost, the standard and actual runs in the same rows, the voucher with its reference
// written back and taken back, and the refusals, another company's included.
class tst_StationAllocation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pStartAllocationTest();
        QVERIFY(fRun(
            LedgerYearSql + StationChartSql +
            QStringLiteral(
                "INSERT INTO Tbl_Cos_ValuePortion (Company, RNPeriod, RNStation, RNProject, RNPortion, "
                "Value, ActualValue) VALUES (1, 1, 9, 1, 1, 1, 1), (1, 1, 9, 2, 1, 1, 1), "
                "(1, 1, 10, 1, 1, 2, 1), (1, 1, 11, NULL, 1, 0, 0), (1, 1, 8, NULL, 1, 5, 5);"
                "INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNMoein, "
                "RNMoeinType, BehaviorIndex, FixPrecent, ValiablePrecent) VALUES (1, 1, 8, 21, 2, 2, 40, 60);"
                "INSERT INTO Tbl_Cos_EstimateCostOverhead (Company, RNPeriod, RNStation, RNMoein, "
                "CostAmount, TotalAmount) VALUES (1, 1, 8, 21, 0, 100000);")));
        // The giving station's actual costs: 1,000,001 of wages, 500,000 of overhead.
        QVERIFY(fBookCosts(QStringLiteral("(20, 8, NULL::integer, '1403/02/10', 1000001, 1), "
                                          "(21, 8, NULL, '1403/02/10', 500000, 2)")));
        pAddUser(Allocator, QStringLiteral("بهایاب"), Password, {7097, 7104, 483});
        pAddUser(Forecaster, QStringLiteral("برنامه ریز"), Password, {7097});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {7097, 7104, 483}, 2);
        pAddUser(Keeper, QStringLiteral("رفتارنگار"), Password, {7400, 7401, 7402});
    }

    void cleanupTestCase() { pEndAllocationTest(); }

    // The pickers as a user sees them: with no cost centre in a detail-account group the station picker
    // says where a centre becomes a station instead of opening empty; the cost-centre picker shows the code
    // in its narrow first column and the name in the wide one, each under its own title.
    void pickers()
    {
        ScriptedResponder::clear();
        QVERIFY(fSelectStations(nullptr).isEmpty());
        const QStringList shown = fShownMessages();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QStringLiteral("«گروه تفضیلی»")), qPrintable(shown.first()));
        QStringList columns;
        pAnswerNextList([&columns](TForm_MultiList &list) {
            for (int i = 0; i < 2; ++i) {
                const TColumn *column = list.MyDBGrid_ListMulti->Columns().Items(i);
                columns << column->FieldName().toLower() + u'=' + column->Title().Caption();
            }
            return false;
        });
        QVERIFY(fPickCostCenter(nullptr).isEmpty());
        QCOMPARE(columns, (QStringList{QStringLiteral("codecostcenter=کد مراکز"),
                                       QStringLiteral("namecostcenter=عنوان")}));
    }

    // The standard run spreads the forecast, the actual run the ledger's costs, into the same lines: each
    // account's shares are whole rials whose total is its cost, the last line taking the rest; a mixed
    // account's fixed part follows its behaviour. The voucher takes each account off the giver and charges
    // each receiver on its kind's counter account, debit equal to credit, its reference on the allocation
    // in the same transaction; a posted allocation is neither saved again nor posted twice; the take-back
    // clears the reference and keeps the runs.
    void runsPostedAndTakenBack()
    {
        pAs(Forecaster);
        QCOMPARE(fSeen(SaveSql, {"{0,2}", "{21}", 0}).section(u'/', 1), QStringLiteral("100000/3"));
        const QString id = fHeadId();
        QCOMPARE(fShares(QStringLiteral("Standard")),
                 QStringLiteral("9:1:25000:10000 9:2:25000:10000 10:1:50000:20000"));
        // The actual run is another right.
        QCOMPARE(fSeen(SaveSql, {"{0,2}", "{20,21}", 1}),
                 QStringLiteral("شما مجوز انجام این عملیات را ندارید"));

        pAs(Allocator);
        QCOMPARE(fSeen(SaveSql, {"{0,2}", "{20,21}", 1}), id + QStringLiteral("/1500001/3"));
        // 1,000,001 over three equal values: 333,334, 333,334 and the rest 333,333; 500,000: 166,667,
        // 166,667, 166,666, 40% of each fixed; wages without a behaviour are fixed.
        QCOMPARE(fShares(QStringLiteral("Actual")),
                 QStringLiteral("9:1:500001:400001 9:2:500001:400001 10:1:499999:399999"));
        QCOMPARE(fShares(QStringLiteral("Standard")),
                 QStringLiteral("9:1:25000:10000 9:2:25000:10000 10:1:50000:20000"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNMoeinType || ':' || sum::bigint, ' ' ORDER BY "
                                       "RNMoeinType) FROM (SELECT RNMoeinType, sum(SumCost) FROM "
                                       "Tbl_Cos_DetailSharingStationsMoeins GROUP BY RNMoeinType) s")),
                 QStringLiteral("1:1000001 2:500000"));

        // The voucher takes no branch the company lacks (the window gives none).
        QString onBranch = PostSql;
        onBranch.replace(QStringLiteral("(1, ?, 0, "), QStringLiteral("(1, ?, 99, "));
        QCOMPARE(fSeen(onBranch, {id}), QStringLiteral("کاربر به شعبه دسترسی ندارد"));
        const QString posted = fSeen(PostSql, {id});
        QCOMPARE(posted.section(u'/', 1), QStringLiteral("2"));
        const QString advert = posted.section(u'/', 0, 0);
        QVERIFY(advert.toInt() > 0);
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT string_agg(d.RNMoein || ':' || coalesce(d.RNCostcenter, 0) || ':' || "
                    "coalesce(d.RNProject, 0) || ':' || d.Debtor::bigint || ':' || d.Creditor::bigint, ' ' "
                    "ORDER BY d.RNMoein, d.RNCostcenter, d.RNProject, d.Debtor) FROM "
                    "Tbl_Acc_DetailDocumentAccounting d JOIN Tbl_Acc_HeadDocumentAccounting "
                    "h ON h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE h.AdvertNo = ? AND "
                    "h.CodeDocumentSpecies = 115"),
                {advert}),
            QStringLiteral("20:8:0:0:1000001 21:8:0:0:500000 30:9:1:166667:0 30:9:1:333334:0 "
                           "30:9:2:166667:0 30:9:2:333334:0 30:10:1:166666:0 30:10:1:333333:0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT s.AdvertNo = h.AdvertNo AND s.RefAccounting = h.RecNo FROM "
                                  "Tbl_Cos_HeadSharingStations s JOIN Tbl_Acc_HeadDocumentAccounting h ON "
                                  "h.Company = s.Company AND h.CodeDocumentSpecies = 115")),
            QStringLiteral("true"));
        QCOMPARE(fSeen(PostSql, {id}), Posted);
        QCOMPARE(fSeen(SaveSql, {"{0,2}", "{20,21}", 1}), Posted);
        QCOMPARE(fSeen(DeleteSql, {id, "Actual"}), Posted);

        QCOMPARE(fSeen(DeleteSql, {id, "Voucher"}), QStringLiteral("7"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FILTER (WHERE CodeDocumentSpecies = 115) || '/' || "
                                       "(SELECT count(*) FROM Tbl_Cos_HeadSharingStations WHERE AdvertNo IS "
                                       "NULL) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0/1"));

        // The actual run goes alone; the standard one keeps the allocation, then goes with it.
        QCOMPARE(fSeen(DeleteSql, {id, "Actual"}), QStringLiteral("7"));
        QCOMPARE(fShares(QStringLiteral("Actual")), QString());
        QCOMPARE(fShares(QStringLiteral("Standard")),
                 QStringLiteral("9:1:25000:10000 9:2:25000:10000 10:1:50000:20000"));
        pAs(Forecaster);
        QCOMPARE(fSeen(DeleteSql, {id, "Standard"}), QStringLiteral("7"));
        QCOMPARE(fHeadId(), QString());
        pRestoreInstallation();
    }

    // A cost booked on the giver after the actual run stops its posting until it is saved again, so the
    // voucher never takes off a cost other than the one shared.
    void costMovedSinceRun()
    {
        pAs(Allocator);
        QVERIFY(fSeen(SaveSql, {"{0}", "{20}", 1}).endsWith(QLatin1String("/1000001/3")));
        const QString id = fHeadId();
        pRestoreInstallation();
        QVERIFY(fBookCosts(QStringLiteral("(20, 8, NULL::integer, '1403/02/20', 99, 3)")));
        pAs(Allocator);
        QCOMPARE(
            fSeen(PostSql, {id}),
            QStringLiteral("هزینه های ایستگاه پس از تسهیم تغییر کرده است؛ ابتدا تسهیم را دوباره ذخیره کنید"));
        QVERIFY(fSeen(SaveSql, {"{0}", "{20}", 1}).endsWith(QLatin1String("/1000100/3")));
        QVERIFY(fSeen(PostSql, {id}).endsWith(QLatin1String("/2")));
        QCOMPARE(fSeen(DeleteSql, {id, "Voucher"}), QStringLiteral("7"));
        QCOMPARE(fSeen(DeleteSql, {id, "Actual"}), QStringLiteral("7"));
        QCOMPARE(fHeadId(), QString());
        pRestoreInstallation();
    }

    // A run's save replaces only its own columns: a line the run no longer reaches loses them and keeps
    // the other run's, and goes once neither run has it.
    void linesOfOneRunReplaced()
    {
        // Station and activity: the standard and the actual value.
        const auto pValues = [](int station, int project, int standard, int actual) {
            pRestoreInstallation();
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_ValuePortion SET Value = %1, ActualValue = %2 WHERE "
                                        "RNStation = %3 AND RNProject = %4")
                             .arg(standard)
                             .arg(actual)
                             .arg(station)
                             .arg(project)));
            pAs(Allocator);
        };
        pAs(Allocator);
        QVERIFY(fSeen(SaveSql, {"{0}", "{21}", 0}).endsWith(QLatin1String("/100000/3")));
        const QString id = fHeadId();
        pValues(10, 1, 2, 0);
        QVERIFY(fSeen(SaveSql, {"{0}", "{20}", 1}).endsWith(QLatin1String("/1000100/2")));
        QCOMPARE(fShares(QStringLiteral("Actual")), QStringLiteral("9:1:500050:500050 9:2:500050:500050"));
        pValues(9, 2, 0, 1);
        QVERIFY(fSeen(SaveSql, {"{0}", "{21}", 0}).endsWith(QLatin1String("/100000/2")));
        QCOMPARE(fShares(QStringLiteral("Standard")), QStringLiteral("9:1:33333:13333 10:1:66667:26667"));
        QCOMPARE(fShares(QStringLiteral("Actual")), QStringLiteral("9:1:500050:500050 9:2:500050:500050"));
        pValues(9, 2, 0, 0);
        QVERIFY(fSeen(SaveSql, {"{0}", "{20}", 1}).endsWith(QLatin1String("/1000100/1")));
        QCOMPARE(fShares(QStringLiteral("Actual")), QStringLiteral("9:1:1000100:1000100"));
        QCOMPARE(fShares(QStringLiteral("Standard")), QStringLiteral("9:1:33333:13333 10:1:66667:26667"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_DetailSharingStations")),
                 QStringLiteral("2"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNStation || ':' || RNProject || ':' || "
                                       "SumCost::bigint, ' ' ORDER BY Id) FROM "
                                       "Tbl_Cos_DetailSharingStationsMoeins")),
                 QStringLiteral("9:1:1000100"));
        QCOMPARE(fSeen(DeleteSql, {id, "Actual"}), QStringLiteral("7"));
        QCOMPARE(fSeen(DeleteSql, {id, "Standard"}), QStringLiteral("7"));
        pValues(9, 2, 1, 1);
        pValues(10, 1, 2, 1);
        pRestoreInstallation();
    }

    // Each refusal writes nothing: driver values totalling 0 (never divided by), no chosen account with a
    // cost, an unknown driver, a user without the right, another company's user on this company's rows.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("moeins");
        QTest::addColumn<QString>("message");
        QTest::newRow("values total 0")
            << Allocator << 1 << "{1,2}"
            << "{20}"
            << "مجموع مقادیر محرک بهاء ایستگاه های سهم گیرنده صفر است. مقادیر محرک این دوره در "
               "«سیستم هزینه یابی واقعی» → «مقدار دهي محرک بها» وارد می شود.";
        QTest::newRow("no account") << Allocator << 1 << "{0}"
                                    << "{10}"
                                    << "هزینه ای برای تسهیم وجود ندارد";
        QTest::newRow("no right") << Forecaster << 1 << "{0}"
                                  << "{20}"
                                  << "شما مجوز انجام این عملیات را ندارید";
        QTest::newRow("other company") << Other << 2 << "{0}"
                                       << "{20}" << QString();
    }
    void refusals()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, kinds);
        QFETCH(QString, moeins);
        QFETCH(QString, message);
        pAs(user, company);
        const QString seen = fSeen(SaveSql, {kinds, moeins, 1});
        if (message.isEmpty())
            QVERIFY2(!seen.contains(u'/'), qPrintable(seen));
        else
            QCOMPARE(seen, message);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_HeadSharingStations")),
                 QStringLiteral("0"));
    }

    // Nobody writes the allocation past its functions, and another company sees, posts and deletes none of
    // it.
    void writesAndOtherCompany()
    {
        pAs(Allocator);
        QVERIFY(fSeen(SaveSql, {"{0}", "{20}", 1}).endsWith(QLatin1String("/3")));
        const QString id = fHeadId();
        QVERIFY(fSeen(QStringLiteral("UPDATE Tbl_Cos_DetailSharingStations SET ActualShare = 1"))
                    .contains(QLatin1String("permission")));
        QVERIFY(fSeen(QStringLiteral("UPDATE Tbl_Cos_HeadSharingStations SET AdvertNo = 1"))
                    .contains(QLatin1String("permission")));
        QVERIFY(fSeen(QStringLiteral("DELETE FROM Tbl_Cos_DetailSharingStationsMoeins"))
                    .contains(QLatin1String("permission")));
        pAs(Other, 2);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_DetailSharingStations")),
                 QStringLiteral("0"));
        QVERIFY(!fSeen(PostSql, {id}).contains(u'/'));
        QVERIFY(!fSeen(DeleteSql, {id, "Actual"}).startsWith(u'7'));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) || '/' || count(AdvertNo) FROM Tbl_Cos_HeadSharingStations")),
                 QStringLiteral("1/0"));
        pAs(Allocator);
        QCOMPARE(fSeen(DeleteSql, {id, "Standard"}), QStringLiteral("7"));
        pRestoreInstallation();
    }

    // The window in the actual run (the wages with the 99 booked above): the giver's accounts come ticked
    // with their cost, the save keeps the
    // run and shows its lines, the voucher is posted and taken back from the list.
    void windowRunsAndPosts()
    {
        pAs(Allocator);
        ScriptedResponder::clear();
        {
            TForm_Cos_CostSharingStation form;
            form.pManageForm(true);
            form.AclNew->trigger();
            QVERIFY(form.fEditing());
            form.pSetPeriod(1, QStringLiteral("اردیبهشت"));
            form.pSetStation(8, QStringLiteral("08"), QStringLiteral("تاسیسات"));
            QCOMPARE(form.TreeWidget_Factors->topLevelItemCount(), 2);
            // The ticked accounts' wages and overheads, each by its type's kind.
            const auto kindTotals = [&form]() -> QString {
                return form.Label_Wages->text() + u'+' + form.Label_Overheads->text();
            };
            QCOMPARE(kindTotals(), QStringLiteral("1,000,100+500,000"));
            form.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("نوع محرک را وارد کنید"));
            form.pSetPortion(1, QStringLiteral("نفرات"));
            form.TreeWidget_Factors->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
            QCOMPARE(kindTotals(), QStringLiteral("1,000,100+0"));
            form.AclOk->trigger();
            QVERIFY2(!form.fEditing(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
            QCOMPARE(form.ADO_Lines.recordCount(), 3);
            QCOMPARE(
                fValue(QStringLiteral("SELECT ActualSumSharing::bigint FROM Tbl_Cos_HeadSharingStations")),
                QStringLiteral("1000100"));
            form.pPost();
            QVERIFY2(ScriptedResponder::shownTexts().last().endsWith(QStringLiteral(" صادر شد")),
                     qPrintable(ScriptedResponder::shownTexts().join(u'|')));
            QVERIFY(form.ADO_Head.value(QStringLiteral("AdvertNo")).toInt() > 0);
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.pTakeBack();
            QVERIFY(form.ADO_Head.value(QStringLiteral("AdvertNo")).isNull());
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.AclDelete->trigger();
        }
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_HeadSharingStations")),
                 QStringLiteral("0"));
    }

    // A behaviour line a station allocation uses is deleted by no writer while the allocation stands: the
    // window refuses it before its question (delete and delete-all), the server refuses a direct DELETE and
    // the copy onto the station; the allocation's next save then keeps the account's 30 % fixed part
    // (90,000 of 300,000, not all of it). The use keys on the line's type and basis, so a line of another
    // type goes; once the allocation goes, so may the line.
    void behaviourHeldByAllocation()
    {
        const QString InUse = QStringLiteral("از ردیف انتخابی در اطلاعات تسهیم استفاده شده");
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Cos_CostFactorsBehavior SET FixPrecent = 30, ValiablePrecent = 70 WHERE RNMoein = 21;"
            "UPDATE Tbl_Cos_EstimateCostOverhead SET TotalAmount = 300000 WHERE RNMoein = 21;"
            "INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNMoein, RNMoeinType, "
            "BehaviorIndex, FixPrecent) VALUES (1, 1, 8, 20, 1, 0, 100), (1, 1, 9, 21, 2, 0, 100);")));
        const QString fixedParts = QStringLiteral(
            "SELECT sum(StandardFixShare)::bigint || '/' || sum(StandardVariableShare)::bigint FROM "
            "Tbl_Cos_DetailSharingStations");
        pAs(Forecaster);
        QCOMPARE(fSeen(SaveSql, {"{0,2}", "{21}", 0}).section(u'/', 1), QStringLiteral("300000/3"));
        const QString id = fHeadId();
        pRestoreInstallation();
        QCOMPARE(fValue(fixedParts), QStringLiteral("90000/210000"));

        pAs(Keeper);
        const QString line21 =
            QStringLiteral("DELETE FROM Tbl_Cos_CostFactorsBehavior WHERE RNStation = 8 AND "
                           "RNMoein = 21");
        QCOMPARE(fSeen(line21), InUse);
        QCOMPARE(fSeen(QStringLiteral("DELETE FROM Tbl_Cos_CostFactorsBehavior WHERE RNStation = 8")), InUse);
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Cos_CopyCostFactorsBehavior(1, 1, 9, 1, 8)")), InUse);
        ScriptedResponder::clear();
        {
            TForm_Cos_DefineMoeinCostcenterAction form;
            form.show();
            form.pSetPeriod(1, QStringLiteral("اردیبهشت"));
            form.pSetStation(8, QStringLiteral("تاسیسات"));
            QVERIFY(form.ADO_TempOperation.locate({QStringLiteral("RNMoein")}, {21}));
            for (QAction *action : {form.AclDelete, form.AclDeleteAll}) {
                ScriptedResponder::clear();
                action->trigger();
                QCOMPARE(ScriptedResponder::shownTexts(), QStringList{InUse});
            }
        }
        QCOMPARE(
            fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_CostFactorsBehavior WHERE RNStation = 8")),
            QStringLiteral("2"));
        // Account 20's wage line is of a type the allocation did not choose.
        QCOMPARE(fSeen(QStringLiteral("DELETE FROM Tbl_Cos_CostFactorsBehavior WHERE RNMoein = 20 "
                                      "RETURNING RNMoeinType")),
                 QStringLiteral("1"));
        pAs(Forecaster);
        QVERIFY(fSeen(SaveSql, {"{0,2}", "{21}", 0}).endsWith(QLatin1String("/300000/3")));
        pRestoreInstallation();
        QCOMPARE(fValue(fixedParts), QStringLiteral("90000/210000"));

        pAs(Forecaster);
        QCOMPARE(fSeen(DeleteSql, {id, "Standard"}), QStringLiteral("7"));
        pAs(Keeper);
        QCOMPARE(fSeen(line21 + QStringLiteral(" RETURNING FixPrecent::integer")), QStringLiteral("30"));
        pRestoreInstallation();
    }

    // A giver with nothing to spread: picking its period and station in the window says what is missing
    // and where it is made, and a giver with costs says nothing. Last: it books a cost of its own.
    void nothingToSpread_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("station");
        QTest::addColumn<bool>("actual");
        QTest::addColumn<QString>("message");
        QTest::newRow("costs") << Allocator << 1 << 8 << true << QString();
        QTest::newRow("no cost in the ledger")
            << Allocator << 1 << 9 << true
            << "در اسناد حسابداری از 1403/02/01 تا 1403/02/31 هزینه ای روی مرکز «برش» ثبت نشده است.";
        QTest::newRow("no forecast") << Forecaster << 1 << 9 << false
                                     << "برای مرکز «برش» در این دوره هزینه ای پیش بینی نشده است: آن را در "
                                        "«پيش بيني سایر هزینه ها» وارد کنید.";
        QTest::newRow("accounts without a type")
            << Allocator << 1 << 12 << true
            << "هزینه مرکز «انبار» در این دوره روی حساب های معین 6131 است که عامل هزینه ندارند: عامل هر "
               "یک را در «اطلاعات پايه» › «تعيين نوع رفتار عوامل هزينه» تعیین کنید.";
        QTest::newRow("no cost-factor type")
            << Other << 2 << 8 << true
            << "عامل هزینه ای تعریف نشده است: عوامل هزینه در «تعيين نوع رفتار و عوامل هزينه» با «تعریف عوامل "
               "هزینه» تعریف می شوند و عامل هر حساب معین هزینه در «اطلاعات پايه» › «تعيين نوع رفتار عوامل "
               "هزينه» تعیین می شود.";
    }
    void nothingToSpread()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(int, station);
        QFETCH(bool, actual);
        QFETCH(QString, message);
        // Station 12's cost lies on the untyped account 6131.
        if (QTest::currentDataTag() == QLatin1String("accounts without a type"))
            QVERIFY(fBookCosts(QStringLiteral("(31, 12, NULL::integer, '1403/02/12', 7000, 9)")));
        pAs(user, company);
        ScriptedResponder::clear();
        TForm_Cos_CostSharingStation form;
        form.pManageForm(actual);
        form.AclNew->trigger();
        form.pSetPeriod(1, QStringLiteral("اردیبهشت"));
        form.pSetStation(station, QString(), QString());
        QCOMPARE(ScriptedResponder::shownTexts().join(u'|'), message);
        QCOMPARE(form.TreeWidget_Factors->topLevelItemCount() > 0, message.isEmpty());
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_StationAllocation)
#include "tst_stationallocation.moc"
