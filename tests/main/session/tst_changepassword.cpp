#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_ChangePassWordUser.h"

#include <QAction>
#include <QCheckBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <sodium.h>

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString NewPassword = QStringLiteral("New pass 5!");
const QString Probe = QStringLiteral("Probe");

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

QString value(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
    if (!q.exec(sql) || !q.next()) return QStringLiteral("<%1>").arg(q.lastError().text());
    return q.value(0).toString();
}

QString roleName(int userId)
{
    return QStringLiteral("%1_ts_1_%2").arg(TestDatabase::fName()).arg(userId);
}

// Whether the server lets the user's role in with the password.
bool serverAccepts(int userId, const QString &password)
{
    ConnectionTarget t = fConnectionTarget(Connection::Main);
    t.UserName = roleName(userId);
    t.Password = password;
    const bool accepted = fOpenConnection(Probe, t).isEmpty();
    pRemoveConnection(Probe);
    return accepted;
}

} // namespace

class tst_ChangePassWord : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<TForm_Main_ChangePassWordUser> form;

    void addUser(int userId, const QString &name, const QList<int> &rights)
    {
        QVERIFY(UserRoles::fWriteRole(roleName(userId), Password));
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, "
                           "SQLUserName) VALUES (?, 1, ?, '$argon2id$old', 1, ?)"),
            {userId, name, roleName(userId)}));
        for (int right : rights)
            QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?)"),
                        {userId, right}));
    }

    void change(const QString &oldPassword, const QString &newPassword, const QString &repeat)
    {
        form->MyEdit_PassWordOld->setText(oldPassword);
        form->MyEdit_PassWordNew->setText(newPassword);
        form->MyEdit_RepeatPassWordNew->setText(repeat);
        ScriptedResponder::clear();
        form->AclOk->trigger();
    }

    void openForm()
    {
        form = std::make_unique<TForm_Main_ChangePassWordUser>();
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->show(); // the focus is given to shown controls only
    }

