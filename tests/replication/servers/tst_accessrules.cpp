#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "forms/ScriptedResponder.h"
#include "servers/Unit_Rep_DefineAcceessServer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3; // may edit server-access rules (4030)
constexpr int Viewer = 4; // opens them only (4029)
const QString NoRight = QStringLiteral("شما مجوز انجام این عملیات را ندارید");
const QString NotReference = QStringLiteral("دسترسی سرورها فقط در سرور مرجع تغییر می کند");

// A server's tree as "code/parent's code access-state-change", in code order.
QString fTree(int server)
{
    return fValue(
        QStringLiteral(
            "SELECT string_agg(concat(r.Code, '/', p.Code, ' ', r.AccessType, '-', r.RowFormType, '-', "
            "r.ChangeSend), ' ' ORDER BY r.Code) FROM Rep.Tbl_DefineAcceessServer r LEFT JOIN "
            "Rep.Tbl_DefineAcceessServer p ON p.Company = r.Company AND p.RefRecNo = r.RefRecNo AND "
            "p.RecNo = r.Parent WHERE r.Company = 1 AND r.RefRecNo = ?"),
        {server});
}

// Marks server code as this database's current server (column Self) or the reference one (ServerSource).
bool fMark(const char *column, int code)
{
    return fRun(
        QStringLiteral("UPDATE Rep.Tbl_DefineServer SET %1 = 0 WHERE Company = 1;"
                       "UPDATE Rep.Tbl_DefineServer SET %1 = 1 WHERE Company = 1 AND ServerCode = %2;")
            .arg(QLatin1String(column))
            .arg(code));
}

QString fRuleKey(int server, const QString &code)
{
    return fValue(
        QStringLiteral("SELECT RecNo FROM Rep.Tbl_DefineAcceessServer WHERE Company = 1 AND RefRecNo "
                       "= ? AND Code = ?"),
        {server, code});
}
} // namespace

