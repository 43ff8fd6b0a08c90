#include "data/Unit_Platform.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The passing-files folder is its user's alone, also when an earlier run left it open to others.
    void tempFilesFolderIsPrivate_data()
    {
        QTest::addColumn<int>("before"); // -1: missing
        QTest::newRow("missing") << -1;
        QTest::newRow("open to all") << 0777;
        QTest::newRow("readable by others") << 0755;
        QTest::newRow("already private") << 0700;
    }
    void tempFilesFolderIsPrivate()
    {
        QFETCH(int, before);
        const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                             QStringLiteral("/TS_TempFiles");
        QDir(path).removeRecursively();
        if (before >= 0) {
            QVERIFY(QDir().mkpath(path));
            QFile::Permissions p;
            for (const auto &[bit, flag] : {std::pair{0400, QFile::ReadOwner},
                                            {0200, QFile::WriteOwner},
                                            {0100, QFile::ExeOwner},
                                            {040, QFile::ReadGroup},
                                            {020, QFile::WriteGroup},
                                            {010, QFile::ExeGroup},
                                            {04, QFile::ReadOther},
                                            {02, QFile::WriteOther},
                                            {01, QFile::ExeOther}})
                if (before & bit) p |= flag;
            QVERIFY(QFile::setPermissions(path, p));
        }
        QCOMPARE(fTempFilesFolder(), path);
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(path).removeRecursively();
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
