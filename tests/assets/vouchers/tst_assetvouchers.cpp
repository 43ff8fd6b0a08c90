#include "AdministratorSession.h"
#include "AssetTestRows.h"
#include "PostingSessions.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Ass_Module.h"
#include "Unit_Clr_Module.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Definitions.h"
#include "documents/Unit_Ass_DocumentSave.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "text/Unit_SolarDate.h"
#include "vouchers/Unit_Ass_Document.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <csignal>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Strong1!pass");
constexpr int Clerk = 81;
constexpr int Viewer = 82;
constexpr int Timekeeper = 83;

// Runs a month for the assets as the session's user.
void pDepRun(const QString &first, int mode, const QList<int> &assets)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Ass_CalculationDepreciation(?, ?, ?, '', ?::integer[])"),
               {first, fMonthEdge(first, QStringLiteral("End")), mode, fSqlIntArray(assets)});
}

QString fBuild(const QList<int> &kinds, const QList<int> &docs)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT SumDebtor::bigint || '/' || SumCreditor::bigint FROM dbo.SP_Ass_BuildPosting(1, "
            "?::integer[], ?::integer[])"),
        {fSqlIntArray(kinds), fSqlIntArray(docs)});
    return q.next() ? q.value(0).toString() : QString();
}

int fSend()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT AdvertNo FROM dbo.SP_Ass_SendPosting(1, '1403/01/01', "
                                            "'1403/01/31', 'استهلاک', 0, 0, 1)"));
    return q.next() ? q.value(0).toInt() : 0;
}

// The depreciation row of an asset in a month, "amount/voucher".
QString fDepRow(int asset, int month)
{
    return fValue(
        QStringLiteral("SELECT c.DepStock::bigint || '/' || c.AdvertNo FROM Tbl_Ass_CalcAsset c JOIN "
                       "Tbl_Ass_CalcThread t ON t.Company = c.Company AND t.RecNo = c.RNThread WHERE "
                       "t.RefAsset = ? AND c.IndexKind = 11 AND c.Year = 1403 AND c.Month = ?"),
        {asset, month});
}

// The program as a client of its own, psql here, given the statements on its input: started as a user's
// role, it reports its server process (the first line it prints); kill -9 ends it like a program killed.
// Its session checks for a lost client every 50 ms, so a statement it waits in ends when it is killed.
class KilledClient
{
public:
    KilledClient(int userId, const QString &password, const QString &statements)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGUSER"), fRoleName(1, userId));
        env.insert(QStringLiteral("PGPASSWORD"), password);
        env.insert(QStringLiteral("PGDATABASE"), TestDatabase::fName());
        process.setProcessEnvironment(env);
        process.start(QStandardPaths::findExecutable(QStringLiteral("psql")),
                      {QStringLiteral("-qtAX"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1")});
        process.write(QStringLiteral("SET client_connection_check_interval = '50ms';\n"
                                     "SELECT pg_backend_pid();\n%1\n")
                          .arg(statements)
                          .toUtf8());
        if (process.waitForReadyRead(10000)) pid = process.readLine().trimmed().toInt();
    }
    ~KilledClient()
    {
        process.kill();
        process.waitForFinished();
    }
    // Waits until its server process waits for a lock of the kind (pg_locks.locktype).
    bool fWaitsFor(const QString &lockType) const
    {
        for (int i = 0; i < 400 && pid > 0; ++i) {
            if (fValue(QStringLiteral(
                           "SELECT count(*) FROM pg_locks WHERE pid = ? AND NOT granted AND locktype = ?"),
                       {pid, lockType}) != QLatin1String("0"))
                return true;
            QTest::qWait(25);
        }
        return false;
    }
    // kill -9, then waits until its server process is gone.
    bool fKilled()
    {
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished();
        for (int i = 0; i < 400; ++i) {
            if (fValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid}) ==
                QLatin1String("0"))
                return true;
            QTest::qWait(25);
        }
        return false;
    }

    QProcess process;
    int pid = 0;
};
} // namespace

