#include "../core/SaleReceiptPicker.h"
#include "OperationTestSupport.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "core/Unit_Exr_Functions.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"
#include "operations/Unit_Exr_CashOperation.h"
#include "operations/Unit_Exr_CommuniqueBank.h"
#include "session/Unit_DM_Main.h"

#include <QScopeGuard>
#include <QTest>

using namespace UserRoles;
using namespace OperationTest;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QList<int> CashRights{215, 216, 217, 218, 220, 221, 222};
constexpr int Cashier = 2;
constexpr int Payer = 601;
constexpr int Rial = 801;
constexpr int Dollar = 802;

// Customer 100 is the payer (601), customer 101 another person (602). Receipt 500 (1403/01/20): cash 300,
// a bank advice of 200 into account 11 and a cheque of 100; receipt 501 is dated after the documents
// (1403/02/05); receipt 502 is the other customer's; company 2 has a receipt row of the same number range.
const QString Receipts = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 602, '602', "
    "'دیگری') ON CONFLICT DO NOTHING;"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal) VALUES"
    " (1, 100, '100', 1, 601), (1, 101, '101', 1, 602) ON CONFLICT DO NOTHING;"
    "INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer, FiscalYear, DocumentNo, DocumentDate,"
    " IssuantID) VALUES (1, 500, 100, '1403/01/01', 7, '1403/01/20', 2), (1, 501, 100, '1403/01/01', 8,"
    " '1403/02/05', 2), (1, 502, 101, '1403/01/01', 9, '1403/01/20', 2), (2, 530, 100, '1403/01/01', 1,"
    " '1403/01/20', 2);"
    "INSERT INTO Sal.Tbl_RecieveInfo (Company, RecNo, RefRecNo, Row, IndexKind, Date, Serial, Series,"
    " RefBank, RNAccountBank, RefCash, RefValuta, Num, Rate) VALUES"
    " (1, 5001, 500, 1, 3, '1403/01/20', NULL, NULL, NULL, NULL, 1, 1, 300, 1),"
    " (1, 5002, 500, 2, 2, '1403/01/20', '8801', NULL, NULL, 11, NULL, 1, 200, 1),"
    " (1, 5003, 500, 3, 1, '1403/03/01', '123456', 'A', 1, NULL, 1, 1, 100, 1),"
    " (1, 5011, 501, 1, 3, '1403/02/05', NULL, NULL, NULL, NULL, 1, 1, 80, 1),"
    " (1, 5021, 502, 1, 3, '1403/01/20', NULL, NULL, NULL, NULL, 1, 1, 50, 1),"
    " (2, 5031, 530, 1, 3, '1403/01/20', NULL, NULL, NULL, NULL, 1, 1, 70, 1);");

