#include "PayslipFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "formula/Formula.h"
#include "payslip/Unit_Fee_PayslipCalc.h"

#include <QSqlDatabase>
#include <QTest>

using namespace UserRoles;
using namespace PayslipFixture;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // the payslip's calculation
constexpr int Clerk = 4;    // the work record only
constexpr int Stranger = 7; // the officer's rights in company 2

Exact fAmount(const char *text)
{
    return Exact(*Decimal::fromText(QString::fromLatin1(text)));
}

Exact zeroAmount()
{
    return fAmount("0");
}

FeePayslip::Item fItem(int code, int kind, int inType, const char *tokens = "", int flags = 0)
{
    FeePayslip::Item item;
    item.code = code;
    item.kind = kind;
    item.inType = inType;
    item.formula = formula::tokenLines(QString::fromUtf8(tokens).replace(u'|', u'\n'));
    item.sumable = flags & 1;
    item.subable = flags & 2;
    item.dayCounter = flags & 4;
    item.insurable = flags & 8;
    item.incomeNo = flags & 16;
    return item;
}
enum Flags
{
    Sum = 1,
    Sub = 2,
    Days = 4,
    Insured = 8,
    NoIncome = 16
};

} // namespace

// The monthly payslip: the calculation's rules over inputs at hand (one table of the figures the payroll
// relies on), then a person's payslip on the server against the same month reckoned apart, its
// replacement in one transaction, and the issued and posted payslips that no user's writer changes.
class tst_PayslipCalc : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql, values);
    }

    static QString calculate(int company = 1, const QString &person = QStringLiteral("101"))
    {
        QString error;
        if (!FeePayslip::fCalculatePerson(QSqlDatabase::database(Connection::Main), company, person, 1403, 7,
                                          1, &error))
            return error;
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("حسابدار حقوق"), Password, {698, 699});
        pAddUser(Clerk, QStringLiteral("ثبت کننده"), Password, {690, 13931, 13932, 13934, 13935});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {698, 699}, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { QVERIFY(fReset()); }

    // One item valued over a small month: P100 = 15 (or 30), a decree item P5, a percentage input P110 = 5,
    // time item P105 of 10:30; "!" marks a refusal.
    void rules_data()
    {
        QTest::addColumn<QList<FeePayslip::Item>>("items");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("cap");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("expected");
        using FeePayslip::Item;
        const Item base = fItem(5, 0, 6, "", Days | Sum | Insured);
        QTest::newRow("day-counted decree item") << QList<Item>{base} << "15"
                                                 << ""
                                                 << "P5"
                                                 << "1500000";
        QTest::newRow("decree item without days") << QList<Item>{fItem(5, 0, 6, "", Sum)} << "15"
                                                  << ""
                                                  << "P5"
                                                  << "3000000";
        QTest::newRow("formulas see the full decree value")
            << QList<Item>{base, fItem(20, 1, 6, "@P5| * |2")} << "15"
            << ""
            << "P20"
            << "6000000";
        QTest::newRow("percentage item last divides by 100")
            << QList<Item>{base, fItem(20, 1, 6, "@P5| * |@P110")} << "15"
            << ""
            << "P20"
            << "150000";
        QTest::newRow("left to right") << QList<Item>{fItem(20, 1, 6, "10| + |20| * |2")} << "15"
                                       << ""
                                       << "P20"
                                       << "60";
        QTest::newRow("divided by an empty item") << QList<Item>{fItem(20, 1, 6, "@P5| / |@P99")} << "15"
                                                  << ""
                                                  << "P20"
                                                  << "";
        QTest::newRow("naming itself") << QList<Item>{fItem(20, 1, 6, "@P20| + |5")} << "15"
                                       << ""
                                       << "P20"
                                       << "";
        QTest::newRow("hours and minutes") << QList<Item>{fItem(20, 1, 6, "@P105| * |2")} << "15"
                                           << ""
                                           << "P20"
                                           << "21";
        QTest::newRow("rounded down") << QList<Item>{fItem(20, 1, 6, "12349| / |10")} << "15"
                                      << ""
                                      << "P20"
                                      << "1234";
        QTest::newRow("P103 unrounded") << QList<Item>{fItem(103, 1, 6, "12349| / |10")} << "15"
                                        << ""
                                        << "P103"
                                        << "1234.9";
        QTest::newRow("insurable wage capped by the day")
            << QList<Item>{fItem(6, 0, 6, "", Insured), fItem(118, 1, 6)} << "30"
            << "500000"
            << "P118"
            << "15000000";
        QTest::newRow("insurable wage under the cap")
            << QList<Item>{fItem(5, 0, 6, "", Insured | Days), fItem(118, 1, 6)} << "15"
            << "500000"
            << "P118"
            << "1500000";
        QTest::newRow("tax refund to P128")
            << QList<Item>{fItem(119, 1, 6, "", Sub), fItem(128, 1, 6)} << "15"
            << ""
            << "P128"
            << "50000";
        QTest::newRow("an unknown operand refuses") << QList<Item>{fItem(116, 1, 6, "@OID| * |100")} << "15"
                                                    << ""
                                                    << "P116"
                                                    << "!P116";
        QTest::newRow("a list that does not read refuses") << QList<Item>{fItem(20, 1, 6, "2| + ")} << "15"
                                                           << ""
                                                           << "P20"
                                                           << "!P20";
    }
    void rules()
    {
        QFETCH(QList<FeePayslip::Item>, items);
        QFETCH(QString, days);
        QFETCH(QString, cap);
        QFETCH(QString, item);
        QFETCH(QString, expected);
        FeePayslip::Inputs in;
        in.items = items;
        in.decree.insert(QStringLiteral("P5"), fAmount("3000000"));
        in.decree.insert(QStringLiteral("P6"), fAmount("20000000"));
        in.record.insert(QStringLiteral("P100"), fAmount(days.toLatin1()));
        in.record.insert(QStringLiteral("P110"), fAmount("5"));
        in.record.insert(QStringLiteral("HP105"), fAmount("10"));
        in.record.insert(QStringLiteral("SP105"), fAmount("30"));
        in.percentItems.insert(QStringLiteral("P110"));
        in.timeItems.insert(QStringLiteral("P105"));
        if (!cap.isEmpty()) in.insuranceCap = fAmount(cap.toLatin1());
        // 50,000 withheld already, nothing due: a refund when P119 is valued.
        in.month = 1;
        in.tax.first = in.tax.none = false;
        in.tax.last.insert(QStringLiteral("P119"), fAmount("50000"));
        in.tax.brackets = {{fAmount("10000000"), fAmount("0"), fAmount("0")}};
        QString error;
        const auto result = FeePayslip::fCalculate(in, &error);
        if (expected.startsWith(u'!')) {
            QVERIFY(!result);
            QVERIFY2(error.contains(expected.mid(1)), qPrintable(error));
            return;
        }
        QVERIFY2(result, qPrintable(error));
        QCOMPARE(result->amounts.contains(item)
                     ? result->amounts.value(item, Exact(Money())).toText(1).remove(QStringLiteral(".0"))
                     : QString(),
                 expected);
        if (item == QLatin1String("P128")) {
            QCOMPARE(result->amounts.value(QStringLiteral("P119"), fAmount("1")), Exact(Money()));
            QCOMPARE(result->sumUnder, Exact(Money())); // the refund changes no total
        }
    }

    // The taxable pay from the company's tax-list lines ("n=tokens;..."), each line valued on its own and
    // the deductible premiums (27, 28) taken off; without lines an item keeps its own formula. P5 pays
    // 1,500,000 of 3,000,000 at P100 = 15, P6 20,000,000.
    void taxLines_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no lines: the item's formula") << ""
                                                      << "P141"
                                                      << "1500000";
        QTest::newRow("lines added, premiums taken off") << "1=@P5;2=@P6;27=1000"
                                                         << "P141"
                                                         << "21499000";
        QTest::newRow("each line on its own") << "1=@P6| / |2;9=@P5| * |2"
                                              << "P141"
                                              << "13000000";
        QTest::newRow("the holiday bonus line is P120's") << "17=100"
                                                          << "P120"
                                                          << "100";
        QTest::newRow("and not P141's") << "17=100"
                                        << "P141"
                                        << "";
        QTest::newRow("non-cash benefits") << "7=@P6;25=5"
                                           << "P30"
                                           << "20000000";
        QTest::newRow("a line that does not read refuses") << "1=2| + "
                                                           << "P141"
                                                           << "!سطر 1";
    }
    void taxLines()
    {
        QFETCH(QString, lines);
        QFETCH(QString, item);
        QFETCH(QString, expected);
        FeePayslip::Inputs in;
        in.items = {fItem(5, 0, 6, "", Sum | Days), fItem(6, 0, 6, "", Sum), fItem(141, 1, 6, "@P5"),
                    fItem(120, 1, 6, "@P5"), fItem(30, 1, 6)};
        in.decree.insert(QStringLiteral("P5"), fAmount("3000000"));
        in.decree.insert(QStringLiteral("P6"), fAmount("20000000"));
        in.record.insert(QStringLiteral("P100"), fAmount("15"));
        for (const QString &line : lines.split(u';', Qt::SkipEmptyParts))
            in.taxLines.insert(line.section(u'=', 0, 0).toInt(),
                               formula::tokenLines(line.section(u'=', 1).replace(u'|', u'\n')));
        QString error;
        const auto result = FeePayslip::fCalculate(in, &error);
        const QString got = !result ? u'!' + error
                            : result->amounts.contains(item)
                                ? result->amounts.value(item, zeroAmount()).toText(0)
                                : QString();
        if (expected.startsWith(u'!'))
            QVERIFY2(got.startsWith(u'!') && got.contains(expected.mid(1)), qPrintable(got));
        else
            QCOMPARE(got, expected);
    }

    // The income tax against the brackets reckoned apart: monthly bounds 10,000,000 at 0, 14,000,000 at 10
    // and 1,000,000,000 at 15 percent (state: 0, 5, 10), continuous cash pay of 20,000,000 a month.
    void incomeTax_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("brackets"); // bound:private:state, ...
        QTest::addColumn<bool>("privateCompany");
        QTest::addColumn<QString>("lastPay");
        QTest::addColumn<QString>("withheld");
        QTest::addColumn<QString>("expected");
        const QString three = QStringLiteral("10000000:0:0,14000000:10:5,1000000000:15:10");
        // (240M - 168M) x 15% + 48M x 10% = 15.6M a year, 1/12 of it in month 1.
        QTest::newRow("month 1") << 1 << three << true << "0"
                                 << "0"
                                 << "1300000";
        QTest::newRow("month 2, month 1 withheld") << 2 << three << true << "20000000"
                                                   << "1300000"
                                                   << "1300000";
        // 48M x 5% + 72M x 10% = 9.6M a year.
        QTest::newRow("state company") << 1 << three << false << "0"
                                       << "0"
                                       << "800000";
        // 48M x 10% and the 72M above the highest bound at its 10% too: 12M a year.
        QTest::newRow("above the highest bound")
            << 1 << QStringLiteral("10000000:0:0,14000000:10:10") << true << "0"
            << "0"
            << "1000000";
        QTest::newRow("more withheld than due") << 2 << three << true << "20000000"
                                                << "3000000"
                                                << "-400000";
        QTest::newRow("no brackets") << 1 << QString() << true << "0"
                                     << "0"
                                     << "0";
    }
    void incomeTax()
    {
        QFETCH(int, month);
        QFETCH(QString, brackets);
        QFETCH(bool, privateCompany);
        QFETCH(QString, lastPay);
        QFETCH(QString, withheld);
        QFETCH(QString, expected);
        FeePayslip::Tax tax;
        for (const QString &row : brackets.split(u',', Qt::SkipEmptyParts)) {
            const QStringList cells = row.split(u':');
            tax.brackets.append(
                {fAmount(cells[0].toLatin1()), fAmount(cells[1].toLatin1()), fAmount(cells[2].toLatin1())});
        }
        tax.privateCompany = privateCompany;
        tax.none = tax.first = month == 1;
        tax.last.insert(QStringLiteral("P141"), fAmount(lastPay.toLatin1()));
        tax.last.insert(QStringLiteral("P119"), fAmount(withheld.toLatin1()));
        const Exact zero = fAmount("0");
        QCOMPARE(FeePayslip::fFloor(tax.monthly(month, fAmount("20000000"), zero, zero, zero)).toText(0),
                 expected);
    }

    // The exemption of the person's tax type, reckoned apart over brackets of 10,000,000 at 0, 14,000,000 at
    // 10 and 1,000,000,000 at 15 percent, month 1, continuous cash pay of 20,000,000: a year's income of
    // 240,000,000 pays 15,600,000 a year, 1,300,000 a month.
    void taxExemption_data()
    {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<bool>("ofIncome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << "0" << false << "1300000";
        QTest::newRow("half of the tax") << "50" << false << "650000";
        QTest::newRow("all of the tax") << "100" << false << "0";
        // 120,000,000 a year, all in the exempt band.
        QTest::newRow("half of the income") << "50" << true << "0";
        // 180,000,000: 48,000,000 at 10 and 12,000,000 at 15 percent, 6,600,000 a year.
        QTest::newRow("a quarter of the income") << "25" << true << "550000";
    }
    void taxExemption()
    {
        QFETCH(QString, percent);
        QFETCH(bool, ofIncome);
        QFETCH(QString, expected);
        FeePayslip::Tax tax;
        tax.brackets = {{fAmount("10000000"), fAmount("0"), fAmount("0")},
                        {fAmount("14000000"), fAmount("10"), fAmount("10")},
                        {fAmount("1000000000"), fAmount("15"), fAmount("15")}};
        tax.exemption = fAmount(percent.toLatin1());
        tax.exemptIncome = ofIncome;
        const Exact zero = zeroAmount();
        QCOMPARE(FeePayslip::fFloor(tax.monthly(1, fAmount("20000000"), zero, zero, zero)).toText(0),
                 expected);
    }

    // A net pay of -300,000: the clearing item takes 300,000 and the pay is 0; with the setting off it stays.
    void negativePayClearing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("pay");
        QTest::addColumn<QString>("cleared");
        QTest::newRow("setting on") << "P150"
                                    << "0"
                                    << "300000";
        QTest::newRow("setting off") << ""
                                     << "-300000"
                                     << "";
    }
    void negativePayClearing()
    {
        QFETCH(QString, item);
        QFETCH(QString, pay);
        QFETCH(QString, cleared);
        FeePayslip::Inputs in;
        in.record.insert(QStringLiteral("P109"), fAmount("300000"));
        in.items = {fItem(109, 2, 6, "", Sub)};
        in.clearingItem = item;
        QString error;
        const auto result = FeePayslip::fCalculate(in, &error);
        QVERIFY2(result, qPrintable(error));
        QCOMPARE(result->pay.toText(0), pay);
        QCOMPARE(result->amounts.contains(QStringLiteral("P150"))
                     ? result->amounts.value(QStringLiteral("P150"), zeroAmount()).toText(0)
                     : QString(),
                 cleared);
        QCOMPARE(result->sumAdd.toText(0), item.isEmpty() ? QStringLiteral("0") : QStringLiteral("300000"));
    }

    // A percentage tax: 10 percent of a P120 of 20,000,000.
    void percentageTax()
    {
        FeePayslip::Inputs in;
        in.month = 7;
        in.tax.byTable = false;
        in.tax.cent = fAmount("10");
        in.decree.insert(QStringLiteral("P120"), fAmount("20000000"));
        in.items = {fItem(120, 0, 6), fItem(119, 1, 6, "", Sub)};
        QString error;
        const auto result = FeePayslip::fCalculate(in, &error);
        QVERIFY2(result, qPrintable(error));
        QCOMPARE(result->amounts.value(QStringLiteral("P119"), zeroAmount()).toText(0),
                 QStringLiteral("2000000"));
        QCOMPARE(result->sumUnder.toText(0), QStringLiteral("2000000"));
    }

    // The fixture's payslip on the server, figure by figure against the month reckoned apart.
    void personPayslip()
    {
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        const qint64 days = 15, base = 30000000, housing = 2000000, bonus = 5000000, rate = 5;
        const qint64 paidBase = base * days / 30;
        const qint64 insurable = std::min(paidBase + housing, 500000 * days);
        const qint64 employee = insurable * 7 / 100;
        const qint64 employer = std::min<qint64>(insurable * 23 / 100, 1000000);
        const qint64 extra = base * rate / 100;
        const qint64 share = base / 7; // rounded down
        const qint64 sumAdd = paidBase + housing + bonus + extra + share;
        const qint64 continuous = paidBase * 4;
        // Annualised over 7 months; the tax due so far is 7/12 of the year's.
        const qint64 tax =
            (1000000 * 10 / 100 * 12 * 7 + (continuous * 12 - 2000000 * 12 * 7) * 20 / 100) / 12;
        const qint64 sumUnder = employee + tax + 1250000 + 300000;
        const qint64 daily = base * 2 / 30 * days;
        const QString expected =
            QStringLiteral(
                "%1 | %2 | %3 | %4 | 1 | 1403/07/30 | 1 | "
                "C2=300000,HP105=10,L3=1250000,P100=15,P101=%5,P103=285714.2857,P109=%6,P110=5,P111=%7,"
                "P112=%8,P115=%9,P116=%10,P118=%11,P119=%14,P141=%15,P5=%12,P6=%13,SP105=30,"
                "V1=01 : 02 : 30")
                .arg(sumAdd)
                .arg(sumUnder)
                .arg(sumAdd - sumUnder)
                .arg(sumAdd - bonus)
                .arg(daily)
                .arg(bonus)
                .arg(extra)
                .arg(share)
                .arg(employee)
                .arg(employer)
                .arg(insurable)
                .arg(paidBase)
                .arg(housing)
                .arg(tax)
                .arg(continuous);
        pRestoreInstallation();
        QCOMPARE(payslip(), expected);
    }

    // A recalculation replaces the regular payslip whole and leaves the month's supplementary row alone,
    // whose benefits reach P127; a calculation that fails keeps the old payslip and names the person.
    void recalculation()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, "
                                    "OrderCode, SumAdd, ISFee, AdvertNo)"
                                    " VALUES (1, '101', 1403, 7, 107, 400000, 1, 0);"
                                    "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, "
                                    "OrderCode, ItemName, Amount)"
                                    " VALUES (1, '101', 1403, 7, 107, 'P5', 400000);"
                                    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, "
                                    "AgentTypeIndex, BehoofTypeIndex,"
                                    " INTypeIndex, ListType) VALUES (1, 127, 'متمم', 0, 1, 6, 0);"
                                    "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, "
                                    "CodeInsurance, FromDate, ON_OFF,"
                                    " CalculateNO) VALUES (1, 127, 1, 1, '1400/01/01', 1, 40);")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        pRestoreInstallation();
        const QString first = payslip();
        QVERIFY2(first.contains(u"P127=400000"), qPrintable(first));
        const QString supplementary = payslip(QStringLiteral("101"), 107);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_FiatItems SET Amount = 33000000 WHERE ItemName = 'P5'")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        pRestoreInstallation();
        const QString second = payslip();
        QVERIFY(second != first && second.contains(u"P5=16500000"));
        QCOMPARE(payslip(QStringLiteral("101"), 107), supplementary);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FormulList = E'@OID\\n*\\n2'"
                                    " WHERE Company = 1 AND BehoofCode = 116")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        const QString error = calculate();
        QVERIFY2(error.contains(u"101") && error.contains(u"P116"), qPrintable(error));
        pRestoreInstallation();
        QCOMPARE(payslip(), second);
    }

    // A month's run person by person: a person refused (an issued payslip) is named and the run goes on;
    // asked to stop, it stops between persons.
    void monthRun()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode)"
            " VALUES (1, '104', 1403, 7, 1, 1), (1, '105', 1403, 7, 1, NULL);"
            "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount)"
            " VALUES (1, '104', 1403, 7, 'P100', 30), (1, '105', 1403, 7, 'P100', 30);"
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, ISFee, Issued, "
            "AdvertNo)"
            " VALUES (1, '105', 1403, 7, 0, 1, 1, 0);")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(FeePayslip::fCalculateMonth(QSqlDatabase::database(Connection::Main), 1, 1403, 7, 1, 1)
                    .error.contains(u"699"));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QStringList seen;
        auto outcome = FeePayslip::fCalculateMonth(
            QSqlDatabase::database(Connection::Main), 1, 1403, 7, 1, std::nullopt,
            [&](int done, int total, const QString &person) {
                seen << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(person);
            });
        QCOMPARE(seen, QStringList({"1/3 101", "2/3 104", "3/3 105"}));
        QCOMPARE(outcome.calculated, 2);
        QCOMPARE(outcome.failures.size(), 1);
        QVERIFY2(outcome.failures.value(0).startsWith(u"پرسنل 105") &&
                     outcome.failures.value(0).contains(u"صادر شده"),
                 qPrintable(outcome.failures.value(0)));
        pRestoreInstallation();
        const QString first = payslip(QStringLiteral("104"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Fee_MonthInfoItems SET Amount = 20 WHERE ItemName = 'P100';")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        int calls = 0;
        outcome = FeePayslip::fCalculateMonth(QSqlDatabase::database(Connection::Main), 1, 1403, 7, 1, 1, {},
                                              [&] { return calls++ == 1; });
        QVERIFY(outcome.stopped);
        QCOMPARE(outcome.calculated, 1);
        pRestoreInstallation();
        QVERIFY(payslip().contains(u"P100=20"));
        QCOMPARE(payslip(QStringLiteral("104")), first);
    }

    // The company's tax-list lines and the exemption of the decree's tax type reach the calculation from
    // the server (a user's role writes neither), and the leave balance the work record took from the leave
    // ledger reaches the payslip.
    void taxLinesRead()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_FormulaTax (Company, IndexTax, FormulList) VALUES"
                           " (1, 1, E'@P6\\n*\\n10'), (2, 1, '@P5');"
                           "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month,"
                           " ItemName, TextValue) VALUES (1, '101', 1403, 7, 'P124', '-05 : -05 : -40')")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        pRestoreInstallation();
        QVERIFY2(payslip().contains(u"P141=20000000,"), qPrintable(payslip()));
        QVERIFY2(payslip().contains(u"P124=-05 : -05 : -40"), qPrintable(payslip()));
        // A tax type of the decree exempt by half of the tax: the tax halves.
        const QString whole =
            fValue(QStringLiteral("SELECT Amount FROM Tbl_Fee_MonthFeeItems WHERE Company = 1"
                                  " AND PersonelCode = '101' AND Month = 7 AND ItemName = 'P119'"));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex, ListType, LinkedCodingTable) VALUES (1, 90, 'نوع مالیات', 2, 0, 7, 0, 77);"
            "INSERT INTO Main.Tbl_SystemManager (Company, FeeTaxCode) VALUES (1, 77)"
            " ON CONFLICT (Company) DO UPDATE SET FeeTaxCode = 77;"
            "INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)"
            " VALUES (1, 1, '101', 90, '3');"
            "INSERT INTO tbl_fee_taxAbility (Company, CodeTax, FromDate, TaxTypeCoding, Exemption, "
            "isTableTax)"
            " VALUES (1, 2, '1403/01/01', '3', 50, 0), (1, 2, '1403/08/01', '3', 100, 0), (1, 2, "
            "'1403/01/01',"
            " '4', 100, 0)")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        pRestoreInstallation();
        QVERIFY(whole.toDouble() > 0);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT Amount FROM Tbl_Fee_MonthFeeItems WHERE Company = 1 AND PersonelCode"
                            " = '101' AND Month = 7 AND ItemName = 'P119'"))
                     .toDouble(),
                 std::floor(whole.toDouble() / 2));
        QVERIFY(as(Officer, QStringLiteral("UPDATE tbl_fee_taxAbility SET Exemption = 100"))
                    .contains(u"permission denied"));
        for (const QString &sql :
             {QStringLiteral(
                  "INSERT INTO Tbl_Fee_FormulaTax (Company, IndexTax, FormulList) VALUES (1, 2, '1')"),
              QStringLiteral("UPDATE Tbl_Fee_FormulaTax SET FormulList = '1'")})
            QVERIFY2(as(Officer, sql).contains(u"permission denied"), qPrintable(sql));
    }

    // Two sessions: a work record save that comes while a calculation holds the person waits for it, then
    // finds the payslip and is refused, so the payslip never stands on a record it did not read.
    void twoSessions()
    {
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        const QSqlDatabase officer = QSqlDatabase::database(Connection::Main);
        QVERIFY(fExecText(officer, QStringLiteral("BEGIN")).ok());
        QVERIFY(fExecText(officer, QStringLiteral("SELECT dbo.Fun_Fee_PayslipInputs(1, '101', 1403, 7, 1)"))
                    .ok());
        const QString outcome = fSecondSessionAfterWait(
            1, Clerk, Password,
            QStringLiteral(
                R"(SELECT dbo.SP_Fee_SaveMonthInfo(1, '101', 1403, 7, 1, 1, '{"P100": 20}', '{}'))"),
            [&] {
                return fExecText(officer,
                                 QStringLiteral("SELECT dbo.SP_Fee_SavePayslip(1, '101', 1403, 7, 1, '{}',"
                                                " '{\"P100\": \"15\"}', '{}'); COMMIT"))
                    .ok();
            });
        QVERIFY2(outcome.contains(u"قابل ویرایش نمیباشد"), qPrintable(outcome));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Amount::integer FROM Tbl_Fee_MonthInfoItems WHERE PersonelCode = '101'"
                     " AND Month = 7 AND ItemName = 'P100'")),
                 QStringLiteral("15"));
    }

    // The calculation's rights and company, and an issued or posted payslip that no user's writer changes:
    // not the calculation, not the save called with figures of one's own, not a direct write.
    void refusedWriters()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(calculate().contains(u"699"));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QVERIFY(calculate().contains(u"company 1 is not the session's"));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        QCOMPARE(
            as(Officer, QStringLiteral("SELECT dbo.SP_Fee_IssuePayslips(1, 1403, 7, 1, NULL, '1403/07/28')")),
            QString());
        pRestoreInstallation();
        const QString issued = payslip();
        QVERIFY(issued.contains(u"1403/07/28"));
        const QString refused = QStringLiteral("فیش حقوقی پرسنل 101 صادر شده است و قابل تغییر نمیباشد .");
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QVERIFY(calculate().contains(refused));
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT dbo.SP_Fee_SavePayslip(1, '101', 1403, 7, 1, '{\"pay\": \"1\"}',"
                                   " '{\"P5\": \"99\"}', '{}')")),
                 refused);
        for (const QString &sql :
             {QStringLiteral("UPDATE Tbl_Fee_MonthFee SET Pay = 1"),
              QStringLiteral("DELETE FROM Tbl_Fee_MonthFee"),
              QStringLiteral("UPDATE Tbl_Fee_MonthFeeItems SET Amount = 1"),
              QStringLiteral(
                  "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode,"
                  " ItemName, Amount) VALUES (1, '101', 1403, 7, 0, 'P7', 1)")})
            QVERIFY2(as(Officer, sql).contains(u"permission denied"), qPrintable(sql));
        pRestoreInstallation();
        QCOMPARE(payslip(), issued);
        // A posted payslip of a month not issued is kept the same way.
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Fee_MonthFee SET Issued = 0, AdvertNo = 12 WHERE OrderCode = 0")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QVERIFY(calculate().contains(refused));
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_PayslipCalc)
#include "tst_payslipcalc.moc"
