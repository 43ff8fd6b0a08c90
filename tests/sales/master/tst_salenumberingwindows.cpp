#include "TestDatabase.h"
#include "Unit_DM_Sale.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "master/Unit_Sal_DocumentNo.h"
#include "master/Unit_Sal_DocumentNoList.h"
#include "master/Unit_Sal_SortingProgress.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Manager = 5;
const QString InUse = QStringLiteral("از این روش شماره گذاری در اسناد استفاده شده است.");

// Runs what the test does inside the editor while the list shows it modally.
void pInEditor(TForm_Sal_DocumentNoList &list, const std::function<void(TForm_Sal_DocumentNo &)> &work)
{
    QTimer::singleShot(0, &list, [&list, work] {
        work(*list.Form_Sal_DocumentNo);
        TForm_Sal_DocumentNo *editor = list.Form_Sal_DocumentNo;
        if (!editor->isVisible()) return;
        if (editor->fEditing())
            editor->AclUndo->trigger();
        else
            editor->reject();
    });
}

QString fRows()
{
    return fValue(
        QStringLiteral("SELECT string_agg(concat_ws(',', RefForm, StartFiscalYear, MinNo, MaxNo, Automatic,"
                       " Date, LastDate, Title1, Separator1, Len1, Title2), ' | ' ORDER BY RefForm,"
                       " StartFiscalYear) FROM Sal.Tbl_DocumentNo WHERE Company = 1"));
}
} // namespace

