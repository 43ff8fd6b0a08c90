#include "formula/Formula.h"
#include "payslip/Unit_Fee_PayslipCalc.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
Exact fAmount(const char *text)
{
    return Exact(*Decimal::fromText(QString::fromLatin1(text)));
}

Exact zeroAmount()
{
    return fAmount("0");
}

// A case expecting a refusal ("!" and a part of its message) that was refused so.
bool fRefused(bool calculated, const QString &error, const QString &expected)
{
    return !calculated && error.contains(expected.mid(1));
}

constexpr auto Decree = FeePayslip::BehoofTypeIndex::Decree;
constexpr auto Computed = FeePayslip::BehoofTypeIndex::Computed;
constexpr auto WorkRecordInput = FeePayslip::BehoofTypeIndex::WorkRecordInput;
constexpr auto Rial = FeePayslip::INTypeIndex::Rial;

FeePayslip::Item fItem(int code, FeePayslip::BehoofTypeIndex kind, FeePayslip::INTypeIndex inType,
                       const char *tokens = "", int flags = 0)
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

// Inputs as dbo.Fun_Fee_PayslipInputs gives them, written with ' for " , of person 101's payslip of month 1
// of 1403 by decree 1.
std::optional<FeePayslip::Inputs> fInputsOf(const QString &text, QString *error)
{
    QJsonParseError parse;
    const QJsonDocument json = QJsonDocument::fromJson(QString(text).replace(u'\'', u'"').toUtf8(), &parse);
    if (!json.isObject()) {
        *error = parse.errorString();
        return std::nullopt;
    }
    return FeePayslip::Inputs::fromJson(json.object(), QStringLiteral("101"), 1403, 1, 1, error);
}

// A result as one line: the amounts, the texts, then SumAdd, SumUnder and Pay.
QString fShown(const FeePayslip::Result &result)
{
    QStringList amounts, texts;
    for (auto it = result.amounts.cbegin(); it != result.amounts.cend(); ++it)
        amounts << it.key() + u'=' + FeePayslip::fAmountText(it.value());
    for (auto it = result.texts.cbegin(); it != result.texts.cend(); ++it)
        texts << it.key() + u'=' + it.value();
    return QStringList{amounts.join(u','), texts.join(u','), FeePayslip::fAmountText(result.sumAdd),
                       FeePayslip::fAmountText(result.sumUnder), FeePayslip::fAmountText(result.pay)}
        .join(QStringLiteral(" | "));
}

} // namespace

