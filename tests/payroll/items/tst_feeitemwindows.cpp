#include "FormMessages.h"
#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "items/Unit_Fee_AllBehoof.h"
#include "items/Unit_Fee_BehoofInsurance.h"
#include "items/Unit_Fee_DefineBehoof.h"
#include "items/Unit_Fee_DefineEmployeeType.h"
#include "items/Unit_Fee_DefineProperties.h"
#include "items/Unit_Fee_Priority.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <functional>
#include <future>
#include <thread>

namespace {
QString rows(const QString &sql)
{
    return UserRoles::fValue(
        QStringLiteral("SELECT coalesce(string_agg(r, ' '), '') FROM (%1) t(r)").arg(sql));
}

QString settings()
{
    return rows(QStringLiteral(
        "SELECT BehoofCode || ':' || FromDate || ':' || FormViewNO || ':' || FishViewNO || ':' ||"
        " CalculateNO FROM Tbl_Fee_BehoofDetail WHERE Company = 1 ORDER BY BehoofCode, FromDate"));
}
// Another desk writes sql and keeps it uncommitted while save() runs, committing once that save waits for
// it. True when the save waited: the window's own check, which cannot see the other desk's row, let it by.
bool fSaveWaitedForAnotherDesk(const QString &sql, const std::function<void()> &save)
{
    std::promise<bool> holding;
    bool waited = false;
    std::thread otherDesk([&] {
        const QString name = QStringLiteral("other_desk");
        {
            bool held = fOpenConnection(name, TestDatabase::fInstallationTarget()).isEmpty();
            QSqlQuery q(QSqlDatabase::database(name));
            held = held && q.exec(QStringLiteral("BEGIN")) && q.exec(sql);
            holding.set_value(held);
            for (int i = 0; held && i < 600 && !waited; ++i) {
                waited = q.exec(TestDatabase::LocksAwaited) && q.next() && q.value(0).toInt() > 0;
                if (!waited) QThread::msleep(50);
            }
            q.exec(QStringLiteral("COMMIT"));
        }
        QSqlDatabase::removeDatabase(name);
    });
    const bool held = holding.get_future().get();
    if (held) save();
    otherDesk.join();
    return held && waited;
}
} // namespace

