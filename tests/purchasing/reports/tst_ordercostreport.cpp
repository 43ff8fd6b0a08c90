#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Buyer = 3;    // every right of the invoice, pricing too
constexpr int Clerk = 4;    // the invoice's rights but pricing
constexpr int Stranger = 6; // every right of the invoice, in company 2
constexpr int Second = 7;   // a second buyer
constexpr int Keeper = 8;   // views and prices receipts, nothing of invoices

// The three rows of an invoice: item, quantity, invoice amount.
struct Line
{
    int Item;
    qint64 Qty;
    qint64 Amount;
};
const QList<Line> Lines{{1, 2, 1000}, {3, 1, 500}, {5, 3, 1500}};

QVariant fNull()
{
    return QVariant(QMetaType(QMetaType::QString));
}

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

int fState(int recNo)
{
    return fValue(QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {recNo})
        .toInt();
}

// The report's lines as order:document:amount:other:total, and its sums of amount and other costs.
const QString Report = QStringLiteral(
    "SELECT coalesce(string_agg(concat_ws(':', OrderDocumentNo, DocumentNo, trim_scale(TotFactor), "
    "trim_scale(Other), trim_scale(SumTot)), ',' ORDER BY DocumentNo), '') || '|' || "
    "coalesce(trim_scale(sum(TotFactor)), 0) || '|' || coalesce(trim_scale(sum(Other)), 0) "
    "FROM dbo.SP_Buy_ReportCostCarryOrderBuy(?, ?)");
} // namespace

// The order-cost report read as the user: the session's company, the prices the user may see, and its
// other costs adding up to the order costs the spreads stored.
class tst_OrderCostReport : public QObject
{
    Q_OBJECT

    int vFirst = 0, vSecond = 0;

