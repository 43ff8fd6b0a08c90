#include "TestDatabase.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Localize.h"
#include "data/Unit_Sql.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {
bool run(const QString &sql)
{
    if (fExecSQL(sql)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// A form as built, in Persian, with one component of each kind the catalogue below names.
struct TestForm
{
    QWidget form;
    QLabel *label = new QLabel(QStringLiteral("نام"), &form);
    QGroupBox *group = new QGroupBox(QStringLiteral("گروه"), &form);
    QCheckBox *all = new QCheckBox(QStringLiteral("همه"), &form);
    QCheckBox *untranslated = new QCheckBox(QStringLiteral("بدون متن"), &form);
    QCheckBox *emptyText = new QCheckBox(QStringLiteral("متن خالی"), &form);
    QCheckBox *hidden = new QCheckBox(QStringLiteral("پنهان"), &form);
    QPushButton *ok = new QPushButton(QStringLiteral("تاييد"), &form);
    QTabWidget *tabs = new QTabWidget(&form);
    QWidget *page = new QWidget;
    QAction *menuItem = new QAction(QStringLiteral("منو"), &form);
    QLineEdit *code = new QLineEdit(&form);
    QTableWidget *grid = new QTableWidget(0, 3, &form);
    QComboBox *combo = new QComboBox(&form);
    QListWidget *list = new QListWidget(&form);
    QGroupBox *radios = new QGroupBox(QStringLiteral("نوع"), &form);

    explicit TestForm(const QString &name = QStringLiteral("Form_Test"))
    {
        form.setObjectName(name);
        form.setLayoutDirection(Qt::RightToLeft);
        form.setWindowTitle(QStringLiteral("آزمون"));
        label->setObjectName(QStringLiteral("Label_Name"));
        group->setObjectName(QStringLiteral("GroupBox_Main"));
        all->setObjectName(QStringLiteral("CheckBox_All"));
        untranslated->setObjectName(QStringLiteral("CheckBox_NoText"));
        untranslated->setToolTip(QStringLiteral("راهنما"));
        emptyText->setObjectName(QStringLiteral("CheckBox_Empty"));
        hidden->setObjectName(QStringLiteral("CheckBox_Hidden"));
        ok->setObjectName(QStringLiteral("BitBtn_Ok"));
        page->setObjectName(QStringLiteral("TabSheet_One"));
        tabs->addTab(page, QStringLiteral("اول"));
        menuItem->setObjectName(QStringLiteral("Menu_Item"));
        code->setObjectName(QStringLiteral("MyEdit_Code"));
        code->setText(QStringLiteral("123"));
        grid->setObjectName(QStringLiteral("MyDBGrid_List"));
        grid->setHorizontalHeaderLabels({QStringLiteral("الف"), QStringLiteral("ب"), QStringLiteral("ج")});
        combo->setObjectName(QStringLiteral("ComboBox_Kind"));
        for (int i = 1; i <= 3; ++i)
            combo->addItem(QStringLiteral("گزینه %1").arg(i), i);
        list->setObjectName(QStringLiteral("CheckListBox_Items"));
        list->addItems({QStringLiteral("یک"), QStringLiteral("دو"), QStringLiteral("سه")});
        radios->setObjectName(QStringLiteral("RadioGroup_Kind"));
        for (const char *text : {"r1", "r2", "r3"})
            (new QRadioButton(QString::fromLatin1(text), radios))->setObjectName(QString::fromLatin1(text));
        form.show();
    }

    QString header(int column) const { return grid->model()->headerData(column, Qt::Horizontal).toString(); }
    QStringList comboItems() const
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i) + u'=' + combo->itemData(i).toString();
        return items;
    }
    QStringList listItems() const
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    QStringList radioTexts() const
    {
        QStringList texts;
        for (const QRadioButton *b : radios->findChildren<QRadioButton *>())
            texts << (b->isVisible() ? b->text() : QStringLiteral("-"));
        return texts;
    }
};

// The last statement the main connection sent, as the server saw it.
QString mainPid;

QString lastStatementOfMain()
{
    QSqlQuery q(QSqlDatabase::database(Connection::Tunnel, false));
    q.exec(QStringLiteral("SELECT query FROM pg_stat_activity WHERE pid = ") + mainPid);
    return q.next() ? q.value(0).toString() : QString();
}

