#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "shop/Unit_Store_Settings.h"

#include <QTest>

using namespace UserRoles;

// The shop settings as the windows read them, and the weighed-goods barcode of their layout.
class tst_StoreSettings : public QObject
{
    Q_OBJECT

    static StoreSettings layout(int start, int item, int whole, int decimals, int check)
    {
        StoreSettings s;
        s.Barcode_Total_Len = 13;
        s.Barcode_Start_Len = start;
        s.Barcode_Standard_Len = item;
        s.Barcode_Integer_Weight_Len = whole;
        s.Barcode_Decimal_Weight_Len = decimals;
        s.Barcode_Control_Len = check;
        return s;
    }

private Q_SLOTS:
    void initTestCase() { TestDatabase::pCreate(); }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    // A company without a row reads as every setting 0 or empty, and so recognises no weighed barcode; the
    // row once written is read as stored.
    void readFromTheServer()
    {
        const StoreSettings none = StoreSettings::fRead(1);
        QCOMPARE(none.Barcode_Start_Len, 0);
        QCOMPARE(none.AutoSendInformationToExr, false);
        QCOMPARE(none.CustomItems[2].Index, 0);
        QVERIFY(!fWeighedBarcode(none, QStringLiteral("2012345012504")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_Store_Setting (Company, Barcode_Start_Len, Barcode_Standard_Len,"
            " Barcode_Integer_Weight_Len, Barcode_Decimal_Weight_Len, Barcode_Control_Len, "
            "AutoSendInformationToExr,"
            " FilterObjectsAfterChangeCellar, CustomItem3_Index, CustomItem3_Caption, InsertRecordBarcode)"
            " VALUES (1, 2, 5, 2, 3, 1, 1, 1, 4, 'گروه', '999')")));
        const StoreSettings s = StoreSettings::fRead(1);
        QCOMPARE(s.AutoSendInformationToExr, true);
        QCOMPARE(s.FilterObjectsAfterChangeCellar, true);
        QCOMPARE(s.CustomItems[2].Index, 4);
        QCOMPARE(s.CustomItems[2].Caption, QStringLiteral("گروه"));
        QCOMPARE(s.InsertRecordBarcode, QStringLiteral("999"));
        const auto read = fWeighedBarcode(s, QStringLiteral("2012345012504"));
        QVERIFY(read);
        QCOMPARE(read->itemBarcode, QStringLiteral("12345"));
        QCOMPARE(read->quantity.toString(), QStringLiteral("1.25"));
    }

    // The layout read from the left: prefix skipped, item code, the weight's whole digits and decimals,
    // the check part ignored; the total length takes no part.
    void weighedBarcodes_data()
    {
        QTest::addColumn<QList<int>>("parts"); // prefix, item, whole, decimals, check
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<QString>("item"); // empty: an ordinary barcode
        QTest::addColumn<QString>("quantity");
        const QList<int> ean{2, 5, 2, 3, 1};
        QTest::newRow("weighed EAN-13") << ean << "2012345012504"
                                        << "12345"
                                        << "1.25";
        QTest::newRow("heavy") << ean << "2100042997508"
                               << "00042"
                               << "99.75";
        QTest::newRow("no weight") << ean << "2012345000000"
                                   << "12345"
                                   << "0";
        QTest::newRow("one digit short") << ean << "201234501250" << QString() << QString();
        QTest::newRow("one digit over") << ean << "20123450125040" << QString() << QString();
        QTest::newRow("weight not digits") << ean << "20123450A2504" << QString() << QString();
        QTest::newRow("no prefix length")
            << QList<int>{0, 7, 2, 3, 1} << "2012345012504" << QString() << QString();
        QTest::newRow("no item length")
            << QList<int>{7, 0, 2, 3, 1} << "2012345012504" << QString() << QString();
        QTest::newRow("whole grams only") << QList<int>{1, 6, 5, 0, 1} << "2123456012505"
                                          << "123456"
                                          << "1250";
        QTest::newRow("decimals only") << QList<int>{2, 5, 0, 5, 1} << "2012345125006"
                                       << "12345"
                                       << "0.125";
        QTest::newRow("no check part") << QList<int>{2, 5, 2, 3, 0} << "201234501250"
                                       << "12345"
                                       << "1.25";
    }
    void weighedBarcodes()
    {
        QFETCH(QList<int>, parts);
        QFETCH(QString, scanned);
        QFETCH(QString, item);
        QFETCH(QString, quantity);
        const auto read = fWeighedBarcode(layout(parts[0], parts[1], parts[2], parts[3], parts[4]), scanned);
        QCOMPARE(bool(read), !item.isEmpty());
        if (!read) return;
        QCOMPARE(read->itemBarcode, item);
        QCOMPARE(read->quantity.toString(), quantity);
    }
};

QTEST_MAIN(tst_StoreSettings)
#include "tst_storesettings.moc"
