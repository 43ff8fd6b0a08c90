#include "TestDatabase.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_DefineGroupMoein.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QTest>
#include <QTreeView>

namespace {
bool run(const QString &sql)
{
    if (fExecSQL(sql)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// The nodes of the general account as "parent code+code:title" in key order.
QString nodes()
{
    return fSqlValue(
        QStringLiteral("SELECT coalesce(string_agg(coalesce(CodeParent, '') || '+' || CodeGroup || ':' ||"
                       " Name, ',' ORDER BY RecNo), '') FROM Tbl_Acc_DefineGroupMoein WHERE RNTotal = 7"));
}
} // namespace

class tst_DefineGroupMoein : public QObject
{
    Q_OBJECT

    // Adds a child of the selected node; false when the save was refused.
    bool pAdd(TForm_Acc_DefineGroupMoein &form, const QString &code, const QString &name)
    {
        form.AclNew->trigger();
        form.MyEdit_Code->setText(code);
        form.MyEdit_Name->setText(name);
        form.AclOk->trigger();
        const bool saved = !form.AclOk->isEnabled();
        if (!saved) form.AclUndo->trigger();
        return saved;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein)"
            " VALUES (1, 1, 3, 6) ON CONFLICT (Company) DO UPDATE SET AccLenGroup = 1,"
            " AccLenTotal = 3, AccLenMoein = 6;"
            "INSERT INTO Tbl_Acc_DefineGroup (RecNo, Company, CodeGroup, NameGroup)"
            " VALUES (1, 1, '1', 'دارایی');"
            "INSERT INTO Tbl_Acc_DefineTotal (RecNo, Company, RefGroup, CodeTotal, NameTotal)"
            " VALUES (7, 1, 1, '101', 'موجودی نقد')")));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }
    void init()
    {
        ScriptedResponder::start();
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineGroupMoein; DELETE FROM Tbl_Acc_DefineMoein")));
    }
    void cleanup() { ScriptedResponder::stop(); }

    void treeOfCodeParts()
    {
        TForm_Acc_DefineGroupMoein form;
        form.vRNTotal = QStringLiteral("7");
        form.AclFormShowExecute();
        QCOMPARE(nodes(), QStringLiteral("+101:موجودی نقد"));
        QVERIFY(!form.AclEdit->isEnabled()); // the root stands for the general account
        QVERIFY(pAdd(form, QStringLiteral("1"), QStringLiteral("صندوق ها")));
        QVERIFY(pAdd(form, QStringLiteral("2"), QStringLiteral("صندوق ارزی")));
        QCOMPARE(nodes(), QStringLiteral("+101:موجودی نقد,101+1:صندوق ها,1011+2:صندوق ارزی"));
        // Under one parent: titles that differ in blanks only, and codes 01 and 1, collide.
        QVERIFY(form.fSelectNode(
            fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineGroupMoein WHERE Parent = 0"))
                .toInt()));
        QVERIFY(!pAdd(form, QStringLiteral("3"), QStringLiteral("صندوق  ها")));
        QVERIFY(!pAdd(form, QStringLiteral("01"), QStringLiteral("بانک ها")));
        QVERIFY(pAdd(form, QStringLiteral("2"), QStringLiteral("صندوق ارزی")));
        QCOMPARE(nodes().count(u','), 3);

        // A node with subsidiary accounts under its code, or with children, stays; a leaf goes once the
        // user confirms.
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (RecNo, Company, RefTotal, CodeMoein, NameMoein)"
                           " VALUES (1, 1, 7, '101201', 'بانک')")));
        form.Edit_Search->setText(QStringLiteral("صندوق ها"));
        form.AclFind->trigger();
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{"این گروه داری زیر مجموعه می باشد"});
        form.Edit_Search->setText(QStringLiteral("صندوق ارزی"));
        form.AclFind->trigger();
        QCOMPARE(form.Model->fValue(form.TreeView->currentIndex(), QStringLiteral("CodeParent")).toString(),
                 QStringLiteral("101"));
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("برای این گروه معین تعریف شده است"));
        form.AclFindNext->trigger();
        QCOMPARE(form.Model->fValue(form.TreeView->currentIndex(), QStringLiteral("CodeParent")).toString(),
                 QStringLiteral("1011"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{"آيا اطلاعات حذف شود؟"});
        QCOMPARE(nodes().count(u','), 3);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(nodes(), QStringLiteral("+101:موجودی نقد,101+1:صندوق ها,101+2:صندوق ارزی"));
    }

    // The tree's rules hold for a user's own role writing the table directly, as for the window.
    void serverHoldsTheTree_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        const QString node = "INSERT INTO Tbl_Acc_DefineGroupMoein (RecNo, Company, Parent, Name, CodeGroup,"
                             " CodeParent, RNTotal) VALUES (%1, 1, %2, '%3', '%4', '%5', 7)";
        QTest::newRow("same title under one parent, blanks apart")
            << node.arg("14", "10", "صندوق  ها", "3", "101") << QStringLiteral("گروه ها نمی توانند هم نام باشند");
        QTest::newRow("same code under one parent, as numbers")
            << node.arg("14", "10", "انبار ها", "01", "101") << QStringLiteral("کدها تکراری اند");
        QTest::newRow("same title under another parent")
            << node.arg("14", "11", "صندوق ها", "1", "1011") << QString();
        QTest::newRow("delete a node with children")
            << "DELETE FROM Tbl_Acc_DefineGroupMoein WHERE RecNo = 11"
            << QStringLiteral("این گروه داری زیر مجموعه می باشد");
        QTest::newRow("rename a node with Moeins under its code")
            << "UPDATE Tbl_Acc_DefineGroupMoein SET Name = 'ارزی' WHERE RecNo = 12"
            << QStringLiteral("برای این گروه معین تعریف شده است");
        QTest::newRow("delete an unused leaf") << "DELETE FROM Tbl_Acc_DefineGroupMoein WHERE RecNo = 13"
                                               << QString();
    }
    void serverHoldsTheTree()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        // Root 101, under it 1 "صندوق ها" (1011) and 2 "بانک ها" (1012, Moein 101201 under it), and under 1011 the
        // leaf 5.
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroupMoein (RecNo, Company, Parent, Name, CodeGroup, CodeParent, RNTotal)"
            " VALUES (10, 1, 0, 'موجودی نقد', '101', '', 7), (11, 1, 10, 'صندوق ها', '1', '101', 7),"
            " (12, 1, 10, 'بانک ها', '2', '101', 7), (13, 1, 11, 'صندوق ارزی', '5', '1011', 7);"
            "INSERT INTO Tbl_Acc_DefineMoein (RecNo, Company, RefTotal, CodeMoein, NameMoein)"
            " VALUES (1, 1, 7, '101201', 'بانک ملی')")));
        static int user = 70;
        ++user;
        const QString password = QStringLiteral("pw-moein-groups-%1").arg(user);
        UserRoles::pAddUser(user, QStringLiteral("کاربر %1").arg(user), password, {445, 446, 447});
        QVERIFY(UserRoles::fConnectAs(1, user, password).isEmpty());
        const QString refusal = UserRoles::fUserMessage(sql);
        UserRoles::pRestoreInstallation();
        QCOMPARE(refusal, message);
    }
};

QTEST_MAIN(tst_DefineGroupMoein)
#include "tst_definegroupmoein.moc"