// Vouchers of the fixed assets (code 113): a month's depreciation built, posted with its reference written
// back into exactly the rows posted, listed, taken back; the errors of a line, the rights, the hold, and
// what a user role cannot do by hand.
class tst_AssetVouchers : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int group = 0, place = 0, counter = 0;

    int fAsset(const QString &total)
    {
        ++counter;
        return fAssTestAsset(group, place, QStringLiteral("میز %1").arg(counter), total, QStringLiteral("1"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterAssetsModule();
        QVERIFY(session.fOpen());
        const AssTestBase base = fAssTestBase(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (2, 'دو') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber,"
            " EndNumber) VALUES (1, 9001, '1403/01/01', 1, 1, 9999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 9001, 400);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active, "
            "IndexTypeCostCenter) VALUES (1, 76, '76', 'خدمات', 1, 1), (1, 77, '77', 'تولید', 1, 0);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
            " (1, 78, '78', 'برش', 1), (1, 79, '79', 'مونتاژ', 1), (1, 80, '80', 'جذب نشده', 1);"
            "INSERT INTO Tbl_Ass_CostCenterProject VALUES (1, 1, 74, 75), (1, 2, 74, 78), (1, 3, 74, 79),"
            " (1, 4, 77, 75), (1, 5, 77, 78), (1, 6, 77, 79);"
            "INSERT INTO Tbl_Ass_NotAbsorb VALUES (1, 1, 80);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active) VALUES"
            " (1, 71, '71', 'خریدار', 1);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 22, '1101', 'اثاثه', '', 1), (1, 23, '6201', 'سود و زیان', '', 1), (1, 90, '2101', "
            "'بستانکاران', '{2}{4}', 1);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 20, '8101', 'هزینه استهلاک', '{4}{5}', 1), (1, 21, '1201', 'استهلاک انباشته', '{2}', 1);"
            "INSERT INTO Tbl_Main_DesAccounting (Company, RefSystem, IndexItems, ENDebtor, ENCreditor) VALUES"
            " (1, 7, 12, '[{\"text\": \"استهلاک\"}, {\"field\": \"NameMonth\"}, {\"field\": \"NoPlaque\"}]',"
            " '[{\"field\": \"NameAsset\"}]')"));
        place = base.place;
        pAddUser(Clerk, QStringLiteral("حسابدار اموال"), Password, {3633, 3634});
        pAddUser(Viewer, QStringLiteral("بی حق"), Password, {3632});
        pAddUser(Timekeeper, QStringLiteral("زمان سنج"), Password, {3646, 3647});
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Ass_DefineDepreciation (Company, RecNo, CodeDep, NameDep, "
                                "StyleDep, Value, RNEdict) VALUES (1, 1, '0501', 'سه ساله', 1, 3, ?)"),
                 {base.edict}));
        const int kind = base.kind;
        group = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, 'اثاثه', 1, NULL)"), {kind})
                    .toInt();
        // The accounts are the kind's: a group with none of its own takes them.
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Ass_SpeciesMoein WHERE RecNo IN (?, ?)"), {kind, group}));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Ass_SpeciesMoein (Company, RecNo, Slot, RNMoein) VALUES"
                                    " (1, ?, 1, 22), (1, ?, 2, 20), (1, ?, 3, 21), (1, ?, 4, 23)"),
                     {kind, kind, kind, kind}));
    }

    void init() { ScriptedResponder::clear(); }
    void cleanupTestCase() { session.pClose(); }

    // A month posted: the charge on the asset's cost centre and activity, the accumulated depreciation
    // without them (its account asks none), descriptions from the template; the reference goes only into
    // the rows posted, a row computed after the build stays free and is offered again; while posted the
    // month cannot be taken back; the voucher taken back frees its rows and the month then can.
    void monthPostedAndTakenBack()
    {
        const int a = fAsset(QStringLiteral("3600000"));
        const int b = fAsset(QStringLiteral("7200000"));
        pDepRun(QStringLiteral("1403/01/01"), 1, {a});
        const QString rowA = fDepRow(a, 1).section(u'/', 0, 0);
        QCOMPARE(fBuild({1}, {140301}), rowA + u'/' + rowA);
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(concat_ws(' ', CodeMoein, RNCostCenter, RNProject, Debtor::bigint, "
                "Creditor::bigint, Des, coalesce(Error, '-')), ' | ' ORDER BY AutoNumber) FROM "
                "Tbl_Ass_TempAccounting")),
            QStringLiteral("8101 74 75 %1 0 استهلاک فروردین %2 - | 1201 0 %1 میز %3 *")
                .arg(rowA,
                     fValue(QStringLiteral("SELECT NoPlaque FROM Tbl_Ass_AssetModify WHERE RefRecNo = ?"),
                            {a}),
                     QString::number(counter - 1)));
        // The accumulated depreciation's account asks for a person the line has not.
        QCOMPARE(
            fValue(QStringLiteral("SELECT DesError FROM Tbl_Ass_TempAccounting WHERE CodeMoein = '1201'")),
            QStringLiteral("عدم وجود تفضیلی "));
        QVERIFY(!fAssRefusal([] { fSend(); }).isEmpty());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Formal = '' WHERE RecNo = 21")));
        QCOMPARE(fBuild({1}, {140301}), rowA + u'/' + rowA);
        // Another run of the month after the build.
        pDepRun(QStringLiteral("1403/01/01"), 1, {b});
        const int advert = fSend();
        QVERIFY(advert > 0);
        QCOMPARE(fDepRow(a, 1), rowA + QStringLiteral("/%1").arg(advert));
        QCOMPARE(fDepRow(b, 1).section(u'/', 1), QStringLiteral("0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT CodeDocumentSpecies || '/' || BuildID || '/' || DocumentStateNo "
                                  "FROM Tbl_Acc_HeadDocumentAccounting WHERE AdvertNo = ?"),
                   {advert}),
            QStringLiteral("113/12/2"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_TempAccounting")), QStringLiteral("0"));
        // Listed once among the issued (with its voucher's state) and once, for b's row, among the new.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RecNo || ' ' || AdvertNo || ' ' || coalesce(DocumentState, "
                     "'-'), ',') FROM dbo.SP_Ass_SQLDocument(1, '1403/01/01', '1403/12/30', 0)")),
                 QStringLiteral("140301 %1 موقت").arg(advert));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo || ' ' || AdvertNo, ',') FROM "
                                       "dbo.SP_Ass_SQLDocument(1, '1403/01/01', '1403/12/30', 1)")),
                 QStringLiteral("140301 0"));
        QVERIFY(!fAssRefusal([&] { pDepRun(QStringLiteral("1403/01/01"), 2, {a}); }).isEmpty());
        // A posted source cannot be built again.
        QVERIFY(!fAssRefusal([] { fBuild({1, 1}, {140301, 140302}); }).isEmpty());

        QCOMPARE(fSqlValue(QStringLiteral("SELECT Code FROM dbo.SP_Ass_TakeBackPosting(1, '1403/01/01', ?)"),
                           {advert})
                     .toInt(),
                 7);
        QCOMPARE(fDepRow(a, 1), rowA + QStringLiteral("/0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting WHERE AdvertNo = ?"),
                   {advert}),
            QStringLiteral("0"));
        QCOMPARE(fAssRefusal([&] { pDepRun(QStringLiteral("1403/01/01"), 2, {a, b}); }), QString());
        QCOMPARE(fDepRow(a, 1), QString());
    }

    // An asset's time sheet of 1403/01 with its yearly estimate in hours; the lines "cc/activity/value".
    void pSheet(int asset, int hours, const QStringList &lines)
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Ass_CapacityEstimation (Company, RecNo, RefAsset, "
                                    "IndexCapacity, IsBase, Hour) VALUES (1, 9000 + ?, ?, 1, 1, ?)"),
                     {asset, asset, hours}));
        QVariantList json;
        for (const QString &line : lines) {
            const QStringList f = line.split(u'/');
            json << QVariantMap{{QStringLiteral("RefCostCenter"), f[0].toInt()},
                                {QStringLiteral("RefProject"), f[1].toInt()},
                                {QStringLiteral("Value"), f[2]}};
        }
        if (!json.isEmpty())
            pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_SaveTimeSheet(?, 1403, 1, ?::jsonb, "
                                    "Main.Fun_RecordVersion('ass.timesheet', 1, ARRAY[?::text]))"),
                     {asset,
                      QString::fromUtf8(QJsonDocument::fromVariant(json).toJson(QJsonDocument::Compact)),
                      asset});
    }

    // One depreciation row spread by the time sheet, against amounts worked out by hand: each line its
    // use's share of the month's capacity (the yearly hours over the row's days, or the use when larger)
    // in whole rials, the last line the remainder of what the use absorbs, the rest to the unabsorbed
    // activity (80) on the last line's cost centre; never more than the row, however small.
    void spreadByTimeSheet_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("hours");
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<QString>("shares");
        // Capacity 3650 * 31 / 365 = 310 hours, 162 used: 100/310 of a million is 322580.65, the use
        // absorbs 522580.65, so 322581 and 522581 - 322581, the rest 477419 unabsorbed.
        QTest::newRow("below capacity") << "1000000" << 31 << 3650 << QStringList{"77/78/62", "74/75/100"}
                                        << "74 75 322581,77 78 200000,77 80 477419";
        // 450 hours used of 310: the use is the capacity; a third is 333333.33, the last takes 333334.
        QTest::newRow("above capacity")
            << "1000000" << 31 << 3650 << QStringList{"74/75/150", "74/79/150", "77/78/150"}
            << "74 75 333333,74 79 333333,77 78 333334";
        // Three rials over 6 hours, 5 used: each hour's half rial rounds up, but the use absorbs
        // round(2.5) = 3 rials, so the first three lines take them and the rest nothing.
        QTest::newRow("a few rials") << "3" << 365 << 6
                                     << QStringList{"74/75/1", "74/78/1", "74/79/1", "77/75/1", "77/78/1"}
                                     << "74 75 1,74 78 1,74 79 1,77 75 0,77 78 0";
        QTest::newRow("no time sheet") << "500" << 31 << 3650 << QStringList{} << "74 75 500";
    }
    void spreadByTimeSheet()
    {
        QFETCH(QString, amount);
        QFETCH(int, days);
        QFETCH(int, hours);
        QFETCH(QStringList, sheet);
        QFETCH(QString, shares);
        const int a = fAsset(QStringLiteral("1200000"));
        pSheet(a, hours, sheet);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', CC, Prj, Amount::bigint), ',' "
                                       "ORDER BY Ord) FROM dbo.Fun_Ass_DepreciationSpread(1, ?, 1403, 1, ?, "
                                       "?::numeric, 74, NULL, 75, NULL)"),
                        {a, days, amount}),
                 shares);
    }

    // A month whose asset has a time sheet is built spread and posted so: the charges on the sheet's cost
    // centres and activities add up to the row, the accumulated depreciation takes the row; while the
    // build holds the month its time sheet cannot change, from this session or another; posted, the
    // ledger carries the spread.
    void monthSpreadPosted()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Formal = '' WHERE RecNo = 21")));
        const int a = fAsset(QStringLiteral("3600000"));
        pSheet(a, 3650, {QStringLiteral("74/75/100"), QStringLiteral("77/78/62")});
        pDepRun(QStringLiteral("1403/01/01"), 1, {a});
        const qint64 dep = fDepRow(a, 1).section(u'/', 0, 0).toLongLong();
        const int days =
            fValue(QStringLiteral("SELECT c.Days FROM Tbl_Ass_CalcAsset c JOIN Tbl_Ass_CalcThread"
                                  " t ON t.RecNo = c.RNThread WHERE t.RefAsset = ? AND c.IndexKind = 11 AND "
                                  "c.Year = 1403 AND "
                                  "c.Month = 1"),
                   {a})
                .toInt();
        const double capacity = 10.0 * days; // 3650 hours a year over the row's days
        const qint64 first = std::llround(100 * dep / capacity);
        const qint64 absorbed = std::llround(162 * dep / capacity);
        const QString expected = QStringLiteral("8101 74 75 %1,8101 77 78 %2,8101 77 80 %3")
                                     .arg(first)
                                     .arg(absorbed - first)
                                     .arg(dep - absorbed);
        QCOMPARE(fBuild({1}, {140301}), QStringLiteral("%1/%1").arg(dep));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', CodeMoein, RNCostCenter, RNProject, "
                                  "Debtor::bigint), ',' ORDER BY AutoNumber) FROM Tbl_Ass_TempAccounting "
                                  "WHERE Debtor > 0")),
            expected);
        QCOMPARE(fValue(QStringLiteral("SELECT sum(Creditor)::bigint FROM Tbl_Ass_TempAccounting WHERE "
                                       "CodeMoein = '1201'")),
                 QString::number(dep));
        const QString sheet =
            QStringLiteral(
                "SELECT dbo.SP_Ass_SaveTimeSheet(%1, 1403, 1, '[{\"RefCostCenter\": 74, \"RefProject\": 75, "
                "\"Value\": 10}]', Main.Fun_RecordVersion('ass.timesheet', 1, ARRAY['%1']))")
                .arg(a);
        QVERIFY(fAssRefusal([&] { pExecSQL(sheet); }).contains(QStringLiteral("در حال صدور")));
        QString other;
        {
            QCOMPARE(fConnectAs(1, Timekeeper, Password, QStringLiteral("other")), QString());
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("other")));
            QVERIFY(!q.exec(sheet));
            other = q.lastError().databaseText();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QVERIFY2(other.contains(QStringLiteral("در حال صدور")), qPrintable(other));
        const int advert = fSend();
        QVERIFY(advert > 0);
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT string_agg(concat_ws(' ', m.CodeMoein, d.RNCostCenter, d.RNProject, "
                    "d.Debtor::bigint), ',' ORDER BY d.RNCostCenter, d.RNProject) FROM "
                    "Tbl_Acc_DetailDocumentAccounting d "
                    "JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
                    "JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein WHERE "
                    "h.AdvertNo = ? AND d.Debtor > 0"),
                {advert}),
            expected);
        QVERIFY(!fAssRefusal([&] { pExecSQL(sheet); }).isEmpty());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Code FROM dbo.SP_Ass_TakeBackPosting(1, '1403/01/01', ?)"),
                           {advert})
                     .toInt(),
                 7);
        pExecSQL(sheet);
        pDepRun(QStringLiteral("1403/01/01"), 2, {a});
    }

    // The program killed (kill -9) while it posts a month: it had written the voucher and the references
    // and waited for the last step; its transaction is undone whole, so neither the voucher nor any
    // reference stays, and the hold of the dead session no longer stands in the way.
    void killedMidPosting()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Formal = '' WHERE RecNo = 21")));
        const int a = fAsset(QStringLiteral("3600000"));
        pDepRun(QStringLiteral("1403/01/01"), 1, {a});
        const QString vouchers = QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting");
        const QString before = fValue(vouchers);
        QCOMPARE(fOpenConnection(QStringLiteral("gate"), TestDatabase::fInstallationTarget()), QString());
        {
            QSqlQuery gate(QSqlDatabase::database(QStringLiteral("gate")));
            QVERIFY(gate.exec(QStringLiteral("SELECT pg_advisory_lock(7113)")));
            KilledClient client(Clerk, Password,
                                QStringLiteral("SELECT * FROM dbo.SP_Ass_BuildPosting(1, '{1}', '{140301}');"
                                               "SELECT pg_advisory_lock(7113);"
                                               "SELECT * FROM dbo.SP_Ass_SendPosting(1, '1403/01/01', "
                                               "'1403/01/31', '', 0, 0, 1);"));
            QVERIFY(client.pid > 0);
            QVERIFY(client.fWaitsFor(QStringLiteral("advisory")));
            // The last step of the send clears the holds, whose rows the gate keeps locked.
            QVERIFY(gate.exec(QStringLiteral("BEGIN")));
            QVERIFY(gate.exec(
                QStringLiteral("SELECT 1 FROM Tbl_Ass_TempAdverts WHERE SessionKey LIKE '%1@%' FOR UPDATE")
                    .arg(client.pid)));
            QVERIFY(gate.exec(QStringLiteral("SELECT pg_advisory_unlock(7113)")));
            QVERIFY(client.fWaitsFor(QStringLiteral("transactionid")));
            QVERIFY(client.fKilled());
            QVERIFY(gate.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("gate"));
        QCOMPARE(fValue(vouchers), before);
        QCOMPARE(fDepRow(a, 1).section(u'/', 1), QStringLiteral("0"));
        const QString dep = fDepRow(a, 1).section(u'/', 0, 0);
        QCOMPARE(fBuild({1}, {140301}), dep + u'/' + dep);
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_ReleasePosting(1)"));
        // The killed build's staged lines stay the clerk's until the clerk's next build.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Ass_TempAccounting WHERE UserID = ?"), {Clerk}));
        pDepRun(QStringLiteral("1403/01/01"), 2, {a});
    }

    // The program killed (kill -9) in the middle of a month's run: it had written the first asset's row and
    // waited to write the second's; the month stays wholly as it was, rows and threads, and runs again.
    void killedMidRun()
    {
        const int a = fAsset(QStringLiteral("3600000"));
        const int b = fAsset(QStringLiteral("7200000"));
        const QString threads =
            QStringLiteral(
                "SELECT string_agg(PricePaper::bigint || ' ' || CounterDay, ',' ORDER BY RecNo) FROM "
                "Tbl_Ass_CalcThread WHERE RefAsset IN (%1, %2)")
                .arg(a)
                .arg(b);
        const QString before = fValue(threads);
        const QString thread =
            fValue(QStringLiteral("SELECT max(RecNo) FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"), {b});
        pAddUser(84, QStringLiteral("استهلاک"), Password, {3626, 3627});
        QCOMPARE(fOpenConnection(QStringLiteral("gate"), TestDatabase::fInstallationTarget()), QString());
        {
            QSqlQuery gate(QSqlDatabase::database(QStringLiteral("gate")));
            // An uncommitted row of b's thread in the month: the run's insert of b's row waits for it.
            QVERIFY(gate.exec(QStringLiteral("BEGIN")));
            QVERIFY(
                gate.exec(QStringLiteral("INSERT INTO Tbl_Ass_CalcAsset (Company, RecNo, RNThread, Ranking, "
                                         "IndexKind, Date, Year, Month) VALUES (1, 99999, %1, 99, 11, "
                                         "'1403/01/31', 1403, 1)")
                              .arg(thread)));
            KilledClient client(84, Password,
                                QStringLiteral("SELECT dbo.SP_Ass_CalculationDepreciation('1403/01/01', "
                                               "'1403/01/31', 1, '', '{%1,%2}');")
                                    .arg(a)
                                    .arg(b));
            QVERIFY(client.pid > 0);
            QVERIFY(client.fWaitsFor(QStringLiteral("transactionid")));
            QVERIFY(client.fKilled());
            QVERIFY(gate.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("gate"));
        QCOMPARE(fDepRow(a, 1), QString());
        QCOMPARE(fDepRow(b, 1), QString());
        QCOMPARE(fValue(threads), before);
        pDepRun(QStringLiteral("1403/01/01"), 1, {a, b});
        QVERIFY(!fDepRow(a, 1).isEmpty() && !fDepRow(b, 1).isEmpty());
        pDepRun(QStringLiteral("1403/01/01"), 2, {a, b});
    }

    // A deletion with an amount above, below and at the book value: the asset's cost goes, the amount
    // comes to the document's account with its person and cost centre, and the difference is a gain
    // (credit), a loss (debit) or no line at all.
    void deletionResult_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("lines");
        QTest::newRow("gain") << "500000"
                              << "1101 0 400000,2101 71 74 500000 0,6201 0 100000";
        QTest::newRow("loss") << "300000"
                              << "1101 0 400000,2101 71 74 300000 0,6201 100000 0";
        QTest::newRow("at book value") << "400000"
                                       << "1101 0 400000,2101 71 74 400000 0";
    }
    void deletionResult()
    {
        QFETCH(QString, amount);
        QFETCH(QString, lines);
        const int a = fAsset(QStringLiteral("400000"));
        const AssSavedDocument doc =
            fAssSaveExport({{QStringLiteral("RecNo"), 0},
                            {QStringLiteral("IndexDocument"), 3522},
                            {QStringLiteral("DocumentDate"), QStringLiteral("1403/04/01")},
                            {QStringLiteral("OperativeDate"), QStringLiteral("1403/04/01")},
                            {QStringLiteral("Rows"),
                             QVariantList{QVariantMap{{QStringLiteral("RNAsset"), a},
                                                      {QStringLiteral("Total"), amount},
                                                      {QStringLiteral("CostSell"), QStringLiteral("0")}}}}});
        pAssSaveDocumentAccount(3522, doc.recNo,
                                {{QStringLiteral("AccRNMoein"), 90},
                                 {QStringLiteral("AccRNPersona"), 71},
                                 {QStringLiteral("AccRNCostCenter"), 74}});
        fBuild({3522}, {doc.recNo});
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', CodeMoein, RNPersona, RNCostCenter, "
                                       "Debtor::bigint, Creditor::bigint), ',' ORDER BY AutoNumber) FROM "
                                       "Tbl_Ass_TempAccounting")),
                 lines);
        const int advert = fSend();
        QCOMPARE(
            fValue(QStringLiteral("SELECT AdvertNo FROM Tbl_Ass_HeadExport WHERE RecNo = ?"), {doc.recNo})
                .toInt(),
            advert);
        // A posted deletion stays as it is.
        QVERIFY(!fAssRefusal([&] { pAssDeleteExport(doc.recNo); }).isEmpty());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Code FROM dbo.SP_Ass_TakeBackPosting(1, '1403/01/01', ?)"),
                           {advert})
                     .toInt(),
                 7);
        pAssDeleteExport(doc.recNo);
    }

    // A sale (3521) keeps no price of its own: its proceeds come on the sale document that sells the asset,
    // whose invoice credits them to the asset group's sale account. The exit's voucher takes the asset out
    // at its cost and accumulated depreciation, the threads' kept one after three months, and books the book
    // value against the result account, so the result account holds the sale's gain or loss once the
    // invoice is posted, and no amount is counted twice.
    void saleResult()
    {
        const int a = fAsset(QStringLiteral("3600000"));
        for (const char *m : {"1403/01/01", "1403/02/01", "1403/03/01"})
            pDepRun(QLatin1String(m), 1, {a});
        const qint64 dep =
            fValue(QStringLiteral(
                       "SELECT sum(c.DepStock)::bigint FROM Tbl_Ass_CalcAsset c JOIN Tbl_Ass_CalcThread t "
                       "ON t.RecNo = c.RNThread WHERE t.RefAsset = ? AND c.IndexKind = 11"),
                   {a})
                .toLongLong();
        QVERIFY(dep > 0);
        QCOMPARE(
            fValue(QStringLiteral("SELECT sum(DepStock)::bigint FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"),
                   {a})
                .toLongLong(),
            dep);
        const AssSavedDocument doc = fAssSaveExport(
            {{QStringLiteral("RecNo"), 0},
             {QStringLiteral("IndexDocument"), 3521},
             {QStringLiteral("DocumentDate"), QStringLiteral("1403/04/01")},
             {QStringLiteral("OperativeDate"), QStringLiteral("1403/04/01")},
             {QStringLiteral("Rows"),
              QVariantList{QVariantMap{{QStringLiteral("RNAsset"), a},
                                       {QStringLiteral("Total"), QStringLiteral("9000000")}}}}});
        QCOMPARE(fValue(QStringLiteral("SELECT Total::bigint FROM Tbl_Ass_DetailExport WHERE RefRecNo = ?"),
                        {doc.recNo}),
                 QStringLiteral("0"));
        pAssSaveDocumentAccount(3521, doc.recNo,
                                {{QStringLiteral("AccRNMoein"), 90},
                                 {QStringLiteral("AccRNPersona"), 71},
                                 {QStringLiteral("AccRNCostCenter"), 74}});
        fBuild({3521}, {doc.recNo});
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(' ', CodeMoein, Debtor::bigint, Creditor::bigint), "
                     "',' ORDER BY AutoNumber) FROM Tbl_Ass_TempAccounting WHERE Debtor <> 0 OR "
                     "Creditor <> 0")),
                 QStringLiteral("1101 0 3600000,1201 %1 0,6201 %2 0").arg(dep).arg(3600000 - dep));
        pAssDeleteExport(doc.recNo);
        for (const char *m : {"1403/03/01", "1403/02/01", "1403/01/01"})
            pDepRun(QLatin1String(m), 2, {a});
    }

    // A cost centre of a kind the group has no account for gives a line without an account, and the send
    // refuses a build with errors.
    void missingAccount()
    {
        const int a = fAsset(QStringLiteral("1200000"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Ass_AssetModify SET RNCostCenter = 76 WHERE RefRecNo = ?"), {a}));
        pDepRun(QStringLiteral("1403/01/01"), 1, {a});
        fBuild({1}, {140301});
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(coalesce(Error, '-') || DesError, ',' ORDER BY AutoNumber) "
                     "FROM Tbl_Ass_TempAccounting")),
                 QStringLiteral("*عدم وجود معین ,*عدم وجود معین "));
        QVERIFY(!fAssRefusal([] { fSend(); }).isEmpty());
        QCOMPARE(fDepRow(a, 1).section(u'/', 1), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_ReleasePosting(1)"));
        pDepRun(QStringLiteral("1403/01/01"), 2, {a});
    }

    // The windows: the month listed among the new documents, issued from the issue window, listed among
    // the issued with its number, then deleted from the list (the question answered yes), which frees it.
    void windows()
    {
        const int a = fAsset(QStringLiteral("3600000"));
        pDepRun(QStringLiteral("1403/01/01"), 1, {a});
        pDepRun(QStringLiteral("1403/02/01"), 1, {a});
        TForm_Ass_Document list;
        QVERIFY(list.ADO_Document->locate({QStringLiteral("RecNo")}, {140302}));
        QVERIFY(list.BitBtn_Ok->isEnabled());
        TForm_Ass_Accounting issue(list.fChosen(),
                                   list.ADO_Document->value(QStringLiteral("Date")).toString());
        QVERIFY(issue.pBuild());
        QCOMPARE(issue.ADO_Lines->recordCount(), 2);
        QVERIFY(issue.Label_NoTemplate->text().isEmpty());
        // A side without a template: its lines read the stand-in text, and the window says so once.
        const QString template_ = fValue(QStringLiteral("SELECT ENCreditor FROM Tbl_Main_DesAccounting WHERE "
                                                        "Company = 1 AND RefSystem = 7 AND IndexItems = 12"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Main_DesAccounting SET ENCreditor = '[]' WHERE Company = 1 AND "
                                "RefSystem = 7 AND IndexItems = 12")));
        QVERIFY(issue.pBuild());
        QCOMPARE(issue.Label_NoTemplate->text().section(u':', 0, 0),
                 QStringLiteral("شرح 1 سطر «شرح معرفی نشده است» است"));
        QVERIFY(issue.Label_NoTemplate->text().contains(QStringLiteral("«شرح آرتيکل هاي اسناد حسابداري»")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DesAccounting SET ENCreditor = ? WHERE Company = 1 AND "
                                    "RefSystem = 7 AND IndexItems = 12"),
                     {template_}));
        QVERIFY(issue.pBuild());
        QVERIFY(issue.Label_NoTemplate->text().isEmpty());
        issue.AclAccountingExecute();
        QVERIFY(issue.fSendDocument());
        const int advert = issue.SAdvertNO;
        QVERIFY(advert > 0);
        QCOMPARE(fDepRow(a, 2).section(u'/', 1).toInt(), advert);
        list.RadioGroup_Kind->button(0)->click();
        QVERIFY(list.ADO_Document->locate({QStringLiteral("AdvertNo")}, {advert}));
        QVERIFY(list.BitBtn_Delete->isEnabled() && !list.BitBtn_Ok->isEnabled());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        list.AclDeleteExecute();
        QCOMPARE(fDepRow(a, 2).section(u'/', 1), QStringLiteral("0"));
        QVERIFY(list.ADO_Document->isEmpty());
        pDepRun(QStringLiteral("1403/02/01"), 2, {a});
        pDepRun(QStringLiteral("1403/01/01"), 2, {a});
    }

    // Two sessions of one user building the same documents at once, and each posting what its own build
    // chose (the shared two-session runs): six months of an asset's depreciation, each month a source of
    // its own.
    void sessionsOfOneUserPostTheirOwn()
    {
        const int a = fAsset(QStringLiteral("7200000"));
        for (int m = 1; m <= 6; ++m)
            pDepRun(QStringLiteral("1403/%1/01").arg(m, 2, 10, QLatin1Char('0')), 1, {a});
        const SessionPosting posting{
            .Build =
                [](const QList<int> &months) {
                    QStringList kinds, docs;
                    for (int m : months) {
                        kinds << QStringLiteral("1");
                        docs << QString::number(140300 + m);
                    }
                    return QStringLiteral(
                               "SELECT trim_scale(SumDebtor) || '/' || trim_scale(SumCreditor) FROM "
                               "dbo.SP_Ass_BuildPosting(1, '{%1}', '{%2}')")
                        .arg(kinds.join(u','), docs.join(u','));
                },
            .Send =
                QStringLiteral("SELECT AdvertNo FROM dbo.SP_Ass_SendPosting(1, '1403/01/01', '1403/06/31', "
                               "'استهلاک', 0, 0, 1)"),
            .Staged = QStringLiteral("Tbl_Ass_TempAccounting"),
            // the months whose depreciation rows carry the reference
            .Documents =
                QStringLiteral("SELECT string_agg(DISTINCT Month::text, ',') FROM Tbl_Ass_CalcAsset WHERE "
                               "IndexKind = 11 AND AdvertNo = $1"),
            .Held = QStringLiteral("اسناد انتخابی در جای دیگر درحال صدور به حسابداری می باشد")};
        pSameDocumentsBuiltAtOnce(posting, Clerk, Password, {1, 2, 3});
        pTwoSessionsPostTheirOwn(posting, 1, Clerk, Password, {1, 2, 3}, {4, 5}, 6);
    }

    // As user roles: no build, send or take-back without the rights; the sources and the staged lines
    // are not written by hand; another company is refused; a source another live session holds cannot be
    // built.
    void rolesAndHolds()
    {
        const int a = fAsset(QStringLiteral("2400000"));
        pDepRun(QStringLiteral("1403/01/01"), 1, {a});
        const QString build = QStringLiteral("SELECT * FROM dbo.SP_Ass_BuildPosting(%1, '{1}', '{140301}')");
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QVERIFY(!fUserMessage(build.arg(1)).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT * FROM dbo.SP_Ass_TakeBackPosting(1, '1403/01/01', 1)"))
                     .isEmpty());
        pRestoreInstallation();
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(!fUserMessage(build.arg(2)).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Ass_CalcAsset SET AdvertNo = 5")).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Ass_HeadAsset SET AdvertNo = 0")).isEmpty());
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Ass_TempAccounting (Company, UserID, Debtor) VALUES "
                                    "(1, %1, 5)")
                         .arg(Clerk))
                     .isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT * FROM dbo.Fun_Ass_DepreciationSpread(1, %1, 1403, 1, 31, "
                                         "5, 74, NULL, 75, NULL)")
                              .arg(a))
                 .isEmpty());
        QCOMPARE(fUserMessage(build.arg(1)), QString());
        // Its holds and staged amounts stay the functions' to write, whatever the session's settings say.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('tarvanel.renumbering', 'on', false), "
                                             "set_config('tarvanel.posting', 'on', false)")),
                 QString());
        for (const char *write :
             {"UPDATE Tbl_Ass_TempAdverts SET SessionKey = '0'", "DELETE FROM Tbl_Ass_TempAdverts",
              "INSERT INTO Tbl_Ass_TempAdverts (Company, UserID, Kind, RNDocument, SessionKey) VALUES (1, 1, "
              "1, 999, Main.Fun_SessionKey())",
              "UPDATE Tbl_Ass_TempAccounting SET Debtor = Debtor + 1", "DELETE FROM Tbl_Ass_TempAccounting"})
            QVERIFY2(!fUserMessage(QLatin1String(write)).isEmpty(), write);
        // The lines' description is the one column a user writes, and only on his own staged lines: another
        // user of the company reaches none of them.
        const QString describe = QStringLiteral("UPDATE Tbl_Ass_TempAccounting SET CompleteDes = 'شرح'");
        const QString described =
            QStringLiteral("SELECT count(*) FROM Tbl_Ass_TempAccounting WHERE CompleteDes = 'شرح'");
        QCOMPARE(fUserMessage(describe), QString());
        QVERIFY(fValue(described).toInt() > 0);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Ass_TempAccounting SET CompleteDes = NULL")));
        {
            QCOMPARE(fConnectAs(1, Viewer, Password, QStringLiteral("viewer")), QString());
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("viewer")));
            QVERIFY2(q.exec(describe), qPrintable(q.lastError().text()));
            QCOMPARE(q.numRowsAffected(), 0);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("viewer"));
        QCOMPARE(fValue(described), QStringLiteral("0"));
        // Another session of the same user meets the hold.
        QString other;
        {
            QCOMPARE(fConnectAs(1, Clerk, Password, QStringLiteral("other")), QString());
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("other")));
            QVERIFY(!q.exec(build.arg(1)));
            other = q.lastError().databaseText();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QVERIFY2(other.contains(QStringLiteral("در جای دیگر درحال صدور")), qPrintable(other));
        QString advert;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT AdvertNo FROM dbo.SP_Ass_SendPosting(1, '1403/01/01', "
                                             "'1403/01/31', '', 0, 0, 1)"),
                              {}, &advert),
                 QString());
        QVERIFY(advert.toInt() > 0);
        QString code;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Code FROM dbo.SP_Ass_TakeBackPosting(1, '1403/01/01', ?)"),
                         {advert}, &code),
            QString());
        QCOMPARE(code, QStringLiteral("7"));
        pRestoreInstallation();
        QCOMPARE(fDepRow(a, 1).section(u'/', 1), QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_AssetVouchers)
#include "tst_assetvouchers.moc"
