#include "../operations/OperationTestSupport.h"
#include "bank/Unit_Exr_BankFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <shapefil.h>

namespace {
// A fixed-width line: each text placed at its 1-based position in blanks.
QByteArray fLine(std::initializer_list<std::pair<int, const char *>> parts, int width = 80)
{
    QByteArray line(width, ' ');
    for (const auto &[at, text] : parts)
        line.replace(at - 1, int(qstrlen(text)), text);
    return line;
}

// The lines read, "number date debit credit" each, then the errors.
QString fRead(const ExrStatementFile &file)
{
    QStringList items;
    for (const ExrStatementLine &l : file.lines)
        items << QStringLiteral("%1 %2 %3 %4").arg(l.DocumentNo, l.DocumentDate, l.Debtor, l.Creditor);
    return (items + file.errors).join(QStringLiteral(" | "));
}
} // namespace

// A bank's statement read from the files banks export and from our workbook: every line as the layout
// says, every line that cannot be read reported by its row.
class tst_BankFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("workbook");
        QTest::addColumn<QString>("bank");
        QTest::newRow("short month and day") << "1402/1/5"
                                             << "1402/01/05"
                                             << "1402/01/05";
        QTest::newRow("two-digit year of the 1400s") << "02/01/05"
                                                     << "1402/01/05"
                                                     << "1402/01/05";
        QTest::newRow("two-digit year of the 1300s") << "99/12/29"
                                                     << "1399/12/29"
                                                     << "1399/12/29";
        QTest::newRow("eight digits") << "14020105"
                                      << "1402/01/05"
                                      << "";
        QTest::newRow("six digits") << "020105"
                                    << "1402/01/05"
                                    << "1402/01/05";
        QTest::newRow("thirteenth month") << "1402/13/01"
                                          << ""
                                          << "";
        QTest::newRow("too short") << "2/1/5"
                                   << ""
                                   << "";
        QTest::newRow("a word") << "فردا"
                                << ""
                                << "";
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QString, workbook);
        QFETCH(QString, bank);
        // Six digits are a bank file's form; a workbook has no six-digit form (fewer than 8 and no "/").
        QCOMPARE(fExrWorkbookDate(text), text.size() == 6 && !text.contains(u'/') ? QString() : workbook);
        QCOMPARE(fExrBankFileDate(text), bank);
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");
        QTest::newRow("separators") << "1,500,000"
                                    << "1500000";
        QTest::newRow("negative") << "-1500"
                                  << "1500";
        QTest::newRow("decimals") << "12.50"
                                  << "12.5";
        QTest::newRow("leading zeros") << "0001200"
                                       << "1200";
        QTest::newRow("a word") << "هزار"
                                << "";
        QTest::newRow("two points") << "1.2.3"
                                    << "";
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(QString, amount);
        QCOMPARE(fExrAmountText(text), amount);
    }

    void textLayouts_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("read");
        // Sepah: 1 deposit, 2 withdrawal at character 54, another digit skipped, a blank refused.
        QTest::newRow("sepah")
            << 3
            << fLine({{10, "020105"}, {19, "0001234"}, {40, "00000000150000"}, {54, "2"}}) + '\n' +
                   fLine({{10, "020106"}, {19, "0001235"}, {40, "00000000070000"}, {54, "1"}}) + "\r\n" +
                   fLine({{10, "020106"}, {19, "0001236"}, {40, "00000000070000"}, {54, "9"}}) + '\n' +
                   fLine({{10, "020107"}, {19, "0001237"}, {40, "00000000070000"}}) + '\n'
            << "0001234 1402/01/05 150000 0 | 0001235 1402/01/06 0 70000 | در سطر 4 قالب سطر "
               "نامعتبر است";
        // Tejarat: 0 at character 24 is a withdrawal; a word for an amount is refused.
        QTest::newRow("tejarat")
            << 4
            << fLine({{12, "000321"}, {18, "020110"}, {24, "0"}, {25, "0000000500000"}}) + '\n' +
                   fLine({{12, "000322"}, {18, "020111"}, {24, "1"}, {25, "0000000600000"}}) + '\n' +
                   fLine({{12, "000323"}, {18, "020111"}, {24, "1"}, {25, "abc"}})
            << "321 1402/01/10 500000 0 | 322 1402/01/11 0 600000 | در سطر 3 قالب سطر نامعتبر "
               "است";
        // Mellat: deposit at 15, withdrawal at 29; both given is refused.
        QTest::newRow("mellat")
            << 5
            << fLine({{15, "0"}, {29, "250000"}, {43, "77"}, {61, "020201"}}) + '\n' +
                   fLine({{15, "90000"}, {29, ""}, {43, "78"}, {61, "020202"}}) + '\n' +
                   fLine({{15, "90000"}, {29, "5"}, {43, "79"}, {61, "020202"}})
            << "77 1402/02/01 250000 0 | 78 1402/02/02 0 90000 | در سطر 3 فقط یکی از مقادیر "
               "بدهکار و بستانکار باید وارد شود";
        // Saderat: a positive amount is a withdrawal, a negative one a deposit; a thirteenth month refused.
        QTest::newRow("saderat")
            << 6
            << fLine({{1, "120000"}, {39, "501"}, {66, "020301"}}) + '\n' +
                   fLine({{1, "-80000"}, {39, "502"}, {66, "020302"}}) + '\n' +
                   fLine({{1, "-80000"}, {39, "503"}, {66, "021302"}})
            << "501 1402/03/01 120000 0 | 502 1402/03/02 0 80000 | در سطر 3تاریخ نامعتبر است";
        // Refah: no dates, and the last line (the total) is not a movement.
        QTest::newRow("refah") << 7
                               << fLine({{13, "900"}, {22, "0"}, {37, "4000"}}) + '\n' +
                                      fLine({{13, "901"}, {22, "3000"}, {37, "0"}}) + '\n' +
                                      fLine({{13, "999"}, {22, "3000"}, {37, "4000"}}) + '\n'
                               << "900  4000 0 | 901  0 3000";
    }
    void textLayouts()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, content);
        QFETCH(QString, read);
        const QString path = dir.filePath(QStringLiteral("bank%1.txt").arg(format));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QCOMPARE(fRead(fExrReadBankFile(format, path)), read);
    }

    // The two banks' dBase tables, written by shapelib: Meli's amount signs the side, Bonyad's nature does.
    void dbaseLayouts_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("read");
        QTest::newRow("meli") << 1
                              << "11 1402/04/01 0 300000 | 12 1402/04/02 45000 0 | در سطر 3 مبلغ نامعتبر است";
        QTest::newRow("bonyad")
            << 2 << "11 1402/04/01 0 300000 | 12 1402/04/02 45000 0 | در سطر 3 مبلغ نامعتبر است";
    }
    void dbaseLayouts()
    {
        QFETCH(int, format);
        QFETCH(QString, read);
        const QString path = dir.filePath(QStringLiteral("bank%1.dbf").arg(format));
        DBFHandle dbf = DBFCreate(QFile::encodeName(path).constData());
        QVERIFY(dbf);
        const bool meli = format == 1;
        QVERIFY(DBFAddField(dbf, meli ? "AMOUNT" : "AMMOUNT", FTString, 20, 0) >= 0);
        QVERIFY(DBFAddField(dbf, meli ? "CHECKNO" : "DocNo", FTString, 10, 0) >= 0);
        QVERIFY(DBFAddField(dbf, meli ? "LDate" : "DocDate", FTString, 10, 0) >= 0);
        if (!meli) QVERIFY(DBFAddField(dbf, "NATURE", FTInteger, 2, 0) >= 0);
        const struct
        {
            const char *amount, *no, *date;
            int nature;
        } records[] = {{meli ? "300000" : "300000", "11", "020401", 1},
                       {meli ? "-45000" : "45000", "12.0", "1402/04/02", 0},
                       {"x", "13", "020403", 0}};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(DBFWriteStringAttribute(dbf, i, 0, records[i].amount));
            QVERIFY(DBFWriteStringAttribute(dbf, i, 1, records[i].no));
            QVERIFY(DBFWriteStringAttribute(dbf, i, 2, records[i].date));
            if (!meli) QVERIFY(DBFWriteIntegerAttribute(dbf, i, 3, records[i].nature));
        }
        DBFClose(dbf);
        QCOMPARE(fRead(fExrReadBankFile(format, path)), read);
    }

    void workbookLayouts_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QString>("read");
        // Keshavarzi: from row 2, withdrawal |D|, deposit E, number G, date A.
        QTest::newRow("keshavarzi")
            << 8
            << QJsonArray{QJsonArray{"تاریخ"}, QJsonArray{"020501", "", "", -7000, 0, "", "41"},
                          QJsonArray{"020502", "", "", 0, 9000, "", "42"},
                          QJsonArray{"020503", "", "", "x", 0, "", "43"}}
            << "41 1402/05/01 7000 0 | 42 1402/05/02 0 9000 | در سطر 4 مبلغ نامعتبر است";
        // Parsian: the amount's last character is its sign.
        QTest::newRow("parsian") << 9
                                 << QJsonArray{QJsonArray{"تاریخ"},
                                               QJsonArray{"1402/05/01", "", "", "7000-", "51"},
                                               QJsonArray{"1402/05/02", "", "", "9000+", "52"}}
                                 << "51 1402/05/01 7000 0 | 52 1402/05/02 0 9000";
        // Pasargad: from row 8 until column C is empty.
        QJsonArray pasargad;
        for (int i = 0; i < 7; ++i)
            pasargad << QJsonArray{"سرآمد"};
        pasargad << QJsonArray{"", "61", "x", "", 7000, 0, "1402/05/01"}
                 << QJsonArray{"", "62", "x", "", 0, 9000, "020502"};
        QTest::newRow("pasargad") << 10 << pasargad << "61 1402/05/01 7000 0 | 62 1402/05/02 0 9000";
    }
    void workbookLayouts()
    {
        QFETCH(int, format);
        QFETCH(QJsonArray, rows);
        QFETCH(QString, read);
        const QString path = dir.filePath(QStringLiteral("bank%1.xlsx").arg(format));
        QVERIFY(OperationTest::fWriteWorkbook(path, rows, 1));
        QCOMPARE(fRead(fExrReadBankFile(format, path)), read);
    }

    // Our workbook: a row with both amounts, a wrong date, a word for a credit or a debit is reported by its
    // sheet row and the rows after it are still read; an empty A or B ends the rows.
    void ownWorkbook_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QString>("read");
        const QJsonArray titles{"شماره", "تاریخ", "بدهکار", "بستانکار", "شرح"};
        QTest::newRow("good and bad rows") << QJsonArray{titles,
                                                         QJsonArray{"101", "1402/1/5", -1500, "", "کارمزد"},
                                                         QJsonArray{"102", "02/01/06", 0, "2,500", "واریز"},
                                                         QJsonArray{"103", "14020107", 100, 200, ""},
                                                         QJsonArray{"104", "1402/13/01", 100, 0, ""},
                                                         QJsonArray{"105", "1402/01/08", 0, "هزار", ""},
                                                         QJsonArray{"106", "1402/01/08", "صد", 0, ""},
                                                         QJsonArray{"107", "1402/01/09", 300, "", ""},
                                                         QJsonArray{"", "1402/01/09", 300, "", ""},
                                                         QJsonArray{"108", "1402/01/09", 300, "", ""}}
                                           << "101 1402/01/05 1500 0 | 102 1402/01/06 0 2500 | 107 "
                                              "1402/01/09 300 0 | در سطر 4 فقط یکی از مقادیر "
                                              "بدهکار و بستانکار باید وارد شود | در سطر 5تاریخ نامعتبر است | "
                                              "در سطر 6مبلغ بستانکار اشتباه است! | "
                                              "در سطر 7مبلغ بدهکار اشتباه است";
        QTest::newRow("no row") << QJsonArray{titles, QJsonArray{"101"}} << "هیچ سطر معتبری وجود ندارد";
    }
    void ownWorkbook()
    {
        QFETCH(QJsonArray, rows);
        QFETCH(QString, read);
        const QString path = dir.filePath(QStringLiteral("own.xlsx"));
        QVERIFY(OperationTest::fWriteWorkbook(path, rows, 1));
        QCOMPARE(fRead(fExrReadStatementWorkbook(path)), read);
    }

    void unreadable()
    {
        const ExrStatementFile file = fExrReadStatementWorkbook(dir.filePath(QStringLiteral("missing.xlsx")));
        QVERIFY(!file.read);
        QCOMPARE(file.errors, QStringList{QStringLiteral("خطا در خواندن فایل اکسل")});
        QVERIFY(!fExrReadBankFile(11, dir.filePath(QStringLiteral("x"))).read);
        QCOMPARE(fExrBankFormatName(5), QStringLiteral("ملت"));
        QCOMPARE(fExrBankFormatName(10), QStringLiteral("پاسارگاد"));
        QCOMPARE(fExrBankNames().size(), 34);
    }
};

QTEST_GUILESS_MAIN(tst_BankFile)
#include "tst_bankfile.moc"
