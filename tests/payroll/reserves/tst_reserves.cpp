#include "../month/MonthFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "formula/Formula.h"
#include "reserves/Unit_Fee_PayExitAutomatic.h"
#include "reserves/Unit_Fee_Reserves.h"

#include <QSqlDatabase>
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

FeeReserve::Row fRow(const QString &person, int index, const char *days, const char *price, const char *tax)
{
    FeeReserve::Row row;
    row.person = person;
    row.index = index;
    row.days = fExact(QString::fromLatin1(days));
    row.price = fMoney(QString::fromLatin1(price));
    row.tax = fMoney(QString::fromLatin1(tax));
    row.fiat = 1;
    return row;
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
    static QString save(int user, const FeeReserve::Run &run)
    {
        const QString error = fConnectAs(run.company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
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
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_BuyYears;")));
        QVERIFY(MonthFixture::fSeed());
    }

    // "kind amount cent exemption" for the tax, the formula's figures for the others; all whole rials.
    void figures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("in");
        QTest::addColumn<QString>("expected");
        QTest::newRow("10 % of 12,345, half to even") << "tax" << QStringList{"12345", "10", "0"} << "1234";
        QTest::newRow("at a 50 % exemption") << "tax" << QStringList{"12345", "10", "50"} << "617";
        QTest::newRow("at a 20 % exemption") << "tax" << QStringList{"12345", "10", "20"} << "987";
        QTest::newRow("no exemption is no tax off")
            << "tax" << QStringList{"12345678", "10", "0"} << "1234568";
        QTest::newRow("a full exemption") << "tax" << QStringList{"12345678", "10", "100"} << "0";
        QTest::newRow("bonus of a full year")
            << "bonus" << QStringList{"360", "12345678", "360", "1000000"} << "12345678";
        QTest::newRow("bonus capped at 90 minimum wages")
            << "bonus" << QStringList{"360", "100000000", "360", "1000000"} << "90000000";
        QTest::newRow("bonus capped pro rata")
            << "bonus" << QStringList{"180", "100000000", "360", "1000000"} << "45000000";
        QTest::newRow("300 days x 30M / 360")
            << "years" << QStringList{"30000000", "360", "300", "0"} << "25000000";
        QTest::newRow("less the reserve made")
            << "years" << QStringList{"30000000", "360", "300", "5000000"} << "20000000";
        QTest::newRow("leave: f x days / 30 less made")
            << "leave" << QStringList{"3000000", "10", "400000"} << "600000";
    }
    void figures()
    {
        QFETCH(QString, what);
        QFETCH(QStringList, in);
        QFETCH(QString, expected);
        std::optional<Money> got;
        if (what == u"tax")
            got = FeeReserve::fPercentTax(fMoney(in[0]), fExact(in[1]), fExact(in[2]));
        else if (what == u"bonus")
            got = FeeReserve::fBonus(fExact(in[0]), fExact(in[1]), fExact(in[2]), fExact(in[3]));
        else if (what == u"years")
            got = FeeReserve::fYearsReserve(fExact(in[0]), fExact(in[1]), fExact(in[2]), fMoney(in[3]));
        else
            got = FeeReserve::fLeaveReserve(fExact(in[0]), fExact(in[1]), fMoney(in[2]));
        QVERIFY(got);
        QCOMPARE(got->toString(), expected);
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

    // A year without days refuses rather than divides.
    void yearWithoutDays()
    {
        QVERIFY(!FeeReserve::fBonus(fExact("360"), fExact("1"), fExact("0"), fExact("1")));
        QVERIFY(!FeeReserve::fYearsReserve(fExact("1"), fExact("0"), fExact("1"), Money()));
    }

    // The leave item's own reading (left to right, two operands before any operator multiply, "/" by 0 is
    // 0, the value whole) against the bonus's salary reading of the same list.
    void formulaReadings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leave: (A + B) x 2, not A + 2B") << int(Kind::Vacation) << "@P5| + |@P6| * |2"
                                                        << "14";
        QTest::newRow("leave: by 0 gives 0") << int(Kind::Vacation) << "@P5| / |0"
                                             << "0";
        QTest::newRow("leave: to a whole rial, half to even") << int(Kind::Vacation) << "@P5| / |2"
                                                              << "2";
        QTest::newRow("leave: a lone item") << int(Kind::Vacation) << "@P6"
                                            << "3";
        QTest::newRow("bonus: salary reading") << int(Kind::Tide) << "@P5| + |@P6| * |2"
                                               << "14";
        QTest::newRow("bonus: no rounding of its own") << int(Kind::Tide) << "@P5| / |2"
                                                       << "2";
    }
    void formulaReadings()
    {
        QFETCH(int, kind);
        QFETCH(QString, tokens);
        QFETCH(QString, expected);
        formula::ValueTable values;
        values.values.insert(QStringLiteral("@P5"), fExact("4"));
        values.values.insert(QStringLiteral("@P6"), fExact("3"));
        formula::Error error;
        const auto value = FeeReserve::fFormulaValue(
            Kind(kind), formula::tokenLines(tokens.replace(u'|', u'\n')), values, &error);
        QVERIFY2(value, qPrintable(error.message));
        QCOMPARE(value->toText(0), expected);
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
        const auto row = [&](const QString &days) {
            auto r = fRow(QStringLiteral("101"), index, "0", "0", "0");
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
        const Money bonus =
            *FeeReserve::fBonus(fExact("360"), fExact("12345678"), fExact("360"), fExact("1000000"));
        const Money tax = FeeReserve::fPercentTax(bonus, fExact("10"), fExact("0"));
        auto row = fRow(QStringLiteral("101"), 0, "360", "0", "0");
        row.price = bonus;
        row.tax = tax;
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
        QTest::newRow("negative tax")
            << Officer
            << "SELECT dbo.SP_Fee_SaveReserves('Tide', 1, 1403, 7, 1, 1, '1403/07/30', 0, false, "
               "'[{\"person\":\"101\",\"price\":\"5\",\"tax\":\"-1\"}]')"
            << "معتبر نیست";
        QTest::newRow("reserve under a buy-back of the month")
            << Officer
            << "SELECT dbo.SP_Fee_SaveReserves('Vacation', 1, 1403, 7, 1, 1, '1403/07/30', 0, false, "
               "'[{\"person\":\"102\",\"index\":0,\"price\":\"5\"}]')"
            << "در ماه جاری محاسبه بازخرید مرخصی انجام شده است.";
        QTest::newRow("a month before a later row")
            << Officer
            << "SELECT dbo.SP_Fee_SaveReserves('Years', 1, 1403, 7, 1, 1, '1403/07/30', 0, false, "
               "'[{\"person\":\"104\",\"index\":0,\"price\":\"5\"}]')"
            << "در ماههای بعدی ذخیره یا بازخرید انجام شده است.";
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
               "'[{\"person\":\"101\",\"index\":2,\"price\":\"5\"}]')"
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
        QCOMPARE(save(Payer, fRun(Kind::Vacation, {fRow(QStringLiteral("102"), 3, "2", "800000", "0")})),
                 QString());
        QCOMPARE(save(Officer, fRun(Kind::Years, {fRow(QStringLiteral("104"), 0, "30", "100", "0")})),
                 QString());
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

    // A buy-back needs only its own right; the leave bought back reaches the leave card, whose balance after
    // each month is the running sum of what the months earned, less what was taken and bought back.
    void leaveLedgerIsARunningSum()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode)"
            " SELECT 1, '101', 1403, m, 1, 1 FROM generate_series(5, 7) m;"
            "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount, "
            "TextValue)"
            " SELECT 1, '101', 1403, m, 'P100', 31 - m % 2, NULL FROM generate_series(5, 7) m"
            " UNION ALL SELECT 1, '101', 1403, 6, 'V1', NULL, '01 : 02 : 00'")));
        QCOMPARE(save(Payer, fRun(Kind::Vacation, {fRow(QStringLiteral("101"), 1, "2", "800000", "0")})),
                 QString());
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
