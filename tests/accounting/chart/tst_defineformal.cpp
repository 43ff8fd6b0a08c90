#include "TestDatabase.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_DefineFormal.h"
#include "chart/Unit_Acc_DefineGroupFormal.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <tuple>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

QString value(const QString &sql, const QVariantList &values = {})
{
    return fSqlValue(sql, values);
}

void select(TreeModel *model, QTreeView *tree, int key)
{
    tree->setCurrentIndex(model->fIndexOfKey(key));
}

// Adds a group under the selected one (none: the kind's first top group) through the window; its key.
int addGroup(TForm_Acc_DefineFormal &form, int parent, const QString &name)
{
    form.TreeView->setCurrentIndex(parent ? form.Model->fIndexOfKey(parent) : QModelIndex());
    form.ToolButton_NewClick();
    form.MyEdit_NameGroupFormal->setText(name);
    form.ToolButton_OkClick();
    return value(QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineGroupFormal WHERE Name = ?"), {name})
        .toInt();
}
} // namespace

// The list of every kind of detail account, the group tree and memberships in leaf groups.
class tst_DefineFormal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_GroupFormal")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineGroupFormal")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona")));
    }

    void listHoldsEveryKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typeFormal");
        const auto row = [](int kind, const char *insert, const char *name, const char *type) {
            QTest::addRow("kind %d", kind)
                << kind << QString::fromUtf8(insert) << QString::fromUtf8(name) << QString::fromUtf8(type);
        };
        row(1,
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) VALUES (1, ?, ?, 'ساير')",
            "ساير", "سایر");
        row(2,
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
            "VALUES (1, ?, "
            "?, 'علي', 'رضايي')",
            "علي رضايي", "اشخاص");
        row(3,
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES (1, ?, ?, "
            "'پارس')",
            "پارس", "شرکت ها");
        row(4,
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES "
            "(1, ?, ?, "
            "'توليد')",
            "توليد", "مراكز مسئوليت");
        row(5,
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES (1, ?, ?, "
            "'طرح')",
            "طرح", "فعالیت");
        row(6,
            "INSERT INTO Tbl_Acc_DefineCredibility (Company, RecNo, CodeCredibility, NameCredibility) VALUES "
            "(1, ?, "
            "?, 'اعتبار')",
            "اعتبار", "اعتبارات اسنادي");
        row(7,
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount) VALUES (1, "
            "?, ?, "
            "'0101')",
            "0101", "حسابهاي بانكي");
        row(8,
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta) VALUES (1, ?, ?, "
            "'يورو')",
            "يورو", "ارز");
        row(9,
            "INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar) VALUES (1, ?, ?, "
            "'مركزي')",
            "مركزي", "انبار");
        row(10,
            "INSERT INTO Tbl_Acc_DefineAsset (Company, RecNo, CodeAsset, NameAsset) VALUES (1, ?, ?, "
            "'ساختمان')",
            "ساختمان", "اموال و دارايي ثابت");
        row(11,
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, ?, ?, 'صندوق')",
            "صندوق", "صندوق");
        row(12,
            "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, CodeFormal, GroupName) VALUES (1, ?, ?, "
            "'لبنيات')",
            "لبنيات", "گروه کالا فروش");
        row(13,
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, CodeFormal, GroupName) VALUES (1, ?, ?, "
            "'عمده')",
            "عمده", "گروه مشتريان");
    }

    // Each kind's row appears once under its kind with its code, name, kind name and active state.
    void listHoldsEveryKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, insert);
        QFETCH(QString, name);
        QFETCH(QString, typeFormal);
        const int key = 9000 + kind;
        // The sale groups' detail codes are digits, as the chart's codes are.
        const QString code = kind >= 12 ? QString::number(700 + kind) : QStringLiteral("K%1").arg(kind);
        QVERIFY(run(insert, {key, code}));
        QCOMPARE(
            value(QStringLiteral("SELECT CodeFormal || '|' || NameFormal || '|' || StateFormal || '|' || "
                                 "TypeFormal || '|' || SActive FROM View_Acc_ListFormal WHERE Company = 1 "
                                 "AND RecNo = ?"),
                  {key}),
            QStringList({code, name, QString::number(kind), typeFormal, QStringLiteral("فعال")}).join(u'|'));
    }

    // A new group's path is its parent's followed by its own key; the path's names and the keys below a group
    // come from the server.
    void groupTreeAndPaths()
    {
        TForm_Acc_DefineFormal form;
        form.pChooseKind(2);
        const int a = addGroup(form, 0, QStringLiteral("بازار"));
        const int b = addGroup(form, a, QStringLiteral("تهران"));
        const int c = addGroup(form, b, QStringLiteral("شمال"));
        const int d = addGroup(form, a, QStringLiteral("شيراز"));
        QVERIFY(a && b && c && d);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        QCOMPARE(value(QStringLiteral("SELECT Router || '|' || Parent || '|' || FormalType FROM "
                                      "Tbl_Acc_DefineGroupFormal WHERE RecNo = ?"),
                       {c}),
                 QStringLiteral("{%1}{%2}{%3}|%2|2").arg(a).arg(b).arg(c));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Fun_Acc_Router(1, Router) FROM Tbl_Acc_DefineGroupFormal "
                                      "WHERE RecNo = ?"),
                       {c}),
                 QStringLiteral("بازار / تهران / شمال"));
        QCOMPARE(value(QStringLiteral("SELECT array_agg(k ORDER BY k)::text FROM "
                                      "unnest(dbo.Fun_Arm_GetGroupFormalChilds(?, 1)) k"),
                       {b}),
                 QStringLiteral("{%1,%2}").arg(b).arg(c));
        // Below the first top group a parent must be chosen.
        form.TreeView->setCurrentIndex({});
        form.ToolButton_NewClick();
        form.MyEdit_NameGroupFormal->setText(QStringLiteral("بي پدر"));
        form.ToolButton_OkClick();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("گروه تفصیلی مشخص نشده!")});
    }

    // Cut and paste moves a group with everything below it under another group of its kind; a move under
    // itself, into another kind or under a group holding accounts is refused and changes nothing.
    void cutAndPaste()
    {
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                               "VALUES (1, 500, '001', 'حسن')")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Parent, FormalType, Router) VALUES "
            "(1, 2, 'مشتريان', 0, 2, '{2}'), (1, 3, 'عمده', 2, 2, '{2}{3}'), (1, 4, 'شمال', 3, 2, "
            "'{2}{3}{4}'), "
            "(1, 5, 'کارکنان', 0, 2, '{5}'), (1, 6, 'اعضا', 0, 2, '{6}')")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_GroupFormal (Company, RecNo, RNGroupFormal, RNPersona) "
                               "VALUES (1, 1, 6, 500)")));
        const auto paths = [] {
            return value(
                QStringLiteral("SELECT string_agg(RecNo || ':' || Parent || ':' || Router, ' ' ORDER "
                               "BY RecNo) FROM Tbl_Acc_DefineGroupFormal WHERE RecNo IN (3, 4)"));
        };
        const QString before = paths();
        TForm_Acc_DefineFormal form;
        form.pChooseKind(2);
        QVERIFY(!form.AclPaste->isEnabled());
        for (const auto &[target, message] :
             {std::pair{4, QStringLiteral("گروه را نمی توان به زیر گروه های خودش منتقل کرد")},
              {6, QStringLiteral("گروه مورد نظر با تفضیلی ارتباط دارد")}}) {
            select(form.Model, form.TreeView, 3);
            form.AclCut->trigger();
            QVERIFY(form.AclPaste->isEnabled());
            select(form.Model, form.TreeView, target);
            ScriptedResponder::clear();
            form.AclPaste->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().filter(message).size(), 1);
            QCOMPARE(paths(), before);
        }
        select(form.Model, form.TreeView, 5);
        form.AclPaste->trigger();
        QCOMPARE(paths(), QStringLiteral("3:5:{5}{3} 4:3:{5}{3}{4}"));
        QVERIFY(!form.AclPaste->isEnabled());
        QCOMPARE(form.Model->fKey(form.TreeView->currentIndex()).toInt(), 3);
    }

    // With the group filter off, choosing a group leaves the list on the whole kind.
    void groupFilterSwitch()
    {
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                               "VALUES (1, 500, '001', 'حسن'), (1, 501, '002', 'علی')")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Parent, FormalType, Router) VALUES "
            "(1, 2, 'مشتريان', 0, 2, '{2}')")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_GroupFormal (Company, RecNo, RNGroupFormal, RNPersona) "
                               "VALUES (1, 1, 2, 500)")));
        TForm_Acc_DefineFormal form;
        form.pChooseKind(2);
        select(form.Model, form.TreeView, 2);
        form.pTreeMoved();
        QCOMPARE(form.ADO_DefineFormal->recordCount(), 1);
        form.ToolButton_GroupFilter->click();
        QCOMPARE(form.ToolButton_GroupFilter->text(), QStringLiteral("فعالسازی فیلتر گروه"));
        form.pTreeMoved();
        QCOMPARE(form.ADO_DefineFormal->recordCount(), 2);
        form.ToolButton_GroupFilter->click();
        form.pTreeMoved();
        QCOMPARE(form.ADO_DefineFormal->recordCount(), 1);
    }

    void changeRefused_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("message");
        QTest::newRow("with subgroups") << "parent" << QStringLiteral("گروه انتخابی دارای زیرگروه می باشد");
        QTest::newRow("with members") << "leaf" << QStringLiteral("گروه مورد نظر با تفضیلی ارتباط دارد");
        QTest::newRow("base group") << "base" << QStringLiteral("امکان تغییر گروه های مبنا وجود ندارد");
    }

    // Renaming or deleting a group with subgroups, with members, or a base group is refused; nothing changes.
    void changeRefused()
    {
        QFETCH(QString, which);
        QFETCH(QString, message);
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                               "VALUES (1, 500, '001', 'حسن')")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Parent, "
                               "FormalType, Router, IsbaseGroup) "
                               "VALUES (1, 1, 'اشخاص', 0, 2, '{1}', 1), (1, 2, 'مشتريان', 0, 2, '{2}', 0), "
                               "(1, 3, 'عمده', 2, 2, '{2}{3}', 0)")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_GroupFormal (Company, RecNo, RNGroupFormal, RNPersona) "
                               "VALUES (1, 1, 3, 500)")));
        const int group = which == QLatin1String("parent") ? 2 : which == QLatin1String("leaf") ? 3 : 1;
        TForm_Acc_DefineFormal form;
        form.pChooseKind(2);
        select(form.Model, form.TreeView, group);
        form.ToolButton_EditClick();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.ToolButton_DeleteClick();
        QCOMPARE(ScriptedResponder::shownTexts().count(message), 2);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineGroupFormal")),
                 QStringLiteral("3"));
        // No branch is added under a group with members.
        ScriptedResponder::clear();
        select(form.Model, form.TreeView, 3);
        form.ToolButton_NewClick();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("برای این گروه تفضیلی تفضیلی تعریف شده است!")});
    }

    // The tree's rules hold for a user's own role writing the tables directly, as for the window.
    void serverHoldsTheGroupTrees_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        const QString member = "INSERT INTO Tbl_Acc_GroupFormal (Company, RecNo, RNGroupFormal, %1) VALUES (1, 9, %2, %3)";
        const QString group = "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Parent, FormalType, Router)"
                              " VALUES (1, 9, 'نو', %1, %2, '{9}')";
        QTest::newRow("member into a group with subgroups")
            << member.arg("RNPersona", "2", "501") << QStringLiteral("فقط آخرین لایه قابل انتخاب است");
        QTest::newRow("member of another kind") << member.arg("RNCompany", "4", "501")
                                                << QStringLiteral("گروه مقصد از نوع تفصیلی دیگری است");
        QTest::newRow("member into a leaf") << member.arg("RNPersona", "4", "501") << QString();
        QTest::newRow("subgroup under a group with members")
            << group.arg("3", "2") << QStringLiteral("برای این گروه تفضیلی تفضیلی تعریف شده است!");
        QTest::newRow("subgroup of another kind")
            << group.arg("4", "3") << QStringLiteral("گروه مقصد از نوع تفصیلی دیگری است");
        QTest::newRow("subgroup under an empty leaf") << group.arg("4", "2") << QString();
        QTest::newRow("rename a group with subgroups")
            << "UPDATE Tbl_Acc_DefineGroupFormal SET Name = 'خریداران' WHERE RecNo = 2"
            << QStringLiteral("گروه انتخابی دارای زیرگروه می باشد");
        QTest::newRow("delete a group with members") << "DELETE FROM Tbl_Acc_DefineGroupFormal WHERE RecNo = 3"
                                                     << QStringLiteral("گروه مورد نظر با تفضیلی ارتباط دارد");
        QTest::newRow("delete the base group") << "DELETE FROM Tbl_Acc_DefineGroupFormal WHERE RecNo = 1"
                                               << QStringLiteral("امکان تغییر گروه های مبنا وجود ندارد");
        QTest::newRow("move the base group")
            << "UPDATE Tbl_Acc_DefineGroupFormal SET Parent = 4, Router = '{2}{4}{1}' WHERE RecNo = 1"
            << QStringLiteral("امکان تغییر گروه های مبنا وجود ندارد");
        QTest::newRow("rename an empty leaf") << "UPDATE Tbl_Acc_DefineGroupFormal SET Name = 'خرد' WHERE RecNo = 4"
                                              << QString();
    }
    void serverHoldsTheGroupTrees()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        // Persons' base group 1 and group 2 with its leaves 3 (holding person 500) and 4 (empty).
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                               "VALUES (1, 500, '001', 'حسن'), (1, 501, '002', 'رضا')")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Parent, FormalType, Router, IsbaseGroup)"
            " VALUES (1, 1, 'اشخاص', 0, 2, '{1}', 1), (1, 2, 'مشتريان', 0, 2, '{2}', 0),"
            " (1, 3, 'عمده', 2, 2, '{2}{3}', 0), (1, 4, 'جزء', 2, 2, '{2}{4}', 0);"
            "INSERT INTO Tbl_Acc_GroupFormal (Company, RecNo, RNGroupFormal, RNPersona) VALUES (1, 1, 3, 500)")));
        static int user = 80;
        ++user;
        const QString password = QStringLiteral("pw-formal-groups-%1").arg(user);
        UserRoles::pAddUser(user, QStringLiteral("کاربر %1").arg(user), password, {415});
        QVERIFY(UserRoles::fConnectAs(1, user, password).isEmpty());
        const QString refusal = UserRoles::fUserMessage(sql);
        UserRoles::pRestoreInstallation();
        QCOMPARE(refusal, message);
    }

    // With no group of its kind, or none chosen, adding says why nothing is added.
    void membershipWithoutGroups()
    {
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_GroupFormal; DELETE FROM Tbl_Acc_DefineGroupFormal;"
                                   " INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
                                   " VALUES (1, 501, '002', 'رضا') ON CONFLICT DO NOTHING")));
        TForm_Acc_DefineGroupFormal form;
        // named as the detail windows' «گروه تفضیلی» names it, through the registry's untyped form
        QVERIFY(form.setProperty("vRNFormal", QStringLiteral("501")));
        form.AclFormShowExecute();
        QCOMPARE(form.Model->fNodeCount(), 0);
        ScriptedResponder::clear();
        form.AclNewExecute();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("برای این نوع تفضیلی گروهی تعریف نشده است؛ گروه ها در «تفضيلي» با"
                                            " «افزودن شاخه» تعریف می شوند.")});
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_GroupFormal")), QStringLiteral("0"));
    }

    // Members go only into leaf groups, once each; removal asks first and a "no" keeps the membership.
    void membershipOfOneAccount()
    {
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                               "VALUES (1, 500, '001', 'حسن')")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Parent, FormalType, Router) VALUES "
            "(1, 2, 'مشتريان', 0, 2, '{2}'), (1, 3, 'عمده', 2, 2, '{2}{3}'), (1, 4, 'خرده', 2, 2, '{2}{4}'), "
            "(1, 5, 'بانکها', 0, 7, '{5}')")));
        TForm_Acc_DefineGroupFormal form;
        form.vRNFormal = QStringLiteral("500");
        form.AclFormShowExecute();
        QCOMPARE(form.Model->fNodeCount(), 3); // the tree of the account's own kind only
        // The whole tree opens and closes from the window's keys and the tree's menu.
        const QModelIndex top = form.Model->index(0, 0);
        QVERIFY(form.TreeView->isExpanded(top));
        for (const auto &[name, caption, key, expanded] :
             {std::tuple{"AclCollapse", "بستن تمامي محل هاي فيزيکي", Qt::Key_D, false},
              std::tuple{"AclExpand", "باز کردن تمامي محل هاي فيزيکي", Qt::Key_E, true}}) {
            auto *action = form.findChild<QAction *>(QLatin1String(name));
            QVERIFY(action);
            QCOMPARE(action->text(), QString::fromUtf8(caption));
            QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | key));
            QVERIFY(form.TreeView->actions().contains(action));
            action->trigger();
            QCOMPARE(form.TreeView->isExpanded(top), expanded);
        }
        const auto members = [] {
            return value(
                QStringLiteral("SELECT string_agg(RNGroupFormal::text, ',' ORDER BY RNGroupFormal) FROM "
                               "Tbl_Acc_GroupFormal WHERE Company = 1 AND RNPersona = 500"));
        };
        select(form.Model, form.TreeView, 2);
        form.AclNewExecute();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("فقط آخرین لایه قابل انتخاب است")});
        QCOMPARE(members(), QString());
        select(form.Model, form.TreeView, 3);
        form.AclNewExecute();
        form.AclNewExecute();
        select(form.Model, form.TreeView, 4);
        form.AclNewExecute();
        QCOMPARE(members(), QStringLiteral("3,4"));
        QCOMPARE(ScriptedResponder::shownTexts().last(),
                 QStringLiteral("این تفضیلی قبلا در گروه \"عمده\" اضافه شده است"));
        QCOMPARE(form.StatusBar->text(), QStringLiteral(" {عمده} {خرده}"));

        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.pRemoveExecute();
        QCOMPARE(members(), QStringLiteral("3,4"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.pRemoveExecute();
        QCOMPARE(members(), QStringLiteral("4"));
    }

    // The window's membership buttons: the chosen rows into a leaf, a repeat reported by name, removal asked.
    void membershipFromTheList()
    {
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                               "VALUES (1, 500, '001', 'حسن')")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Parent, FormalType, Router) VALUES "
            "(1, 2, 'مشتريان', 0, 2, '{2}'), (1, 3, 'عمده', 2, 2, '{2}{3}')")));
        TForm_Acc_DefineFormal form;
        form.pChooseKind(2);
        select(form.Model, form.TreeView, 3);
        form.ToolButton_AddToGroapClick();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        // The list shows the group's members: the account is there once, with its group.
        form.pTreeMoved();
        QCOMPARE(form.ADO_DefineFormal->recordCount(), 1);
        QCOMPARE(form.ADO_DefineFormal->asString(QStringLiteral("Name")), QStringLiteral("عمده"));
        form.ToolButton_AddToGroapClick();
        QCOMPARE(ScriptedResponder::shownTexts().size(), 1);
        QVERIFY(ScriptedResponder::shownTexts().first().contains(QStringLiteral("حسن")));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.ToolButton_DeleteFromGroupClick();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_GroupFormal")), QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_DefineFormal)
#include "tst_defineformal.moc"
