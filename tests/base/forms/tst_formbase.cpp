#include "TestDatabase.h"
#include "controls/MyEdit.h"
#include "controls/MyFixKeyboard.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/FormBase.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The model of a list-and-edit form: units of measure, a code and a title each.
class TForm_Example_Unit : public TFormBase
{
public:
    TMyEdit *MyEdit_Code = new TMyEdit;
    TMyEdit *MyEdit_Name = new TMyEdit;
    QTableView *Grid_Units = new QTableView;
    DataSet Units;
    // The in-use check the test gives the form; none by default.
    std::function<bool()> inUse;

    using TFormBase::pSetRight;
    using TFormBase::vInUseBlocksEdit;

    TForm_Example_Unit()
    {
        setWindowTitle(QStringLiteral("تعريف واحد"));
        vKeyTable = QStringLiteral("Tbl_Example_Unit");
        vKeyFields = {QStringLiteral("RecNo")};
        Units.setSql(QStringLiteral("SELECT * FROM dbo.Tbl_Example_Unit WHERE Company = ? ORDER BY Code"),
                     {Session.CompanyCode});
        Units.open();
        Grid_Units->setModel(&Units);
        auto *toolBar = new QToolBar;
        toolBar->addActions(
            {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
        auto *fields = new QFormLayout;
        fields->addRow(QStringLiteral("کد :"), vFields.bindText(MyEdit_Code, QStringLiteral("Code")));
        fields->addRow(QStringLiteral("عنوان :"), vFields.bindText(MyEdit_Name, QStringLiteral("Name")));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(toolBar);
        layout->addLayout(fields);
        layout->addWidget(Grid_Units);
        addEditControls(vFields.fControls());
        addBrowseControls({Grid_Units});
        (new TMyFixKeyboard(this))->UseEnter = true;
        setDataSet(&Units);
    }

protected:
    bool fErrorInsert() override
    {
        if (MyEdit_Code->text().trimmed().isEmpty()) {
            pMsgEnter(QStringLiteral("کد"));
            fSetFocus(MyEdit_Code);
            return true;
        }
        if (fRepeatCode()) {
            pMsgDuplicate(QStringLiteral("کد"));
            fSetFocus(MyEdit_Code);
            return true;
        }
        return false;
    }
    bool fRepeatCode()
    {
        return !fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM dbo.Tbl_Example_Unit WHERE Company = ? AND Code = ? "
                           "AND RecNo <> ?"),
            {Session.CompanyCode, MyEdit_Code->text(),
             vNew ? 0 : Units.value(QStringLiteral("RecNo")).toInt()});
    }
    bool fInUse() override { return inUse && inUse(); }
};

void exec(const QString &sql)
{
    if (!fExecSQL(sql)) QFAIL(qPrintable(sql + u": " + fLastSqlError()));
}

QStringList stored()
{
    QStringList rows;
    QSqlQuery q = fOpenQuery(QStringLiteral(
        "SELECT Code || ':' || Name FROM dbo.Tbl_Example_Unit WHERE Company = 1 ORDER BY Code"));
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

const QStringList Initial{"01:متر", "02:کيلو", "03:عدد"};
// Enabled state of New, Edit, Delete, Ok, Undo, First, Back, Next, Last.
using Enabled = QList<bool>;
const Enabled EditMode{false, false, false, true, true, false, false, false, false};

Enabled enabled(const TFormBase &form)
{
    Enabled states;
    for (QAction *a : {form.AclNew, form.AclEdit, form.AclDelete, form.AclOk, form.AclUndo, form.AclFirst,
                       form.AclBack, form.AclNext, form.AclLast})
        states << a->isEnabled();
    return states;
}

QStringList texts(const QList<ShownDialog> &shown)
{
    QStringList result;
    for (const ShownDialog &d : shown)
        result << d.text;
    return result;
}
} // namespace

