#include "formula/Formula.h"

#include <QTest>

using formula::Error;
using formula::Formula;

class tst_Formula : public QObject
{
    Q_OBJECT

    static formula::ValueTable operands()
    {
        formula::ValueTable table;
        table.values.insert(QStringLiteral("@SP12"), Exact(*Decimal::fromText(u"7")));
        table.values.insert(QStringLiteral("@SP13"), Exact(*Decimal::fromText(u"0")));
        table.values.insert(QStringLiteral("rate"), Exact(*Decimal::fromText(u"2.5")));
        return table;
    }

private Q_SLOTS:
    void evaluate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("precedence") << "2 + 3 * 4"
                                    << "14";
        QTest::newRow("left to right") << "10 - 4 - 1"
                                       << "5";
        QTest::newRow("product before difference") << "10 - 4 * 2"
                                                   << "2";
        QTest::newRow("one third times three is exact") << "1/3*3"
                                                        << "1";
        QTest::newRow("sevenths summed") << "1/7 + 1/7 + 5/7"
                                         << "1";
        QTest::newRow("nested parentheses") << "((2 + 3) * (4 - (1 + 1))) / 4"
                                            << "2.5";
        QTest::newRow("unary minus") << "-3 * -(2 - 5)"
                                     << "-9";
        QTest::newRow("minus binds tighter than product") << "-2 * 3 + 7"
                                                          << "1";
        QTest::newRow("decimals") << "12.5 * 0.2"
                                  << "2.5";
        QTest::newRow("whole quotient cuts toward zero") << "7 DIV 2 + (-7 div 2)"
                                                         << "0";
        QTest::newRow("max and min") << "MAX(1, @SP12, 3) - min(4،2.5)"
                                     << "4.5";
        QTest::newRow("function inside function") << "MAX(MIN(5, 9), 2 * 4)"
                                                  << "8";
        QTest::newRow("named operands") << "@SP12 * rate"
                                        << "17.5";
        QTest::newRow("stored token lines") << "@SP12\r\n * \r\n3\r\n"
                                            << "21";
        QTest::newRow("rounded once at the end") << "2/3"
                                                 << "0.66666667";
    }
    void evaluate()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        Error error;
        const auto parsed = Formula::parse(text, &error);
        QVERIFY2(parsed, qPrintable(error.message));
        const auto value = parsed->evaluate(operands(), &error);
        QVERIFY2(value, qPrintable(error.message));
        QCOMPARE(value->toDecimal().toString(), result);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("position");
        QTest::newRow("division by zero") << "4 + 1 / (2 - 2)" << int(Error::DivisionByZero) << 7;
        QTest::newRow("division by a zero operand") << "@SP12 / @SP13" << int(Error::DivisionByZero) << 7;
        QTest::newRow("whole division by zero") << "5 DIV 0" << int(Error::DivisionByZero) << 3;
        QTest::newRow("unknown name") << "2 * @SP99" << int(Error::UnknownName) << 5;
        QTest::newRow("missing closing parenthesis") << "(1 + 2" << int(Error::Syntax) << 7;
        QTest::newRow("operator without operand") << "1 + * 2" << int(Error::Syntax) << 5;
        QTest::newRow("two numbers in a row") << "1 2" << int(Error::Syntax) << 3;
        QTest::newRow("empty") << "" << int(Error::Syntax) << 1;
        QTest::newRow("two points") << "1.2.3" << int(Error::Syntax) << 1;
        QTest::newRow("function without arguments") << "MAX()" << int(Error::Syntax) << 5;
        QTest::newRow("stray character") << "2 $ 3" << int(Error::Syntax) << 3;
        QTest::newRow("too large") << "99999999999999999999 * 99999999999999999999" << int(Error::Overflow)
                                   << 22;
    }
    void errors()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(int, position);
        Error error;
        const auto parsed = Formula::parse(text, &error);
        if (parsed) {
            QVERIFY(!parsed->evaluate(operands(), &error));
        }
        QCOMPARE(int(error.kind), kind);
        QCOMPARE(error.position, position);
        QVERIFY(error.message.contains(QString::number(position)));
    }

    void parsedOnceEvaluatedMany()
    {
        const auto parsed = Formula::parse(QStringLiteral("@SP12 * 2 + @SP12"));
        QVERIFY(parsed);
        QCOMPARE(parsed->names(), QStringList{QStringLiteral("@SP12")});
        formula::ValueTable table;
        for (int i = 0; i < 3; ++i) {
            table.values.insert(QStringLiteral("@SP12"), Exact(*Decimal::fromText(QString::number(i))));
            QCOMPARE(parsed->evaluate(table)->toDecimal().toString(), QString::number(3 * i));
        }
    }

    void cycles_data()
    {
        QTest::addColumn<QStringList>("formulas"); // "name=formula"
        QTest::addColumn<QStringList>("cycle");
        QTest::newRow("A uses B uses A") << QStringList{"A=B + 1", "B=A * 2"} << QStringList{"A", "B", "A"};
        QTest::newRow("uses itself") << QStringList{"A=A"} << QStringList{"A", "A"};
        QTest::newRow("three long") << QStringList{"A=B", "B=C", "C=MAX(A, 1)", "D=A"}
                                    << QStringList{"A", "B", "C", "A"};
        QTest::newRow("shared operand is no cycle") << QStringList{"A=B + C", "B=C", "C=x"} << QStringList{};
        QTest::newRow("name without formula ends a path") << QStringList{"A=B * x"} << QStringList{};
    }
    void cycles()
    {
        QFETCH(QStringList, formulas);
        QFETCH(QStringList, cycle);
        QHash<QString, QStringList> used;
        for (const QString &entry : formulas) {
            const auto parsed = Formula::parse(entry.section(u'=', 1));
            QVERIFY(parsed);
            used.insert(entry.section(u'=', 0, 0), parsed->names());
        }
        QCOMPARE(formula::findCycle(used), cycle);
    }
};

QTEST_GUILESS_MAIN(tst_Formula)
#include "tst_formula.moc"
