#include "TestDatabase.h"
#include "VoucherSamples.h"
#include "vouchers/Unit_Acc_CopyDocument.h"

#include <QAction>
#include <QComboBox>

// Copying a voucher of another fiscal year into the session's year.
using namespace VoucherTest;

class tst_CopyDocument : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    int source = 0;

    QString copies()
    {
        return value(
            QStringLiteral(
                "SELECT string_agg(h.DocumentNo || '|' || h.DocumentDate || '|' || h.DocumentStateNo || '|' "
                "|| "
                "h.CodeDocumentSpecies || '|' || h.BuildID || '|' || coalesce(h.DocumentDes, '') || '|' || "
                "(SELECT string_agg(d.Row || ':' || d.Debtor || ':' || d.Creditor, ',' ORDER BY d.Row) "
                "FROM Tbl_Acc_DetailDocumentAccounting d WHERE d.RefRecNo = h.RecNo), ';') "
                "FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.FiscalYear = ?"),
            {Year});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear() && fSampleMoein());
        QVERIFY(fSetUpPriorYear());
        source = fSampleVoucher(QStringLiteral("1402/06/01"), 4, 105, QStringLiteral("1234.5"),
                                QStringLiteral("1402/01/01"));
        QVERIFY(source);
        dm = fSessionWithRights({455});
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
            run(QStringLiteral(
                    "DELETE FROM Tbl_Acc_DetailDocumentAccounting d USING Tbl_Acc_HeadDocumentAccounting h "
                    "WHERE h.RecNo = d.RefRecNo AND h.FiscalYear = ?"),
                {Year}));
        QVERIFY(
            run(QStringLiteral("DELETE FROM Tbl_Acc_HeadDocumentAccounting WHERE FiscalYear = ?"), {Year}));
    }

    void copy_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("sourceYear");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("message");
        const QString lines = QStringLiteral("1:1234.5000:0.0000,2:0.0000:1234.5000");
        QTest::newRow("today inside the year") << "1403/05/10"
                                               << "1402"
                                               << "1|1403/05/10|1|105|2||" + lines << "";
        QTest::newRow("today after the year") << "1404/02/01"
                                              << "1402"
                                              << "1|1403/01/01|1|105|2||" + lines << "";
        QTest::newRow("the same year") << "1403/05/10"
                                       << "1403"
                                       << ""
                                       << "سال مبدا و مقصد يکي مي باشد.";
    }
    void copy()
    {
        QFETCH(QString, today);
        QFETCH(QString, sourceYear);
        QFETCH(QString, copied);
        QFETCH(QString, message);
        Session.TodaySolar = today;
        TForm_Acc_CopyDocument form;
        form.DBLookupComboBox_StartFiscalYear->setCurrentIndex(
            form.DBLookupComboBox_StartFiscalYear->findText(sourceYear));
        form.AclCopy->trigger();
        QCOMPARE(fShownMessages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(copies(), copied);
        if (!copied.isEmpty()) QCOMPARE(form.ADO_EndDocument.value(QStringLiteral("DocumentNo")).toInt(), 1);
    }

    // The save refuses the copy (the year is closed): nothing of it stays.
    void aRefusedCopyLeavesNothing()
    {
        Session.TodaySolar = QStringLiteral("1403/05/10");
        QVERIFY(fSampleVoucher(QStringLiteral("1403/12/29"), 2, 102));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET SystemDocument = 2 "
                                   "WHERE FiscalYear = ?"),
                    {Year}));
        const QString before = copies();
        TForm_Acc_CopyDocument form;
        form.DBLookupComboBox_StartFiscalYear->setCurrentIndex(
            form.DBLookupComboBox_StartFiscalYear->findText(QStringLiteral("1402")));
        form.AclCopy->trigger();
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().detail.contains(QStringLiteral("سند اختتامیه")),
                 qPrintable(shown.first().detail));
        QCOMPARE(copies(), before);
    }
};

QTEST_MAIN(tst_CopyDocument)
#include "tst_copydocument.moc"