class tst_FormBase : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm_Example_Unit> form;

    void type(TMyEdit *edit, const QString &text)
    {
        edit->clear();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        exec(QStringLiteral(
            "CREATE TABLE dbo.Tbl_Example_Unit (RecNo integer NOT NULL, Company integer NOT NULL, "
            "Code varchar(10) NOT NULL, Name varchar(20), PRIMARY KEY (Company, RecNo), "
            "UNIQUE (Company, Code), UNIQUE (Company, Name) DEFERRABLE INITIALLY DEFERRED)"));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.Tbl_Example_Unit"));
        exec(QStringLiteral(
            "INSERT INTO dbo.Tbl_Example_Unit VALUES (11, 1, '01', 'متر'), (12, 1, '02', 'کيلو'), "
            "(13, 1, '03', 'عدد'), (14, 2, '01', 'other company')"));
        ScriptedResponder::start();
        form = std::make_unique<TForm_Example_Unit>();
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void cleanup()
    {
        form.reset();
        ScriptedResponder::stop();
        pSetRightsLookup({});
    }

    // Triggers the action of a verb; a delete is answered Yes.
    void run(TFormBase::Verb verb)
    {
        using V = TFormBase::Verb;
        if (verb == V::Delete) ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        (verb == V::New      ? form->AclNew
         : verb == V::Edit   ? form->AclEdit
         : verb == V::Delete ? form->AclDelete
                             : form->AclOk)
            ->trigger();
    }

    void actionsAreNamed()
    {
        for (const char *name : {"AclNew", "AclEdit", "AclDelete", "AclOk", "AclUndo", "AclExit", "AclFirst",
                                 "AclBack", "AclNext", "AclLast", "AclPrinting"})
            QVERIFY2(form->findChild<QAction *>(QLatin1String(name)), name);
        QCOMPARE(form->AclOk->shortcut(), QKeySequence(Qt::Key_F2));
    }

    void browsing()
    {
        QCOMPARE(form->MyEdit_Code->text(), QStringLiteral("01"));
        QCOMPARE(form->MyEdit_Name->text(), QStringLiteral("متر"));
        QVERIFY(form->MyEdit_Code->isReadOnly());
        QVERIFY(form->Grid_Units->isEnabled());
        QCOMPARE(enabled(*form), (Enabled{true, true, true, false, false, false, false, true, true}));
    }

    void navigation()
    {
        form->AclNext->trigger();
        QCOMPARE(form->MyEdit_Code->text(), QStringLiteral("02"));
        QCOMPARE(enabled(*form), (Enabled{true, true, true, false, false, true, true, true, true}));
        form->AclLast->trigger();
        QCOMPARE(form->MyEdit_Name->text(), QStringLiteral("عدد"));
        QCOMPARE(enabled(*form), (Enabled{true, true, true, false, false, true, true, false, false}));
        form->AclBack->trigger();
        QCOMPARE(form->MyEdit_Code->text(), QStringLiteral("02"));
        form->AclFirst->trigger();
        QCOMPARE(form->MyEdit_Code->text(), QStringLiteral("01"));
        QCOMPARE(enabled(*form), (Enabled{true, true, true, false, false, false, false, true, true}));
    }

    void emptyList()
    {
        exec(QStringLiteral("DELETE FROM dbo.Tbl_Example_Unit"));
        form = std::make_unique<TForm_Example_Unit>();
        QVERIFY(form->MyEdit_Code->text().isEmpty());
        QCOMPARE(enabled(*form), (Enabled{true, false, false, false, false, false, false, false, false}));
    }

    void newRecord()
    {
        form->AclNew->trigger();
        QCOMPARE(enabled(*form), EditMode);
        QVERIFY(form->MyEdit_Code->text().isEmpty());
        QVERIFY(!form->MyEdit_Code->isReadOnly());
        QVERIFY(!form->Grid_Units->isEnabled());
        type(form->MyEdit_Code, QStringLiteral("04"));
        type(form->MyEdit_Name, QStringLiteral("ليتر"));
        form->AclOk->trigger();

        QCOMPARE(stored(), Initial + QStringList{"04:ليتر"});
        QVERIFY(
            fSqlValue(QStringLiteral("SELECT RecNo FROM dbo.Tbl_Example_Unit WHERE Code = '04'")).toInt() >
            0);
        QCOMPARE(form->Units.recordCount(), 4);
        QCOMPARE(form->MyEdit_Code->text(), QStringLiteral("04"));
        QVERIFY(form->MyEdit_Code->isReadOnly());
        QCOMPARE(texts(ScriptedResponder::shown()), QStringList{"اطلاعات ثبت شد."});
    }

    void changeRecord()
    {
        form->AclNext->trigger();
        form->AclEdit->trigger();
        QCOMPARE(enabled(*form), EditMode);
        type(form->MyEdit_Name, QStringLiteral("گرم"));
        form->AclOk->trigger();
        QCOMPARE(stored(), (QStringList{"01:متر", "02:گرم", "03:عدد"}));
        QCOMPARE(form->Units.recNo(), 2);
        QCOMPARE(texts(ScriptedResponder::shown()), QStringList{"اطلاعات بروز رسانی شد"});
        QVERIFY(!form->fEditing());
    }

    // A refused check or a failed save leaves the form editing with what was typed, and nothing written.
    void refusedSave_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString tooLong(21, u'ب');
        QTest::newRow("new, no code") << true << ""
                                      << "ليتر"
                                      << "لطفا کد را وارد کنيد.";
        QTest::newRow("new, code taken") << true << "02"
                                         << "ليتر"
                                         << "کد تکراري مي باشد";
        QTest::newRow("change, code taken") << false << "03"
                                            << "متر"
                                            << "کد تکراري مي باشد";
        QTest::newRow("new, refused by the server")
            << true << "04" << tooLong << "خطا در اجرای دستورات پایگاه داده به وجود آمده است.";
        QTest::newRow("change, refused by the server")
            << false << "01" << tooLong << "خطا در اجرای دستورات پایگاه داده به وجود آمده است.";
        // A name another row holds, refused by the unique index: told as the name already held.
        QTest::newRow("new, refused at commit") << true << "04"
                                                << "عدد"
                                                << "\"عدد\" تکراري مي باشد";
        QTest::newRow("change, refused at commit") << false << "01"
                                                   << "عدد"
                                                   << "\"عدد\" تکراري مي باشد";
    }
    void refusedSave()
    {
        QFETCH(bool, isNew);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        (isNew ? form->AclNew : form->AclEdit)->trigger();
        type(form->MyEdit_Code, code);
        type(form->MyEdit_Name, name);
        form->AclOk->trigger();

        // (A transaction the server ended at commit is reported by the rollback too.)
        QCOMPARE(texts(ScriptedResponder::shown()).last(), message);
        QVERIFY(form->fEditing());
        QCOMPARE(form->MyEdit_Name->text(), name);
        QCOMPARE(stored(), Initial);
        // The rows in memory are those of the server.
        QCOMPARE(form->Units.recordCount(), 3);
        QCOMPARE(form->Units.asString(QStringLiteral("Name")), QStringLiteral("متر"));

        // Corrected, the same form saves.
        ScriptedResponder::clear();
        type(form->MyEdit_Code, QStringLiteral("09"));
        type(form->MyEdit_Name, QStringLiteral("بسته"));
        form->AclOk->trigger();
        QVERIFY(!form->fEditing());
        QCOMPARE(stored().size(), isNew ? 4 : 3);
        QVERIFY(stored().contains(QStringLiteral("09:بسته")));
    }

    void undo()
    {
        form->AclEdit->trigger();
        type(form->MyEdit_Name, QStringLiteral("سانتيمتر"));
        form->AclUndo->trigger();
        QCOMPARE(form->MyEdit_Name->text(), QStringLiteral("متر"));
        QVERIFY(!form->fEditing());
        QCOMPARE(stored(), Initial);

        form->AclNew->trigger();
        form->AclUndo->trigger();
        QCOMPARE(form->MyEdit_Code->text(), QStringLiteral("01"));
        QCOMPARE(form->Units.recordCount(), 3);
    }

    void deleteRecord_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("No") << "No" << Initial << QStringList{"آيا اطلاعات حذف شود؟"};
        QTest::newRow("Yes") << "Yes" << QStringList{"01:متر", "03:عدد"}
                             << QStringList{"آيا اطلاعات حذف شود؟", "اطلاعات حذف شد."};
    }
    void deleteRecord()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, left);
        QFETCH(QStringList, messages);
        form->AclNext->trigger();
        ScriptedResponder::queueAnswer(answer);
        form->AclDelete->trigger();
        QCOMPARE(stored(), left);
        QCOMPARE(texts(ScriptedResponder::shown()), messages);
        QCOMPARE(form->Units.recordCount(), left.size());
        QCOMPARE(form->MyEdit_Code->text(), form->Units.asString(QStringLiteral("Code")));
    }

    void deleteRefusedByTheServer()
    {
        exec(
            QStringLiteral("CREATE TABLE dbo.Tbl_Example_Use (RecNo integer PRIMARY KEY, Company integer, "
                           "RNUnit integer, FOREIGN KEY (Company, RNUnit) REFERENCES dbo.Tbl_Example_Unit)"));
        exec(QStringLiteral("INSERT INTO dbo.Tbl_Example_Use VALUES (1, 1, 11)"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclDelete->trigger();
        exec(QStringLiteral("DROP TABLE dbo.Tbl_Example_Use"));
        QCOMPARE(stored(), Initial);
        QCOMPARE(form->Units.recordCount(), 3);
        QCOMPARE(form->MyEdit_Code->text(), QStringLiteral("01"));
        QCOMPARE(ScriptedResponder::shown().size(), 2);
        QCOMPARE(ScriptedResponder::shown()[1].kind, QStringLiteral("MyDialog"));
    }

    // Leaving an edit asks first: Cancel stays, No leaves without saving, Yes saves and leaves only when
    // the save went through. Browsing, the form closes without a question.
    void leaving_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QStringList>("rows");
        const QStringList saved = Initial + QStringList{"04:ليتر"};
        QTest::newRow("browsing") << false << ""
                                  << "" << true << Initial;
        QTest::newRow("Cancel") << true << "04"
                                << "Cancel" << false << Initial;
        QTest::newRow("No") << true << "04"
                            << "No" << true << Initial;
        QTest::newRow("Yes") << true << "04"
                             << "Yes" << true << saved;
        QTest::newRow("Yes, save refused") << true << ""
                                           << "Yes" << false << Initial;
    }
    void leaving()
    {
        QFETCH(bool, editing);
        QFETCH(QString, code);
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(QStringList, rows);
        for (int way = 0; way < 3; ++way) { // the Esc key, the window's close button, the dialog's reject()
            init();
            if (editing) {
                form->AclNew->trigger();
                type(form->MyEdit_Code, code);
                type(form->MyEdit_Name, QStringLiteral("ليتر"));
            }
            ScriptedResponder::queueAnswer(answer);
            if (way == 0)
                QTest::keyClick(form->MyEdit_Name, Qt::Key_Escape);
            else if (way == 1)
                form->close();
            else
                form->reject();
            QCOMPARE(form->isVisible(), !closed);
            QCOMPARE(stored(), rows);
            QCOMPARE(ScriptedResponder::shown().isEmpty(), !editing);
            cleanup();
        }
    }

    // The form's keys reach its actions from inside a text box, which has its own use for some of them.
    void keysInTextBoxes()
    {
        QTest::keyClick(form->Grid_Units, Qt::Key_F3);
        QVERIFY(form->fEditing());
        form->MyEdit_Name->setFocus();
        QTest::keyClick(form->MyEdit_Name, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!form->fEditing());

        QTest::keyClick(form->Grid_Units, Qt::Key_Insert, Qt::ControlModifier);
        QVERIFY(form->fEditing());
        QCOMPARE(form->focusWidget(), form->MyEdit_Code);
        type(form->MyEdit_Code, QStringLiteral("05"));
        QTest::keyClick(form->MyEdit_Code, Qt::Key_Return);
        QCOMPARE(form->focusWidget(), form->MyEdit_Name);
        QTest::keyClick(form->MyEdit_Name, Qt::Key_F2);
        QVERIFY(!form->fEditing());
        QVERIFY(stored().contains(QStringLiteral("05:")));
    }

    // A verb whose right the user lacks is refused with the standard message and changes nothing; with
    // the right it goes through.
    void rightRefused_data()
    {
        QTest::addColumn<TFormBase::Verb>("verb");
        QTest::addColumn<QString>("word");
        QTest::newRow("new") << TFormBase::Verb::New << "ايجاد";
        QTest::newRow("edit") << TFormBase::Verb::Edit << "ويرايش";
        QTest::newRow("delete") << TFormBase::Verb::Delete << "حذف";
        QTest::newRow("save") << TFormBase::Verb::Save << "ذخیره";
    }
    void rightRefused()
    {
        QFETCH(TFormBase::Verb, verb);
        QFETCH(QString, word);
        bool granted = false;
        pSetRightsLookup([&granted](int, int, int right) { return right != 70 || granted; });
        form->pSetRight(verb, 70);
        const bool saving = verb == TFormBase::Verb::Save;
        if (saving) {
            form->AclEdit->trigger();
            type(form->MyEdit_Name, QStringLiteral("گرم"));
        }
        run(verb);
        QCOMPARE(texts(ScriptedResponder::shown()),
                 QStringList{QStringLiteral("کاربر اجازه ") + word + QStringLiteral(" اطلاعات را ندارد.")});
        QCOMPARE(form->fEditing(), saving);
        QCOMPARE(stored(), Initial);

        granted = true;
        ScriptedResponder::clear();
        run(verb);
        QVERIFY(!texts(ScriptedResponder::shown()).join(u'|').contains(QStringLiteral("اجازه")));
        QCOMPARE(stored() != Initial, verb == TFormBase::Verb::Delete || saving);
    }

    // A row used elsewhere is never deleted, and not changed either where the form says so.
    void inUseRefused_data()
    {
        QTest::addColumn<TFormBase::Verb>("verb");
        QTest::addColumn<bool>("blocksEdit");
        QTest::addColumn<bool>("refused");
        QTest::newRow("delete") << TFormBase::Verb::Delete << false << true;
        QTest::newRow("edit, allowed") << TFormBase::Verb::Edit << false << false;
        QTest::newRow("edit, blocked") << TFormBase::Verb::Edit << true << true;
    }
    void inUseRefused()
    {
        QFETCH(TFormBase::Verb, verb);
        QFETCH(bool, blocksEdit);
        QFETCH(bool, refused);
        const QString used = QStringLiteral("از واحد انتخابی استفاده شده است.");
        form->inUse = [used] {
            pMsgError(used);
            return true;
        };
        form->vInUseBlocksEdit = blocksEdit;
        run(verb);
        QCOMPARE(texts(ScriptedResponder::shown()), refused ? QStringList{used} : QStringList{});
        QCOMPARE(form->fEditing(), !refused);
        QCOMPARE(stored(), Initial);
    }

    // A save the server refuses is told as an error and never as saved; the form keeps editing.
    void failedSaveNotReported_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QStringList>("meanwhile");
        const QStringList refuse{
            QStringLiteral("CREATE OR REPLACE FUNCTION dbo.example_refuse() RETURNS trigger LANGUAGE plpgsql "
                           "AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"),
            QStringLiteral(
                "CREATE TRIGGER refuse BEFORE INSERT OR UPDATE ON dbo.Tbl_Example_Unit FOR EACH ROW "
                "EXECUTE FUNCTION dbo.example_refuse()")};
        QTest::newRow("new, refused by a trigger") << true << refuse;
        QTest::newRow("change, refused by a trigger") << false << refuse;
        QTest::newRow("change of a row deleted meanwhile")
            << false << QStringList{QStringLiteral("DELETE FROM dbo.Tbl_Example_Unit WHERE RecNo = 11")};
    }
    void failedSaveNotReported()
    {
        QFETCH(bool, isNew);
        QFETCH(QStringList, meanwhile);
        (isNew ? form->AclNew : form->AclEdit)->trigger();
        type(form->MyEdit_Code, QStringLiteral("07"));
        type(form->MyEdit_Name, QStringLiteral("گرم"));
        for (const QString &sql : meanwhile)
            exec(sql);
        form->AclOk->trigger();
        exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse ON dbo.Tbl_Example_Unit"));
        QVERIFY(form->fEditing());
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QVERIFY(!shown.isEmpty());
        for (const ShownDialog &d : shown)
            QVERIFY2(d.kind != QLatin1String("Balloon"), qPrintable(d.text));
        QVERIFY(!stored().contains(QStringLiteral("07:گرم")));
    }

    // After a save the list is read again (rows others added meanwhile appear) and shows the saved row.
    void savedRowLocated_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("recNo");
        QTest::newRow("new") << true << "05" << 5;
        QTest::newRow("change") << false << "03" << 4;
    }
    void savedRowLocated()
    {
        QFETCH(bool, isNew);
        QFETCH(QString, code);
        QFETCH(int, recNo);
        form->AclLast->trigger();
        (isNew ? form->AclNew : form->AclEdit)->trigger();
        if (isNew) type(form->MyEdit_Code, code);
        type(form->MyEdit_Name, QStringLiteral("ليتر"));
        exec(QStringLiteral("INSERT INTO dbo.Tbl_Example_Unit VALUES (90, 1, '00', 'بسته')"));
        form->AclOk->trigger();
        QCOMPARE(form->Units.recordCount(), isNew ? 5 : 4);
        QCOMPARE(form->Units.recNo(), recNo);
        QCOMPARE(form->MyEdit_Code->text(), code);
        QCOMPARE(form->MyEdit_Name->text(), QStringLiteral("ليتر"));
        QCOMPARE(form->focusWidget(), form->Grid_Units);
    }

    // Each kind of bound control: filled from the row, read back as stored, dirty once changed and
    // clean again once posted; a cleared form shows the reset values.
    void fieldBinder_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << "T" << QVariant(QStringLiteral("نو")) << QVariant(QStringLiteral("نو"));
        QTest::newRow("number, empty is 0") << "N" << QVariant(QString()) << QVariant(0);
        QTest::newRow("switch") << "S" << QVariant(false) << QVariant(0);
        QTest::newRow("list: position plus offset") << "L" << QVariant(0) << QVariant(1);
        QTest::newRow("lookup: the entry's key") << "K" << QVariant(0) << QVariant(11);
    }
    // A window opened narrower than its toolbar widens to show every action.
    void toolBarShownWhole()
    {
        TForm_Example_Unit form;
        form.resize(200, 300);
        form.show();
        QApplication::processEvents();
        const QToolBar *bar = form.findChild<QToolBar *>();
        QVERIFY(form.width() > 200);
        QVERIFY2(bar->width() >= bar->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(bar->width()).arg(bar->sizeHint().width())));
    }

    // An amount shows without its column's padded fraction and is not taken for a change.
    void fieldBinderAmount()
    {
        QLineEdit amount, rate;
        FieldBinder binder;
        binder.bindText(&amount, QStringLiteral("A"));
        binder.bindText(&rate, QStringLiteral("R"));
        DataSet row;
        row.setSql(
            QStringLiteral("SELECT 25000000.0000::numeric(19,4) AS A, 1.25000000::numeric(19,8) AS R"));
        row.open();
        binder.pFill(row);
        QCOMPARE((QStringList{amount.text(), rate.text()}), (QStringList{"25000000", "1.25"}));
        QVERIFY(!binder.fDirty(row));
    }

    // A date box with nothing typed holds no date (not its separators), so a null date stays null.
    void fieldBinderMaskedDate()
    {
        QLineEdit date;
        date.setInputMask(QStringLiteral("9999/99/99"));
        FieldBinder binder;
        binder.bindText(&date, QStringLiteral("D"));
        DataSet row;
        row.setSql(QStringLiteral("SELECT NULL::varchar AS D"));
        row.open();
        binder.pFill(row);
        QCOMPARE(binder.fValue(QStringLiteral("D")), QVariant(QString()));
        QVERIFY(!binder.fDirty(row));
        date.setText(QStringLiteral("1405/01/01"));
        QCOMPARE(binder.fValue(QStringLiteral("D")).toString(), QStringLiteral("1405/01/01"));
    }

    void fieldBinder()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, typed);
        QFETCH(QVariant, value);
        QLineEdit text, number;
        QCheckBox check;
        QComboBox list, lookup;
        list.addItems({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        lookup.addItem(QStringLiteral("a"), 11);
        lookup.addItem(QStringLiteral("b"), 22);
        FieldBinder binder;
        binder.bindText(&text, QStringLiteral("T"));
        binder.bindNumber(&number, QStringLiteral("N"), QStringLiteral("4"));
        binder.bindSwitch(&check, QStringLiteral("S"));
        binder.bindList(&list, QStringLiteral("L"), 1, 0);
        binder.bindLookup(&lookup, QStringLiteral("K"));
        DataSet row;
        row.setSql(QStringLiteral("SELECT 'متن'::varchar AS T, 7 AS N, 1 AS S, 3 AS L, 22 AS K"));
        row.open();

        binder.pFill(row);
        QCOMPARE((QStringList{text.text(), number.text(), lookup.currentText()}),
                 (QStringList{"متن", "7", "b"}));
        QVERIFY(check.isChecked());
        QCOMPARE(list.currentIndex(), 2);
        QVERIFY(!binder.fDirty(row));

        QWidget *control = binder.fControl(column.toLower());
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setText(typed.toString());
        else if (auto *box = qobject_cast<QCheckBox *>(control))
            box->setChecked(typed.toBool());
        else
            static_cast<QComboBox *>(control)->setCurrentIndex(typed.toInt());
        QVERIFY(binder.fDirty(row));
        QCOMPARE(binder.fValue(column).toString(), value.toString());
        binder.pPost(row);
        row.post();
        QCOMPARE(row.value(column).toString(), value.toString());
        QVERIFY(!binder.fDirty(row));

        binder.pClear();
        QCOMPARE((QStringList{text.text(), number.text()}), (QStringList{"", "4"}));
        QVERIFY(!check.isChecked());
        QCOMPARE(list.currentIndex(), 0);
        QCOMPARE(binder.fValue(QStringLiteral("K")), QVariant(-1));
    }
};

QTEST_MAIN(tst_FormBase)
#include "tst_formbase.moc"
