#include "TestDatabase.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_AttachFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString NotAllowed = QStringLiteral("فایل شما مجاز برای ضمیمه نیست");

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}
} // namespace

class tst_Attachments : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QList<QUrl> opened;

    // A file of size random bytes in the test folder.
    QString file(const QString &name, qint64 size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator gen{quint32(size)};
        for (char &b : bytes)
            b = char(gen.bounded(256));
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

    // The voucher 7's attachment window.
    std::unique_ptr<TForm_Main_AttachFile> form(bool edit = true)
    {
        auto f = std::make_unique<TForm_Main_AttachFile>();
        f->vAccessEdit = edit;
        f->pManagerForm(QStringLiteral("Acc"), QStringLiteral("Tbl_AttachFileDocument"),
                        QStringLiteral("RefDocument"), 7);
        return f;
    }

    // Stores a row directly, as an older program or a hand-made row could have left it.
    int storedRow(const QString &suffix, const QString &name)
    {
        return fSqlValue(
                   QStringLiteral("INSERT INTO Acc.Tbl_AttachFileDocument (RecNo, Company, RefDocument, "
                                  "Suffix, FileName, FileStock) VALUES (90, 1, 7, ?, ?, '\\x4d5a') "
                                  "RETURNING RecNo"),
                   {suffix, name})
            .toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Attachment::pSetFileOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        opened.clear();
        QVERIFY(fExecSQL(QStringLiteral("TRUNCATE Acc.Tbl_AttachFileDocument, Tbl_Main_ControlUsers")));
    }
    void cleanup() { ScriptedResponder::stop(); }

    // A stored file comes back byte for byte, into the private folder, and opens; the log tells the change.
    void roundTrip()
    {
        const QString path = file(QStringLiteral("نامه.pdf"), 300000);
        QFile source(path);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray hash = sha256(source.readAll());
        {
            auto f = form();
            QVERIFY(f->pStoreFile(1, path));
            QCOMPARE(f->fLineNo(), 2);
        }
        QCOMPARE(fSqlValue(QStringLiteral("SELECT encode(sha256(FileStock), 'hex') || Suffix || FileName "
                                          "FROM Acc.Tbl_AttachFileDocument")),
                 QString::fromLatin1(hash) + QStringLiteral("pdfنامه"));
        auto f = form();
        QVERIFY(f->fLineRecNo(1) > 0);
        f->pOpenFile(1);
        QCOMPARE(opened.size(), 1);
        const QString written = opened[0].toLocalFile();
        QCOMPARE(QFileInfo(written).absolutePath(), QFileInfo(fTempFilesFolder()).absoluteFilePath());
        QFile out(written);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(sha256(out.readAll()), hash);
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT Operation || '|' || Description FROM Tbl_Main_ControlUsers")),
            QStringLiteral("تغییر فایل های ضمیمه|تغییر اسناد حسابداری شماره ردیف:7"));
    }

    // The size limit holds to the byte; extensions are compared in any letter case; a name that could not
    // be opened again is not stored.
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("stored");
        QTest::newRow("at the limit") << "a.jpg" << Attachment::MaxFileSize << true;
        QTest::newRow("one byte more") << "a.jpg" << Attachment::MaxFileSize + 1 << false;
        QTest::newRow("program") << "a.exe" << qint64(10) << false;
        QTest::newRow("upper-case pdf") << "a.PDF" << qint64(10) << true;
        QTest::newRow("hidden name") << ".x.pdf" << qint64(10) << false;
        QTest::newRow("no extension") << "pdf" << qint64(10) << false;
        QTest::newRow("workbook") << "a.b.xlsx" << qint64(10) << true;
    }
    void refusedFiles()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(bool, stored);
        auto f = form();
        QCOMPARE(f->pStoreFile(1, file(name, size)), stored);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Acc.Tbl_AttachFileDocument")).toInt(),
                 stored ? 1 : 0);
        QCOMPARE(ScriptedResponder::shownTexts(), stored ? QStringList() : QStringList{NotAllowed});
    }

    // A stored name or extension that could leave the folder or run a program is never written nor opened.
    void unsafeStoredNames_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("name");
        QTest::newRow("program") << "exe"
                                 << "x";
        QTest::newRow("parent folder") << "pdf"
                                       << "../x";
        QTest::newRow("absolute") << "pdf"
                                  << "/tmp/x";
        QTest::newRow("backslash") << "pdf"
                                   << "..\\x";
        QTest::newRow("hidden") << "pdf"
                                << ".x";
    }
    void unsafeStoredNames()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, name);
        storedRow(suffix, name);
        auto f = form();
        QCOMPARE(f->fLineRecNo(1), 90);
        f->pOpenFile(1);
        QVERIFY(opened.isEmpty());
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{NotAllowed});
        QVERIFY(!QFile::exists(QDir(fTempFilesFolder()).filePath(QStringLiteral("../x.pdf"))));
    }

    // Ten files fill the window; a deleted line is free again and the next file takes the lowest free line.
    void tenFilesAndDelete()
    {
        const QString path = file(QStringLiteral("a.gif"), 10);
        auto f = form();
        for (int line = 1; line <= 10; ++line)
            QVERIFY(f->pStoreFile(line, path));
        QCOMPARE(f->fLineNo(), 11);
        f->AclAttachExecute();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("حداکثر تعداد فایلهای ضمیمه 10 فایل می باشد.")});
        const int third = f->fLineRecNo(3);
        f->pDeleteFile(3);
        QCOMPARE(f->fLineNo(), 3);
        QVERIFY(
            fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Acc.Tbl_AttachFileDocument WHERE RecNo = ?"), {third}));
        QCOMPARE(form()->fLineNo(), 10); // nine rows reload onto lines 1 to 9
    }

    // Replacing a file stores it under a new number in place of the old row.
    void replace()
    {
        auto f = form();
        QVERIFY(f->pStoreFile(1, file(QStringLiteral("a.bmp"), 10)));
        const int first = f->fLineRecNo(1);
        QVERIFY(f->pStoreFile(1, file(QStringLiteral("b.tif"), 20)));
        QVERIFY(f->fLineRecNo(1) != first);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(FileName || '.' || Suffix, ',') FROM "
                                          "Acc.Tbl_AttachFileDocument")),
                 QStringLiteral("b.tif"));
    }

    // Without the edit right files open but cannot be added, replaced or deleted.
    void readOnly()
    {
        storedRow(QStringLiteral("pdf"), QStringLiteral("x"));
        auto f = form(false);
        QVERIFY(!f->AclAttach->isEnabled());
        QVERIFY(!f->pStoreFile(2, file(QStringLiteral("a.pdf"), 10)));
        f->pDeleteFile(1);
        QCOMPARE(f->fLineRecNo(1), 90);
        f->pOpenFile(1);
        QCOMPARE(opened.size(), 1);
    }
};

QTEST_MAIN(tst_Attachments)
#include "tst_attachments.moc"
