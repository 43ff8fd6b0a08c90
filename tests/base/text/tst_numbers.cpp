#include "TestDatabase.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "text/Unit_Numbers.h"

#include <QTest>
#include <cmath>

namespace {
const QString nine99 = QStringLiteral("نهصد و نود و نه");
} // namespace

class tst_Numbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestDatabase::pCreate(); }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void persianWords_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << "0"
                           << "None"
                           << "";
        QTest::newRow("0 rial") << "0"
                                << "Rial"
                                << " ريال ";
        QTest::newRow("empty toman") << ""
                                     << "Toman"
                                     << " تومان ";
        QTest::newRow("1") << "1"
                           << "None"
                           << "يک";
        QTest::newRow("10") << "10"
                            << "None"
                            << "ده";
        QTest::newRow("11") << "11"
                            << "None"
                            << "يازده";
        QTest::newRow("15") << "15"
                            << "None"
                            << "پانزده";
        QTest::newRow("20") << "20"
                            << "None"
                            << "بيست";
        QTest::newRow("100") << "100"
                             << "None"
                             << "يکصد";
        QTest::newRow("101") << "101"
                             << "None"
                             << "يکصد و يک";
        QTest::newRow("110") << "110"
                             << "None"
                             << "يکصد و ده";
        QTest::newRow("119") << "119"
                             << "None"
                             << "يکصد و نوزده";
        QTest::newRow("1000: one blank after the scale word") << "1000"
                                                              << "None"
                                                              << "يک هزار ";
        QTest::newRow("1001: two blanks before the joiner") << "1001"
                                                            << "None"
                                                            << "يک هزار  و يک";
        QTest::newRow("1234") << "1234"
                              << "None"
                              << "يک هزار  و دويست و سي و چهار";
        QTest::newRow("1105: joiner across groups") << "1105"
                                                    << "None"
                                                    << "يک هزار  و يکصد و پنج";
        QTest::newRow("100001") << "100001"
                                << "None"
                                << "يکصد هزار  و يک";
        QTest::newRow("1001000") << "1001000"
                                 << "None"
                                 << "يک ميليون  و يک هزار ";
        QTest::newRow("1000105: zero group between") << "1000105"
                                                     << "None"
                                                     << "يک ميليون  و يکصد و پنج";
        QTest::newRow("10^6") << "1000000"
                              << "None"
                              << "يک ميليون ";
        QTest::newRow("10^6 rial") << "1000000"
                                   << "Rial"
                                   << "يک ميليون  ريال ";
        QTest::newRow("10^9") << "1000000000"
                              << "None"
                              << "يک ميليارد ";
        QTest::newRow("10^12 (Persian yeh)") << "1000000000000"
                                             << "None"
                                             << "يک تیلیارد ";
        QTest::newRow("10^15-1") << "999999999999999"
                                 << "Rial"
                                 << nine99 + " تیلیارد  و " + nine99 + " ميليارد  و " + nine99 +
                                        " ميليون  و " + nine99 + " هزار  و " + nine99 + " ريال ";
        QTest::newRow("10^15") << "1000000000000000"
                               << "Rial"
                               << "يک هزار تیلیارد  ريال ";
        QTest::newRow("2x10^15 + 3x10^12") << "2003000000000000"
                                           << "None"
                                           << "دو هزار تیلیارد  و سه تیلیارد ";
        QTest::newRow("10^18") << "1000000000000000000"
                               << "None"
                               << "يک ميليون تیلیارد ";
        QTest::newRow("10^24") << "1000000000000000000000000"
                               << "None"
                               << "يک تیلیارد تیلیارد ";
        QTest::newRow("leading zeros") << "0012"
                                       << "None"
                                       << "دوازده";
        QTest::newRow("zeros only") << "000"
                                    << "Rial"
                                    << " ريال ";
        QTest::newRow("money text with zero fraction") << "1234.0000"
                                                       << "Toman"
                                                       << "يک هزار  و دويست و سي و چهار تومان ";
        QTest::newRow("unknown currency adds nothing") << "5"
                                                       << "Dollar"
                                                       << "پنج";
        QTest::newRow("fraction is not spelled") << "12.5"
                                                 << "Rial"
                                                 << "";
        QTest::newRow("negative is not spelled") << "-5"
                                                 << "Rial"
                                                 << "";
        QTest::newRow("groups are not digits") << "1,000"
                                               << "Rial"
                                               << "";
    }
    void persianWords()
    {
        QFETCH(QString, digits);
        QFETCH(QString, currency);
        QFETCH(QString, words);
        QCOMPARE(fNumToWords(digits, currency), words);
    }
    void signedPersianWords_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("words");
        QTest::newRow("positive") << "25" << "بيست و پنج ريال ";
        QTest::newRow("negative") << "-25" << "منفی بيست و پنج ريال ";
        QTest::newRow("negative fraction is not spelled") << "-2.5" << "";
    }
    void signedPersianWords()
    {
        QFETCH(QString, digits);
        QFETCH(QString, words);
        QCOMPARE(fSignedNumToWords(digits, QStringLiteral("Rial")), words);
    }

    void englishWords_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << "0"
                           << "None"
                           << "";
        QTest::newRow("1") << "1"
                           << "None"
                           << "One";
        QTest::newRow("11") << "11"
                            << "None"
                            << "Eleven";
        QTest::newRow("20") << "20"
                            << "None"
                            << "twenty";
        QTest::newRow("10") << "10"
                            << "None"
                            << "Ten";
        QTest::newRow("101") << "101"
                             << "None"
                             << "Onehundred And One";
        QTest::newRow("1000") << "1000"
                              << "None"
                              << "One thousand ";
        QTest::newRow("1001") << "1001"
                              << "None"
                              << "One thousand  And One";
        QTest::newRow("1234") << "1234"
                              << "None"
                              << "One thousand  And Twohundred And thirty And Four";
        QTest::newRow("10^6") << "1000000"
                              << "None"
                              << "One million ";
        QTest::newRow("10^9") << "1000000000"
                              << "None"
                              << "One billion ";
        QTest::newRow("10^12") << "1000000000000"
                               << "None"
                               << "One trillion ";
        QTest::newRow("10^15") << "1000000000000000"
                               << "None"
                               << "One thousand trillion ";
        QTest::newRow("10^15-1")
            << "999999999999999"
            << "None"
            << "Ninehundred And ninety And Nine trillion  And Ninehundred And ninety And Nine "
               "billion  And Ninehundred And ninety And Nine million  And Ninehundred And "
               "ninety And Nine thousand  And Ninehundred And ninety And Nine";
        QTest::newRow("rial adds nothing") << "5"
                                           << "Rial"
                                           << "Five";
        QTest::newRow("toman") << "5"
                               << "Toman"
                               << "Five Toman ";
        QTest::newRow("0 toman") << "0"
                                 << "Toman"
                                 << " Toman ";
    }
    void englishWords()
    {
        QFETCH(QString, digits);
        QFETCH(QString, currency);
        QFETCH(QString, words);
        QCOMPARE(fNumToWordsEN(digits, currency), words);
    }

    void formatNumber_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("123456") << 123456.0 << "123,456";
        QTest::newRow("-1234.5: minus at the end") << -1234.5 << "1,234.5-";
        QTest::newRow("0.25: no whole zero") << 0.25 << ".25";
        QTest::newRow("0 is empty") << 0.0 << "";
        QTest::newRow("-0 is empty") << -0.0 << "";
        QTest::newRow("-0.5") << -0.5 << ".5-";
        QTest::newRow("999") << 999.0 << "999";
        QTest::newRow("1000") << 1000.0 << "1,000";
        QTest::newRow("binary noise hidden") << 0.1 + 0.2 << ".3";
        QTest::newRow("15 significant digits") << 12345678901234.56 << "12,345,678,901,234.6";
        QTest::newRow("10^15-1") << 999999999999999.0 << "999,999,999,999,999";
        QTest::newRow("10^15 without exponent") << 1e15 << "1,000,000,000,000,000";
        QTest::newRow("exact whole double") << 9007199254740991.0 << "9,007,199,254,740,991";
        QTest::newRow("10^20") << 1e20 << "100,000,000,000,000,000,000";
        QTest::newRow("small fraction without exponent") << 1.5e-7 << ".00000015";
    }
    void formatNumber()
    {
        QFETCH(double, number);
        QFETCH(QString, text);
        QCOMPARE(fFormatNumber(number), text);
    }

    void formatMoney_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("thousands");
        QTest::newRow("zero") << "0.0000"
                              << ""
                              << "";
        QTest::newRow("quarter") << "0.2500"
                                 << ".25"
                                 << "";
        QTest::newRow("negative") << "-1234.5000"
                                  << "1,234.5-"
                                  << "-1,235";
        QTest::newRow("10^15") << "1000000000000000.0000"
                               << "1,000,000,000,000,000"
                               << "1,000,000,000,000,000";
        QTest::newRow("largest numeric(19,4)") << "999999999999999.9999"
                                               << "999,999,999,999,999.9999"
                                               << "1,000,000,000,000,000";
        QTest::newRow("10^15 + 1") << "1000000000000001"
                                   << "1,000,000,000,000,001"
                                   << "1,000,000,000,000,001";
        QTest::newRow("a sum beyond 10^24") << "1234567890123456789012345.6789"
                                            << "1,234,567,890,123,456,789,012,345.6789"
                                            << "1,234,567,890,123,456,789,012,346";
        QTest::newRow("half a rial below zero") << "-0.5"
                                                << ".5-"
                                                << "-1";
        QTest::newRow("less than half below zero") << "-0.4999"
                                                   << ".4999-"
                                                   << "";
    }
    void formatMoney()
    {
        QFETCH(QString, amount);
        QFETCH(QString, text);
        QFETCH(QString, thousands);
        const Money m = Money::fromText(amount).value();
        QCOMPARE(fFormatNumber(m), text);
        QCOMPARE(fFormatThousands(m), thousands);
    }

    // Money columns reach the program as exact decimal text; formatting keeps every digit of them.
    void formatServerAmounts_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::newRow("largest money value") << "SELECT CAST('999999999999999.9999' AS numeric(19,4))"
                                             << "999,999,999,999,999.9999";
        QTest::newRow("sum above 10^15") << "SELECT sum(a) FROM (VALUES (CAST(999999999999999.9999 AS "
                                            "numeric(19,4))), (0.0003), (-7)) v(a)"
                                         << "999,999,999,999,993.0002";
    }
    void formatServerAmounts()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QCOMPARE(fFormatNumber(Money::fromText(fSqlValue(sql)).value()), text);
    }

    void formatInt64_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("-1234") << qint64(-1234) << "1,234-";
        QTest::newRow("0") << qint64(0) << "";
        QTest::newRow("100") << qint64(100) << "100";
        QTest::newRow("1000000") << qint64(1000000) << "1,000,000";
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9,223,372,036,854,775,807";
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "9,223,372,036,854,775,808-";
    }
    void formatInt64()
    {
        QFETCH(qint64, number);
        QFETCH(QString, text);
        QCOMPARE(fFormatInt64(number), text);
    }

    void formatThousands_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("1234567") << 1234567.0 << "1,234,567";
        QTest::newRow("fraction rounded") << 1234.4 << "1,234";
        QTest::newRow("half away from zero") << 1234.5 << "1,235";
        QTest::newRow("negative, minus in front") << -1234.5 << "-1,235";
        QTest::newRow("999.5 carries") << 999.5 << "1,000";
        QTest::newRow("0") << 0.0 << "";
        QTest::newRow("-0.4 is zero") << -0.4 << "";
        QTest::newRow("10^15") << 1e15 << "1,000,000,000,000,000";
        QTest::newRow("10^27") << 1e27 << "1,000,000,000,000,000,000,000,000,000";
    }
    void formatThousands()
    {
        QFETCH(double, number);
        QFETCH(QString, text);
        QCOMPARE(fFormatThousands(number), text);
    }

    void strToNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("amount");
        QTest::newRow("groups and decimals") << "1,234.50" << 1234.5 << "1234.5";
        QTest::newRow("not a number") << "abc" << 0.0 << "0";
        QTest::newRow("empty") << "" << 0.0 << "0";
        QTest::newRow("negative") << "-12.5" << -12.5 << "-12.5";
        QTest::newRow("no whole digits") << ".5" << 0.5 << "0.5";
        QTest::newRow("nan is not an amount") << "nan" << 0.0 << "0";
        QTest::newRow("10^15 and a fraction")
            << "1,000,000,000,000,000.0001" << 1e15 << "1000000000000000.0001";
        QTest::newRow("blanks around") << " 7 " << 7.0 << "7";
    }
    void strToNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(QString, amount);
        QCOMPARE(fStrToNumber(text), number);
        QCOMPARE(fStrToMoney(text).toString(), amount);
    }

    void localDecimalKeepsThePoint()
    {
        QCOMPARE(fLocalDecimal(QStringLiteral("1.5.2")), QStringLiteral("1.5.2"));
    }

    void roundTo_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<double>("number");
        QTest::addColumn<double>("rounded");
        QTest::newRow("0.125 ties down to even") << -2 << 0.125 << 0.12;
        QTest::newRow("0.375 ties up to even") << -2 << 0.375 << 0.38;
        QTest::newRow("2.5 to 2") << 0 << 2.5 << 2.0;
        QTest::newRow("3.5 to 4") << 0 << 3.5 << 4.0;
        QTest::newRow("-2.5 to -2") << 0 << -2.5 << -2.0;
        QTest::newRow("-3.5 to -4") << 0 << -3.5 << -4.0;
        QTest::newRow("2.675 is a decimal tie") << -2 << 2.675 << 2.68;
        QTest::newRow("1.005 ties to 1.00") << -2 << 1.005 << 1.0;
        QTest::newRow("above a tie") << -2 << 0.1251 << 0.13;
        QTest::newRow("thousands, tie to even 2000") << 3 << 2500.0 << 2000.0;
        QTest::newRow("thousands, 1500 to 2000") << 3 << 1500.0 << 2000.0;
        QTest::newRow("thousands, 2501 up") << 3 << 2501.0 << 3000.0;
        QTest::newRow("to zero") << 3 << 499.0 << 0.0;
        QTest::newRow("negative to zero") << -2 << -0.001 << 0.0;
        QTest::newRow("sum noise") << -2 << 0.1 + 0.2 << 0.3;
        QTest::newRow("six decimals") << -6 << 1.23456789 << 1.234568;
        QTest::newRow("just below a half") << 0 << 0.49999999999999994 << 0.0;
        QTest::newRow("digit -20") << -20 << 1.5e-20 << 2e-20;
        QTest::newRow("digit 20") << 20 << 2.5e20 << 2e20;
    }
    void roundTo()
    {
        QFETCH(int, digit);
        QFETCH(double, number);
        QFETCH(double, rounded);
        QCOMPARE(fRoundTo(digit, number), rounded);
    }

    void roundToKeepsInfinity()
    {
        const double infinity = std::numeric_limits<double>::infinity();
        QCOMPARE(fRoundTo(-2, -infinity), -infinity);
        QVERIFY(std::isnan(fRoundTo(-2, std::nan(""))));
    }

    void roundText_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("rounded");
        QTest::newRow("0.125") << "0.125" << -2 << "0.12";
        QTest::newRow("12.3451 above the tie") << "12.3451" << -2 << "12.35";
        QTest::newRow("-2.5") << "-2.5" << 0 << "-2";
        QTest::newRow("-0.4 gives 0, not -0") << "-0.4" << 0 << "0";
        QTest::newRow("999.5 carries") << "999.5" << 0 << "1000";
        QTest::newRow("not a number") << "abc" << -2 << "0";
        QTest::newRow("empty") << "" << -2 << "0";
        QTest::newRow("infinity is not a number") << "inf" << 0 << "0";
        QTest::newRow("exponent read as a number") << "1.5e3" << 3 << "2000";
        QTest::newRow("no trailing zeros") << "2.50" << -3 << "2.5";
        QTest::newRow("tie to even zero") << ".05" << -1 << "0";
        QTest::newRow("all digits of a long text") << "1234567890123456789.5" << 0 << "1234567890123456790";
        QTest::newRow("eight decimals") << "0.123456785" << -8 << "0.12345678";
        QTest::newRow("hundreds") << "-1250" << 2 << "-1200";
    }
    void roundText()
    {
        QFETCH(QString, number);
        QFETCH(int, digit);
        QFETCH(QString, rounded);
        QCOMPARE(fRoundText(number, digit), rounded);
    }

    void roundMoney_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rounded");
        QTest::newRow("0.125 to even") << -2 << "0.125"
                                       << "0.12";
        QTest::newRow("-0.375 to even") << -2 << "-0.375"
                                        << "-0.38";
        QTest::newRow("below 10^15, tie to even") << 0 << "999999999999999.5"
                                                  << "1000000000000000";
        QTest::newRow("no decimals to cut") << -5 << "1.2345"
                                            << "1.2345";
        QTest::newRow("millions") << 6 << "2500000"
                                  << "2000000";
    }
    void roundMoney()
    {
        QFETCH(int, digit);
        QFETCH(QString, amount);
        QFETCH(QString, rounded);
        QCOMPARE(fRoundTo(digit, Money::fromText(amount).value()).toString(), rounded);
    }

    void roundHalf_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("2.5") << 2.5 << qint64(3);
        QTest::newRow("-2.5") << -2.5 << qint64(-3);
        QTest::newRow("2.4") << 2.4 << qint64(2);
        QTest::newRow("-0.5") << -0.5 << qint64(-1);
        QTest::newRow("-0.4") << -0.4 << qint64(0);
        QTest::newRow("just below a half") << 0.49999999999999994 << qint64(0);
        QTest::newRow("10^15 and a half") << 1000000000000000.5 << qint64(1000000000000001);
    }
    void roundHalf()
    {
        QFETCH(double, number);
        QFETCH(qint64, rounded);
        QCOMPARE(fRoundHalf(number), rounded);
    }

    void serverRound_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<int>("digits");
        QTest::addColumn<double>("rounded");
        QTest::newRow("2.5 away from zero") << 2.5 << 0 << 3.0;
        QTest::newRow("-2.5 away from zero") << -2.5 << 0 << -3.0;
        QTest::newRow("0.125") << 0.125 << 2 << 0.13;
        QTest::newRow("2.675 as a decimal") << 2.675 << 2 << 2.68;
        QTest::newRow("three decimals") << 1.23456 << 3 << 1.235;
        QTest::newRow("tens") << 1234.5 << -1 << 1230.0;
        QTest::newRow("15 to 20") << 15.0 << -1 << 20.0;
        QTest::newRow("3 stays 3") << 3.0 << 2 << 3.0;
        QTest::newRow("0") << 0.0 << 2 << 0.0;
        QTest::newRow("15 significant digits") << 123456789012.345 << 2 << 123456789012.35;
    }
    void serverRound()
    {
        QFETCH(double, number);
        QFETCH(int, digits);
        QFETCH(double, rounded);
        QCOMPARE(fServerRound(number, digits), rounded);
    }

    // Without an answer from the server the rounding is done here, never the amount 3.
    void serverRoundWithoutServer_data() { serverRound_data(); }
    void serverRoundWithoutServer()
    {
        QSqlDatabase::database(Connection::Main, false).close();
        QFETCH(double, number);
        QFETCH(int, digits);
        QFETCH(double, rounded);
        QCOMPARE(fServerRound(number, digits), rounded);
    }
};

QTEST_GUILESS_MAIN(tst_Numbers)
#include "tst_numbers.moc"
