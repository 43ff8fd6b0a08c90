#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_TempFilter.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_Filter.h"

#include <QCheckBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

Q_DECLARE_METATYPE(TForm_Main_Filter::TItemKind)

namespace {
const QString Injection = QStringLiteral("x'); drop table t;--");

// The first column of every row, as text.
QStringList fColumn(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = fOpenQuery(sql, values);
    QStringList result;
    while (q.next())
        result << q.value(0).toString();
    return result;
}

// The documents of company 1 that meet the condition.
QStringList fDocuments(const FilterClause &clause)
{
    return fColumn(QStringLiteral("Select RecNo From Tbl_Test_Doc Where Company = ? And") + clause.sql +
                       QStringLiteral("Order By RecNo"),
                   QVariantList{1} + clause.values);
}

TMyEdit *fEdit(const TForm_Main_Filter &dialog, const QString &name)
{
    auto *edit = dialog.findChild<TMyEdit *>(name);
    if (!edit) qFatal("no edit %s", qPrintable(name));
    return edit;
}

DataSet &fCandidates(const TForm_Main_Filter &dialog, int item)
{
    return *dialog.findChild<TMyDBGrid *>(QStringLiteral("MyDBGridTop%1").arg(item))->DataSource();
}

DataSet &fChosen(const TForm_Main_Filter &dialog, int item)
{
    return *dialog.findChild<TMyDBGrid *>(QStringLiteral("MyDBGridBottom%1").arg(item))->DataSource();
}

QStringList fValues(DataSet &dataSet, const QString &field)
{
    QStringList values;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        values << dataSet.valueAt(row, field).toString();
    return values;
}

void pSelectItem(TForm_Main_Filter &dialog, int item)
{
    dialog.TreeView_Items->setCurrentItem(dialog.TreeView_Items->topLevelItem(item));
}

// Chooses the candidate whose field holds the value, as the user does with the choose button.
void pChoose(TForm_Main_Filter &dialog, int item, const QString &field, const QVariant &value)
{
    pSelectItem(dialog, item);
    QVERIFY(fCandidates(dialog, item).locate({field}, {value}));
    dialog.AclSelect->trigger();
}

// The users list as the voucher forms offer it: issuers by code and name.
void pAddUsers(TForm_Main_Filter &dialog, const QString &field = QStringLiteral("IssuantID"),
               const QString &columns = QStringLiteral("UserID,UserName"))
{
    dialog.pAddItemDBGrid(field, QStringLiteral("صادر کننده"), QStringLiteral("Tbl_Test_User"), {}, columns,
                          QStringLiteral("کد,نام"), QStringLiteral("50,100"));
}

// The chosen rows as they stand in the database.
void pReOpenChosen(TForm_Main_Filter &dialog)
{
    DataSet &chosen = fChosen(dialog, 0);
    chosen.close();
    chosen.open();
}

// Keys reach the dialog's actions only while its window is active.
void pShowActive(TForm_Main_Filter &dialog)
{
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

int fTempFilterRows(qint64 filterId)
{
    return fColumn(QStringLiteral("Select count(*) From Tbl_Main_TempFilter Where FilterID = ?"), {filterId})
        .value(0)
        .toInt();
}
} // namespace

class tst_FilterDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        QVERIFY(fExecSQL(QStringLiteral(
            "CREATE TABLE dbo.Tbl_Test_Doc (Company integer, RecNo integer, AdvertNo integer, FiscalYear "
            "varchar(4), Des varchar(100), Serial varchar(40), Amount numeric(19,4), DocDate varchar(10), "
            "StateNo integer, IssuantID integer, PRIMARY KEY (Company, RecNo))")));
        QVERIFY(fExecSQL(
            QStringLiteral("INSERT INTO dbo.Tbl_Test_Doc VALUES "
                           "(1, 1, 101, '1402', 'O''Neil and sons', 'A-1', 1500.25, '1402/01/01', 2, 5), "
                           "(1, 2, 102, '1402', ?, ?, 99.5, '1402/03/15', 4, 7), "
                           "(1, 3, 103, '1401', 'C:\\temp\\a', 'B-2', 10, '1401/12/29', 1, 8), "
                           "(2, 4, 101, '1402', 'O''Neil', 'A-1', 1500.25, '1402/01/01', 2, 5)"),
            {Injection, Injection}));
        QVERIFY(fExecSQL(QStringLiteral("CREATE TABLE dbo.Tbl_Test_User (Company integer, UserID integer, "
                                        "UserName varchar(50), PRIMARY KEY (Company, UserID))")));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Test_User VALUES (1, 5, 'Ali'), (1, 7, 'Reza'), "
                                        "(1, 8, 'Sara'), (1, 9, 'Sara'), (2, 5, 'Other')")));
        QVERIFY(
            fExecSQL(QStringLiteral("CREATE TABLE dbo.Tbl_Test_Advert (Company integer, AdvertNo integer, "
                                    "FiscalYear varchar(4), PRIMARY KEY (Company, AdvertNo, FiscalYear))")));
        QVERIFY(fExecSQL(QStringLiteral(
            "INSERT INTO dbo.Tbl_Test_Advert VALUES (1, 101, '1402'), (1, 102, '1402'), (1, 103, '1401')")));
        QVERIFY(
            fExecSQL(QStringLiteral("CREATE TABLE dbo.Tbl_Test_Serial (Company integer, Serial varchar(40), "
                                    "Title varchar(50), PRIMARY KEY (Company, Serial))")));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Test_Serial VALUES (1, 'A-1', 'first'), "
                                        "(1, 'B-2', 'second'), (1, 'C-3', 'third')")));
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }
    void init()
    {
        Session.CompanyCode = 1;
        Session.UserCode = 5;
        ScriptedResponder::clear();
    }

    // One item of each edit kind, its values as typed, the condition with placeholders, its values, and
    // the documents it selects when run.
    void editItems_data()
    {
        QTest::addColumn<TForm_Main_Filter::TItemKind>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("typed"); // equal, from, to (a text item: its one edit)
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("documents");

        QTest::newRow("integer equal wins over a range")
            << TForm_Main_Filter::ikInt << "AdvertNo" << QStringList{"102", "101", ""} << R"("advertno" = ?)"
            << QVariantList{102LL} << QStringList{"2"};
        QTest::newRow("integer up to")
            << TForm_Main_Filter::ikInt << "AdvertNo" << QStringList{"", "", "102"} << R"("advertno" <= ?)"
            << QVariantList{102LL} << QStringList{"1", "2"};
        QTest::newRow("integer grouped")
            << TForm_Main_Filter::ikInt << "Amount" << QStringList{"", "1,000", ""} << R"("amount" >= ?)"
            << QVariantList{1000LL} << QStringList{"1"};
        QTest::newRow("real range") << TForm_Main_Filter::ikReal << "Amount"
                                    << QStringList{"", "99.5", "1500"} << R"("amount" >= ? And "amount" <= ?)"
                                    << QVariantList{"99.5", "1500"} << QStringList{"2"};
        QTest::newRow("qualified column")
            << TForm_Main_Filter::ikInt << "Tbl_Test_Doc.AdvertNo" << QStringList{"103", "", ""}
            << R"("tbl_test_doc"."advertno" = ?)" << QVariantList{103LL} << QStringList{"3"};
        QTest::newRow("expression as written")
            << TForm_Main_Filter::ikInt << "COALESCE(StateNo,0)" << QStringList{"", "2", ""}
            << "COALESCE(StateNo,0) >= ?" << QVariantList{2LL} << QStringList{"1", "2"};
        QTest::newRow("text with a quote")
            << TForm_Main_Filter::ikStr << "Des" << QStringList{"O'Neil"} << R"("des" ILIKE ? ESCAPE '!')"
            << QVariantList{"%O'Neil%"} << QStringList{"1"};
        QTest::newRow("text ignores letter case")
            << TForm_Main_Filter::ikStr << "Des" << QStringList{"o'neil"} << R"("des" ILIKE ? ESCAPE '!')"
            << QVariantList{"%o'neil%"} << QStringList{"1"};
        QTest::newRow("text with a backslash")
            << TForm_Main_Filter::ikStr << "Des" << QStringList{"\\temp\\"} << R"("des" ILIKE ? ESCAPE '!')"
            << QVariantList{"%\\temp\\%"} << QStringList{"3"};
        QTest::newRow("typed wildcards stand for themselves")
            << TForm_Main_Filter::ikStr << "Des" << QStringList{"O_Neil%"} << R"("des" ILIKE ? ESCAPE '!')"
            << QVariantList{"%O!_Neil!%%"} << QStringList{};
        QTest::newRow("typed escape character")
            << TForm_Main_Filter::ikStr << "Des" << QStringList{"!"} << R"("des" ILIKE ? ESCAPE '!')"
            << QVariantList{"%!!%"} << QStringList{};
        QTest::newRow("text injection")
            << TForm_Main_Filter::ikStr << "Des" << QStringList{Injection} << R"("des" ILIKE ? ESCAPE '!')"
            << QVariantList{QString(u'%' + Injection + u'%')} << QStringList{"2"};
        QTest::newRow("fixed text injection")
            << TForm_Main_Filter::ikFixStr << "Serial" << QStringList{Injection, "", ""} << R"("serial" = ?)"
            << QVariantList{Injection} << QStringList{"2"};
        QTest::newRow("fixed text range")
            << TForm_Main_Filter::ikFixStr << "Serial" << QStringList{"", "A-1", "A-9"}
            << R"("serial" >= ? And "serial" <= ?)" << QVariantList{"A-1", "A-9"} << QStringList{"1"};
        QTest::newRow("date half typed is left out")
            << TForm_Main_Filter::ikDate << "DocDate" << QStringList{"", "1402/01/01", "1402/05"}
            << R"("docdate" >= ?)" << QVariantList{"1402/01/01"} << QStringList{"1", "2"};
        QTest::newRow("invalid date is left out")
            << TForm_Main_Filter::ikDate << "DocDate" << QStringList{"1402/13/01", "", "1401/12/29"}
            << R"("docdate" <= ?)" << QVariantList{"1401/12/29"} << QStringList{"3"};
        QTest::newRow("nothing typed") << TForm_Main_Filter::ikInt << "AdvertNo" << QStringList{"", "", ""}
                                       << "" << QVariantList{} << QStringList{};
    }
    void editItems()
    {
        QFETCH(TForm_Main_Filter::TItemKind, kind);
        QFETCH(QString, field);
        QFETCH(QStringList, typed);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, documents);

        TForm_Main_Filter dialog;
        dialog.pClearItems();
        switch (kind) {
        case TForm_Main_Filter::ikInt:
            dialog.pAddItemInt(field, QStringLiteral("شماره"));
            break;
        case TForm_Main_Filter::ikReal:
            dialog.pAddItemReal(field, QStringLiteral("مبلغ"));
            break;
        case TForm_Main_Filter::ikStr:
            dialog.pAddItemStr(field, QStringLiteral("شرح"));
            break;
        case TForm_Main_Filter::ikFixStr:
            dialog.pAddItemFixStr(field, QStringLiteral("سریال"), edNone, 40);
            break;
        default:
            dialog.pAddItemDate(field, QStringLiteral("تاریخ"));
        }
        dialog.show();
        if (kind == TForm_Main_Filter::ikStr) {
            fEdit(dialog, QStringLiteral("MyEdit_Des0"))->setText(typed[0]);
        } else {
            fEdit(dialog, QStringLiteral("MyEdit_Equal0"))->setText(typed[0]);
            fEdit(dialog, QStringLiteral("MyEdit_Low0"))->setText(typed[1]);
            fEdit(dialog, QStringLiteral("MyEdit_High0"))->setText(typed[2]);
        }
        dialog.AclOk->trigger();

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const FilterClause clause = dialog.fSQLTerm();
        QCOMPARE(clause.sql, u' ' + sql + u' ');
        QCOMPARE(clause.values, values);
        QCOMPARE(sql.isEmpty(), clause.isEmpty());
        if (!clause.isEmpty()) QCOMPARE(fDocuments(clause), documents);
        QVERIFY(ScriptedResponder::shown().isEmpty());
        QVERIFY(!fSqlIsEmpty(QStringLiteral("Select 1 From Tbl_Test_Doc"))); // still there
    }

    // Typed through the keyboard: the date mask and the grouped digits reach the condition as values.
    void typedValues()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        dialog.pAddItemDate(QStringLiteral("DocDate"), QStringLiteral("تاریخ"));
        dialog.pAddItemInt(QStringLiteral("Amount"), QStringLiteral("مبلغ"));
        dialog.show();
        TMyEdit *date = fEdit(dialog, QStringLiteral("MyEdit_Low0"));
        date->setFocus();
        date->home(false);
        QTest::keyClicks(date, QStringLiteral("14020101"));
        QCOMPARE(date->text(), QStringLiteral("1402/01/01"));
        pSelectItem(dialog, 1);
        TMyEdit *amount = fEdit(dialog, QStringLiteral("MyEdit_High1"));
        QTest::keyClicks(amount, QStringLiteral("1500x"));
        QCOMPARE(amount->text(), QStringLiteral("1,500"));

        dialog.AclOk->trigger();
        const FilterClause clause = dialog.fSQLTerm();
        QCOMPARE(clause.sql, QStringLiteral(R"( "docdate" >= ? And "amount" <= ? )"));
        QCOMPARE(clause.values, (QVariantList{"1402/01/01", 1500LL}));
        QCOMPARE(fDocuments(clause), QStringList{"2"});
    }

    void checkBoxes()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        // A value that is not an integer counts as 0.
        dialog.pAddItemCheck(QStringLiteral("StateNo"), QStringLiteral("وضعیت سند"),
                             QStringLiteral("یاداشت,موقت,بررسی شده,دائمی,نامعلوم"),
                             QStringLiteral("1,2,3,4,x"));
        dialog.show();
        dialog.AclOk->trigger();
        QVERIFY(dialog.fSQLTerm().isEmpty());
        QCOMPARE(dialog.fItemImage(0), TForm_Main_Filter::ImageNoCondition);

        dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox_02"))->setChecked(true);
        dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox_04"))->setChecked(true);
        dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox_05"))->setChecked(true);
        QCOMPARE(dialog.fItemImage(0), TForm_Main_Filter::ImageCondition);
        dialog.show();
        dialog.AclOk->trigger();
        const FilterClause clause = dialog.fSQLTerm();
        QCOMPARE(clause.sql, QStringLiteral(R"( ("stateno" = ? OR "stateno" = ? OR "stateno" = ?) )"));
        QCOMPARE(clause.values, (QVariantList{2, 4, 0}));
        QCOMPARE(fDocuments(clause), (QStringList{"1", "2"}));
    }

    // Several items join with " And ", their values in the same order as their placeholders.
    void itemsJoin()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        dialog.pAddItemStr(QStringLiteral("Des"), QStringLiteral("شرح"));
        dialog.pAddItemInt(QStringLiteral("AdvertNo"), QStringLiteral("شماره"));
        dialog.pAddItemCheck(QStringLiteral("StateNo"), QStringLiteral("وضعیت"), QStringLiteral("موقت,دائمی"),
                             QStringLiteral("2,4"));
        dialog.show();
        fEdit(dialog, QStringLiteral("MyEdit_Des0"))->setText(QStringLiteral("'"));
        fEdit(dialog, QStringLiteral("MyEdit_Low1"))->setText(QStringLiteral("102"));
        dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox_22"))->setChecked(true);
        dialog.AclOk->trigger();
        const FilterClause clause = dialog.fSQLTerm();
        QCOMPARE(clause.sql,
                 QStringLiteral(R"( "des" ILIKE ? ESCAPE '!' And "advertno" >= ? And ("stateno" = ?) )"));
        QCOMPARE(clause.values, (QVariantList{"%'%", 102LL, 4}));
        QCOMPARE(fDocuments(clause), QStringList{"2"});
    }

    void listItem()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        pAddUsers(dialog);
        dialog.show();
        QCOMPARE(fValues(fCandidates(dialog, 0), QStringLiteral("UserID")),
                 (QStringList{"5", "7", "8", "9"})); // company 1 only
        QCOMPARE(dialog.fItemImage(0), TForm_Main_Filter::ImageNoCondition);

        pChoose(dialog, 0, QStringLiteral("UserID"), 7);
        pChoose(dialog, 0, QStringLiteral("UserID"), 5);
        QCOMPARE(fValues(fCandidates(dialog, 0), QStringLiteral("UserID")), (QStringList{"8", "9"}));
        QCOMPARE(fValues(fChosen(dialog, 0), QStringLiteral("Field2")), (QStringList{"Reza", "Ali"}));
        QCOMPARE(fValues(fChosen(dialog, 0), QStringLiteral("RecNo")), (QStringList{"7", "5"}));
        QCOMPARE(dialog.fItemImage(0), TForm_Main_Filter::ImageCondition);

        dialog.AclOk->trigger();
        const FilterClause clause = dialog.fSQLTerm();
        QCOMPARE(clause.sql, QStringLiteral(R"( (("issuantid" = ?) OR ("issuantid" = ?)) )"));
        QCOMPARE(clause.values, (QVariantList{"5", "7"}));
        QCOMPARE(fDocuments(clause), (QStringList{"1", "2"}));
        const QString temp = QStringLiteral("pg_temp.TempTable_0_%1").arg(dialog.fFilterID());
        const FilterClause table = dialog.fSQLTable();
        QCOMPARE(table.sql,
                 QStringLiteral(R"( ( "issuantid" in (Select RecNo From %1 Where Company = ?)) )").arg(temp));
        QCOMPARE(table.values, QVariantList{1});
        QCOMPARE(fDocuments(table), (QStringList{"1", "2"}));

        // Giving back returns the row to the candidates.
        QVERIFY(fChosen(dialog, 0).locate({QStringLiteral("RecNo")}, {QStringLiteral("7")}));
        dialog.AclNoSelect->trigger();
        QCOMPARE(fValues(fCandidates(dialog, 0), QStringLiteral("UserID")), (QStringList{"7", "8", "9"}));
        QCOMPARE(fValues(fChosen(dialog, 0), QStringLiteral("RecNo")), QStringList{"5"});
    }

    void listItemMarkedRows()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        pAddUsers(dialog);
        dialog.show();
        pSelectItem(dialog, 0);
        dialog.AllSelect->trigger();
        dialog.AclSelect->trigger();
        QVERIFY(fCandidates(dialog, 0).isEmpty());
        QCOMPARE(fChosen(dialog, 0).recordCount(), 4);

        // When the temporary table cannot be made, that is reported once, however many rows were chosen,
        // and the condition is still built from them.
        QVERIFY(fExecSQL(QStringLiteral("ALTER TABLE dbo.Tbl_Test_User RENAME TO Tbl_Test_Gone")));
        dialog.AclOk->trigger();
        QVERIFY(fExecSQL(QStringLiteral("ALTER TABLE dbo.Tbl_Test_Gone RENAME TO Tbl_Test_User")));
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(ScriptedResponder::shown().first().text,
                 QStringLiteral("خطا در اجرای دستورات پایگاه داده به وجود آمده است."));
        QCOMPARE(dialog.fSQLTerm().values, (QVariantList{"5", "7", "8", "9"}));
        QCOMPARE(fDocuments(dialog.fSQLTerm()), (QStringList{"1", "2", "3"}));

        dialog.findChild<TMyDBGrid *>(QStringLiteral("MyDBGridBottom0"))->selectAll();
        dialog.AclNoSelect->trigger();
        QVERIFY(fChosen(dialog, 0).isEmpty());
        QCOMPARE(fCandidates(dialog, 0).recordCount(), 4);
        QCOMPARE(dialog.fItemImage(0), TForm_Main_Filter::ImageNoCondition);
    }

    // A list keyed by text: its chosen codes reach the condition and the temporary table, whose column
    // takes the list column's type.
    void listItemTextKey()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        dialog.pAddItemDBGrid(QStringLiteral("Serial"), QStringLiteral("سریال"),
                              QStringLiteral("Tbl_Test_Serial"), {}, QStringLiteral("Serial,Title"),
                              QStringLiteral("سریال,عنوان"), QStringLiteral("50,100"));
        dialog.show();
        pChoose(dialog, 0, QStringLiteral("Serial"), QStringLiteral("A-1"));
        pChoose(dialog, 0, QStringLiteral("Serial"), QStringLiteral("B-2"));
        QCOMPARE(fValues(fCandidates(dialog, 0), QStringLiteral("Serial")), QStringList{"C-3"});
        dialog.AclOk->trigger();
        QVERIFY(ScriptedResponder::shown().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.fSQLTerm().values, (QVariantList{"A-1", "B-2"}));
        QCOMPARE(fDocuments(dialog.fSQLTerm()), (QStringList{"1", "3"}));
        QCOMPARE(fDocuments(dialog.fSQLTable()), (QStringList{"1", "3"}));
        QCOMPARE(fColumn(QStringLiteral("Select format_type(atttypid, atttypmod) From pg_attribute "
                                        "Where attrelid = ?::regclass And attname = 'recno'"),
                         {QStringLiteral("pg_temp.TempTable_0_%1").arg(dialog.fFilterID())}),
                 QStringList{"character varying(40)"});
    }

    // Every window keeping choices in the table holds a key: its rows, subqueries and clearing are its own.
    void tempFilterKeys()
    {
        const auto insert = [](const TempFilterKey &key, int item, const QString &recNo) {
            QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_TempFilter (Company, UserID, FilterID, "
                                            "ItemIndex, RecNo, Field1) VALUES (1, 5, ?, ?, ?, ?)"),
                             {key.id(), item, recNo, recNo}));
        };
        TempFilterKey first;
        qint64 secondId = 0;
        {
            TempFilterKey second;
            secondId = second.id();
            QVERIFY(first.id() != second.id());
            insert(first, 1, QStringLiteral("5"));
            insert(first, 2, QStringLiteral("7"));
            insert(second, 1, QStringLiteral("8"));
            QCOMPARE(fColumn(QStringLiteral(
                                 "Select UserID From Tbl_Test_User Where Company = 1 And UserID::text In ") +
                             first.fChosen(1, QStringLiteral("Field1"))),
                     QStringList{"5"});
            first.pClear(1);
            QCOMPARE(fTempFilterRows(first.id()), 1);
            QCOMPARE(fTempFilterRows(secondId), 1);
            second.pClear();
            QCOMPARE(fTempFilterRows(secondId), 0);
            insert(second, 1, QStringLiteral("8"));
        }
        QCOMPARE(fTempFilterRows(secondId), 0);
        QCOMPARE(fTempFilterRows(first.id()), 1);
    }

    // Several parts of the expression compare with the chosen row's columns in order; the last part's
    // value goes to the temporary table, once however many rows share it.
    void listItemSeveralParts()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        dialog.pAddItemDBGrid(QStringLiteral("AdvertNo,Tbl_Test_Doc.FiscalYear;AdvertNo"),
                              QStringLiteral("آگهی"), QStringLiteral("Tbl_Test_Advert"),
                              QStringLiteral(" And FiscalYear = ?"), QStringLiteral("AdvertNo,FiscalYear"),
                              QStringLiteral("شماره,سال"), QStringLiteral("50,50"), {QStringLiteral("1402")});
        dialog.show();
        QCOMPARE(fValues(fCandidates(dialog, 0), QStringLiteral("AdvertNo")), (QStringList{"101", "102"}));
        dialog.AclOk->trigger();
        QVERIFY(dialog.fSQLTerm().isEmpty());
        const QString temp = QStringLiteral("pg_temp.TempTable_0_%1").arg(dialog.fFilterID());
        QCOMPARE(fColumn(QStringLiteral("Select count(*) From ") + temp), QStringList{"0"});

        pChoose(dialog, 0, QStringLiteral("AdvertNo"), 101);
        dialog.show();
        dialog.AclOk->trigger();
        QCOMPARE(dialog.fSQLTerm().sql,
                 QStringLiteral(R"( (("advertno" = ? And "tbl_test_doc"."fiscalyear" = ?)) )"));
        QCOMPARE(dialog.fSQLTerm().values, (QVariantList{"101", "1402"}));
        QCOMPARE(fDocuments(dialog.fSQLTerm()), QStringList{"1"});
        QCOMPARE(fColumn(QStringLiteral("Select RecNo From ") + temp), QStringList{"1402"});

        pChoose(dialog, 0, QStringLiteral("AdvertNo"), 102);
        dialog.show();
        dialog.AclOk->trigger();
        QVERIFY(ScriptedResponder::shown().isEmpty());
        QCOMPARE(fDocuments(dialog.fSQLTerm()), (QStringList{"1", "2"}));
        QCOMPARE(fColumn(QStringLiteral("Select RecNo From ") + temp), QStringList{"1402"});
    }

    // An expression with more parts than the list has columns cannot be built: the standard SQL error,
    // the dialog stays open and the caller gets no condition.
    void listItemTooManyParts()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        dialog.pAddItemInt(QStringLiteral("AdvertNo"), QStringLiteral("شماره"));
        pAddUsers(dialog, QStringLiteral("IssuantID,StateNo,AdvertNo;UserID"));
        dialog.show();
        fEdit(dialog, QStringLiteral("MyEdit_Equal0"))->setText(QStringLiteral("101"));
        dialog.AclOk->trigger(); // nothing chosen yet: nothing to compare
        QVERIFY(ScriptedResponder::shown().isEmpty());

        dialog.show();
        pChoose(dialog, 1, QStringLiteral("UserID"), 5);
        dialog.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(ScriptedResponder::shown().first().text,
                 QStringLiteral("خطا در اجرای دستورات پایگاه داده به وجود آمده است."));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.fSQLTerm().isEmpty());
    }

    // Candidates leave out the chosen rows by their key, not by the first column's value.
    void refreshComparesKeys()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        pAddUsers(dialog, QStringLiteral("IssuantID;UserID"), QStringLiteral("UserName,UserID"));
        dialog.show();
        pChoose(dialog, 0, QStringLiteral("UserID"), 8);
        QCOMPARE(fValues(fCandidates(dialog, 0), QStringLiteral("UserID")), (QStringList{"5", "7", "9"}));

        dialog.pRefreshADO(0, QStringLiteral("Tbl_Test_User"), QStringLiteral(" And UserName <> ?"),
                           {Injection});
        QCOMPARE(fValues(fCandidates(dialog, 0), QStringLiteral("UserID")), (QStringList{"5", "7", "9"}));
        dialog.pRefreshADO(0, QStringLiteral("Tbl_Test_User"), QStringLiteral(" And UserName = ?"),
                           {QStringLiteral("Sara")});
        QCOMPARE(fValues(fCandidates(dialog, 0), QStringLiteral("UserID")), QStringList{"9"});
        // Choosing reopens the candidates of the refreshed list.
        pChoose(dialog, 0, QStringLiteral("UserID"), 9);
        QVERIFY(fCandidates(dialog, 0).isEmpty());
    }

    // Two dialogs of one user: neither the creation of the other nor its choices touch a dialog's rows;
    // a closed dialog takes its rows away.
    void dialogsKeepTheirRows()
    {
        TForm_Main_Filter first;
        first.pClearItems();
        pAddUsers(first);
        first.show();
        pChoose(first, 0, QStringLiteral("UserID"), 5);

        qint64 secondId = 0;
        {
            TForm_Main_Filter second;
            second.pClearItems();
            pAddUsers(second);
            second.show();
            secondId = second.fFilterID();
            QVERIFY(secondId != first.fFilterID());
            QVERIFY(fChosen(second, 0).isEmpty());
            QCOMPARE(fValues(fCandidates(second, 0), QStringLiteral("UserID")),
                     (QStringList{"5", "7", "8", "9"}));
            pChoose(second, 0, QStringLiteral("UserID"), 7);
            second.AclDelete->trigger(); // the second one's cancel leaves the first one's rows
            pChoose(second, 0, QStringLiteral("UserID"), 8);

            pReOpenChosen(first);
            QCOMPARE(fValues(fChosen(first, 0), QStringLiteral("RecNo")), QStringList{"5"});
            first.AclOk->trigger();
            QCOMPARE(first.fSQLTerm().values, QVariantList{"5"});
            second.AclOk->trigger();
            QCOMPARE(second.fSQLTerm().values, QVariantList{"8"});
            QCOMPARE(fDocuments(first.fSQLTable()), QStringList{"1"});
            QCOMPARE(fDocuments(second.fSQLTable()), QStringList{"3"});
        }
        QCOMPARE(fTempFilterRows(secondId), 0);
        QCOMPARE(fTempFilterRows(first.fFilterID()), 1);
    }

    // Rows left by a program that ended (its server process is gone) are removed when a dialog is
    // created; those of live sessions and of other companies stay.
    void leftRowsRemoved()
    {
        QVERIFY(fExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Main_TempFilter (Company, UserID, FilterID, SessionPid, ItemIndex, RecNo) "
            "VALUES "
            "(1, 5, -1, 0, 0, '5'), (1, 5, -2, pg_backend_pid(), 0, '5'), (2, 5, -3, 0, 0, '5')")));
        TForm_Main_Filter dialog;
        QCOMPARE(fTempFilterRows(-1), 0);
        QCOMPARE(fTempFilterRows(-2), 1);
        QCOMPARE(fTempFilterRows(-3), 1);
        QVERIFY(fExecSQL(QStringLiteral("Delete From Tbl_Main_TempFilter Where FilterID < 0")));
    }

    void pages()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        dialog.pAddItemInt(QStringLiteral("AdvertNo"), QStringLiteral("شماره"));
        dialog.pAddItemStr(QStringLiteral("Des"), QStringLiteral("شرح"));
        pAddUsers(dialog);
        for (int index = 0; index < 3; ++index) {
            QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("Panel_%1").arg(index)));
            QCOMPARE(dialog.TreeView_Items->topLevelItem(index)->data(0, Qt::UserRole).toInt(), index);
        }
        dialog.show();
        const auto page = [&dialog](int index) {
            return dialog.findChild<QWidget *>(QStringLiteral("Panel_%1").arg(index));
        };
        const auto *stack = dialog.findChild<QStackedWidget *>();
        QCOMPARE(stack->currentWidget(), page(0));
        QVERIFY(page(0)->isEnabled());
        QCOMPARE(dialog.Panel_Caption->text(), QStringLiteral("شماره"));

        pSelectItem(dialog, 2);
        QCOMPARE(stack->currentWidget(), page(2));
        QVERIFY(page(2)->isEnabled());
        QVERIFY(!page(0)->isEnabled());
        QCOMPARE(dialog.Panel_Caption->text(), QStringLiteral("صادر کننده"));

        // Only the first showing goes back to the first item.
        dialog.hide();
        dialog.show();
        QCOMPARE(stack->currentWidget(), page(2));
    }

    // Leaving without OK gives an empty condition, though the values stay for the next search.
    void exitKeepsValues()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        dialog.pAddItemInt(QStringLiteral("AdvertNo"), QStringLiteral("شماره"));
        dialog.show();
        fEdit(dialog, QStringLiteral("MyEdit_Equal0"))->setText(QStringLiteral("101"));
        dialog.AclOk->trigger();
        QVERIFY(!dialog.fSQLTerm().isEmpty());

        pShowActive(dialog);
        QCOMPARE(dialog.fSQLTerm().sql, QStringLiteral("  "));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.fSQLTerm().isEmpty());
        QCOMPARE(fEdit(dialog, QStringLiteral("MyEdit_Equal0"))->text(), QStringLiteral("101"));
    }

    // The choices as typed values, for owners that hand them to a server function: an equal value gives
    // both bounds, an open bound stays unset, texts come as typed, lists give their chosen keys.
    void itemChoices()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        dialog.pAddItemInt(QStringLiteral("AdvertNo"), QStringLiteral("شماره"));
        dialog.pAddItemReal(QStringLiteral("Amount"), QStringLiteral("مبلغ"));
        dialog.pAddItemStr(QStringLiteral("Des"), QStringLiteral("شرح"));
        dialog.pAddItemCheck(QStringLiteral("StateNo"), QStringLiteral("وضعیت"), QStringLiteral("موقت,دائمی"),
                             QStringLiteral("2,4"));
        pAddUsers(dialog);
        dialog.show();
        QVERIFY(dialog.fItemChoice(0).isEmpty() && dialog.fItemChoice(4).isEmpty());
        fEdit(dialog, QStringLiteral("MyEdit_Equal0"))->setText(QStringLiteral("101"));
        fEdit(dialog, QStringLiteral("MyEdit_Low1"))->setText(QStringLiteral("1500.25"));
        fEdit(dialog, QStringLiteral("MyEdit_Des2"))->setText(Injection);
        dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox_32"))->setChecked(true);
        pChoose(dialog, 4, QStringLiteral("UserID"), 7);
        pChoose(dialog, 4, QStringLiteral("UserID"), 5);
        QCOMPARE(dialog.fItemChoice(0).low, QVariant(101LL));
        QCOMPARE(dialog.fItemChoice(0).high, QVariant(101LL));
        QCOMPARE(dialog.fItemChoice(1).low, QVariant(QStringLiteral("1500.25")));
        QVERIFY(!dialog.fItemChoice(1).high.isValid());
        QCOMPARE(dialog.fItemChoice(2).text, Injection);
        QCOMPARE(dialog.fItemChoice(3).checked, QList<int>{4});
        QCOMPARE(dialog.fItemChoice(4).chosen, (QStringList{"5", "7"}));
    }

    // With a registered procedure OK runs it and stays open; each OK builds the condition anew.
    void procedure()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        dialog.pAddItemInt(QStringLiteral("AdvertNo"), QStringLiteral("شماره"));
        QStringList received;
        dialog.pSetProcedure([&] { received << dialog.fSQLTerm().sql; });
        pShowActive(dialog);
        fEdit(dialog, QStringLiteral("MyEdit_Equal0"))->setText(QStringLiteral("101"));
        QTest::keyClick(&dialog, Qt::Key_F2);
        QTest::keyClick(&dialog, Qt::Key_F2);
        QCOMPARE(received, QStringList(2, QStringLiteral(R"( "advertno" = ? )")));
        QVERIFY(dialog.isVisible());
    }

    // "لغو فيلتر" clears every item holding a condition and its chosen rows; the dialog stays open.
    void cancelFilter()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        dialog.pAddItemInt(QStringLiteral("AdvertNo"), QStringLiteral("شماره"));
        dialog.pAddItemDate(QStringLiteral("DocDate"), QStringLiteral("تاریخ"));
        dialog.pAddItemCheck(QStringLiteral("StateNo"), QStringLiteral("وضعیت"), QStringLiteral("موقت,دائمی"),
                             QStringLiteral("2,4"));
        pAddUsers(dialog);
        dialog.show();
        fEdit(dialog, QStringLiteral("MyEdit_Low0"))->setText(QStringLiteral("5"));
        fEdit(dialog, QStringLiteral("MyEdit_High1"))->setText(QStringLiteral("1402/05"));
        QCOMPARE(dialog.fItemImage(1), TForm_Main_Filter::ImageNoCondition); // half a date holds none
        fEdit(dialog, QStringLiteral("MyEdit_High1"))->setText(QStringLiteral("1402/05/01"));
        dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox_21"))->setChecked(true);
        pChoose(dialog, 3, QStringLiteral("UserID"), 5);
        for (int index = 0; index < 4; ++index)
            QCOMPARE(dialog.fItemImage(index), TForm_Main_Filter::ImageCondition);

        dialog.AclDelete->trigger();
        for (int index = 0; index < 4; ++index)
            QCOMPARE(dialog.fItemImage(index), TForm_Main_Filter::ImageNoCondition);
        QVERIFY(fEdit(dialog, QStringLiteral("MyEdit_Low0"))->text().isEmpty());
        QVERIFY(!dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox_21"))->isChecked());
        QVERIFY(fChosen(dialog, 3).isEmpty());
        QCOMPARE(fCandidates(dialog, 3).recordCount(), 4);
        QCOMPARE(fTempFilterRows(dialog.fFilterID()), 0);
        QVERIFY(dialog.isVisible());
        dialog.AclOk->trigger();
        QVERIFY(dialog.fSQLTerm().isEmpty());
    }
};

QTEST_MAIN(tst_FilterDialog)
#include "tst_filterdialog.moc"
