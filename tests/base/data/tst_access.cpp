#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <sodium.h>

namespace {
const QString UserRoleConnection = QStringLiteral("UserRole");
const QString Password = QStringLiteral("Pass 1234!");
const QString ClosingMessage =
    QStringLiteral("امکان صدور یا حذف سند به علت وجود سند اختتاميه در سال مالي جاري وجود ندارد.");
const QString NotPostableMessage =
    QStringLiteral("اسناد انتخابی قابلیت انتقال به حسابداری را ندارند مجدد صدور سند کنید");
const QString SqlErrorText = QStringLiteral("خطا در اجرای دستورات پایگاه داده به وجود آمده است.");

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// The messages shown since the last clear, as "kind: text".
bool sqlErrorShown()
{
    for (const ShownDialog &d : ScriptedResponder::shown())
        if (d.kind == QLatin1String("MyDialog") && d.text == SqlErrorText) return true;
    return false;
}
} // namespace

class tst_Access : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    QStringList roles;

    // A user of company 1 with a database role of its own, member of the users' group role.
    QString addUserWithRole(int userId, const QString &storedPassword, int active = 1)
    {
        const QString role = UserRoles::fRoleName(1, userId);
        roles << role;
        if (!UserRoles::fWriteRole(role, Password) ||
            !run(QStringLiteral(
                     "INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, "
                     "SQLUserName, SQLPassword, WebPassword) VALUES (?, 1, ?, ?, ?, ?, 'x', 'y')"),
                 {userId, QStringLiteral("user%1").arg(userId), storedPassword, active, role}))
            return {};
        return role;
    }

    QSqlQuery asRole(const QString &role)
    {
        ConnectionTarget t;
        t.ServerName = TestDatabase::fServer();
        t.DataBaseName = TestDatabase::fName();
        t.UserName = role;
        t.Password = Password;
        const QString error = fOpenConnection(UserRoleConnection, t);
        if (!error.isEmpty()) qWarning("cannot connect as %s: %s", qPrintable(role), qPrintable(error));
        return QSqlQuery(QSqlDatabase::database(UserRoleConnection, false));
    }

