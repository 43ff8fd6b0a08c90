#include "TestDatabase.h"
#include "VoucherTestSupport.h"
#include "data/Session.h"
#include "vouchers/Unit_Acc_AuxilarySystem.h"

#include <QFile>
#include <QTemporaryDir>

// ".tsz" exchange files of auxiliary systems: their encodings, hostile content, and the import.
namespace {
using namespace VoucherTest;

const QString Id = QStringLiteral("FILE0000000001");

QString record(const QString &key, const QString &moein, const QString &des, const QString &debit,
               const QString &credit, const QString &detail = QStringLiteral("0"))
{
    return QStringLiteral("<Records><Key>%1</Key><Date>1403/02/01</Date><X>x</X><M>%2</M><F>%6</F><C>0</C>"
                          "<P>0</P><Des>%3</Des><D>%4</D><Cr>%5</Cr></Records>")
        .arg(key, moein, des, debit, credit, detail);
}

QString doc(const QString &records)
{
    return QStringLiteral("<?xml version=\"1.0\"?><Root>") + records + QStringLiteral("</Root>");
}

// The same text as UTF-16 without a mark (little-endian) or with a big-endian mark.
QByteArray reencode(const QByteArray &withLeMark, bool bigEndian)
{
    QByteArray body = withLeMark.mid(2);
    if (!bigEndian) return body;
    for (qsizetype i = 0; i + 1 < body.size(); i += 2)
        std::swap(body[i], body[i + 1]);
    return QByteArray("\xFE\xFF", 2) + body;
}

QString summary(const TszFile &file)
{
    QStringList lines;
    for (const ImportLine &l : file.Lines)
        lines << QStringList{l.DocumentNo, QString::number(l.Row), l.CodeMoein, l.CodeFormal, l.Des, l.Debtor}
                     .join(u'|');
    return file.FileID + u' ' + lines.join(u' ');
}
} // namespace

class tst_AuxilarySystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        QVERIFY(fSetUpYear());
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal) "
                           "VALUES (1, 10, '1101', 'صندوق', '')")));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    // Keys A, A, B, A make three vouchers; "0" is an empty code; text keeps its case and apostrophes; the
    // odd-length text comes back whole.
    void encodingsReadAlike_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString xml =
            doc(record("A", "1101", "O'Brien Ab", "100", "0") + record("A", "1101", "دوم", "0", "100") +
                record("B", "1101", "سوم", "5.25", "0") + record("A", "1101", "چهارم", "7", "0"));
        const QByteArray le = fWriteTsz(xml, Id);
        QTest::newRow("little-endian with a mark") << le;
        QTest::newRow("little-endian without a mark") << reencode(le, false);
        QTest::newRow("big-endian with a mark") << reencode(le, true);
        QTest::newRow("the other length parity") << fWriteTsz(xml + u' ', Id);
        QTest::newRow("ends at the first NUL") << le + QByteArray(4, '\0') + QByteArray("garbage", 7);
    }
    void encodingsReadAlike()
    {
        QFETCH(QByteArray, bytes);
        TszFile file;
        QVERIFY(fReadTsz(bytes, file));
        QCOMPARE(summary(file),
                 Id + QStringLiteral(" 1|1|1101||O'Brien Ab|100 1|2|1101||دوم|0 2|1|1101||سوم|5.25 "
                                     "3|1|1101||چهارم|7"));
    }

    void hostileFilesRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString one = record("A", "1101", "x", "1", "0");
        QTest::newRow("entity expansion") << fWriteTsz(
            QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
                           "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                           "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r>") +
                QString(one).replace(QStringLiteral(">x<"), QStringLiteral(">&c;<")) + QStringLiteral("</r>"),
            Id);
        QTest::newRow("external entity")
            << fWriteTsz(QStringLiteral("<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>") + one +
                             QStringLiteral("&e;</r>"),
                         Id);
        QTest::newRow("undeclared entity") << fWriteTsz(doc(one + QStringLiteral("&e;")), Id);
        QTest::newRow("not well-formed") << fWriteTsz(QStringLiteral("<Root>") + one, Id);
        QTest::newRow("no records") << fWriteTsz(doc(QStringLiteral("<a>1</a>")), Id);
        QTest::newRow("nine values") << fWriteTsz(
            doc(record("A", "1101", "x", "1", "").replace(QStringLiteral("<Cr></Cr>"), QString())), Id);
        QTest::newRow("amount not a number") << fWriteTsz(doc(record("A", "1101", "x", "1e9999", "0")), Id);
        QTest::newRow("identity alone") << fWriteTsz(QString(), Id);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unscrambled text") << QStringLiteral("<r/>").toUtf8();
    }
    void hostileFilesRefused()
    {
        QFETCH(QByteArray, bytes);
        TszFile file;
        QVERIFY(!fReadTsz(bytes, file));
    }

    // A file is imported once, whole: a copy under another name adds nothing, and a refused line writes
    // nothing and leaves the file importable.
    void importOnceAndWhole()
    {
        QTemporaryDir dir;
        const auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            return f.fileName();
        };
        const QString count = QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting");
        const QString refused = fImportTsz(write(
            QStringLiteral("bad.tsz"),
            fWriteTsz(doc(record("A", "1101", "x", "1", "0") + record("B", "9999", "y", "1", "0")), Id)));
        QVERIFY2(refused.contains(QStringLiteral("سطر 2: معین اشتباه")), qPrintable(refused));
        QCOMPARE(value(count), QStringLiteral("0"));

        const QByteArray good =
            fWriteTsz(doc(record("A", "1101", "O'Brien", "100", "0") +
                          record("A", "1101", "O'Brien", "0", "100") + record("B", "1101", "y", "1", "0")),
                      Id);
        QCOMPARE(fImportTsz(write(QStringLiteral("a.tsz"), good)), QString());
        QCOMPARE(value(count), QStringLiteral("2"));
        QCOMPARE(fImportTsz(write(QStringLiteral("copy.tsz"), good)), QStringLiteral("فایل قبلا اضافه شده"));
        QCOMPARE(value(count), QStringLiteral("2"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Des || ':' || Debtor, ' ' ORDER BY RefRecNo, Row) "
                                      "FROM Tbl_Acc_DetailDocumentAccounting")),
                 QStringLiteral("O'Brien:100.0000 O'Brien:0.0000 y:1.0000"));
    }
};

QTEST_MAIN(tst_AuxilarySystem)
#include "tst_auxilarysystem.moc"
