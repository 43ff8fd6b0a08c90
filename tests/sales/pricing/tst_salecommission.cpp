#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "pricing/Unit_Sal_Commission.h"
#include "pricing/Unit_Sal_CommissionData.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;     // a sales clerk of company 1 with the calculation rights and the amounts right
constexpr int Viewer = 5;    // a clerk of company 1 without them
constexpr int NoAmounts = 6; // the calculation rights without the amounts right
constexpr int Nobody = 8;    // a user of company 1 without any right

// Company 1, fiscal year 1403: forms 11 (invoice) and 12 (return); agents 1 and 2; factors 1 (addition) and
// 2 (deduction). Agent 1 sells 10 of item 1 at 10 and 5 of item 2 at 10 on 1403/02/01 (150), takes 6 of item
// 1 at 10 back on 1403/02/05 (60) and has a void invoice of 100 of item 1 at 10 on 1403/03/01 (1,000). Agent
// 2, named on the row only, sells 20 of item 1 at 10 on 1403/02/03 (200) with factors +20 and -5. Company 2
// has a sale of its own agent 1 in the same days.
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') ON CONFLICT DO "
    "NOTHING;"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) VALUES"
    " (1, 1, '1403/01/01', '1403/12/30'), (2, 2, '1403/01/01', '1403/12/30');"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial) VALUES"
    " (1, 11, '011', 'فاکتور فروش', 3002, 2), (1, 12, '012', 'فاکتور برگشت', 3003, 3),"
    " (2, 11, '011', 'فاکتور فروش', 3002, 2);"
    "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode) VALUES (1, 1, '000001'), (1, 2, '000002'),"
    " (2, 1, '000001');"
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES (1, 1, '1', 'عوامل')"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType) VALUES (1, 1, 1, '101', 'حمل', 1, 1), (1, 2, 1, '102', 'تخفیف', 2, 2)"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, RefForm, "
    "RefSeller,"
    " IndexStatus) VALUES (1, 100, '1403/01/01', 1, '1403/02/01', 11, 1, 1),"
    " (1, 200, '1403/01/01', 2, '1403/02/05', 12, 1, 1), (1, 300, '1403/01/01', 3, '1403/02/03', 11, NULL, "
    "1),"
    " (1, 400, '1403/01/01', 4, '1403/03/01', 11, 1, 3), (2, 900, '1403/01/01', 1, '1403/02/01', 11, 1, 1);"
    "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, Qty, "
    "PriQty,"
    " Rate, DIndexStatus, DRefSeller) VALUES (1, 1001, 100, 1, 1, 1, 10, 10, 10, 1, NULL),"
    " (1, 1002, 100, 2, 1, 2, 5, 5, 10, 1, NULL), (1, 2001, 200, 1, 1, 1, 6, 6, 10, 1, NULL),"
    " (1, 3001, 300, 1, 1, 1, 20, 20, 10, 2, 2), (1, 4001, 400, 1, 1, 1, 100, 100, 10, 3, NULL),"
    " (2, 9001, 900, 1, 1, 1, 1000, 1000, 10, 1, NULL);"
    "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, "
    "AmountBelong)"
    " VALUES (1, 1, 300, 3001, 1, 1, 20), (1, 2, 300, 3001, 2, 2, 5);");

// A period of company 1 over the first half of 1403 for both agents, with conditions
// "(Row, Low, High, Amount, RefObject, RefObjectA)".
QString fPeriod(int recNo, int indexPeriod, int operation, int calculation, int reSale, int disproof,
                bool factors, const QString &conditions, int active = 1)
{
    QString sql = QStringLiteral(
                      "INSERT INTO Sal.Tbl_DefineCommission (Company, RecNo, CourseName, StartDate, EndDate,"
                      " IsActive, IsReSale, IndexPeriod, IndexOperation, IndexCalculation, IsInterim,"
                      " IsSeconder, IsTerminate, IsDisproof) VALUES (1, %1, 'دوره %1', '1403/01/01',"
                      " '1403/06/31', %2, %3, %4, %5, %6, 1, 1, 1, %7);"
                      "INSERT INTO Sal.Tbl_SellerCommission (Company, RefRecNo, RefSeller) VALUES (1, %1, 1),"
                      " (1, %1, 2);")
                      .arg(recNo)
                      .arg(active)
                      .arg(reSale)
                      .arg(indexPeriod)
                      .arg(operation)
                      .arg(calculation)
                      .arg(disproof);
    if (factors)
        sql += QStringLiteral("INSERT INTO Sal.Tbl_BelongCommission (Company, DRecNo, RefRecNo, RefBelong)"
                              " VALUES (1, %1, %1, 1), (1, %1 + 1000, %1, 2);")
                   .arg(recNo);
    sql +=
        QStringLiteral(
            "INSERT INTO Sal.Tbl_ConditionCommission (Company, DRecNo, RefRecNo, Row, Low, High,"
            " Amount, RefObject, RefObjectA) SELECT 1, %1 * 10 + c.r, %1, c.r, c.l, c.h, c.a, c.o::integer,"
            " c.oa::integer FROM (VALUES %2) c(r, l, h, a, o, oa);")
            .arg(recNo)
            .arg(conditions);
    return sql;
}

