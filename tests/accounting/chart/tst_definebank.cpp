#include "TestDatabase.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_DefineArm.h"
#include "chart/Unit_Acc_DefineBank.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");

QString banks()
{
    return fValue(QStringLiteral("SELECT string_agg(NameBank || ':' || coalesce(RefFormal::text, '-'), ' ' "
                                 "ORDER BY RecNo) FROM Tbl_Acc_DefineBank WHERE Company = 1"));
}

QString branches()
{
    return fValue(
        QStringLiteral("SELECT string_agg(CodeArm || ':' || NameArm || ':' || coalesce(TelArm, ''), ' ' "
                       "ORDER BY RecNo) FROM Tbl_Acc_DefineArm WHERE Company = 1"));
}
} // namespace

// Banks and their branches: the checks before a save, the detail account of a bank, and what keeps a bank
// or branch from being deleted or renamed.
class tst_DefineBank : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void addBank(TForm_Acc_DefineBank &form, const QString &name, int refFormal = 0)
    {
        form.AclNew->trigger();
        form.MyEdit_NameBank->setText(name);
        if (refFormal) form.pChooseFormal(refFormal, QStringLiteral("3001"), QStringLiteral("بانک ملت"));
        form.AclOk->trigger();
    }

    void addBranch(TForm_Acc_DefineArm &form, const QString &code, const QString &name)
    {
        form.AclNew->trigger();
        form.MyEdit_CodeArm->setText(code);
        form.MyEdit_NameArm->setText(name);
        form.AclOk->trigger();
    }

    void grant(const QList<int> &rights)
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser")));
        for (int right : rights)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, ?)"), {right}));
        QVERIFY(dm->CADO_DefineAccessUser());
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        // Bank accounts come with their own window; the branch check needs only their branch column.
        QVERIFY(fRun(
            QStringLiteral("CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineAccountBank (Company integer);"
                           "ALTER TABLE Tbl_Acc_DefineAccountBank ADD COLUMN IF NOT EXISTS RefArm integer")));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(
            fRun(QStringLiteral("TRUNCATE Tbl_Acc_DefineBank, Tbl_Acc_DefineArm, Tbl_Acc_DefineAccountBank, "
                                "Tbl_Main_DefineUser, Tbl_Main_DefineAccessUser, Main.Tbl_GeneratePK CASCADE")));
        dm = std::make_unique<TDM_Main>();
        grant({432, 433, 434, 435, 436, 437, 438});
    }

    void cleanup()
    {
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        ScriptedResponder::stop();
    }

    void checks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "  "
                                 << "لطفا نام بانک را وارد کنيد.";
        QTest::newRow("same name") << "ملت"
                                   << "نام بانک تکراري مي باشد";
    }

    void checks()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        TForm_Acc_DefineBank form;
        addBank(form, QStringLiteral("ملت"));
        ScriptedResponder::clear();
        addBank(form, name);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{message});
        QVERIFY(form.fEditing());
        QCOMPARE(banks(), QStringLiteral("ملت:-"));
    }

    // The detail account is stored when chosen, and cleared from the row when the user clears it.
    void detailAccount()
    {
        TForm_Acc_DefineBank form;
        addBank(form, QStringLiteral("ملی"));
        addBank(form, QStringLiteral("ملت"), 40);
        QCOMPARE(banks(), QStringLiteral("ملی:- ملت:40"));
        QCOMPARE(form.vRefFormal, 40);

        form.AclEdit->trigger();
        form.MyEdit_CodeFormal->setFocus();
        QTest::keyClick(form.MyEdit_CodeFormal, Qt::Key_Backspace);
        QVERIFY(form.MyEdit_NameFormal->text().isEmpty());
        form.AclOk->trigger();
        QCOMPARE(banks(), QStringLiteral("ملی:- ملت:-"));
    }

    // A branch code is unique over every bank of the company; a bank with branches is not deleted, by the
    // window or the server.
    void branchesOfBanks()
    {
        TForm_Acc_DefineBank form;
        addBank(form, QStringLiteral("ملی"));
        const int first = form.vRecNo;
        addBank(form, QStringLiteral("ملت"));
        {
            TForm_Acc_DefineArm arms(first, QStringLiteral("ملی"));
            addBranch(arms, QStringLiteral("101"), QStringLiteral("مرکزی"));
        }
        TForm_Acc_DefineArm arms(form.vRecNo, QStringLiteral("ملت"));
        QVERIFY(arms.ADO_DefineArm->isEmpty());
        ScriptedResponder::clear();
        addBranch(arms, QStringLiteral("101"), QStringLiteral("شمال"));
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("کد شعبه تکراري مي باشد")});
        arms.MyEdit_CodeArm->setText(QStringLiteral("102"));
        arms.AclOk->trigger();
        QCOMPARE(branches(), QStringLiteral("101:مرکزی: 102:شمال:"));

        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("اين رکورد قابل حذف نمي باشد.")});
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefineBank WHERE RecNo = ?"), {first}));
        QCOMPARE(banks(), QStringLiteral("ملی:- ملت:-"));
    }

    // A branch that keeps bank accounts keeps its code and name and stays; its other columns may change.
    void branchWithAccounts()
    {
        TForm_Acc_DefineBank form;
        addBank(form, QStringLiteral("ملی"));
        TForm_Acc_DefineArm arms(form.vRecNo, QStringLiteral("ملی"));
        addBranch(arms, QStringLiteral("101"), QStringLiteral("مرکزی"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, RefArm) VALUES (1, 1, ?)"),
            {arms.vRecNo}));
        arms.AclEdit->trigger();
        QVERIFY(!arms.MyEdit_CodeArm->isEnabled());
        QVERIFY(!arms.MyEdit_NameArm->isEnabled());
        arms.MyEdit_TelArm->setText(QStringLiteral("021"));
        arms.AclOk->trigger();
        QCOMPARE(branches(), QStringLiteral("101:مرکزی:021"));

        ScriptedResponder::clear();
        arms.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("اين رکورد قابل حذف نمي باشد.")});
        // Any writer is refused in the window's words.
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Acc_DefineArm SET NameArm = 'x'")),
                 QStringLiteral("اين رکورد قابل ویرایش نمي باشد."));
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Acc_DefineArm")),
                 QStringLiteral("اين رکورد قابل حذف نمي باشد."));
        QCOMPARE(branches(), QStringLiteral("101:مرکزی:021"));
    }

    // The branch action is only for holders of its right, and only with a bank shown.
    void branchAction()
    {
        TForm_Acc_DefineBank form;
        form.show();
        QVERIFY(form.AclDefineArm->isVisible());
        QVERIFY(!form.AclDefineArm->isEnabled());
        addBank(form, QStringLiteral("ملی"));
        QVERIFY(form.AclDefineArm->isEnabled());

        grant({432, 433, 434});
        TForm_Acc_DefineBank other;
        other.show();
        QVERIFY(!other.AclDefineArm->isVisible());
    }

    // Without the right a user's role is refused by the window and by the server.
    void withoutRightRefused()
    {
        pAddUser(20, QStringLiteral("کاربر"), Password, {431});
        Session.UserCode = 20;
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Acc_DefineBank form;
        form.AclNew->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("کاربر اجازه ايجاد اطلاعات را ندارد.")});
        QCOMPARE(fConnectAs(1, 20, Password), QString());
        QVERIFY(!fExecSQL(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 3, 'x')")));
        Session.UserCode = 1;
    }
};

QTEST_MAIN(tst_DefineBank)
#include "tst_definebank.moc"
