#include "../vouchers/VoucherTestSupport.h"
#include "TestDatabase.h"

// The account review's engine: which vouchers count before and in the period, the netting of the sides, and
// the levels below the Moein.
namespace {
using namespace VoucherTest;

struct Line
{
    int moein;
    int person;
    const char *debtor;
    const char *creditor;
};

int nextVoucher = 1;

// A voucher of the year 1403 (or another), written past the entry form: only the engine is under test.
bool voucher(const QString &date, int state, int species, const QList<Line> &lines,
             const QString &year = Year)
{
    const int recNo = nextVoucher++;
    QString sql =
        QStringLiteral("BEGIN; INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                       "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, "
                       "CodeDocumentSpecies, SystemDocument, IssuantID) VALUES (1, %1, '%2', %1, %1, %1, "
                       "'%3', LEAST(%4, 2), %5, 0, 1);")
            .arg(recNo)
            .arg(year, date)
            .arg(state)
            .arg(species);
    int row = 0;
    for (const Line &l : lines) {
        ++row;
        sql += QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                              "RNMoein, RNPersona, Debtor, Creditor) VALUES (1, %1, %2, %3, %4, %5, %6, %7);")
                   .arg(recNo * 100 + row)
                   .arg(recNo)
                   .arg(row)
                   .arg(l.moein)
                   .arg(l.person ? QString::number(l.person) : QStringLiteral("NULL"))
                   .arg(QLatin1String(l.debtor), QLatin1String(l.creditor));
    }
    // Lines go into a temporary voucher; checked and final ones are closed to them.
    sql += QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = %1 WHERE RecNo = %2;")
               .arg(state)
               .arg(recNo);
    const PgResult r = fExecText(mainDb(), sql + QStringLiteral("COMMIT;"));
    if (!r.ok()) {
        qWarning("%s", qPrintable(r.error()));
        fExecText(mainDb(), QStringLiteral("ROLLBACK"));
    }
    return r.ok();
}

// One row of a review as "start debit/start credit/period debit/period credit/end debit/end credit".
QString reviewRow(const QString &level, const QString &code, const QString &options)
{
    return value(
        QStringLiteral(
            "SELECT StartDebtor::float8 || '/' || StartCreditor::float8 || '/' || PerusalDebtor::float8 || "
            "'/' || PerusalCreditor::float8 || '/' || DebrisDebtor::float8 || '/' || "
            "DebrisCreditor::float8 FROM dbo.SP_Acc_AccountPerusal(1, ?, true, '1403/02/01', "
            "'1403/06/31' %1) WHERE Code = ?")
            .arg(options),
        {level, code});
}
} // namespace

