#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_DefineAccessUser.h"

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Administrator = 1;
constexpr int Loans = 17; // the module whose catalogue the tests own

QString rightsOf(int userId)
{
    return fValue(QStringLiteral("SELECT string_agg(StateIndex::text, ',' ORDER BY StateIndex) "
                                 "FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = ?"),
                  {userId});
}
} // namespace

class tst_Rights : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    std::unique_ptr<TForm_Main_DefineAccessUser> editorFor(int userId, const QString &name)
    {
        auto form = std::make_unique<TForm_Main_DefineAccessUser>();
        form->ComboBox_System->setCurrentIndex(form->ComboBox_System->findData(Loans));
        form->pChooseUser(userId, name);
        ScriptedResponder::clear();
        return form;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        // The loans module's catalogue: two forms, the first with two actions; and a right of another module.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Main.Tbl_SystemActionForms WHERE RecNo IN "
                                    "(SELECT RecNo FROM Main.Fun_FindChilds(-17, 0))")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_SystemActionForms (RecNo, acParent, acName) VALUES "
            "(95000, -17, 'وام'), (95001, 95000, 'اضافه'), (95002, 95000, 'حذف'), (95010, -17, 'گزارش'), "
            "(96000, -16, 'دیگر')")));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(fRun(QStringLiteral(
            "TRUNCATE Tbl_Main_DefineUser, Tbl_Main_DefineAccessUser, Tbl_Main_ControlUsers")));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, 1), (1, 1, 11)")));
        Session.UserCode = Administrator;
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        ScriptedResponder::stop();
    }

    void findChilds()
    {
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo || '<' || ParentID, ' ' ORDER BY RecNo) "
                                       "FROM Main.Fun_FindChilds(-17, 0)")),
                 QStringLiteral("95000<-17 95001<95000 95002<95000 95010<-17"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Main.Fun_FindChilds(-17, 1)")),
                 QStringLiteral("2"));
        // A loop in the catalogue ends the walk instead of running forever.
        QVERIFY(fRun(
            QStringLiteral("UPDATE Main.Tbl_SystemActionForms SET acParent = 95001 WHERE RecNo = 95010")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemActionForms VALUES (95011, 95010, 'حلقه')")));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Main.Tbl_SystemActionForms SET acParent = 95011 WHERE RecNo = 95000")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Main.Fun_FindChilds(95000, 0)")),
                 QStringLiteral("5"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Main.Tbl_SystemActionForms WHERE RecNo = 95011")));
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Main.Tbl_SystemActionForms SET acParent = -17 WHERE RecNo IN (95000, 95010)")));
    }

    // Marks follow the rights table; only the flipped node changes; a save writes the differences only.
    void editAndSave()
    {
        pAddUser(5, QStringLiteral("مینا"), Password, {95002, 96000});
        auto form = editorFor(5, QStringLiteral("مینا"));
        QCOMPARE(form->WWLDBTreeView1->topLevelItemCount(), 2);
        QVERIFY(form->fGranted(95002));
        QVERIFY(!form->fGranted(95000));

        form->pToggle(form->fNode(95000)); // browse mode: nothing flips
        QVERIFY(!form->fGranted(95000));
        form->AclEdit->trigger();
        QVERIFY(!form->ComboBox_System->isEnabled());
        form->pToggle(form->fNode(95001));
        form->pToggle(form->fNode(95002));
        QVERIFY(!form->fGranted(95000)); // the parent keeps its mark
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Balloon: اطلاعات ثبت شد.")});
        QCOMPARE(rightsOf(5), QStringLiteral("95001,96000"));
        QVERIFY(form->ComboBox_System->isEnabled());
        QCOMPARE(fValue(QStringLiteral("SELECT Description FROM Tbl_Main_ControlUsers")),
                 QStringLiteral(" دسترسی کاربر مینا درسیستم تسهیلات ویرایش شد"));

        // Select all grants the module's subtree only.
        form->AclEdit->trigger();
        form->AclSelectAll->trigger();
        form->AclOk->trigger();
        QCOMPARE(rightsOf(5), QStringLiteral("95000,95001,95002,95010,96000"));
        // Undo drops unsaved marks.
        form->AclEdit->trigger();
        form->AclNoSelectAll->trigger();
        form->AclUndo->trigger();
        QVERIFY(form->fGranted(95010));
    }

    // A user never takes away their own rights 1 and 11; another user's go.
    void ownRightsKept()
    {
        pAddUser(20, QStringLiteral("مدیر"), Password, {1, 11, 95000});
        pAddUser(21, QStringLiteral("دیگری"), Password, {1, 11});
        QCOMPARE(fConnectAs(1, 20, Password), QString());
        QVERIFY(fExecSQL(QStringLiteral("SELECT Main.SP_ChangeRights(1, 20, '{}', '{1,11,95000}')")));
        QCOMPARE(rightsOf(20), QStringLiteral("1,11"));
        QVERIFY(fExecSQL(QStringLiteral("SELECT Main.SP_ChangeRights(1, 21, '{}', '{1,11}')")));
        QCOMPARE(rightsOf(21), QString());
    }

    // The target gets exactly the source's rights in every module, in one transaction, logged.
    void copyRights()
    {
        pAddUser(5, QStringLiteral("مبدا"), Password, {95001, 96000});
        pAddUser(6, QStringLiteral("مقصد"), Password, {95010, 12});
        auto form = editorFor(5, QStringLiteral("مبدا"));
        form->AclPaste->setEnabled(true);
        form->AclPaste->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("هیچ کاربری برای کپی کردن انتخاب نشده!")});
        form->AclCopy->trigger();
        ScriptedResponder::clear();
        form->AclPaste->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("کاربر \" مبدا \"  برای کپی کردن انتخاب شده!")});

        form->pChooseUser(6, QStringLiteral("مقصد"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form->AclPaste->trigger();
        QCOMPARE(rightsOf(6), QStringLiteral("12,95010"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclPaste->trigger();
        QCOMPARE(rightsOf(6), QStringLiteral("95001,96000"));
        QVERIFY(form->fGranted(95001));
        QCOMPARE(fValue(QStringLiteral("SELECT PrimaryKey || '|' || Operation FROM Tbl_Main_ControlUsers")),
                 QStringLiteral("6|ويرايش"));
        QVERIFY(dm->fHasRight(6, 1, 96000));
    }

    // Without right 11 a user's role can neither change nor copy rights; the rights stay as they were.
    void serverRefusesWithoutRight()
    {
        pAddUser(20, QStringLiteral("کاربر"), Password, {6});
        pAddUser(21, QStringLiteral("دیگری"), Password, {95000});
        QCOMPARE(fConnectAs(1, 20, Password), QString());
        QVERIFY(!fExecSQL(QStringLiteral("SELECT Main.SP_ChangeRights(1, 20, '{11}', '{}')")));
        QVERIFY(fLastSqlError().contains(QLatin1String("permission denied")));
        QVERIFY(!fExecSQL(QStringLiteral("SELECT Main.SP_CopyRights(1, 20, 21)")));
        QVERIFY(!fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 20, 11)")));
        QCOMPARE(rightsOf(20), QStringLiteral("6"));
    }

    void editRefusedWithoutRight()
    {
        pAddUser(5, QStringLiteral("مینا"), Password);
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 1 AND StateIndex = 11")));
        QVERIFY(dm->CADO_DefineAccessUser());
        auto form = editorFor(5, QStringLiteral("مینا"));
        form->AclEdit->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("کاربر اجازه ويرايش اطلاعات را ندارد.")});
        QVERIFY(!form->AclOk->isEnabled());
    }
};

QTEST_MAIN(tst_Rights)
#include "tst_rights.moc"
