#include "compare/Unit_Rep_Compare.h"
#include "compare/Unit_Rep_DataCompare.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include "../TwoServerTest.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

namespace {
// Two servers of one company with the same schema and seeds, made apart in a few tables by hand.
const QString Folder = QStringLiteral("/tmp/rc-%1").arg(QCoreApplication::applicationPid());
const QString Main = QStringLiteral("main"), Branch = QStringLiteral("branch");

QSqlDatabase fDb(const QString &server)
{
    return TwoServerTest::fDb(Folder, server);
}
QString fRun(const QString &server, const QString &sql)
{
    return TwoServerTest::fRun(Folder, server, sql);
}

// The tables apart as "table same/different/missing/additional", in table order.
QString fApart(const QList<RepTableSummary> &summary)
{
    QStringList apart;
    for (const RepTableSummary &t : summary)
        if (t.differs() || t.structure != RepStatus::Same || !t.error.isEmpty())
            apart << QStringLiteral("%1 %2/%3/%4/%5%6")
                         .arg(t.name)
                         .arg(t.same)
                         .arg(t.different)
                         .arg(t.missing)
                         .arg(t.additional)
                         .arg(t.structure == RepStatus::Same ? QString() : QStringLiteral(" structure"));
    return apart.join(QStringLiteral(", "));
}

const QString Shared = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Active) VALUES (1, 'یک', 1), (2, 'دو', 1);"
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active) VALUES "
    "(1, 21, '21', 'برش', 1), (1, 22, '22', 'رنگ', 1), (1, 23, '23', 'مونتاژ', 1), (2, 24, '24', 'دیگر', 1);"
    "INSERT INTO Tbl_Acc_DefineProject VALUES (1, 31, '31', 'سد');"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
    "(1, 13, 'C1', 'میز', 101), (1, 14, 'C2', 'صندلی', 101);"
    // Vouchers: 501 final, 502 temporary, 503 a draft, each of a debit and a credit.
    "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein) VALUES (1, 41, '4100', 'صندوق'), "
    "(1, 42, '4200', 'بانک');"
    "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
    "DocumentDate, DaysNo, DocumentStateNo, CodeDocumentSpecies, Tot) VALUES "
    "(1, 501, '1405/01/01', 501, 501, '1405/02/01', 1, 2, 100, 2500), "
    "(1, 502, '1405/01/01', 502, 502, '1405/02/01', 2, 2, 100, 1000), "
    "(1, 503, '1405/01/01', 503, 503, '1405/02/01', 3, 1, 100, 700);"
    "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, Debtor, "
    "Creditor) "
    "VALUES (1, 5011, 501, 1, 41, 2500, 0), (1, 5012, 501, 2, 42, 0, 2500), (1, 5021, 502, 1, 41, 1000, 0), "
    "(1, 5022, 502, 2, 42, 0, 1000), (1, 5031, 503, 1, 41, 700, 0), (1, 5032, 503, 2, 42, 0, 700);"
    "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 4 WHERE Company = 1 AND RecNo = 501;"
    // A confirmed warehouse receipt of one row.
    "INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar) VALUES (1, 12, '01', 'انبار');"
    "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
    "IndexDocument, RNCellar, IndexState) VALUES (1, 601, 601, '1405/01/01', '1405/02/01', 601, 1004, 12, 1);"
    "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
    "DIndexDocument, DRNCellar, DIndexState) VALUES (1, 6011, 601, 1, 13, 5, 5, 1004, 12, 1);"
    "UPDATE Tbl_Clr_HeadDocument SET IndexState = 2 WHERE Company = 1 AND RecNo = 601;"
    "UPDATE Tbl_Clr_DetailDocument SET DIndexState = 2 WHERE Company = 1 AND DRecNo = 6011");

// A user of the branch who holds the mending's right alone, under a role of its own.
const QString Mender = QStringLiteral("tarvanel_ts_1_41");
const QString MenderPassword = QStringLiteral("Mend pass 1!");

