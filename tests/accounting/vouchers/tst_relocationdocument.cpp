#include "TestDatabase.h"
#include "VoucherSamples.h"
#include "vouchers/Unit_Acc_RelocationDocument.h"

#include <QAction>

// Exchanging the daily numbers of two neighbouring vouchers of a day.
using namespace VoucherTest;

class tst_RelocationDocument : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear() && fSampleMoein());
        dm = fSessionWithRights({});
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
            run(QStringLiteral("TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting")));
    }

    void moves_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("checkedMeanwhile"); // row of the list checked after it was read; 0 none
        QTest::addColumn<QString>("days");         // DaysNo by RecNo afterwards
        QTest::addColumn<int>("rowAfter");
        QTest::addColumn<QString>("message");
        const QStringList oneDay{"1403/02/01", "1403/02/01", "1403/02/01"};
        QTest::newRow("down") << oneDay << 1 << 1 << 0 << "2,1,3" << 2 << "";
        QTest::newRow("up") << oneDay << 3 << -1 << 0 << "1,3,2" << 2 << "";
        QTest::newRow("first row up") << oneDay << 1 << -1 << 0 << "1,2,3" << 1 << "";
        QTest::newRow("another date")
            << QStringList{"1403/02/01", "1403/02/02"} << 1 << 1 << 0 << "1,1" << 1
            << "تاریخ سند مبدا \"1403/02/01\" و تاریخ سند مقصد \"1403/02/02\" می باشد.";
        QTest::newRow("target checked meanwhile")
            << oneDay << 1 << 1 << 2 << "1,2,3" << 1 << "شماره سند مقصد نامعتبر می باشد.";
        QTest::newRow("source checked meanwhile")
            << oneDay << 2 << 1 << 2 << "1,2,3" << 2 << "شماره سند مبدا نامعتبر می باشد.";
    }
    void moves()
    {
        QFETCH(QStringList, dates);
        QFETCH(int, row);
        QFETCH(int, step);
        QFETCH(int, checkedMeanwhile);
        QFETCH(QString, days);
        QFETCH(int, rowAfter);
        QFETCH(QString, message);
        QList<int> vouchers;
        for (const QString &date : dates)
            vouchers << fSampleVoucher(date);
        TForm_Acc_RelocationDocument form;
        QCOMPARE(form.ADO_ListHead.recordCount(), dates.size());
        if (checkedMeanwhile)
            QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3, "
                                       "SeconderID = 1 WHERE RecNo = ?"),
                        {vouchers.at(checkedMeanwhile - 1)}));
        form.ADO_ListHead.setRecNo(row);
        (step < 0 ? form.AclUp : form.AclDown)->trigger();
        QCOMPARE(fShownMessages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(value(QStringLiteral("SELECT string_agg(DaysNo::text, ',' ORDER BY RecNo) "
                                      "FROM Tbl_Acc_HeadDocumentAccounting")),
                 days);
        QCOMPARE(form.ADO_ListHead.recNo(), rowAfter);
        // The list shows the numbers as they are now, in its own order (that of the keys here).
        QStringList listed;
        for (int i = 0; i < form.ADO_ListHead.recordCount(); ++i)
            listed << form.ADO_ListHead.valueAt(i, QStringLiteral("DaysNo")).toString();
        QCOMPARE(listed.join(u','), days);
    }
};

QTEST_MAIN(tst_RelocationDocument)
#include "tst_relocationdocument.moc"
