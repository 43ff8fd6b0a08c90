#include "TestDatabase.h"
#include "VoucherSamples.h"
#include "data/Unit_Localize.h"
#include "vouchers/Unit_Acc_SortDocument.h"

// Renumbering of a fiscal year: the numbers it gives, the references of other modules it carries along, and
// what holds it up.
namespace {
using namespace VoucherTest;

struct Sample
{
    QString date;
    int state;
    int species;
};
} // namespace
Q_DECLARE_METATYPE(QList<Sample>)

class tst_SortDocument : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    QString numbers(const QString &column)
    {
        return value(QStringLiteral("SELECT string_agg(%1::text, ',' ORDER BY RecNo) FROM "
                                    "Tbl_Acc_HeadDocumentAccounting WHERE FiscalYear = ?")
                         .arg(column),
                     {Year});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear() && fSampleMoein());
        QVERIFY(fSetUpPriorYear());
        // A module's table that keeps reference numbers, as later modules register theirs.
        QVERIFY(fExecText(mainDb(),
                          QStringLiteral("CREATE TABLE public.Tst_References (Company smallint, FiscalYear "
                                         "varchar(10), AdvertNo integer, "
                                         "Voucher integer); INSERT INTO Acc.Tbl_AdvertNoReferences VALUES "
                                         "('public', 'tst_references', 'company', 'fiscalyear', 'advertno')"))
                    .ok());
        Session.UiLanguageNo = 0;
        dm = fSessionWithRights({459});
        QVERIFY(dm);
    }
    void cleanupTestCase()
    {
        dm.reset();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        QVERIFY(
            run(QStringLiteral("TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
                               "public.Tst_References")));
    }

    void numbersFollowTheVouchersAndReferencesFollowTheirNumbers()
    {
        const int late = fSampleVoucher(QStringLiteral("1403/03/01"));
        const int gone = fSampleVoucher(QStringLiteral("1403/02/01"), 1);
        const int middle = fSampleVoucher(QStringLiteral("1403/02/01"));
        const int checked = fSampleVoucher(QStringLiteral("1403/01/10"), 3);
        const int other = fSampleVoucher(QStringLiteral("1402/05/01"), 2, 100, QStringLiteral("7"),
                                         QStringLiteral("1402/01/01"));
        QVERIFY(late && gone && middle && checked && other);
        QVERIFY(
            run(QStringLiteral("DELETE FROM Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = ?"), {gone}));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = ?"), {gone}));
        QCOMPARE(numbers(QStringLiteral("AdvertNo")), QStringLiteral("1,3,4"));
        QVERIFY(run(
            QStringLiteral("INSERT INTO public.Tst_References SELECT Company, FiscalYear, AdvertNo, RecNo "
                           "FROM Tbl_Acc_HeadDocumentAccounting, generate_series(1, 2)")));

        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(SortDocument());
        QCOMPARE(fShownMessages().last(), fMessageText(40));

        // By date (the checked voucher too); references keep their order and close the gap.
        QCOMPARE(numbers(QStringLiteral("DocumentNo")), QStringLiteral("3,2,1"));
        QCOMPARE(numbers(QStringLiteral("AdvertNo")), QStringLiteral("1,2,3"));
        QCOMPARE(
            value(QStringLiteral("SELECT count(*) FILTER (WHERE h.RecNo = r.Voucher) || '/' || count(*) "
                                 "FROM public.Tst_References r LEFT JOIN Tbl_Acc_HeadDocumentAccounting h "
                                 "ON h.Company = r.Company AND h.FiscalYear = r.FiscalYear "
                                 "AND h.AdvertNo = r.AdvertNo")),
            QStringLiteral("8/8"));
    }

    void whatHoldsItUp_data()
    {
        QTest::addColumn<QList<Sample>>("vouchers");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("message");
        const Sample checked{"1403/02/01", 3, 100};
        QTest::newRow("no checked voucher") << QList<Sample>{{"1403/02/01", 1, 100}} << QString() << 40;
        QTest::newRow("a note on the last checked date")
            << QList<Sample>{checked, {"1403/02/01", 1, 100}} << QString() << 44;
        QTest::newRow("a temporary voucher before it")
            << QList<Sample>{{"1403/01/15", 2, 100}, checked} << QString() << 45;
        QTest::newRow("a final voucher after it counts")
            << QList<Sample>{{"1403/01/15", 2, 100}, {"1403/04/01", 4, 100}} << QString() << 45;
        QTest::newRow("up to a date, later checked vouchers do not count")
            << QList<Sample>{{"1403/01/10", 3, 100}, {"1403/01/15", 2, 100}, {"1403/04/01", 3, 100}}
            << "1403/02/01" << 40;
        QTest::newRow("classification corrections do not hold it up")
            << QList<Sample>{{"1403/01/15", 1, 200}, checked} << QString() << 40;
    }
    void whatHoldsItUp()
    {
        QFETCH(QList<Sample>, vouchers);
        QFETCH(QString, date);
        QFETCH(int, message);
        for (const Sample &s : vouchers)
            QVERIFY(fSampleVoucher(s.date, s.state, s.species));
        const QString before = numbers(QStringLiteral("DocumentNo"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QCOMPARE(SortDocument(date), message == 40);
        const QString shown = fShownMessages().last();
        QVERIFY2(shown.startsWith(fMessageText(message)), qPrintable(shown));
        if (message == 44)
            QVERIFY2(shown.contains(fMessageText(41) + QStringLiteral(": 2")), qPrintable(shown));
        if (message != 40) QCOMPARE(numbers(QStringLiteral("DocumentNo")), before);
    }

    // A save in progress on another connection shares the renumbering lock: renumbering waits for nothing
    // and changes nothing.
    void aSaveInProgressHoldsItOff()
    {
        QVERIFY(fSampleVoucher(QStringLiteral("1403/02/01")));
        const ConnectionTarget target = fConnectionTarget(Connection::Tunnel);
        QCOMPARE(fOpenConnection(QStringLiteral("Saver"), target), QString());
        {
            const QSqlDatabase saver = QSqlDatabase::database(QStringLiteral("Saver"), false);
            QVERIFY(
                fExecText(saver, QStringLiteral("BEGIN; SELECT dbo.Fun_Acc_ShareRenumberingLock(1)")).ok());
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            QVERIFY(!SortDocument());
            QCOMPARE(fShownMessages().last(), fMessageText(39));
            QVERIFY(fExecText(saver, QStringLiteral("ROLLBACK")).ok());
        }
        pRemoveConnection(QStringLiteral("Saver"));
    }

    void declinedOrWithoutTheRight()
    {
        const int voucher = fSampleVoucher(QStringLiteral("1403/02/01"));
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentNo = 5 WHERE RecNo = ?"),
                {voucher}));
        bool declined = false;
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(!SortDocument({}, &declined));
        QVERIFY(declined);
        QVERIFY(fGrantOnly({}));
        QVERIFY(dm->CADO_DefineAccessUser());
        QVERIFY(!SortDocument({}, &declined));
        QVERIFY(!declined);
        QVERIFY(fGrantOnly({459}));
        QVERIFY(dm->CADO_DefineAccessUser());
        QCOMPARE(numbers(QStringLiteral("DocumentNo")), QStringLiteral("5"));
    }
};

QTEST_MAIN(tst_SortDocument)
#include "tst_sortdocument.moc"
