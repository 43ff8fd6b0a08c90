#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_BackUp.h"
#include "session/Unit_Main_BackUpAndRestore.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Failed = QStringLiteral("عملیات پشتیبان گیری از اطلاعات انجام نشد.");
const QString Done = QStringLiteral("Balloon: عمليات پشتيبان گيري با موفقيت انجام شد.");

QString branches(const QString &connection = TestDatabase::Installation)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    if (!q.exec(
            QStringLiteral("SELECT string_agg(RecNo || ':' || CodeArm || ':' || NameArm, ' ' ORDER BY RecNo) "
                           "FROM Tbl_Main_DefineArm")) ||
        !q.next())
        return QStringLiteral("<failed>");
    return q.value(0).toString();
}

bool fPgRestore(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("pg_restore"), arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QStringList files(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}
} // namespace

class tst_BackUp : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<QTemporaryDir> folder;

    void setSettings(const QString &pathBackUp, const QString &pathNetwork)
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_BackUpAndRestore (Company, PathBackUp, PathNetwork) "
                                "VALUES (1, ?, ?) ON CONFLICT (Company) DO UPDATE "
                                "SET PathBackUp = EXCLUDED.PathBackUp, PathNetwork = EXCLUDED.PathNetwork"),
                 {pathBackUp, pathNetwork}));
    }

    QString listed() const
    {
        return fValue(
            QStringLiteral("SELECT string_agg(UserID || ':' || FileName || ':' || FarsiDate || ':' || "
                           "Size || ':' || Des, ' ' ORDER BY Id) FROM Tbl_Main_UserBackUp"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.TodaySolar = QStringLiteral("1402/05/09");
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, Active) "
                                    "VALUES (1, 1, 'مدیر', 1)")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineArm (Company, RecNo, CodeArm, NameArm, Active) "
                                "VALUES (1, 1, '01', 'مرکزی', 1), (1, 2, '02', 'شعبه ''شمال''', 0)")));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Main_UserBackUp, Tbl_Main_BackUpAndRestore, "
                                    "Tbl_Main_DefineAccessUser")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, 18)")));
        setSettings(QStringLiteral("/srv/server-side/x.bak"), folder->path() + QStringLiteral("/x.bak"));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        folder.reset();
        ScriptedResponder::stop();
    }

    // The list window's backup: a custom-format file in the folder as this computer sees it, named by the
    // day and the server's time, listed with its size in kilobytes; restored into a new database it gives
    // back the same rows.
    void backUpAndRestore()
    {
        TForm_Main_BackUp form;
        QCOMPARE(form.MyEdit_Path->text(), QStringLiteral("/srv/server-side/"));
        QCOMPARE(form.MyEdit_PathNetwork->text(), folder->path() + u'/');
        form.MyEdit_Des->setText(QStringLiteral("پیش از بستن سال"));
        form.AclBackup->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{Done});

        const QStringList written = files(folder->path());
        QCOMPARE(written.size(), 1);
        const QString name = written.first();
        QVERIFY2(QRegularExpression(QStringLiteral("^%1_14020509_\\d{6}\\.bak$").arg(TestDatabase::fName()))
                     .match(name)
                     .hasMatch(),
                 qPrintable(name));
        const QString file = folder->filePath(name);
        QVERIFY(fPgRestore({QStringLiteral("--list"), file}));
        QCOMPARE(listed(), QStringLiteral("1:%1:1402/05/09:%2:پیش از بستن سال")
                               .arg(name)
                               .arg(QFileInfo(file).size() / 1024));
        QCOMPARE(form.ADO_Backup.recordCount(), 1);
        QCOMPARE(form.ADO_Backup.asString(QStringLiteral("UserName")), QStringLiteral("مدیر"));

        const QString restored = TestDatabase::fName() + QStringLiteral("_restored");
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0")
                                                .arg(restored, TestDatabase::InstallationRole)),
                 QString());
        const bool done = fPgRestore({QStringLiteral("--dbname=") + restored, QStringLiteral("--no-owner"),
                                      QStringLiteral("--username=") + TestDatabase::InstallationRole, file});
        ConnectionTarget target = TestDatabase::fInstallationTarget();
        target.DataBaseName = restored;
        QCOMPARE(fOpenConnection(QStringLiteral("Restored"), target), QString());
        const QString rows = branches(QStringLiteral("Restored"));
        pRemoveConnection(QStringLiteral("Restored"));
        QVERIFY(fRun(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(restored)));
        QVERIFY(done);
        QCOMPARE(rows, branches());
        QCOMPARE(rows, QStringLiteral("1:01:مرکزی 2:02:شعبه 'شمال'"));
    }

    // Two backups in one second keep both files.
    void sameSecond()
    {
        const QString first = fDumpDatabase(folder->path() + u'/', QStringLiteral("Acc_14020509_140307"),
                                            QStringLiteral(".bak"));
        const QString second = fDumpDatabase(folder->path() + u'/', QStringLiteral("Acc_14020509_140307"),
                                             QStringLiteral(".bak"));
        QCOMPARE(files(folder->path()), (QStringList{QStringLiteral("Acc_14020509_140307.bak"),
                                                     QStringLiteral("Acc_14020509_140307_2.bak")}));
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("Acc_14020509_140307.bak"));
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("Acc_14020509_140307_2.bak"));
    }

    // A backup that cannot be read back is a failure, also when pg_dump wrote a file and said it succeeded;
    // nothing is listed and no file is left.
    void failures_data()
    {
        QTest::addColumn<QString>("networkFolder");
        QTest::addColumn<bool>("fakeDump");
        QTest::newRow("folder missing") << "/nonexistent/backups/x.bak" << false;
        QTest::newRow("file not readable") << "" << true;
    }

    void failures()
    {
        QFETCH(QString, networkFolder);
        QFETCH(bool, fakeDump);
        if (!networkFolder.isEmpty()) setSettings(QString(), networkFolder);
        QTemporaryDir bin;
        const QByteArray path = qgetenv("PATH");
        if (fakeDump) {
            QFile script(bin.filePath(QStringLiteral("pg_dump")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(
                "#!/bin/sh\nfor a; do case \"$a\" in --file=*) echo not-an-archive > \"${a#--file=}\";; "
                "esac; done\nexit 0\n");
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
            qputenv("PATH", bin.path().toUtf8() + ':' + path);
        }
        TForm_Main_BackUp form;
        form.MyEdit_Des->setText(QStringLiteral("دستی"));
        const bool done = form.fBackUpDataBase();
        qputenv("PATH", path);
        QVERIFY(!done);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{Failed});
        QCOMPARE(files(folder->path()), QStringList());
        QCOMPARE(listed(), QString());
    }

    // The list window's backup needs right 18 and a description.
    void refusals_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        QTest::newRow("no right") << false << "دستی"
                                  << "کاربر اجازه پشتیبان گیری اطلاعات را ندارد.";
        QTest::newRow("no description") << true << ""
                                        << "لطفا توضیحات را وارد کنيد.";
    }

    void refusals()
    {
        QFETCH(bool, right);
        QFETCH(QString, description);
        QFETCH(QString, message);
        if (!right) {
            QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Main_DefineAccessUser")));
            QVERIFY(dm->CADO_DefineAccessUser());
        }
        TForm_Main_BackUp form;
        form.MyEdit_Des->setText(description);
        form.AclBackup->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{message});
        QCOMPARE(files(folder->path()), QStringList());
    }

    // The settings window keeps the company's row and backs up to the chosen file's folder under the
    // database's name, into that folder as this computer sees it, and lists the backup.
    void settingsWindow()
    {
        TForm_Main_BackUpAndRestore form;
        QCOMPARE(form.MyEdit_PathBackUp->toolTip(), QStringLiteral("/srv/server-side/x.bak"));
        QStringList labels;
        for (const QLabel *label : form.findChildren<QLabel *>())
            labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("مسير پشتيبان از ديد سرور :")));
        QVERIFY(labels.contains(QStringLiteral("مسير پشتيبان از ديد اين کامپيوتر :")));
        QCOMPARE(form.MyEdit_PathNetwork->text(), folder->path() + QStringLiteral("/x.bak"));
        ScriptedResponder::queueAnswer(folder->filePath(QStringLiteral("daily.bak")));
        form.AclPathBackUp->trigger();
        form.CheckBox_AutoMaticBackUp->setChecked(true);
        form.CheckBox_Request->setChecked(true);
        form.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT PathBackUp || '|' || PathNetwork || '|' || AutoMaticBackUp || "
                                       "Request FROM Tbl_Main_BackUpAndRestore WHERE Company = 1")),
                 folder->filePath(QStringLiteral("daily.bak")) + u'|' + folder->path() +
                     QStringLiteral("/x.bak|11"));

        const QString file = form.BackUpDataBase();
        QCOMPARE(QFileInfo(file).fileName(), TestDatabase::fName() + QStringLiteral("_daily.bak.Bak"));
        QVERIFY(fPgRestore({QStringLiteral("--list"), file}));
        QCOMPARE(listed(), QStringLiteral("1:%1:1402/05/09:%2:تنظیمات پشتیبان گیری پايگاه داده")
                               .arg(QFileInfo(file).fileName())
                               .arg(QFileInfo(file).size() / 1024));
    }

    // The server's folder need not be seen by this computer: the file goes where this computer sees it.
    void settingsWindowWritesWhereThisComputerSees()
    {
        setSettings(QStringLiteral("/srv/server-side/weekly.bak"), folder->path() + QStringLiteral("/x.bak"));
        TForm_Main_BackUpAndRestore form;
        const QString file = form.BackUpDataBase();
        QCOMPARE(file, folder->filePath(TestDatabase::fName() + QStringLiteral("_weekly.bak.Bak")));
        QVERIFY(ScriptedResponder::shownSummaries().isEmpty());
    }

    // Without right 18 the settings stay as they were, in the window and on the server.
    void settingsRefused()
    {
        QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Main_DefineAccessUser")));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Main_BackUpAndRestore form;
        form.CheckBox_AutoMaticBackUp->setChecked(true);
        form.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT AutoMaticBackUp FROM Tbl_Main_BackUpAndRestore")),
                 QStringLiteral("0"));

        pAddUser(7, QStringLiteral("کاربر"), QStringLiteral("Pass 1234!"));
        QCOMPARE(fConnectAs(1, 7, QStringLiteral("Pass 1234!")), QString());
        QVERIFY(!fExecSQL(QStringLiteral("SELECT Main.SP_SaveBackUpAndRestore(1, '', '', '', true, true)")));
        QVERIFY(!fExecSQL(QStringLiteral("UPDATE Tbl_Main_BackUpAndRestore SET AutoMaticBackUp = 1")));
        pRestoreInstallation();
        pDropRoles();
        QCOMPARE(fValue(QStringLiteral("SELECT AutoMaticBackUp FROM Tbl_Main_BackUpAndRestore")),
                 QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_BackUp)
#include "tst_backup.moc"
