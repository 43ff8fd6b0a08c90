#include "FormMessages.h"
#include "MonthFixture.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_Fee_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "month/Unit_Fee_EnterMonthActList.h"
#include "month/Unit_Fee_EnterMonthInfo.h"
#include "month/Unit_Fee_ListBehoofCodeMonthfee.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;
constexpr int Payer = 4; // the work records and the payslips

QString item(const QString &person, const QString &name)
{
    return fValue(
        QStringLiteral("SELECT coalesce(Amount::text, TextValue) FROM Tbl_Fee_MonthInfoItems WHERE "
                       "Company = 1 AND PersonelCode = ? AND Year = 1403 AND Month = 7 AND ItemName = ?"),
        {person, name});
}
} // namespace

// The payroll officer's monthly work record window, run as the officer's own role on the month's fixture:
// the panel built from the type's items, leave kinds and their boxes; a person's month typed, saved and
// shown again; the worked-days range and a closed month told before anything is stored; a group save and
// delete; the per-day dates dialog; the payslip field viewer and the period's month rule.
class tst_MonthInfoWindow : public QObject
{
    Q_OBJECT

    // The window on Mehr 1403 (the fiscal year's seventh month).
    static std::unique_ptr<TForm_Fee_EnterMonthInfo> open()
    {
        auto form = std::make_unique<TForm_Fee_EnterMonthInfo>();
        form->ComboBox_MonthName->setCurrentIndex(6);
        form->pApplyMonth();
        return form;
    }

    static bool go(TForm_Fee_EnterMonthInfo &form, const QString &person)
    {
        if (!form.ADO_PersonelList->locate({QStringLiteral("PersonelCode")}, {person})) return false;
        form.MyDBGrid_ListPersonel->selectionModel()->clearSelection();
        return true;
    }

    static void type(TForm_Fee_EnterMonthInfo &form, const QMap<QString, QString> &values)
    {
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            TMyEdit *box = form.fBox(it.key());
            QVERIFY2(box, qPrintable(it.key()));
            box->setText(it.value());
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearName = QStringLiteral("1403");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/07/15");
        QVERIFY(MonthFixture::fSeed());
        pAddUser(Officer, QStringLiteral("کارگزین"), Password,
                 {690, 13931, 13932, 13933, 13934, 13935, 13937, 13938, 13939});
        pAddUser(Payer, QStringLiteral("حقوق"), Password, {690, 698});
        pSetRightsLookup([](int, int, int) { return true; });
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
        QVERIFY(MonthFixture::fSeed());
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Session.UserCode = Officer;
        // The central data module of a print takes the rights lookup with it.
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::clear();
    }

    // The panel holds a row of boxes per item in force by its kind (none for the derived items), two rows
    // per leave kind, a dates button for the item counted by dates; the list holds the month's persons.
    void panelBuilt()
    {
        const auto form = open();
        QCOMPARE(PayrollPeriod().Month, 7);
        QCOMPARE(PayrollPeriod().YearMonth, QStringLiteral("1403/07"));
        QCOMPARE(form->DayCalendar, 31);
        QCOMPARE(form->ADO_PersonelList->recordCount(), 5);
        for (const char *name : {"MyEdit_P100", "MyEdit_P104", "MyEdit_HP105", "MyEdit_SP105", "MyEdit_DP106",
                                 "MyEdit_HP106", "MyEdit_SP106", "MyEdit_P108", "MyEdit_P109",
                                 "MyEditView_P109", "MyEdit_DV1", "MyEdit_HV1", "MyEdit_SV1"})
            QVERIFY2(form->fBox(QLatin1String(name)), name);
        for (const char *name : {"MyEdit_P122", "MyEdit_P123", "MyEdit_P124", "MyEdit_P105", "MyEdit_P5"})
            QVERIFY2(!form->fBox(QLatin1String(name)), name);
        QVERIFY(form->findChild<QPushButton *>(QStringLiteral("ButtonList_1")));
        QVERIFY(form->fBox(QStringLiteral("MyEdit_P100"))->isReadOnly());
        QCOMPARE(fShownMessages(), QStringList());
    }

