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

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QChartView>
#include <QComboBox>
#include <QListWidget>
#include <QPieSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace UserRoles;

// The time-sheet windows as a new installation's first administrator uses them: the year's settings, a
// cost centre's activities linked, a person staffed on them, and the person's sheet: 60 + 40.01 refused
// with the edits kept on the grid, 33.33 + 33.33 + 33.34 saved.
class tst_TimeSheetWindows : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static QString stored()
    {
        return fValue(
            QStringLiteral("SELECT string_agg(d.RNProject || ':' || trim_scale(d.Cent), ' ' ORDER BY"
                           " d.RNProject) FROM Tbl_Fee_HeadCostProject h JOIN Tbl_Fee_DetailCostProject d ON"
                           " d.RefRecNo = h.RecNo WHERE h.PersonelCode = '1' AND h.BehoofCode = 101"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAccountingModule();
        pRegisterPayrollModule();
        QVERIFY(session.fOpen());
        pPayrollPostingRows();
        pPayrollPostingPayslips();
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    }
    void init() { ScriptedResponder::clear(); }
    void cleanupTestCase() { session.pClose(); }

    void settings()
    {
        TForm_Fee_TimeSheetType form;
        QCOMPARE(form.vYear, 1403);
        form.ComboBox_Project->setCurrentIndex(form.ComboBox_Project->findData(31));
        form.RadioGroup_Input->button(0)->setChecked(true);
        QVERIFY(form.AclOkExecute());
        QCOMPARE(
            fValue(QStringLiteral("SELECT InputCostProject || ':' || RNProject FROM Tbl_Fee_SettingFee")),
            QStringLiteral("0:31"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_SettingFee SET InputCostProject = 1, RNProject = 33")));
    }

    void linksAndStaffing()
    {
        TForm_Fee_CostCenterProject links;
        QVERIFY(links.ADO_CostCenter->locate({QStringLiteral("RecNo")}, {20}));
        links.AclAddItemExecute(true);
        QCOMPARE(links.ADO_Links->recordCount(), 4);
        links.AclAddItemExecute();
        QVERIFY(ScriptedResponder::shownTexts().join(u'\n').contains(QStringLiteral("تکراری")));
        QVERIFY(links.ADO_Links->locate({QStringLiteral("RNProject")}, {33}));
        links.AclDelItemExecute();
        QCOMPARE(links.ADO_Links->recordCount(), 3);

        TForm_Fee_ProjectPersons persons;
        QCOMPARE(persons.fMonth(), 1);
        QCOMPARE(persons.ADO_Links->recordCount(), 3);
        persons.Tree_Projects->setCurrentItem(nullptr);
        QVERIFY(persons.AclEditExecute());
        for (int row = 0; row < 3; ++row) {
            persons.ADO_Links->setRecNo(row + 1);
            QVERIFY(persons.ADO_PersonList->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("1")}));
            persons.AclAddItemExecute();
            QCOMPARE(persons.ADO_Persons->recordCount(), 1);
        }
        QVERIFY(persons.AclOkExecute());
    }

    void sheet()
    {
        TForm_Fee_CostProject form;
        QVERIFY(form.ADO_Persons->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("1")}));
        QCOMPARE(form.Grid_Detail->rowCount(), 3);
        QCOMPARE(form.Grid_Detail->item(2, TForm_Fee_CostProject::ColCent)->text(), QStringLiteral("40"));
        const auto enter = [&form](const QStringList &cents) {
            for (int row = 0; row < cents.size(); ++row)
                form.Grid_Detail->item(row, TForm_Fee_CostProject::ColCent)->setText(cents[row]);
        };
        enter({QStringLiteral("60"), QStringLiteral("40.01"), QStringLiteral("0")});
        QVERIFY(!form.AclOkExecute());
        QVERIFY(ScriptedResponder::shownTexts().join(u'\n').contains(QStringLiteral("100.01")));
        QCOMPARE(form.Grid_Detail->item(1, TForm_Fee_CostProject::ColCent)->text(), QStringLiteral("40.01"));
        QCOMPARE(stored(), QStringLiteral("30:30 31:30 32:40"));
        enter({QStringLiteral("33.33"), QStringLiteral("33.33"), QStringLiteral("33.34")});
        QVERIFY(form.AclOkExecute());
        QCOMPARE(stored(), QStringLiteral("30:33.33 31:33.33 32:33.34"));
        QCOMPARE(form.Grid_Detail->item(0, TForm_Fee_CostProject::ColAmount)->text(),
                 QStringLiteral("333,300"));
    }

    // Browse and edit: the grid opens under F3 only, the choices close meanwhile; the undo drops the
    // edits; save-and-next moves on round the list even after a refusal and edits there; a month whose
    // voucher is issued is not opened for editing.
    void states()
    {
        TForm_Fee_CostProject form;
        QVERIFY(form.ADO_Persons->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("1")}));
        const auto browsing = [&form] {
            return !form.vEditing && form.Grid_Detail->editTriggers() == QAbstractItemView::NoEditTriggers &&
                   form.ComboBox_Month->isEnabled() && !form.BitBtn_Ok->isEnabled();
        };
        QVERIFY(browsing());
        QVERIFY(form.AclEditExecute());
        QVERIFY(form.vEditing && !form.ComboBox_Month->isEnabled() && !form.MyDBGrid_Persons->isEnabled());
        QCOMPARE(form.Grid_Detail->currentColumn(), int(TForm_Fee_CostProject::ColCent));
        form.Grid_Detail->item(0, TForm_Fee_CostProject::ColCent)->setText(QStringLiteral("50"));
        form.AclUndoExecute();
        QVERIFY(browsing());
        QCOMPARE(form.Grid_Detail->item(0, TForm_Fee_CostProject::ColCent)->text(), QStringLiteral("33.33"));

        // A refused save stays editing; the move goes on all the same, round the end of the list.
        QVERIFY(form.AclEditExecute());
        form.Grid_Detail->item(0, TForm_Fee_CostProject::ColCent)->setText(QStringLiteral("50"));
        QVERIFY(!form.AclOkExecute());
        QVERIFY(form.vEditing);
        const int count = form.ADO_Persons->recordCount();
        const int at = form.ADO_Persons->recNo();
        form.AclOkMoveExecute(1);
        QCOMPARE(form.ADO_Persons->recNo(), at % count + 1);
        form.AclUndoExecute();
        form.AclOkMoveExecute(-1);
        QCOMPARE(form.ADO_Persons->recNo(), at);
        QCOMPARE(stored(), QStringLiteral("30:33.33 31:33.33 32:33.34"));
        form.AclUndoExecute();

        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET AdvertNo = 5")));
        ScriptedResponder::clear();
        QVERIFY(!form.AclEditExecute());
        QVERIFY(browsing());
        QVERIFY(ScriptedResponder::shownTexts().join(u'\n').contains(
            QStringLiteral("سند حسابداری صادره شده است")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET AdvertNo = 0")));
    }

    // With the base salary a fixed item the sheet's row is item 0: its list names what it includes, and the
    // pie shows the current item's non-zero percentages by activity.
    void fixedItemsAndChart()
    {
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FixCostProject = 1 WHERE BehoofCode = 101")));
        {
            TForm_Fee_CostProject form;
            QVERIFY(form.ADO_Persons->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("1")}));
            QCOMPARE(form.Grid_Detail->item(0, 0)->text(), QStringLiteral("عوامل ثابت"));
            QVERIFY(form.Panel_FixedItems->isHidden());
            Q_EMIT form.Grid_Detail->cellDoubleClicked(0, 0);
            QVERIFY(!form.Panel_FixedItems->isHidden());
            QCOMPARE(form.List_FixedItems->count(), 1);
            QCOMPARE(form.List_FixedItems->item(0)->text(), QStringLiteral("حقوق پایه = 1,000,001"));

            QVERIFY(form.AclEditExecute());
            form.Grid_Detail->item(0, TForm_Fee_CostProject::ColCent)->setText(QStringLiteral("25"));
            form.Grid_Detail->item(2, TForm_Fee_CostProject::ColCent)->setText(QStringLiteral("75"));
            QChart *chart = form.Chart_Shares->chart();
            QCOMPARE(chart->title(), QStringLiteral("وضعيت تسهيم فعالیت ها از عوامل ثابت"));
            auto *pie = qobject_cast<QPieSeries *>(chart->series().value(0));
            QVERIFY(pie);
            QCOMPARE(pie->count(), 2);
            QCOMPARE(pie->slices().value(1)->value(), 75.0);
        }
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FixCostProject = 0 WHERE BehoofCode = 101")));
    }

    // The links window browses (the links follow the cost centre) until "ويرايش", which holds the cost
    // centre until the undo and is refused for an inactive one; the inactive rows come with their boxes;
    // linking or removing all ends with a summary naming each refusal, and removing all takes every link
    // no one is staffed on. The definition windows open once each.
    void linksWindow()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 22, '109', 'بسته', 0);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
            " (1, 34, 'Y', 'قدیمی', 0);")));
        TForm_Fee_CostCenterProject links;
        QVERIFY(!links.ADO_CostCenter->locate({QStringLiteral("RecNo")}, {22}));
        QVERIFY(links.ADO_CostCenter->locate({QStringLiteral("RecNo")}, {20}));
        links.AclEditExecute();
        QVERIFY(!links.vFollowing && !links.MyDBGrid_CostCenter->isEnabled() &&
                !links.BitBtn_Refresh->isEnabled());
        QVERIFY(links.BitBtn_Undo->isEnabled());
        links.AclUndoExecute();
        QVERIFY(links.vFollowing && links.MyDBGrid_CostCenter->isEnabled() &&
                !links.BitBtn_Undo->isEnabled());

        links.CheckBox_InactiveProjects->setChecked(true);
        QVERIFY(links.ADO_Project->locate({QStringLiteral("RecNo")}, {34}));
        ScriptedResponder::clear();
        links.AclAddItemExecute(true);
        QCOMPARE(links.ADO_Links->recordCount(), 4);
        QString shown;
        for (const ShownDialog &dialog : ScriptedResponder::shown())
            shown += dialog.text + u'\n' + dialog.detail + u'\n';
        QVERIFY2(shown.contains(QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است")),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral(" فعالیت \"Y\" غیر فعال است")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("( کد فعالیت : A )")));

        // Activity Z (33) is linked again above and no one is on it: removing all takes it alone.
        ScriptedResponder::clear();
        links.AclDelItemExecute(true);
        QCOMPARE(links.ADO_Links->recordCount(), 3);
        QVERIFY(!links.ADO_Links->locate({QStringLiteral("RNProject")}, {33}));
        shown.clear();
        for (const ShownDialog &dialog : ScriptedResponder::shown())
            shown += dialog.text + u'\n' + dialog.detail + u'\n';
        QVERIFY2(shown.contains(QStringLiteral("عملیات حذف اطلاعات با خطاهایی همراه بوده است")),
                 qPrintable(shown));
        QCOMPARE(shown.count(QStringLiteral(" با کد پرسنلی 1 در ماه 1 سال 1403 استفاده شده است")), 3);

        links.CheckBox_InactiveCenters->setChecked(true);
        QVERIFY(links.ADO_CostCenter->locate({QStringLiteral("RecNo")}, {22}));
        ScriptedResponder::clear();
        links.AclEditExecute();
        QVERIFY(links.vFollowing);
        QVERIFY(ScriptedResponder::shownTexts().join(u'\n').contains(
            QStringLiteral("مرکز هزینه انتخاب شده غیر فعال است")));

        for (int i = 0; i < 2; ++i)
            links.findChild<QPushButton *>(QStringLiteral("BitBtn_NewCostCenter"))->click();
        int open = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("TForm_Acc_DefineCostCenter") && w->isVisible()) {
                ++open;
                w->close();
            }
        QCOMPARE(open, 1);
    }
};

QTEST_MAIN(tst_TimeSheetWindows)
#include "tst_timesheetwindows.moc"
