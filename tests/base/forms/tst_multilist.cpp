#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridParts.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MultiList.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
const QString Title = QStringLiteral("انتخاب حساب معين");

// A definition form as a module offers it: it adds an item and closes.
class TForm_Test_Define : public QDialog
{
public:
    TForm_Test_Define(QWidget *owner, QString table) : QDialog(owner), table(std::move(table)) {}
    QString table;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        QTimer::singleShot(0, this, [this] {
            QVERIFY(fExecSQL(QStringLiteral("INSERT INTO ") + table +
                             QStringLiteral(" (Company, RecNo, CodeTotal, NameTotal, Active) VALUES (1, 10, "
                                            "'100', 'صندوق ارزي', 1)")));
            accept();
        });
    }
};

QStringList codesOf(const DataSet &rows)
{
    QStringList codes;
    for (int row = 0; row < rows.recordCount(); ++row)
        codes << rows.valueAt(row, QStringLiteral("CodeTotal")).toString();
    return codes;
}

// The grid's filter edit when it is open with the focus, else null.
TFilterMyEdit *openFilterEdit()
{
    auto *edit = qobject_cast<TFilterMyEdit *>(QApplication::focusWidget());
    return edit && edit->isVisible() ? edit : nullptr;
}
} // namespace

class tst_MultiList : public QObject
{
    Q_OBJECT

    QWidget owner;
    bool exportAllowed = false;

    // A list as the callers make it, shown and active.
    std::unique_ptr<TForm_MultiList> shownList(bool multiSelect, const QString &sqlText = {})
    {
        auto list = std::make_unique<TForm_MultiList>(&owner);
        list->FormInit(QStringLiteral("Tbl_Test_Moein"), Title, QStringLiteral("CodeTotal"),
                       QStringLiteral("کد"), QStringLiteral("NameTotal"), QStringLiteral("عنوان"), sqlText,
                       multiSelect);
        list->show();
        if (!QTest::qWaitForWindowActive(list.get())) return nullptr;
        return list;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pSetRightsLookup([this](int, int, int right) { return exportAllowed && right == 30; });
        QVERIFY(fExecSQL(QStringLiteral(
            "CREATE TABLE Tbl_Test_Moein (Company integer NOT NULL, RecNo integer PRIMARY KEY, "
            "CodeTotal varchar(10), NameTotal varchar(50), Active smallint);"
            "CREATE TABLE Tbl_Test_Unit (RecNo integer PRIMARY KEY, CodeTotal varchar(10), NameTotal "
            "varchar(50));"
            "CREATE TABLE Main.Tbl_Test_Scoped (COMPANY integer, CodeTotal varchar(10));"
            "CREATE TABLE dbo.Tbl_Test_Scoped (CodeTotal varchar(10));")));
        owner.show();
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.UserCode = 5;
        exportAllowed = false;
        QVERIFY(fExecSQL(QStringLiteral(
            "TRUNCATE Tbl_Test_Moein, Tbl_Test_Unit, Main.Tbl_Test_Scoped, dbo.Tbl_Test_Scoped, "
            "Tbl_Main_ControlUsers;"
            "INSERT INTO Tbl_Test_Moein VALUES (1, 1, '101', 'صندوق', 1), (1, 2, '102', 'بانک ملت', 1), "
            "(1, 3, '103', 'O''Neil', 0), (2, 4, '201', 'شرکت ديگر', 1);"
            "INSERT INTO Tbl_Test_Unit VALUES (1, '1', 'عدد'), (2, '2', 'کيلو'), (3, '3', 'متر');"
            "INSERT INTO Main.Tbl_Test_Scoped VALUES (1, 'm1'), (2, 'm2');"
            "INSERT INTO dbo.Tbl_Test_Scoped VALUES ('d1'), ('d2')")));
    }
    void cleanup() { ScriptedResponder::stop(); }

