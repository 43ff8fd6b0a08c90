#include "XlsxCheck.h"
#include "bank/Unit_Fee_BankFormats.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QList<BankLine> Lines{
    {QStringLiteral("1234567890123"), QStringLiteral("علی یکم"), QStringLiteral("علی"), QStringLiteral("یکم"),
     QStringLiteral("0012345679"), 9000010},
    {QStringLiteral("12345"), QStringLiteral("رضا دوم"), QStringLiteral("رضا"), QStringLiteral("دوم"),
     QStringLiteral("0023456781"), 350},
    {QStringLiteral("IR820540102680020817909002"), QStringLiteral("سارا سوم"), QStringLiteral("سارا"),
     QStringLiteral("سوم"), QStringLiteral("0034567892"), 1200000}};
const BankInputs Inputs{QStringLiteral("12"),         QStringLiteral("345"),     QStringLiteral("100"),
                        QStringLiteral("1403/07/15"), QStringLiteral("1234567"), QStringLiteral("88")};
constexpr qint64 Sum = 9000010 + 350 + 1200000;
} // namespace

// Each bank format's records: the header and record lengths of the format, the header's sum and count
// those of the records, the fields in place, CR LF after every line but format 2's last; the Parsian
// workbook as a spreadsheet program reads it.
class tst_BankFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formats_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("headers");
        QTest::addColumn<int>("headerLength"); // 0: free length
        QTest::addColumn<int>("recordLength");
        QTest::addColumn<QString>("first");  // the first record
        QTest::addColumn<QString>("header"); // the first header line, when it has a free length
        QTest::newRow("0 Melli Siba")
            << 0 << 1 << 48 << 48 << QStringLiteral("000011234567890123000000009000010000000000000000")
            << QString();
        QTest::newRow("1 Mellat current")
            << 1 << 0 << 0 << 33 << QStringLiteral("123456746030715000000000090000102") << QString();
        QTest::newRow("2 Mellat Jam")
            << 2 << 1 << 25 << 25 << QStringLiteral("1234567890000000009000010") << QString();
        QTest::newRow("3 Mellat short term")
            << 3 << 0 << 0 << 33 << QStringLiteral("123456704030715000000000090000102") << QString();
        QTest::newRow("4 Mellat card")
            << 4 << 1 << 36 << 37 << QStringLiteral("00001 0001234567890123 000009000010 0") << QString();
        QTest::newRow("5 Tejarat") << 5 << 1 << 23 << 23 << QStringLiteral("12345678900000009000010")
                                   << QString();
        QTest::newRow("6 Saderat Sepehr")
            << 6 << 1 << 48 << 48 << QStringLiteral("000011234567890123000000009000010000000000000000")
            << QString();
        QTest::newRow("8 Sepah") << 8 << 0 << 0 << 25 << QStringLiteral("12345678901230009000010+1")
                                 << QString();
        QTest::newRow("9 Refah card")
            << 9 << 0 << 0 << 25 << QStringLiteral("3123456789000000009000010") << QString();
        QTest::newRow("10 Refah savings")
            << 10 << 0 << 0 << 25 << QStringLiteral("2123456789000000009000010") << QString();
        QTest::newRow("11 Refah current")
            << 11 << 0 << 0 << 25 << QStringLiteral("1123456789000000009000010") << QString();
        QTest::newRow("12 Pasargad") << 12 << 0 << 0 << 25 << QStringLiteral("d123456789000000009000010")
                                     << QString();
        QTest::newRow("13 EN Bank") << 13 << 1 << 0 << 0 << QStringLiteral("1234567890123-9000010")
                                    << QStringLiteral("N-3-1234567-88-10200360");
        QTest::newRow("14 Tejarat new")
            << 14 << 1 << 29 << 29 << QStringLiteral("12345678900000009000010") + QStringLiteral("1403/07/15")
            << QString();
        QTest::newRow("15 Saderat") << 15 << 1 << 0 << 29 << QStringLiteral("1234567890123,000000009000010")
                                    << QStringLiteral("1234567,00003,00000000000010200360");
        QTest::newRow("16 Saman") << 16 << 1 << 0 << 0 << QStringLiteral("1234567890123 9000010")
                                  << QStringLiteral("N 3 1234567 10200360");
        QTest::newRow("17 Shahr") << 17 << 2 << 0 << 0 << QStringLiteral("1234567890123,9000010,C,")
                                  << QStringLiteral("1,3,10200360");
        QTest::newRow("18 Melli new")
            << 18 << 1 << 48 << 48 << QStringLiteral("000011234567890123000000009000010000000000000000")
            << QString();
        QTest::newRow("19 Post Bank")
            << 19 << 0 << 0 << 0 << QStringLiteral("1234567890123-9000010") << QString();
        QTest::newRow("20 EN Bank new") << 20 << 1 << 0 << 0 << QStringLiteral("1234567890123 9000010")
                                        << QStringLiteral("N 3 1234567 88 10200360");
        QTest::newRow("21 Tejarat Sheba")
            << 21 << 1 << 29 << 45
            << QStringLiteral("00000000000001234567890123") + QStringLiteral("00000090000101403/07/15")
            << QString();
    }

    void formats()
    {
        QFETCH(int, format);
        QFETCH(int, headers);
        QFETCH(int, headerLength);
        QFETCH(int, recordLength);
        QFETCH(QString, first);
        QFETCH(QString, header);
        // Tejarat's date is six digits as typed.
        BankInputs inputs = Inputs;
        if (format == 14 || format == 21) inputs.Date = QStringLiteral("030715");
        if (format == 14 || format == 21)
            first.replace(QStringLiteral("1403/07/15"), QStringLiteral("030715"));
        const BankFile file = fBankFile(format, Lines, inputs);
        QCOMPARE(file.Records.size(), headers + Lines.size());
        QCOMPARE(file.Records.at(headers), first);
        for (int i = headers; i < file.Records.size(); ++i)
            if (recordLength > 0) QCOMPARE(file.Records.at(i).size(), recordLength);
        if (headers > 0 && headerLength > 0) QCOMPARE(file.Records.at(0).size(), headerLength);
        if (!header.isEmpty()) QCOMPARE(file.Records.at(0), header);
        // The header's sum and count are the records'.
        const QString sum = QString::number(Sum);
        if (headers > 0 && format != 5) {
            QVERIFY2(file.Records.at(0).contains(sum.rightJustified(13, u'0').right(sum.size())),
                     qPrintable(file.Records.at(0)));
        }
        if (format == 0 || format == 6 || format == 18)
            QCOMPARE(file.Records.at(0).mid(format == 18 ? 22 : 18, 20),
                     sum.rightJustified(15, u'0') + QStringLiteral("00003"));
        const QByteArray bytes = fBankFileBytes(file);
        QCOMPARE(bytes.count("\r\n"), format == 2 ? file.Records.size() - 1 : file.Records.size());
        QVERIFY(!fBankFileDescription(format).isEmpty());
    }

    // No lines: the header still goes out with count 0; Tejarat's line of blanks alone.
    void empty()
    {
        QCOMPARE(fBankFile(0, {}, Inputs).Records,
                 QStringList{QStringLiteral("001203450100") + QStringLiteral("030715") + QString(20, u'0') +
                             QString(10, u'0')});
        QCOMPARE(fBankFile(5, {}, Inputs).Records, QStringList{QString(23, u' ')});
        QVERIFY(fBankFile(5, {}, Inputs).Shown.isEmpty());
        QVERIFY(fBankFile(8, {}, Inputs).Records.isEmpty());
    }

    void names()
    {
        QCOMPARE(fBankFormatNames().size(), 22);
        QCOMPARE(fBankFileName(0, Inputs), QStringLiteral("34512.07"));
        QCOMPARE(fBankFileName(18, Inputs), QStringLiteral("34512.100"));
        QCOMPARE(fBankFileName(2, Inputs), QStringLiteral("FL030715.PAY"));
        QCOMPARE(fBankFileName(6, Inputs), QStringLiteral("12100.001"));
    }

    void workbook()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("parsian.xlsx"));
        QString error;
        QVERIFY2(fWriteBankWorkbook(path, Lines, error), qPrintable(error));
        const QJsonObject cells = XlsxCheck::fReadBack(path)[QStringLiteral("sheets")]
                                      .toArray()
                                      .at(0)[QStringLiteral("cells")]
                                      .toObject();
        QCOMPARE(cells[QStringLiteral("A3")][QStringLiteral("v")].toDouble(), 3.0);
        QCOMPARE(cells[QStringLiteral("B1")][QStringLiteral("v")].toString(), QStringLiteral("علی"));
        QCOMPARE(cells[QStringLiteral("C2")][QStringLiteral("v")].toString(), QStringLiteral("دوم"));
        QCOMPARE(cells[QStringLiteral("D3")][QStringLiteral("v")].toString(),
                 QStringLiteral("IR820540102680020817909002"));
        QCOMPARE(cells[QStringLiteral("E1")][QStringLiteral("v")].toDouble(), 9000010.0);
        QVERIFY(!cells.contains(QStringLiteral("A4")));
    }
};

QTEST_GUILESS_MAIN(tst_BankFormats)
#include "tst_bankformats.moc"
