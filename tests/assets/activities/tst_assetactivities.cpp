#include "AdministratorSession.h"
#include "AssetTestRegister.h"
#include "AssetTestRows.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "activities/Unit_Ass_CapacityEstimation.h"
#include "activities/Unit_Ass_CostCenterProject.h"
#include "activities/Unit_Ass_NotAbsorb.h"
#include "activities/Unit_Ass_TimeSheet.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_DocumentSave.h"
#include "forms/ScriptedResponder.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Strong1!pass");

QString fLines(int asset)
{
    return fValue(
        QStringLiteral("SELECT string_agg(RefCostCenter || '/' || RefProject || '=' || Value::bigint, ' ' "
                       "ORDER BY RefCostCenter, RefProject) FROM Tbl_Ass_TimeSheet WHERE RefAsset = ? AND "
                       "Year = 1403 AND Month = 1"),
        {asset});
}

QString fSave(int user, int asset, const QString &lines)
{
    // the asset's time sheets with their version as read now
    return fAssAs(1, user,
                  QStringLiteral("SELECT dbo.SP_Ass_SaveTimeSheet(?, 1403, 1, ?::jsonb, "
                                 "Main.Fun_RecordVersion('ass.timesheet', 1, ARRAY[?::text]))"),
                  {asset, lines, asset});
}
} // namespace

