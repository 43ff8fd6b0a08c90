#include "GroupLedgerFixture.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "text/Unit_Numbers.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

// The group voucher print: the head company's voucher and a member's, the member's lines in the head's
// standard chart where its Moein links there, a line without a link printed and counted all the same, the
// group's own template rendered to PDF.
class tst_GroupVoucherPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        TestDatabase::pCreate();
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master) VALUES"
                " (1, 'مادر', 0, 1), (2, 'عضو دو', 1, 0), (3, 'عضو سه', 1, 0), (4, 'جدا', 0, 0);%1"
                "UPDATE Tbl_Acc_DefineMoein SET RefMasterCompany = 1, RefMasterKey = 10 WHERE Company = 2 "
                "AND RecNo = 10;")
                .arg(GroupLedgerFixture::Books)));
        QVERIFY(GroupLedgerFixture::fStored(1, 81, 1, QStringLiteral("1403/02/01"), 2));
        QVERIFY(GroupLedgerFixture::fStored(2, 82, 2, QStringLiteral("1403/02/02"), 2));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Arm_DetailDocumentAccounting SET Debtor = 2500 WHERE Company = 2 "
                                "AND Debtor > 0; UPDATE Tbl_Arm_DetailDocumentAccounting SET Creditor = 2500 "
                                "WHERE Company = 2 AND Creditor > 0; UPDATE Tbl_Arm_DetailDocumentAccounting "
                                "SET Des = 'ردیف عضو' WHERE Company = 2")));
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pSetRightsLookup({});
        TestDatabase::pDrop();
    }

    // The member's voucher 2: its linked line on the head's Moein 10 ("1101"), its unlinked line on its own
    // Moein 11, both amounts in the voucher's total; the head's own voucher 1 beside it.
    void rowsInTheStandardChart()
    {
        DataSet rows;
        VoucherPrintOptions options;
        options.group = true;
        try {
            QVERIFY(fOpenVoucherPrintRows(rows, Session.FiscalYearStart, {1, 2}, options));
        } catch (const SqlError &e) {
            QFAIL(qPrintable(e.text));
        }
        QStringList shown;
        for (int i = 0; i < rows.recordCount(); ++i)
            shown << rows.valueAt(i, QStringLiteral("DocumentNo")).toString() + u':' +
                         rows.valueAt(i, QStringLiteral("Code2")).toString() + u':' +
                         rows.valueAt(i, QStringLiteral("Detail6")).toString() + u':' +
                         rows.valueAt(i, QStringLiteral("VoucherDebtor")).toString();
        QCOMPARE(shown,
                 QStringList({QStringLiteral("1:1101:100:100"), QStringLiteral("1:1102:100:100"),
                              QStringLiteral("2:1101:2500:2500"), QStringLiteral("2:1102:2500:2500")}));
        QCOMPARE(rows.valueAt(2, QStringLiteral("Name2")).toString(), QStringLiteral("معین 10 شرکت 1"));
    }

    void printsToPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("group.pdf"));
        TForm_Acc_DocumentForPrint form;
        form.pManagerGroup(Session.FiscalYearStart, {2});
        form.RadioButton_Portrait->setChecked(true);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.pConfPrint(1);
        QVERIFY2(ScriptedResponder::shownSummaries().value(0).startsWith(QStringLiteral("PrintDialog")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'|')));
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown :
             {QStringLiteral("سند حسابداری گروه"), QStringLiteral("2,500"), QStringLiteral("11 - 1101"),
              QStringLiteral("ردیف عضو"),
              fNumToWords(QStringLiteral("2500"), QStringLiteral("Rial")).simplified()})
            QVERIFY2(text.contains(fFoldedText(shown).simplified()), qPrintable(shown + u'\n' + text));
    }
};

QTEST_MAIN(tst_GroupVoucherPrint)
#include "tst_groupvoucherprint.moc"
