#include "AdministratorSession.h"
#include "AssetTestRows.h"
#include "Unit_Acc_Module.h"
#include "Unit_Ass_Module.h"
#include "Unit_Clr_Module.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_DocumentSave.h"
#include "register/Unit_Ass_Function.h"
#include "session/Unit_Main_Administration.h"
#include "text/Unit_SolarCalendar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Strong1!pass");

// The threads whose kept figures differ from those their opening and months give, "thread: kept / given".
QString fFiguresApart()
{
    return fSqlValue(QStringLiteral(
        "SELECT string_agg(t.RecNo || ': ' || t.DepStock::bigint || ' ' || t.PricePaper::bigint "
        "|| ' ' || t.CounterDay || ' / ' || f.DepStock::bigint || ' ' || f.PricePaper::bigint "
        "|| ' ' || f.CounterDay, ', ') FROM Tbl_Ass_CalcThread t JOIN dbo.Fun_Ass_ThreadFigures() f "
        "ON f.RNThread = t.RecNo WHERE (t.DepStock, t.PricePaper, t.CounterDay) IS DISTINCT FROM "
        "(f.DepStock, f.PricePaper, f.CounterDay)"));
}

// A rate and method change of one asset to the group on a date, saved as the change window sends it; its key.
int fRateChange(int asset, const QString &date, int group)
{
    const QJsonObject doc{
        {QStringLiteral("RecNo"), 0},
        {QStringLiteral("IndexDocument"), 3541},
        {QStringLiteral("FiscalYear"), QString(date.left(5) + QStringLiteral("01/01"))},
        {QStringLiteral("DocumentDate"), date},
        {QStringLiteral("NRNGroup"), group},
        {QStringLiteral("Rows"), QJsonArray{QJsonObject{{QStringLiteral("RNAsset"), asset}}}}};
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo FROM dbo.SP_Ass_SaveChange(?::jsonb)"),
                             {QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Compact))});
    return q.next() ? q.value(0).toInt() : 0;
}

QString fLife(int asset)
{
    return fValue(
        QStringLiteral("SELECT StartDate || ' ' || EndDate || ' ' || CompleteDate || ' ' || CompleteDay "
                       "|| ' ' || CounterDay FROM Tbl_Ass_CalcThread WHERE RefAsset = ? AND Ranking = "
                       "(SELECT max(Ranking) FROM Tbl_Ass_CalcThread WHERE RefAsset = ?)"),
        {asset, asset});
}
} // namespace

