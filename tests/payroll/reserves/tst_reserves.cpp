#include "../month/MonthFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "formula/Formula.h"
#include "reserves/Unit_Fee_PayExitAutomatic.h"
#include "reserves/Unit_Fee_Reserves.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;
using FeeReserve::Kind;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // the bonus, the years reserve and the leave reserve and buy-back
constexpr int Payer = 4;    // the years and leave buy-backs only
constexpr int Stranger = 7; // the officer's rights in company 2

Exact fExact(const QString &text)
{
    return Exact(*Decimal::fromText(text));
}
Money fMoney(const QString &text)
{
    return *Money::fromText(text);
}

// The work records of Mehr of 101 and 102, once the calendar is as a test wants it.
const char *Worked =
    "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode) "
    "VALUES (1, '101', 1403, 7, 1, 1), (1, '102', 1403, 7, 1, 1) ON CONFLICT DO NOTHING;";

// The tax file of Mehr, with its tax office.
const char *TaxFile =
    "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 11, 11, '021', "
    "'تهران') ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Fee_DefineArmTax (Company, CodeArm, NoArm, NameArm, CityCode, FileNO) VALUES "
    "(1, 3, '30', 'مرکز', 11, '111111111111');"
    "INSERT INTO Tbl_Fee_ShortReportTaxFee (Company, Year, Month, CodeArm) VALUES (1, 1403, 7, 3);";

FeeReserve::Row fRow(const QString &person, int index, const char *days)
{
    return {.person = person, .index = index, .days = fExact(QString::fromLatin1(days))};
}
Kind fKind(const QString &name)
{
    return name == u"Tide" ? Kind::Tide : name == u"Years" ? Kind::Years : Kind::Vacation;
}

FeeReserve::Run fRun(Kind kind, QList<FeeReserve::Row> rows, int company = 1)
{
    FeeReserve::Run run;
    run.kind = kind;
    run.company = company;
    run.year = 1403;
    run.month = 7;
    run.employee = 1;
    run.insurance = 1;
    run.payDate = QStringLiteral("1403/07/30");
    run.cent = fExact(QStringLiteral("10"));
    run.rows = std::move(rows);
    return run;
}
} // namespace