private Q_SLOTS:
    void initTestCase() { TestDatabase::pCreate(); }

    void cleanupTestCase()
    {
        dm.reset();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
        Session.CompanyCode = 1;
        Session.UserCode = 5;
        Session.VoucherFormMode = QStringLiteral("0");
        Session.FiscalYearStart = QStringLiteral("1402/01/01");
        Session.FiscalYearEnd = QStringLiteral("1402/12/29");
        QVERIFY(run(QStringLiteral("TRUNCATE Tbl_Main_DefineAccessUser, Tbl_Main_GroupUser, "
                                   "Tbl_Main_DefineUser, Main.Tbl_SystemManager, "
                                   "Tbl_Acc_HeadDocumentAccounting, Tbl_Clr_TempListRecNo CASCADE")));
    }

    // Roles belong to the whole server: each test removes the ones it made.
    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
        pRemoveConnection(UserRoleConnection);
        for (const QString &role : std::as_const(roles))
            QVERIFY(UserRoles::fDropRole(role));
        roles.clear();
    }

    // The local right check against the rights the data module loaded for the session's company.
    void accessDenied_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("serverCheck");
        QTest::addColumn<bool>("localCheck");
        QTest::addColumn<bool>("denied");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        QTest::newRow("held") << 5 << 1 << 6 << "ويرايش" << false << true << false << none;
        // Under the refusal: where the catalogue puts the right, from its module down.
        QTest::newRow("not held, told")
            << 5 << 1 << 7 << "ويرايش" << false << true << true
            << QStringList{QStringLiteral("MessageDlg: کاربر اجازه ويرايش اطلاعات را ندارد. | این دسترسی در "
                                          "«تنظیمات سیستم» → «تنظيم محدوده دسترسي کاربران» زیر «عمومی» → "
                                          "«تنظیمات سیستم» → «تعريف کاربران» → «اضافه» داده می شود.")};
        QTest::newRow("not held, outside the catalogue")
            << 5 << 1 << 99999 << "ويرايش" << false << true << true
            << QStringList{QStringLiteral("MessageDlg: کاربر اجازه ويرايش اطلاعات را ندارد. | ")};
        QTest::newRow("not held, silent") << 5 << 1 << 7 << "" << false << true << true << none;
        QTest::newRow("held by another user") << 6 << 1 << 6 << "" << false << true << true << none;
        QTest::newRow("held in another company") << 5 << 1 << 8 << "" << false << true << true << none;
        QTest::newRow("server check alone") << 5 << 1 << 7 << "حذف" << true << false << false << none;
        QTest::newRow("no check at all") << 5 << 1 << 7 << "حذف" << false << false << false << none;
    }
    void accessDenied()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(int, right);
        QFETCH(QString, action);
        QFETCH(bool, serverCheck);
        QFETCH(bool, localCheck);
        QFETCH(bool, denied);
        QFETCH(QStringList, messages);
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, 6), (1, 7, 7), (2, 5, 8)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        Session.UserCode = user;
        Session.CompanyCode = company;
        ScriptedResponder::clear();
        QCOMPARE(fAccessDenied(action, right, 0, serverCheck, {}, localCheck), denied);
        QStringList shown;
        for (const ShownDialog &d : ScriptedResponder::shown())
            shown << d.kind + QStringLiteral(": ") + d.text + QStringLiteral(" | ") + d.detail;
        QCOMPARE(shown, messages);
    }

    // Rights take effect at the next refresh, and a form that filters the rights dataset hides none.
    void rightsFollowTheRefreshOnly()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, 6)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, 7)")));
        QVERIFY(fAccessDenied({}, 7));
        dm->ADO_DefineAccessUser.setFilter([](const QVariantList &) { return false; });
        QVERIFY(!fAccessDenied({}, 6));
        QVERIFY(dm->CADO_DefineAccessUser());
        QVERIFY(!fAccessDenied({}, 7));
        // Rights loaded for company 1 do not answer for company 2.
        Session.CompanyCode = 2;
        QVERIFY(fAccessDenied({}, 6));
    }

    void noDataModuleHoldsNoRight()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, 6)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        dm.reset();
        QVERIFY(fAccessDenied({}, 6));
    }

    void groupUserAccess_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("system");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own, any action") << "5"
                                         << "Print" << 1 << true;
        QTest::newRow("other, edit allowed") << "7"
                                             << "Edit" << 1 << true;
        QTest::newRow("other, delete refused") << "7"
                                               << "Delete" << 1 << false;
        QTest::newRow("other, unknown action") << "7"
                                               << "View" << 1 << false;
        QTest::newRow("other system") << "7"
                                      << "Edit" << 2 << false;
        QTest::newRow("no group row") << "8"
                                      << "Edit" << 1 << false;
        QTest::newRow("empty owner is user 0") << ""
                                               << "Delete" << 1 << true;
        QTest::newRow("not a number") << "7 OR 1=1"
                                      << "Edit" << 1 << false;
    }
    void groupUserAccess()
    {
        QFETCH(QString, owner);
        QFETCH(QString, action);
        QFETCH(int, system);
        QFETCH(bool, allowed);
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                   "AccessView, AccessEdit, AccessDelete) VALUES (1, 5, 7, 1, 1, 1, 0), "
                                   "(1, 5, 0, 1, 0, 0, 1), (2, 5, 8, 1, 1, 1, 1)")));
        QCOMPARE(fGroupUserAccess(owner, action, system), allowed);
    }

    // The own documents need no query; a failing one refuses others' with the standard error.
    void groupUserAccessRefusesWhenUnreadable()
    {
        QVERIFY(run(QStringLiteral("ALTER TABLE Tbl_Main_GroupUser RENAME TO Tbl_Main_GroupUser_Away")));
        QVERIFY(fGroupUserAccess(QStringLiteral("5"), QStringLiteral("Edit"), 1));
        QVERIFY(!sqlErrorShown());
        QVERIFY(!fGroupUserAccess(QStringLiteral("7"), QStringLiteral("Edit"), 1));
        QVERIFY(sqlErrorShown());
        QCOMPARE(fViewableUsers(1), QStringLiteral("(5)"));
        QVERIFY(run(QStringLiteral("ALTER TABLE Tbl_Main_GroupUser_Away RENAME TO Tbl_Main_GroupUser")));
    }

    void viewableUsers()
    {
        QCOMPARE(fViewableUsers(1), QStringLiteral("(5)"));
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView) "
                           "VALUES (1, 5, 7, 1, 1), (1, 5, 8, 1, 0), (1, 5, 9, 1, 1), (1, 5, 10, 2, 1), "
                           "(2, 5, 11, 1, 1), (1, 6, 12, 1, 1)")));
        QStringList users = fViewableUsers(1).mid(1).chopped(1).split(u',');
        QCOMPARE(users.takeFirst(), QStringLiteral("5"));
        users.sort();
        QCOMPARE(users, (QStringList{QStringLiteral("7"), QStringLiteral("9")}));
    }

    // Systems 990 has a rule that refuses document 7; system 991 has none, so nothing of it may be posted.
    void checkDocumentSystem_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<bool>("postable");
        QTest::newRow("nothing refused") << 990 << QList<int>{5, 6} << true;
        QTest::newRow("one refused") << 990 << QList<int>{5, 7} << false;
        QTest::newRow("nothing listed") << 990 << QList<int>{} << true;
        QTest::newRow("system without a rule") << 991 << QList<int>{5} << false;
    }
    void checkDocumentSystem()
    {
        QFETCH(int, system);
        QFETCH(QList<int>, listed);
        QFETCH(bool, postable);
        QVERIFY(run(QStringLiteral(
            "CREATE OR REPLACE FUNCTION Main.Fun_CheckDocumentSystem_990(p_list integer[], p_user integer, "
            "p_company integer, p_kind text, p_start text, p_end text) RETURNS TABLE (RecNo integer) "
            "LANGUAGE sql AS $$ SELECT d FROM unnest(p_list) d WHERE d = 7 AND p_start = '1402/01/01' $$")));
        for (int recNo : listed)
            QVERIFY(run(
                QStringLiteral("INSERT INTO Tbl_Clr_TempListRecNo (Company, UserID, RecNo) VALUES (1, 5, ?)"),
                {recNo}));
        // Another user's and another company's selections are not this user's.
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Clr_TempListRecNo (Company, UserID, RecNo) VALUES (1, 6, 7), "
                               "(2, 5, 7)")));
        QCOMPARE(fCheckDocumentSystem(1, QString::number(system), QStringLiteral("0")), postable);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 postable ? QStringList() : QStringList{QStringLiteral("MessageDlg: ") + NotPostableMessage});
    }

    void checkDocumentSystemRefusesWhenItFails()
    {
        QVERIFY(!fCheckDocumentSystem(1, QStringLiteral("not a number"), {}));
        QVERIFY(sqlErrorShown());
    }

    void closingDocumentExists_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QVariant>("branch");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("closing voucher, no branch") << "0" << 50 << QVariant() << true;
        QTest::newRow("empty branch is none") << "0" << 50 << QVariant(QString()) << true;
        QTest::newRow("the closing voucher itself") << "0" << 1 << QVariant() << false;
        QTest::newRow("branch with its own closing") << "0" << 50 << QVariant(3) << true;
        QTest::newRow("branch without closing") << "0" << 50 << QVariant(4) << false;
        QTest::newRow("voucher form mode 1") << "1" << 50 << QVariant() << false;
    }
    void closingDocumentExists()
    {
        QFETCH(QString, mode);
        QFETCH(int, recNo);
        QFETCH(QVariant, branch);
        QFETCH(bool, blocked);
        // Closing vouchers (SystemDocument 2) of this year without branch and of branch 3; species 200 and
        // other years or companies do not count.
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, SystemDocument, RNArm, "
            "CodeDocumentSpecies) VALUES (1, 1, '1402/01/01', 2, NULL, 1), (1, 2, '1402/01/01', 2, 3, 1), "
            "(1, 3, '1402/01/01', 2, 4, 200), (1, 4, '1401/01/01', 2, 4, 1), (2, 5, '1402/01/01', 2, 4, 1), "
            "(1, 6, '1402/01/01', 1, 4, 1)")));
        Session.VoucherFormMode = mode;
        QCOMPARE(fClosingDocumentExists(recNo, branch), blocked);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 blocked ? QStringList{QStringLiteral("MessageDlg: ") + ClosingMessage} : QStringList());
    }

    void closingDocumentGuardRefusesWhenItFails()
    {
        QVERIFY(run(QStringLiteral("ALTER TABLE Tbl_Acc_HeadDocumentAccounting RENAME TO Tbl_Acc_Away")));
        QVERIFY(fClosingDocumentExists(50, {}));
        QVERIFY(sqlErrorShown());
        QVERIFY(run(QStringLiteral("ALTER TABLE Tbl_Acc_Away RENAME TO Tbl_Acc_HeadDocumentAccounting")));
    }

    void hashSHA1_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hash");
        // References from sha1sum.
        QTest::newRow("ascii") << "ali12345"
                               << "792FAA46D69A0D0FC1AFCDD037694D67A92590BD";
        QTest::newRow("empty") << ""
                               << "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709";
        QTest::newRow("persian letters are ?") << "علی12345"
                                               << "CE55EF32D09E7490756E5AA55ABB1124E6F91E1D";
        QTest::newRow("as typed") << "???12345"
                                  << "CE55EF32D09E7490756E5AA55ABB1124E6F91E1D";
    }
    void hashSHA1()
    {
        QFETCH(QString, text);
        QFETCH(QString, hash);
        QCOMPARE(fHashSHA1(text), hash);
    }

    void passwordHashIsArgon2id()
    {
        const QString hash = fPasswordHash(QStringLiteral("کلمه عبور"));
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(hash != fPasswordHash(QStringLiteral("کلمه عبور"))); // salted
        const QByteArray password = QStringLiteral("کلمه عبور").toUtf8();
        QCOMPARE(crypto_pwhash_str_verify(hash.toLatin1().constData(), password.constData(), password.size()),
                 0);
        const QByteArray wrong = QByteArrayLiteral("other");
        QVERIFY(crypto_pwhash_str_verify(hash.toLatin1().constData(), wrong.constData(), wrong.size()) != 0);
    }

    // An old stored form is taken once when the typed password matches it: the role gets the password and
    // the column its Argon2id hash. The stored SHA-1 typed as the password matches nothing.
    void legacyPassword_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        const QString oldHash = fHashSHA1(QStringLiteral("user21") + QStringLiteral("old pass"));
        QTest::newRow("sha1 form, right password") << oldHash << "old pass" << true;
        QTest::newRow("sha1 form, wrong password") << oldHash << "old pas" << false;
        QTest::newRow("sha1 form, the hash typed") << oldHash << oldHash << false;
        // The old digest was of the trimmed text, each character past ASCII a question mark.
        QTest::newRow("sha1 form, outer blanks")
            << fHashSHA1(QStringLiteral("user21 old pass")) << " old pass  " << true;
        QTest::newRow("sha1 form, persian password")
            << fHashSHA1(QStringLiteral("user21رمز ۱۲")) << "رمز ۱۲" << true;
        QTest::newRow("sha1 form, fewer letters")
            << fHashSHA1(QStringLiteral("user21رمز ۱۲")) << "رم ۱۲" << false;
        QTest::newRow("plain form") << "old pass"
                                    << " old pass " << true;
        QTest::newRow("plain form, wrong") << "old pass"
                                           << "old" << false;
        QTest::newRow("quote in password") << "it's"
                                           << "it's" << true;
        QTest::newRow("already argon2id") << fPasswordHash(QStringLiteral("old pass")) << "old pass" << false;
    }
    void legacyPassword()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        const QString role = addUserWithRole(21, stored);
        QVERIFY(!role.isEmpty());
        QCOMPARE(fTakeLegacyPassword(1, 21, QStringLiteral("user21"), typed), taken);
        const QString now = fSqlValue(
            QStringLiteral("SELECT PassWord FROM Tbl_Main_DefineUser WHERE Company = 1 AND UserID = 21"));
        if (!taken) {
            QCOMPARE(now, stored);
            return;
        }
        QVERIFY(now.startsWith(QLatin1String("$argon2id$")));
        const QByteArray password = typed.toUtf8();
        QCOMPARE(crypto_pwhash_str_verify(now.toLatin1().constData(), password.constData(), password.size()),
                 0);
        // The server now verifies the password itself, and the old form is gone for good.
        ConnectionTarget t;
        t.ServerName = TestDatabase::fServer();
        t.DataBaseName = TestDatabase::fName();
        t.UserName = role;
        t.Password = typed;
        QCOMPARE(fOpenConnection(UserRoleConnection, t), QString());
        QVERIFY(!fTakeLegacyPassword(1, 21, QStringLiteral("user21"), typed));
    }

    void passwordPolicy_data()
    {
        QTest::addColumn<QVariant>("settings");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("met");
        const QVariant null;
        QTest::newRow("no settings row") << QVariant(QStringLiteral("none")) << "a" << true;
        QTest::newRow("null settings") << null << "a" << true;
        QTest::newRow("empty settings, empty password") << QVariant(QString()) << "" << false;
        QTest::newRow("000000 any password") << QVariant(QStringLiteral("000000")) << "x" << true;
        QTest::newRow("000000 empty password") << QVariant(QStringLiteral("000000")) << "" << false;
        QTest::newRow("111108 all kinds") << QVariant(QStringLiteral("111108")) << "Ab1!cdef" << true;
        QTest::newRow("111108 no upper") << QVariant(QStringLiteral("111108")) << "ab1!cdef" << false;
        QTest::newRow("111108 seven long") << QVariant(QStringLiteral("111108")) << "Ab1!cde" << false;
        QTest::newRow("111108 no sign") << QVariant(QStringLiteral("111108")) << "Ab12cdef" << false;
        QTest::newRow("100000 needs a digit") << QVariant(QStringLiteral("100000")) << "abc" << false;
        QTest::newRow("100000 digit") << QVariant(QStringLiteral("100000")) << "abc1" << true;
        QTest::newRow("000100 one of the ten signs") << QVariant(QStringLiteral("000100")) << "abc^" << true;
        QTest::newRow("000100 another sign") << QVariant(QStringLiteral("000100")) << "abc-" << false;
        QTest::newRow("011000 persian letters") << QVariant(QStringLiteral("011000")) << "ضعیف" << false;
        QTest::newRow("000012 eleven") << QVariant(QStringLiteral("000012")) << "abcdefghijk" << false;
        QTest::newRow("000012 twelve") << QVariant(QStringLiteral("000012")) << "abcdefghijkl" << true;
        QTest::newRow("length not a number") << QVariant(QStringLiteral("0000x8")) << "abcdefghijkl" << false;
    }
    void passwordPolicy()
    {
        QFETCH(QVariant, settings);
        QFETCH(QString, password);
        QFETCH(bool, met);
        if (settings.toString() != QLatin1String("none"))
            QVERIFY(
                run(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, PasswordSettings) VALUES "
                                   "(1, ?), (2, '111199')"),
                    {settings.isNull() ? QVariant(QMetaType::fromType<QString>()) : settings}));
        QCOMPARE(fPasswordPolicy(password), met);
    }

    // What the server itself refuses a user's own role, whatever the client does.
    void serverRefusesUserRoles_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("read users") << "SELECT UserID, UserName, SQLUserName FROM Tbl_Main_DefineUser"
                                    << true;
        QTest::newRow("read password") << "SELECT PassWord FROM Tbl_Main_DefineUser" << false;
        QTest::newRow("read sql password") << "SELECT SQLPassword FROM Tbl_Main_DefineUser" << false;
        QTest::newRow("read web password") << "SELECT WebPassword FROM Tbl_Main_DefineUser" << false;
        QTest::newRow("read every user column") << "SELECT * FROM Tbl_Main_DefineUser" << false;
        QTest::newRow("change a user") << "UPDATE Tbl_Main_DefineUser SET Active = 1" << false;
        QTest::newRow("grant oneself a right")
            << "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 22, 99)" << false;
        QTest::newRow("read rights") << "SELECT * FROM Tbl_Main_DefineAccessUser" << true;
        QTest::newRow("append to the log")
            << "INSERT INTO Tbl_Main_ControlUsers (Company, Operation) VALUES (1, 'x')" << true;
        QTest::newRow("erase the log") << "DELETE FROM Tbl_Main_ControlUsers" << false;
        QTest::newRow("rewrite the log") << "UPDATE Tbl_Main_ControlUsers SET Operation = ''" << false;
        QTest::newRow("create a table") << "CREATE TABLE dbo.Tbl_Mine (a integer)" << false;
        QTest::newRow("create in public") << "CREATE TABLE public.Tbl_Mine (a integer)" << false;
        QTest::newRow("alter a table")
            << "ALTER TABLE Tbl_Main_DefineCompany ADD COLUMN Mine integer" << false;
        QTest::newRow("drop a table") << "DROP TABLE Tbl_Main_ControlUsers" << false;
        QTest::newRow("create a function")
            << "CREATE FUNCTION Main.Fun_Mine() RETURNS integer LANGUAGE sql AS 'SELECT 1'" << false;
        QTest::newRow("take a legacy password") << "SELECT Main.Fun_TakeLegacyPassword(1, 22, 'a', 'b', "
                                                   "'SCRAM-SHA-256$4096:c2FsdA==$YQ==:Yg==', '$argon2id$z')"
                                                << false;
        QTest::newRow("ask for a legacy challenge") << "SELECT Main.Fun_LegacyChallenge(1, 22)" << false;
        QTest::newRow("make a role through the definer")
            << "SELECT Roles.SP_WriteUserRole(current_database() || '_ts_1_99', true, NULL)" << false;
        QTest::newRow("own scratch rows")
            << "INSERT INTO Tbl_Clr_TempListRecNo (Company, UserID, RecNo) VALUES (1, 22, 1)" << true;
    }
    void serverRefusesUserRoles()
    {
        QFETCH(QString, sql);
        QFETCH(bool, allowed);
        const QString role = addUserWithRole(22, QStringLiteral("$argon2id$x"));
        QVERIFY(!role.isEmpty());
        QSqlQuery q = asRole(role);
        const bool ran = q.exec(sql);
        const QString error = q.lastError().text();
        QVERIFY2(ran == allowed, qPrintable(error));
        if (!allowed)
            QVERIFY2(error.contains(QLatin1String("permission denied")) ||
                         error.contains(QLatin1String("must be owner")),
                     qPrintable(error));
    }

    // The scratch lists of the posting check and of the filter dialogs are each user's own: a user's role
    // neither reads, clears nor writes another user's rows.
    void scratchListsAreTheUsersOwn_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("outcome");
        for (const char *table : {"Tbl_Clr_TempListRecNo", "Tbl_Main_TempFilter"}) {
            const QString t = QLatin1String(table);
            QTest::addRow("%s: read all", table) << "SELECT count(*) FROM " + t << "1";
            QTest::addRow("%s: clear all", table)
                << "WITH gone AS (DELETE FROM " + t + " RETURNING 1) SELECT count(*) FROM gone"
                << "1";
        }
        QTest::newRow("Tbl_Clr_TempListRecNo: write into another's")
            << "INSERT INTO Tbl_Clr_TempListRecNo (Company, UserID, RecNo) VALUES (1, 27, 9)"
            << "refused";
        QTest::newRow("Tbl_Main_TempFilter: write into another's")
            << "INSERT INTO Tbl_Main_TempFilter (Company, UserID, FilterID, ItemIndex, RecNo) "
               "VALUES (1, 27, 2, 0, '9')"
            << "refused";
        QTest::newRow("Tbl_Clr_TempListRecNo: move own rows to another")
            << "WITH moved AS (UPDATE Tbl_Clr_TempListRecNo SET UserID = 27 RETURNING 1) "
               "SELECT count(*) FROM moved"
            << "refused";
    }
    void scratchListsAreTheUsersOwn()
    {
        QFETCH(QString, sql);
        QFETCH(QString, outcome);
        const QString role = addUserWithRole(22, QStringLiteral("$argon2id$x"));
        QVERIFY(!role.isEmpty());
        QVERIFY(run(QStringLiteral("TRUNCATE Tbl_Main_TempFilter")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Clr_TempListRecNo (Company, UserID, RecNo) VALUES "
                                   "(1, 22, 1), (1, 27, 2)")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_TempFilter (Company, UserID, FilterID, ItemIndex, "
                                   "RecNo) VALUES (1, 22, 1, 0, '1'), (1, 27, 2, 0, '2')")));
        QSqlQuery q = asRole(role);
        const bool ran = q.exec(sql) && q.next();
        QCOMPARE(ran ? q.value(0).toString() : QStringLiteral("refused"), outcome);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempListRecNo WHERE UserID = 27")),
                 QStringLiteral("1"));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_TempFilter WHERE UserID = 27")),
                 QStringLiteral("1"));
    }

    // The server answers a right for the user of the session's own role, never for one the client names.
    void serverRightOfTheSessionUser()
    {
        const QString active = addUserWithRole(23, QStringLiteral("$argon2id$x"));
        const QString inactive = addUserWithRole(24, QStringLiteral("$argon2id$x"), 0);
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 23, 6), (1, 24, 6), (2, 23, 7)")));
        const auto rights = [&](const QString &role) {
            QSqlQuery q = asRole(role);
            QStringList held;
            for (int right : {6, 7})
                if (q.exec(QStringLiteral("SELECT Main.Fun_HasRight(%1)").arg(right)) && q.next() &&
                    q.value(0).toBool())
                    held << QString::number(right);
            pRemoveConnection(UserRoleConnection);
            return held;
        };
        QCOMPARE(rights(active), QStringList{QStringLiteral("6")});
        QCOMPARE(rights(inactive), QStringList());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Main.Fun_HasRight(6)::int")), QStringLiteral("0"));
    }

    // The right held now is the server's: given or taken after the log-in, it counts at once for the user's
    // own role, whatever the rights read at the log-in say; the installation role holds every right.
    void rightHeldNowIsTheServers()
    {
        QVERIFY(fHoldsRightNow(6));
        const QString role = addUserWithRole(26, QStringLiteral("$argon2id$x"));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 26, 7)")));
        Session.UserCode = 26;
        QVERIFY(dm->CADO_DefineAccessUser());
        const ConnectionTarget owner = fConnectionTarget(Connection::Main);
        ConnectionTarget user = owner;
        user.UserName = role;
        user.Password = Password;
        QCOMPARE(fOpenConnection(Connection::Main, user), QString());
        const auto asInstallation = [](const QString &sql) {
            QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        };
        const bool before = fHoldsRightNow(6);
        asInstallation(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 26, 6)"));
        const bool given = fHoldsRightNow(6);
        asInstallation(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 26 AND StateIndex = 7"));
        const bool taken = fHoldsRightNow(7);
        QCOMPARE(fOpenConnection(Connection::Main, owner), QString());
        pCreateQuery(Session.SharedQuery);
        QVERIFY(!before);
        QVERIFY(given);
        QVERIFY(!taken);
        QVERIFY(fAccessDenied({}, 6) && !fAccessDenied({}, 7)); // the log-in's rights until the refresh
    }

    // The users list works under a user's own role: it reads no column the role may not see.
    void usersListUnderAUserRole()
    {
        const QString role = addUserWithRole(25, QStringLiteral("$argon2id$x"));
        asRole(role);
        const ConnectionTarget owner = fConnectionTarget(Connection::Main);
        ConnectionTarget user = fConnectionTarget(UserRoleConnection);
        user.Password = Password;
        QCOMPARE(fOpenConnection(Connection::Main, user), QString());
        const bool opened = dm->CADO_DefineUser(QStringLiteral("Filter"));
        const QStringList fields = dm->ADO_DefineUser.fieldNames();
        dm->ADO_DefineUser.close();
        pRemoveConnection(UserRoleConnection);
        QCOMPARE(fOpenConnection(Connection::Main, owner), QString());
        pCreateQuery(Session.SharedQuery);
        QVERIFY(opened);
        QVERIFY(fields.contains(QLatin1String("username"), Qt::CaseInsensitive));
        for (const char *secret : {"PassWord", "SQLPassword", "WebPassword", "PassWordCheck"})
            QVERIFY(!fields.contains(QLatin1String(secret), Qt::CaseInsensitive));
    }
};

QTEST_MAIN(tst_Access)
#include "tst_access.moc"