// A voucher on the branch as "total: debit/credit ..." of its lines in key order.
QString fVoucher(int voucher)
{
    QSqlQuery q(fDb(Branch));
    q.prepare(
        QStringLiteral("SELECT h.Tot::bigint || ':' || (SELECT string_agg(d.Debtor::bigint || '/' || "
                       "d.Creditor::bigint, ' ' ORDER BY d.DRecNo) FROM Tbl_Acc_DetailDocumentAccounting "
                       "d WHERE d.Company = 1 AND d.RefRecNo = h.RecNo) FROM Tbl_Acc_HeadDocumentAccounting "
                       "h WHERE h.Company = 1 AND h.RecNo = ?"));
    q.addBindValue(voucher);
    return q.exec() && q.next() ? q.value(0).toString() : q.lastError().databaseText();
}

// Users of both servers under the same role and password, as the comparison window reaches the other
// server: one with the comparison's and the mending's rights, one with none.
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Comparer = 3;
constexpr int Viewer = 4;

QString fAddUser(int user, const QString &name, const QList<int> &rights)
{
    QString sql =
        QStringLiteral("CREATE ROLE tarvanel_ts_1_%1 LOGIN PASSWORD '%2' IN ROLE tarvanel_user, "
                       "tarvanel_users; INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, "
                       "PassWord, Active, SQLUserName) VALUES (%1, 1, '%3', '$argon2id$test', 1, "
                       "'tarvanel_ts_1_%1');")
            .arg(user)
            .arg(Password, name);
    for (int right : rights)
        sql +=
            QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, %1, %2);").arg(user).arg(right);
    for (const QString &server : {Main, Branch}) {
        const QString error = fRun(server + u'!', sql);
        if (!error.isEmpty()) return error;
    }
    return {};
}

// The main connection under a user's own role on the main server, as after that user's log-in there.
QString fLogIn(int user)
{
    ConnectionTarget target;
    target.ServerName = Folder + QStringLiteral("/main/sock");
    target.DataBaseName = QStringLiteral("tarvanel");
    target.UserName = QStringLiteral("tarvanel_ts_1_%1").arg(user);
    target.Password = Password;
    const QString error = fOpenConnection(Connection::Main, target);
    pCreateQuery(Session.SharedQuery);
    Session.CompanyCode = 1;
    Session.UserCode = user;
    return error;
}

// The row of a table in the window's counts, or -1.
int fDataRow(const TForm_Rep_DataCompare &form, const QString &table)
{
    for (int r = 0; r < form.Grid_Data->rowCount(); ++r)
        if (form.Grid_Data->item(r, 0)->text() == table) return r;
    return -1;
}

// The distinct refusals of a mending sent by the Mender to the branch, joined by "|" (empty when all of it
// was mended), or the server's message in angle brackets when it refused the call.
QString fMend(const QString &changes)
{
    if (!QSqlDatabase::contains(Mender)) {
        const QString error = fRun(
            QString(Branch + u'!'),
            QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE tarvanel_user, tarvanel_users;"
                           "INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, "
                           "SQLUserName) VALUES (41, 1, 'ترمیم گر', '$argon2id$test', 1, '%1'); INSERT INTO "
                           "Tbl_Main_DefineAccessUser VALUES (1, 41, 4041)")
                .arg(Mender, MenderPassword));
        if (!error.isEmpty()) return u'<' + error + u'>';
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), Mender);
        db.setHostName(Folder + QStringLiteral("/branch/sock"));
        db.setUserName(Mender);
        db.setPassword(MenderPassword);
        db.setDatabaseName(QStringLiteral("tarvanel"));
        db.setConnectOptions(QStringLiteral("options='-c search_path=dbo,public'"));
    }
    QSqlDatabase db = QSqlDatabase::database(Mender);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT DISTINCT coalesce(Refusal, '') FROM Rep.SP_MendRows(1, ?::jsonb)"));
    q.addBindValue(changes);
    if (!q.exec()) return u'<' + q.lastError().text() + u'>';
    QStringList refusals;
    while (q.next())
        refusals << q.value(0).toString();
    return refusals.join(u'|');
}

