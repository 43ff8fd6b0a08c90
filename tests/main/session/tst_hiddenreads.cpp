#include "BankAccessFixture.h"
#include "ReadRows.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "WarehouseAccessFixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

// What a user may not see stays unseen wherever it is read: every view over a table that row security
// restricts by sale process, warehouse or bank account, and every definer function that reads such a table,
// found in the catalogue. Company 1 holds a hidden process, warehouse and bank account with rows beside the
// visible ones; company 2 holds the visible rows alone. A user of company 1 who lacks the three rights must
// read in company 1 exactly what the same user reads in company 2.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Blind = 3;     // company 1: process 1, warehouse 500 and account 11 only; every other right
constexpr int Seer = 4;      // company 1: every process, warehouse and account too
constexpr int NoAmounts = 5; // company 1: Blind's, without the sale amounts rights (3341, 3342)
constexpr int Mirror = 3;    // company 2: Blind's rights, where nothing hidden holds rows

// The restriction helpers of the row policies: processes, warehouses (documents and prices), accounts.
const QString Helpers =
    QStringLiteral("fun_hiddenprocesses|fun_hiddenstoresalprocesses|fun_readablecellars|fun_pricedcellars|"
                   "fun_acc_hiddenaccountsbank");
// Those whose definer readers this census calls; the warehouse's own (those that reach no table restricted
// by process or account) are held to tst_warehouseaccess's list of calls, one pattern for both.
const QString CensusHelpers =
    QStringLiteral("fun_hiddenprocesses|fun_hiddenstoresalprocesses|fun_acc_hiddenaccountsbank");

// The tables whose read policies ask a helper, and the views over them (over views over them too).
QString fRestrictedSql(const QString &helpers)
{
    return QStringLiteral(
               "WITH RECURSIVE direct AS ("
               "  SELECT DISTINCT format('%I.%I', schemaname, tablename)::regclass AS rel FROM pg_policies"
               "   WHERE cmd IN ('SELECT', 'ALL') AND qual ~* '(%1)'),"
               " deps AS (SELECT rel, 0 AS depth FROM direct UNION"
               "  SELECT r.ev_class::regclass, d.depth + 1 FROM deps d"
               "    JOIN pg_depend p ON p.refobjid = d.rel AND p.classid = 'pg_rewrite'::regclass"
               "    JOIN pg_rewrite r ON r.oid = p.objid WHERE r.ev_class <> d.rel AND d.depth < 8) ")
        .arg(helpers);
}

// The views a user's role may read over restricted tables.
QString fViewsSql()
{
    return fRestrictedSql(Helpers) +
           QStringLiteral("SELECT DISTINCT format('%I.%I', n.nspname, c.relname) FROM deps"
                          " JOIN pg_class c ON c.oid = deps.rel JOIN pg_namespace n ON n.oid = c.relnamespace"
                          " WHERE c.relkind IN ('v', 'm') AND has_table_privilege('tarvanel_user', c.oid, "
                          "'SELECT') ORDER BY 1");
}

// The definer functions a user's role may run that read a restricted table or view by name (the read-only
// ones: a writer checks the rights of what it writes).
QString fReadersSql()
{
    return fRestrictedSql(CensusHelpers) +
           QStringLiteral(
               ", names AS (SELECT DISTINCT c.relname FROM deps JOIN pg_class c ON c.oid = deps.rel)"
               " SELECT DISTINCT n.nspname || '.' || p.proname FROM pg_proc p"
               " JOIN pg_namespace n ON n.oid = p.pronamespace"
               " WHERE p.prosecdef AND p.prokind = 'f' AND p.provolatile <> 'v'"
               "   AND p.prorettype <> 'trigger'::regtype"
               "   AND has_function_privilege('tarvanel_user', p.oid, 'EXECUTE')"
               "   AND EXISTS (SELECT 1 FROM names WHERE p.prosrc ~* ('\\m' || relname || '\\M'))"
               " ORDER BY 1");
}

