#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "session/SchemaPatchRunner.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_AccessDocumentAccounting.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_DefineUser.h"
#include "session/Unit_Main_GroupUser.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <sodium.h>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString NoPermission = QStringLiteral("MessageDlg: کاربر اجازه ايجاد اطلاعات را ندارد.");
constexpr int Administrator = 1;
} // namespace

class tst_Users : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    // The session's user holds the given rights in company 1.
    void actAs(int userId, const QList<int> &rights)
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ?"), {userId}));
        for (int right : rights)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?)"),
                         {userId, right}));
        Session.UserCode = userId;
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    std::unique_ptr<TForm_Main_DefineUser> newForm()
    {
        auto form = std::make_unique<TForm_Main_DefineUser>();
        ScriptedResponder::clear();
        return form;
    }

    void typeUser(TForm_Main_DefineUser &form, const QString &name, const QString &password,
                  bool active = true)
    {
        form.MyEdit_UserName->setText(name);
        form.MyEdit_PassWord->setText(password);
        form.MyEdit_RepeatPassWord->setText(password);
        (active ? form.RadioButton_Active : form.RadioButton_NoActive)->setChecked(true);
    }

    // Persons of company 1 (one with a first name only) and of company 2, and a detail account of another
    // kind; the keys of all kinds come from one series.
    void addPersons()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefineCashier; DELETE FROM Tbl_Acc_DefinePersona; "
                                    "DELETE FROM Tbl_Acc_DefineOther; "
                                    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, "
                                    "NamePersona, FamilyPersona) VALUES "
                                    "(1, 501, '2001', 'علی', 'احمدی'), (1, 502, '2002', 'مریم', NULL), (2, "
                                    "503, '2003', 'رضا', 'کریمی'); "
                                    "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) "
                                    "VALUES (1, 504, '1001', 'سایر')")));
    }

    // The persons list that open() shows, answered as a user would with the person of that code (closed
    // without a choice when it is not offered); the rows it offered, as "code name", sorted.
    QStringList pickPersona(const std::function<void()> &open, const QString &code)
    {
        QStringList offered;
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [&offered, code] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            DataSet &rows = *list->ADO_MultiList;
            int chosen = 0;
            for (int row = 1; row <= rows.recordCount(); ++row) {
                rows.setRecNo(row);
                offered << rows.asString(QStringLiteral("CodeFormal")) + u' ' +
                               rows.asString(QStringLiteral("NameFormal"));
                if (rows.asString(QStringLiteral("CodeFormal")) == code) chosen = row;
            }
            // What follows the list is answered by the responder again.
            ScriptedResponder::start();
            if (chosen == 0) return list->reject();
            rows.setRecNo(chosen);
            list->AclOk->trigger();
        });
        answer.start(0);
        // The list is the one modal window shown for real, answered by the timer.
        ScriptedResponder::stop();
        open();
        if (!ScriptedResponder::active()) ScriptedResponder::start();
        offered.sort();
        return offered;
    }

    bool canLogIn(int userId, const QString &password)
    {
        const bool ok = fConnectAs(1, userId, password, QStringLiteral("Probe")).isEmpty();
        pRemoveConnection(QStringLiteral("Probe"));
        return ok;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(fRun(QStringLiteral(
            "TRUNCATE Tbl_Main_DefineUser, Tbl_Main_DefineAccessUser, Tbl_Main_GroupUser, "
            "Tbl_Main_AccessDocumentAccounting, Tbl_Main_ControlUsers, Main.Tbl_GeneratePK, "
            "Tbl_Acc_DefineMoein, Tbl_Clr_CellarKindMoein, Tbl_Clr_DefineFixMoein, Tbl_Clr_WasterMoein, "
            "Sal.Tbl_DefineGroupMoein")));
        dm = std::make_unique<TDM_Main>();
        actAs(Administrator, {6, 7, 8, 9, 10, 11});
    }

    void cleanup()
    {
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        ScriptedResponder::stop();
    }

    // The user's role is made, changed and dropped with the user; the key counters stay as they were.
    void roleFollowsUser()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Main.Tbl_GeneratePK VALUES (1, 'dbo', 'tbl_main_defineuser', 11), "
                           "(1, 'dbo', 'tbl_other', 40)")));
        auto form = newForm();
        form->AclNew->trigger();
        QVERIFY(form->fEditing());
        typeUser(*form, QStringLiteral("  رضا  "), Password);
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Balloon: اطلاعات ثبت شد.")});
        QCOMPARE(form->vUserID, 12);
        QVERIFY(fRoleExists(1, 12));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT UserName || '|' || SQLUserName || '|' || Active FROM Tbl_Main_DefineUser "
                     "WHERE Company = 1 AND UserID = 12")),
                 QStringLiteral("رضا|%1|1").arg(fRoleName(1, 12)));
        const QByteArray hash =
            fValue(QStringLiteral("SELECT PassWord FROM Tbl_Main_DefineUser WHERE UserID = 12")).toLatin1();
        const QByteArray typed = Password.toUtf8();
        QCOMPARE(crypto_pwhash_str_verify(hash.constData(), typed.constData(), typed.size()), 0);
        QVERIFY(canLogIn(12, Password));
        QCOMPARE(
            fValue(QStringLiteral("SELECT MaxPK FROM Main.Tbl_GeneratePK WHERE TableName = 'tbl_other'")),
            QStringLiteral("40"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Operation || '|' || PrimaryKey || '|' || Name FROM Tbl_Main_ControlUsers")),
                 QStringLiteral("ايجاد|12|رضا"));
        QCOMPARE(dm->ADO_DefineUser.value(QStringLiteral("UserID")).toInt(), 12);

        // Inactive: the role may not log in; active again: it may, with the new password.
        form->AclEdit->trigger();
        QVERIFY(form->MyEdit_PassWord->text().isEmpty());
        typeUser(*form, QStringLiteral("رضا"), Password, false);
        form->AclOk->trigger();
        QCOMPARE(
            fValue(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = ?"), {fRoleName(1, 12)}),
            QStringLiteral("false"));
        QVERIFY(!canLogIn(12, Password));
        form->AclEdit->trigger();
        typeUser(*form, QStringLiteral("رضا"), QStringLiteral("Other 567!"));
        form->AclOk->trigger();
        QVERIFY(canLogIn(12, QStringLiteral("Other 567!")));
        QVERIFY(!canLogIn(12, Password));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser")), QStringLiteral("1"));

        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclDelete->trigger();
        QVERIFY(!fRoleExists(1, 12));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser")), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers WHERE Operation = 'حذف'")),
                 QStringLiteral("1"));
    }

    // A stored password is never put in a box, neither for showing nor for saving again.
    void passwordBoxesStayEmpty()
    {
        pAddUser(5, QStringLiteral("مینا"), Password);
        auto form = newForm();
        QCOMPARE(form->MyEdit_UserName->text(), QStringLiteral("مینا"));
        QVERIFY(form->MyEdit_PassWord->text().isEmpty());
        QVERIFY(form->MyEdit_RepeatPassWord->text().isEmpty());
        form->AclEdit->trigger();
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("MessageDlg: لطفا کلمه عبور را وارد کنيد.")});
        QVERIFY(form->fEditing());
    }

    void checksBeforeSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "  " << Password << Password << "لطفا نام کاربر را وارد کنيد.";
        QTest::newRow("no password") << "علی"
                                     << " "
                                     << " "
                                     << "لطفا کلمه عبور را وارد کنيد.";
        QTest::newRow("no repetition") << "علی" << Password << ""
                                       << "لطفا تکرار کلمه عبور را وارد کنيد.";
        QTest::newRow("repetition differs")
            << "علی" << Password << Password + u' ' << "کلمه عبور را چک کنيد.";
        QTest::newRow("name taken") << "مینا" << Password << Password << "نام کاربر تکراري مي باشد";
        QTest::newRow("name taken in another letter case")
            << " ALI " << Password << Password << "نام کاربر تکراري مي باشد";
    }

    // Refused saves write nothing and make no role.
    void checksBeforeSave()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        pAddUser(5, QStringLiteral("مینا"), Password);
        pAddUser(6, QStringLiteral("Ali"), Password);
        auto form = newForm();
        form->AclNew->trigger();
        form->MyEdit_UserName->setText(name);
        form->MyEdit_PassWord->setText(password);
        form->MyEdit_RepeatPassWord->setText(repeat);
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().value(0).trimmed(), message);
        QVERIFY(form->fEditing());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser")), QStringLiteral("2"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname LIKE ? || '\\_ts\\_%'"),
                        {TestDatabase::fName()}),
                 QStringLiteral("2"));
    }

    // The user row and its role are one piece of work: a failure after the role was made leaves neither.
    void failedSaveLeavesNeither()
    {
        pAddUser(5, QStringLiteral("مینا"), Password);
        const QString verifier = fPasswordVerifier(Connection::Main, Password);
        QVERIFY(!fExecSQL(
            QStringLiteral("SELECT Main.SP_DefineUser(1, NULL, 'مینا', NULL, true, ?, '$argon2id$x')"),
            {verifier}));
        QVERIFY(fLastSqlError().contains(QStringLiteral("نام کاربر تکراري مي باشد")));
        QVERIFY(!fRoleExists(1, 6));
        QVERIFY(!fExecSQL(
            QStringLiteral("SELECT Main.SP_DefineUser(1, NULL, 'نو', NULL, true, 'secret', '$argon2id$x')")));
        QVERIFY(!fRoleExists(1, 6));
    }

    void serverRefusesNameInAnyCase_data()
    {
        QTest::addColumn<int>("userId"); // 0: a new user
        QTest::addColumn<QString>("name");
        QTest::newRow("new user") << 0 << " ALI ";
        QTest::newRow("renamed user") << 5 << "ali";
        QTest::newRow("arabic yeh") << 0 << "مينا";
        QTest::newRow("hidden characters") << 0 << "\u200fم\u200cی\u200dنا\ufeff";
        QTest::newRow("trailing zero-width space") << 5 << "Ali\u200b";
    }

    // The log-in matches names in one folded form (any letter case, Arabic and Persian letter forms,
    // characters that show nothing), so the server keeps a name once per company in that form, whoever
    // calls it; another company may have it.
    void serverRefusesNameInAnyCase()
    {
        QFETCH(int, userId);
        QFETCH(QString, name);
        pAddUser(5, QStringLiteral("مینا"), Password);
        pAddUser(6, QStringLiteral("Ali"), Password);
        const QString verifier = fPasswordVerifier(Connection::Main, Password);
        QVERIFY(
            !fExecSQL(QStringLiteral("SELECT Main.SP_DefineUser(1, ?, ?, NULL, true, ?, '$argon2id$x')"),
                      {userId ? QVariant(userId) : QVariant(QMetaType::fromType<int>()), name, verifier}));
        QVERIFY(fLastSqlError().contains(QStringLiteral("نام کاربر تکراري مي باشد")));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(UserID || ':' || UserName, ' ' ORDER BY UserID) "
                                       "FROM Tbl_Main_DefineUser")),
                 QStringLiteral("5:مینا 6:Ali"));
        QVERIFY(!fRoleExists(1, 7));
        QVERIFY(
            fExecSQL(QStringLiteral("SELECT Main.SP_DefineUser(2, NULL, ?, NULL, true, ?, '$argon2id$x')"),
                     {name, verifier}));
    }

    // The one form user names are compared in, on the server: names that read alike are one name.
    void foldedNames_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("letter case") << "SARA"
                                     << "sara" << true;
        QTest::newRow("outer blanks") << " sara "
                                      << "sara" << true;
        QTest::newRow("blanks within") << "علی  رضا"
                                       << "علی رضا" << true;
        QTest::newRow("no-break space") << "علی\u00a0رضا"
                                        << "علی رضا" << true;
        QTest::newRow("compatibility forms") << "ｓａｒａ"
                                             << "sara" << true;
        QTest::newRow("arabic yeh") << "علي"
                                    << "علی" << true;
        QTest::newRow("alef maksura") << "موسى"
                                      << "موسی" << true;
        QTest::newRow("arabic kaf") << "كامران"
                                    << "کامران" << true;
        QTest::newRow("arabic ae") << "زەرە"
                                   << "زهره" << true;
        QTest::newRow("presentation forms") << "\ufedb\ufe8e\ufee3\ufeae\ufe8d\ufee5"
                                            << "کامران" << true;
        QTest::newRow("zero-width non-joiner") << "مهر\u200cناز"
                                               << "مهرناز" << true;
        QTest::newRow("zero-width joiner") << "مهر\u200dناز"
                                           << "مهرناز" << true;
        QTest::newRow("zero-width space") << "sara\u200b"
                                          << "sara" << true;
        QTest::newRow("byte-order mark") << "\ufeffsara"
                                         << "sara" << true;
        QTest::newRow("direction marks") << "\u200fسارا\u200e"
                                         << "سارا" << true;
        QTest::newRow("soft hyphen") << "sa\u00adra"
                                     << "sara" << true;
        QTest::newRow("other letters") << "علی"
                                       << "عالی" << false;
        QTest::newRow("heh and teh marbuta") << "فاطمه"
                                             << "فاطمة" << false;
        QTest::newRow("a blank is not nothing") << "علی رضا"
                                                << "علیرضا" << false;
    }
    void foldedNames()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(fValue(QStringLiteral("SELECT (Main.Fun_FoldUserName(?) = Main.Fun_FoldUserName(?))::text"),
                        {a, b}),
                 same ? QStringLiteral("true") : QStringLiteral("false"));
    }

    // No user is given a name that reads as the built-in administrator's, new or renamed, whoever asks;
    // the administrator's protections hold for every spelling of its name.
    void lookAlikeAdministratorRefused_data()
    {
        QTest::addColumn<int>("userId"); // 0: a new user
        QTest::addColumn<QString>("name");
        QTest::newRow("the name itself") << 0 << "ادمين تاروانل";
        QTest::newRow("persian yeh") << 0 << "ادمین تاروانل";
        QTest::newRow("zero-width non-joiner") << 0 << "ادمي\u200cن تاروانل";
        QTest::newRow("trailing zero-width space") << 0 << "ادمين تاروانل\u200b";
        QTest::newRow("byte-order mark") << 0 << "\ufeffادمين تاروانل";
        QTest::newRow("two blanks") << 0 << "ادمين  تاروانل";
        QTest::newRow("renamed, persian yeh") << 5 << "ادمین تاروانل";
        QTest::newRow("renamed, right-to-left mark") << 5 << "ادمين\u200f تاروانل";
    }
    void lookAlikeAdministratorRefused()
    {
        QFETCH(int, userId);
        QFETCH(QString, name);
        pAddUser(5, QStringLiteral("مینا"), Password);
        const QString verifier = fPasswordVerifier(Connection::Main, Password);
        for (int company : {1, 2}) {
            QVERIFY(!fExecSQL(
                QStringLiteral("SELECT Main.SP_DefineUser(?, ?, ?, NULL, true, ?, '$argon2id$x')"),
                {company, userId ? QVariant(userId) : QVariant(QMetaType::fromType<int>()), name, verifier}));
        }
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(UserID || ':' || UserName, ' ' ORDER BY UserID) "
                                       "FROM Tbl_Main_DefineUser")),
                 QStringLiteral("5:مینا"));
        QVERIFY(!fRoleExists(1, 6));
    }

    // A database holding names that read alike under the fold, or as the built-in administrator's, is not
    // brought to it by renaming anyone: the upgrade refuses, naming them, until they have been renamed.
    void upgradeRefusesLookAlikeNames()
    {
        const QString patch = fDatabaseFileText(QStringLiteral("patches/0370_user_names_look_alike.sql"));
        QVERIFY(!patch.isNull());
        QVERIFY(
            fRun(QStringLiteral("DROP INDEX Tbl_Main_DefineUser_UserName; CREATE UNIQUE INDEX "
                                "Tbl_Main_DefineUser_UserName ON Tbl_Main_DefineUser (Company, UserName)")));
        pAddUser(1, QStringLiteral("ادمين تاروانل"), Password);
        pAddUser(5, QStringLiteral("علي"), Password);
        pAddUser(6, QStringLiteral("علی"), Password);
        pAddUser(7, QStringLiteral("ادمین تاروانل"), Password, {}, 2);
        const QSqlDatabase db = QSqlDatabase::database(TestDatabase::Installation, false);
        const QString error = fExecScript(db, patch);
        QVERIFY2(error.contains(QStringLiteral("شرکت 1: \"علي\" (کاربر 5) و \"علی\" (کاربر 6)")),
                 qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("شرکت 2: \"ادمین تاروانل\" (کاربر 7) و مدیر سیستم")),
                 qPrintable(error));

        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineUser SET UserName = 'علی ۲' WHERE UserID = 6")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineUser SET UserName = 'مدیر' WHERE UserID = 7")));
        QCOMPARE(fExecScript(db, patch), QString());
        QVERIFY(!fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName) "
                                     "VALUES (8, 1, 'عل\u200cی ۲')")));
    }

    // The user editor releases a user the server locked out after refused passwords from the users window,
    // and the role logs in again at once; an editor below that user is refused.
    void freeLogIn_data()
    {
        QTest::addColumn<QList<int>>("userRights");
        QTest::addColumn<bool>("released");
        QTest::newRow("released") << QList<int>{10} << true;
        QTest::newRow("user holds a right the editor lacks") << QList<int>{10, 28} << false;
    }
    void freeLogIn()
    {
        QFETCH(QList<int>, userRights);
        QFETCH(bool, released);
        pAddUser(20, QStringLiteral("کاربر"), Password, {8, 10, 11});
        pAddUser(21, QStringLiteral("u21"), Password, userRights);
        for (int attempt = 0; attempt < 5; ++attempt)
            QVERIFY(!canLogIn(21, QStringLiteral("wrong")));
        QVERIFY(!canLogIn(21, Password));
        QCOMPARE(fConnectAs(1, 20, Password), QString());
        actAs(20, {8, 10, 11});
        auto form = newForm();
        form->AclLast->trigger();
        QCOMPARE(form->vUserID, 21);
        form->AclFreeLogIn->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries().filter(QStringLiteral("MessageDlg: ")).size(),
                 released ? 0 : 1);
        QCOMPARE(canLogIn(21, Password), released);
    }

    // A database that already holds two names differing only in letter case is not brought to the new
    // rule by renaming anyone: the upgrade refuses, naming them, until one has been renamed.
    void upgradeRefusesNamesInAnyCase()
    {
        const QString patch = fDatabaseFileText(QStringLiteral("patches/0102_user_names_any_case.sql"));
        QVERIFY(!patch.isNull());
        QVERIFY(
            fRun(QStringLiteral("DROP INDEX Tbl_Main_DefineUser_UserName; CREATE UNIQUE INDEX "
                                "Tbl_Main_DefineUser_UserName ON Tbl_Main_DefineUser (Company, UserName)")));
        pAddUser(5, QStringLiteral("ali"), Password);
        pAddUser(6, QStringLiteral("Ali "), Password);
        pAddUser(7, QStringLiteral("ALI"), Password, {}, 2);
        QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(!q.exec(patch));
        const QString error = q.lastError().databaseText();
        QVERIFY2(error.contains(QStringLiteral("شرکت 1: \"ali\" (کاربر 5) و \"Ali \" (کاربر 6)")),
                 qPrintable(error));
        QVERIFY(!error.contains(QStringLiteral("شرکت 2")));
        const auto names = [] {
            return fValue(QStringLiteral("SELECT string_agg(UserName, ',' ORDER BY Company, UserID) "
                                         "FROM Tbl_Main_DefineUser"));
        };
        QCOMPARE(names(), QStringLiteral("ali,Ali ,ALI"));

        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineUser SET UserName = 'Ali2' WHERE UserID = 6")));
        QVERIFY(q.exec(patch));
        QCOMPARE(names(), QStringLiteral("ali,Ali2,ALI"));
        QVERIFY(!q.exec(QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName) "
                                       "VALUES (8, 1, ' ALI')")));
    }

    // A user holding rights is kept, by the window and by the server.
    void userWithRightsIsKept()
    {
        pAddUser(5, QStringLiteral("مینا"), Password, {30});
        auto form = newForm();
        form->AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().size(), 1);
        QVERIFY(ScriptedResponder::shownSummaries().first().startsWith(QLatin1String("MessageDlg: ")));
        QVERIFY(fRoleExists(1, 5));
        QVERIFY(!fExecSQL(QStringLiteral("SELECT Main.SP_DropUser(1, 5)")));
        QVERIFY(fRoleExists(1, 5));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser")), QStringLiteral("1"));
    }

    // Without the right the window refuses, and so does the server when a user's role calls it directly.
    void withoutRightRefused()
    {
        pAddUser(20, QStringLiteral("کاربر"), Password, {6});
        actAs(20, {6});
        auto form = newForm();
        form->AclNew->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{NoPermission});
        QVERIFY(!form->fEditing());
        form.reset();

        QCOMPARE(fConnectAs(1, 20, Password), QString());
        const QString verifier = fPasswordVerifier(Connection::Main, Password);
        QVERIFY(!fExecSQL(
            QStringLiteral("SELECT Main.SP_DefineUser(1, NULL, 'نو', NULL, true, ?, '$argon2id$x')"),
            {verifier}));
        QVERIFY(fLastSqlError().contains(QLatin1String("permission denied")));
        QVERIFY(!fRoleExists(1, 21));
        // Nor can the role write the tables or make roles itself.
        QVERIFY(!fExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName) VALUES (21, 1, 'x')")));
        QVERIFY(!fExecSQL(QStringLiteral("CREATE ROLE x_%1").arg(20)));

        // With the right, the same role may.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 20, 7)")));
        QVERIFY(
            fExecSQL(QStringLiteral("SELECT Main.SP_DefineUser(1, NULL, 'نو', NULL, true, ?, '$argon2id$x')"),
                     {verifier}));
        QVERIFY(fRoleExists(1, 21));
        // Not in another company.
        QVERIFY(!fExecSQL(
            QStringLiteral("SELECT Main.SP_DefineUser(2, NULL, 'نو', NULL, true, ?, '$argon2id$x')"),
            {verifier}));
    }

    // No one changes a user above them. User 20 holds the caller's rights; the rights editor 21 holds 10,
    // 11 and 28; user 22 holds 10 only. Each statement runs under user 20's own role; none that reaches a
    // user holding rights the caller lacks, or hands out such a right, takes effect.
    void userAboveTheCallerKept_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("allowed");
        const QString define = QStringLiteral("SELECT Main.SP_DefineUser(1, %1, 'u%1', NULL, true, ?, ?)");
        QTest::newRow("password of the rights editor") << QList<int>{8, 10} << define.arg(21) << false;
        QTest::newRow("password of a user below") << QList<int>{8, 10} << define.arg(22) << true;
        QTest::newRow("oneself granted a right one lacks")
            << QList<int>{8, 10, 11} << "SELECT Main.SP_ChangeRights(1, 20, '{28}', '{}')" << false;
        QTest::newRow("rights of the rights editor taken")
            << QList<int>{8, 10, 11} << "SELECT Main.SP_ChangeRights(1, 21, '{}', '{28}')" << false;
        QTest::newRow("a user below granted a right one holds")
            << QList<int>{8, 10, 11} << "SELECT Main.SP_ChangeRights(1, 22, '{8}', '{}')" << true;
        QTest::newRow("rights of the rights editor copied")
            << QList<int>{8, 10, 11} << "SELECT Main.SP_CopyRights(1, 20, 21)" << false;
        QTest::newRow("rights copied onto the rights editor")
            << QList<int>{8, 10, 11} << "SELECT Main.SP_CopyRights(1, 21, 22)" << false;
        QTest::newRow("groups of the rights editor")
            << QList<int>{8, 10, 11}
            << "SELECT Main.SP_SaveGroupUser(1, 21, '{1000}', '{20}', '{1}', '{1}', '{1}')" << false;
    }
    void userAboveTheCallerKept()
    {
        QFETCH(QList<int>, rights);
        QFETCH(QString, statement);
        QFETCH(bool, allowed);
        pAddUser(20, QStringLiteral("کاربر"), Password, rights);
        pAddUser(21, QStringLiteral("u21"), Password, {10, 11, 28});
        pAddUser(22, QStringLiteral("u22"), Password, {10});
        const auto state = []() -> QString {
            return fValue(QStringLiteral(
                       "SELECT string_agg(UserID || ':' || StateIndex, ' ' ORDER BY UserID, StateIndex) "
                       "FROM Tbl_Main_DefineAccessUser")) +
                   fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_GroupUser"));
        };
        const QString before = state();

        QCOMPARE(fConnectAs(1, 20, Password), QString());
        const QString newPassword = QStringLiteral("Taken 999!");
        const bool done =
            fExecSQL(statement, statement.contains(u'?')
                                    ? QVariantList{fPasswordVerifier(Connection::Main, newPassword),
                                                   QStringLiteral("$argon2id$x")}
                                    : QVariantList{});
        QCOMPARE(done, allowed);
        if (!allowed) {
            QVERIFY(fLastSqlError().contains(QLatin1String("permission denied")));
            QCOMPARE(state(), before);
            QVERIFY(canLogIn(21, Password));
            QVERIFY(!canLogIn(21, newPassword));
        }
    }

    // The window does not open a user above the editor for editing, nor that user's groups.
    void userAboveTheEditorNotOpened()
    {
        pAddUser(20, QStringLiteral("کاربر"), Password, {8, 10, 11});
        pAddUser(21, QStringLiteral("u21"), Password, {10, 11, 28});
        actAs(20, {8, 10, 11});
        auto form = newForm();
        form->AclLast->trigger();
        QCOMPARE(form->vUserID, 21);
        for (QAction *action : {form->AclEdit, form->AclGroup}) {
            ScriptedResponder::clear();
            action->trigger();
            QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
            QVERIFY(ScriptedResponder::shownSummaries().first().startsWith(QLatin1String("MessageDlg: ")));
            QVERIFY(!form->fEditing());
        }
    }

    // Every other user has a row under every system; ticks of several systems are written by one OK.
    void groups()
    {
        pAddUser(5, QStringLiteral("الف"), Password);
        pAddUser(6, QStringLiteral("ب"), Password);
        pAddUser(7, QStringLiteral("پ"), Password);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineUser SET Active = 0 WHERE UserID = 7")));
        TForm_Main_GroupUser form;
        QVERIFY(form.pShowFor(5, QStringLiteral("الف")));
        int rows = 0;
        for (const auto &system : TForm_Main_GroupUser::fSystems())
            rows += form.fGrid(system.number)->fRowCount();
        QCOMPARE(rows, 5 * 2);
        QVERIFY(form.fGrid(1000)->isRowHidden(1)); // the inactive user
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_GroupUser")), QStringLiteral("0"));

        form.pSelectSystem(1000);
        QVERIFY(form.CheckBoxSetAllView->isEnabled());
        form.CheckBoxSetAllView->click();
        form.pSelectSystem(2500);
        form.fGrid(2500)->pSetFlag(0, 2, true);
        QVERIFY(form.AclOk->isEnabled());
        form.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(System || ':' || UserView || ':' || AccessView || AccessEdit "
                     "|| AccessDelete, ' ' ORDER BY System, UserView) FROM Tbl_Main_GroupUser "
                     "WHERE AccessView + AccessEdit + AccessDelete > 0")),
                 QStringLiteral("1000:6:100 2500:6:001"));

        Session.UserCode = 5;
        QVERIFY(fGroupUserAccess(QStringLiteral("6"), QStringLiteral("Delete"), 2500));
        QVERIFY(!fGroupUserAccess(QStringLiteral("6"), QStringLiteral("Edit"), 2500));
        QCOMPARE(fViewableUsers(1000), QStringLiteral("(5,6)"));

        // Undo writes nothing.
        QVERIFY(form.pShowFor(5, QStringLiteral("الف")));
        form.fGrid(500)->pSetFlag(0, 0, true);
        form.AclUndo->trigger();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Main_GroupUser WHERE System = 500 AND AccessView = 1")),
                 QStringLiteral("0"));
    }

    // A save replaces the rows of the current account only; users without a flag keep no row.
    void subsidiaryAccountAccess()
    {
        pAddUser(5, QStringLiteral("الف"), Password);
        pAddUser(6, QStringLiteral("ب"), Password);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein VALUES (1, 100, '1001', 'صندوق'), "
                                    "(1, 200, '1002', 'بانک')")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_AccessDocumentAccounting (UserID, Company, System, AccessView) "
            "VALUES (5, 1, 200, 1)")));
        TForm_Main_AccessDocumentAccounting form;
        QVERIFY(form.AclFormShowExecute());
        QCOMPARE(form.ADO_DefineDocumentSpecies.value(QStringLiteral("RecNo")).toInt(), 100);
        QCOMPARE(form.MyDBGrid_User->fRowCount(), 2);
        QVERIFY(!form.MyDBGrid_User->fFlag(0, 0));
        form.AclEdit->trigger();
        QVERIFY(!form.MyDBGrid_DefineUser->isEnabled());
        form.MyDBGrid_User->pSetFlag(1, 2, true);
        form.AclOk->trigger();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(System || ':' || UserID || ':' || AccessView || ViewProject "
                "|| ViewCostCenter, ' ' ORDER BY System, UserID) FROM Tbl_Main_AccessDocumentAccounting")),
            QStringLiteral("100:6:001 200:5:100"));
        QVERIFY(form.MyDBGrid_DefineUser->isEnabled());

        // All flags cleared: the account keeps no row.
        form.AclEdit->trigger();
        form.MyDBGrid_User->pSetAll(2, false);
        form.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Main_AccessDocumentAccounting WHERE System = 100")),
                 QStringLiteral("0"));
        // The rows go with their user.
        QVERIFY(fExecSQL(QStringLiteral("SELECT Main.SP_DropUser(1, 5)")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_AccessDocumentAccounting")),
                 QStringLiteral("0"));
    }

    // The person list offers the company's persons and nothing else; the user keeps the person chosen, and
    // the list of users shows its code and name.
    void personChosenFromThePersons()
    {
        addPersons();
        auto form = newForm();
        form->AclNew->trigger();
        typeUser(*form, QStringLiteral("رضا"), Password);
        QCOMPARE(pickPersona([&] { form->BitBtn_SelectClass->click(); }, QStringLiteral("2002")),
                 (QStringList{QStringLiteral("2001 علی احمدی"), QStringLiteral("2002 مریم")}));
        QCOMPARE(form->MyEdit_NamePersona->text(), QStringLiteral("مریم"));
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Balloon: اطلاعات ثبت شد.")});
        QCOMPARE(fValue(QStringLiteral("SELECT RNPersona FROM Tbl_Main_DefineUser WHERE UserID = ?"),
                        {form->vUserID}),
                 QStringLiteral("502"));
        DataSet &list = DM_Main().ADO_DefineUser;
        QVERIFY(list.locate({QStringLiteral("UserID")}, {form->vUserID}));
        QCOMPARE(list.asString(QStringLiteral("CodePersona")), QStringLiteral("2002"));
        QCOMPARE(list.asString(QStringLiteral("NameFormal")), QStringLiteral("مریم"));
    }

    // The built-in administrator, whom the list leaves out, chooses its own person under its own role; the
    // session takes the person's name and the cashier that person is.
    void administratorChoosesOwnPersona()
    {
        addPersons();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona) VALUES (1, 7, 501)")));
        pAddUser(Administrator, QStringLiteral("ادمين تاروانل"), Password);
        pAddUser(5, QStringLiteral("مینا"), Password);
        QCOMPARE(fConnectAs(1, Administrator, Password), QString());
        auto form = newForm();
        QCOMPARE(DM_Main().ADO_DefineUser.recordCount(), 1);
        pickPersona([&] { form->AclOwnPersona->trigger(); }, QStringLiteral("2001"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(UserID || ':' || coalesce(RNPersona::text, '-'), ' ' "
                                  "ORDER BY UserID) FROM Tbl_Main_DefineUser")),
            QStringLiteral("1:501 5:-"));
        QCOMPARE(Session.UserFullName, QStringLiteral("علی احمدی"));
        QCOMPARE(Session.UserPersonaCode, 2001);
        QCOMPARE(Session.CashierNo, 7);
        QCOMPARE(Session.CashierPersonaNo, 501);
        QCOMPARE(DM_Main().ADO_DefineUser.recordCount(), 1);
        // Closed without a choice, nothing changes.
        pickPersona([&] { form->AclOwnPersona->trigger(); }, QStringLiteral("none"));
        QCOMPARE(fValue(QStringLiteral("SELECT RNPersona FROM Tbl_Main_DefineUser WHERE UserID = 1")),
                 QStringLiteral("501"));
    }

    // A user stands for a person of its own company or for none, whoever writes it; its own person needs the
    // right to change users, and touches no other row. Each statement runs under user 20's own role (with
    // the rights given), the last under the installation's, which is no user.
    void personRefused_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("persons");
        const QString other = QStringLiteral("از اشخاص اين شرکت نيست");
        const QString denied = QStringLiteral("permission denied");
        QTest::newRow("own person") << QList<int>{8} << "SELECT Main.SP_SetOwnPersona(501)" << QString()
                                    << "20:501 21:502";
        QTest::newRow("own person cleared")
            << QList<int>{8} << "SELECT Main.SP_SetOwnPersona(NULL)" << QString() << "20:- 21:502";
        QTest::newRow("without the right")
            << QList<int>{6, 7} << "SELECT Main.SP_SetOwnPersona(501)" << denied << "20:- 21:502";
        QTest::newRow("another company's person")
            << QList<int>{8} << "SELECT Main.SP_SetOwnPersona(503)" << other << "20:- 21:502";
        QTest::newRow("not a person")
            << QList<int>{8} << "SELECT Main.SP_SetOwnPersona(504)" << other << "20:- 21:502";
        QTest::newRow("a key of no account")
            << QList<int>{8} << "SELECT Main.SP_SetOwnPersona(999)" << other << "20:- 21:502";
        QTest::newRow("new user with another company's person")
            << QList<int>{7}
            << "SELECT Main.SP_DefineUser(1, NULL, 'نو', 503, true, :verifier, '$argon2id$x')" << other
            << "20:- 21:502";
        QTest::newRow("changed user with a detail account of another kind")
            << QList<int>{8}
            << "SELECT Main.SP_DefineUser(1, 21, 'دیگری', 504, true, :verifier, '$argon2id$x')" << other
            << "20:- 21:502";
        QTest::newRow("changed user with a person")
            << QList<int>{8}
            << "SELECT Main.SP_DefineUser(1, 21, 'دیگری', 501, true, :verifier, '$argon2id$x')" << QString()
            << "20:- 21:501";
        QTest::newRow("own person written directly")
            << QList<int>{8} << "UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID = 20" << denied
            << "20:- 21:502";
        QTest::newRow("another user's person written directly")
            << QList<int>{8} << "UPDATE Tbl_Main_DefineUser SET RNPersona = NULL WHERE UserID = 21" << denied
            << "20:- 21:502";
        QTest::newRow("the installation's role") << QList<int>{} << "SELECT Main.SP_SetOwnPersona(501)"
                                                 << "no user's own role"
                                                 << "20:- 21:502";
    }
    void personRefused()
    {
        QFETCH(QList<int>, rights);
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        QFETCH(QString, persons);
        addPersons();
        pAddUser(20, QStringLiteral("کاربر"), Password, rights);
        pAddUser(21, QStringLiteral("دیگری"), Password);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineUser SET RNPersona = 502 WHERE UserID = 21")));
        if (!rights.isEmpty()) QCOMPARE(fConnectAs(1, 20, Password), QString());
        const QString verifier = fPasswordVerifier(Connection::Main, Password);
        const QString message =
            fUserMessage(statement.replace(QLatin1String(":verifier"), fQuoted(verifier)));
        if (refusal.isEmpty())
            QCOMPARE(message, QString());
        else
            QVERIFY2(message.contains(refusal), qPrintable(message));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(UserID || ':' || coalesce(RNPersona::text, '-'), ' ' "
                                  "ORDER BY UserID) FROM Tbl_Main_DefineUser")),
            persons);
    }
};

QTEST_MAIN(tst_Users)
#include "tst_users.moc"
