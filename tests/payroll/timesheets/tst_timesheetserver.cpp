#include "PayrollPostingRows.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"

#include <QSqlDatabase>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;   // every time-sheet right
constexpr int Viewer = 4;  // opens the windows only
constexpr int Copier = 5;  // copies the staffing, adds no one by hand
constexpr int Remover = 6; // takes persons off the payslip list
const QString Save = QStringLiteral("SELECT dbo.SP_Fee_SaveCostProject(1, '1', 1403, 1, 1, ?::jsonb, ") +
                     SheetVersionRead + u')';

QString sheet(const QList<std::pair<int, QString>> &shares)
{
    QStringList rows;
    for (const auto &[project, cent] : shares)
        rows << QStringLiteral("{\"BehoofCode\": 101, \"RNCostCenter\": 20, \"RNProject\": %1, \"Cent\": %2}")
                    .arg(project)
                    .arg(cent);
    return u'[' + rows.join(QStringLiteral(", ")) + u']';
}
} // namespace

// What the server holds for time sheets, whoever writes: each item's shares make exactly 100 % (to two
// decimals), only over the activities that staff the person in the month, a posted month's sheets stay,
// a staffed link stays, and every table under its own right.
class tst_TimeSheetServer : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {})
    {
        const QString error = fConnectAs(1, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        const QString message = fUserMessage(sql, values);
        pRestoreInstallation();
        return message;
    }

    static QString stored()
    {
        return fValue(QStringLiteral(
            "SELECT string_agg(d.RNProject || ':' || trim_scale(d.Cent), ' ' ORDER BY d.RNProject)"
            " FROM Tbl_Fee_HeadCostProject h JOIN Tbl_Fee_DetailCostProject d ON d.RefRecNo ="
            " h.RecNo WHERE h.PersonelCode = '1' AND h.Month = 1 AND h.IndexKind = 1"));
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
                 {718, 719, 720, 721, 722, 726, 727, 728, 754, 755, 756});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {718, 719, 721, 726, 754});
        pAddUser(Copier, QStringLiteral("کپی"), Password, {718, 754, 761});
        pAddUser(Remover, QStringLiteral("حسابدار حقوق"), Password, {698, 700});
        pPayrollPostingRows();
        pPayrollPostingPayslips();
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void rights_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("settings") << QStringLiteral("UPDATE Tbl_Fee_SettingFee SET InputCostProject = 0");
        QTest::newRow("link") << QStringLiteral(
            "INSERT INTO Tbl_Fee_CostCenterProject (Company, RNCostCenter,"
            " RNProject) VALUES (1, 20, 33)");
        QTest::newRow("staffing") << QStringLiteral(
            "INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month,"
            " RNCostCenter, RNProject, PersonelCode) VALUES (1, 1403, 2, 20,"
            " 33, '2')");
        QTest::newRow("sheet") << Save.arg(QString());
        QTest::newRow("sheet by hand") << QStringLiteral("DELETE FROM Tbl_Fee_DetailCostProject");
    }
    void rights()
    {
        QFETCH(QString, sql);
        QVERIFY(!as(Viewer, sql,
                    sql.contains(u'?') ? QVariantList{sheet({{30, QStringLiteral("100")}})} : QVariantList{})
                     .isEmpty());
    }

    // 60 + 40.01 is refused and keeps the stored sheet; 33.33 + 33.33 + 33.34 is taken; an activity the
    // person is not staffed on is refused.
    void hundredPercent()
    {
        const QString before = stored();
        QCOMPARE(before, QStringLiteral("30:30 31:30 32:40"));
        for (int project : {30, 31, 32, 33})
            QCOMPARE(as(Clerk, QStringLiteral(
                                   "INSERT INTO Tbl_Fee_CostCenterProject (Company, RNCostCenter, RNProject)"
                                   " VALUES (1, 20, %1)")
                                   .arg(project)),
                     QString());
        for (int project : {30, 31, 32})
            QCOMPARE(as(Clerk, QStringLiteral(
                                   "INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month, RNCostCenter,"
                                   " RNProject, PersonelCode) VALUES (1, 1403, 1, 20, %1, '1')")
                                   .arg(project)),
                     QString());
        QVERIFY(as(Clerk, Save, {sheet({{30, QStringLiteral("60")}, {31, QStringLiteral("40.01")}})})
                    .contains(QStringLiteral("صد درصد نمی شود. (100.01 درصد)")));
        QCOMPARE(stored(), before);
        QVERIFY(
            !as(Clerk, Save, {sheet({{30, QStringLiteral("60")}, {33, QStringLiteral("40")}})}).isEmpty());
        QCOMPARE(as(Clerk, Save,
                    {sheet({{30, QStringLiteral("33.33")},
                            {31, QStringLiteral("33.33")},
                            {32, QStringLiteral("33.34")}})}),
                 QString());
        QCOMPARE(stored(), QStringLiteral("30:33.33 31:33.33 32:33.34"));
    }

    // The staffing's copy needs right 761 on the server, which the insert right 755 does not give; with it
    // the copy needs no 755.
    void copyRight()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month, RNCostCenter, RNProject, PersonelCode)"
            " VALUES (1, 1403, 7, 20, 30, '1') ON CONFLICT DO NOTHING")));
        const QString copy =
            QStringLiteral("SELECT dbo.SP_Fee_CopyProjectPersons(1, 1403, 7, 1403, 8, true)");
        const QString copied =
            QStringLiteral("SELECT count(*) FROM Tbl_Fee_ProjectPersons WHERE Year = 1403 AND Month = 8");
        QVERIFY(as(Clerk, copy).contains(QStringLiteral("right 761")));
        QCOMPARE(fValue(copied), QStringLiteral("0"));
        QCOMPARE(as(Copier, copy), QString());
        QCOMPARE(fValue(copied), QStringLiteral("1"));
        // Its own rows only still under 755: a copier alone writes none directly.
        QVERIFY(!as(Copier, QStringLiteral("INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month,"
                                           " RNCostCenter, RNProject, PersonelCode) VALUES (1, 1403, 9, 20,"
                                           " 30, '1')"))
                     .isEmpty());
        QVERIFY(as(Copier, QStringLiteral("SELECT dbo.SP_Fee_CopyProjectPersons(1, 1403, 8, 1403, 8, true)"))
                    .contains(QStringLiteral("ماه انتخابی با ماه اولیه یکی است")));
        QVERIFY(!as(Copier, QStringLiteral("SELECT dbo.SP_Fee_CopyProjectPersons(2, 1403, 7, 1403, 9, true)"))
                     .isEmpty());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_ProjectPersons WHERE Month IN (7, 8)")));
    }

    // A staffed link is not removed; the message names the person and the month.
    void linkInUse()
    {
        const QString error = as(
            Clerk, QStringLiteral(
                       "DELETE FROM Tbl_Fee_CostCenterProject WHERE RNCostCenter = 20 AND RNProject = 30"));
        QVERIFY2(error.contains(QStringLiteral("علی یکم با کد پرسنلی 1 در ماه 1 سال 1403")),
                 qPrintable(error));
        QCOMPARE(as(Clerk, QStringLiteral("DELETE FROM Tbl_Fee_CostCenterProject WHERE RNProject = 33")),
                 QString());
    }

    // Once the month's payslips are posted its sheets change for no one.
    void postedMonth()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET AdvertNo = 5")));
        QVERIFY(as(Clerk, Save, {sheet({{30, QStringLiteral("100")}})})
                    .contains(QStringLiteral("سند حسابداری صادره شده است")));
        QVERIFY(
            !as(Clerk, QStringLiteral("SELECT dbo.SP_Fee_DeleteCostProject(1, NULL, 1403, 1, 1)")).isEmpty());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET AdvertNo = 0")));
        QCOMPARE(as(Clerk, QStringLiteral("SELECT dbo.SP_Fee_DeleteCostProject(1, '1', 1403, 1, 1)")),
                 QString());
        QCOMPARE(stored(), QString());
    }

    // A time sheet saved while its person's payslip is taken off the month's list, two sessions at once:
    // whichever comes first holds, the other waits for it and is refused.
    void removalMeanwhile_data()
    {
        QTest::addColumn<bool>("removalFirst");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("sheet first") << false << QStringLiteral("برای ماه فروردین تایم شیت ایجاد شده است.");
        QTest::newRow("removal first") << true << QStringLiteral("عامل 101 در تایم شیت ماه پرسنل 1 نیست.");
    }
    void removalMeanwhile()
    {
        QFETCH(bool, removalFirst);
        QFETCH(QString, refusal);
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Fee_DetailCostProject; DELETE FROM Tbl_Fee_HeadCostProject")));
        const QString remove = QStringLiteral("SELECT dbo.SP_Fee_RemovePayslipPersons(1, 1403, 1, 1, '{1}')");
        const QString save =
            Save.arg(QString()).replace(u'?', QStringLiteral("'%1'").arg(sheet({{30, "100"}})));
        QCOMPARE(fConnectAs(1, removalFirst ? Remover : Clerk, Password), QString());
        QSqlDatabase first = QSqlDatabase::database(Connection::Main);
        QVERIFY(first.transaction());
        QCOMPARE(fUserMessage(removalFirst ? remove : save), QString());
        const QString second =
            fSecondSessionAfterWait(1, removalFirst ? Clerk : Remover, Password, removalFirst ? save : remove,
                                    [&] { return first.commit(); });
        pRestoreInstallation();
        QVERIFY2(second.contains(refusal), qPrintable(second));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) || ':' || (SELECT count(*) FROM Tbl_Fee_HeadCostProject)"
                                  " FROM Tbl_Fee_MonthFee WHERE PersonelCode = '1' AND Month = 1")),
            removalFirst ? QStringLiteral("0:0") : QStringLiteral("1:1"));
        pPayrollPostingPayslips();
    }
};

QTEST_MAIN(tst_TimeSheetServer)
#include "tst_timesheetserver.moc"
