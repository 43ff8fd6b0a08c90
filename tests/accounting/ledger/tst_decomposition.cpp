#include "LedgerTestSupport.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "ledger/Unit_Acc_Decomposition.h"

#include <QLabel>
#include <QMutex>
#include <QRadioButton>
#include <set>

// The balance decomposition: the lines of an account, manual and automatic matching on the open parts
// only, removal of whole relations, relation numbers that concurrent users never share, and the window.
namespace {
using namespace LedgerTest;

struct Line
{
    int moein;
    const char *debtor;
    const char *creditor;
    const char *des;
};

int nextVoucher = 1;

// A voucher dated date in the year 1403.
bool voucher(const QString &date, const QList<Line> &lines)
{
    QStringList values;
    for (const Line &l : lines)
        values << QStringLiteral("%1, %2, %3, '%4'")
                      .arg(l.moein)
                      .arg(QLatin1String(l.debtor), QLatin1String(l.creditor), QString::fromUtf8(l.des));
    const int recNo = nextVoucher++;
    return fVoucher(recNo, Year, recNo, date, 2, 1, QStringLiteral("RNMoein, Debtor, Creditor, Des"), values);
}

const QString Start = QStringLiteral("1403/01/01");
const QString End = QStringLiteral("1403/12/29");

// The relations as "relation:line:debit:credit", relations numbered from 1 in their order.
QString relations()
{
    return value(QStringLiteral(
        "SELECT COALESCE(string_agg(r || ':' || DRecNo || ':' || RefDebtor::float8 || ':' || "
        "RefCreditor::float8, ' ' ORDER BY r, DRecNo), '') FROM (SELECT dense_rank() OVER (ORDER BY "
        "RelationNo) AS r, * FROM Tbl_Acc_Decomposition WHERE Company = 1) x"));
}

QString open(int line)
{
    return value(QStringLiteral("SELECT Debtor_Remain::float8 || '/' || Creditor_Remain::float8 FROM "
                                "View_Acc_TempDecomposition WHERE Company = 1 AND UserID = 0 AND DRecNo = ?"),
                 {line});
}
} // namespace

