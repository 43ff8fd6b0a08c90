#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_AutoForms.h"
#include "definitions/Unit_Main_DefineTables.h"
#include "forms/FieldBinder.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>

namespace {
// Two coding types of company 1 (education 100601, years of service 100602) and one of company 2; a
// data-dictionary table of the payroll with two columns.
const QString Seed = QStringLiteral(
    "DELETE FROM Main.Tbl_FormsData; DELETE FROM Main.Tbl_DefineTables; DELETE FROM Main.Tbl_Codings;"
    "DELETE FROM Main.Tbl_CodingTypes;"
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType) VALUES (100601, 'مدرک', 1, 0),"
    " (100602, 'سابقه', 1, 0), (100603, 'دیگری', 2, 0);"
    "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, OwnerNameEN, TableNameEN, TableNameFA)"
    " VALUES (99001, 'Fee', 'dbo.Tbl_Test_Jobs', 'مشاغل') ON CONFLICT DO NOTHING;"
    "INSERT INTO Rpt.Tbl_CatalogColumns (DRecNo, RefRecNo, Ordinal, ColumnNameEN, ColumnNameFA)"
    " VALUES (990011, 99001, 1, 'Code', 'کد'), (990012, 99001, 2, 'Title', 'عنوان') ON CONFLICT DO NOTHING");
} // namespace

