#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/Unit_Numbering.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_BaseNumber.h"
#include "definitions/Unit_Main_DefineGroupNumber.h"
#include "forms/ScriptedResponder.h"
#include "session/SchemaPatchRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSqlQuery>
#include <QTest>
#include <latch>
#include <thread>

namespace {
const QString Year = QStringLiteral("1402/01/01");
const QString LastYear = QStringLiteral("1401/01/01");
const QString UsedBaseMessage =
    QStringLiteral("شماره گذاری در اسناد استفاده شده است و نمی توان آنرا تغییر داد ");
const int WarehouseGroup = 1;
const QString Password = QStringLiteral("Pass 1234!");

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

QString rows(const QString &sql, const QVariantList &values = {})
{
    return fSqlValue(sql, values);
}

// The kinds of the company's bases, "base:kind,..." in order.
QString kindRows()
{
    return rows(QStringLiteral(
        "SELECT coalesce(string_agg(RecNo || ':' || IndexDocument, ','"
        " ORDER BY RecNo, IndexDocument), '') FROM Tbl_Main_DocumentNumber WHERE Company = 1"));
}
} // namespace

class tst_BaseNumber : public QObject
{
    Q_OBJECT

    // A warehouse base of the year with kinds 1002 and 1003, numbers 1001 to 5000.
    void pWarehouseBase(int recNo, const QString &year = Year)
    {
        QVERIFY(run(
            QStringLiteral(
                "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, AdvertRecNo, StartFiscalYear,"
                " NameGroup, StartNumber, EndNumber, Automatic) VALUES (1, ?, ?, ?, 'رسید', 1001, 5000, 1)"),
            {recNo, WarehouseGroup, year}));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument)"
                                   " VALUES (1, ?, 1002), (1, ?, 1003)"),
                    {recNo, recNo}));
    }

    // The bases window over the warehouse group, as the group window opens it.
    struct Windows
    {
        TForm_Main_DefineGroupNumber group;
        TForm_Main_BaseNumber base{&group};
    };

    void pChooseYear(TForm_Main_BaseNumber &form, const QString &start)
    {
        form.ComboBox_FiscalYear->setCurrentIndex(form.ComboBox_FiscalYear->findData(start));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearName = QStringLiteral("1402");
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID) VALUES (1) ON CONFLICT DO NOTHING")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear VALUES (1, 1, '1401', ?, '1401/12/29'),"
                               " (2, 1, '1402', ?, '1402/12/29')"),
                {LastYear, Year}));
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Main_GroupNumber (Company, RecNo, CodeSystem) VALUES (1, ?, 5)"),
            {WarehouseGroup}));
        UserRoles::pAddUser(9, QStringLiteral("انباردار"), Password, {21, 22, 23});
        QVERIFY(
            run(QStringLiteral("CREATE TABLE dbo.Tbl_Test_Document (Company integer, FiscalYear varchar(10),"
                               " IndexDocument integer, DocumentNo integer,"
                               " UNIQUE (Company, FiscalYear, IndexDocument, DocumentNo))")));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Clr_HeadDocument")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_FiscalYearNumber")));
        QVERIFY(run(QStringLiteral("TRUNCATE dbo.Tbl_Test_Document")));
    }

    // Eight clients, each on its own connection, number documents of one kind at once: every number of the
    // range's start onwards is taken exactly once.
    void concurrentClientsTakeDistinctNumbersWithoutGaps()
    {
        pWarehouseBase(1);
        const int clients = 8;
        const int calls = 25;
        const ConnectionTarget target = fConnectionTarget(Connection::Tunnel);
        std::latch ready(clients);
        std::vector<QList<qint64>> numbers(clients);
        std::vector<QString> errors(clients);
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i)
            threads.emplace_back([&, i] {
                const QString name = QStringLiteral("Client%1").arg(i);
                errors[i] = fOpenConnection(name, target);
                ready.arrive_and_wait();
                QSqlDatabase db = QSqlDatabase::database(name, false);
                try {
                    for (int call = 0; call < calls && errors[i].isEmpty(); ++call) {
                        if (!db.transaction()) throw SqlError(QStringLiteral("no transaction"));
                        const std::optional<qint64> number = fNextDocumentNumberOn(
                            db, 1, Year, QStringLiteral("1002"), QStringLiteral("dbo.Tbl_Test_Document"),
                            QStringLiteral("DocumentNo"),
                            QStringLiteral("And FiscalYear = '1402/01/01' And IndexDocument = 1002"));
                        if (!number) throw SqlError(QStringLiteral("out of range"));
                        const PgResult written = fExecParams(
                            db, QStringLiteral("INSERT INTO dbo.Tbl_Test_Document VALUES (1, ?, 1002, ?)"),
                            {Year, *number});
                        if (!written.ok()) throw SqlError(written.error());
                        if (!db.commit()) throw SqlError(QStringLiteral("commit failed"));
                        numbers[i] << *number;
                    }
                } catch (const SqlError &e) {
                    errors[i] = e.text;
                    db.rollback();
                }
                pRemoveConnection(name);
            });
        for (std::thread &t : threads)
            t.join();
        QList<qint64> all;
        for (int i = 0; i < clients; ++i) {
            QVERIFY2(errors[i].isEmpty(), qPrintable(errors[i]));
            all << numbers[i];
        }
        std::sort(all.begin(), all.end());
        QList<qint64> expected;
        for (qint64 n = 1001; n < 1001 + clients * calls; ++n)
            expected << n;
        QCOMPARE(all, expected);
    }

    void numberPastTheRangeGivesNone()
    {
        pWarehouseBase(1);
        QVERIFY(run(QStringLiteral("INSERT INTO dbo.Tbl_Test_Document VALUES (1, ?, 1002, 5000)"), {Year}));
        QSqlDatabase db = QSqlDatabase::database(Connection::Tunnel, false);
        QVERIFY(db.transaction());
        const std::optional<qint64> number =
            fNextDocumentNumberOn(db, 1, Year, QStringLiteral("1002"),
                                  QStringLiteral("dbo.Tbl_Test_Document"), QStringLiteral("DocumentNo"),
                                  QStringLiteral("And FiscalYear = '1402/01/01' And IndexDocument = 1002"));
        QVERIFY(db.rollback());
        QVERIFY(!number);
    }

    // What the server keeps whatever the client: a kind in one base of a year, kinds going with their
    // base, ranges of at least two numbers, and a group's system while it has bases.
    void serverConstraints_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a kind of another base of the same year")
            << "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 2, 1002)"
            << false;
        QTest::newRow("a kind of a base of another year")
            << "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 3, 1002)"
            << true;
        QTest::newRow("moving a base into the year of another with its kind")
            << "UPDATE Tbl_Main_FiscalYearNumber SET StartFiscalYear = '1402/01/01' WHERE RecNo = 3" << false;
        QTest::newRow("a range of one number")
            << "UPDATE Tbl_Main_FiscalYearNumber SET EndNumber = StartNumber WHERE RecNo = 2" << false;
        QTest::newRow("a range from 0")
            << "UPDATE Tbl_Main_FiscalYearNumber SET StartNumber = 0 WHERE RecNo = 2" << false;
        QTest::newRow("a group with bases changing its system")
            << "UPDATE Tbl_Main_GroupNumber SET CodeSystem = 1 WHERE RecNo = 1" << false;
        QTest::newRow("a kind of no base")
            << "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 99, 1004)"
            << false;
    }
    void serverConstraints()
    {
        QFETCH(QString, sql);
        QFETCH(bool, accepted);
        pWarehouseBase(1);
        QVERIFY(run(QStringLiteral(
                        "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, AdvertRecNo, StartFiscalYear,"
                        " StartNumber, EndNumber) VALUES (1, 2, ?, ?, 1, 10), (1, 3, ?, ?, 1, 10)"),
                    {WarehouseGroup, Year, WarehouseGroup, LastYear}));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 3, 1003)")));
        QCOMPARE(fExecSQL(sql), accepted);
    }

    void deletingABaseTakesItsKinds()
    {
        pWarehouseBase(1);
        pWarehouseBase(2, LastYear);
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_FiscalYearNumber WHERE RecNo = 1")));
        QCOMPARE(kindRows(), QStringLiteral("2:1002,2:1003"));
    }

    // Documents of a kind of the base in its year make it used: its range stays and it stays.
    void usedBaseKeepsItsRange_data()
    {
        QTest::addColumn<QString>("documentYear");
        QTest::addColumn<int>("documentKind");
        QTest::addColumn<bool>("used");
        QTest::newRow("a document of its kind and year") << Year << 1003 << true;
        QTest::newRow("a document of another year") << LastYear << 1003 << false;
        QTest::newRow("a document of another kind") << Year << 1004 << false;
    }
    void usedBaseKeepsItsRange()
    {
        QFETCH(QString, documentYear);
        QFETCH(int, documentKind);
        QFETCH(bool, used);
        pWarehouseBase(1);
        QVERIFY(
            run(QStringLiteral(
                    "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                    "IndexDocument) VALUES (1, 1, 1, ?, ?, ?)"),
                {documentYear, documentYear, documentKind}));
        QCOMPARE(
            fExecSQL(QStringLiteral("UPDATE Tbl_Main_FiscalYearNumber SET EndNumber = 9000 WHERE RecNo = 1")),
            !used);
        // The switch and the title may change all the same.
        QVERIFY(run(QStringLiteral(
            "UPDATE Tbl_Main_FiscalYearNumber SET Automatic = 0, NameGroup = 'تازه' WHERE RecNo = 1")));
        // A user's own role cannot take a kind with documents out of its base either.
        const QString removal = UserRoles::fValueAs(
            1, 9, Password,
            QStringLiteral("DELETE FROM Tbl_Main_DocumentNumber WHERE RecNo = 1 AND IndexDocument = 1003"));
        UserRoles::pRestoreInstallation();
        QCOMPARE(removal.startsWith(u'!'), used);
        QCOMPARE(kindRows(), used ? QStringLiteral("1:1002,1:1003") : QStringLiteral("1:1002"));
        QCOMPARE(fExecSQL(QStringLiteral("DELETE FROM Tbl_Main_FiscalYearNumber WHERE RecNo = 1")), !used);

        // The window locks the range of a used base and refuses a save that changes nothing it may change.
        if (!used) return;
        Windows windows;
        TForm_Main_BaseNumber &form = windows.base;
        QCOMPARE(form.ADO_FiscalYearNumber->recordCount(), 1);
        form.AclEditExecute();
        QVERIFY(form.MyEdit_StartNumber->isReadOnly());
        QVERIFY(!form.ComboBox_FiscalYear->isEnabled());
        ScriptedResponder::clear();
        form.AclOkExecute();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{UsedBaseMessage});
        QVERIFY(form.fEditing());
        // A kind with documents is kept in the base.
        form.AclRemoveAllExecute();
        QCOMPARE(form.ListBox_Chosen->count(), 1);
        form.CheckBox_Automatic->setChecked(true);
        form.AclOkExecute();
        QVERIFY(!form.fEditing());
        QCOMPARE(rows(QStringLiteral(
                     "SELECT Automatic || ':' || EndNumber FROM Tbl_Main_FiscalYearNumber WHERE RecNo = 1")),
                 QStringLiteral("1:5000"));
        QCOMPARE(kindRows(), QStringLiteral("1:1003"));
    }

    // The range is checked where it is typed; nothing is saved.
    void rangeCheckedAtEntry_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("no start") << ""
                                  << "100"
                                  << "";
        QTest::newRow("no end") << "1"
                                << ""
                                << "";
        QTest::newRow("end below start") << "100"
                                         << "99"
                                         << "شماره پایان نمی تواند کوچکتر از شماره شروع باشد.";
        QTest::newRow("end equal to start") << "100"
                                            << "100"
                                            << "شماره پایان باید بزرگتر از شماره شروع باشد.";
        QTest::newRow("a range") << "100"
                                 << "101"
                                 << "";
    }
    void rangeCheckedAtEntry()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        Windows windows;
        TForm_Main_BaseNumber &form = windows.base;
        form.AclNewExecute();
        form.MyEdit_NameGroup->setText(QStringLiteral("حواله"));
        form.MyEdit_StartNumber->setText(start);
        form.MyEdit_EndNumber->setText(end);
        form.ListBox_Free->setCurrentRow(0);
        form.AclAddOneExecute();
        ScriptedResponder::clear();
        form.AclOkExecute();
        const bool saved = !start.isEmpty() && !end.isEmpty() && message.isEmpty();
        QCOMPARE(form.fEditing(), !saved);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Tbl_Main_FiscalYearNumber")), saved ? "1" : "0");
        if (!message.isEmpty()) QCOMPARE(ScriptedResponder::shownTexts(), QStringList{message});
        if (saved) QCOMPARE(kindRows().section(u':', 1), QStringLiteral("1001"));
    }

    // A kind that another base of the chosen year holds is not offered; in another year it is.
    void freeKindsLeaveOutOtherBasesOfTheYear()
    {
        pWarehouseBase(1);
        Windows windows;
        TForm_Main_BaseNumber &form = windows.base;
        form.AclNewExecute();
        const auto offered = [&] {
            QList<int> kinds;
            for (int i = 0; i < form.ListBox_Free->count(); ++i)
                kinds << form.ListBox_Free->item(i)->data(Qt::UserRole).toInt();
            return kinds;
        };
        QVERIFY(!offered().contains(1002));
        QVERIFY(offered().contains(1001));
        pChooseYear(form, LastYear);
        QVERIFY(offered().contains(1002));
        // The built-in warehouse kinds are in the catalogue, and only the group's range is offered.
        QCOMPARE(offered().size(), 41);
    }

    // A company that has never opened its budget bases is offered the budget voucher's kind there, and a
    // range saved for it numbers the first budget voucher of the year.
    void budgetBaseNumbersBudgetVouchers()
    {
        const int budgetGroup = 2;
        QVERIFY(run(
            QStringLiteral("DELETE FROM Tbl_Main_TableDocument WHERE Company = 1 AND IndexDocument = 100")));
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Main_GroupNumber (Company, RecNo, CodeSystem) VALUES (1, ?, 8)"),
            {budgetGroup}));
        {
            TForm_Main_DefineGroupNumber group;
            QVERIFY(group.ADO_GroupNumber->locate({QStringLiteral("RecNo")}, {budgetGroup}));
            TForm_Main_BaseNumber form(&group);
            form.AclNewExecute();
            pChooseYear(form, Year);
            QCOMPARE(form.ListBox_Free->count(), 1);
            QCOMPARE(form.ListBox_Free->item(0)->data(Qt::UserRole).toInt(), 100);
            QVERIFY2(form.ListBox_Free->item(0)->text().contains(QStringLiteral("سند بودجه")),
                     qPrintable(form.ListBox_Free->item(0)->text()));
            form.MyEdit_NameGroup->setText(QStringLiteral("اسناد بودجه"));
            form.MyEdit_StartNumber->setText(QStringLiteral("1"));
            form.MyEdit_EndNumber->setText(QStringLiteral("9999"));
            form.ListBox_Free->setCurrentRow(0);
            form.AclAddOneExecute();
            form.AclOkExecute();
            QVERIFY(!form.fEditing());
        }
        QCOMPARE(
            rows(QStringLiteral("SELECT DocumentNo || '/' || AdvertNo FROM dbo.Fun_Bud_NextNumbers(1, ?, ?)"),
                 {Year, QStringLiteral("1402/02/01")}),
            QStringLiteral("1/1"));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DocumentNumber WHERE Company = 1")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_FiscalYearNumber WHERE Company = 1")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_GroupNumber WHERE Company = 1 AND RecNo = ?"),
                    {budgetGroup}));
    }

    // The kind catalogue's patch run again changes nothing.
    void kindSeedRunsAgainUnchanged()
    {
        const QString catalogue = QStringLiteral("SELECT (SELECT string_agg(CodeSystem || NameSystem || "
                                                 "StartIndex || '-' || EndIndex, ',' ORDER BY CodeSystem)"
                                                 "          FROM Tbl_Main_TableSystems)"
                                                 " || (SELECT string_agg(CodeSystem || ':' || IndexDocument "
                                                 "|| NameDocument, ',' ORDER BY CodeSystem, IndexDocument)"
                                                 "       FROM Tbl_Main_BuiltInDocument)"
                                                 " || (SELECT string_agg(Company || ':' || IndexDocument || "
                                                 "NameDocument, ',' ORDER BY Company, IndexDocument)"
                                                 "       FROM Tbl_Main_TableDocument)");
        // The budget module's kind comes by a patch of its own, and a company present gets it there.
        const QString budget = fDatabaseFileText(QStringLiteral("patches/5658_budget_document_kind.sql"));
        QVERIFY(!budget.isEmpty());
        const QString patch = fDatabaseFileText(QStringLiteral("patches/0291_document_kinds.sql")) + budget;
        QCOMPARE(fExecScript(fDatabaseFor({}), patch), QString());
        const QString once = rows(catalogue);
        QVERIFY(once.contains(QStringLiteral("1:1169")));
        QVERIFY(once.contains(QStringLiteral("8:100سند بودجه")));
        QVERIFY(once.contains(QStringLiteral("1:100سند بودجه")));
        QCOMPARE(fExecScript(fDatabaseFor({}), patch), QString());
        QCOMPARE(rows(catalogue), once);
    }
};

QTEST_MAIN(tst_BaseNumber)
#include "tst_basenumber.moc"
