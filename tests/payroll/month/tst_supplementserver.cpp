#include "MonthFixture.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_ListPrint.h"
#include "month/Unit_Fee_DifferenceMonthFee.h"
#include "month/Unit_Fee_ReportDiff.h"
#include "month/Unit_Fee_Supplement.h"
#include "payslip/Unit_Fee_PayslipRun.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QLabel>
#include <QTemporaryDir>

#include <QComboBox>
#include <QSqlDatabase>
#include <QTableWidget>

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;      // the supplementary payslips' rights
constexpr int Clerk = 4;        // the window without calculation or removal
constexpr int Stranger = 7;     // the officer's rights in company 2
constexpr int Supplementer = 8; // the supplement window's rights alone, without the payslip's 699

// Person 104's regular payslips of Khordad to Mordad 1403 (months 3-5) calculated with decree 1 (base pay
// P5 1,000,000, tax P119 50,000), and decree 2 executed from Khordad (month 3).
const char *Payslips =
    "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, EXPDate, "
    "EmployeeCode, CodeInsurance) VALUES (1, 2, '104', '1403/06/10', '1403/03/01', '1403/12/30', 1, 1);"
    "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear, FiatCode, "
    "EmployeeCode, CodeInsurance, ISFee, SumAdd, SumUnder, Pay)"
    " SELECT 1, '104', 1403, m, 0, '1403/01/01', 1, 1, 1, 1, 1000000, 50000, 950000 FROM unnest(ARRAY[%1]) m;"
    "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, Amount)"
    " SELECT 1, '104', 1403, m, 0, i, a FROM unnest(ARRAY[%1]) m, (VALUES ('P5', 1000000), ('P119', 50000)) "
    "v(i, a);";

const QString Make = QStringLiteral(
    "SELECT string_agg(Year || '/' || Month, ',' ORDER BY Year, Month) FROM dbo.SP_Fee_DifferenceMonthFee(1, "
    "'1403/01/01', 1403, ?, 1, 1, '104', 2, '1403/06/31')");
// The store of a supplement's new payslips (internal: the server's calculation hands it what it reckoned),
// called here by the installation's role with figures of the test's own, for the arithmetic of the
// differences.
const QString Calculate = QStringLiteral("SELECT dbo.SP_Fee_CalcMotamam(1, 1403, ?, '104', 2, ?::jsonb)");

// sql run by the installation's role: empty when it went through, else its error text.
QString stored(const QString &sql, const QVariantList &values)
{
    const QString outcome = fValue(sql, values);
    return outcome.startsWith(u'<') ? outcome : QString();
}

// New payslips of the months: base pay 1,200,000, tax 60,000.
QString newPayslips(const QList<int> &months, int pay = 1200000)
{
    QStringList rows;
    for (int m : months)
        rows << QStringLiteral(R"({"year": 1403, "month": %1, "sumAdd": %2, "sumUnder": %3, "pay": %4,
                                   "items": {"P5": %2, "P119": %3}, "texts": {"P106": "1:0:0"}})")
                    .arg(m)
                    .arg(pay)
                    .arg(pay / 20)
                    .arg(pay - pay / 20);
    return u'[' + rows.join(u',') + u']';
}

// The person's supplementary rows: year/month/order=sumAdd,pay,calculated [items].
QString supplements()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(f.Year || '/' || f.Month || '/' || f.OrderCode || '=' || f.SumAdd::integer || ',' "
        "|| "
        "f.Pay::integer || ',' || f.ISFee || ' [' || coalesce((SELECT string_agg(i.ItemName || ':' || "
        "coalesce(i.Amount::integer::text, i.TextValue), ' ' ORDER BY i.ItemName) FROM Tbl_Fee_MonthFeeItems "
        "i"
        " WHERE i.Company = f.Company AND i.PersonelCode = f.PersonelCode AND i.Year = f.Year AND i.Month = "
        "f.Month AND i.OrderCode = f.OrderCode), '') || ']', ' | ' ORDER BY f.OrderCode, f.Year, f.Month)"
        " FROM Tbl_Fee_MonthFee f WHERE f.Company = 1 AND f.PersonelCode = '104' AND f.OrderCode <> 0"));
}
} // namespace