class TestDecomposition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear());
        QVERIFY(fScript(QStringLiteral(
            "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES (1, "
            "1, 2, 4);"
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES (1, 1, '1', "
            "'دارایی');"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) VALUES "
            "(1, 11, 1, '11', 'نقد');"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal) VALUES "
            "(1, 111, 11, '1101', 'صندوق', ''), (1, 112, 11, '1102', 'بانک', '')")));
        // Lines of the cash Moein: 101 debit 100, 201 and 301 credits of 60 and 40, 401 debit 50 and 501
        // credit 50 on different days, 601 a debit of 30 that no credit meets, 701 a line of no rial amount.
        QVERIFY(voucher("1403/02/01", {{111, "100", "0", "a"}, {112, "0", "100", "a"}}));
        QVERIFY(voucher("1403/02/05", {{111, "0", "60", "b"}, {112, "60", "0", "b"}}));
        QVERIFY(voucher("1403/02/06", {{111, "0", "40", "c"}, {112, "40", "0", "c"}}));
        QVERIFY(voucher("1403/02/07", {{111, "50", "0", "x"}, {112, "0", "50", "x"}}));
        QVERIFY(voucher("1403/02/08", {{111, "0", "50", "x"}, {112, "50", "0", "x"}}));
        QVERIFY(voucher("1403/02/09", {{111, "30", "0", "d"}, {112, "0", "30", "d"}}));
        QVERIFY(voucher("1403/02/10", {{111, "0", "0", "e"}, {112, "0", "0", "e"}}));
        QCOMPARE(value(QStringLiteral("SELECT dbo.SP_Acc_Decomposition(1, 'Moein', true, ?, ?, p_moeins => "
                                      "ARRAY[111])"),
                       {Start, End}),
                 QStringLiteral("7"));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }
    void init() { QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_Decomposition"))); }

    // Lines are loaded once each with their amounts open, and the turnover's rows are left empty.
    void linesOfTheAccount()
    {
        QCOMPARE(value(QStringLiteral("SELECT dbo.SP_Acc_Decomposition(1, 'Moein', true, ?, ?, p_moeins => "
                                      "ARRAY[111])"),
                       {Start, End}),
                 QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(DRecNo || ':' || NameGroup || ':' || NameTotal, ' ' "
                                      "ORDER BY AutoNumber) FROM View_Acc_TempDecomposition WHERE UserID = 0 "
                                      "AND DRecNo < 300")),
                 QStringLiteral("101:دارایی:نقد 201:دارایی:نقد"));
        QCOMPARE(open(101), QStringLiteral("100/0"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_TempAccountCircuit")),
                 QStringLiteral("0"));
    }

    void manualMatch_data()
    {
        QTest::addColumn<QList<QList<int>>>("selections");
        QTest::addColumn<QString>("expected");
        QTest::newRow("100 against 60 and 40: one relation")
            << QList<QList<int>>{{101, 201, 301}} << "1:101:100:0 1:201:0:60 1:301:0:40";
        QTest::newRow("a debit alone matches nothing") << QList<QList<int>>{{101}} << "";
        QTest::newRow("unequal: the difference stays open on the larger side")
            << QList<QList<int>>{{201, 101}} << "1:101:60:0 1:201:0:60";
        QTest::newRow("a second match takes only what is still open")
            << QList<QList<int>>{{201, 101}, {101, 301, 401, 501}}
            << "1:101:60:0 1:201:0:60 2:101:40:0 2:301:0:40 2:401:50:0 2:501:0:50";
        QTest::newRow("matched lines match no more")
            << QList<QList<int>>{{401, 501}, {401, 501}} << "1:401:50:0 1:501:0:50";
    }
    void manualMatch()
    {
        QFETCH(QList<QList<int>>, selections);
        QFETCH(QString, expected);
        for (const QList<int> &lines : selections) {
            QStringList numbers;
            for (int line : lines)
                numbers << QString::number(line);
            QVERIFY(!value(QStringLiteral("SELECT dbo.SP_Acc_AddRelation(1, ?::integer[])"),
                           {QString(u'{' + numbers.join(u',') + u'}')})
                         .isEmpty());
        }
        QCOMPARE(relations(), expected);
    }

    void autoMatch_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("expected");
        // 101 (100 open) finds no credit of 100; the line of no amount and 601 are never paired.
        QTest::newRow("equal amounts pair") << "false, false, false, false"
                                            << "1:401:50:0 1:501:0:50";
        QTest::newRow("same description") << "false, true, false, false"
                                          << "1:401:50:0 1:501:0:50";
        QTest::newRow("same date keeps them apart") << "true, false, false, false"
                                                    << "";
    }
    void autoMatch()
    {
        QFETCH(QString, criteria);
        QFETCH(QString, expected);
        value(QStringLiteral("SELECT dbo.SP_Acc_AutoRelation(1, %1)").arg(criteria));
        QCOMPARE(relations(), expected);
    }

    // A credit line already paired in the run is not paired again; a line with nothing open is skipped.
    void autoMatchPairsEachCreditOnce()
    {
        QVERIFY(!value(QStringLiteral("SELECT dbo.SP_Acc_AddRelation(1, '{101,201,301}')")).isEmpty());
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_TempDecomposition SET Debtor = 50, Creditor = 0 WHERE "
                                   "DRecNo = 101")));
        QCOMPARE(value(QStringLiteral("SELECT dbo.SP_Acc_AutoRelation(1, false, false, false, false)")),
                 QStringLiteral("1"));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_TempDecomposition SET Debtor = 100 WHERE DRecNo = 101")));
        QCOMPARE(
            value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_Decomposition WHERE DRecNo IN (601, 701)")),
            QStringLiteral("0"));
    }

    // Removing the relations of a line that takes part in two removes both, with all their lines.
    void removeWholeRelations()
    {
        QVERIFY(!value(QStringLiteral("SELECT dbo.SP_Acc_AddRelation(1, '{201,101}')")).isEmpty());
        QVERIFY(!value(QStringLiteral("SELECT dbo.SP_Acc_AddRelation(1, '{101,301}')")).isEmpty());
        QVERIFY(!value(QStringLiteral("SELECT dbo.SP_Acc_AddRelation(1, '{401,501}')")).isEmpty());
        QCOMPARE(value(QStringLiteral("SELECT Relation FROM View_Acc_TempDecomposition WHERE DRecNo = 101")),
                 value(QStringLiteral("SELECT string_agg(RelationNo::text, ',' ORDER BY RelationNo) FROM "
                                      "Tbl_Acc_Decomposition WHERE DRecNo = 101")));
        QCOMPARE(value(QStringLiteral("SELECT dbo.SP_Acc_DelRelation(1, '{201}')")), QStringLiteral("1"));
        QCOMPARE(open(101), QStringLiteral("60/0"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.SP_Acc_DelRelation(1, '{101}')")), QStringLiteral("1"));
        QCOMPARE(relations(), QStringLiteral("1:401:50:0 1:501:0:50"));
        QCOMPARE(open(301), QStringLiteral("0/40"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.SP_Acc_DelRelation(1, NULL)")), QStringLiteral("1"));
        QCOMPARE(relations(), QString());
    }

    // Users taking numbers at the same moment never receive the same one.
    void numbersAreNeverShared()
    {
        QMutex lock;
        std::multiset<int> numbers;
        const std::vector<QString> errors =
            fRunTogether(4, 25, [&](const QSqlDatabase &db, int, int) -> QString {
                QSqlQuery query(db);
                if (!query.exec(QStringLiteral("SELECT dbo.Fun_Acc_DecompositionNumber(1, 1)")) ||
                    !query.next())
                    return query.lastError().text() + u'!';
                QMutexLocker locked(&lock);
                numbers.insert(query.value(0).toInt());
                return QString();
            });
        for (const QString &error : errors)
            QCOMPARE(error, QString());
        QCOMPARE(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size());
    }

    // Changing relations needs the right: a user without it is refused by the server, and no user moves
    // the counter back by hand.
    void changesNeedTheRight()
    {
        UserRoles::pAddUser(7, QStringLiteral("کاربر"), QStringLiteral("pw-7"));
        QCOMPARE(UserRoles::fConnectAs(1, 7, QStringLiteral("pw-7")), QString());
        const PgResult refused =
            fExecParams(mainDb(), QStringLiteral("SELECT dbo.SP_Acc_DelRelation(1, NULL)"), {});
        const PgResult counter =
            fExecParams(mainDb(), QStringLiteral("UPDATE Tbl_Acc_DecompositionNumber SET LastNo = 0"), {});
        TestDatabase::pReconnectInstallation();
        QVERIFY(!refused.ok());
        QVERIFY(refused.error().contains(QStringLiteral("مجوز")));
        QVERIFY(!counter.ok());
    }

    // The window loads the review's account, shows what is matched and open, and filters by view.
    void window()
    {
        Session.CompanyCode = 1;
        TForm_Acc_Decomposition form;
        QVERIFY(form.pShowDecomposition(
            {{QStringLiteral("p_level"), "Moein"},
             {QStringLiteral("p_by_date"), true},
             {QStringLiteral("p_start_date"), Start},
             {QStringLiteral("p_end_date"), End},
             {QStringLiteral("p_start_balance"), true},
             {QStringLiteral("Des"), "کل:11 - نقد/"},
             {QStringLiteral("Accounts"),
              QVariantList{QVariantMap{{"RecNo", 111}, {"Code", "1101"}, {"Name", "صندوق"}}}}}));
        QCOMPARE(form.Label_Des->text(), QStringLiteral("کل:11 - نقد/معين:1101 - صندوق"));
        QCOMPARE(form.ADO_TempDecomposition->recordCount(), 7);
        // One Moein and no other dimension: no code column.
        for (int i = 1; i < 9; i += 2)
            QVERIFY(!form.MyDBGrid_Decomposition->Columns().Items(i)->Visible());
        QCOMPARE(form.ADO_TempDecomposition->value(QStringLiteral("DRecNo")).toInt(), 101);
        QCOMPARE(form.fSumRecord().first.toString(), QStringLiteral("100"));
        QVERIFY(!value(QStringLiteral("SELECT dbo.SP_Acc_AddRelation(1, '{401,501}')")).isEmpty());
        form.RadioButton_Relation->setChecked(true);
        QCOMPARE(form.ADO_TempDecomposition->recordCount(), 2);
        QCOMPARE(form.ADO_TempDecomposition->value(QStringLiteral("Debtor_Remain")).toString(),
                 QStringLiteral("0.0000"));
        form.RadioButton_NoRelation->setChecked(true);
        QCOMPARE(form.ADO_TempDecomposition->recordCount(), 5);
    }
};

QTEST_MAIN(TestDecomposition)
#include "tst_decomposition.moc"
