#include "ListAnswer.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_RequestFromExchequerSteps.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QCheckBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 2;
constexpr int Issuer = 3;
constexpr int Approver = 4;

QString users(int process)
{
    return fValue(
        QStringLiteral("SELECT string_agg(concat_ws(' ', PriorityNo, SencenderID, IsMaster, IsActive),"
                       " '; ' ORDER BY PriorityNo) FROM Tbl_Exr_RequestSeconderStepsDetail"
                       " WHERE RefId = ?"),
        {process});
}
} // namespace

// The approval processes window as its keeper creates, saves, undoes and deletes processes; a process in use
// keeps itself and the users who issued requests under it, in the window and against direct writes.
class tst_RequestSteps : public QObject
{
    Q_OBJECT

    // A process saved by the window with these users (each active, the last the final approver).
    int saved(const QList<int> &people)
    {
        TForm_Exr_RequestFromExchequerSteps form;
        form.AclNew->trigger();
        form.MyEdit_Title->setText(QStringLiteral("خرید"));
        for (int i = 0; i < people.size(); ++i) {
            if (i) form.AclNewRow->trigger();
            form.pSetUser(people[i]);
            form.ADO_Users->setValue(QStringLiteral("IsActive"), 1);
            form.ADO_Users->setValue(QStringLiteral("IsMaster"), int(i == people.size() - 1));
            form.ADO_Users->checkBrowseMode();
        }
        form.AclOk->trigger();
        return form.AclOk->isEnabled() ? 0 : form.vId.toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1403/03/01");
        pAddUser(Keeper, QStringLiteral("مدیر فرایند"), Password, {110});
        pAddUser(Issuer, QStringLiteral("درخواست کننده"), Password, {120});
        pAddUser(Approver, QStringLiteral("تایید کننده"), Password, {121});
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }

