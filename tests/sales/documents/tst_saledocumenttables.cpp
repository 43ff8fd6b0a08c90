#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <atomic>
#include <thread>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // a sales clerk of company 1 with the sale rights
constexpr int Second = 5;   // another clerk of company 1
constexpr int Stranger = 4; // a clerk of company 2 with the same rights

// Documents of company 1: 100 temporary (a goods and a service row, an amount factor), 200 posted (a
// confirmed row with both kinds of factor), 300 confirmed (a confirmed and a temporary row); 900 is
// company 2's. The posted one goes in as only the posting may put it.
const QString Fixture = QStringLiteral(
    "DELETE FROM Sal.Tbl_TempExportation; DELETE FROM Sal.Tbl_HeadDocument;"
    "DELETE FROM Sal.Tbl_DefineSaleMethod; DELETE FROM Sal.Tbl_DefineDeliverySite;"
    // The factors the factor rows name.
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES (1, 1, '1', "
    "'تخفیف'),"
    " (2, 1, '1', 'تخفیف') ON CONFLICT DO NOTHING;"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering) VALUES"
    " (1, 1, 1, '101', 'یک', 1), (1, 2, 1, '102', 'دو', 2), (1, 3, 1, '103', 'سه', 3), (2, 1, 1, '101', "
    "'یک', 1),"
    " (2, 2, 1, '102', 'دو', 2) ON CONFLICT DO NOTHING;"
    "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName, MethodNameEN)"
    " VALUES (1, 1, '01', 'حضوری', 'In person'), (2, 1, '01', 'تلفنی', 'By phone');"
    "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName, SiteNameEN)"
    " VALUES (1, 1, '01', 'انبار مرکزی', 'Central store');"
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, IndexDocument,"
    " DocumentDate, RefForm, RefProcess, RefCustomer, RefCellar, IndexStatus, SumAmount, SumTot,"
    " RecieptStatusIndex, taxid, AdvertNo, IssuantID) VALUES"
    " (1, 100, '1403/01/01', 1, 'F 1', 3002, '1403/02/01', 11, 1, 7, 500, 1, 253001, 253271, 2, 'TX-1', "
    "NULL, 3),"
    " (1, 200, '1403/01/01', 2, 'F 2', 3002, '1403/02/02', 11, 1, 7, 500, 2, 3000, 2850, 3, NULL, 57, 3),"
    " (1, 300, '1403/01/01', 3, 'F 3', 3002, '1403/02/03', 11, 1, 7, 500, 2, 5500, 5500, NULL, NULL, NULL, "
    "3),"
    " (2, 900, '1403/01/01', 1, 'F 1', 3002, '1403/02/01', 21, 2, 8, 600, 1, 10, 10, NULL, NULL, NULL, 4);"
    "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, RNScruple,"
    " RNCellar, Qty, PriQty, ForQty, Rate, RNValuta, CurRate, CurEqualRate, DIndexStatus, DIndexRcptMethod,"
    " DRefSaleMethod, DRefDeliverySite, Des) VALUES"
    " (1, 1001, 100, 1, 1, 1, 101, 500, 2, 2, 0.2, 1500.5, 1, 1500.5, 1, 1, 1, 1, 1, 'پیچ'),"
    " (1, 1002, 100, 2, 2, 5, 102, NULL, 1, 1, NULL, 250000, 1, 250000, 1, 1, 3, NULL, NULL, 'نصب'),"
    " (1, 2001, 200, 1, 1, 1, 101, 500, 3, 3, 0.3, 1000, 1, 1000, 1, 2, 2, NULL, NULL, NULL),"
    " (1, 3001, 300, 1, 1, 1, 101, 500, 4, 4, 0.4, 1200, 1, 1200, 1, 2, 1, NULL, NULL, NULL),"
    " (1, 3002, 300, 2, 1, 2, 101, 500, 1, 1, NULL, 700, 1, 700, 1, 1, 1, NULL, NULL, NULL),"
    " (2, 9001, 900, 1, 1, 1, 101, 600, 1, 1, NULL, 10, 1, 10, 1, 1, 1, 1, NULL, NULL);"
    "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, SumAmount,"
    " Amount, AmountBelong, CurAmountBelong) VALUES (1, 1, 100, 1001, 1, 1, 3001, 9, 270, 270),"
    " (1, 2, 200, 2001, 1, 2, 3000, 5, 150, 150), (2, 1, 900, 9001, 1, 1, 10, 9, 1, 1);"
    "INSERT INTO Sal.Tbl_DetailQtyBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, RefCellar, "
    "RefObject,"
    " RefScruple, Qty, PriQty, RateGift) VALUES (1, 1, 200, 2001, 2, 500, 1, 101, 1, 1, 1000),"
    " (1, 2, 100, 1001, 2, 500, 1, 101, 1, 1, 1500), (2, 1, 900, 9001, 2, 600, 1, 101, 1, 1, 10);");

// The document tables' rows (and the row buffer), to see that a refused statement left everything as it was.
const QString Held = QStringLiteral(
    "SELECT concat_ws(' | ',"
    " (SELECT jsonb_agg(to_jsonb(h) ORDER BY h.Company, h.RecNo) FROM Sal.Tbl_HeadDocument h),"
    " (SELECT jsonb_agg(to_jsonb(d) ORDER BY d.Company, d.DRecNo) FROM Sal.Tbl_DetailDocument d),"
    " (SELECT jsonb_agg(to_jsonb(b) ORDER BY b.Company, b.RecNo) FROM Sal.Tbl_DetailBelong b),"
    " (SELECT jsonb_agg(to_jsonb(q) ORDER BY q.Company, q.RecNo) FROM Sal.Tbl_DetailQtyBelong q))");

// The company's factor rows that name a header, row or factor that is gone.
const QString OrphanFactorRows = QStringLiteral(
    "SELECT count(*) FROM Sal.Tbl_DetailBelong b WHERE b.Company = 1 AND (NOT EXISTS (SELECT 1 "
    "FROM Sal.Tbl_HeadDocument h WHERE h.Company = 1 AND h.RecNo = b.RefRecNo) OR b.RefDRecNo IS "
    "NOT NULL AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d WHERE d.Company = 1 AND "
    "d.DRecNo = b.RefDRecNo) OR NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineBelong f WHERE "
    "f.Company = 1 AND f.RecNo = b.RefBelong))");

