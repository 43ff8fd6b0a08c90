#include "controls/MyDBGridFilter.h"

#include <QTest>

namespace {
enum Kind
{
    Text,
    Code,
    Int,
    IntGrouped
};

FilterField fieldOf(Kind kind)
{
    FilterField f;
    f.name = QStringLiteral("F");
    f.index = 0;
    f.numeric = kind == Int || kind == IntGrouped;
    f.codeField = kind == Code;
    f.useFilterSaparator = kind == IntGrouped;
    return f;
}
} // namespace

class tst_MyDBGridFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What is typed in a strip, as the filter expression it stands for.
    void conditionText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text contains") << int(Text) << "120"
                                       << "F Like '%120%'";
        QTest::newRow("code begins") << int(Code) << "120"
                                     << "F Like '120%'";
        QTest::newRow("text equal") << int(Text) << "=120"
                                    << "F = '120'";
        QTest::newRow("number equal, shortest form") << int(Int) << "=12.50"
                                                     << "F = '12.5'";
        QTest::newRow("number range") << int(Int) << "100..200"
                                      << "F >= 100 And F <= 200";
        QTest::newRow("range open below") << int(Int) << "..200"
                                          << "F <= 200";
        QTest::newRow("range open above") << int(Int) << "100.."
                                          << "F >= 100";
        QTest::newRow("colon is a range") << int(Int) << "100:200"
                                          << "F >= 100 And F <= 200";
        QTest::newRow("range with groups") << int(Int) << "1,000..2,000"
                                           << "F >= 1000 And F <= 2000";
        QTest::newRow("date range") << int(Text) << "1402/01/01..1402/01/31"
                                    << "F >= '1402/01/01' And F <= '1402/01/31'";
        QTest::newRow("grouped number as typed") << int(IntGrouped) << "123,456"
                                                 << "F Like '123456'";
        QTest::newRow("number, not a number") << int(Int) << "abc"
                                              << "F Like '0'";
        QTest::newRow("number, point at the end") << int(Int) << "12."
                                                  << "F Like '12'";
        QTest::newRow("number, leading zeros") << int(Int) << "0120"
                                               << "F Like '120'";
        QTest::newRow("Persian digits") << int(Int) << "۱۲۰"
                                        << "F Like '120'";
        QTest::newRow("negative") << int(Int) << "-5"
                                  << "F Like '-5'";
        QTest::newRow("quote doubled") << int(Text) << "a'b"
                                       << "F Like '%a''b%'";
        QTest::newRow("quote in a range") << int(Text) << "a'..b"
                                          << "F >= 'a''' And F <= 'b'";
        QTest::newRow("blanks trimmed") << int(Text) << "  x  "
                                        << "F Like '%x%'";
        QTest::newRow("equal to a time") << int(Text) << "=12:30"
                                         << "F = '12:30'";
        QTest::newRow("equal to two dots") << int(Text) << "= a..b"
                                           << "F = 'a..b'";
        QTest::newRow("equal to empty") << int(Text) << "="
                                        << "F = ''";
        QTest::newRow("empty") << int(Text) << "   "
                               << "";
        QTest::newRow("range without ends") << int(Int) << ".."
                                            << "";
    }
    void conditionText()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const FilterCondition c = FilterCondition::parse(fieldOf(Kind(kind)), typed);
        QCOMPARE(c.text(), expected);
        QCOMPARE(c.isEmpty(), expected.isEmpty());
    }

    // The same conditions tested on values as the data set holds them.
    void matches_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("contains, any letter case") << int(Text) << "PPL" << QVariant("Apple") << true;
        QTest::newRow("contains, no") << int(Text) << "pear" << QVariant("Apple") << false;
        QTest::newRow("contains a quote") << int(Text) << "a'b" << QVariant("xa'by") << true;
        QTest::newRow("code begins") << int(Code) << "120" << QVariant("1201") << true;
        QTest::newRow("code inside") << int(Code) << "120" << QVariant("3120") << false;
        QTest::newRow("text equal") << int(Text) << "=abc" << QVariant("ABC") << true;
        QTest::newRow("text equal, longer") << int(Text) << "=abc" << QVariant("abcd") << false;
        QTest::newRow("equal to a time") << int(Text) << "=08:30" << QVariant("08:30") << true;
        QTest::newRow("equal to a time, other") << int(Text) << "=08:30" << QVariant("08:31") << false;
        QTest::newRow("date in range")
            << int(Text) << "1402/01/01..1402/01/31" << QVariant("1402/01/15") << true;
        QTest::newRow("last day in range")
            << int(Text) << "1402/01/01..1402/01/31" << QVariant("1402/01/31") << true;
        QTest::newRow("date after range")
            << int(Text) << "1402/01/01..1402/01/31" << QVariant("1402/02/01") << false;
        // پ comes after ت in code points but before it in the alphabet.
        QTest::newRow("Persian order in range") << int(Text) << "ب..ت" << QVariant("پارس") << true;
        QTest::newRow("Persian order out of range") << int(Text) << "ب..ت" << QVariant("لاله") << false;
        QTest::newRow("integer equal") << int(Int) << "120" << QVariant(120) << true;
        QTest::newRow("integer other") << int(Int) << "121" << QVariant(120) << false;
        QTest::newRow("integer, fraction typed") << int(Int) << "=12.5" << QVariant(12) << false;
        QTest::newRow("exact decimal equal")
            << int(Int) << "=12345678901234.5678" << QVariant("12345678901234.5678") << true;
        // The two differ below a double's precision.
        QTest::newRow("exact decimal differs")
            << int(Int) << "=12345678901234.5678" << QVariant("12345678901234.5677") << false;
        QTest::newRow("decimal with zeros") << int(Int) << "12.5" << QVariant("12.5000") << true;
        QTest::newRow("double") << int(Int) << "0.1" << QVariant(0.1) << true;
        QTest::newRow("range, inside") << int(Int) << "100..200" << QVariant(150) << true;
        QTest::newRow("range, lower end") << int(Int) << "100..200" << QVariant("100.0000") << true;
        QTest::newRow("range, below") << int(Int) << "100..200" << QVariant(99.5) << false;
        QTest::newRow("range open above") << int(Int) << "100.." << QVariant(qint64(1) << 40) << true;
        QTest::newRow("negative") << int(Int) << "-5" << QVariant("-5.0000") << true;
        QTest::newRow("sign at the end") << int(IntGrouped) << "1,234-" << QVariant(-1234) << true;
        QTest::newRow("not a number reads 0") << int(Int) << "abc" << QVariant(0) << true;
        QTest::newRow("grouped, not a number") << int(IntGrouped) << "abc" << QVariant(0) << false;
        // An import's Persian yeh and kaf and the Arabic ones typing keeps find each other.
        QTest::newRow("Persian yeh typed, Arabic kept")
            << int(Text) << QString::fromUtf8("علی") << QVariant(QString::fromUtf8("علي رضا")) << true;
        QTest::newRow("Arabic kaf typed, Persian kept")
            << int(Text) << QString::fromUtf8("=كتاب") << QVariant(QString::fromUtf8("کتاب")) << true;
        QTest::newRow("Persian forms, another word")
            << int(Text) << QString::fromUtf8("کیف") << QVariant(QString::fromUtf8("كتاب")) << false;
        QTest::newRow("null text") << int(Text) << "a" << QVariant(QMetaType(QMetaType::QString)) << false;
        QTest::newRow("null number") << int(Int) << "..5" << QVariant(QMetaType(QMetaType::Int)) << false;
    }
    void matches()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        QCOMPARE(FilterCondition::parse(fieldOf(Kind(kind)), typed).matches({value}), expected);
    }

    // Conditions of several columns: all must hold, and the text joins them with " And ".
    void conditionsJoined()
    {
        FilterField name{QStringLiteral("Name"), 0, false, false, false};
        FilterField code{QStringLiteral("Code"), 1, true, false, false};
        std::vector<FilterCondition> conditions{FilterCondition::parse(name, QStringLiteral("a")),
                                                FilterCondition::parse(code, {}),
                                                FilterCondition::parse(code, QStringLiteral("..10"))};
        QCOMPARE(fFilterText(conditions), QStringLiteral("Name Like '%a%' And Code <= 10"));
        const DataSet::RowFilter filter = fRowFilter(conditions);
        QVERIFY(filter({QStringLiteral("bar"), 5}));
        QVERIFY(!filter({QStringLiteral("bar"), 11}));
        QVERIFY(!filter({QStringLiteral("foo"), 5}));
    }
};

QTEST_GUILESS_MAIN(tst_MyDBGridFilter)
#include "tst_mydbgridfilter.moc"