// The score tables' window as the installation's user, and the tables' rights as user roles.
class tst_DefineTables : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        QVERIFY(UserRoles::fRun(Seed));
        UserRoles::pAddUser(7, QStringLiteral("حقوق"), QStringLiteral("Pass 1234!"), {657});
        UserRoles::pAddUser(8, QStringLiteral("بی حق"), QStringLiteral("Pass 1234!"));
    }

    void cleanupTestCase()
    {
        UserRoles::pRestoreInstallation();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::start();
        UserRoles::pRestoreInstallation();
        QVERIFY(UserRoles::fRun(
            QStringLiteral("DELETE FROM Main.Tbl_FormsData; DELETE FROM Main.Tbl_DefineTables")));
        dm = std::make_unique<TDM_Main>();
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // A definition over a coding type and a data-dictionary table: the sources offered are the company's,
    // a coding type has no columns, a table its own; what is not chosen is stored as -1, and the list
    // shows the sources' names. Two definitions may share a title.
    void saveAndList()
    {
        TForm_Main_DefineTables form;
        QVERIFY(!form.AclShowForm->isEnabled()); // no table yet
        QStringList offered;
        for (int i = 0; i < form.DBLookup_Source[0]->count(); ++i)
            offered << form.DBLookup_Source[0]->itemText(i);
        QCOMPARE(offered.join(u','), QStringLiteral(",سابقه,مدرک,مشاغل"));
        form.AclNew->trigger();
        form.MyEdit_Title->setText(QStringLiteral(" امتیاز تحصیلی "));
        form.ComboBox_GroupType->setCurrentIndex(3);
        FieldBinder::pSetLookupKey(form.DBLookup_Source[0], 99001);
        form.pSourceColumns(0);
        QCOMPARE(form.DBLookup_Column[0]->count(), 3);
        FieldBinder::pSetLookupKey(form.DBLookup_Column[0], 990012);
        FieldBinder::pSetLookupKey(form.DBLookup_Source[4], 100601);
        form.pSourceColumns(4);
        QCOMPARE(form.DBLookup_Column[4]->count(), 1);
        FieldBinder::pSetLookupKey(form.DBLookup_Source[5], 100602);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(
            fSqlValue(QStringLiteral(
                "SELECT concat_ws(' ', TblName, TblSystem, GroupType, TblHeader1, TblHeader2, ColHeader1,"
                " TblDetail1, TblDetail2, TblDetail3, ColDetail1) FROM Main.Tbl_DefineTables")),
            QStringLiteral("امتیاز تحصیلی 1 3 99001 -1 990012 100601 100602 -1 -1"));
        QCOMPARE(form.ADO_List->recordCount(), 1);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT concat_ws(' ', H1_FA, H1_EN, D1_FA, D1_EN, D2_FA)"
                                          " FROM Main.View_DefineTableNames")),
                 QStringLiteral("مشاغل dbo.Tbl_Test_Jobs مدرک Main.Tbl_Codings سابقه"));
        form.AclNew->trigger();
        form.MyEdit_Title->setText(QStringLiteral("امتیاز تحصیلی"));
        form.AclOk->trigger();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_DefineTables")),
                 QStringLiteral("2"));
        // An empty title is asked for.
        form.AclNew->trigger();
        form.MyEdit_Title->setText(QStringLiteral("  "));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        form.AclUndo->trigger();
    }

    // A table with values is not deleted and keeps its title on edit; its sources still change.
    void tableWithValues()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_DefineTables (ID, TblName, TblSystem, TblDetail1) VALUES (5, 'امتیاز', 1,"
            " 100601); INSERT INTO Main.Tbl_FormsData (Company, RefTable, D1, FormValue) VALUES (1, 5, '1', "
            "10)")));
        TForm_Main_DefineTables form;
        QCOMPARE(form.ADO_List->recordCount(), 1);
        QCOMPARE(FieldBinder::fLookupKey(form.DBLookup_Source[4]).toInt(), 100601);
        form.AclEdit->trigger();
        QVERIFY(form.MyEdit_Title->isReadOnly());
        FieldBinder::pSetLookupKey(form.DBLookup_Source[5], 100602);
        form.AclOk->trigger();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT TblName || ' ' || TblDetail2 FROM Main.Tbl_DefineTables")),
                 QStringLiteral("امتیاز 100602"));
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("رکورد انتخابی دارای آیتم می باشد و قابل حذف نمی باشد")});
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_DefineTables")),
                 QStringLiteral("1"));
    }

    // The values window as a user with the score tables' right: a grouping over a data-dictionary table
    // of the company's jobs narrows the next grouping (units, whose job column names the jobs table); the
    // grid's rows are a coding type's codings and its one column «مقدار». Nothing is stored before every
    // grouping is chosen; a save stores every cell, an empty one as 0, Persian digits read as digits; a
    // delete takes the choice's cells away.
    void valuesForm()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS dbo.Tbl_Test_Jobs (Code integer PRIMARY KEY, Company integer, Title text);"
            "CREATE TABLE IF NOT EXISTS dbo.Tbl_Test_Units (Code integer PRIMARY KEY, Company integer, Job integer,"
            " Title text);"
            "GRANT SELECT ON dbo.Tbl_Test_Jobs, dbo.Tbl_Test_Units TO tarvanel_user;"
            "DELETE FROM dbo.Tbl_Test_Jobs; DELETE FROM dbo.Tbl_Test_Units;"
            "INSERT INTO dbo.Tbl_Test_Jobs VALUES (1, 1, 'کارگر'), (2, 1, 'مهندس'), (3, 2, 'دیگر');"
            "INSERT INTO dbo.Tbl_Test_Units VALUES (10, 1, 1, 'تولید'), (11, 1, 2, 'فنی'), (12, 1, 2, 'طراحی');"
            "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, OwnerNameEN, TableNameEN, TableNameFA)"
            " VALUES (99002, 'Fee', 'dbo.Tbl_Test_Units', 'واحدها') ON CONFLICT DO NOTHING;"
            "INSERT INTO Rpt.Tbl_CatalogColumns (DRecNo, RefRecNo, Ordinal, ColumnNameEN, ColumnNameFA,"
            " IndexFilter, RefFilterTable) VALUES (990021, 99002, 1, 'Title', 'عنوان', -1, NULL),"
            " (990022, 99002, 2, 'Job', 'شغل', 7, 99001) ON CONFLICT DO NOTHING;"
            "DELETE FROM Main.Tbl_Codings WHERE cType = 100601;"
            "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (1, 1, 100601, 1, 'دیپلم'),"
            " (2, 1, 100601, 2, 'لیسانس');"
            "INSERT INTO Main.Tbl_DefineTables (ID, TblName, TblSystem, TblHeader1, ColHeader1, TblHeader2,"
            " ColHeader2, TblDetail1) VALUES (6, 'امتیاز شغل', 1, 99001, 990012, 99002, 990021, 100601)")));
        QCOMPARE(UserRoles::fConnectAs(1, 7, QStringLiteral("Pass 1234!")), QString());
        const auto cells = [] {
            return UserRoles::fValue(QStringLiteral(
                "SELECT string_agg(concat_ws(':', H1, H2, D1, D2, FormValue), ' ' ORDER BY D1) FROM"
                " Main.Tbl_FormsData WHERE RefTable = 6"));
        };
        {
            // The values window is offered only on a stored table, in browse mode.
            TForm_Main_DefineTables definitions;
            QVERIFY(definitions.AclShowForm->isEnabled());
            definitions.AclNew->trigger();
            QVERIFY(!definitions.AclShowForm->isEnabled());
            definitions.AclUndo->trigger();
        }
        TForm_Main_AutoForms form(nullptr, 6, QStringLiteral("امتیاز شغل"));
        QCOMPARE(fShownMessages(), QStringList());
        QComboBox *jobs = form.DBLookupComboForm[0];
        QComboBox *units = form.DBLookupComboForm[1];
        QVERIFY(jobs && units && !form.DBLookupComboForm[2]);
        QCOMPARE(jobs->count(), 2);
        QCOMPARE(units->count(), 3);
        QCOMPARE(form.sgForm->rowCount(), 2);
        QCOMPARE(form.sgForm->columnCount(), 1);
        QCOMPARE(form.sgForm->verticalHeaderItem(1)->text(), QStringLiteral("لیسانس"));
        QCOMPARE(form.sgForm->horizontalHeaderItem(0)->text(), QStringLiteral("مقدار"));

        jobs->setCurrentIndex(jobs->findText(QStringLiteral("مهندس")));
        Q_EMIT jobs->activated(jobs->currentIndex());
        QCOMPARE(units->count(), 2);
        form.AclNew->trigger();
        QCOMPARE(form.sgForm->editTriggers(), QAbstractItemView::NoEditTriggers);
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفاً مقادیر را بطور کامل وارد نمایید")});
        form.AclUndo->trigger();

        units->setCurrentIndex(units->findText(QStringLiteral("طراحی")));
        Q_EMIT units->activated(units->currentIndex());
        QVERIFY(!form.AclEdit->isEnabled());
        form.AclNew->trigger();
        QVERIFY(form.sgForm->editTriggers() != QAbstractItemView::NoEditTriggers);
        form.sgForm->item(0, 0)->setText(QStringLiteral("۱۲"));
        form.AclOk->trigger();
        QCOMPARE(cells(), QStringLiteral("2:12:1:0:12 2:12:2:0:0"));
        QVERIFY(form.AclEdit->isEnabled());
        QCOMPARE(form.sgForm->item(0, 0)->text(), QStringLiteral("12"));

        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(cells(), QString());
        UserRoles::pRestoreInstallation();
    }

    // As user roles: without the score tables' right nothing is written; with it, the company's tables
    // only, and a table with values keeps its title and stays.
    void rightsOnTheServer_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        struct Case
        {
            const char *name;
            int user;
            const char *sql, *refusal;
        };
        const Case cases[] = {
            {"new table without the right", 8,
             "INSERT INTO Main.Tbl_DefineTables (TblName, TblSystem) VALUES ('x', 1)", "permission"},
            {"title without the right", 8, "UPDATE Main.Tbl_DefineTables SET GroupType = 2", ""},
            {"value without the right", 8,
             "INSERT INTO Main.Tbl_FormsData (Company, RefTable, D1) VALUES (1, 5, '2')", "permission"},
            {"another company's table", 7,
             "INSERT INTO Main.Tbl_DefineTables (TblName, TblSystem) VALUES ('x', 2)", "row-level"},
            {"title of a table with values", 7, "UPDATE Main.Tbl_DefineTables SET TblName = 'y'",
             "عنوان جدول دارای آیتم قابل تغییر نمی باشد"},
            {"delete of a table with values", 7, "DELETE FROM Main.Tbl_DefineTables",
             "رکورد انتخابی دارای آیتم می باشد و قابل حذف نمی باشد"},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << c.user << QString::fromUtf8(c.sql) << QString::fromUtf8(c.refusal);
    }
    void rightsOnTheServer()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_DefineTables (ID, TblName, TblSystem) VALUES (5, 'امتیاز', 1);"
            "INSERT INTO Main.Tbl_FormsData (Company, RefTable, D1, FormValue) VALUES (1, 5, '1', 10)")));
        const QString before = UserRoles::fValue(QStringLiteral(
            "SELECT string_agg(concat_ws(':', ID, TblName, GroupType), ' ') FROM Main.Tbl_DefineTables"));
        QCOMPARE(UserRoles::fConnectAs(1, user, QStringLiteral("Pass 1234!")), QString());
        const QString message = UserRoles::fUserMessage(sql);
        if (refusal.isEmpty())
            QVERIFY2(message.isEmpty() || message.contains(QLatin1String("permission")), qPrintable(message));
        else
            QVERIFY2(message.contains(refusal), qPrintable(message));
        UserRoles::pRestoreInstallation();
        QCOMPARE(
            UserRoles::fValue(QStringLiteral(
                "SELECT string_agg(concat_ws(':', ID, TblName, GroupType), ' ') FROM Main.Tbl_DefineTables")),
            before);
        QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_FormsData")),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_DefineTables)
#include "tst_definetables.moc"