const QStringList DocumentTables{
    QStringLiteral("Sal.Tbl_HeadDocument"),     QStringLiteral("Sal.Tbl_DetailDocument"),
    QStringLiteral("Sal.Tbl_DetailBelong"),     QStringLiteral("Sal.Tbl_DetailQtyBelong"),
    QStringLiteral("Sal.Tbl_DefineSaleMethod"), QStringLiteral("Sal.Tbl_DefineDeliverySite"),
    QStringLiteral("Sal.View_AllDocument")};

// Runs sql as the installation's role: empty when it went through, else the server's message. With a rule,
// inside a transaction that switched that rule off as the step owning it will, then rolled back.
QString fInstallationMessage(const QString &sql, const QString &rule = {})
{
    const QSqlDatabase db = QSqlDatabase::database(TestDatabase::Installation, false);
    if (rule.isEmpty()) {
        const PgResult result = fExecText(db, sql);
        return result.ok() ? QString() : result.error();
    }
    if (!fExecText(db, QStringLiteral("BEGIN")).ok()) return QStringLiteral("<no transaction>");
    if (!fExecParams(db, QStringLiteral("SELECT Main.SP_SwitchRule(?, true)"), {rule}).ok()) {
        fExecText(db, QStringLiteral("ROLLBACK"));
        return QStringLiteral("<switch failed>");
    }
    const PgResult result = fExecText(db, sql);
    fExecText(db, QStringLiteral("ROLLBACK"));
    return result.ok() ? QString() : result.error();
}

// What a user's role sees of a count (or the refusal, in angle brackets).
QString fCountAs(const QString &sql)
{
    QString value;
    const QString error = fUserMessage(sql, {}, &value);
    return error.isEmpty() ? value : u'<' + error + u'>';
}
// Gives the clerk the amounts right (3341) or takes it.
void pSetAmountsRight(bool shown)
{
    QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = %1 AND "
                                "StateIndex = 3341")
                     .arg(Clerk)));
    if (shown)
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, %1, 3341)").arg(Clerk)));
}
} // namespace