const QString Marker = QStringLiteral("SELECT 'marker'");
} // namespace

class tst_Localize : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        mainPid = fSqlValue(QStringLiteral("SELECT pg_backend_pid()"));
        // Form 1 in language 2. Row 1 names a component the form does not have; it must not stop the rest.
        // The shipped form catalogue makes way for the test's forms.
        QVERIFY(run(QStringLiteral(
            "DELETE FROM Tbl_Main_FormSystems;"
            "INSERT INTO Tbl_Main_FormSystems (Id, Code, Name) VALUES (1, '1', 'Form_Test'), (2, '2', "
            "'Frame_Test');"
            "INSERT INTO Tbl_Main_FormComponent (RowID, RefRecNo, ComponentType, ComponentName, "
            "ComponentVisible) "
            "VALUES (1, 1, 8, 'CheckBox_Gone', 1), (2, 1, 1, 'Form_Test', 0), (3, 1, 2, 'Label_Name', 1), "
            "(4, 1, 4, 'GroupBox_Main', 1), (5, 1, 8, 'CheckBox_All', 1), (6, 1, 8, 'CheckBox_NoText', 1), "
            "(7, 1, 8, 'CheckBox_Hidden', 0), (8, 1, 11, 'BitBtn_Ok', 1), (9, 1, 12, 'TabSheet_One', 1), "
            "(10, 1, 5, 'Menu_Item', 1), (11, 1, 14, 'MyEdit_Code', 1), (12, 1, 3, 'MyDBGrid_List', 1), "
            "(13, 1, 18, 'ComboBox_Kind', 0), (14, 1, 15, 'CheckListBox_Items', 1), "
            "(15, 1, 16, 'RadioGroup_Kind', 1), (16, 1, 8, 'CheckBox_Empty', 1), (17, 1, 99, 'BitBtn_Ok', "
            "1), "
            "(21, 2, 2, 'Label_Name', 1), (22, 2, 8, 'CheckBox_Hidden', 0), (23, 2, 1, 'Frame_Test', 1), "
            "(24, 2, 3, 'MyDBGrid_List', 1), (25, 2, 11, 'BitBtn_Ok', 1);"
            "INSERT INTO Tbl_Main_ComponentCaption (languageType, RefRecNo, CaptionName) VALUES "
            "(2, 1, 'Gone'), (2, 2, 'Test'), (2, 3, 'Name'), (2, 4, 'Main group'), (2, 5, 'All'), "
            "(2, 7, 'Hidden'), (2, 8, 'OK'), (2, 9, 'First'), (2, 10, 'Item'), (2, 11, 'Code'), "
            "(2, 15, 'Kind'), (2, 16, ''), (2, 17, 'Unknown kind'), (3, 5, 'Tout'), "
            "(2, 21, 'Name'), (2, 22, 'Hidden'), (2, 23, 'Frame'), (2, 25, 'OK');"
            "INSERT INTO Tbl_Main_ComponentHint (languageType, RefRecNo, HintComponent) VALUES "
            "(2, 3, 'name hint'), (2, 8, 'ok hint'), (2, 11, 'code hint'), (2, 25, 'ok hint');"
            "INSERT INTO Tbl_Main_ComponentItemCaption (languageType, RefRecNo, ComponentItem, CaptionName, "
            "ItemVisible) VALUES (2, 12, 0, 'Code', 1), (2, 12, 1, 'Hidden column', 0), (2, 12, 2, NULL, 1), "
            "(2, 12, 7, 'Beyond', 1), (2, 13, 2, NULL, 1), (2, 13, 1, 'Two', 0), (2, 13, 0, 'One', 1), "
            "(2, 14, 0, 'One', 1), (2, 14, 1, 'Two', 0), (2, 14, 2, 'Three', 1), "
            "(2, 15, 0, 'First', 1), (2, 15, 1, NULL, 0), (2, 15, 2, NULL, 1), "
            "(2, 24, 0, 'Code', 1), (2, 24, 1, 'Shown in a frame', 0);"
            "INSERT INTO Tbl_Main_FixedPhrasesAndMessages (RowID, MessagesName, MessagesTitle) VALUES "
            "(1, 'متن', 'Text'), (2, 'فقط فارسی', ''), (3, 'بی عنوان', NULL)")));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        pClearLocalizeCache();
        Session.UiLanguageNo = 2;
    }

    void builtInLanguageReadsNothing()
    {
        Session.UiLanguageNo = 0;
        TestForm t;
        QVERIFY(run(Marker));
        pLocalizeForm(&t.form);
        pLocalizeFrame(&t.form);
        QCOMPARE(lastStatementOfMain(), Marker);
        QCOMPARE(t.form.windowTitle(), QStringLiteral("آزمون"));
        QCOMPARE(t.all->text(), QStringLiteral("همه"));
    }

    void formTranslated()
    {
        TestForm t;
        pLocalizeForm(&t.form);
        QCOMPARE(t.form.windowTitle(), QStringLiteral("Test")); // even though not "visible"
        QCOMPARE(t.label->text(), QStringLiteral(":Name"));
        QCOMPARE(t.label->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(t.label->toolTip(), QStringLiteral("name hint"));
        QCOMPARE(t.group->title(), QStringLiteral("Main group"));
        QCOMPARE(t.all->text(), QStringLiteral("All"));
        QCOMPARE(t.ok->text(), QStringLiteral("OK"));
        QCOMPARE(t.ok->toolTip(), QStringLiteral("ok hint"));
        QCOMPARE(t.tabs->tabText(0), QStringLiteral("First"));
        QCOMPARE(t.menuItem->text(), QStringLiteral("Item"));
        QCOMPARE(t.code->text(), QStringLiteral("123"));
        QCOMPARE(t.code->toolTip(), QStringLiteral("code hint"));
        QVERIFY(t.hidden->isHidden());
        QVERIFY(!t.all->isHidden());
    }

    // A component catalogued without a text for the language keeps its built-in caption and hint.
    void missingTextKeepsTheBuiltInOne()
    {
        TestForm t;
        pLocalizeForm(&t.form);
        QCOMPARE(t.untranslated->text(), QStringLiteral("بدون متن"));
        QCOMPARE(t.untranslated->toolTip(), QStringLiteral("راهنما"));
        QCOMPARE(t.emptyText->text(), QStringLiteral("متن خالی"));
        QCOMPARE(t.group->toolTip(), QString());
    }

    void gridColumns()
    {
        TestForm t;
        pLocalizeForm(&t.form);
        QCOMPARE(t.header(0), QStringLiteral("Code"));
        QVERIFY(t.grid->isColumnHidden(1));
        QVERIFY(!t.grid->isHidden());
        QCOMPARE(t.header(2), QStringLiteral("ج"));
        QVERIFY(!t.grid->isColumnHidden(2));
    }

    // Lists are rebuilt from the visible item rows in item order, whatever the component's own visibility;
    // an item without a caption keeps its built-in text (and its data).
    void listItems()
    {
        TestForm t;
        pLocalizeForm(&t.form);
        QCOMPARE(t.comboItems(), (QStringList{QStringLiteral("One=1"), QStringLiteral("گزینه 3=3")}));
        QVERIFY(!t.combo->isHidden());
        QCOMPARE(t.listItems(), (QStringList{QStringLiteral("One"), QStringLiteral("Three")}));
        QCOMPARE(t.radios->title(), QStringLiteral("Kind"));
        QCOMPARE(t.radioTexts(),
                 (QStringList{QStringLiteral("First"), QStringLiteral("r3"), QStringLiteral("-")}));
    }

    void formNotInTheCatalogue()
    {
        TestForm t(QStringLiteral("Form_Other"));
        pLocalizeForm(&t.form);
        QCOMPARE(t.form.windowTitle(), QStringLiteral("آزمون"));
        QCOMPARE(t.all->text(), QStringLiteral("همه"));
        // Found under another name when the caller gives it.
        pLocalizeForm(&t.form, QStringLiteral("Form_Test"));
        QCOMPARE(t.all->text(), QStringLiteral("All"));
    }

    void languageChosenByTheSession()
    {
        TestForm t;
        Session.UiLanguageNo = 3;
        pLocalizeForm(&t.form);
        QCOMPARE(t.all->text(), QStringLiteral("Tout"));
        QCOMPARE(t.ok->text(), QStringLiteral("تاييد"));
    }

    // The texts of a form are read once and kept while the catalogue stands (only its stamp is read
    // again); a text edited by any program shows in the forms opened afterwards.
    void editedTextShowsWithoutRestart_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("hidden");
        const QString caption = QStringLiteral("UPDATE Tbl_Main_ComponentCaption SET CaptionName = '%1' "
                                               "WHERE languageType = 2 AND RefRecNo = 5");
        QTest::newRow("caption changed")
            << caption.arg("Everything") << caption.arg("All") << "Everything" << false;
        QTest::newRow("caption removed")
            << "DELETE FROM Tbl_Main_ComponentCaption WHERE languageType = 2 AND RefRecNo = 5"
            << "INSERT INTO Tbl_Main_ComponentCaption VALUES (2, 5, 'All')"
            << "همه" << false;
        const QString visible =
            QStringLiteral("UPDATE Tbl_Main_FormComponent SET ComponentVisible = %1 WHERE RowID = 6");
        QTest::newRow("component hidden") << visible.arg(0) << visible.arg(1) << "All" << true;
    }
    void editedTextShowsWithoutRestart()
    {
        QFETCH(QString, edit);
        QFETCH(QString, undo);
        QFETCH(QString, caption);
        QFETCH(bool, hidden);
        TestForm first;
        pLocalizeForm(&first.form);
        QVERIFY(run(Marker));
        TestForm second;
        pLocalizeForm(&second.form);
        QVERIFY(lastStatementOfMain().contains(QLatin1String("Tbl_TextCatalogueStamp"), Qt::CaseInsensitive));
        QCOMPARE(second.all->text(), QStringLiteral("All"));

        // Edited by another program.
        QSqlQuery other(QSqlDatabase::database(Connection::Tunnel));
        QVERIFY(other.exec(edit));
        TestForm third;
        pLocalizeForm(&third.form);
        QVERIFY(other.exec(undo));
        QCOMPARE(third.all->text(), caption);
        QCOMPARE(third.untranslated->isHidden(), hidden);
        TestForm fourth;
        pLocalizeForm(&fourth.form);
        QCOMPARE(fourth.all->text(), QStringLiteral("All"));
    }

    // A menu frame gets captions only: the colon after a label's text, no hints, nothing hidden.
    void frameCaptionsOnly()
    {
        TestForm t(QStringLiteral("Frame_Test"));
        pLocalizeFrame(&t.form);
        QCOMPARE(t.label->text(), QStringLiteral("Name:"));
        QCOMPARE(t.label->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(t.ok->text(), QStringLiteral("OK"));
        QCOMPARE(t.ok->toolTip(), QString());
        QCOMPARE(t.hidden->text(), QStringLiteral("Hidden"));
        QVERIFY(!t.hidden->isHidden());
        QCOMPARE(t.form.windowTitle(), QStringLiteral("آزمون"));
        QCOMPARE(t.header(0), QStringLiteral("Code"));
        QCOMPARE(t.header(1), QStringLiteral("Shown in a frame"));
        QVERIFY(!t.grid->isColumnHidden(1));
    }

    void messageText_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("rowId");
        QTest::addColumn<QString>("text");
        QTest::newRow("no language yet") << -1 << 1 << "";
        QTest::newRow("built-in") << 0 << 1 << "متن";
        QTest::newRow("translated") << 2 << 1 << "Text";
        QTest::newRow("empty title falls back") << 2 << 2 << "فقط فارسی";
        QTest::newRow("null title falls back") << 2 << 3 << "بی عنوان";
        QTest::newRow("no such row") << 2 << 99 << "";
    }
    void messageText()
    {
        QFETCH(int, language);
        QFETCH(int, rowId);
        QFETCH(QString, text);
        Session.UiLanguageNo = language;
        QCOMPARE(fMessageText(rowId), text);
    }

    void messageTextNeverShowsAFailure()
    {
        QVERIFY(run(QStringLiteral("ALTER TABLE Tbl_Main_FixedPhrasesAndMessages RENAME TO Tbl_Away")));
        QCOMPARE(fMessageText(1), QString());
        QVERIFY(run(QStringLiteral("ALTER TABLE Tbl_Away RENAME TO Tbl_Main_FixedPhrasesAndMessages")));
    }
};

QTEST_MAIN(tst_Localize)
#include "tst_localize.moc"
