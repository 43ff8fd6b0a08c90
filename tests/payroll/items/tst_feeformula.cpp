#include "items/Unit_Fee_Formula.h"

#include <QTest>

namespace {
QStringList fTokens(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(u'|');
}
} // namespace

// A salary item's value from its formula and ceiling as the decree windows ask for it: the figures of the
// salary evaluator, with P1 = 3, P2 = 4, P150 = 150, P80 = 80 and P0 = 0.
class tst_FeeFormula : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemValue_data()
    {
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<QString>("ceiling");
        QTest::addColumn<QString>("value");
        QTest::newRow("no precedence") << "@P1| + |@P2| * |2"
                                       << ""
                                       << "14";
        QTest::newRow("group then operator") << "(|@P1| + |@P2|)| * |2"
                                             << ""
                                             << "14";
        QTest::newRow("divided by 0") << "10| / |0"
                                      << ""
                                      << "0";
        QTest::newRow("whole division") << "7| DIV |2"
                                        << ""
                                        << "3";
        QTest::newRow("whole division by 0") << "7| DIV |0"
                                             << ""
                                             << "0";
        QTest::newRow("max") << "MAX(|@P1|.|@P2|.|5|)"
                             << ""
                             << "5";
        QTest::newRow("min") << "MIN(|3|.|@P2|)"
                             << ""
                             << "3";
        QTest::newRow("ceiling 0 leaves it") << "@P150"
                                             << "@P0"
                                             << "150";
        QTest::newRow("ceiling caps") << "@P150"
                                      << "100"
                                      << "100";
        QTest::newRow("ceiling above leaves it") << "@P80"
                                                 << "100"
                                                 << "80";
        QTest::newRow("ceiling of a sum") << "@P80| + |@P80"
                                          << "MAX(|100|.|@P150|)"
                                          << "150";
        QTest::newRow("list that does not read") << "@P1| + "
                                                 << ""
                                                 << "!2";
        QTest::newRow("ceiling that does not read") << "@P1"
                                                    << "(|1"
                                                    << "!1";
    }
    void itemValue()
    {
        QFETCH(QString, tokens);
        QFETCH(QString, ceiling);
        QFETCH(QString, value);
        formula::ValueTable values;
        for (const auto &[name, number] :
             {std::pair{"@P1", "3"}, {"@P2", "4"}, {"@P150", "150"}, {"@P80", "80"}, {"@P0", "0"}})
            values.values.insert(QString::fromLatin1(name),
                                 Exact(*Decimal::fromText(QString::fromLatin1(number))));
        formula::Error error;
        const auto result = FeeFormula::fItemValue(fTokens(tokens), fTokens(ceiling), values, &error);
        QCOMPARE(result ? result->toDecimal().toString() : QStringLiteral("!%1").arg(error.position), value);
    }

    void namesItself()
    {
        // Token by token: the formula of item 12 that names item 120 does not name item 12.
        QVERIFY(!FeeFormula::fNamesItself(12, fTokens(QStringLiteral("@P120| + |1"))));
        QVERIFY(FeeFormula::fNamesItself(12, fTokens(QStringLiteral("@P120| + |@P12"))));
        QVERIFY(!FeeFormula::fNamesItself(1, fTokens(QStringLiteral("@P12"))));
    }

    void cycles_data()
    {
        QTest::addColumn<QStringList>("formulas"); // "item=tokens"
        QTest::addColumn<QStringList>("cycle");
        QTest::newRow("A to B to A") << QStringList{"@P1=@P2| + |1", "@P2=@P1| * |2"}
                                     << QStringList{"@P1", "@P2", "@P1"};
        QTest::newRow("through MAX") << QStringList{"@P1=MAX(|@P2|.|3|)", "@P2=@P3", "@P3=@P1"}
                                     << QStringList{"@P1", "@P2", "@P3", "@P1"};
        QTest::newRow("shared operand")
            << QStringList{"@P1=@P2| + |@P3", "@P2=@P3", "@P3=5"} << QStringList{};
    }
    void cycles()
    {
        QFETCH(QStringList, formulas);
        QFETCH(QStringList, cycle);
        QHash<QString, QStringList> lists;
        for (const QString &entry : formulas)
            lists.insert(entry.section(u'=', 0, 0), fTokens(entry.section(u'=', 1)));
        QCOMPARE(FeeFormula::fCycle(lists), cycle);
    }
};

QTEST_MAIN(tst_FeeFormula)
#include "tst_feeformula.moc"