    // A confirmed invoice of the three lines, each priced at its amount. Returns its RecNo.
    int fPriced(const QString &date)
    {
        pAs(Buyer);
        QList<QVariantMap> lines;
        for (const Line &l : Lines)
            lines << QVariantMap{{QStringLiteral("RNObject"), l.Item},
                                 {QStringLiteral("RNScruple"), 101},
                                 {QStringLiteral("Value"), QString::number(l.Qty)},
                                 {QStringLiteral("DRecNo"), 0}};
        QVariantMap header{{QStringLiteral("RecNo"), 0},           {QStringLiteral("FiscalYear"), Year},
                           {QStringLiteral("DocumentDate"), date}, {QStringLiteral("RNCellar"), 500},
                           {QStringLiteral("RNFormal"), 7},        {QStringLiteral("IndexBase"), 1000},
                           {QStringLiteral("IndexState"), 1}};
        const int recNo = BuyDailyDocumentsData::fSave(header, lines).RecNo;
        BuyDailyDocumentsData::fConfirm(recNo, 1);
        for (int r = 0; r < Lines.size(); ++r) {
            const int row =
                fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? "
                                      "AND Row = ?"),
                       {recNo, r + 1})
                    .toInt();
            const QString loaded = fValue(
                QStringLiteral("SELECT format('\"recno\": %s, \"stamp\": %s', coalesce(max(p.RecNo), 0), "
                               "coalesce(to_jsonb(dbo.Fun_Buy_InvoicePriceStamp(1, ?))::text, '\"\"')) "
                               "FROM Tbl_Clr_DetailPrice p WHERE p.RefRecNo = ? AND p.IndexKind = 2"),
                {row, row});
            [&] {
                QCOMPARE(fUserMessage(
                             QStringLiteral("SELECT SumTot FROM dbo.SP_Buy_SaveInvoicePrice(?, ?, ?::jsonb)"),
                             {row, fState(recNo),
                              QStringLiteral(R"({%1, "totfactor": %2})").arg(loaded).arg(Lines[r].Amount)}),
                         QString());
            }();
        }
        return recNo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal, StylePrice)"
            " VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0, 1), (3, 1, '1003', 'میز', 101, NULL, 0, 0, 1),"
            " (5, 1, '1005', 'صندلی', 101, NULL, 0, 0, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'فروشنده');"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2' WHERE IndexKind = 1169;"
            // Two service purchases whose costs an invoice may carry: freight of 1000 and of 201.
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName)"
            " VALUES (1, 900, '900', 'حمل سفارش');"
            "INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate,"
            " RNFormal, IndexState, IssuantID) VALUES (700, 1, '1403/01/01', 1013, 1, '1403/02/01', 7, 2, 3),"
            " (710, 1, '1403/01/01', 1013, 2, '1403/02/01', 7, 2, 3);"
            "INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, Value)"
            " VALUES (701, 700, 1, 1, 900, 1), (711, 710, 1, 1, 900, 1);"
            "INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, TotFactor, SumTot, Tot)"
            " VALUES (702, 1, 701, 2, 1000, 1000, 1000), (712, 1, 711, 2, 201, 201, 201)")));
        const QList<int> all{2146, 2147, 2148, 2149, 2150, 1268};
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password, all);
        pAddUser(Second, QStringLiteral("کارپرداز دوم"), Password, all + QList<int>{1063});
        pAddUser(Clerk, QStringLiteral("منشی خرید"), Password, {2146, 2147, 2148, 1268});
        pAddUser(Stranger, QStringLiteral("کارپرداز دیگر"), Password, all, 2);
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, {1059, 1063});
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
            "ViewDocument, InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active)"
            " SELECT row_number() OVER (), 1, 500, u, 1, 1, 1, 1, 1, 1 FROM unnest(ARRAY[3, 4, 7, 8]) u;"
            "INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView, AccessEdit, "
            "AccessDelete) VALUES (1, 4, 3, 2500, 1, 1, 1), (1, 7, 3, 2500, 1, 1, 1), (1, 8, 3, 2500, 1, 1, "
            "1)")));

        // Two invoices taken from one order of six rows, the freight of 1000 bought for the order spread
        // over both by quantity, and a third invoice of no order.
        vFirst = fPriced(QStringLiteral("1403/02/01"));
        vSecond = fPriced(QStringLiteral("1403/03/01"));
        fPriced(QStringLiteral("1403/02/15"));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_HeadOrderBuy (Company, RecNo, IndexDocument, "
                                    "DocumentNo, DocumentDate, FiscalYear)"
                                    " VALUES (1, 600, 1166, 41, '1403/01/15', '1403/01/01');"
                                    "INSERT INTO Clr.Tbl_DetailOrderBuy (DRecNo, Company, RefRecNo, "
                                    "DIndexDocument, Row, RNObject, PriQty)"
                                    " SELECT 600 + d.Row + CASE WHEN d.RefRecNo = %1 THEN 0 ELSE 3 END, 1, "
                                    "600, 1166, d.Row, d.RNObject,"
                                    " d.PriValue FROM Tbl_Clr_DetailDocument d WHERE d.RefRecNo IN (%1, %2);"
                                    "INSERT INTO Tbl_Buy_DocumentsOrderBuy (Company, RefRecNo, "
                                    "IndexDocument, AdvertRecNo, AdvertIndex)"
                                    " VALUES (1, 700, 1013, 600, 1166)")
                         .arg(vFirst)
                         .arg(vSecond)));
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument d SET IndexAdvert = 1166, RecNoAdvert = "
                           "600 + d.Row + CASE WHEN d.RefRecNo = %1 THEN 0 ELSE 3 END WHERE "
                           "d.RefRecNo IN (%1, %2); UPDATE Tbl_Clr_HeadDocument SET IndexBase = "
                           "1166 WHERE RecNo IN (%1, %2)")
                .arg(vFirst)
                .arg(vSecond)));
        pAs(Buyer);
        const QString cost = QStringLiteral(R"([{"advertrecno": 701, "advertindex": 1013}])");
        for (int recNo : {vFirst, vSecond})
            QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_SpreadInvoice(?, ?, ?, ?, ?, ?::jsonb)"),
                                  {recNo, fState(recNo), 2, 1, fNull(), cost}),
                     QString());
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // The buyer's report adds up to an independent sum of the invoices' actual prices behind the order and
    // of the order costs the spreads stored; a period takes only its documents; a clerk without the
    // invoices' pricing right sees no amounts, a user of another company nothing.
    void lines_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("expected");
        QTest::newRow("buyer") << Buyer << 1 << "1403/01/01"
                               << "1403/12/29"
                               << "";
        QTest::newRow("second buyer") << Second << 1 << "1403/01/01"
                                      << "1403/12/29"
                                      << "";
        QTest::newRow("period") << Buyer << 1 << "1403/02/20"
                                << "1403/03/01"
                                << "one";
        QTest::newRow("clerk") << Clerk << 1 << "1403/01/01"
                               << "1403/12/29"
                               << "|0|0";
        QTest::newRow("other company") << Stranger << 2 << "1403/01/01"
                                       << "1403/12/29"
                                       << "|0|0";
    }
    void lines()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, expected);
        // Worked out as the installation: the actual prices of the order's rows and the order-cost shares
        // stored for the documents of the period (over the year, the whole freight bought for the order).
        pRestoreInstallation();
        const QString period = QStringLiteral("h.DocumentDate BETWEEN ? AND ?");
        const QString amounts = fValue(
            QStringLiteral("SELECT coalesce(trim_scale(sum(p.TotFactor)), 0) FROM Tbl_Clr_HeadDocument h "
                           "JOIN Tbl_Clr_DetailDocument d ON d.RefRecNo = h.RecNo AND d.IndexAdvert = 1166 "
                           "JOIN Tbl_Clr_DetailPrice p ON p.RefRecNo = d.DRecNo AND p.IndexKind = 2 "
                           "WHERE h.Company = 1 AND ") +
                period,
            {start, end});
        const QString costs = fValue(
            QStringLiteral("SELECT coalesce(trim_scale(sum(s.Share)), 0) FROM Tbl_Buy_CostCarryOrderShare s "
                           "JOIN Tbl_Clr_HeadDocument h ON h.RecNo = s.RefRecNo WHERE ") +
                period,
            {start, end});
        if (expected.isEmpty()) {
            QCOMPARE(amounts, QStringLiteral("6000"));
            QCOMPARE(costs, QStringLiteral("1000"));
        }
        const QString sums = QStringLiteral("|%1|%2").arg(amounts, costs);
        pAs(user, company);
        QString report;
        QCOMPARE(fUserMessage(Report, {start, end}, &report), QString());
        if (expected == QLatin1String("one")) {
            QCOMPARE(report, QStringLiteral("41:2:3000:500:3500") + sums);
            QCOMPARE(sums, QStringLiteral("|3000|500"));
        } else if (expected.isEmpty()) {
            QCOMPARE(report, QStringLiteral("41:1:3000:500:3500,41:2:3000:500:3500") + sums);
        } else {
            QCOMPARE(report, expected);
        }
    }

    // The circulation of the order lists each priced row with its item (the first invoice's 500 of the
    // freight by its quantities 2, 1, 3), whatever the period, and adds up
    // to the report's lines of the order; as little as the report for a user who may see less.
    void circuit_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("rows");
        QTest::newRow("buyer") << Buyer << 1 << "1001:1000:167,1003:500:83,1005:1500:250";
        QTest::newRow("clerk") << Clerk << 1 << "";
        QTest::newRow("other company") << Stranger << 2 << "";
    }
    void circuit()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, rows);
        pAs(user, company);
        QString circuit, report, first;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT coalesce(trim_scale(sum(TotFactor)), 0) || '|' || "
                                             "coalesce(trim_scale(sum(Other)), 0) || '|' || "
                                             "coalesce(trim_scale(sum(SumTot)), 0) "
                                             "FROM dbo.Fun_Buy_OrderCostCircuit('{600}')"),
                              {}, &circuit),
                 QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT coalesce(trim_scale(sum(TotFactor)), 0) || '|' || "
                                        "coalesce(trim_scale(sum(Other)), 0) || '|' || "
                                        "coalesce(trim_scale(sum(SumTot)), 0) "
                                        "FROM dbo.SP_Buy_ReportCostCarryOrderBuy('1403/01/01', '1403/12/29') "
                                        "WHERE OdreRecNo = 600"),
                         {}, &report),
            QString());
        QCOMPARE(circuit, report);
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', CodeObject, "
                                    "trim_scale(TotFactor), trim_scale(Other)), ',' ORDER BY DRecNo), '') "
                                    "FROM dbo.Fun_Buy_OrderCostCircuit('{600}') WHERE RecNo = ?"),
                     {vFirst}, &first),
                 QString());
        QCOMPARE(first, rows);
    }

    // The freight behind the rows: each row's part of the whole 1000 by its quantity over both invoices'
    // twelve units, the parts of all six rows making the freight; nothing for a user of another company.
    void services()
    {
        pAs(Buyer);
        QString parts;
        const QString sql =
            QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', CodeObject, ServiceName, "
                           "round(CostCarry, 2)), ',' ORDER BY "
                           "DRecNo), '') || '|' || coalesce(trim_scale(round(sum(CostCarry), 6)), 0) FROM "
                           "dbo.Fun_Buy_OrderCostServices((SELECT array_agg(DRecNo) FROM "
                           "Tbl_Clr_DetailDocument WHERE RefRecNo "
                           "IN (?, ?)))");
        QCOMPARE(fUserMessage(sql, {vFirst, vSecond}, &parts), QString());
        QCOMPARE(parts,
                 QStringLiteral("1001:حمل سفارش:166.67,1003:حمل سفارش:83.33,1005:حمل سفارش:250.00,"
                                "1001:حمل سفارش:166.67,1003:حمل سفارش:83.33,1005:حمل سفارش:250.00|1000"));
        pAs(Stranger, 2);
        QCOMPARE(fUserMessage(sql, {vFirst, vSecond}, &parts), QString());
        QCOMPARE(parts, QStringLiteral("|0"));
    }
};

QTEST_GUILESS_MAIN(tst_OrderCostReport)
#include "tst_ordercostreport.moc"