// The agents' figures of a calculation: "agent:net/commission" each, in agent order.
QString fFigures(int calculation)
{
    return fValue(QStringLiteral("SELECT string_agg(RefSeller || ':' || round(NetAmount, 2) || '/' ||"
                                 " round(Amount, 2), ' ' ORDER BY RefSeller) FROM Sal.Tbl_DetailCommission"
                                 " WHERE Company = 1 AND RefRecNo = ?"),
                  {calculation});
}

// The hits of a calculation, with their rows: "agent[date]:sale-return=net>commission{rows}".
QString fHits(int calculation)
{
    return fValue(
        QStringLiteral(
            "SELECT string_agg(a.RefSeller || coalesce('[' || s.Date || ']', '') || ':' ||"
            " round(s.SaleAmount, 2) || '-' || round(s.ReSaleAmount, 2) || '=' || round(s.NetAmount, 2)"
            " || '>' || round(s.Amount, 2) || '{' || array_to_string(s.ListDRecNo, ',') || '}', ' '"
            " ORDER BY a.RefSeller, s.Date, s.RefCondition) FROM Sal.Tbl_SubCommission s"
            " JOIN Sal.Tbl_DetailCommission a ON a.Company = s.Company AND a.DRecNo = s.RefDRecNo"
            " WHERE a.Company = 1 AND a.RefRecNo = ?"),
        {calculation});
}

// Runs the calculation as the installation: the key, or the refusal in angle brackets.
QString fCalculate(int recNo, int period, int indexPeriod, const QString &start, const QString &end)
{
    return fValue(QStringLiteral("SELECT Sal.SP_CalCommission(1, ?, '1403/01/01', ?, ?, ?, ?, 'آزمون',"
                                 " ARRAY[1, 2])"),
                  {recNo, period, indexPeriod, start, end});
}
} // namespace