// The bonus and the years and leave reserves and buy-backs: their figures (one table of cases), the leave
// balances a run moves, then their rows on the server: what a run stores and keeps (payment method, voucher
// number), what it refuses, and what a user's role cannot get round.
class tst_Reserves : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql, values);
    }
    // The run as the window saves it: each person's reserves' version read by the user just before.
    static QString save(int user, FeeReserve::Run run)
    {
        const QString error = fConnectAs(run.company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        for (FeeReserve::Row &row : run.rows)
            if (row.version.isNull())
                row.version =
                    fValue(QStringLiteral("SELECT Main.Fun_RecordVersion('fee.reserves', ?, ARRAY[?])"),
                           {run.company, row.person});
        return FeeReserve::fSave(run, QSqlDatabase::database(Connection::Main));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("حسابدار حقوق"), Password, {699, 709, 736, 737, 739, 740});
        pAddUser(Payer, QStringLiteral("پرداخت کننده"), Password, {709, 738, 740});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {709, 736, 737, 739, 740}, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_BuyYears; DELETE FROM Tbl_Fee_TempAccountingSimultaneous; DELETE FROM "
            "Tbl_Fee_FiatItems; DELETE FROM Tbl_Fee_DetailTax; DELETE FROM Tbl_Fee_HeaderTax; DELETE FROM "
            "Tbl_Fee_InsuranceTable; DELETE FROM Tbl_Fee_ShortReportTaxFee; DELETE FROM "
            "Tbl_Fee_HeadCostProject; DELETE FROM Tbl_Fee_DefineArmTax; UPDATE Tbl_Fee_BehoofDetail SET "
            "FormulList = NULL, FormulMerge = NULL;")));
        QVERIFY(MonthFixture::fSeed());
        QVERIFY(UserRoles::fRun(QString::fromUtf8(MonthFixture::ReserveItems)));
    }

    // The server's figures of a row, worked out by hand: a year of 360 days, a working day of 8 hours, the
    // decree's base pay P5 as every item's formula. "price/tax/pay/containTax/exemption" as stored, or the
    // refusal the save gives.
    void reckoned_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("person");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("cent"); // "table" for "طبق جدول"
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        const QString taxTable = QStringLiteral(
            "INSERT INTO Tbl_Fee_HeaderTax (Company, CodeTax, Year, EmployeeCode) VALUES (1, 1, 1403, 1);"
            "INSERT INTO Tbl_Fee_DetailTax (Company, CodeTax, PriceTax, PrivateCentTax, StateCentTax) VALUES "
            "(1, 1, 10000000, 0, 0), (1, 1, 50000000, 10, 10);"
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, ISFee, "
            "EmployeeCode, "
            "CodeInsurance, FiatCode) VALUES (1, '103', 1403, 5, 0, 1, 1, 1, 1);"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount) "
            "VALUES (1, '103', 1403, 5, 0, 'P255', 1000000);"
            "INSERT INTO Tbl_Fee_BuyTide (Company, PersonelCode, Year, Month, CalculateType, BuyTide, Price, "
            "ContainTax, PriceTax, Pay, Exemption, EmployeeCode) VALUES (1, '103', 1403, 3, 0, 30, 2000000, "
            "2000000, 0, 2000000, 500000, 1);");
        const QString taxFile = QString::fromUtf8(TaxFile);
        const auto timeSheet = [](int kind) {
            return QStringLiteral("INSERT INTO Tbl_Fee_HeadCostProject (Company, PersonelCode, Year, Month, "
                                  "IndexKind, BehoofCode) VALUES (1, '101', 1403, 7, %1, 5)")
                .arg(kind);
        };
        const QString leaver = QStringLiteral("UPDATE Tbl_Fee_DefinePersonel SET ActivePersonel = 1 WHERE "
                                              "Company = 1 AND PersonelCode = '103';");
        const QString leaverWorked =
            leaver +
            QStringLiteral(
                "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode) "
                "VALUES (1, '103', 1403, 7, 1, 1);");
        const QString threeDays =
            QStringLiteral("INSERT INTO Tbl_Fee_BuyVacation (Company, PersonelCode, Year, Month, IndexKind, "
                           "BuyVacation, Price, "
                           "Pay, EmployeeCode) VALUES (1, '101', 1403, 6, 0, 3, 1000000, 1000000, 1); UPDATE "
                           "Tbl_Fee_DefinePersonel SET DVacationSave = 3, HVacationSave = 0, MVacationSave = "
                           "0 WHERE Company = 1 "
                           "AND PersonelCode = '101'");
        // clang-format off
        struct Case { const char *name; int user; const char *kind, *person; int index; const char *days, *cent; QString setup; const char *expected; };
        const Case cases[] = {
            // The bonus: b = days x f / 360, no more than days x 90 minimum wages / 360.
            {"bonus of a full year at 10 %", Officer, "Tide", "104", 0, "360", "10", QStringLiteral("UPDATE Tbl_Fee_FiatItems SET Amount = 12345678 WHERE PersonelCode = '104'"), "12345678/1234568/11111110/12345678/1234568"},
            {"bonus of a part year",         Officer, "Tide", "101", 0, "90",  "10", {}, "7500000/750000/6750000/7500000/750000"},
            {"bonus above the ceiling",      Officer, "Tide", "101", 0, "180", "0",  QStringLiteral("UPDATE Tbl_Fee_FiatItems SET Amount = 400000000 WHERE PersonelCode = '101'; INSERT INTO Tbl_Fee_InsuranceTable (Company, CodeInsurance, Year, MinFee) VALUES (1, 1, 1403, 1000000)"), "45000000/0/45000000/45000000/0"},
            // 200 x 30M / 360 = 16,666,667; taxable 1,000,000 of P255 paid in Mordad + b; (2,000,000 of
            // Khordad + b) - 10,000,000 exempt - 500,000 exempted in Khordad.
            {"bonus of a leaver by the tax table", Officer, "Tide", "103", 2, "200", "table", taxTable, "16666667/0/16666667/17666667/8166667"},
            {"bonus by a table without an exempt bracket", Officer, "Tide", "101", 0, "360", "table", {}, "30000000/0/30000000/30000000/0"},
            {"bonus beyond the year's days", Officer, "Tide", "101", 0, "90", "0", QStringLiteral("INSERT INTO Tbl_Fee_BuyTide (Company, PersonelCode, Year, Month, CalculateType, BuyTide, EmployeeCode) VALUES (1, '101', 1403, 3, 0, 300, 1)"), "تعداد روزها نمی تواند بیشتر از 360 باشد."},
            {"bonus of a person without a formula", Officer, "Tide", "101", 0, "30", "0", QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FormulList = NULL WHERE Company = 1 AND BehoofCode = 107"), "فرمول عامل P107 تعریف نشده است."},
            {"bonus of -50 days",            Officer, "Tide", "101", 0, "-50", "0",  {}, "مجموع روزها نمی تواند کوچکتر از 1 باشد."},
            {"bonus under a time sheet",     Officer, "Tide", "101", 0, "30",  "0",  timeSheet(2), "تایم شیت محاسبه شده است."},
            {"bonus under another window's time sheet", Officer, "Tide", "101", 0, "30", "0", timeSheet(3), "2500000/0/2500000/2500000/0"},
            {"bonus at the end after the tax file", Officer, "Tide", "103", 2, "30", "0", taxFile, "برای ماه مهر دیسکت مالیاتی ایجاد شده است."},
            {"bonus between months after the tax file", Officer, "Tide", "101", 0, "30", "0", taxFile, "2500000/0/2500000/2500000/0"},
            // The years: f / 360 x the days in reserve to the end of the month, less the reserve made.
            {"years reserve of 300 days",    Officer, "Years", "104", 0, "300", "0", {}, "25000000/0/25000000/0/0"},
            {"years reserve less the made",  Officer, "Years", "101", 0, "260", "0", QStringLiteral("UPDATE Tbl_Fee_DefinePersonel SET TotYears = 5000000 WHERE Company = 1 AND PersonelCode = '101'"), "25000000/0/25000000/0/0"},
            {"years of a leaver bought back at 10 %", Payer, "Years", "103", 3, "120", "10", leaverWorked, "10000000/1000000/9000000/0/0"},
            {"years of a leaver without the work record", Payer, "Years", "103", 3, "120", "10", leaver, "کارکرد وارد نشده است."},
            {"years reserve under a time sheet", Officer, "Years", "101", 0, "10", "0", timeSheet(3), "تایم شیت محاسبه شده است."},
            {"years bought back at the end after the tax file", Payer, "Years", "103", 3, "120", "10", leaverWorked + taxFile, "برای ماه مهر دیسکت مالیاتی ایجاد شده است."},
            {"years reserve of 0 days",      Officer, "Years", "104", 0, "0",   "0", {}, "مجموع روزها نمی تواند کوچکتر از 1 باشد."},
            // The leave: f x days / 30 less the reserve made; a buy-back pays the reserve pro rata.
            {"leave reserve of 10 days",     Officer, "Vacation", "101", 0, "10", "0", {}, "10000000/0/10000000/0/0"},
            {"negative leave",               Officer, "Vacation", "101", 0, "-3", "0", {}, "-3000000/0/-3000000/0/0"},
            {"leave bought back, 3 of 10 days at 10 %", Payer, "Vacation", "101", 3, "3", "10", QStringLiteral("INSERT INTO Tbl_Fee_BuyVacation (Company, PersonelCode, Year, Month, IndexKind, BuyVacation, Price, Pay, EmployeeCode) VALUES (1, '101', 1403, 6, 0, 10, 4000000, 4000000, 1); UPDATE Tbl_Fee_DefinePersonel SET DVacationSave = 10, HVacationSave = 0, MVacationSave = 0 WHERE Company = 1 AND PersonelCode = '101'"), "1200000/120000/1080000/0/0"},
            // A reserve of 1,000,000 for 3 days: one day's is 333,333, so 2 days pay 666,666 (not 666,667).
            {"leave bought back, 2 of 3 days at 10 %", Payer, "Vacation", "101", 3, "2", "10", threeDays, "666666/66667/599999/0/0"},
            {"leave bought back, all 3 days at 10 %", Payer, "Vacation", "101", 3, "3", "10", threeDays, "1000000/100000/900000/0/0"},
            {"leave reserve under a time sheet", Officer, "Vacation", "101", 0, "5", "0", timeSheet(4), "تایم شیت محاسبه شده است."},
            {"leave at work without the work record", Officer, "Vacation", "104", 0, "5", "0", {}, "کارکرد وارد نشده است."},
            {"leave formula over a work-record item", Officer, "Vacation", "101", 0, "5", "0", QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FormulMerge = '@P200' WHERE Company = 1 AND BehoofCode = 134"), "عامل ساعت حضور (P200) از نوع مجاز نیست و فرمول مرخصی اشتباه است "},
        };
        // clang-format on
        for (const Case &c : cases)
            QTest::newRow(c.name) << c.user << QString::fromLatin1(c.kind) << QString::fromLatin1(c.person)
                                  << c.index << QString::fromLatin1(c.days) << QString::fromLatin1(c.cent)
                                  << c.setup << QString::fromUtf8(c.expected);
    }
    void reckoned()
    {
        QFETCH(int, user);
        QFETCH(QString, kind);
        QFETCH(QString, person);
        QFETCH(int, index);
        QFETCH(QString, days);
        QFETCH(QString, cent);
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        QVERIFY(UserRoles::fRun(QString::fromUtf8(Worked)));
        if (!setup.isEmpty()) QVERIFY(UserRoles::fRun(setup));
        FeeReserve::Run run = fRun(fKind(kind), {fRow(person, index, days.toLatin1().constData())});
        run.taxTable = cent == u"table";
        run.cent = run.taxTable ? fExact(QStringLiteral("0")) : fExact(cent);
        const QString refused = save(user, run);
        pRestoreInstallation();
        const QString stored = fValue(
            QStringLiteral("SELECT Price::bigint || '/' || PriceTax::bigint || '/' || Pay::bigint || '/' || "
                           "ContainTax::bigint || '/' || Exemption::bigint FROM dbo.View_Fee_Reserves WHERE "
                           "Kind = ? AND Company = 1 AND PersonelCode = ? AND Year = 1403 AND Month = 7 AND "
                           "IndexKind = ?"),
            {kind, person, index});
        if (expected.contains(u'/')) {
            QCOMPARE(refused, QString());
            QCOMPARE(stored, expected);
        } else {
            QVERIFY2(refused.contains(expected.trimmed()), qPrintable(refused));
            QCOMPARE(stored, QString());
        }
    }

    // Figures sent with a row are not read: the server stores its own, and a user's role writes no figure
    // into the tables itself.
    void sentFiguresAreNotRead()
    {
        QCOMPARE(as(Officer,
                    QStringLiteral(
                        "SELECT dbo.SP_Fee_SaveReserves('Tide', 1, 1403, 7, 1, 1, '1403/07/30', 0, false, "
                        "jsonb_build_array('{\"person\":\"101\",\"days\":\"5\",\"price\":\"987654321\","
                        "\"fiat\":9}'::jsonb || jsonb_build_object('version', Main.Fun_RecordVersion("
                        "'fee.reserves', 1, ARRAY['101']))))")),
                 QString());
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT BuyTide::int || '/' || Price::bigint || '/' || FiatCode || '/' || "
                                  "TideTotal FROM Tbl_Fee_BuyTide t JOIN Tbl_Fee_DefinePersonel p USING "
                                  "(Company, PersonelCode) WHERE PersonelCode = '101'")),
            QStringLiteral("5/416667/1/2"));
        for (const char *sql :
             {"UPDATE Tbl_Fee_BuyTide SET Price = 987654321, BuyTide = -50",
              "UPDATE Tbl_Fee_BuyYears SET BuyYears = 900", "DELETE FROM Tbl_Fee_BuyVacation",
              "UPDATE Tbl_Fee_DefinePersonel SET TideTotal = 57",
              "UPDATE Tbl_Fee_DetailExtendedPay SET Price = 5"})
            QVERIFY2(as(Officer, QString::fromLatin1(sql)).contains(QStringLiteral("permission denied")),
                     sql);
    }

    // A payment's automatic amount: "F B N W M min max | items sum, bonus days" and the amount, or the
    // refusal's text.
    void automaticAmount_data()
    {
        QTest::addColumn<QStringList>("in");
        QTest::addColumn<QString>("expected");
        QTest::newRow("decree share: (20M + 5M) x 10 / 30")
            << QStringList{"0", "30", "10", "0", "0", "0", "0", "25000000", "0"} << "8333333";
        QTest::newRow("fixed plus share, by days worked capped at M")
            << QStringList{"1000000", "30", "30", "360", "180", "0", "0", "2000000", "300"} << "1500000";
        QTest::newRow("raised to the minimum")
            << QStringList{"100", "0", "0", "0", "0", "500", "0", "0", "0"} << "500";
        QTest::newRow("held to the maximum")
            << QStringList{"900", "0", "0", "0", "0", "0", "800", "0", "0"} << "800";
        QTest::newRow("half to even") << QStringList{"0", "2", "1", "0", "0", "0", "0", "5", "0"} << "2";
        QTest::newRow("a share without its base") << QStringList{"0", "0", "10", "0", "0", "0", "0", "1", "0"}
                                                  << "مبنای روز/ساعت محاسبه را وارد کنید.";
        QTest::newRow("minimum above maximum") << QStringList{"0", "0", "0", "0", "0", "9", "8", "0", "0"}
                                               << "مبلغ حداقل نمی تواند بزرگتر از حداکثر باشد";
    }
    void automaticAmount()
    {
        QFETCH(QStringList, in);
        QFETCH(QString, expected);
        FeePayExitAutomatic::Parameters p;
        p.fixed = fMoney(in[0]);
        p.base = fMoney(in[1]);
        p.payable = fMoney(in[2]);
        p.countDays = fMoney(in[3]);
        p.maxDays = fMoney(in[4]);
        p.minimum = fMoney(in[5]);
        p.maximum = fMoney(in[6]);
        p.itemsChosen = true;
        const auto amount = FeePayExitAutomatic::fAmount(p, fMoney(in[7]), fMoney(in[8]));
        QCOMPARE(amount ? amount->toString() : FeePayExitAutomatic::fCheck(p), expected);
    }

    // The leave item's own reading (left to right, two operands before any operator multiply, "/" by 0 is
    // 0) against the bonus's salary reading of the same list, as the server's evaluator reads them.
    void formulaReadings_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leave: (A + B) x 2, not A + 2B") << "leaveReserve"
                                                        << "@P5| + |@P6| * |2"
                                                        << "14";
        QTest::newRow("leave: by 0 gives 0") << "leaveReserve"
                                             << "@P5| / |0"
                                             << "0";
        QTest::newRow("leave: a lone item") << "leaveReserve"
                                            << "@P6"
                                            << "3";
        QTest::newRow("bonus: salary reading") << "salary"
                                               << "@P5| + |@P6| * |2"
                                               << "14";
        QTest::newRow("bonus: a half stays") << "salary"
                                             << "@P5| / |8"
                                             << "0.5";
    }
    void formulaReadings()
    {
        QFETCH(QString, reading);
        QFETCH(QString, tokens);
        QFETCH(QString, expected);
        QCOMPARE(
            fValue(QStringLiteral("SELECT Calc.Fun_Formula(jsonb_build_object('formula', ?::text, 'reading', "
                                  "?::text, 'values', '{\"@P5\": 4, \"@P6\": 3}'::jsonb)) ->> 'value'"),
                   {tokens.replace(u'|', u'\n'), reading}),
            expected);
    }

    // The totals a run moves, on the server, by the days a stored row changed (kind, index, the days of the
    // first run, then of the recalculation) and back on removal. 480 minutes a day: reserving 5 days where 3
    // were moves 960 minutes from the leave not yet reserved to the reserved leave; a buy-back of 3 where 5
    // were gives 960 back to the reserve alone. The bonus days fall by the days paid (5 paid, then 3: two
    // come back), the years in reserve
    // rise by a reserve and fall by a buy-back.
    void runMovesRunningTotals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("expected"); // after the recalculation, from the totals in `start`
        QTest::newRow("leave reserve 3 -> 5") << Officer << "Vacation" << 0 << "3"
                                              << "5"
                                              << "7/0/3:7:0/8:0:0";
        QTest::newRow("leave buy-back 5 -> 3") << Payer << "Vacation" << 3 << "5"
                                               << "3"
                                               << "7/0/3:7:0/10:0:0";
        QTest::newRow("leave reserve of half a day") << Officer << "Vacation" << 0 << "0"
                                                     << "0.5"
                                                     << "7/0/2:3:0/9:4:0";
        QTest::newRow("bonus 5 -> 3 days") << Officer << "Tide" << 0 << "5"
                                           << "3"
                                           << "9/0/1:7:0/10:0:0";
        QTest::newRow("years reserve 30 -> 40") << Officer << "Years" << 0 << "30"
                                                << "40"
                                                << "7/10/1:7:0/10:0:0";
        QTest::newRow("years buy-back 10 -> 4") << Payer << "Years" << 3 << "10"
                                                << "4"
                                                << "7/6/1:7:0/10:0:0";
    }
    void runMovesRunningTotals()
    {
        QFETCH(int, user);
        QFETCH(QString, kind);
        QFETCH(int, index);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, expected);
        const Kind k = kind == u"Tide" ? Kind::Tide : kind == u"Years" ? Kind::Years : Kind::Vacation;
        const QString start = QStringLiteral("UPDATE Tbl_Fee_DefinePersonel SET TideTotal = 7, YearsTotal = "
                                             "0, DVacationSave = 1, HVacationSave = 7, "
                                             "MVacationSave = 0, DVacationTotal = 10, HVacationTotal = 0, "
                                             "MVacationTotal = 0 WHERE Company = 1 AND "
                                             "PersonelCode = '101'");
        const QString totals = QStringLiteral(
            "SELECT TideTotal || '/' || YearsTotal || '/' || DVacationSave || ':' || HVacationSave || ':' || "
            "MVacationSave || '/' || DVacationTotal || ':' || HVacationTotal || ':' || MVacationTotal FROM "
            "Tbl_Fee_DefinePersonel WHERE Company = 1 AND PersonelCode = '101'");
        QVERIFY(UserRoles::fRun(
            QStringLiteral("UPDATE Tbl_Fee_DefineWorkCalendar SET Hour = 8, Minute = 0 WHERE Company = 1")));
        QVERIFY(UserRoles::fRun(QString::fromUtf8(Worked)));
        const auto row = [&](const QString &days) {
            auto r = fRow(QStringLiteral("101"), index, "0");
            r.days = fExact(days);
            return r;
        };
        QCOMPARE(save(user, fRun(k, {row(first)})), QString());
        pRestoreInstallation();
        QVERIFY(UserRoles::fRun(start));
        QCOMPARE(save(user, fRun(k, {row(second)})), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(totals), expected);
        // The removal gives back what the stored row had moved.
        QVERIFY(UserRoles::fRun(start));
        QCOMPARE(as(user, QStringLiteral("SELECT dbo.SP_Fee_DeleteReserve(?, 1, '101', 1403, 7, ?)"),
                    {kind, index}),
                 QString());
        pRestoreInstallation();
        QStringList back = fValue(totals).split(u'/');
        QCOMPARE(back.size(), 4);
        const QString undone = fValue(
            QStringLiteral("SELECT (7 + CASE WHEN ?::text = 'Tide' THEN ?::numeric ELSE 0 END) || '/' || "
                           "(CASE WHEN ?::text = 'Years' THEN CASE WHEN ?::integer = 0 THEN -1 ELSE 1 END * "
                           "?::numeric ELSE 0 END)"),
            {kind, second, kind, index, second});
        QCOMPARE(back.mid(0, 2).join(u'/'), undone);
        // Nobody calls the move itself.
        QVERIFY(as(user, QStringLiteral(
                             "SELECT dbo.SP_Fee_MoveReserveTotals('Tide', 1, '101', 1403, 7, 1, 0, 0, 100)"))
                    .contains(QStringLiteral("permission denied")));
    }

    // A bonus run stores gross, tax and net; a payment method set afterwards and a voucher number stay
    // through a recalculation; a posted row refuses the next run and its removal.
    void bonusRunKeepsPayTypeAndVoucher()
    {
        QVERIFY(UserRoles::fRun(
            QStringLiteral("UPDATE Tbl_Fee_FiatItems SET Amount = 12345678 WHERE PersonelCode = '101'")));
        const auto row = fRow(QStringLiteral("101"), 0, "360");
        QCOMPARE(save(Officer, fRun(Kind::Tide, {row})), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT Price::bigint || '/' || PriceTax::bigint || '/' || Pay::bigint "
                                  "FROM Tbl_Fee_BuyTide WHERE PersonelCode = '101'")),
            QStringLiteral("12345678/1234568/11111110"));
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT dbo.SP_Fee_PayTypeSet('Tide', 1, 1403, 7, 0, ARRAY['101'], 2)")),
                 QString());
        QCOMPARE(save(Officer, fRun(Kind::Tide, {row})), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT PayType FROM Tbl_Fee_BuyTide WHERE PersonelCode = '101'")),
                 QStringLiteral("2"));
        pRestoreInstallation();
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Fee_BuyTide SET AdvertNo = 41")));
        QVERIFY(save(Officer, fRun(Kind::Tide, {row})).contains(QStringLiteral("سند حسابداری")));
        QVERIFY(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteReserve('Tide', 1, '101', 1403, 7, 0)"))
                    .contains(QStringLiteral("سند حسابداری")));
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT dbo.SP_Fee_PayTypeSet('Tide', 1, 1403, 7, 0, ARRAY['101'], 1)")),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT AdvertNo || '/' || PayType FROM Tbl_Fee_BuyTide")),
                 QStringLiteral("41/1"));
    }

    // What a user's role cannot get round: direct writes, another company, a right of the other mode, a
    // reserve under a buy-back of the month, a month before a later row, a payment after the payslip.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("direct insert") << Officer
                                       << "INSERT INTO Tbl_Fee_BuyTide (Company, PersonelCode, Year, Month) "
                                          "VALUES (1, '101', 1403, 7)"
                                       << "permission denied";
        QTest::newRow("direct voucher number") << Officer << "UPDATE Tbl_Fee_BuyYears SET AdvertNo = 0"
                                               << "permission denied";
        QTest::newRow("direct pay type") << Officer << "UPDATE Tbl_Fee_BuyVacation SET PayType = 1"
                                         << "permission denied";
        QTest::newRow("another company")
            << Stranger
            << "SELECT dbo.SP_Fee_SaveReserves('Tide', 1, 1403, 7, 1, 1, '1403/07/30', 0, false, "
               "'[{\"person\":\"101\",\"price\":\"5\"}]')"
            << "is not the session's";
        QTest::newRow("reserve with the buy-back right only")
            << Payer
            << "SELECT dbo.SP_Fee_SaveReserves('Years', 1, 1403, 7, 1, 1, '1403/07/30', 0, false, "
               "'[{\"person\":\"101\",\"index\":0,\"price\":\"5\"}]')"
            << "right 737";
        QTest::newRow("tax above 100 %")
            << Officer
            << "SELECT dbo.SP_Fee_SaveReserves('Vacation', 1, 1403, 7, 1, 1, '1403/07/30', 101, false, '[]')"
            << "درصد مالیات باید بین 0 تا 100 باشد.";
        QTest::newRow("a bonus of -50 days and an amount of its own")
            << Officer
            << "SELECT dbo.SP_Fee_SaveReserves('Tide', 1, 1403, 7, 1, 1, '1403/07/30', 0, false, "
               "'[{\"person\":\"101\",\"days\":\"-50\",\"price\":\"987654321\"}]')"
            << "مجموع روزها نمی تواند کوچکتر از 1 باشد.";
        QTest::newRow("reserve under a buy-back of the month")
            << Officer
            << "SELECT dbo.SP_Fee_SaveReserves('Vacation', 1, 1403, 7, 1, 1, '1403/07/30', 0, false, "
               "'[{\"person\":\"102\",\"index\":0,\"price\":\"5\"}]')"
            << "در ماه جاری محاسبه بازخرید مرخصی انجام شده است.";
        QTest::newRow("a month before a later row")
            << Officer
            << "SELECT dbo.SP_Fee_SaveReserves('Years', 1, 1403, 7, 1, 1, '1403/07/30', 0, false, "
               "'[{\"person\":\"104\",\"index\":0,\"price\":\"5\"}]')"
            << "در ماههای بعدی ذخیره یا بازخرید سنوات انجام شده است.";
        QTest::newRow("a buy-back after the payslip")
            << Payer
            << "SELECT dbo.SP_Fee_SaveReserves('Vacation', 1, 1403, 7, 1, 1, '1403/07/30', 0, false, "
               "'[{\"person\":\"105\",\"index\":1,\"price\":\"5\"}]')"
            << "فیش حقوقی محاسبه شده است.";
        QTest::newRow("a leave buy-back between months without the work record")
            << Payer
            << "SELECT dbo.SP_Fee_SaveReserves('Vacation', 1, 1403, 7, 1, 1, '1403/07/30', 0, false, "
               "'[{\"person\":\"104\",\"index\":1,\"price\":\"5\"}]')"
            << "کارکرد ماهیانه ثبت نشده است و فقط بااتمام فعالیت قابل محاسبه می باشد";
        QTest::newRow("a years buy-back with the work record, without it")
            << Payer
            << "SELECT dbo.SP_Fee_SaveReserves('Years', 1, 1403, 7, 1, 1, '1403/07/30', 0, false, "
               "'[{\"person\":\"103\",\"index\":2,\"days\":\"5\"}]')"
            << "کارکرد ماهیانه ثبت نشده است و بازخرید سنوات با کارکرد ماهانه قابل ثبت نمی باشد";
        QTest::newRow("pay type of another company's rows")
            << Stranger << "SELECT dbo.SP_Fee_PayTypeSet('Tide', 1, 1403, 7, 0, ARRAY['101'], 1)"
            << "is not the session's";
    }
    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(UserRoles::fRun(QString::fromUtf8(Worked)));
        QCOMPARE(save(Payer, fRun(Kind::Vacation, {fRow(QStringLiteral("102"), 3, "2")})), QString());
        QCOMPARE(save(Officer, fRun(Kind::Years, {fRow(QStringLiteral("104"), 0, "30")})), QString());
        pRestoreInstallation();
        QVERIFY(UserRoles::fRun(
            QStringLiteral("UPDATE Tbl_Fee_BuyYears SET Month = 8 WHERE PersonelCode = '104';"
                           "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, "
                           "ISFee, EmployeeCode,"
                           " CodeInsurance, FiatCode) VALUES (1, '105', 1403, 7, 0, 1, 1, 1, 1)")));
        const int company = user == Stranger ? 2 : 1;
        const QString got = as(user, sql, {}, company);
        QVERIFY2(got.contains(refusal), qPrintable(got));
    }

    // A leave run of the month is refused once any person's leave row of the company's month is posted,
    // a reserve as a buy-back; a posted row of another month, or a posted bonus, does not refuse it.
    void leaveRunAfterAPostedRow_data()
    {
        QTest::addColumn<QString>("posted");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("refused");
        QTest::newRow("nothing posted") << "" << 0 << false;
        QTest::newRow("another person's buy-back posted, a reserve")
            << "UPDATE Tbl_Fee_BuyVacation SET AdvertNo = 5" << 0 << true;
        QTest::newRow("another person's buy-back posted, a buy-back")
            << "UPDATE Tbl_Fee_BuyVacation SET AdvertNo = 5" << 3 << true;
        QTest::newRow("posted in another month")
            << "UPDATE Tbl_Fee_BuyVacation SET AdvertNo = 5, Month = 6" << 0 << false;
        QTest::newRow("a bonus of the month posted")
            << "UPDATE Tbl_Fee_BuyTide SET AdvertNo = 5" << 0 << false;
    }
    void leaveRunAfterAPostedRow()
    {
        QFETCH(QString, posted);
        QFETCH(int, index);
        QFETCH(bool, refused);
        QVERIFY(UserRoles::fRun(QString::fromUtf8(Worked)));
        QCOMPARE(save(Payer, fRun(Kind::Vacation, {fRow(QStringLiteral("102"), 3, "2")})), QString());
        QCOMPARE(save(Officer, fRun(Kind::Tide, {fRow(QStringLiteral("102"), 0, "30")})), QString());
        pRestoreInstallation();
        if (!posted.isEmpty()) QVERIFY(UserRoles::fRun(posted));
        const QString got = save(Officer, fRun(Kind::Vacation, {fRow(QStringLiteral("101"), index, "1")}));
        if (refused)
            QCOMPARE(got, QStringLiteral("سند حسابداری مرخصی ماه مهر صادر شده صادر شده است."));
        else
            QCOMPARE(got, QString());
        QVERIFY(
            UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_BuyVacation; DELETE FROM Tbl_Fee_BuyTide")));
    }

    // A bonus or years run is refused whole, naming the month, once a listed person's row of the month of
    // the run's mode is posted; another person's posted row, or a posted reserve under a buy-back run, is
    // not this refusal.
    void runAfterAPostedRow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("posted");
        QTest::addColumn<QString>("refusal");
        const QString tide = QStringLiteral("سند حسابداری عیدی ماه مهر صادر شده صادر شده است.");
        const QString years = QStringLiteral("سند حسابداری سنوات ماه مهر صادر شده صادر شده است.");
        QTest::newRow("the bonus posted") << "Tide" << 0 << "101" << tide;
        QTest::newRow("another person's bonus posted") << "Tide" << 0 << "102"
                                                       << "";
        QTest::newRow("the years reserve posted") << "Years" << 0 << "101" << years;
        QTest::newRow("the reserve posted, a buy-back run") << "Years" << 1 << "101"
                                                            << "";
    }
    void runAfterAPostedRow()
    {
        QFETCH(QString, kind);
        QFETCH(int, index);
        QFETCH(QString, posted);
        QFETCH(QString, refusal);
        QVERIFY(UserRoles::fRun(QString::fromUtf8(Worked)));
        const QString table =
            kind == u"Tide" ? QStringLiteral("Tbl_Fee_BuyTide") : QStringLiteral("Tbl_Fee_BuyYears");
        QCOMPARE(save(Officer, fRun(fKind(kind), {fRow(QStringLiteral("101"), 0, "30"),
                                                  fRow(QStringLiteral("102"), 0, "30")})),
                 QString());
        pRestoreInstallation();
        QVERIFY(UserRoles::fRun(
            QStringLiteral("UPDATE %1 SET AdvertNo = 9 WHERE PersonelCode = '%2'").arg(table, posted)));
        const QString got = save(Officer, fRun(fKind(kind), {fRow(QStringLiteral("101"), index, "30")}));
        if (refusal.isEmpty())
            QVERIFY2(!got.contains(QStringLiteral("صادر شده صادر شده")), qPrintable(got));
        else
            QCOMPARE(got, refusal);
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM %1").arg(table)));
    }

    // Why a person may not go on a window's list, as the officer's role: the month's regular payslip, work
    // record and tax file and a later month's row, each where the kind asks it; a user without the work's
    // right or of another company is refused.
    void addRefusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("refusal");
        const QString later = QStringLiteral("4:ذخیره  یا بازخرید برای ماههای بعد اعمال شده است.");
        QTest::newRow("bonus, an uncalculated payslip") << Officer << "Tide" << 0 << "101"
                                                        << "1:برای این پرسنل محاسبه فیش انجام شده است.";
        QTest::newRow("bonus, nothing in the way") << Officer << "Tide" << 0 << "102"
                                                   << "";
        QTest::newRow("bonus at the end, a work record") << Officer << "Tide" << 2 << "102"
                                                         << "2:برای این  پرسنل کارکرد ماهانه وارد شده است.";
        QTest::newRow("bonus at the end, the tax file") << Officer << "Tide" << 2 << "103"
                                                        << "3:برای ماه مهر دیسکت مالیاتی ایجاد شده است.";
        QTest::newRow("years with the work record, none")
            << Payer << "Years" << 2 << "103"
            << "2:کارکرد ماهیانه ثبت نشده است و بازخرید سنوات با کارکرد ماهانه قابل ثبت نمی باشد";
        QTest::newRow("years between months, a calculated payslip")
            << Payer << "Years" << 1 << "105"
            << "1:برای 'نام5 خانواده5' در ماه انتخاب شده فیش حقوقی صادر شده است";
        QTest::newRow("years reserve, a later row") << Officer << "Years" << 0 << "104" << later;
        QTest::newRow("years buy-back, an uncalculated payslip") << Payer << "Years" << 1 << "101"
                                                                 << "";
        QTest::newRow("leave between months, no work record")
            << Payer << "Vacation" << 1 << "103"
            << "2:کارکرد ماهیانه ثبت نشده است و فقط بااتمام فعالیت قابل محاسبه می باشد";
        QTest::newRow("leave at the end, no work record") << Payer << "Vacation" << 3 << "103"
                                                          << "";
        QTest::newRow("leave reserve, a row of the month") << Officer << "Vacation" << 0 << "102" << later;
        QTest::newRow("without the bonus's right") << Payer << "Tide" << 0 << "102"
                                                   << "!right 736";
        QTest::newRow("another company") << Stranger << "Tide" << 0 << "102"
                                         << "!is not the session's";
    }
    void addRefusals()
    {
        QFETCH(int, user);
        QFETCH(QString, kind);
        QFETCH(int, index);
        QFETCH(QString, person);
        QFETCH(QString, refusal);
        QVERIFY(UserRoles::fRun(QString::fromUtf8(Worked)));
        QCOMPARE(save(Officer, fRun(Kind::Years, {fRow(QStringLiteral("104"), 0, "30")})), QString());
        QCOMPARE(save(Officer, fRun(Kind::Vacation, {fRow(QStringLiteral("102"), 0, "1")})), QString());
        pRestoreInstallation();
        for (const char *sql :
             {"UPDATE Tbl_Fee_BuyYears SET Month = 8 WHERE PersonelCode = '104'",
              "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, ISFee, "
              "EmployeeCode, "
              "CodeInsurance, FiatCode) VALUES (1, '101', 1403, 7, 0, 0, 1, 1, 1)",
              "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, ISFee, "
              "EmployeeCode, "
              "CodeInsurance, FiatCode) VALUES (1, '105', 1403, 7, 0, 1, 1, 1, 1)",
              TaxFile})
            QVERIFY2(UserRoles::fRun(QString::fromUtf8(sql)), sql);
        const int company = user == Stranger ? 2 : 1;
        const QString error = fConnectAs(company, user, Password);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        q.prepare(QStringLiteral(
            "SELECT Reason || ':' || Refusal FROM dbo.Fun_Fee_ReserveAddRefusals(?, 1, 1403, 7, "
            "?, ARRAY[?]::varchar[])"));
        for (const QVariant &value : {QVariant(kind), QVariant(index), QVariant(person)})
            q.addBindValue(value);
        const bool ran = q.exec();
        if (refusal.startsWith(u'!')) {
            QVERIFY2(!ran && q.lastError().text().contains(refusal.mid(1)), qPrintable(q.lastError().text()));
        } else {
            QVERIFY2(ran, qPrintable(q.lastError().text()));
            QCOMPARE(q.next() ? q.value(0).toString() : QString(), refusal);
        }
        pRestoreInstallation();
        QVERIFY(
            UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_BuyVacation; DELETE FROM Tbl_Fee_MonthFee")));
    }

    // The voucher lock, two sessions at once: while another live session holds the month's bonus document
    // in the payroll voucher window, a run and a removal are refused for every writer, and so is a payment
    // outside the work record of a held date and item; a hold of a session gone lets them go. A run started
    // while the voucher is being built waits for it and then sees its hold.
    void voucherHoldRefusesWriters()
    {
        const auto run = fRun(Kind::Tide, {fRow(QStringLiteral("101"), 0, "30")});
        QCOMPARE(save(Officer, run), QString());
        pRestoreInstallation();
        const QString builder = QStringLiteral("voucher_builder");
        QCOMPARE(fOpenConnection(builder, TestDatabase::fInstallationTarget()), QString());
        const QString session = [&] {
            QSqlQuery q(QSqlDatabase::database(builder));
            return q.exec(QStringLiteral("SELECT Main.Fun_SessionKey()")) && q.next() ? q.value(0).toString()
                                                                                      : QString();
        }();
        QVERIFY(!session.isEmpty());
        const QString pid = session.section(u'@', 0, 0);
        const QString hold = QStringLiteral(
            "INSERT INTO Tbl_Fee_TempAccountingSimultaneous (Company, DocumentType, Year, Month, PayDate, "
            "BehoofCode, FiatValue, UserID, SessionKey) VALUES (1, 3, 1403, 7, '1403/07/30', 0, '0', 9, "
            "'%1'), (1, 2, 1403, 7, '1403/07/15', 109, '0', 9, '%1')");
        QVERIFY(UserRoles::fRun(hold.arg(session)));
        const QString locked = QStringLiteral("عیدی ماه مهر  در فرم صدور سند حسابداري باز است. ");
        QCOMPARE(save(Officer, run), locked.trimmed());
        QVERIFY(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteReserve('Tide', 1, '101', 1403, 7, 0)"))
                    .contains(QStringLiteral("در فرم صدور سند حسابداري باز است.")));
        QVERIFY(as(Officer,
                   QStringLiteral("SELECT dbo.Fun_Fee_ExtendedPayRefusal(1, NULL, false, '1403/07/15', 109)"))
                    .contains(QStringLiteral("پرداخت خارج کارکرد در فرم صدور سند حسابداري باز است. ")));
        QCOMPARE(as(Officer, QStringLiteral(
                                 "SELECT dbo.Fun_Fee_ExtendedPayRefusal(1, NULL, false, '1403/07/15', 110)")),
                 QString());
        // The builder's session ends: its hold no longer holds.
        QSqlDatabase::database(builder).close();
        QSqlDatabase::removeDatabase(builder);
        pRestoreInstallation();
        for (int i = 0;
             i < 200 && fValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"),
                               {pid.toInt()}) != u"0";
             ++i)
            QTest::qWait(50);
        QCOMPARE(save(Officer, run), QString());

        // A build in progress: its lock taken and its hold written, not yet committed.
        pRestoreInstallation();
        const QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(fExecText(main, QStringLiteral("BEGIN")).ok());
        QVERIFY(
            fExecText(main, QStringLiteral(
                                "DELETE FROM Tbl_Fee_TempAccountingSimultaneous; SELECT "
                                "pg_advisory_xact_lock(hashtext('Tbl_Fee_TempAccountingSimultaneous'), 1)"))
                .ok());
        QVERIFY(fExecText(main, hold.arg(QStringLiteral("' || Main.Fun_SessionKey() || '"))).ok());
        const QString outcome = fSecondSessionAfterWait(
            1, Officer, Password,
            QStringLiteral(
                "SELECT dbo.SP_Fee_SaveReserves('Tide', 1, 1403, 7, 1, 1, '1403/07/30', 10, false, "
                "'[{\"person\":\"101\",\"days\":\"30\"}]')"),
            [&] { return fExecText(main, QStringLiteral("COMMIT")).ok(); });
        QVERIFY2(outcome.contains(locked.trimmed()), qPrintable(outcome));
    }

    // The payment-method report stores the date paid with the method, and a blank date stops it.
    void payTypeKeepsItsDate()
    {
        QCOMPARE(save(Officer, fRun(Kind::Tide, {fRow(QStringLiteral("101"), 0, "30")})), QString());
        QVERIFY(
            as(Officer, QStringLiteral("SELECT dbo.SP_Fee_UpdatePayType('Tide', 1, 1403, 7, 0, ARRAY['101'], "
                                       "1, '    /  /  ')"))
                .contains(QStringLiteral("تاریخ پرداخت مشخص نشده !")));
        QCOMPARE(
            as(Officer, QStringLiteral("SELECT dbo.SP_Fee_UpdatePayType('Tide', 1, 1403, 7, 0, ARRAY['101'], "
                                       "1, '1403/08/05')")),
            QString());
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT dbo.SP_Fee_PayTypeSet('Tide', 1, 1403, 7, 0, ARRAY['101'], 2)")),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT PayType || ' ' || PayTypeDate || ' ' || PayDate FROM "
                                       "Tbl_Fee_BuyTide WHERE PersonelCode = '101'")),
                 QStringLiteral("2 1403/08/05 1403/07/30"));
    }

    // A buy-back needs only its own right; the leave bought back reaches the leave card, whose balance after
    // each month is the running sum of what the months earned, less what was taken and bought back.
    void leaveLedgerIsARunningSum()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode)"
            " SELECT 1, '101', 1403, m, 1, 1 FROM generate_series(5, 7) m ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount, "
            "TextValue)"
            " SELECT 1, '101', 1403, m, 'P100', 31 - m % 2, NULL FROM generate_series(5, 7) m"
            " UNION ALL SELECT 1, '101', 1403, 6, 'V1', NULL, '01 : 02 : 00'")));
        QCOMPARE(save(Payer, fRun(Kind::Vacation, {fRow(QStringLiteral("101"), 1, "2")})), QString());
        pRestoreInstallation();
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Fee_BuyVacation SET Month = 6")));
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "SELECT dbo.SP_Fee_CalculateVacationForPersonel(1, '101', 1403, 6, 'VacationSave')")));
        // Two days of a 7:20 working day.
        QCOMPARE(
            fValue(QStringLiteral("SELECT SaveVactory FROM Tbl_Fee_TempVactory WHERE PersonelCode = '101' "
                                  "AND Company = 1 AND Month = 6"))
                .toDouble(),
            880.0);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM (SELECT Remain, sum(MonthVactory - SaveVactory - MonthUsed)"
                     " OVER (ORDER BY Year, Month) AS Running FROM Tbl_Fee_TempVactory"
                     " WHERE Company = 1 AND PersonelCode = '101') t WHERE Remain = Running")),
                 QStringLiteral("4"));
    }
};

QTEST_MAIN(tst_Reserves)
#include "tst_reserves.moc"
