#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Reviewer = 3;   // review, quantities, amounts, money card, rounding; warehouses 500 and 501
constexpr int AmountOnly = 4; // review with amounts only
constexpr int CardOnly = 5;   // the money card without the rounding right
constexpr int Elsewhere = 6;  // every right, in company 2
constexpr int Costing = 7;  // the contractor report and the pricing of product receipts; warehouses 500, 501
constexpr int CostOnly = 8; // the contractor report without the pricing right
constexpr int LateStart =
    9; // review and card rights; only warehouse 503, whose opening comes in the fourth month

QString fAsUser(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) return QStringLiteral("error: ") + q.lastError().databaseText();
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        rows << cells.join(u'|');
    }
    return rows.join(u' ');
}

// The review's figures as text, group by group: key, then the four main-unit quantities and the four amounts.
const QString ReviewFigures = QStringLiteral(
    "SELECT coalesce(string_agg(concat_ws('/', RecNo, trim_scale(StartPriValue), trim_scale(ImportPriValue),"
    " trim_scale(ExportPriValue), trim_scale(DebrisPriValue), trim_scale(StartPrice), "
    "trim_scale(ImportPrice),"
    " trim_scale(ExportPrice), trim_scale(DebrisPrice)), ' ' ORDER BY RecNo), '')"
    " FROM Clr.Fun_CellarPerusal(?, NULL, ?, '1403/12/29', ?, true, ?, NULL, 1)");

// The same figures by a GROUP BY of its own over the rows the user may see: goods rows of warehouses 500
// and 501 of the fiscal year; source 1 every row from state 1, source 3 the priced card of state-3 rows.
QString fIndependent(const QString &key, const QString &start, int source, bool close)
{
    const QString codeEnd = close ? QStringLiteral("1160") : QStringLiteral("1159");
    const QString rows =
        source == 3
            ? QStringLiteral(
                  "SELECT d.*, CASE WHEN c.IndexKind = 3 AND d.DDocumentDate >= :s AND NOT "
                  "(d.DIndexDocument = 1001 AND d.DDocumentDate = :s) THEN 0 ELSE "
                  "c.PriValue END AS Q, c.Tot AS T FROM Tbl_Clr_DetailDocument d JOIN "
                  "Tbl_Clr_CardexObject c ON c.Company = 1 AND c.RefDRecNo = d.DRecNo AND c.IsPrice = 1"
                  " WHERE d.DIndexState >= 3")
            : QStringLiteral(
                  "SELECT d.*, d.PriValue AS Q, 0::numeric AS T FROM Tbl_Clr_DetailDocument d WHERE "
                  "d.DIndexState >= 1");
    QString sql =
        QStringLiteral(
            "WITH r AS (%1 AND d.Company = 1 AND d.DRNCellar IN (500, 501) AND coalesce(d.KindOfService, 1) "
            "= 1"
            "  AND d.DDocumentDate BETWEEN '1403/01/01' AND '1403/12/29' AND d.DIndexDocument BETWEEN 1001 "
            "AND %2),"
            " k AS (SELECT (%3)::text AS K, r.* FROM r LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = 1 AND "
            "  o.RecNo = r.RNObject LEFT JOIN Tbl_Clr_GroupObject g ON g.Company = 1 AND g.RNObject = "
            "r.RNObject LEFT JOIN Sal.Tbl_GroupObjectDetail sg ON sg.Company = 1 AND sg.RefObject = "
            "r.RNObject),"
            " s AS (SELECT K,"
            "  round(sum(CASE WHEN (DDocumentDate < :s OR DIndexDocument = 1001 AND DDocumentDate <= :s) THEN"
            "   CASE WHEN DIndexDocument <= 1080 THEN Q ELSE -Q END ELSE 0 END), 3) AS SQ,"
            "  round(sum(CASE WHEN DDocumentDate >= :s AND DIndexDocument BETWEEN 1001 AND 1080 AND NOT"
            "   (DIndexDocument = 1001 AND DDocumentDate = :s) THEN Q ELSE "
            "0 END), 3) AS IQ,"
            "  round(sum(CASE WHEN DDocumentDate >= :s AND DIndexDocument > 1080 THEN Q ELSE 0 END), 3) AS "
            "EQ,"
            "  round(sum(CASE WHEN (DDocumentDate < :s OR DIndexDocument = 1001 AND DDocumentDate <= :s) THEN"
            "   CASE WHEN DIndexDocument <= 1080 THEN T ELSE -T END ELSE 0 END), 3) AS ST,"
            "  round(sum(CASE WHEN DDocumentDate >= :s AND DIndexDocument BETWEEN 1001 AND 1080 AND NOT"
            "   (DIndexDocument = 1001 AND DDocumentDate = :s) THEN T ELSE "
            "0 END), 3) AS IT,"
            "  round(sum(CASE WHEN DDocumentDate >= :s AND DIndexDocument > 1080 THEN T ELSE 0 END), 3) AS ET"
            "  FROM k WHERE K IS NOT NULL GROUP BY K)"
            " SELECT coalesce(string_agg(concat_ws('/', K, trim_scale(nullif(SQ, 0)), trim_scale(nullif(IQ, "
            "0)),"
            "  trim_scale(nullif(EQ, 0)), trim_scale(nullif(SQ + IQ - EQ, 0)), trim_scale(nullif(ST, 0)),"
            "  trim_scale(nullif(IT, 0)), trim_scale(nullif(ET, 0)), trim_scale(nullif(ST + IT - ET, 0))), ' "
            "' ORDER BY K), '')"
            " FROM s WHERE (SQ, IQ, EQ, ST, IT, ET) <> (0, 0, 0, 0, 0, 0) OR SQ + IQ - EQ <> 0")
            .arg(rows, codeEnd, key);
    sql.replace(QStringLiteral(":s"), QStringLiteral("'%1'").arg(start));
    return fValue(sql);
}
} // namespace