// The life of a depreciation thread is the server's, whatever a caller sends; the accumulated depreciation
// kept in step with the book value by the run, its take-back, changes and exits; a declining year that
// turns inside a month.
class tst_ThreadLife : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    QMap<QString, int> groups;
    int place = 0;
    int counter = 0;

    // Back on the administrator's own role after a user's.
    void pAsAdministrator()
    {
        QCOMPARE(fConnectAs(1, Session.UserCode, AdministratorSession::Password), QString());
    }

    QVariantMap fEstablishment(const QString &group, const QString &calc, const QString &total,
                               const QString &residual)
    {
        ++counter;
        return fAssTestEstablishment(groups.value(group), place, QStringLiteral("دارایی %1").arg(counter),
                                     total, residual, calc);
    }

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterAssetsModule();
        QVERIFY(session.fOpen());
        const AssTestBase base = fAssTestBase(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) "
            "VALUES (2, 1, '1404', '1404/01/01', '1404/12/29'), (3, 1, '1405', '1405/01/01', '1405/12/29'), "
            "(4, 1, '1406', '1406/01/01', '1406/12/29'), (5, 1, '1407', '1407/01/01', '1407/12/29'), "
            "(6, 1, '1408', '1408/01/01', '1408/12/30')"));
        const QString edict = base.edict;
        place = base.place;
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Ass_DefineDepreciation (Company, RecNo, CodeDep, NameDep, "
                                "StyleDep, Value, RNEdict) VALUES (1, 1, '0501', 'سه ساله', 1, 3, ?), "
                                "(1, 2, '0502', 'پنج ساله', 1, 5, ?), (1, 3, '0503', 'نزولی', 2, 12.5, ?), "
                                "(1, 4, '0504', 'نیمه', 2, 50, ?), (1, 5, '0505', 'یکجا', 2, 100, ?)"),
                 {edict, edict, edict, edict, edict}));
        const int kind = base.kind;
        const QStringList names{QStringLiteral("straight3"), QStringLiteral("straight5"),
                                QStringLiteral("declining"), QStringLiteral("half"), QStringLiteral("whole")};
        for (int i = 0; i < names.size(); ++i)
            groups[names.at(i)] = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, ?, ?, NULL)"),
                                            {kind, QStringLiteral("گروه %1").arg(i + 1), i + 1})
                                      .toInt();
        pAddUser(51, QStringLiteral("life51"), Password, {3524, 3578, 3627});
    }

    void cleanupTestCase() { session.pClose(); }

    // Established as a user's role with a life of its own choosing in the call, the asset gets its rule's:
    // straight-line years from the calculation date less a day, the declining walk of the register (the
    // program's own routine, checked against the calendar elsewhere), a whole rate ending with the fiscal
    // year; a calculation date before the establishment counts its days as depreciated.
    void establishedLife_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("calc");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("residual");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("three years") << "straight3"
                                     << "1403/01/01"
                                     << "1200000"
                                     << "1"
                                     << "1403/01/01"
                                     << "1405/12/29";
        QTest::newRow("five years from a leap day") << "straight5"
                                                    << "1403/12/30"
                                                    << "1200000"
                                                    << "1"
                                                    << "1403/12/30"
                                                    << "1408/12/29";
        QTest::newRow("calculated before the establishment") << "straight3"
                                                             << "1402/06/15"
                                                             << "1200000"
                                                             << "1"
                                                             << "1403/01/01"
                                                             << "1405/06/14";
        QTest::newRow("declining") << "declining"
                                   << "1403/03/02"
                                   << "98765432"
                                   << "1000"
                                   << "1403/03/02" << QString();
        QTest::newRow("whole rate") << "whole"
                                    << "1403/05/01"
                                    << "5000000"
                                    << "1000"
                                    << "1403/05/01"
                                    << "1403/12/30";
    }
    void establishedLife()
    {
        QFETCH(QString, group);
        QFETCH(QString, calc);
        QFETCH(QString, total);
        QFETCH(QString, residual);
        QFETCH(QString, start);
        QFETCH(QString, end);
        if (end.isEmpty()) {
            AssCompletionInput in;
            in.inOperation = true;
            in.style = 2;
            in.percent = 12.5;
            in.kind = 3500;
            in.cost = *Money::fromText(total);
            in.residual = *Money::fromText(residual);
            in.calculationDate = calc;
            in.operationDate = calc;
            end = fAssCompleteDate(in);
            QVERIFY(end > QStringLiteral("1420/01/01"));
        }
        QVariantMap p = fEstablishment(group, calc, total, residual);
        p[QStringLiteral("EndDate")] = QStringLiteral("1403/01/05");
        p[QStringLiteral("CompleteDay")] = 5;
        p[QStringLiteral("CounterDay")] = 4;
        // The window sends a blank for no depreciation brought in.
        p[QStringLiteral("DepStock")] = QString();
        QCOMPARE(fConnectAs(1, 51, Password), QString());
        int asset = 0;
        const QString refusal = fAssRefusal([&] { asset = fAssSaveEstablishment(p).asset; });
        pAsAdministrator();
        QCOMPARE(refusal, QString());
        const int counterDays = calc < start ? fDayCount(calc, start) - 1 : 0;
        QCOMPARE(fLife(asset),
                 QStringLiteral("%1 %2 %2 %3 %4").arg(start, end).arg(fDayCount(calc, end)).arg(counterDays));
        QCOMPARE(fValue(QStringLiteral("SELECT DepStock::bigint FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"),
                        {asset}),
                 QStringLiteral("0"));
    }

    // An asset in use only after the establishment date is refused as an establishment, whoever calls; the
    // window of assets before use puts one into use later, under its own right, which a user without it
    // cannot borrow by naming that path.
    void usedAfterEstablishment()
    {
        QVariantMap p = fEstablishment(QStringLiteral("straight3"), QStringLiteral("1403/02/01"),
                                       QStringLiteral("1200000"), QStringLiteral("1"));
        p[QStringLiteral("ExploitDate")] = QStringLiteral("1403/02/01");
        QCOMPARE(fConnectAs(1, 51, Password), QString());
        const QString refused = fAssRefusal([&] { fAssSaveEstablishment(p); });
        p[QStringLiteral("PutIntoUse")] = true;
        const QString borrowed = fAssRefusal([&] { fAssSaveEstablishment(p); });
        pAsAdministrator();
        QVERIFY2(refused.contains(QStringLiteral("تاریخ بهره برداری باید قبل از تاریخ استقرار باشد.")),
                 qPrintable(refused));
        QVERIFY(!borrowed.contains(QStringLiteral("تاریخ بهره برداری")));
        QVERIFY2(!borrowed.isEmpty(), qPrintable(borrowed));
        QVERIFY(fAssSaveEstablishment(p).asset > 0);
    }

    // A renewal ends the thread it renews and is depreciated over its own life from the next month: 300,000
    // less the residual 1 over the 1,461 days of four years from 1403/04/01, 31 of them in Tir: 6,365; the
    // take-back of the month gives the book value back.
    void renewalDepreciated()
    {
        const int a =
            fAssSaveEstablishment(fEstablishment(QStringLiteral("straight3"), QStringLiteral("1403/01/01"),
                                                 QStringLiteral("3600000"), QStringLiteral("1")))
                .asset;
        for (const char *m : {"1403/01/01", "1403/02/01", "1403/03/01"})
            QCOMPARE(fAssDepRun(QLatin1String(m), 1, {a}), 1);
        const AssSavedDocument renewal = fAssSavePriceChange({{QStringLiteral("RecNo"), 0},
                                                              {QStringLiteral("DocumentDate"), "1403/04/01"},
                                                              {QStringLiteral("OperativeDate"), "1403/04/01"},
                                                              {QStringLiteral("IndexStatus"), 1},
                                                              {QStringLiteral("Price"), "300000"},
                                                              {QStringLiteral("NewValue"), 4},
                                                              {QStringLiteral("RNAsset"), a}});
        QVERIFY(renewal.recNo > 0);
        const auto threads = [&] {
            return fValue(
                QStringLiteral("SELECT string_agg(Ranking || ':' || IndexDeActive || ':' || Total::bigint || "
                               "':' || PricePaper::bigint || ':' || CompleteDay, ' ' ORDER BY Ranking) FROM "
                               "Tbl_Ass_CalcThread WHERE RefAsset = ?"),
                {a});
        };
        QCOMPARE(threads(), QStringLiteral("1:2:3600000:3294525:1096 2:0:300000:300000:1461"));
        QCOMPARE(fAssDepRun(QStringLiteral("1403/04/01"), 1, {a}), 1);
        QCOMPARE(
            fValue(QStringLiteral("SELECT c.Days || ' ' || c.DepStock::bigint FROM Tbl_Ass_CalcAsset c JOIN "
                                  "Tbl_Ass_CalcThread t ON t.RecNo = c.RNThread WHERE t.RefAsset = ? AND "
                                  "t.Ranking = 2 AND c.IndexKind = 11"),
                   {a}),
            QStringLiteral("31 6365"));
        QCOMPARE(fFiguresApart(), QString());
        QCOMPARE(fAssDepRun(QStringLiteral("1403/04/01"), 2, {a}), 1);
        QCOMPARE(threads(), QStringLiteral("1:2:3600000:3294525:1096 2:0:300000:300000:1461"));
        pAssDeletePriceChange(renewal.recNo);
    }

    // A renewal saved as a user's role with a life in the call gets its new rate's years from the effective
    // date; the old life signature of the acquisitions' thread is gone, so no caller hands one in.
    void priceChangeLife()
    {
        const int asset =
            fAssSaveEstablishment(fEstablishment(QStringLiteral("straight3"), QStringLiteral("1403/01/01"),
                                                 QStringLiteral("1200000"), QStringLiteral("1")))
                .asset;
        QCOMPARE(fConnectAs(1, 51, Password), QString());
        const QString refusal = fAssRefusal([&] {
            fAssSavePriceChange({{QStringLiteral("RecNo"), 0},
                                 {QStringLiteral("DocumentDate"), "1403/07/05"},
                                 {QStringLiteral("OperativeDate"), "1403/07/01"},
                                 {QStringLiteral("IndexStatus"), 1},
                                 {QStringLiteral("Price"), "300000"},
                                 {QStringLiteral("NewValue"), 4},
                                 {QStringLiteral("RNAsset"), asset},
                                 {QStringLiteral("EndDate"), "1403/07/02"},
                                 {QStringLiteral("CompleteDay"), 2}});
        });
        QSqlQuery old(QSqlDatabase::database(Connection::Main));
        const bool oldSignature =
            old.exec(QStringLiteral("SELECT dbo.SP_Ass_SetThreadLife(%1, '1403/01/01', '1403/01/05', 5, 0)")
                         .arg(asset));
        pAsAdministrator();
        QCOMPARE(refusal, QString());
        QVERIFY(!oldSignature);
        QCOMPARE(fLife(asset),
                 QStringLiteral("1403/07/01 1407/06/31 1407/06/31 %1 0")
                     .arg(fDayCount(QStringLiteral("1403/07/01"), QStringLiteral("1407/06/31"))));
    }

    // A running thread moved from a 3-year to a 5-year rule gets five solar years from where its life
    // began (1408 a leap year), its end and completion dates with it, and deleting the change gives the
    // old life back; an establishment calculated before the establishment date counts from its calculation
    // date.
    void changeOfLife_data()
    {
        QTest::addColumn<QString>("calc");
        QTest::addColumn<QString>("life");
        QTest::newRow("from its start") << "1405/01/01"
                                        << "1405/01/01 1409/12/29 1409/12/29 1826";
        QTest::newRow("calculated before") << "1402/07/01"
                                           << "1403/01/01 1407/06/31 1407/06/31 1826";
    }
    void changeOfLife()
    {
        QFETCH(QString, calc);
        QFETCH(QString, life);
        const int a = fAssSaveEstablishment(fEstablishment(QStringLiteral("straight3"), calc,
                                                           QStringLiteral("2400000"), QStringLiteral("1")))
                          .asset;
        const QString before = fAssThreads(a);
        const QString month = calc.left(4) == QLatin1String("1405") ? QStringLiteral("1405/02/01")
                                                                    : QStringLiteral("1403/02/01");
        const int change = fRateChange(a, month, groups.value(QStringLiteral("straight5")));
        QVERIFY(change > 0);
        QCOMPARE(fLife(a).section(u' ', 0, 3), life);
        QCOMPARE(fDayCount(calc, life.section(u' ', 1, 1)), life.section(u' ', 3, 3).toInt());
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteChange(?)"), {change});
        QCOMPARE(fAssThreads(a), before);
    }

    // The kept accumulated depreciation and book value of every thread against those its opening and months
    // give, after runs, a take-back, a revaluation beside the thread, a change of life and an exit; the
    // depreciation read by the exit's voucher is the threads' kept one.
    void keptFigures()
    {
        const int a =
            fAssSaveEstablishment(fEstablishment(QStringLiteral("straight3"), QStringLiteral("1403/01/01"),
                                                 QStringLiteral("3600000"), QStringLiteral("1")))
                .asset;
        QVariantMap withDep = fEstablishment(QStringLiteral("declining"), QStringLiteral("1403/01/01"),
                                             QStringLiteral("9000000"), QStringLiteral("1000"));
        withDep[QStringLiteral("DepStock")] = QStringLiteral("1500000");
        const int b = fAssSaveEstablishment(withDep).asset;
        const QStringList months{QStringLiteral("1403/01/01"), QStringLiteral("1403/02/01"),
                                 QStringLiteral("1403/03/01")};
        for (const QString &m : months) {
            QCOMPARE(fAssDepRun(m, 1, {a, b}), 2);
            QCOMPARE(fFiguresApart(), QString());
        }
        QCOMPARE(
            fValue(QStringLiteral("SELECT (DepStock + PricePaper - Total)::bigint || ' ' || "
                                  "(DepStock > 1500000)::text FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"),
                   {b}),
            QStringLiteral("0 true"));
        QCOMPARE(fAssDepRun(months.last(), 2, {a, b}), 2);
        QCOMPARE(fFiguresApart(), QString());
        QCOMPARE(fAssDepRun(months.last(), 1, {a, b}), 2);

        const AssSavedDocument beside = fAssSavePriceChange({{QStringLiteral("RecNo"), 0},
                                                             {QStringLiteral("DocumentDate"), "1403/04/01"},
                                                             {QStringLiteral("OperativeDate"), "1403/04/01"},
                                                             {QStringLiteral("IndexStatus"), 4},
                                                             {QStringLiteral("Price"), "500000"},
                                                             {QStringLiteral("NewValue"), 3},
                                                             {QStringLiteral("RNAsset"), a}});
        QVERIFY(beside.recNo > 0);
        QCOMPARE(fAssDepRun(QStringLiteral("1403/04/01"), 1, {a, b}), 3);
        QCOMPARE(fFiguresApart(), QString());

        QVERIFY(fRateChange(a, QStringLiteral("1403/05/01"), groups.value(QStringLiteral("straight5"))) > 0);
        QCOMPARE(fAssDepRun(QStringLiteral("1403/05/01"), 1, {a, b}), 3);
        QCOMPARE(fFiguresApart(), QString());

        fAssSaveExport({{QStringLiteral("RecNo"), 0},
                        {QStringLiteral("IndexDocument"), 3523},
                        {QStringLiteral("DocumentDate"), QStringLiteral("1403/06/10")},
                        {QStringLiteral("OperativeDate"), QStringLiteral("1403/06/10")},
                        {QStringLiteral("Rows"), QVariantList{QVariantMap{{QStringLiteral("RNAsset"), a}}}}});
        QCOMPARE(fAssDepRun(QStringLiteral("1403/06/01"), 1, {a, b}), 3);
        QCOMPARE(fFiguresApart(), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT (sum(DepStock) = (SELECT sum(c.DepStock) FROM Tbl_Ass_CalcAsset c "
                                  "JOIN Tbl_Ass_CalcThread t ON t.RecNo = c.RNThread WHERE t.RefAsset = ? "
                                  "AND c.IndexKind = 11))::text FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"),
                   {a, a}),
            QStringLiteral("true"));
    }

    // A 50 % declining asset started on the 2nd of a month, run month by month across two anniversaries to
    // its completion: the anniversary months split at the anniversary (one day at the old year's base, the
    // rest at the book value on the anniversary), each year's base the book value on its anniversary, and
    // the residual reached on the thread's own completion date 1408/06/01, not before. The figures by hand:
    // 100,000,000 × 50 % × 30 / 365 = 4,109,589 for 1405/06; in 1406/06, 136,986 for 06/01 at 100,000,000
    // and 2,054,795 for 30 days at the anniversary's 50,000,002; in 1407/06, 68,493 at 50,000,002 and
    // 1,027,397 at 24,999,998; one day left in 1408/06 takes the rest down to 12,500,000.
    void decliningAnniversary()
    {
        const int a =
            fAssSaveEstablishment(fEstablishment(QStringLiteral("half"), QStringLiteral("1405/06/02"),
                                                 QStringLiteral("100000000"), QStringLiteral("12500000")))
                .asset;
        QCOMPARE(fLife(a), QStringLiteral("1405/06/02 1408/06/01 1408/06/01 1095 0"));
        QString first = QStringLiteral("1405/06/01");
        while (first <= QLatin1String("1408/07/01")) {
            fAssDepRun(first, 1, {a});
            first = fDateAdd(first, QStringLiteral("Month"), QStringLiteral("+"), 1);
        }
        const QStringList rows =
            fValue(QStringLiteral(
                       "SELECT string_agg(c.Year || '/' || lpad(c.Month::text, 2, '0') || ' ' || c.Days "
                       "|| ' ' || c.DepStock::bigint, ',' ORDER BY c.Year, c.Month) FROM "
                       "Tbl_Ass_CalcAsset c JOIN Tbl_Ass_CalcThread t ON t.RecNo = c.RNThread WHERE "
                       "t.RefAsset = ? AND c.IndexKind = 11"),
                   {a})
                .split(u',');
        const QStringList expected{
            "1405/06 30 4109589", "1405/07 30 4109589", "1405/08 30 4109589", "1405/09 30 4109589",
            "1405/10 30 4109589", "1405/11 30 4109589", "1405/12 29 3972603", "1406/01 31 4246575",
            "1406/02 31 4246575", "1406/03 31 4246575", "1406/04 31 4246575", "1406/05 31 4246575",
            "1406/06 31 2191781", "1406/07 30 2054795", "1406/08 30 2054795", "1406/09 30 2054795",
            "1406/10 30 2054795", "1406/11 30 2054795", "1406/12 29 1986301", "1407/01 31 2123288",
            "1407/02 31 2123288", "1407/03 31 2123288", "1407/04 31 2123288", "1407/05 31 2123288",
            "1407/06 31 1095890", "1407/07 30 1027397", "1407/08 30 1027397", "1407/09 30 1027397",
            "1407/10 30 1027397", "1407/11 30 1027397", "1407/12 29 993151",  "1408/01 31 1061644",
            "1408/02 31 1061644", "1408/03 31 1061644", "1408/04 31 1061644", "1408/05 31 1061644",
            "1408/06 1 34245"};
        QCOMPARE(rows, expected);
        QCOMPARE(
            fValue(QStringLiteral("SELECT PricePaper::bigint || ' ' || DepStock::bigint || ' ' || CounterDay "
                                  "FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"),
                   {a}),
            QStringLiteral("12500000 87500000 1095"));
        QCOMPARE(fFiguresApart(), QString());
        // Taken back to before the second anniversary and run again, the months are what they were.
        for (first = QStringLiteral("1408/06/01"); first >= QLatin1String("1407/05/01");
             first = fDateAdd(first, QStringLiteral("Month"), QStringLiteral("-"), 1))
            QCOMPARE(fAssDepRun(first, 2, {a}), 1);
        for (first = QStringLiteral("1407/05/01"); first <= QLatin1String("1408/06/01");
             first = fDateAdd(first, QStringLiteral("Month"), QStringLiteral("+"), 1))
            QCOMPARE(fAssDepRun(first, 1, {a}), 1);
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(c.Year || '/' || lpad(c.Month::text, 2, '0') || ' ' || "
                                  "c.Days || ' ' || c.DepStock::bigint, ',' ORDER BY c.Year, c.Month) FROM "
                                  "Tbl_Ass_CalcAsset c JOIN Tbl_Ass_CalcThread t ON t.RecNo = c.RNThread "
                                  "WHERE t.RefAsset = ? AND c.IndexKind = 11"),
                   {a})
                .split(u','),
            expected);
    }
};

QTEST_MAIN(tst_ThreadLife)
#include "tst_threadlife.moc"
