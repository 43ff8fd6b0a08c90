#include "TestDatabase.h"
#include "VoucherSamples.h"

// What the database holds a direct writer of vouchers to beyond the voucher form's buttons: a voucher
// another module posted changes only through the posting interface; and the line view with its names.
namespace {
using namespace VoucherTest;
const QString DeleteVoucher =
    QStringLiteral("BEGIN; DELETE FROM Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = %1; "
                   "DELETE FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = %1; COMMIT");
} // namespace

class tst_VoucherGuards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear() && fSampleMoein());
        // The warehouse's posting code, as its patch will add it.
        QVERIFY(run(QStringLiteral("SELECT Acc.SP_DefinePostingModule(112, 5, 'انبار', 9112, 0, 'صدور سند')")));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        QVERIFY(
            run(QStringLiteral("TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
                               "Tbl_Acc_AccountingDocumentIssueTemp")));
    }

    void directWriters_data()
    {
        QTest::addColumn<int>("buildId");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("taken");
        const QString resave =
            QStringLiteral("SELECT * FROM dbo.SP_Acc_SaveDocument(1, 1, %1, '1403/01/01', 2, 0, "
                           "'1403/02/01', 1, 100, 0, 0, 'شرح دیگر')");
        QTest::newRow("own voucher deleted") << 2 << DeleteVoucher << true;
        QTest::newRow("imported voucher deleted") << 9 << DeleteVoucher << true;
        QTest::newRow("posted voucher deleted") << 5 << DeleteVoucher << false;
        QTest::newRow("own voucher saved again") << 2 << resave << true;
        QTest::newRow("posted voucher saved again") << 6 << resave << false;
        QTest::newRow("posted voucher's line changed")
            << 1 << "UPDATE Tbl_Acc_DetailDocumentAccounting SET Des = 'x' WHERE RefRecNo = %1" << false;
        QTest::newRow("posted voucher redated")
            << 3 << "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentDate = '1403/02/02' WHERE RecNo = %1"
            << false;
        QTest::newRow("posted voucher checked") << 5
                                                << "UPDATE Tbl_Acc_HeadDocumentAccounting SET "
                                                   "DocumentStateNo = 3, SeconderID = 1 WHERE RecNo = %1"
                                                << true;
        QTest::newRow("posted voucher moved within its day")
            << 5 << "UPDATE Tbl_Acc_HeadDocumentAccounting SET DaysNo = 7 WHERE RecNo = %1" << true;
        QTest::newRow("posted voucher taken back by its module")
            << 5
            << "SELECT * FROM Acc.SP_DeleteDocumentAccounting(1, 1, (SELECT AdvertNo FROM "
               "Tbl_Acc_HeadDocumentAccounting WHERE RecNo = %1), '1403/01/01', 5)"
            << true;
        QTest::newRow("posting switched on by a setting")
            << 5
            << QString(DeleteVoucher)
                   .replace(QStringLiteral("BEGIN;"),
                            QStringLiteral("BEGIN; SET LOCAL tarvanel.posting = 'on';"))
            << false;
    }
    void directWriters()
    {
        QFETCH(int, buildId);
        QFETCH(QString, statement);
        QFETCH(bool, taken);
        const int voucher = fSampleVoucher(QStringLiteral("1403/02/01"));
        QVERIFY(voucher);
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET BuildID = ? WHERE RecNo = ?"),
                    {buildId, voucher}));
        const PgResult r = fExecText(mainDb(), statement.arg(voucher));
        if (!r.ok()) fExecText(mainDb(), QStringLiteral("ROLLBACK"));
        QVERIFY2(r.ok() == taken, qPrintable(r.error()));
        if (!taken)
            QCOMPARE(value(QStringLiteral(
                         "SELECT DocumentDate || '/' || count(d.*) || '/' || min(d.Des) "
                         "FROM Tbl_Acc_HeadDocumentAccounting h JOIN Tbl_Acc_DetailDocumentAccounting d "
                         "ON d.RefRecNo = h.RecNo GROUP BY h.DocumentDate")),
                     QStringLiteral("1403/02/01/2/بدهکار"));
    }

    void linesWithTheirNames()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) "
                                   "VALUES (1, 501, '9001', 'سایر اشخاص')")));
        const int voucher = fSampleVoucher(QStringLiteral("1403/02/01"), 1);
        QVERIFY(fSampleVoucher(QStringLiteral("1403/02/03"), 1));
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET RNOther = 501, Des = 'یافتنی' "
                               "WHERE RefRecNo = ? AND Row = 2"),
                {voucher}));
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(RecNo || ':' || Row || ':' || NameMoein || ':' || "
                                 "coalesce(NameFormal, '-'), ',' ORDER BY Row) FROM Acc.View_AllDocument "
                                 "WHERE Company = 1 AND FiscalYear = ? AND Des LIKE ?"),
                  {Year, QStringLiteral("%یافتنی%")}),
            QStringLiteral("%1:2:صندوق:سایر اشخاص").arg(voucher));
    }
};

QTEST_MAIN(tst_VoucherGuards)
#include "tst_voucherguards.moc"