QVariantMap receiptHeader()
{
    return {{QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
            {QStringLiteral("IndexDocument"), 201},
            {QStringLiteral("IndexBase"), 2},
            {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
            {QStringLiteral("CodeCash"), QStringLiteral("C01")},
            {QStringLiteral("RNPersona"), Payer}};
}

QVariantMap baseLine(int row, const QString &num, int valuta = Rial)
{
    return {{QStringLiteral("DRNValuta"), valuta},
            {QStringLiteral("Num"), num},
            {QStringLiteral("RateValuta"), QStringLiteral("1")},
            {QStringLiteral("AdvertIndex"), 3999},
            {QStringLiteral("AdvertRecNo"), row},
            {QStringLiteral("AdvertNo"), 7}};
}

// The same save as SQL text, for a session of its own.
QString receiptSql(int row, int num)
{
    return QStringLiteral("SELECT RecNo FROM Exr.SP_SaveDocument(1, '{\"fiscalyear\": \"1403/01/01\","
                          " \"indexdocument\": 201, \"indexbase\": 2, \"documentdate\": \"1403/02/01\","
                          " \"codecash\": \"C01\", \"rnpersona\": 601}', '[{\"drnvaluta\": 801, \"num\": %2,"
                          " \"ratevaluta\": 1, \"advertindex\": 3999, \"advertrecno\": %1}]', NULL)")
        .arg(row)
        .arg(num);
}

// The rows a cash receipt of the payer on 1403/02/01 is offered, with what is left of each, as the
// session's user (the rows are those of the user's company).
QString offered()
{
    QString rows;
    const QString error =
        fUserMessage(QStringLiteral("SELECT string_agg(RecNo || ':' || trim_scale(Num), ' ' ORDER BY RecNo)"
                                    " FROM Exr.Fun_SaleReceiptBases(201, '601', '1403/02/01')"),
                     {}, &rows);
    return error.isEmpty() ? rows : error;
}

// Each receipt row the treasury took: "row:settled:document it names", and the receipts' states.
QString settled()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(s.RefRecieve || ':' || trim_scale(s.Settled) || ':' || coalesce(r.RefExchange::text,"
        " '-'), ' ' ORDER BY s.RefRecieve) FROM Tbl_Exr_SaleReceiptSettled s JOIN Sal.Tbl_RecieveInfo r"
        " ON r.Company = s.Company AND r.RecNo = s.RefRecieve WHERE s.Settled <> 0 OR r.RefExchange IS NOT NULL"));
}

// Kept settled amounts that differ from the lines'.
QString drift()
{
    return fValue(QStringLiteral(
        "SELECT count(*) FROM Tbl_Exr_SaleReceiptSettled s WHERE s.Settled <> coalesce((SELECT sum(d.Num)"
        " FROM Tbl_Exr_DetailDocument d WHERE d.Company = s.Company AND d.AdvertIndex = 3999"
        " AND d.AdvertRecNo = s.RefRecieve), 0)"));
}
} // namespace

