#include "SaleReviewTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "reports/Unit_Sal_ReportTools.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QTest>

using namespace UserRoles;

Q_DECLARE_METATYPE(SaleReviewPath)

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Manager = 6;  // every report right, every process and warehouse
constexpr int Clerk = 2;    // process 1 and warehouse 500 only
constexpr int Plain = 3;    // no amounts right
constexpr int Refused = 5;  // no review right
constexpr int Stranger = 4; // company 2
constexpr int Keeper = 7;   // every process, warehouse 500 only

// The review as "code:sold:amount:returned:amount returned:deductions:deductions returned:net:cost", a
// member a space apart, "-" for an empty figure.
QString fFiguresSql(const QString &review)
{
    QStringList parts;
    for (const char *column : {"PriQtySale", "AmountPriSale", "PriQtyReSale", "AmountPriReSale", "SubSale",
                               "SubReSale", "AmountPriNetSale", "Cost"})
        parts << QStringLiteral("coalesce(trim_scale(p.%1)::text, '-')").arg(QLatin1String(column));
    return QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', p.Code, %1), ' ' ORDER BY p.Seq), '')"
                          " FROM (%2) p")
        .arg(parts.join(QStringLiteral(", ")), review);
}

QString fReviewSql(int view, int sell, int tax, bool separate,
                   const QString &company = QStringLiteral("NULL"),
                   const QString &end = QStringLiteral("1403/06/31"))
{
    return QStringLiteral("SELECT * FROM Sal.SP_SalePerusal(?, %1, %2, '1403/01/01', '%7', %3, false, %4,"
                          " %5, %6)")
        .arg(fSaleReviewPathSql())
        .arg(view)
        .arg(sell)
        .arg(tax)
        .arg(separate ? QStringLiteral("true") : QStringLiteral("false"), company, end);
}

// The review's figures, or the server's refusal in angle brackets.
QString fFigures(const QString &level, const SaleReviewPath &path, int view = 2, int sell = 0, int tax = 0,
                 bool separate = false, const QString &company = QStringLiteral("NULL"))
{
    QString value;
    const QString refusal = fUserMessage(fFiguresSql(fReviewSql(view, sell, tax, separate, company)),
                                         QVariantList{level} + fSaleReviewPathValues(path), &value);
    return refusal.isEmpty() ? value : u'<' + refusal + u'>';
}

SaleReviewPath fPath(const QString &level, const QList<int> &keys, int kind = 0)
{
    SaleReviewPath path;
    for (int key : keys)
        path << SaleReviewChoice{level, key, kind};
    return path;
}
} // namespace

