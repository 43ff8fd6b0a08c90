#include "../CostingTestSupport.h"
#include "TwoSessions.h"
#include "allocation/Unit_Cos_DepartmentSharing.h"
#include "allocation/Unit_Cos_ProductSharing.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTreeWidget>

#include <QTest>

using namespace UserRoles;
using namespace CostingTest;

namespace {
constexpr int Allocator = 3;  // allocates departments in both runs, posts, deletes
constexpr int Forecaster = 4; // may open the standard run only
constexpr int Other = 5;      // of company 2
constexpr int Second = 6;     // a second allocator

// Service department 8 of period 1 over the ticked kinds by costing driver 1 (the types and receiving
// accounts as arrays), the giving accounts of profit and loss.
const QString CenterSql = QStringLiteral(
    "SELECT RecNo || '/' || coalesce(AdvertNo, 0) || '/' || coalesce(DocumentStateNo, 0) FROM "
    "dbo.SP_Cos_SaveCostSharingCenter(1, 1, ?, 1, 1::smallint, ?::integer[], ?::integer[], ?::integer[], "
    "?::smallint, 0, 'تسهیم خدمات')");
const QString DeleteCenterSql = QStringLiteral(
    "SELECT Code || coalesce(':' || Message, '') FROM dbo.SP_Cos_DeleteCostSharingCenter(1, ?)");
// Production department 9 of period 1 over its activities, general activity 3, by ledger driver p.
const QString ProjectSql = QStringLiteral(
    "SELECT dbo.SP_Cos_SaveCostSharingProject(1, 1, 9, ?, 3, 1::smallint, ?::smallint, ?::integer[], "
    "?::integer[])");
const QString NothingToShare = QStringLiteral("سند معتبری برای تسهیم وجود ندارد!");

// Each receiver's shares of the first two columns (receiver:first:second).
QString fShares(const QString &table, const QString &receiver, const QString &key)
{
    return fValue(QStringLiteral("SELECT string_agg(%2 || ':' || coalesce(Filde1, 0)::bigint || ':' || "
                                 "coalesce(Filde2, 0)::bigint, ' ' ORDER BY %2) FROM %1 WHERE RefRecno = ?")
                      .arg(table, receiver),
                  {key});
}

// Each type with its share column and cost (type:column:cost).
QString fColumns(const QString &table, const QString &key)
{
    return fValue(
        QStringLiteral("SELECT string_agg(RNTypeMoein || ':' || Drecno || ':' || SumCost::bigint, ' ' "
                       "ORDER BY RNTypeMoein) FROM %1 WHERE RefRecno = ?")
            .arg(table),
        {key});
}
} // namespace

