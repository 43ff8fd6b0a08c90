#include "text/Money.h"

#include <QTest>

class tst_Money : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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

    void ordering()
    {
        const Money a = *Money::fromText(u"-2.5"), b = *Money::fromText(u"1000000000000000.0001");
        QVERIFY(a < Money());
        QVERIFY(b > *Money::fromText(u"1000000000000000"));
        QVERIFY(a != b);
        QCOMPARE(*Money::fromText(u"2.50"), *Money::fromText(u"2.5000"));
    }
};

QTEST_GUILESS_MAIN(tst_Money)
#include "tst_money.moc"