class TestAccountPerusal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear());
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, "
                                   "StartFiscalYear, EndFiscalYear) "
                                   "VALUES (9000, 1, '1402', '1402/01/01', '1402/12/29')")));
        QVERIFY(fExecText(
                    mainDb(),
                    QStringLiteral(
                        "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
                        "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) "
                        "VALUES (1, 1, 2, 4);"
                        "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) "
                        "VALUES (1, 1, '1', 'دارایی', 0), (1, 2, '2', 'درآمد', 1);"
                        "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) "
                        "VALUES (1, 11, 1, '11', 'نقد'), (1, 21, 2, '21', 'فروش');"
                        "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, "
                        "Formal) VALUES (1, 111, 11, '1101', 'صندوق', '{2}'), (1, 112, 11, '1102', 'بانک', "
                        "'{2}'), (1, 211, 21, '2101', 'فروش کالا', '');"
                        "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                        "VALUES (1, 501, '501', 'علی'), (1, 502, '502', 'رضا');"))
                    .ok());

        // Before the period: 100 into the cash box, and a person owing 100 on one Moein and 30 on another.
        QVERIFY(voucher("1403/01/10", 2, 1,
                        {{111, 501, "100", "0"}, {112, 501, "0", "30"}, {211, 0, "0", "70"}}));
        // In the period: 50.125 moved from the bank to the cash box; a person settled to zero.
        QVERIFY(voucher("1403/03/01", 3, 1, {{111, 502, "50.125", "0"}, {112, 502, "0", "50.125"}}));
        // Never counted: a note, a classification correction, a voucher after the period.
        QVERIFY(voucher("1403/03/02", 1, 1, {{111, 0, "999", "0"}, {112, 0, "0", "999"}}));
        QVERIFY(voucher("1403/03/03", 2, 200, {{111, 0, "777", "0"}, {112, 0, "0", "777"}}));
        QVERIFY(voucher("1403/07/05", 2, 1, {{111, 0, "555", "0"}, {112, 0, "0", "555"}}));
        // A closing of temporary accounts inside the period and the year's opening voucher (not the first
        // year).
        QVERIFY(voucher("1403/04/01", 4, 101, {{211, 0, "70", "0"}, {112, 0, "0", "70"}}));
        QVERIFY(voucher("1403/05/01", 2, 103, {{111, 0, "5", "0"}, {112, 0, "0", "5"}}));
        // The first voucher's cash line carries a description and a follow-up.
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET Des = 'واریز نقد', "
                                   "DateDetection = '1403/01/12', NoDetection = 'F-1' WHERE DRecNo = 101")));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void amountsPerAccount_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Moein: start, turnover and end") << "Moein"
                                                        << "1101"
                                                        << ""
                                                        << "100/0/50.125/0/150.125/0";
        QTest::newRow("Kol adds its Moeins") << "Total"
                                             << "11"
                                             << ""
                                             << "70/0/50.125/50.125/70/0";
        QTest::newRow("closing of temporary accounts counts nowhere") << "Moein"
                                                                      << "2101"
                                                                      << ""
                                                                      << "0/70/0/0/0/70";
        QTest::newRow("closing of temporary accounts asked for") << "Moein"
                                                                 << "2101"
                                                                 << ", p_close_account => true"
                                                                 << "0/70/70/0/0/0";
        QTest::newRow("opening of a later year asked for") << "Moein"
                                                           << "1101"
                                                           << ", p_openings => true"
                                                           << "100/0/55.125/0/155.125/0";
        QTest::newRow("no start balance") << "Moein"
                                          << "1101"
                                          << ", p_start_balance => false"
                                          << "0/0/50.125/0/50.125/0";
        // One person on two Moeins: the debit of 100 and the credit of 30 net to 70.
        QTest::newRow("person netted over its Moeins") << "Formal"
                                                       << "501"
                                                       << ""
                                                       << "70/0/0/0/70/0";
        QTest::newRow("person settled in the period") << "Formal"
                                                      << "502"
                                                      << ""
                                                      << "0/0/50.125/50.125/0/0";
        QTest::newRow("restricted to one Moein") << "Formal"
                                                 << "501"
                                                 << ", p_moeins => '{112}'"
                                                 << "0/30/0/0/0/30";
        QTest::newRow("no-zero leaves out a settled account") << "Formal"
                                                              << "502"
                                                              << ", p_no_zero => true"
                                                              << "";
        QTest::newRow("turnover-only leaves out an account without turnover") << "Formal"
                                                                              << "501"
                                                                              << ", p_turnover_only => true"
                                                                              << "";
        QTest::newRow("filtered to checked vouchers") << "Moein"
                                                      << "1101"
                                                      << ", p_states => '{3}'"
                                                      << "0/0/50.125/0/50.125/0";
        QTest::newRow("payroll vouchers only: none here") << "Moein"
                                                          << "1101"
                                                          << ", p_payroll => true"
                                                          << "";
        // The special filter's lines: the voucher's date, the follow-up, a text of the description.
        QTest::newRow("vouchers of one date") << "Moein"
                                              << "1101"
                                              << ", p_document_date => '1403/03/01'"
                                              << "0/0/50.125/0/50.125/0";
        QTest::newRow("a text of the description") << "Moein"
                                                   << "1101"
                                                   << ", p_des => 'نقد'"
                                                   << "100/0/0/0/100/0";
        QTest::newRow("a quote in the description is only text") << "Moein"
                                                                 << "1101"
                                                                 << ", p_des => 'x'' OR true --'"
                                                                 << "";
        QTest::newRow("follow-up number") << "Formal"
                                          << "501"
                                          << ", p_no_detection => 'F-1'"
                                          << "100/0/0/0/100/0";
        QTest::newRow("follow-up date") << "Moein"
                                        << "1101"
                                        << ", p_date_detection => '1403/01/12'"
                                        << "100/0/0/0/100/0";
        QTest::newRow("profit and loss left out") << "Moein"
                                                  << "2101"
                                                  << ", p_profit_loss => false"
                                                  << "";
    }
    void amountsPerAccount()
    {
        QFETCH(QString, level);
        QFETCH(QString, code);
        QFETCH(QString, options);
        QFETCH(QString, expected);
        QCOMPARE(reviewRow(level, code, options), expected);
    }

    // The period by voucher numbers: voucher 1 before it, 2 and up in it (the note, the correction, the
    // closing and the opening left out).
    void periodByNumbers()
    {
        QCOMPARE(value(QStringLiteral(
                           "SELECT StartDebtor::float8 || '/' || PerusalDebtor::float8 FROM "
                           "dbo.SP_Acc_AccountPerusal(1, 'Moein', false, p_end_year => ?, p_start_no => "
                           "2, p_end_no => 9) WHERE Code = '1101'"),
                       {Year}),
                 QStringLiteral("100/605.125"));
    }

    // The trial balance of every level adds up, and its Kol level equals a plain sum over the same lines.
    void trialBalanceEqualsPlainSums()
    {
        for (const char *level : {"Group", "Total", "Moein"})
            QCOMPARE(
                value(QStringLiteral("SELECT sum(DebrisDebtor) - sum(DebrisCreditor) FROM "
                                     "dbo.SP_Acc_AccountPerusal(1, ?, true, '1403/01/01', '1403/12/30')"),
                      {QLatin1String(level)})
                    .toDouble(),
                0.0);
        const QString plain = value(QStringLiteral(
            "SELECT string_agg(code || ':' || bal::float8, ',' ORDER BY code) FROM (SELECT t.CodeTotal AS "
            "code, "
            "sum(d.Debtor - d.Creditor) AS bal FROM Tbl_Acc_DetailDocumentAccounting d JOIN "
            "Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo JOIN "
            "Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein JOIN Tbl_Acc_DefineTotal "
            "t ON "
            "t.Company = m.Company AND t.RecNo = m.RefTotal WHERE h.DocumentStateNo > 1 AND "
            "h.CodeDocumentSpecies NOT IN (103, 200) GROUP BY 1) x WHERE bal <> 0"));
        const QString review = value(QStringLiteral("SELECT string_agg(Code || ':' || (DebrisDebtor - "
                                                    "DebrisCreditor)::float8, ',' ORDER BY Code) FROM "
                                                    "dbo.SP_Acc_AccountPerusal(1, 'Total', true, "
                                                    "'1403/01/01', '1403/12/30', p_close_account => true, "
                                                    "p_no_zero => true)"));
        QCOMPARE(review, plain);
    }

    // Picked reference numbers are those of one fiscal year: another year's voucher of the same number counts
    // only when no year is named.
    void pickedVouchersOfOneYear()
    {
        QVERIFY(
            fExecText(
                mainDb(),
                QStringLiteral(
                    "BEGIN; INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                    "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, CodeDocumentSpecies, "
                    "SystemDocument, IssuantID) VALUES (1, 90, '1402/01/01', 2, 2, 1, '1402/05/01', 1, 1, "
                    "0, 1); INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                    "RNMoein, Debtor, Creditor) VALUES (1, 9001, 90, 1, 111, 7, 0), (1, 9002, 90, 2, 112, "
                    "0, 7); UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE RecNo = "
                    "90; COMMIT;"))
                .ok());
        const QString sql = QStringLiteral(
            "SELECT PerusalDebtor::float8 FROM dbo.SP_Acc_AccountPerusal(1, 'Moein', true, '1402/01/01', "
            "'1403/06/31', p_adverts => '{2}' %1) WHERE Code = '1101'");
        QCOMPARE(value(sql.arg(QString())), QStringLiteral("57.125"));
        QCOMPARE(value(sql.arg(QStringLiteral(", p_advert_year => '1403/01/01'"))), QStringLiteral("50.125"));
        QVERIFY(fExecText(mainDb(),
                          QStringLiteral("BEGIN; UPDATE Tbl_Acc_HeadDocumentAccounting SET "
                                         "DocumentStateNo = 1 WHERE RecNo = 90; DELETE FROM "
                                         "Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = 90; DELETE "
                                         "FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = 90; COMMIT;"))
                    .ok());
    }

    // The turnover counts the lines the filtered review counts.
    void turnoverFollowsTheLineFilter()
    {
        QVERIFY(run(QStringLiteral("SELECT dbo.SP_Acc_AccountCircuit(1, 'Moein', true, '1403/01/01', "
                                   "'1403/06/31', p_moeins => '{111}', p_des => 'نقد')")));
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(Des || ':' || Debtor::float8, ',' ORDER BY Seq) FROM "
                                 "Tbl_Acc_TempAccountCircuit")),
            QStringLiteral("مانده از قبل:0,واریز نقد:100"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("unknown level") << "SELECT * FROM dbo.SP_Acc_AccountPerusal(1, 'Kol; DROP', true, "
                                          "'1403/01/01', '1403/12/30')";
        QTest::newRow("period without its end")
            << "SELECT * FROM dbo.SP_Acc_AccountPerusal(1, 'Moein', true, "
               "'1403/01/01')";
    }
    void refusals()
    {
        QFETCH(QString, call);
        QVERIFY(!fExecParams(mainDb(), call, {}).ok());
    }
};

QTEST_MAIN(TestAccountPerusal)
#include "tst_accountperusal.moc"