// The numbering list and its editor, and the re-sorting window, as a sales manager uses them.
class tst_SaleNumberingWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (1, 1, '1402', '1402/01/01', '1402/12/29'), (2, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, TemplateNo) "
            "VALUES"
            " (1, 10, '10', 'پیش فاکتور', 3001, 2), (1, 11, '11', 'فاکتور', 3002, 2),"
            " (1, 12, '12', 'حواله', 1121, 0)")));
        pAddUser(Manager, QStringLiteral("مدیر فروش"), Password, {3082, 3083, 3084, 3086, 3087, 31});
        Session.CompanyCode = 1;
        Session.UserCode = Manager;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        pSetRightsLookup([](int userId, int company, int right) {
            return fValue(
                       QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                      "Company = ? AND StateIndex = ?"),
                       {userId, company, right}) == QLatin1String("1");
        });
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("SELECT Main.SP_SwitchRule('Sal.DeleteConfirmed', true);"
                                    "DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM Sal.Tbl_DocumentNo;")));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        ScriptedResponder::clear();
    }

    // A new row through the editor, with the part rules as the user meets them, then its change: the list
    // follows the forms (kind 1121 is not among them) and shows the rows of the current one.
    void newAndEdit()
    {
        TForm_Sal_DocumentNoList list;
        DataSet &forms = DM_Sale().ADO_DefineForm;
        QCOMPARE(forms.recordCount(), 2);
        QVERIFY(forms.locate({QStringLiteral("RecNo")}, {10}));
        QVERIFY(!list.AclEdit->isEnabled());
        pInEditor(list, [](TForm_Sal_DocumentNo &editor) {
            QCOMPARE(editor.windowTitle(), QStringLiteral("شماره گذاري فرم پیش فاکتور"));
            QCOMPARE(editor.ComboBox_FiscalYear->currentText(), QStringLiteral("1403"));
            editor.ComboBox_FiscalYear->setCurrentIndex(0);
            editor.MyEdit_MinNo->setText(QStringLiteral("1000"));
            editor.MyEdit_MaxNo->setText(QStringLiteral("9000"));
            // Unticking automatic unticks the dates' rule.
            editor.CheckBox_Automatic->click();
            QVERIFY(editor.CheckBox_Date->isChecked());
            QVERIFY(!editor.CheckBox_Date->isEnabled());
            editor.CheckBox_Automatic->click();
            QVERIFY(!editor.CheckBox_Date->isChecked());
            QVERIFY(editor.CheckBox_Date->isEnabled());
            editor.CheckBox_Automatic->click();
            editor.RadioButton_LastDate->setChecked(true);
            // The parts: a length only for the title kinds; the empty kind clears its part and the later
            // ones.
            for (int i = 0; i < 5; ++i) {
                editor.ComboBox_Title[i]->setCurrentIndex(i == 0 ? 2 : 3);
                Q_EMIT editor.ComboBox_Title[i]->activated(editor.ComboBox_Title[i]->currentIndex());
                editor.ComboBox_Separator[i]->setCurrentIndex(2);
            }
            QVERIFY(editor.MyEdit_Len[0]->isReadOnly());
            QVERIFY(!editor.MyEdit_Len[1]->isReadOnly());
            editor.MyEdit_Len[1]->setText(QStringLiteral("3"));
            editor.MyEdit_Len[3]->setText(QStringLiteral("2"));
            editor.ComboBox_Title[2]->setCurrentIndex(0);
            Q_EMIT editor.ComboBox_Title[2]->activated(0);
            for (int i = 2; i < 5; ++i) {
                QCOMPARE(editor.ComboBox_Title[i]->currentIndex(), 0);
                QCOMPARE(editor.ComboBox_Separator[i]->currentIndex(), 0);
                QCOMPARE(editor.MyEdit_Len[i]->text(), QString());
            }
            editor.AclOk->trigger();
        });
        list.AclNew->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("اطلاعات ثبت شد.")});
        QCOMPARE(fRows(), QStringLiteral("10,1402/01/01,1000,9000,1,1,1,2,2,0,3"));
        QCOMPARE(list.Form_Sal_DocumentNo->ADO_DocumentNo->recordCount(), 1);
        QVERIFY(list.AclEdit->isEnabled());

        // The other form has no rows.
        QVERIFY(forms.locate({QStringLiteral("RecNo")}, {11}));
        QCOMPARE(list.Form_Sal_DocumentNo->ADO_DocumentNo->recordCount(), 0);
        QVERIFY(!list.AclView->isEnabled());
        QVERIFY(forms.locate({QStringLiteral("RecNo")}, {10}));

        // An edit shows the row as stored; with automatic off the dates' rule goes too.
        pInEditor(list, [](TForm_Sal_DocumentNo &editor) {
            QCOMPARE(editor.MyEdit_MinNo->MainValue(), QStringLiteral("1000"));
            QVERIFY(editor.RadioButton_LastDate->isChecked());
            QVERIFY(editor.GroupBox_Number->isEnabled());
            editor.CheckBox_Automatic->click();
            editor.MyEdit_MaxNo->setText(QStringLiteral("5000"));
            editor.AclOk->trigger();
        });
        list.AclEdit->trigger();
        QCOMPARE(fRows(), QStringLiteral("10,1402/01/01,1000,5000,0,0,1,2,2,0,3"));
    }

    // The editor, which the list opens and the window gallery does not, fits a 1366x768 screen with its
    // title bar; a picture of it is left with the gallery's.
    void editorFits()
    {
        TForm_Sal_DocumentNoList list;
        TForm_Sal_DocumentNo *editor = list.Form_Sal_DocumentNo;
        editor->setAttribute(Qt::WA_DontShowOnScreen);
        editor->show();
        QApplication::processEvents();
        QVERIFY2(editor->width() <= 1366 && editor->height() <= 768 - 32,
                 qPrintable(QStringLiteral("%1x%2").arg(editor->width()).arg(editor->height())));
        const QString folder =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
        QDir().mkpath(folder);
        QVERIFY(editor->grab().save(QDir(folder).filePath(QStringLiteral("TForm_Sal_DocumentNo.png"))));
        editor->hide();
    }

    // What the editor refuses before saving.
    void editorRefuses_data()
    {
        QTest::addColumn<QString>("minNo");
        QTest::addColumn<QString>("maxNo");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("message");
        QTest::newRow("no start") << ""
                                  << "10" << 1 << "شماره شروع را وارد کنید.";
        QTest::newRow("no end") << "5"
                                << "0" << 1 << "شماره پایان را وارد کنید.";
        QTest::newRow("end below the start") << "50"
                                             << "10" << 1 << "شماره پایان نباید کمتر از شماره شروع باشد.";
        QTest::newRow("a year twice") << "5"
                                      << "10" << 0 << "سال مالی تکراری می باشد.";
    }
    void editorRefuses()
    {
        QFETCH(QString, minNo);
        QFETCH(QString, maxNo);
        QFETCH(int, year);
        QFETCH(QString, message);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear,"
                                " MinNo, MaxNo) VALUES (1, 1, 10, '1402/01/01', 1, 100)")));
        TForm_Sal_DocumentNoList list;
        QVERIFY(DM_Sale().ADO_DefineForm.locate({QStringLiteral("RecNo")}, {10}));
        pInEditor(list, [&](TForm_Sal_DocumentNo &editor) {
            editor.ComboBox_FiscalYear->setCurrentIndex(year);
            editor.MyEdit_MinNo->setText(minNo);
            editor.MyEdit_MaxNo->setText(maxNo);
            editor.AclOk->trigger();
            QVERIFY(editor.fEditing());
        });
        list.AclNew->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{message});
        QCOMPARE(fRows(), QStringLiteral("10,1402/01/01,1,100,0,0,0,0,0,0,0"));
    }

    // A row whose period holds a document: the editor locks its range, scopes and parts, but lets the
    // automatic switch and the dates change; what gets past the lock is refused by the server; delete is
    // refused. A row without documents goes.
    void usedRow()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear,"
                                " MinNo, MaxNo) VALUES (1, 1, 10, '1402/01/01', 1, 100),"
                                " (1, 2, 11, '1403/01/01', 1, 100);"
                                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefForm, FiscalYear,"
                                " DocumentNo) VALUES (1, 1, 10, '1403/01/01', 4)")));
        TForm_Sal_DocumentNoList list;
        QVERIFY(DM_Sale().ADO_DefineForm.locate({QStringLiteral("RecNo")}, {10}));
        QVERIFY(list.fErrorChange(false));
        pInEditor(list, [](TForm_Sal_DocumentNo &editor) {
            QVERIFY(!editor.GroupBox_Number->isEnabled());
            QVERIFY(!editor.GroupBox_Parts->isEnabled());
            QVERIFY(editor.CheckBox_Automatic->isEnabled());
            editor.CheckBox_Automatic->click();
            editor.AclOk->trigger();
        });
        list.AclEdit->trigger();
        QCOMPARE(
            fValue(QStringLiteral("SELECT Automatic || ',' || Date FROM Sal.Tbl_DocumentNo WHERE RecNo = 1")),
            QStringLiteral("1,1"));

        ScriptedResponder::clear();
        pInEditor(list, [](TForm_Sal_DocumentNo &editor) {
            editor.MyEdit_MaxNo->setText(QStringLiteral("50"));
            editor.AclOk->trigger();
            QVERIFY(editor.fEditing());
        });
        list.AclEdit->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{InUse});
        QCOMPARE(fValue(QStringLiteral("SELECT MaxNo FROM Sal.Tbl_DocumentNo WHERE RecNo = 1")),
                 QStringLiteral("100"));

        ScriptedResponder::clear();
        list.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{InUse});
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DocumentNo")), QStringLiteral("2"));

        QVERIFY(DM_Sale().ADO_DefineForm.locate({QStringLiteral("RecNo")}, {11}));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        list.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo::text, ',') FROM Sal.Tbl_DocumentNo")),
                 QStringLiteral("1"));
        QVERIFY(!list.AclDelete->isEnabled());
    }

    // Copy to the current fiscal year (1403): a new row with the same settings that the list moves to;
    // not of the year's own row, nor when the year has a row, and then the list moves to that row.
    void copy()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear,"
                                " MinNo, MaxNo, Title1) VALUES (1, 1, 10, '1402/01/01', 7, 70, 4)")));
        TForm_Sal_DocumentNoList list;
        QVERIFY(DM_Sale().ADO_DefineForm.locate({QStringLiteral("RecNo")}, {10}));
        QVERIFY(list.AclCopy->isVisible());
        DataSet *rows = list.Form_Sal_DocumentNo->ADO_DocumentNo;
        list.AclCopy->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().join(u'\n'), QString());
        QCOMPARE(fRows(),
                 QStringLiteral("10,1402/01/01,7,70,0,0,0,4,0,0,0 | 10,1403/01/01,7,70,0,0,0,4,0,0,0"));
        QCOMPARE(rows->asString(QStringLiteral("StartFiscalYear")), QStringLiteral("1403/01/01"));
        list.AclCopy->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("شماره گذاری انتخابی برای سال مالی جاری می باشد.")});
        ScriptedResponder::clear();
        rows->first();
        list.AclCopy->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("برای سال مالی جاری شماره گذاری مشخص شده است.")});
        QCOMPARE(rows->asString(QStringLiteral("StartFiscalYear")), QStringLiteral("1403/01/01"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DocumentNo")), QStringLiteral("2"));
    }

    // The printed list: the numbering rows of the chosen forms, of the current form when at most one is
    // chosen, with the parts' captions.
    void printRows()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear,"
                                " MinNo, MaxNo, Title1, Separator1, Title2, Separator2) VALUES"
                                " (1, 1, 10, '1402/01/01', 1, 9, 2, 2, 5, 1), (1, 2, 11, '1402/01/01', 1, 9,"
                                " 7, 0, 0, 0)")));
        TForm_Sal_DocumentNoList list;
        DataSet &forms = DM_Sale().ADO_DefineForm;
        QVERIFY(forms.locate({QStringLiteral("RecNo")}, {11}));
        auto printed = [&list] {
            QVariantList values;
            const QString sql = list.pConfPrint(values);
            QSqlQuery rows = fOpenQuery(sql, values);
            QStringList shown;
            while (rows.next())
                shown << rows.value(QStringLiteral("FormCode")).toString() + u':' +
                             rows.value(QStringLiteral("Title")).toString();
            return shown.join(u' ');
        };
        QCOMPARE(printed(), QStringLiteral("11:کد فرآيند"));
        list.MyDBGrid_DefineForm->selectionModel()->select(
            QItemSelection(forms.index(0, 0), forms.index(1, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(printed(), QStringLiteral("10:سال مالي 4 رقمي/ريالي-ارزي- 11:کد فرآيند"));
    }

    // The re-sorting window: its refusals before the question, No, a success and a failure, each on the
    // status line; only forms with documents in the current year are offered.
    void sorting()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, "
            "FiscalYear)"
            " VALUES (1, 1, 10, '1403/01/01', 1, 10, 1);"
            "SELECT Main.SP_SwitchRule('Sal.Posting', true);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefForm, FiscalYear, DocumentNo, DocumentDate,"
            " AdvertNo) VALUES (1, 1, 10, '1403/01/01', 5, '1403/02/01', 0), (1, 2, 10, '1403/01/01', 9,"
            " '1403/01/15', 0), (1, 3, 10, '1403/01/01', 3, '1403/03/01', 12),"
            " (1, 4, 11, '1402/01/01', 8, '1402/03/01', 0)")));
        const QString numbers = QStringLiteral(
            "SELECT string_agg(RecNo || ':' || DocumentNo, ' ' ORDER BY RecNo) FROM Sal.Tbl_HeadDocument");
        TForm_Sal_SortingProgress form;
        QCOMPARE(form.DBComboBox_ListForms->count(), 1);
        QCOMPARE(form.MyEdit_StartNo->text(), QStringLiteral("1"));
        QVERIFY(!form.BitBtn1->isEnabled());
        auto run = [&form](const QString &start, const QString &answer = {}) {
            form.MyEdit_StartNo->setText(start);
            if (!answer.isEmpty()) ScriptedResponder::queueAnswer(answer);
            form.ToolButton_Sort->trigger();
            return form.Label_Status->text();
        };
        QCOMPARE(run(QStringLiteral("1")), QStringLiteral("هیچ فرمی انتخاب نشده است"));
        QVERIFY(form.ToolButton_Sort->isEnabled());
        form.DBComboBox_ListForms->setCurrentIndex(0);
        QCOMPARE(run(QString()), QStringLiteral("شماره شروع مشخص نشده است"));
        QCOMPARE(run(QStringLiteral("007")), QStringLiteral("شماره شروع صحیح نمی باشد"));
        QCOMPARE(run(QStringLiteral("3")), QStringLiteral("شماره شروع در اسناد حسابداری  وجود دارد"));
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        QCOMPARE(run(QStringLiteral("1"), QStringLiteral("No")),
                 QStringLiteral("شماره شروع در اسناد حسابداری  وجود دارد"));
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("آيا مايليد تمام شماره اسناد فروش مرتب شود؟")});
        QVERIFY(form.ToolButton_Sort->isEnabled());
        QCOMPARE(fValue(numbers), QStringLiteral("1:5 2:9 3:3 4:8"));

        // Beyond the form's range: refused whole, in red.
        QVERIFY(run(QStringLiteral("10"), QStringLiteral("Yes"))
                    .startsWith(QStringLiteral("عملیات مرتب سازی بدلیل خطا  متوقف شد")));
        QVERIFY(form.Label_Status->styleSheet().contains(QStringLiteral("red")));
        QCOMPARE(fValue(numbers), QStringLiteral("1:5 2:9 3:3 4:8"));

        QCOMPARE(run(QStringLiteral("1"), QStringLiteral("Yes")),
                 QStringLiteral("عملیات مرتب سازی با موفقیت انجام شد"));
        QVERIFY(form.Label_Status->styleSheet().contains(QStringLiteral("green")));
        QCOMPARE(fValue(numbers), QStringLiteral("1:2 2:1 3:3 4:8"));
        QVERIFY(!form.ToolButton_Sort->isEnabled());
        QVERIFY(!form.ToolButton_Exit->isEnabled());
        form.BitBtn1->click();
        QVERIFY(form.ToolButton_Sort->isEnabled());
        QVERIFY(!form.BitBtn1->isEnabled());
        QCOMPARE(form.Label_Status->text(), QStringLiteral("..."));
    }
};

QTEST_MAIN(tst_SaleNumberingWindows)
#include "tst_salenumberingwindows.moc"
