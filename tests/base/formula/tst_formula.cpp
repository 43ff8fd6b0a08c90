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

    // The bounds every formula is held to, so that no formula can take the server's stack: past them a
    // formula is refused before its tree is built, with the bound's kind and the place of the first
    // character, token or nesting beyond it (a token list's place is its token); at them it evaluates in
    // full, and a sum of as many terms, a tree as deep, is evaluated and freed without recursion.
    // "|" separates a token list's tokens.
    void bounds_data()
    {
        QTest::addColumn<QString>("reading"); // "text", "salary" or "payslip"
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("expected"); // the value, or "!kind@position"
        const auto times = [](const char *part, int count) {
            return QString::fromLatin1(part).repeated(count);
        };
        const int tokens = formula::MaxTokens, depth = formula::MaxDepth;
        const QString tooLong = QStringLiteral("!tooLong@%1"), tooDeep = QStringLiteral("!tooDeep@%1");
        const QString sum = times("1+", tokens / 2 - 1) + u'1'; // MaxTokens - 1 tokens
        const auto row = [](const char *name, const char *reading, const QString &formula,
                            const QString &expected) {
            QTest::newRow(name) << QString::fromLatin1(reading) << formula << expected;
        };
        row("30,000 nested parentheses", "text", times("(", 30000) + u'1' + times(")", 30000),
            tooLong.arg(tokens + 1));
        row("1+1+... of 50,000 terms", "text", times("1+", 49999) + u'1', tooLong.arg(tokens + 1));
        row("50,000 leading minus signs", "text", times("-", 50000) + u'1', tooLong.arg(tokens + 1));
        row("a token list of 100,000", "salary", times("1|+|", 49999) + u'1', tooLong.arg(tokens + 1));
        row("a payslip list of 100,000", "payslip", times("1|+|", 49999) + u'1', tooLong.arg(tokens + 1));
        row("one token past", "text", QStringLiteral("--") + sum, tooLong.arg(tokens + 1));
        row("a name past the length", "text", times("a", formula::MaxLength + 1),
            tooLong.arg(formula::MaxLength + 1));
        row("a token past the length", "salary", times("a", formula::MaxLength + 1), tooLong.arg(1));
        row("parentheses one too deep", "text", times("(", depth + 1) + u'1' + times(")", depth + 1),
            tooDeep.arg(depth + 1));
        row("minus signs one too many", "text", times("-", depth + 1) + u'1', tooDeep.arg(depth + 1));
        row("plus signs one too many", "text", times("+", depth + 1) + u'1', tooDeep.arg(depth + 1));
        row("MAX one too deep", "text", times("MAX(", depth + 1) + u'1' + times(")", depth + 1),
            tooDeep.arg(4 * depth + 1));
        row("groups one too deep", "salary", times("(|", depth + 1) + u'1' + times("|)", depth + 1),
            tooDeep.arg(depth + 1));
        row("MIN( one too deep", "salary", times("MIN(|", depth + 1) + u'1' + times("|)", depth + 1),
            tooDeep.arg(depth + 1));
        row("parentheses at the depth", "text", times("(", depth) + u'1' + times(")", depth), "1");
        row("minus signs at the depth", "text", times("-", depth - 1) + u'1', "-1");
        row("MAX at the depth", "text", times("MAX(", depth) + u'2' + times(", 1)", depth), "2");
        row("groups at the depth", "salary", times("(|", depth) + u'1' + times("|)", depth), "1");
        row("a sum under the tokens", "text", sum, QString::number(tokens / 2));
        row("a sum at the tokens", "text", u'-' + sum, QString::number(tokens / 2 - 2));
        row("a product chain at the tokens", "text", u'-' + times("1*", tokens / 2 - 1) + u'1', "-1");
        row("deep and long at once", "text",
            times("(", depth) + times("1+", tokens / 2 - depth - 1) + u'1' + times(")", depth),
            QString::number(tokens / 2 - depth));
        row("a salary list under the tokens", "salary", times("1|+|", tokens / 2 - 1) + u'1',
            QString::number(tokens / 2));
        row("a payslip list under the tokens", "payslip", times("1| * |", tokens / 2 - 1) + u'1', "1");
    }
    void bounds()
    {
        QFETCH(QString, reading);
        QFETCH(QString, formula);
        QFETCH(QString, expected);
        Error error;
        const QStringList tokens = formula.split(u'|');
        const auto parsed =
            reading == u"text" ? Formula::parse(formula, &error)
                               : Formula::parseTokens(tokens,
                                                      reading == u"salary" ? formula::TokenReading::salary()
                                                                           : formula::TokenReading::payslip(),
                                                      &error);
        QList<formula::TokenStep> steps;
        const auto value = parsed ? parsed->evaluate(operands(), &error, &steps) : std::nullopt;
        if (value) {
            QCOMPARE(value->toDecimal().toString(), expected);
            if (reading != u"text") QCOMPARE(steps.size(), tokens.size());
            return;
        }
        static const QHash<int, QString> kinds{{Error::TooLong, QStringLiteral("tooLong")},
                                               {Error::TooDeep, QStringLiteral("tooDeep")}};
        QCOMPARE(QStringLiteral("!%1@%2")
                     .arg(kinds.value(error.kind, QStringLiteral("other")))
                     .arg(error.position),
                 expected);
        QVERIFY2(error.message.contains(QString::number(error.position)), qPrintable(error.message));
    }

    // The host's own checks (the server's) are asked, its stack at each level of nesting and whether to
    // stop while nodes are valued, and their refusals are no formula error: the parse or the evaluation
    // throws for the host to turn into its own.
    void hostChecks()
    {
        formula::setHostChecks({[] { return true; }, nullptr});
        QVERIFY_THROWS_EXCEPTION(formula::StackExhausted, Formula::parse(QStringLiteral("2 * (1 + 1)")));
        QVERIFY_THROWS_EXCEPTION(
            formula::StackExhausted,
            Formula::parseTokens({QStringLiteral("("), QStringLiteral("1"), QStringLiteral(")")},
                                 formula::TokenReading::salary()));
        const auto flat = Formula::parse(QStringLiteral("1+").repeated(formula::MaxTokens / 2 - 1) + u'1');
        QVERIFY(flat);
        formula::setHostChecks({nullptr, [] { return true; }});
        QVERIFY_THROWS_EXCEPTION(formula::Interrupted, flat->evaluate(operands()));
        formula::setHostChecks({});
        QCOMPARE(flat->evaluate(operands())->toDecimal().toString(), QString::number(formula::MaxTokens / 2));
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
    // A chain of names as long as a statement's elements may be: the walk keeps its own stack.
    void longCycle()
    {
        QHash<QString, QStringList> used;
        const int length = 200000;
        for (int i = 0; i < length; ++i)
            used.insert(QStringLiteral("E%1").arg(i), {QStringLiteral("E%1").arg((i + 1) % length)});
        const QStringList cycle = formula::findCycle(used);
        QCOMPARE(cycle.size(), length + 1);
        QCOMPARE(cycle.first(), cycle.last());
        used.remove(QStringLiteral("E0"));
        QCOMPARE(formula::findCycle(used), QStringList());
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