// Company %1's sale documents, shop documents and older shop sales of processes %2 (1 visible, 2 hidden),
// with their rows, factors, gifts, settlements, links, one-off buyers and files. Keys of process p are
// p * 100 and up; the hidden process sells seven times the visible one's quantities.
const QString SaleFixture = QStringLiteral(
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, CostCenter,"
    " Cellar, Amount) VALUES (%1, 11, '011', 'فاکتور فروش', 3002, 2, 0, 1, 1);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
    " VALUES (%1, 1, '001', 'دیدنی', 1), (%1, 2, '002', 'پنهان', 1);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf, Cancel, Finish)"
    " VALUES (%1, 1, 1, 11, 1, 1, 0, 0), (%1, 2, 2, 11, 1, 1, 0, 0);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexClass)"
    " VALUES (%1, 7, '000007', 1, 1);"
    "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo) VALUES (%1, 30);"
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES (%1, 1, '1', "
    "'عوامل');"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering)"
    " VALUES (%1, 40, 1, '140', 'تخفیف', 1);"
    "INSERT INTO Sal.Tbl_StoreCashBox (Id, Company, Code, Name, IsActive) VALUES (%1, %1, '01', 'صندوق', 1);"
    "INSERT INTO Sal.Tbl_salType (Company, RecNo, NameSalType) VALUES (%1, 1, 'عادی');"
    "CREATE TEMP TABLE p ON COMMIT DROP AS SELECT p, p * 100 AS k, p * 6 - 5 AS m, 10 * %1 + p AS i"
    "  FROM unnest('%2'::integer[]) p;"
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, IndexDocument,"
    " DocumentDate, RefForm, RefProcess, RefCustomer, RefSeller, RefCellar, IndexStatus, SumAmount, SumTot)"
    " SELECT %1, k, '1403/01/01', k, k::text, 3002, '1403/02/01', 11, p, 7, 30, 500, 1, 1000 * m, 1000 * m"
    "   FROM p;"
    "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, RNScruple,"
    " Qty, PriQty, Rate, DRefSeller, DIndexStatus, RNCellar)"
    " SELECT %1, k + 1, k, 1, 1, 1, 101, m, m, 1000, 30, 1, 500 FROM p;"
    "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, SumAmount,"
    " Amount, AmountBelong) SELECT %1, k + 2, k, k + 1, 40, 2, 1000 * m, 10, 100 * m FROM p;"
    "INSERT INTO Sal.Tbl_DetailQtyBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, RefCellar,"
    " RefObject, RefScruple, Qty, RateGift) SELECT %1, k + 3, k, k + 1, 40, 500, 2, 101, m, 5 * m FROM p;"
    "INSERT INTO Sal.Tbl_DocumentOrigin (Company, Origin, SourceKey, RefRecNo)"
    " SELECT %1, 'test', 'K' || k, k FROM p;"
    "INSERT INTO Sal.Tbl_ExportInformations (Company, SalAdvert, Commission) SELECT %1, k, m FROM p;"
    "INSERT INTO Sal.Tbl_OtherAddress (Company, RecNo, RefRecNo, CustomerName, NationalCode)"
    " SELECT %1, k, k, 'خریدار ' || p, '00' || k FROM p;"
    "INSERT INTO Sal.Tbl_AttachFileDocument (RecNo, Company, RefDocument, Suffix, FileName, FileStock)"
    " SELECT k, %1, k, 'pdf', 'سند ' || p, '\\x01' FROM p;"
    "INSERT INTO Sal.Tbl_Store_HeadDocument (Id, Company, RecNo_FiscalYear, DocumentNo, DayNo, DocumentDate,"
    " IndexStatus, RecNo_Process, RecNo_Form, Id_StoreCashBox, RecNo_Customer, RecNo_Cellar, SumAmount, "
    "SumTot)"
    " SELECT i, %1, %1, k, k, '1403/02/01', 1, p, 11, %1, 7, 500, 1000 * m, 1000 * m FROM p;"
    "INSERT INTO Sal.Tbl_Store_DetailDocument (Id, Id_Tbl_Store_HeadDocument, Company, Row, RecNo_Object,"
    " RecNo_Scruple, Qty, PriQty, Rate, RecNo_Cellar) SELECT i, i, %1, 1, 1, 101, m, m, 1000, 500 FROM p;"
    "INSERT INTO Sal.Tbl_Store_DetailBelong (Company, Id_Head, Id_Detail, RecNoBelong, Amount, AmountBelong)"
    " SELECT %1, i, i, 40, 10, 100 * m FROM p;"
    "INSERT INTO Tbl_RecieveAndClearing (Id, Company, DocumentDate, Id_StoreHead, Prepayment)"
    " SELECT i, %1, '1403/02/01', i, 10 * m FROM p;"
    "INSERT INTO Tbl_RecieveAndClearingDetails (Id_Head, Company, PayMethod_Index, PayDate, Amount)"
    " SELECT i, %1, 0, '1403/02/01', 1000 * m FROM p;"
    "INSERT INTO Sal.Tbl_StoreSal (Company, FiscalYear, RecNo, no, MyDate, UserId, CustomCode, RNSalType,"
    " Stat, RefProcess) SELECT %1, '1403/01/01', k, k, '1403/02/01', 1, '000007', 1, 1, p FROM p;"
    "INSERT INTO Sal.Tbl_StoreSal_List (RefRecNo, Company, Radif, RNCellar, RNObject, RNScruple, Qty, Rate)"
    " SELECT k, %1, 1, 500, 1, 101, m, 1000 FROM p;"
    "INSERT INTO Sal.Tbl_DefineCommission (Company, RecNo, CourseName, StartDate, EndDate, IsActive)"
    " VALUES (%1, 9, 'دوره', '1403/01/01', '1403/12/29', 1);"
    "INSERT INTO Sal.Tbl_HeadCommission (Company, RecNo, FiscalYear, RefCommission, IndexPeriod, StartDate,"
    " EndDate) VALUES (%1, 9, '1403/01/01', 9, 1, '1403/01/01', '1403/01/31');"
    "INSERT INTO Sal.Tbl_DetailCommission (Company, DRecNo, RefRecNo, RefSeller, NetAmount, Amount)"
    " VALUES (%1, 9, 9, 30, 100, 5);"
    "INSERT INTO Sal.Tbl_SubCommission (Company, RecNo, RefDRecNo, RefCondition, NetAmount, Amount, "
    "ListDRecNo)"
    " VALUES (%1, 9, 9, 1, 100, 5, '{101}');");