// The warehouse reports on the server: the stock review of a generated year against an independent
// GROUP BY, its rights and limits; the stock card's money view and its rounding correction.
class tst_ReportsServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29'), (2, 2, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " SELECT n, 1, (n % 3 + 1)::text || lpad(n::text, 3, '0'), 'کالا ' || n, 101, 1"
            " FROM generate_series(1, 12) n;"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, CodeGroup, NameGroup)"
            " VALUES (1, 1, '01', 'گروه یک'), (2, 1, '02', 'گروه دو');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RecNo, RNObject, RNGroup)"
            " SELECT 1, n, n, 1 + n % 2 FROM generate_series(1, 9) n;"
            // The sales module's goods groups: items 1 to 8 in two of them, the rest in none.
            "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName)"
            " VALUES (1, 1, 0, '', 'گروه كالا'), (1, 10, 1, '01', 'ابزار'), (1, 11, 1, '02', 'قطعات');"
            "INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup)"
            " SELECT 1, n, n, 10 + n % 2 FROM generate_series(1, 8) n;"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002'),"
            " (502, 1, '103', 'انبار پ', '003');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar, IsAsset)"
            " VALUES (1, 1, '1', 'مواد', 0, 0), (2, 1, '2', 'کالا', 0, 0), (3, 1, '3', 'قطعه', 0, 0);")));
        pAddUser(Reviewer, QStringLiteral("بازبین"), Password, {1368, 1356, 1357, 1238, 1273, 1277});
        pAddUser(AmountOnly, QStringLiteral("ریالی"), Password, {1368, 1357});
        pAddUser(CardOnly, QStringLiteral("کاردکس"), Password, {1238, 1273});
        pAddUser(Elsewhere, QStringLiteral("دیگری"), Password, {1368, 1356, 1357, 1238, 1273, 1277, 1274}, 2);
        pAddUser(Costing, QStringLiteral("بهای تمام شده"), Password, {1274, 1241, 1245});
        pAddUser(CostOnly, QStringLiteral("گزارش پیمانکار"), Password, {1274, 1241});
        pAddUser(LateStart, QStringLiteral("افتتاحیه دیرهنگام"), Password, {1368, 1356, 1357, 1238, 1273});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, Show_Pricing)"
                                    " SELECT row_number() OVER (), 1, c, u, 1, 1 FROM "
                                    "unnest('{500,501}'::int[]) c, unnest('{3,4,5}'::int[]) u;"
                                    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, Show_Pricing, Pricing)"
                                    " SELECT 100 + row_number() OVER (), 1, c, u, 1, 1, 1 FROM "
                                    "unnest('{500,501}'::int[]) c, unnest('{7,8}'::int[]) u;"
                                    // The reviewer's rounding corrections change the values it prices.
                                    "UPDATE Tbl_Clr_PermissionCellar SET Pricing = 1 WHERE UserID = 3")));
        pGenerateYear();
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void cleanup() { pRestoreInstallation(); }

    void reviewEqualsAGroupBy_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("close");
        const QList<std::pair<const char *, const char *>> levels{
            {"Cellar", "r.DRNCellar"},    {"Object", "r.RNObject"},         {"Kind", "left(o.CodeObject, 1)"},
            {"GObject", "g.RNGroup"},     {"Document", "r.DIndexDocument"}, {"Formal", "r.RNDFormal"},
            {"SalGObject", "sg.RefGroup"}};
        for (const auto &[level, key] : levels)
            for (const char *start : {"1403/01/01", "1403/06/15"})
                for (int source : {1, 3})
                    QTest::addRow("%s from %s source %d", level, start, source)
                        << level << key << start << source << (source == 3);
        QTest::newRow("items without the period-end document") << "Object"
                                                               << "r.RNObject"
                                                               << "1403/04/01" << 1 << false;
    }

    // A year of movements in three warehouses (one the user may not view), every kind the review counts
    // and some it does not, priced and unpriced: each level's figures equal a GROUP BY of the same rows.
    void reviewEqualsAGroupBy()
    {
        QFETCH(QString, level);
        QFETCH(QString, key);
        QFETCH(QString, start);
        QFETCH(int, source);
        QFETCH(bool, close);
        const QString expected = fIndependent(key, start, source, close);
        QVERIFY(expected.count(u' ') >= 1);
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        QCOMPARE(fAsUser(ReviewFigures, {level, start, source, close}), expected);
    }

    // What a user may not see of the review: quantities without their right, amounts of the card as the
    // only figures, nothing of another company, no level or source outside the list.
    // The item view of a document row: its year's figures in one warehouse and in the warehouses the user may
    // view (not warehouse 502), as an independent sum over the rows gives them.
    void itemView()
    {
        const QString independent = QStringLiteral(
            "SELECT string_agg(concat_ws('/', l, trim_scale(s), trim_scale(i), trim_scale(t), trim_scale(e), "
            "trim_scale(x)), ' ' ORDER BY l) FROM (SELECT l,"
            " coalesce(sum(PriValue) FILTER (WHERE DIndexDocument = 1001), 0) s,"
            " coalesce(sum(PriValue) FILTER (WHERE DIndexDocument BETWEEN 1002 AND 1045 AND DIndexDocument "
            "NOT IN"
            " (1006, 1045)), 0) i, coalesce(sum(PriValue) FILTER (WHERE DIndexDocument IN (1006, 1045)), 0) "
            "t,"
            " coalesce(sum(PriValue) FILTER (WHERE DIndexDocument BETWEEN 1081 AND 1159 AND DIndexDocument "
            "NOT IN"
            " (1085, 1125)), 0) e, coalesce(sum(PriValue) FILTER (WHERE DIndexDocument IN (1085, 1125)), 0) x"
            " FROM (VALUES (1), (2)) v(l) LEFT JOIN Tbl_Clr_DetailDocument d ON d.Company = 1 AND d.RNObject "
            "= 2"
            " AND d.DFiscalYear = '1403/01/01' AND d.DIndexDocument < 1160"
            " AND (d.DRNCellar = 500 OR (v.l = 2 AND d.DRNCellar = 501)) GROUP BY l) f");
        const QString expected = fValue(independent);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral(
                     "SELECT string_agg(concat_ws('/', Level, trim_scale(Start), trim_scale(Import), "
                     "trim_scale(ImpTrust), trim_scale(Export), trim_scale(ExpTrust)), ' ' ORDER BY Level)"
                     " FROM Clr.Fun_InfoObject(2, 500, '1403/01/01') WHERE Unit = 1")),
                 expected);
    }

    void cardTotalsEqualASum_data()
    {
        QTest::addColumn<bool>("money");
        QTest::addColumn<QString>("start");
        for (bool money : {false, true})
            for (const char *start : {"1403/01/01", "1403/06/15"})
                QTest::addRow("%s from %s", money ? "amounts" : "quantities", start) << money << start;
    }

    // The stock card's totals panel over the generated year: the year's rows before the start (and the
    // opening documents on it) brought forward, the period's receipts (later opening documents among them)
    // and issues (corrections' quantities out of them, the period-end document left out as the card's
    // default leaves it), in the warehouses the user may view, as an independent sum gives them; nothing for
    // a user without the card's right or of another company.
    void cardTotalsEqualASum()
    {
        QFETCH(bool, money);
        QFETCH(QString, start);
        const QString figures = QStringLiteral(
            "concat_ws('/', trim_scale(SP), trim_scale(IP), trim_scale(EP), trim_scale(SP + IP - "
            "EP), trim_scale(ST), trim_scale(IT), trim_scale(ET), trim_scale(ST + IT - ET))");
        const QString rows =
            money ? QStringLiteral(
                        "SELECT d.DIndexDocument AS K, d.DDocumentDate AS D, c.Tot AS T, CASE WHEN "
                        "c.IndexKind = 3 AND NOT (d.DDocumentDate < :s OR d.DIndexDocument = 1001 AND "
                        "d.DDocumentDate = :s) THEN 0 ELSE c.PriValue END AS Q"
                        " FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_CardexObject c ON c.Company = 1"
                        " AND c.RefDRecNo = d.DRecNo WHERE d.DIndexState >= 3")
                  : QStringLiteral("SELECT d.DIndexDocument AS K, d.DDocumentDate AS D, NULL::numeric AS T, "
                                   "d.PriValue AS Q FROM Tbl_Clr_DetailDocument d WHERE d.DIndexState >= 1");
        QString independent =
            QStringLiteral(
                "SELECT %1 FROM (SELECT round(coalesce(sum(G * Q) FILTER (WHERE O), 0), 3) SP,"
                " round(coalesce(sum(Q) FILTER (WHERE NOT O AND K <= 1080), 0), 3) IP,"
                " round(coalesce(sum(Q) FILTER (WHERE NOT O AND K > 1080), 0), 3) EP,"
                " round(sum(G * T) FILTER (WHERE O), 3) ST,"
                " round(sum(T) FILTER (WHERE NOT O AND K <= 1080), 3) IT,"
                " round(sum(T) FILTER (WHERE NOT O AND K > 1080), 3) ET"
                " FROM (SELECT r.*, D < :s OR K = 1001 AND D = :s AS O, CASE WHEN K <= 1080 THEN 1 ELSE -1"
                " END AS G FROM (%2 AND d.Company = 1 AND d.RNObject = 5 AND d.DRNCellar IN (500, 501)"
                " AND d.DIndexDocument BETWEEN 1001 AND 1159 AND coalesce(d.KindOfService, 1) = 1) r) r) f")
                .arg(figures, rows);
        independent.replace(QStringLiteral(":s"), QStringLiteral("'%1'").arg(start));
        const QString expected = fValue(independent);
        QVERIFY(expected.count(u'/') >= 3);
        const QString totals =
            QStringLiteral("SELECT concat_ws('/', trim_scale(StartPri), trim_scale(ImportPri), "
                           "trim_scale(ExportPri), trim_scale(DebrisPri), trim_scale(StartTot), "
                           "trim_scale(ImportTot), trim_scale(ExportTot), trim_scale(DebrisTot)) FROM "
                           "Clr.Fun_CardexTotals(5, 0, 0, ?, '1403/12/29', ?)");
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        QCOMPARE(fAsUser(totals, {start, money}), expected);
        QCOMPARE(fConnectAs(1, AmountOnly, Password), QString());
        QVERIFY(fAsUser(totals, {start, money}).startsWith(QStringLiteral("error: ")));
        QCOMPARE(fConnectAs(2, Elsewhere, Password), QString());
        QCOMPARE(fAsUser(totals, {start, money}),
                 money ? QStringLiteral("0/0/0/0/0/0/0/0") : QStringLiteral("0/0/0/0"));
    }

    void lateOpeningAddsUp_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("money");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quantities of the year") << "1403/01/01" << false << "0/19/12/7";
        QTest::newRow("amounts of the year") << "1403/01/01" << true << "0/2400000000/1350000000/1050000000";
        QTest::newRow("quantities from the third month") << "1403/03/15" << false << "-4/14/3/7";
        QTest::newRow("amounts from the third month")
            << "1403/03/15" << true << "-400000000/1900000000/450000000/1050000000";
    }

    // An item received 5, issued 9, then opened with 10 in the fourth month, issued 3 and received 4: the
    // card's rows, its totals panel, the review and the review row's turnover give the same brought-forward,
    // receipts, issues and balance, the opening document a receipt of the period that holds its day.
    void lateOpeningAddsUp()
    {
        QFETCH(QString, start);
        QFETCH(bool, money);
        QFETCH(QString, expected);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (503, 1, '104', 'انبار ت', '004') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "Show_Pricing)"
            " VALUES (300, 1, 503, 9, 1, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (90, 1, '2090', 'کالا ۹۰', 101, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState)"
            " SELECT 1, 1800 + n, 1800 + n, '1403/01/01', (ARRAY['1403/02/10', '1403/03/01', '1403/04/01',"
            " '1403/05/01', '1403/07/01'])[n], 1, (ARRAY[1002, 1101, 1001, 1121, 1002])[n], 503, 3"
            " FROM generate_series(1, 5) n ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear)"
            " SELECT 1, 97000 + h.RecNo - 1800, h.RecNo, 1, 90, (ARRAY[5, 9, 10, 3, 4])[h.RecNo - 1800], 0,"
            " h.IndexDocument, 503, 3, h.DocumentDate, '1403/01/01' FROM Tbl_Clr_HeadDocument h"
            " WHERE h.Company = 1 AND h.RecNo BETWEEN 1801 AND 1805 ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, RNCellar, IndexDocument,"
            " IndexKind, Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice)"
            " SELECT 1, d.DRecNo, d.DRecNo, 90, 503, d.DIndexDocument, 2, d.DDocumentDate, d.DDocumentDate, "
            "1,"
            " d.PriValue, 0, d.PriValue * (ARRAY[100, 100, 150, 150, 100])[d.DRecNo - 97000] * 1000000, 1"
            " FROM Tbl_Clr_DetailDocument d WHERE d.Company = 1 AND d.RNObject = 90 ON CONFLICT DO "
            "NOTHING")));
        const QString end = QStringLiteral("'1403/12/29'");
        const QString filter = QStringLiteral(
            "ROW(NULL, NULL, NULL, '{90}', NULL, NULL, NULL, NULL, NULL, NULL, NULL)::Clr.Typ_ReviewFilter");
        const auto figures = [](const QString &s, const QString &i, const QString &e, const QString &d) {
            return QStringLiteral("concat_ws('/', trim_scale(coalesce(%1, 0)), trim_scale(coalesce(%2, 0)),"
                                  " trim_scale(coalesce(%3, 0)), trim_scale(coalesce(%4, 0)))")
                .arg(s, i, e, d);
        };
        const QString cardLast = money
                                     ? QStringLiteral("(array_agg(StockPriTot ORDER BY AutoNumber DESC))[1]")
                                     : QStringLiteral("(array_agg(StockPri ORDER BY AutoNumber DESC))[1]");
        const QString cardIn =
            money ? QStringLiteral("sum(ImportPriTot)") : QStringLiteral("sum(ImportPriValue)");
        const QString cardOut =
            money ? QStringLiteral("sum(ExportPriTot)") : QStringLiteral("sum(ExportPriValue)");
        const QString card =
            QStringLiteral("SELECT %1 FROM %2")
                .arg(figures(QStringLiteral("%1 - %2 + %3").arg(cardLast, cardIn, cardOut), cardIn, cardOut,
                             cardLast),
                     money ? QStringLiteral("Clr.Fun_CardexPrice(90, 0, ?, %1)").arg(end)
                           : QStringLiteral("Clr.Fun_CardexValue(90, 0, 0, ?, %1)").arg(end));
        const QString unit = money ? QStringLiteral("Price") : QStringLiteral("PriValue");
        const QString totals = QStringLiteral("SELECT %1 FROM Clr.Fun_CardexTotals(90, 0, 0, ?, %2, %3)")
                                   .arg(money ? figures("StartTot", "ImportTot", "ExportTot", "DebrisTot")
                                              : figures("StartPri", "ImportPri", "ExportPri", "DebrisPri"),
                                        end, money ? "true" : "false");
        const QString review =
            QStringLiteral(
                "SELECT %1 FROM Clr.Fun_CellarPerusal('Object', %2, ?, %3, %4, true, false, NULL, 1)")
                .arg(figures("Start" + unit, "Import" + unit, "Export" + unit, "Debris" + unit), filter, end,
                     money ? "3" : "1");
        const QString turnover =
            QStringLiteral("SELECT %1 FROM Clr.Fun_CellarCircuit(%2, ?, %3, %4, true, false, 1)")
                .arg(figures(QStringLiteral("max(Debris%1) FILTER (WHERE Seq = 0)").arg(unit),
                             QStringLiteral("sum(Import%1)").arg(unit),
                             QStringLiteral("sum(Export%1)").arg(unit),
                             QStringLiteral("(array_agg(Debris%1 ORDER BY Seq DESC))[1]").arg(unit)),
                     filter, end, money ? "3" : "1");
        QCOMPARE(fConnectAs(1, LateStart, Password), QString());
        QCOMPARE(fAsUser(card, {start}), expected);
        QCOMPARE(fAsUser(totals, {start}), expected);
        QCOMPARE(fAsUser(review, {start}), expected);
        QCOMPARE(fAsUser(turnover, {start}), expected);
    }

    void reviewHoldsItsLimits()
    {
        QCOMPARE(fConnectAs(1, AmountOnly, Password), QString());
        QVERIFY(fAsUser(ReviewFigures, {"Cellar", "1403/01/01", 1, true}).contains("دسترسی مقدار یا ریالی"));
        const QString amounts = fAsUser(ReviewFigures, {"Cellar", "1403/01/01", 3, true});
        QVERIFY2(!amounts.isEmpty() && !amounts.contains("error"), qPrintable(amounts));
        QCOMPARE(fAsUser(QStringLiteral(
                     "SELECT count(*) FILTER (WHERE StartPriValue IS NOT NULL OR ImportPriValue IS NOT "
                     "NULL OR ExportPriValue IS NOT NULL OR DebrisPriValue IS NOT NULL) || '/' || "
                     "count(DebrisPrice) FROM Clr.Fun_CellarPerusal('Cellar', NULL, '1403/01/01', "
                     "'1403/12/29', 3, true, true, NULL, 1)")),
                 QStringLiteral("0/2")); // amounts only
        QVERIFY(fAsUser(ReviewFigures, {"Cellar; DROP TABLE x", "1403/01/01", 3, true}).contains("error"));
        QVERIFY(fAsUser(ReviewFigures, {"Cellar", "1403/01/01", 7, true}).contains("error"));
        QCOMPARE(fConnectAs(2, Elsewhere, Password), QString());
        QCOMPARE(fAsUser(ReviewFigures, {"Cellar", "1403/01/01", 1, true}), QString());
        // The session settings are no authority for the company.
        QCOMPARE(fAsUser(QStringLiteral("SELECT set_config('tarvanel.company', '1', false)")),
                 QStringLiteral("1"));
        QCOMPARE(fAsUser(ReviewFigures, {"Cellar", "1403/01/01", 1, true}), QString());
    }

    // The drill-down path narrows the review: the items of two warehouses are those of the two alone.
    void reviewFollowsThePath()
    {
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        const QString sql = QStringLiteral(
            "SELECT string_agg(RecNo || '/' || trim_scale(DebrisPriValue), ' ' ORDER BY RecNo::int) FROM "
            "Clr.Fun_CellarPerusal('Object', ROW(NULL, ?::int[], NULL, NULL, NULL, ?::int[], NULL, NULL, "
            "NULL, "
            "NULL, NULL)::Clr.Typ_ReviewFilter, '1403/01/01', '1403/12/29', 1, true, true, NULL, 1)");
        const QString both = fAsUser(sql, {QStringLiteral("{500}"), QStringLiteral("{1}")});
        const QString expected = fValue(QStringLiteral(
            "SELECT string_agg(k || '/' || trim_scale(q), ' ' ORDER BY k) FROM (SELECT d.RNObject AS k, "
            "round(sum("
            "CASE WHEN d.DIndexDocument <= 1080 THEN d.PriValue ELSE -d.PriValue END), 3) AS q FROM "
            "Tbl_Clr_DetailDocument d JOIN Tbl_Clr_GroupObject g ON g.Company = 1 AND g.RNObject = "
            "d.RNObject AND "
            "g.RNGroup = 1 WHERE d.Company = 1 AND d.DRNCellar = 500 AND d.DIndexState >= 1 AND "
            "coalesce(d.KindOfService, 1) = 1 AND d.DIndexDocument <= 1160 GROUP BY 1) s WHERE q <> 0"));
        QCOMPARE(both, expected);
    }

    // A sale goods group's row is the sum of its items' rows, drilled into with the path kept, and its
    // turnover ends on the row's closing balance; its code and name are the sales group's.
    void saleGroupPath()
    {
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        const QString filter = QStringLiteral("ROW(NULL, ?::int[], NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                                              "NULL, ?::int[])::Clr.Typ_ReviewFilter");
        QCOMPARE(
            fAsUser(QStringLiteral(
                        "SELECT string_agg(concat_ws('/', RecNo, Code, Name, trim_scale(DebrisPriValue)),"
                        " ' ' ORDER BY RecNo) FROM Clr.Fun_CellarPerusal('SalGObject', %1, "
                        "'1403/01/01', '1403/12/29', 1, true, true, NULL, 1)")
                        .arg(filter),
                    {QStringLiteral("{500}"), QVariant(QMetaType(QMetaType::QString))}),
            fValue(QStringLiteral(
                "SELECT string_agg(concat_ws('/', k, x.GroupCode, x.GroupName, trim_scale(q)), ' ' ORDER BY "
                "k) "
                "FROM (SELECT sg.RefGroup::text AS k, sg.RefGroup, round(sum(CASE WHEN d.DIndexDocument <= "
                "1080 "
                "THEN d.PriValue ELSE -d.PriValue END), 3) AS q FROM Tbl_Clr_DetailDocument d JOIN "
                "Sal.Tbl_GroupObjectDetail sg ON sg.Company = 1 AND sg.RefObject = d.RNObject WHERE "
                "d.Company = "
                "1 AND d.DRNCellar = 500 AND d.DIndexState >= 1 AND coalesce(d.KindOfService, 1) = 1 AND "
                "d.DIndexDocument <= 1160 GROUP BY 1, 2) s JOIN Sal.Tbl_GroupObject x ON x.Company = 1 AND "
                "x.RecNo = s.RefGroup WHERE q <> 0")));
        const QVariantList path{QStringLiteral("{500}"), QStringLiteral("{10}")};
        const QString row =
            fAsUser(QStringLiteral("SELECT trim_scale(DebrisPriValue) FROM Clr.Fun_CellarPerusal("
                                   "'SalGObject', %1, '1403/01/01', '1403/12/29', 1, true, true, "
                                   "NULL, 1) WHERE RecNo = '10'")
                        .arg(filter),
                    path);
        QVERIFY2(!row.isEmpty() && !row.contains("error"), qPrintable(row));
        QCOMPARE(
            fAsUser(QStringLiteral("SELECT trim_scale(sum(DebrisPriValue)) || '/' || count(*) || '/' || "
                                   "count(*) FILTER (WHERE RecNo::int % 2 = 1) FROM Clr.Fun_CellarPerusal("
                                   "'Object', %1, '1403/01/01', '1403/12/29', 1, true, true, NULL, 1)")
                        .arg(filter),
                    path),
            row + QStringLiteral("/4/0"));
        QCOMPARE(
            fAsUser(QStringLiteral("SELECT trim_scale((array_agg(DebrisPriValue ORDER BY Seq DESC))[1]) FROM "
                                   "Clr.Fun_CellarCircuit(%1, '1403/01/01', '1403/12/29', 1, true, true, 1)")
                        .arg(filter),
                    path),
            row);
    }

    // The rounding correction: a residue of value on an empty stock goes into the issue that emptied it,
    // all at once under the item's pricing lock, with its right; the card keeps its kept value.
    void roundingCorrection()
    {
        pRoundingCard();
        QCOMPARE(fConnectAs(1, CardOnly, Password), QString());
        QVERIFY(fAsUser(QStringLiteral("SELECT * FROM Clr.SP_CardexRound(20, 0, '1403/01/01', '1403/12/29')"))
                    .contains("اجازه"));
        QVERIFY(fAsUser(QStringLiteral("UPDATE Tbl_Clr_CardexObject SET Tot = Tot + 1 WHERE RNObject = 20"))
                    .contains("error"));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        // The money view before: the stock comes back to zero twice with 0.001 and 0.003 left.
        QCOMPARE(fAsUser(QStringLiteral(
                     "SELECT coalesce(trim_scale(StockPri)::text, ''), trim_scale(StockPriTot) FROM "
                     "Clr.Fun_CardexPrice(20, 0, '1403/01/01', '1403/12/29') ORDER BY AutoNumber")),
                 QStringLiteral("3|100 2|66.667 |0.001 3|90.001 |0.003"));
        // While a pricing run holds the item, the correction waits for it.
        QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation);
        QVERIFY(installation.transaction());
        QVERIFY(QSqlQuery(installation).exec(QStringLiteral("SELECT Clr.SP_LockPricing(1, 20)")));
        const QString second = fSecondSessionAfterWait(
            1, Reviewer, Password,
            QStringLiteral("SELECT * FROM Clr.SP_CardexRound(20, 0, '1403/01/01', '1403/12/29')"),
            [&] { return installation.commit(); });
        QCOMPARE(second, QStringLiteral("done"));
        // Before and after: +0.001 and +0.002, the second residue less what the first took.
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(trim_scale(Tot)::text, ' ' ORDER BY RecNo) FROM "
                                       "Tbl_Clr_CardexObject WHERE Company = 1 AND RNObject = 20")),
                 QStringLiteral("100 33.333 66.667 90 90"));
        QCOMPARE(fAsUser(QStringLiteral(
                     "SELECT coalesce(trim_scale(StockPriTot)::text, '') FROM Clr.Fun_CardexPrice(20, 0, "
                     "'1403/01/01', '1403/12/29') ORDER BY AutoNumber")),
                 QStringLiteral("100 66.667  90 "));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(Tot) FROM Clr.Tbl_StockValue WHERE Company = 1 AND "
                                       "RNObject = 20")),
                 QStringLiteral("0"));
        QVERIFY(fAsUser(QStringLiteral("SELECT * FROM Clr.SP_CardexRound(20, 0, '1403/01/01', '1403/12/29')"))
                    .contains("هیچ رکوردی برای اصلاح وجود ندارد."));
    }

    // The correction changes the values of its lines' warehouse: without the user's pricing flag there it
    // is refused, naming the warehouse, and the card keeps its amounts.
    void roundingNeedsThePricingFlag()
    {
        pRoundingCard();
        const QString card =
            QStringLiteral("SELECT string_agg(trim_scale(Tot)::text, ' ' ORDER BY RecNo) FROM "
                           "Tbl_Clr_CardexObject WHERE Company = 1 AND RNObject = 20");
        const QString before = fValue(card);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Pricing = 0 WHERE UserID = 3 AND "
                                    "RNCellar = 500")));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        const QString refused =
            fAsUser(QStringLiteral("SELECT * FROM Clr.SP_CardexRound(20, 0, '1403/01/01', '1403/12/29')"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Pricing = 1 WHERE UserID = 3")));
        QVERIFY2(refused.contains(QStringLiteral("کاربر اجازه  قیمت گذاری انبار")), qPrintable(refused));
        QCOMPARE(fValue(card), before);
    }

    // The money view's variants over a FIFO item bought 2 for 20 (4 in currency) and 3 for 36 (7), then
    // issued 4 for 44 (8), taken 2 from each layer, and corrected by 1 rial: per card row or per document
    // row, with the layers each issue took after it (its rates cleared), in rials or currency.
    void moneyCardVariants_data()
    {
        QTest::addColumn<bool>("valuta");
        QTest::addColumn<bool>("analysis");
        QTest::addColumn<bool>("layers");
        QTest::addColumn<QString>("expected");
        const QString in1 = QStringLiteral("0|2101|2|10|20||||2|20|4| "),
                      in2 = QStringLiteral("0|2102|3|12|36||||5|56|10| ");
        const QString layers = QStringLiteral("1|2101||||2|10|20|||| 1|2102||||2|12|24|||| ");
        const QString repair = QStringLiteral("0|2103||||||1|1|11|2|");
        QTest::newRow("card rows") << false << true << false
                                   << in1 + in2 + QStringLiteral("0|2103||||4|11|44|1|12|2| ") + repair;
        QTest::newRow("card rows, layers")
            << false << true << true
            << in1 + in2 + QStringLiteral("0|2103||||4||44|1|12|2| ") + layers + repair;
        QTest::newRow("document rows")
            << false << false << false << in1 + in2 + QStringLiteral("0|2103||||4|11.25|45|1|11|2|");
        QTest::newRow("document rows, layers")
            << false << false << true
            << in1 + in2 + QStringLiteral("0|2103||||4||45|1|11|2| ") + layers.trimmed();
        // The correction has no currency amount and is not priced: a currency run leaves it out.
        QTest::newRow("currency") << true << true << false
                                  << QStringLiteral(
                                         "0|2101|2|2|4||||2|4|4|دلار 0|2102|3|2.333333|7||||5|11|10|دلار "
                                         "0|2103||||4|2|8|1|3|2|دلار");
    }

    void moneyCardVariants()
    {
        QFETCH(bool, valuta);
        QFETCH(bool, analysis);
        QFETCH(bool, layers);
        QFETCH(QString, expected);
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Clr_CardexObject WHERE Company = 1 AND RNObject = 21;"
            "DELETE FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND RNObject = 21;"
            "DELETE FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND RecNo BETWEEN 1901 AND 1903;"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta) VALUES (1, 1, 'دلار') ON CONFLICT "
            "DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (21, 1, '9021', 'فایفو', 101, 2) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState)"
            " SELECT 1, 1900 + n, 2100 + n, '1403/01/01', format('1403/08/0%s', n), 1,"
            " (ARRAY[1002, 1002, 1122])[n], 500, 3 FROM generate_series(1, 3) n;"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear)"
            " SELECT 1, 9100 + n, 1900 + n, 1, 21, (ARRAY[2, 3, 4])[n], 2 * (ARRAY[2, 3, 4])[n],"
            " (ARRAY[1002, 1002, 1122])[n], 500, 3, format('1403/08/0%s', n), '1403/01/01' FROM "
            "generate_series(1, 3) n;"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, RNCellar, IndexDocument, "
            "IndexKind,"
            " Date, DocumentDate, DayNo, PriValue, ForValue, Tot, TotValuta, RefValuta, IsPrice)"
            " SELECT 1, d.DRecNo, d.DRecNo, 21, 500, d.DIndexDocument, 2, d.DDocumentDate, d.DDocumentDate, "
            "1,"
            " d.PriValue, d.ForValue, (ARRAY[20, 36, 44])[d.DRecNo - 9100], (ARRAY[4, 7, 8])[d.DRecNo - "
            "9100], 1, 1"
            " FROM Tbl_Clr_DetailDocument d WHERE d.Company = 1 AND d.RNObject = 21;"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, RNCellar, IndexDocument, "
            "IndexKind,"
            " Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice)"
            " VALUES (1, 9104, 9103, 21, 500, 1122, 3, '1403/08/03', '1403/08/03', 1, 0, 0, 1, 0);"
            "INSERT INTO Tbl_Clr_SubCardex (Company, RecNo, RefCardex, RefGroup, PriQty, ForQty, Tot, Ratio) "
            "VALUES"
            " (1, 9101, 9101, 9101, 2, 4, 20, 1), (1, 9102, 9102, 9102, 3, 6, 36, 1),"
            " (1, 9103, 9103, 9101, 2, 4, 20, -1), (1, 9104, 9103, 9102, 2, 4, 24, -1)")));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        const QString figures = fAsUser(
            QStringLiteral(
                "SELECT array_to_string(ARRAY[Sub, DocumentNo, trim_scale(ImportPriValue), "
                "trim_scale(ImportPriRate), trim_scale(ImportPriTot), trim_scale(ExportPriValue), "
                "trim_scale(ExportPriRate), trim_scale(ExportPriTot), trim_scale(StockPri), "
                "trim_scale(StockPriTot), trim_scale(StockFor)]::text[] || NameValuta::text, '|', '') "
                "FROM Clr.Fun_CardexPrice(21, 0, '1403/01/01', "
                "'1403/12/29', true, true, NULL, ?, ?, ?) ORDER BY AutoNumber"),
            {valuta, analysis, layers});
        QCOMPARE(figures, expected);
        // An item priced otherwise has no layers to show.
        QCOMPARE(
            fAsUser(QStringLiteral("SELECT count(*) FILTER (WHERE Sub = 1) FROM Clr.Fun_CardexPrice(20, 0, "
                                   "'1403/01/01', '1403/12/29', true, true, NULL, false, true, true)")),
            QStringLiteral("0"));
    }

    // The money view names each line's reference and counterpart as its card row keeps them: a receipt's
    // base order (the number its row keeps), an issue's card row the receipt it refers to, the header's
    // counterpart where the row names none; a changed counterpart reaches the card, and a composite line
    // shows its document row's.
    void moneyCardReferences()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther, Active)"
            " VALUES (1, 9801, '9801', 'تامین کننده', 1), (1, 9802, '9802', 'تحویل گیرنده', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (22, 1, '9022', 'عطف دار', 101, 1);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState, RNFormal) VALUES"
            " (1, 1921, 2201, '1403/01/01', '1403/09/01', 1, 1002, 500, 3, 9801),"
            " (1, 1922, 2202, '1403/01/01', '1403/09/02', 1, 1122, 500, 3, NULL);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear, AdvertNo, IndexAdvert,"
            " RNDFormal) VALUES"
            " (1, 9221, 1921, 1, 22, 5, 0, 1002, 500, 3, '1403/09/01', '1403/01/01', 71, 1166, NULL),"
            " (1, 9222, 1922, 1, 22, 2, 0, 1122, 500, 3, '1403/09/02', '1403/01/01', NULL, NULL, 9802);"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RefAdvertNo, RNObject, RNCellar,"
            " IndexDocument, IndexKind, Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice) VALUES"
            " (1, 9221, 9221, NULL, 22, 500, 1002, 2, '1403/09/01', '1403/09/01', 1, 5, 0, 50, 1),"
            " (1, 9222, 9222, 9221, 22, 500, 1122, 2, '1403/09/02', '1403/09/02', 1, 2, 0, 20, 1)")));
        const QString sql = QStringLiteral(
            "SELECT string_agg(concat_ws('/', DocumentNo, ReferenceNo, NameAdvert, NameFormal), ' ' ORDER BY "
            "AutoNumber) FROM Clr.Fun_CardexPrice(22, 0, '1403/01/01', '1403/12/29', true, true, NULL, "
            "false, ?)");
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        const QString kinds = fAsUser(QStringLiteral("SELECT Clr.Fun_DefaultKindName(1166) || '|' || "
                                                     "coalesce((SELECT NameKind FROM Tbl_Clr_SetupDocuments "
                                                     "WHERE Company = 1 AND IndexKind = 1002 LIMIT 1), "
                                                     "Clr.Fun_DefaultKindName(1002))"));
        const QString expected = QStringLiteral("2201/71/%1/تامین کننده 2202/2201/%2/تحویل گیرنده")
                                     .arg(kinds.section(u'|', 0, 0), kinds.section(u'|', 1, 1));
        QCOMPARE(fAsUser(sql, {true}), expected);
        QCOMPARE(fAsUser(sql, {false}), expected);
        pRestoreInstallation();
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RNFormal = 9802 WHERE RecNo = 1921;"
                           "UPDATE Tbl_Clr_DetailDocument SET RNDFormal = 9801 WHERE DRecNo = 9222")));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNFormal::text, ' ' ORDER BY RecNo) FROM "
                                       "Tbl_Clr_CardexObject WHERE Company = 1 AND RNObject = 22")),
                 QStringLiteral("9802 9801"));
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Tbl_Clr_CardexObject WHERE Company = 1 AND RNObject = 22;"
                           "DELETE FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND RNObject = 22;"
                           "DELETE FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND RecNo IN (1921, 1922);"
                           "DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 22;"
                           "DELETE FROM Tbl_Acc_DefineOther WHERE Company = 1 AND RecNo IN (9801, 9802)")));
    }

    // A candidate already posted refuses the whole correction: the other candidate keeps its amount too.
    void roundingIsAllOrNothing()
    {
        pRoundingCard();
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_CardexObject SET AdvertNo = 7 WHERE Company = 1 AND RecNo = 9005")));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        const QString refused =
            fAsUser(QStringLiteral("SELECT * FROM Clr.SP_CardexRound(20, 0, '1403/01/01', '1403/12/29')"));
        QVERIFY2(refused.contains("سند حسابداری صادر شده است."), qPrintable(refused));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(trim_scale(Tot)::text, ' ' ORDER BY RecNo) FROM "
                                       "Tbl_Clr_CardexObject WHERE Company = 1 AND RNObject = 20")),
                 QStringLiteral("100 33.333 66.666 90 89.998"));
        // The other company's user reaches none of it.
        QCOMPARE(fConnectAs(2, Elsewhere, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral(
                     "SELECT count(*) FROM Clr.Fun_CardexPrice(20, 0, '1403/01/01', '1403/12/29')")),
                 QStringLiteral("0"));
        const QString elsewhere =
            fAsUser(QStringLiteral("SELECT * FROM Clr.SP_CardexRound(20, 0, '1403/01/01', '1403/12/29')"));
        QVERIFY2(elsewhere.contains("فقط برای کالاهای"), qPrintable(elsewhere));
    }

    // The purchase review against figures worked out by hand: a purchase of 5 valued 500 with a discount of
    // 20, other costs 10, carriage 5, tax 45 and duty 9; a return of 3 from a purchase (valued at its 300);
    // and a purchase with no real value, which counts not at all. Amount = 500 + 20 - 10 - 5 = 505; cost
    // price = 505 - 20 + 10 + 5 = 500; net = 505 - 20 + 5 + 10 + 9 + 45 - 300 = 254.
    void purchaseReview()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (30, 1, '8030', 'خریدنی', 101, 1);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState, IndexBase) VALUES (1, 3001, 3001, '1403/01/01', "
            "'1403/08/01', 1,"
            " 1002, 500, 3, 1000), (1, 3002, 3002, '1403/01/01', '1403/08/02', 1, 1081, 500, 3, 1002),"
            " (1, 3003, 3003, '1403/01/01', '1403/08/03', 1, 1002, 500, 2, 1000),"
            " (1, 3004, 3004, '1403/01/01', '1403/08/04', 1, 1002, 502, 3, 1000);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear) VALUES"
            " (1, 30001, 3001, 1, 30, 5, 0, 1002, 500, 3, '1403/08/01', '1403/01/01'),"
            " (1, 30002, 3002, 1, 30, 3, 0, 1081, 500, 3, '1403/08/02', '1403/01/01'),"
            " (1, 30003, 3003, 1, 30, 9, 0, 1002, 500, 2, '1403/08/03', '1403/01/01'),"
            " (1, 30004, 3004, 1, 30, 4, 0, 1002, 502, 3, '1403/08/04', '1403/01/01');"
            "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot, RialDiscount, Other, "
            "CostCarry,"
            " RialTax, RialToll, Tax, Toll) VALUES (30001, 1, 30001, 2, 500, 20, 10, 5, 45, 9, 1, 1),"
            " (30004, 1, 30004, 2, 400, 0, 0, 0, 0, 0, 0, 0);"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RefPrice, RNObject, RNCellar, "
            "IndexDocument,"
            " IndexKind, Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice) VALUES"
            " (1, 30001, 30001, 30001, 30, 500, 1002, 2, '1403/08/01', '1403/08/01', 1, 5, 0, 500, 1),"
            " (1, 30002, 30002, NULL, 30, 500, 1081, 2, '1403/08/02', '1403/08/02', 1, 3, 0, 300, 1),"
            " (1, 30004, 30004, 30004, 30, 502, 1002, 2, '1403/08/04', '1403/08/04', 1, 4, 0, 400, 1);"
            "INSERT INTO Tbl_Clr_InfoCarry (DRecNo, Company, IndexType, RefRecNo, NameCompany, NameEmployee, "
            "Plaque,"
            " ManifestNo, CostCarry) VALUES (1, 1, 1, 3001, 'باربری', 'راننده', '12ب345', 'ب-1', 75);")));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        const QString sql = QStringLiteral(
            "SELECT concat_ws('/', Code, trim_scale(PriQty), trim_scale(Amount), trim_scale(Discount),"
            " trim_scale(CostOther), trim_scale(CostCarry), trim_scale(Total), trim_scale(Tax), "
            "trim_scale(Toll),"
            " trim_scale(RePriQty), trim_scale(ReAmount), trim_scale(NetPriQty), trim_scale(NetAmount))"
            " FROM Clr.Fun_BuyPerusal('Object', ROW(NULL, NULL, NULL, '{30}', NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL)"
            "::Clr.Typ_ReviewFilter, ?::int[], '1403/01/01', '1403/12/29', true, true, ?, ?, false, 1)");
        QCOMPARE(fAsUser(sql, {QStringLiteral("{1002,1003,1081,1082}"), false, false}),
                 QStringLiteral("8030/5/505/20/10/5/500/45/9/3/300/2/254"));
        // Taxed rows only: the return's price row has none, so the return drops out.
        QCOMPARE(fAsUser(sql, {QStringLiteral("{1002,1003,1081,1082}"), true, false}),
                 QStringLiteral("8030/5/505/20/10/5/500/45/9/0/0/5/554"));
        QCOMPARE(fAsUser(sql, {QStringLiteral("{1081}"), false, false}),
                 QStringLiteral("8030/0/0/0/0/0/0/0/0/3/300/-3/-300"));
        // The turnover's lines name the purchase's invoice, rate, reference and total.
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "UPDATE Tbl_Clr_DetailPrice SET FactorNo = 'F-7', FactorDate = '1403/07/30', RateFactor = 100 "
            "WHERE RecNo = 30001; UPDATE Tbl_Clr_DetailDocument SET AdvertNo = 88 WHERE DRecNo = 30001")));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        QCOMPARE(
            fAsUser(QStringLiteral(
                "SELECT DocumentNo, FactorNo, FactorDate, AdvertNo::text, trim_scale(Rate), "
                "trim_scale(Total) "
                "FROM Clr.Fun_BuyCircuit(ROW(NULL, NULL, NULL, '{30}', NULL, NULL, NULL, NULL, NULL, NULL, "
                "NULL)::Clr.Typ_ReviewFilter, '{1002}', '1403/01/01', '1403/12/29', true, true, true, true, "
                "false, 1)")),
            QStringLiteral("3001|F-7|1403/07/30|88|100|500"));
        // A corrected purchase gives a line of its real value and one of the correction: its amount, tax
        // and total, its rate less the real one and no quantity; together they make the review's figures.
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot, RateFactor, RialTax) "
            "VALUES (30005, 1, 30001, 3, 30, 106, 3);"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RefPrice, RNObject, RNCellar, "
            "IndexDocument, IndexKind, Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice) VALUES "
            "(1, 30005, 30001, 30005, 30, 500, 1002, 3, '1403/08/01', '1403/08/01', 1, 0, 0, 30, 1)")));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral(
                     "SELECT concat_ws('/', DocumentNo, Price_IndexKind, Price_NameKind, "
                     "coalesce(trim_scale(PriQty)::text, ''), "
                     "trim_scale(Rate), trim_scale(Amount), trim_scale(Tax), trim_scale(Total)) FROM "
                     "Clr.Fun_BuyCircuit(ROW(NULL, NULL, NULL, '{30}', NULL, NULL, NULL, NULL, NULL, NULL, "
                     "NULL)::Clr.Typ_ReviewFilter, '{1002}', '1403/01/01', '1403/12/29', true, true, true, "
                     "true, false, 1) ORDER BY Seq")),
                 QStringLiteral("3001/2/واقعی/5/100/500/45/500 3001/3/اصلاحی//6/30/3/30"));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_CardexObject WHERE RecNo = 30005;"
                                           "DELETE FROM Tbl_Clr_DetailPrice WHERE RecNo = 30005")));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        // In currency the line gives the invoice's rate in it: 100 at 25 is 4.
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "UPDATE Tbl_Clr_DetailPrice SET Valuta_Rate = 25, RefValuta = 1 WHERE RecNo = 30001;"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta) VALUES (1, 1, 'دلار') ON CONFLICT "
            "DO NOTHING")));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        QCOMPARE(
            fAsUser(QStringLiteral(
                "SELECT trim_scale(RateValuta), trim_scale(Valuta_Rate), ValutaName FROM "
                "Clr.Fun_BuyCircuit(ROW(NULL, NULL, NULL, '{30}', NULL, NULL, NULL, NULL, NULL, NULL, "
                "NULL)::Clr.Typ_ReviewFilter, '{1002}', '1403/01/01', '1403/12/29', true, true, true, true, "
                "true, 1)")),
            QStringLiteral("4|25|دلار"));
        // The stock turnover names the same invoice and reference.
        QCOMPARE(fAsUser(QStringLiteral(
                     "SELECT DocumentNo, FactorNo, FactorDate, AdvertNo::text FROM "
                     "Clr.Fun_CellarCircuit(ROW(NULL, "
                     "NULL, NULL, '{30}', NULL, NULL, NULL, NULL, NULL, NULL, NULL)::Clr.Typ_ReviewFilter, "
                     "'1403/08/01', '1403/08/01', 3, false, false, 1)")),
                 QStringLiteral("3001|F-7|1403/07/30|88"));
        // The documents' pivot source groups by the same reference and sums the toll.
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, 1384)"), {Reviewer}));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        QCOMPARE(
            fAsUser(QStringLiteral("SELECT DocumentNo, AdvertNo::text, trim_scale(Toll) FROM "
                                   "Clr.Fun_PivotMovements('1403/08/01', '1403/08/01') WHERE CodeObject = "
                                   "'8030'")),
            QStringLiteral("3001|88|9"));
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = ? AND "
                                "StateIndex = 1384"),
                 {Reviewer}));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        // The carriage analysis of the item's purchases, with its document's carriage data.
        QCOMPARE(fAsUser(QStringLiteral(
                     "SELECT concat_ws('/', DocumentNo, trim_scale(PriQty), trim_scale(Amount), NameCompany,"
                     " NameEmployee, Plaque, ManifestNo, trim_scale(CostCarry)) FROM Clr.Fun_CarryAnalyze("
                     "ROW(NULL, NULL, NULL, '{30}', NULL, NULL, NULL, NULL, NULL, NULL, "
                     "NULL)::Clr.Typ_ReviewFilter,"
                     " '{1002,1003}', '1403/01/01', '1403/12/29', 1)")),
                 QStringLiteral("3001/5/500/باربری/راننده/12ب345/ب-1/75 3003/9"));
    }

    // A reservation of 10 of which a later issue took 4 comes again in the serial movements as an issue of
    // the 6 left, its serial's weight in proportion; the reservation row itself moves nothing.
    void serialViewRestatesReservations()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple)"
            " VALUES (31, 1, '8031', 'رزروی', 101) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " VALUES (31, 1, 0, '31', 'رزرو', '{31}') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, CreateDate, IsActive, Kind)"
            " VALUES (31, 1, 31, '1403/01/01', 1, 1) ON CONFLICT DO NOTHING;"
            // 10 received, 10 reserved, 4 of the reservation issued.
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState) VALUES (1, 3100, 3100, '1403/01/01', '1403/08/30', 1, "
            "1002,"
            " 500, 2), (1, 3101, 3101, '1403/01/01', '1403/09/01', 1, 1170, 500, 2),"
            " (1, 3102, 3102, '1403/01/01', '1403/09/02', 1, 1101, 500, 2);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, Value, PriValue,"
            " ForValue, DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear, RecNoAdvert,"
            " IndexAdvert) VALUES"
            " (1, 31000, 3100, 1, 31, 10, 10, 0, 1002, 500, 2, '1403/08/30', '1403/01/01', NULL, NULL),"
            " (1, 31001, 3101, 1, 31, 10, 10, 0, 1170, 500, 2, '1403/09/01', '1403/01/01', NULL, NULL),"
            " (1, 31002, 3102, 1, 31, 4, 4, 0, 1101, 500, 2, '1403/09/02', '1403/01/01', 31001, 1170);"
            "INSERT INTO Tbl_Clr_SerialObject (Company, TagSystem, RNSerialBarcode, RNObject, RefDRecNoClr,"
            " SerialFix, SerialCounter, Direction, Qty) VALUES (1, 1, 31, 31, 31001, 'R', 7, 0, 10)")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws('/', IndexDocument, trim_scale(PriValue), EffectNO, Effect,"
                     " trim_scale(SerialValue), Specials_Values), ' ' ORDER BY IndexDocument DESC)"
                     " FROM Clr.View_InventorySerialObjectsDetail WHERE RNObject = 31")),
                 QStringLiteral("1170/10/0//1/R7 1159/6/-1/صادره/0.6/R7"));
    }

    // The order forecast against the worked example: 300 issued over a 30-day period with 50 of net
    // movement, 15 days to order for: 10 a day, 150 forecast, 100 to order; an item needing no order shows
    // only when asked for; a period of no days is refused.
    void orderForecast()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (40, 1, '8040', 'سفارشی', 101, 1), (41, 1, '8041', 'بی نیاز', 101, 1);"
            "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1338);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState) VALUES (1, 4001, 4001, '1403/01/01', '1403/09/02', 1, "
            "1002, 500, 3),"
            " (1, 4002, 4002, '1403/01/01', '1403/09/20', 1, 1101, 500, 3);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear, RNDFormal) VALUES"
            " (1, 40001, 4001, 1, 40, 350, 0, 1002, 500, 3, '1403/09/02', '1403/01/01', NULL),"
            " (1, 40002, 4002, 1, 40, 300, 0, 1101, 500, 3, '1403/09/20', '1403/01/01', NULL),"
            " (1, 40003, 4001, 2, 41, 10, 0, 1002, 500, 3, '1403/09/02', '1403/01/01', NULL);"
            "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot, RateFactor) VALUES"
            " (40001, 1, 40001, 2, 35000, 100), (40003, 1, 40003, 2, 500, 50);")));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        const QString sql = QStringLiteral(
            "SELECT string_agg(concat_ws('/', ObjectCode, trim_scale(QtyExport), trim_scale(QtyAverage),"
            " trim_scale(QtyForecast), trim_scale(QtyStock), trim_scale(QtyOrder), trim_scale(LastRate)), ' '"
            " ORDER BY ObjectCode) FROM Clr.Fun_OrderForecast('1403/09/01', '1403/09/30', 0, ?, 15, NULL, ?)"
            " WHERE ObjectCode LIKE '804%'");
        QCOMPARE(fAsUser(sql, {30, false}), QStringLiteral("8040/300/10/150/50/100/100"));
        QCOMPARE(fAsUser(sql, {30, true}), QStringLiteral("8040/300/10/150/50/100/100 8041/0/0/0/10/0/50"));
        QVERIFY(fAsUser(sql, {0, true}).contains(QStringLiteral("تعداد روزهای دوره نامعتبر است")));
    }

    // A goods request of 10 confirmed, 6 of it asked to buy, ordered, and 4 of the order received: each step
    // with what is left against the next.
    void requestChain()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (50, 1, '8050', 'درخواستی', 101, 1);"
            "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1387);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
            "RqstDate, DayNo,"
            " IndexDocument, RNCellar, IndexState) VALUES (1, 5001, 5001, '1403/01/01', '1403/10/02', "
            "'1403/10/01', 1,"
            " 1163, 500, 2), (1, 5002, 5002, '1403/01/01', '1403/10/20', NULL, 1, 1002, 500, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue, ValueTotal,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear) VALUES"
            " (1, 50001, 5001, 1, 50, 10, 0, 12, 1163, 500, 2, '1403/10/02', '1403/01/01');"
            "INSERT INTO Clr.Tbl_HeadOrderBuy (Company, RecNo, IndexDocument, DocumentNo, DocumentDate, "
            "FiscalYear)"
            " VALUES (1, 5101, 1165, 5101, '1403/10/05', '1403/01/01'), (1, 5102, 1166, 5102, '1403/10/08', "
            "'1403/01/01');"
            "INSERT INTO Clr.Tbl_DetailOrderBuy (DRecNo, Company, RefRecNo, DIndexDocument, Row, "
            "RecNoAdvert, RNObject,"
            " PriRqstQty, PriQty, DIndexStatus) VALUES (51001, 1, 5101, 1165, 1, 50001, 50, 6, 6, 2),"
            " (51002, 1, 5102, 1166, 1, 51001, 50, 6, 6, 2);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear, RecNoAdvert, IndexAdvert) "
            "VALUES"
            " (1, 50002, 5002, 1, 50, 4, 0, 1002, 500, 1, '1403/10/20', '1403/01/01', 51002, 1166);")));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        QCOMPARE(
            fAsUser(QStringLiteral(
                "SELECT concat_ws('/', Doc1_DocumentNo, trim_scale(Doc1_ValueTotal), trim_scale(Doc1_Value),"
                " trim_scale(Doc1_Remind1), trim_scale(Doc1_Remind2), Doc2_DocumentNo, "
                "trim_scale(Doc2_Remind1),"
                " Doc3_DocumentNo, trim_scale(Doc3_Remind1), Doc4_DocumentNo, trim_scale(Doc4_Value))"
                " FROM Clr.Fun_RequestObjectReport('1403/10/01', '1403/10/30') WHERE CodeObject = '8050'")),
            QStringLiteral("5001/12/10/4/10/5101/0/5102/2/5002/4"));
        // The receipt's invoice (4 of it, based on it: nothing left to receive), and the order's own invoice
        // of 2 with its receipt of 1 (1 left), which the order counts as received too.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState) VALUES (1, 5003, 5003, '1403/01/01', '1403/10/22', 1, "
            "1169, "
            "500, 1), (1, 5004, 5004, '1403/01/01', '1403/10/23', 1, 1169, 500, 1), (1, 5005, 5005, "
            "'1403/01/01', '1403/10/24', 1, 1002, 500, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue, "
            "DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear, RecNoAdvert, IndexAdvert) "
            "VALUES (1, 50003, 5003, 1, 50, 4, 0, 1169, 500, 1, '1403/10/22', '1403/01/01', 50002, 1002),"
            " (1, 50004, 5004, 1, 50, 2, 0, 1169, 500, 1, '1403/10/23', '1403/01/01', 51002, 1166),"
            " (1, 50005, 5005, 1, 50, 1, 0, 1002, 500, 1, '1403/10/24', '1403/01/01', 50004, 1169)")));
        QCOMPARE(
            fAsUser(QStringLiteral(
                "SELECT string_agg(concat_ws('/', Doc4_DocumentNo, Doc5_DocumentNo, Doc5_DocumentDate, "
                "trim_scale(Doc5_Qty), trim_scale(Doc5_Remind1), trim_scale(Doc3_Remind1)), ' ' ORDER BY "
                "\"Row\") FROM Clr.Fun_RequestObjectReport('1403/10/01', '1403/10/30') WHERE CodeObject = "
                "'8050'")),
            QStringLiteral("5002/5003/1403/10/22/4/0/1 5005/5004/1403/10/23/2/1/1"));
        // A user who may read no goods request sees none of it.
        QCOMPARE(fConnectAs(1, AmountOnly, Password), QString());
        QVERIFY(fAsUser(QStringLiteral(
                            "SELECT count(*) FROM Clr.Fun_RequestObjectReport('1403/10/01', '1403/10/30')"))
                    .contains(QStringLiteral("دسترسی")));
    }

    // A contractor's service row of 1000 less a return of 100, received as 3 of item 60 in warehouse 500
    // and 6 in warehouse 501 (the wage shared 300 and 600), with materials of 150 and 50.5 issued for the
    // first receipt; a receipt of no quantity has no rate; a receipt in a warehouse the user may not see
    // and one of another station stay out of the list.
    void contractorCosts()
    {
        pContractorDocuments();
        QCOMPARE(fConnectAs(1, Costing, Password), QString());
        const QString sql = QStringLiteral(
            "SELECT string_agg(concat_ws('/', DRecNo, NameIndex, State, CodeObject, trim_scale(Value),"
            " trim_scale(contracting), trim_scale(Tot), trim_scale(SumTot), trim_scale(ReatCost)), ' ' ORDER "
            "BY Seq)"
            " FROM Clr.Fun_ContractorCosts('1403/01/01', '1403/12/29', ?, ?)");
        QCOMPARE(fAsUser(sql, {77, 500}),
                 QStringLiteral(
                     "60002/محصول/تایید/4060/3/300/200.5/500.5/166.833 60004/محصول/تایید/4061/0/0/0/0"));
        QCOMPARE(fAsUser(sql, {77, 501}), QStringLiteral("60003/محصول/سند حسابداری/4060/6/600/0/600/100"));
        // The other station's receipt shares its service row with one in a warehouse out of reach, which
        // the user does not see but which keeps its half; no station chosen: nothing.
        QCOMPARE(fAsUser(sql, {78, 500}), QStringLiteral("60009/محصول/تایید/4060/1/250/0/250/250"));
        QCOMPARE(fAsUser(sql, {77, 502}), QString());
        QCOMPARE(fAsUser(sql, {0, 500}), QString());
        // Without the report's right, and in another company, nothing is read.
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        QVERIFY(fAsUser(sql, {77, 500}).contains(QStringLiteral("دسترسی")));
        QCOMPARE(fConnectAs(2, Elsewhere, Password), QString());
        QCOMPARE(fAsUser(sql, {77, 500}), QString());
    }

    // Pricing the chosen receipts at their rate: all at once or none, only confirmed ones not yet posted,
    // with the pricing right of the receipt's kind; the rate is the server's own.
    void contractorPricing()
    {
        pContractorDocuments();
        const QString call = QStringLiteral("SELECT Clr.SP_DocumentPrice_Contracting(?::integer[])");
        const QString prices =
            QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', RefRecNo, IndexKind, trim_scale(Tot), "
                           "trim_scale(RateFactor)), ' ' ORDER BY RefRecNo, RecNo), '') FROM "
                           "Tbl_Clr_DetailPrice WHERE Company = 1"
                           " AND RefRecNo IN (60002, 60003, 60004)");
        QCOMPARE(fConnectAs(1, CostOnly, Password), QString());
        QVERIFY(fAsUser(call, {QStringLiteral("{60002}")}).contains(QStringLiteral("اجازه")));
        QCOMPARE(fConnectAs(1, Costing, Password), QString());
        // A receipt without a rate refuses the lot, the one before it too.
        const QString refused = fAsUser(call, {QStringLiteral("{60002,60004}")});
        QVERIFY2(refused.contains(QStringLiteral("برای کالای \"بی مقدار\" نرخ واقعی وارد نشده است")),
                 qPrintable(refused));
        QCOMPARE(fValue(prices), QStringLiteral("60002:1:10"));
        // While a pricing run holds the item, the pricing waits for it. The receipt in the accounting state
        // is passed over; the estimate gives way to the actual price.
        QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation);
        QVERIFY(installation.transaction());
        QVERIFY(QSqlQuery(installation).exec(QStringLiteral("SELECT Clr.SP_LockPricing(1, 60)")));
        QCOMPARE(fSecondSessionAfterWait(
                     1, Costing, Password,
                     QStringLiteral("SELECT Clr.SP_DocumentPrice_Contracting('{60002,60003}'::integer[])"),
                     [&] { return installation.commit(); }),
                 QStringLiteral("done"));
        QCOMPARE(fValue(prices), QStringLiteral("60002:2:500:166.833"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexKind || ':' || trim_scale(Tot), ' ') FROM "
                                       "Tbl_Clr_CardexObject WHERE Company = 1 AND RefDRecNo = 60002")),
                 QStringLiteral("2:500"));
        // A row of another company is no row at all.
        QCOMPARE(fConnectAs(2, Elsewhere, Password), QString());
        QVERIFY(fAsUser(call, {QStringLiteral("{60002}")}).contains(QStringLiteral("error")));
    }

    // The pivot's warehouse sources hold the analytic report's right and the session's company: a user
    // without the right is refused, through the pivot and directly, and another company's user sees none
    // of this company's items.
    void pivotSourcesHoldTheirLimits()
    {
        pAddUser(9, QStringLiteral("تحلیلگر دیگر"), Password, {1384}, 2);
        pAddUser(10, QStringLiteral("تحلیلگر"), Password, {1384});
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, "
                           "'عدد') ON CONFLICT DO NOTHING")));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        for (const QString &sql :
             {QStringLiteral(
                  "SELECT * FROM Main.Fun_PivotSums(12, '{CodeObject}', '{}', '{Rows}', '1403/01/01', "
                  "'1403/12/29')"),
              QStringLiteral("SELECT * FROM Clr.Fun_PivotObjects('1403/01/01', '1403/12/29')"),
              QStringLiteral("SELECT * FROM Clr.Fun_PivotCellars('1403/01/01', '1403/12/29')"),
              QStringLiteral("SELECT * FROM Clr.Fun_PivotRequests('1403/01/01', '1403/12/29')")})
            QVERIFY2(fAsUser(sql).contains(QStringLiteral("دسترسی")), qPrintable(sql));
        const QString items = QStringLiteral("SELECT count(*) FROM Clr.Fun_PivotObjects('1403/01/01', "
                                             "'1403/12/29') WHERE CodeObject = '2001'");
        const QString cellars = QStringLiteral("SELECT count(*) FROM Clr.Fun_PivotCellars('1403/01/01', "
                                               "'1403/12/29') WHERE NameCellar = 'انبار الف'");
        QCOMPARE(fConnectAs(1, 10, Password), QString());
        QCOMPARE(fAsUser(items), QStringLiteral("1"));
        QCOMPARE(fAsUser(cellars), QStringLiteral("5"));
        QCOMPARE(fConnectAs(2, 9, Password), QString());
        QCOMPARE(fAsUser(items), QStringLiteral("0"));
        QCOMPARE(fAsUser(cellars), QStringLiteral("0"));
    }

    // The attributes of group 3 (colour and size, and a count): a receipt of 10 red L counted 4, an issue of
    // 3 of it counted 1 the same day, a receipt of 5 blue L counted 2; a row whose set is of another group, a
    // row in a warehouse the user may not view and another company's row stay out.
    void attributeReport()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1384);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 2, '101', 'انبار دیگر', '001');"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, CodeGroup, NameGroup) VALUES"
            " (13, 1, '03', 'پوشاک'), (14, 1, '04', 'کفش'), (15, 2, '03', 'پوشاک');"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (Company, RecNo, SpecialName, LengthSpecialCode, "
            "IndexKind) VALUES"
            " (1, 101, 'رنگ', 10, 1), (1, 102, 'سایز', 10, 1), (1, 103, 'تعداد', 10, 7), (2, 101, 'رنگ', 10, "
            "1);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority) "
            "VALUES"
            " (1, 13, 102, 2, 2), (1, 13, 101, 2, 1), (1, 13, 103, 2, 3), (1, 14, 101, 2, 1), (2, 15, 101, "
            "2, 1);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (70, 1, '2070', 'پیراهن', 101, 1), (70, 2, '2070', 'پیراهن', 101, 1);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState) VALUES (1, 7001, 7001, '1403/01/01', '1403/09/01', 1, "
            "1002, 500, 2),"
            " (1, 7002, 7002, '1403/01/01', '1403/09/01', 2, 1101, 500, 2),"
            " (1, 7003, 7003, '1403/01/01', '1403/09/05', 1, 1002, 502, 2),"
            " (2, 7001, 7001, '1403/01/01', '1403/09/01', 1, 1002, 500, 2);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear, SerialObject) VALUES"
            " (1, 70001, 7001, 1, 70, 10, 0, 1002, 500, 2, '1403/09/01', '1403/01/01', 'قرمز L'),"
            " (1, 70003, 7001, 2, 70, 5, 0, 1002, 500, 2, '1403/09/01', '1403/01/01', 'آبی L'),"
            " (1, 70004, 7001, 3, 70, 7, 0, 1002, 500, 2, '1403/09/01', '1403/01/01', 'سبز'),"
            " (1, 70002, 7002, 1, 70, 3, 0, 1101, 500, 2, '1403/09/01', '1403/01/01', 'قرمز L'),"
            " (1, 70005, 7003, 1, 70, 9, 0, 1002, 502, 2, '1403/09/05', '1403/01/01', 'قرمز L'),"
            " (2, 70001, 7001, 1, 70, 8, 0, 1002, 500, 2, '1403/09/01', '1403/01/01', 'قرمز');"
            "INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, RefDRecNo, RNGroup, "
            "RNObject)"
            " VALUES (1, 1, 1, 70001, 13, 70), (2, 1, 1, 70002, 13, 70), (3, 1, 1, 70003, 13, 70),"
            " (4, 1, 1, 70004, 14, 70), (5, 1, 1, 70005, 13, 70), (1, 2, 1, 70001, 15, 70);"
            "INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, SpecialValue) "
            "VALUES"
            " (1, 1, 101, 'قرمز'), (1, 1, 102, 'L'), (1, 1, 103, '4'), (1, 2, 101, 'قرمز'), (1, 2, 102, 'L'),"
            " (1, 2, 103, '1'), (1, 3, 101, 'آبی'), (1, 3, 102, 'L'), (1, 3, 103, '2'), (1, 4, 101, 'سبز'),"
            " (1, 5, 101, 'قرمز'), (1, 5, 102, 'L'), (1, 5, 103, '9'), (2, 1, 101, 'قرمز');")));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        const QString summary = QStringLiteral(
            "SELECT string_agg(concat_ws('/', CodeObject, Specials, trim_scale(ValueIn), "
            "trim_scale(ValueOut),"
            " trim_scale(EffectValue), trim_scale(SpecialValueIn), trim_scale(SpecialValueOut),"
            " trim_scale(EffectSpecialValue), Special1, Special2, Special3), ' ' ORDER BY Seq)"
            " FROM Clr.Fun_SpecialReport(?, 0, '1403/01/01', '1403/12/29', false, NULL, NULL)");
        QCOMPARE(fAsUser(summary, {13}),
                 QStringLiteral("2070/آبی L/5/0/5/2/0/2/آبی/L 2070/قرمز L/10/3/7/4/1/3/قرمز/L"));
        // The documents of the item's red L: the receipt before the issue of its day, the count's balance.
        QCOMPARE(
            fAsUser(
                QStringLiteral(
                    "SELECT string_agg(concat_ws('/', DocumentNo, Effect, trim_scale(ValueIn), "
                    "trim_scale(ValueOut),"
                    " trim_scale(EffectSpecialValue)), ' ' ORDER BY Seq) FROM Clr.Fun_SpecialReport(13, 0, "
                    "'1403/01/01', '1403/12/29', true, '2070', ?)"),
                {QStringLiteral("قرمز L")}),
            QStringLiteral("7001/وارده/10/0/4 7002/صادره/0/3/3"));
        // A group without attributes is refused; no right, another company: nothing.
        QVERIFY(fAsUser(summary, {1})
                    .contains(QStringLiteral("برای زیرشاخه انتخابی ویژگی (جدید) تعریف نشده است!")));
        QCOMPARE(fConnectAs(1, AmountOnly, Password), QString());
        QVERIFY(fAsUser(summary, {13}).contains(QStringLiteral("دسترسی")));
        QCOMPARE(fConnectAs(2, Elsewhere, Password), QString());
        QVERIFY2(!fAsUser(summary, {15}).contains(QStringLiteral("قرمز")),
                 qPrintable(fAsUser(summary, {15})));
    }

    // Item 75 in warehouse 500: in 5 of serial A for 500 and 3 of B for 330, out 2 of A for 200 against
    // sale row 80001; 4 of C in warehouse 502, which the user may not view. From 1403/02/15 the card of
    // serial A brings forward A's 5 and 500 alone, so the issue leaves 3 and 300.
    void cardOfASerial_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("serials of the item")
            << "SELECT SerialObject || '/' || CodeObject FROM Clr.Fun_CardexSerials(75)"
            << "A/7575 B/7575";
        QTest::newRow("serials of a warehouse not viewed")
            << "SELECT count(*) FROM Clr.Fun_CardexSerials(75, 502)"
            << "0";
        QTest::newRow("serials of the item's rows")
            << "SELECT string_agg(DRecNo || '/' || SerialObject, ' ' ORDER BY DRecNo)"
               " FROM Clr.Fun_CardexRowSerials(75)"
            << "75001/A 75002/B 75003/A";
        QTest::newRow("quantities of serial A")
            << "SELECT concat_ws('/', DocumentNo, trim_scale(ImportPriValue), trim_scale(ExportPriValue),"
               " trim_scale(StockPri)) FROM Clr.Fun_CardexValue(75, 0, 0, '1403/02/15', '1403/12/29', true,"
               " true, 'A')"
            << "7502/2/3";
        QTest::newRow("money of serial A")
            << "SELECT concat_ws('/', DocumentNo, trim_scale(ExportPriTot), trim_scale(StockPri),"
               " trim_scale(StockPriTot)) FROM Clr.Fun_CardexPrice(75, 0, '1403/02/15', '1403/12/29', true,"
               " true, NULL, false, true, false, 'A')"
            << "7502/200/3/300";
        QTest::newRow("money of every serial")
            << "SELECT concat_ws('/', DocumentNo, trim_scale(StockPri), trim_scale(StockPriTot))"
               " FROM Clr.Fun_CardexPrice(75, 0, '1403/02/15', '1403/12/29')"
            << "7502/6/630";
        // Sale 1: 5 reserved less 2 issued; its row in warehouse 502 and its temporary row stay out, as do
        // a document of another form, one not reserving and a void one. Sale 5: 2.5 of serial B and a row
        // issued beyond its quantity, which reserves nothing.
        QTest::newRow("reserved in every warehouse")
            << "SELECT concat_ws('/', ProcessName, FormName, DocumentNo, DocumentDate, CustomerName,"
               " NameCellar, CodeObject, ObjectName, trim_scale(RsvExtant))"
               " FROM Clr.Fun_CardexReserved(75, 0, '1403/01/01', '1403/12/29')"
            << "فروش/پیش فاکتور/1/1403/03/01/مشتری نمونه/انبار الف/7575/سریالی/3"
               " فروش/پیش فاکتور/5/1403/03/05/مشتری نمونه/انبار ب/7575/سریالی/2.5";
        QTest::newRow("reserved in one warehouse")
            << "SELECT DocumentNo || '/' || trim_scale(RsvExtant)"
               " FROM Clr.Fun_CardexReserved(75, 500, '1403/01/01', '1403/12/29')"
            << "1/3";
        QTest::newRow("reserved of a serial")
            << "SELECT DocumentNo || '/' || trim_scale(RsvExtant)"
               " FROM Clr.Fun_CardexReserved(75, 0, '1403/01/01', '1403/12/29', 'B')"
            << "5/2.5";
        QTest::newRow("reserved in the period")
            << "SELECT count(*) FROM Clr.Fun_CardexReserved(75, 0, '1403/03/02', '1403/12/29')"
            << "1";
        QTest::newRow("reserved in a warehouse not viewed")
            << "SELECT count(*) FROM Clr.Fun_CardexReserved(75, 502, '1403/01/01', '1403/12/29')"
            << "0";
    }

    void cardOfASerial()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        pSerialsAndReserves();
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        QCOMPARE(fAsUser(sql), expected);
    }

    // The reserved stock counts the reservations of a process whose documents the user may not view, but
    // shows none of those documents: their quantities come per warehouse, without process, number or
    // customer.
    void reservesOfAHiddenProcess()
    {
        pSerialsAndReserves();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Sal.Tbl_ProcessAccess WHERE Company = 1 AND RefProcess = 1")));
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        QCOMPARE(
            fAsUser(QStringLiteral("SELECT concat_ws('/', ProcessName, FormName, DocumentNo, DocumentDate,"
                                   " CustomerName, NameCellar, CodeObject, trim_scale(RsvExtant))"
                                   " FROM Clr.Fun_CardexReserved(75, 0, '1403/01/01', '1403/12/29')")),
            QStringLiteral("انبار الف/7575/3 انبار ب/7575/2.5"));
    }

    // Neither list reaches past the card's right, the company or the sale tables' owner.
    void serialsAndReservesHoldTheirLimits()
    {
        pSerialsAndReserves();
        const QString serials = QStringLiteral("SELECT count(*) FROM Clr.Fun_CardexSerials(75)");
        const QString reserved =
            QStringLiteral("SELECT count(*) FROM Clr.Fun_CardexReserved(75, 0, '1403/01/01', '1403/12/29')");
        const QString rowSerials = QStringLiteral("SELECT count(*) FROM Clr.Fun_CardexRowSerials(75)");
        QCOMPARE(fConnectAs(1, AmountOnly, Password), QString());
        QVERIFY(fAsUser(serials).contains(QStringLiteral("اجازه")));
        QVERIFY(fAsUser(rowSerials).contains(QStringLiteral("اجازه")));
        QVERIFY(fAsUser(reserved).contains(QStringLiteral("دسترسی")));
        QCOMPARE(fConnectAs(2, Elsewhere, Password), QString());
        QCOMPARE(fAsUser(serials), QStringLiteral("0"));
        QCOMPARE(fAsUser(rowSerials), QStringLiteral("0"));
        QCOMPARE(fAsUser(reserved), QStringLiteral("0"));
        QCOMPARE(fAsUser(QStringLiteral("SELECT set_config('tarvanel.company', '1', false)")),
                 QStringLiteral("1"));
        QCOMPARE(fAsUser(serials), QStringLiteral("0"));
        QCOMPARE(fAsUser(QStringLiteral("SELECT count(*) FROM Clr.Fun_CardexReserved(75, 0, '1403/01/01', "
                                        "'1403/12/29', NULL, 1)")),
                 QStringLiteral("0"));
        // The sale tables are read-only to users' roles until the sales module writes them, whatever
        // settings the session makes.
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        const QStringList writes{
            QStringLiteral("INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, RefFormRsv, ReserveStatus) "
                           "VALUES (1, 99, 1, 2)"),
            QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET ReserveStatus = 0"),
            QStringLiteral("DELETE FROM Sal.Tbl_DefineProcess"),
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET Reserve = 0"),
            QStringLiteral("INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, RNObject, PriQty, "
                           "DIndexStatus) VALUES (1, 89999, 8001, 75, 100, 2)")};
        for (const bool withSettings : {false, true}) {
            if (withSettings)
                QVERIFY(!fAsUser(QStringLiteral(
                                     "SELECT set_config('tarvanel.company', '1', false), "
                                     "set_config('tarvanel.rules_off', 'TableRights.sal.tbl_defineprocess', "
                                     "false)"))
                             .startsWith(QStringLiteral("error")));
            for (const QString &write : writes)
                QVERIFY2(fAsUser(write).startsWith(QStringLiteral("error")), qPrintable(write));
        }
        QCOMPARE(
            fAsUser(QStringLiteral("SELECT trim_scale(sum(RsvExtant)) FROM Clr.Fun_CardexReserved(75, 0, "
                                   "'1403/01/01', '1403/12/29')")),
            QStringLiteral("5.5"));
    }

