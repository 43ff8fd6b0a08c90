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

    // Payroll's three readings of a token list side by side: the salary evaluator of decrees and forms
    // (groups, MAX and MIN, DIV, refusals), the monthly payslip's (a percentage item as the last operand
    // divides the result by 100), the leave reserve's (operands with no operator between them multiply).
    // A cell "!n" is a refusal at token n. P1 = 3, P2 = 4, P10 = 10, P20 = 20, P0 = 0; P5 = 5 and
    // P7 = 10,000,000 with P5 a percentage item.
    void payrollReadings_data()
    {
        QTest::addColumn<QString>("tokens"); // tokens separated by "|", as the lines of a stored list
        QTest::addColumn<QString>("salary");
        QTest::addColumn<QString>("payslip");
        QTest::addColumn<QString>("leave");
        const auto row = [](const char *name, const char *tokens, const char *salary, const char *payslip,
                            const char *leave) {
            QTest::newRow(name) << tokens << salary << payslip << leave;
        };
        row("no precedence", "@P1| + |@P2| * |2", "14", "14", "14");
        row("ten and twenty twice", "@P10| + |@P20| * |2", "60", "60", "60");
        row("divided by zero", "10| / |0", "0", "0", "0");
        row("divided by an empty item", "@P10| / |@P0| + |5", "5", "5", "5");
        row("whole division", "7| DIV |2", "3", "!2", "!2");
        row("whole division by zero", "7| DIV |0", "0", "!2", "!2");
        row("whole division of a fraction", "15| / |2| DIV |2", "0", "!4", "!4");
        row("group first", "(|@P1| + |@P2|)| * |2", "14", "!1", "!1");
        row("group alone", "(|5|)", "5", "!1", "!1");
        row("group later", "2| * |(|@P1| + |@P2|)", "14", "!3", "!3");
        row("unclosed group", "(|@P1| + |2", "!1", "!1", "!1");
        row("max", "MAX(|@P1|.|@P2|.|5|)", "5", "!1", "!1");
        row("min", "MIN(|3|.|@P2|)", "3", "!1", "!1");
        row("max of one", "MAX(|@P1|)", "3", "!1", "!1");
        row("max after an operator", "1| + |MAX(|@P1|.|@P2|)", "5", "!3", "!3");
        row("point outside max", "1|.|5", "!2", "!2", "!2");
        row("a fraction is one token", "1.5| * |2", "3", "3", "3");
        row("percentage item last", "@P7| * |@P5", "50000000", "500000", "50000000");
        row("percentage item first", "@P5| * |@P7", "50000000", "50000000", "50000000");
        row("operands side by side", "2|3", "!2", "3", "6");
        row("side by side after an operator", "2| + |3|4", "!4", "9", "9");
        row("leading minus", " - |@P1", "-3", "-3", "3");
        row("two operators", "2| + | - |1", "!3", "1", "1");
        row("trailing operator", "2| + ", "!2", "!2", "!2");
        row("unknown token", "2| + |x", "!3", "!3", "!3");
    }
    void payrollReadings()
    {
        QFETCH(QString, tokens);
        QFETCH(QString, salary);
        QFETCH(QString, payslip);
        QFETCH(QString, leave);
        formula::ValueTable values;
        for (const auto &[name, value] : {std::pair{"@P1", "3"},
                                          {"@P2", "4"},
                                          {"@P10", "10"},
                                          {"@P20", "20"},
                                          {"@P0", "0"},
                                          {"@P5", "5"},
                                          {"@P7", "10000000"}})
            values.values.insert(QString::fromLatin1(name),
                                 Exact(*Decimal::fromText(QString::fromLatin1(value))));
        values.percentNames = {QStringLiteral("@P5")};
        const QStringList list = tokens.split(u'|');
        const std::pair<QString, formula::TokenReading> readings[] = {
            {salary, formula::TokenReading::salary()},
            {payslip, formula::TokenReading::payslip()},
            {leave, formula::TokenReading::leaveReserve()}};
        int column = 0;
        for (const auto &[expected, reading] : readings) {
            Error error;
            QString got;
            const auto parsed = Formula::parseTokens(list, reading, &error);
            if (!parsed) {
                got = QStringLiteral("!%1").arg(error.position);
                QVERIFY2(error.message.contains(QStringLiteral("جزء %1").arg(error.position)),
                         qPrintable(error.message));
            } else {
                const auto value = parsed->evaluate(values, &error);
                QVERIFY2(value, qPrintable(error.message));
                got = value->toDecimal().toString();
            }
            QVERIFY2(
                got == expected,
                qPrintable(QStringLiteral("reading %1: %2, expected %3").arg(column).arg(got, expected)));
            ++column;
        }
    }

    void storedTokenLines()
    {
        // One token a line ending CR LF, as the editor stores it; blank lines and outer blanks are no tokens.
        QCOMPARE(formula::tokenLines(QStringLiteral("  @P1\r\n + \r\n\r\n2\r\n")),
                 (QStringList{QStringLiteral("@P1"), QStringLiteral(" + "), QStringLiteral("2")}));
        const auto parsed = Formula::parseTokens(formula::tokenLines(QStringLiteral("@P1\r\n + \r\n@P1\r\n")),
                                                 formula::TokenReading::salary());
        QVERIFY(parsed);
        QCOMPARE(parsed->names(), QStringList{QStringLiteral("@P1")});
    }

    // The steps of a token list: each token with its value as an operand and the value so far once read,
    // written "token=value>so far" ("" where there is none); the last step holds the list's value, the
    // percentage item's division by 100 included. P1 = 3, P2 = 4, P5 = 5 (a percentage item), P7 =
    // 10,000,000.
    void steps_data()
    {
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<bool>("payslip"); // else the salary reading
        QTest::addColumn<QString>("steps");
        QTest::newRow("left to right") << "@P1| + |@P2| * |2" << true << "@P1=3>3 +=> @P2=4>7 *=> 2=2>14";
        QTest::newRow("percentage item last")
            << "@P7| * |@P5" << true << "@P7=10000000>10000000 *=> @P5=5>500000";
        QTest::newRow("leading minus") << " - |@P1" << true << "-=>0 @P1=3>-3";
        QTest::newRow("side by side") << "2| + |3|4" << true << "2=2>2 +=> 3=3>5 4=4>9";
        QTest::newRow("divided by zero") << "@P2| / |0" << true << "@P2=4>4 /=> 0=0>0";
        QTest::newRow("group and max") << "(|@P1| + |@P2|)| * |MAX(|@P1|.|5|)" << false
                                       << "(=> @P1=3>3 +=> @P2=4>7 )=> *=> MAX(=> @P1=3>3 .=> 5=5>35 )=>";
    }
    void steps()
    {
        QFETCH(QString, tokens);
        QFETCH(bool, payslip);
        QFETCH(QString, steps);
        formula::ValueTable values;
        for (const auto &[name, value] :
             {std::pair{"@P1", "3"}, {"@P2", "4"}, {"@P5", "5"}, {"@P7", "10000000"}})
            values.values.insert(QString::fromLatin1(name),
                                 Exact(*Decimal::fromText(QString::fromLatin1(value))));
        values.percentNames = {QStringLiteral("@P5")};
        Error error;
        const auto parsed = Formula::parseTokens(
            tokens.split(u'|'), payslip ? formula::TokenReading::payslip() : formula::TokenReading::salary(),
            &error);
        QVERIFY2(parsed, qPrintable(error.message));
        QList<formula::TokenStep> got;
        const auto value = parsed->evaluate(values, &error, &got);
        QVERIFY2(value, qPrintable(error.message));
        QCOMPARE(*value, parsed->evaluate(values).value());
        QStringList written;
        for (const formula::TokenStep &step : got) {
            QCOMPARE(step.position, written.size() + 1);
            const auto text = [](const std::optional<Exact> &v) {
                return v ? v->toDecimal().toString() : QString();
            };
            written << step.token + u'=' + text(step.value) + u'>' + text(step.soFar);
        }
        QCOMPARE(written.join(u' '), steps);
        // An operand that is not known fails the traced evaluation as it fails the plain one.
        if (parsed->names().isEmpty()) return;
        values.values.clear();
        QVERIFY(!parsed->evaluate(values, &error, &got));
        QCOMPARE(error.kind, Error::UnknownName);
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