    // The rows belong to the session's company exactly when the object has a Company column.
    void companyCondition_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("sqlText");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("company column") << "Tbl_Test_Moein"
                                        << " And (Active in (1))"
                                        << "Company = 1" << QStringList{"101", "102"};
        QTest::newRow("no company column") << "Tbl_Test_Unit"
                                           << ""
                                           << "(1 = 1) " << QStringList{"1", "2", "3"};
        QTest::newRow("alias after the name") << "Tbl_Test_Moein M"
                                              << " And (M.Active in (1))"
                                              << "Company = 1" << QStringList{"101", "102"};
        QTest::newRow("schema and letter case") << "Main.Tbl_Test_Scoped"
                                                << ""
                                                << "Company = 1" << QStringList{"m1"};
        QTest::newRow("the object the search path finds") << "Tbl_Test_Scoped"
                                                          << ""
                                                          << "(1 = 1) " << QStringList{"d1", "d2"};
    }
    void companyCondition()
    {
        QFETCH(QString, table);
        QFETCH(QString, sqlText);
        QFETCH(QString, condition);
        QFETCH(QStringList, codes);
        TForm_MultiList list(&owner);
        list.FormInit(table, Title, QStringLiteral("CodeTotal"), QStringLiteral("کد"),
                      QStringLiteral("NameTotal"), QStringLiteral("عنوان"), sqlText, false);
        QStringList lines{" Select *", " From " + table, " Where ", condition};
        if (!sqlText.isEmpty()) lines << sqlText;
        QCOMPARE(list.ADO_MultiList->sql(), lines.join(u'\n'));
        QCOMPARE(codesOf(*list.ADO_MultiList), codes);
        QCOMPARE(list.MyTableName, table);
    }

    // An empty list says why where its table's module knows, or its caller does; a list with rows, or
    // one emptied for no known reason, shows no such line.
    void emptyListSaysWhy_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("sqlText");
        QTest::addColumn<QString>("callerReason");
        QTest::addColumn<QString>("shown");
        const QString none = QStringLiteral(" And (RecNo < 0)");
        QTest::newRow("the module's reason") << "Tbl_Test_Unit" << none << ""
                                             << "هیچ واحدی نیست";
        QTest::newRow("under an alias and another case") << "TBL_TEST_UNIT u" << none << ""
                                                         << "هیچ واحدی نیست";
        QTest::newRow("the caller's reason first") << "Tbl_Test_Unit" << none << "دلیل فراخوان"
                                                   << "دلیل فراخوان";
        QTest::newRow("rows shown") << "Tbl_Test_Unit"
                                    << ""
                                    << "دلیل فراخوان"
                                    << "";
        QTest::newRow("no reason known") << "Tbl_Test_Moein" << none << ""
                                         << "";
        QTest::newRow("the module knows none") << "Tbl_Test_Unit"
                                               << " And (RecNo = -1)"
                                               << ""
                                               << "";
    }
    void emptyListSaysWhy()
    {
        QFETCH(QString, table);
        QFETCH(QString, sqlText);
        QFETCH(QString, callerReason);
        QFETCH(QString, shown);
        // The module's reason holds only while it has no unit at all beyond the negative keys.
        TForm_MultiList::pRegisterEmptyReason(QStringLiteral("Tbl_Test_Unit"), [] {
            return fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Test_Unit WHERE RecNo = 1")).next()
                       ? QStringLiteral("هیچ واحدی نیست")
                       : QString();
        });
        if (QTest::currentDataTag() == QLatin1String("the module knows none"))
            QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Test_Unit WHERE RecNo = 1")));
        TForm_MultiList list(&owner);
        if (!callerReason.isEmpty()) list.pSetEmptyReason(callerReason);
        list.FormInit(table, Title, QStringLiteral("CodeTotal"), QStringLiteral("کد"),
                      QStringLiteral("NameTotal"), QStringLiteral("عنوان"), sqlText, false);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.fShownEmptyReason(), shown);
        QCOMPARE(list.Label_EmptyReason->isVisible(), !shown.isEmpty());
        list.close();
    }

    void tableFunctionsTakeTheCompanyCondition()
    {
        TForm_MultiList list(&owner);
        list.FormInit(QStringLiteral("(SELECT * FROM Tbl_Test_Moein WHERE Active = ?) T"), Title, QString(),
                      QVariantList{1}, false, 0, 0, false);
        QCOMPARE(codesOf(*list.ADO_MultiList), (QStringList{"101", "102"}));
        QVERIFY(list.ADO_MultiList->sql().contains(QStringLiteral("\nWhere Company = 1")));
    }

    // A typed value reaches the server bound, never inside the text.
    void typedValuesAreBound()
    {
        const QString typed = QStringLiteral("O'Neil') OR (1 = 1");
        TForm_MultiList list(&owner);
        list.FormInit(QStringLiteral("Tbl_Test_Moein"), Title, QStringLiteral("CodeTotal"),
                      QStringLiteral("کد"), QStringLiteral("NameTotal"), QStringLiteral("عنوان"),
                      QStringLiteral(" And (NameTotal = ?)"), {typed}, false);
        QVERIFY(list.ADO_MultiList->isEmpty());
        QVERIFY(!list.ADO_MultiList->sql().contains(typed));
        list.FormInit(QStringLiteral("Tbl_Test_Moein"), Title, QStringLiteral(" And (NameTotal = ?)"),
                      {QStringLiteral("O'Neil")}, false, 0, 0, false);
        QCOMPARE(codesOf(*list.ADO_MultiList), QStringList{"103"});
    }

    void queryErrorsReachTheCaller()
    {
        TForm_MultiList list(&owner);
        QVERIFY_THROWS_EXCEPTION(
            SqlError, list.FormInit(QStringLiteral("Tbl_Test_Missing"), Title, {}, false, 0, 0, false));
    }

    void statementsRunAsTheyStand()
    {
        TForm_MultiList list(&owner);
        list.FormInit(
            QStringLiteral("SELECT CodeTotal FROM Tbl_Test_Unit WHERE RecNo > ? ORDER BY RecNo DESC"), Title,
            QStringLiteral(" And this is not used"), QVariantList{1}, false, 0, 0, true, true);
        QCOMPARE(codesOf(*list.ADO_MultiList), (QStringList{"3", "2"}));
        list.show();
        QVERIFY(list.ToolButton_ExportToExcel->isVisible());
    }

    void emptyTableNameOpensNothing()
    {
        TForm_MultiList list(&owner);
        list.FormInit({}, Title, QStringLiteral("CodeTotal"), QStringLiteral("کد"),
                      QStringLiteral("NameTotal"), QStringLiteral("عنوان"), {}, false);
        QVERIFY(!list.ADO_MultiList->isOpen());
        QCOMPARE(list.StaticText_Title->text(), Title);
    }

    void standardColumns_data()
    {
        QTest::addColumn<QString>("field1");
        QTest::addColumn<QString>("field2");
        QTest::addColumn<bool>("codeShown");
        QTest::addColumn<bool>("nameShown");
        QTest::addColumn<int>("codeWidth");
        QTest::addColumn<int>("nameWidth");
        QTest::newRow("both") << "CodeTotal"
                              << "NameTotal" << true << true << 105 << 345;
        QTest::newRow("no code") << ""
                                 << "NameTotal" << false << true << 105 << 465;
        QTest::newRow("no title") << "CodeTotal"
                                  << "" << true << false << 465 << 345;
    }
    void standardColumns()
    {
        QFETCH(QString, field1);
        QFETCH(QString, field2);
        QFETCH(bool, codeShown);
        QFETCH(bool, nameShown);
        QFETCH(int, codeWidth);
        QFETCH(int, nameWidth);
        TForm_MultiList list(&owner);
        list.ColumnClear(); // the standard form brings its own two columns back
        list.FormInit(QStringLiteral("Tbl_Test_Unit"), Title, field1, QStringLiteral("شماره"), field2,
                      QStringLiteral("واحد"), {}, false);
        const TDBGridColumns &columns = list.MyDBGrid_ListMulti->Columns();
        QCOMPARE(columns.Count(), 2);
        QCOMPARE(columns.Items(0)->Visible(), codeShown);
        QCOMPARE(columns.Items(1)->Visible(), nameShown);
        QCOMPARE(columns.Items(0)->Width(), codeWidth);
        QCOMPARE(columns.Items(1)->Width(), nameWidth);
        QCOMPARE(columns.Items(0)->Title().Caption(), QStringLiteral("شماره"));
        QCOMPARE(columns.Items(1)->Title().Caption(), QStringLiteral("واحد"));
        QCOMPARE(columns.Items(0)->PickList(), (QStringList{"Char", "edDigit", "10"}));
        list.show();
        QVERIFY(!list.ToolButton_ExportToExcel->isVisible());
    }

    void callersColumns()
    {
        TForm_MultiList list(&owner);
        list.ColumnClear();
        list.ColumnAdd(QStringLiteral("NameTotal"), QStringLiteral("عنوان"), QStringLiteral(" 200"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
        list.ColumnAdd(QStringLiteral("RecNo"), QStringLiteral("شماره"), QStringLiteral("80"),
                       QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("8"),
                       QStringLiteral("CodeTotal"), true);
        list.FormInit(QStringLiteral("Tbl_Test_Unit"), Title, {}, false, 0, 0, false);
        const TDBGridColumns &columns = list.MyDBGrid_ListMulti->Columns();
        QCOMPARE(columns.Count(), 2);
        QCOMPARE(columns.Items(0)->FieldName(), QStringLiteral("NameTotal"));
        QCOMPARE(columns.Items(0)->Width(), 200);
        QCOMPARE(columns.Items(1)->GuideSort(), QStringLiteral("CodeTotal"));
        QVERIFY(columns.Items(1)->UseSaparator());
        QCOMPARE(columns.Items(1)->Title().Alignment(), Qt::AlignCenter);
    }

    // Confirming with rows gives the current row; leaving or confirming an empty list gives nothing.
    void singleChoice()
    {
        auto list = shownList(false);
        QVERIFY(list);
        list->ADO_MultiList->setRecNo(2);
        // The current row is drawn selected in every column, not as one cell of it.
        const int columns = list->MyDBGrid_ListMulti->model()->columnCount();
        for (int column = 0; column < columns; ++column)
            QVERIFY(list->MyDBGrid_ListMulti->selectionModel()->isSelected(
                list->MyDBGrid_ListMulti->model()->index(1, column)));
        QTest::keyClick(list->MyDBGrid_ListMulti, Qt::Key_Return);
        QVERIFY(!list->isVisible());
        QVERIFY(!list->Label_FieldName->isEnabled());
        QCOMPARE(list->fChosenRecNos(), QList<int>{2});
        QCOMPARE(list->ADO_MultiList->asString(QStringLiteral("NameTotal")), QStringLiteral("بانک ملت"));

        list = shownList(false);
        QVERIFY(list);
        QTest::keyClick(list->MyDBGrid_ListMulti, Qt::Key_Escape);
        QVERIFY(!list->isVisible());
        QVERIFY(list->Label_FieldName->isEnabled());
        QVERIFY(list->fChosenRecNos().isEmpty());

        list = shownList(false, QStringLiteral(" And (Active = 7)"));
        QVERIFY(list);
        list->AclOk->trigger();
        QVERIFY(list->Label_FieldName->isEnabled());
        QVERIFY(list->fChosenRecNos().isEmpty());
    }

    void multipleChoice()
    {
        auto list = shownList(true);
        QVERIFY(list);
        QTest::keyClick(list->MyDBGrid_ListMulti, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(list->Gauge1->isHidden());
        list->AclOk->trigger();
        QCOMPARE(list->fChosenRecNos(), (QList<int>{1, 2, 3}));

        // A single selected row is the current one.
        list = shownList(true);
        QVERIFY(list);
        list->ADO_MultiList->setRecNo(3);
        list->AclOk->trigger();
        QCOMPARE(list->fChosenRecNos(), QList<int>{3});
    }

    void selectAllOnlyWithMultipleChoice()
    {
        auto list = shownList(false);
        QVERIFY(list);
        QVERIFY(!list->AclSelectAll->isEnabled());
        QTest::keyClick(list->MyDBGrid_ListMulti, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(list->MyDBGrid_ListMulti->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(list->MyDBGrid_ListMulti->selectionModel()->selectedRows().size() <= 1);
        list->AclOk->trigger();
        QCOMPARE(list->fChosenRecNos().size(), 1);
    }

    void navigationFollowsTheRow()
    {
        auto list = shownList(false);
        QVERIFY(list);
        QVERIFY(!list->AclFirst->isEnabled() && !list->AclBack->isEnabled());
        QVERIFY(list->AclNext->isEnabled() && list->AclLast->isEnabled());
        list->AclLast->trigger();
        QCOMPARE(list->ADO_MultiList->recNo(), 3);
        QVERIFY(list->AclFirst->isEnabled() && !list->AclNext->isEnabled());
        QCOMPARE(list->Panel_RecCount->text(), QStringLiteral(" از 3"));
    }

    // A reread that fails is told once; closing the message must not start it again.
    void failedRereadIsToldOnce()
    {
        auto list = shownList(false);
        QVERIFY(list);
        QVERIFY(fExecSQL(QStringLiteral("ALTER TABLE Tbl_Test_Moein RENAME TO Tbl_Test_Moved")));
        for (int activation = 0; activation < 2; ++activation) {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(list.get(), &activate);
        }
        QVERIFY(fExecSQL(QStringLiteral("ALTER TABLE Tbl_Test_Moved RENAME TO Tbl_Test_Moein")));
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(ScriptedResponder::shown().first().kind, QStringLiteral("MyDialog"));
    }

    // The chosen column's filter edit is open for typing when the list shows; Enter takes the row found.
    void filterStripOpensOnTheChosenColumn()
    {
        auto list = std::make_unique<TForm_MultiList>(&owner);
        list->pSetFocusDefault(1);
        list->FormInit(QStringLiteral("Tbl_Test_Moein"), Title, QStringLiteral("CodeTotal"),
                       QStringLiteral("کد"), QStringLiteral("NameTotal"), QStringLiteral("عنوان"), {}, false);
        list->show();
        QVERIFY(QTest::qWaitForWindowActive(list.get()));
        TFilterMyEdit *edit = openFilterEdit();
        QVERIFY(edit);
        QCOMPARE(edit->Column, list->MyDBGrid_ListMulti->Columns().Items(1));
        QTest::keyClicks(edit, QStringLiteral("o'n"));
        QTRY_COMPARE(list->ADO_MultiList->recordCount(), 1);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(list->fChosenRecNos(), QList<int>{1});
        QCOMPARE(list->ADO_MultiList->asString(QStringLiteral("CodeTotal")), QStringLiteral("103"));
    }

    // A long list reads on demand, a short one whole; the picker works alike: the filter strip and the
    // sort go to the server, the counter shows "n+" until the end, Ctrl+A and a choice take every row.
    void longListsReadOnDemand_data()
    {
        QTest::addColumn<int>("threshold");
        QTest::newRow("on demand") << 1000;
        QTest::newRow("whole") << 1000000;
    }
    void longListsReadOnDemand()
    {
        QFETCH(int, threshold);
        const bool onDemand = threshold < 3000;
        QVERIFY(fExecSQL(
            QStringLiteral("INSERT INTO Tbl_Test_Moein SELECT 1, g, (10000 + g)::text, 'حساب ' || g, 1 "
                           "FROM generate_series(5, 3004) g; ANALYZE Tbl_Test_Moein")));
        auto list = std::make_unique<TForm_MultiList>(&owner);
        list->ADO_MultiList->setAutoThreshold(threshold);
        list->FormInit(QStringLiteral("Tbl_Test_Moein"), Title, QStringLiteral("CodeTotal"),
                       QStringLiteral("کد"), QStringLiteral("NameTotal"), QStringLiteral("عنوان"), {}, true);
        list->show();
        QVERIFY(QTest::qWaitForWindowActive(list.get()));
        DataSet *rows = list->ADO_MultiList;
        QCOMPARE(rows->isOnDemand(), onDemand);
        QCOMPARE(rows->recordCount() < 3003, onDemand);
        QCOMPARE(list->Panel_RecCount->text().endsWith(u'+'), onDemand);
        QCOMPARE(rows->valueAt(0, QStringLiteral("CodeTotal")).toString(), QStringLiteral("10005"));

        TFilterMyEdit *edit = openFilterEdit();
        QVERIFY(edit);
        QTest::keyClicks(edit, QStringLiteral("1299"));
        QTRY_COMPARE(codesOf(*rows),
                     (QStringList{QStringLiteral("11299"), QStringLiteral("12990"), QStringLiteral("12991"),
                                  QStringLiteral("12992"), QStringLiteral("12993"), QStringLiteral("12994"),
                                  QStringLiteral("12995"), QStringLiteral("12996"), QStringLiteral("12997"),
                                  QStringLiteral("12998"), QStringLiteral("12999")}));
        QCOMPARE(list->Panel_RecCount->text(), QStringLiteral(" از 11"));
        // A second click on the title sorts the other way.
        list->MyDBGrid_ListMulti->setFocus();
        QTest::keyClick(list->MyDBGrid_ListMulti, Qt::Key_F12);
        QCOMPARE(rows->valueAt(0, QStringLiteral("CodeTotal")).toString(), QStringLiteral("12999"));
        list->MyDBGrid_ListMulti->ClearFilter();
        QCOMPARE(rows->valueAt(0, QStringLiteral("CodeTotal")).toString(), QStringLiteral("13004"));

        list->AclLast->trigger();
        QCOMPARE(rows->recordCount(), 3003);
        QCOMPARE(list->Panel_RecCount->text(), QStringLiteral(" از 3003"));
        list->AclFirst->trigger();
        QTest::keyClick(list->MyDBGrid_ListMulti, Qt::Key_A, Qt::ControlModifier);
        list->AclOk->trigger();
        QCOMPARE(list->fChosenRecNos().size(), 3003);
    }

    void filterStripNavigation()
    {
        auto list = shownList(false);
        QVERIFY(list);
        const TDBGridColumns &columns = list->MyDBGrid_ListMulti->Columns();
        QCOMPARE(openFilterEdit()->Column, columns.Items(0));
        QTest::keyClick(openFilterEdit(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(list->vSelectIndex, 1);
        QCOMPARE(openFilterEdit()->Column, columns.Items(1));
        // After the last shown column, the first again; before the first, the last.
        QTest::keyClick(openFilterEdit(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(openFilterEdit()->Column, columns.Items(0));
        QTest::keyClick(openFilterEdit(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(openFilterEdit()->Column, columns.Items(1));
        // Down: to the grid on that column; Up: the strip of the grid's current column.
        QTest::keyClick(openFilterEdit(), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), list->MyDBGrid_ListMulti);
        QCOMPARE(list->MyDBGrid_ListMulti->SelectedIndex(), 1);
        list->MyDBGrid_ListMulti->SetSelectedIndex(0);
        QTest::keyClick(list->MyDBGrid_ListMulti, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(openFilterEdit()->Column, columns.Items(0));
    }

    void hiddenColumnsAreSkipped()
    {
        auto list = std::make_unique<TForm_MultiList>(&owner);
        list->ColumnClear();
        for (const char *field : {"CodeTotal", "RecNo", "NameTotal"})
            list->ColumnAdd(QLatin1String(field), QLatin1String(field), QStringLiteral("100"),
                            QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("10"));
        list->MyDBGrid_ListMulti->Columns().Items(2)->SetVisible(false);
        list->pSetFocusDefault(1);
        list->pNextFilter();
        QCOMPARE(list->vSelectIndex, 0);
        list->pBackFilter();
        QCOMPARE(list->vSelectIndex, 1);
    }

    // The definition form offered by name adds an item; the list shows it on the item made, so that the
    // user picks what he has just made.
    void addItemThroughARegisteredForm()
    {
        Registry::pRegisterForm(QStringLiteral("Acc_DefineTestMoein"), [](QWidget *owner) {
            return RegisteredForm{new TForm_Test_Define(owner, QStringLiteral("Tbl_Test_Moein")),
                                  QStringLiteral("تعریف معین")};
        });
        auto list = std::make_unique<TForm_MultiList>(&owner);
        list->pPopupForm(QStringLiteral("Acc_DefineTestMoein"));
        list->FormInit(QStringLiteral("Tbl_Test_Moein"), Title, QStringLiteral("CodeTotal"),
                       QStringLiteral("کد"), QStringLiteral("NameTotal"), QStringLiteral("عنوان"),
                       QStringLiteral(" ORDER BY CodeTotal"), false);
        QVERIFY(list->AclAdd->isVisible());
        list->show();
        QVERIFY(QTest::qWaitForWindowActive(list.get()));
        list->ADO_MultiList->setRecNo(2);
        list->ToolButton_Add->click();
        QCOMPARE(codesOf(*list->ADO_MultiList), (QStringList{"100", "101", "102", "103"}));
        QCOMPARE(list->ADO_MultiList->asString(QStringLiteral("CodeTotal")), QStringLiteral("100"));
        QVERIFY(list->FormName[0]);
        QCOMPARE(list->FormCaption[0], QStringLiteral("تعریف معین"));
        QVERIFY(list->vFormName.isEmpty());
        QCOMPARE(list->vCount, 2);
        list->AclExit->trigger();
        QVERIFY(!list->FormName[0]); // freed with the list's close
    }

    // The add-item button is offered only to a user who holds the right the form's new row asks (here 30,
    // held when exportAllowed), so a clerk is not sent to a window that refuses him.
    void addItemOnlyWithTheAddRight_data()
    {
        QTest::addColumn<int>("addRight");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("offered");
        QTest::newRow("no right named") << 0 << false << true;
        QTest::newRow("right held") << 30 << true << true;
        QTest::newRow("right not held") << 30 << false << false;
    }
    void addItemOnlyWithTheAddRight()
    {
        QFETCH(int, addRight);
        QFETCH(bool, held);
        QFETCH(bool, offered);
        exportAllowed = held;
        TForm_MultiList list(&owner);
        list.pPopupForm(QStringLiteral("Acc_DefineTestMoein"), addRight);
        list.FormInit(QStringLiteral("Tbl_Test_Moein"), Title, QStringLiteral("CodeTotal"),
                      QStringLiteral("کد"), QStringLiteral("NameTotal"), QStringLiteral("عنوان"), QString(),
                      false);
        QCOMPARE(list.AclAdd->isVisible(), offered);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
    }

    // The accounting lists open their definition form beside the list; it outlives the list, and the list
    // is read again when it becomes active after it.
    void addItemBesideTheList()
    {
        QVERIFY(fExecSQL(QStringLiteral("CREATE TEMP TABLE Tbl_Acc_DefineMoein (LIKE Tbl_Test_Moein);"
                                        "INSERT INTO Tbl_Acc_DefineMoein SELECT * FROM Tbl_Test_Moein")));
        QPointer<QWidget> opened;
        Registry::pRegisterForm(QStringLiteral("TForm_Acc_DefineMoein"), [&](QWidget *parent) {
            opened = new TForm_Test_Define(parent, QStringLiteral("Tbl_Acc_DefineMoein"));
            return RegisteredForm{opened, {}};
        });
        auto list = std::make_unique<TForm_MultiList>(&owner);
        list->pPopupForm(QStringLiteral("Acc_DefineMoein"));
        list->FormInit(QStringLiteral("Tbl_Acc_DefineMoein"), Title, QStringLiteral("CodeTotal"),
                       QStringLiteral("کد"), QStringLiteral("NameTotal"), QStringLiteral("عنوان"), {}, false);
        list->show();
        QVERIFY(QTest::qWaitForWindowActive(list.get()));
        list->AclAdd->trigger();
        QVERIFY(opened);
        QCOMPARE(opened->parentWidget(), &owner);
        QCOMPARE(opened->windowModality(), Qt::ApplicationModal);
        QTRY_VERIFY(!opened->isVisible());
        QVERIFY(!codesOf(*list->ADO_MultiList).contains(QStringLiteral("100")));
        list->activateWindow(); // the window manager's part, which the offscreen platform leaves out
        QTRY_VERIFY(codesOf(*list->ADO_MultiList).contains(QStringLiteral("100")));
        QCOMPARE(list->ADO_MultiList->asString(QStringLiteral("CodeTotal")), QStringLiteral("100"));
        list.reset();
        QVERIFY(opened);
        delete opened;
        QVERIFY(fExecSQL(QStringLiteral("DROP TABLE pg_temp.Tbl_Acc_DefineMoein")));
    }

    // A list over every detail account that picks persons adds a person, not a detail account of any kind.
    void namedFormHoldsOverTheTablesOwn()
    {
        // The registry outlives the test: the forms report into a list that does too.
        static QStringList opened;
        opened.clear();
        for (const QString &name :
             {QStringLiteral("TForm_Acc_DefineFormal"), QStringLiteral("Acc_DefineTestPersona")})
            Registry::pRegisterForm(name, [name](QWidget *parent) {
                opened << name;
                return RegisteredForm{new QDialog(parent), {}};
            });
        for (const QString &popup :
             {QStringLiteral("Acc_DefineTestPersona"), QStringLiteral("Acc_DefineNothing")}) {
            TForm_MultiList list(&owner);
            list.pPopupForm(popup);
            list.FormInit(QStringLiteral("View_Acc_ListFormal"), Title, {}, false, 0, 0, false);
            list.AclAdd->trigger();
        }
        // A name no module offers falls back to the table's own form.
        QCOMPARE(opened, (QStringList{"Acc_DefineTestPersona", "TForm_Acc_DefineFormal"}));
        for (QWidget *w : owner.findChildren<QDialog *>(Qt::FindDirectChildrenOnly))
            delete w;
    }

    void unknownFormsLoadNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no module offers it") << "Acc_DefineNothing";
        QTest::newRow("registered without a module prefix") << "Test_DefineUnit";
    }
    void unknownFormsLoadNothing()
    {
        QFETCH(QString, name);
        Registry::pRegisterForm(QStringLiteral("Test_DefineUnit"), [](QWidget *owner) {
            return RegisteredForm{new QDialog(owner), {}};
        });
        TForm_MultiList list(&owner);
        list.pPopupForm(name);
        list.FormInit(QStringLiteral("Tbl_Test_Unit"), Title, {}, false, 0, 0, false);
        list.AclAdd->trigger();
        QVERIFY(!list.FormName[0]);
        QCOMPARE(list.ADO_MultiList->recordCount(), 3);
    }

    void popupCaption()
    {
        TForm_MultiList list(&owner);
        list.pPopupForm(QStringLiteral("Fee_FormulaTax"));
        QCOMPARE(list.ToolButton_Add->text(), QStringLiteral("عوامل محاسباتي فايل ماليات"));
        list.FormInit(QStringLiteral("Tbl_Test_Unit"), Title, {}, false, 0, 0, false);
        QVERIFY(list.AclAdd->isVisible());
        TForm_MultiList plain(&owner);
        plain.FormInit(QStringLiteral("Tbl_Test_Unit"), Title, {}, false, 0, 0, false);
        QVERIFY(!plain.AclAdd->isVisible());
    }

    // Both export buttons need right 30; an allowed export is logged with code 64 and opens the window.
    void exportNeedsTheRightAndIsLogged_data()
    {
        QTest::addColumn<bool>("navigatorButton");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("navigator, refused") << true << false;
        QTest::newRow("navigator, allowed") << true << true;
        QTest::newRow("search panel, refused") << false << false;
        QTest::newRow("search panel, allowed") << false << true;
    }
    void exportNeedsTheRightAndIsLogged()
    {
        QFETCH(bool, navigatorButton);
        QFETCH(bool, allowed);
        exportAllowed = allowed;
        TForm_MultiList list(&owner);
        list.FormInit(QStringLiteral("Tbl_Test_Moein"), Title, {}, false, 0, 0, true);
        bool windowOpened = false;
        QTimer::singleShot(0, &list, [&] {
            if (auto *window = qobject_cast<TForm_Main_ExportTo *>(QApplication::activeModalWidget())) {
                windowOpened = true;
                window->reject();
            }
        });
        (navigatorButton ? list.ToolButton1 : list.ToolButton_ExportToExcel)->click();
        QCOMPARE(windowOpened, allowed);
        QSqlQuery log = fOpenQuery(QStringLiteral("SELECT Operation, Description, FormCaption FROM "
                                                  "Tbl_Main_ControlUsers"));
        if (!allowed) {
            QVERIFY(!log.next());
            QCOMPARE(ScriptedResponder::shown().size(), 1);
            QVERIFY(ScriptedResponder::shown().first().text.contains(QStringLiteral("خروجی اکسل")));
            return;
        }
        QVERIFY(log.next());
        QCOMPARE(log.value(0).toString(), QStringLiteral("گزارش اکسل"));
        QCOMPARE(log.value(1).toString(), Title);
        QCOMPARE(log.value(2).toString(), QStringLiteral("ليست چند کاره"));
        QVERIFY(!log.next());
    }
};

QTEST_MAIN(tst_MultiList)
#include "tst_multilist.moc"
