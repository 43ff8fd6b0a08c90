#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_DM_Cellar.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "items/Unit_Clr_FormalCellar.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");

// The error of statements on the main connection (a user's role after fConnectAs); empty when they went
// through. Statements separated by "; " run in one transaction.
QString fAsUser(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.exec(QStringLiteral("BEGIN"));
    for (const QString &statement : sql.split(QStringLiteral("; "))) {
        if (!q.exec(statement)) {
            const QString error = q.lastError().text();
            q.exec(QStringLiteral("ROLLBACK"));
            return error;
        }
    }
    q.exec(QStringLiteral("COMMIT"));
    return {};
}

QString fFormal(int recNo)
{
    return fValue(
        QStringLiteral("SELECT coalesce(CodeFormal, '-') FROM Tbl_Clr_DefineCellar WHERE Company = 1 "
                       "AND RecNo = ?"),
        {recNo});
}
} // namespace

// The detail codes of warehouses: set under the detail accounts' edit right and code rules, kept while
// vouchers carry them, whoever writes.
class tst_FormalCellar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES (1, 'یک', 1),"
            " (2, 'دو', 0);"
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenCellar) VALUES (1, 3) ON CONFLICT (Company) "
            "DO "
            "UPDATE SET AccLenCellar = 3;"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'مواد');"
            // 502 has no detail code of its own: the ledger knows it by its warehouse code 103.
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) VALUES "
            "(500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', NULL), (502, 1, '103', 'انبار "
            "ج', "
            "NULL), (503, 1, '104', 'بی نوع', NULL), (600, 2, '101', 'دیگری', '009');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 1), "
            "(2, 1, 501, 1), (3, 1, 502, 1);"
            "INSERT INTO Tbl_Acc_DefineOther (RecNo, Company, CodeOther, NameOther) VALUES (700, 1, '005', "
            "'سایر');"
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate) VALUES (1, 1, '1403/01/01', 1, 1, '1403/01/02');"
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, CodeFormal) "
            "VALUES (1, 1, 1, '001')")));
        pAddUser(2, QStringLiteral("حسابدار"), Password, {417});
        pAddUser(3, QStringLiteral("بی حق"), Password, {1024});
        pAddUser(4, QStringLiteral("انباردار"), Password, {1023, 1024, 1036});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void cleanup()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo = 510; "
                                    "UPDATE Tbl_Clr_DefineCellar SET CodeFormal = NULL WHERE Company = 1 AND "
                                    "RecNo IN (501, 502); UPDATE Main.Tbl_SystemManager SET "
                                    "PreventDuplicateFormalCode = 0 WHERE Company = 1")));
    }

    // What a user's role may set, and every way round the rules it was tried.
    void setCode_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("everyKind");  // the company forbids repeated codes across kinds
        QTest::addColumn<QString>("refusal"); // a part of the error; empty: it goes through
        QTest::addColumn<QString>("stored");  // 501's detail code afterwards
        const QString set = QStringLiteral("SELECT Clr.SP_SetCellarFormal(1, 501, '%1')");
        QTest::newRow("new code") << 2 << set.arg(QStringLiteral("002")) << false << QString()
                                  << QStringLiteral("002");
        QTest::newRow("code of another kind")
            << 2 << set.arg(QStringLiteral("005")) << false << QString() << QStringLiteral("005");
        QTest::newRow("another kind's, repeats forbidden")
            << 2 << set.arg(QStringLiteral("005")) << true << QStringLiteral("تکراري") << QStringLiteral("-");
        QTest::newRow("another warehouse's detail code") << 2 << set.arg(QStringLiteral("001")) << false
                                                         << QStringLiteral("تکراري") << QStringLiteral("-");
        QTest::newRow("warehouse code another is known by")
            << 2 << set.arg(QStringLiteral("103")) << false << QStringLiteral("تکراري")
            << QStringLiteral("-");
        QTest::newRow("short") << 2 << set.arg(QStringLiteral("02")) << false << QStringLiteral("فرمت")
                               << QStringLiteral("-");
        QTest::newRow("long") << 2 << set.arg(QStringLiteral("0002")) << false << QStringLiteral("فرمت")
                              << QStringLiteral("-");
        QTest::newRow("letters") << 2 << set.arg(QStringLiteral("0a2")) << false << QStringLiteral("فرمت")
                                 << QStringLiteral("-");
        QTest::newRow("without 417") << 3 << set.arg(QStringLiteral("002")) << false
                                     << QStringLiteral("permission denied") << QStringLiteral("-");
        QTest::newRow("another company")
            << 2 << QStringLiteral("SELECT Clr.SP_SetCellarFormal(2, 600, '002')") << false
            << QStringLiteral("company") << QStringLiteral("-");
        QTest::newRow("another company's warehouse")
            << 2 << QStringLiteral("SELECT Clr.SP_SetCellarFormal(1, 600, '002')") << false
            << QStringLiteral("وجود ندارد") << QStringLiteral("-");
        // 417 is not the warehouses' edit right: the table itself stays closed to it.
        QTest::newRow("direct update with 417")
            << 2 << QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET CodeFormal = '002' WHERE RecNo = 501")
            << false << QStringLiteral("permission denied") << QStringLiteral("-");
        // The function's leave to write the table ends with its write, and no user gives it to himself.
        QTest::newRow("direct update after the function")
            << 2
            << QStringLiteral("SELECT Clr.SP_SetCellarFormal(1, 501, '002'); UPDATE Tbl_Clr_DefineCellar SET "
                              "CodeFormal = '003' WHERE RecNo = 501")
            << false << QStringLiteral("permission denied") << QStringLiteral("-");
        QTest::newRow("switch by the user")
            << 2
            << QStringLiteral(
                   "SELECT Main.SP_SwitchRule('TableRights.dbo.tbl_clr_definecellar', true); UPDATE "
                   "Tbl_Clr_DefineCellar SET CodeFormal = '003' WHERE RecNo = 501")
            << false << QStringLiteral("permission denied") << QStringLiteral("-");
        QTest::newRow("the module's switch called by the user")
            << 2
            << QStringLiteral("SELECT RuleSwitch.SP_Switch('TableRights.dbo.tbl_clr_definecellar', true); "
                              "UPDATE Tbl_Clr_DefineCellar "
                              "SET CodeFormal = '003' WHERE RecNo = 501")
            << false << QStringLiteral("permission denied") << QStringLiteral("-");
    }
    void setCode()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(bool, everyKind);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        QVERIFY(fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET PreventDuplicateFormalCode = ? WHERE "
                                    "Company = 1"),
                     {everyKind ? 1 : 0}));
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const QString error = fAsUser(sql);
        if (refusal.isEmpty())
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fFormal(501), stored);
    }

    // A warehouse written with its own right, by a keeper or by the installation, takes only a detail code
    // the chart takes: the same rules as the detail-code function's.
    void writtenCodeFollowsRules_data()
    {
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("everyKind");
        QTest::addColumn<QString>("refusal");
        const QString insert =
            QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, "
                           "NameCellar, CodeFormal) VALUES (510, 1, '110', 'انبار د', %1)");
        const QString update = QStringLiteral(
            "UPDATE Tbl_Clr_DefineCellar SET CodeFormal = %1 WHERE Company = 1 AND RecNo = 501");
        for (const bool asUser : {true, false}) {
            const char *who = asUser ? "keeper" : "installation";
            QTest::addRow("%s: new code", who)
                << asUser << insert.arg(QStringLiteral("'002'")) << false << QString();
            QTest::addRow("%s: none of its own", who)
                << asUser << insert.arg(QStringLiteral("NULL")) << false << QString();
            QTest::addRow("%s: another kind's", who)
                << asUser << insert.arg(QStringLiteral("'005'")) << false << QString();
            QTest::addRow("%s: another kind's, repeats forbidden", who)
                << asUser << insert.arg(QStringLiteral("'005'")) << true << QStringLiteral("تکراري");
            QTest::addRow("%s: empty", who) << asUser << insert.arg(QStringLiteral("' '")) << false
                                            << QStringLiteral("کد تفضیلی را وارد");
            QTest::addRow("%s: letters", who)
                << asUser << insert.arg(QStringLiteral("'0a2'")) << false << QStringLiteral("فرمت");
            QTest::addRow("%s: short", who)
                << asUser << insert.arg(QStringLiteral("'02'")) << false << QStringLiteral("فرمت");
            QTest::addRow("%s: changed too long", who)
                << asUser << update.arg(QStringLiteral("'0002'")) << false << QStringLiteral("فرمت");
            QTest::addRow("%s: changed to another kind's, repeats forbidden", who)
                << asUser << update.arg(QStringLiteral("'005'")) << true << QStringLiteral("تکراري");
        }
    }
    void writtenCodeFollowsRules()
    {
        QFETCH(bool, asUser);
        QFETCH(QString, sql);
        QFETCH(bool, everyKind);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET PreventDuplicateFormalCode = ? WHERE "
                                    "Company = 1"),
                     {everyKind ? 1 : 0}));
        QString error;
        if (asUser) {
            QCOMPARE(fConnectAs(1, 4, Password), QString());
            error = fAsUser(sql);
        } else {
            QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
            if (!q.exec(sql)) error = q.lastError().text();
        }
        if (refusal.isEmpty())
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
    }

    // A code that vouchers carry stays, through the function as through the warehouses' own right; a
    // warehouse without a detail code of its own is carried by its warehouse code.
    void usedCodeKept()
    {
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        QVERIFY(fAsUser(QStringLiteral("SELECT Clr.SP_SetCellarFormal(1, 500, '007')"))
                    .contains(QStringLiteral("در اسناد حسابداری استفاده شده است")));
        QCOMPARE(fFormal(500), QStringLiteral("001"));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, "
                                "CodeFormal) VALUES (1, 2, 1, '103')")));
        QVERIFY(fAsUser(QStringLiteral("SELECT Clr.SP_SetCellarFormal(1, 502, '008')"))
                    .contains(QStringLiteral("در اسناد حسابداری استفاده شده است")));
        QCOMPARE(fFormal(502), QStringLiteral("-"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DetailDocumentAccounting WHERE DRecNo = 2")));
    }

    // The window lists the warehouses that hold a kind, refuses editing a used code, and saves a new one
    // through the server.
    void window()
    {
        ScriptedResponder::start();
        auto dm = std::make_unique<TDM_Main>();
        QVERIFY(fGrantOnly({417}));
        QVERIFY(dm->CADO_DefineAccessUser());
        Session.AccLenKind[9] = 3;
        {
            TForm_Clr_FormalCellar form;
            DataSet &list = DM_Cellar().ADO_DefineCellar;
            QCOMPARE(list.recordCount(), 3);
            QVERIFY(!list.locate({QStringLiteral("RecNo")}, {503}));
            QVERIFY(list.locate({QStringLiteral("RecNo")}, {500}));
            form.AclEdit->trigger();
            QVERIFY(!form.fEditing());
            QCOMPARE(fShownMessages(),
                     QStringList{QStringLiteral("کد تفضیلی در اسناد حسابداری استفاده شده است.")});
            ScriptedResponder::clear();
            QVERIFY(list.locate({QStringLiteral("RecNo")}, {501}));
            form.AclEdit->trigger();
            QVERIFY(form.fEditing());
            form.MyEdit_CodeFormal->setText(QStringLiteral("001"));
            form.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد تفضیلی تکراري مي باشد")});
            QVERIFY(form.fEditing());
            form.MyEdit_CodeFormal->setText(QStringLiteral("004"));
            form.AclOk->trigger();
            QVERIFY(!form.fEditing());
            QCOMPARE(fFormal(501), QStringLiteral("004"));
            QCOMPARE(list.value(QStringLiteral("RecNo")).toInt(), 501);
            QCOMPARE(list.asString(QStringLiteral("CodeFormal")), QStringLiteral("004"));
        }
        dm.reset();
        ScriptedResponder::stop();
    }
};

QTEST_MAIN(tst_FormalCellar)
#include "tst_formalcellar.moc"
