#include "GroupLedgerFixture.h"
#include "TestDatabase.h"
#include "TransferSetCopy.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_TransferFile.h"
#include "vouchers/Unit_Acc_TransferDocument.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
void pCompany(int company)
{
    Session.CompanyCode = company;
    Session.UserCode = 1;
    Session.MainServerName = QStringLiteral("server");
    Session.FiscalYearStart = QStringLiteral("1403/01/01");
    Session.FiscalYearEnd = QStringLiteral("1403/12/30");
}

// The group vouchers of company 4: "state:tot:moeins" in key order.
QString fReceived()
{
    return fValue(
        QStringLiteral("SELECT string_agg(h.DocumentStateNo || ':' || h.Tot::int || ':' || (SELECT "
                       "string_agg(d.RNMoein::text, ',' "
                       "ORDER BY d.Row) FROM Tbl_Arm_DetailDocumentAccounting d WHERE d.Company = 4 AND "
                       "d.RefRecNo = h.RecNo), "
                       "' ' ORDER BY h.RecNo) FROM Tbl_Arm_HeadDocumentAccounting h WHERE h.Company = 4"));
}
} // namespace

// Group-ledger vouchers carried by the transfer files: written from one company's ledger and received into
// another's as notes on the receiver's own accounts, received again as a replacement; a set with a line
// naming a definition it lacks, or with a forged sender, refused whole before anything is written; a set
// that claims to come from the receiving company itself refused by the server.
class tst_GroupTransferFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString folder;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
                         "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master) VALUES"
                         " (1, 'مادر', 0, 1), (2, 'عضو', 1, 0), (3, 'عضو سه', 1, 0), (4, 'دیگر', 0, 1);%1"
                         // The receiver keeps the same codes under other keys.
                         "UPDATE Tbl_Acc_DefineMoein SET RecNo = RecNo + 100 WHERE Company = 4;")
                         .arg(GroupLedgerFixture::Books)));
        QVERIFY(GroupLedgerFixture::fStored(1, 71, 1, QStringLiteral("1403/02/01"), 2));
        QVERIFY(GroupLedgerFixture::fStored(1, 72, 2, QStringLiteral("1403/02/02"), 4));
        folder = dir.filePath(QStringLiteral("set"));
        QVERIFY(QDir().mkpath(folder));
        pCompany(1);
        QStringList log;
        QCOMPARE(fWriteTransferFiles(folder, {71, 72}, &log, TransferLedger::Group), QString());
        QCOMPARE(log, QStringList({QStringLiteral("انتقال سند به شماره عطف 1 و تعداد خطوط 2"),
                                   QStringLiteral("انتقال سند به شماره عطف 2 و تعداد خطوط 2")}));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void receivedAsNotesAndReplaced()
    {
        pCompany(4);
        TransferFiles files;
        QCOMPARE(fReadTransferFiles(folder, files, TransferLedger::Group), QString());
        QVERIFY(!fTransferExists(files, 71));
        TransferOutcome outcome = fReceiveTransfer(files);
        QCOMPARE(outcome.NotTaken, QStringList());
        QCOMPARE(outcome.Vouchers, 2);
        // Notes of the receiver, on its own Moeins, whatever the sender's state (a definitive one among
        // them).
        QCOMPARE(fReceived(), QStringLiteral("1:100:110,111 1:100:110,111"));
        QVERIFY(fTransferExists(files, 71));
        outcome = fReceiveTransfer(files, {71});
        QCOMPARE(outcome.Vouchers, 1);
        QVERIFY(outcome.Log.last().endsWith(QStringLiteral(" ویرایش شد.")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Arm_HeadDocumentAccounting WHERE Company = 4")),
            QStringLiteral("2"));
    }

    void forgedSetsRefusedWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("forged key") << QStringLiteral("key")
                                    << QStringLiteral(
                                           "ساختار فایل انتقال معتبر نیست.\nردیف 2 سند به شماره عطف 2: "
                                           "کلید RNMoein در فایل تعریف نشده است");
        QTest::newRow("forged sender")
            << QStringLiteral("sender") << QStringLiteral("ساختار فایل انتقال معتبر نیست.");
    }
    void forgedSetsRefusedWhole()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        const QString set =
            fChangedTransferSet(folder, dir.filePath(name), TransferLedger::Group, [&](TransferFiles &f) {
                if (name == QLatin1String("key")) {
                    f.Detail.rows.last()[f.Detail.fieldIndex(QStringLiteral("RNMoein"))] = 999;
                } else {
                    f.Head.senderCompany = 3;
                }
            });
        QVERIFY(!set.isEmpty());
        pCompany(4);
        TransferFiles files;
        QCOMPARE(fReadTransferFiles(set, files, TransferLedger::Group), refusal);
        QVERIFY(files.Head.rows.isEmpty());
    }

    // Company 1 receiving its own set: the server refuses every voucher, nothing is written.
    void ownSetRefusedByTheServer()
    {
        pCompany(1);
        TransferFiles files;
        QCOMPARE(fReadTransferFiles(folder, files, TransferLedger::Group), QString());
        const TransferOutcome outcome = fReceiveTransfer(files);
        QCOMPARE(outcome.Vouchers, 0);
        QCOMPARE(outcome.NotTaken.size(), 2);
        QVERIFY2(outcome.NotTaken.first().endsWith(QStringLiteral("فرستنده فایل انتقال معتبر نیست")),
                 qPrintable(outcome.NotTaken.join(u'|')));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Arm_HeadDocumentAccounting WHERE Company = 1")),
            QStringLiteral("2"));
    }
};

QTEST_MAIN(tst_GroupTransferFiles)
#include "tst_grouptransferfiles.moc"
