#include "ReadRows.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "WarehouseAccessFixture.h"
#include "data/Session.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace UserRoles;
using WarehouseAccessFixture::Fixture;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
// Company 1 has warehouses A (500) and B (501) with stock, priced rows and movements in both; company 2
// holds the same rows of A alone. A keeper of A must read in company 1 exactly what the same keeper reads in
// company 2, where nothing of B exists.
constexpr int Keeper = 3;  // every right for A; B's row holds every right but is not in force
constexpr int Both = 4;    // every right for A and B
constexpr int NoPrice = 5; // documents of A and B, no price view nor pricing
constexpr int Mirror = 3;  // company 2: the keeper's rights
constexpr int Other = 501;

// The rows of a statement run on the main connection, as text; the company and the keys that a run or a
// session numbers afresh are left out, so that the two companies' answers compare.
QString fRows(const QString &sql)
{
    static const QRegularExpression skipped(QStringLiteral("^(company|autonumber)$"));
    return ReadRows::fRows(sql, skipped);
}

// The amounts in an answer that are not zero, as "column=value".
QStringList fAmounts(const QString &sql)
{
    static const QRegularExpression amount(QStringLiteral(
        "^(.*(price|tot|rate|_r)|.*amount|total.*|tax|toll|discount|costother|costcarry|sum.*)$"));
    return ReadRows::fAmounts(sql, amount);
}

void pAs(int user, int company = 1)
{
    Session.CompanyCode = company;
    QCOMPARE(fConnectAs(company, user, Password), QString());
}

// The relations a user's role may read that name a warehouse in a column of their own.
const QString CellarColumns = QStringLiteral(
    "SELECT format('%I.%I', n.nspname, c.relname), a.attname FROM pg_class c"
    " JOIN pg_namespace n ON n.oid = c.relnamespace"
    " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
    " WHERE c.relkind IN ('r', 'v', 'm', 'p') AND n.nspname NOT IN ('pg_catalog', 'information_schema')"
    "   AND has_table_privilege('tarvanel_user', c.oid, 'SELECT')"
    "   AND a.attname ~ '^(d?rn|ref|rnf)cellar$|^definecellarid$' ORDER BY 1, 2");