// The allocations of service departments (standard, and actual posted at once) and of production
// departments over their activities, on the server as users' own roles: shares that add up, each share
// column read with its own type, the voucher with its reference in the same transaction and taken back by
// the delete, a cost already shared not shared again, and the refusals.
class tst_DepartmentAllocation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pStartAllocationTest();
        QVERIFY(fRun(
            LedgerYearSql + StationChartSql +
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES "
                "(1, 3, '03', 'عمومی');"
                "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, "
                "RNMoeinType) VALUES (1, 22, '6103', 'دستمزد فعالیت', 6, '{4}{5}', 1), "
                "(1, 23, '6104', 'سربار فعالیت', 6, '{4}{5}', 2);"
                "INSERT INTO Tbl_Cos_ValuePortion (Company, RNPeriod, RNStation, RNProject, RNPortion, "
                "Value, "
                "ActualValue) VALUES (1, 1, 9, 1, 1, 20, 20), (1, 1, 9, 2, 1, 13.33, 13.33), "
                "(1, 1, 10, NULL, 1, 33.33, 33.33), (1, 1, 11, NULL, 1, 33.34, 33.34);"
                "INSERT INTO Tbl_Acc_DefinePortion (Company, RecNo, Name_Portion, TypePortion) VALUES "
                "(1, 1, 'تعداد نیمه ساخته', 1), (1, 2, 'متراژ', 0);"
                "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES "
                "(1, 501, 'عدد تولید', 1);"
                "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
                "(1, 50, '5001', 'بدنه', 501), (1, 51, '2001', 'ورق', 501);"
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "DayNo, "
                "IndexDocument, IndexState) VALUES (1, 1, 1, '1403/01/01', '1403/02/05', 1, 1004, 3);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
                "Value, "
                "DIndexDocument, DIndexState, RNDCostCenter, RNDProject, DDocumentDate) VALUES "
                "(1, 1, 1, 1, 50, 300, 300, 1004, 3, 9, 1, '1403/02/05'), "
                "(1, 2, 1, 2, 50, 100, 100, 1010, 3, 9, 2, '1403/02/05'), "
                "(1, 3, 1, 3, 51, 900, 900, 1004, 3, 9, 2, '1403/02/05'), "
                "(1, 4, 1, 4, 50, 700, 700, 1004, 3, 9, 3, '1403/02/05'), "
                "(1, 5, 1, 5, 50, 500, 500, 1004, 3, 10, 1, '1403/02/05');")));
        // Department 8's costs: 1,000,001 of wages and 600,000 of power; department 12 only power, 100,000;
        // department 9's own: 80,000 of wages on its general activity, 40,000 of overhead on activity 1.
        QVERIFY(fBookCosts(QStringLiteral(
            "(20, 8, NULL::integer, '1403/02/10', 1000001, 1), (21, 8, NULL, '1403/02/10', 600000, 2), "
            "(21, 12, NULL, '1403/02/10', 100000, 3), (22, 9, 3, '1403/02/10', 80000, 4), "
            "(23, 9, 1, '1403/02/10', 40000, 5)")));
        pAddUser(Allocator, QStringLiteral("بهایاب"), Password, {576, 577, 7134, 7110, 7136, 483});
        pAddUser(Forecaster, QStringLiteral("برنامه ریز"), Password, {7134});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {576, 577, 7134, 7110, 7136, 483}, 2);
        pAddUser(Second, QStringLiteral("دومی"), Password, {576, 7134});
    }

    void cleanupTestCase() { pEndAllocationTest(); }

    // 33.33/33.33/33.34 of 1,000,001 is 333,300/333,300/333,401, and a receiver without a value takes
    // nothing; each type is kept with its share column. The actual run is posted in the same call, its
    // reference on the allocation; the giver's cost is then shared out, so a rerun finds nothing; the
    // delete takes the voucher back with the allocation, after which the cost can be shared again.
    void serviceDepartments()
    {
        pAs(Forecaster);
        QCOMPARE(fSeen(CenterSql, {8, "{0,1,2}", "{1,2}", "{}", 0}),
                 QStringLiteral("شما مجوز انجام این عملیات را ندارید"));
        pAs(Allocator);
        const QString standard = fSeen(CenterSql, {8, "{0,1,2}", "{1,2}", "{}", 0}).section(u'/', 0, 0);
        QVERIFY2(standard.toInt() > 0, qPrintable(standard));
        QCOMPARE(
            fShares(QStringLiteral("Tbl_Cos_DetailSharingCenter"), QStringLiteral("RNCostCenter"), standard),
            QStringLiteral("9:333300:199980 10:333300:199980 11:333401:200040 12:0:0"));
        QCOMPARE(fColumns(QStringLiteral("Tbl_Cos_TypeMoeinSumCost"), standard),
                 QStringLiteral("1:1:1000001 2:2:600000"));

        // An actual type without its receiving account is refused before anything is written.
        QCOMPARE(fSeen(CenterSql, {8, "{0,1,2}", "{1,2}", "{31}", 1}),
                 QStringLiteral("عامل سهم گیرنده هر نوع هزینه را مشخص کنید"));
        const QString actual = fSeen(CenterSql, {8, "{0,1,2}", "{1,2}", "{31,31}", 1});
        QCOMPARE(actual.section(u'/', 2), QStringLiteral("2"));
        const QString advert = actual.section(u'/', 1, 1);
        QVERIFY(advert.toInt() > 0);
        QCOMPARE(
            fValue(QStringLiteral("SELECT AdvertNo || '/' || (RefAccounting = (SELECT RecNo FROM "
                                  "Tbl_Acc_HeadDocumentAccounting WHERE CodeDocumentSpecies = 115)) FROM "
                                  "Tbl_Cos_HeadSharingCenter WHERE RecNo = ?"),
                   {actual.section(u'/', 0, 0)}),
            advert + QStringLiteral("/true"));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(d.RNMoein || ':' || coalesce(d.RNCostcenter, 0) || ':' || "
                "d.Debtor::bigint "
                "|| ':' || d.Creditor::bigint, ' ' ORDER BY d.RNMoein, d.RNCostcenter, d.Debtor) FROM "
                "Tbl_Acc_DetailDocumentAccounting d JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = "
                "d.Company AND h.RecNo = d.RefRecNo WHERE h.CodeDocumentSpecies = 115")),
            QStringLiteral("20:8:0:1000001 21:8:0:600000 31:9:199980:0 31:9:333300:0 31:10:199980:0 "
                           "31:10:333300:0 31:11:200040:0 31:11:333401:0"));
        QCOMPARE(fSeen(CenterSql, {8, "{0,1,2}", "{1,2}", "{31,31}", 1}), NothingToShare);

        pAs(Forecaster);
        QCOMPARE(fSeen(DeleteCenterSql, {actual.section(u'/', 0, 0)}),
                 QStringLiteral("شما مجوز انجام این عملیات را ندارید"));
        pAs(Allocator);
        QCOMPARE(fSeen(DeleteCenterSql, {actual.section(u'/', 0, 0)}), QStringLiteral("7"));
        QCOMPARE(fValue(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting WHERE "
                                       "CodeDocumentSpecies = 115) || '/' || (SELECT count(*) FROM "
                                       "Tbl_Cos_HeadSharingCenter)")),
                 QStringLiteral("0/1"));
        // Department 12 shares only power, so its first share column is power's.
        const QString power = fSeen(CenterSql, {12, "{0}", "{1,2}", "{}", 0}).section(u'/', 0, 0);
        QCOMPARE(fColumns(QStringLiteral("Tbl_Cos_TypeMoeinSumCost"), power), QStringLiteral("2:1:100000"));
        QCOMPARE(
            fShares(QStringLiteral("Tbl_Cos_DetailSharingCenter"), QStringLiteral("RNCostCenter"), power),
            QStringLiteral("9:50000:0 10:50000:0"));
        pRestoreInstallation();
    }

    // Each refusal writes nothing: driver values totalling 0 (never divided by), no type with a cost,
    // another company's user on this company's department, and the tables past the functions.
    void serviceRefusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("types");
        QTest::addColumn<QString>("message");
        QTest::newRow("values total 0")
            << Allocator << 1 << "{1}"
            << "{1,2}"
            << "مجموع مقادیر محرک بهاء مراکز سهم گیرنده صفر است. مقادیر محرک این دوره در "
               "«سیستم هزینه یابی استاندارد» → «مقدار دهي محرکها» وارد می شود.";
        QTest::newRow("no type with a cost") << Allocator << 1 << "{0}"
                                             << "{}" << NothingToShare;
        QTest::newRow("other company") << Other << 2 << "{0}"
                                       << "{1,2}" << QString();
    }
    void serviceRefusals()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, kinds);
        QFETCH(QString, types);
        QFETCH(QString, message);
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_HeadSharingCenter"));
        pAs(user, company);
        const QString seen = fSeen(CenterSql, {8, kinds, types, "{}", 0});
        if (message.isEmpty())
            QVERIFY2(!seen.contains(u'/'), qPrintable(seen));
        else
            QCOMPARE(seen, message);
        QVERIFY(fSeen(QStringLiteral(
                          "INSERT INTO Tbl_Cos_HeadSharingCenter (RecNo, Company, FiscalYear, RNPeriod, "
                          "RNStation, RNPortion) VALUES (99, 1, '1403/01/01', 1, 8, 1)"))
                    .contains(QLatin1String("permission")));
        QVERIFY(fSeen(QStringLiteral("UPDATE Tbl_Cos_DetailSharingCenter SET Filde1 = 1"))
                    .contains(QLatin1String("permission")));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_HeadSharingCenter")), before);
    }

    // The actual run's voucher takes no branch the company lacks and none the user may not post on; nothing
    // is written.
    void voucherBranchRefused()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineArm (Company, RecNo, Active, NameArm) VALUES "
                                    "(1, 1, 1, 'مرکزی')")));
        const QString before = fValue(QStringLiteral(
            "SELECT count(*) || '/' || (SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting) FROM "
            "Tbl_Cos_HeadSharingCenter"));
        pAs(Allocator);
        for (const char *arm : {"99", "1"}) {
            QString sql = CenterSql;
            sql.replace(QStringLiteral("?::smallint, 0, "), QStringLiteral("?::smallint, %1, ").arg(arm));
            QCOMPARE(fSeen(sql, {8, "{0,1,2}", "{1,2}", "{31,31}", 1}),
                     QStringLiteral("کاربر به شعبه دسترسی ندارد"));
        }
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM "
                                       "Tbl_Acc_HeadDocumentAccounting) FROM Tbl_Cos_HeadSharingCenter")),
                 before);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineArm")));
    }

    // The four kinds over the activities with semi-finished receipts (not the general one, not raw
    // materials, not another department's), by their values 300 and 100: kind 1 reads each received column
    // with its own type (department 12's power in its first column stays power), kind 2 the general
    // activity's cost, kind 3 the named account on the other activities; a driver that counts no
    // semi-finished items has no receivers.
    void productionDepartments_data()
    {
        QTest::addColumn<int>("portion");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("types");
        QTest::addColumn<QString>("moeins");
        QTest::addColumn<QString>("shares");
        QTest::addColumn<QString>("columns");
        QTest::newRow("received") << 1 << 1 << "{1,2}"
                                  << "{}"
                                  << "1:249975:187485 2:83325:62495"
                                  << "1:1:333300 2:2:249980";
        QTest::newRow("general activity") << 1 << 2 << "{1,2}"
                                          << "{}"
                                          << "1:60000:0 2:20000:0"
                                          << "1:1:80000";
        QTest::newRow("named account") << 1 << 3 << "{2}"
                                       << "{23}"
                                       << "1:30000:0 2:10000:0"
                                       << "2:1:40000";
        QTest::newRow("driver without receivers") << 2 << 1 << "{1,2}"
                                                  << "{}" << QString() << QString();
    }
    void productionDepartments()
    {
        QFETCH(int, portion);
        QFETCH(int, kind);
        QFETCH(QString, types);
        QFETCH(QString, moeins);
        QFETCH(QString, shares);
        QFETCH(QString, columns);
        pAs(Allocator);
        const QString key = fSeen(ProjectSql, {portion, kind, types, moeins});
        if (shares.isEmpty()) {
            QCOMPARE(key, QStringLiteral("فعالیتی برای تسهیم وجود ندارد"));
        } else {
            QVERIFY2(key.toInt() > 0, qPrintable(key));
            QCOMPARE(
                fShares(QStringLiteral("Tbl_Cos_DetailSharingProject"), QStringLiteral("RNProject"), key),
                shares);
            QCOMPARE(fColumns(QStringLiteral("Tbl_Cos_SharingProjectSumCost"), key), columns);
            QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Cos_DeleteCostSharingProject(1, ?)"), {key}),
                     QStringLiteral("1"));
        }
        pRestoreInstallation();
    }

    // Two windows each keep their own run: the actual one posts, the standard one only saves; the
    // shares shown before the save are the ones kept; answering No to the delete question keeps the
    // allocation and its voucher, Yes takes both.
    void windowsKeepTheirRun()
    {
        pAs(Allocator);
        ScriptedResponder::clear();
        TForm_Cos_CostPortion standard;
        TForm_Cos_CostPortion actual;
        actual.pSetActual(true);
        QVERIFY(!standard.fActual());
        // Only the run that posts shows the voucher's branch and description.
        QVERIFY(standard.Group_Voucher->isHidden());
        QVERIFY(!actual.Group_Voucher->isHidden());
        actual.AclNew->trigger();
        QVERIFY(actual.fEditing());
        actual.CheckBox_Production->setChecked(true);
        actual.pSetPeriod(1, QStringLiteral("اردیبهشت"));
        actual.pSetStation(8, QStringLiteral("08"), QStringLiteral("تاسیسات"));
        actual.pSetPortion(1, QStringLiteral("نفرات"));
        for (int i = 0; i < actual.TreeWidget_Types->topLevelItemCount(); ++i) {
            auto *box = qobject_cast<QComboBox *>(
                actual.TreeWidget_Types->itemWidget(actual.TreeWidget_Types->topLevelItem(i), 1));
            QVERIFY(box);
            box->setCurrentIndex(box->findData(31));
        }
        QCOMPARE(actual.TreeWidget_Receivers->topLevelItemCount(), 2);
        QCOMPARE(actual.TreeWidget_Receivers->topLevelItem(0)->text(3), QStringLiteral("500,001"));
        actual.AclOk->trigger();
        QVERIFY2(!actual.fEditing(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QVERIFY2(ScriptedResponder::shownTexts().join(u'|').contains(QStringLiteral(" صادر شد.")),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QVERIFY(actual.ADO_Head.value(QStringLiteral("AdvertNo")).toInt() > 0);
        QCOMPARE(standard.ADO_Head.recordCount(), 2);
        QCOMPARE(actual.ADO_Head.recordCount(), 1);

        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        actual.AclDelete->trigger();
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting WHERE "
                                      "CodeDocumentSpecies = 115")),
                 QStringLiteral("1"));
        QCOMPARE(actual.ADO_Head.recordCount(), 1);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        actual.AclDelete->trigger();
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting WHERE "
                                      "CodeDocumentSpecies = 115")),
                 QStringLiteral("0"));
        QCOMPARE(actual.ADO_Head.recordCount(), 0);
        pRestoreInstallation();
    }

    // Two users saving a standard allocation at once each get an allocation of their own key.
    void twoSessionsDistinctKeys()
    {
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_HeadSharingCenter"));
        const QString save = QStringLiteral("SELECT RecNo FROM dbo.SP_Cos_SaveCostSharingCenter(1, 1, 8, 1, "
                                            "1::smallint, '{0}', '{1,2}', '{}', "
                                            "0::smallint, 0, '')");
        QCOMPARE(fSecondOfTwoSessions(save, save, Allocator, Second, Password), QStringLiteral("saved"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(DISTINCT RecNo) - ?::integer FROM Tbl_Cos_HeadSharingCenter"),
                   {before}),
            QStringLiteral("2"));
    }
};

QTEST_MAIN(tst_DepartmentAllocation)
#include "tst_departmentallocation.moc"
