#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridParts.h"
#include "data/DataSet.h"
#include "data/Unit_Connections.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
// Fields of the grid's query, in this order.
enum Field
{
    Code,
    Name,
    Amount,
    Active,
    DayDate,
    Qty
};

const QStringList FieldNames{"Code", "Name", "Amount", "Active", "DayDate", "Qty"};

void exec(const QString &sql)
{
    if (!fExecSQL(sql)) QFAIL(qPrintable(sql + u": " + fLastSqlError()));
}

// A change made by another user: a separate server session.
void execElsewhere(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Tunnel));
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

QStringList serverColumn(const QString &sql)
{
    QStringList values;
    QSqlQuery q = fOpenQuery(sql);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

QStringList names(const DataSet &ds)
{
    QStringList values;
    for (int row = 0; row < ds.recordCount(); ++row)
        values << ds.valueAt(row, QStringLiteral("Name")).toString();
    return values;
}

// Types text that QTest::keyClicks cannot (it knows Latin-1 only).
void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// Enter in a cell editor: the view takes the value when the events posted meanwhile are handled.
void pressEnter(QWidget *editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
}

} // namespace

class tst_MyDBGrid : public QObject
{
    Q_OBJECT

    std::unique_ptr<DataSet> ds;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<TMyDBGrid> grid;

    QHeaderView *header() const { return grid->horizontalHeader(); }
    TFilterMyEdit *filterEdit() const { return grid->findChild<TFilterMyEdit *>(); }
    QModelIndex cell(int row, int field) const { return ds->index(row, field); }