// Commission calculations: the figures of every calculation basis against hand-worked cases, a second run
// that replaces the first, the delete of a calculation as a whole, and an inactive period that holds its
// calculations for every writer.
class tst_SaleCommission : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRunAsSteps(Fixture));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3158, 3159, 3160, 3161, 3341});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {3158});
        pAddUser(NoAmounts, QStringLiteral("بی مبلغ"), Password, {3158, 3159, 3160, 3161});
        pAddUser(Nobody, QStringLiteral("بی حق"), Password);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void cases_data()
    {
        QTest::addColumn<int>("indexPeriod");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("calculation");
        QTest::addColumn<int>("reSale");
        QTest::addColumn<int>("disproof");
        QTest::addColumn<bool>("factors");
        QTest::addColumn<QString>("conditions");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("hits");

        // Agent 1 nets 150 - 60 = 90 (quantity 15 - 6 = 9); agent 2 nets 200 (quantity 20).
        QTest::newRow("percent, returns reduce the net")
            << 2 << 2 << 1 << 1 << 0 << false << "(1, 0, 1000, 2.5, NULL, NULL)"
            << "1:90.00/2.00 2:200.00/5.00"
            << "1:150.00-60.00=90.00>2.00{1001,1002,2001} 2:200.00-0.00=200.00>5.00{3001}";
        // Counted without sign agent 1 would measure 210 and fall in the range.
        QTest::newRow("range met by the net")
            << 2 << 2 << 1 << 1 << 0 << false << "(1, 150, 250, 10, NULL, NULL)"
            << "1:0.00/0.00 2:200.00/20.00"
            << "2:200.00-0.00=200.00>20.00{3001}";
        QTest::newRow("range bounds included")
            << 2 << 2 << 4 << 1 << 0 << false << "(1, 90, 100, 7, NULL, NULL), (2, 100, 200, 9, NULL, NULL)"
            << "1:90.00/7.00 2:200.00/9.00"
            << "1:150.00-60.00=90.00>7.00{1001,1002,2001} 2:200.00-0.00=200.00>9.00{3001}";
        QTest::newRow("returns not counted")
            << 2 << 2 << 1 << 0 << 0 << false << "(1, 0, 1000, 10, NULL, NULL)"
            << "1:150.00/15.00 2:200.00/20.00"
            << "1:150.00-0.00=150.00>15.00{1001,1002} 2:200.00-0.00=200.00>20.00{3001}";
        // 10 % of 200 + 20 - 5 = 215 is 21.5, rounded away from zero.
        QTest::newRow("factors in the amount")
            << 2 << 2 << 1 << 1 << 0 << true << "(1, 0, 1000, 10, NULL, NULL)"
            << "1:90.00/9.00 2:215.00/22.00"
            << "1:150.00-60.00=90.00>9.00{1001,1002,2001} 2:215.00-0.00=215.00>22.00{3001}";
        QTest::newRow("amount per unit of quantity")
            << 2 << 1 << 2 << 1 << 0 << true << "(1, 0, 100, 3.5, NULL, NULL)"
            << "1:9.00/31.50 2:20.00/70.00"
            << "1:15.00-6.00=9.00>31.50{1001,1002,2001} 2:20.00-0.00=20.00>70.00{3001}";
        QTest::newRow("amount per unit of amount")
            << 2 << 2 << 2 << 1 << 0 << false << "(1, 0, 1000, 2, NULL, NULL)"
            << "1:90.00/18.00 2:200.00/40.00"
            << "1:150.00-60.00=90.00>18.00{1001,1002,2001} 2:200.00-0.00=200.00>40.00{3001}";
        QTest::newRow("fixed amount") << 2 << 2 << 4 << 1 << 0 << false << "(1, 100, 1000, 1000, NULL, NULL)"
                                      << "1:0.00/0.00 2:200.00/1000.00"
                                      << "2:200.00-0.00=200.00>1000.00{3001}";
        QTest::newRow("goods") << 2 << 1 << 3 << 1 << 0 << false << "(1, 5, 50, 2, NULL, 2)"
                               << "1:9.00/2.00 2:20.00/2.00"
                               << "1:15.00-6.00=9.00>2.00{1001,1002,2001} 2:20.00-0.00=20.00>2.00{3001}";
        QTest::newRow("void rows counted")
            << 2 << 2 << 4 << 1 << 1 << false << "(1, 1000, 2000, 500, NULL, NULL)"
            << "1:1090.00/500.00 2:0.00/0.00"
            << "1:1150.00-60.00=1090.00>500.00{1001,1002,2001,4001}";
        QTest::newRow("item filter") << 2 << 2 << 1 << 1 << 0 << false << "(1, 0, 1000, 10, 2, NULL)"
                                     << "1:50.00/5.00 2:0.00/0.00"
                                     << "1:50.00-0.00=50.00>5.00{1002}";
        QTest::newRow("tiers")
            << 2 << 2 << 1 << 1 << 0 << false
            << "(1, 0, 100, 10, NULL, NULL), (2, 100.01, 1000, 5, NULL, NULL)"
            << "1:90.00/9.00 2:200.00/10.00"
            << "1:150.00-60.00=90.00>9.00{1001,1002,2001} 2:200.00-0.00=200.00>10.00{3001}";
        // Each day measured alone: agent 1's return day nets -60, below every range.
        QTest::newRow("daily") << 1 << 2 << 1 << 1 << 0 << false << "(1, 0, 1000, 10, NULL, NULL)"
                               << "1:150.00/15.00 2:200.00/20.00"
                               << "1[1403/02/01]:150.00-0.00=150.00>15.00{1001,1002} "
                                  "2[1403/02/03]:200.00-0.00=200.00>20.00{3001}";
    }

    // Each case on a period of its own, over 1403/02/01 to 1403/03/31; run twice, the second run gives
    // the same figures and hits, not their double.
    void cases()
    {
        QFETCH(int, indexPeriod);
        QFETCH(int, operation);
        QFETCH(int, calculation);
        QFETCH(int, reSale);
        QFETCH(int, disproof);
        QFETCH(bool, factors);
        QFETCH(QString, conditions);
        QFETCH(QString, figures);
        QFETCH(QString, hits);
        static int period = 100;
        ++period;
        QVERIFY(fRun(
            fPeriod(period, indexPeriod, operation, calculation, reSale, disproof, factors, conditions)));
        const int sub = indexPeriod == 1 ? 0 : 1;
        const QString key =
            fCalculate(0, period, sub, QStringLiteral("1403/02/01"), QStringLiteral("1403/03/31"));
        QVERIFY2(key.toInt() > 0, qPrintable(key));
        QCOMPARE(fFigures(key.toInt()), figures);
        QCOMPARE(fHits(key.toInt()), hits);
        QCOMPARE(
            fCalculate(key.toInt(), period, sub, QStringLiteral("1403/02/01"), QStringLiteral("1403/03/31")),
            key);
        QCOMPARE(fFigures(key.toInt()), figures);
        QCOMPARE(fHits(key.toInt()), hits);
    }

    // What a calculation refuses: a percentage of a quantity, a sub-period taken already, overlapping days,
    // dates outside the period or the fiscal year, no agents.
    void refusals_data()
    {
        QTest::addColumn<int>("indexPeriod");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("calculation");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("percent of a quantity")
            << 2 << 1 << 1 << "1403/02/01"
            << "1403/02/31"
            << "مبنای محاسبه درصدی از فروش فقط با مبنای عملکرد مبلغی محاسبه می شود.";
        QTest::newRow("sub-period taken") << 2 << 2 << 1 << "1403/02/01"
                                          << "1403/02/31"
                                          << "پورسانت این دوره زمانی قبلا محاسبه شده است.";
        QTest::newRow("days overlap") << 1 << 2 << 1 << "1403/02/20"
                                      << "1403/03/05"
                                      << "تاریخ ورودی در بازه \"1403/02/01\" تا \"1403/02/31\" قرار دارد.";
        QTest::newRow("outside the period") << 1 << 2 << 1 << "1403/06/20"
                                            << "1403/07/05"
                                            << "تاریخ ورودی باید در محدوده دوره پورسانت باشد.";
        QTest::newRow("start after end") << 1 << 2 << 1 << "1403/04/20"
                                         << "1403/04/05"
                                         << "تاریخ شروع نمی تواند بزرگتر از تاریخ پایان باشد.";
    }
    void refusals()
    {
        QFETCH(int, indexPeriod);
        QFETCH(int, operation);
        QFETCH(int, calculation);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        static int period = 200;
        ++period;
        QVERIFY(fRun(fPeriod(period, indexPeriod, operation, calculation, 1, 0, false,
                             QStringLiteral("(1, 0, 1000, 10, NULL, NULL)"))));
        const int sub = indexPeriod == 1 ? 0 : 1;
        // A calculation of the period's first month (or days) stands already where one can.
        fCalculate(0, period, sub, QStringLiteral("1403/02/01"), QStringLiteral("1403/02/31"));
        const QString refused = fCalculate(0, period, sub, start, end);
        QVERIFY2(refused.contains(message), qPrintable(refused));
    }

    // Two sessions calculate the same period at once: the second waits for the first and then either
    // replaces the same calculation's figures or is refused the sub-period or days the first took; what
    // stays equals one calculation, never doubled and never lost.
    void twoSessionsAtOnce_data()
    {
        QTest::addColumn<int>("indexPeriod");
        QTest::addColumn<bool>("rerun"); // both run the one stored calculation again
        QTest::addColumn<QString>("second");
        QTest::newRow("one calculation run twice") << 2 << true << "saved";
        QTest::newRow("two new calculations of one month")
            << 2 << false << "پورسانت این دوره زمانی قبلا محاسبه شده است.";
        QTest::newRow("two new calculations of the same days")
            << 1 << false << "تاریخ ورودی در بازه \"1403/02/01\" تا \"1403/02/31\" قرار دارد.";
    }

    void twoSessionsAtOnce()
    {
        QFETCH(int, indexPeriod);
        QFETCH(bool, rerun);
        QFETCH(QString, second);
        static int period = 600;
        period += 2;
        const QString conditions =
            QStringLiteral("(1, 0, 1000000, 10, NULL, NULL), (2, 100, 1000, 5, NULL, NULL)");
        // The same period twice: one calculated alone for reference, one by the two sessions.
        QVERIFY(fRun(fPeriod(period, indexPeriod, 2, 1, 1, 0, true, conditions) +
                     fPeriod(period + 1, indexPeriod, 2, 1, 1, 0, true, conditions)));
        const int sub = indexPeriod == 1 ? 0 : 1;
        const QString alone =
            fCalculate(0, period, sub, QStringLiteral("1403/02/01"), QStringLiteral("1403/02/31"));
        QVERIFY2(alone.toInt() > 0, qPrintable(alone));
        int stored = 0;
        if (rerun) {
            stored =
                fCalculate(0, period + 1, sub, QStringLiteral("1403/02/01"), QStringLiteral("1403/02/31"))
                    .toInt();
            QVERIFY(stored > 0);
        }
        const QString run =
            QStringLiteral("SELECT Sal.SP_CalCommission(1, %1, '1403/01/01', %2, %3, '1403/02/01',"
                           " '1403/02/31', 'همزمان', ARRAY[1, 2])")
                .arg(stored)
                .arg(period + 1)
                .arg(sub);
        QCOMPARE(fSecondOfTwoSessions(run, run, Clerk, Clerk, Password), second);
        pRestoreInstallation();
        const QString keys = fValue(
            QStringLiteral("SELECT string_agg(RecNo::text, ',') FROM Sal.Tbl_HeadCommission WHERE Company = 1"
                           " AND RefCommission = ?"),
            {period + 1});
        QVERIFY2(!keys.contains(u','), qPrintable(keys));
        QVERIFY(!fFigures(alone.toInt()).isEmpty());
        QCOMPARE(fFigures(keys.toInt()), fFigures(alone.toInt()));
        QCOMPARE(fHits(keys.toInt()), fHits(alone.toInt()));
    }

    // A delete takes the hits, the agents and the header at once; a user's role deletes only through the
    // function, with its right.
    void deleteWhole()
    {
        QVERIFY(fRun(fPeriod(300, 2, 2, 1, 1, 0, false, QStringLiteral("(1, 0, 1000, 10, NULL, NULL)"))));
        const int key =
            fCalculate(0, 300, 1, QStringLiteral("1403/02/01"), QStringLiteral("1403/02/31")).toInt();
        QVERIFY(key > 0);
        const QString parts =
            QStringLiteral("SELECT (SELECT count(*) FROM Sal.Tbl_HeadCommission WHERE Company = 1 AND RecNo "
                           "= %1) || '/' ||"
                           " (SELECT count(*) FROM Sal.Tbl_DetailCommission WHERE Company = 1 AND RefRecNo = "
                           "%1) || '/' ||"
                           " (SELECT count(*) FROM Sal.Tbl_SubCommission s JOIN Sal.Tbl_DetailCommission a "
                           "ON a.Company ="
                           " s.Company AND a.DRecNo = s.RefDRecNo WHERE a.Company = 1 AND a.RefRecNo = %1)")
                .arg(key);
        QCOMPARE(fValue(parts), QStringLiteral("1/2/2"));

        // Without the delete right neither the function nor a direct delete goes through; with it, the
        // figures are still written only by the functions.
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        for (const QString &sql :
             {QStringLiteral("SELECT Sal.SP_DeleteCommission(1, %1)").arg(key),
              QStringLiteral("DELETE FROM Sal.Tbl_HeadCommission WHERE RecNo = %1").arg(key)})
            QVERIFY2(fUserMessage(sql).contains(QStringLiteral("permission denied")), qPrintable(sql));
        pRestoreInstallation();
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        for (const QString &sql :
             {QStringLiteral("DELETE FROM Sal.Tbl_SubCommission"),
              QStringLiteral("DELETE FROM Sal.Tbl_DetailCommission"),
              QStringLiteral("UPDATE Sal.Tbl_DetailCommission SET Amount = Amount + 1"),
              QStringLiteral("INSERT INTO Sal.Tbl_DetailCommission (Company, DRecNo, RefRecNo,"
                             " RefSeller) VALUES (1, 99999, %1, 1)")
                  .arg(key)})
            QVERIFY2(fUserMessage(sql).contains(QStringLiteral("permission denied")), qPrintable(sql));
        QCOMPARE(fValue(parts), QStringLiteral("1/2/2"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteCommission(1, ?)"), {key}), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(parts), QStringLiteral("0/0/0"));
    }

    // An inactive period takes no new calculation and keeps its own, through the functions and by direct SQL,
    // as a user's role and as the installation's.
    void inactivePeriod()
    {
        QVERIFY(fRun(fPeriod(400, 2, 2, 1, 1, 0, false, QStringLiteral("(1, 0, 1000, 10, NULL, NULL)"))));
        const int key =
            fCalculate(0, 400, 1, QStringLiteral("1403/02/01"), QStringLiteral("1403/02/31")).toInt();
        QVERIFY(key > 0);
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_DefineCommission SET IsActive = 0 WHERE Company = 1 AND RecNo = 400")));
        const QString held = fFigures(key) + fHits(key);
        const QString inactive = QStringLiteral("دوره انتخابی غیر فعال می باشد.");

        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        for (const QString &sql :
             {QStringLiteral(
                  "SELECT Sal.SP_CalCommission(1, 0, '1403/01/01', 400, 2, '1403/03/01', '1403/03/31', '',"
                  " ARRAY[1])"),
              QStringLiteral(
                  "SELECT Sal.SP_CalCommission(1, %1, '1403/01/01', 400, 1, '1403/02/01', '1403/02/31', '',"
                  " ARRAY[1])")
                  .arg(key),
              QStringLiteral("SELECT Sal.SP_DeleteCommission(1, %1)").arg(key)})
            QCOMPARE(fUserMessage(sql), inactive);
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_HeadCommission WHERE RecNo = %1").arg(key))
                     .isEmpty());
        pRestoreInstallation();

        for (const QString &sql :
             {QStringLiteral("DELETE FROM Sal.Tbl_HeadCommission WHERE Company = 1 AND RecNo = %1").arg(key),
              QStringLiteral(
                  "UPDATE Sal.Tbl_DetailCommission SET Amount = 0 WHERE Company = 1 AND RefRecNo = %1")
                  .arg(key),
              QStringLiteral(
                  "DELETE FROM Sal.Tbl_SubCommission s USING Sal.Tbl_DetailCommission a WHERE a.Company = 1"
                  " AND a.RefRecNo = %1 AND s.Company = 1 AND s.RefDRecNo = a.DRecNo")
                  .arg(key),
              QStringLiteral(
                  "INSERT INTO Sal.Tbl_HeadCommission (Company, RecNo, FiscalYear, RefCommission,"
                  " IndexPeriod, StartDate, EndDate) VALUES (1, 99999, '1403/01/01', 400, 2, '1403/03/01',"
                  " '1403/03/31')")})
            QVERIFY2(fValue(sql).contains(inactive), qPrintable(sql));
        QCOMPARE(fFigures(key) + fHits(key), held);

        // Active again, the calculation is run and deleted as before.
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_DefineCommission SET IsActive = 1 WHERE Company = 1 AND RecNo = 400")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteCommission(1, %1)").arg(key)), QString());
        pRestoreInstallation();
    }

    // Sub-periods of a range clipped to the fiscal year, with their captions; 1403 is a leap year.
    void subPeriods_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("indexPeriod");
        QTest::addColumn<QString>("periods");
        QTest::newRow("two-monthly from mid-month")
            << "1403/01/15"
            << "1403/06/31" << 3
            << "1:1403/01/15-1403/02/31 دو ماهه اول|2:1403/03/01-1403/04/31 دو ماهه دوم|"
               "3:1403/05/01-1403/06/31 دو ماهه سوم";
        QTest::newRow("monthly to a leap Esfand")
            << "1403/11/10"
            << "1404/02/01" << 2 << "1:1403/11/10-1403/11/30 بهمن|2:1403/12/01-1403/12/30 اسفند";
        QTest::newRow("yearly clipped") << "1402/10/01"
                                        << "1404/03/31" << 6 << "1:1403/01/01-1403/12/30 سالانه";
        QTest::newRow("three-monthly ending early")
            << "1403/01/01"
            << "1403/04/10" << 4 << "1:1403/01/01-1403/03/31 سه ماهه اول|2:1403/04/01-1403/04/10 سه ماهه دوم";
        QTest::newRow("daily has none") << "1403/01/01"
                                        << "1403/01/10" << 1 << "";
    }
    void subPeriods()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, indexPeriod);
        QFETCH(QString, periods);
        QStringList shown;
        for (const SalCommission::SubPeriod &sub : SalCommission::fSubPeriods(
                 start, end, indexPeriod, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30")))
            shown << QStringLiteral("%1:%2-%3 %4").arg(sub.number).arg(sub.start, sub.end, sub.caption);
        QCOMPARE(shown.join(u'|'), periods);
    }

    // The windows: the list shows the period, a new calculation of its second month stores the agents'
    // figures, the details show the hit and its rows, and the list deletes the calculation; each window fits
    // a small screen.
    void windows()
    {
        QVERIFY(fRun(fPeriod(500, 2, 2, 1, 1, 0, false, QStringLiteral("(1, 0, 1000, 10, NULL, NULL)"))));
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QSize small(1366, 768 - 32);
        const auto fits = [&](QWidget *window) {
            window->setAttribute(Qt::WA_DontShowOnScreen);
            window->show();
            QApplication::processEvents();
            return window->width() <= small.width() && window->height() <= small.height();
        };
        TForm_Sal_CommissionList list;
        QVERIFY(fits(&list));
        QVERIFY(list.ADO_CommissionList->locate({QStringLiteral("RecNo")}, {500}));
        QVERIFY(list.ADO_Commission->isEmpty());
        {
            TForm_Sal_CalCommission calculation(&list, 1);
            QVERIFY(fits(&calculation));
            QCOMPARE(calculation.ComboBox_Period->count(), 6);
            QCOMPARE(calculation.MyEdit_StartDate->text() + u'-' + calculation.MyEdit_EndDate->text(),
                     QStringLiteral("1403/01/01-1403/01/31"));
            calculation.ComboBox_Period->setCurrentIndex(1);
            QCOMPARE(calculation.MyEdit_StartDate->text() + u'-' + calculation.MyEdit_EndDate->text(),
                     QStringLiteral("1403/02/01-1403/02/31"));
            QVERIFY(!calculation.AclCalculationExecute());
            calculation.AclSelectAll->trigger();
            QCOMPARE(calculation.ADO_Chosen->recordCount(), 2);
            QVERIFY(calculation.AclCalculationExecute());
            QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("محاسبه پورسانت انجام شد.")));
            QCOMPARE(fFigures(calculation.fRecNo()), QStringLiteral("1:90.00/9.00 2:200.00/20.00"));
            QVERIFY(calculation.ADO_Chosen->locate({QStringLiteral("RefSeller")}, {1}));
            TForm_Sal_SubCommission details(calculation.ADO_Chosen->value(QStringLiteral("DRecNo")).toInt(),
                                            QStringLiteral("000001"), QStringLiteral("یک"), 2, 1, false);
            QVERIFY(fits(&details));
            QCOMPARE(details.ADO_Hits->recordCount(), 1);
            QCOMPARE(details.ADO_Documents->recordCount(), 3);
            // What the details print and export read: the hit's rows with their documents' names.
            DataSet rows;
            rows.setSql(SalCommissionData::fDetailSql(),
                        {1, 1, calculation.ADO_Chosen->value(QStringLiteral("DRecNo")).toInt()});
            rows.open();
            QCOMPARE(rows.recordCount(), 3);
            QStringList lines;
            for (int i = 0; i < rows.recordCount(); ++i)
                lines << rows.valueAt(i, QStringLiteral("NameObject")).toString() + u':' +
                             QString::number(rows.valueAt(i, QStringLiteral("TotalAmount")).toDouble());
            lines.sort();
            QCOMPARE(lines.size(), 3);
            // Each window's export opens the shared export window (noted by the responder, not shown).
            // The left list as shown goes through the shared list export, titled with the range.
            QString title;
            QTimer::singleShot(0, qApp, [&title] {
                if (auto *window = qobject_cast<TForm_Main_ExportTo *>(QApplication::activeModalWidget())) {
                    title = window->MyEdit_Title->text();
                    window->reject();
                }
            });
            calculation.AclExportTo->trigger();
            QCOMPARE(title, QStringLiteral("محاسبه پورسانت از تاریخ 1403/02/01 تا تاریخ 1403/02/31"));
            for (QAction *exportTo : {details.AclExportTo, list.AclExportTo}) {
                ScriptedResponder::clear();
                exportTo->trigger();
                QCOMPARE(ScriptedResponder::shown().first().text + ScriptedResponder::shown().first().detail,
                         QString());
                QCOMPARE(ScriptedResponder::shown().size(), 1);
                QCOMPARE(ScriptedResponder::shown().first().caption, QStringLiteral("ارسال اطلاعات به"));
            }
        }
        QCOMPARE(list.ADO_Commission->recordCount(), 1);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        list.AclDelete->trigger();
        QVERIFY(list.ADO_Commission->isEmpty());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadCommission WHERE RefCommission = 500")),
            QStringLiteral("0"));
        ScriptedResponder::stop();
    }

    // The details list a hit's rows as the calculation summed them: on an amount basis each row's amount
    // holds the period's factors on it (agent 2's 200 + 20 - 5), on a quantity basis it does not; the row
    // names its document's centre, method, process and city beside its customer and item.
    void detailRows_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("calculation");
        QTest::addColumn<QString>("conditions");
        QTest::addColumn<QString>("rows");
        QTest::newRow("amount basis") << 2 << 1 << "(1, 0, 1000, 10, NULL, NULL)"
                                      << "3001:215:22";
        QTest::newRow("quantity basis") << 1 << 2 << "(1, 0, 100, 3.5, NULL, NULL)"
                                        << "3001:200:70";
    }
    void detailRows()
    {
        QFETCH(int, operation);
        QFETCH(int, calculation);
        QFETCH(QString, conditions);
        QFETCH(QString, rows);
        static int period = 800;
        ++period;
        pRestoreInstallation();
        QVERIFY(fRun(fPeriod(period, 2, operation, calculation, 1, 0, true, conditions)));
        const QString key =
            fCalculate(0, period, 1, QStringLiteral("1403/02/01"), QStringLiteral("1403/02/31"));
        QVERIFY2(key.toInt() > 0, qPrintable(key));
        const int agent =
            fValue(QStringLiteral("SELECT DRecNo FROM Sal.Tbl_DetailCommission WHERE Company = 1"
                                  " AND RefRecNo = ? AND RefSeller = 2"),
                   {key.toInt()})
                .toInt();
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        TForm_Sal_SubCommission details(agent, QStringLiteral("000002"), QStringLiteral("دو"), operation,
                                        calculation, false);
        QCOMPARE(details.ADO_Documents->recordCount(), 1);
        QStringList columns;
        for (int i = 0; i < details.MyDBGrid_Documents->Columns().Count(); ++i)
            columns << details.MyDBGrid_Documents->Columns().Items(i)->Title().Caption();
        for (const char *caption : {"کد مرکز فروش", "عنوان مرکز فروش", "نحوه فروش", "عنوان فرآيند", "شهر"})
            QVERIFY2(columns.contains(QString::fromUtf8(caption)), caption);
        // What the print and export read, row by row: the row, its amount and its share of the commission.
        DataSet printed;
        printed.setSql(SalCommissionData::fDetailSql(), {calculation, 1, agent});
        printed.open();
        QCOMPARE(printed.recordCount(), 1);
        QCOMPARE(details.ADO_Documents->value(QStringLiteral("DRecNo")).toString() + u':' +
                     QString::number(details.ADO_Documents->value(QStringLiteral("Amount")).toDouble()) +
                     u':' + QString::number(printed.valueAt(0, QStringLiteral("TotalAmount")).toDouble()),
                 rows);
        QCOMPARE(printed.valueAt(0, QStringLiteral("DocAmount")).toDouble(),
                 details.ADO_Documents->value(QStringLiteral("Amount")).toDouble());
        ScriptedResponder::stop();
        pRestoreInstallation();
    }

    // The calculating user sums only the rows it may view: agent 2's sale is of a process hidden from the
    // clerk, who calculates it as nothing, in the window as on the server; an amount basis needs the amounts
    // right, a quantity basis does not.
    void onlyWhatTheUserMayView()
    {
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
                " VALUES (1, 1, '001', 'دیدنی', 1), (1, 2, '002', 'پنهان', 1);"
                "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, "
                "IsInsert,"
                " IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 1, 1, 11, %1, 1, 0, 0, 0, 0, 0, 0),"
                " (1, 2, 1, 11, %2, 1, 0, 0, 0, 0, 0, 0);"
                "UPDATE Sal.Tbl_HeadDocument SET RefProcess = CASE RecNo WHEN 300 THEN 2 ELSE 1 END WHERE "
                "Company = 1 AND RecNo IN (100, 200, 300)")
                .arg(Clerk)
                .arg(NoAmounts)));
        QVERIFY(fRun(fPeriod(600, 2, 2, 1, 1, 0, false, QStringLiteral("(1, 0, 1000, 10, NULL, NULL)")) +
                     fPeriod(601, 2, 1, 2, 1, 0, false, QStringLiteral("(1, 0, 1000, 2, NULL, NULL)"))));
        const QString run = QStringLiteral("SELECT Sal.SP_CalCommission(1, 0, '1403/01/01', ?, 1, "
                                           "'1403/02/01', '1403/02/31', '', ARRAY[1, 2])");
        QString key;
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(run, {600}, &key), QString());
        QCOMPARE(fFigures(key.toInt()), QStringLiteral("1:90.00/9.00 2:0.00/0.00"));
        QCOMPARE(fHits(key.toInt()), QStringLiteral("1:150.00-60.00=90.00>9.00{1001,1002,2001}"));
        // The installation's own run sees every process.
        QCOMPARE(fFigures(fCalculate(key.toInt(), 600, 1, QStringLiteral("1403/02/01"),
                                     QStringLiteral("1403/02/31"))
                              .toInt()),
                 QStringLiteral("1:90.00/9.00 2:200.00/20.00"));
        // The details window's rows of agent 2's hit, which the installation summed, come from the rows'
        // view: the clerk reads none of the hidden document's rows.
        {
            DataSet rows;
            rows.setSql(SalCommissionData::fDetailSql(),
                        {1, 1,
                         fValue(QStringLiteral("SELECT DRecNo FROM Sal.Tbl_DetailCommission WHERE Company = 1"
                                               " AND RefRecNo = ? AND RefSeller = 2"),
                                {key.toInt()})
                             .toInt()});
            rows.open();
            QCOMPARE(rows.recordCount(), 0);
        }
        // The window's calculation runs as the clerk again.
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        {
            TForm_Sal_CommissionList list;
            QVERIFY(list.ADO_CommissionList->locate({QStringLiteral("RecNo")}, {600}));
            QVERIFY(list.ADO_Commission->locate({QStringLiteral("RecNo")}, {key.toInt()}));
            TForm_Sal_CalCommission calculation(&list, 0);
            QVERIFY(calculation.AclCalculationExecute());
            QCOMPARE(fFigures(key.toInt()), QStringLiteral("1:90.00/9.00 2:0.00/0.00"));
        }
        ScriptedResponder::stop();
        // Without the amounts right: an amount basis is refused, a quantity basis sums the quantities the
        // user may view; the figures read as empty through the views and are refused from the tables.
        QCOMPARE(fConnectAs(1, NoAmounts, Password), QString());
        QCOMPARE(fUserMessage(run, {600}),
                 QStringLiteral("شما مجوز مشاهده مبالغ اسناد فروش را ندارید؛ پورسانت بر مبنای مبلغ محاسبه "
                                "نمی شود."));
        QCOMPARE(fUserMessage(run, {601}, &key), QString());
        QCOMPARE(fFigures(key.toInt()), QStringLiteral("1:9.00/18.00 2:0.00/0.00"));
        QString shown;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) || ':' || count(NetAmount) || ':' || count(Amount)"
                                        " FROM Sal.View_DetailCommission WHERE RefRecNo = ?"),
                         {key.toInt()}, &shown),
            QString());
        QCOMPARE(shown, QStringLiteral("2:0:0"));
        QVERIFY(fUserMessage(QStringLiteral("SELECT NetAmount FROM Sal.Tbl_DetailCommission"))
                    .contains(QStringLiteral("permission denied")));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Amount FROM Sal.Tbl_SubCommission"))
                    .contains(QStringLiteral("permission denied")));
        // Without the calculations' right no agent or hit is read at all.
        QCOMPARE(fConnectAs(1, Nobody, Password), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT (SELECT count(*) FROM Sal.View_DetailCommission) || ':' ||"
                                        " (SELECT count(*) FROM Sal.View_SubCommission) || ':' ||"
                                        " (SELECT count(*) FROM Sal.Tbl_DetailCommission) || ':' ||"
                                        " (SELECT count(RefSeller) FROM Sal.Tbl_SubCommission s"
                                        " JOIN Sal.Tbl_DetailCommission a USING (Company))"),
                         {}, &shown),
            QString());
        QCOMPARE(shown, QStringLiteral("0:0:0:0"));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RefProcess = NULL WHERE Company "
                                           "= 1 AND RecNo IN (100, 200, 300);"
                                           "DELETE FROM Sal.Tbl_ProcessAccess WHERE Company = 1; DELETE FROM "
                                           "Sal.Tbl_DefineProcess WHERE Company = 1")));
    }

    // Another company's session neither reads nor calculates company 1's commissions.
    void otherCompany()
    {
        pAddUser(7, QStringLiteral("دیگری"), Password, {3158, 3159, 3160, 3161}, 2);
        QCOMPARE(fConnectAs(2, 7, Password), QString());
        QString count;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailCommission"), {}, &count),
                 QString());
        QCOMPARE(count, QStringLiteral("0"));
        QVERIFY(fUserMessage(
                    QStringLiteral("SELECT Sal.SP_CalCommission(1, 0, '1403/01/01', 101, 1, '1403/02/01',"
                                   " '1403/02/31', '', ARRAY[1])"))
                    .contains(QStringLiteral("permission denied")));
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_SaleCommission)
#include "tst_salecommission.moc"