// A cash receipt based on customer receipt rows of sales: a row of the payer's, of cash, dated no later,
// in its currency, taken for no more than is left of it and by one document; the row then names the
// document and is held on the sales side until the document is deleted; the settled amounts kept by delta
// under lock, also for two sessions at once and for direct writes.
class tst_SaleReceiptBases : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void asCashier()
    {
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        Session.UserCode = Cashier;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fSetUpOperations(QStringLiteral("صندوقدار"), Password, CashRights, {201, 216}));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num,"
                                    " RateValuta, Stock, Active) VALUES (1, 1, 1, 801, 0, 1, 0, 1),"
                                    " (1, 2, 1, 802, 0, 1, 0, 0)")));
        Session.UserCode = Cashier;
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        ScriptedResponder::start();
    }
    void cleanupTestCase()
    {
        dm.reset();
        pTearDownOperations();
    }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument, Tbl_Exr_SaleReceiptSettled, Exr.Tbl_KeptBalance CASCADE;"
                           "SELECT Main.SP_SwitchRule('Sal.ReceiptTreasury', true);"
                           "DELETE FROM Sal.Tbl_RecieveInfo; DELETE FROM Sal.Tbl_HeadRecieveInfo;") +
            Receipts));
        ScriptedResponder::clear();
    }

    // Taken in part by one document, whose row then names it and is offered no more nor taken by another;
    // the document deleted gives the row back, whole.
    void takesAndGivesBack()
    {
        asCashier();
        QCOMPARE(offered(), QStringLiteral("5001:300"));
        int recNo = 0;
        QCOMPARE(fSave(receiptHeader(), {baseLine(5001, QStringLiteral("100"))}, &recNo), QString());
        QCOMPARE(settled(), QStringLiteral("5001:100:%1").arg(recNo));
        QCOMPARE(offered(), QString());
        // Held on the sales side while the treasury names it.
        pRestoreInstallation();
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_RecieveInfo SET Num = 1 WHERE RecNo = 5001")));
        asCashier();
        // Another document cannot take it, nor two lines of one.
        QCOMPARE(fSave(receiptHeader(), {baseLine(5001, QStringLiteral("1"))}),
                 QStringLiteral("line 1: این وصولی مبنای سند دیگری است"));
        QCOMPARE(settled(), QStringLiteral("5001:100:%1").arg(recNo));
        // Deleted as the system's own steps may delete a document past confirmation.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("SELECT Main.SP_SwitchRule('Exr.Entries', true);"
                                    "DELETE FROM Tbl_Exr_DetailAccounting WHERE RefRecNo = %1;"
                                    "DELETE FROM Tbl_Exr_DetailDocument WHERE RefRecNo = %1;"
                                    "DELETE FROM Tbl_Exr_HeadDocument WHERE RecNo = %1")
                         .arg(recNo)));
        asCashier();
        QCOMPARE(settled(), QString());
        QCOMPARE(offered(), QStringLiteral("5001:300"));
        QCOMPARE(fSave(receiptHeader(), {baseLine(5001, QStringLiteral("150")), baseLine(5001, QStringLiteral("150"))}),
                 QStringLiteral("line 2: این وصولی مبنای سند دیگری است"));
        QCOMPARE(fSave(receiptHeader(), {baseLine(5001, QStringLiteral("301"))}),
                 QStringLiteral("line 1: مبلغ بیش از مانده وصولی مبنا است"));
        QCOMPARE(fSave(receiptHeader(), {baseLine(5001, QStringLiteral("300"))}, &recNo), QString());
        QCOMPARE(settled(), QStringLiteral("5001:300:%1").arg(recNo));
        QCOMPARE(drift(), QStringLiteral("0"));
    }

    // A deposit's customer receipts, once the sales module is there: the payer's bank rows, none on an
    // account hidden from the user.
    void depositReceipts()
    {
        asCashier();
        QVERIFY(!fExrSaleCustomerReceipts());
        Registry::pRegisterHook(QStringLiteral("Sal.CustomerReceipts"), [](const QVariantList &) { return true; });
        const auto receipts = [] {
            QStringList rows;
            for (const SaleCustomerReceipt &r :
                 fExrSaleCustomerReceipts()->fCustomerReceipts(200, QStringLiteral("601"), QStringLiteral("1403/02/01"), {}))
                rows << QStringLiteral("%1:%2:%3:%4").arg(r.RecNo).arg(r.FinalNo, r.Serial).arg(r.RNAccountBank);
            return rows.join(u' ');
        };
        QCOMPARE(receipts(), QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID)"
                                    " VALUES (1, 1, 11, 2) ON CONFLICT DO NOTHING")));
        asCashier();
        QCOMPARE(receipts(), QStringLiteral("5002:7:8801:11"));
    }

    void receiptWindows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("cash receipt") << 201;
        QTest::newRow("imprest receipt") << 216;
    }
    // The cash and imprest receipt windows' picker, once the sales module is there: the payer's cash rows,
    // none on an account hidden from the user; the chosen row saved as the line's base, settled.
    void receiptWindows()
    {
        QFETCH(int, kind);
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Acc_AccessAccountBank WHERE RefAccount = 11;"
            "INSERT INTO Sal.Tbl_RecieveInfo (Company, RecNo, RefRecNo, Row, IndexKind, Date, RNAccountBank,"
            " RefCash, RefValuta, Num, Rate) VALUES (1, 5004, 500, 4, 3, '1403/01/20', 11, 1, 1, 40, 1)")));
        asCashier();
        // An imprest receipt leaves the box: it holds what came in first.
        if (kind == 216) {
            QVariantMap plain = receiptHeader();
            plain.insert(QStringLiteral("IndexBase"), 1);
            QCOMPARE(fSave(plain, {{{QStringLiteral("DRNValuta"), Rial},
                                    {QStringLiteral("Num"), QStringLiteral("1000")},
                                    {QStringLiteral("RateValuta"), QStringLiteral("1")}}}),
                     QString());
        }
        Registry::pRegisterHook(QStringLiteral("Sal.CustomerReceipts"), [](const QVariantList &) { return true; });
        Session.ModuleFlags.ShowSale = true;
        const auto restore = qScopeGuard([] { Session.ModuleFlags.ShowSale = false; });
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(kind == 216 ? fExrImprestKind() : fExrCashKind(201)));
        form.show();
        QAction *list = SaleReceiptPicker::fOffered(form);
        QVERIFY(list);
        SaleReceiptPicker::pStart(form, Payer);
        QCOMPARE(SaleReceiptPicker::fPick(list, QStringLiteral("recno")), QStringList{QStringLiteral("5001")});
        QCOMPARE(form.ADO_Exportation.recordCount(), 1);
        // The row keeps the receipt's currency.
        QVERIFY(!fEditable(form, "NameValuta"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws('/', AdvertIndex, AdvertRecNo, AdvertNo, DRNValuta,"
                                       " trim_scale(Num), trim_scale(Rial)) FROM Tbl_Exr_DetailDocument"
                                       " WHERE RefRecNo = ?"),
                        {form.vRecNo}),
                 QStringLiteral("3999/5001/7/801/300/300"));
        QCOMPARE(settled(), QStringLiteral("5001:300:%1").arg(form.vRecNo));
        QCOMPARE(drift(), QStringLiteral("0"));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("valuta");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("bank row into a cash box") << 5002 << Rial << QStringLiteral("وصولی مبنا معتبر نیست");
        QTest::newRow("cheque row") << 5003 << Rial << QStringLiteral("وصولی مبنا معتبر نیست");
        QTest::newRow("no such row") << 9999 << Rial << QStringLiteral("وصولی مبنا معتبر نیست");
        QTest::newRow("another company's") << 5031 << Rial << QStringLiteral("وصولی مبنا معتبر نیست");
        QTest::newRow("another customer's") << 5021 << Rial
                                             << QStringLiteral("وصولی مبنا از آن پرداخت کننده نیست");
        QTest::newRow("dated later") << 5011 << Rial << QStringLiteral("تاریخ وصولی مبنا بعد از تاریخ سند است");
        QTest::newRow("another currency") << 5001 << Dollar
                                          << QStringLiteral("ارز ردیف با ارز وصولی مبنا یکی نیست");
    }
    // Each refused as the cashier, nothing written.
    void refusals()
    {
        QFETCH(int, row);
        QFETCH(int, valuta);
        QFETCH(QString, refusal);
        asCashier();
        QCOMPARE(fSave(receiptHeader(), {baseLine(row, QStringLiteral("10"), valuta)}),
                 QStringLiteral("line 1: ") + refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), QStringLiteral("0"));
        QCOMPARE(settled(), QString());
    }

    // Two sessions taking the same row at once: the second waits for the first's lock and is refused.
    void twoSessionsAtOnce()
    {
        const QString second = fSecondOfTwoSessions(receiptSql(5001, 300), receiptSql(5001, 200), Cashier,
                                                    Cashier, Password);
        QVERIFY2(second.contains(QStringLiteral("این وصولی مبنای سند دیگری است")), qPrintable(second));
        QCOMPARE(settled().section(u':', 0, 1), QStringLiteral("5001:300"));
        QCOMPARE(drift(), QStringLiteral("0"));
    }

    // The kept amounts are the server's: a user writes none, and no writer, the installation's own role
    // included, settles a row beyond its amount.
    void directWrites()
    {
        asCashier();
        QVERIFY(!fUserMessage(QStringLiteral("INSERT INTO Tbl_Exr_SaleReceiptSettled (Company, RefRecieve, Settled)"
                                             " VALUES (1, 5001, 300)"))
                     .isEmpty());
        int recNo = 0;
        QCOMPARE(fSave(receiptHeader(), {baseLine(5001, QStringLiteral("300"))}, &recNo), QString());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Exr_SaleReceiptSettled SET Settled = 0")).isEmpty());
        pRestoreInstallation();
        QVERIFY(!fRun(QStringLiteral("SELECT Main.SP_SwitchRule('Exr.Entries', true);"
                                     "SELECT Main.SP_SwitchRule('Exr.SaleExport', true);"
                                     "UPDATE Tbl_Exr_DetailDocument SET Num = 301, Rial = 301 WHERE RefRecNo = %1")
                          .arg(recNo)));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(Num) FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                        {recNo}),
                 QStringLiteral("300"));
        QCOMPARE(drift(), QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_SaleReceiptBases)
#include "tst_salereceiptbases.moc"