// The payroll officer's main paths through the item windows: types and items entered with their checks,
// items attached to an insurance and type, their properties and orders set.
class tst_FeeItemWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    // The contract employment type under social security, with the items given as rows of (company,
    // code, name, group, kind, input kind).
    static BehoofPair fContractPair(const QString &items)
    {
        [&] {
            QVERIFY(UserRoles::fRun(
                QStringLiteral(
                    "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName)"
                    " VALUES (1, 1, 'قراردادی') ON CONFLICT DO NOTHING;"
                    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex,"
                    " BehoofTypeIndex, INTypeIndex) VALUES ") +
                items));
        }();
        return {1, QStringLiteral("قراردادی"), 1, QStringLiteral("تامین اجتماعی")};
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.TodaySolar = QStringLiteral("1403/05/10");
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(UserRoles::fRun(
            QStringLiteral("TRUNCATE Tbl_Fee_BehoofDetail, Tbl_Fee_SetupTimeCard; DELETE FROM "
                           "Tbl_Fee_BehoofMaster; DELETE FROM Tbl_Fee_DefineEmployeeType;"
                           "DELETE FROM Tbl_Fee_DefineInsurance;"
                           "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, "
                           "NameInsurance) VALUES (1, 1, 'تامین اجتماعی')")));
        QVERIFY(fGrantOnly({650, 651, 652, 653, 654, 655, 656, 658, 659, 660, 661, 609, 610, 611, 612}));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        Session.TodaySolar = QStringLiteral("1403/05/10");
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // A new type takes the tax table and the automatic issue; a title of blanks or one the company has is
    // refused; a type in use keeps its title and is not deleted.
    void employmentTypes()
    {
        TForm_Fee_DefineEmployeeType form;
        const auto add = [&](const QString &title) {
            form.AclNew->trigger();
            form.MyEdit_EmployeeName->setText(title);
            form.AclOk->trigger();
        };
        form.AclNew->trigger();
        QVERIFY(form.RadioButton_Table->isChecked());
        QCOMPARE(form.ComboBox_FiatIssueType->currentIndex(), 1);
        form.AclUndo->trigger();
        add(QStringLiteral(" قراردادی "));
        add(QStringLiteral("   "));
        QCOMPARE(fShownMessages().size(), 1);
        form.AclUndo->trigger();
        ScriptedResponder::clear();
        add(QStringLiteral("قراردادی"));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("عنوان قراردادی قبلاً ایجاد شده است. ")});
        form.AclUndo->trigger();
        QCOMPARE(
            rows(QStringLiteral(
                "SELECT EmployeeName || ':' || Tax || ':' || FiatIssueType FROM Tbl_Fee_DefineEmployeeType")),
            QStringLiteral("قراردادی:1:1"));

        const QString code =
            rows(QStringLiteral("SELECT EmployeeCode::text FROM Tbl_Fee_DefineEmployeeType"));
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, "
                                               "FarsiBehoof, AgentTypeIndex, BehoofTypeIndex,"
                                               " INTypeIndex) VALUES (1, 5, 'پایه', 0, 0, 6);"
                                               "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, "
                                               "EmployeeCode, CodeInsurance) VALUES (1, 5, %1, 1)")
                                    .arg(code)));
        ScriptedResponder::clear();
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        QVERIFY(form.MyEdit_EmployeeName->isReadOnly());
        QVERIFY(!form.RadioButton_Cent->isEnabled());
        form.ComboBox_Type->setCurrentIndex(3);
        form.AclOk->trigger();
        QCOMPARE(rows(QStringLiteral("SELECT TypeEmployee::text FROM Tbl_Fee_DefineEmployeeType")),
                 QStringLiteral("3"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("برای نوع استخدامی انتخابی عامل حقوقی تعریف شده است.")});
        QCOMPARE(rows(QStringLiteral("SELECT count(*)::text FROM Tbl_Fee_DefineEmployeeType")),
                 QStringLiteral("1"));
    }

    // Only an information item of the decree or monthly kind chooses its input type; every other item is
    // a rial item whatever was chosen before, and the window says so.
    void inputTypes_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("free");
        QTest::addColumn<int>("stored");
        QTest::newRow("benefit decree item") << 0 << 0 << false << 6;
        QTest::newRow("deduction, computed") << 1 << 1 << false << 6;
        QTest::newRow("information, computed") << 2 << 1 << false << 6;
        QTest::newRow("information decree item") << 2 << 0 << true << 4;
        QTest::newRow("information monthly item") << 2 << 2 << true << 4;
    }
    void inputTypes()
    {
        QFETCH(int, group);
        QFETCH(int, kind);
        QFETCH(bool, free);
        QFETCH(int, stored);
        TForm_Fee_DefineBehoof form;
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_BehoofCode->text(), QStringLiteral("1"));
        form.ComboBox_InType->setCurrentIndex(3);
        form.ComboBox_AgentType->setCurrentIndex(group);
        form.ComboBox_BehoofType->setCurrentIndex(kind);
        if (free) form.ComboBox_InType->setCurrentIndex(3);
        QCOMPARE(form.ComboBox_InType->isEnabled(), free);
        // A rial item says where an hours or days item is defined.
        QCOMPARE(form.Label_InTypeHint->isVisibleTo(&form), !free);
        if (!free) QVERIFY(form.Label_InTypeHint->text().contains(QStringLiteral("«اطلاعاتي»")));
        form.MyEdit_FarsiBehoof->setText(QStringLiteral("کارکرد"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(rows(QStringLiteral("SELECT INTypeIndex || ':' || LatinBehoof FROM Tbl_Fee_BehoofMaster")),
                 QStringLiteral("%1:P1").arg(stored));
    }

    // A new item is offered one more than the highest code below the system codes, which a company is given
    // (past 99, one more than the highest); a system code asks first, and No keeps the window editing with
    // nothing stored.
    void systemCodes()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof,"
            " AgentTypeIndex, BehoofTypeIndex, INTypeIndex) VALUES (1, 120, 'پایه', 0, 0, 6)")));
        {
            TForm_Fee_DefineBehoof first;
            first.AclNew->trigger();
            QCOMPARE(first.MyEdit_BehoofCode->text(), QStringLiteral("1"));
            first.AclUndo->trigger();
        }
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof,"
                           " AgentTypeIndex, BehoofTypeIndex, INTypeIndex) VALUES (1, 99, 'آخر', 0, 0, 6)")));
        TForm_Fee_DefineBehoof form;
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_BehoofCode->text(), QStringLiteral("121"));
        // The window says what a system code does.
        QCOMPARE(form.Label_SystemCode->text(), QStringLiteral("روزهای کسر از کارکرد"));
        form.MyEdit_BehoofCode->setText(QStringLiteral("119"));
        QVERIFY(form.Label_SystemCode->text().startsWith(QStringLiteral("مالیات حقوق ماه")));
        // The insured total is reckoned without a formula; the shares say which rate they take.
        form.MyEdit_BehoofCode->setText(QStringLiteral("118"));
        QVERIFY(form.Label_SystemCode->text().contains(QStringLiteral("بی فرمول")));
        form.MyEdit_BehoofCode->setText(QStringLiteral("116"));
        QVERIFY(form.Label_SystemCode->text().contains(QStringLiteral("@OID")));
        form.MyEdit_BehoofCode->setText(QStringLiteral("50"));
        QCOMPARE(form.Label_SystemCode->text(), QString());
        form.MyEdit_BehoofCode->setText(QStringLiteral("121"));
        form.ComboBox_AgentType->setCurrentIndex(0);
        form.ComboBox_BehoofType->setCurrentIndex(1);
        form.MyEdit_FarsiBehoof->setText(QStringLiteral("عیدی"));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclOk->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(rows(QStringLiteral("SELECT count(*)::text FROM Tbl_Fee_BehoofMaster")),
                 QStringLiteral("2"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(
            rows(QStringLiteral(
                "SELECT string_agg(BehoofCode::text, ',' ORDER BY BehoofCode) FROM Tbl_Fee_BehoofMaster")),
            QStringLiteral("99,120,121"));
    }

    // New takes the group of the item the list stands on, as the list's current row gives it, and says so
    // until a group is chosen; an empty list gives no group and no word.
    void newSaysWhoseGroup()
    {
        {
            TForm_Fee_DefineBehoof form;
            form.AclNew->trigger();
            QCOMPARE(form.ComboBox_AgentType->currentIndex(), -1);
            QVERIFY(form.Label_GroupNote->isHidden());
            form.AclUndo->trigger();
        }
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof,"
                           " AgentTypeIndex, BehoofTypeIndex, INTypeIndex) VALUES (1, 5, 'بیمه', 1, 1, 6)")));
        TForm_Fee_DefineBehoof form;
        form.AclNew->trigger();
        QCOMPARE(form.ComboBox_AgentType->currentIndex(), 1);
        QVERIFY(form.Label_GroupNote->isVisibleTo(&form));
        QVERIFY(form.Label_GroupNote->text().contains(QStringLiteral("«کسورات»")));
        Q_EMIT form.ComboBox_AgentType->activated(0);
        QVERIFY(form.Label_GroupNote->isHidden());
        form.AclUndo->trigger();
        QVERIFY(form.Label_GroupNote->isHidden());
    }

    // A monthly item the time-card templates map asks before it becomes another kind or goes: No keeps
    // the item and the templates, Yes takes the template rows with the change.
    void timeCardQuestion()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_SetupTimeCard;"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex,"
            " BehoofTypeIndex, INTypeIndex) VALUES (1, 12, 'روز کارکرد', 2, 2, 2), (1, 13, 'اضافه کار', 2, "
            "2, 3);"
            "INSERT INTO Tbl_Fee_SetupTimeCard (Company, TemplateNo, Priority, Caption, FieldName, "
            "IndexInType)"
            " VALUES (1, 0, 1, 'روز کارکرد', 'P12', 1), (1, 0, 2, 'اضافه کار', 'P13', 1)")));
        const QString question =
            QStringLiteral("با حذف عامل کارکرد ماهانه این عامل از قالب تنظیمات کارت ساعت زنی حذف می شود\n"
                           "این عامل حذف شود؟");
        const auto state = [] {
            return rows(QStringLiteral(
                "SELECT m.BehoofCode || ':' || m.BehoofTypeIndex || ':' || (SELECT count(*) FROM "
                "Tbl_Fee_SetupTimeCard s WHERE s.FieldName = m.LatinBehoof) FROM Tbl_Fee_BehoofMaster m"
                " ORDER BY m.BehoofCode"));
        };
        TForm_Fee_DefineBehoof form;
        form.AclFirst->trigger();
        QCOMPARE(form.MyEdit_BehoofCode->text(), QStringLiteral("12"));
        form.AclEdit->trigger();
        form.ComboBox_BehoofType->setCurrentIndex(1);
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{question});
        QVERIFY(form.fEditing());
        QCOMPARE(state(), QStringLiteral("12:2:1 13:2:1"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(state(), QStringLiteral("12:1:0 13:2:1"));

        form.AclLast->trigger();
        QCOMPARE(form.MyEdit_BehoofCode->text(), QStringLiteral("13"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().size(), 2);
        QCOMPARE(ScriptedResponder::shownTexts().last(), question);
        QCOMPARE(state(), QStringLiteral("12:1:0 13:2:1"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(state(), QStringLiteral("12:1:0"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*)::text FROM Tbl_Fee_SetupTimeCard")),
                 QStringLiteral("0"));
    }

    // Two desks save one title at once: the window's own check finds nothing yet (the other desk has not
    // committed), and the server refuses the later save with the window's message; nothing is saved and
    // the window stays editing.
    void titleTakenMeanwhile()
    {
        TForm_Fee_DefineBehoof form;
        form.AclNew->trigger();
        form.ComboBox_AgentType->setCurrentIndex(0);
        form.ComboBox_BehoofType->setCurrentIndex(1);
        form.MyEdit_BehoofCode->setText(QStringLiteral("13"));
        form.MyEdit_FarsiBehoof->setText(QStringLiteral("عیدی"));
        QVERIFY(fSaveWaitedForAnotherDesk(
            QStringLiteral(
                "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex,"
                " BehoofTypeIndex, INTypeIndex) VALUES (1, 12, 'عیدی', 0, 1, 6)"),
            [&] { form.AclOk->trigger(); }));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("عنوان فارسی تکراري مي باشد")});
        QVERIFY(form.fEditing());
        QCOMPARE(rows(QStringLiteral("SELECT BehoofCode::text FROM Tbl_Fee_BehoofMaster")),
                 QStringLiteral("12"));
    }

    void typeTitleTakenMeanwhile()
    {
        TForm_Fee_DefineEmployeeType form;
        form.AclNew->trigger();
        form.MyEdit_EmployeeName->setText(QStringLiteral("رسمی"));
        QVERIFY(
            fSaveWaitedForAnotherDesk(QStringLiteral("INSERT INTO Tbl_Fee_DefineEmployeeType (Company, "
                                                     "EmployeeCode, EmployeeName) VALUES (1, 90, 'رسمی')"),
                                      [&] { form.AclOk->trigger(); }));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("عنوان رسمی قبلاً ایجاد شده است.")});
        QVERIFY(form.fEditing());
        QCOMPARE(rows(QStringLiteral("SELECT EmployeeCode::text FROM Tbl_Fee_DefineEmployeeType")),
                 QStringLiteral("90"));
    }

    // A usage check that cannot run refuses the delete: it never counts as no use.
    void failingCheckRefuses()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof,"
            " AgentTypeIndex, BehoofTypeIndex, INTypeIndex) VALUES (1, 5, 'پایه', 0, 0, 6);"
            "ALTER FUNCTION dbo.Fun_Fee_BehoofUses(integer, integer) RENAME TO Fun_Fee_Gone")));
        TForm_Fee_DefineBehoof form;
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "ALTER FUNCTION dbo.Fun_Fee_Gone(integer, integer) RENAME TO Fun_Fee_BehoofUses")));
        QVERIFY(!ScriptedResponder::shownSummaries().isEmpty());
        QCOMPARE(rows(QStringLiteral("SELECT count(*)::text FROM Tbl_Fee_BehoofMaster")),
                 QStringLiteral("1"));
    }

    // Items attached one after another take the next free positions of their group; an item attached twice
    // is refused; the list shows the row in force today; the calculation order saves from 1.
    void attachAndOrder()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Fee_DefineEmployeeType (Company, "
                                               "EmployeeCode, EmployeeName) VALUES (1, 1, 'قراردادی');"
                                               "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, "
                                               "FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, INTypeIndex)"
                                               " VALUES (1, 5, 'حقوق پایه', 0, 0, 6), (1, 6, 'حق مسکن', 0, "
                                               "0, 6), (1, 8, 'بیمه سهم کارمند', 1, 1, 6)")));
        TForm_Fee_BehoofInsurance form;
        QCOMPARE(form.Panel3->text(),
                 QStringLiteral("عوامل مربوط به استخدامی نوع قراردادی در بیمه تامین اجتماعی"));
        form.ADO_DefineBehoof->first();
        for (int i = 0; i < 3; ++i)
            form.ToolButton15->trigger();
        QCOMPARE(settings(), QStringLiteral("5:1370/01/01:0:0:-1 6:1370/01/01:1:1:-1 8:1370/01/01:0:0:-1"));
        form.ADO_DefineBehoof->first();
        form.ToolButton15->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("این عامل در لیست پایین وجود دارد")});
        QCOMPARE(form.ADO_BehoofDetail->recordCount(), 3);
        // The last change names who made it, when, and its kind: the installation's role is the upgrades'
        // unless a user of the company logs in as it.
        const QRegularExpression change(
            QStringLiteral("^آخرین تغییرات عامل:  توسط \"([^\"]+)\" در تاریخ: \\d{4}/\\d\\d/\\d\\d"
                           " در ساعت: \\d\\d:\\d\\d:\\d\\d نوع تغییرات: \"ایجاد\"$"));
        for (const auto &[userRow, who] : {std::pair{false, QStringLiteral("نرم افزار بروزرسانی")},
                                           std::pair{true, QStringLiteral("مدیر")}}) {
            if (userRow)
                QVERIFY(UserRoles::fRun(QStringLiteral(
                    "INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName,"
                    " PassWord, Active, SQLUserName) VALUES (62, 1, 'مدیر',"
                    " '$argon2id$test', 1, (SELECT max(ChangeUser) FROM Tbl_Fee_BehoofDetail))")));
            form.AclSearchExecute();
            form.ADO_BehoofDetail->first();
            const QRegularExpressionMatch shown = change.match(form.Panel_UserChanges->text());
            QVERIFY2(shown.hasMatch(), qPrintable(form.Panel_UserChanges->text()));
            QCOMPARE(shown.captured(1), who);
        }
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineUser WHERE UserID = 62")));

        // A dated row of today is in force today, one of tomorrow is not yet.
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
            "FormulDesList)"
            " VALUES (1, 5, 1, 1, '1403/05/10', 'امروز'), (1, 5, 1, 1, '1403/05/11', 'فردا')")));
        form.DBLookup_Insurance->setCurrentIndex(0);
        form.AclSearchExecute();
        QVERIFY(form.ADO_BehoofDetail->locate({QStringLiteral("BehoofCode")}, {5}));
        QCOMPARE(form.ADO_BehoofDetail->asString(QStringLiteral("FromDate")), QStringLiteral("1403/05/10"));

        const BehoofPair pair{1, QStringLiteral("قراردادی"), 1, QStringLiteral("تامین اجتماعی")};
        TForm_Fee_CalculatePriority order(&form, pair);
        QCOMPARE(order.fCodes(0), (QList<int>{5, 6, 8}));
        QCOMPARE(order.vLists[0]->item(0)->text(), QStringLiteral("حقوق پایه<مزايا> + <<5>>"));
        order.vLists[0]->setCurrentRow(2);
        order.pMove(0, -1);
        order.pMove(0, -1);
        QVERIFY(order.AclOkExecute());
        QCOMPARE(rows(QStringLiteral(
                     "SELECT BehoofCode || '=' || CalculateNO FROM (SELECT DISTINCT BehoofCode, CalculateNO"
                     " FROM Tbl_Fee_BehoofDetail) d ORDER BY CalculateNO")),
                 QStringLiteral("8=1 5=2 6=3"));
        TForm_Fee_FishPriority fish(&form, pair);
        QCOMPARE(fish.vLists[0]->count(), 0);
        QVERIFY(!fish.AclOk->isEnabled());

        // Detaching removes every dated row of the pair.
        form.ADO_BehoofDetail->locate({QStringLiteral("BehoofCode")}, {5});
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.ToolButton10->trigger();
        QCOMPARE(rows(QStringLiteral("SELECT count(*)::text FROM Tbl_Fee_BehoofDetail WHERE BehoofCode = 5")),
                 QStringLiteral("0"));
    }

    // The settings of one pair, every dated row, go to a pair that has none; a pair with items takes none,
    // and the same source pastes into a further pair without copying again.
    void copyAndPaste()
    {
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) "
                           "VALUES (1, 1, 'قراردادی'),"
                           " (1, 2, 'رسمی'), (1, 3, 'ساعتی');"
                           "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, "
                           "AgentTypeIndex, BehoofTypeIndex, INTypeIndex)"
                           " VALUES (1, 5, 'حقوق پایه', 0, 0, 6);"
                           "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, "
                           "CodeInsurance, FromDate, Taxable)"
                           " VALUES (1, 5, 1, 1, '1370/01/01', 1), (1, 5, 1, 1, '1403/01/01', 0)")));
        TForm_Fee_BehoofInsurance form;
        form.btn_Copy_Paste->trigger();
        for (int type : {1, 2}) {
            form.DBLookup_Employee->setCurrentIndex(type);
            form.btn_Copy_Paste->trigger();
        }
        QCOMPARE(fShownMessages(), QStringList());
        form.btn_Copy_Paste->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("برای این نوع بیمه و استخدام عوامل اختصاص داده شده است")});
        QCOMPARE(
            rows(QStringLiteral(
                "SELECT EmployeeCode || ':' || FromDate || ':' || Taxable FROM Tbl_Fee_BehoofDetail"
                " ORDER BY EmployeeCode, FromDate")),
            QStringLiteral(
                "1:1370/01/01:1 1:1403/01/01:0 2:1370/01/01:1 2:1403/01/01:0 3:1370/01/01:1 3:1403/01/01:0"));
    }

    // Several rows of the lower list go with one question; a row in use stays, with its reason.
    void detachSeveral()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'قراردادی');"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex, INTypeIndex)"
            " VALUES (1, 5, 'حقوق پایه', 0, 0, 6), (1, 6, 'حق مسکن', 0, 0, 6), (1, 7, 'اضافه کار', 0, 1, 6);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FormulList)"
            " VALUES (1, 5, 1, 1, NULL), (1, 6, 1, 1, NULL), (1, 7, 1, 1, E'@P5\\n*\\n2')")));
        TForm_Fee_BehoofInsurance form;
        QCOMPARE(form.ADO_BehoofDetail->recordCount(), 3);
        auto *selection = form.MyDBGrid_ListAdded->selectionModel();
        for (int row : {0, 1})
            selection->select(form.ADO_BehoofDetail->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.ToolButton10->trigger();
        // One question for all, then the reason of the row that stays.
        QCOMPARE(fShownMessages().size(), 2);
        QCOMPARE(fShownMessages().last(), QStringLiteral("حقوق پایه در فرمول اضافه کار استفاده شده است "));
        QCOMPARE(
            rows(QStringLiteral(
                "SELECT string_agg(BehoofCode::text, ',' ORDER BY BehoofCode) FROM Tbl_Fee_BehoofDetail")),
            QStringLiteral("5,7"));
    }

    // A flag ticked in the overview is written to its dated row when the cursor leaves the row, and the
    // change leaves its history row.
    void overview()
    {
        QVERIFY(
            UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, "
                                           "EmployeeName) VALUES (1, 1, 'قراردادی');"
                                           "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, "
                                           "FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, INTypeIndex)"
                                           " VALUES (1, 5, 'حقوق پایه', 0, 0, 6), (1, 6, 'حق مسکن', 0, 0, 6);"
                                           "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, "
                                           "EmployeeCode, CodeInsurance) VALUES (1, 5, 1, 1), (1, 6, 1, 1);"
                                           "DELETE FROM Tbl_Main_HistoryLog")));
        TForm_Fee_AllBehoof all;
        all.Execute(1, 1, 1, QStringLiteral("تامین اجتماعی---قراردادی"));
        QCOMPARE(all.ADO_Behoof->recordCount(), 2);
        all.ADO_Behoof->first();
        all.ADO_Behoof->edit();
        all.ADO_Behoof->setValue(QStringLiteral("Taxable"), 1);
        all.ADO_Behoof->next();
        QCOMPARE(rows(QStringLiteral(
                     "SELECT BehoofCode || ':' || Taxable || ':' || ChangeIndex FROM Tbl_Fee_BehoofDetail"
                     " ORDER BY BehoofCode")),
                 QStringLiteral("5:1:1 6:0:0"));
        QCOMPARE(rows(QStringLiteral(
                     "SELECT count(*)::text FROM Tbl_Main_HistoryLog WHERE table_name ILIKE '%behoofdetail'"
                     " AND action_type = 2")),
                 QStringLiteral("1"));
    }

    // Which properties may change follows from the item: an information item is neither insurable nor
    // taxable, a deduction counts in the deductions only; a save without a settings row makes one.
    void properties()
    {
        const BehoofPair pair = fContractPair(
            QStringLiteral("(1, 3, 'روز کارکرد', 2, 2, 2), (1, 8, 'بیمه سهم کارمند', 1, 1, 6)"));
        {
            TForm_Fee_DefineProperties info(nullptr, 3, QStringLiteral("روز کارکرد"), pair);
            QVERIFY(!info.vBoxes.value(QStringLiteral("Insurancable"))->isEnabled());
            QVERIFY(!info.vBoxes.value(QStringLiteral("Aggregation"))->isEnabled());
            QVERIFY(!info.vBoxes.value(QStringLiteral("DayCounter"))->isEnabled());
            QVERIFY(info.vBoxes.value(QStringLiteral("FishView"))->isEnabled());
        }
        TForm_Fee_DefineProperties deduction(nullptr, 8, QStringLiteral("بیمه سهم کارمند"), pair);
        QVERIFY(deduction.vBoxes.value(QStringLiteral("Subable"))->isEnabled());
        QVERIFY(!deduction.vBoxes.value(QStringLiteral("Sumable"))->isEnabled());
        QVERIFY(!deduction.vBoxes.value(QStringLiteral("FiatView"))->isEnabled());
        deduction.vBoxes.value(QStringLiteral("Subable"))->setChecked(true);
        deduction.vBoxes.value(QStringLiteral("Insurancable"))->setChecked(true);
        QVERIFY(deduction.AclOkExecute());
        QCOMPARE(
            rows(QStringLiteral("SELECT Subable || ':' || Insurancable || ':' || ON_OFF || ':' || ChangeIndex"
                                " FROM Tbl_Fee_BehoofDetail WHERE BehoofCode = 8")),
            QStringLiteral("1:1:0:0"));
    }

    // "Counts in the voucher" of an item not yet counted is opened by a visible action of the window's bar
    // (besides Ctrl+B), and the greyed box says so; once ticked and saved it stays reachable while no time
    // sheet of a paid month uses the item.
    void voucherPropertyReachable()
    {
        const BehoofPair pair = fContractPair(QStringLiteral("(1, 12, 'اضافه کار', 0, 1, 6)"));
        TForm_Fee_DefineProperties form(nullptr, 12, QStringLiteral("اضافه کار"), pair);
        QCheckBox *counts = form.vBoxes.value(QStringLiteral("SelectAccount"));
        QVERIFY(!counts->isEnabled());
        QVERIFY(counts->toolTip().contains(QStringLiteral("تغيير خصوصيات سند و تايم شيت")));
        const QList<QToolBar *> bars = form.findChildren<QToolBar *>();
        QCOMPARE(bars.size(), 1);
        QVERIFY(bars.first()->actions().contains(form.AclEnableFixProject));
        QVERIFY(form.AclEnableFixProject->toolTip().contains(QStringLiteral("عامل موءثر در سند حسابداری")));
        form.AclEnableFixProject->trigger();
        QVERIFY(counts->isEnabled());
        counts->setChecked(true);
        QVERIFY(form.AclOkExecute());
        QCOMPARE(rows(QStringLiteral(
                     "SELECT SelectAccount::text FROM Tbl_Fee_BehoofDetail WHERE BehoofCode = 12")),
                 QStringLiteral("1"));
        {
            TForm_Fee_DefineProperties again(nullptr, 12, QStringLiteral("اضافه کار"), pair);
            QVERIFY(again.vBoxes.value(QStringLiteral("SelectAccount"))->isEnabled());
        }
        // An item a time sheet of a paid month uses keeps the property as it is.
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
            " VALUES (1, 71, '7001', 'علی', 'یکم');"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal) VALUES (1, '71', 71);"
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear,"
            " EmployeeCode, CodeInsurance) VALUES (1, '71', 1403, 1, 0, '1403/01/01', 1, 1);"
            "INSERT INTO Tbl_Fee_HeadCostProject (RecNo, Company, PersonelCode, Year, Month, IndexKind, "
            "BehoofCode)"
            " VALUES (71, 1, '71', 1403, 1, 1, 12)")));
        TForm_Fee_DefineProperties used(nullptr, 12, QStringLiteral("اضافه کار"), pair);
        const bool enabled = used.vBoxes.value(QStringLiteral("SelectAccount"))->isEnabled();
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_HeadCostProject WHERE RecNo = 71; DELETE FROM Tbl_Fee_MonthFee WHERE"
            " PersonelCode = '71'; DELETE FROM Tbl_Fee_DefinePersonel WHERE PersonelCode = '71';"
            " DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo = 71")));
        QVERIFY(!enabled);
    }
};

QTEST_MAIN(tst_FeeItemWindows)
#include "tst_feeitemwindows.moc"