    void clickCell(int row, int field, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                          grid->visualRect(cell(row, field)).center());
    }
    // The upper part of a title, or its filter strip.
    void clickTitle(int field, bool strip = false)
    {
        const int x = header()->sectionViewportPosition(field) + header()->sectionSize(field) / 2;
        const int y = strip ? header()->height() - TMyDBGrid::FilterBarHeight / 2 : 3;
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, QPoint(x, y));
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(grid.get(), Qt::Key(key), modifiers);
    }
    // Types into the filter strip of a column and waits for the filter.
    void typeFilter(int field, const QString &text)
    {
        clickTitle(field, true);
        QVERIFY(grid->ShowFilter());
        QSignalSpy applied(grid.get(), &TMyDBGrid::OnFilterChanged);
        filterEdit()->selectAll();
        QTest::keyClicks(filterEdit(), text);
        QTRY_VERIFY(applied.count() > 0);
    }
    void customColumns(const QList<int> &fields)
    {
        grid->Columns().Clear();
        for (int f : fields)
            grid->Columns().Add()->SetFieldName(FieldNames.at(f));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        exec(QStringLiteral("CREATE SEQUENCE dbo.Seq_GridItem START 1000"));
        exec(QStringLiteral(
            "CREATE TABLE dbo.Tbl_GridItem (Code integer PRIMARY KEY DEFAULT "
            "nextval('dbo.Seq_GridItem'), Name varchar(50), Amount numeric(19,4), "
            "Active smallint NOT NULL DEFAULT 0, DayDate varchar(10), Qty integer CHECK (Qty >= 0))"));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    // Ten rows: Code 1..10, Name n1..n10, Amount Code * 1000.5, Active Code % 2, DayDate 1402/01/<Code>,
    // Qty = Code.
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.Tbl_GridItem"));
        exec(QStringLiteral("INSERT INTO dbo.Tbl_GridItem SELECT g, 'n' || g, g * 1000.5, g % 2, "
                            "'1402/01/' || lpad(g::text, 2, '0'), g FROM generate_series(1, 10) g"));
        ScriptedResponder::start();
        ScriptedResponder::clear();
        ds = std::make_unique<DataSet>();
        ds->setSql(QStringLiteral(
            "SELECT Code, Name, Amount, Active, DayDate, Qty FROM dbo.Tbl_GridItem ORDER BY Code"));
        // Qt's own model checker watches every change the grid makes.
        tester = std::make_unique<QAbstractItemModelTester>(
            ds.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid = std::make_unique<TMyDBGrid>();
        grid->resize(800, 400);
        grid->SetDataSource(ds.get());
        customColumns({Code, Name, Amount, Active, DayDate, Qty});
        ds->open();
        grid->show();
        QVERIFY(QTest::qWaitForWindowActive(grid.get()));
    }
    void cleanup()
    {
        grid.reset();
        tester.reset();
        ds.reset();
        ScriptedResponder::stop();
    }

    void commaRoutines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fraction") << "123456.75"
                                  << "123,456.75";
        QTest::newRow("negative") << "-1234"
                                  << "1,234-";
        QTest::newRow("range") << "1000..2000"
                               << "1,000..2,000";
        QTest::newRow("open range") << "5.."
                                    << "5..";
        QTest::newRow("open below") << "..20000"
                                    << "..20,000";
        QTest::newRow("three digits") << "123"
                                      << "123";
        QTest::newRow("after =") << "=123456"
                                 << "=123,456";
        QTest::newRow("empty") << ""
                               << "";
    }
    void commaRoutines()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(InsertComma(text), expected);
        QCOMPARE(DeleteComma(expected), QString(text).remove(u'-') + (text.contains(u'-') ? "-" : ""));
    }

    // Without columns of its own the grid shows every field; a form's columns choose, order and caption
    // them, right to left.
    void columnsFollowFieldsOrForm()
    {
        QCOMPARE(grid->Columns().State(), TDBGridColumnsState::csCustomized);
        grid->Columns().Clear();
        QCOMPARE(grid->Columns().State(), TDBGridColumnsState::csDefault);
        QCOMPARE(grid->Columns().Count(), 6);
        QCOMPARE(grid->Columns()[Name]->Title().Caption(), QStringLiteral("name")); // as the server names it
        QVERIFY(grid->visualRect(cell(0, Code)).left() > grid->visualRect(cell(0, Name)).left());

        customColumns({Name, Code, Amount});
        grid->Columns().Add()->SetFieldName(QStringLiteral("Missing"));
        grid->Columns()[2]->SetVisible(false);
        grid->Columns()[0]->Title().SetCaption(QStringLiteral("نام"));
        QCOMPARE(grid->Columns().State(), TDBGridColumnsState::csCustomized);
        QCOMPARE(header()->visualIndex(Name), 0);
        QCOMPARE(header()->visualIndex(Code), 1);
        for (int hidden : {Amount, Active, DayDate, Qty})
            QVERIFY(header()->isSectionHidden(hidden));
        QCOMPARE(grid->Columns()[3]->Field(), -1);
        QCOMPARE(grid->ColumnOfField(Name)->Title().Caption(), QStringLiteral("نام"));
        QVERIFY(grid->visualRect(cell(0, Name)).left() > grid->visualRect(cell(0, Code)).left());

        // The columns stay over a reopen.
        pReOpenDataSet(*ds, {});
        QCOMPARE(header()->visualIndex(Name), 0);
        QVERIFY(header()->isSectionHidden(Amount));
    }

    void columnAssignAndDefaults()
    {
        customColumns({Name, Qty});
        TColumn *source = grid->Columns()[0];
        TColumn *target = grid->Columns()[1];
        // Numbers line up at the right edge of the cell in a right-to-left grid too, texts at their start;
        // the titles stand as their cells do.
        QCOMPARE(target->Alignment(), Qt::AlignRight | Qt::AlignAbsolute);
        QCOMPARE(source->Alignment(), Qt::AlignLeft);
        QCOMPARE(target->Title().Alignment(), target->Alignment());
        QCOMPARE(source->Title().Alignment(), source->Alignment());

        source->SetPickList({QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50")});
        source->SetUseCheckBox(true);
        source->SetLenInt(15);
        source->SetGuideSort(QStringLiteral("Code"));
        target->SetLenInt(3);
        target->Assign(*source);
        QCOMPARE(target->FieldName(), QStringLiteral("Name"));
        QCOMPARE(target->PickList(), source->PickList());
        QVERIFY(!target->UseCheckBox());
        QCOMPARE(target->LenInt(), 3);
        QVERIFY(target->GuideSort().isEmpty());

        // A font of its own stays; the default follows the grid.
        QFont big = grid->font();
        big.setPointSize(big.pointSize() + 5);
        QFont own = grid->font();
        own.setItalic(true);
        source->SetFont(own);
        grid->setFont(big);
        QCOMPARE(target->Font(), big);
        QCOMPARE(source->Font(), own);
    }

    void titleRowHeight()
    {
        const int plain = header()->height();
        grid->SetShowFilterBar(true);
        QCOMPARE(header()->height(), plain + TMyDBGrid::FilterBarHeight);
        grid->SetTitleHeight(2);
        QCOMPARE(header()->height(), plain + TMyDBGrid::FilterBarHeight + header()->fontMetrics().height());
    }

    void cellTexts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << "0" << true << "0";
        QTest::newRow("negative") << "-1234" << true << "1,234-";
        QTest::newRow("fraction") << "1234.56" << true << "1,234.56";
        QTest::newRow("fraction below one") << "0.5" << true << "0.5";
        QTest::newRow("negative fraction below one") << "-0.25" << true << "0.25-";
        QTest::newRow("beyond a double") << "12345678901234.5678" << true << "12,345,678,901,234.5678";
        QTest::newRow("plain fraction") << "1234.56" << false << "1234.56";
        QTest::newRow("plain negative") << "-1234" << false << "-1234";
        QTest::newRow("plain whole") << "1000" << false << "1000";
        QTest::newRow("null") << "NULL" << true << "";
    }
    void cellTexts()
    {
        QFETCH(QString, amount);
        QFETCH(bool, separator);
        QFETCH(QString, expected);
        exec(QStringLiteral("UPDATE dbo.Tbl_GridItem SET Amount = %1 WHERE Code = 1").arg(amount));
        pReOpenDataSet(*ds, {});
        grid->SetGroupAmounts(false); // the column's own setting alone
        grid->Columns()[Amount]->SetUseSaparator(separator);
        QCOMPARE(grid->DisplayText(cell(0, Amount)), expected);
    }

    // Every grid groups its amounts without each column asking (a document's lines as much as a list);
    // integers (codes, counts) stay plain, and a grid may turn the grouping off.
    void gridsGroupAmounts()
    {
        exec(QStringLiteral("UPDATE dbo.Tbl_GridItem SET Amount = 1234567.5 WHERE Code = 1"));
        pReOpenDataSet(*ds, {});
        grid->Columns()[Amount]->SetUseSaparator(false);
        QVERIFY(TMyDBGrid().GroupAmounts());
        QCOMPARE(grid->DisplayText(cell(0, Amount)), QStringLiteral("1,234,567.5"));
        QCOMPARE(grid->DisplayText(cell(0, Code)), QStringLiteral("1"));
        QCOMPARE(grid->DisplayText(cell(0, Qty)), QStringLiteral("1"));
        grid->SetGroupAmounts(false);
        QCOMPARE(grid->DisplayText(cell(0, Amount)), QStringLiteral("1234567.5"));
    }

    // A float column is shown through the same routines: never with an exponent.
    void floatTexts()
    {
        grid->SetGroupAmounts(false); // the column's own setting alone
        ds->close();
        grid->Columns().Clear();
        ds->setSql(QStringLiteral("SELECT 1e20::float8 AS Big, -0.5::float8 AS Half"));
        ds->open();
        QCOMPARE(grid->DisplayText(cell(0, 0)), QStringLiteral("100000000000000000000"));
        QCOMPARE(grid->DisplayText(cell(0, 1)), QStringLiteral("-0.5"));
        grid->Columns()[0]->SetUseSaparator(true);
        QCOMPARE(grid->DisplayText(cell(0, 0)), QStringLiteral("100,000,000,000,000,000,000"));
    }

    void checkBoxColumn()
    {
        grid->Columns()[Active]->SetUseCheckBox(true);
        grid->Columns()[Name]->SetUseCheckBox(true); // not a 0/1 field: shown as text
        QCOMPARE(grid->DisplayText(cell(0, Name)), QStringLiteral("n1"));

        const QString active = QStringLiteral("SELECT Active FROM dbo.Tbl_GridItem WHERE Code = 1");
        clickCell(0, Active); // toggled and posted at once
        QCOMPARE(ds->valueAt(0, QStringLiteral("Active")).toInt(), 0);
        QCOMPARE(serverColumn(active), QStringList{"0"});
        QCOMPARE(ds->state(), DataSet::State::Browse);
        clickCell(0, Active);
        QCOMPARE(serverColumn(active), QStringList{"1"});
        key(Qt::Key_Space);
        QCOMPARE(serverColumn(active), QStringList{"0"});
        // One click ticks a cell of another row and column than the current one.
        const QString second = QStringLiteral("SELECT Active FROM dbo.Tbl_GridItem WHERE Code = 2");
        const QString before = serverColumn(second).value(0);
        clickCell(0, Name);
        clickCell(1, Active);
        QCOMPARE(serverColumn(second), QStringList{before == QLatin1String("1") ? "0" : "1"});

        grid->SetReadOnly(true);
        clickCell(0, Active);
        key(Qt::Key_Space);
        QCOMPARE(serverColumn(active), QStringList{"0"});
    }

    // The strip filters after a pause in the typing, not at every key; its texts and the prompt.
    void filterStrip()
    {
        grid->SetShowFilterBar(true);
        grid->resize(800, 150); // ten rows need a scroll bar, two do not
        clickTitle(Name, true);
        QVERIFY(grid->ShowFilter());
        QVERIFY(filterEdit()->text().isEmpty()); // the prompt goes
        QSignalSpy applied(grid.get(), &TMyDBGrid::OnFilterChanged);
        QTest::keyClicks(filterEdit(), QStringLiteral("n1"));
        QCOMPARE(applied.count(), 0);
        QCOMPARE(ds->recordCount(), 10);
        QTRY_COMPARE(applied.count(), 1);
        QCOMPARE(names(*ds), (QStringList{"n1", "n10"}));
        QVERIFY(grid->ShowFilter()); // still typing
        QTRY_VERIFY(!grid->verticalScrollBar()->isVisible()); // hidden at the next layout pass
        QCOMPARE(grid->FilterText(), QStringLiteral("Name Like '%n1%'"));

        typeFilter(Qty, QStringLiteral("..5"));
        QCOMPARE(grid->FilterText(), QStringLiteral("Name Like '%n1%' And Qty <= 5"));
        QCOMPARE(names(*ds), QStringList{"n1"});

        // Emptying a column's text drops its condition; leaving the edit brings the prompt back.
        clickTitle(Name, true);
        QCOMPARE(filterEdit()->text(), QStringLiteral("n1"));
        filterEdit()->selectAll();
        QTest::keyClick(filterEdit(), Qt::Key_Backspace);
        QCOMPARE(grid->FilterText(), QStringLiteral("Qty <= 5"));
        QTRY_COMPARE(ds->recordCount(), 5);
        QVERIFY(grid->ShowFilter());
        clickCell(0, Code);
        QVERIFY(!grid->ShowFilter());
        QCOMPARE(grid->ColumnOfField(Name)->FilterValue(), FilterPrompt);
        QVERIFY(grid->ColumnOfField(Name)->EmptyFilter());
        // A new size of the grid closes the edit.
        clickTitle(Qty, true);
        grid->resize(800, 300);
        QVERIFY(!grid->ShowFilter());
        QCOMPARE(grid->ColumnOfField(Qty)->FilterValue(), QStringLiteral("..5"));

        // The filter stays over a reopen, until ClearFilter.
        pReOpenDataSet(*ds, {});
        QCOMPARE(ds->recordCount(), 5);
        grid->ClearFilter();
        QCOMPARE(ds->recordCount(), 10);
        QCOMPARE(grid->ColumnOfField(Qty)->FilterValue(), FilterPrompt);
        QVERIFY(grid->FilterText().isEmpty());
    }

    void filterGroupedNumbers()
    {
        grid->SetShowFilterBar(true);
        grid->Columns()[Qty]->SetUseFilterSaparator(true);
        typeFilter(Qty, QStringLiteral("1234"));
        QCOMPARE(filterEdit()->text(), QStringLiteral("1,234"));
        QCOMPARE(grid->FilterText(), QStringLiteral("Qty Like '1234'"));
        QCOMPARE(ds->recordCount(), 0);
    }

    void filterDateRangeAndQuote()
    {
        grid->SetShowFilterBar(true);
        typeFilter(DayDate, QStringLiteral("1402/01/03..1402/01/05"));
        QCOMPARE(names(*ds), (QStringList{"n3", "n4", "n5"}));
        grid->ClearFilter();
        typeFilter(Name, QStringLiteral("n'1"));
        QCOMPARE(ds->recordCount(), 0);
        QVERIFY(ScriptedResponder::shown().isEmpty()); // no error
    }

    // A press on the strip opens the edit and does not sort; one above it sorts.
    void stripOrTitle()
    {
        grid->SetUseSort(true);
        grid->SetShowFilterBar(true);
        clickTitle(Name, true);
        QVERIFY(grid->ShowFilter());
        QVERIFY(ds->sort().isEmpty());
        grid->setFocus();
        QVERIFY(!grid->ShowFilter());
        clickTitle(Name);
        QCOMPARE(ds->sort(), QStringLiteral("Name ASC"));
        grid->SetStopFilterBar(true);
        clickTitle(Qty, true);
        QVERIFY(!grid->ShowFilter());
    }

    void titleClickSorting()
    {
        QSignalSpy titleClicks(grid.get(), &TMyDBGrid::OnTitleClick);
        clickTitle(Name);
        key(Qt::Key_F11);
        key(Qt::Key_F12);
        QVERIFY(ds->sort().isEmpty());
        QCOMPARE(titleClicks.count(), 0);

        grid->SetUseSort(true);
        clickTitle(Name);
        QCOMPARE(ds->sort(), QStringLiteral("Name ASC"));
        clickTitle(Name);
        QCOMPARE(ds->sort(), QStringLiteral("Name DESC"));
        QCOMPARE(ds->valueAt(0, QStringLiteral("Name")).toString(), QStringLiteral("n9"));
        clickTitle(Qty);
        QCOMPARE(ds->sort(), QStringLiteral("Qty ASC"));
        QCOMPARE(titleClicks.count(), 3);
        QCOMPARE(titleClicks.last().at(0).value<TColumn *>(), grid->ColumnOfField(Qty));
        key(Qt::Key_F12);
        QCOMPARE(ds->sort(), QStringLiteral("Qty DESC"));
        key(Qt::Key_F11); // the column after the last is the first
        QCOMPARE(ds->sort(), QStringLiteral("Code ASC"));

        grid->Columns()[Active]->SetGuideSort(QStringLiteral("Qty; Code"));
        clickTitle(Active);
        QCOMPARE(ds->sort(), QStringLiteral("Active ASC,Qty ASC,Code ASC"));
        clickTitle(Active);
        QCOMPARE(ds->sort(), QStringLiteral("Active DESC,Qty DESC,Code DESC"));

        // A reopened list is sorted ascending by the column sorted last.
        ds->close();
        ds->open();
        QCOMPARE(ds->sort(), QStringLiteral("Active ASC,Qty ASC,Code ASC"));
        QCOMPARE(grid->ReturnFieldName(), QStringLiteral("Active"));
    }

    void defaultSortAndSearchBox()
    {
        ds->close();
        grid->SetUseSort(true);
        grid->SetDefaultColumn(Name);
        TMyEdit search;
        grid->SetMyEditName(&search);
        ds->open();
        QCOMPARE(ds->sort(), QStringLiteral("Name ASC"));
        QCOMPARE(grid->ReturnFieldType(), QString());

        grid->Columns()[Qty]->SetPickList(
            {QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("12")});
        grid->Columns()[Name]->SetPickList({QStringLiteral("Char"), QStringLiteral("edNone")});
        clickTitle(Qty);
        QCOMPARE(search.EditMode(), edReal);
        QCOMPARE(search.maxLength(), 12);
        QCOMPARE(grid->ReturnFieldType(), QStringLiteral("Int"));
        clickTitle(Name);
        QCOMPARE(search.EditMode(), edNone);
        QCOMPARE(search.maxLength(), 50);
        QCOMPARE(grid->ReturnFieldType(), QStringLiteral("Char"));
    }

    void recordCounter()
    {
        QLabel count;
        QLineEdit number;
        grid->SetRecCount(&count);
        grid->SetRecNo(&number);
        QCOMPARE(count.text(), QStringLiteral(" از 10"));
        QCOMPARE(number.text(), QStringLiteral("1"));
        ds->setRecNo(4);
        QCOMPARE(number.text(), QStringLiteral("4"));

        const std::pair<QString, int> steps[] = {{"0", 4}, {"99", 10}, {"2", 2}};
        for (const auto &[typed, expected] : steps) {
            number.setText(typed);
            QTest::keyClick(&number, Qt::Key_Return);
            QCOMPARE(ds->recNo(), expected);
            QCOMPARE(number.text(), QString::number(expected));
        }
        // Left without Enter: the current number again.
        number.setText(QStringLiteral("7"));
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(&number, &leave);
        QCOMPARE(number.text(), QStringLiteral("2"));
        QCOMPARE(ds->recNo(), 2);

        grid->SetShowFilterBar(true);
        typeFilter(Qty, QStringLiteral("..3"));
        QCOMPARE(count.text(), QStringLiteral(" از 3"));
    }

    // Ctrl+C keeps the selected rows; Ctrl+V asks, then writes them over the current record and those
    // after it, appending past the last, all in one transaction.
    void copyAndPaste()
    {
        customColumns({Name, Amount, Qty});
        grid->SetOptions(grid->Options() | dgMultiSelect);
        grid->SetCopyRows(true);
        const QString allNames = QStringLiteral("SELECT Name FROM dbo.Tbl_GridItem ORDER BY Code");
        const QStringList before = serverColumn(allNames);

        // Nothing copied yet, nothing pasted and nothing asked.
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(ScriptedResponder::shown().isEmpty());

        clickCell(0, Name);
        clickCell(2, Name, Qt::ControlModifier);
        clickCell(4, Name, Qt::ControlModifier);
        QCOMPARE(grid->SelectedRows(), (QList<int>{0, 2, 4}));
        key(Qt::Key_C, Qt::ControlModifier);

        clickCell(8, Name);
        ScriptedResponder::queueAnswer(QStringLiteral("Cancel"));
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QVERIFY(ScriptedResponder::shown().first().text.startsWith(u'3'));
        QCOMPARE(serverColumn(allNames), before);
        QCOMPARE(names(*ds), before);

        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        key(Qt::Key_V, Qt::ControlModifier);
        const QStringList after{"n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n1", "n3", "n5"};
        QCOMPARE(serverColumn(allNames), after);
        QCOMPARE(names(*ds), after);
        QCOMPARE(serverColumn(QStringLiteral("SELECT Amount::text || '/' || Qty FROM dbo.Tbl_GridItem "
                                             "WHERE Code >= 1000")),
                 QStringList{"5002.5000/5"});
    }

    // A row that cannot be written undoes the rows written before it.
    void pasteFailingRow()
    {
        customColumns({Name, Qty});
        grid->SetOptions(grid->Options() | dgMultiSelect);
        grid->SetCopyRows(true);
        const QString allNames = QStringLiteral("SELECT Name FROM dbo.Tbl_GridItem ORDER BY Code");
        clickCell(0, Name);
        clickCell(1, Name, Qt::ControlModifier);
        clickCell(2, Name, Qt::ControlModifier);
        key(Qt::Key_C, Qt::ControlModifier);
        clickCell(7, Name);
        execElsewhere(QStringLiteral("DELETE FROM dbo.Tbl_GridItem WHERE Code = 10")); // the third target
        const QStringList before = serverColumn(allNames);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(serverColumn(allNames), before);
        QCOMPARE(names(*ds), before); // read again: the row deleted elsewhere is gone
        QCOMPARE(ds->state(), DataSet::State::Browse);
        QCOMPARE(fTransactionState(QSqlDatabase::database(Connection::Main)), TransactionState::None);
        QCOMPARE(ScriptedResponder::shown().size(), 2); // the question and the error
        QVERIFY(!ScriptedResponder::shown().last().text.isEmpty());
    }

    void deleteKeys()
    {
        grid->SetOptions(grid->Options() | dgMultiSelect);
        const QString count = QStringLiteral("SELECT count(*) FROM dbo.Tbl_GridItem");
        clickCell(0, Name);
        key(Qt::Key_Delete, Qt::ControlModifier); // UseDelete is off
        QVERIFY(ScriptedResponder::shown().isEmpty());
        QCOMPARE(serverColumn(count), QStringList{"10"});

        grid->SetUseDelete(true);
        ScriptedResponder::queueAnswer(QStringLiteral("Cancel"));
        key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{"Delete record?"});
        QCOMPARE(serverColumn(count), QStringList{"10"});

        ScriptedResponder::queueAnswer(QStringLiteral("OK"));
        key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(serverColumn(count), QStringList{"9"});
        QCOMPARE(names(*ds).first(), QStringLiteral("n2"));

        ScriptedResponder::clear();
        clickCell(1, Name);
        clickCell(3, Name, Qt::ControlModifier);
        ScriptedResponder::queueAnswer(QStringLiteral("OK"));
        key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{"Delete all selected records?"});
        QCOMPARE(serverColumn(QStringLiteral("SELECT Name FROM dbo.Tbl_GridItem ORDER BY Code")),
                 (QStringList{"n2", "n4", "n6", "n7", "n8", "n9", "n10"}));
        QCOMPARE(ds->recordCount(), 7);
    }

    void separatorTyping_data()
    {
        QTest::addColumn<int>("lenInt");
        QTest::addColumn<int>("lenDeci");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("groups") << 0 << 0 << "1234567"
                                << "1,234,567";
        QTest::newRow("no point without decimals") << 0 << 0 << "12.5"
                                                   << "125";
        QTest::newRow("letters refused") << 0 << 2 << "1a2-"
                                         << "12";
        QTest::newRow("second point refused") << 0 << 2 << "1.2.3"
                                              << "1.23";
        QTest::newRow("third decimal refused") << 0 << 2 << "12.345"
                                               << "12.34";
        QTest::newRow("integer digits limited") << 3 << 2 << "12345.6"
                                                << "123.6";
        QTest::newRow("Persian digits") << 0 << 0 << "۱۲۳۴"
                                        << "1,234";
    }
    void separatorTyping()
    {
        QFETCH(int, lenInt);
        QFETCH(int, lenDeci);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TColumn *amount = grid->Columns()[Amount];
        amount->SetUseSaparator(true);
        amount->SetLenInt(lenInt);
        amount->SetLenDeci(lenDeci);
        grid->setCurrentIndex(cell(0, Amount));
        key(Qt::Key_F2);
        auto *editor = grid->findChild<TSeparatorEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        typeText(editor, typed);
        QCOMPARE(editor->text(), shown);
        // Written at every change, not when the row is left.
        QCOMPARE(ds->state(), DataSet::State::Edit);
        QCOMPARE(ds->value(QStringLiteral("Amount")).toString(), DeleteComma(shown));
        pressEnter(editor);
        key(Qt::Key_Down);
        QCOMPARE(serverColumn(QStringLiteral("SELECT Amount::float8 FROM dbo.Tbl_GridItem WHERE Code = 1")),
                 QStringList{QString::number(DeleteComma(shown).toDouble(), 'g', 15)});
    }

    // Editable columns offer their pick list or an ellipsis button; read-only ones open no editor.
    void cellEditors()
    {
        grid->Columns()[Name]->SetPickList({QStringLiteral("a"), QStringLiteral("b")});
        grid->Columns()[DayDate]->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        grid->Columns()[Qty]->SetReadOnly(true);
        QSignalSpy ellipsis(grid.get(), &TMyDBGrid::OnEditButtonClick);

        grid->setCurrentIndex(cell(0, Name));
        key(Qt::Key_F2);
        auto *combo = grid->findChild<QComboBox *>();
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        combo->setCurrentIndex(1);
        pressEnter(combo);
        key(Qt::Key_Down);
        QCOMPARE(serverColumn(QStringLiteral("SELECT Name FROM dbo.Tbl_GridItem WHERE Code = 1")),
                 QStringList{"b"});

        grid->setCurrentIndex(cell(1, DayDate));
        key(Qt::Key_F2);
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(edit);
        QCOMPARE(edit->actions().size(), 1);
        edit->actions().first()->trigger();
        QCOMPARE(ellipsis.count(), 1);
        key(Qt::Key_Escape);

        grid->setCurrentIndex(cell(1, Qty));
        key(Qt::Key_F2);
        QCOMPARE(QApplication::focusWidget(), grid.get());
        grid->SetReadOnly(true);
        grid->setCurrentIndex(cell(1, Name));
        key(Qt::Key_F2);
        QCOMPARE(QApplication::focusWidget(), grid.get());
    }

    // Rows chosen with the mouse and Shift with the arrows; a press on a title keeps only the current row.
    void multiSelect()
    {
        QSignalSpy cellClicks(grid.get(), &TMyDBGrid::OnCellClick);
        QSignalSpy columnEntered(grid.get(), &TMyDBGrid::OnColEnter);
        QSignalSpy columnLeft(grid.get(), &TMyDBGrid::OnColExit);
        clickCell(2, Name);
        QCOMPARE(cellClicks.count(), 1);
        QCOMPARE(cellClicks.first().at(0).value<TColumn *>(), grid->ColumnOfField(Name));
        QCOMPARE(columnLeft.count(), 1);
        QCOMPARE(columnEntered.count(), 1);
        QVERIFY(grid->SelectedRows().isEmpty()); // without dgMultiSelect there are none

        grid->SetOptions(grid->Options() | dgMultiSelect);
        clickCell(2, Name);
        key(Qt::Key_Down, Qt::ShiftModifier);
        key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(grid->SelectedRows(), (QList<int>{2, 3, 4}));
        key(Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(grid->SelectedRows(), (QList<int>{2, 3}));
        QCOMPARE(ds->recNo(), 4);
        clickCell(6, Name, Qt::ControlModifier);
        QCOMPARE(grid->SelectedRows(), (QList<int>{2, 3, 6}));
        clickTitle(Qty);
        QCOMPARE(grid->SelectedRows(), QList<int>{6});
        QCOMPARE(grid->SelectedField(), QStringLiteral("Qty"));
        QCOMPARE(grid->SelectedIndex(), int(Qty));
        grid->SetSelectedIndex(Name);
        QCOMPARE(grid->currentIndex().column(), int(Name));

        grid->SetOptions(grid->Options() & ~TDBGridOptions(dgMultiSelect));
        QVERIFY(grid->SelectedRows().isEmpty());
    }

    // Typing in a cell, a refused post that keeps the row, Escape, and new rows from Down and Insert.
    void keyboardEditing()
    {
        grid->setCurrentIndex(cell(1, Name));
        key(Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("changed"));
        pressEnter(editor);
        key(Qt::Key_Down);
        QCOMPARE(ds->recNo(), 3);
        QCOMPARE(serverColumn(QStringLiteral("SELECT Name FROM dbo.Tbl_GridItem WHERE Code = 2")),
                 QStringList{"changed"});

        // Qty must not be negative: the row cannot be left and stays in edit.
        grid->setCurrentIndex(cell(2, Qty));
        key(Qt::Key_F2);
        editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("-1"));
        pressEnter(editor);
        key(Qt::Key_Down);
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(ds->recNo(), 3);
        QCOMPARE(grid->currentIndex().row(), 2);
        QCOMPARE(ds->state(), DataSet::State::Edit);
        key(Qt::Key_Escape);
        QCOMPARE(ds->state(), DataSet::State::Browse);
        QCOMPARE(ds->value(QStringLiteral("Qty")).toInt(), 3);

        // Down from the last row starts a new one; leaving it untouched drops it.
        grid->setCurrentIndex(cell(9, Name));
        key(Qt::Key_Down);
        QCOMPARE(ds->state(), DataSet::State::Insert);
        QCOMPARE(ds->recordCount(), 11);
        QCOMPARE(grid->currentIndex().row(), 10);
        key(Qt::Key_Up);
        QCOMPARE(ds->recordCount(), 10);
        QCOMPARE(ds->recNo(), 10);
        key(Qt::Key_Insert);
        QCOMPARE(ds->state(), DataSet::State::Insert);
        QCOMPARE(ds->recNo(), 10);
        key(Qt::Key_Escape);
        QCOMPARE(ds->recordCount(), 10);
        QCOMPARE(serverColumn(QStringLiteral("SELECT count(*) FROM dbo.Tbl_GridItem")), QStringList{"10"});
    }

    // A click on the current cell: keys typed at once open its editor with them, as they do in any other
    // cell; left alone, the click opens the editor once no double click can come, and a double click opens
    // it at once.
    void clickOnTheCurrentCell()
    {
        const auto typed = [&](int row, int field, const QString &text) {
            grid->setCurrentIndex(cell(row, field));
            clickCell(row, field);
            QCOMPARE(grid->currentIndex(), cell(row, field));
            for (QChar c : text)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(editor);
            QCOMPARE(editor->text(), text);
            pressEnter(editor);
            QCOMPARE(ds->value(FieldNames.at(field)).toString(), text);
        };
        typed(1, Name, QStringLiteral("typed"));
        typed(2, Qty, QStringLiteral("47"));
        key(Qt::Key_Escape);

        clickCell(3, Name);
        clickCell(3, Name);
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        key(Qt::Key_Escape);
        grid->setFocus();
        // As the window system sends it: a click, then the second press as a double click.
        const QPoint at = grid->visualRect(cell(4, Name)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        key(Qt::Key_Escape);
    }

    // A grid that only shows rows in a modal window is a picker: a double click on a row, or Enter, takes
    // the window's confirmation, whichever of the two the window answers itself.
    void pickersChooseOnDoubleClickAndEnter_data()
    {
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("action on Enter") << "action" << true << false << true;
        QTest::newRow("default button") << "button" << true << false << true;
        QTest::newRow("own double click") << "doubleClick" << true << false << true;
        QTest::newRow("not modal") << "button" << false << false << false;
        QTest::newRow("editing grid") << "button" << true << true << false;
    }
    void pickersChooseOnDoubleClickAndEnter()
    {
        QFETCH(QString, confirmation);
        QFETCH(bool, modal);
        QFETCH(bool, editing);
        QFETCH(bool, chosen);
        grid.reset();
        for (const bool byKey : {false, true}) {
            // Enter in an editing grid writes the cell; outside a picker the window's own keys answer it.
            if ((editing || !modal) && byKey) continue;
            QDialog picker;
            picker.setModal(modal);
            auto *list = new TMyDBGrid(&picker);
            list->resize(600, 300);
            list->SetDataSource(ds.get());
            list->SetOptions(editing ? TMyDBGrid::DefaultOptions
                                     : TMyDBGrid::DefaultOptions & ~TDBGridOptions(dgEditing));
            int choices = 0;
            const auto choose = [&] { ++choices; };
            if (confirmation == QLatin1String("action")) {
                auto *ok = new QAction(&picker);
                ok->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
                picker.addAction(ok);
                connect(ok, &QAction::triggered, &picker, choose);
            } else if (confirmation == QLatin1String("button")) {
                auto *ok = new QPushButton(QStringLiteral("OK"), &picker);
                ok->move(0, 310);
                ok->setDefault(true);
                connect(ok, &QPushButton::clicked, &picker, choose);
            } else {
                connect(list, &QAbstractItemView::doubleClicked, &picker, choose);
            }
            picker.resize(600, 350);
            picker.show();
            QVERIFY(QTest::qWaitForWindowActive(&picker));
            list->setFocus();
            ds->setRecNo(3);
            const QPoint at = list->visualRect(ds->index(2, Name)).center();
            if (byKey)
                QTest::keyClick(list, Qt::Key_Return);
            else // as the window system sends it: a click, then the second press as a double click
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at),
                    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            QVERIFY2(choices == (chosen ? 1 : 0), byKey ? "Enter" : "double click");
            QCOMPARE(ds->recNo(), 3);
            if (ds->state() != DataSet::State::Browse) ds->cancel();
        }
    }

    // The wheel scrolls the rows and leaves the current record (and a line being typed) alone.
    void wheelScrollsTheView()
    {
        exec(QStringLiteral("INSERT INTO dbo.Tbl_GridItem SELECT g, 'n' || g, g, 0, '1402/02/01', g "
                            "FROM generate_series(11, 80) g"));
        pReOpenDataSet(*ds, {});
        const int lines = QApplication::wheelScrollLines();
        QApplication::setWheelScrollLines(3);
        const auto turn = [this](int delta) {
            const QPointF at = grid->viewport()->rect().center();
            QWheelEvent event(at, grid->viewport()->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &event);
        };
        ds->setRecNo(2);
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
        turn(-120);
        QCOMPARE(ds->recNo(), 2);
        QCOMPARE(grid->currentIndex().row(), 1);
        QVERIFY(grid->verticalScrollBar()->value() > 0);
        turn(120);
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
        QCOMPARE(ds->recNo(), 2);

        // A line being typed stays in edit.
        ds->edit();
        ds->setValue(QStringLiteral("Name"), QStringLiteral("typed"));
        turn(-120);
        QCOMPARE(ds->state(), DataSet::State::Edit);
        QCOMPARE(ds->recNo(), 2);
        ds->cancel();
        QApplication::setWheelScrollLines(lines);
    }

    void columnMove()
    {
        const auto drag = [this](int from, int to) {
            QWidget *viewport = header()->viewport();
            const int y = 3;
            const QPoint start(header()->sectionViewportPosition(from) + header()->sectionSize(from) / 2, y);
            const QPoint end(header()->sectionViewportPosition(to) + header()->sectionSize(to) / 2, y);
            QTest::mousePress(viewport, Qt::LeftButton, {}, start);
            for (const QPoint &p : {start + (end - start) / 2, end}) {
                QMouseEvent move(QEvent::MouseMove, p, viewport->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                                 {});
                QApplication::sendEvent(viewport, &move);
            }
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
        };
        QSignalSpy moved(grid.get(), &TMyDBGrid::OnColumnMoved);
        drag(Qty, Name);
        QCOMPARE(header()->visualIndex(Qty), int(Qty));
        QCOMPARE(moved.count(), 0);

        grid->SetUseSort(true);
        grid->SetColumnMove(true);
        drag(Qty, Name);
        QCOMPARE(moved.count(), 1);
        QVERIFY(header()->visualIndex(Qty) < int(Qty));
        for (int visual = 0; visual < grid->Columns().Count(); ++visual)
            QCOMPARE(grid->Columns()[visual]->Field(), header()->logicalIndex(visual));
        QVERIFY(ds->sort().isEmpty()); // a move is no title click
    }

    // Qt's model checker (installed in init) sees the grid filter, sort, edit and reload the rows.
    void modelStaysConsistent()
    {
        grid->SetUseSort(true);
        grid->SetShowFilterBar(true);
        typeFilter(Name, QStringLiteral("n"));
        clickTitle(Name);
        clickTitle(Name);
        grid->setCurrentIndex(cell(3, Name));
        key(Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("x"));
        pressEnter(editor);
        key(Qt::Key_Up);
        QCOMPARE(ds->state(), DataSet::State::Browse);
        typeFilter(Name, QStringLiteral("x"));
        QCOMPARE(ds->recordCount(), 1);
        pReOpenDataSet(*ds, QStringLiteral("Code"));
        QCOMPARE(ds->recordCount(), 1);
        grid->ClearFilter();
        QCOMPARE(ds->recordCount(), 10);
    }
};

QTEST_MAIN(tst_MyDBGrid)
#include "tst_mydbgrid.moc"