// Relations with a warehouse column that the warehouse rights do not restrict, and why.
const QMap<QString, QString> Unrestricted{
    // The warehouses' own master data and rights: the pickers and the rights dialog list them.
    {QStringLiteral("dbo.tbl_clr_cellarkind"), QStringLiteral("master data")},
    {QStringLiteral("dbo.tbl_clr_physicalplace"), QStringLiteral("master data")},
    {QStringLiteral("dbo.tbl_clr_permissioncellar"), QStringLiteral("the rights themselves")},
    // Budget's warehouses are detail accounts of its own, holding no stock; the rights on them.
    {QStringLiteral("dbo.tbl_bud_permissioncellar"), QStringLiteral("budget warehouses' rights, no stock")},
    {QStringLiteral("dbo.tbl_bud_detaildocumentaccounting"),
     QStringLiteral("budget vouchers' budget warehouses")},
    {QStringLiteral("dbo.tbl_bud_tempexportation"), QStringLiteral("budget vouchers' budget warehouses")},
    {QStringLiteral("dbo.tbl_clr_selectcellar"), QStringLiteral("a count period's warehouses, no figures")},
    {QStringLiteral("sal.tbl_cellarofsalecenter"), QStringLiteral("a sale centre's warehouses, no figures")},
    {QStringLiteral("sal.tbl_store_defaultinfo"), QStringLiteral("the shop's warehouses, no figures")},
    {QStringLiteral("sal.tbl_detailstepwise"),
     QStringLiteral("the warehouse of a factor tier's gift, no figures")},
    // The store a fixed asset was received from: asset documents are read under the fixed-asset rights.
    {QStringLiteral("dbo.tbl_ass_headasset"), QStringLiteral("asset acquisitions")},
    {QStringLiteral("dbo.view_ass_tableasset"), QStringLiteral("asset register")},
    // The fixed-asset store an asset was moved to: an asset exit, no stock or figures of the store.
    {QStringLiteral("dbo.tbl_ass_headexport"), QStringLiteral("asset exits")},
    // The ledger names a warehouse as a detail account: read under the accounting rights.
    {QStringLiteral("acc.view_alldocument"), QStringLiteral("ledger")},
    {QStringLiteral("dbo.tbl_acc_detaildocumentaccounting"), QStringLiteral("ledger")},
    {QStringLiteral("dbo.tbl_acc_closeaccount"), QStringLiteral("ledger")},
    {QStringLiteral("dbo.tbl_acc_defineformalassumption"), QStringLiteral("ledger set-up")},
    {QStringLiteral("dbo.tbl_acc_groupformal"), QStringLiteral("ledger set-up")},
    {QStringLiteral("dbo.tbl_arm_detaildocumentaccounting"), QStringLiteral("group ledger")},
    {QStringLiteral("dbo.tbl_arm_closeaccount"), QStringLiteral("group ledger")},
    {QStringLiteral("dbo.tbl_arm_accountingdocumentissuetemp"), QStringLiteral("own rows")},
    {QStringLiteral("dbo.tbl_exr_detailaccounting"), QStringLiteral("treasury's voucher lines")},
    // Each user's own scratch rows.
    {QStringLiteral("dbo.tbl_acc_accountingdocumentissuetemp"), QStringLiteral("own rows")},
    {QStringLiteral("dbo.tbl_exr_tempdetailaccounting"), QStringLiteral("own rows")},
    {QStringLiteral("dbo.tbl_ass_tempaccounting"), QStringLiteral("own rows")},
    {QStringLiteral("dbo.tbl_clr_tempaccounting"), QStringLiteral("own rows")},
    {QStringLiteral("dbo.tbl_clr_tempexportation"), QStringLiteral("own rows")},
    {QStringLiteral("clr.tbl_detailtempspecial"), QStringLiteral("own rows")},
    {QStringLiteral("sal.tbl_tempexportation"), QStringLiteral("own rows")},
    // Sale documents name the warehouse they deliver from (header, lines, the gifts of their quantity
    // factors): read under the sale processes' rights.
    {QStringLiteral("sal.tbl_headdocument"), QStringLiteral("sale documents")},
    {QStringLiteral("sal.tbl_detaildocument"), QStringLiteral("sale lines")},
    {QStringLiteral("sal.tbl_detailqtybelong"), QStringLiteral("sale lines' gifts")},
    {QStringLiteral("sal.view_alldocument"), QStringLiteral("sale lines")},
    // The older shop's sales and baskets name the warehouse a row is sold from: read as the shop's sales.
    {QStringLiteral("sal.tbl_storesal_list"), QStringLiteral("older shop sale rows")},
    {QStringLiteral("sal.tbl_storesal_detailqtybelong"), QStringLiteral("older shop sale rows' gifts")},
    {QStringLiteral("sal.tbl_storesal_basket"), QStringLiteral("a basket's warehouse, no figures")},
};

// The definer functions a user's role may run that read what derives from a warehouse (the read-only ones:
// the writers check the warehouse rights of what they write).
const QString CellarFunctions = QStringLiteral(
    "SELECT DISTINCT n.nspname || '.' || p.proname FROM pg_proc p JOIN pg_namespace n ON n.oid = "
    "p.pronamespace"
    " WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') AND p.prokind = 'f' AND p.prosecdef"
    "   AND p.provolatile <> 'v' AND p.prorettype <> 'trigger'::regtype"
    "   AND has_function_privilege('tarvanel_user', p.oid, 'EXECUTE')"
    "   AND p.prosrc ~* "
    "'(tbl_clr_detaildocument|tbl_clr_headdocument|tbl_clr_cardexobject|tbl_stock|tbl_serialstock"
    "|tbl_specialstock|tbl_stockvalue|tbl_clr_subcardex|tbl_clr_detailprice|view_clr_alldocument|view_"
    "inventory"
    "|tbl_clr_serialobject|fun_reviewcontext|fun_reviewmoves|fun_cardexprice)' ORDER BY 1");