// The supplementary payslips' server functions: the months a retroactive decree reopens (a fiscal year
// starting in Mehr included), the uncalculated supplement made only over calculated payslips (the missing
// months named), its calculation into differences per month and a total that the issue month's payslip
// reads, the next supplement paying only what is still due, and the uncalculated rows of another session
// left alone. The writes are tried as the users' own roles.
class tst_SupplementServer : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, QString *value = nullptr,
                      int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql, values, value);
    }

    // Decree 1's base pay of 30,000,000 and decree 2's 36,000,000 from Khordad for person 104, whose
    // payslips of Khordad to Mordad are calculated with decree 1 as the officer.
    static bool seedDecrees()
    {
        if (!fRun(QStringLiteral(
                "UPDATE Tbl_Fee_BehoofDetail SET CalculateNO = 1, Sumable = 1, DayCounter = 1 WHERE Company "
                "= 1 "
                "AND "
                "BehoofCode = 5;"
                "UPDATE Tbl_Fee_FiatMaster SET EXPDate = '1403/12/30' WHERE Company = 1 AND PersonelCode = "
                "'104';"
                "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount)"
                " VALUES (1, '104', 1, 'P5', 30000000);"
                "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode)"
                " SELECT 1, '104', 1403, m, 1, 1 FROM generate_series(3, 5) m;"
                "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount)"
                " SELECT 1, '104', 1403, m, 'P100', 30 FROM generate_series(3, 5) m;")))
            return false;
        if (!fConnectAs(1, Officer, Password).isEmpty()) return false;
        QString error;
        for (int m = 3; m <= 5; ++m)
            if (!FeePayslip::fCalculatePerson(QSqlDatabase::database(Connection::Main), 1,
                                              QStringLiteral("104"), 1403, m, 1, &error))
                return false;
        // Decree 2 is issued in Shahrivar, after Khordad to Mordad were paid by decree 1.
        return fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, "
                           "ExecuteDate, EXPDate, "
                           "EmployeeCode, CodeInsurance) VALUES (1, 2, '104', '1403/06/10', '1403/03/01', "
                           "'1403/12/30', 1, 1);"
                           "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount)"
                           " VALUES (1, '104', 2, 'P5', 36000000);"));
    }

    // Person 104's supplement of Shahrivar for decree 2, made and calculated; why not, else empty.
    static QString supplementOfShahrivar()
    {
        const QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        QString error;
        if (FeeSupplement::fMake(db, 1, QStringLiteral("1403/01/01"), 1403, 6, 1, 1, QStringLiteral("104"), 2,
                                 QStringLiteral("1403/06/31"), &error))
            FeeSupplement::fCalculate(db, 1, 1403, 6, QStringLiteral("104"), 2, &error);
        return error;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, {699, 705, 706, 707});
        pAddUser(Clerk, QStringLiteral("ثبت کننده"), Password, {705});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {705, 706, 707}, 2);
        pAddUser(Supplementer, QStringLiteral("متمم"), Password, {705, 706, 707});
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_FiatItems")));
        QVERIFY(MonthFixture::fSeed());
    }

    // The months from the decree's (or the fiscal year's first) to the one before the issue month, each in
    // its solar year.
    void months_data()
    {
        QTest::addColumn<QString>("fiscalStart");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("execute");
        QTest::addColumn<QString>("months");
        QTest::newRow("Khordad to Mordad") << "1403/01/01" << 1403 << 6 << "1403/03/01"
                                           << "1403/3,1403/4,1403/5";
        QTest::newRow("fiscal year from Mehr") << "1404/07/01" << 1405 << 2 << "1404/11/05"
                                               << "1404/11,1404/12,1405/1";
        QTest::newRow("decree older than the year") << "1404/07/01" << 1404 << 9 << "1403/02/01"
                                                    << "1404/7,1404/8";
        QTest::newRow("issue month 1") << "1403/01/01" << 1403 << 1 << "1403/01/01"
                                       << "";
        QTest::newRow("decree of the issue month") << "1403/01/01" << 1403 << 6 << "1403/06/15"
                                                   << "";
    }
    void months()
    {
        QFETCH(QString, fiscalStart);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, execute);
        QFETCH(QString, months);
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(string_agg(Year || '/' || Month, ','), '') FROM "
                                       "dbo.Fun_Fee_SupplementMonths(?, ?, ?, ?)"),
                        {fiscalStart, year, month, execute}),
                 months);
    }

    // A decree of Khordad issued in Shahrivar with a month of the range unpaid is refused, naming the
    // months that have a calculated payslip, or saying there is none.
    void rangeNotPaid_data()
    {
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("refusal");
        const QString head = QStringLiteral("نام4 خانواده4 : در بازه تاریخی بین 1403/03/01 و 1403/6/1");
        QTest::newRow("Khordad and Mordad paid")
            << "3, 5"
            << head + QStringLiteral(" فقط برای ماه (های) 1403/03 ، 1403/05 فیش حقوقی صادر شده است");
        QTest::newRow("Tir paid") << "4"
                                  << head +
                                         QStringLiteral(" فقط برای ماه (های) 1403/04 فیش حقوقی صادر شده است");
        QTest::newRow("none paid") << "" << head + QStringLiteral(" فیش حقوقی صادر نشده است");
    }
    void rangeNotPaid()
    {
        QFETCH(QString, months);
        QFETCH(QString, refusal);
        const QString payslips = QString::fromUtf8(Payslips);
        QVERIFY(fRun(months.isEmpty() ? payslips.section(u';', 0, 0) : payslips.arg(months)));
        QString value;
        QCOMPARE(as(Officer, Make, {6}, &value), refusal);
        QCOMPARE(supplements(), QString());
    }

    // A decree of Khordad issued in Shahrivar: without Tir's payslip it is refused; then the
    // supplement is made uncalculated (a total and two rows per month), calculated from the new payslips
    // into the difference per month and their total, which the payslip of Shahrivar reads as the month's
    // other rows. A second decree from Tir pays only what the first supplement did not.
    void decreeOfMonthThreeInMonthSix()
    {
        QVERIFY(fRun(QString::fromUtf8(Payslips).arg(QStringLiteral("3, 5"))));
        QString value;
        QCOMPARE(as(Officer, Make, {6}, &value),
                 QStringLiteral("نام4 خانواده4 : در بازه تاریخی بین 1403/03/01 و 1403/6/1 فقط برای ماه (های) "
                                "1403/03 ، 1403/05 فیش حقوقی صادر شده است"));
        QCOMPARE(supplements(), QString());
        pRestoreInstallation();
        QVERIFY(fRun(QString::fromUtf8(Payslips).arg(4).section(u';', 1)));
        QCOMPARE(as(Officer, Make, {6}, &value), QString());
        QCOMPARE(value, QStringLiteral("1403/3,1403/4,1403/5"));
        QCOMPARE(supplements(),
                 QStringLiteral("1403/3/6=0,0,0 [] | 1403/4/6=0,0,0 [] | 1403/5/6=0,0,0 [] | "
                                "1403/6/6=0,0,0 [] | 1403/3/106=0,0,0 [] | 1403/4/106=0,0,0 [] | "
                                "1403/5/106=0,0,0 []"));
        // The months calculated must be the supplement's.
        QVERIFY(stored(Calculate, {6, newPayslips({3, 4})})
                    .contains(QStringLiteral("ماههای محاسبه شده با ماههای فیش متمم پرسنل 104 یکی نیست.")));
        QCOMPARE(stored(Calculate, {6, newPayslips({3, 4, 5})}), QString());
        QCOMPARE(supplements(),
                 QStringLiteral("1403/3/6=200000,190000,1 [P119:10000 P5:200000] | "
                                "1403/4/6=200000,190000,1 [P119:10000 P5:200000] | "
                                "1403/5/6=200000,190000,1 [P119:10000 P5:200000] | "
                                "1403/6/6=600000,570000,1 [P119:30000 P5:600000] | "
                                "1403/3/106=1200000,1140000,1 [P106:1:0:0 P119:60000 P5:1200000] | "
                                "1403/4/106=1200000,1140000,1 [P106:1:0:0 P119:60000 P5:1200000] | "
                                "1403/5/106=1200000,1140000,1 [P106:1:0:0 P119:60000 P5:1200000]"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT dbo.Fun_Fee_PayslipInputs(1, '104', 1403, 6, 2) ->> 'otherSumAdd'")),
                 QStringLiteral("600000.0000"));
        // The item comparison: the regular amount, nothing paid before, the new amount and the difference.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(MRow || ':' || Month || ':' || LatinBehoof || '=' || "
                     "OldAmount::integer || '/' || SumMotammam::integer || '/' || NewAmount::integer "
                     "|| '/' || FinalAmount::integer, ', ' ORDER BY MRow) FROM "
                     "dbo.SP_Fee_CalcMotamam_Initial(1, 1403, 6, '104', 2) WHERE Month = 3")),
                 QStringLiteral("1:3:P119=50000/0/60000/10000, 2:3:P5=1000000/0/1200000/200000"));
        // A calculated supplement is not made again.
        QCOMPARE(as(Officer, Make, {6}, &value),
                 QStringLiteral("برای پرسنل نام4 خانواده4 فیش متمم این ماه محاسبه شده است."));

        // Shahrivar's payslip, then decree 3 from Tir (1,300,000) issued in Mehr: months 4 to 6, each paying
        // the new amount less the payslip and less Shahrivar's supplement.
        pRestoreInstallation();
        QVERIFY(fRun(QString::fromUtf8(Payslips).arg(6).section(u';', 1)));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, "
                           "ExecuteDate, EXPDate, EmployeeCode, CodeInsurance) VALUES (1, 3, '104', "
                           "'1403/07/05', '1403/04/01', '1403/12/30', 1, 1)")));
        QCOMPARE(as(Officer,
                    QStringLiteral(
                        "SELECT string_agg(Year || '/' || Month, ',') FROM dbo.SP_Fee_DifferenceMonthFee("
                        "1, '1403/01/01', 1403, 7, 1, 1, '104', 3, '1403/07/30')"),
                    {}, &value),
                 QString());
        QCOMPARE(value, QStringLiteral("1403/4,1403/5,1403/6"));
        QCOMPARE(stored(QStringLiteral("SELECT dbo.SP_Fee_CalcMotamam(1, 1403, 7, '104', 3, ?::jsonb)"),
                        {newPayslips({4, 5, 6}, 1300000)}),
                 QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Month || '=' || SumAdd::integer, ',' ORDER BY Year, Month) "
                     "FROM Tbl_Fee_MonthFee WHERE Company = 1 AND PersonelCode = '104' AND "
                     "OrderCode = 7")),
                 QStringLiteral("4=100000,5=100000,6=300000,7=500000"));
        // Month 4 of the second supplement: Shahrivar's supplement paid 200,000 of it before.
        QCOMPARE(
            fValue(QStringLiteral("SELECT OldAmount::integer || '/' || SumMotammam::integer || '/' || "
                                  "NewAmount::integer || '/' || FinalAmount::integer FROM "
                                  "dbo.SP_Fee_CalcMotamam_Initial(1, 1403, 7, '104', 3) WHERE Month = 4 AND "
                                  "LatinBehoof = 'P5'")),
            QStringLiteral("1000000/200000/1300000/100000"));
    }

    // On the payslip calculation itself: Khordad to Mordad calculated with decree 1's base pay of
    // 30,000,000, then decree 2's 36,000,000 from Khordad issued in Shahrivar gives 6,000,000 a month and
    // 18,000,000 in all; the months come from the supplement, the new payslips from the calculation.
    void calculatedOnThePayslip()
    {
        QVERIFY(seedDecrees());
        QCOMPARE(supplementOfShahrivar(), QString());
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(f.Month || '/' || f.OrderCode || '=' || f.SumAdd::integer || ':' || "
                "(SELECT i.Amount::integer FROM Tbl_Fee_MonthFeeItems i WHERE i.Company = 1 AND "
                "i.PersonelCode = "
                "'104' AND i.Year = f.Year AND i.Month = f.Month AND i.OrderCode = f.OrderCode AND "
                "i.ItemName = "
                "'P5'), ',' ORDER BY f.OrderCode, f.Month) FROM Tbl_Fee_MonthFee f WHERE f.Company = 1 AND "
                "f.PersonelCode = '104' AND f.OrderCode <> 0 AND f.ISFee = 1")),
            QStringLiteral(
                "3/6=6000000:6000000,4/6=6000000:6000000,5/6=6000000:6000000,6/6=18000000:18000000,"
                "3/106=36000000:36000000,4/106=36000000:36000000,5/106=36000000:36000000"));
        // A decree from the middle of Khordad shares Khordad with the decree before it, as Khordad's own
        // payslip would: 16 of its 31 days at 36,000,000 and 15 at 30,000,000.
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_MonthFeeItems WHERE OrderCode <> 0; DELETE FROM Tbl_Fee_SupplementSteps;"
            "DELETE FROM Tbl_Fee_MonthFee WHERE OrderCode <> 0;"
            "UPDATE Tbl_Fee_FiatMaster SET ExecuteDate = '1403/03/16' WHERE Company = 1 AND FiatCode = 2")));
        QCOMPARE(supplementOfShahrivar(), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(f.Month || '=' || f.SumAdd::bigint, ',' ORDER BY f.Month)"
                     " FROM Tbl_Fee_MonthFee f WHERE f.Company = 1 AND f.PersonelCode = '104'"
                     " AND f.OrderCode = 6")),
                 QStringLiteral("3=3096774,4=6000000,5=6000000,6=15096774"));
        // Without its months' new payslips the calculation is refused whole.
        QString error;
        QVERIFY(!FeeSupplement::fCalculate(QSqlDatabase::database(Connection::Main), 1, 1403, 7,
                                           QStringLiteral("104"), 2, &error));
        QVERIFY(!error.isEmpty());

        // Called inside the caller's open transaction, the refused step takes back its own work only.
        QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        QVERIFY(db.transaction());
        QVERIFY(
            fExecText(db, QStringLiteral("CREATE TEMP TABLE callers_work AS SELECT 'kept' AS note")).ok());
        QVERIFY(!FeeSupplement::fCalculate(db, 1, 1403, 7, QStringLiteral("104"), 2, &error));
        const PgResult kept = fExecText(db, QStringLiteral("SELECT note FROM callers_work"));
        QVERIFY2(kept.ok() && kept.rows() == 1, qPrintable(kept.error()));
        QVERIFY(db.rollback());
    }

    // The steps of every item of the new payslips, as the calculation read them: a computed item's
    // tokens with the operands' values and the value so far, a day-counted decree item's value and days,
    // then each amount paid; by the decree and employment type of the supplement only, within the
    // company. Users never write the steps, and they go with their supplement.
    void formulaSteps()
    {
        // Housing P170: a computed item of 10 % of the base pay.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex, INTypeIndex, ListType) VALUES (1, 170, 'حق مسکن', 0, 1, 6, 0);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
            "FormViewNO, ON_OFF, CalculateNO, Sumable, FormulList)"
            " VALUES (1, 170, 1, 1, '1400/01/01', 170, 1, 2, 1, E'@P5\\n*\\n10\\n/\\n100')")));
        QVERIFY(seedDecrees());
        QCOMPARE(supplementOfShahrivar(), QString());
        const QString steps = QStringLiteral(
            "SELECT string_agg(ID || ':' || FORMUL || '=' || coalesce(val::bigint::text, '') || '>' || "
            "coalesce(val1::bigint::text, ''), ', ' ORDER BY ID) FROM dbo.SP_Fee_GetAmount_Initial(?, '104', "
            "1, 1, ?, ?, 1403, 4)");
        QString value;
        QCOMPARE(as(Clerk, steps, {QStringLiteral("P170"), 2, 1}, &value), QString());
        QCOMPARE(value, QStringLiteral("1:@P5=36000000>36000000, 2:*=>, 3:10=10>360000000, 4:/=>, "
                                       "5:100=100>3600000, 6:مبلغ فیش=>3600000"));
        QCOMPARE(as(Clerk, steps, {QStringLiteral("P5"), 2, 1}, &value), QString());
        QCOMPARE(value, QStringLiteral("1:مقدار حکم=36000000>36000000, 2:× روز کارکرد / 30=30>, "
                                       "3:مبلغ فیش=>36000000"));
        // The difference the comparison shows for the item is new less old.
        QCOMPARE(fValue(QStringLiteral("SELECT OldAmount::integer || '/' || NewAmount::integer || '/' || "
                                       "FinalAmount::integer FROM dbo.SP_Fee_CalcMotamam_Initial(1, 1403, 6, "
                                       "'104', 2) WHERE Month = 4 AND LatinBehoof = 'P170'")),
                 QStringLiteral("3000000/3600000/600000"));
        // Another decree or employment type, another company, an item without steps: nothing.
        for (const QVariantList &other :
             {QVariantList{QStringLiteral("P170"), 1, 1}, QVariantList{QStringLiteral("P170"), 2, 2},
              QVariantList{QStringLiteral("P119"), 2, 1}}) {
            QCOMPARE(as(Clerk, steps, other, &value), QString());
            QCOMPARE(value, QString());
        }
        QCOMPARE(as(Stranger, QString(steps).replace(QStringLiteral("1, 1, ?"), QStringLiteral("1, 2, ?")),
                    {QStringLiteral("P170"), 2, 1}, &value, 2),
                 QString());
        QCOMPARE(value, QString());
        QCOMPARE(as(Stranger, QStringLiteral("SELECT count(*) FROM Tbl_Fee_SupplementSteps"), {}, &value, 2),
                 QString());
        QCOMPARE(value, QStringLiteral("0"));
        // No user writes the steps directly, not even the supplements' officer.
        for (const QString &write :
             {QStringLiteral(
                  "INSERT INTO Tbl_Fee_SupplementSteps (Company, PersonelCode, Year, Month, OrderCode, "
                  "ItemName, Step, Formul) VALUES (1, '104', 1403, 4, 106, 'P170', 9, 'x')"),
              QStringLiteral("UPDATE Tbl_Fee_SupplementSteps SET Val1 = 1"),
              QStringLiteral("DELETE FROM Tbl_Fee_SupplementSteps")})
            QVERIFY(as(Officer, write).contains(u"permission denied"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_SupplementSteps WHERE Val1 = 1")),
                 QStringLiteral("0"));
        // Removing the supplement takes its steps.
        QCOMPARE(
            as(Officer,
               QStringLiteral("SELECT dbo.SP_Fee_DeleteSupplements(1, '1403/01/01', 1403, 6, 1, 1, '104')")),
            QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_SupplementSteps")), QStringLiteral("0"));
    }

    // The steps of a taxable pay summed from the tax-list lines (each line's tokens, then the line's
    // signed value and the sum so far) and of an item capped by its ceiling (its tokens, the ceiling's, then
    // the ceiling and the amount kept).
    void stepsOfLinesAndCeilings()
    {
        const auto amount = [](const char *text) {
            return Exact(*Decimal::fromText(QString::fromLatin1(text)));
        };
        using Kind = FeePayslip::BehoofTypeIndex;
        const auto item = [](int code, Kind kind, const char *formula, const char *ceiling = "") {
            FeePayslip::Item i;
            i.code = code;
            i.kind = kind;
            i.inType = FeePayslip::INTypeIndex::Rial;
            i.order = code;
            i.formula = QString::fromLatin1(formula).split(u'|', Qt::SkipEmptyParts);
            i.ceiling = QString::fromLatin1(ceiling).split(u'|', Qt::SkipEmptyParts);
            return i;
        };
        FeePayslip::Inputs in;
        in.items = {item(5, Kind::Decree, ""), item(116, Kind::Computed, "@P5|*|20|/|100", "500000"),
                    item(141, Kind::Computed, "@P5")};
        in.decree.insert(QStringLiteral("P5"), amount("3000000"));
        in.record.insert(QStringLiteral("P100"), amount("30"));
        in.taxLines.insert(1, {QStringLiteral("@P5")});
        in.taxLines.insert(27, QStringLiteral("@P5|*|10|/|100").split(u'|'));
        FeePayslip::Steps steps;
        QString error;
        QVERIFY2(FeePayslip::fCalculate(in, &error, &steps), qPrintable(error));
        const auto written = [&](const QString &name) {
            QStringList rows;
            const auto text = [](const std::optional<Exact> &v) { return v ? v->toText(0) : QString(); };
            for (const formula::TokenStep &step : steps.value(name))
                rows << step.token + u'=' + text(step.value) + u'>' + text(step.soFar);
            return rows.join(QStringLiteral(", "));
        };
        QCOMPARE(
            written(QStringLiteral("P141")),
            QStringLiteral("@P5=3000000>3000000, سطر 1 فهرست مالیات=3000000>3000000, @P5=3000000>3000000, "
                           "*=>, 10=10>30000000, /=>, 100=100>300000, "
                           "سطر 27 فهرست مالیات=-300000>2700000"));
        QCOMPARE(written(QStringLiteral("P116")),
                 QStringLiteral("@P5=3000000>3000000, *=>, 20=20>60000000, /=>, 100=100>600000, "
                                "500000=500000>500000, سقف=500000>500000"));
        QVERIFY(!steps.contains(QStringLiteral("P5"))); // a decree item has no formula
        // Without steps asked the payslip is the same.
        QCOMPARE(FeePayslip::fCalculate(in, &error)->amounts,
                 FeePayslip::fCalculate(in, &error, &steps)->amounts);
    }

    // The three prints' rows: the differences of Khordad to Mordad, their new payslips, the total, each
    // only when calculated and with a net pay; in the total P140 and P139 are the year so far of the
    // regular payslips' P119 and P141 (not the stored difference); a person without a bank account prints
    // with empty bank fields; another company reads nothing.
    void printRows()
    {
        QVERIFY(seedDecrees());
        QCOMPARE(supplementOfShahrivar(), QString());
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex, INTypeIndex, ListType) VALUES (1, 119, 'مالیات', 1, 1, 6, 0), "
            "(1, 139, 'درآمد مشمول تا کنون', 1, 1, 6, 0), (1, 140, 'مالیات تا کنون', 1, 1, 6, 0);"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount)"
            " SELECT 1, '104', 1403, m, o, i, a FROM generate_series(3, 5) m, (VALUES (0, 'P119', 100000), "
            "(0, 'P141', 30000000), (6, 'P140', 7)) v(o, i, a);"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount)"
            " VALUES (1, '104', 1403, 6, 6, 'P140', 21)")));
        const QString rows = QStringLiteral(
            "SELECT string_agg(Month || ':' || ItemName || '=' || Amount::bigint || '/' || Side, ', ' ORDER "
            "BY "
            "Year, Month, ItemName) FROM dbo.Fun_Fee_PrintSupplementRows(1, '1403/01/01', 1403, 6, 1, 1, ?, "
            "'{104, 101}') WHERE coalesce(NameBank, '') = ''");
        QString value;
        const QStringList expected{
            QStringLiteral(
                "3:P140=7/2, 3:P5=6000000/0, 4:P140=7/2, 4:P5=6000000/0, 5:P140=7/2, 5:P5=6000000/0"),
            QStringLiteral("3:P100=30/2, 3:P5=36000000/0, 4:P100=30/2, 4:P5=36000000/0, 5:P100=30/2, "
                           "5:P5=36000000/0"),
            QStringLiteral("6:P139=90000000/2, 6:P140=300000/2, 6:P5=18000000/0")};
        for (int kind = 0; kind < 3; ++kind) {
            QCOMPARE(as(Clerk, rows, {kind}, &value), QString());
            QCOMPARE(value, expected.at(kind));
        }
        QCOMPARE(fValue(QStringLiteral("SELECT DISTINCT MonthName FROM dbo.Fun_Fee_PrintSupplementRows(1, "
                                       "'1403/01/01', 1403, 6, 1, 1, 2, '{104}')")),
                 QStringLiteral(" فیش  متمم حقوقی کل شهریور ماه / سال1403 (نوع استخدامی قراردادی)"));
        // Not calculated, or nothing to pay: not printed.
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Fee_MonthFee SET Pay = 0 WHERE OrderCode = 6 AND Month = 3;"
                           "UPDATE Tbl_Fee_MonthFee SET ISFee = 0 WHERE OrderCode = 106 AND Month = 4")));
        QCOMPARE(as(Clerk, rows, {0}, &value), QString());
        QCOMPARE(value, QStringLiteral("4:P140=7/2, 4:P5=6000000/0, 5:P140=7/2, 5:P5=6000000/0"));
        QCOMPARE(as(Clerk, rows, {1}, &value), QString());
        QCOMPARE(value, QStringLiteral("3:P100=30/2, 3:P5=36000000/0, 5:P100=30/2, 5:P5=36000000/0"));
        QCOMPARE(as(Stranger, QString(rows).replace(QStringLiteral("(1, "), QStringLiteral("(2, ")), {2},
                    &value, 2),
                 QString());
        QCOMPARE(value, QString());
    }

    // The window over Shahrivar: adding everyone makes 104's supplement and lists why the others get none;
    // calculating fills its total; closing keeps it.
    void window()
    {
        QVERIFY(seedDecrees());
        Session.FiscalYearName = QStringLiteral("1403");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/06/20");
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::clear();
        {
            TForm_Fee_DifferenceMonthFee form;
            form.ComboBox_MonthName->setCurrentIndex(5);
            form.DataDataChange();
            QCOMPARE(ScriptedResponder::shownSummaries().join(u'\n'), QString());
            QCOMPARE(form.MyDBGrid_Personel->rowCount(), 4);
            const QStringList lines = form.fAdd({0, 1, 2, 3});
            QCOMPARE(lines.size(), 3);
            QVERIFY2(lines.join(u'\n').contains(QStringLiteral(" : در بازه تاریخی بین ")),
                     qPrintable(lines.join(u'\n')));
            QCOMPARE(form.MyDBGrid_MonthFee->rowCount(), 1);
            // Adding one refused person: its refusal as the message; adding everyone again: the refusals
            // behind «بیشتر», both under «نتیجه عملیات».
            int refused = 0;
            while (form.MyDBGrid_Personel->item(refused, 0)->text() == u"104")
                ++refused;
            form.MyDBGrid_Personel->setCurrentCell(refused, 0);
            ScriptedResponder::clear();
            form.AclSelectOne->trigger();
            QList<ShownDialog> shown = ScriptedResponder::shown();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].caption, QStringLiteral("نتیجه عملیات"));
            QVERIFY2(lines.contains(shown[0].text), qPrintable(shown[0].text));
            QVERIFY(shown[0].detail.isEmpty() && !shown[0].buttons.contains(QStringLiteral("More")));
            ScriptedResponder::clear();
            form.AclSelectAll->trigger();
            shown = ScriptedResponder::shown();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].caption, QStringLiteral("نتیجه عملیات"));
            QCOMPARE(shown[0].text, QStringLiteral("برای مشاهده ریز عملیات دکمه بیشتر را کلیک کنید"));
            QCOMPARE(shown[0].detail.split(u'\n').size(), 3);
            QVERIFY(shown[0].buttons.contains(QStringLiteral("More")) &&
                    !shown[0].buttons.contains(QStringLiteral("Yes")));
            QCOMPARE(form.MyDBGrid_MonthFee->rowCount(), 1);
            QCOMPARE(form.fCalculate(), QStringList());
            QCOMPARE(form.MyDBGrid_MonthFee->item(0, 4)->text(), QStringLiteral("18,000,000"));
            TForm__Fee_ReportDiff report(1403, 6, QStringLiteral("104"), 2, 1);
            QCOMPARE(report.ADO_Fee_ReportDiff->recordCount(), 6); // P5 and the days P100, three months
            QCOMPARE(report.Label_Total->text(), QStringLiteral("18,000,000"));
            // The first row's steps (Khordad's days), then those of the row moved to (Khordad's base pay).
            QCOMPARE(report.SP_DetailReport->recordCount(), 2);
            report.ADO_Fee_ReportDiff->setRecNo(2);
            QCOMPARE(report.SP_DetailReport->value(QStringLiteral("LatinBehoof")).toString(),
                     QStringLiteral("P5"));
            QCOMPARE(report.SP_DetailReport->recordCount(), 3);
            // The total printed: the title, the person, the item and its amount.
            TDM_Main dm;
            pRegisterPrintHooks();
            pSetRightsLookup([](int, int, int) { return true; });
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("supplements.pdf"));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(pdf);
            QVERIFY(form.ConfigPrint(2, ListPrint::Print));
            const QString text = fPdfText(pdf).simplified();
            for (const QString &shown : {QStringLiteral("متمم حقوقی کل"), QStringLiteral("خانواده4"),
                                         QStringLiteral("حقوق پایه"), QStringLiteral("18,000,000")})
                QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
            // Nothing of another kind to print: said, and nothing printed.
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET Pay = 0 WHERE OrderCode = 106")));
            ScriptedResponder::clear();
            QVERIFY(!form.ConfigPrint(1, ListPrint::Preview));
            QCOMPARE(ScriptedResponder::shownSummaries().join(u'\n'),
                     QStringLiteral("MessageDlg: فیش متمم محاسبه شده ای برای چاپ وجود ندارد ."));
            form.close();
        }
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_MonthFee WHERE OrderCode = 6 AND ISFee = 1")),
            QStringLiteral("4"));
    }

    // The issue month's regular payslip, the rights and the company hold for every writer; no user writes
    // the payslip table directly.
    void refusals()
    {
        QVERIFY(fRun(QString::fromUtf8(Payslips).arg(QStringLiteral("3, 4, 5"))));
        QString value;
        QVERIFY(as(Clerk, Make, {6}, &value).contains(u"permission denied"));
        QVERIFY(!as(Stranger, Make, {6}, &value, 2).isEmpty());
        QCOMPARE(supplements(), QString());
        QVERIFY(!as(Officer,
                    QStringLiteral(
                        "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, ISFee) "
                        "VALUES (1, '104', 1403, 6, 6, 1)"))
                     .isEmpty());
        pRestoreInstallation();
        QVERIFY(fRun(QString::fromUtf8(Payslips).arg(6).section(u';', 1)));
        QCOMPARE(as(Officer, Make, {6}, &value),
                 QStringLiteral("نام4 خانواده4 : برای ماه 6  فیش حقوقی صادر شده است!"));
        QCOMPARE(as(Officer,
                    QStringLiteral(
                        "SELECT count(*) FROM dbo.SP_Fee_DifferenceMonthFee(1, '1403/01/01', 1403, 7, 1, 1, "
                        "'104', 1, '1403/07/30')"),
                    {}, &value),
                 QStringLiteral("با آخرین حکم نام4 خانواده4 به شماره 1 برای ماه 3  فیش حقوقی صادر شده است!"));
    }

    // Closing the window drops the caller's uncalculated supplements and those of ended sessions; another
    // live session's stay, and so do calculated ones.
    void otherSessionsKept()
    {
        QVERIFY(fRun(QString::fromUtf8(Payslips).arg(QStringLiteral("3, 4, 5"))));
        QCOMPARE(as(Officer, Make, {6}), QString());
        // Person 105's supplement in progress in a live session (the fixture's own), 101's in an ended one,
        // 102's calculated.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, "
                           "FiscalYear, FiatCode, "
                           "EmployeeCode, CodeInsurance, ISFee, SumAdd, DraftSession) VALUES"
                           " (1, '105', 1403, 6, 6, '1403/01/01', 1, 1, 1, 0, 0, Main.Fun_SessionKey()),"
                           " (1, '101', 1403, 6, 6, '1403/01/01', 1, 1, 1, 0, 0, '1@20000101000000000000'),"
                           " (1, '102', 1403, 6, 6, '1403/01/01', 1, 1, 1, 1, 500, NULL)")));
        QString value;
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT dbo.SP_Fee_DropUncalculatedSupplements(1, 1403, 6, 1, 1)"), {},
                    &value),
                 QString());
        QCOMPARE(value, QStringLiteral("8"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(PersonelCode || '/' || ISFee, ',' ORDER BY PersonelCode) "
                     "FROM Tbl_Fee_MonthFee WHERE Company = 1 AND OrderCode <> 0")),
                 QStringLiteral("102/1,105/0"));
    }

    // A supplement holds only what the server reckons from the stored inputs, whoever writes: the store of
    // new payslips takes no figures from a user, the supplement's rows take no direct write, and the
    // calculation keeps to its right and the session's company; then the server's own calculation, by a
    // user with the supplement's rights and without the payslip's, stores decree 2's 6,000,000 a month.
    void noSupplementButTheServers_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString denied = QStringLiteral("permission denied");
        QTest::newRow("new payslips of one's own")
            << Officer << 1
            << QString(Calculate)
                   .replace(QStringLiteral("?, '104'"), QStringLiteral("6, '104'"))
                   .replace(QStringLiteral("?::jsonb"), u'\'' + newPayslips({3, 4, 5}, 99000000) + u'\'')
            << denied;
        QTest::newRow("a total by hand")
            << Officer << 1 << "UPDATE Tbl_Fee_MonthFee SET SumAdd = 1, ISFee = 1 WHERE OrderCode = 6"
            << denied;
        QTest::newRow("an item added") << Officer << 1
                                       << "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, "
                                          "Month, OrderCode, ItemName, Amount)"
                                          " VALUES (1, '104', 1403, 3, 106, 'P5', 99000000)"
                                       << denied;
        QTest::newRow("the rows dropped")
            << Officer << 1 << "DELETE FROM Tbl_Fee_MonthFee WHERE OrderCode = 106" << denied;
        QTest::newRow("calculated without the right")
            << Clerk << 1 << "SELECT dbo.SP_Fee_CalculateSupplement(1, 1403, 6, '104', 2)"
            << "706";
        QTest::newRow("another company calculates")
            << Stranger << 2 << "SELECT dbo.SP_Fee_CalculateSupplement(1, 1403, 6, '104', 2)"
            << "company 1 is not the session's";
    }
    void noSupplementButTheServers()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(seedDecrees());
        QString error;
        QVERIFY2(FeeSupplement::fMake(QSqlDatabase::database(Connection::Main), 1,
                                      QStringLiteral("1403/01/01"), 1403, 6, 1, 1, QStringLiteral("104"), 2,
                                      QStringLiteral("1403/06/31"), &error),
                 qPrintable(error));
        const QString made = supplements();
        const QString outcome = as(user, sql, {}, nullptr, company);
        QVERIFY2(outcome.contains(refusal), qPrintable(outcome));
        pRestoreInstallation();
        QCOMPARE(supplements(), made);
        QCOMPARE(fConnectAs(1, Supplementer, Password), QString());
        QVERIFY2(FeeSupplement::fCalculate(QSqlDatabase::database(Connection::Main), 1, 1403, 6,
                                           QStringLiteral("104"), 2, &error),
                 qPrintable(error));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Month || '=' || SumAdd::bigint, ',' ORDER BY Month)"
                                       " FROM Tbl_Fee_MonthFee WHERE Company = 1 AND PersonelCode = '104'"
                                       " AND OrderCode = 6")),
                 QStringLiteral("3=6000000,4=6000000,5=6000000,6=18000000"));
    }
};

QTEST_MAIN(tst_SupplementServer)
#include "tst_supplementserver.moc"
