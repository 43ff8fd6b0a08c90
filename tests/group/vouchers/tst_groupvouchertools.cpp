#include "../reports/GroupReviewFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_AttachFile.h"
#include "vouchers/Unit_Acc_DocumentData.h"
#include "vouchers/Unit_Arm_DocumentData.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
constexpr int Accountant = 3; // company 1: the exports' right and the vouchers' attachments
constexpr int Reader = 5;     // company 1: no right
} // namespace

// The group voucher window's tools that change no voucher, as the head's accountant: the export of every
// voucher line of the year in the head's chart (members' lines through their links, a line without one
// listed and marked, hidden vouchers left out, right 30 on the server), the list's filter over the group's
// headers and lines, and the attachments of a member's voucher kept apart from the head's of the same key.
class tst_GroupVoucherTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ScriptedResponder::start();
        TestDatabase::pCreate();
        QVERIFY(fRun(GroupReviewFixture::Fixture));
        pAddUser(Accountant, QStringLiteral("حسابدار"), GroupLedgerFixture::Password, {30, 11018});
        pAddUser(Reader, QStringLiteral("بیننده"), GroupLedgerFixture::Password, {});
        QVERIFY(GroupReviewFixture::fYear(Accountant));
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void everyVoucherRow()
    {
        GroupLedgerFixture::pAs(Reader);
        DataSet rows;
        QVERIFY_THROWS_EXCEPTION(SqlError, pOpenArmAllDocumentRows(rows));
        GroupLedgerFixture::pAs(Accountant);
        pOpenArmAllDocumentRows(rows);
        QStringList shown;
        for (int row = 0; row < rows.recordCount(); ++row)
            shown << rows.valueAt(row, QStringLiteral("DocumentNo")).toString() + u':' +
                         rows.valueAt(row, QStringLiteral("Company")).toString() + u':' +
                         rows.valueAt(row, QStringLiteral("CodeMoein")).toString() + u':' +
                         rows.valueAt(row, QStringLiteral("CodeCostCenter")).toString() + u':' +
                         rows.valueAt(row, QStringLiteral("Linked")).toString();
        // The note is listed with its state; user 99's voucher 5 and company 4's are not.
        QCOMPARE(shown, QStringList({"1:1:1101::true", "1:1:1102::true", "2:2:1101:01:true", "2:2:1103::true",
                                     "3:3:1101::true", "3:3:1102::false", "4:1:1101::true", "4:1:1102::true",
                                     "6:1:1103::true", "6:1:1102::true"}));
        QVERIFY(rows.valueAt(5, QStringLiteral("NameMoein"))
                    .toString()
                    .startsWith(QStringLiteral("بدون پیوند کدینگ استاندارد")));
        QCOMPARE(rows.valueAt(2, QStringLiteral("NameMoein")).toString(), QStringLiteral("معین 10 شرکت 1"));
    }

    // The filter's conditions as the window adds them to its list of the group's headers.
    void filter_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("a line's debit") << "Debtor" << QVariant(QStringLiteral("400")) << "2";
        QTest::newRow("a range of numbers") << "DocumentNo" << QVariant(QVariantList{2, 4}) << "2 3 4";
        QTest::newRow("a state") << "DocumentStateNo" << QVariant(QStringLiteral("4")) << "6";
        QTest::newRow("none") << "Creditor" << QVariant(QStringLiteral("123")) << "";
    }
    void filter()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, numbers);
        GroupLedgerFixture::pAs(Accountant);
        QVariantList values;
        const QString terms =
            fVoucherFilterSql({{column, value}}, QStringLiteral("Tbl_Arm_DetailDocumentAccounting"), values);
        QString shown;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(h.DocumentNo::text, ' ' ORDER BY h.DocumentNo) FROM "
                                    "View_Arm_HeadDocumentAccounting h WHERE h.Company IN (1, 2, 3)") +
                         terms,
                     values, &shown),
                 QString());
        QCOMPARE(shown, numbers);
    }

    void attachments()
    {
        GroupLedgerFixture::pAs(Accountant);
        QCOMPARE(fConnectAs(1, Accountant, GroupLedgerFixture::Password, Connection::AttachLog), QString());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("receipt.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 test");
        file.close();
        ScriptedResponder::clear();
        {
            TForm_Main_AttachFile member;
            member.pManagerForm(QStringLiteral("Acc"), QStringLiteral("Tbl_Arm_AttachFileDocument"),
                                QStringLiteral("RefDocument"), 1, 2);
            QVERIFY2(member.pStoreFile(1, path), qPrintable(ScriptedResponder::shownSummaries().join(u'|')));
        }
        TForm_Main_AttachFile head;
        head.pManagerForm(QStringLiteral("Acc"), QStringLiteral("Tbl_Arm_AttachFileDocument"),
                          QStringLiteral("RefDocument"), 1, 1);
        QCOMPARE(head.fLineRecNo(1), 0);
        TForm_Main_AttachFile again;
        again.pManagerForm(QStringLiteral("Acc"), QStringLiteral("Tbl_Arm_AttachFileDocument"),
                           QStringLiteral("RefDocument"), 1, 2);
        QVERIFY(again.fLineRecNo(1) != 0);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Acc.Tbl_AttachFileDocument")),
                 QStringLiteral("0"));
        // A user without the vouchers' rights neither sees the member voucher's file nor adds one.
        GroupLedgerFixture::pAs(Reader);
        QCOMPARE(fConnectAs(1, Reader, GroupLedgerFixture::Password, Connection::AttachLog), QString());
        TForm_Main_AttachFile denied;
        denied.pManagerForm(QStringLiteral("Acc"), QStringLiteral("Tbl_Arm_AttachFileDocument"),
                            QStringLiteral("RefDocument"), 1, 2);
        QCOMPARE(denied.fLineRecNo(1), 0);
        QVERIFY(!denied.pStoreFile(1, path));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Acc.Tbl_Arm_AttachFileDocument")),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_GroupVoucherTools)
#include "tst_groupvouchertools.moc"
