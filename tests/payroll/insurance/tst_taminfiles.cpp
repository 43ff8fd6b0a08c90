#include "insurance/Unit_Fee_TaminFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Reads a dBase file back with Debian's dbfread (an independent reader): its field names and its records,
// text fields as their raw bytes in hex.
QJsonObject fReadBack(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, json, dbfread\n"
                                 "t = dbfread.DBF(sys.argv[1], raw=True)\n"
                                 "rows = [{k: v.hex() for k, v in r.items()} for r in t]\n"
                                 "print(json.dumps({'fields': t.field_names, 'rows': rows,"
                                 " 'numbers': [dict(r) for r in dbfread.DBF(sys.argv[1], encoding='latin1',"
                                 " char_decode_errors='replace')]}, default=str))"),
                  path});
    python.waitForFinished(30000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QString fRaw(const QJsonObject &file, int row, const QString &field)
{
    return file.value(QStringLiteral("rows")).toArray().at(row).toObject().value(field).toString();
}

double fNumber(const QJsonObject &file, int row, const QString &field)
{
    return file.value(QStringLiteral("numbers")).toArray().at(row).toObject().value(field).toDouble();
}

QVariantMap fRow(const QString &code, const QString &first, const QString &days, const QString &daily)
{
    return {{QStringLiteral("PersonelCode"), code},
            {QStringLiteral("FirstName"), first},
            {QStringLiteral("LastName"), QStringLiteral("رضایی")},
            {QStringLiteral("Father"), QStringLiteral("محمد")},
            {QStringLiteral("Certificate"), QStringLiteral("12")},
            {QStringLiteral("NationalCode"), QStringLiteral("0012345678")},
            {QStringLiteral("InsuranceNumber"), QStringLiteral("92001")},
            {QStringLiteral("Sex"), QStringLiteral("مرد")},
            {QStringLiteral("BirthDate"), QStringLiteral("1370/05/06")},
            {QStringLiteral("Post"), QStringLiteral("کارگر")},
            {QStringLiteral("PWorkStart"), QStringLiteral("1400/01/01")},
            {QStringLiteral("WorkEnd"), QString()},
            {QStringLiteral("JobCode"), QStringLiteral("1122")},
            {QStringLiteral("P100"), days},
            {QStringLiteral("P103"), daily},
            {QStringLiteral("P101"), QStringLiteral("30000000.0000")},
            {QStringLiteral("A1"), QStringLiteral("2000000.5000")},
            {QStringLiteral("DSW_MASH_with"), QStringLiteral("32000000.0000")},
            {QStringLiteral("A2"), QStringLiteral("33000000")},
            {QStringLiteral("P116"), QStringLiteral("2240000.5")},
            {QStringLiteral("P114"), QStringLiteral("6400000")},
            {QStringLiteral("P113"), QStringLiteral("960000")},
            {QStringLiteral("DSK_INC"), QStringLiteral("10000.5")},
            {QStringLiteral("DSK_SPOUSE"), QStringLiteral("0")}};
}
} // namespace