// Such functions that the table of calls below does not run, and why.
const QMap<QString, QString> FunctionsNotCalled{
    // Whether something is so, a state or a date: no stock, movement or amount.
    {QStringLiteral("acc.fun_personainuse"), QStringLiteral("whether used")},
    {QStringLiteral("car.fun_invoicerefusal"), QStringLiteral("whether a car invoice may change: a message")},
    {QStringLiteral("dbo.fun_acc_companyuse"), QStringLiteral("where a master row is used")},
    {QStringLiteral("dbo.fun_acc_costcenteruse"), QStringLiteral("where a master row is used")},
    {QStringLiteral("dbo.fun_acc_projectuse"), QStringLiteral("where a master row is used")},
    {QStringLiteral("dbo.fun_clr_objectuse"), QStringLiteral("where a master row is used")},
    {QStringLiteral("rep.fun_servercheckaccess"), QStringLiteral("whether a record was sent")},
    {QStringLiteral("dbo.fun_clr_scrupleinuse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_clr_openingdocument"), QStringLiteral("whether an opening document exists")},
    {QStringLiteral("dbo.fun_clr_endrqst"), QStringLiteral("a request's state")},
    {QStringLiteral("main.fun_numberinginuse"), QStringLiteral("whether used")},
    {QStringLiteral("sal.fun_masteruse"), QStringLiteral("where a master row is used")},
    {QStringLiteral("sal.fun_documentuse"), QStringLiteral("whether a sale document is used")},
    // Weighs the session's own sale rows against the warehouses the user may view (tst_salestockviews).
    {QStringLiteral("sal.fun_shortagerows"), QStringLiteral("the session's sale rows")},
    {QStringLiteral("sal.sp_listdocuments"),
     QStringLiteral("sale documents by the number of a row's basis document, which the sale rows show")},
    {QStringLiteral("clr.fun_clr_getstatuseclosedocument"), QStringLiteral("a closing's state")},
    {QStringLiteral("clr.fun_documentsexist"), QStringLiteral("whether documents exist")},
    {QStringLiteral("clr.fun_isbasereturndocumentused"), QStringLiteral("whether used")},
    {QStringLiteral("clr.fun_showsprices"), QStringLiteral("the price view itself")},
    {QStringLiteral("clr.fun_stylepriceblocks"), QStringLiteral("whether a costing change is blocked")},
    {QStringLiteral("clr.fun_buydeclarationlocked"), QStringLiteral("whether a declaration may change")},
    {QStringLiteral("clr.fun_weightlocked"), QStringLiteral("whether a ticket is locked")},
    {QStringLiteral("clr.fun_cancelcountdocuments"),
     QStringLiteral("the count documents a cancellation takes, only for a document of a readable warehouse")},
    {QStringLiteral("clr.fun_pricingmustrun"), QStringLiteral("whether a pricing run is due")},
    {QStringLiteral("clr.fun_pricelastdate"), QStringLiteral("a date")},
    {QStringLiteral("dbo.fun_por_reportbaserows"),
     QStringLiteral(
         "open quantities of daily report rows of warehouses the user views (tst_dailyreportserver)")},
    {QStringLiteral("sal.fun_attributeserviceopenseen"),
     QStringLiteral(
         "open service quantities of rows in warehouses the user views (tst_saleattributeservices)")},
    {QStringLiteral("sal.fun_lastpurchaserate"),
     QStringLiteral("one price, under right 3194 and the warehouses' price view (tst_saledocumenttotals)")},
    // Sales reports under their own report rights, each tested with a user limited by warehouse.
    {QStringLiteral("sal.sp_salecircuit"),
     QStringLiteral("a sales review row's turnover, warehouses by the view right (tst_salereview)")},
    {QStringLiteral("sal.sp_reportinformationobject"),
     QStringLiteral("goods status, stock of warehouses by the view and issue rights (tst_goodsreports)")},
    {QStringLiteral("sal.sp_salestockdiscrepancy"),
     QStringLiteral("sold against issued quantities, warehouses by the view right (tst_discrepancy)")},
    {QStringLiteral("sal.fun_objectsalesummary"),
     QStringLiteral("an item's sales, cost of warehouses by the price view (tst_goodsreports)")},
    // The pricing runs' own lists, under the pricing rights of the warehouses they run for.
    {QStringLiteral("clr.fun_pricingitems"), QStringLiteral("pricing run")},
    {QStringLiteral("clr.fun_pricingunpriced"), QStringLiteral("pricing run")},
    {QStringLiteral("clr.fun_pricingtransfers"), QStringLiteral("pricing run")},
    // Requests, orders and automatic documents: their kinds' rights, warehouses by the insert right.
    {QStringLiteral("clr.fun_autodocumentrows"), QStringLiteral("automatic documents")},
    {QStringLiteral("clr.fun_debrisdocument"), QStringLiteral("a base's open rows, insert right")},
    {QStringLiteral("sal.fun_debrissaledocumentsincellar"),
     QStringLiteral("a sale base's open rows, insert right")},
    {QStringLiteral("sal.fun_basisrows"),
     QStringLiteral("a sale basis's open rows, warehouses by the view right, no price (tst_salebasis)")},
    {QStringLiteral("clr.fun_requestobjectreport"), QStringLiteral("requests")},
    {QStringLiteral("clr.fun_pivotrequests"), QStringLiteral("requests")},
    {QStringLiteral("clr.fun_rqstdelivered"), QStringLiteral("a request row's deliveries")},
    // Warehouses and their rights as master data: no figures.
    {QStringLiteral("clr.fun_pivotcellars"), QStringLiteral("master data")},
    // Filtered by the same lists; their fixtures (sale reservations, serial structures, attribute
    // structures, contractor documents) are the reports' own tests'.
    {QStringLiteral("clr.fun_cardexreserved"), QStringLiteral("reports' tests")},
    {QStringLiteral("clr.fun_cardexrowserials"), QStringLiteral("reports' tests")},
    {QStringLiteral("clr.fun_proofprice"), QStringLiteral("the money card's, called above")},
    {QStringLiteral("clr.fun_specialreport"), QStringLiteral("reports' tests")},
    {QStringLiteral("clr.fun_contractorcosts"), QStringLiteral("reports' tests")},
    // Purchase invoices name no warehouse the user must hold: their amounts under the invoice's pricing
    // right (tst_buyinvoicesave).
    {QStringLiteral("dbo.fun_buy_changerefusal"), QStringLiteral("whether an invoice may change")},
    {QStringLiteral("dbo.fun_buy_servicechangerefusal"),
     QStringLiteral("whether a service purchase may change")},
    {QStringLiteral("dbo.fun_buy_totals"), QStringLiteral("purchase invoice totals")},
    {QStringLiteral("exr.fun_purchasepurposesources"),
     QStringLiteral("a payment request's purchase lines, warehouses read and priced (tst_purchasepurposes)")},
    {QStringLiteral("dbo.fun_buy_documentdeductions"),
     QStringLiteral("a contract's deductions of an invoice")},
    // The costs a document may carry: a warehouse document's only in a warehouse whose prices the user sees
    // (tst_buyinvoiceallocation).
    {QStringLiteral("dbo.fun_buy_ordercostrows"), QStringLiteral("order costs, checked by warehouse")},
    // The purchase review's sums over the warehouses the reader views and prices, worked out once by
    // dbo.Fun_Buy_PerusalReader (tst_buyreview).
    {QStringLiteral("dbo.fun_buy_perusalsums"), QStringLiteral("purchase review, checked by warehouse")},
};

