#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Rpt_CatalogColumnItems.h"
#include "session/Unit_Rpt_CatalogColumns.h"
#include "session/Unit_Rpt_CatalogShowList.h"
#include "session/Unit_Rpt_CatalogTables.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace UserRoles;

class tst_DataDictionary : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void pGrant(const QList<int> &rights)
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser")));
        for (int right : rights)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, ?)"), {right}));
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    // A new catalogue entry saved through the tables window; its record number.
    int addTable(TForm_Rpt_CatalogTables &form, const QString &table, const QString &title)
    {
        form.AclNew->trigger();
        form.ComboBox_TableNameEN->setCurrentIndex(fComboIndex(form.ComboBox_TableNameEN, table));
        form.pSetOwner(table);
        form.MyEdit_TableNameFA->setText(title);
        form.AclOk->trigger();
        return form.vRecNo;
    }

    int addColumn(TForm_Rpt_CatalogColumns &form, const QString &column, int filter)
    {
        form.AclNew->trigger();
        form.ComboBox_ColumnNameEN->setCurrentIndex(fComboIndex(form.ComboBox_ColumnNameEN, column));
        form.MyEdit_ColumnNameFA->setText(column + QStringLiteral(" فارسی"));
        form.ComboBox_Filter->setCurrentIndex(filter);
        form.AclOk->trigger();
        return form.vDRecNo;
    }

    void setItems(TForm_Rpt_CatalogColumnItems &form, const QList<std::pair<QString, QString>> &rows)
    {
        form.ADO_TempItems->setRowCount(0);
        for (const auto &[code, name] : rows) {
            form.AclInsertExecute();
            const int row = form.ADO_TempItems->rowCount() - 1;
            form.ADO_TempItems->item(row, 0)->setText(code);
            form.ADO_TempItems->item(row, 1)->setText(name);
        }
    }

    QString items(int column)
    {
        return fValue(
            QStringLiteral("SELECT string_agg(RecNo || ':' || IndexItem || ':' || NameItem, ' ' ORDER BY "
                           "IndexItem) FROM Rpt.Tbl_CatalogColumnItems WHERE RefRecNo = ?"),
            {column});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        QVERIFY(fRun(
            QStringLiteral("CREATE TABLE dbo.Tbl_Acc_TempWork (a integer); CREATE TABLE dbo.NoUnderscore "
                           "(a integer); CREATE TABLE dbo.Tbl_Main_Sample (RecNo integer, Title text, "
                           "Kind integer)")));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(fRun(QStringLiteral("TRUNCATE Rpt.Tbl_CatalogTables, Rpt.Tbl_CatalogColumns, "
                                    "Rpt.Tbl_CatalogColumnItems")));
        dm = std::make_unique<TDM_Main>();
        pGrant({DataDictionary::RightView, DataDictionary::RightChange});
    }
    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // What the windows refuse to change or delete, the server refuses a user role writing the rows itself;
    // the show list on a column's row stays the user's to set and clear.
    void dependantsOnTheServer_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal"); // empty: done
        const QString table = QStringLiteral("برای جدول انتخابی ستون معرفی شده است.");
        const QString column = QStringLiteral("برای ستون انتخابی اطلاعات تکمیلی وارد شده است.");
        QTest::newRow("retitle a table with columns")
            << "UPDATE Rpt.Tbl_CatalogTables SET TableNameFA = 'x' WHERE RecNo = 50000" << table;
        QTest::newRow("delete a table with columns")
            << "DELETE FROM Rpt.Tbl_CatalogTables WHERE RecNo = 50000" << table;
        QTest::newRow("retitle a table without columns")
            << "UPDATE Rpt.Tbl_CatalogTables SET TableNameFA = 'x' WHERE RecNo = 50001" << QString();
        QTest::newRow("retitle a column with coded values")
            << "UPDATE Rpt.Tbl_CatalogColumns SET ColumnNameFA = 'x' WHERE DRecNo = 50000" << column;
        QTest::newRow("delete a column with a show list")
            << "DELETE FROM Rpt.Tbl_CatalogColumns WHERE DRecNo = 50001" << column;
        QTest::newRow("clear a show list")
            << "UPDATE Rpt.Tbl_CatalogColumns SET RefFilterTable = NULL, RefFilterColumn = NULL, "
               "ListShowColumn = NULL, Condition = NULL WHERE DRecNo = 50001"
            << QString();
        QTest::newRow("retitle a plain column")
            << "UPDATE Rpt.Tbl_CatalogColumns SET ColumnNameFA = 'x' WHERE DRecNo = 50002" << QString();
    }
    void dependantsOnTheServer()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, TableNameEN, TableNameFA) VALUES "
            "(50000, 'dbo.Tbl_Main_Sample', 'نمونه'), (50001, 'dbo.Tbl_Acc_TempWork', 'کار'); "
            "INSERT INTO Rpt.Tbl_CatalogColumns (DRecNo, RefRecNo, Ordinal, ColumnNameEN, ColumnNameFA, "
            "IndexFilter, RefFilterTable, RefFilterColumn, ListShowColumn) VALUES "
            "(50000, 50000, 1, 'Kind', 'نوع', 5, NULL, NULL, NULL), "
            "(50001, 50000, 2, 'RecNo', 'شماره', 7, 50000, 50002, '50002'), "
            "(50002, 50000, 3, 'Title', 'عنوان', 4, NULL, NULL, NULL); "
            "INSERT INTO Rpt.Tbl_CatalogColumnItems (RecNo, RefRecNo, IndexItem, NameItem) VALUES "
            "(50000, 50000, 1, 'یک')")));
        const QString password = QStringLiteral("Pass 1234!");
        UserRoles::pAddUser(1, QStringLiteral("مدیر فهرست"), password); // rights 11101 and 11102, from init
        const QString outcome = UserRoles::fValueAs(1, 1, password, sql);
        UserRoles::pRestoreInstallation();
        QVERIFY(UserRoles::fDropRole(UserRoles::fRoleName(1, 1)));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineUser WHERE Company = 1 AND UserID = 1")));
        if (refusal.isEmpty())
            QCOMPARE(outcome, QString());
        else
            QVERIFY2(outcome.contains(refusal), qPrintable(outcome));
    }

    // Numbers given here start at 50000 whatever lies below, and go on from the highest.
    void recordNumbers()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Rpt.Tbl_CatalogTables (RecNo, TableNameEN) VALUES (12, "
                                    "'dbo.tbl_acc_definepersona')")));
        TForm_Rpt_CatalogTables form;
        QCOMPARE(addTable(form, QStringLiteral("dbo.tbl_main_sample"), QStringLiteral("نمونه")), 50000);
        QCOMPARE(addTable(form, QStringLiteral("dbo.tbl_main_defineuser"), QStringLiteral("کاربران")), 50001);
        QCOMPARE(fValue(QStringLiteral("SELECT OwnerNameEN || OwnerNameFA || TableNameFA FROM "
                                       "Rpt.Tbl_CatalogTables WHERE RecNo = 50000")),
                 QStringLiteral("Mainاصلینمونه"));
    }

    // Catalogued tables, names with "temp" or without "_", and the report schemas are not offered; the
    // entry's own table is, while it is edited.
    void candidateTables()
    {
        TForm_Rpt_CatalogTables form;
        addTable(form, QStringLiteral("dbo.tbl_main_sample"), QStringLiteral("نمونه"));
        form.pAddTable(QString());
        QStringList offered;
        for (int i = 0; i < form.ComboBox_TableNameEN->count(); ++i)
            offered << form.ComboBox_TableNameEN->itemText(i);
        QVERIFY(offered.contains(QStringLiteral("dbo.tbl_main_defineuser")));
        for (const QString &name : offered) {
            QVERIFY2(!name.contains(QLatin1String("temp")) && name.section(u'.', 1).contains(u'_'),
                     qPrintable(name));
            QVERIFY2(!name.startsWith(QLatin1String("rpt.")) && !name.startsWith(QLatin1String("rep.")),
                     qPrintable(name));
        }
        QVERIFY(!offered.contains(QStringLiteral("dbo.tbl_main_sample")));
        form.pAddTable(QStringLiteral("dbo.tbl_main_sample"));
        QVERIFY(fComboIndex(form.ComboBox_TableNameEN, QStringLiteral("dbo.tbl_main_sample")) >= 0);
    }

    void owner_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("owner");
        QTest::newRow("main schema") << "main.tbl_schemapatch"
                                     << "Mainاصلی";
        QTest::newRow("main and acc") << "dbo.tbl_main_acc_x"
                                      << "Mainاصلی";
        QTest::newRow("warehouse") << "clr.tbl_attachfiledocument"
                                   << "Invانبار";
        QTest::newRow("treasury") << "dbo.tbl_exr_x"
                                  << "Exrخزانه داری";
        QTest::newRow("none") << "dbo.tbl_x"
                              << "";
    }
    void owner()
    {
        QFETCH(QString, table);
        QFETCH(QString, owner);
        TForm_Rpt_CatalogTables form;
        form.pSetOwner(table);
        QCOMPARE(form.MyEdit_OwnerNameEN->text() + form.MyEdit_OwnerNameFA->text(), owner);
    }

    // Without the rights the windows neither open nor change anything.
    void rights()
    {
        pGrant({DataDictionary::RightView});
        TForm_Rpt_CatalogTables form;
        form.AclNew->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        pGrant({});
        QCOMPARE(form.exec(), int(QDialog::Rejected));
        QCOMPARE(ScriptedResponder::shown().size(), 2);
    }

    // Columns: order from 1, no search basis stored as -1; a table with columns and a column with coded
    // values can be neither changed nor deleted.
    void columnsAndDependants()
    {
        TForm_Rpt_CatalogTables tables;
        const int table = addTable(tables, QStringLiteral("dbo.tbl_main_sample"), QStringLiteral("نمونه"));
        TForm_Rpt_CatalogColumns columns;
        columns.pManagerForm(table, QStringLiteral("dbo"), QStringLiteral("tbl_main_sample"));
        QCOMPARE(columns.ComboBox_ColumnNameEN->count(), 3);
        const int title = addColumn(columns, QStringLiteral("title"), -1);
        const int kind = addColumn(columns, QStringLiteral("kind"), 5);
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(ColumnNameEN || Ordinal || IndexFilter, ' ' ORDER BY "
                                  "Ordinal) FROM Rpt.Tbl_CatalogColumns")),
            QStringLiteral("title1-1 kind25"));
        QCOMPARE(columns.ADO_CatalogColumns->asString(QStringLiteral("Filter")),
                 QStringLiteral("شي CheckBox"));
        QCOMPARE(title, 50000);
        QCOMPARE(kind, 50001);

        tables.AclEdit->trigger();
        QVERIFY(!tables.fEditing());
        QCOMPARE(ScriptedResponder::shownTexts().last(),
                 QStringLiteral("برای جدول انتخابی ستون معرفی شده است."));

        QVERIFY(fRun(QStringLiteral("INSERT INTO Rpt.Tbl_CatalogColumnItems VALUES (50000, ?, 1, 'الف')"),
                     {kind}));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        columns.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().last(),
                 QStringLiteral("برای ستون انتخابی اطلاعات تکمیلی وارد شده است."));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Rpt.Tbl_CatalogColumns")), QStringLiteral("2"));
    }

    // Coded values: duplicates and empty rows are refused with nothing written; a confirmation keeps the
    // numbers of changed values, numbers new ones from 50000 and deletes the values removed.
    void codedValues()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, TableNameEN) VALUES (1, 't.a_b'); "
            "INSERT INTO Rpt.Tbl_CatalogColumns (DRecNo, RefRecNo, ColumnNameEN) VALUES (7, 1, 'k'); "
            "INSERT INTO Rpt.Tbl_CatalogColumnItems VALUES (3, 7, 1, 'الف'), (4, 7, 2, 'ب')")));
        const QString before = items(7);
        const QList<std::pair<QList<std::pair<QString, QString>>, QString>> refused = {
            {{{"1", "x"}, {"1", "y"}}, QStringLiteral("شماره آیتم تکراری وجود دارد.")},
            {{{"1", "x"}, {"2", "x"}}, QStringLiteral("عنوان آیتم تکراری وجود دارد.")},
            {{{"1", "x"}, {"", "y"}}, QStringLiteral("شماره آیتم را وارد کنید.")},
            {{{"1", "x"}, {"2", " "}}, QStringLiteral("عنوان آیتم را وارد کنید.")}};
        for (const auto &[rows, message] : refused) {
            TForm_Rpt_CatalogColumnItems form;
            form.pManagerForm(7);
            form.AclEdit->trigger();
            setItems(form, rows);
            form.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().last(), message);
            QCOMPARE(items(7), before);
        }

        TForm_Rpt_CatalogColumnItems form;
        form.pManagerForm(7);
        QCOMPARE(form.ADO_TempItems->rowCount(), 2);
        form.AclEdit->trigger();
        // Swap the codes of the two values, drop nothing yet, add one.
        form.ADO_TempItems->item(0, 0)->setText(QStringLiteral("2"));
        form.ADO_TempItems->item(1, 0)->setText(QStringLiteral("1"));
        form.AclInsertExecute();
        form.ADO_TempItems->item(2, 0)->setText(QStringLiteral("3"));
        form.ADO_TempItems->item(2, 1)->setText(QStringLiteral("پ"));
        form.AclOk->trigger();
        QCOMPARE(items(7), QStringLiteral("4:1:ب 3:2:الف 50000:3:پ"));

        TForm_Rpt_CatalogColumnItems again;
        again.pManagerForm(7);
        again.AclEdit->trigger();
        again.MyDBGrid_TempItems->setCurrentIndex(again.ADO_TempItems->index(0, 0));
        again.AclDelExecute();
        again.AclOk->trigger();
        QCOMPARE(items(7), QStringLiteral("3:2:الف 50000:3:پ"));
    }

    // A show list is stored with its condition as plain text; the condition is never run.
    void showList()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Rpt.Tbl_CatalogTables (RecNo, TableNameEN, TableNameFA) VALUES "
                                "(1, 'dbo.tbl_main_sample', 'نمونه'); INSERT INTO Rpt.Tbl_CatalogColumns "
                                "(DRecNo, RefRecNo, Ordinal, ColumnNameEN, ColumnNameFA) VALUES (7, 1, 1, "
                                "'recno', 'شماره'), (8, 1, 2, 'title', 'عنوان'), (9, 1, 3, 'kind', 'نوع')")));
        const QString condition = QStringLiteral("1=1; DROP TABLE dbo.Tbl_Main_Sample; --'");
        {
            TForm_Rpt_CatalogShowList form;
            form.pManagerForm(9);
            form.AclEdit->trigger();
            form.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("عنوان جدول را انتخاب کنید."));
            form.ComboBox_TableNameEN->setCurrentIndex(0);
            form.pAddColumn();
            form.ComboBox_ColumnNameEN->setCurrentIndex(0);
            form.CheckListBox_ShowColumnFA->item(1)->setCheckState(Qt::Checked);
            form.CheckListBox_ShowColumnFA->item(2)->setCheckState(Qt::Checked);
            QCOMPARE(form.CheckListBox_ShowColumnEN->item(2)->checkState(), Qt::Checked);
            form.MyEdit_Condition->setText(condition);
            form.AclOk->trigger();
        }
        QCOMPARE(
            fValue(QStringLiteral("SELECT RefFilterTable || '|' || RefFilterColumn || '|' || ListShowColumn "
                                  "|| '|' || Condition FROM Rpt.Tbl_CatalogColumns WHERE DRecNo = 9")),
            QStringLiteral("1|7|8,9|") + condition);
        QCOMPARE(fValue(QStringLiteral("SELECT to_regclass('dbo.tbl_main_sample') IS NOT NULL")),
                 QStringLiteral("true"));
        TForm_Rpt_CatalogShowList form;
        form.pManagerForm(9);
        QCOMPARE(form.fFetchList(), QStringLiteral("8,9"));
        QCOMPARE(form.ComboBox_ColumnNameFA->currentText(), QStringLiteral("شماره"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Rpt.Tbl_CatalogColumns WHERE RefFilterTable IS NOT "
                                  "NULL OR Condition IS NOT NULL")),
            QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_DataDictionary)
#include "tst_datadictionary.moc"