private:
    // Rows of every kind the review meets, over three warehouses, priced (state 3, one or two card rows,
    // some value corrections) or not; services, goods requests and kinds above 1160 among them.
    void pGenerateYear()
    {
        QVERIFY(fRun(QStringLiteral(
            "SELECT setseed(0.24);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState)"
            " SELECT 1, n, n, '1403/01/01', '1403/01/01', 1, 1002, 500 + n % 3, 3 FROM generate_series(1, "
            "400) n;"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear)"
            " SELECT 1, 5000 + o * 10 + c, 1, 5000 + o * 10 + c, o, 100000, 0, 1001, 500 + c, 3, "
            "'1403/01/01',"
            " '1403/01/01' FROM generate_series(1, 12) o, generate_series(0, 2) c;"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear, RNDFormal, KindOfService)"
            " SELECT 1, n, 1 + n % 400, n, 1 + (random() * 11)::int, round((random() * 100)::numeric, 3), 0,"
            " (ARRAY[1001, 1002, 1002, 1007, 1041, 1081, 1101, 1101, 1121, 1159, 1160, 1162, 1163])[1 + "
            "(random() * 12)::int],"
            " 500 + (random() * 2)::int, 1 + (random() * 2)::int,"
            " format('1403/%s/%s', lpad((1 + (random() * 11)::int)::text, 2, '0'), lpad((1 + (random() * "
            "28)::int)::text, 2, '0')),"
            " '1403/01/01', CASE WHEN random() < 0.5 THEN 9000 + (random() * 3)::int END,"
            " CASE WHEN n % 50 = 0 THEN 2 END"
            " FROM generate_series(1, 3000) n;"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, RNCellar, IndexDocument, "
            "IndexKind,"
            " Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice)"
            " SELECT 1, d.DRecNo, d.DRecNo, d.RNObject, d.DRNCellar, d.DIndexDocument, 2, d.DDocumentDate,"
            " d.DDocumentDate, 1, d.PriValue, 0, round(d.PriValue * (50 + d.DRecNo % 7), 0), 1"
            " FROM Tbl_Clr_DetailDocument d WHERE d.DIndexState = 3;"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, RNCellar, IndexDocument, "
            "IndexKind,"
            " Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice)"
            " SELECT 1, 100000 + d.DRecNo, d.DRecNo, d.RNObject, d.DRNCellar, d.DIndexDocument, 3, "
            "d.DDocumentDate,"
            " d.DDocumentDate, 1, d.PriValue, 0, 7, 1"
            " FROM Tbl_Clr_DetailDocument d WHERE d.DIndexState = 3 AND d.DRecNo % 5 = 0;")));
    }

    // See cardOfASerial.
    void pSerialsAndReserves()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Clr_CardexObject WHERE Company = 1 AND RNObject = 75;"
            "DELETE FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND RNObject = 75;"
            "DELETE FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND RecNo BETWEEN 7501 AND 7599;"
            "DELETE FROM Sal.Tbl_DetailDocument WHERE Company = 1 AND RNObject = 75;"
            "DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RecNo BETWEEN 8001 AND 8099;"
            "DELETE FROM Sal.Tbl_DefineProcess WHERE Company = 1 AND RecNo = 1;"
            "DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo IN (10, 11);"
            "DELETE FROM Sal.Tbl_DefineCustomer WHERE Company = 1 AND RecNo = 1;"
            "DELETE FROM Tbl_Acc_DefineOther WHERE Company = 1 AND RecNo = 9901;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (75, 1, '7575', 'سریالی', 101, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState) VALUES"
            " (1, 7501, 7501, '1403/01/01', '1403/02/01', 1, 1002, 500, 3),"
            " (1, 7502, 7502, '1403/01/01', '1403/03/01', 1, 1101, 500, 3),"
            " (1, 7503, 7503, '1403/01/01', '1403/02/05', 1, 1002, 502, 3),"
            " (1, 7504, 7504, '1403/01/01', '1403/03/06', 1, 1101, 501, 1),"
            " (1, 7505, 7505, '1403/01/01', '1403/03/05', 1, 1002, 501, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear, SerialObject, RecNoAdvert,"
            " IndexAdvert) VALUES"
            " (1, 75001, 7501, 1, 75, 5, 0, 1002, 500, 3, '1403/02/01', '1403/01/01', 'A', NULL, NULL),"
            " (1, 75002, 7501, 2, 75, 3, 0, 1002, 500, 3, '1403/02/01', '1403/01/01', 'B', NULL, NULL),"
            " (1, 75003, 7502, 1, 75, 2, 0, 1101, 500, 3, '1403/03/01', '1403/01/01', 'A', 80001, 3001),"
            " (1, 75004, 7503, 1, 75, 4, 0, 1002, 502, 3, '1403/02/05', '1403/01/01', 'C', NULL, NULL),"
            " (1, 75005, 7504, 1, 75, 2, 0, 1101, 501, 1, '1403/03/06', '1403/01/01', NULL, 80008, 3001),"
            " (1, 75006, 7505, 1, 75, 2, 0, 1002, 501, 1, '1403/03/05', '1403/01/01', NULL, NULL, NULL);"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, RNCellar, IndexDocument,"
            " IndexKind, Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice)"
            " SELECT 1, d.DRecNo, d.DRecNo, 75, d.DRNCellar, d.DIndexDocument, 2, d.DDocumentDate,"
            " d.DDocumentDate, 1, d.PriValue, 0, (ARRAY[500, 330, 200, 400])[d.DRecNo - 75000], 1"
            " FROM Tbl_Clr_DetailDocument d WHERE d.Company = 1 AND d.RNObject = 75 AND d.DIndexState = 3;"
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther, Active)"
            " VALUES (1, 9901, '9901', 'مشتری نمونه', 1);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, RefFormal) VALUES (1, 1, '1', "
            "9901);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind)"
            " VALUES (1, 10, '10', 'پیش فاکتور', 3001), (1, 11, '11', 'فاکتور', 3002);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, RefFormRsv,"
            " ReserveStatus) VALUES (1, 1, '1', 'فروش', 10, 2);"
            // The reviewer views the process's documents.
            "DELETE FROM Sal.Tbl_ProcessAccess WHERE Company = 1 AND RefProcess = 1;"
            "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView)"
            " VALUES (1, 1, 1, 10, 3, 1);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate,"
            " IndexDocument, RefForm, RefProcess, RefCustomer, Reserve) VALUES"
            " (1, 8001, '1403/01/01', 1, '1403/03/01', 3001, 10, 1, 1, 1),"
            " (1, 8002, '1403/01/01', 2, '1403/03/02', 3002, 11, 1, 1, 1),"
            " (1, 8003, '1403/01/01', 3, '1403/03/03', 3001, 10, 1, 1, 0),"
            " (1, 8004, '1403/01/01', 4, '1403/03/04', 3001, 10, 1, 1, 1),"
            " (1, 8005, '1403/01/01', 5, '1403/03/05', 3001, 10, 1, 1, 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNCellar, PriQty,"
            " DIndexStatus, SerialObject) VALUES"
            " (1, 80001, 8001, 1, 75, 500, 5, 2, 'A'), (1, 80002, 8001, 2, 75, 502, 7, 2, NULL),"
            " (1, 80003, 8001, 3, 75, 501, 1, 1, NULL), (1, 80004, 8002, 1, 75, 500, 9, 2, NULL),"
            " (1, 80005, 8003, 1, 75, 500, 4, 2, NULL), (1, 80006, 8004, 1, 75, 500, 6, 3, NULL),"
            " (1, 80007, 8005, 1, 75, 501, 2.5, 2, 'B'), (1, 80008, 8005, 2, 75, 501, 1, 2, NULL);")));
    }

    // The contractor's invoice (kind 1169) and the documents based on it; see contractorCosts.
    void pContractorDocuments()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Clr_CardexObject WHERE Company = 1 AND RefDRecNo BETWEEN 60000 AND 60099;"
            "DELETE FROM Tbl_Clr_DetailPrice WHERE Company = 1 AND RefRecNo BETWEEN 60000 AND 60099;"
            "DELETE FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND DRecNo BETWEEN 60000 AND 60099;"
            "DELETE FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND RecNo BETWEEN 6000 AND 6099;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (60, 1, '4060', 'ساخته', 101, 1), (61, 1, '4061', 'بی مقدار', 101, 1),"
            " (62, 1, '1062', 'ماده', 101, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter)"
            " VALUES (1, 77, '77', 'مرکز ۷۷') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState, IndexBase, RNCostCenter) VALUES"
            " (1, 6001, 6001, '1403/01/01', '1403/05/01', 1, 1169, NULL, 2, 1000, 77),"
            " (1, 6002, 6002, '1403/01/01', '1403/05/02', 1, 1005, 500, 2, 1169, 77),"
            " (1, 6003, 6003, '1403/01/01', '1403/05/02', 2, 1005, 501, 5, 1169, 77),"
            " (1, 6004, 6004, '1403/01/01', '1403/05/03', 1, 1121, 501, 3, 1005, NULL),"
            " (1, 6005, 6005, '1403/01/01', '1403/05/04', 1, 1091, 501, 3, 1169, NULL),"
            " (1, 6006, 6006, '1403/01/01', '1403/05/02', 3, 1005, 502, 2, 1169, 77),"
            " (1, 6007, 6007, '1403/01/01', '1403/05/02', 4, 1005, 500, 2, 1169, 78),"
            " (1, 6008, 6008, '1403/01/01', '1403/01/01', 1, 1001, 501, 3, 1000, NULL);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, KindOfService, "
            "Value,"
            " PriValue, ForValue, DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear,"
            " RecNoAdvert, IndexAdvert) VALUES"
            " (1, 60011, 6008, 1, 62, 1, 10, 10, 0, 1001, 501, 3, '1403/01/01', '1403/01/01', NULL, NULL),"
            " (1, 60001, 6001, 1, NULL, 2, 1, 1, 0, 1169, NULL, 2, '1403/05/01', '1403/01/01', NULL, NULL),"
            " (1, 60010, 6001, 2, NULL, 2, 1, 1, 0, 1169, NULL, 2, '1403/05/01', '1403/01/01', NULL, NULL),"
            " (1, 60002, 6002, 1, 60, 1, 3, 3, 0, 1005, 500, 2, '1403/05/02', '1403/01/01', 60001, 1169),"
            " (1, 60004, 6002, 2, 61, 1, 0, 0, 0, 1005, 500, 2, '1403/05/02', '1403/01/01', 60001, 1169),"
            " (1, 60003, 6003, 1, 60, 1, 6, 6, 0, 1005, 501, 5, '1403/05/02', '1403/01/01', 60001, 1169),"
            " (1, 60005, 6004, 1, 62, 1, 2, 2, 0, 1121, 501, 3, '1403/05/03', '1403/01/01', 60002, 1005),"
            " (1, 60006, 6004, 2, 62, 1, 1, 1, 0, 1121, 501, 3, '1403/05/03', '1403/01/01', 60002, 1005),"
            " (1, 60007, 6005, 1, NULL, 2, 1, 1, 0, 1091, 501, 3, '1403/05/04', '1403/01/01', 60001, 1169),"
            " (1, 60008, 6006, 1, 60, 1, 1, 1, 0, 1005, 502, 2, '1403/05/02', '1403/01/01', 60010, 1169),"
            " (1, 60009, 6007, 1, 60, 1, 1, 1, 0, 1005, 500, 2, '1403/05/02', '1403/01/01', 60010, 1169);")));
        QVERIFY(fRunReshaping(QStringLiteral(
            "UPDATE Tbl_Clr_DetailDocument SET RNDCostCenter = 77 WHERE Company = 1 AND DRecNo IN (60002, "
            "60003,"
            " 60004, 60008);"
            "UPDATE Tbl_Clr_DetailDocument SET RNDCostCenter = 78 WHERE Company = 1 AND DRecNo = 60009;"
            "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot, SumTot, Date) VALUES"
            " (60001, 1, 60001, 2, 1000, 1000, '1403/05/01'), (60010, 1, 60010, 2, 500, 500, '1403/05/01'), "
            "(60007, 1, 60007, 2, 100, 100, '1403/05/04'),"
            " (60002, 1, 60002, 1, 10, 10, '1403/05/02');"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, RNCellar, IndexDocument,"
            " IndexKind, Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice) VALUES"
            " (1, 60005, 60005, 62, 501, 1121, 2, '1403/05/03', '1403/05/03', 1, 2, 0, 150, 1),"
            " (1, 60006, 60006, 62, 501, 1121, 2, '1403/05/03', '1403/05/03', 1, 1, 0, 50.5, 1);")));
    }

    // Item 20 (moving average) in warehouse 500: 3 in for 100, out 1 for 33.333 and 2 for 66.666 (0.001 left
    // on an empty stock), 3 in for 90, out 3 for 89.998 (0.003 left).
    void pRoundingCard()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Clr_CardexObject WHERE Company = 1 AND RNObject = 20;"
            "DELETE FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND RNObject = 20;"
            "DELETE FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND RecNo >= 2000;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (20, 1, '9020', 'میانگین', 101, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState)"
            " SELECT 1, 2000 + n, 2000 + n, '1403/01/01', format('1403/07/%s', lpad(n::text, 2, '0')), 1,"
            " (ARRAY[1002, 1101, 1101, 1002, 1101])[n], 500, 3 FROM generate_series(1, 5) n;"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear)"
            " SELECT 1, 9000 + n, 2000 + n, 1, 20, (ARRAY[3, 1, 2, 3, 3])[n], 0, (ARRAY[1002, 1101, 1101, "
            "1002, 1101])[n],"
            " 500, 3, format('1403/07/%s', lpad(n::text, 2, '0')), '1403/01/01' FROM generate_series(1, 5) n;"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, RNCellar, IndexDocument, "
            "IndexKind,"
            " Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice)"
            " SELECT 1, d.DRecNo, d.DRecNo, 20, 500, d.DIndexDocument, 2, d.DDocumentDate, d.DDocumentDate, "
            "1,"
            " d.PriValue, 0, (ARRAY[100, 33.333, 66.666, 90, 89.998])[d.DRecNo - 9000], 1"
            " FROM Tbl_Clr_DetailDocument d WHERE d.Company = 1 AND d.RNObject = 20;")));
    }
};

QTEST_GUILESS_MAIN(tst_ReportsServer)
#include "tst_reportsserver.moc"
