#include "TestDatabase.h"
#include "data/Unit_Sql.h"
#include "text/Money.h"

#include <QTest>
#include <stdexcept>

class tst_Money : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestDatabase::pCreate(); }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void fromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("plain");
        QTest::newRow("server form") << "1234.5000" << true << "1234.5";
        QTest::newRow("whole") << "42" << true << "42";
        QTest::newRow("zero") << "0.0000" << true << "0";
        QTest::newRow("negative zero") << "-0.0000" << true << "0";
        QTest::newRow("negative") << "-0.0001" << true << "-0.0001";
        QTest::newRow("plus sign") << "+7" << true << "7";
        QTest::newRow("no whole digits") << ".5" << true << "0.5";
        QTest::newRow("leading zeros") << "000120" << true << "120";
        QTest::newRow("largest numeric(19,4)") << "999999999999999.9999" << true << "999999999999999.9999";
        QTest::newRow("30 whole digits")
            << "123456789012345678901234567890.1234" << true << "123456789012345678901234567890.1234";
        QTest::newRow("fifth decimal below half") << "1.00004999" << true << "1";
        QTest::newRow("fifth decimal half, away from zero") << "1.00005" << true << "1.0001";
        QTest::newRow("negative half away from zero") << "-1.00005" << true << "-1.0001";
        QTest::newRow("rounding carries") << "9.99995" << true << "10";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("sign alone") << "-" << false << "";
        QTest::newRow("point alone") << "." << false << "";
        QTest::newRow("groups") << "1,000" << false << "";
        QTest::newRow("blank") << " 1" << false << "";
        QTest::newRow("exponent") << "1e3" << false << "";
        QTest::newRow("server NaN") << "NaN" << false << "";
        QTest::newRow("two points") << "1.2.3" << false << "";
        QTest::newRow("31 whole digits") << "1234567890123456789012345678901" << false << "";
    }
    void fromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, plain);
        const std::optional<Money> m = Money::fromText(text);
        QCOMPARE(m.has_value(), valid);
        if (valid) QCOMPARE(m->toString(), plain);
    }

    void arithmeticIsExact()
    {
        const Money tenth = *Money::fromText(u"0.1");
        QCOMPARE((tenth + *Money::fromText(u"0.2")).toString(), QStringLiteral("0.3"));
        Money sum;
        for (int i = 0; i < 10000; ++i)
            sum += *Money::fromText(u"999999999999999.9999");
        QCOMPARE(sum.toString(), QStringLiteral("9999999999999999999"));
        sum -= sum + tenth;
        QCOMPARE(sum.toString(), QStringLiteral("-0.1"));
        QVERIFY(sum.isNegative());
        QVERIFY((-sum + sum).isZero());
    }

    void exactEqualityAcrossScales()
    {
        // A value is equal to itself whichever scale it came from, and to its whole part when it is whole.
        const Exact seven(*Decimal::fromText(u"7"));
        QVERIFY(seven == Exact(*Money::fromText(u"7")));
        QVERIFY(seven.truncated() == seven);
        QVERIFY(Exact(*Decimal::fromText(u"7.5")).truncated() != Exact(*Decimal::fromText(u"7.5")));
    }

    void ordering()
    {
        const Money a = *Money::fromText(u"-2.5"), b = *Money::fromText(u"1000000000000000.0001");
        QVERIFY(a < Money());
        QVERIFY(b > *Money::fromText(u"1000000000000000"));
        QVERIFY(a != b);
        QCOMPARE(*Money::fromText(u"2.50"), *Money::fromText(u"2.5000"));
    }

    // Rates and quantities keep eight decimals, as numeric(19,8) stores them.
    void decimalFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain"); // empty: not a number
        QTest::newRow("eight decimals") << "0.12345678"
                                        << "0.12345678";
        QTest::newRow("ninth decimal half") << "1.123456785"
                                            << "1.12345679";
        QTest::newRow("negative half") << "-0.000000005"
                                       << "-0.00000001";
        QTest::newRow("26 whole digits") << "12345678901234567890123456"
                                         << "12345678901234567890123456";
        QTest::newRow("27 whole digits") << "123456789012345678901234567"
                                         << "";
        QTest::newRow("exponent") << "1e-8"
                                  << "";
    }
    void decimalFromText()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        const std::optional<Decimal> d = Decimal::fromText(text);
        QCOMPARE(d ? d->toString() : QString(), plain);
    }

    // An amount from a rate or a quantity is rounded once, as the server rounds the exact numeric result.
    void convertMatchesTheServer_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("op"); // "*" or "/"
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("quantity"); // multiplies the result when given
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("half to whole rials") << "5"
                                             << "*"
                                             << "0.5"
                                             << "" << 0 << "3";
        QTest::newRow("negative half") << "-5"
                                       << "*"
                                       << "0.5"
                                       << "" << 0 << "-3";
        QTest::newRow("half at the fourth decimal") << "1000.0001"
                                                    << "*"
                                                    << "0.5"
                                                    << "" << 4 << "500.0001";
        QTest::newRow("negative half, fourth decimal") << "-1000.0001"
                                                       << "*"
                                                       << "0.5"
                                                       << "" << 4 << "-500.0001";
        QTest::newRow("a double would round down") << "1.005"
                                                   << "*"
                                                   << "1"
                                                   << "" << 2 << "1.01";
        QTest::newRow("below half") << "12345.6789"
                                    << "*"
                                    << "1.1"
                                    << "" << 2 << "13580.25";
        QTest::newRow("rate of eight decimals") << "1234567.8912"
                                                << "*"
                                                << "0.12345678"
                                                << "" << 4 << "152415.7765";
        QTest::newRow("large amount and rate") << "123456789012345.6789"
                                               << "*"
                                               << "1.23456789"
                                               << "" << 4 << "152415787517146.7888";
        QTest::newRow("largest amount, smallest rate") << "999999999999999.9999"
                                                       << "*"
                                                       << "0.00000001"
                                                       << "" << 4 << "10000000";
        QTest::newRow("largest amount, whole") << "999999999999999.9999"
                                               << "*"
                                               << "1"
                                               << "" << 0 << "1000000000000000";
        QTest::newRow("price, quantity and tax") << "12500.5"
                                                 << "*"
                                                 << "3.3333"
                                                 << "1.09" << 0 << "45418";
        QTest::newRow("thousands") << "1500"
                                   << "*"
                                   << "1"
                                   << "" << -3 << "2000";
        QTest::newRow("negative thousands") << "-1234567"
                                            << "*"
                                            << "1"
                                            << "" << -3 << "-1235000";
        QTest::newRow("third") << "2000"
                               << "/"
                               << "3"
                               << "" << 4 << "666.6667";
        QTest::newRow("negative third") << "-2000"
                                        << "/"
                                        << "3"
                                        << "" << 4 << "-666.6667";
        QTest::newRow("eighth, half away from zero") << "1"
                                                     << "/"
                                                     << "8"
                                                     << "" << 2 << "0.13";
        QTest::newRow("negative eighth") << "-1"
                                         << "/"
                                         << "8"
                                         << "" << 2 << "-0.13";
        QTest::newRow("by a rate of eight decimals") << "987654321.1234"
                                                     << "/"
                                                     << "1.23456789"
                                                     << "" << 4 << "800000007.39";
        QTest::newRow("largest amount by a tiny rate") << "999999999999999.9999"
                                                       << "/"
                                                       << "0.00000007"
                                                       << "" << 0 << "14285714285714285712857";
    }
    void convertMatchesTheServer()
    {
        QFETCH(QString, amount);
        QFETCH(QString, op);
        QFETCH(QString, rate);
        QFETCH(QString, quantity);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        const Money a = Money::fromText(amount).value();
        const Decimal r = Decimal::fromText(rate).value();
        Exact value = op == u'*' ? a * r : a / r;
        if (!quantity.isEmpty()) value = value * Money::fromText(quantity).value();
        QCOMPARE(value.convert(decimals).toString(), expected);

        const QString server =
            fSqlValue(QStringLiteral("SELECT trim_scale(round(CAST(? AS numeric) %1 CAST(? AS numeric) * "
                                     "CAST(? AS numeric), ?))")
                          .arg(op),
                      {amount, rate, quantity.isEmpty() ? QStringLiteral("1") : quantity, decimals});
        QCOMPARE(server, expected);
    }

    // A value's text at any number of places, rounded once there as the server's round() does.
    void toTextMatchesTheServer_data()
    {
        QTest::addColumn<QString>("numerator");
        QTest::addColumn<QString>("denominator");
        QTest::addColumn<int>("decimals");
        QTest::newRow("two places kept") << "12.5"
                                         << "1" << 2;
        QTest::newRow("third at twelve places") << "1"
                                                << "3" << 12;
        QTest::newRow("negative eighth at two") << "-1"
                                                << "8" << 2;
        QTest::newRow("rounds to zero unsigned") << "-0.0004"
                                                 << "1" << 3;
        QTest::newRow("whole") << "-7"
                               << "1" << 0;
        QTest::newRow("sevenths at sixteen places") << "2"
                                                    << "7" << 16;
        QTest::newRow("thirty places") << "1"
                                       << "1024" << 30;
    }
    void toTextMatchesTheServer()
    {
        QFETCH(QString, numerator);
        QFETCH(QString, denominator);
        QFETCH(int, decimals);
        const Exact value =
            Exact(Money::fromText(numerator).value()) / Exact(Money::fromText(denominator).value());
        const QString server = fSqlValue(
            QStringLiteral(
                "SELECT to_char(round(CAST(? AS numeric) / CAST(? AS numeric), ?), 'FM' || "
                "repeat('9', 30) || '0' || CASE WHEN ? > 0 THEN '.' || repeat('0', ?) ELSE '' END)"),
            {numerator, denominator, decimals, decimals, decimals});
        QCOMPARE(value.toText(decimals), server == u"-0.000" ? QStringLiteral("0.000") : server);
    }

    void convertRefusesWhatItCannotHold()
    {
        const Money largest = Money::fromText(u"999999999999999.9999").value();
        const Decimal tiny = Decimal::fromText(u"0.00000001").value();
        QVERIFY_THROWS_EXCEPTION(std::domain_error, largest / Decimal());
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, (largest / tiny / tiny / tiny).convert(4));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, (largest * tiny).convert(5));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, (largest * tiny).convert(-21));
    }
};

QTEST_GUILESS_MAIN(tst_Money)
#include "tst_money.moc"
