#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Progress.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_LogIn.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "text/Unit_Text.h"

#include <QAction>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <libpq-fe.h>
#include <sodium.h>

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Administrator = QStringLiteral("ادمين تاروانل");
const QString WrongLogIn = QStringLiteral("نام کاربر یا کلمه عبور اشتباه است.");
const QString OtherSession = QStringLiteral("OtherSession");
QStringList hookCalls;

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// Read under the installation's role, whoever the main connection runs as.
QString value(const QString &sql, const QVariantList &values = {},
              const QString &connection = TestDatabase::Installation)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) return QStringLiteral("<%1>").arg(q.lastError().text());
    return q.value(0).toString();
}

// Roles belong to the whole server: each database of the run names its own, as the users form does.
QString roleName(int company, int userId)
{
    return QStringLiteral("%1_ts_%2_%3").arg(TestDatabase::fName()).arg(company).arg(userId);
}

// The messages and forms shown since the last clear, as "kind: text".
int logRows(const QString &operation, const QString &name = {})
{
    return name.isEmpty()
               ? value(QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers WHERE Operation = ?"),
                       {operation})
                     .toInt()
               : value(QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers WHERE Operation = ? "
                                      "AND Name = ?"),
                       {operation, name})
                     .toInt();
}

QString rememberedPath()
{
    return fTempFilesFolder() + QStringLiteral("/TarMain.CDS");
}

// A user and its own role, the password held by the server and its hash by the row; an inactive user's
// role may not log in, as the users window makes it.
void addUser(int userId, const QString &name, const QString &password, const QList<int> &rights = {},
             int active = 1, int company = 1)
{
    const QString role = roleName(company, userId);
    QVERIFY(UserRoles::fWriteRole(role, password, active));
    static QHash<QString, QString> hashes; // Argon2id is slow on purpose
    if (!hashes.contains(password)) hashes.insert(password, fPasswordHash(password));
    QVERIFY(
        run(QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, "
                           "SQLUserName) VALUES (?, ?, ?, ?, ?, ?)"),
            {userId, company, name, hashes.value(password), active, role}));
    for (int right : rights)
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (?, ?, ?)"),
                    {company, userId, right}));
}

// A company and its module switches.
void addCompany(int id, const QString &name, const QStringList &modules)
{
    QVERIFY(run(QStringLiteral(
                    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Active) VALUES (?, ?, 1)"),
                {id, name}));
    if (modules.isEmpty()) return;
    QString columns = QStringLiteral("Company"), values = QStringLiteral("?");
    for (const QString &m : modules) {
        columns += u',' + m;
        values += QStringLiteral(",1");
    }
    // The shipped modules are on by default; the test names every module it wants.
    for (const char *shipped :
         {"ShowAccounting", "ShowCellar", "ShowExchange", "ShowSale", "ShowBuy", "ShowStoreSal",
          "ShowSalaryFee", "ShowLoanManagement", "ShowAsset", "ShowCost", "ShowProduction", "ShowBudget",
          "ShowArmManagement", "ShowNewFinance", "ShowCar", "ShowReplication"})
        if (!modules.contains(QLatin1String(shipped))) {
            columns += u',' + QLatin1String(shipped);
            values += QStringLiteral(",0");
        }
    QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_System (%1) VALUES (%2)").arg(columns, values), {id}));
}

// The user's role connected from another computer, or as a program of the named one.
void connectElsewhere(const QString &role, const QString &password,
                      const QString &program = QStringLiteral("Tarvanel@computer-2"),
                      const QString &connection = OtherSession)
{
    ConnectionTarget t = TestDatabase::fInstallationTarget();
    t.UserName = role;
    t.Password = password;
    QCOMPARE(fOpenConnection(connection, t), QString());
    QSqlQuery q(QSqlDatabase::database(connection, false));
    QVERIFY(q.exec(QStringLiteral("SELECT set_config('application_name', '%1', false)").arg(program)));
}

// What a program of this computer calls itself on the server.
QString thisComputer()
{
    QString host, address, error;
    fLocalHost(host, address, error);
    return host;
}

QString sha256Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString sha1Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The server's answer to a connection straight to it under the role, not through the log-in: empty when
// it opened.
QString directError(const QString &role, const QString &password)
{
    ConnectionTarget t = TestDatabase::fInstallationTarget();
    t.UserName = role;
    t.Password = password;
    const QString error = fOpenConnection(QStringLiteral("Direct"), t);
    pRemoveConnection(QStringLiteral("Direct"));
    return error;
}

QString canLogIn(const QString &role)
{
    return value(QStringLiteral("SELECT rolcanlogin::text FROM pg_roles WHERE rolname = ?"), {role});
}

// A closed connection leaves the server's session list a moment later.
void waitForNoUserSessions()
{
    QDeadlineTimer deadline(5000);
    while (value(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename LIKE ? || '\\_ts\\_%'"),
                 {TestDatabase::fName()}) != QLatin1String("0") &&
           !deadline.hasExpired())
        QThread::msleep(20);
}
} // namespace