private Q_SLOTS:
    void initTestCase() { TestDatabase::pCreate(); }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(run(
            QStringLiteral("TRUNCATE Tbl_Main_DefineUser, Tbl_Main_DefineAccessUser, Tbl_Main_DefineCompany, "
                           "Main.Tbl_SystemManager, Tbl_Main_ControlUsers")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, SecurePassword) "
                               "VALUES (1, 'الف', 0), (2, 'ب', 1)")));
        addUser(5, QStringLiteral("علی"), {10});
        addUser(6, QStringLiteral("رضا"), {});
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_Company());
        Session.CompanyCode = 1;
        Session.UserCode = 5;
        Session.UserLoginName = QStringLiteral("علی");
        Session.UserSqlLogin = roleName(5);
        openForm();
    }

    void cleanup()
    {
        form.reset();
        dm.reset();
        pRemoveConnection(Probe);
        for (int userId : {5, 6})
            QVERIFY(UserRoles::fDropRole(roleName(userId)));
        ScriptedResponder::stop();
    }

    void opens()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("تغيير کلمه عبور"));
        QCOMPARE(form->MyEdit_UserName->text(), QStringLiteral("علی"));
        QVERIFY(form->MyEdit_UserName->isReadOnly());
        QVERIFY(!form->AclOk->isEnabled());
        QVERIFY(form->MyEdit_PassWordNew->toolTip().isEmpty());
        form->MyEdit_RepeatPassWordNew->setText(QStringLiteral("x"));
        QVERIFY(form->AclOk->isEnabled());
    }

    // The company's secure-password rule is hinted at; the company list is narrowed while the form is open.
    void securePasswordHint()
    {
        form.reset();
        Session.CompanyCode = 2;
        openForm();
        QVERIFY(
            form->MyEdit_PassWordNew->toolTip().startsWith(QStringLiteral("طول کلمه عبور بايد بزرگتر از 8")));
        QCOMPARE(dm->ADO_DefineCompany.recordCount(), 1);
        form.reset();
        QCOMPARE(dm->ADO_DefineCompany.recordCount(), 2);
    }

    // Each refusal names its box and changes nothing: the server still takes the old password only.
    void refused_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("old empty") << "" << NewPassword << NewPassword << "لطفا کلمه عبور قبلي را وارد کنيد."
                                   << "MyEdit_PassWordOld";
        QTest::newRow("old blank") << "   " << NewPassword << NewPassword
                                   << "لطفا کلمه عبور قبلي را وارد کنيد."
                                   << "MyEdit_PassWordOld";
        QTest::newRow("old wrong") << "Pass 1234" << NewPassword << NewPassword
                                   << "کلمه عبور قبلي نامعتبر مي باشد."
                                   << "MyEdit_PassWordOld";
        QTest::newRow("old is the stored hash")
            << "$argon2id$old" << NewPassword << NewPassword << "کلمه عبور قبلي نامعتبر مي باشد."
            << "MyEdit_PassWordOld";
        QTest::newRow("new empty") << Password << " "
                                   << " "
                                   << "لطفا کلمه عبور جديد را وارد کنيد."
                                   << "MyEdit_PassWordNew";
        QTest::newRow("repeat empty") << Password << NewPassword << ""
                                      << "لطفا تکرار کلمه عبور جديد را وارد کنيد."
                                      << "MyEdit_RepeatPassWordNew";
        QTest::newRow("repeat with a trailing blank")
            << Password << NewPassword << NewPassword + u' ' << "کلمه عبور را چک کنيد."
            << "MyEdit_RepeatPassWordNew";
        QTest::newRow("new against the rules") << Password << "new pass"
                                               << "new pass"
                                               << "کلمه عبور جديد نامعتبر مي باشد."
                                               << "MyEdit_PassWordNew";
    }
    void refused()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Main.Tbl_SystemManager (Company, PasswordSettings) VALUES (1, '111108')")));
        change(oldPassword, newPassword, repeat);
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("MessageDlg: ") + message});
        QCOMPARE(form->focusWidget()->objectName(), focus);
        QVERIFY(form->AclOk->isEnabled());
        QVERIFY(serverAccepts(5, Password));
        QVERIFY(!serverAccepts(5, newPassword));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers")), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("SELECT PassWord FROM Tbl_Main_DefineUser WHERE UserID = 5")),
                 QStringLiteral("$argon2id$old"));
    }

    // The server now takes the new password only; the row keeps its hash, the log the change; the form
    // waits for another change, which may start from the new password.
    void changed()
    {
        change(Password, NewPassword, NewPassword);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Balloon: اطلاعات ثبت شد.")});
        QVERIFY(!form->AclOk->isEnabled());
        QVERIFY(serverAccepts(5, NewPassword));
        QVERIFY(!serverAccepts(5, Password));

        const QString hash =
            value(QStringLiteral("SELECT PassWord FROM Tbl_Main_DefineUser WHERE UserID = 5"));
        const QByteArray typed = NewPassword.toUtf8();
        QCOMPARE(crypto_pwhash_str_verify(hash.toLatin1().constData(), typed.constData(), typed.size()), 0);
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(concat_ws('|', Operation, PrimaryKey, Name, Description), ';') "
                     "FROM Tbl_Main_ControlUsers")),
                 QStringLiteral("ويرايش|%1|علی| نام کاربر :علی")
                     .arg(value(
                         QStringLiteral("SELECT PassWordCheck FROM Tbl_Main_DefineUser WHERE UserID = 5"))));

        form->MyEdit_PassWordOld->setText(NewPassword);
        QVERIFY(form->AclOk->isEnabled());
        change(NewPassword, QStringLiteral("Third pass 7!  "), QStringLiteral("Third pass 7!  "));
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Balloon: اطلاعات ثبت شد.")});
        // Trailing blanks have never counted in a password.
        QVERIFY(serverAccepts(5, QStringLiteral("Third pass 7!")));
    }

    // With every statement logged, neither password of a change reaches a server log line.
    void passwordNeverInTheServerLog()
    {
        const QString secret = QStringLiteral("Unique-Secret-88!");
        QCOMPARE(
            TestDatabase::fAsSuperuser(
                QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(TestDatabase::fName())),
            QString());
        change(Password, secret, secret);
        QCOMPARE(TestDatabase::fAsSuperuser(
                     QStringLiteral("ALTER DATABASE %1 RESET log_statement").arg(TestDatabase::fName())),
                 QString());
        QVERIFY(serverAccepts(5, secret));
        const QString log = TestDatabase::fAsSuperuser(
            QStringLiteral("SELECT pg_read_file(current_setting('data_directory') || '/../server.log')"));
        QVERIFY(log.contains(QLatin1String("SP_AlterLogin_UserName"))); // the statements were logged
        QVERIFY(!log.contains(secret));
        QVERIFY(!log.contains(Password));
    }

    void showPassword()
    {
        const QList<TMyEdit *> boxes{form->MyEdit_PassWordOld, form->MyEdit_PassWordNew,
                                     form->MyEdit_RepeatPassWordNew};
        for (TMyEdit *box : boxes)
            QCOMPARE(box->echoMode(), QLineEdit::Password);
        form->CheckBox_ShowPassWord->click();
        for (TMyEdit *box : boxes)
            QCOMPARE(box->echoMode(), QLineEdit::Normal);
        form->CheckBox_ShowPassWord->click();
        for (TMyEdit *box : boxes)
            QCOMPARE(box->echoMode(), QLineEdit::Password);
    }

    // Leaving with a change not made asks first; Esc and the exit action leave alike.
    void leaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("open");
        QTest::newRow("nothing typed") << ""
                                       << "" << false;
        QTest::newRow("typed, leave") << "x"
                                      << "No" << false;
        QTest::newRow("typed, stay") << "x"
                                     << "Cancel" << true;
    }
    void leaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, open);
        form->MyEdit_PassWordOld->setText(typed);
        for (QAction *leave : {form->AclExit, static_cast<QAction *>(nullptr)}) {
            form->show();
            ScriptedResponder::clear();
            if (!answer.isEmpty()) ScriptedResponder::queueAnswer(answer);
            if (leave)
                leave->trigger();
            else
                form->reject(); // Esc
            QCOMPARE(form->isVisible(), open);
            QCOMPARE(ScriptedResponder::shown().size(), typed.isEmpty() ? 0 : 1);
        }
    }

    // What the server itself refuses a user's role, whatever its program sends.
    void serverRefuses_data()
    {
        QTest::addColumn<int>("caller");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString verifier = QStringLiteral("'SCRAM-SHA-256$4096:c2FsdA==$YQ==:Yg=='");
        const QString hash = QStringLiteral("'$argon2id$v=19$x'");
        QTest::newRow("own, with the right")
            << 5 << QStringLiteral("SELECT dbo.SP_AlterLogin_UserName(1, 5, %1, %2)").arg(verifier, hash)
            << "";
        QTest::newRow("another user's")
            << 5 << QStringLiteral("SELECT dbo.SP_AlterLogin_UserName(1, 6, %1, %2)").arg(verifier, hash)
            << "permission denied";
        QTest::newRow("own, without the right")
            << 6 << QStringLiteral("SELECT dbo.SP_AlterLogin_UserName(1, 6, %1, %2)").arg(verifier, hash)
            << "permission denied";
        QTest::newRow("a password in the clear")
            << 5 << QStringLiteral("SELECT dbo.SP_AlterLogin_UserName(1, 5, 'New pass 5!', %1)").arg(hash)
            << "not given as a SCRAM verifier";
        QTest::newRow("an md5 verifier")
            << 5
            << QStringLiteral(
                   "SELECT dbo.SP_AlterLogin_UserName(1, 5, 'md5a3556571e93b0d20722ba62be61e8c2d', %1)")
                   .arg(hash)
            << "not given as a SCRAM verifier";
        QTest::newRow("no Argon2id hash")
            << 5 << QStringLiteral("SELECT dbo.SP_AlterLogin_UserName(1, 5, %1, 'ABCDEF')").arg(verifier)
            << "not an Argon2id hash";
        QTest::newRow("the first administrator")
            << 5 << QStringLiteral("SELECT Main.SP_DefineFirstAdministrator(%1, %2)").arg(verifier, hash)
            << "permission denied";
    }
    void serverRefuses()
    {
        QFETCH(int, caller);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        ConnectionTarget t = fConnectionTarget(Connection::Main);
        t.UserName = roleName(caller);
        t.Password = Password;
        QCOMPARE(fOpenConnection(Probe, t), QString());
        QSqlQuery q(QSqlDatabase::database(Probe, false));
        const bool ran = q.exec(sql);
        QVERIFY2(ran == refusal.isEmpty(), qPrintable(q.lastError().text()));
        QVERIFY2(q.lastError().text().contains(refusal), qPrintable(q.lastError().text()));
    }
};

QTEST_MAIN(tst_ChangePassWord)
#include "tst_changepassword.moc"