// The Mender's history records of the voucher lines on the branch.
int fMenderHistory()
{
    QSqlQuery q(fDb(Branch));
    q.prepare(QStringLiteral("SELECT count(*) FROM Tbl_Main_HistoryLog WHERE sql_user = ? AND table_name = "
                             "'dbo.tbl_acc_detaildocumentaccounting'"));
    q.addBindValue(Mender);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}
} // namespace

// The comparison over every comparable table of two servers: the structure of each table, then its rows
// counted by key as the same, different, missing on the other server and additional there. Another
// company's rows never count; mending from the summary brings the other server level, kind by kind.
class tst_CompareTwoServers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString dbsetup =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/tarvanel-dbsetup");
        QVERIFY(TwoServerTest::fServers({QStringLiteral("start"), Folder, dbsetup}));
        // The window reaches the other server over TLS with its certificate checked.
        qputenv("PGSSLROOTCERT", QString(Folder + QStringLiteral("/root.crt")).toLocal8Bit());
        for (const QString &server : {Main, Branch})
            QCOMPARE(fRun(server, Shared), QString());
    }
    void cleanupTestCase()
    {
        for (const QString &server : {Main, Branch, QString(Branch + u'!')})
            QSqlDatabase::removeDatabase(server);
        QVERIFY(TwoServerTest::fServers({QStringLiteral("stop"), Folder}));
    }

    // Three tables made apart name exactly those three with their counts; the same data compares equal.
    void everyTableNamesTheThreeApart()
    {
        QString error;
        QList<RepTableSummary> summary = fCompareTables(Main, Branch, 1, {}, &error);
        QCOMPARE(error, QString());
        QVERIFY2(summary.size() > 15, qPrintable(QString::number(summary.size())));
        QCOMPARE(fApart(summary), QString());
        // A row changed, a row gone and a row of another company changed (which does not count); a row
        // added and one of another company; a NULL against a value (a difference).
        QCOMPARE(
            fRun(Branch,
                 QStringLiteral(
                     "UPDATE Tbl_Acc_DefineCostCenter SET NameCostCenter = 'برش دو' WHERE RecNo = 21;"
                     "DELETE FROM Tbl_Acc_DefineCostCenter WHERE RecNo = 23;"
                     "UPDATE Tbl_Acc_DefineCostCenter SET NameCostCenter = 'سایر' WHERE RecNo = 24;"
                     "INSERT INTO Tbl_Acc_DefineProject VALUES (1, 32, '32', 'پل'), (2, 33, '33', 'راه');"
                     "UPDATE Tbl_Clr_DefineObject SET CodeSpecialObject = 'x' WHERE RecNo = 13")),
            QString());
        summary = fCompareTables(Main, Branch, 1, {}, &error);
        QCOMPARE(error, QString());
        QCOMPARE(fApart(summary),
                 QStringLiteral("tbl_acc_definecostcenter 1/1/1/0, tbl_acc_defineproject 1/0/0/1, "
                                "tbl_clr_defineobject 1/1/0/0"));
        // The chooser's tables only.
        QCOMPARE(fApart(fCompareTables(Main, Branch, 1, {1009}, &error)),
                 QStringLiteral("tbl_acc_definecostcenter 1/1/1/0"));
        QCOMPARE(fCompareTables(Main, Branch, 1, {1009}, &error).size(), 1);
    }

    // A column only on one side: the table's structure differs, its rows are not compared.
    void structureApartIsNotComparedByRows()
    {
        QCOMPARE(fRun(QString(Branch + u'!'),
                      QStringLiteral("ALTER TABLE Tbl_Acc_DefineProject ADD COLUMN Extra numeric(18,3)")),
                 QString());
        QString error;
        const QList<RepTableSummary> summary = fCompareTables(Main, Branch, 1, {1016}, &error);
        QCOMPARE(error, QString());
        QCOMPARE(summary.size(), 1);
        QCOMPARE(summary.first().structure, RepStatus::Different);
        QVERIFY(!summary.first().compared);
        QStringList columns;
        for (const RepColumnPair &c : summary.first().columns)
            if (c.status != RepStatus::Same)
                columns << QStringLiteral("%1 %2 %3").arg(int(c.status)).arg(c.second.name, c.second.type);
        QCOMPARE(columns.join(u','), QStringLiteral("3 extra numeric(18,3)"));
        QCOMPARE(fRun(QString(Branch + u'!'),
                      QStringLiteral("ALTER TABLE Tbl_Acc_DefineProject DROP COLUMN Extra")),
                 QString());
        QCOMPARE(fCompareTables(Main, Branch, 1, {1016}, &error).value(0).structure, RepStatus::Same);
    }

    // Mending the kinds chosen: the different and missing cost centres, not the additional project.
    void mendingFromTheSummary()
    {
        QString error;
        const QList<RepTableSummary> summary = fCompareTables(Main, Branch, 1, {}, &error);
        QMap<int, QList<RepDifference>> chosen;
        for (const RepTableSummary &t : summary)
            for (const RepDifference &d : t.differences)
                if (d.side != RepDifference::OnlySecond) chosen[t.table] << d;
        QMap<QString, QString> refused;
        QCOMPARE(fMendTables(Main, Branch, 1, chosen, &refused, &error), 3);
        QCOMPARE(error, QString());
        QCOMPARE(refused, (QMap<QString, QString>{}));
        QCOMPARE(fApart(fCompareTables(Main, Branch, 1, {}, &error)),
                 QStringLiteral("tbl_acc_defineproject 1/0/0/1"));
        // Company 2's row stays as the branch had it.
        QSqlQuery q(fDb(Branch));
        QVERIFY(
            q.exec(QStringLiteral("SELECT NameCostCenter FROM Tbl_Acc_DefineCostCenter WHERE RecNo = 24")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("سایر"));
    }

    // Mending as a user of the branch with the mending's right, sending what it likes: a final voucher's
    // line is refused and stays, also sent without its voucher; a temporary voucher left unbalanced is
    // refused with the save's message, a draft whose total would stand apart from its lines with the
    // total's; a draft's total and lines mended together go through, and the history names the user.
    void mendingHoldsTheDocumentRules_data()
    {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<int>("voucher");
        QTest::addColumn<QString>("refusal"); // of every change sent, empty when mended
        QTest::addColumn<QString>("after");   // the voucher on the branch
        const QString line = QStringLiteral(
            "{\"table\": 1023, \"kind\": \"U\", \"new\": {\"company\": 1, \"drecno\": %1%2, %3}}");
        const QString head = QStringLiteral(
            "{\"table\": 1021, \"kind\": \"U\", \"new\": {\"company\": 1, \"recno\": %1, \"tot\": %2}}");
        const QString refrecno = QStringLiteral(", \"refrecno\": %1");
        QTest::newRow("a final voucher's line")
            << u'[' + line.arg(5011).arg(refrecno.arg(501), QStringLiteral("\"debtor\": 999999999")) + u']'
            << 501 << "سند بررسی شده یا دائمی قابل تغییر نیست"
            << "2500:2500/0 0/2500";
        QTest::newRow("a final voucher's line sent alone")
            << u'[' + line.arg(5011).arg(QString(), QStringLiteral("\"debtor\": 999999999")) + u']' << 501
            << "سند بررسی شده یا دائمی قابل تغییر نیست"
            << "2500:2500/0 0/2500";
        QTest::newRow("a temporary voucher unbalanced")
            << u'[' + head.arg(502).arg(1500) + u',' +
                   line.arg(5021).arg(refrecno.arg(502), QStringLiteral("\"debtor\": 1500")) + u']'
            << 502 << "سند برای موقت شدن تراز نمی باشد"
            << "1000:1000/0 0/1000";
        QTest::newRow("a draft's line apart from its total")
            << u'[' + line.arg(5031).arg(refrecno.arg(503), QStringLiteral("\"debtor\": 800")) + u']' << 503
            << "جمع سند با جمع اقلام آن برابر نیست"
            << "700:700/0 0/700";
        QTest::newRow("a draft mended whole")
            << u'[' + line.arg(5032).arg(refrecno.arg(503), QStringLiteral("\"creditor\": 800")) + u',' +
                   head.arg(503).arg(800) + u',' +
                   line.arg(5031).arg(refrecno.arg(503), QStringLiteral("\"debtor\": 800")) + u']'
            << 503 << ""
            << "800:800/0 0/800";
    }
    void mendingHoldsTheDocumentRules()
    {
        QFETCH(QString, changes);
        QFETCH(int, voucher);
        QFETCH(QString, refusal);
        QFETCH(QString, after);
        const int logged = fMenderHistory();
        QCOMPARE(fMend(changes), refusal);
        QCOMPARE(fVoucher(voucher), after);
        // The row history records the mended lines under the user, and nothing of a refused mending.
        QCOMPARE(fMenderHistory() > logged, refusal.isEmpty());
    }

    // The other documents' states and the tables' rights hold as well: a confirmed warehouse document's row
    // is refused with the document's own message, a cost centre with the rights message for the user, who
    // holds only the mending's right; both stay as they were.
    void mendingHoldsWarehouseStatesAndTableRights_data()
    {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("sql"); // read on the branch after the mending
        QTest::addColumn<QString>("after");
        QTest::newRow("a confirmed warehouse document's row")
            << "[{\"table\": 4037, \"kind\": \"U\", \"new\": {\"company\": 1, \"drecno\": 6011, "
               "\"refrecno\": 601, \"value\": 50}}]"
            << "سند در وضعیت \"تایید\" می باشد و قابل تغییر نیست."
            << "SELECT Value::bigint FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND DRecNo = 6011"
            << "5";
        QTest::newRow("a cost centre without its table's right")
            << "[{\"table\": 1009, \"kind\": \"U\", \"new\": {\"company\": 1, \"recno\": 22, "
               "\"namecostcenter\": \"زرد\"}}]"
            << "permission denied: UPDATE on dbo.tbl_acc_definecostcenter needs right 422"
            << "SELECT NameCostCenter FROM Tbl_Acc_DefineCostCenter WHERE Company = 1 AND RecNo = 22"
            << "رنگ";
    }
    void mendingHoldsWarehouseStatesAndTableRights()
    {
        QFETCH(QString, changes);
        QFETCH(QString, refusal);
        QFETCH(QString, sql);
        QFETCH(QString, after);
        QCOMPARE(fMend(changes), refusal);
        QCOMPARE(TwoServerTest::fValue(Folder, Branch, sql), after);
    }

    // The comparison window as a user sees it: the other server of the register reached under the user's
    // own role with the password typed for it, over its address; a wrong password refused with the
    // server's reason, and the comparison's right asked first.
    void windowCompares_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("shown"); // in the result line, or in the message shown
        QTest::newRow("the same data") << Comparer << Password << "دو سرور در 1 جدول مقايسه شده يکسان هستند";
        QTest::newRow("a wrong password") << Comparer << "wrong"
                                          << "اتصال به سرور انتخابی ممکن نشد";
        QTest::newRow("without the right") << Viewer << Password << "مقايسه";
    }
    void windowCompares()
    {
        QFETCH(int, user);
        QFETCH(QString, password);
        QFETCH(QString, shown);
        if (TwoServerTest::fValue(Folder, Main,
                                  QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser WHERE "
                                                 "UserID = 3")) == QLatin1String("0")) {
            QCOMPARE(fAddUser(Comparer, QStringLiteral("مقایسه گر"), {4038, 4039, 4041}), QString());
            QCOMPARE(fAddUser(Viewer, QStringLiteral("بیننده"), {}), QString());
            QCOMPARE(
                fRun(Main, QStringLiteral("INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, "
                                          "ServerDes, ServerName, Self, Active, LowID, HighID) VALUES (1, 1, "
                                          "1, 'مرکزی', '%1', 1, 0, 1, 1000), (1, 2, 2, 'شعبه', '%2', 0, 0, "
                                          "1001, 2000)")
                               .arg(TwoServerTest::fAddress(Folder, Main),
                                    TwoServerTest::fAddress(Folder, Branch))),
                QString());
            // The rights the window checks on the client, as the log-in reads them.
            pSetRightsLookup([](int userId, int company, int right) {
                return TwoServerTest::fValue(
                           Folder, Main,
                           QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser "
                                          "WHERE UserID = %1 AND Company = %2 AND StateIndex = %3")
                               .arg(userId)
                               .arg(company)
                               .arg(right)) == QLatin1String("1");
            });
        }
        QCOMPARE(fLogIn(user), QString());
        ScriptedResponder::start();
        TForm_Rep_DataCompare form;
        QCOMPARE(form.ComboBox_Server->count(), 1);
        // One table chosen: none, then the ones the filter shows.
        TForm_Rep_OptionCompare *option = form.Form_Option;
        // Without the comparison's right nothing is offered.
        QCOMPARE(option->Grid_Option->rowCount() > 15, user == Comparer);
        if (user == Comparer) {
            option->AclClearAll->trigger();
            QVERIFY(option->fChosen().isEmpty());
            option->Edit_Filter->setText(QStringLiteral("tbl_clr_defineobject"));
            option->AclSelectFiltered->trigger();
            option->Edit_Filter->clear();
            QCOMPARE(option->fChosen(), QList<int>{4009});
        }
        form.Edit_Password->setText(password);
        form.AclCompareExecute();
        const QString early = ScriptedResponder::shownTexts().join(u'\n');
        QVERIFY2(form.Edit_Password->text().isEmpty() || user == Viewer, qPrintable(early));
        const QString seen = form.Label_Result->text() + u'\n' + ScriptedResponder::shownTexts().join(u'\n');
        QVERIFY2(seen.contains(shown), qPrintable(seen));
        QCOMPARE(form.Grid_Rows->rowCount(), 0);
        QCOMPARE(form.Grid_Data->rowCount(), user == Comparer && password == Password ? 1 : 0);
        QVERIFY(!form.AclSyncData->isEnabled());
        ScriptedResponder::stop();
    }

    // The window's mending as the user: a draft apart on the branch is mended whole, a final voucher's
    // line that drifted there is listed as not mended, with the voucher rules' own message, and stays.
    void windowListsWhatItCouldNotMend()
    {
        // The final voucher's line as a lost change would leave it on the branch.
        QCOMPARE(fRun(QString(Branch + u'!'),
                      QStringLiteral(
                          "SET session_replication_role = replica; UPDATE Tbl_Acc_DetailDocumentAccounting "
                          "SET Debtor = 2400 WHERE Company = 1 AND DRecNo = 5011; "
                          "SET session_replication_role = origin; DELETE FROM Tbl_Acc_DefineProject "
                          "WHERE RecNo = 32")),
                 QString());
        QCOMPARE(fLogIn(Comparer), QString());
        ScriptedResponder::start();
        TForm_Rep_DataCompare form;
        form.Edit_Password->setText(Password);
        form.AclCompareExecute();
        const int lines = fDataRow(form, QStringLiteral("dbo.tbl_acc_detaildocumentaccounting"));
        QVERIFY2(lines >= 0, qPrintable(ScriptedResponder::shownTexts().join(u'\n')));
        QCOMPARE(form.Grid_Data->item(lines, 3)->text(), QStringLiteral("3")); // 5011 and the draft's two
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclSyncDataExecute();
        QVERIFY2(
            ScriptedResponder::shownTexts().join(u'\n').contains(QStringLiteral("1 رکورد يکسان سازي نشد")),
            qPrintable(ScriptedResponder::shownTexts().join(u'\n')));
        const int after = fDataRow(form, QStringLiteral("dbo.tbl_acc_detaildocumentaccounting"));
        QVERIFY(after >= 0);
        form.Grid_Data->setCurrentCell(after, 0);
        QCOMPARE(form.Grid_Rows->rowCount(), 1);
        QCOMPARE(form.Grid_Rows->item(0, 2)->text(), QStringLiteral("1|5011"));
        QCOMPARE(form.Grid_Rows->item(0, 3)->text(),
                 QStringLiteral("يکسان سازي نشد: سند بررسی شده یا دائمی قابل تغییر نیست"));
        QCOMPARE(fVoucher(501), QStringLiteral("2500:2400/0 0/2500"));
        QCOMPARE(fVoucher(503), QStringLiteral("700:700/0 0/700"));
        pRemoveConnection(Connection::Main);
        ScriptedResponder::stop();
    }

    // A sender row whose address was written past the register's rule (before it held, or with the
    // triggers off) is refused again by the subscription, which connects as this server's superuser.
    void subscriptionRefusesAnAddressOfAnotherKind_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("refusal");
        const QString host = QStringLiteral("عنوان سرور باید نام یا نشانی میزبان باشد");
        const QString root = QStringLiteral("نام کاربر سرور نمی تواند مدیر پایگاه داده باشد");
        QTest::newRow("a socket folder") << Folder + QStringLiteral("/main/sock") << "tv_repl" << host;
        QTest::newRow("keywords in the host") << "main dbname=postgres"
                                              << "tv_repl" << host;
        QTest::newRow("postgres") << "main"
                                  << "postgres" << root;
        QTest::newRow("a superuser of this server") << "main"
                                                    << "tv_compare_root" << root;
    }
    void subscriptionRefusesAnAddressOfAnotherKind()
    {
        QFETCH(QString, host);
        QFETCH(QString, role);
        QFETCH(QString, refusal);
        QSqlQuery q(fDb(QString(Branch + u'!')));
        QVERIFY(
            q.exec(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                                  "'tv_compare_root') THEN CREATE ROLE tv_compare_root SUPERUSER NOLOGIN; "
                                  "END IF; END $$")));
        QVERIFY(q.exec(QStringLiteral("SET session_replication_role = replica")));
        QVERIFY(q.exec(QStringLiteral("DELETE FROM Rep.Tbl_ServerSender; DELETE FROM Rep.Tbl_DefineServer")));
        QVERIFY(q.prepare(QStringLiteral(
            "INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, ServerDes, ServerName, UserName, "
            "Active, Self, LowID, HighID) VALUES (1, 1, 1, 'اینجا', 'branch', 'tv_repl', 1, 1, 1, 1000), "
            "(1, 2, 2, 'آنجا', ?, ?, 1, 0, 1001, 2000)")));
        q.addBindValue(host);
        q.addBindValue(role);
        QVERIFY2(q.exec(), qPrintable(q.lastError().databaseText()));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO Rep.Tbl_ServerSender (Company, RecNo, ServerCode, "
                                      "DataBaseName, PublisherCode) VALUES (1, 1, 2, 'tarvanel', 1)")));
        QVERIFY(q.exec(QStringLiteral("SET session_replication_role = origin")));
        const QString refused =
            TwoServerTest::fValue(Folder, Branch, QStringLiteral("SELECT Rep.SP_Subscribe(1)"));
        QVERIFY2(refused.startsWith(u'<') && refused.contains(refusal), qPrintable(refused));
        QCOMPARE(
            TwoServerTest::fValue(Folder, Branch, QStringLiteral("SELECT count(*) FROM pg_subscription")),
            QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_CompareTwoServers)
#include "tst_comparetwoservers.moc"