    // A new process starts with one user row of priority 1, each further row one above the highest; the
    // save refuses a process without an active user or with a row without its user, and keeps the header.
    void newProcessSaved()
    {
        TForm_Exr_RequestFromExchequerSteps form;
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        const int id = form.vId.toInt();
        QCOMPARE(users(id), QStringLiteral("1 0"));
        form.pSetUser(Issuer);
        form.ADO_Users->setValue(QStringLiteral("PriorityNo"), 5);
        form.ADO_Users->checkBrowseMode();
        form.AclNewRow->trigger();
        QCOMPARE(users(id), QStringLiteral("5 3 0; 6 0"));
        form.MyEdit_Title->setText(QStringLiteral("پرداخت های جاری"));
        form.CheckBox_AmountControl->setChecked(true);

        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("هیچ کابر فعالی وجود ندارد")});
        QVERIFY(form.AclOk->isEnabled());
        form.ADO_Users->setRecNo(1);
        form.ADO_Users->setValue(QStringLiteral("IsActive"), 1);
        form.ADO_Users->checkBrowseMode();
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("نام کاربر وارد نشده")});
        form.ADO_Users->setRecNo(2);
        form.pSetUser(Approver);
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("اطلاعات ثبت شد.")});
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', Title, CreateDate, IsActive, AmountControl)"
                                       " FROM Tbl_Exr_RequestSeconderStepsHead WHERE Id = ?"),
                        {id}),
                 QStringLiteral("پرداخت های جاری 1403/03/01 1 1"));
        QCOMPARE(users(id), QStringLiteral("5 3 0 1; 6 4 0"));
    }

    // Undo after New removes the process with its users.
    void undoRemovesNewProcess()
    {
        TForm_Exr_RequestFromExchequerSteps form;
        form.AclNew->trigger();
        const int id = form.vId.toInt();
        form.pSetUser(Approver);
        form.AclUndo->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_RequestSeconderStepsHead WHERE Id = ?"),
                        {id}),
                 QStringLiteral("0"));
        QCOMPARE(users(id), QString());
        QVERIFY(form.AclNew->isEnabled());
    }

    // A process a request uses stays, and so does its user who issued the request; other users may go.
    void processInUseKeeps()
    {
        const int id = saved({Issuer, Approver});
        QVERIFY(id);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Exr_RequestFromExchequerHead (Company, RequestNo, RefIdSteps,"
                           " IssuantId) VALUES (1, 900, ?, ?)"),
            {id, Issuer}));
        TForm_Exr_RequestFromExchequerSteps form;
        form.pShowProcess(id);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("از فرایند در عملیات بعدی استفاده شده")});
        form.AclEdit->trigger();
        form.ADO_Users->setRecNo(1);
        ScriptedResponder::clear();
        form.AclDelRow->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("از فرایند در عملیات بعدی استفاده شده")});
        form.ADO_Users->setRecNo(2);
        form.AclDelRow->trigger();
        QCOMPARE(users(id), QStringLiteral("1 3 0 1"));

        // The same by direct writes of the keeper's role.
        for (const QString &sql :
             {QStringLiteral("DELETE FROM Tbl_Exr_RequestSeconderStepsHead WHERE Id = %1"),
              QStringLiteral("DELETE FROM Tbl_Exr_RequestSeconderStepsDetail WHERE RefId = %1"),
              QStringLiteral("UPDATE Tbl_Exr_RequestSeconderStepsDetail SET SencenderID = 4"
                             " WHERE RefId = %1")}) {
            QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
            QVERIFY2(!q.exec(sql.arg(id)), qPrintable(sql));
        }
        QCOMPARE(users(id), QStringLiteral("1 3 0 1"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Exr_RequestFromExchequerHead WHERE RequestNo = 900")));
    }

    // The save's checks hold for the keeper's role writing the process itself.
    void saveChecksOnTheServer_data()
    {
        QTest::addColumn<QString>("users");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no user") << ""
                                 << "لطفا یک یا چند کاربر تایید کننده اضافه کنید";
        QTest::newRow("none active") << "(1, 4, 0)"
                                     << "هیچ کابر فعالی وجود ندارد";
        QTest::newRow("a row without its user") << "(1, 4, 1), (2, NULL, 1)"
                                                << "نام کاربر وارد نشده";
        QTest::newRow("a row without its priority") << "(1, 4, 1), (NULL, 3, 0)"
                                                    << "اولویت وارد نشده";
        QTest::newRow("complete") << "(1, 4, 1), (2, 3, 0)"
                                  << "";
    }
    void saveChecksOnTheServer()
    {
        QFETCH(QString, users);
        QFETCH(QString, refusal);
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO Tbl_Exr_RequestSeconderStepsHead (Company) VALUES (1)"
                                      " RETURNING Id")));
        QVERIFY(q.next());
        const int id = q.value(0).toInt();
        if (!users.isEmpty())
            QVERIFY2(q.exec(QStringLiteral("INSERT INTO Tbl_Exr_RequestSeconderStepsDetail (Company, RefId,"
                                           " PriorityNo, SencenderID, IsActive) SELECT 1, %1, v.* FROM"
                                           " (VALUES %2) AS v(p, u, a)")
                                .arg(id)
                                .arg(users)),
                     qPrintable(q.lastError().text()));
        const bool saved = q.exec(QStringLiteral("UPDATE Tbl_Exr_RequestSeconderStepsHead SET Title = 'خرید',"
                                                 " IsActive = 1 WHERE Id = %1")
                                      .arg(id));
        QCOMPARE(saved, refusal.isEmpty());
        if (!saved) QVERIFY2(q.lastError().text().contains(refusal), qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("DELETE FROM Tbl_Exr_RequestSeconderStepsHead WHERE Id = %1").arg(id)));
    }

    // An unused process goes with its users, and only for a user holding the right.
    void deleteUnused()
    {
        const int id = saved({Approver});
        QVERIFY(id);
        QCOMPARE(fConnectAs(1, Issuer, Password), QString());
        {
            QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
            QVERIFY(!q.exec(
                QStringLiteral("DELETE FROM Tbl_Exr_RequestSeconderStepsHead WHERE Id = %1").arg(id)));
        }
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        TForm_Exr_RequestFromExchequerSteps form;
        form.pShowProcess(id);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_RequestSeconderStepsHead WHERE Id = ?"),
                        {id}),
                 QStringLiteral("0"));
        QCOMPARE(users(id), QString());
    }

    // «ليست کاربران» offers the company's active users not yet in the process (not one left inactive, nor
    // another company's); the chosen one becomes the row's user.
    void userPicker()
    {
        pAddUser(6, QStringLiteral("کنار گذاشته"), Password);
        pAddUser(7, QStringLiteral("شرکت دیگر"), Password, {}, 2);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineUser SET Active = 0 WHERE Company = 1 AND UserID = 6")));
        TForm_Exr_RequestFromExchequerSteps form;
        form.AclNew->trigger();
        const int id = form.vId.toInt();
        form.pSetUser(Issuer);
        form.AclNewRow->trigger();
        QStringList offered;
        pAnswerNextList([&offered](TForm_MultiList &list) {
            offered = fListColumn(list, QStringLiteral("UserName"));
            const int at = int(offered.indexOf(QStringLiteral("تایید کننده")));
            if (at < 0) return false;
            list.ADO_MultiList->setRecNo(at + 1);
            return true;
        });
        // The list is shown for the answer to reach it.
        ScriptedResponder::stop();
        form.AclSelectUser->trigger();
        ScriptedResponder::start();
        QCOMPARE(offered, (QStringList{QStringLiteral("مدیر فرایند"), QStringLiteral("تایید کننده")}));
        QCOMPARE(users(id), QStringLiteral("1 3 0; 2 4 0"));
        form.AclUndo->trigger();
    }
};

QTEST_MAIN(tst_RequestSteps)
#include "tst_requeststeps.moc"