// The rows of a statement run on the main connection, as sorted text; the company, the keys that a
// company's identity columns number afresh and the times of writing are left out, so that the two
// companies' answers compare.
QString fRows(const QString &sql)
{
    static const QRegularExpression skipped(
        QStringLiteral("^(company|autonumber|modifydate|saletime|recno_fiscalyear|id|id_.*)$"));
    return ReadRows::fRows(sql, skipped, true);
}

// The amounts in an answer that are not zero, as "column=value".
QStringList fAmounts(const QString &sql)
{
    static const QRegularExpression amount(
        QStringLiteral("^(.*(price|tot|rate|amount)|sum(?!qty).*|prepayment|amountbelong|rategift)$"));
    return ReadRows::fAmounts(sql, amount);
}

QString fAs(int user, int company, const QString &sql)
{
    Session.CompanyCode = company;
    const QString error = fConnectAs(company, user, Password);
    if (!error.isEmpty()) return QStringLiteral("connect: ") + error;
    return fRows(QString(sql).replace(QStringLiteral("%c"), QString::number(company)));
}

QStringList fColumn(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
    QStringList values;
    if (!q.exec(sql)) return {QStringLiteral("error: ") + q.lastError().databaseText()};
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// The definer readers as a user calls them; "%c" stands for the session's company. Each answers Blind in
// company 1 what it answers Mirror in company 2.
struct Call
{
    const char *Name;
    const char *Sql;
};
const QList<Call> Calls{
    {"sale document header", "Sal.Fun_DocumentHeader(200, %c)"},
    {"sale document list",
     "Sal.SP_ListDocuments('1403/01/01', NULL, NULL, 2, 11, NULL, %c, '{}', 100, NULL, NULL)"},
    {"sale document list, every process",
     "Sal.SP_ListDocuments('1403/01/01', NULL, NULL, NULL, NULL, NULL, %c, '{}', 100, NULL, NULL)"},
    {"sale prints", "Sal.SP_PrintDocuments(ARRAY[100, 200], 2, 11, false)"},
    {"sale print figures", "Sal.Fun_PrintDocumentFigures(ARRAY[100, 200], 2, 11)"},
    {"sale print factors", "Sal.Fun_PrintRowFactors(ARRAY[100, 200], 2, 11, false)"},
    {"sale transfer", "Sal.Fun_TransferDocuments(ARRAY[100, 200])"},
    {"sale export", "Sal.Fun_ExportDocument(200)"},
    {"sale export of advert", "Sal.Fun_ExportAdvert(200)"},
    {"sale export information print", "Sal.Fun_PrintExportInformation(200)"},
    {"sale header picks", "Sal.Fun_HeaderPicks('customer', 2, 11, 7)"},
    {"sale basis rows", "Sal.Fun_BasisRows(2, 11, '{}', %c)"},
    {"open rows of a sale base",
     "Sal.Fun_DebrisSaleDocumentsInCellar(3002, 3002, 200, '1403/12/29', 500, NULL)"},
    {"reserved sale rows", "Sal.Fun_SaleReservedRows(1, 500)"},
    {"shortage rows", "Sal.Fun_ShortageRows(500, 200)"},
    {"stock under a sale row", "Sal.Fun_RowStock(1, NULL)"},
    {"item sales summary", "Sal.Fun_ObjectSaleSummary(1, '1403/01/01', '1403/12/29')"},
    {"budget quantity report", "dbo.SP_Bud_CompareQuantityReport(%c, '{NameSpecies,CodeObject}', '[]')"},
    {"sale pivot", "Sal.Fun_PivotDocuments('1403/01/01', '1403/12/29')"},
    {"car sales pivot", "Car.Fun_PivotSales('1403/01/01', '1403/12/29')"},
    {"sale payments", "Sal.Fun_PayMentRows(%c, 200)"},
    {"receipt documents", "Sal.Fun_ReceiptDocuments(7, %c)"},
    {"receipt note lines", "Sal.Fun_ReceiptNoteLines(7, %c)"},
    {"returned documents", "Sal.Fun_ReceiptReturnedDocuments(7, %c)"},
    {"customer note documents", "Sal.Fun_CustomerNoteDocuments(%c, 0, 7)"},
    {"customer balance", "Sal.Fun_CustomerBalanceAt(7, '1403/12/29')"},
    {"customer account", "Sal.SP_CustomerAccount(7, '1403/01/01', '1403/12/29', NULL, %c)"},
    {"customers' accounts", "Sal.SP_CustomersAccount('1403/01/01', '1403/12/29', NULL, NULL, 0, %c)"},
    {"customer statement",
     "Sal.SP_CustomerStatement(7, '1403/01/01', '1403/12/29', 1, true, NULL, NULL, %c, 100)"},
    {"customer statement details",
     "Sal.SP_CustomerStatementDetails(7, '1403/01/01', '1403/12/29', 1, true, NULL, NULL, %c)"},
    {"receipts and treasury", "Sal.SP_RecieveAndExchequer('1403/01/01', '1403/12/29')"},
    {"receipts turnover", "Sal.SP_RecieveAndRefindCircuit(7, '1403/01/01', '1403/12/29', NULL, NULL)"},
    {"receipts review", "Sal.SP_RecieveAndRefindPerusal('1403/01/01', '1403/12/29', NULL, false)"},
    {"forms left over", "Sal.SP_RemindOfForms('1403/01/01', '1403/12/29', 2, 11, NULL, false)"},
    {"sale collation",
     "Sal.SP_ReportSaleCollation(ARRAY[1], '1403/01/01', '1403/12/29', false, false, false, '1403/01/01', "
     "'1403/12/29', true, '{}', %c)"},
    {"sale turnover", "Sal.SP_SaleCircuit(ARRAY[]::text[], ARRAY[]::integer[], ARRAY[]::integer[], "
                      "'1403/01/01', '1403/12/29', "
                      "1, NULL, NULL, true, true, %c)"},
    {"sold against issued", "Sal.SP_SaleStockDiscrepancy('1403/01/01', '1403/12/29')"},
    {"value added",
     "Sal.SP_ValueAdded('Customer', NULL, ARRAY[]::text[], ARRAY[]::integer[], ARRAY[]::integer[], "
     "'1403/01/01', '1403/12/29', NULL, NULL)"},
    {"cost and benefit",
     "Sal.SP_CostAndBenefitOFAlternativeValue('1403/01/01', '1403/12/29', 2, NULL, true)"},
    {"shop document list", "Sal.Fun_Store_DocumentList('1403/01/01', '1403/12/29', 1, false, NULL, NULL, "
                           "NULL, NULL, 0, 0)"},
    {"shop item sales", "Sal.Fun_Store_DocumentList('1403/01/01', '1403/12/29', 3, false, NULL, NULL, 1, "
                        "NULL, 0, 0)"},
    {"treasury sale receipt bases", "Exr.Fun_SaleReceiptBases(1, NULL, '1403/12/29', NULL)"},
    {"bank book items", "dbo.Fun_Exr_BankBookItems(%c, 12, '1403/12/29')"},
    {"cash management report", "dbo.SP_Cash_CashReportCalculation(%c, '1300/01/01', '1499/12/29')"},
    {"cash management turnover", "dbo.SP_Cash_CashReporCircuit(1, '1300/01/01', '1499/12/29', %c)"},
    {"bank reconciliation balances", "Exr.Fun_BankVarianceBalances(%c)"},
    {"cheque candidates", "Exr.Fun_ChequeCandidates(%c, 1, NULL, '1403/12/29', NULL)"},
    {"free cheque leaves", "Exr.Fun_FreeChequeLeaves(%c, 12, '1403/12/29', NULL)"},
    {"free draft leaves", "Exr.Fun_FreeDraftLeaves(%c, '1403/12/29', NULL)"},
    {"cheques without action", "Exr.Fun_NoActionCheques(%c)"},
    {"opening cheques", "Exr.Fun_OpeningCheques(%c)"},
    {"opening drafts", "Exr.Fun_OpeningDrafts(%c, 233)"},
    {"opening guarantees", "Exr.Fun_OpeningWarranties(%c, 220)"},
    {"paid cheque candidates", "Exr.Fun_PaidChequeCandidates(%c, 1, 12, NULL, '1403/12/29', NULL)"},
    {"kept balances recomputed", "Exr.Fun_RecomputeBalances(%c)"},
    {"cash stock", "Exr.Fun_StockCash(%c, '1403/12/29', NULL, true, NULL)"},
    {"lowest stock of the hidden account",
     "Exr.Fun_StockLowest(%c, 1::smallint, 12, 801, '1403/12/29', 0, NULL)"},
    {"account stock", "Exr.SP_Stock(%c, '1403/12/29', NULL, NULL)"},
    {"purchase document list", "dbo.SP_Buy_ListDocuments('{}')"},
    {"purchase invoice list", "dbo.Fun_Buy_DocumentList(1169, '1403/01/01', '{}')"},
    {"purchase invoice prints", "dbo.Fun_Buy_PrintDocuments(ARRAY[1], 1169, true)"},
    {"purchase lines of a payment request", "Exr.Fun_PurchasePurposeSources(1, 1)"},
    {"purchase declaration sheet", "Clr.Fun_BuyDeclarationSheetRows('[]', '1403/01/01')"},
    {"voucher pivot", "Acc.Fun_PivotVouchers('1403/01/01', '1403/12/29')"},
    {"warehouse review", "Clr.Fun_Severance('Object', NULL, '1403/01/01', '1403/12/29', 3, 'Cellar', 1)"},
};

// Definer readers over such tables that the calls above do not run, and why.
const QMap<QString, QString> NotCalled{
    // Whether a row is used, a number taken, a date in order, a state: no hidden row or amount.
    {QStringLiteral("acc.fun_personainuse"), QStringLiteral("whether used")},
    {QStringLiteral("car.fun_invoicerefusal"), QStringLiteral("whether a car invoice may change: a message")},
    {QStringLiteral("sal.fun_documentfactorchoices"),
     QStringLiteral("a document's factor choices, only where its process may be viewed, amounts under the "
                    "amounts right")},
    {QStringLiteral("dbo.fun_arm_companyusers"),
     QStringLiteral(
         "the users of a company of the caller's group tree, each with the name of the person's detail "
         "account it is tied to: no amount, no bank account")},
    {QStringLiteral("dbo.fun_arm_alldocumentrows"),
     QStringLiteral("the group voucher lines of a year without those on the user's hidden bank accounts")},
    {QStringLiteral("dbo.fun_arm_closebalances"),
     QStringLiteral("the group closing's balances without those on the user's hidden bank accounts")},
    {QStringLiteral("dbo.fun_arm_controlessence"),
     QStringLiteral("the group nature check's balances without those on the user's hidden bank accounts")},
    {QStringLiteral("dbo.fun_arm_codingrows"),
     QStringLiteral("standard-coding rows without bank accounts or warehouses")},
    {QStringLiteral("dbo.fun_arm_printlines"),
     QStringLiteral("the group print's lines without those on the user's hidden bank accounts")},
    // The asset review sums the company's assets; of the chart it shows only the code and name of the
    // cost centre, custodian, receiver or activity a level groups by.
    {QStringLiteral("dbo.fun_ass_assetperusal"), QStringLiteral("assets' own amounts")},
    {QStringLiteral("dbo.fun_acc_accountbankuse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_acc_arminuse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_acc_assetuse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_acc_companyuse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_acc_costcenteruse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_acc_credibilityuse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_acc_otheruse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_acc_projectuse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_acc_valutainuse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_clr_objectuse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_clr_scrupleinuse"), QStringLiteral("whether used")},
    {QStringLiteral("main.fun_numberinginuse"), QStringLiteral("whether used")},
    {QStringLiteral("sal.fun_belonguse"), QStringLiteral("whether used")},
    {QStringLiteral("sal.fun_belongusedates"), QStringLiteral("whether used in a range")},
    {QStringLiteral("sal.fun_documentuse"), QStringLiteral("whether used")},
    {QStringLiteral("sal.fun_formuse"), QStringLiteral("whether used")},
    {QStringLiteral("sal.fun_masteruse"), QStringLiteral("whether used")},
    {QStringLiteral("sal.fun_numberinginuse"), QStringLiteral("whether used")},
    {QStringLiteral("sal.fun_processuse"), QStringLiteral("whether used")},
    {QStringLiteral("sal.fun_selleruse"), QStringLiteral("whether used")},
    {QStringLiteral("sal.fun_store_posinuse"), QStringLiteral("whether used")},
    {QStringLiteral("sal.fun_deleterefusal"), QStringLiteral("whether a document may go")},
    {QStringLiteral("sal.fun_dateordererror"), QStringLiteral("whether a date keeps the order")},
    {QStringLiteral("sal.fun_proposeddate"), QStringLiteral("a date")},
    {QStringLiteral("sal.fun_proposeddocumentno"), QStringLiteral("a number")},
    {QStringLiteral("sal.fun_creditopeningsettled"), QStringLiteral("whether an opening is settled")},
    {QStringLiteral("dbo.fun_buy_servicechangerefusal"), QStringLiteral("whether a document may change")},
    {QStringLiteral("exr.fun_documentonhiddenaccount"), QStringLiteral("whether a document names one")},
    {QStringLiteral("dbo.fun_ass_assetheld"), QStringLiteral("whether an asset may change")},
    // The access itself.
    {QStringLiteral("dbo.fun_acc_hiddenaccountsbank"), QStringLiteral("the hidden accounts themselves")},
    {QStringLiteral("dbo.fun_acc_accountbankreadable"), QStringLiteral("the access itself")},
    // Warehouse reports and cards, called with warehouse fixtures by tst_warehouseaccess.
    {QStringLiteral("clr.fun_autodocumentrows"), QStringLiteral("tst_warehouseaccess")},
    {QStringLiteral("clr.fun_buycircuit"), QStringLiteral("tst_warehouseaccess")},
    {QStringLiteral("clr.fun_cardexreserved"), QStringLiteral("tst_warehouseaccess")},
    {QStringLiteral("clr.fun_cardexvalue"), QStringLiteral("tst_warehouseaccess")},
    {QStringLiteral("clr.fun_carryanalyze"), QStringLiteral("tst_warehouseaccess")},
    {QStringLiteral("clr.fun_cellarcircuit"), QStringLiteral("tst_warehouseaccess")},
    {QStringLiteral("clr.fun_debrisdocument"), QStringLiteral("tst_warehouseaccess")},
    {QStringLiteral("clr.fun_openreceipts"), QStringLiteral("tst_warehouseaccess")},
    {QStringLiteral("clr.fun_orderforecast"), QStringLiteral("tst_warehouseaccess")},
    {QStringLiteral("clr.fun_pivotmovements"), QStringLiteral("tst_warehouseaccess")},
    {QStringLiteral("clr.sp_sqlheaddocument"), QStringLiteral("tst_warehouseaccess")},
};

// Views whose fixture rows differ between what Blind and Seer read: the census's fixture reaches them.
const QStringList ViewsWithHiddenRows{QStringLiteral("sal.view_alldocument"),
                                      QStringLiteral("sal.view_detailbelong"),
                                      QStringLiteral("sal.view_debrissalweight"),
                                      QStringLiteral("sal.view_store_headdocuments"),
                                      QStringLiteral("dbo.view_recieveandclearinghead"),
                                      QStringLiteral("dbo.view_recieveandclearingdetails"),
                                      QStringLiteral("sal.view_store_head"),
                                      QStringLiteral("sal.view_store_rows"),
                                      QStringLiteral("sal.view_store_rowfactors"),
                                      QStringLiteral("dbo.view_recieveandclearing"),
                                      QStringLiteral("dbo.view_recieveandclearingdetail"),
                                      QStringLiteral("dbo.view_clr_alldocument"),
                                      QStringLiteral("dbo.view_exr_definecheque")};
} // namespace