// The report, card and pivot functions as a user calls them, over every warehouse the user may see (All),
// naming A or naming B; "%c" stands for the session's company.
enum Scope
{
    All,
    A,
    B
};
struct Call
{
    const char *Name;
    QString Sql;
    int Scope;
};
const QList<Call> &fCalls()
{
    static const QList<Call> calls = [] {
        const QString period = QStringLiteral("'1403/01/01', '1403/12/29'");
        const QString b = QStringLiteral(
            "ROW(NULL, '{501}', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)::Clr.Typ_ReviewFilter");
        // The sale goods group 10 of both items.
        const QString saleGroup = QStringLiteral(
            "ROW(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '{10}')::Clr.Typ_ReviewFilter");
        const QList<std::tuple<const char *, const char *, int>> cases{
            {"review by warehouse", "Clr.Fun_CellarPerusal('Cellar', NULL, %p, 1, true, false, NULL, 1)",
             All},
            {"review by item, priced", "Clr.Fun_CellarPerusal('Object', NULL, %p, 3, true, false, NULL, 1)",
             All},
            {"review of B", "Clr.Fun_CellarPerusal('Object', %b, %p, 1, true, false, NULL, 1)", B},
            {"review by sale goods group",
             "Clr.Fun_CellarPerusal('SalGObject', NULL, %p, 3, true, false, NULL, 1)", All},
            {"review of B by sale goods group",
             "Clr.Fun_CellarPerusal('SalGObject', %b, %p, 1, true, false, NULL, 1)", B},
            {"items of a sale goods group",
             "Clr.Fun_CellarPerusal('Object', %s, %p, 3, true, false, NULL, 1)", All},
            {"turnover of a sale goods group", "Clr.Fun_CellarCircuit(%s, %p, 3, true, false, 1)", All},
            {"review row's turnover", "Clr.Fun_CellarCircuit(NULL, %p, 1, true, false, 1)", All},
            {"review row's turnover, priced", "Clr.Fun_CellarCircuit(NULL, %p, 3, true, false, 1)", All},
            {"turnover of B", "Clr.Fun_CellarCircuit(%b, %p, 3, true, false, 1)", B},
            {"item turnover", "Clr.Fun_ObjectCircuit(%p, NULL, NULL, NULL, false, false, 1)", All},
            {"item turnover of B", "Clr.Fun_ObjectCircuit(%p, '{501}', NULL, NULL, false, false, 1)", B},
            {"purchase review",
             "Clr.Fun_BuyPerusal('Cellar', NULL, '{1002}', %p, true, true, true, true, false, 1)", All},
            {"purchase review of B",
             "Clr.Fun_BuyPerusal('Object', %b, '{1002}', %p, true, true, true, true, false, 1)", B},
            {"purchase turnover", "Clr.Fun_BuyCircuit(NULL, '{1002}', %p, true, true, true, true, false, 1)",
             All},
            {"carriage analysis", "Clr.Fun_CarryAnalyze(NULL, '{1002,1101}', %p, 1)", All},
            {"stock of items", "Clr.Fun_InventoryObject()", All},
            {"stock of an item", "Clr.Fun_InventoryObject(1)", All},
            {"stock in B", "Clr.Fun_InventoryObject(1, 501)", B},
            {"movements", "Clr.Fun_InventoryMovements(NULL, NULL, '1403/01/01', '1403/12/29')", All},
            {"movements in B", "Clr.Fun_InventoryMovements(1, 501, '1403/01/01', '1403/12/29')", B},
            {"item information", "Clr.Fun_InfoObject(1, NULL, '1403/01/01')", All},
            {"item information in B", "Clr.Fun_InfoObject(1, 501, '1403/01/01')", B},
            {"item stock per warehouse", "Clr.Fun_ObjectStock(1, '1403/01/01')", All},
            {"stock under a sale row", "Sal.Fun_RowStock(1)", All},
            {"older shop's stock for sale in B", "Clr.Fun_Clr_ObjectRemainForSale(%c, 501, 1, '1403/01/01')",
             B},
            {"sale goods flow", "Sal.Fun_GoodsFlow(1, NULL, '1403/01/01')", All},
            {"sale goods flow of B", "Sal.Fun_GoodsFlow(1, 501, '1403/01/01')", B},
            {"money card", "Clr.Fun_CardexPrice(1, NULL, %p)", All},
            {"money card of B", "Clr.Fun_CardexPrice(1, 501, %p)", B},
            {"money card with layers",
             "Clr.Fun_CardexPrice(1, NULL, %p, true, true, NULL, false, true, true)", All},
            {"quantity card", "Clr.Fun_CardexValue(1, NULL, NULL, %p)", All},
            {"quantity card of B", "Clr.Fun_CardexValue(1, 501, NULL, %p)", B},
            {"card totals", "Clr.Fun_CardexTotals(1, NULL, NULL, %p)", All},
            {"card totals in money", "Clr.Fun_CardexTotals(1, NULL, NULL, %p, true)", All},
            {"card totals of B", "Clr.Fun_CardexTotals(1, 501, NULL, %p, true)", B},
            {"card serials", "Clr.Fun_CardexSerials(1)", All},
            {"card serials of B", "Clr.Fun_CardexSerials(1, 501)", B},
            {"order forecast", "Clr.Fun_OrderForecast(%p, 1, 30, 30, NULL, true)", All},
            {"order forecast of B", "Clr.Fun_OrderForecast(%p, 1, 30, 30, '{501}', true)", B},
            {"pivot of movements", "Clr.Fun_PivotMovements(%p)", All},
            {"pivot of items", "Clr.Fun_PivotObjects(%p)", All},
            // The fixture holds no sale rows: the keeper and the user of both read the same; the window
            // test of the sales pivot shows B's rows leaving with B.
            {"pivot of sale documents", "Sal.Fun_PivotDocuments(%p)", A},
            {"purchase request stock", "Clr.Fun_OrderBuyStock(1)", All},
            {"goods request panel", "Clr.Fun_RqstPanel(1)", All},
            {"goods request panel of B", "Clr.Fun_RqstPanel(1, 501)", B},
            {"year balances", "Clr.Fun_CellarYearBalances(%c, 500, '1403/01/01')", A},
            {"year balances of B", "Clr.Fun_CellarYearBalances(%c, 501, '1403/01/01')", B},
            {"count tag's book stock", "Clr.Fun_TagBookStock(%c, 1000)", A},
            {"count tag's book stock in B", "Clr.Fun_TagBookStock(%c, 2000)", B},
            {"count candidates", "Clr.Fun_TagCandidates(1, 500, true)", A},
            {"count candidates in B", "Clr.Fun_TagCandidates(1, 501, true)", B},
            {"document prices", "Clr.Fun_DocumentPriceTotals(1002, 1002)", A},
            {"document prices of B", "Clr.Fun_DocumentPriceTotals(2002, 1002)", B},
            {"open receipts of B", "Clr.Fun_OpenReceipts(501, 1, '1403/12/29')", B},
            {"breakdown by warehouse", "Clr.Fun_Severance('Object', NULL, %p, 3, 'Cellar', 1)", All},
            {"breakdown of B", "Clr.Fun_Severance('Object', %b, %p, 3, 'Document', 1)", B},
            // The fixture's documents lie in no standard period, which the report counts them in: the
            // receipts of a warehouse the user may not view are left out in the budget's own test.
            {"budget quantity report",
             "dbo.SP_Bud_CompareQuantityReport(%c, '{NameSpecies,CodeObject}', '[]')", A},
            {"breakdown of sale goods groups", "Clr.Fun_Severance('SalGObject', NULL, %p, 3, 'Cellar', 1)",
             All},
            {"document list", "Clr.SP_SQLHeadDocument(1002, '1403/01/01')", All},
            {"purchase request's bases", "Clr.Fun_BaseOpenRows(1163, 1165)", All},
        };
        QList<Call> list;
        for (const auto &[name, call, scope] : cases) {
            QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(call);
            sql.replace(QStringLiteral("%p"), period)
                .replace(QStringLiteral("%b"), b)
                .replace(QStringLiteral("%s"), saleGroup);
            list.append({name, sql, scope});
        }
        return list;
    }();
    return calls;
}
} // namespace

