#include "FormMessages.h"
#include "TestDatabase.h"
#include "VoucherSamples.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "text/Unit_Numbers.h"
#include "vouchers/Unit_Acc_DebrisLine.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>

// The running totals of a turnover report, against the server's own running sums over the same rows.
using namespace VoucherTest;

class tst_DebrisLine : public QObject
{
    Q_OBJECT

    const QString report =
        QStringLiteral("SELECT d.RefRecNo, d.Row, d.Debtor, d.Creditor, d.VDebtor, d.VCreditor "
                       "FROM Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = ? "
                       "ORDER BY d.RefRecNo, d.Row");

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear() && fSampleMoein());
        const int first = fSampleVoucher(QStringLiteral("1403/02/01"), 1, 100, QStringLiteral("1000.25"));
        QVERIFY(first && fSampleVoucher(QStringLiteral("1403/02/02"), 1, 100, QStringLiteral("333.3333")));
        // A credit first, so that the balance is a credit on the first line; currency amounts too.
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                           "Creditor, VCreditor) VALUES (1, 90001, ?, 0, 50.5, 5)"),
            {first}));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET VDebtor = Debtor / 10, "
                                   "VCreditor = VCreditor + Creditor / 10")));
        Session.CompanyCode = 1;
        ScriptedResponder::start();
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void runningTotals_data()
    {
        QTest::addColumn<bool>("currency");
        QTest::newRow("rials") << false;
        QTest::newRow("currency") << true;
    }
    void runningTotals()
    {
        QFETCH(bool, currency);
        const QString debit = currency ? QStringLiteral("VDebtor") : QStringLiteral("Debtor");
        const QString credit = currency ? QStringLiteral("VCreditor") : QStringLiteral("Creditor");
        QStringList expected;
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT (sum(%1) OVER w)::text, (sum(%2) OVER w)::text "
                                                "FROM Tbl_Acc_DetailDocumentAccounting WHERE Company = 1 "
                                                "WINDOW w AS (ORDER BY RefRecNo, Row) ORDER BY RefRecNo, Row")
                                     .arg(debit, credit));
        while (q.next())
            expected << fStrToMoney(q.value(0).toString()).toString() + QLatin1Char('/') +
                            fStrToMoney(q.value(1).toString()).toString();
        QCOMPARE(expected.size(), 5);

        DataSet lines;
        lines.setSql(report, {1});
        lines.open();
        QCheckBox box;
        box.setChecked(true);
        QPointer<TForm_Acc_DebrisLine> form = fShowDebrisLine(&lines, currency, &box);
        QStringList shown;
        for (int recNo = 1; recNo <= lines.recordCount(); ++recNo) {
            lines.setRecNo(recNo);
            shown << form->vDebtor.toString() + QLatin1Char('/') + form->vCreditor.toString();
            // The first line is a credit (red), the next ones debits (blue).
            QCOMPARE(form->Edit_Remain->styleSheet().contains(QStringLiteral("blue")),
                     form->vDebtor >= form->vCreditor);
            QCOMPARE(form->Edit_Debtor->text(), fFormatNumber(form->vDebtor));
        }
        QCOMPARE(shown, expected);
        box.setChecked(false);
        QVERIFY(!form || !form->isVisible());
    }

    void closingUnticksTheReport()
    {
        DataSet lines;
        lines.setSql(report, {1});
        lines.open();
        QCheckBox box;
        box.setChecked(true);
        TForm_Acc_DebrisLine *form = fShowDebrisLine(&lines, false, &box);
        QCOMPARE(fShowDebrisLine(&lines, false, &box), form);
        form->close();
        QVERIFY(!box.isChecked());
    }
};

QTEST_MAIN(tst_DebrisLine)
#include "tst_debrisline.moc"
