#include "TestDatabase.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_DesTemplate.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
// Tokens written as "t:text" and "f:field", separated by "|".
QJsonArray tokensOf(const QString &spec)
{
    QJsonArray tokens;
    for (const QString &item : spec.split(u'|', Qt::SkipEmptyParts))
        tokens = item.startsWith(QLatin1String("t:")) ? fDesAddText(tokens, item.mid(2))
                                                      : fDesAddField(tokens, item.mid(2));
    return tokens;
}
} // namespace

class tst_DesTemplate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestDatabase::pCreate(); }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    // The client and the server give the same text for the same template and row; texts are never SQL.
    void render_data()
    {
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quote and plus") << "t:O'Reilly + Co|f:NoPlaque"
                                        << "O'Reilly + Co 1203";
        QTest::newRow("field in other case") << "f:noplaque|t:خرید"
                                             << "1203 خرید";
        QTest::newRow("null and missing fields") << "f:NameFormal|t:a|f:Unknown"
                                                 << " a ";
        QTest::newRow("sql-looking text") << "t:'); DROP TABLE x; --|f:Year"
                                          << "'); DROP TABLE x; -- 1403";
        QTest::newRow("empty template") << ""
                                        << "شرح معرفی نشده است";
    }

    void render()
    {
        QFETCH(QString, tokens);
        QFETCH(QString, expected);
        const QVariantMap row{{QStringLiteral("NoPlaque"), QStringLiteral("1203")},
                              {QStringLiteral("Year"), 1403},
                              {QStringLiteral("NameFormal"), QVariant()}};
        const QJsonArray list = tokensOf(tokens);
        const QString client = fDesRender(list, [&row](const QString &field) {
            for (auto it = row.begin(); it != row.end(); ++it)
                if (it.key().compare(field, Qt::CaseInsensitive) == 0) return it.value();
            return QVariant();
        });
        QCOMPARE(client, expected);
        const QString server = fSqlValue(
            QStringLiteral(
                "SELECT Main.Fun_DesRender(?::jsonb, jsonb_build_object('NoPlaque', '1203', 'Year', "
                "1403, 'NameFormal', NULL))"),
            {fDesToText(list)});
        QCOMPARE(server, expected);
    }

    // Removing the last item takes it whole, whatever it holds; the display joins items with "+".
    void editing_data()
    {
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("afterRemove");
        QTest::newRow("text with plus last") << "f:NoPlaque|t:A + B"
                                             << "@پلاک دارایی+A + B"
                                             << "@پلاک دارایی";
        QTest::newRow("field last") << "t:x+y|f:Year"
                                    << "x+y+@سال"
                                    << "x+y";
        QTest::newRow("only item") << "t:O'Reilly + Co"
                                   << "O'Reilly + Co"
                                   << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void editing()
    {
        QFETCH(QString, tokens);
        QFETCH(QString, display);
        QFETCH(QString, afterRemove);
        const QJsonArray list = tokensOf(tokens);
        QCOMPARE(fDesDisplay(list, 7), display);
        const QJsonArray removed = fDesRemoveLast(list);
        QCOMPARE(fDesDisplay(removed, 7), afterRemove);
        QCOMPARE(removed.size(), std::max<qsizetype>(0, list.size() - 1));
        QCOMPARE(fDesFromText(fDesToText(list)), list);
    }

    // The offered fields follow the operation: depreciation has year and month, transfers no counterparty.
    void fieldsOfOperation_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("fields");
        const QString common =
            QStringLiteral("NameDocument NoPlaque NoSecPlaque NameAsset SpeciesName NameStyle");
        QTest::newRow("purchase") << 1 << common + " DocumentDate DocumentNo NameFormal";
        QTest::newRow("internal transfer") << 5 << common + " DocumentDate DocumentNo";
        QTest::newRow("depreciation") << 12 << common + " Year NameMonth";
    }

    void fieldsOfOperation()
    {
        QFETCH(int, operation);
        QFETCH(QString, fields);
        QStringList names;
        for (const DesField &field : fDesFields(7, operation))
            names << field.field;
        QCOMPARE(names.join(u' '), fields);
        QVERIFY(fDesFields(5, operation).isEmpty());
    }

    // The table takes only lists of texts and field names, never an expression.
    void storedShape_data()
    {
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<bool>("stored");
        QTest::newRow("tokens") << "[{\"text\":\"O'Reilly + Co\"},{\"field\":\"NoPlaque\"}]" << true;
        QTest::newRow("expression") << "\"NoPlaque+' '+'x'\"" << false;
        QTest::newRow("field expression") << "[{\"field\":\"Cast(Year As text)\"}]" << false;
        QTest::newRow("two keys") << "[{\"text\":\"a\",\"field\":\"Year\"}]" << false;
    }

    void storedShape()
    {
        QFETCH(QString, tokens);
        QFETCH(bool, stored);
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DesAccounting")));
        QCOMPARE(
            fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DesAccounting (Company, RefSystem, IndexItems, "
                                    "ENDebtor) VALUES (1, 7, 1, ?::jsonb)"),
                     {tokens}),
            stored);
    }
};

QTEST_MAIN(tst_DesTemplate)
#include "tst_destemplate.moc"
