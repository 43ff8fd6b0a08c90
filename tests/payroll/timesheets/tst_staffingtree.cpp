#include "AdministratorSession.h"
#include "PayrollPostingRows.h"
#include "Unit_Acc_Module.h"
#include "Unit_Fee_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "timesheets/Unit_Fee_TimeSheets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

using namespace UserRoles;

// The month's staffing as a tree: the cost centre of the person's decree with its linked activities and
// the people on them; the default filling from the decrees' cost centres (active activities only, each
// once), adding on a cost-centre node, removing an activity's or one person's staffing, and the copy of
// Esfand of the year before into Farvardin.
class tst_StaffingTree : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static QString staffed(int year = 1403, int month = 1)
    {
        return fValue(
            QStringLiteral("SELECT string_agg(PersonelCode || '@' || RNProject, ' ' ORDER BY PersonelCode,"
                           " RNProject) FROM Tbl_Fee_ProjectPersons WHERE Year = ? AND Month = ?"),
            {year, month});
    }

    static QStringList tree(const QTreeWidget *tree)
    {
        QStringList lines;
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *node, int depth) {
            lines << QString(depth, u'-') + node->text(0).section(QStringLiteral(" - "), 0, 0);
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i), depth + 1);
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), 0);
        return lines;
    }

    static QTreeWidgetItem *node(QTreeWidget *tree, const QString &caption)
    {
        const QList<QTreeWidgetItem *> found =
            tree->findItems(caption, Qt::MatchStartsWith | Qt::MatchRecursive);
        return found.value(0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAccountingModule();
        pRegisterPayrollModule();
        QVERIFY(session.fOpen());
        pPayrollPostingRows();
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        // Activity C (32) is inactive; Esfand 1402 staffed person 1 on A and person 2 on Z (33).
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Acc_DefineProject SET Active = 0 WHERE RecNo = 32;"
            "DELETE FROM Tbl_Fee_HeadCostProject;"
            "INSERT INTO Tbl_Fee_CostCenterProject (Company, RNCostCenter, RNProject) VALUES (1, 20, 30),"
            " (1, 20, 31), (1, 20, 32);"
            "INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month, RNCostCenter, RNProject, PersonelCode)"
            " VALUES (1, 1402, 12, 20, 30, '1'), (1, 1402, 12, 20, 33, '2');")));
    }
    void init() { ScriptedResponder::clear(); }
    void cleanupTestCase() { session.pClose(); }

    // «ليست افراد قابل انتخاب» by «نمایش افراد»: the active at first, the inactive, or all, each with the
    // name of his detail account; the person chosen stays chosen where still listed, and the tree follows
    // the person chosen while browsing.
    void personList()
    {
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Fee_DefinePersonel SET ActivePersonel = 1 WHERE PersonelCode = '2'")));
        const auto restore = qScopeGuard([] {
            fRun(QStringLiteral(
                "UPDATE Tbl_Fee_DefinePersonel SET ActivePersonel = 0 WHERE PersonelCode = '2'"));
        });
        TForm_Fee_ProjectPersons form;
        const auto listed = [&] {
            QStringList rows;
            for (int row = 1; row <= form.ADO_PersonList->recordCount(); ++row) {
                form.ADO_PersonList->setRecNo(row);
                rows << form.ADO_PersonList->value(QStringLiteral("PersonelCode")).toString();
            }
            return rows.join(u',');
        };
        QCOMPARE(form.ComboBox_ShowPersons->currentText(), QStringLiteral("فعال"));
        QCOMPARE(listed(), QStringLiteral("1"));
        QVERIFY(!form.ADO_PersonList->value(QStringLiteral("PersonelName")).toString().isEmpty());
        form.ComboBox_ShowPersons->setCurrentIndex(2);
        form.pReadPersonList();
        QCOMPARE(listed(), QStringLiteral("1,2"));
        form.findChild<QPushButton *>(QStringLiteral("BitBtn_FirstPerson"))->click();
        QCOMPARE(form.fPerson().toString(), QStringLiteral("1"));
        form.findChild<QPushButton *>(QStringLiteral("BitBtn_NextPerson"))->click();
        QCOMPARE(form.fPerson().toString(), QStringLiteral("2"));
        form.ComboBox_ShowPersons->setCurrentIndex(1);
        form.pReadPersonList();
        QCOMPARE(form.fPerson().toString(), QStringLiteral("2"));
        QCOMPARE(listed(), QStringLiteral("2"));
    }

    void tree()
    {
        TForm_Fee_ProjectPersons form;
        QCOMPARE(form.fMonth(), 1);
        QVERIFY(form.ADO_PersonList->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("1")}));
        QCOMPARE(tree(form.Tree_Projects), (QStringList{"101", "-A", "-B", "-C"}));

        form.AclAddDefaultsExecute();
        QCOMPARE(staffed(), QStringLiteral("1@30 1@31 2@30 2@31"));
        form.AclAddDefaultsExecute();
        QCOMPARE(staffed(), QStringLiteral("1@30 1@31 2@30 2@31"));
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("عملیات انجام شد")));
        QCOMPARE(tree(form.Tree_Projects),
                 (QStringList{"101", "-A", "--1", "--2", "-B", "--1", "--2", "-C"}));

        // Only the person's own activities.
        form.CheckBox_PersonOnly->setChecked(true);
        QCOMPARE(tree(form.Tree_Projects), (QStringList{"101", "-A", "--1", "--2", "-B", "--1", "--2"}));
        form.CheckBox_PersonOnly->setChecked(false);

        // On the cost centre: the two activities he is on are named once each, C is added.
        ScriptedResponder::clear();
        form.Tree_Projects->setCurrentItem(node(form.Tree_Projects, QStringLiteral("101")));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(form.AclEditExecute());
        form.AclAddNodeExecute();
        QCOMPARE(staffed(), QStringLiteral("1@30 1@31 1@32 2@30 2@31"));
        QCOMPARE(ScriptedResponder::shownTexts().join(u'\n').count(QStringLiteral("فرد انتخاب شده تکراری")),
                 2);
        QVERIFY(form.AclOkExecute());

        // An activity's staffing, after the question; then one person's.
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.Tree_Projects->setCurrentItem(node(form.Tree_Projects, QStringLiteral("B")));
        form.AclDelNodeExecute();
        QCOMPARE(staffed(), QStringLiteral("1@30 1@32 2@30"));
        QTreeWidgetItem *a = node(form.Tree_Projects, QStringLiteral("A"));
        QVERIFY(a && a->childCount() == 2);
        form.Tree_Projects->setCurrentItem(a->child(1));
        form.AclDelNodeExecute();
        QCOMPARE(staffed(), QStringLiteral("1@30 1@32"));
        QCOMPARE(form.ADO_Links->value(QStringLiteral("RNProject")).toInt(), 30);

        // Esfand 1402 into Farvardin 1403: only what Farvardin lacks.
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclCopyYearExecute();
        QCOMPARE(staffed(), QStringLiteral("1@30 1@32 2@33"));
        QVERIFY(ScriptedResponder::shownTexts().contains(
            QStringLiteral("اطلاعات ماه 12 سال 1402 به ماه 1 سال 1403 انتقال یافت ")));

        // Farvardin armed, then pasted into Ordibehesht and Tir, groups and all; onto itself refused;
        // twice into the same month adds nothing.
        form.AclCopyDataExecute();
        QVERIFY(form.Label_Copy->text().startsWith(QStringLiteral("اطلاعات ماه 1 سال 1403 در حال کپی است")));
        QCOMPARE(form.Act_CopyData->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
        ScriptedResponder::clear();
        form.AclCopyDataExecute();
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("ماه انتخابی با ماه اولیه یکی است")));
        for (int month : {2, 4, 4}) {
            form.ComboBox_Month->setCurrentIndex(month - 1);
            form.AclCopyDataExecute();
            QCOMPARE(staffed(1403, month), QStringLiteral("1@30 1@32 2@33"));
        }
        QVERIFY(ScriptedResponder::shownTexts().contains(
            QStringLiteral("اطلاعات ماه 1 سال 1403 به ماه 4 سال 1403 انتقال یافت ")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_ProjectPersons WHERE Month = 4")),
                 QStringLiteral("3"));
        QCOMPARE(tree(form.Tree_Projects), (QStringList{"101", "-A", "--1", "-B", "-C", "--1"}));
        form.AclCancelCopyExecute();
        QVERIFY(form.Label_Copy->text().isEmpty());
        QCOMPARE(form.Act_CopyData->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
        // Pressed again it arms anew: nothing is copied.
        form.ComboBox_Month->setCurrentIndex(5);
        form.AclCopyDataExecute();
        QCOMPARE(staffed(1403, 6), QString());
    }

    // Browsing: the tree follows the person, removal and the month are open, adding is not. Editing (F3,
    // refused on a person's node, asked on a cost centre's) holds the tree, the links and the month and
    // opens adding; closing while editing asks to save, and Yes ends the editing.
    void states()
    {
        TForm_Fee_ProjectPersons form;
        QVERIFY(form.ADO_PersonList->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("1")}));
        const auto button = [&form](const char *name) {
            return form.findChild<QPushButton *>(QLatin1String(name))->isEnabled();
        };
        QVERIFY(button("BitBtn_DelNode") && button("BitBtn_Edit") && form.ComboBox_Month->isEnabled());
        QVERIFY(!button("BitBtn_AddNode") && !button("BitBtn_Ok"));
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_ProjectPersons"));
        form.Tree_Projects->setCurrentItem(node(form.Tree_Projects, QStringLiteral("A")));
        form.AclAddNodeExecute();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_ProjectPersons")), before);

        QTreeWidgetItem *person = node(form.Tree_Projects, QStringLiteral("A"))->child(0);
        QVERIFY(person);
        form.Tree_Projects->setCurrentItem(person);
        QVERIFY(!form.AclEditExecute());
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral(
            "شما در سطح افراد نمی توانید فردی را تخصیص دهید. لطفاً فعالیت مورد نظر را انتخاب کنید")));
        form.Tree_Projects->setCurrentItem(node(form.Tree_Projects, QStringLiteral("101")));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(!form.AclEditExecute());
        QVERIFY(ScriptedResponder::shownTexts().last().startsWith(
            QStringLiteral("در صورتی که در سطح مرکز هزینه فردی را تخصیص دهید به تمام فعالیت های \"101")));
        QVERIFY(!form.vEditing);

        form.Tree_Projects->setCurrentItem(node(form.Tree_Projects, QStringLiteral("A")));
        QVERIFY(form.AclEditExecute());
        QVERIFY(!form.Tree_Projects->isEnabled() && !form.MyDBGrid_Links->isEnabled());
        QVERIFY(!form.ComboBox_Month->isEnabled() && !button("BitBtn_DelNode") && !button("BitBtn_Edit"));
        QVERIFY(button("BitBtn_AddNode") && button("BitBtn_Ok"));
        // The person changes, the tree keeps its node; removing does nothing while editing.
        QVERIFY(form.ADO_PersonList->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("2")}));
        QCOMPARE(form.Tree_Projects->currentItem(), node(form.Tree_Projects, QStringLiteral("A")));
        form.AclDelNodeExecute();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_ProjectPersons")), before);

        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.show();
        QVERIFY(form.close());
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("آيا اطلاعات ذخيره شود؟")));
        QVERIFY(!form.vEditing && form.Tree_Projects->isEnabled());
    }
};

QTEST_MAIN(tst_StaffingTree)
#include "tst_staffingtree.moc"