// The social-security files: the Persian encoder, the rounding of the sums, and both files as an
// independent reader sees them, written whole or not at all.
class tst_TaminFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encoder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Final yeh, medial lam, initial ain, reversed.
        QTest::newRow("a name") << QStringLiteral("علی") << QByteArray::fromHex("fcf3e4");
        QTest::newRow("digits") << QStringLiteral("12") << QByteArray::fromHex("8281");
        // A letter the table does not hold is 0.
        QTest::newRow("a Latin letter") << QStringLiteral("A") << QByteArray::fromHex("00");
        QTest::newRow("brackets turn") << QStringLiteral("(1)") << QByteArray::fromHex("288129");
        // Alef after a joining letter takes its joined form; heh after alef stands alone.
        QTest::newRow("alef and heh") << QStringLiteral("ماه") << QByteArray::fromHex("f991f5");
        QTest::newRow("a blank between words")
            << QStringLiteral("علی رضا") << QByteArray::fromHex("91aea420fcf3e4");
        QTest::newRow("keheh and gaf") << QStringLiteral("کاگ") << QByteArray::fromHex("ef91ee");
    }

    void encoder()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(TaminFiles::WinToDos(text).toHex(), bytes.toHex());
    }

    // What the files window shows of a converted text: the text again, whatever forms its letters took;
    // a Latin letter, written as 0, shows as "?".
    void decoder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        for (const char *text :
             {"علی رضا", "ماه", "کاگ پژوهش", "گچپژ کیفیت, علی؟ ـ (12) آب-ؤئء", "سازمان_3.5"})
            QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(text);
        QTest::newRow("a Latin letter") << QStringLiteral("Aلی") << QStringLiteral("?لی");
        QTest::newRow("an Arabic comma") << QStringLiteral("الف، ب") << QStringLiteral("الف? ب");
        QTest::newRow("Arabic yeh as Persian") << QStringLiteral("علي") << QStringLiteral("علی");
    }

    void decoder()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(TaminFiles::DosToWin(TaminFiles::WinToDos(text)), shown);
    }

    // The code page step is Windows-1256 as Python encodes it, Persian yeh written as Arabic yeh.
    void codePageAsPython()
    {
        const QString text = QStringLiteral("گچپژ کیفیت، علی؟ ـ ۱۲ (12) آب-ؤئء");
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys; sys.stdout.write(sys.argv[1].replace('\\u06cc', '\\u064a')"
                                     ".encode('cp1256', errors='replace').hex())"),
                      text});
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(TaminFiles::fToWindows1256(text).toHex(), python.readAllStandardOutput());
    }

    void rounding_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("two halves to even")
            << QStringList{QStringLiteral("100.25"), QStringLiteral("200.25")} << 300LL;
        QTest::newRow("a half up to even") << QStringList{QStringLiteral("301.5")} << 302LL;
        QTest::newRow("under a half") << QStringList{QStringLiteral("2.4999")} << 2LL;
        QTest::newRow("a negative half") << QStringList{QStringLiteral("-2.5")} << -2LL;
        QTest::newRow("not a number") << QStringList{QStringLiteral("12a"), QStringLiteral("7")} << 7LL;
    }

    void rounding()
    {
        QFETCH(QStringList, amounts);
        QFETCH(qint64, rounded);
        qint64 sum = 0;
        for (const QString &amount : amounts)
            sum += TaminFiles::fScaled(amount);
        QCOMPARE(TaminFiles::fRoundHalfEven(sum), rounded);
    }

    // Both files read back with every field the list gives them and the list's totals.
    void filesReadBack()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString persons = dir.filePath(QStringLiteral("DSKWOR01.dbf"));
        const QString workshop = dir.filePath(QStringLiteral("DSKKAR01.dbf"));
        TaminFiles::Listing listing;
        listing.WorkshopId = QStringLiteral("1234567890");
        listing.Year = 1403;
        listing.Month = 1;
        listing.ListNo = QStringLiteral("01");
        listing.Description = QStringLiteral("لیست فروردین");
        listing.PromiseBox = QStringLiteral("000");
        listing.CompanyName = QStringLiteral("شرکت نمونه");
        listing.CompanyAddress = QStringLiteral("تهران");
        listing.NationalCode = false;
        const QList<QVariantMap> rows{
            fRow(QStringLiteral("1"), QStringLiteral("علی"), QStringLiteral("30"), QStringLiteral("100.25")),
            fRow(QStringLiteral("2"), QStringLiteral("Aلی"), QStringLiteral("31.0000"),
                 QStringLiteral("200.25")),
            fRow(QStringLiteral("3"), QStringLiteral("رضا"), QStringLiteral("10.5"), QStringLiteral("300"))};
        QCOMPARE(TaminFiles::fWriteFiles(listing, rows, persons, workshop), QString());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("DSKKAR01.dbf"), QStringLiteral("DSKWOR01.dbf")}));

        const QJsonObject w = fReadBack(persons);
        QCOMPARE(
            w.value(QStringLiteral("fields")).toVariant().toStringList(),
            QStringLiteral("DSW_ID DSW_YY DSW_MM DSW_LISTNO DSW_ID1 DSW_FNAME DSW_LNAME DSW_DNAME DSW_IDNO "
                           "DSW_IDPLC DSW_IDATE DSW_BDATE DSW_SEX DSW_NAT DSW_OCP DSW_SDATE DSW_EDATE DSW_DD "
                           "DSW_ROOZ DSW_MAH DSW_MAZ DSW_MASH DSW_BIME DSW_PRATE DSW_JOB PER_NATCOD DSW_TOTL "
                           "DSW_INC DSW_SPOUSE")
                .split(u' '));
        QCOMPARE(w.value(QStringLiteral("rows")).toArray().size(), 3);
        QCOMPARE(fRaw(w, 0, QStringLiteral("DSW_FNAME")).left(6), QStringLiteral("fcf3e4"));
        // The Latin letter's 0 byte is written where it stands: after the reversed letters.
        QCOMPARE(fRaw(w, 1, QStringLiteral("DSW_FNAME")).left(6), QStringLiteral("fcf300"));
        QCOMPARE(fRaw(w, 0, QStringLiteral("DSW_BDATE")), QByteArray("70/05/06").toHex());
        QCOMPARE(fRaw(w, 0, QStringLiteral("DSW_SDATE")), QByteArray("00/01/01").toHex());
        QCOMPARE(fRaw(w, 0, QStringLiteral("PER_NATCOD")), QByteArray(10, ' ').toHex());
        QCOMPARE(fNumber(w, 0, QStringLiteral("DSW_YY")), 3.0);
        QCOMPARE(fNumber(w, 0, QStringLiteral("DSW_DD")), 30.0);
        QCOMPARE(fNumber(w, 2, QStringLiteral("DSW_DD")), 0.0); // not a whole number of days
        QCOMPARE(fNumber(w, 0, QStringLiteral("DSW_ROOZ")), 100.0);
        QCOMPARE(fNumber(w, 0, QStringLiteral("DSW_MAZ")), 2000000.0); // 2,000,000.5 to even
        QCOMPARE(fNumber(w, 0, QStringLiteral("DSW_MASH")), 32000000.0);
        QCOMPARE(fNumber(w, 0, QStringLiteral("DSW_INC")), 10000.0);

        const QJsonObject k = fReadBack(workshop);
        QCOMPARE(k.value(QStringLiteral("fields")).toVariant().toStringList(),
                 QStringLiteral(
                     "DSK_ID DSK_NAME DSK_FARM DSK_ADRS DSK_KIND DSK_YY DSK_MM DSK_LISTNO DSK_DISC "
                     "DSK_NUM DSK_TDD DSK_TROOZ DSK_TMAH DSK_TMAZ DSK_TMASH DSK_TBIME DSK_TKOSO DSK_BIC "
                     "DSK_RATE DSK_PRATE DSK_BIMH MON_PYM DSK_TTOTL DSK_INC DSK_SPOUSE")
                     .split(u' '));
        QCOMPARE(fRaw(k, 0, QStringLiteral("DSK_ID")), QByteArray("1234567890").toHex());
        QCOMPARE(fNumber(k, 0, QStringLiteral("DSK_NUM")), 3.0);
        QCOMPARE(fNumber(k, 0, QStringLiteral("DSK_TDD")), 61.0);
        // 100.25 + 200.25 + 300 = 600.5, to even.
        QCOMPARE(fNumber(k, 0, QStringLiteral("DSK_TROOZ")), 600.0);
        QCOMPARE(fNumber(k, 0, QStringLiteral("DSK_TMAZ")), 6000002.0); // 6,000,001.5 to even
        QCOMPARE(fNumber(k, 0, QStringLiteral("DSK_TMASH")), 96000000.0);
        QCOMPARE(fNumber(k, 0, QStringLiteral("DSK_TBIME")), 6720002.0);
        QCOMPARE(fNumber(k, 0, QStringLiteral("DSK_TKOSO")), 19200000.0);
        QCOMPARE(fNumber(k, 0, QStringLiteral("DSK_BIC")), 2880000.0);
        QCOMPARE(fNumber(k, 0, QStringLiteral("DSK_RATE")), 30.0);
        QCOMPARE(fNumber(k, 0, QStringLiteral("DSK_PRATE")), 20.0);
        QCOMPARE(fNumber(k, 0, QStringLiteral("DSK_TTOTL")), 99000000.0);
        QCOMPARE(fNumber(k, 0, QStringLiteral("DSK_INC")), 610000.0); // 10,000 x 61 days
        QCOMPARE(fRaw(k, 0, QStringLiteral("MON_PYM")), QByteArray("000").toHex());

        // The files window's grids: the shown fields under their captions, texts readable again.
        const TaminFiles::FileContents shownPersons = TaminFiles::fReadFile(persons, true);
        QCOMPARE(shownPersons.captions.size(), 27);
        QCOMPARE(shownPersons.captions.value(5), QStringLiteral("نام بيمه شده"));
        QCOMPARE(shownPersons.captions.last(),
                 QStringLiteral("جمع دستمزد و مزاياي ماهانه مشمول و غير مشمول"));
        QCOMPARE(shownPersons.rows.size(), 3);
        QCOMPARE(shownPersons.rows[0].mid(0, 6),
                 (QStringList{QStringLiteral("1234567890"), QStringLiteral("3"), QStringLiteral("1"),
                              QStringLiteral("01"), QStringLiteral("92001"), QStringLiteral("علی")}));
        QCOMPARE(shownPersons.rows[1][5], QStringLiteral("?لی"));
        QCOMPARE(shownPersons.rows[0][11], QStringLiteral("70/05/06"));
        QCOMPARE(shownPersons.rows[0][17], QStringLiteral("30"));
        const TaminFiles::FileContents shownWorkshop = TaminFiles::fReadFile(workshop, false);
        QCOMPARE(shownWorkshop.captions.size(), 23);
        QCOMPARE(shownWorkshop.captions.value(10), QStringLiteral("جمع روزهاي کارکرد "));
        QCOMPARE(shownWorkshop.rows.size(), 1);
        QCOMPARE(shownWorkshop.rows[0].mid(0, 4),
                 (QStringList{QStringLiteral("1234567890"), QStringLiteral("شرکت نمونه"),
                              QStringLiteral("شرکت نمونه"), QStringLiteral("تهران")}));
        QCOMPARE(shownWorkshop.rows[0][8], QStringLiteral("لیست فروردین"));
        QCOMPARE(shownWorkshop.rows[0][11], QStringLiteral("600.00"));
        QVERIFY(TaminFiles::fReadFile(dir.filePath(QStringLiteral("none.dbf")), true).rows.isEmpty());

        // A list whose amount does not fit its field writes nothing, and the files of before stay.
        QList<QVariantMap> wide = rows;
        wide[1][QStringLiteral("P101")] = QStringLiteral("12345678901234");
        QVERIFY(!TaminFiles::fWriteFiles(listing, wide, persons, workshop).isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("DSKKAR01.dbf"), QStringLiteral("DSKWOR01.dbf")}));
        QCOMPARE(fReadBack(persons).value(QStringLiteral("rows")).toArray().size(), 3);
    }
};

QTEST_MAIN(tst_TaminFiles)
#include "tst_taminfiles.moc"