// Server-access rules are edited on the reference server only, under their right, for every writer; a
// software system's forms come into every server's tree with the catalogue's own parents; a rule takes
// only a state its form offers; a server takes the rules the reference server sends it, whole, and its
// form rules then read them.
class tst_AccessRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, ServerDes, Self, Active, "
            "ServerSource, LowID, HighID) VALUES (1, 1, 1, 'مرکزی', 1, 1, 1, 1, 1000), "
            "(1, 2, 2, 'شعبه', 0, 1, 0, 1001, 2000), (2, 3, 1, 'دیگر', 1, 1, 1, 1, 1000);")));
        pAddUser(Keeper, QStringLiteral("مدیر انتشار"), Password, {4029, 4030});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {4029});
        // The rights the window checks on the client, as the log-in reads them.
        pSetRightsLookup([](int userId, int company, int right) {
            return fValue(
                       QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                      "Company = ? AND StateIndex = ?"),
                       {userId, company, right}) == QLatin1String("1");
        });
    }
    void cleanupTestCase()
    {
        pRestoreInstallation();
        ScriptedResponder::stop();
        pDropRoles();
        TestDatabase::pDrop();
    }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Rep.Tbl_DefineAcceessServer")));
        QVERIFY(fMark("Self", 1));
        QVERIFY(fMark("ServerSource", 1));
        QVERIFY(fRun(QStringLiteral("SELECT Rep.SP_Rep_DefineAccessServer(1, 1, s, '01') FROM "
                                    "unnest(ARRAY[1, 2]) s")));
    }

    void systemsAddAndRemove()
    {
        QCOMPARE(fTree(2),
                 QStringLiteral("01/ 0-1-1 01005/01 0-1-1 01005001/01005 0-1-1 01005002/01005 0-1-1"));
        // Adding again leaves the tree as it is; a system's removal leaves the others and other servers'.
        QCOMPARE(fValue(QStringLiteral("SELECT Rep.SP_Rep_DefineAccessServer(1, 1, 2, '01')")),
                 QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("SELECT Rep.SP_Rep_DefineAccessServer(1, 1, 2, '03')")));
        QVERIFY(fTree(2).contains(QStringLiteral("03003001/03003")));
        QCOMPARE(fValue(QStringLiteral("SELECT Rep.SP_Rep_DefineAccessServer(2, 1, 2, '03')")),
                 QStringLiteral("5"));
        QCOMPARE(fTree(2),
                 QStringLiteral("01/ 0-1-1 01005/01 0-1-1 01005001/01005 0-1-1 01005002/01005 0-1-1"));
        QVERIFY(fRun(QStringLiteral("SELECT Rep.SP_Rep_DefineAccessServer(2, 1, 2, '01')")));
        QCOMPARE(fTree(2), QString());
        QVERIFY(!fTree(1).isEmpty());
    }

    // A rule takes the access kinds and the states its form's family offers, nothing else.
    void ruleTakesWhatItsFormOffers_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("message");
        const QString notOffered = QStringLiteral("وضعیت انتقال برای این فرم مجاز نیست");
        const auto add = [](const char *name, const char *code, const char *access, const char *status,
                            const char *row, const QString &message) {
            QTest::newRow(name) << QString::fromLatin1(code) << QString::fromLatin1(access)
                                << QString::fromLatin1(status) << QString::fromLatin1(row) << message;
        };
        add("pricing state of a purchase", "01005002", "2", "3", "6", QString());
        add("no state", "01005002", "0", "", "", QString());
        add("voucher state on a purchase", "01005002", "2", "3", "11", notOffered);
        add("code of another row", "01005002", "2", "1", "3", notOffered);
        add("state of a system node", "01", "2", "1", "2", notOffered);
        add("access beyond the list", "01005002", "7", "", "",
            QStringLiteral("نوع دسترسی یا وضعیت انتقال نادرست است"));
    }
    void ruleTakesWhatItsFormOffers()
    {
        QFETCH(QString, code);
        QFETCH(QString, access);
        QFETCH(QString, status);
        QFETCH(QString, row);
        QFETCH(QString, message);
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_CheckAccessServer(1, ?, 2, ?, ?, ?, ?, 0)"),
                              {fRuleKey(2, code).toInt(), access, status, row, code}),
                 message);
        pRestoreInstallation();
        if (message.isEmpty())
            QVERIFY(
                fTree(2).contains(QStringLiteral("%1/%2 %3-%4-0")
                                      .arg(code, code.left(5) == code ? QStringLiteral("01") : code.left(5),
                                           access, row.isEmpty() ? QStringLiteral("1") : row)));
    }

    // Users write the rules only through the functions, with the right, for their own company, on the
    // reference server.
    void rightsAndReferenceHeldByServer()
    {
        const int key = fRuleKey(2, QStringLiteral("01005001")).toInt();
        const QString store =
            QStringLiteral("SELECT Rep.SP_CheckAccessServer(?, ?, 2, '4', '', '', '01005001', 0)");
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QCOMPARE(fUserMessage(store, {1, key}), NoRight);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_Rep_DefineAccessServer(1, 1, 2, '03')")),
                 NoRight);
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        for (const QString &direct :
             {QStringLiteral("UPDATE Rep.Tbl_DefineAcceessServer SET ChangeSend = 0"),
              QStringLiteral("DELETE FROM Rep.Tbl_DefineAcceessServer"),
              QStringLiteral(
                  "INSERT INTO Rep.Tbl_DefineAcceessServer (RecNo, Company, RefRecNo, Code) VALUES "
                  "(9000, 1, 2, '09')")})
            QVERIFY2(fUserMessage(direct).contains(QStringLiteral("permission denied")), qPrintable(direct));
        QCOMPARE(fUserMessage(store, {2, key}), NoRight);
        QCOMPARE(fUserMessage(store, {1, key}), QString());
        // Elsewhere than on the reference server nothing is edited, by the window or any other caller.
        pRestoreInstallation();
        QVERIFY(fMark("ServerSource", 2));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fUserMessage(store, {1, key}), NotReference);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_Rep_DefineAccessServer(1, 1, 2, '03')")),
                 NotReference);
        pRestoreInstallation();
        QVERIFY(fTree(2).contains(QStringLiteral("01005001/01005 4-1-0")));
    }

    // The server a rule list is sent to takes it whole for itself (keys of its own, parents by code), and
    // its form rule reads it; it takes no other server's list.
    void sentRulesReplaceTheServersOwn()
    {
        QVERIFY(fRun(QStringLiteral("SELECT Rep.SP_CheckAccessServer(1, ?, 2, '2', '2', '3', '01005002', 0)"),
                     {fRuleKey(2, QStringLiteral("01005002")).toInt()}));
        const QString sent = fTree(2);
        const QString list = fValue(QStringLiteral("SELECT Rep.Fun_AccessRulesOf(1, 2)::text"));
        // This database now stands for the branch, with a tree of its own gone stale.
        QVERIFY(fMark("Self", 2));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Rep.Tbl_DefineAcceessServer WHERE RefRecNo = 2 AND Code = '01005'")));
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_ReceiveAccessRules(1, 2, ?::jsonb)"), {list}),
                 NoRight);
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_ReceiveAccessRules(1, 1, ?::jsonb)"), {list}),
                 QStringLiteral("سرور جاری این پایگاه داده سرور انتخابی نیست"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_ReceiveAccessRules(1, 2, ?::jsonb)"), {list}),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fTree(2), sent);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat(FormType, ' ', ChangeSend) FROM Rep.Fun_FormRule(1, '01005')")),
                 QStringLiteral("2 f"));
    }

    // The window's transfer reaches another database over its own connection: the branch's tree becomes the
    // one the reference server keeps for it, and the branch's form rule reads it.
    void rulesReachTheBranch()
    {
        const QString branch = TestDatabase::fName() + QStringLiteral("_b");
        QCOMPARE(
            TestDatabase::fAsSuperuser(QStringLiteral("CREATE DATABASE %1 TEMPLATE tarvanel_template OWNER "
                                                      "%2 STRATEGY FILE_COPY")
                                           .arg(branch, TestDatabase::InstallationRole)),
            QString());
        ConnectionTarget target = TestDatabase::fInstallationTarget();
        target.DataBaseName = branch;
        const QString connection = QStringLiteral("AccessRulesBranch");
        QCOMPARE(fOpenConnection(connection, target), QString());
        const auto onBranch = [&](const QString &sql) {
            QSqlQuery q(QSqlDatabase::database(connection));
            return q.exec(sql) && q.next() ? q.value(0).toString() : q.lastError().text();
        };
        QVERIFY(fExecText(QSqlDatabase::database(connection),
                          QStringLiteral(
                              "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
                              "INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, ServerDes, "
                              "Self, Active, ServerSource, LowID, HighID) VALUES (1, 1, 1, 'مرکزی', 0, 1, "
                              "1, 1, 1000), (1, 2, 2, 'شعبه', 1, 1, 0, 1001, 2000)"))
                    .ok());
        QVERIFY(fRun(QStringLiteral("SELECT Rep.SP_CheckAccessServer(1, ?, 2, '4', '2', '3', '01005001', 0)"),
                     {fRuleKey(2, QStringLiteral("01005001")).toInt()}));
        {
            TForm_Rep_DefineAcceessServer form;
            ScriptedResponder::clear();
            QVERIFY2(form.fSendRules(2, connection), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        }
        QCOMPARE(
            onBranch(QStringLiteral("SELECT string_agg(concat(Code, ' ', AccessType, '-', RowFormType, '-', "
                                    "ChangeSend), ' ' ORDER BY Code) FROM Rep.Tbl_DefineAcceessServer")),
            QStringLiteral("01 0-1-1 01005 0-1-1 01005001 4-3-0 01005002 0-1-1"));
        QCOMPARE(onBranch(QStringLiteral(
                     "SELECT concat(FormType, ' ', ChangeSend) FROM Rep.Fun_FormRule(1, '01005')")),
                 QStringLiteral("2 f"));
        pRemoveConnection(connection);
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(branch)),
                 QString());
    }

    // The window edits the rule chosen in the servers' list on the reference server; elsewhere it shows
    // the rules and offers no edit.
    void windowEditsOnTheReference()
    {
        Session.UserCode = Keeper;
        ScriptedResponder::clear();
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        {
            TForm_Rep_DefineAcceessServer form;
            form.pShowServer(1);
            QCOMPARE(form.Tree_Forms->topLevelItemCount(), 1);
            const auto found = form.Tree_Forms->findItems(QStringLiteral("فاکتور خريد"),
                                                          Qt::MatchExactly | Qt::MatchRecursive);
            QCOMPARE(found.size(), 1);
            form.Tree_Forms->setCurrentItem(found.first());
            QCOMPARE(form.ADO_BaseSystem.recordCount(), 2);
            QCOMPARE(form.ADO_BaseSystem.value(QStringLiteral("RefRecNo")).toInt(), 1);
            QVERIFY(form.ADO_BaseSystem.locate({QStringLiteral("RefRecNo")}, {2}));
            QVERIFY(form.AclEditRule->isEnabled());
            form.AclEditRuleExecute();
            form.ComboBox_AccessType->setCurrentIndex(4);
            form.ComboBox_FormType->setCurrentIndex(
                form.ComboBox_FormType->findText(QStringLiteral("وضعیت قیمت گزاری")));
            form.CheckBox_ChangeSend->setChecked(false);
            form.AclSaveRuleExecute();
            QCOMPARE(ScriptedResponder::shownTexts().filter(QStringLiteral("اجازه")).join(u'|'), QString());
            QVERIFY(!form.AclSaveRule->isEnabled());
        }
        pRestoreInstallation();
        QVERIFY(fTree(2).contains(QStringLiteral("01005002/01005 4-6-0")));
        QVERIFY(fTree(1).contains(QStringLiteral("01005002/01005 0-1-1")));
        QVERIFY(fMark("ServerSource", 2));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        TForm_Rep_DefineAcceessServer branch;
        branch.pShowServer(1);
        QVERIFY(branch.Tree_Forms->topLevelItemCount() > 0);
        QVERIFY(!branch.AclEditRule->isEnabled());
        QVERIFY(!branch.AclSendSelected->isEnabled());
    }
};

QTEST_MAIN(tst_AccessRules)
#include "tst_accessrules.moc"
