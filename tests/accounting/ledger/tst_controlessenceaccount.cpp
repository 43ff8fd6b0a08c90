#include "LedgerTestSupport.h"
#include "TestDatabase.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "ledger/Unit_Acc_AccountPerusal.h"
#include "ledger/Unit_Acc_ControlEssenceAccount.h"

#include <QAction>

// The account nature control: the year's balances that run against the nature of their Moein, or of
// their Kol when no Moein's do, as an independent sum over the voucher lines gives them, and the review
// opened on a row.
namespace {
using namespace LedgerTest;

struct Line
{
    int moein;
    const char *person;
    const char *debtor;
    const char *creditor;
};

int nextVoucher = 1;

bool voucher(int state, int species, const QList<Line> &lines)
{
    QStringList values;
    for (const Line &l : lines) {
        const QString person = QLatin1String(l.person);
        values << QStringLiteral("%1, %2, %3, %4, %5")
                      .arg(l.moein)
                      .arg(person.isEmpty() ? QStringLiteral("NULL") : person,
                           person.isEmpty() ? QStringLiteral("NULL") : u'\'' + person + u'\'',
                           QLatin1String(l.debtor), QLatin1String(l.creditor));
    }
    const int recNo = nextVoucher++;
    return fVoucher(recNo, Year, recNo, QStringLiteral("1403/02/01"), state, species,
                    QStringLiteral("RNMoein, RNPersona, CodeFormal, Debtor, Creditor"), values);
}

QString rows(const DataSet &set, const QStringList &fields)
{
    QStringList list;
    for (int row = 0; row < set.recordCount(); ++row) {
        QStringList parts;
        for (const QString &field : fields) {
            const QVariant v = set.valueAt(row, field);
            parts << (field == QLatin1String("Debris") ? QString::number(v.toDouble()) : v.toString());
        }
        list << parts.join(u'|');
    }
    return list.join(u' ');
}
} // namespace

class TestControlEssenceAccount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/11/01");
        QVERIFY(fSetUpYear());
        QVERIFY(fScript(QStringLiteral(
            "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES (1, "
            "1, 2, 4);"
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES (1, 1, '1', "
            "'دارایی');"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) VALUES "
            "(1, 11, 1, '11', 'نقد'), (1, 12, 1, '12', 'بدهی');"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal) VALUES "
            "(1, 111, 11, '1101', 'صندوق', '{2}'), (1, 121, 12, '1201', 'اشخاص', '');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES "
            "(1, 501, '501', 'علی'), (1, 502, '502', 'رضا')")));
        // The opening voucher counts: the cash box opens with a credit of 10 for one person.
        QVERIFY(voucher(2, 103, {{111, "501", "0", "10"}, {121, "", "10", "0"}}));
        QVERIFY(voucher(3, 1, {{111, "502", "50", "0"}, {121, "", "0", "50"}}));
        // Never counted: a note, a closing voucher, a classification correction.
        QVERIFY(voucher(1, 1, {{111, "502", "0", "999"}, {121, "", "999", "0"}}));
        QVERIFY(voucher(2, 102, {{111, "501", "10", "0"}, {121, "", "0", "10"}}));
        QVERIFY(voucher(2, 200, {{111, "502", "0", "777"}, {121, "", "777", "0"}}));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void lists_data()
    {
        QTest::addColumn<QString>("natures");
        QTest::addColumn<bool>("kol");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a debit Moein's person in credit")
            << "UPDATE Tbl_Acc_DefineMoein SET EssenceAccount = CASE RecNo WHEN 111 THEN 3 ELSE 4 END;"
               "UPDATE Tbl_Acc_DefineTotal SET EssenceAccount = 0"
            << false << "1101|501|10|بدهكار|بستانكار";
        QTest::newRow("every Moein follows: the Kol against its nature")
            << "UPDATE Tbl_Acc_DefineMoein SET EssenceAccount = 0;"
               "UPDATE Tbl_Acc_DefineTotal SET EssenceAccount = CASE RecNo WHEN 11 THEN 2 ELSE 2 END"
            << true << "11|40|بستانکار|بدهکار";
        QTest::newRow("nothing against its nature")
            << "UPDATE Tbl_Acc_DefineMoein SET EssenceAccount = CASE RecNo WHEN 121 THEN 4 ELSE 0 END;"
               "UPDATE Tbl_Acc_DefineTotal SET EssenceAccount = CASE RecNo WHEN 11 THEN 1 ELSE 0 END"
            << true << "";
    }
    void lists()
    {
        QFETCH(QString, natures);
        QFETCH(bool, kol);
        QFETCH(QString, expected);
        QVERIFY(fScript(natures));
        TForm_Acc_ControlEssenceAccount form;
        QCOMPARE(form.fKolShown(), kol);
        QCOMPARE(form.AclAccountPerusal->isVisible(), !kol);
        if (kol)
            QCOMPARE(rows(*form.ADO_EssenceTotal, {"CodeTotal", "Debris", "EssenceTotal", "EssenceDebris"}),
                     expected);
        else
            QCOMPARE(rows(*form.ADO_EssenceAccount,
                          {"CodeMoein", "CodeFormal", "Debris", "EssenceAccount", "EssenceDebris"}),
                     expected);
    }

    // Every balance the control weighs equals a plain sum over the counted lines.
    void balancesAreTheLinesSums()
    {
        QCOMPARE(
            value(
                QStringLiteral(
                    "SELECT string_agg(RNMoein || ':' || CodeFormal || ':' || Balance::float8, ' ' ORDER BY "
                    "RNMoein, CodeFormal) FROM dbo.Fun_Acc_ControlEssence(1, ?)"),
                {Year}),
            value(QStringLiteral(
                      "SELECT string_agg(k, ' ' ORDER BY k) FROM (SELECT RNMoein || ':' || "
                      "COALESCE(CodeFormal, "
                      "'') || ':' || (sum(Debtor) - sum(Creditor))::float8 AS k FROM Acc.View_AllDocument "
                      "WHERE "
                      "Company = 1 AND FiscalYear = ? AND DocumentStateNo > 1 AND CodeDocumentSpecies NOT IN "
                      "(102, 200) GROUP BY RNMoein, COALESCE(CodeFormal, '')) x"),
                  {Year}));
    }

    // The review opens at the row's detail account and drills into its Moein.
    void reviewOnTheRow()
    {
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET EssenceAccount = 3 WHERE RecNo = 111")));
        TForm_Acc_ControlEssenceAccount form;
        QVERIFY(!form.fKolShown());
        std::unique_ptr<TForm_Acc_AccountPerusal> review(form.fOpenPerusal());
        QVERIFY(review);
        QCOMPARE(review->fLevels(), QStringList({"Formal", "Moein"}));
        QCOMPARE(review->ADO_TempAccountPerusal->value(QStringLiteral("Code")).toString(),
                 QStringLiteral("1101"));
        QCOMPARE(review->Label_Des->text(), QStringLiteral("تفضيلي:501 - علی/"));
    }
};

QTEST_MAIN(TestControlEssenceAccount)
#include "tst_controlessenceaccount.moc"