// The payslip's calculation alone, over inputs at hand and over inputs read as the server gives them
// (one table of the figures the payroll relies on); it links the pure library only, so the sanitizer run
// checks it too. The payslip on the server is tst_payslipcalc's.
class tst_PayslipCore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Inputs read from their object, then calculated: the work record's hours and minutes (H<item>,
    // S<item>) reach the payslip as they stand and formulas see them as hours; a decree item paid by the
    // days, the insurable wage under the daily cap, a percentage input, texts, the insurance rates of the
    // person's state and the income tax by the brackets. "!" marks a refusal and a part of its message.
    void fromJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected"); // amounts | texts | SumAdd | SumUnder | Pay
        const char *timeItems = "'items': [{'code': 105, 'kind': 2, 'inType': 4}, {'code': 20, 'kind': 1,"
                                " 'inType': 6, 'sumable': 1, 'formula': '@P105\\n*\\n2'}],"
                                " 'timeItems': ['P105']";
        QTest::newRow("hours and minutes")
            << QStringLiteral("{%1, 'record': {'HP105': '10', 'SP105': '30'}}").arg(QLatin1String(timeItems))
            << "HP105=10,P20=21,SP105=30 |  | 21 | 0 | 21";
        // 45 minutes are 0.75 hours: 1.5, rounded down.
        QTest::newRow("minutes alone")
            << QStringLiteral("{%1, 'record': {'SP105': '45'}}").arg(QLatin1String(timeItems))
            << "P20=1,SP105=45 |  | 1 | 0 | 1";
        QTest::newRow("none of them")
            << QStringLiteral("{%1}").arg(QLatin1String(timeItems)) << " |  | 0 | 0 | 0";
        // 30,000,000 / 30 x 15; insurable 15,000,000 capped at 500,000 x 15.
        QTest::newRow("decree item by the days")
            << "{'items': [{'code': 100, 'kind': 2, 'inType': 3}, {'code': 5, 'kind': 0, 'inType': 6,"
               " 'dayCounter': 1, 'sumable': 1, 'insurable': 1}, {'code': 118, 'kind': 1, 'inType': 6}],"
               " 'decree': {'P5': '30000000'}, 'record': {'P100': '15'}, 'insuranceCap': '500000'}"
            << "P100=15,P118=7500000,P5=15000000 |  | 15000000 | 0 | 15000000";
        // The formula sees the decree item whole: 30,000,000 x 5 percent.
        QTest::newRow("percentage input")
            << "{'items': [{'code': 5, 'kind': 0, 'inType': 6, 'dayCounter': 1, 'sumable': 1},"
               " {'code': 110, 'kind': 2, 'inType': 1}, {'code': 111, 'kind': 1, 'inType': 6, 'sumable': 1,"
               " 'formula': '@P5\\n*\\n@P110'}], 'percentItems': ['P110'], 'decree': {'P5': '30000000'},"
               " 'record': {'P100': '15', 'P110': '5'}}"
            << "P110=5,P111=1500000,P5=15000000 |  | 16500000 | 0 | 16500000";
        QTest::newRow("texts") << "{'items': [{'code': 107, 'kind': 2, 'inType': 5}, {'code': 108, 'kind': 2,"
                                  " 'inType': 5}], 'recordText': {'P107': 'یادداشت', 'P108': ' ',"
                                  " 'V1': '01 : 02 : 30'}}"
                               << " | P107=یادداشت,V1=01 : 02 : 30 | 0 | 0 | 0";
        // 20,000,000 x 20 percent, the rates of state 4.
        const char *rates = "'items': [{'code': 6, 'kind': 0, 'inType': 6, 'sumable': 1}, {'code': 116,"
                            " 'kind': 1, 'inType': 6, 'subable': 1, 'formula': '@P6\\n*\\n@BID'}],"
                            " 'decree': {'P6': '20000000'}, 'rates': {'4': {'OID': '7', 'BID': '20'}}";
        QTest::newRow("insurance rates") << QStringLiteral("{%1, 'rateGroup': 4}").arg(QLatin1String(rates))
                                         << "P116=4000000,P6=20000000 |  | 20000000 | 4000000 | 16000000";
        QTest::newRow("a state the year's table lacks")
            << QStringLiteral("{%1, 'rateGroup': 5}").arg(QLatin1String(rates))
            << "!نرخ وضعیت بیمه ای پرسنل را ندارد";
        // (240M - 168M) x 15% + 48M x 10% = 15.6M a year, 1/12 of it in month 1.
        QTest::newRow("income tax by the brackets")
            << "{'items': [{'code': 6, 'kind': 0, 'inType': 6, 'sumable': 1}, {'code': 141, 'kind': 1,"
               " 'inType': 6, 'formula': '@P6'}, {'code': 119, 'kind': 1, 'inType': 6, 'subable': 1}],"
               " 'decree': {'P6': '20000000'}, 'tax': {'brackets': [['10000000', '0', '0'],"
               " ['14000000', '10', '5'], ['1000000000', '15', '10']]}}"
            << "P119=1300000,P141=20000000,P6=20000000 |  | 20000000 | 1300000 | 18700000";
        QTest::newRow("an unknown operand")
            << "{'items': [{'code': 20, 'kind': 1, 'inType': 6, 'formula': '@XYZ\\n*\\n2'}]}"
            << "!P20";
        for (const auto &[name, json] : {std::pair{"record", "{'record': {'P5': 'x'}}"},
                                         std::pair{"rates", "{'rateGroup': 4, 'rates': {'4': {'OID': 'x'}}}"},
                                         std::pair{"brackets", "{'tax': {'brackets': [['x', '0', '0']]}}"},
                                         std::pair{"taxLines", "{'taxLines': {'a': '1'}}"},
                                         std::pair{"payments", "{'payments': {'extended': {'P6': {'price':"
                                                               " 'x', 'pay': '1'}}}}"}})
            QTest::newRow(qPrintable(QStringLiteral("%1 that does not read").arg(QLatin1String(name))))
                << QString::fromUtf8(json)
                << QStringLiteral("!اطلاعات محاسبه فیش خوانا نیست: %1").arg(QLatin1String(name));
    }
    void fromJson()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QString error;
        const auto in = fInputsOf(json, &error);
        const auto result = in ? FeePayslip::fCalculate(*in, &error) : std::nullopt;
        if (expected.startsWith(u'!')) {
            QVERIFY2(fRefused(result.has_value(), error, expected), qPrintable(error));
            return;
        }
        QVERIFY2(result, qPrintable(error));
        QCOMPARE(fShown(*result), expected);
    }

    // One item valued over a small month: P100 = 15 (or 30), a decree item P5, a percentage input P110 = 5,
    // time item P105 of 10:30; "!" marks a refusal.
    void rules_data()
    {
        QTest::addColumn<QList<FeePayslip::Item>>("items");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>(
            "cap"); // the daily insurance cap, or "uninsured" for a decree without insurance
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("expected");
        using FeePayslip::Item;
        const Item base = fItem(5, Decree, Rial, "", Days | Sum | Insured);
        QTest::newRow("day-counted decree item") << QList<Item>{base} << "15"
                                                 << ""
                                                 << "P5"
                                                 << "1500000";
        QTest::newRow("decree item without days") << QList<Item>{fItem(5, Decree, Rial, "", Sum)} << "15"
                                                  << ""
                                                  << "P5"
                                                  << "3000000";
        QTest::newRow("formulas see the full decree value")
            << QList<Item>{base, fItem(20, Computed, Rial, "@P5| * |2")} << "15"
            << ""
            << "P20"
            << "6000000";
        QTest::newRow("percentage item last divides by 100")
            << QList<Item>{base, fItem(20, Computed, Rial, "@P5| * |@P110")} << "15"
            << ""
            << "P20"
            << "150000";
        QTest::newRow("left to right") << QList<Item>{fItem(20, Computed, Rial, "10| + |20| * |2")} << "15"
                                       << ""
                                       << "P20"
                                       << "60";
        QTest::newRow("divided by an empty item")
            << QList<Item>{fItem(20, Computed, Rial, "@P5| / |@P99")} << "15"
            << ""
            << "P20"
            << "";
        QTest::newRow("naming itself") << QList<Item>{fItem(20, Computed, Rial, "@P20| + |5")} << "15"
                                       << ""
                                       << "P20"
                                       << "";
        QTest::newRow("hours and minutes") << QList<Item>{fItem(20, Computed, Rial, "@P105| * |2")} << "15"
                                           << ""
                                           << "P20"
                                           << "21";
        QTest::newRow("rounded down") << QList<Item>{fItem(20, Computed, Rial, "12349| / |10")} << "15"
                                      << ""
                                      << "P20"
                                      << "1234";
        QTest::newRow("P103 unrounded") << QList<Item>{fItem(103, Computed, Rial, "12349| / |10")} << "15"
                                        << ""
                                        << "P103"
                                        << "1234.9";
        QTest::newRow("insurable wage capped by the day")
            << QList<Item>{fItem(6, Decree, Rial, "", Insured), fItem(118, Computed, Rial)} << "30"
            << "500000"
            << "P118"
            << "15000000";
        QTest::newRow("a decree without insurance insures nothing")
            << QList<Item>{fItem(6, Decree, Rial, "", Insured), fItem(118, Computed, Rial)} << "30"
            << "uninsured"
            << "P118"
            << "";
        QTest::newRow("insurable wage under the cap")
            << QList<Item>{fItem(5, Decree, Rial, "", Insured | Days), fItem(118, Computed, Rial)} << "15"
            << "500000"
            << "P118"
            << "1500000";
        QTest::newRow("tax refund to P128")
            << QList<Item>{fItem(119, Computed, Rial, "", Sub), fItem(128, Computed, Rial)} << "15"
            << ""
            << "P128"
            << "50000";
        QTest::newRow("an unknown operand refuses")
            << QList<Item>{fItem(116, Computed, Rial, "@OID| * |100")} << "15"
            << ""
            << "P116"
            << "!P116";
        QTest::newRow("a list that does not read refuses")
            << QList<Item>{fItem(20, Computed, Rial, "2| + ")} << "15"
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
        if (cap == u"uninsured")
            in.noInsurance = true;
        else if (!cap.isEmpty())
            in.insuranceCap = fAmount(cap.toLatin1());
        // 50,000 withheld already, nothing due: a refund when P119 is valued.
        in.month = 1;
        in.tax.first = in.tax.none = false;
        in.tax.last.insert(QStringLiteral("P119"), fAmount("50000"));
        in.tax.brackets = {{fAmount("10000000"), fAmount("0"), fAmount("0")}};
        QString error;
        const auto result = FeePayslip::fCalculate(in, &error);
        if (expected.startsWith(u'!')) {
            QVERIFY2(fRefused(result.has_value(), error, expected), qPrintable(error));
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

    // The insurance-rate operands over a year's rates of the person's state (employee 7, unemployment 2,
    // fine 1.5, treatment 0.5; employer 20, 3, 4 and 2.5) and of the decree's state for P101 (employer 30):
    // P6 pays 20,000,000; "!" marks a refusal, "-" a state the year's table lacks.
    void insuranceRates_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<QString>("ceiling");
        QTest::addColumn<bool>("rates");
        QTest::addColumn<QString>("expected");
        const QStringList operands{"OID", "OIB", "OIF", "OIT", "BID", "BIB", "BIF", "BIT"};
        const QStringList expected{"1400000", "400000", "300000", "100000",
                                   "4000000", "600000", "800000", "500000"};
        for (int i = 0; i < operands.size(); ++i)
            QTest::newRow(qPrintable(operands[i]))
                << "P20" << QStringLiteral("@P6| * |@%1").arg(operands[i]) << "" << true << expected[i];
        QTest::newRow("a rate in a longer formula, left to right") << "P20"
                                                                   << "@P6| * |@OID| + |@P6| * |@BID"
                                                                   << "" << true << "4280000";
        QTest::newRow("P101 by the decree's state") << "P101"
                                                    << "@P6| * |@BID"
                                                    << "" << true << "6000000";
        QTest::newRow("employer's share under its ceiling") << "P116"
                                                            << "@P6| * |@BID"
                                                            << "@OID| * |10000000" << true << "700000";
        QTest::newRow("a ceiling above the share leaves it") << "P116"
                                                             << "@P6| * |@BID"
                                                             << "@OID| * |100000000" << true << "4000000";
        QTest::newRow("a state without rates refuses") << "P20"
                                                       << "@P6| * |@OID"
                                                       << "" << false << "!جدول بیمه سال 1403";
        QTest::newRow("and its ceiling too") << "P116"
                                             << "@P6| * |@P6"
                                             << "@OID| * |10000000" << false << "!جدول بیمه سال 1403";
    }

    void insuranceRates()
    {
        QFETCH(QString, item);
        QFETCH(QString, tokens);
        QFETCH(QString, ceiling);
        QFETCH(bool, rates);
        QFETCH(QString, expected);
        FeePayslip::Inputs in;
        in.year = 1403;
        FeePayslip::Item computed = fItem(item.mid(1).toInt(), Computed, Rial, tokens.toUtf8().constData());
        computed.ceiling = formula::tokenLines(QString(ceiling).replace(u'|', u'\n'));
        in.items = {fItem(6, Decree, Rial, "", Sum), computed};
        in.decree.insert(QStringLiteral("P6"), fAmount("20000000"));
        in.record.insert(QStringLiteral("P100"), fAmount("30"));
        if (rates) {
            in.rates =
                FeePayslip::Rates{{"OID", fAmount("7")},   {"OIB", fAmount("2")},  {"OIF", fAmount("1.5")},
                                  {"OIT", fAmount("0.5")}, {"BID", fAmount("20")}, {"BIB", fAmount("3")},
                                  {"BIF", fAmount("4")},   {"BIT", fAmount("2.5")}};
            in.decreeRates = FeePayslip::Rates{{"BID", fAmount("30")}};
        }
        QString error;
        const auto result = FeePayslip::fCalculate(in, &error);
        if (expected.startsWith(u'!')) {
            QVERIFY2(fRefused(result.has_value(), error, expected), qPrintable(error));
            return;
        }
        QVERIFY2(result, qPrintable(error));
        QCOMPARE(result->amounts.value(item, zeroAmount()).toText(0), expected);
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
        in.items = {fItem(5, Decree, Rial, "", Sum | Days), fItem(6, Decree, Rial, "", Sum),
                    fItem(141, Computed, Rial, "@P5"), fItem(120, Computed, Rial, "@P5"),
                    fItem(30, Computed, Rial)};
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
        in.items = {fItem(109, WorkRecordInput, Rial, "", Sub)};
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
        in.items = {fItem(120, Decree, Rial), fItem(119, Computed, Rial, "", Sub)};
        QString error;
        const auto result = FeePayslip::fCalculate(in, &error);
        QVERIFY2(result, qPrintable(error));
        QCOMPARE(result->amounts.value(QStringLiteral("P119"), zeroAmount()).toText(0),
                 QStringLiteral("2000000"));
        QCOMPARE(result->sumUnder.toText(0), QStringLiteral("2000000"));
    }

    // Several decrees in one month, against a hand computation: the decree paid and the others as
    // "days@P5[,P6]" ("-" no such item), P5 a day-counted decree item, 30 days paid; "*" marks the person
    // active.
    void decreesOfMonth_data()
    {
        QTest::addColumn<int>("monthDays");
        QTest::addColumn<QString>("decrees");  // the paid one first, then the others; ";" between them
        QTest::addColumn<QString>("expected"); // P5 | P6
        // 30,000,000 x 16 / 30 + 24,000,000 x 14 / 30
        QTest::newRow("two decrees") << 30 << "16@30000000;14@24000000"
                                     << "27200000 | ";
        // 31,000,000 x 16 / 31 + 15,500,000 x 15 / 31
        QTest::newRow("a month of 31 days") << 31 << "16@31000000;15@15500000"
                                            << "23500000 | ";
        // 30,000,000 x 10 / 30 + 24,000,000 x 10 / 30 + 18,000,000 x 10 / 30
        QTest::newRow("three decrees") << 30 << "10@30000000;10@24000000;10@18000000"
                                       << "24000000 | ";
        QTest::newRow("an item the paid decree lacks") << 30 << "16@30000000;14@24000000,900000"
                                                       << "27200000 | ";
        QTest::newRow("an item of the paid decree only") << 30 << "16@30000000,600000;14@24000000"
                                                         << "27200000 | 320000";
        QTest::newRow("a negative value left out") << 30 << "16@30000000;14@-5000000"
                                                   << "16000000 | ";
        QTest::newRow("one decree") << 30 << "30@30000000"
                                    << "30000000 | ";
        QTest::newRow("an active person") << 30 << "*16@30000000;14@24000000"
                                          << "30000000 | ";
        // 1,000,000 x 10 / 31 + 999,999 x 21 / 31 = 999,999.32
        QTest::newRow("to the nearest rial") << 31 << "10@1000000;21@999999"
                                             << "999999 | ";
    }

    void decreesOfMonth()
    {
        QFETCH(int, monthDays);
        QFETCH(QString, decrees);
        QFETCH(QString, expected);
        FeePayslip::Inputs in;
        in.fiat = 3;
        in.monthDays = monthDays;
        in.activePerson = decrees.startsWith(u'*');
        in.items = {fItem(5, Decree, Rial, "", Sum | Days), fItem(6, Decree, Rial, "", Sum)};
        in.record.insert(QStringLiteral("P100"), fAmount("30"));
        const QStringList parts = decrees.mid(in.activePerson ? 1 : 0).split(u';');
        for (int i = 0; i < parts.size(); ++i) {
            const QStringList values = parts[i].section(u'@', 1).split(u',');
            FeePayslip::MonthDecree decree{
                i == 0 ? in.fiat : in.fiat + i, parts[i].section(u'@', 0, 0).toInt(), {}};
            QHash<QString, Exact> &items = i == 0 ? in.decree : decree.items;
            items.insert(QStringLiteral("P5"), fAmount(values[0].toLatin1()));
            if (values.size() > 1) items.insert(QStringLiteral("P6"), fAmount(values[1].toLatin1()));
            in.decrees.append(decree);
        }
        QString error;
        const auto result = FeePayslip::fCalculate(in, &error);
        QVERIFY2(result, qPrintable(error));
        const auto shown = [&](const char *item) {
            return result->amounts.contains(QLatin1String(item))
                       ? result->amounts.value(QLatin1String(item), zeroAmount()).toText(0)
                       : QString();
        };
        QCOMPARE(shown("P5") + u" | " + shown("P6"), expected);
    }

    // Savings funds: fund 1 (employee 5, employer 3 percent of P6's 20,000,000) and fund 12 (employee 2
    // percent, no employer formula) have the person as a member, fund 7 not, fund 9 is not the company's;
    // the balance of fund 1 is 5,000,000. A deduction item P30 shows the formula's value.
    void funds_data()
    {
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<QString>("expected"); // P30 | SumUnder, or "!" and the refusal
        QTest::newRow("an employee share shown") << "@DE1"
                                                 << "1000000 | 0";
        QTest::newRow("fund 12 apart from fund 1") << "@DE12"
                                                   << "400000 | 0";
        QTest::newRow("an employer share") << "@DM1"
                                           << "600000 | 0";
        QTest::newRow("the balance") << "@DD1"
                                     << "5000000 | 0";
        QTest::newRow("a fund without the person") << "@DE7"
                                                   << " | 0";
        QTest::newRow("in an ordinary formula, before the shares") << "@P6| - |@DE1"
                                                                   << "19000000 | 19000000";
        QTest::newRow("a fund the company has not") << "@DE9"
                                                    << "!صندوق پس انداز 9";
        QTest::newRow("a share naming a fund") << "@P6| + |@D1"
                                               << "!DE12 نباید سهم صندوق";
    }

    void funds()
    {
        QFETCH(QString, tokens);
        QFETCH(QString, expected);
        FeePayslip::Inputs in;
        in.items = {fItem(6, Decree, Rial, "", Sum),
                    fItem(30, Computed, Rial, tokens.toUtf8().constData(), Sub)};
        in.decree.insert(QStringLiteral("P6"), fAmount("20000000"));
        in.fundNumbers = {1, 7, 12};
        const auto tokensOf = [](const char *text) {
            return formula::tokenLines(QString::fromLatin1(text).replace(u'|', u'\n'));
        };
        in.funds = {
            {1, tokensOf("@P6|*|5|/|100"), tokensOf("@P6|*|3|/|100"), fAmount("5000000")},
            {12, tokensOf(expected.contains(u"DE12") ? "@D1|*|2" : "@P6|*|2|/|100"), {}, zeroAmount()}};
        QString error;
        const auto result = FeePayslip::fCalculate(in, &error);
        if (expected.startsWith(u'!')) {
            QVERIFY2(fRefused(result.has_value(), error, expected), qPrintable(error));
            return;
        }
        QVERIFY2(result, qPrintable(error));
        const auto shown = [&](const char *item) {
            return result->amounts.contains(QLatin1String(item))
                       ? result->amounts.value(QLatin1String(item), zeroAmount()).toText(0)
                       : QString();
        };
        QCOMPARE(shown("P30") + u" | " + result->sumUnder.toText(0), expected);
        // The shares themselves, outside the totals.
        QCOMPARE(
            QStringList({shown("D1"), shown("DM1"), shown("DE1"), shown("D12"), shown("DE12")}).join(u','),
            QStringLiteral("600000,600000,1000000,,400000"));
        QCOMPARE(result->sumAdd.toText(0), QStringLiteral("20000000"));
    }
};

QTEST_GUILESS_MAIN(tst_PayslipCore)
#include "tst_payslipcore.moc"
