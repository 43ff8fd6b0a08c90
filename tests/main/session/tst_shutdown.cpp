#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_ControlUsers.h"
#include "forms/FormBase.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_ShutDown.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
const QString Question = QStringLiteral("آيا از اطلاعات پشتيبان گيري شود؟");
const QString Done = QStringLiteral("عمليات پشتيبان گيري با موفقيت انجام شد.");
const QString Failed = QStringLiteral("عملیات پشتیبان گیری از اطلاعات انجام نشد.");
const QString LeaveWithout = QStringLiteral("آيا بدون پشتيبان گيري از سيستم خارج مي شويد؟");
const QString SaveEdits = QStringLiteral("آيا اطلاعات ذخيره شود؟");
const QString Exited = QStringLiteral("0"); // what the responder records for the end of the program
} // namespace

class tst_ShutDown : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<QTemporaryDir> folder;

    int logOuts() const
    {
        return fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers WHERE Operation = ?"),
                      {fOperationText(TOperationType::OpLogOff)})
            .toInt();
    }

    int backups() const { return int(QDir(folder->path()).entryList(QDir::Files).size()); }

    void setSettings(bool automatic, bool request, const QString &networkPath)
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_BackUpAndRestore (Company, PathNetwork, AutoMaticBackUp, "
                           "Request) VALUES (1, ?, ?, ?)"),
            {networkPath, int(automatic), int(request)}));
    }

    void queue(const QStringList &answers)
    {
        for (const QString &answer : answers)
            ScriptedResponder::queueAnswer(answer);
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
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(fRun(QStringLiteral(
            "TRUNCATE Tbl_Main_BackUpAndRestore, Tbl_Main_UserBackUp, Tbl_Main_ControlUsers")));
        dm = std::make_unique<TDM_Main>();
    }

    void cleanup()
    {
        dm.reset();
        folder.reset();
        ScriptedResponder::stop();
    }

    // Leaving with the company's automatic backup: asked or not, and what a failing backup leaves open.
    void exit_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("request");
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("exited");

        QTest::newRow("automatic off")
            << false << true << true << QStringList() << QStringList{Exited} << 0 << true;
        QTest::newRow("ask, cancel") << true << true << true << QStringList{"Cancel"} << QStringList{Question}
                                     << 0 << false;
        QTest::newRow("ask, no") << true << true << true << QStringList{"No"} << QStringList{Question, Exited}
                                 << 0 << true;
        QTest::newRow("ask, yes") << true << true << true << QStringList{"Yes"}
                                  << QStringList{Question, Done, Exited} << 1 << true;
        QTest::newRow("without asking")
            << true << false << true << QStringList() << QStringList{Done, Exited} << 1 << true;
        QTest::newRow("failed, stay") << true << false << false << QStringList{"Ok", "No"}
                                      << QStringList{Failed, LeaveWithout} << 0 << false;
        QTest::newRow("failed, leave") << true << false << false << QStringList{"Ok", "Yes"}
                                       << QStringList{Failed, LeaveWithout, Exited} << 0 << true;
    }

    void exit()
    {
        QFETCH(bool, automatic);
        QFETCH(bool, request);
        QFETCH(bool, folderExists);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, shown);
        QFETCH(int, files);
        QFETCH(bool, exited);
        setSettings(automatic, request,
                    folderExists ? folder->filePath(QStringLiteral("x.bak"))
                                 : QStringLiteral("/nonexistent/x.bak"));
        queue(answers);
        TForm_Main_ShutDown form;
        form.AclExitExecute();
        QCOMPARE(ScriptedResponder::shownTexts(), shown);
        QCOMPARE(backups(), files);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_UserBackUp")), QString::number(files));
        // The log-out is written only when the program really ends.
        QCOMPARE(logOuts(), exited ? 1 : 0);
    }

    // The window's keys: Esc leaves (it is the Exit key), Ctrl+Z goes back to work.
    void keys()
    {
        setSettings(false, false, {});
        TForm_Main_ShutDown form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!form.isVisible());
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{Exited});
        QCOMPARE(logOuts(), 1);
    }

    // A window with an unsaved edit is asked before the program drops it; Cancel keeps both open.
    void unsavedEdits_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("exited");
        QTest::newRow("cancel") << "Cancel" << false;
        QTest::newRow("leave unsaved") << "No" << true;
    }

    void unsavedEdits()
    {
        QFETCH(QString, answer);
        QFETCH(bool, exited);
        setSettings(false, false, {});
        TFormBase editing;
        editing.show();
        editing.AclNew->trigger();
        QVERIFY(editing.fEditing());
        ScriptedResponder::queueAnswer(answer);
        TForm_Main_ShutDown form;
        form.AclExitExecute();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 exited ? QStringList({SaveEdits, Exited}) : QStringList{SaveEdits});
        QCOMPARE(editing.isVisible(), !exited);
        QCOMPARE(logOuts(), exited ? 1 : 0);
    }

    // The change of user ends this session's message loop (main() then builds a new one), writes the
    // log-out and takes no backup; a window with an unsaved edit is asked first.
    void changeUser()
    {
        setSettings(true, false, folder->filePath(QStringLiteral("x.bak")));
        TFormBase editing;
        editing.show();
        editing.AclNew->trigger();
        ScriptedResponder::queueAnswer(QStringLiteral("Cancel"));
        TForm_Main_ShutDown form;
        form.AclChangeUserExecute();
        QVERIFY(editing.isVisible());
        QCOMPARE(logOuts(), 0);

        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QTimer::singleShot(0, &form, [&form] { form.AclChangeUser->trigger(); });
        QTimer guard; // a loop left running fails
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QApplication::exit(1); });
        guard.start(20000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!editing.isVisible());
        QCOMPARE(logOuts(), 1);
        QCOMPARE(backups(), 0);
        QCOMPARE(ScriptedResponder::shownTexts(), (QStringList{SaveEdits, SaveEdits}));
    }
};

QTEST_MAIN(tst_ShutDown)
#include "tst_shutdown.moc"