// Spreading depreciation over activities: the links of cost centres and activities, the assets' capacity
// estimates, the unabsorbed-cost activity and the monthly time sheet, through their windows as the first
// administrator and through the server as users' roles (rights, another company, a posted month).
class tst_AssetActivities : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    AssTestRegister reg;
    int asset = 0, second = 0;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(reg.fOpen(session));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple) VALUES (1, 90, "
                           "'قطعه تولیدی')")));
        asset = reg.fEstablishment(QStringLiteral("دستگاه ۱"));
        second = reg.fEstablishment(QStringLiteral("دستگاه ۲"));
        QVERIFY(asset > 0 && second > asset);
        fOpenQuery(
            QStringLiteral("SELECT dbo.SP_Ass_CalculationDepreciation('1403/01/01', '1403/01/31', 1, '', "
                           "NULL::integer[])"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_CalcAsset WHERE IndexKind = 11")),
                 QStringLiteral("2"));
        pAddUser(5, QStringLiteral("بی حق"), Password);
        pAddUser(6, QStringLiteral("کاربر"), Password, {3640, 3642, 3643, 3645, 3647, 3648});
        pAddUser(7, QStringLiteral("شرکت دیگر"), Password, {3640, 3642, 3643, 3645, 3647, 3648}, 2);
    }

    void init() { ScriptedResponder::clear(); }
    void cleanupTestCase() { session.pClose(); }

    // The links window: an activity moved to the chosen list is saved, no longer offered, and removing it
    // deletes the link.
    void links()
    {
        TForm_Ass_CostCenterProject form;
        QVERIFY(form.ADO_CostCenter.locate({QStringLiteral("RecNo")}, {74}));
        QCOMPARE(form.Grid_Available->rowCount(), 3);
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        form.Grid_Available->setCurrentCell(1, 0);
        form.AclAddItem->trigger();
        form.Grid_Available->setCurrentCell(0, 0);
        form.AclAddItem->trigger();
        QCOMPARE(form.fChosen().size(), 2);
        QCOMPARE(form.Grid_Available->rowCount(), 1);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RefProject::text, ',' ORDER BY RefProject) FROM "
                                       "Tbl_Ass_CostCenterProject WHERE RefCostCenter = 74")),
                 QStringLiteral("75,77"));
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(form.Grid_Available->rowCount(), 1);
        QCOMPARE(form.Grid_Available->item(0, 0)->text(), QStringLiteral("78"));
        form.AclEdit->trigger();
        form.Grid_Chosen->setCurrentCell(0, 0);
        form.AclDelItem->trigger();
        form.AclOk->trigger();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RefProject::text, ',') FROM Tbl_Ass_CostCenterProject "
                                  "WHERE RefCostCenter = 74")),
            QStringLiteral("77"));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Ass_CostCenterProject VALUES (1, 900, 76, 78), (1, 901, 74, 78)")));
    }

    // The server holds the links' right, one link a pair and the company's own rows.
    void linksOnTheServer_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        QTest::newRow("no right") << 5 << "INSERT INTO Tbl_Ass_CostCenterProject VALUES (1, 910, 76, 75)"
                                  << true;
        QTest::newRow("no right to delete")
            << 5 << "DELETE FROM Tbl_Ass_CostCenterProject WHERE RecNo = 900" << true;
        QTest::newRow("with the right")
            << 6 << "INSERT INTO Tbl_Ass_CostCenterProject VALUES (1, 911, 76, 75)" << false;
        QTest::newRow("a pair twice")
            << 6 << "INSERT INTO Tbl_Ass_CostCenterProject VALUES (1, 912, 76, 78)" << true;
        QTest::newRow("another company's cost centre")
            << 7 << "INSERT INTO Tbl_Ass_CostCenterProject VALUES (1, 913, 76, 77)" << true;
    }
    void linksOnTheServer()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        const int company = user == 7 ? 2 : 1;
        QCOMPARE(!fAssAs(company, user, sql).isEmpty(), refused);
        if (user == 7) {
            QString seen;
            QCOMPARE(fAssAs(company, user, QStringLiteral("SELECT count(*) FROM Tbl_Ass_CostCenterProject"),
                            {}, &seen),
                     QString());
            QCOMPARE(seen, QStringLiteral("0"));
        }
    }

    // An estimate on the time basis, switched to the quantity basis: the stored hours go.
    void capacity()
    {
        TForm_Ass_CapacityEstimation form;
        QCOMPARE(form.ADO_Asset.recordCount(), 2);
        QVERIFY(form.ADO_Asset.locate({QStringLiteral("DRecNo")}, {asset}));
        QVERIFY(form.RadioButton_Time->isChecked());
        QVERIFY(!form.AclDelete->isEnabled());
        form.AclEdit->trigger();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().size(), 1); // no kind chosen
        ScriptedResponder::clear();
        form.ComboBox_Capacity->setCurrentIndex(1);
        form.MyEdit_Hour->setText(QStringLiteral("2000"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT IndexCapacity || ' ' || IsBase || ' ' || Hour FROM "
                                       "Tbl_Ass_CapacityEstimation WHERE RefAsset = ?"),
                        {asset}),
                 QStringLiteral("2 1 2000"));
        QVERIFY(form.AclDelete->isEnabled());
        form.AclEdit->trigger();
        form.RadioButton_Qty->setChecked(true);
        QCOMPARE(form.MyEdit_Hour->text(), QString());
        form.MyEdit_Qty->setText(QStringLiteral("500"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().size(), 1); // no unit
        ScriptedResponder::clear();
        form.ComboBox_Scruple->setCurrentIndex(form.ComboBox_Scruple->findData(90));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT IsBase || ' ' || coalesce(Hour::text, '-') || ' ' || Qty::bigint || ' "
                            "' || RefScruple FROM Tbl_Ass_CapacityEstimation WHERE RefAsset = ?"),
                        {asset}),
                 QStringLiteral("0 - 500 90"));
        // Both bases at once, or a time basis without hours, are refused for every writer.
        QVERIFY(!fUserMessage(
                     QStringLiteral("UPDATE Tbl_Ass_CapacityEstimation SET Hour = 10 WHERE RefAsset = ?"),
                     {asset})
                     .isEmpty());
        const QString insert =
            QStringLiteral("INSERT INTO Tbl_Ass_CapacityEstimation (Company, RecNo, RefAsset, "
                           "IndexCapacity, IsBase, Hour) VALUES (1, ?, ?, 1, 1, 100)");
        QVERIFY(fAssAs(1, 5, insert, {950, second}).contains(QStringLiteral("needs right 3642")));
        QCOMPARE(fAssAs(1, 6, insert, {950, second}), QString());
        QVERIFY(!fAssAs(1, 6, insert, {951, second}).isEmpty()); // one estimate an asset
    }

    // The unabsorbed activity: a company without a row shows none, the first save inserts it and a save
    // without a new pick keeps it.
    void notAbsorb()
    {
        TForm_Ass_NotAbsorb form;
        QCOMPARE(form.MyEdit_CodeProject->text(), QString());
        QVERIFY(form.AclEdit->isEnabled() && !form.AclSelectProject->isEnabled());
        form.AclEdit->trigger();
        form.pSetProject(77);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || ' ' || max(RefProject) FROM Tbl_Ass_NotAbsorb")),
                 QStringLiteral("1 77"));
        TForm_Ass_NotAbsorb again;
        QCOMPARE(again.MyEdit_NameProject->text(), QStringLiteral("پروژه الف"));
        again.AclEdit->trigger();
        again.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || ' ' || max(RefProject) FROM Tbl_Ass_NotAbsorb")),
                 QStringLiteral("1 77"));
        QVERIFY(fAssAs(1, 5, QStringLiteral("UPDATE Tbl_Ass_NotAbsorb SET RefProject = 75"))
                    .contains(QStringLiteral("needs right 3645")));
    }

    // The time sheet through its window: the month's assets with an estimate, a plaque's values saved,
    // a link set to 0 removes its row, all at 0 is refused; the estimate then stays.
    void timeSheetWindow()
    {
        TForm_Ass_TimeSheet form;
        form.pManagerForm(1403, 1, QStringLiteral("فروردین"));
        QCOMPARE(form.ADO_Plaque.recordCount(), 2);
        QVERIFY(form.ADO_Plaque.locate({QStringLiteral("DRecNo")}, {asset}));
        QCOMPARE(form.fLines().size(), 4); // 74/77, 74/78, 76/75, 76/78
        QCOMPARE(form.fShown().size(), 2); // the plaque's own cost centre
        form.CheckBox_AllCostCenter->setChecked(true);
        QCOMPARE(form.Grid_Lines->rowCount(), 4);
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        form.Grid_Lines->item(0, 4)->setText(QStringLiteral("1,200"));
        form.Grid_Lines->item(3, 4)->setText(QStringLiteral("30"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fLines(asset), QStringLiteral("74/77=1200 76/78=30"));
        QCOMPARE(form.Grid_Lines->item(0, 4)->text(), QStringLiteral("1,200"));
        form.AclEdit->trigger();
        form.Grid_Lines->item(3, 4)->setText(QStringLiteral("0"));
        form.AclOk->trigger();
        QCOMPARE(fLines(asset), QStringLiteral("74/77=1200"));
        form.AclEdit->trigger();
        form.Grid_Lines->item(0, 4)->setText(QString());
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{
                     QStringLiteral("لطفا ظرفیت تولید را وارد کنيد.")}); // a quantity basis since capacity()
        form.AclUndo->trigger();
        QCOMPARE(fLines(asset), QStringLiteral("74/77=1200"));

        TForm_Ass_CapacityEstimation capacity;
        QVERIFY(capacity.ADO_Asset.locate({QStringLiteral("DRecNo")}, {asset}));
        ScriptedResponder::clear();
        capacity.AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("برای دارایی انتخابی تایم شیت وارد شده است.")});
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Ass_CapacityEstimation WHERE RefAsset = ?"),
                              {asset}),
                 QStringLiteral("برای دارایی انتخابی تایم شیت وارد شده است."));
    }

    // The time sheet's server functions as users' roles: rights, links only, direct writes, another
    // company, and a posted month that neither a save nor a delete changes.
    void timeSheetOnTheServer()
    {
        const QString line =
            QStringLiteral("[{\"RefCostCenter\": 74, \"RefProject\": 77, \"Value\": \"40\"}]");
        QCOMPARE(fSave(5, second, line), QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QVERIFY(
            !fAssAs(1, 6,
                    QStringLiteral("INSERT INTO Tbl_Ass_TimeSheet VALUES (1, 990, ?, 74, 77, 1403, 1, 5)"),
                    {second})
                 .isEmpty());
        QCOMPARE(fSave(6, second,
                       QStringLiteral("[{\"RefCostCenter\": 74, \"RefProject\": 75, \"Value\": \"4\"}]")),
                 QStringLiteral("فعالیت به مرکز هزینه مرتبط نیست."));
        QCOMPARE(fSave(6, second, line), QString());
        QCOMPARE(fLines(second), QStringLiteral("74/77=40"));
        QString seen;
        QCOMPARE(fAssAs(2, 7, QStringLiteral("SELECT count(*) FROM Tbl_Ass_TimeSheet"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("0"));
        QCOMPARE(fAssAs(2, 7, QStringLiteral("SELECT dbo.SP_Ass_DeleteTimeSheet(NULL, 1403, 1)"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("0"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Ass_CalcAsset SET AdvertNo = 12 WHERE RecNo = (SELECT min(RecNo) FROM "
                           "Tbl_Ass_CalcAsset WHERE IndexKind = 11)")));
        const QString posted = QStringLiteral("برای ماه فروردین سند حسابداری صادره شده است.");
        QCOMPARE(fSave(6, second, line), posted);
        QCOMPARE(fAssAs(1, 6, QStringLiteral("SELECT dbo.SP_Ass_DeleteTimeSheet(NULL, 1403, 1)")), posted);
        // The window refuses editing the posted month before anything is typed.
        TForm_Ass_TimeSheet form;
        form.pManagerForm(1403, 1, QStringLiteral("فروردین"));
        form.AclEdit->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fShownMessages(), QStringList{posted});
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Ass_CalcAsset SET AdvertNo = 0")));
        QCOMPARE(
            fAssAs(1, 6, QStringLiteral("SELECT dbo.SP_Ass_DeleteTimeSheet(?, 1403, 1)"), {second}, &seen),
            QString());
        QCOMPARE(seen, QStringLiteral("1"));
        QCOMPARE(fLines(asset), QStringLiteral("74/77=1200"));
    }
};

QTEST_MAIN(tst_AssetActivities)
#include "tst_assetactivities.moc"
