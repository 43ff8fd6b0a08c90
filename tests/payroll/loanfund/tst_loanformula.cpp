#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "loanfund/Unit_Loan_Formula.h"

#include <QTest>

using namespace UserRoles;

namespace {
// The seven names with the values of one instalment.
const QHash<QString, QString> Values{{QStringLiteral("ConfirmedAmount"), QStringLiteral("1000000")},
                                     {QStringLiteral("SumDebrisAmount"), QStringLiteral("666667")},
                                     {QStringLiteral("PayProfitAmount"), QStringLiteral("13334")},
                                     {QStringLiteral("PayAmount"), QStringLiteral("333333")},
                                     {QStringLiteral("Payment_MonthNumber"), QStringLiteral("3")},
                                     {QStringLiteral("DelayDays"), QStringLiteral("17")},
                                     {QStringLiteral("ProfitRate"), QStringLiteral("4.5")}};
} // namespace

// A contract's formulas are worked out by the one evaluator with the precedence the server's SQL would
// give them, and anything but the seven names, numbers, four operations and parentheses is refused.
class tst_LoanFormula : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestDatabase::pCreate(); }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    // PostgreSQL's SELECT of the same expression over the same values is the reference (8 decimals).
    void sameAsTheServer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("instalment") << "ConfirmedAmount * (1 + ProfitRate / 100) / Payment_MonthNumber";
        QTest::newRow("precedence") << "ConfirmedAmount + PayAmount * ProfitRate / 100 - DelayDays";
        QTest::newRow("from the left") << "ConfirmedAmount / Payment_MonthNumber / ProfitRate * DelayDays";
        QTest::newRow("unary minus") << "-PayAmount + -(-SumDebrisAmount) * 2";
        QTest::newRow("nested") << "((SumDebrisAmount - PayAmount) * (ProfitRate / 1200)) + PayProfitAmount";
        QTest::newRow("penalty") << "PayAmount * DelayDays * ProfitRate / 36500";
        QTest::newRow("decimals") << "PayAmount * 0.25 + 12.5 - ConfirmedAmount / 7";
        QTest::newRow("sub minus sub") << "ConfirmedAmount - PayAmount - DelayDays";
    }

    void sameAsTheServer()
    {
        QFETCH(QString, text);
        const std::optional<formula::Formula> parsed = LoanFormula::fParse(text);
        QVERIFY(parsed);
        formula::ValueTable table;
        QStringList columns;
        for (auto it = Values.begin(); it != Values.end(); ++it) {
            table.values.insert(it.key(), Exact(Decimal::fromText(it.value()).value()));
            columns << it.value() + QStringLiteral("::numeric AS ") + it.key();
        }
        const std::optional<Exact> value = parsed->evaluate(table);
        QVERIFY(value);
        const QString reference =
            fValue(QStringLiteral("SELECT trim_scale(round((%1)::numeric, 8)) FROM (SELECT %2) t")
                       .arg(text, columns.join(QStringLiteral(", "))));
        QCOMPARE(value->toDecimal().toString(), reference);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow(";") << "ConfirmedAmount; DROP TABLE Tbl_Loan_RequestLoan";
        QTest::newRow("a function of the server") << "pg_sleep(1)";
        QTest::newRow("another name") << "ConfirmedAmount + Salary";
        QTest::newRow("evaluator's function") << "MAX(PayAmount, 1)";
        QTest::newRow("ends in an operator") << "ConfirmedAmount /";
        QTest::newRow("a quote") << "PayAmount + '1'";
    }

    void refused()
    {
        QFETCH(QString, text);
        QString reason;
        QVERIFY(!LoanFormula::fParse(text, &reason));
        QVERIFY(!reason.isEmpty());
    }

    // The instalments' amounts as the pay-out sends them: each principal part the server makes, the
    // remainder on the last.
    void instalments()
    {
        const std::optional<QList<Money>> amounts = LoanFormula::fInstalments(
            QStringLiteral("PayAmount + SumDebrisAmount * ProfitRate / 1200"),
            Money::fromText(u"1000000").value(), 3, 3, Money::fromText(u"12").value());
        QVERIFY(amounts);
        QStringList texts;
        for (const Money &m : *amounts)
            texts << m.toString();
        QCOMPARE(texts.join(u' '), QStringLiteral("343333 340000 336667"));
    }
};

QTEST_MAIN(tst_LoanFormula)
#include "tst_loanformula.moc"