// The sales review and its turnover on the server: the figures of every level and view, the drill-down path
// as bound arrays, the totals against an independent grouping of the invoices, the turnover adding up to the
// review row, the activity cost counted once; and what a user's role may see: its company, the processes and
// warehouses it may view, amounts only with their right, the reports only with theirs.
class tst_SaleReview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRunAsSteps(SaleReviewTestData::Fixture));
        pAddUser(Manager, QStringLiteral("مدیر فروش"), Password, {3148, 3341, 3100, 3078, 3173});
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3148, 3341, 3100});
        pAddUser(Plain, QStringLiteral("انباردار"), Password, {3148, 3078, 3173});
        pAddUser(Refused, QStringLiteral("حسابدار"), Password, {3341, 3078, 3173});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {3148, 3341, 3078, 3173}, 2);
        pAddUser(Keeper, QStringLiteral("انبار الف"), Password, {3148, 3341, 3078, 3173});
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView)"
                " VALUES (1, 1, 1, 20, %1, 1);"
                "INSERT INTO Tbl_Clr_PermissionCellar (Company, RecNo, RNCellar, UserID, ViewDocument, "
                "InsertDocument,"
                " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active) VALUES"
                " (1, 1, 500, %1, 1, 0, 0, 0, 0, 0, 1, 1), (1, 2, 500, %2, 1, 0, 0, 0, 0, 0, 1, 1),"
                " (1, 3, 501, %2, 1, 0, 0, 0, 0, 0, 1, 1), (1, 4, 500, %3, 1, 0, 0, 0, 0, 0, 1, 1),"
                " (1, 5, 501, %3, 1, 0, 0, 0, 0, 0, 1, 1), (2, 6, 500, %4, 1, 0, 0, 0, 0, 0, 1, 1),"
                " (1, 7, 500, %5, 1, 0, 0, 0, 0, 0, 1, 1), (1, 8, 501, %5, 0, 1, 0, 0, 0, 0, 1, 0);")
                .arg(Clerk)
                .arg(Manager)
                .arg(Plain)
                .arg(Stranger)
                .arg(Keeper)));
    }

    void init() { QCOMPARE(fConnectAs(1, Manager, Password), QString()); }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void review_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<SaleReviewPath>("path");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("sell");
        QTest::addColumn<int>("tax");
        QTest::addColumn<bool>("separate");
        QTest::addColumn<QString>("figures");
        // Void documents, pro-formas and the rows after the period never count; the return counts apart.
        QTest::newRow("company") << "Company" << SaleReviewPath{} << 2 << 0 << 0 << false
                                 << "1:8:4600:1:1000:100:50:3550:-";
        // The simple view takes the deductions off the amounts and shows no factor figures.
        QTest::newRow("customers, simple") << "Customer" << SaleReviewPath{} << 1 << 0 << 0 << false
                                           << "100:3:2400:1:950:-:-:-:- 101:5:2100:-:-:-:-:-:-";
        QTest::newRow("goods and services") << "Object" << SaleReviewPath{} << 2 << 0 << 0 << false
                                            << "1001:3:3000:1:1000:100:50:1950:- 1002:3:600:-:-:-:-:600:- "
                                               "5001:2:1000:-:-:-:-:1000:-";
        // A customer without a group counts under the empty member.
        QTest::newRow("customer groups") << "GCustomer" << SaleReviewPath{} << 2 << 0 << 0 << false
                                         << ":5:2100:-:-:-:-:2100:- 01:3:2500:1:1000:100:50:1450:-";
        QTest::newRow("empty group's goods")
            << "Object" << fPath(QStringLiteral("GCustomer"), {0}) << 2 << 0 << 0 << false
            << "1001:1:1000:-:-:-:-:1000:- 1002:3:600:-:-:-:-:600:- 5001:1:500:-:-:-:-:500:-";
        QTest::newRow("one customer's goods")
            << "Object" << fPath(QStringLiteral("Customer"), {100}) << 2 << 0 << 0 << false
            << "1001:2:2000:1:1000:100:50:950:- 5001:1:500:-:-:-:-:500:-";
        QTest::newRow("two customers' goods")
            << "Object" << fPath(QStringLiteral("Customer"), {100, 101}) << 2 << 0 << 0 << false
            << "1001:3:3000:1:1000:100:50:1950:- 1002:3:600:-:-:-:-:600:- 5001:2:1000:-:-:-:-:1000:-";
        // Item 1 and service 1 share a key and are filtered apart.
        QTest::newRow("service 1, not item 1")
            << "Customer" << fPath(QStringLiteral("Object"), {1}, 2) << 2 << 0 << 0 << false
            << "100:1:500:-:-:-:-:500:- 101:1:500:-:-:-:-:500:-";
        QTest::newRow("item 1, not service 1")
            << "Customer" << fPath(QStringLiteral("Object"), {1}, 1) << 2 << 0 << 0 << false
            << "100:2:2000:1:1000:100:50:950:- 101:1:1000:-:-:-:-:1000:-";
        QTest::newRow("goods and services apart")
            << "Customer" << SaleReviewPath{} << 2 << 0 << 0 << true
            << "100:2:2000:1:1000:100:50:950:- 100:1:500:-:-:-:-:500:- 101:4:1600:-:-:-:-:1600:- "
               "101:1:500:-:-:-:-:500:-";
        // Every form counts at the forms' level.
        QTest::newRow("forms")
            << "Document" << SaleReviewPath{} << 2 << 0 << 0 << false
            << "20:8:4600:-:-:100:-:4500:- 21:-:-:1:1000:-:50:-950:- 22:6:5500:-:-:-:-:5500:-";
        // The activity's cost is the invoices': a pro-forma's service takes no share of it.
        QTest::newRow("profit and loss by forms")
            << "Document" << SaleReviewPath{} << 3 << 0 << 0 << false
            << "20:8:4600:-:-:100:-:4500:1500 21:-:-:1:1000:-:50:-950:- 22:6:5500:-:-:-:-:5500:-";
        // A row counted once per factor on it; the neutral factor only while no factor is chosen.
        QTest::newRow("factors") << "Belong" << SaleReviewPath{} << 2 << 0 << 0 << false
                                 << "101:1:-:1:-:100:50:-50:- 102:1:-:-:-:-:-:-:- 103:1:-:-:-:-:-:-:-";
        QTest::newRow("one factor's customers") << "Customer" << fPath(QStringLiteral("Belong"), {1}) << 2
                                                << 0 << 0 << false << "100:1:-:1:-:100:50:-50:-";
        // Services have no warehouse.
        QTest::newRow("warehouses") << "Cellar" << SaleReviewPath{} << 2 << 0 << 0 << false
                                    << "101:2:2000:1:1000:100:50:950:- 102:4:1600:-:-:-:-:1600:-";
        // The goods cost from the stock card; the activity's 300 shared once among its two service rows.
        QTest::newRow("profit and loss") << "Object" << SaleReviewPath{} << 3 << 0 << 0 << false
                                         << "1001:3:3000:1:1000:100:50:1950:1200 1002:3:600:-:-:-:-:600:- "
                                            "5001:2:1000:-:-:-:-:1000:300";
        QTest::newRow("profit and loss by customer") << "Customer" << SaleReviewPath{} << 3 << 0 << 0 << false
                                                     << "100:3:2500:1:1000:100:50:1450:1350 "
                                                        "101:5:2100:-:-:-:-:2100:150";
        QTest::newRow("taxed rows") << "Company" << SaleReviewPath{} << 2 << 0 << 1 << false
                                    << "1:2:2000:-:-:100:-:1900:-";
        QTest::newRow("rows with another factor")
            << "Company" << SaleReviewPath{} << 2 << 0 << 2 << false << "1:2:2000:1:1000:100:50:950:-";
        QTest::newRow("not issued") << "Company" << SaleReviewPath{} << 2 << 1 << 0 << false
                                    << "1:3:2500:1:1000:100:50:1450:-";
        QTest::newRow("process and warehouse")
            << "Customer" << (fPath(QStringLiteral("Process"), {2}) + fPath(QStringLiteral("Cellar"), {501}))
            << 2 << 0 << 0 << false << "101:4:1600:-:-:-:-:1600:-";
    }
    void review()
    {
        QFETCH(QString, level);
        QFETCH(SaleReviewPath, path);
        QFETCH(int, view);
        QFETCH(int, sell);
        QFETCH(int, tax);
        QFETCH(bool, separate);
        QFETCH(QString, figures);
        QCOMPARE(fFigures(level, path, view, sell, tax, separate), figures);
    }

    // Every level names its members and, where no row lacks a member, adds up to the company; a level whose
    // rows may lack one (warehouses and barcodes for services, factors) adds up to its own rows.
    void everyLevelAddsUp_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("names");
        const QString company = QStringLiteral("7:3550");
        QTest::newRow("Company") << "Company" << company << "یک";
        QTest::newRow("Center") << "Center" << company << "(خالی)";
        QTest::newRow("GCustomer") << "GCustomer" << company << "(خالی) عمده";
        QTest::newRow("Customer") << "Customer" << company << "علی احمدی رضا کریمی";
        QTest::newRow("Cellar") << "Cellar"
                                << "5:2550"
                                << "انبار الف انبار ب";
        QTest::newRow("Object") << "Object" << company << "پیچ مهره نصب";
        QTest::newRow("GObject") << "GObject" << company << "(خالی) (خالی)";
        QTest::newRow("BarCode") << "BarCode"
                                 << ":"
                                 << "";
        QTest::newRow("Belong") << "Belong"
                                << "2:-50"
                                << "تخفیف(كاهنده) مالیات(افزاينده) خنثی(خنثي)";
        QTest::newRow("Province") << "Province" << company << "(خالی)";
        QTest::newRow("State") << "State" << company << "(خالی)";
        QTest::newRow("Seller") << "Seller" << company << "(خالی)";
        QTest::newRow("Process") << "Process" << company << "فروش فروش ویژه";
        QTest::newRow("Document") << "Document"
                                  << "13:9050"
                                  << "فاکتور فروش برگشت از فروش پیش فاکتور";
        QTest::newRow("Treaty") << "Treaty" << company << "(خالی)";
        QTest::newRow("Project") << "Project" << company << "(خالی) نصب و راه اندازی";
    }
    void everyLevelAddsUp()
    {
        QFETCH(QString, level);
        QFETCH(QString, total);
        QFETCH(QString, names);
        QString value;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT concat(trim_scale(sum(p.PriQtyNetSale)), ':',"
                                        " trim_scale(sum(p.AmountPriNetSale)), '/', string_agg(p.Name, ' '"
                                        " ORDER BY p.Seq)) FROM (%1) p")
                             .arg(fReviewSql(2, 0, 0, false)),
                         QVariantList{level} + fSaleReviewPathValues({}), &value),
            QString());
        QCOMPARE(value, total + u'/' + names);
    }

    // With the currencies shown a customer's sales in two currencies are two rows, those in none a third.
    void currencies()
    {
        QString value;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(concat(p.Code, '/', coalesce(p.ValutaName, '-'), '/',"
                                    " trim_scale(p.TotalValuta), '/', trim_scale(p.AmountPriNetSale)), ' '"
                                    " ORDER BY p.Seq) FROM Sal.SP_SalePerusal('Customer', %1, 2,"
                                    " '1403/01/01', '1403/06/31', 0, true) p")
                         .arg(fSaleReviewPathSql()),
                     fSaleReviewPathValues({}), &value),
                 QString());
        QCOMPARE(value,
                 QStringLiteral("100/دلار/4/1900 100/یورو/3/500 100/-//-950 101/دلار/6/600 101/-//1500"));
    }

    // The review's net amounts and quantities equal a grouping of the invoice rows written here on its own,
    // over a period holding most of the company's documents (the factor rows read whole) and one holding a
    // few (the factor rows of the period's documents only).
    void totalsEqualAGroupingOfTheInvoices_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("end");
        QTest::newRow("customers") << "Customer"
                                   << "h.RefCustomer"
                                   << "1403/06/31";
        QTest::newRow("processes") << "Process"
                                   << "h.RefProcess"
                                   << "1403/06/31";
        QTest::newRow("goods") << "Object"
                               << "d.RNObject * 10 + d.KindOfService"
                               << "1403/06/31";
        QTest::newRow("warehouses") << "Cellar"
                                    << "d.RNCellar"
                                    << "1403/06/31";
        QTest::newRow("customers, three months") << "Customer"
                                                 << "h.RefCustomer"
                                                 << "1403/03/01";
        QTest::newRow("goods, three months") << "Object"
                                             << "d.RNObject * 10 + d.KindOfService"
                                             << "1403/03/01";
    }
    void totalsEqualAGroupingOfTheInvoices()
    {
        QFETCH(QString, level);
        QFETCH(QString, key);
        QFETCH(QString, end);
        const QString kind = level == QLatin1String("Object")
                                 ? QStringLiteral("p.RecNo * 10 + p.KindOfService")
                                 : QStringLiteral("p.RecNo");
        QString review;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(concat(%1, ':', trim_scale(p.PriQtyNetSale), ':',"
                                        " trim_scale(p.AmountPriNetSale)), ' ' ORDER BY %1) FROM (%2) p")
                             .arg(kind, fReviewSql(2, 0, 0, false, QStringLiteral("NULL"), end)),
                         QVariantList{level} + fSaleReviewPathValues({}), &review),
            QString());
        const QString grouping = fValue(
            QStringLiteral(
                "SELECT string_agg(concat(k, ':', trim_scale(nullif(q, 0)), ':', trim_scale(nullif(a, 0))), "
                "' '"
                " ORDER BY k) FROM (SELECT %1 AS k, sum(s * d.PriQty) AS q,"
                " sum(s * (round(d.Qty * d.Rate, 0) - coalesce((SELECT sum(b.AmountBelong) FROM"
                " Sal.Tbl_DetailBelong b WHERE b.Company = d.Company AND b.RefDRecNo = d.DRecNo AND "
                "b.IndexType = 2),"
                " 0))) AS a FROM Sal.Tbl_HeadDocument h JOIN Sal.Tbl_DetailDocument d ON d.Company = "
                "h.Company"
                " AND d.RefRecNo = h.RecNo JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = "
                "h.RefForm,"
                " LATERAL (SELECT CASE WHEN f.IndexSpecial = 3 THEN -1 ELSE 1 END AS s) x"
                " WHERE h.Company = 1 AND h.IndexStatus <> 3 AND f.IndexSpecial IN (2, 3)"
                " AND h.DocumentDate BETWEEN '1403/01/01' AND '%2' AND %1 IS NOT NULL GROUP BY 1) g")
                .arg(key, end));
        QCOMPARE(review, grouping);
    }

    // The turnover behind a review row adds up to it, line by line, by goods group and by document, and its
    // running total ends at it.
    void turnoverAddsUpToTheReview_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("kind");
        QTest::newRow("company") << "Company" << 1 << 0;
        QTest::newRow("customer with a return") << "Customer" << 100 << 0;
        // Its rows are of a sale method and of none.
        QTest::newRow("customer without a group") << "Customer" << 101 << 0;
        QTest::newRow("service") << "Object" << 1 << 2;
        QTest::newRow("warehouse") << "Cellar" << 501 << 0;
    }
    void turnoverAddsUpToTheReview()
    {
        QFETCH(QString, level);
        QFETCH(int, key);
        QFETCH(int, kind);
        QString row;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT concat(trim_scale(p.PriQtyNetSale), ':',"
                                             " trim_scale(p.AmountPriNetSale)) FROM (%1) p WHERE p.RecNo = ?"
                                             " AND (? = 0 OR p.KindOfService = ?)")
                                  .arg(fReviewSql(2, 0, 0, false)),
                              QVariantList{level} + fSaleReviewPathValues({}) + QVariantList{key, kind, kind},
                              &row),
                 QString());
        QVERIFY(!row.isEmpty());
        for (int groupBy : {0, 1, 2}) {
            QString lines;
            QCOMPARE(
                fUserMessage(QStringLiteral("SELECT concat(trim_scale(sum(c.PriQtySale * c.Value)), ':',"
                                            " trim_scale(sum(c.NetSale * c.Value)), '/',"
                                            " trim_scale((array_agg(c.BalNetSale ORDER BY c.Seq DESC))[1]))"
                                            " FROM Sal.SP_SaleCircuit(%1, '1403/01/01', '1403/06/31', %2) c")
                                 .arg(fSaleReviewPathSql())
                                 .arg(groupBy),
                             fSaleReviewPathValues({SaleReviewChoice{level, key, kind}}), &lines),
                QString());
            QCOMPARE(lines, row + u'/' + row.section(u':', 1));
        }
    }

    // A return's lines count negatively; grouped by document it counts once with its sign.
    void turnoverLines()
    {
        QString lines;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(concat(c.DocumentNo, '/', c.CodeObject, '/',"
                                    " trim_scale(c.NetSale), '/', c.Value, '/', coalesce(c.SaleMethod, '-'),"
                                    " '/', trim_scale(c.BalNetSale)), ' ' ORDER BY c.Seq)"
                                    " FROM Sal.SP_SaleCircuit(%1, '1403/01/01', '1403/06/31', ?) c")
                         .arg(fSaleReviewPathSql()),
                     fSaleReviewPathValues(fPath(QStringLiteral("Customer"), {100})) + QVariantList{2},
                     &lines),
                 QString());
        QCOMPARE(lines, QStringLiteral("1//2400/1/-/2400 1//950/-1/-/1450"));
    }

    // What each user's role sees of the company's sales, by direct SQL on the review and the turnover.
    void whatAUserSees_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("documents");
        QTest::newRow("every process and warehouse") << 1 << Manager << "NULL"
                                                     << "1:8:4600:1:1000:100:50:3550:-"
                                                     << "1 1 2 2 2 1";
        // Process 2 and warehouse 501 are not the clerk's: document 2's goods and its service go.
        QTest::newRow("one process, one warehouse") << 1 << Clerk << "NULL"
                                                    << "1:3:2500:1:1000:100:50:1450:-"
                                                    << "1 1 1";
        // The company asked for is the session's, whatever the argument says.
        QTest::newRow("another company asked") << 1 << Clerk << "2"
                                               << "1:3:2500:1:1000:100:50:1450:-"
                                               << "1 1 1";
        // Warehouse 501's goods rows go; the services of its document stay, as they have no warehouse. A
        // permission row out of force, or one without the view right, gives nothing.
        QTest::newRow("one warehouse") << 1 << Keeper << "NULL"
                                       << "1:4:3000:1:1000:100:50:1950:-"
                                       << "1 1 2 1";
        QTest::newRow("no amounts") << 1 << Plain << "NULL"
                                    << "1:8:-:1:-:-:-:-:-"
                                    << "1 1 2 2 2 1";
        QTest::newRow("the other company") << 2 << Stranger << "1"
                                           << "2:7:539:-:-:-:-:539:-"
                                           << "1";
    }
    void whatAUserSees()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, asked);
        QFETCH(QString, figures);
        QFETCH(QString, documents);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        QCOMPARE(fFigures(QStringLiteral("Company"), {}, 2, 0, 0, false, asked), figures);
        QString lines;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(c.DocumentNo::text, ' ' ORDER BY c.Seq) FROM"
                                        " Sal.SP_SaleCircuit(%1, '1403/01/01', '1403/06/31', 0, 0, 0, false,"
                                        " false, %2) c")
                             .arg(fSaleReviewPathSql(), asked),
                         fSaleReviewPathValues({}), &lines),
            QString());
        QCOMPARE(lines, documents);
        // Without the amounts right no line carries a rate or an amount.
        if (user == Plain) {
            QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.SP_SaleCircuit(%1, '1403/01/01',"
                                                 " '1403/06/31') c WHERE coalesce(c.Rate, c.Gross, c.NetSale,"
                                                 " c.SubSale, c.BalGross) IS NOT NULL")
                                      .arg(fSaleReviewPathSql()),
                                  fSaleReviewPathValues({}), &lines),
                     QString());
            QCOMPARE(lines, QStringLiteral("0"));
        }
    }

    // A temporary table the user made under a name the reports read stays the user's own: the warehouses
    // come from the installation's table.
    void plantedTablesAreNotRead()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        // Statements the server does not prepare go as they are.
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY2(q.exec(QStringLiteral(
                     "CREATE TEMP TABLE Tbl_Clr_PermissionCellar (LIKE dbo.Tbl_Clr_PermissionCellar)")),
                 qPrintable(q.lastError().text()));
        QVERIFY2(q.exec(QStringLiteral(
                            "INSERT INTO pg_temp.Tbl_Clr_PermissionCellar (Company, RecNo, RNCellar, UserID,"
                            " ViewDocument, InsertDocument, ConfValue, NotConfValue, Pricing, Del_Pricing,"
                            " Show_Pricing, Active) VALUES (1, 99, 501, %1, 1, 0, 0, 0, 0, 0, 1, 1)")
                            .arg(Clerk)),
                 qPrintable(q.lastError().text()));
        QVERIFY2(q.exec(QStringLiteral("SET search_path = pg_temp, dbo, public")),
                 qPrintable(q.lastError().text()));
        QCOMPARE(fFigures(QStringLiteral("Company"), {}), QStringLiteral("1:3:2500:1:1000:100:50:1450:-"));
    }

    // Refusals: the rights of the report and its cost, and arguments no window sends; no level, path level
    // or option reaches the statement unless it is a known one.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("level");
        QTest::addColumn<SaleReviewPath>("path");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("message");
        QTest::newRow("no review right")
            << Refused << "Company" << SaleReviewPath{} << 2 << "دسترسی به این گزارش وجود ندارد";
        QTest::newRow("no profit and loss right")
            << Plain << "Company" << SaleReviewPath{} << 3 << "دسترسی به گزارش سود و زیان وجود ندارد";
        QTest::newRow("unknown level")
            << Manager << "Customer) x; --" << SaleReviewPath{} << 2 << "سطح Customer) x; -- شناخته نیست";
        QTest::newRow("unknown path level")
            << Manager << "Customer" << fPath(QStringLiteral("m.Company"), {1}) << 2
            << "سطح m.Company شناخته نیست";
        QTest::newRow("unknown view")
            << Manager << "Customer" << SaleReviewPath{} << 4 << "گزینه های گزارش نامعتبر است";
    }
    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QString, level);
        QFETCH(SaleReviewPath, path);
        QFETCH(int, view);
        QFETCH(QString, message);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        QCOMPARE(fFigures(level, path, view), u'<' + message + u'>');
    }

    void turnoverRefusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no review right") << Refused << "'{}', '{}', '{}', '1403/01/01', '1403/06/31'"
                                         << "دسترسی به این گزارش وجود ندارد";
        QTest::newRow("cost without its right")
            << Plain << "'{}', '{}', '{}', '1403/01/01', '1403/06/31', 0, 0, 0, true"
            << "دسترسی به گزارش سود و زیان وجود ندارد";
        QTest::newRow("path arrays apart")
            << Manager << "'{Customer}', '{}', '{}', '1403/01/01', '1403/06/31'"
            << "گزینه های گزارش نامعتبر است";
        QTest::newRow("reversed period") << Manager << "'{}', '{}', '{}', '1403/06/31', '1403/01/01'"
                                         << "تاریخ شروع از تاریخ پایان بزرگتر است";
        QTest::newRow("no date") << Manager << "'{}', '{}', '{}', '1403/13/01', '1403/06/31'"
                                 << "تاریخ نامعتبر است";
    }
    void turnoverRefusals()
    {
        QFETCH(int, user);
        QFETCH(QString, arguments);
        QFETCH(QString, message);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.SP_SaleCircuit(%1)").arg(arguments)),
                 message);
    }

    // The province and city levels name the places of the customers' main addresses by the places' own
    // keys, not by the keys of the places above them; a customer without an address counts under the empty
    // member.
    void placesNamed_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("names");
        QTest::newRow("provinces") << "Province" << "/(خالی):2100 07/فارس:1450";
        QTest::newRow("cities") << "State" << "/(خالی):2100 0701/شیراز:1450";
    }
    void placesNamed()
    {
        QFETCH(QString, level);
        QFETCH(QString, names);
        // Customer 100 lives in Shiraz of Fars.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES"
            " (1, 0, 990051, '07', 'فارس'), (1, 990051, 990052, '0701', 'شیراز');"
            "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, RefProvince, RefCity, Original)"
            " VALUES (1, 990001, 100, 990051, 990052, 1)")));
        const auto drop = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_InfoCustomer WHERE Company = 1 AND RecNo = 990001;"
                                        "DELETE FROM Tbl_Main_Geography WHERE Company = 1"
                                        " AND Parent IN (990051, 990052)")));
        });
        QString value;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(concat(p.Code, '/', p.Name, ':',"
                                             " trim_scale(p.AmountPriNetSale)), ' ' ORDER BY p.Seq) FROM (%1) p")
                                  .arg(fReviewSql(2, 0, 0, false)),
                              QVariantList{level} + fSaleReviewPathValues({}), &value),
                 QString());
        QCOMPARE(value, names);
    }
};

QTEST_MAIN(tst_SaleReview)
#include "tst_salereview.moc"
