#include "TestDatabase.h"
#include "Unit_Arm_Module.h"
#include "companies/Unit_Arm_MultiList.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QTest>

// The group's pick list: its rows come from the caller's fixed query with bound values, and its "new item"
// offers only the definition windows the registry holds, so a module not built yet adds nothing.
class tst_GroupPickList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pRegisterGroupModule();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void newItemsFromTheRegistry()
    {
        TForm_Arm_MultiList list;
        list.FormInit(QStringLiteral("ليست"),
                      QStringLiteral("SELECT g AS RecNo, 'ردیف ' || g AS Name FROM "
                                     "generate_series(1, ?) g"),
                      {3}, {{QStringLiteral("Name"), QStringLiteral("عنوان")}});
        QCOMPARE(list.ADO_List.recordCount(), 3);
        list.pPopupForm(
            {QStringLiteral("TForm_Fee_NotBuiltYet"), QStringLiteral("TForm_Arm_CompanySetting")});
        QCOMPARE(list.fNewItemForms(), QStringList{QStringLiteral("TForm_Arm_CompanySetting")});
        QVERIFY(!list.fChosen());
        // A single choice takes no Ctrl+A, and the export is offered only when asked for.
        list.AclSelectAll->trigger();
        QVERIFY(list.fSelectedRows().size() < 2);
        QVERIFY(!list.AclExportExcel->isVisible());
    }

    void manyChosenAtOnce()
    {
        TForm_Arm_MultiList list;
        list.FormInit(QStringLiteral("ليست"),
                      QStringLiteral("SELECT g AS RecNo, 'ردیف ' || g AS Name FROM generate_series(1, 4) g"),
                      {}, {{QStringLiteral("Name"), QStringLiteral("عنوان")}}, true, true);
        list.AclSelectAll->trigger();
        QCOMPARE(list.fSelectedRows().size(), 4);
        QVERIFY(list.AclExportExcel->isVisible());
    }

    // The keyboard's search steps over hidden columns and round the ends.
    void searchStepsOverHiddenColumns()
    {
        TForm_Arm_MultiList list;
        list.FormInit(QStringLiteral("ليست"), QStringLiteral("SELECT 1 AS A, 2 AS B, 3 AS C"), {},
                      {{QStringLiteral("A"), QStringLiteral("الف")},
                       {QStringLiteral("B"), QStringLiteral("ب")},
                       {QStringLiteral("C"), QStringLiteral("ج")}});
        TMyDBGrid *grid = list.MyDBGrid_List;
        grid->Columns().Items(1)->SetVisible(false);
        QCOMPARE(grid->StepShownColumn(0, 1), 2);
        QCOMPARE(grid->StepShownColumn(2, 1), 0);
        QCOMPARE(grid->StepShownColumn(0, -1), 2);
        QCOMPARE(grid->StepShownColumn(2, -1), 0);
    }
};

QTEST_MAIN(tst_GroupPickList)
#include "tst_grouppicklist.moc"