class tst_LogIn : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<TForm_Main> mainWindow;
    std::unique_ptr<TForm_Main_LogIn> form;

    // A log-in form after its show action, with the module of the number chosen (-1: none).
    TForm_Main_LogIn &shownForm()
    {
        form = std::make_unique<TForm_Main_LogIn>(mainWindow.get());
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->show(); // the focus is given to shown controls only
        form->AclFormShowExecute();
        return *form;
    }

    void selectModule(int number)
    {
        QListWidget *list = form->ListView_Systems;
        list->setCurrentItem(nullptr);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == number) list->setCurrentRow(i);
    }

    void logIn(const QString &userName, const QString &password, int module = 1)
    {
        shownForm();
        form->MyEdit_UserName->setText(userName);
        form->MyEdit_PassWord->setText(password);
        selectModule(module);
        ScriptedResponder::clear();
        form->AclOkExecute();
    }

    // As a new start: the main connection under the installation's role again, and a new main window.
    void restoreInstallation()
    {
        mainWindow.reset();
        TestDatabase::pReconnectInstallation();
        mainWindow = std::make_unique<TForm_Main>();
    }

    QString mainUser() { return value(QStringLiteral("SELECT current_user"), {}, Connection::Main); }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        TestDatabase::pCreate();
        for (const char *hook :
             {"TForm_Main_Main.PermissionMenu", "TForm_Sal_Main.pMenuProcess",
              "TForm_Main_Main.PermissionNavBar", "TForm_Acc_Main.pDefaultValue",
              "TForm_Fee_Main.pDefaultValue", "TForm_Clr_Main.pDefaultValue", "TForm_Sal_Main.pDefaultValue",
              "TForm_Ass_Main.pDefaultValue", "TForm_NewFin_Main.pDefaultValue",
              "TForm_Bud_Main.pMenuProcess", "TForm_Bud_Main.pDefaultValue"})
            Registry::pRegisterHook(QLatin1String(hook),
                                    [name = QString::fromLatin1(hook)](const QVariantList &) {
                                        hookCalls << name;
                                        return QVariant();
                                    });
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        // A query freed on a connection reopened under it finds its statement gone: no log-in leaves one.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("prepared statement .* does not exist")));
        ScriptedResponder::start();
        QFile::remove(rememberedPath());
        QVERIFY(run(
            QStringLiteral("TRUNCATE Tbl_Main_DefineUser, Tbl_Main_DefineAccessUser, Tbl_Main_DefineCompany, "
                           "Main.Tbl_System, Main.Tbl_SystemManager, Tbl_Main_ControlUsers, "
                           "Main.Tbl_ErrorLog, Tbl_Acc_DefineCashier, Tbl_Acc_DefineValuta, "
                           "Tbl_Acc_DefinePersona, Main.Tbl_LogInLocks")));
        dm = std::make_unique<TDM_Main>();
        mainWindow = std::make_unique<TForm_Main>();
        pSetApplicationTag(0);
        hookCalls.clear();
        Session.UserCode = 0;
        Session.UserLoginName.clear();
        Session.CompanyCode = 1;
    }

    // The main window closes the main connection; the next case starts under the installation's role
    // again, with no user's role left on the server.
    void cleanup()
    {
        form.reset();
        mainWindow.reset();
        dm.reset();
        pRemoveConnection(OtherSession);
        TestDatabase::pReconnectInstallation();
        UserRoles::pDropRoles();
        ScriptedResponder::stop();
    }

    // A fresh database asks once for the administrator's password, under the password rules; the
    // administrator logs in with it at once, through its own role.
    void firstStart()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, PasswordSettings) "
                                   "VALUES (1, '111108')")));
        ScriptedResponder::queueAnswer(QStringLiteral("weakpass"));
        ScriptedResponder::queueAnswer(QStringLiteral("OK"));
        ScriptedResponder::queueAnswer(QStringLiteral("Strong1!pass"));
        shownForm();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 (QStringList{QStringLiteral("Form: کلمه عبور مدير سيستم"),
                              QStringLiteral("MessageDlg: کلمه عبور نامعتبر مي باشد."),
                              QStringLiteral("Form: کلمه عبور مدير سيستم")}));
        QCOMPARE(mainWindow->Tag, 1);
        QCOMPARE(mainUser(), roleName(1, 1));
        QCOMPARE(Session.UserLoginName, Administrator);
        QVERIFY(form->fFinished());

        const QString hash = value(QStringLiteral("SELECT PassWord FROM Tbl_Main_DefineUser"));
        const QByteArray typed = QByteArrayLiteral("Strong1!pass");
        QCOMPARE(crypto_pwhash_str_verify(hash.toLatin1().constData(), typed.constData(), typed.size()), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = 1 "
                                      "AND StateIndex IN (0, 6, 10, 11)")),
                 QStringLiteral("4"));
        // The modules this build ships are in use from the first log-in, so their menus are there; a module
        // that is not there asks for no settings.
        QVERIFY(Session.ModuleFlags.ShowAccounting && Session.CompanyIsPrimary);
        QVERIFY(Session.ModuleFlags.ShowCellar && Session.ModuleFlags.ShowExchange &&
                Session.ModuleFlags.ShowSale && Session.ModuleFlags.ShowBuy &&
                Session.ModuleFlags.ShowStoreSal && Session.ModuleFlags.ShowSalaryFee &&
                Session.ModuleFlags.ShowAsset && Session.ModuleFlags.ShowLoanManagement);
        // The company has the home currency, the default and base one, under a key of the detail accounts'
        // series; no user's role may seed one.
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(CodeFormal || '|' || CodeValuta || '|' || NameValuta || "
                                 "'|' || DefaultValue || '|' || Active, ' ') FROM Tbl_Acc_DefineValuta")),
            QStringLiteral("000001|1|ريال ايران|1|1"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Fun_Acc_BaseValuta(Company) = RecNo AND "
                                      "Main.Fun_TakeKeys(Company, 'dbo', 'View_Acc_ListFormal') > RecNo "
                                      "FROM Tbl_Acc_DefineValuta")),
                 QStringLiteral("true"));
        QCOMPARE(Session.BaseCurrencyName, QStringLiteral("ريال ايران"));
        QVERIFY(!fExecSQL(QStringLiteral("SELECT Acc.SP_SeedHomeCurrency(1)")));
        // And the system salary items the payslip and the insurance and tax files read.
        QCOMPARE(
            value(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BehoofMaster m JOIN Tbl_Fee_SystemBehoof s "
                                 "USING (BehoofCode, FarsiBehoof)")),
            QStringLiteral("21"));

        // Asked once: the next start finds the administrator and asks nothing.
        form.reset();
        restoreInstallation();
        ScriptedResponder::clear();
        shownForm();
        QVERIFY(!ScriptedResponder::shownSummaries().contains(QStringLiteral("Form: کلمه عبور مدير سيستم")));
        QCOMPARE(mainWindow->Tag, 0);
        // Nor can the administrator be made a second time.
        QCOMPARE(
            value(QStringLiteral("SELECT Main.SP_DefineFirstAdministrator('SCRAM-SHA-256$4096:c2FsdA==$YQ==:"
                                 "Yg==', '$argon2id$x') IS NULL")),
            QStringLiteral("true"));
    }

    void firstStartGivenUp()
    {
        shownForm();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: کلمه عبور مدير سيستم")});
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser")), QStringLiteral("0"));
        QVERIFY(!form->fFinished());
        // Confirmed without a user, the log-in says what is missing and asks the password again, rather
        // than refusing a name that cannot exist; chosen then, the administrator logs in.
        ScriptedResponder::clear();
        form->AclOkExecute();
        QCOMPARE(
            ScriptedResponder::shownSummaries(),
            (QStringList{QStringLiteral("Form: کلمه عبور مدير سيستم"),
                         QStringLiteral("MessageDlg: مدير سيستم هنوز تعریف نشده است؛ با «تایید» کلمه عبور او "
                                        "را انتخاب کنید.")}));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Strong1!pass"));
        form->AclOkExecute();
        QCOMPARE(mainWindow->Tag, 1);
        QCOMPARE(Session.UserLoginName, Administrator);
        QVERIFY(form->fFinished());
    }

    // The server checks the password: the main connection goes on under the user's own role, and the
    // session is the user's.
    void rightPasswordLogsIn()
    {
        addCompany(1, QStringLiteral("شرکت نمونه"),
                   {QStringLiteral("ShowAccounting"), QStringLiteral("ShowCellar")});
        addUser(5, QStringLiteral("علی"), Password, {10});
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET IsPrimary = 1")));
        QSignalSpy opened(mainWindow->fModuleAction(QStringLiteral("PopupMenu_Accountancy")),
                          &QAction::triggered);
        logIn(QStringLiteral("علی"), Password, 1);
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        QCOMPARE(mainWindow->Tag, 1);
        QCOMPARE(fApplicationTag(), 2);
        QVERIFY(form->fFinished());
        QCOMPARE(mainUser(), roleName(1, 5));
        QCOMPARE(Session.ConnectionSpid,
                 value(QStringLiteral("SELECT pg_backend_pid()"), {}, Connection::Main).toInt());
        // A long report's worker connection is a copy of the main one: it logs in as the user too.
        ProgressQuery worker;
        QVERIFY2(worker.exec(QStringLiteral("SELECT current_user")), qPrintable(worker.lastError()));
        QCOMPARE(worker.rows().front().front().toString(), roleName(1, 5));
        QCOMPARE(Session.UserCode, 5);
        QCOMPARE(Session.UserLoginName, QStringLiteral("علی"));
        QCOMPARE(Session.UserSqlLogin, roleName(1, 5));
        QCOMPARE(Session.CompanyTitle, QStringLiteral("شرکت نمونه"));
        QCOMPARE(mainWindow->windowTitle(),
                 QStringLiteral("شرکت نمونه _ (  حسابداري )")); // the module opened
        QVERIFY(Session.CompanyIsPrimary);
        QCOMPARE(Session.MasterCompanyCode, 1);
        QCOMPARE(Session.TransferRegistryKey, QStringLiteral("1"));
        QCOMPARE(mainWindow->fStatusPanel(6),
                 QStringLiteral("نام کاربر:علی(%1)").arg(Session.ConnectionSpid));
        QVERIFY(Session.ModuleFlags.ShowAccounting && Session.ModuleFlags.ShowCellar);
        QVERIFY(!Session.ModuleFlags.ShowSale && !Session.MultiServerMode);
        QCOMPARE(opened.count(), 1);
        QVERIFY(mainWindow->fModuleAction(QStringLiteral("PopupMenu_Cellar"))->isVisible());
        QVERIFY(!mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->isVisible());
        QVERIFY(!mainWindow->fModuleAction(QStringLiteral("PopupMenu_Services"))->isVisible());
        QCOMPARE(logRows(QStringLiteral("اتصال به سیستم")), 1);
        QCOMPARE(logRows(QStringLiteral("اتصال ناموفق")), 0);
        // The modules' settings readers, in order; the budget's only with the budget module on.
        QCOMPARE(hookCalls, (QStringList{"TForm_Main_Main.PermissionMenu", "TForm_Sal_Main.pMenuProcess",
                                         "TForm_Main_Main.PermissionNavBar", "TForm_Acc_Main.pDefaultValue",
                                         "TForm_Fee_Main.pDefaultValue", "TForm_Clr_Main.pDefaultValue",
                                         "TForm_Sal_Main.pDefaultValue", "TForm_Ass_Main.pDefaultValue",
                                         "TForm_NewFin_Main.pDefaultValue", "TForm_Bud_Main.pMenuProcess"}));
    }

    // Every refused log-in shows the same message and writes exactly one log row with the typed name;
    // the stored hash, or an old stored digest, typed as the password logs no one in.
    void refused_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "علی"
                                        << "Pass 1234";
        QTest::newRow("unknown user") << "رضا" << Password;
        QTest::newRow("empty password") << "علی"
                                        << "";
        QTest::newRow("the stored hash") << "علی"
                                         << "<hash>";
        QTest::newRow("an old digest") << "old"
                                       << "<sha1>";
        QTest::newRow("quotes") << "o'brien"
                                << "it's' OR ''='";
        QTest::newRow("user of another company") << "مریم" << Password;
    }
    void refused()
    {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addCompany(2, QStringLiteral("ب"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("علی"), Password);
        addUser(6, QStringLiteral("old"), QStringLiteral("x9!unknown"));
        addUser(7, QStringLiteral("o'brien"), QStringLiteral("it's"));
        addUser(1, QStringLiteral("مریم"), Password, {}, 1, 2);
        const QString sha1 = fHashSHA1(QStringLiteral("oldold pass"));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineUser SET PassWord = ? WHERE UserID = 6"), {sha1}));
        if (password == QLatin1String("<hash>"))
            password = value(QStringLiteral("SELECT PassWord FROM Tbl_Main_DefineUser WHERE UserID = 5"));
        if (password == QLatin1String("<sha1>")) password = sha1;

        logIn(userName, password);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("MessageDlg: ") + WrongLogIn});
        QCOMPARE(logRows(QStringLiteral("اتصال ناموفق")), 1);
        QCOMPARE(logRows(QStringLiteral("اتصال ناموفق"), userName), 1);
        QCOMPARE(mainWindow->Tag, 0);
        QVERIFY(!form->fFinished());
        QCOMPARE(mainUser(), TestDatabase::InstallationRole);
        QCOMPARE(value(QStringLiteral("SELECT PassWord FROM Tbl_Main_DefineUser WHERE UserID = 6")), sha1);
        QCOMPARE(form->focusWidget(), form->MyEdit_UserName);
    }

    // A password still kept in the old digest is accepted once: the role takes it, the row its Argon2id
    // hash, and the user must change it before working. The digest itself never logs in.
    void legacyPassword_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("digest");
        const QString sha1 = fHashSHA1(QStringLiteral("old") + QStringLiteral("Old pass 1!"));
        QTest::newRow("sha1 form") << sha1 << QList<int>{10}
                                   << QStringList{QStringLiteral("Form: تغيير کلمه عبور")} << true << true;
        QTest::newRow("plain form") << "Old pass 1!" << QList<int>{10}
                                    << QStringList{QStringLiteral("Form: تغيير کلمه عبور")} << true << false;
        QTest::newRow("without the right to change it")
            << sha1 << QList<int>{}
            << QStringList{QStringLiteral("MessageDlg: کاربر اجازه تغییر اطلاعات را ندارد.")} << false
            << true;
    }
    void legacyPassword()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, rights);
        QFETCH(QStringList, shown);
        QFETCH(bool, finished);
        QFETCH(bool, digest);
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(6, QStringLiteral("old"), QStringLiteral("unknown 9!"), rights);
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Main_DefineUser SET PassWord = ? WHERE UserID = 6"), {stored}));

        logIn(QStringLiteral("old"), QStringLiteral("Old pass 1!"));
        QCOMPARE(ScriptedResponder::shownSummaries(), shown);
        QCOMPARE(mainWindow->Tag, 0);
        QCOMPARE(form->fFinished(), finished);
        QCOMPARE(fApplicationTag(), finished ? 1 : 0);
        QCOMPARE(logRows(QStringLiteral("خروج از سیستم")), finished ? 1 : 0);
        QCOMPARE(logRows(QStringLiteral("اتصال به سیستم")), 0);
        QVERIFY(value(QStringLiteral("SELECT PassWord FROM Tbl_Main_DefineUser WHERE UserID = 6"))
                    .startsWith(QLatin1String("$argon2id$")));

        // Taken once: now the server alone knows it, and the old digest is gone.
        ConnectionTarget t = TestDatabase::fInstallationTarget();
        t.UserName = roleName(1, 6);
        t.Password = QStringLiteral("Old pass 1!");
        QCOMPARE(fOpenConnection(OtherSession, t), QString());
        pRemoveConnection(OtherSession);
        if (!digest) return;
        form.reset();
        restoreInstallation();
        waitForNoUserSessions();
        logIn(QStringLiteral("old"), stored);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("MessageDlg: ") + WrongLogIn});
    }

    // With every statement logged, the typed password reaches no server log line, nor any digest of it:
    // an old form is read and compared by the log-in, then taken, without either in any statement.
    void passwordNeverInTheServerLog_data()
    {
        QTest::addColumn<bool>("sha1Form");
        QTest::newRow("sha1 form") << true;
        QTest::newRow("plain form") << false;
    }
    void passwordNeverInTheServerLog()
    {
        QFETCH(bool, sha1Form);
        const QString secret = QStringLiteral("Unique-Secret-77!");
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(6, QStringLiteral("old"), QStringLiteral("unknown 9!"), {10});
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineUser SET PassWord = ? WHERE UserID = 6"),
                    {sha1Form ? fHashSHA1(QStringLiteral("old") + secret) : secret}));
        QCOMPARE(
            TestDatabase::fAsSuperuser(
                QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(TestDatabase::fName())),
            QString());
        restoreInstallation();
        logIn(QStringLiteral("old"), secret);
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: تغيير کلمه عبور")});
        QCOMPARE(TestDatabase::fAsSuperuser(
                     QStringLiteral("ALTER DATABASE %1 RESET log_statement").arg(TestDatabase::fName())),
                 QString());
        const QString log = TestDatabase::fAsSuperuser(
            QStringLiteral("SELECT pg_read_file(current_setting('data_directory') || '/../server.log')"));
        QVERIFY(log.contains(QLatin1String("Fun_TakeLegacyPassword"))); // the statements were logged
        for (const QString &sent :
             {secret, sha256Hex(secret), sha1Hex(secret), fHashSHA1(QStringLiteral("old") + secret)})
            QVERIFY2(!log.contains(sent, Qt::CaseInsensitive), qPrintable(sent));
    }

    // A right password that no longer meets the company's rules also leads to the change.
    void passwordAgainstStricterRules()
    {
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("علی"), QStringLiteral("simple"), {10});
        QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, PasswordSettings) "
                                   "VALUES (1, '111108')")));
        logIn(QStringLiteral("علی"), QStringLiteral("simple"));
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: تغيير کلمه عبور")});
        QCOMPARE(mainWindow->Tag, 0);
        QCOMPARE(mainUser(), roleName(1, 5));
    }

    // An inactive user's role may not log in: with the right password the user is told so, with a wrong
    // one it is an ordinary refusal, with its row in the operation log.
    void otherRefusals_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("failures");
        QTest::newRow("inactive user") << 0 << Password << 1 << "MessageDlg: این کاربر غیر فعال است." << 0;
        QTest::newRow("inactive user, wrong password")
            << 0 << "Pass 1234" << 1 << QStringLiteral("MessageDlg: ") + WrongLogIn << 1;
        QTest::newRow("no module chosen")
            << 1 << Password << -1 << "MessageDlg: لطفاً یک سیستم را انتخاب کنید." << 0;
    }
    void otherRefusals()
    {
        QFETCH(int, active);
        QFETCH(QString, password);
        QFETCH(int, module);
        QFETCH(QString, message);
        QFETCH(int, failures);
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("علی"), Password, {}, active);
        logIn(QStringLiteral("علی"), password, module);
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{message});
        QCOMPARE(mainWindow->Tag, 0);
        QVERIFY(!form->fFinished());
        QCOMPARE(logRows(QStringLiteral("اتصال ناموفق")), failures);
        QCOMPARE(mainUser(), TestDatabase::InstallationRole);
    }

    // One session per user: a second program under the same role is refused, naming the other computer.
    // When it has gone, the user logs in.
    void oneSessionPerUser()
    {
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("علی"), Password);
        connectElsewhere(roleName(1, 5), Password);
        logIn(QStringLiteral("علی"), Password);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral(
                     "MessageDlg: کاربر \"علی\" از طریق کامپیوتر \"computer-2\" مشغول به کار است.")});
        QCOMPARE(mainWindow->Tag, 0);
        QCOMPARE(mainUser(), TestDatabase::InstallationRole);

        pRemoveConnection(OtherSession);
        waitForNoUserSessions();
        ScriptedResponder::clear();
        form->AclOkExecute();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        QCOMPARE(mainWindow->Tag, 1);
    }

    // A program of this same computer under the user's role (most often one killed while its session was
    // busy, which the server has not seen end yet): the user is asked; on yes its sessions end, even one
    // running a statement, and the log-in goes on; on no they stay and the log-in stops. With one of
    // another computer too, the log-in is refused as before and nothing is ended. Another role's session
    // of this computer is neither counted nor ended.
    void sameComputer_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("elsewhere");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("ended") << false << false << QStringLiteral("Yes") << true;
        QTest::newRow("busy, ended") << true << false << QStringLiteral("Yes") << true;
        QTest::newRow("kept") << false << false << QStringLiteral("No") << false;
        QTest::newRow("another computer too") << false << true << QStringLiteral("Yes") << false;
    }

    void sameComputer()
    {
        QFETCH(bool, busy);
        QFETCH(bool, elsewhere);
        QFETCH(QString, answer);
        QFETCH(bool, loggedIn);
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("علی"), Password);
        addUser(6, QStringLiteral("رضا"), Password);
        const QString program = QStringLiteral("Tarvanel@") + thisComputer();
        connectElsewhere(roleName(1, 5), Password, program);
        const QString bystander = QStringLiteral("Bystander");
        connectElsewhere(roleName(1, 6), Password, program, bystander);
        const QString far = QStringLiteral("Far");
        if (elsewhere) connectElsewhere(roleName(1, 5), Password, QStringLiteral("Tarvanel@computer-2"), far);
        const QString otherPid = value(QStringLiteral("SELECT pg_backend_pid()"), {}, OtherSession);
        const QString bystanderPid = value(QStringLiteral("SELECT pg_backend_pid()"), {}, bystander);
        if (busy)
            QVERIFY(PQsendQuery(pgConnection(QSqlDatabase::database(OtherSession, false)),
                                "SELECT pg_sleep(60)"));
        shownForm();
        form->MyEdit_UserName->setText(QStringLiteral("علی"));
        form->MyEdit_PassWord->setText(Password);
        selectModule(1);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(answer);
        form->AclOkExecute();
        const QString busyHere =
            QStringLiteral("MessageDlg: کاربر \"علی\" از طریق کامپیوتر \"") + thisComputer() +
            QStringLiteral("\" مشغول به کار است.\nاین همین کامپیوتر است: اگر برنامه قبلی "
                           "بسته شده یا از کار افتاده است، ارتباط آن قطع شود و ورود "
                           "ادامه یابد؟");
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{elsewhere ? QStringLiteral("MessageDlg: کاربر \"علی\" از طریق کامپیوتر "
                                                        "\"computer-2\" مشغول به کار است.")
                                       : busyHere});
        QCOMPARE(mainWindow->Tag, loggedIn ? 1 : 0);
        const QString alive = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?");
        QCOMPARE(value(alive, {otherPid}), loggedIn ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(value(alive, {bystanderPid}), QStringLiteral("1"));
        pRemoveConnection(bystander);
        pRemoveConnection(far);
    }

    // The server holds the rule the log-in keeps: a user's role ends its own sessions only, not another
    // user's nor the installation's, whatever it says of its computer.
    void usersEndOnlyTheirOwnSessions()
    {
        addUser(5, QStringLiteral("علی"), Password);
        addUser(6, QStringLiteral("رضا"), Password);
        const QString program = QStringLiteral("Tarvanel@") + thisComputer();
        connectElsewhere(roleName(1, 5), Password, program);
        const QString other = QStringLiteral("Other");
        connectElsewhere(roleName(1, 6), Password, program, other);
        for (const QString &connection : {other, TestDatabase::Installation}) {
            const QString pid = value(QStringLiteral("SELECT pg_backend_pid()"), {}, connection);
            // Refused by the server (its words differ between versions).
            QVERIFY(value(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid.toInt()}, OtherSession)
                        .startsWith(u'<'));
            QCOMPARE(
                value(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid.toInt()}),
                QStringLiteral("1"));
        }
        pRemoveConnection(other);
    }

    // After the log-in every connection that acts for the user runs under the user's role and names this
    // computer; new keys of the tables the user writes, which need more than the user's rights, still come
    // through the server's own function, while the counters stay closed to the role. The server connection
    // stays the installation's.
    void everyConnectionActsAsTheUser()
    {
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("علی"), Password);
        logIn(QStringLiteral("علی"), Password);
        QCOMPARE(mainWindow->Tag, 1);
        for (const QString &name : UserConnections)
            QCOMPARE(value(QStringLiteral("SELECT current_user"), {}, name), roleName(1, 5));
        QCOMPARE(value(QStringLiteral("SELECT current_user"), {}, Connection::Master),
                 TestDatabase::InstallationRole);
        // Each names this computer, and so does a copy opened later (a long calculation's).
        const QString program = QStringLiteral("Tarvanel@") + thisComputer();
        for (const QString &name : UserConnections)
            QCOMPARE(value(QStringLiteral("SELECT current_setting('application_name')"), {}, name), program);
        {
            QSqlDatabase copy = QSqlDatabase::cloneDatabase(Connection::Main, QStringLiteral("Copy"));
            QVERIFY(copy.open());
            QCOMPARE(value(QStringLiteral("SELECT current_setting('application_name')"), {},
                           QStringLiteral("Copy")),
                     program);
        }
        pRemoveConnection(QStringLiteral("Copy"));
        const int key = fGeneratePK(QStringLiteral("Acc"), QStringLiteral("Tbl_AttachFileDocument"));
        QCOMPARE(fGeneratePK(QStringLiteral("Acc"), QStringLiteral("Tbl_AttachFileDocument")), key + 1);
        // Not for a table only the installation writes.
        QVERIFY_THROWS_EXCEPTION(SqlError,
                                 fGeneratePK(QStringLiteral("main"), QStringLiteral("Tbl_RunPatch")));
        QVERIFY(value(QStringLiteral("UPDATE Main.Tbl_GeneratePK SET MaxPK = 0 RETURNING 1"), {},
                      Connection::Tunnel)
                    .contains(QLatin1String("permission denied")));
    }

    // Five failed log-ins lock the name out; the lock-out is told in minutes and writes no further row.
    // Every spelling of the name that reads the same counts against it: compatibility forms and case.
    void lockOutAfterFailures()
    {
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("sara"), Password);
        for (const char *typed : {"ſara", "SARA", "ｓａｒａ", "Sara ", "sara"})
            logIn(QString::fromUtf8(typed), QStringLiteral("wrong"));
        logIn(QStringLiteral("sara"), Password);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("MessageDlg:  لطفا بعد از 15 دقیقه مجدد برای ورود تلاش کنید. ")});
        QCOMPARE(logRows(QStringLiteral("اتصال ناموفق")), 5);
        QCOMPARE(mainWindow->Tag, 0);
        QCOMPARE(mainUser(), TestDatabase::InstallationRole);
    }

    // The server counts the passwords it refused itself, sent straight to it as well: four leave the role
    // free, a log-in clears them, the fifth in a row locks the role out from this address, and then the
    // right password is refused too. The role keeps its log-in, another user's role logs in as before,
    // and the server stays up.
    void serverCountsRefusedPasswords()
    {
        const QString started =
            TestDatabase::fAsSuperuser(QStringLiteral("SELECT pg_postmaster_start_time()::text"));
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("sara"), Password);
        addUser(6, QStringLiteral("reza"), Password);
        const auto refused = [](const QString &password) { return directError(roleName(1, 5), password); };
        const QString wrong = QStringLiteral("password authentication failed");
        for (int attempt = 0; attempt < 4; ++attempt)
            QVERIFY(refused(QStringLiteral("guess %1").arg(attempt)).contains(wrong));
        QCOMPARE(refused(Password), QString());
        for (int attempt = 0; attempt < 4; ++attempt)
            QVERIFY(refused(QStringLiteral("guess %1").arg(attempt)).contains(wrong));
        QCOMPARE(value(QStringLiteral("SELECT Main.Fun_LoginControlUsers(1, 'sara')")), QStringLiteral("0"));
        QVERIFY(refused(QStringLiteral("guess 5")).contains(wrong));
        QCOMPARE(value(QStringLiteral("SELECT Main.Fun_LoginControlUsers(1, 'sara')")), QStringLiteral("15"));
        QVERIFY(refused(Password).contains(QLatin1String("locked out from this address")));
        QCOMPARE(canLogIn(roleName(1, 5)), QStringLiteral("true"));
        QCOMPARE(directError(roleName(1, 6), Password), QString());
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("SELECT pg_postmaster_start_time()::text")),
                 started);
    }

    // The record the lock-out keeps is the server's own: a user's role can neither report failures that
    // lock another user out, nor end or read the server's count, whether the name is locked or not.
    void forgedLockOutRowsRefused_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("lockedBefore");
        QTest::newRow("failure reported") << "SELECT Main.SP_LogInFailed(1, 'sara')" << false;
        QTest::newRow("lock asked for") << "SELECT AuthGuard.Fun_LockedUntil('<role>')" << false;
        QTest::newRow("own success") << "SELECT Main.SP_LogInSucceeded(1)" << true;
        QTest::newRow("lock ended") << "SELECT AuthGuard.SP_Unlock('<role>')" << true;
        QTest::newRow("lock-out asked") << "SELECT Main.Fun_LoginControlUsers(1, 'sara')" << true;
    }
    void forgedLockOutRowsRefused()
    {
        QFETCH(QString, statement);
        QFETCH(bool, lockedBefore);
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("sara"), Password, {1, 7, 8, 9, 10, 11});
        addUser(6, QStringLiteral("mallory"), Password, {1, 7, 8, 9, 10, 11});
        if (lockedBefore)
            for (int attempt = 0; attempt < 5; ++attempt)
                logIn(QStringLiteral("sara"), QStringLiteral("wrong"));
        const QString minutes = lockedBefore ? QStringLiteral("15") : QStringLiteral("0");
        const auto lockOut = [] {
            return value(QStringLiteral("SELECT Main.Fun_LoginControlUsers(1, 'sara')"));
        };
        QCOMPARE(lockOut(), minutes);

        connectElsewhere(roleName(1, 6), Password);
        QSqlQuery q(QSqlDatabase::database(OtherSession, false));
        const int times = lockedBefore ? 1 : 5;
        for (int attempt = 0; attempt < times; ++attempt) {
            const bool done = q.exec(QString(statement).replace(QLatin1String("<role>"), roleName(1, 5)));
            // Only a success of the session's own user may be recorded, and it is mallory's.
            QCOMPARE(done, statement.contains(QLatin1String("SP_LogInSucceeded")));
        }
        QCOMPARE(lockOut(), minutes);
        QCOMPARE(directError(roleName(1, 5), Password).isEmpty(), !lockedBefore);
    }

    // The lock holds for connections straight to the server: eight wrong passwords sent there after the
    // program's five, and then the right one, are all refused, and the lock is still there. It takes
    // nothing from the role, which other computers still log in as.
    void lockOutHoldsForDirectConnections()
    {
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("sara"), Password);
        for (int attempt = 0; attempt < 5; ++attempt)
            logIn(QStringLiteral("sara"), QStringLiteral("wrong"));
        for (int attempt = 0; attempt < 8; ++attempt)
            QVERIFY(!directError(roleName(1, 5), QStringLiteral("guess %1").arg(attempt)).isEmpty());
        QVERIFY(
            directError(roleName(1, 5), Password).contains(QLatin1String("locked out from this address")));
        QCOMPARE(value(QStringLiteral("SELECT Main.Fun_LoginControlUsers(1, 'sara')")), QStringLiteral("15"));
        QCOMPARE(canLogIn(roleName(1, 5)), QStringLiteral("true"));
        logIn(QStringLiteral("sara"), Password);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("MessageDlg:  لطفا بعد از 15 دقیقه مجدد برای ورود تلاش کنید. ")});
        QCOMPARE(mainWindow->Tag, 0);
    }

    // A locked-out user whose session was open before the lock (or who got one some other way) cannot
    // end the lock: not by recording a log-in, releasing it, asking the server's count to end it, or
    // saving the user anew.
    void lockedUserCannotClearOwnLock_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("own log-in recorded") << "SELECT Main.SP_LogInSucceeded(1)";
        QTest::newRow("own lock released") << "SELECT Main.SP_FreeLogIn(1, 5)";
        QTest::newRow("lock ended at the server") << "SELECT AuthGuard.SP_Unlock(current_user)";
        QTest::newRow("lock-out asked") << "SELECT Main.Fun_LoginControlUsers(1, 'sara')";
        QTest::newRow("user saved anew")
            << QStringLiteral("SELECT Main.SP_DefineUser(1, 5, 'sara', NULL, true, '%1', '$argon2id$x')")
                   .arg(fPasswordVerifier(Connection::Main, Password));
    }
    void lockedUserCannotClearOwnLock()
    {
        QFETCH(QString, statement);
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("sara"), Password, {1, 7, 8, 9, 10, 11});
        connectElsewhere(roleName(1, 5), Password);
        for (int attempt = 0; attempt < 5; ++attempt)
            logIn(QStringLiteral("sara"), QStringLiteral("wrong"));
        QSqlQuery q(QSqlDatabase::database(OtherSession, false));
        q.exec(statement);
        QCOMPARE(value(QStringLiteral("SELECT Main.Fun_LoginControlUsers(1, 'sara')")), QStringLiteral("15"));
        QVERIFY(
            directError(roleName(1, 5), Password).contains(QLatin1String("locked out from this address")));
    }

    // An administrator with the right to change users ends a lock at once, from every computer; the role
    // logs in again with its password.
    void lockEnds()
    {
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("sara"), Password);
        addUser(7, QStringLiteral("boss"), Password, {8});
        for (int attempt = 0; attempt < 5; ++attempt)
            logIn(QStringLiteral("sara"), QStringLiteral("wrong"));
        QVERIFY(!directError(roleName(1, 5), Password).isEmpty());
        connectElsewhere(roleName(1, 7), Password);
        QSqlQuery q(QSqlDatabase::database(OtherSession, false));
        QVERIFY2(q.exec(QStringLiteral("SELECT Main.SP_FreeLogIn(1, 5)")), qPrintable(q.lastError().text()));
        QCOMPARE(value(QStringLiteral("SELECT Main.Fun_LoginControlUsers(1, 'sara')")), QStringLiteral("0"));
        QCOMPARE(directError(roleName(1, 5), Password), QString());
        pRemoveConnection(OtherSession);
        waitForNoUserSessions();
        logIn(QStringLiteral("sara"), Password);
        QCOMPARE(mainWindow->Tag, 1);
    }

    // PostgreSQL lets a role change its own password (ALTER ROLE CURRENT_USER PASSWORD) past the right to
    // change it and the password rules, leaving the row's hash stale; nothing on the server can refuse it.
    // The log-in trusts only the server's check: the new password logs in, the old one no longer does,
    // whatever the row holds, and a password kept in an old form is dropped once the server has accepted
    // the role's own, so it is never taken over it.
    void ownRoleAlteredDirectly_data()
    {
        QTest::addColumn<bool>("sha1Form");
        QTest::newRow("argon2id hash") << false;
        QTest::newRow("sha1 form") << true;
    }
    void ownRoleAlteredDirectly()
    {
        QFETCH(bool, sha1Form);
        const QString changed = QStringLiteral("x");
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("sara"), Password);
        if (sha1Form)
            QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineUser SET PassWord = ? WHERE UserID = 5"),
                        {fHashSHA1(QStringLiteral("sara") + Password)}));
        const QString stored =
            value(QStringLiteral("SELECT PassWord FROM Tbl_Main_DefineUser WHERE UserID = 5"));
        connectElsewhere(roleName(1, 5), Password);
        QSqlQuery q(QSqlDatabase::database(OtherSession, false));
        QVERIFY(q.exec(QStringLiteral("ALTER ROLE CURRENT_USER PASSWORD '%1'").arg(changed)));
        pRemoveConnection(OtherSession);
        QCOMPARE(value(QStringLiteral("SELECT PassWord FROM Tbl_Main_DefineUser WHERE UserID = 5")), stored);

        logIn(QStringLiteral("sara"), changed);
        QCOMPARE(mainWindow->Tag, 1);
        QCOMPARE(mainUser(), roleName(1, 5));
        QCOMPARE(value(QStringLiteral("SELECT coalesce(PassWord, '<none>') FROM Tbl_Main_DefineUser "
                                      "WHERE UserID = 5")),
                 sha1Form ? QStringLiteral("<none>") : stored);

        form.reset();
        restoreInstallation();
        waitForNoUserSessions();
        logIn(QStringLiteral("sara"), Password);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("MessageDlg: ") + WrongLogIn});
        QVERIFY(directError(roleName(1, 5), changed).isEmpty());
    }

    // Wrong passwords are answered after a pause where the server has the module for it, as the private
    // local server and the test server set it.
    void authDelayOnTheServer()
    {
        const QString libraries = TestDatabase::fAsSuperuser(
            QStringLiteral("SELECT setting FROM pg_config WHERE name = 'PKGLIBDIR'"));
        if (!QFile::exists(libraries + QStringLiteral("/auth_delay.so")))
            QSKIP("this server has no auth_delay module");
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("SHOW shared_preload_libraries")),
                 QStringLiteral("auth_delay, tarvanel_authguard"));
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("SHOW auth_delay.milliseconds")),
                 QStringLiteral("100ms"));
    }

    // With every statement logged, an ordinary wrong password sends nothing made from it: not the
    // password, not its SHA-1 or SHA-256. The bound values of the log-in's statements are logged, so a
    // digest sent among them would be found.
    void noDigestOfAWrongPassword()
    {
        const QString wrong = QStringLiteral("Wrong-Guess-4711!");
        const QString name = QStringLiteral("digest-probe");
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        const QString legacyName = QStringLiteral("legacy-probe");
        addUser(5, name, Password);
        addUser(6, legacyName, Password);
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineUser SET PassWord = ? WHERE UserID = 6"),
                    {fHashSHA1(legacyName + Password)}));
        QCOMPARE(
            TestDatabase::fAsSuperuser(
                QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(TestDatabase::fName())),
            QString());
        QCOMPARE(fOpenConnection(Connection::AttachLog, fConnectionTarget(Connection::AttachLog)), QString());
        restoreInstallation();
        logIn(name, wrong);
        logIn(legacyName, wrong);
        logIn(QStringLiteral("nobody-probe"), wrong);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("MessageDlg: ") + WrongLogIn});
        QCOMPARE(TestDatabase::fAsSuperuser(
                     QStringLiteral("ALTER DATABASE %1 RESET log_statement").arg(TestDatabase::fName())),
                 QString());
        const QString log = TestDatabase::fAsSuperuser(
            QStringLiteral("SELECT pg_read_file(current_setting('data_directory') || '/../server.log')"));
        QVERIFY(log.contains(QLatin1String("Fun_LoginControlUsers")));
        QVERIFY(log.contains(QLatin1String("nobody-probe")));           // bound values are in the log
        QVERIFY(log.contains(QLatin1String("Fun_TakeLegacyPassword"))); // the old form was proved against
        for (const QString &sent :
             {wrong, sha256Hex(wrong), sha1Hex(wrong), fHashSHA1(name + wrong), fHashSHA1(legacyName + wrong),
              fHashSHA1(QStringLiteral("nobody-probe") + wrong)})
            QVERIFY2(!log.contains(sent, Qt::CaseInsensitive), qPrintable(sent));
    }

    // A user name and password on the command line log in without the form; when they do not, the form
    // is shown as usual, and the password is nowhere in the log or the error table.
    void commandLine()
    {
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowSale"), QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("علی"), Password);
        QSignalSpy accounting(mainWindow->fModuleAction(QStringLiteral("PopupMenu_Accountancy")),
                              &QAction::triggered);
        mainWindow->pLogIn({QStringLiteral("علی"), Password});
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        QCOMPARE(mainWindow->Tag, 1);
        QCOMPARE(mainUser(), roleName(1, 5));
        QCOMPARE(accounting.count(), 1); // no module remembered: the first of the list
    }

    void commandLineRefused()
    {
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("علی"), Password);
        mainWindow->pLogIn({QStringLiteral("علی"), QStringLiteral("Secret-9!")});
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 (QStringList{QStringLiteral("MessageDlg: ") + WrongLogIn, QStringLiteral("Form: تاروانل"),
                              QStringLiteral("Exit: 0")}));
        QCOMPARE(mainWindow->Tag, 0);
        QCOMPARE(logRows(QStringLiteral("اتصال ناموفق"), QStringLiteral("علی")), 1);
        QCOMPARE(value(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Main_ControlUsers c WHERE c::text LIKE '%Secret-9%'")),
                 QStringLiteral("0"));
        QCOMPARE(
            value(QStringLiteral("SELECT count(*) FROM Main.Tbl_ErrorLog e WHERE e::text LIKE '%Secret-9%'")),
            QStringLiteral("0"));
    }

    // The company list is one click away on the form («انتخاب شرکت (Ctrl+F11)»). In a member company of a
    // group a refused log-in says where the member's default user is made, for an unknown name and a wrong
    // password alike, so it tells nothing of who exists; the first company's refusal stays as it was.
    void memberCompanyRefusal()
    {
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addCompany(2, QStringLiteral("ب"), {QStringLiteral("ShowAccounting")});
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET Parent = 1 WHERE CompanyID = 2")));
        addUser(1, QStringLiteral("علی"), Password, {}, 1, 2);
        shownForm();
        auto *button = form->findChild<QToolButton *>(QStringLiteral("ToolButton_ChangeCompany"));
        QVERIFY(button && button->isVisible());
        QVERIFY(button->text().contains(QStringLiteral("Ctrl+F11")));
        QVERIFY(!form->DBLookupCombo_Company->isVisible());
        button->click();
        QVERIFY(form->DBLookupCombo_Company->isVisible());
        form->DBLookupCombo_Company->setCurrentIndex(1);
        form->DBLookupCombo_Company->activated(1);
        const QString hint =
            QStringLiteral("MessageDlg: ") + WrongLogIn +
            QStringLiteral("\nهر شرکت کاربران خود را دارد؛ کاربر پیش فرض یک شرکت عضو گروه در "
                           "«مدیریت شرکت ها» → «تنظیمات شرکت» → «تعریف کاربر پیشفرض» تعریف می شود.");
        for (const QString &name : {QStringLiteral("علی"), QStringLiteral("ادمين تاروانل")}) {
            form->MyEdit_UserName->setText(name);
            form->MyEdit_PassWord->setText(QStringLiteral("Wrong 1234!"));
            selectModule(1);
            ScriptedResponder::clear();
            form->AclOkExecute();
            QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{hint});
        }
        form->DBLookupCombo_Company->setCurrentIndex(0);
        form->DBLookupCombo_Company->activated(0);
        ScriptedResponder::clear();
        form->AclOkExecute();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("MessageDlg: ") + WrongLogIn});
    }

    // The last log-in of this computer account is offered again; no password is remembered.
    void rememberedLogIn()
    {
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addCompany(2, QStringLiteral("ب"),
                   {QStringLiteral("ShowAccounting"), QStringLiteral("ShowSale"), QStringLiteral("ShowCar")});
        addUser(1, QStringLiteral("علی"), Password, {}, 1, 2);
        shownForm();
        form->DBLookupCombo_Company->setCurrentIndex(1);
        form->DBLookupCombo_Company->activated(1);
        form->MyEdit_UserName->setText(QStringLiteral("علی"));
        form->MyEdit_PassWord->setText(Password);
        selectModule(17);
        form->AclOkExecute();
        QCOMPARE(mainWindow->Tag, 1);
        form.reset(); // the file is written when the form goes
        restoreInstallation();

        QFile file(rememberedPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QCborMap content = QCborValue::fromCbor(file.readAll()).toMap();
        const QCborArray rows = content.value(QStringLiteral("rows")).toArray();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toArray().toVariantList(),
                 (QVariantList{QStringLiteral("علی"), qlonglong(2), qlonglong(2), QString(),
                               fRemoveWhiteSpace(fWindowsUser())}));
        file.close();

        shownForm();
        QCOMPARE(form->MyEdit_UserName->text(), QStringLiteral("علی"));
        QCOMPARE(form->MyEdit_PassWord->text(), QString());
        QCOMPARE(form->Label_Company->text(), QStringLiteral("ب"));
        QCOMPARE(form->ListView_Systems->currentRow(), 2);
        QCOMPARE(form->focusWidget(), form->MyEdit_PassWord);
    }

    // Users sharing a computer account: the last one is offered with his module; typing another user's name
    // offers that user's own last module, and a name that never logged in here the list's first.
    void rememberedPerUser()
    {
        addCompany(2, QStringLiteral("ب"),
                   {QStringLiteral("ShowAccounting"), QStringLiteral("ShowSale"), QStringLiteral("ShowCar")});
        addUser(1, QStringLiteral("علی"), Password, {}, 1, 2);
        addUser(2, QStringLiteral("رضا"), Password, {}, 1, 2);
        for (const auto &[name, module] : {std::pair{"علی", 17}, std::pair{"رضا", 6}}) {
            shownForm();
            form->DBLookupCombo_Company->setCurrentIndex(0);
            form->DBLookupCombo_Company->activated(0);
            form->MyEdit_UserName->setText(QString::fromUtf8(name));
            form->MyEdit_PassWord->setText(Password);
            selectModule(module);
            form->AclOkExecute();
            QCOMPARE(mainWindow->Tag, 1);
            form.reset();
            restoreInstallation();
        }
        shownForm();
        QCOMPARE(form->MyEdit_UserName->text(), QStringLiteral("رضا"));
        QCOMPARE(form->ListView_Systems->currentRow(), 1);
        form->MyEdit_UserName->setText(QStringLiteral("علی"));
        form->MyEdit_UserName->editingFinished();
        QCOMPARE(form->ListView_Systems->currentRow(), 2);
        form->MyEdit_UserName->setText(QStringLiteral("ناشناس"));
        form->MyEdit_UserName->editingFinished();
        QCOMPARE(form->ListView_Systems->currentRow(), 0);
        form.reset();
        QFile file(rememberedPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QCborValue::fromCbor(file.readAll()).toMap().value(QStringLiteral("rows")).toArray().size(),
                 2);
    }

    // Another account's last log-in offers its company and module place, not its user name; an unreadable
    // file is deleted and the form starts empty.
    void rememberedFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("company");
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("kept");
        const auto file = [](std::initializer_list<QCborArray> list) {
            QCborArray rows;
            for (const QCborArray &row : list)
                rows << row;
            QCborArray fields;
            for (const char *name : {"UserName", "Company", "System", "Password", "WinUser"})
                fields << QCborArray{QLatin1String(name), QStringLiteral("text")};
            return QCborMap{{QStringLiteral("fields"), fields}, {QStringLiteral("rows"), rows}}
                .toCborValue()
                .toCbor();
        };
        const QString me = fRemoveWhiteSpace(fWindowsUser());
        QTest::newRow("another account")
            << file({QCborArray{"x", 1, 0, "", "someone"}, QCborArray{"y", 2, 1, "", "someone else"}}) << ""
            << "ب" << 1 << true;
        QTest::newRow("own row, blanks ignored")
            << file({QCborArray{"علی", 2, 0, "", QString(u' ' + me + u'\t')},
                     QCborArray{"y", 1, 0, "", "other"}})
            << "علی"
            << "ب" << 0 << true;
        QTest::newRow("position beyond the list") << file({QCborArray{"y", 1, 5, "", "other"}}) << ""
                                                  << "الف" << -1 << true;
        QTest::newRow("no company") << file({QCborArray{"y", QCborValue(), 0, "", "other"}}) << ""
                                    << "الف" << 0 << true;
        QTest::newRow("not ours") << QByteArray("not a file") << ""
                                  << "الف" << -1 << false;
        QTest::newRow("fields differ")
            << QCborMap{{QStringLiteral("fields"), QCborArray{}}}.toCborValue().toCbor() << ""
            << "الف" << -1 << false;
    }
    void rememberedFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, userName);
        QFETCH(QString, company);
        QFETCH(int, module);
        QFETCH(bool, kept);
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addCompany(2, QStringLiteral("ب"), {QStringLiteral("ShowAccounting"), QStringLiteral("ShowSale")});
        QFile file(rememberedPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        shownForm();
        QCOMPARE(form->MyEdit_UserName->text(), userName);
        QCOMPARE(form->Label_Company->text(), company);
        QCOMPARE(form->ListView_Systems->currentRow(), module);
        if (!kept) QVERIFY(!QFile::exists(rememberedPath()));
    }

    // The modules of the company in the list's order; a company without switches shows those of the first
    // company that has them, and that company becomes the chosen one.
    void moduleList_data()
    {
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("company");
        QTest::newRow("in the list's order")
            << QStringList{"ShowReplication", "ShowCar", "ShowExchange", "ShowOrder", "ShowFinance"}
            << QStringList{"خزانه داري", "سفارشات خارجی", "مدیریت مالی", "سیستم خودرو", "انتشار اطلاعات"}
            << "الف";
        QTest::newRow("statements and cash management")
            << QStringList{"ShowNewFinance"} << QStringList{"مدیریت وجوه نقد", "صورت هاي مالي"} << "الف";
        QTest::newRow("no module on") << QStringList{"UpdateReplication"} << QStringList{} << "الف";
        QTest::newRow("no row of switches") << QStringList{} << QStringList{"بودجه"} << "ب";
    }
    void moduleList()
    {
        QFETCH(QStringList, modules);
        QFETCH(QStringList, captions);
        QFETCH(QString, company);
        addCompany(1, QStringLiteral("الف"), modules);
        addCompany(2, QStringLiteral("ب"), {QStringLiteral("ShowBudget")});
        shownForm();
        QStringList shown;
        QList<QImage> pictures; // each module its own picture
        for (int i = 0; i < form->ListView_Systems->count(); ++i) {
            const QListWidgetItem *item = form->ListView_Systems->item(i);
            shown << item->text();
            const QImage picture = item->icon().pixmap(32, 32).toImage();
            QVERIFY(!picture.isNull());
            QVERIFY(!pictures.contains(picture));
            pictures << picture;
        }
        QCOMPARE(shown, captions);
        QCOMPARE(form->Label_Company->text(), company);
    }

    // The car workshop and the replication have module numbers out of the list's order.
    void moduleOpened_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("action");
        QTest::newRow("car workshop") << 17 << "PopupMenu_CarSystem";
        QTest::newRow("replication") << 16 << "PopupMenu_Replication";
        QTest::newRow("foreign orders") << 3 << "PopupMenu_Order";
        QTest::newRow("statements") << 19 << "PopupMenu_NewFin";
    }
    void moduleOpened()
    {
        QFETCH(int, number);
        QFETCH(QString, action);
        addCompany(1, QStringLiteral("الف"),
                   {QStringLiteral("ShowCar"), QStringLiteral("ShowReplication"), QStringLiteral("ShowOrder"),
                    QStringLiteral("ShowNewFinance")});
        addUser(5, QStringLiteral("علی"), Password);
        QSignalSpy opened(mainWindow->fModuleAction(action), &QAction::triggered);
        logIn(QStringLiteral("علی"), Password, number);
        QCOMPARE(mainWindow->Tag, 1);
        QCOMPARE(opened.count(), 1);
        // The replication menu follows its module switch.
        QVERIFY(mainWindow->fModuleAction(QStringLiteral("PopupMenu_Replication"))->isVisible());
    }

    // A user lands in the chosen module when it offers him something, else in the first of the list that
    // does; one who holds nothing anywhere lands where he chose (moduleOpened).
    void landingModule_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("landed");
        const QList<int> sales{3034, 3035}, treasury{430, 431};
        QTest::newRow("sales clerk on the treasury") << sales << 0 << "PopupMenu_Sale";
        QTest::newRow("sales clerk on the sales") << sales << 6 << "PopupMenu_Sale";
        QTest::newRow("both, on the treasury") << (sales + treasury) << 0 << "PopupMenu_Treasury";
        QTest::newRow("a group without its item") << QList<int>{3034, 430, 431} << 6 << "PopupMenu_Treasury";
    }
    void landingModule()
    {
        QFETCH(QList<int>, rights);
        QFETCH(int, chosen);
        QFETCH(QString, landed);
        addCompany(1, QStringLiteral("الف"),
                   {QStringLiteral("ShowExchange"), QStringLiteral("ShowBuy"), QStringLiteral("ShowSale")});
        addUser(5, QStringLiteral("علی"), Password, rights);
        // Each bar one group and item under those rights, as the modules' menus give them.
        for (const auto &[frame, group, item] :
             {std::tuple{"TFrame_Sal_Main", 3034, 3035}, std::tuple{"TFrame_Exr_Main", 430, 431}})
            mainWindow->fFrame(QLatin1String(frame))
                ->NavBar
                ->addGroup(QStringLiteral("NavBar_Group_%1").arg(group), QStringLiteral("گروه"), group)
                ->addLink(QStringLiteral("NavBar_Item_%1").arg(item), QStringLiteral("مورد"), item);
        QSignalSpy opened(mainWindow->fModuleAction(landed), &QAction::triggered);
        logIn(QStringLiteral("علی"), Password, chosen);
        QCOMPARE(mainWindow->Tag, 1);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(form->ListView_Systems->currentItem()->data(Qt::UserRole).toInt(),
                 landed == "PopupMenu_Sale" ? 6 : 0);
    }

    // The session values read from the company: cashier, base currency, the budget's settings reader and
    // the user's scratch rows.
    void sessionValues()
    {
        addCompany(1, QStringLiteral("الف"),
                   {QStringLiteral("ShowAccounting"), QStringLiteral("ShowBudget")});
        addUser(5, QStringLiteral("علی"), Password);
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineUser SET RNPersona = 40")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                               "VALUES (1, 40, '7001', 'علی'), (1, 41, '7002', 'رضا')")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineCashier VALUES (1, 3, 41), (1, 4, 40)")));
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta VALUES (1, 2, 'ریال', 0), (1, 3, 'دلار', 1)")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, BaseValuta) VALUES (1, 3)")));
        logIn(QStringLiteral("علی"), Password);
        QCOMPARE(mainWindow->Tag, 1);
        QCOMPARE(Session.UserPersonaCode, 7001);
        QCOMPARE(Session.UserFullName, QStringLiteral("علی"));
        QCOMPARE(Session.CashierNo, 4);
        QCOMPARE(Session.CashierPersonaNo, 40);
        QCOMPARE(Session.BaseCurrencyName, QStringLiteral("دلار"));
        QCOMPARE(Session.BaseCurrencyDecimals, 1);
        QVERIFY(hookCalls.contains(QStringLiteral("TForm_Bud_Main.pDefaultValue")));
    }

    // The database must keep Persian text and sort it as Persian; otherwise the program ends.
    void collationCheck()
    {
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("علی"), Password);
        shownForm();
        const QString other = TestDatabase::fName() + QStringLiteral("_c");
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 "
                                                           "LOCALE_PROVIDER libc LOCALE 'C' ENCODING 'UTF8'")
                                                .arg(other, TestDatabase::InstallationRole)),
                 QString());
        ConnectionTarget t = TestDatabase::fInstallationTarget();
        t.DataBaseName = other;
        QCOMPARE(fOpenConnection(Connection::Main, t), QString());
        form->MyEdit_UserName->setText(QStringLiteral("علی"));
        form->MyEdit_PassWord->setText(Password);
        ScriptedResponder::clear();
        form->AclOkExecute();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{
                     QStringLiteral("MessageDlg: برای نصب SQL Server باید Collation به صورت Arabic_CI_AS یا "
                                    "Persian_100_CI_AS تنظیم شود.")});
        QVERIFY(form->fFinished());
        QCOMPARE(fApplicationTag(), 1);
        QCOMPARE(mainWindow->Tag, 0);
        QCOMPARE(fOpenConnection(Connection::Main, TestDatabase::fInstallationTarget()), QString());
        // The refused log-in's own session may not have left yet: only the superuser ends another role's.
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(other)),
                 QString());
    }

    // A database whose upgrade stopped short of the program's level is told of, and the log-in goes on.
    void levelBehindTheProgram()
    {
        addCompany(1, QStringLiteral("الف"), {QStringLiteral("ShowAccounting")});
        addUser(5, QStringLiteral("علی"), Password);
        shownForm();
        QVERIFY(form->StatusBar1->currentMessage().endsWith(QStringLiteral("نسخه : 404.1726")));
        QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_RunPatch (RecNo, PatchNo, RefRecNo) "
                                   "SELECT max(RecNo) + 1, 404, 1600 FROM Main.Tbl_RunPatch")));
        form->MyEdit_UserName->setText(QStringLiteral("علی"));
        form->MyEdit_PassWord->setText(Password);
        selectModule(1);
        ScriptedResponder::clear();
        form->AclOkExecute();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral(
                     "MessageDlg: سطح بروز رسانی پایگاه داده با نسخه برنامه (404.1726) یکسان نیست.")});
        QVERIFY(QSqlQuery(QSqlDatabase::database(TestDatabase::Installation, false))
                    .exec(QStringLiteral("DELETE FROM Main.Tbl_RunPatch WHERE RefRecNo = 1600")));
        QCOMPARE(mainWindow->Tag, 1);
    }

    // The exit action and the window's close count the requests to end the program.
    void exitAction()
    {
        shownForm();
        form->AclExit->trigger();
        QVERIFY(form->fFinished());
        QCOMPARE(fApplicationTag(), 1);
        shownForm();
        form->AclExit->trigger();
        QCOMPARE(fApplicationTag(), 2);
    }
};

QTEST_MAIN(tst_LogIn)
#include "tst_login.moc"
