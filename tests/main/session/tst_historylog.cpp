#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_ControlUsers.h"
#include "session/Unit_Main_HistoryLog.h"
#include "session/Unit_Main_UserActivity.h"
#include "text/Unit_SolarDate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");

QString today()
{
    return fGregorianToSolar(QDate::currentDate());
}
} // namespace

class tst_HistoryLog : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    QString history()
    {
        return fValue(
            QStringLiteral("SELECT string_agg(action_type || ':' || table_name || ':' || TableId, ' ' "
                           "ORDER BY id_no) FROM Tbl_Main_HistoryLog"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = QStringLiteral("1300/01/01");
        Session.FiscalYearEnd = QStringLiteral("1500/12/29");
        Session.TodaySolar = today();
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(
            fRun(QStringLiteral("TRUNCATE Tbl_Main_HistoryLog, Tbl_Main_ControlUsers, Tbl_Acc_DefinePersona, "
                                "Tbl_Main_DefineUser, Tbl_Main_DefineAccessUser, Rpt.Tbl_CatalogTables, "
                                "Rpt.Tbl_CatalogColumns, Rpt.Tbl_CatalogColumnItems")));
        dm = std::make_unique<TDM_Main>();
    }
    void cleanup()
    {
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        ScriptedResponder::stop();
    }

    // The server records every change of a watched table under the role that made it; the role itself
    // cannot write or change the history.
    void triggerRecordsChanges()
    {
        pAddUser(5, QStringLiteral("مریم"), Password, {416, 417, 418});
        QVERIFY(
            fRun(QStringLiteral("GRANT INSERT, UPDATE, DELETE ON Tbl_Acc_DefinePersona TO tarvanel_user")));
        QCOMPARE(fConnectAs(1, 5, Password), QString());
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, NamePersona) VALUES (1, 40, ?)"),
                 {QStringLiteral("A & <B>")});
        pExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET FamilyPersona = 'x' WHERE RecNo = 40"));
        pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo = 40"));
        QVERIFY(
            !fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name) "
                                     "VALUES (1, 'x', 'y')")));
        QVERIFY(!fExecSQL(QStringLiteral("DELETE FROM Tbl_Main_HistoryLog")));
        QCOMPARE(history(), QStringLiteral("1:dbo.tbl_acc_definepersona:40 2:dbo.tbl_acc_definepersona:40 "
                                           "3:dbo.tbl_acc_definepersona:40"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_HistoryLog WHERE sql_user = ?"),
                        {fRoleName(1, 5)}),
                 QStringLiteral("3"));
        // Null columns are not stored, and come back as nil elements in the table's column order.
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_HistoryLog h, jsonb_each(h.row_value) c "
                                  "WHERE c.value = 'null'")),
            QStringLiteral("0"));
        QVERIFY(fValue(QStringLiteral("SELECT Main.Fun_HistoryXml(table_name, row_value) FROM "
                                      "Tbl_Main_HistoryLog ORDER BY id_no LIMIT 1"))
                    .contains(QStringLiteral("<recno>40</recno><codepersona xsi:nil=\"true\" />"
                                             "<namepersona>A &amp; &lt;B&gt;</namepersona><familypersona "
                                             "xsi:nil=\"true\" />")));
    }

    // A statement of many rows records each of them, in order; one that changes no row records nothing.
    void statementOfManyRows()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, NamePersona) "
                                    "VALUES (1, 41, 'a'), (1, 42, 'b')")));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET FamilyPersona = 'y' WHERE RecNo > 40")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET FamilyPersona = 'z' WHERE RecNo < 0")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo > 40")));
        QCOMPARE(history(), QStringLiteral("1:dbo.tbl_acc_definepersona:41 1:dbo.tbl_acc_definepersona:42 "
                                           "2:dbo.tbl_acc_definepersona:41 2:dbo.tbl_acc_definepersona:42 "
                                           "3:dbo.tbl_acc_definepersona:41 3:dbo.tbl_acc_definepersona:42"));
    }

    // The history window shows the range's rows of the chosen kinds, with the user's name and table title;
    // the detail shows the row decoded, null columns empty, titles from the data dictionary.
    void windowAndDetail()
    {
        pAddUser(5, QStringLiteral("مریم"), Password, {416, 417, 418});
        QVERIFY(fRun(QStringLiteral(
                         "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, NamePersona) VALUES (1, 40, "
                         "'A & B'); UPDATE Tbl_Acc_DefinePersona SET NamePersona = 'C'; "
                         "UPDATE Tbl_Main_HistoryLog SET sql_user = '%1' WHERE action_type = 1; "
                         "INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, fulldatetime) "
                         "VALUES (3, 'x', 'dbo.Tbl_Acc_DefinePersona', '2001-01-01')")
                         .arg(fRoleName(1, 5))));
        TForm_Main_HistoryLog form;
        form.vFilter = {today(), today(), {1, 3}};
        form.pOpen();
        DataSet &rows = *form.ADO_HistoryLog;
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.asString(QStringLiteral("username")), QStringLiteral("مریم"));
        QCOMPARE(rows.asString(QStringLiteral("table_name")), QStringLiteral("معرفی اشخاص"));
        QCOMPARE(rows.asString(QStringLiteral("AT")), QStringLiteral("افزودن"));
        QCOMPARE(rows.asString(QStringLiteral("fulldatetime2")).left(10), today());

        form.vFilter = {QStringLiteral("1379/10/01"), today(), {1, 2, 3}};
        form.pOpen();
        QCOMPARE(rows.recordCount(), 3);
        rows.last();
        QCOMPARE(rows.asString(QStringLiteral("username")), QString()); // the role of no user

        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, TableNameEN) VALUES (1, 'dbo.Tbl_Acc_DefinePersona'); "
            "INSERT INTO Rpt.Tbl_CatalogColumns (DRecNo, RefRecNo, Ordinal, ColumnNameEN, ColumnNameFA) "
            "VALUES "
            "(1, 1, 1, 'NamePersona', 'نام شخص'), (2, 1, 2, 'FamilyPersona', 'نام شخص'), (3, 1, 3, "
            "'Company', 'ش')")));
        TForm_Main_HistoryLogDetail detail;
        detail.pShowXml(fValue(QStringLiteral("SELECT Main.Fun_HistoryXml(table_name, row_value) FROM "
                                              "Tbl_Main_HistoryLog ORDER BY id_no LIMIT 1")),
                        QStringLiteral("dbo.tbl_acc_definepersona"));
        QStringList titles;
        QStringList cells;
        for (int c = 0; c < detail.vModel->columnCount(); ++c) {
            titles << detail.vModel->horizontalHeaderItem(c)->text();
            cells << detail.vModel->item(0, c)->text();
        }
        // Columns the catalogue does not name keep their own names and no mark.
        for (const QString &other : titles.mid(5))
            QVERIFY2(!other.startsWith(u'['), qPrintable(other));
        titles = titles.mid(0, 5);
        cells = cells.mid(0, 5);
        QCOMPARE(titles, (QStringList{QStringLiteral("company"), QStringLiteral("recno"),
                                      QStringLiteral("codepersona"), QStringLiteral("[نام شخص]"),
                                      QStringLiteral("[نام شخص*]")}));
        QCOMPARE(cells, (QStringList{QStringLiteral("1"), QStringLiteral("40"), QString(),
                                     QStringLiteral("A & B"), QString()}));
    }

    // The operation log: kinds, dates and times as bound values; no kind lists nothing.
    void operationLogFilter()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_ControlUsers (Company, Operation, DateOperation, "
            "TimeOperation) VALUES (1, 'اتصال به سیستم', '1402/01/10', '08:00:00'), "
            "(1, 'حذف', '1402/02/10', '10:00:00'), (1, 'گزارش چاپ', '1402/03/10', '12:00:00'), "
            "(2, 'حذف', '1402/02/10', '10:00:00')")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, 12)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Main_ControlUsers form;
        QCOMPARE(form.ADO_ControlUsers->recordCount(), 3);

        form.CheckBox_Kinds[4]->setChecked(false); // deletions
        QVERIFY(form.AclApplicatorFilterExecute());
        QCOMPARE(form.ADO_ControlUsers->recordCount(), 2);
        QCOMPARE(form.LogSql.ActionTypes, (QList<int>{1, 2}));

        form.CheckBox_Date->setChecked(true);
        form.MyEdit_FromDate->setText(QStringLiteral("1402/03/01"));
        form.MyEdit_ToDate->setText(QStringLiteral("1402/03/31"));
        QVERIFY(form.AclApplicatorFilterExecute());
        QCOMPARE(form.ADO_ControlUsers->asString(QStringLiteral("Operation")), QStringLiteral("گزارش چاپ"));
        QCOMPARE(form.ADO_ControlUsers->recordCount(), 1);

        form.CheckBox_Time->setChecked(true);
        form.MyEdit_FromTime->setText(QStringLiteral("13:00"));
        QVERIFY(form.AclApplicatorFilterExecute());
        QCOMPARE(form.ADO_ControlUsers->recordCount(), 0);

        form.CheckBox_Date->setChecked(false);
        form.CheckBox_Time->setChecked(false);
        for (QCheckBox *kind : std::as_const(form.CheckBox_Kinds))
            kind->setChecked(false);
        QVERIFY(form.AclApplicatorFilterExecute());
        QCOMPARE(form.ADO_ControlUsers->recordCount(), 0);

        form.MyEdit_ToDate->setText(QStringLiteral("1402/13/01"));
        QVERIFY(!form.AclApplicatorFilterExecute());
    }

    // Document activity: every change or the latest of each row, of the modules ticked.
    void userActivity()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo) VALUES (1, 40); "
                                    "UPDATE Tbl_Acc_DefinePersona SET NamePersona = 'C'")));
        TForm_Main_UserActivity form;
        form.MyEdit_FromDate->setText(today());
        form.MyEdit_ToDate->setText(today());
        form.BitBtn_ApplicatorFilterClick();
        QCOMPARE(form.ADO_UserActivity->recordCount(), 2);
        form.RadioButton_Latest->setChecked(true);
        form.BitBtn_ApplicatorFilterClick();
        QCOMPARE(form.ADO_UserActivity->recordCount(), 1);
        QCOMPARE(form.ADO_UserActivity->asString(QStringLiteral("vAction")), QStringLiteral("ویرایش"));
        form.CheckBox_Systems[0]->setChecked(false);
        form.BitBtn_ApplicatorFilterClick();
        QCOMPARE(form.ADO_UserActivity->recordCount(), 0);
    }

    void needsRight()
    {
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Main_ControlUsers form;
        QCOMPARE(form.exec(), int(QDialog::Rejected));
        QCOMPARE(ScriptedResponder::shown().size(), 1);
    }
};

QTEST_MAIN(tst_HistoryLog)
#include "tst_historylog.moc"