// The tables of sale documents: what the view of all sale rows shows of them, what the server holds of a
// posted document and of a confirmed row for every writer, the company each reader is kept to, and the row
// buffer each user keeps for itself.
class tst_SaleDocumentTables : public QObject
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
        // The sale documents' rights (edit, confirm, return from void) and the sales posting right.
        const QList<int> rights{3183, 3184, 3113, 3137, 3138};
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, rights);
        pAddUser(Second, QStringLiteral("فروشنده دوم"), Password, rights);
        pAddUser(Stranger, QStringLiteral("فروشنده دیگر"), Password, rights, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(Fixture));
    }

    // The view has the columns other modules read, in their order.
    void viewColumns()
    {
        const QString expected = QStringLiteral(
            "recno company fiscalyear documentno finalno indexdocument documentdate dayno refpriorform "
            "refprocess "
            "refform refcustomer refcostcenter refseller refcellar refsalecenter refsalemethod "
            "refdeliverysite "
            "indexrcptmethod serialno taxid indexstatus reserve preamount precent sumamount sumadd sumdeduct "
            "sumtot preamounttot externalsale refpriorindex fulldes refaddress ispretot advertno reftreaty "
            "issuantid seconderid indexsell refproject codeproject datedetection nodetection recieptclause "
            "deliverydate rngroupformal rngroupcostformal rngroupprojectformal rngroupsellerformal "
            "refgroupcustomer detectnumber rnpersona_supplier drefseller drecno kindofservice row "
            "recnoadvert "
            "indexadvert rnobject rnscruple qty priqty forqty toleranceqty pritlcqty fortlcqty rate currate "
            "drefsalemethod drefdeliverysite dindexrcptmethod des dindexstatus refrecno rncellar rnvaluta "
            "isgift "
            "rnbarcode isgiftfordrecno drefproject dcodeproject serialobject drngroupprojectformal "
            "drefsalecenter drngroupcostformal curequalrate indexdeliverystatus rncompany_supplier "
            "modifydate "
            "modifyuser recieptstatusindex salemethodname methodnameen deliverysitename sitenameen "
            "rcptmethodname statusreceipt");
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(column_name::text, ' ' ORDER BY ordinal_position) FROM "
                                  "information_schema.columns WHERE table_schema = 'sal' AND table_name = "
                                  "'view_alldocument'")),
            expected);
    }

    // One document with a goods and a service row: the view gives each row with its header, its sale
    // method and delivery site, and the texts of its receipt method and of the document's settlement; the
    // clerk reads the same through it.
    void viewShowsTheRows()
    {
        const QString rows = QStringLiteral(
            "SELECT string_agg(concat_ws(' ', Row, KindOfService, RNObject, trim_scale(Qty), "
            "trim_scale(Rate), "
            "FinalNo, taxid, trim_scale(SumTot), SaleMethodName, MethodNameEN, DeliverySiteName, sitenameen, "
            "RcptMethodName, StatusReceipt, Des), ' / ' ORDER BY Row) FROM Sal.View_AllDocument WHERE RecNo "
            "= 100");
        const QString expected = QStringLiteral(
            "1 1 1 2 1500.5 F 1 TX-1 253271 حضوری In person انبار مرکزی Central store نقدي پرداخت ناقص پیچ / "
            "2 2 5 1 250000 F 1 TX-1 253271 دائمي پرداخت ناقص نصب");
        QCOMPARE(fValue(rows), expected);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.View_AllDocument WHERE Company = 1")),
                 QStringLiteral("5"));
        // The clerk reads the rows through it, their prices and totals only with the amounts right.
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fCountAs(rows),
                 QStringLiteral("1 1 1 2 F 1 TX-1 حضوری In person انبار مرکزی Central store نقدي پرداخت ناقص "
                                "پیچ / 2 2 5 1 F 1 TX-1 دائمي پرداخت ناقص نصب"));
        pSetAmountsRight(true);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fCountAs(rows), expected);
        pSetAmountsRight(false);
    }

    // The amounts of the stored documents, the row buffer and the kept customer balances: a user's role
    // selects none of them directly, with the amounts right or without (it reads them through the sale
    // functions, which show them only with it), and still reads every other column.
    void amountsUnreadable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("amounts");
        QTest::addColumn<QString>("other");
        QTest::newRow("headers") << QStringLiteral("Sal.Tbl_HeadDocument")
                                 << QStringLiteral("preamount preamounttot precent sumadd sumamount "
                                                   "sumdeduct sumtot")
                                 << QStringLiteral("FinalNo");
        QTest::newRow("rows") << QStringLiteral("Sal.Tbl_DetailDocument")
                              << QStringLiteral("currate masteramount rate") << QStringLiteral("Qty");
        QTest::newRow("factors") << QStringLiteral("Sal.Tbl_DetailBelong")
                                 << QStringLiteral("amount amountbelong curamountbelong sumamount")
                                 << QStringLiteral("RefBelong");
        QTest::newRow("gifts") << QStringLiteral("Sal.Tbl_DetailQtyBelong") << QStringLiteral("rategift")
                               << QStringLiteral("Qty");
        QTest::newRow("row buffer") << QStringLiteral("Sal.Tbl_TempExportation")
                                    << QStringLiteral(
                                           "aamountbelong amount apbelong curamount currate damount "
                                           "damountbelong dpbelong masteramount rate "
                                           "totalpureamount")
                                    << QStringLiteral("Qty");
        QTest::newRow("balances") << QStringLiteral("Sal.Tbl_CustomerBalance")
                                  << QStringLiteral("amount rialamount") << QStringLiteral("RefCustomer");
        QTest::newRow("balance shares") << QStringLiteral("Sal.Tbl_CustomerBalanceDocument")
                                        << QStringLiteral("amount rialamount") << QStringLiteral("RefRecNo");
        QTest::newRow("credit answers") << QStringLiteral("Sal.Tbl_CreditAnswer") << QStringLiteral("sumtot")
                                        << QStringLiteral("Outcome");
    }
    void amountsUnreadable()
    {
        QFETCH(QString, table);
        QFETCH(QString, amounts);
        QFETCH(QString, other);
        // What is hidden is what the catalogue names, and the user's role has no grant on any of it.
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(ColumnName, ' ' ORDER BY ColumnName) FROM "
                                       "Sal.Tbl_AmountColumns WHERE TableName = lower(?)::regclass"),
                        {table}),
                 amounts);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM pg_attribute a WHERE a.attrelid = "
                                       "lower(?)::regclass AND a.attnum > 0 AND NOT a.attisdropped AND "
                                       "NOT has_column_privilege('tarvanel_user', a.attrelid, a.attnum, "
                                       "'SELECT')"),
                        {table}),
                 QString::number(amounts.split(u' ').size()));
        for (const bool right : {false, true}) {
            pSetAmountsRight(right);
            QCOMPARE(fConnectAs(1, Clerk, Password), QString());
            for (const QString &column : amounts.split(u' ')) {
                QVERIFY2(fCountAs(QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(column, table))
                             .startsWith(QStringLiteral("<permission denied")),
                         qPrintable(column));
                QVERIFY2(
                    fCountAs(
                        QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NOT NULL").arg(table, column))
                        .startsWith(QStringLiteral("<permission denied")),
                    qPrintable(column));
            }
            QVERIFY(fCountAs(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(table))
                        .startsWith(QStringLiteral("<permission denied")));
            QVERIFY(!fCountAs(QStringLiteral("SELECT count(%1) FROM %2").arg(other, table)).startsWith(u'<'));
        }
        pSetAmountsRight(false);
    }

    // The buffer rows the window reads and the stored factors the evaluation reads: their prices and
    // amounts only with the amounts right.
    void readFunctionsMask_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("without the amounts right") << false;
        QTest::newRow("with the amounts right") << true;
    }
    void readFunctionsMask()
    {
        QFETCH(bool, right);
        pSetAmountsRight(right);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_TempExportation (Company, UserID, Row, "
                                             "DRefServiceName, RNObject, Qty, Rate, Amount, CurAmount, "
                                             "DAmount) VALUES (1, %1, 1, 1, 1, 2, 1500.5, 3001, 7, 9)")
                                  .arg(Clerk)),
                 QString());
        QCOMPARE(fCountAs(QStringLiteral("SELECT concat_ws(' ', Row, trim_scale(Qty), trim_scale(Rate), "
                                         "trim_scale(Amount), trim_scale(CurAmount), trim_scale(DAmount)) "
                                         "FROM Sal.Fun_RowBuffer()")),
                 right ? QStringLiteral("1 2 1500.5 3001 7 9") : QStringLiteral("1 2"));
        // The stored factors the evaluation reads: the company's own rows, their amounts with the right.
        QCOMPARE(fCountAs(QStringLiteral(
                     "SELECT string_agg(concat_ws(' ', RefRecNo, RefBelong, trim_scale(Amount),"
                     " trim_scale(AmountBelong)), ', ' ORDER BY RefRecNo) FROM "
                     "Sal.View_DetailBelong")),
                 right ? QStringLiteral("100 1 9 270, 200 1 5 150") : QStringLiteral("100 1, 200 1"));
        pSetAmountsRight(false);
    }

    void receiptTexts_data()
    {
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("texts");
        QTest::newRow("settled, cash")
            << QStringLiteral("3") << QStringLiteral("1") << QStringLiteral("تسويه نقدي");
        QTest::newRow("part paid, temporary")
            << QStringLiteral("2") << QStringLiteral("2") << QStringLiteral("پرداخت ناقص موقت");
        QTest::newRow("unpaid, permanent")
            << QStringLiteral("1") << QStringLiteral("3") << QStringLiteral("پرداخت نشده دائمي");
        QTest::newRow("none") << QStringLiteral("NULL") << QStringLiteral("NULL")
                              << QStringLiteral("پرداخت نشده");
    }

    void receiptTexts()
    {
        QFETCH(QString, settlement);
        QFETCH(QString, method);
        QFETCH(QString, texts);
        QVERIFY(
            fRun(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RecieptStatusIndex = %1 WHERE RecNo = 100;"
                                "UPDATE Sal.Tbl_DetailDocument SET DIndexRcptMethod = %2 WHERE DRecNo = 1001")
                     .arg(settlement, method)));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', StatusReceipt, RcptMethodName) FROM "
                                       "Sal.View_AllDocument WHERE DRecNo = 1001")),
                 texts);
    }

    // A posted document, its rows and its factors: every change refused to the installation's own
    // statements, also with the old trigger switches set in the session; each goes through only inside the
    // step that owns it, with its rule switched off.
    void postedDocumentHeld_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rule");
        const char *const takeBack = "Sal.TakeBackPosting";
        const struct
        {
            const char *name;
            const char *sql;
            const char *rule;
        } changes[] = {
            {"total", "UPDATE Sal.Tbl_HeadDocument SET SumTot = 1 WHERE RecNo = 200", takeBack},
            {"customer", "UPDATE Sal.Tbl_HeadDocument SET RefCustomer = 8 WHERE RecNo = 200", takeBack},
            {"status", "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 4 WHERE RecNo = 200", takeBack},
            {"voucher cleared", "UPDATE Sal.Tbl_HeadDocument SET AdvertNo = NULL WHERE RecNo = 200",
             takeBack},
            {"tax number", "UPDATE Sal.Tbl_HeadDocument SET taxid = 'X' WHERE RecNo = 200", takeBack},
            {"document deleted", "DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 200", "Sal.DeleteConfirmed"},
            {"row's description", "UPDATE Sal.Tbl_DetailDocument SET Des = 'x' WHERE DRecNo = 2001",
             takeBack},
            {"row's status", "UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 4 WHERE DRecNo = 2001",
             takeBack},
            {"row added",
             "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, Qty, "
             "DIndexStatus) "
             "VALUES (1, 2002, 200, 2, 1, 1, 1)",
             takeBack},
            {"row added with a free document's",
             "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, Qty, "
             "DIndexStatus) VALUES (1, 1009, 100, 9, 1, 1, 1), (1, 2002, 200, 2, 1, 1, 1)",
             takeBack},
            {"row moved in", "UPDATE Sal.Tbl_DetailDocument SET RefRecNo = 200 WHERE DRecNo = 1002",
             takeBack},
            {"amount factor", "UPDATE Sal.Tbl_DetailBelong SET AmountBelong = 1 WHERE RecNo = 2", takeBack},
            {"amount factor added",
             "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, "
             "AmountBelong) VALUES (1, 3, 200, 2001, 3, 1, 10)",
             takeBack},
            {"amount factor deleted", "DELETE FROM Sal.Tbl_DetailBelong WHERE RecNo = 2", takeBack},
            {"quantity factor", "UPDATE Sal.Tbl_DetailQtyBelong SET Qty = 5 WHERE RecNo = 1", takeBack},
            {"quantity factor deleted", "DELETE FROM Sal.Tbl_DetailQtyBelong WHERE RecNo = 1", takeBack},
            {"quantity factor moved in", "UPDATE Sal.Tbl_DetailQtyBelong SET RefRecNo = 200 WHERE RecNo = 2",
             takeBack},
            {"posted by hand", "UPDATE Sal.Tbl_HeadDocument SET AdvertNo = 58 WHERE RecNo = 100",
             "Sal.Posting"},
            {"inserted posted",
             "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, AdvertNo, IndexStatus) VALUES (1, 400, 59, "
             "1)",
             "Sal.Posting"},
        };
        for (const auto &change : changes)
            QTest::newRow(change.name) << QString::fromUtf8(change.sql) << QString::fromLatin1(change.rule);
    }

    void postedDocumentHeld()
    {
        QFETCH(QString, sql);
        QFETCH(QString, rule);
        const QString before = fValue(Held);
        QVERIFY(fInstallationMessage(sql).contains(QStringLiteral("سند حسابداری")));
        QVERIFY(fInstallationMessage(QStringLiteral("SELECT set_config('sal.isdisabletriggers', '1', false), "
                                                    "set_config('tarvanel.rules_off', '%1', false);")
                                         .arg(rule) +
                                     sql)
                    .contains(QStringLiteral("سند حسابداری")));
        // Another step's switch does not open it.
        QVERIFY(!fInstallationMessage(sql, QStringLiteral("Sal.CancelConfirm")).isEmpty());
        QCOMPARE(fValue(Held), before);
        QCOMPARE(fInstallationMessage(sql, rule), QString());
        QCOMPARE(fValue(Held), before);
    }

    // What other modules keep on a posted document stays theirs to write: its settlement, goods-request
    // and delivery marks.
    void postedDocumentMarksFree()
    {
        QCOMPARE(
            fInstallationMessage(QStringLiteral(
                "UPDATE Sal.Tbl_HeadDocument SET RecieptStatusIndex = 2, ReqstedObject = 1, IndexSell = 3, "
                "IndexDeliveryStatus = 2 WHERE RecNo = 200")),
            QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(' ', RecieptStatusIndex, ReqstedObject, IndexSell, "
                     "IndexDeliveryStatus, AdvertNo) FROM Sal.Tbl_HeadDocument WHERE RecNo = 200")),
                 QStringLiteral("2 1 3 2 57"));
    }

    // A confirmed row keeps its item, quantities, unit, price, currency and warehouse whatever switch is on,
    // is not deleted, nor its document; its status goes back only through its own step.
    void confirmedRowHeld_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("refusal");
        const QString frozen =
            QStringLiteral("ردیف 1 در وضعیت \"تایید\" می باشد و کالا، مقدار، واحد، نرخ، ارز و "
                           "انبار آن قابل تغییر نیست.");
        const struct
        {
            const char *name;
            const char *set;
        } held[] = {
            {"item", "RNObject = 2"},
            {"kind", "KindOfService = 2"},
            {"quantity", "Qty = 5, PriQty = 5"},
            {"main quantity", "PriQty = 5"},
            {"second quantity", "ForQty = 1"},
            {"unit", "RNScruple = 107"},
            {"price", "Rate = 1300"},
            {"currency price", "CurRate = 1"},
            {"currency", "RNValuta = 2"},
            {"currency rate", "CurEqualRate = 2"},
            {"warehouse", "RNCellar = 501"},
            {"barcode", "RNBarCode = 9"},
            {"document", "RefRecNo = 100"},
            {"basis row", "RecNoAdvert = 1001, IndexAdvert = 3001"},
        };
        for (const auto &change : held)
            QTest::newRow(change.name)
                << QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET %1 WHERE DRecNo = 3001")
                       .arg(QLatin1String(change.set))
                << QString() << frozen;
        QTest::newRow("row deleted") << QStringLiteral(
                                            "DELETE FROM Sal.Tbl_DetailDocument WHERE DRecNo = 3001")
                                     << QStringLiteral("Sal.DeleteConfirmed")
                                     << QStringLiteral("ردیف 1 در وضعیت \"تایید\" می باشد و قابل حذف نیست.");
        QTest::newRow("document deleted")
            << QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 300")
            << QStringLiteral("Sal.DeleteConfirmed")
            << QStringLiteral("سند دارای ردیف در وضعیت \"تایید\" یا پس از آن است و قابل حذف نیست.");
        QTest::newRow("row back to temporary")
            << QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 1 WHERE DRecNo = 3001")
            << QStringLiteral("Sal.CancelConfirm")
            << QStringLiteral("ردیف 1 در وضعیت \"تایید\" می باشد و وضعیت آن جز با برگشت از همان مرحله "
                              "برنمی گردد.");
        QTest::newRow("header back to temporary")
            << QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 1 WHERE RecNo = 300")
            << QStringLiteral("Sal.CancelConfirm")
            << QStringLiteral(
                   "سند در وضعیت \"تایید\" می باشد و وضعیت آن جز با برگشت از همان مرحله برنمی گردد.");
        QTest::newRow("header's form")
            << QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RefForm = 12 WHERE RecNo = 300") << QString()
            << QStringLiteral("سند در وضعیت \"تایید\" می باشد و فرم، فرآیند و سال مالی آن قابل تغییر نیست.");
    }

    void confirmedRowHeld()
    {
        QFETCH(QString, sql);
        QFETCH(QString, rule);
        QFETCH(QString, refusal);
        const QString before = fValue(Held);
        QVERIFY2(fInstallationMessage(sql).contains(refusal), qPrintable(fInstallationMessage(sql)));
        QVERIFY(fInstallationMessage(
                    QStringLiteral("SELECT set_config('sal.isdisabletriggers', '1', false);") + sql)
                    .contains(refusal));
        for (const char *other : {"Sal.ResumeVoid", "Sal.ReturnClose", "Sal.TakeBackPosting"})
            QVERIFY(fInstallationMessage(sql, QLatin1String(other)).contains(refusal));
        // What a confirmed row holds stays even with every step's rule switched off.
        if (rule.isEmpty()) QVERIFY(!fRunAsSteps(sql));
        QCOMPARE(fValue(Held), before);
        if (!rule.isEmpty()) QCOMPARE(fInstallationMessage(sql, rule), QString());
        QCOMPARE(fValue(Held), before);
    }

    // A confirmed, void or closed document's factors and rows change for no writer: not the installation
    // role's direct statements (whatever the session set, whatever other rule is switched off), not a user's
    // role; a row of it still temporary is held as a confirmed one. Only the steps that own its moves pass.
    void confirmedDocumentHeld_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString factors = QStringLiteral("می باشد و عوامل آن قابل تغییر نیست.");
        const struct
        {
            const char *name;
            const char *sql;
            bool factor;
        } changes[] = {
            {"amount factor", "UPDATE Sal.Tbl_DetailBelong SET AmountBelong = 1 WHERE RecNo = 3", true},
            {"amount factor of the temporary row",
             "UPDATE Sal.Tbl_DetailBelong SET Amount = 1, AmountBelong = 7 WHERE RecNo = 4", true},
            {"amount factor added",
             "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, "
             "AmountBelong) VALUES (1, 5, 300, 3002, 2, 1, 10)",
             true},
            {"amount factor deleted", "DELETE FROM Sal.Tbl_DetailBelong WHERE RecNo = 3", true},
            {"amount factors deleted", "DELETE FROM Sal.Tbl_DetailBelong WHERE RefRecNo = 300", true},
            {"amount factor moved out",
             "UPDATE Sal.Tbl_DetailBelong SET RefRecNo = 100, RefDRecNo = 1001 WHERE RecNo = 3", true},
            {"quantity factor", "UPDATE Sal.Tbl_DetailQtyBelong SET Qty = 5, PriQty = 5 WHERE RecNo = 3",
             true},
            {"quantity factor added",
             "INSERT INTO Sal.Tbl_DetailQtyBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, "
             "RefCellar, "
             "RefObject, RefScruple, Qty, PriQty, RateGift) VALUES (1, 5, 300, 3002, 2, 500, 1, 101, 1, 1, "
             "1)",
             true},
            {"quantity factor deleted", "DELETE FROM Sal.Tbl_DetailQtyBelong WHERE RecNo = 3", true},
            {"quantity factor moved in",
             "UPDATE Sal.Tbl_DetailQtyBelong SET RefRecNo = 300, RefDRecNo = 3002 WHERE RecNo = 2", true},
            {"row added",
             "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, Qty, "
             "DIndexStatus) "
             "VALUES (1, 3003, 300, 3, 1, 1, 1)",
             false},
            {"row added with a free document's",
             "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, Qty, "
             "DIndexStatus) VALUES (1, 1009, 100, 9, 1, 1, 1), (1, 3003, 300, 3, 1, 1, 1)",
             false},
            {"temporary row's quantity",
             "UPDATE Sal.Tbl_DetailDocument SET Qty = 9, PriQty = 9 WHERE DRecNo = 3002", false},
            {"temporary row's price", "UPDATE Sal.Tbl_DetailDocument SET Rate = 1 WHERE DRecNo = 3002",
             false},
            {"temporary row deleted", "DELETE FROM Sal.Tbl_DetailDocument WHERE DRecNo = 3002", false},
            {"temporary row moved in",
             "UPDATE Sal.Tbl_DetailDocument SET RefRecNo = 300, Row = 9 WHERE DRecNo = 1001", false},
        };
        const struct
        {
            int status;
            const char *name;
        } statuses[] = {{2, "confirmed"}, {3, "void"}, {4, "closed"}};
        for (const auto &status : statuses)
            for (const auto &change : changes) {
                if (status.status != 2 && !change.factor && qstrncmp(change.name, "row added", 9) != 0)
                    continue;
                const QString name = QStringLiteral("سند در وضعیت \"%1\" ")
                                         .arg(status.status == 2   ? QStringLiteral("تایید")
                                              : status.status == 3 ? QStringLiteral("ابطال")
                                                                   : QStringLiteral("اختتام"));
                QTest::addRow("%s: %s", status.name, change.name)
                    << status.status << QString::fromUtf8(change.sql)
                    << (change.factor ? name + factors : name);
            }
    }

    void confirmedDocumentHeld()
    {
        QFETCH(int, status);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        // Document 300's factors (3 and 4 on its confirmed and its temporary row), then its status.
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, "
                "IndexType, SumAmount, Amount, AmountBelong, CurAmountBelong) VALUES"
                " (1, 3, 300, 3001, 1, 2, 4800, 5, 240, 240), (1, 4, 300, 3002, 3, 2, 700, 5, 35, 35);"
                "INSERT INTO Sal.Tbl_DetailQtyBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, "
                "RefCellar, RefObject, RefScruple, Qty, PriQty, RateGift) VALUES"
                " (1, 3, 300, 3001, 2, 500, 1, 101, 1, 1, 1200);"
                "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = %1 WHERE RecNo = 300;")
                .arg(status)));
        const QString before = fValue(Held);
        QVERIFY2(fInstallationMessage(sql).contains(refusal), qPrintable(fInstallationMessage(sql)));
        QVERIFY(fInstallationMessage(QStringLiteral("SELECT set_config('sal.isdisabletriggers', '1', false), "
                                                    "set_config('tarvanel.rules_off', 'Sal.CancelConfirm', "
                                                    "false);") +
                                     sql)
                    .contains(refusal));
        for (const char *other : {"Sal.TakeBackPosting", "Sal.Posting", "Sal.Delivery", "Sal.SortDocument"})
            QVERIFY2(fInstallationMessage(sql, QLatin1String(other)).contains(refusal), other);
        QCOMPARE(fValue(Held), before);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(!fUserMessage(sql).isEmpty());
        QVERIFY(fUserMessage(
                    QStringLiteral("SELECT set_config('tarvanel.rules_off', 'Sal.CancelConfirm', false), "
                                   "set_config('tarvanel.company', '1', false)"))
                    .isEmpty());
        QVERIFY(!fUserMessage(sql).isEmpty());
        pRestoreInstallation();
        QCOMPARE(fValue(Held), before);
        // The step that owns the document's way back, and the one that clears confirmed documents, pass.
        QCOMPARE(fInstallationMessage(sql, status == 2   ? QStringLiteral("Sal.CancelConfirm")
                                           : status == 3 ? QStringLiteral("Sal.ResumeVoid")
                                                         : QStringLiteral("Sal.ReturnClose")),
                 QString());
        QCOMPARE(fInstallationMessage(sql, QStringLiteral("Sal.DeleteConfirmed")), QString());
        QCOMPARE(fValue(Held), before);
    }

    // What stays free on a confirmed row and document, and the status steps up and back with their rules.
    void confirmedRowFree_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rule");
        QTest::newRow("description and sale method")
            << QStringLiteral(
                   "UPDATE Sal.Tbl_DetailDocument SET Des = 'x', DRefSaleMethod = 1, DRefProject = 4 "
                   "WHERE DRecNo = 3001")
            << QString();
        QTest::newRow("temporary row's description")
            << QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET Des = 'x' WHERE DRecNo = 3002") << QString();
        QTest::newRow("voided, closed")
            << QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 3 WHERE DRecNo = 3001;"
                              "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 4 WHERE RecNo = 300")
            << QString();
        QTest::newRow("back from void")
            << QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 3 WHERE DRecNo = 3001;"
                              "UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 2 WHERE DRecNo = 3001")
            << QStringLiteral("Sal.ResumeVoid");
        QTest::newRow("back from closing")
            << QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 4 WHERE RecNo = 300;"
                              "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE RecNo = 300")
            << QStringLiteral("Sal.ReturnClose");
        QTest::newRow("temporary document deleted with its rows and factors")
            << QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 100") << QString();
    }

    void confirmedRowFree()
    {
        QFETCH(QString, sql);
        QFETCH(QString, rule);
        if (!rule.isEmpty()) QVERIFY(!fInstallationMessage(sql).isEmpty());
        QCOMPARE(fInstallationMessage(sql, rule), QString());
    }

    // A posting in flight and a row written into its document at once: the row waits for the posting and
    // is then refused, so no row reaches a posted document unseen.
    void rowWaitsForPosting_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("row added") << QStringLiteral("INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, "
                                                     "RefRecNo, Row, RNObject, Qty, DIndexStatus) "
                                                     "VALUES (1, 1003, 100, 3, 1, 1, 1)");
        QTest::newRow("row changed") << QStringLiteral(
            "UPDATE Sal.Tbl_DetailDocument SET Qty = 7 WHERE DRecNo = 1001");
        QTest::newRow("factor added") << QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, "
            "AmountBelong) VALUES (1, 5, 100, 1001, 3, 1, 10)");
    }

    void rowWaitsForPosting()
    {
        QFETCH(QString, sql);
        const QSqlDatabase first = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(fExecText(first,
                          QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('Sal.Posting', true);"
                                         "UPDATE Sal.Tbl_HeadDocument SET AdvertNo = 60 WHERE RecNo = 100"))
                    .ok());
        std::atomic<bool> finished = false;
        QString outcome;
        std::thread second([&] {
            const QString name = QStringLiteral("SecondWriter");
            if (fOpenConnection(name, TestDatabase::fInstallationTarget()).isEmpty()) {
                const PgResult result = fExecText(QSqlDatabase::database(name, false), sql);
                outcome = result.ok() ? QStringLiteral("saved") : result.error();
            }
            pRemoveConnection(name);
            finished = true;
        });
        const bool waited = fAwaitLockWait([&] { return bool(finished); });
        QVERIFY(fExecText(first, QStringLiteral("COMMIT")).ok());
        second.join();
        QVERIFY(waited);
        QVERIFY2(outcome.contains(QStringLiteral("سند حسابداری")), qPrintable(outcome));
    }

    // A temporary document goes with its rows and factors; the company's other documents stay.
    void deleteCascades()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 100")));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT concat_ws(' ', (SELECT count(*) FROM Sal.Tbl_DetailDocument WHERE RefRecNo = 100), "
                "(SELECT count(*) FROM Sal.Tbl_DetailBelong WHERE RefRecNo = 100), "
                "(SELECT count(*) FROM Sal.Tbl_DetailQtyBelong WHERE RefRecNo = 100), "
                "(SELECT count(*) FROM Sal.Tbl_DetailDocument))")),
            QStringLiteral("0 0 0 4"));
        // A row without its header is refused.
        QVERIFY(!fInstallationMessage(QStringLiteral("INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, "
                                                     "RefRecNo) VALUES (1, 5000, 100)"))
                     .isEmpty());
    }

    // Factor rows hold their header, document row and factor as foreign keys would, whoever writes: a
    // factor row naming one that is not there (or another company's) is refused, one bad row among many
    // too, and so is renumbering, deleting or emptying at once what factor rows name.
    void factorRowsHoldTheirKeys_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString factor = QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, "
            "AmountBelong) VALUES (1, 9, %1, %2, %3, 1, 10)");
        const QString head = QStringLiteral("fk_tbl_detailbelong_tbl_headdocument");
        const QString row = QStringLiteral("fk_tbl_detailbelong_tbl_detaildocument");
        const QString belong = QStringLiteral("fk_tbl_detailbelong_tbl_definebelong");
        const QString emptied =
            QStringLiteral("cannot truncate a table referenced in a foreign key constraint");
        QTest::newRow("of no header") << factor.arg(999).arg(QStringLiteral("NULL")).arg(1) << head;
        QTest::newRow("of no document row") << factor.arg(100).arg(1999).arg(1) << row;
        QTest::newRow("of another company's row") << factor.arg(100).arg(9001).arg(1) << row;
        QTest::newRow("of no factor") << factor.arg(100).arg(1001).arg(7) << belong;
        QTest::newRow("one bad row of many")
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, "
                   "IndexType) SELECT 1, 10 + g, 100, 1001, CASE WHEN g = 7 THEN 7 ELSE 1 END, 1 "
                   "FROM generate_series(1, 20) g")
            << belong;
        QTest::newRow("moved to no header")
            << QStringLiteral(
                   "UPDATE Sal.Tbl_DetailBelong SET RefRecNo = 999 WHERE Company = 1 AND RecNo = 6")
            << head;
        QTest::newRow("moved to no document row")
            << QStringLiteral(
                   "UPDATE Sal.Tbl_DetailBelong SET RefDRecNo = 1999 WHERE Company = 1 AND RecNo = 1")
            << row;
        QTest::newRow("moved to no factor")
            << QStringLiteral("UPDATE Sal.Tbl_DetailBelong SET RefBelong = 7 WHERE Company = 1 AND RecNo = 1")
            << belong;
        QTest::newRow("its header renumbered")
            << QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RecNo = 401 WHERE Company = 1 AND RecNo = 400")
            << head;
        QTest::newRow("its document row renumbered")
            << QStringLiteral(
                   "UPDATE Sal.Tbl_DetailDocument SET DRecNo = 1009 WHERE Company = 1 AND DRecNo = 1002")
            << row;
        QTest::newRow("its factor deleted")
            << QStringLiteral("DELETE FROM Sal.Tbl_DefineBelong WHERE Company = 1 AND RecNo = 2")
            << QStringLiteral("از عامل انتخابی در اسناد فروش استفاده شده است");
        QTest::newRow("the headers emptied")
            << QStringLiteral("TRUNCATE Sal.Tbl_HeadDocument CASCADE") << emptied;
        QTest::newRow("the document rows emptied")
            << QStringLiteral("TRUNCATE Sal.Tbl_DetailDocument CASCADE") << emptied;
        QTest::newRow("the factors emptied")
            << QStringLiteral("TRUNCATE Sal.Tbl_DefineBelong CASCADE") << emptied;
    }

    void factorRowsHoldTheirKeys()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        // Document 400 has a factor on its total alone; row 1002 a factor of its own.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
            "IndexDocument, "
            "DocumentDate, RefForm, RefProcess, RefCustomer, RefCellar, IndexStatus) VALUES (1, 400, "
            "'1403/01/01', 4, 'F 4', 3002, '1403/02/04', 11, 1, 7, 500, 1);"
            "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, "
            "AmountBelong) VALUES (1, 6, 400, NULL, 2, 1, 10), (1, 7, 100, 1002, 2, 1, 5)")));
        const QString before = fValue(Held);
        const QString error = fInstallationMessage(sql);
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fValue(Held), before);
    }

    // A factor row written while what it names is deleted, and the other way round: the second writer
    // waits for the first, then the factor row is refused, or the factor's deletion (its use check, which
    // runs once the row is locked, finds the committed factor row), or the header or row deleted takes the
    // new factor row with it; no factor row is left naming what is gone.
    void factorRowRacesDeletion_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("count");
        const QString factor = QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, "
            "AmountBelong) VALUES (1, 9, 100, %1, 3, 1, 10)");
        const QString rowGone =
            QStringLiteral("DELETE FROM Sal.Tbl_DetailDocument WHERE Company = 1 AND DRecNo = 1001");
        const QString headGone =
            QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RecNo = 100");
        const QString belongGone =
            QStringLiteral("DELETE FROM Sal.Tbl_DefineBelong WHERE Company = 1 AND RecNo = 3");
        const QString ofRow =
            QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailBelong WHERE RefDRecNo = 1001");
        const QString ofHead =
            QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailBelong WHERE RefRecNo = 100");
        const QString ofBelong =
            QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailBelong WHERE RefBelong = 3");
        QTest::newRow("row deleted, then a factor row of it")
            << rowGone << factor.arg(1001) << "fk_tbl_detailbelong_tbl_detaildocument" << ofRow << "0";
        QTest::newRow("header deleted, then a factor row of it")
            << headGone << factor.arg(QStringLiteral("NULL")) << "fk_tbl_detailbelong_tbl_headdocument"
            << ofHead << "0";
        QTest::newRow("factor deleted, then a factor row of it")
            << belongGone << factor.arg(1001) << "fk_tbl_detailbelong_tbl_definebelong" << ofBelong << "0";
        QTest::newRow("a factor row, then its row deleted")
            << factor.arg(1001) << rowGone << "saved" << ofRow << "0";
        QTest::newRow("a factor row, then its header deleted")
            << factor.arg(QStringLiteral("NULL")) << headGone << "saved" << ofHead << "0";
        QTest::newRow("a factor row, then its factor deleted")
            << factor.arg(1001) << belongGone << "از عامل انتخابی در اسناد فروش استفاده شده است" << ofBelong
            << "1";
    }

    void factorRowRacesDeletion()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, outcome);
        QFETCH(QString, left);
        QFETCH(QString, count);
        const ConnectionTarget installation = TestDatabase::fInstallationTarget();
        const QString result = fSecondOfTwoSessions(first, second, installation, installation);
        QVERIFY2(result.contains(outcome), qPrintable(result));
        // No factor row of the company names a header, row or factor that is gone.
        QCOMPARE(fValue(OrphanFactorRows), QStringLiteral("0"));
        QCOMPARE(fValue(left), count);
    }

    // The factor rows' keys hold at every isolation level, in both orders. A REPEATABLE READ or
    // SERIALIZABLE transaction would not see a factor row committed while its deletion waited (nor take it
    // with a header or row; also a READ COMMITTED one, as the program's saves are, which SERIALIZABLE's own
    // checks do not watch), so a deletion or renumbering of what factor rows name is refused there with a
    // serialization failure, as a foreign key's check would be; a factor row written there fails the same
    // way on what another session deleted meanwhile.
    void factorRowRacesDeletionAtEveryLevel_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        const QString factor = QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, "
            "AmountBelong) VALUES (1, 9, 100, %1, 3, 1, 10)");
        const QList<std::pair<const char *, QString>> gone = {
            {"header", QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RecNo = 100")},
            {"row", QStringLiteral("DELETE FROM Sal.Tbl_DetailDocument WHERE Company = 1 AND DRecNo = 1001")},
            {"factor", QStringLiteral("DELETE FROM Sal.Tbl_DefineBelong WHERE Company = 1 AND RecNo = 3")},
            {"factor renumbered",
             QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET RecNo = 33 WHERE Company = 1 AND RecNo = 3")},
        };
        for (const auto &[key, deletion] : gone)
            pAddKeyRaces(key, factor.arg(QLatin1String(key) == QLatin1String("row") ? QStringLiteral("1001")
                                                                                   : QStringLiteral("NULL")),
                         deletion);
    }

    void factorRowRacesDeletionAtEveryLevel()
    {
        // A factor renumbered under READ COMMITTED goes, so that the fixture makes factor 3 again.
        const auto cleanup = qScopeGuard(
            [] { fRun(QStringLiteral("DELETE FROM Sal.Tbl_DefineBelong WHERE Company = 1 AND RecNo = 33")); });
        const auto [result, outcome] = fRunKeyRace();
        QVERIFY2(result.contains(outcome), qPrintable(result));
        QCOMPARE(fValue(OrphanFactorRows), QStringLiteral("0"));
    }

    // A user's role writes none of the document tables, whatever it sets in its session; nor may it switch
    // a rule off itself.
    void userWritesNothing_data()
    {
        QTest::addColumn<QString>("sql");
        const char *const writes[] = {
            "UPDATE Sal.Tbl_HeadDocument SET AdvertNo = NULL WHERE RecNo = 200",
            "UPDATE Sal.Tbl_HeadDocument SET SumTot = 1 WHERE RecNo = 100",
            "DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 100",
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, IndexStatus) VALUES (1, 401, 1)",
            "UPDATE Sal.Tbl_DetailDocument SET Qty = 9 WHERE DRecNo = 3001",
            "UPDATE Sal.Tbl_DetailDocument SET Qty = 9 WHERE DRecNo = 1001",
            "DELETE FROM Sal.Tbl_DetailDocument WHERE DRecNo = 3001",
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo) VALUES (1, 5001, 100)",
            "UPDATE Sal.Tbl_DetailBelong SET AmountBelong = 1",
            "DELETE FROM Sal.Tbl_DetailBelong",
            "INSERT INTO Sal.Tbl_DetailQtyBelong (Company, RecNo, RefRecNo) VALUES (1, 9, 100)",
            "UPDATE Sal.Tbl_DefineSaleMethod SET MethodName = 'x'",
            "DELETE FROM Sal.Tbl_DefineDeliverySite",
            "SELECT Main.SP_SwitchRule('Sal.TakeBackPosting', true)",
        };
        for (const char *sql : writes)
            QTest::newRow(sql) << QString::fromLatin1(sql);
    }

    void userWritesNothing()
    {
        QFETCH(QString, sql);
        const QString before = fValue(Held);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(!fUserMessage(sql).isEmpty());
        QVERIFY(fUserMessage(
                    QStringLiteral("SELECT set_config('tarvanel.rules_off', 'Sal.TakeBackPosting', false), "
                                   "set_config('sal.isdisabletriggers', '1', false), "
                                   "set_config('tarvanel.company', '1', false)"))
                    .isEmpty());
        QVERIFY(!fUserMessage(sql).isEmpty());
        QCOMPARE(fValue(Held), before);
    }

    // Each company's clerk reads its own company's documents, factors, methods and sites only.
    void otherCompanySeesNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");
        const QStringList own{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("2"),
                              QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("5")};
        const QStringList other{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                                QStringLiteral("1")};
        for (int i = 0; i < DocumentTables.size(); ++i)
            QTest::newRow(qPrintable(DocumentTables[i])) << DocumentTables[i] << own[i] << other[i];
    }

    void otherCompanySeesNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, own);
        QFETCH(QString, other);
        const QString company1 = QStringLiteral("SELECT count(*) FROM %1 WHERE Company = 1").arg(table);
        const QString all = QStringLiteral("SELECT count(*) FROM %1").arg(table);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fCountAs(all), own);
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fCountAs(company1), QStringLiteral("0"));
        QCOMPARE(fCountAs(all), other);
    }

    // The row buffer: each user's session reads, changes and deletes only its own rows, and writes none for
    // another user or company.
    void rowBufferOwnRows()
    {
        const QString add = QStringLiteral("INSERT INTO Sal.Tbl_TempExportation (Company, UserID, Row, "
                                           "DRefServiceName, RNObject, Qty, Rate, "
                                           "Amount) VALUES (1, %1, %2, 1, 1, 2.5, 1000.25, 2501)");
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(add.arg(Clerk).arg(1)), QString());
        QCOMPARE(fUserMessage(add.arg(Clerk).arg(2)), QString());
        QVERIFY(!fUserMessage(add.arg(Second).arg(1)).isEmpty());
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Sal.Tbl_TempExportation (Company, UserID) VALUES (2, %1)")
                         .arg(Clerk))
                     .isEmpty());
        QCOMPARE(fConnectAs(1, Second, Password), QString());
        QCOMPARE(fUserMessage(add.arg(Second).arg(1)), QString());
        QCOMPARE(fCountAs(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempExportation")),
                 QStringLiteral("1"));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_TempExportation SET Qty = 0")), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation WHERE UserID = %1").arg(Clerk)),
            QString());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Sal.Tbl_TempExportation SET UserID = %1").arg(Clerk))
                     .isEmpty());
        // The buffer is each session's own: the clerk's next session starts with none of the rows the
        // first one left (they stay the old session's, untouched by the second clerk).
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fCountAs(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempExportation")),
                 QStringLiteral("0"));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fCountAs(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempExportation")),
                 QStringLiteral("0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', UserID, trim_scale(Qty)), ', ' ORDER BY "
                                  "UserID, Row) FROM Sal.Tbl_TempExportation")),
            QStringLiteral("3 2.5, 3 2.5, 5 0"));
    }
};

QTEST_GUILESS_MAIN(tst_SaleDocumentTables)
#include "tst_saledocumenttables.moc"
