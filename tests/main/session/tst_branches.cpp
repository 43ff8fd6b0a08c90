#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_ArmUsers.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_DefineArm.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");

QString branches()
{
    return fValue(
        QStringLiteral("SELECT string_agg(CodeArm || ':' || NameArm || ':' || Active, ' ' ORDER BY RecNo) "
                       "FROM Tbl_Main_DefineArm WHERE Company = 1"));
}
} // namespace

class tst_Branches : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    // The branch window after a new branch was saved with these values.
    void addBranch(TForm_Main_DefineArm &form, const QString &code, const QString &name, bool isDefault)
    {
        form.AclNew->trigger();
        form.MyEdit_Code->setText(code);
        form.MyEdit_Name->setText(name);
        form.CheckBox_Active->setChecked(isDefault);
        form.AclOk->trigger();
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
            "TRUNCATE Tbl_Main_DefineArm, Tbl_Main_ArmUsers, Tbl_Main_DefineUser, "
            "Tbl_Main_DefineAccessUser, Tbl_Acc_HeadDocumentAccounting, Main.Tbl_GeneratePK CASCADE")));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, 499), (1, 1, 500), "
                                    "(1, 1, 501), (1, 1, 506), (1, 1, 507)")));
        Session.UserCode = 1;
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        ScriptedResponder::stop();
    }

    // One default branch at most: a second is refused while the first keeps it; un-ticking leaves none.
    void defaultBranch()
    {
        TForm_Main_DefineArm form;
        addBranch(form, QStringLiteral("01"), QStringLiteral("مرکزی"), true);
        addBranch(form, QStringLiteral("02"), QStringLiteral("شمال"), true);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("شعبه پیش فرض مشخص شده .")});
        QVERIFY(form.fEditing());
        form.CheckBox_Active->setChecked(false);
        form.AclOk->trigger();
        QCOMPARE(branches(), QStringLiteral("01:مرکزی:1 02:شمال:0"));
        QCOMPARE(dm->ADO_DefineArm.value(QStringLiteral("NameArm")).toString(), QStringLiteral("شمال"));

        QVERIFY(dm->ADO_DefineArm.locate({QStringLiteral("CodeArm")}, {QStringLiteral("01")}));
        form.AclEdit->trigger();
        form.CheckBox_Active->setChecked(false);
        form.AclOk->trigger();
        QCOMPARE(branches(), QStringLiteral("01:مرکزی:0 02:شمال:0"));
        // The server holds the rule too.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineArm SET Active = 1")) == false);
    }

    // The list prints through its own template, with the print right, and not while a branch is entered.
    void printedList()
    {
        pRegisterPrintHooks();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, 31)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Main_DefineArm form;
        addBranch(form, QStringLiteral("01"), QStringLiteral("مرکزی"), true);
        addBranch(form, QStringLiteral("02"), QStringLiteral("شمال"), false);
        QVERIFY(form.AclPrinting->isEnabled());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("branches.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.AclPrinting->trigger();
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown : {"معرفي شعب", "کد شعبه", "عنوان", "وضعيت", "مرکزی", "شمال", "پیش فرض"})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        form.AclNew->trigger();
        QVERIFY(!form.AclPrinting->isEnabled());
        form.AclUndo->trigger();
    }

    void checks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no title") << "01"
                                  << ""
                                  << "لطفا عنوان را وارد کنيد.";
        QTest::newRow("no code") << ""
                                 << "مرکزی"
                                 << "لطفا کد شعبه را وارد کنيد.";
    }

    void checks()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TForm_Main_DefineArm form;
        addBranch(form, code, name, false);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{message});
        QCOMPARE(branches(), QString());
    }

    // A branch a voucher uses is neither changed nor deleted, by the window or the server.
    void branchInUse()
    {
        TForm_Main_DefineArm form;
        addBranch(form, QStringLiteral("01"), QStringLiteral("مرکزی"), false);
        const int recNo = form.vRecNo;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, RNArm, DocumentNo, "
                           "AdvertNo, DocumentDate) VALUES (1, 7, ?, 15, 3, '1402/05/01')"),
            {recNo}));
        ScriptedResponder::clear();
        form.AclEdit->trigger();
        QCOMPARE(
            ScriptedResponder::shownTexts(),
            QStringList{QStringLiteral("از شعبه انتخابی استفاده شده است.\n\nشماره سند : 15\nشماره عطف : 3\n"
                                       "تاریخ سند : 1402/05/01")});
        QVERIFY(!form.fEditing());
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().size(), 1);
        QVERIFY(!fExecSQL(QStringLiteral("SELECT Main.SP_DeleteArm(1, ?)"), {recNo}));
        QVERIFY(!fExecSQL(QStringLiteral("SELECT Main.SP_SaveArm(1, ?, '09', 'x', false)"), {recNo}));
        QCOMPARE(branches(), QStringLiteral("01:مرکزی:0"));
    }

    // Every active user has a row in the users window; OK writes them with keys, Undo nothing; a delete of
    // the branch takes its users' rows with it.
    void branchUsers()
    {
        pAddUser(5, QStringLiteral("الف"), Password);
        pAddUser(6, QStringLiteral("ب"), Password);
        pAddUser(7, QStringLiteral("پ"), Password);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineUser SET Active = 0 WHERE UserID = 7")));
        TForm_Main_DefineArm form;
        addBranch(form, QStringLiteral("01"), QStringLiteral("مرکزی"), false);
        const int recNo = form.vRecNo;
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessView) "
                                "VALUES (1, 50, 7, ?, 1)"),
                 {recNo}));

        TForm_Main_ArmUsers &users = *form.Form_Main_ArmUsers;
        QVERIFY(users.pShowFor(recNo, QStringLiteral("مرکزی")));
        QCOMPARE(users.windowTitle(), QStringLiteral("دسترسي کاربران به شعبه مرکزی"));
        QCOMPARE(users.MyDBGrid_ArmUsers->fUserIds(), (QList<int>{5, 6}));
        users.MyDBGrid_ArmUsers->pSetFlag(1, 3, true);
        users.AclUndo->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_ArmUsers")), QStringLiteral("1"));

        QVERIFY(users.pShowFor(recNo, QStringLiteral("مرکزی")));
        users.CheckBoxSetAllView->click();
        users.MyDBGrid_ArmUsers->pSetFlag(1, 3, true);
        QVERIFY(users.AclOk->isEnabled());
        users.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(UserID || ':' || AccessView || AccessEdit || AccessDelete "
                     "|| AccessReport, ' ' ORDER BY UserID) FROM Tbl_Main_ArmUsers")),
                 QStringLiteral("5:1000 6:1001 7:1000"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(DISTINCT RecNo) FROM Tbl_Main_ArmUsers")),
                 QStringLiteral("3"));
        // Saving again updates the rows in place.
        QVERIFY(users.pShowFor(recNo, QStringLiteral("مرکزی")));
        QVERIFY(users.MyDBGrid_ArmUsers->fFlag(1, 3));
        users.MyDBGrid_ArmUsers->pSetFlag(1, 3, false);
        users.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_ArmUsers WHERE AccessReport = 1")),
                 QStringLiteral("0"));

        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_ArmUsers")), QStringLiteral("0"));
        QCOMPARE(branches(), QString());
    }

    // Other modules open the windows by class name; the branch window frees itself when closed.
    void registeredForms()
    {
        pRegisterAdministrationForms();
        for (const char *name :
             {"TForm_Main_DefineUser", "TForm_Main_DefineAccessUser", "TForm_Main_GroupUser",
              "TForm_Main_AccessDocumentAccounting", "TForm_Main_ArmUsers"})
            QVERIFY2(Registry::fHasForm(QLatin1String(name)), name);
        const RegisteredForm arm = Registry::fCreateForm(QStringLiteral("TForm_Main_DefineArm"), nullptr);
        QVERIFY(qobject_cast<TForm_Main_DefineArm *>(arm.form));
        QCOMPARE(arm.caption, QStringLiteral("معرفي شعب"));
        QPointer<QWidget> form = arm.form;
        form->close();
        QTRY_VERIFY(form.isNull());
    }

    // Without the rights a user's role is refused by the window and by the server.
    void withoutRightRefused()
    {
        pAddUser(20, QStringLiteral("کاربر"), Password, {506});
        Session.UserCode = 20;
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Main_DefineArm form;
        form.AclNew->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("کاربر اجازه ايجاد اطلاعات را ندارد.")});
        QVERIFY(!form.fEditing());

        QCOMPARE(fConnectAs(1, 20, Password), QString());
        QVERIFY(!fExecSQL(QStringLiteral("SELECT Main.SP_SaveArm(1, 3, '01', 'x', false)")));
        QVERIFY(fLastSqlError().contains(QLatin1String("permission denied")));
        QVERIFY(!fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineArm (Company, RecNo) VALUES (1, 3)")));
        QCOMPARE(branches(), QString());
    }
};

QTEST_MAIN(tst_Branches)
#include "tst_branches.moc"