    // A month typed for a person is stored as the server keeps it, the days-hours-minutes item as typed,
    // the leave two digits a part; the person leaves the list of those without a record and shows the
    // same values again from the list of those with one.
    void enterAndShow()
    {
        const auto form = open();
        QVERIFY(go(*form, QStringLiteral("101")));
        QVERIFY(form->AclNew->isEnabled());
        form->AclNew->trigger();
        QVERIFY(form->fEditing());
        type(*form, {{QStringLiteral("MyEdit_P100"), QStringLiteral("28")},
                     {QStringLiteral("MyEdit_P104"), QStringLiteral("2")},
                     {QStringLiteral("MyEdit_HP105"), QStringLiteral("10")},
                     {QStringLiteral("MyEdit_SP105"), QStringLiteral("30")},
                     {QStringLiteral("MyEdit_DP106"), QStringLiteral("2")},
                     {QStringLiteral("MyEdit_HP106"), QStringLiteral("3")},
                     {QStringLiteral("MyEdit_SP106"), QStringLiteral("15")},
                     {QStringLiteral("MyEdit_DV1"), QStringLiteral("1")},
                     {QStringLiteral("MyEdit_HV1"), QStringLiteral("2")},
                     {QStringLiteral("MyEdit_SV1"), QStringLiteral("30")}});
        form->vDates[108] = QStringList{QStringLiteral("1403/07/05"), QStringLiteral("1403/07/09")};
        form->AclOk->trigger();
        QVERIFY2(!form->fEditing(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(item(QStringLiteral("101"), QStringLiteral("P106")), QStringLiteral("2:3:15"));
        QCOMPARE(item(QStringLiteral("101"), QStringLiteral("V1")), QStringLiteral("01 : 02 : 30"));
        QCOMPARE(item(QStringLiteral("101"), QStringLiteral("P108")), QStringLiteral("2"));
        QCOMPARE(item(QStringLiteral("101"), QStringLiteral("SP105")), QStringLiteral("30"));
        QVERIFY(!form->ADO_PersonelList->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("101")}));
        form->rbEdit->click();
        QVERIFY(go(*form, QStringLiteral("101")));
        form->AclSearchExecute();
        QCOMPARE(form->fBox(QStringLiteral("MyEdit_DP106"))->text(), QStringLiteral("2"));
        QCOMPARE(form->fBox(QStringLiteral("MyEdit_HP106"))->text(), QStringLiteral("3"));
        QCOMPARE(form->fBox(QStringLiteral("MyEdit_SP106"))->text(), QStringLiteral("15"));
        QCOMPARE(form->fBox(QStringLiteral("MyEdit_SV1"))->text(), QStringLiteral("30"));
        QCOMPARE(form->vDates.value(108).size(), 2);
        QVERIFY(!form->AclNew->isEnabled());
        QVERIFY(form->AclEdit->isEnabled());
        // Stored again unchanged, the record reads the same.
        form->AclEdit->trigger();
        form->AclOk->trigger();
        QVERIFY(!form->fEditing());
        QCOMPARE(item(QStringLiteral("101"), QStringLiteral("P106")), QStringLiteral("2:3:15"));
        QCOMPARE(item(QStringLiteral("101"), QStringLiteral("V1")), QStringLiteral("01 : 02 : 30"));
        QVERIFY(form->Label_Closed->isHidden());
        // A payslip of the month, which the officer may not read, greys edit and delete, and both say why.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode,"
                                " ISFee) VALUES (1, '101', 1403, 7, 0, 1)")));
        form->AclSearchExecute();
        const bool editable = form->AclEdit->isEnabled() || form->AclDelete->isEnabled();
        const QString hint = form->AclEdit->toolTip(), shown = form->Label_Closed->text();
        const bool hidden = form->Label_Closed->isHidden();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthFee WHERE PersonelCode = '101'")));
        QVERIFY(!editable);
        QVERIFY2(hint.startsWith(QStringLiteral("برای این ماه فیش حقوقی محاسبه شده است")), qPrintable(hint));
        QCOMPARE(shown, hint);
        QVERIFY(!hidden);
        // The officer, who may not read pay, learns only of the own company's months.
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.Fun_Fee_MonthInfoClosed(2, '101', 1403, 7, false)"))
                     .isEmpty());
    }

    // A record changed elsewhere while the window edits it (a time-card file gives other worked days): the
    // save is refused naming who and when, and the other change stays; read again, the panel shows what is
    // stored and its save goes through.
    void changedWhileEdited()
    {
        QVERIFY(fRun(QStringLiteral(
            "SELECT dbo.SP_Fee_SaveMonthInfo(1, '104', 1403, 7, 1, 1, '{\"P100\": 30}', '{}')")));
        const auto form = open();
        form->rbEdit->click();
        QVERIFY(go(*form, QStringLiteral("104")));
        form->AclSearchExecute();
        form->AclEdit->trigger();
        QVERIFY(form->fEditing());
        type(*form, {{QStringLiteral("MyEdit_P109"), QStringLiteral("5000")}});
        QVERIFY(fRun(
            QStringLiteral("SELECT dbo.SP_Fee_SaveMonthInfo(1, '104', 1403, 7, 1, 1, '{\"P100\": 25}', '{}',"
                           " Main.Fun_RecordVersion('fee.monthinfo', 1, ARRAY['104', '1403', '7']))")));
        pAnswerChangedElsewhere(true);
        form->AclOk->trigger();
        const QStringList shown = fShownMessages();
        QVERIFY2(!shown.isEmpty() &&
                     shown.first().startsWith(QStringLiteral("اطلاعات پس از خواندن توسط کاربر")),
                 qPrintable(shown.join(u'|')));
        QCOMPARE(item(QStringLiteral("104"), QStringLiteral("P100")), QStringLiteral("25"));
        QCOMPARE(item(QStringLiteral("104"), QStringLiteral("P109")), QString());
        QVERIFY(!form->fEditing());
        QCOMPARE(form->fBox(QStringLiteral("MyEdit_P100"))->text(), QStringLiteral("25"));
        form->AclEdit->trigger();
        type(*form, {{QStringLiteral("MyEdit_P109"), QStringLiteral("5000")}});
        ScriptedResponder::clear();
        form->AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(item(QStringLiteral("104"), QStringLiteral("P100")) + u':' +
                     item(QStringLiteral("104"), QStringLiteral("P109")),
                 QStringLiteral("25:5000"));
    }

    // A month of a type without a work calendar is refused, saying where the calendar is made.
    void calendarMissing()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_DefineWorkCalendar")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        const auto form = open();
        const QString shown = fShownMessages().join(u'|');
        QVERIFY2(
            shown.contains(QStringLiteral(" در سال جاری جدول تقویم کاری تعریف نشده است !\nجدول تقويم کاري در"
                                          " «تعريف انواع استخدامي» با «جدول تقويم کاري» نوع استخدامی")),
            qPrintable(shown));
    }

    // Minutes past 59 are refused before the server is asked, naming the item.
    void minutesRefused()
    {
        const auto form = open();
        QVERIFY(go(*form, QStringLiteral("104")));
        form->AclNew->trigger();
        type(*form, {{QStringLiteral("MyEdit_P100"), QStringLiteral("30")},
                     {QStringLiteral("MyEdit_HP105"), QStringLiteral("2")},
                     {QStringLiteral("MyEdit_SP105"), QStringLiteral("75")}});
        form->AclOk->trigger();
        QVERIFY(form->fEditing());
        QVERIFY2(fShownMessages().join(u'|').contains(QStringLiteral("اضافه کار نامعتبر مي باشد.")),
                 qPrintable(fShownMessages().join(u'|')));
    }

    // The worked days' range is told before the server is asked: a start on the 10th allows 1 to 22.
    void workedRange_data()
    {
        QTest::addColumn<QString>("execute");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("maximum");
        QTest::newRow("whole month") << QStringLiteral("1400/01/01") << QString() << 31;
        QTest::newRow("start on the 10th") << QStringLiteral("1403/07/10") << QString() << 22;
        QTest::newRow("end on the 1st") << QStringLiteral("1400/01/01") << QStringLiteral("1403/07/01") << 0;
        QTest::newRow("end on the 20th")
            << QStringLiteral("1403/07/05") << QStringLiteral("1403/07/20") << 15;
    }
    void workedRange()
    {
        QFETCH(QString, execute);
        QFETCH(QString, end);
        QFETCH(int, maximum);
        const TWorkedRange range = fWorkedRange(31, QStringLiteral("1403/07"), execute, end);
        QCOMPARE(range.minimum, 1);
        QCOMPARE(range.maximum, maximum);
    }

    void rangeRefused()
    {
        const auto form = open();
        QVERIFY(go(*form, QStringLiteral("102")));
        form->AclNew->trigger();
        type(*form, {{QStringLiteral("MyEdit_P100"), QStringLiteral("23")}});
        form->AclOk->trigger();
        QVERIFY(form->fEditing());
        QVERIFY2(
            fShownMessages().join(u'|').contains(QStringLiteral("بازه روزهای کارکرد 1 تا 22 روز می باشد.")),
            qPrintable(fShownMessages().join(u'|')));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_MonthInfo")), QStringLiteral("0"));
    }

    // Three persons saved at once get the same values; one whose month has a payslip is reported, not
    // stored. A group delete removes the others and reports each.
    void groupSaveAndDelete()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, "
                           "ISFee) VALUES (1, '105', 1403, 7, 0, 1)")));
        const auto form = open();
        QVERIFY(go(*form, QStringLiteral("101")));
        form->AclNew->trigger();
        type(*form, {{QStringLiteral("MyEdit_P100"), QStringLiteral("30")},
                     {QStringLiteral("MyEdit_P109"), QStringLiteral("2500000")}});
        QItemSelectionModel *selection = form->MyDBGrid_ListPersonel->selectionModel();
        for (int row : {0, 3, 4}) // 101, 104, 105
            selection->select(form->MyDBGrid_ListPersonel->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(form->fSelectedRows(), (QList<int>{1, 4, 5}));
        form->AclOk->trigger();
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(PersonelCode || '=' || Amount, ',' ORDER BY PersonelCode) "
                     "FROM Tbl_Fee_MonthInfoItems WHERE ItemName = 'P109'")),
                 QStringLiteral("101=2500000,104=2500000"));
        QVERIFY2(fShownMessages().join(u'|').contains(
                     QStringLiteral("اطلاعات ماهانه نام5 خانواده5 قابل ویرایش نمیباشد .")),
                 qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        ScriptedResponder::clear();
        form->rbEdit->click();
        QCOMPARE(form->ADO_PersonelList->recordCount(), 2);
        // The report exported holds a column per item, an hours-and-minutes one as minutes : hours.
        form->pReadReport();
        QCOMPARE(form->ADO_DetailInfo->recordCount(), 2);
        QCOMPARE(form->ADO_DetailInfo->value(QStringLiteral("P109")).toString(), QStringLiteral("2500000"));
        QCOMPARE(form->ADO_DetailInfo->value(QStringLiteral("P105")).toString(), QStringLiteral("0 : 0"));
        QCOMPARE(form->ADO_DetailInfo->value(QStringLiteral("V1")).toString(),
                 QStringLiteral("00 : 00 : 00"));
        QVERIFY(form->MyDBGrid_DetailInfo);
        // A group save of the entered list keeps every person's own leave.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthInfoItems SET TextValue = '01 : 00 : 00' WHERE "
                                    "PersonelCode = '101' AND ItemName = 'V1'")));
        form->MyDBGrid_ListPersonel->selectAll();
        form->AclEdit->trigger();
        type(*form, {{QStringLiteral("MyEdit_DV1"), QStringLiteral("3")},
                     {QStringLiteral("MyEdit_P109"), QStringLiteral("100")}});
        form->AclOk->trigger();
        QCOMPARE(item(QStringLiteral("101"), QStringLiteral("V1")), QStringLiteral("01 : 00 : 00"));
        QCOMPARE(item(QStringLiteral("104"), QStringLiteral("V1")), QStringLiteral("00 : 00 : 00"));
        QCOMPARE(item(QStringLiteral("104"), QStringLiteral("P109")), QStringLiteral("100"));
        form->MyDBGrid_ListPersonel->selectAll();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclDelete->setEnabled(true);
        form->AclDelete->trigger();
        QCOMPARE(form->ADO_PersonelList->recordCount(), 0);
        QVERIFY(
            fShownMessages().join(u'|').contains(QStringLiteral("اطلاعات ماهانه نام4 خانواده4 حذف شد .")));
    }

    // The print reads the month's records afresh: a person entered after the window opened is printed with
    // the worked days stored, and only the persons with a record of the month; its columns are the items
    // with a value this month (the worked days, not the bonus no one has).
    void printed()
    {
        const auto form = open();
        QVERIFY(form->AclPrinting->isEnabled());
        QVERIFY(go(*form, QStringLiteral("101")));
        form->AclNew->trigger();
        type(*form, {{QStringLiteral("MyEdit_P100"), QStringLiteral("27")}});
        form->AclOk->trigger();
        QVERIFY2(!form->fEditing(), qPrintable(fShownMessages().join(u'|')));
        form->rbEdit->click();
        pRegisterPayrollModule();
        TDM_Main dm;
        pRegisterPrintHooks();
        pSetRightsLookup([](int, int, int) { return true; });
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("month.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form->AclPrinting->trigger();
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown :
             {QStringLiteral("گزارش کارکرد ماهانه"), QStringLiteral("خانواده1"), QStringLiteral("27")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        QVERIFY(!text.contains(fFoldedText(QStringLiteral("خانواده2"))));
        for (const QString &shown :
             {QStringLiteral("کارکرد ماهانه پرسنل در مهر ماه"), QStringLiteral("کارکرد)روز(")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        QVERIFY2(!text.contains(fFoldedText(QStringLiteral("پاداش"))), qPrintable(text));
    }

    // The dates dialog takes a day of the month, refuses an invalid day and a date twice, and leaves the
    // list as it was closed with.
    void datesDialog()
    {
        TForm_Fee_EnterMonthActList dialog(QStringLiteral("شب کاری"), QStringLiteral("1403/07"),
                                           {QStringLiteral("1403/07/09")});
        QCOMPARE(dialog.windowTitle(), QStringLiteral(" ورود ریز اطلاعات شب کاری"));
        dialog.AclNew->trigger();
        QCOMPARE(dialog.MyEdit_FixDate->text(), QStringLiteral("1403/07/"));
        dialog.MyEdit_Date->setText(QStringLiteral("5"));
        dialog.AclOk->trigger();
        QCOMPARE(dialog.fDates(), (QStringList{QStringLiteral("1403/07/05"), QStringLiteral("1403/07/09")}));
        dialog.AclNew->trigger();
        dialog.MyEdit_Date->setText(QStringLiteral("31"));
        dialog.AclOk->trigger();
        QVERIFY(fShownMessages().join(u'|').contains(QStringLiteral("تاریخ نامعتبر مي باشد.")));
        dialog.MyEdit_Date->setText(QStringLiteral("09"));
        dialog.AclOk->trigger();
        QVERIFY(fShownMessages().join(u'|').contains(QStringLiteral("این تاریخ قبلاً وارد شده است")));
        dialog.AclUndo->trigger();
        dialog.MyDBGrid_ActList->setCurrentRow(0);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        dialog.AclDelete->trigger();
        QCOMPARE(dialog.fDates(), QStringList{QStringLiteral("1403/07/09")});
    }

    // The viewer lists the company's payslip rows of the person's month (a supplementary one too, not
    // another company's) with their items as columns, and finds a column by its title. It is the payslip
    // windows' viewer: opened from the work records by a user without the payslip right, it shows the
    // items and no payslip.
    void fieldViewer()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, "
                                    "OrderCode, ISFee) VALUES (1, '101', "
                                    "1403, 7, 0, 1), (1, '101', 1403, 7, 7, 1), (2, '101', 1403, 7, 0, 1);"
                                    "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, "
                                    "OrderCode, ItemName, Amount) "
                                    "VALUES (1, '101', 1403, 7, 0, 'P100', 30)")));
        {
            TForm_Fee_ListBehoofCodeMonthfee officers;
            officers.Execute(QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("1"),
                             QStringLiteral("1403"), QStringLiteral("7"));
            officers.ShowModal();
            QCOMPARE(officers.ADO_Report->rowCount(), 0);
            QVERIFY(officers.ADO_Behoof->recordCount() > 0);
        }
        QCOMPARE(fConnectAs(1, Payer, Password), QString());
        TForm_Fee_ListBehoofCodeMonthfee viewer;
        viewer.Execute(QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("1"),
                       QStringLiteral("1403"), QStringLiteral("7"));
        viewer.ShowModal();
        QCOMPARE(viewer.ADO_Report->rowCount(), 2);
        QVERIFY(viewer.ADO_Behoof->recordCount() > 0);
        // The search box takes English letters.
        pActivateKeyboardLayout(LayoutPersian);
        QFocusEvent entered(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(viewer.Edit_Search, &entered);
        QCOMPARE(fActiveKeyboardLayout(), LayoutEnglish);
        viewer.Edit_Search->setText(QStringLiteral("  P100 "));
        QVERIFY(viewer.fFindColumn());
        viewer.Edit_Search->clear();
        QVERIFY(!viewer.fFindColumn());
        // The columns are headed by their captions, the stored name in the hint; either finds the column.
        QStringList headers;
        for (int c = 0; c < viewer.ADO_Report->columnCount(); ++c)
            headers << viewer.ADO_Report->headerData(c, Qt::Horizontal).toString();
        const qsizetype days = headers.indexOf(QStringLiteral("روز کارکرد"));
        QVERIFY2(days >= 0, qPrintable(headers.join(u'|')));
        QCOMPARE(viewer.ADO_Report->headerData(int(days), Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("P100"));
        QVERIFY(headers.contains(QStringLiteral("کد پرسنلی")) &&
                headers.contains(QStringLiteral("خالص پرداختی")));
        QVERIFY(!headers.contains(QStringLiteral("personelcode")));
        viewer.Edit_Search->setText(QStringLiteral("خالص پرداختی"));
        QVERIFY(viewer.fFindColumn());
    }

    // A month choice writes the period by one rule: the month without its leading zero.
    void periodRule()
    {
        pSetPayrollMonth(QStringLiteral("1403/01"), QStringLiteral("فروردین"));
        QCOMPARE(PayrollPeriod().Month, 1);
        QCOMPARE(PayrollPeriod().Year, 1403);
        QCOMPARE(PayrollPeriod().YearMonth, QStringLiteral("1403/01"));
        pSetPayrollMonth(QStringLiteral("1403-02"), QStringLiteral("x"));
        QCOMPARE(PayrollPeriod().YearMonth, QStringLiteral("1403/01"));
        QCOMPARE(fEmployeeDateMode(3).caption, QStringLiteral("  بازخرید سنوات "));
        QVERIFY(fEmployeeDateMode(9).formClass.isEmpty());
        TForm_Fee_EmployeeDate hub;
        QVERIFY(!hub.FormShowActiv(9));
    }
};

QTEST_MAIN(tst_MonthInfoWindow)
#include "tst_monthinfowindow.moc"