// What a user's warehouses hide: every table and view a user's role reads that names a warehouse, the tables
// derived from them, and every report, card and pivot function, read by a keeper of one of two warehouses,
// show nothing of the other; priced figures need the price view of the warehouse.
class tst_WarehouseAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), "
                           "(2, 'دو')")));
        QVERIFY(fRun(Fixture.arg(1).arg(QStringLiteral("{500,501}"))));
        QVERIFY(fRun(Fixture.arg(2).arg(QStringLiteral("{500}"))));
        // The sales module's goods groups of both items, in each company.
        for (int company : {1, 2})
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, "
                               "GroupName) VALUES (%1, 1, 0, '', 'گروه كالا'), (%1, 10, 1, '01', 'ابزار');"
                               "INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup)"
                               " VALUES (%1, 1, 1, 10), (%1, 2, 2, 10)")
                    .arg(company)));
        // Reviews, cards, pivots, the purchase reports, goods requests, the budget's reports, and the kinds'
        // view and price rights.
        QList<int> rights{1368, 1356, 1357, 1354, 1274, 1273, 1238, 1338, 1384, 1387, 1301, 1229, 3195, 7124};
        QSqlQuery kinds(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(kinds.exec(
            QStringLiteral("SELECT DISTINCT r FROM Clr.Tbl_DocumentKindRights, unnest(ARRAY[ViewRight,"
                           " InsertRight, PricingRight]) r WHERE IndexDocument IN (1001, 1002, 1101,"
                           " 1163) AND r <> 0")));
        while (kinds.next())
            rights << kinds.value(0).toInt();
        pAddUser(Keeper, QStringLiteral("انباردار الف"), Password, rights);
        pAddUser(Both, QStringLiteral("انباردار هر دو"), Password, rights);
        pAddUser(NoPrice, QStringLiteral("بی قیمت"), Password, rights);
        pAddUser(Mirror, QStringLiteral("انباردار الف"), Password, rights, 2);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument,"
            " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active) VALUES"
            " (1, 1, 500, 3, 1, 1, 1, 1, 1, 1, 1, 1), (2, 1, 501, 3, 1, 1, 1, 1, 1, 1, 1, 0),"
            " (3, 1, 500, 4, 1, 1, 1, 1, 1, 1, 1, 1), (4, 1, 501, 4, 1, 1, 1, 1, 1, 1, 1, 1),"
            " (5, 1, 500, 5, 1, 1, 1, 0, 0, 0, 0, 1), (6, 1, 501, 5, 1, 1, 1, 0, 0, 0, 0, 1),"
            " (1, 2, 500, 3, 1, 1, 1, 1, 1, 1, 1, 1), (2, 2, 501, 3, 1, 1, 1, 1, 1, 1, 1, 0)")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void cleanup() { pRestoreInstallation(); }

    // Every relation a user's role reads with a warehouse column: the fixture has rows of B in it, the keeper
    // reads none of them, the user of both reads them. A new such relation fails here until it is restricted
    // (and given rows above) or listed as unrestricted with its reason.
    void relationsNamingAWarehouse()
    {
        QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(q.exec(CellarColumns));
        QList<std::pair<QString, QString>> columns;
        while (q.next())
            columns.append({q.value(0).toString(), q.value(1).toString()});
        QVERIFY(columns.size() > 20);
        QStringList faults;
        QStringList checked;
        for (const auto &[relation, column] : columns) {
            if (Unrestricted.contains(relation)) continue;
            const QString count =
                QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = %3").arg(relation, column).arg(Other);
            if (fValue(count).toInt() == 0)
                faults << relation + QStringLiteral(": no rows of B in the fixture");
            pAs(Keeper);
            if (fRows(count) != QLatin1String("0"))
                faults << relation + QStringLiteral(": the keeper reads ") + fRows(count);
            pAs(Both);
            if (fRows(count).toInt() == 0)
                faults << relation + QStringLiteral(": the user of both reads nothing");
            pRestoreInstallation();
            checked << relation;
        }
        QCOMPARE(faults.join(u'\n'), QString());
        for (const char *relation :
             {"dbo.tbl_clr_headdocument", "dbo.tbl_clr_detaildocument", "clr.tbl_stock", "clr.tbl_stockvalue",
              "dbo.tbl_clr_cardexobject", "dbo.view_clr_alldocument", "clr.view_inventoryobject"})
            QVERIFY2(checked.contains(QLatin1String(relation)), relation);
    }

    void derivedRows_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("priced");
        QTest::addColumn<bool>("hiddenFromAll");
        // B's rows of tables that reach a warehouse through another row.
        const QList<std::tuple<const char *, const char *, bool, bool>> cases{
            {"stock card layers", "Tbl_Clr_SubCardex WHERE RecNo >= 2000", true, false},
            {"document prices", "Tbl_Clr_DetailPrice WHERE RecNo >= 2000", true, false},
            {"freight", "Tbl_Clr_CostCarry WHERE RecNo >= 2000", true, false},
            {"discounts", "Tbl_Clr_CostDiscount WHERE RecNo >= 2000", true, false},
            {"row attributes", "Clr.Tbl_DetailDocumentSpecial WHERE RecNo >= 2000", false, false},
            {"row attribute values", "Clr.Tbl_DetailDocumentSpecialAndValue WHERE refRecNo >= 2000", false,
             false},
            {"count tag rows", "Tbl_Clr_DetailSupplyTag WHERE RefRecNo >= 2000", false, false},
            {"counted serials", "Tbl_Clr_CountSerialObject WHERE RefRecNo >= 2000", false, false},
            {"automatic document rows", "Clr.Tbl_DetailAutoDocument WHERE RefRecNo >= 2000", false, false},
            // A total over all warehouses is hidden from everyone.
            {"serial stock of all warehouses", "Clr.Tbl_SerialStock WHERE RNCellar = 0", false, true},
            {"stock card", "Tbl_Clr_CardexObject WHERE RNCellar = 501", true, false},
            {"stock value", "Clr.Tbl_StockValue WHERE RNCellar = 501", true, false},
        };
        for (const auto &[name, from, priced, hiddenFromAll] : cases)
            QTest::newRow(name) << QStringLiteral("SELECT count(*) FROM ") + QLatin1String(from) << priced
                                << hiddenFromAll;
    }

    // Rows that derive from B's rows go with them; priced ones also need the price view.
    void derivedRows()
    {
        QFETCH(QString, sql);
        QFETCH(bool, priced);
        QFETCH(bool, hiddenFromAll);
        QVERIFY(fValue(sql).toInt() > 0);
        pAs(Keeper);
        QCOMPARE(fRows(sql), QStringLiteral("0"));
        pAs(Both);
        QCOMPARE(fRows(sql), hiddenFromAll ? QStringLiteral("0") : fValue(sql));
        pAs(NoPrice);
        QCOMPARE(fRows(sql) == QLatin1String("0"), priced || hiddenFromAll);
    }

    void functions_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("scope");
        for (const Call &c : fCalls())
            QTest::newRow(c.Name) << c.Sql << c.Scope;
    }

    // Each report, card and pivot function answers the keeper in company 1 what it answers the same keeper in
    // company 2, where B has no rows, and the user of both more (but for A named). Named outright, B gives
    // a refusal, nothing, or what a warehouse without rows gives.
    void functions()
    {
        QFETCH(QString, sql);
        QFETCH(int, scope);
        const auto run = [&](int user, int company) {
            pAs(user, company);
            return fRows(QString(sql).replace(QStringLiteral("%c"), QString::number(company)));
        };
        const QString keeper = run(Keeper, 1);
        QVERIFY2(!keeper.startsWith(QLatin1String("error")), qPrintable(keeper));
        const QString both = run(Both, 1);
        QVERIFY2(!both.startsWith(QLatin1String("error")) && both != QLatin1String("refused"),
                 qPrintable(both));
        if (scope != A) QVERIFY2(both != keeper, qPrintable(both));
        const QString mirror = run(Mirror, 2);
        if (scope == B && (keeper.isEmpty() || keeper == QLatin1String("refused"))) return;
        QCOMPARE(keeper, mirror);
    }

    // Closing the year of a warehouse empties it of the balances the user sees: refused for B.
    void closingTheOtherWarehouse()
    {
        const QString sql = QStringLiteral("SELECT dbo.SP_Clr_CloseYear('1403/01/01', 501)");
        pAs(Keeper);
        QCOMPARE(fRows(sql), QStringLiteral("refused"));
        pAs(Both);
        QVERIFY(fRows(sql).contains(QStringLiteral("اسناد تایید نشده")));
    }

    // Every definer function a user's role may run that reads what derives from a warehouse is in the table
    // of calls, or listed with its reason: a new one fails here until it is.
    void functionsReadingAWarehouse()
    {
        static const QRegularExpression called(QStringLiteral("FROM ([A-Za-z]+\\.[A-Za-z_]+)\\("));
        QSet<QString> covered;
        for (const Call &c : fCalls())
            covered << called.match(c.Sql).captured(1).toLower();
        QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(q.exec(CellarFunctions));
        QStringList missing;
        int count = 0;
        while (q.next()) {
            ++count;
            const QString name = q.value(0).toString();
            if (!covered.contains(name) && !FunctionsNotCalled.contains(name)) missing << name;
        }
        QVERIFY(count > 40);
        QCOMPARE(missing.join(u' '), QString());
    }

    void pricesNeedThePriceView_data() { functions_data(); }

    // The user who sees the documents of both warehouses but the prices of neither gets every figure of an
    // answer but its amounts, which read as zero or empty; the user of both gets them.
    void pricesNeedThePriceView()
    {
        QFETCH(QString, sql);
        sql.replace(QStringLiteral("%c"), QStringLiteral("1"));
        pAs(Both);
        const QStringList both = fAmounts(sql);
        if (both.isEmpty()) return; // an answer without amounts
        pAs(NoPrice);
        QCOMPARE(fAmounts(sql).join(u' '), QString());
    }
};

QTEST_GUILESS_MAIN(tst_WarehouseAccess)
#include "tst_warehouseaccess.moc"