class tst_HiddenReads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, "
                                    "'یک'), (2, 'دو') ON CONFLICT DO NOTHING")));
        QVERIFY(fRun(WarehouseAccessFixture::Fixture.arg(1).arg(QStringLiteral("{500,501}"))));
        QVERIFY(fRun(WarehouseAccessFixture::Fixture.arg(2).arg(QStringLiteral("{500}"))));
        QVERIFY(fRunAsSteps(SaleFixture.arg(1).arg(QStringLiteral("{1,2}"))));
        QVERIFY(fRunAsSteps(SaleFixture.arg(2).arg(QStringLiteral("{1}"))));
        // Accounts 11 (readable) and 12 (hidden) in both companies; 12 has documents in company 1 only.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) VALUES"
            " (1, 801, '0001', 'ريال', '1'), (2, 801, '0001', 'ريال', '1');"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RNValuta, "
            "Num,"
            " RateValuta, DateOpen) SELECT c, a, 'B' || a, a || '-1', 801, 1000000 * a, 1, '1403/01/01'"
            " FROM unnest(ARRAY[1, 2]) c, unnest(ARRAY[11, 12]) a")));
        for (const auto &[company, account] : {std::pair{1, 11}, {1, 12}, {2, 11}}) {
            QVERIFY(
                BankAccessFixture::advice(company, 0, account, 1000 * account, QStringLiteral("1403/02/01")));
            QVERIFY(BankAccessFixture::documents(company, account));
        }
        // Every right of the catalogue but those that open every process (3173 with 3078) and account (7151),
        // and the twins that would give them.
        const QString rights = QStringLiteral(
            "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT %1, %2, RecNo"
            " FROM Main.Tbl_SystemActionForms WHERE RecNo NOT IN (3173, 7151%3) AND RecNo NOT IN"
            " (SELECT Twin FROM Main.Tbl_RightTwins WHERE DocumentKind IS NULL AND RightNo IN (3173, "
            "7151%3))");
        for (const auto &[user, company] : {std::pair{Blind, 1}, {Seer, 1}, {NoAmounts, 1}, {Mirror, 2}}) {
            pAddUser(user, QStringLiteral("کاربر %1").arg(user), Password, {}, company);
            QVERIFY(fRun(rights.arg(company).arg(user).arg(user == NoAmounts ? QStringLiteral(", 3341, 3342")
                                                                             : QString())));
            QVERIFY(
                fRun(QStringLiteral(
                         "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser,"
                         " IsView, IsInsert, IsEdit, IsDelete, IsOK, IsNotOK) VALUES (%1, %2, 1, 11, %2, 1,"
                         " 1, 1, 1, 1, 1);"
                         "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID)"
                         " VALUES (%1, %2, 11, %2)")
                         .arg(company)
                         .arg(user)));
        }
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument,"
            " InsertDocument, ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
            " SELECT 10 * u + w - 499, c, w, u, 1, 1, 1, 1, 1, 1, 1, 1"
            " FROM (VALUES (1, 3), (1, 4), (1, 5), (2, 3)) v(c, u), unnest(ARRAY[500, 501]) w"
            " WHERE w = 500 OR u = 4;"
            "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) VALUES (1, 4, 3173), (1, 4, "
            "7151)")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void cleanup() { pRestoreInstallation(); }

    // The catalogue finds the restricted tables of each kind.
    void restrictedTables()
    {
        const QStringList tables =
            fColumn(fRestrictedSql(Helpers) + QStringLiteral("SELECT rel::text FROM deps WHERE depth = 0"));
        for (const char *table :
             {"sal.tbl_headdocument", "sal.tbl_store_headdocument", "tbl_recieveandclearing",
              "tbl_clr_headdocument", "tbl_exr_headdocument", "sal.tbl_detailqtybelong",
              "tbl_exr_detaildocuments", "tbl_exr_exchequerpurpose", "tbl_exr_selectforpayment",
              "tbl_exr_requestfromexchequersecondersdetails", "exr.tbl_varianceworkitem",
              "sal.tbl_otheraddress", "sal.tbl_attachfiledocument"})
            QVERIFY2(tables.contains(QLatin1String(table)), table);
    }

    void views_data()
    {
        QTest::addColumn<QString>("view");
        const QStringList views = fColumn(fViewsSql());
        QVERIFY(views.size() > 10);
        for (const QString &view : views)
            QTest::newRow(qPrintable(view)) << view;
    }

    // Every view over a restricted table reads for Blind in company 1 what it reads in company 2.
    void views()
    {
        QFETCH(QString, view);
        const QString sql = QStringLiteral("SELECT * FROM ") + view;
        const QString blind = fAs(Blind, 1, sql);
        QVERIFY2(!blind.startsWith(QLatin1String("error")) && !blind.startsWith(QLatin1String("connect")),
                 qPrintable(blind));
        QCOMPARE(blind, fAs(Mirror, 2, sql));
        if (ViewsWithHiddenRows.contains(view)) QVERIFY(fAs(Seer, 1, sql) != blind);
    }

    void viewAmounts_data()
    {
        QTest::addColumn<QString>("sql");
        for (const char *view : {"Sal.View_AllDocument", "Sal.View_DetailBelong", "Sal.View_DetailCommission",
                                 "Sal.View_SubCommission", "Sal.View_Store_Head", "Sal.View_Store_Rows",
                                 "Sal.View_Store_RowFactors", "dbo.View_RecieveAndClearing",
                                 "dbo.View_RecieveAndClearingDetail", "Sal.View_Store_HeadDocuments",
                                 "dbo.View_RecieveAndClearingHead", "dbo.View_RecieveAndClearingDetails"})
            QTest::newRow(view) << QStringLiteral("SELECT * FROM ") + QLatin1String(view);
    }

    // Without the amounts right the sale views carry no amount.
    void viewAmounts()
    {
        QFETCH(QString, sql);
        fAs(Blind, 1, QStringLiteral("SELECT 1"));
        const QStringList shown = fAmounts(sql);
        fAs(NoAmounts, 1, QStringLiteral("SELECT 1"));
        QCOMPARE(fAmounts(sql).join(u' '), QString());
        QVERIFY(!shown.isEmpty());
    }

    // Every amount column of the sale tables, the shop's and the commissions' among them, is refused to a
    // user's direct select, whatever the user's rights.
    void amountColumnsRefused()
    {
        const QStringList columns =
            fColumn(QStringLiteral("SELECT format('SELECT %I FROM %s', ColumnName, TableName) FROM"
                                   " Sal.Tbl_AmountColumns ORDER BY 1"));
        QVERIFY(columns.size() > 30);
        for (const char *table : {"sal.tbl_store_headdocument", "sal.tbl_store_detaildocument",
                                  "tbl_recieveandclearingdetails", "sal.tbl_detailcommission"})
            QVERIFY2(columns.join(u' ').contains(QLatin1String(table)), table);
        QStringList read;
        for (const QString &sql : columns)
            if (fAs(Seer, 1, sql) != QLatin1String("refused")) read << sql;
        QCOMPARE(read.join(u'\n'), QString());
    }

    // The older shop's sales of the hidden process are hidden too, but from a cashier of that process, whom
    // the older shop lets pay and return under it.
    void olderShopSales()
    {
        const QString sql =
            QStringLiteral("SELECT (SELECT string_agg(RecNo::text, ' ' ORDER BY RecNo) FROM"
                           " Sal.Tbl_StoreSal) || '/' || (SELECT string_agg(RefRecNo::text, ' '"
                           " ORDER BY RefRecNo) FROM Sal.Tbl_StoreSal_List)");
        QCOMPARE(fAs(Blind, 1, sql), QStringLiteral("100/100"));
        QCOMPARE(fAs(Seer, 1, sql), QStringLiteral("100 200/100 200"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_Store_ProcessUser (Company, UserId, RefProcess,"
                                    " IndexTypeProcess) VALUES (1, %1, 2, 1)")
                         .arg(Blind)));
        QCOMPARE(fAs(Blind, 1, sql), QStringLiteral("100 200/100 200"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_Store_ProcessUser WHERE Company = 1")));
    }

    void functions_data()
    {
        QTest::addColumn<QString>("sql");
        for (const Call &c : Calls)
            QTest::newRow(c.Name) << QStringLiteral("SELECT * FROM ") + QLatin1String(c.Sql);
    }

    // Each definer reader answers Blind in company 1 what it answers Mirror in company 2.
    void functions()
    {
        QFETCH(QString, sql);
        const QString blind = fAs(Blind, 1, sql);
        QVERIFY2(!blind.startsWith(QLatin1String("error")) && !blind.startsWith(QLatin1String("connect")),
                 qPrintable(blind));
        QCOMPARE(blind, fAs(Mirror, 2, sql));
    }

    // Every definer reader over a table restricted by process or account is called above or listed with its
    // reason: a new one fails here until it is.
    void readersListed()
    {
        static const QRegularExpression called(QStringLiteral("^([A-Za-z]+\\.[A-Za-z_]+)\\("));
        QSet<QString> covered;
        for (const Call &c : Calls)
            covered << called.match(QLatin1String(c.Sql)).captured(1).toLower();
        const QStringList readers = fColumn(fReadersSql());
        QVERIFY(readers.size() > 40);
        QStringList missing;
        for (const QString &name : readers)
            if (!covered.contains(name) && !NotCalled.contains(name)) missing << name;
        QCOMPARE(missing.join(u' '), QString());
    }
};

QTEST_GUILESS_MAIN(tst_HiddenReads)
#include "tst_hiddenreads.moc"
