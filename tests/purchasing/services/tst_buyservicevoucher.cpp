#include "PostingSessions.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "services/Unit_Buy_PostingData.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Poster = 3;   // every right of the documents and their vouchers
constexpr int NoIssue = 4;  // the documents, but neither issue (1282) nor take-back (1283)
constexpr int Stranger = 5; // every right, documents of its own only (no group right over the poster)
constexpr int Supplier = 7;
constexpr int Plain = 1;   // a service whose group has no order-cost account
constexpr int Ordered = 2; // a service with an order-cost clearing account
constexpr int Unmapped = 3;

// Fixture statements as the system's own steps run them.
bool fRunAsBuySteps(const QString &sql)
{
    return fRun(QStringLiteral("SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.Pricing', "
                               "'Buy.Posting', 'Buy.SystemDocument', 'Buy.ServiceCancelConfirm']) r;") +
                sql);
}

// A priced document n of the poster (state 3) with its rows; keys: rows n*10+i, price rows n*100+j.
QString fDocument(int n, int kind, int state = 3, int issuer = Poster)
{
    return QStringLiteral("INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, "
                          "DocumentNo, DocumentDate, RNFormal, IndexState, IssuantID) VALUES "
                          "(%1, 1, '1403/01/01', %2, %1, '1403/02/10', 7, %3, %4);")
        .arg(n)
        .arg(kind)
        .arg(state)
        .arg(issuer);
}

QString fRow(int n, int i, int service, int state = 3)
{
    return QStringLiteral("INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, "
                          "Value, DIndexState, AccRNMoein, DIndexDocument) VALUES (%1, %2, 1, %3, %4, 2, %5, "
                          "30, 0);")
        .arg(n * 10 + i)
        .arg(n)
        .arg(i)
        .arg(service)
        .arg(state);
}

// A price row j of row i: its kind, net amount and any further columns ("RialTax, 90").
QString fPrice(int n, int i, int j, int kind, const QString &sumTot, const QString &columns = {},
               const QString &values = {})
{
    return QStringLiteral("INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Priority, "
                          "SumTot%1) VALUES (%2, 1, %3, %4, %5, %6%7);")
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(n * 100 + j)
        .arg(n * 10 + i)
        .arg(kind)
        .arg(j)
        .arg(sumTot)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

// What posting may change, document side and ledger side, in one text.
QString fSnapshot()
{
    return fValue(QStringLiteral(
        "SELECT concat_ws('|', (SELECT string_agg(RecNo || ':' || IndexState, ',' ORDER BY RecNo) FROM "
        "Tbl_Buy_HeadDocument), (SELECT string_agg(DRecNo || ':' || DIndexState || ':' || "
        "coalesce(RNAccounting, 0), ',' ORDER BY DRecNo) FROM Tbl_Buy_DetailDocument), (SELECT "
        "string_agg(RecNo || ':' || coalesce(AdvertNo, 0), ',' ORDER BY RecNo) FROM Tbl_Buy_DetailPrice), "
        "(SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting) || '/' || (SELECT count(*) FROM "
        "Tbl_Acc_DetailDocumentAccounting) || '/' || (SELECT count(*) FROM Acc.Tbl_PostedDocuments))"));
}

// The user's review lines as "code debit/credit", in a fixed order.
QString fLines()
{
    return fValue(
        QStringLiteral("SELECT string_agg(concat(CodeMoein, ' ', trim_scale(Debtor), '/', "
                       "trim_scale(Creditor), Error), ' ' "
                       "ORDER BY CodeMoein, Debtor, Creditor) FROM Tbl_Clr_TempAccounting WHERE UserID = ?"),
        {Session.UserCode});
}

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}

QString fOutcome(const std::function<void()> &call)
{
    try {
        call();
    } catch (const SqlError &e) {
        return e.text.section(u'\n', 0, 0).remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
    }
    return {};
}

// The voucher's lines in the ledger as "code debit/credit".
QString fVoucherLines(int advertNo)
{
    return fValue(QStringLiteral(
                      "SELECT string_agg(concat(m.CodeMoein, ' ', trim_scale(l.Debtor), '/', "
                      "trim_scale(l.Creditor)), ' ' ORDER BY m.CodeMoein, l.Debtor, l.Creditor) FROM "
                      "Tbl_Acc_HeadDocumentAccounting h JOIN Tbl_Acc_DetailDocumentAccounting l ON l.Company "
                      "= h.Company AND l.RefRecNo = h.RecNo JOIN Tbl_Acc_DefineMoein m ON m.Company = "
                      "l.Company AND m.RecNo = l.RNMoein WHERE h.AdvertNo = ? AND h.CodeDocumentSpecies = "
                      "118 AND h.BuildID = 4"),
                  {advertNo});
}
} // namespace

// The vouchers of service purchases: the lines each price row makes, the issue and its write-back, the
// take-back, and the rules the server holds for every writer around them.
class tst_BuyServiceVoucher : public QObject
{
    Q_OBJECT

    int fPost(const QList<int> &documents, const QList<int> &prices = {})
    {
        BuyPostingData::fBuild(documents, prices, {});
        return BuyPostingData::fSend(QStringLiteral("1403/02/20"), QStringLiteral("خرید خدمات"), 0, true,
                                     true);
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
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (1, 1, '1403', '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 99999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 400);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 10, '6101', 'خرید خدمات', '', 1), (1, 20, '6102', 'خرید برآوردی', '', 1),"
            " (1, 30, '3101', 'بستانکاران', '', 1), (1, 40, '1401', 'پیش پرداخت', '', 1),"
            " (1, 50, '3301', 'مالیات', '', 1), (1, 60, '3302', 'عوارض', '', 1),"
            " (1, 70, '3401', 'واسط سفارش', '', 1), (1, 80, '3501', 'کسور قرارداد', '', 1),"
            " (1, 90, '3102', 'طرف برگشت', '', 1);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 1, 'S1', 'نقاشی', 101, 1), (1, 2, 'S2', 'حمل', 101, 1), (1, 3, 'S3', 'بی معین', "
            "101, "
            "1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'پیمانکار'), (1, 8, '8', 'باربری');"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNService, RNMoein1, "
            "RNMoein2, RNMoein3, RNMoein4) VALUES (1, 1, 2, 1, 10, 20, 40, NULL), (2, 1, 2, 2, 10, 20, 40, "
            "70);"
            "INSERT INTO Tbl_Clr_DefineFixMoein (Company, RecNo, NameFix, RNMoein) VALUES (1, 5, 'مالیات', "
            "50),"
            " (1, 6, 'عوارض', 60), (1, 17, 'برگشت', 90);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES "
            "(1, 6, '601', 'پروژه');"
            "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona) VALUES "
            "(80, 1, 'T-80', 6, 7);"
            "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority, IndexKind) VALUES "
            "(3, 1, 80, 1, 1);"
            "INSERT INTO Tbl_Buy_DeductionsTreaty (DRecNo, Company, RefRecNo, Row, DeductionsTitle, Rate, "
            "RNMoein) VALUES (31, 1, 3, 1, 'بیمه', 10, 80);")));
        pAddUser(Poster, QStringLiteral("حسابدار خرید"), Password,
                 {2101, 2102, 2103, 2106, 1063, 1280, 1282, 1283});
        pAddUser(NoIssue, QStringLiteral("کارپرداز"), Password, {2101, 2102, 2103, 2106, 1063, 1280});
        pAddUser(Stranger, QStringLiteral("دیگری"), Password,
                 {2101, 2102, 2103, 2106, 1063, 1280, 1282, 1283});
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
        Session.UserCode = 0;
        QVERIFY(fRunAsBuySteps(QStringLiteral(
            "TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
            "Acc.Tbl_PostedDocuments;"
            "DELETE FROM Tbl_Buy_TempAccountingPrice; DELETE FROM Tbl_Buy_TempAccountingDocument;"
            "DELETE FROM Clr.Tbl_TempAccountingRaw; DELETE FROM Tbl_Clr_TempAccounting;"
            "DELETE FROM Tbl_Buy_SelectDeductionsTreaty; UPDATE Tbl_Buy_HeadDocument SET IndexState = 1;"
            "DELETE FROM Tbl_Buy_HeadDocument;"
            "UPDATE Tbl_Acc_DefineMoein SET Active = 1;")));
    }

    // Two sessions of one user building the same documents at once, and each posting what its own build
    // chose (the shared two-session runs).
    void sessionsOfOneUserPostTheirOwn()
    {
        QString documents;
        for (int n = 1; n <= 6; ++n)
            documents +=
                fDocument(n, 1014) + fRow(n, 1, Plain) + fPrice(n, 1, 1, 1, QString::number(100 * n));
        QVERIFY(fRunAsBuySteps(documents));
        const SessionPosting posting{
            .Build = fArrayBuild(
                QStringLiteral("SELECT trim_scale(SumDebtor) || '/' || trim_scale(SumCreditor) FROM "
                               "dbo.SP_Buy_BuildPosting(1, %1, NULL, 0, 0, 0, 0, 0)")),
            .Send =
                QStringLiteral("SELECT AdvertNo FROM dbo.SP_Buy_SendPosting(1, '1403/02/20', 'خرید خدمات', "
                               "0, 1, 1)"),
            .Staged = QStringLiteral("Tbl_Clr_TempAccounting"),
            // the documents whose rows carry the reference
            .Documents = QStringLiteral(
                "SELECT string_agg(DISTINCT RefRecNo::text, ',') FROM Tbl_Buy_DetailDocument WHERE "
                "RNAccounting = $1"),
            .Held = QStringLiteral("سند خرید خدمات شماره %1 در جای دیگر درحال صدور به حسابداری می باشد")};
        pSameDocumentsBuiltAtOnce(posting, Poster, Password, {1, 2, 3});
        pTwoSessionsPostTheirOwn(posting, 1, Poster, Password, {1, 2, 3}, {4, 5}, 6);
    }

    // The lines of one priced document, as the user reviews them before the issue: every amount a line
    // subtracts is posted on a line of its own, so each case balances.
    void lines_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("lines");
        QTest::newRow("actual with tax, duty and prepayment")
            << fDocument(1, 1014) + fRow(1, 1, Plain) +
                   fPrice(1, 1, 1, 2, "1000", "RialTax, RialToll, Prepayment", "90, 30, 100")
            << "1401 0/100 3101 0/1020 3301 90/0 3302 30/0 6101 1000/0";
        QTest::newRow("actual over a posted survey")
            << fDocument(1, 1014) + fRow(1, 1, Plain) + fPrice(1, 1, 1, 1, "100", "AdvertNo", "999") +
                   fPrice(1, 1, 2, 2, "120")
            << "3101 0/120 6101 20/0 6102 100/0";
        QTest::newRow("survey and actual in one run")
            << fDocument(1, 1014) + fRow(1, 1, Plain) + fPrice(1, 1, 1, 1, "100") + fPrice(1, 1, 2, 2, "120")
            << "3101 0/120 6101 20/0 6101 100/0 6102 0/100 6102 100/0";
        QTest::newRow("carriage to the clearing account")
            << fDocument(1, 1017) + fRow(1, 1, Ordered) +
                   fPrice(1, 1, 1, 2, "1000", "CostCarry, CostCarryGeneric", "50, 20")
            << "3101 0/930 3401 0/70 6101 1000/0";
        QTest::newRow("order costs passed through")
            << fDocument(1, 1013) + fRow(1, 1, Ordered) + fPrice(1, 1, 1, 2, "500")
            << "3101 0/500 3401 500/0 6101 0/500 6101 500/0";
        QTest::newRow("deductions once, discounts made up to them")
            << fDocument(1, 1014) + fRow(1, 1, Plain) + fRow(1, 2, Plain) +
                   fPrice(1, 1, 1, 2, "600", "RialDiscountGeneric", "30") +
                   fPrice(1, 2, 2, 2, "400", "RialDiscountGeneric", "40") +
                   "INSERT INTO Tbl_Buy_SelectDeductionsTreaty (Company, RefRecNo, IndexDocument, "
                   "AdvertRecNo, Rate, SumDeductions) VALUES (1, 1, 1014, 31, 10, 100);"
            << "3101 0/360 3101 0/540 3501 0/100 6101 400/0 6101 600/0";
        QTest::newRow("return with tax")
            << fDocument(1, 1092) + fRow(1, 1, Plain) + fPrice(1, 1, 1, 2, "1000", "RialTax", "90")
            << "3101 1090/0 3301 0/90 6101 0/1000";
        QTest::newRow("repair of a return")
            << fDocument(1, 1092) + fRow(1, 1, Plain) + fPrice(1, 1, 1, 2, "1000", "AdvertNo", "999") +
                   fPrice(1, 1, 2, 3, "1200")
            << "3102 200/0 6101 0/200";
        QTest::newRow("no account for the service")
            << fDocument(1, 1014) + fRow(1, 1, Unmapped) + fPrice(1, 1, 1, 2, "700") << "3101 0/700  700/0*";
    }

    void lines()
    {
        QFETCH(QString, document);
        QFETCH(QString, lines);
        QVERIFY(fRunAsBuySteps(document));
        pAs(Poster);
        const PostingTotals totals = BuyPostingData::fBuild({1}, {}, {});
        QCOMPARE(fLines(), lines);
        QCOMPARE(totals.Debtor.toString(), totals.Creditor.toString());
    }

    // Issued, the voucher holds exactly the reviewed lines under code 118; the price rows, rows and document
    // are posted; issuing again adds nothing; the take-back leaves documents and ledger as they were.
    void issueAndTakeBack()
    {
        QVERIFY(fRunAsBuySteps(fDocument(1, 1014) + fRow(1, 1, Plain) + fRow(1, 2, Plain) +
                               fPrice(1, 1, 1, 2, "1000", "RialTax", "90") + fPrice(1, 2, 2, 2, "250") +
                               fDocument(2, 1014) + fRow(2, 1, Plain) + fPrice(2, 1, 1, 2, "300")));
        const QString before = fSnapshot();
        pAs(Poster);
        const int advert = fPost({1, 2});
        QVERIFY(advert > 0);
        QCOMPARE(fVoucherLines(advert), QStringLiteral("3101 0/250 3101 0/300 3101 0/1090 3301 90/0 6101 "
                                                       "250/0 6101 300/0 6101 1000/0"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || IndexState, ',' ORDER BY RecNo) "
                                       "FROM Tbl_Buy_HeadDocument")),
                 QStringLiteral("1:5,2:5"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DetailPrice WHERE AdvertNo = ?"), {advert}),
            QStringLiteral("3"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DetailDocument WHERE DIndexState = 5 AND "
                                  "RNAccounting = ?"),
                   {advert}),
            QStringLiteral("3"));
        const QString posted = fSnapshot();
        QCOMPARE(fOutcome([] { BuyPostingData::fBuild({1}, {}, {}); }),
                 QStringLiteral("سند خرید خدمات شماره 1 وضعیت صدور سند را ندارد"));
        QCOMPARE(fSnapshot(), posted);

        QString message;
        QCOMPARE(BuyPostingData::fTakeBack(advert, &message), 7);
        QCOMPARE(fSnapshot(), before);
    }

    // A month's documents in one voucher: each account's debit and credit equal what an independent sum of
    // the priced rows and the documents' deductions gives, to the rial.
    void voucherEqualsIndependentSums()
    {
        QVERIFY(fRunAsBuySteps(QStringLiteral(
            "INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, RNFormal, IndexState, IssuantID) SELECT n, 1, '1403/01/01', CASE WHEN n % 2 = 0 "
            "THEN "
            "1014 ELSE 1017 END, n, '1403/02/' || lpad((n % 28 + 1)::text, 2, '0'), 7, 3, 3 FROM "
            "generate_series(1, 24) n;"
            "INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, Value, "
            "DIndexState, "
            "AccRNMoein, DIndexDocument) SELECT n * 10 + i, n, 1, i, 1, i, 3, 30, 0 FROM generate_series(1, "
            "24) n, "
            "generate_series(1, 3) i WHERE i <= n % 3 + 1;"
            "INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, SumTot, RialTax, "
            "RialToll, "
            "Prepayment, RialDiscountGeneric) SELECT d.DRecNo * 10, 1, d.DRecNo, 2, 1000 * d.RefRecNo + 37 * "
            "d.Row, "
            "round((1000 * d.RefRecNo + 37 * d.Row) * 0.09), round((1000 * d.RefRecNo + 37 * d.Row) * 0.01), "
            "50 * d.Row, CASE WHEN d.RefRecNo % 4 = 0 THEN 10 * d.Row ELSE 0 END FROM Tbl_Buy_DetailDocument "
            "d;"
            "INSERT INTO Tbl_Buy_SelectDeductionsTreaty (Company, RefRecNo, IndexDocument, AdvertRecNo, "
            "Rate, "
            "SumDeductions) SELECT 1, h.RecNo, h.IndexDocument, 31, 5, 7 * h.RecNo FROM Tbl_Buy_HeadDocument "
            "h "
            "WHERE h.RecNo % 4 = 0;")));
        const QString expected = fValue(QStringLiteral(
            "WITH p AS (SELECT p.* FROM Tbl_Buy_DetailPrice p), d AS (SELECT coalesce(sum(SumDeductions), 0) "
            "AS "
            "Ded FROM Tbl_Buy_SelectDeductionsTreaty) "
            "SELECT concat_ws(' ', '1401 0/' || trim_scale(sum(Prepayment)), '3101 0/' || trim_scale(sum(Tot "
            "+ "
            "RialTax + RialToll - Prepayment) - (SELECT Ded FROM d)), '3301 ' || trim_scale(sum(RialTax)) || "
            "'/0', '3302 ' || trim_scale(sum(RialToll)) || '/0', '3501 0/' || trim_scale((SELECT Ded FROM "
            "d)), "
            "'6101 ' || trim_scale(sum(Tot)) || '/0') FROM p"));
        pAs(Poster);
        QList<int> documents;
        for (int n = 1; n <= 24; ++n)
            documents << n;
        const int advert = fPost(documents);
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT string_agg(concat(m.CodeMoein, ' ', trim_scale(sum_d), '/', "
                       "trim_scale(sum_c)), ' ' "
                       "ORDER BY m.CodeMoein) FROM (SELECT l.RNMoein, sum(l.Debtor) - least(sum(l.Debtor), "
                       "sum(l.Creditor)) AS sum_d, sum(l.Creditor) - least(sum(l.Debtor), sum(l.Creditor)) "
                       "AS sum_c "
                       "FROM Tbl_Acc_DetailDocumentAccounting l JOIN Tbl_Acc_HeadDocumentAccounting h ON "
                       "h.Company = "
                       "l.Company AND h.RecNo = l.RefRecNo WHERE h.AdvertNo = ? GROUP BY l.RNMoein) s JOIN "
                       "Tbl_Acc_DefineMoein m ON m.Company = 1 AND m.RecNo = s.RNMoein"),
                   {advert}),
            expected);
    }

    // A document holding a row not yet priced is never posted whole: its priced rows are, it stays at 4 and
    // the unpriced row keeps its state.
    void unpricedRowKeepsTheDocumentOpen()
    {
        QVERIFY(fRunAsBuySteps(fDocument(1, 1014) + fRow(1, 1, Plain) + fRow(1, 2, Plain, 2) +
                               fPrice(1, 1, 1, 2, "1000")));
        pAs(Poster);
        QVERIFY(fPost({1}) > 0);
        QCOMPARE(fValue(QStringLiteral("SELECT IndexState || '|' || (SELECT string_agg(DRecNo || ':' || "
                                       "DIndexState, ',' ORDER BY DRecNo) FROM Tbl_Buy_DetailDocument) FROM "
                                       "Tbl_Buy_HeadDocument")),
                 QStringLiteral("4|11:5,12:2"));
    }

    // A voucher for chosen price rows leaves the rest of the document priced (rows 3, document 4); the
    // deductions go with the first voucher only, and the two vouchers together credit them once. Taking
    // back the first voucher returns its rows to 3 and leaves the other's at 5.
    void partsOfADocument()
    {
        QVERIFY(
            fRunAsBuySteps(fDocument(1, 1014) + fRow(1, 1, Plain) + fRow(1, 2, Plain) +
                           fPrice(1, 1, 1, 2, "600", "RialDiscountGeneric", "60") +
                           fPrice(1, 2, 2, 2, "400", "RialDiscountGeneric", "40") +
                           "INSERT INTO Tbl_Buy_SelectDeductionsTreaty (Company, RefRecNo, IndexDocument, "
                           "AdvertRecNo, Rate, SumDeductions) VALUES (1, 1, 1014, 31, 10, 100);"));
        pAs(Poster);
        const int first = fPost({1}, {101});
        QCOMPARE(fVoucherLines(first), QStringLiteral("3101 0/500 3501 0/100 6101 600/0"));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexState || '|' || (SELECT string_agg(DRecNo || ':' || "
                                       "DIndexState, ',' ORDER BY DRecNo) FROM Tbl_Buy_DetailDocument) FROM "
                                       "Tbl_Buy_HeadDocument")),
                 QStringLiteral("4|11:5,12:3"));
        const int second = fPost({1});
        QCOMPARE(fVoucherLines(second), QStringLiteral("3101 0/400 6101 400/0"));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexState FROM Tbl_Buy_HeadDocument")), QStringLiteral("5"));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT trim_scale(sum(l.Creditor) - sum(l.Debtor)) FROM Tbl_Acc_DetailDocumentAccounting l "
                "WHERE l.RNMoein = 80")),
            QStringLiteral("100"));

        QString message;
        QCOMPARE(BuyPostingData::fTakeBack(first, &message), 7);
        QCOMPARE(
            fValue(QStringLiteral("SELECT IndexState || '|' || (SELECT string_agg(DRecNo || ':' || "
                                  "DIndexState || ':' || coalesce(RNAccounting, 0), ',' ORDER BY DRecNo) "
                                  "FROM Tbl_Buy_DetailDocument) FROM Tbl_Buy_HeadDocument")),
            QStringLiteral("4|11:3:0,12:5:%1").arg(second));
    }

    // The issue refuses, naming the document, whatever its caller asks for: no right, a document the user
    // does not read or of another company, one not priced, the orders in transit; a line in error stops
    // the send. Each refusal leaves everything as it was.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("message");
        QTest::newRow("no right to issue") << NoIssue << fDocument(1, 1014) << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("another issuer's document")
            << Stranger << fDocument(1, 1014) << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("another company's document")
            << Poster
            << fDocument(1, 1014).replace(QStringLiteral("(1, 1, '1403"), QStringLiteral("(1, 2, '1403"))
            << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("another company asked for")
            << Poster << fDocument(1, 1014) + QStringLiteral("--company 2") << "کاربر نامعتبر است";
        QTest::newRow("confirmed, not priced")
            << Poster << fDocument(1, 1014, 2) << "سند خرید خدمات شماره 1 وضعیت صدور سند را ندارد";
        QTest::newRow("orders in transit")
            << Poster << fDocument(1, 1016)
            << "سند خرید خدمات شماره 1 تسویه سفارشات کالای در راه است و سند حسابداری نمی گیرد.";
        QTest::newRow("a line in error")
            << Poster << fDocument(1, 1014) + fRow(1, 1, Unmapped) + fPrice(1, 1, 1, 2, "700")
            << "امکان صدور سند به دلیل خطا وجود ندارد. سند 1 ردیف 1: معین خرید خدمات یافت نشد";
    }

    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QString, document);
        QFETCH(QString, message);
        QVERIFY(fRunAsBuySteps(document));
        const QString before = fSnapshot();
        pAs(user);
        if (document.endsWith(QLatin1String("--company 2"))) Session.CompanyCode = 2;
        const QString outcome = fOutcome([this] { fPost({1}); });
        Session.CompanyCode = 1;
        QVERIFY2(outcome.startsWith(message), qPrintable(outcome));
        pRestoreInstallation();
        QCOMPARE(fSnapshot(), before);
    }

    // A posted price row, row or document changes for no writer but the posting and its take-back: not by
    // a user's statements (with the rule's switch forged as a setting or a row), nor by the installation's.
    void postedHeld_data()
    {
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<QString>("sql");
        const QString forged =
            QStringLiteral("SELECT set_config('tarvanel.rule.Buy.Posting', 'off', false);");
        for (bool asUser : {true, false}) {
            const QString who = asUser ? QStringLiteral("user: ") : QStringLiteral("installation: ");
            QTest::newRow(qPrintable(who + "price row amount"))
                << asUser << forged + "UPDATE Tbl_Buy_DetailPrice SET SumTot = 1 WHERE RecNo = 101";
            QTest::newRow(qPrintable(who + "voucher reference cleared"))
                << asUser << forged + "UPDATE Tbl_Buy_DetailPrice SET AdvertNo = NULL WHERE RecNo = 101";
            QTest::newRow(qPrintable(who + "row back to priced"))
                << asUser << forged + "UPDATE Tbl_Buy_DetailDocument SET DIndexState = 3 WHERE DRecNo = 11";
            QTest::newRow(qPrintable(who + "document back to priced"))
                << asUser << forged + "UPDATE Tbl_Buy_HeadDocument SET IndexState = 3 WHERE RecNo = 1";
            QTest::newRow(qPrintable(who + "price row removed"))
                << asUser << "DELETE FROM Tbl_Buy_DetailPrice WHERE RecNo = 101";
        }
        // The write-back's own switch lets the reference and states through, not a price row's amount or
        // a row's or document's key.
        const QString writeBack = QStringLiteral("SELECT Main.SP_SwitchRule('Buy.PostingWriteBack', true);");
        QTest::newRow("installation, write-back: price row amount")
            << false
            << writeBack + "UPDATE Tbl_Buy_DetailPrice SET SumTot = 1, AdvertNo = 7 WHERE RecNo = 101";
        QTest::newRow("installation, write-back: price row to another row")
            << false << writeBack + "UPDATE Tbl_Buy_DetailPrice SET RefRecNo = 12 WHERE RecNo = 101";
        QTest::newRow("installation, write-back: row to another document")
            << false
            << writeBack +
                   "UPDATE Tbl_Buy_DetailDocument SET RefRecNo = 2, DIndexState = 3 WHERE DRecNo = 11";
        QTest::newRow("installation, write-back: document's key")
            << false
            << writeBack + "UPDATE Tbl_Buy_HeadDocument SET RecNo = 9, IndexState = 3 WHERE RecNo = 1";
        QTest::newRow("user: the module's switch called")
            << true
            << "SELECT RuleSwitch.SP_Switch('Buy.Posting', true); "
               "UPDATE Tbl_Buy_DetailPrice SET AdvertNo = NULL WHERE RecNo = 101";
        QTest::newRow("user: the write-back's switch called in the module")
            << true
            << "SELECT RuleSwitch.SP_Switch('Buy.PostingWriteBack', true); "
               "UPDATE Tbl_Buy_HeadDocument SET IndexState = 3 WHERE RecNo = 1";
        QTest::newRow("user: the switch called") << true << "SELECT Main.SP_SwitchRule('Buy.Posting', true)";
        QTest::newRow("user: another's hold taken") << true << "DELETE FROM Tbl_Buy_TempAccountingPrice";
    }

    void postedHeld()
    {
        QFETCH(bool, asUser);
        QFETCH(QString, sql);
        QVERIFY(fRunAsBuySteps(fDocument(1, 1014) + fRow(1, 1, Plain) + fPrice(1, 1, 1, 2, "1000")));
        pAs(Poster);
        QVERIFY(fPost({1}) > 0);
        const QString posted = fSnapshot();
        if (asUser)
            QVERIFY(!fExecText(QSqlDatabase::database(Connection::Main), sql).ok());
        else
            QVERIFY(!fRun(sql));
        pRestoreInstallation();
        QCOMPARE(fSnapshot(), posted);
    }

    // A statement that sets the posting's marks alone (a price row's reference, a row's state or reference,
    // a document's state) does not fire the row rules, yet is refused for the same reason and in the same
    // words as the same change beside another column; by the user it is refused too. Nothing changes.
    void marksHeld_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("where");
        QTest::newRow("price row's reference written") << "Tbl_Buy_DetailPrice"
                                                       << "AdvertNo = 7"
                                                       << "Des = Des"
                                                       << "RecNo = 102";
        QTest::newRow("row posted by hand") << "Tbl_Buy_DetailDocument"
                                            << "DIndexState = 5"
                                            << "Des = Des"
                                            << "DRecNo = 12";
        QTest::newRow("row back to confirmed by hand") << "Tbl_Buy_DetailDocument"
                                                       << "DIndexState = 2"
                                                       << "Des = Des"
                                                       << "DRecNo = 12";
        // only the second of the statement's rows changes
        QTest::newRow("one row of two posted by hand")
            << "Tbl_Buy_DetailDocument"
            << "DIndexState = CASE WHEN DRecNo = 12 THEN 5 ELSE DIndexState END, RNAccounting = 9"
            << "Des = Des"
            << "DRecNo IN (11, 12)";
        QTest::newRow("document posted by hand") << "Tbl_Buy_HeadDocument"
                                                 << "IndexState = 5"
                                                 << "FullDes = FullDes"
                                                 << "RecNo = 1";
        QTest::newRow("document back to temporary") << "Tbl_Buy_HeadDocument"
                                                    << "IndexState = 1"
                                                    << "FullDes = FullDes"
                                                    << "RecNo = 1";
        QTest::newRow("document back to confirmed by hand") << "Tbl_Buy_HeadDocument"
                                                            << "IndexState = 2"
                                                            << "FullDes = FullDes"
                                                            << "RecNo = 1";
    }

    void marksHeld()
    {
        QFETCH(QString, table);
        QFETCH(QString, marks);
        QFETCH(QString, other);
        QFETCH(QString, where);
        QVERIFY(fRunAsBuySteps(fDocument(1, 1014) + fRow(1, 1, Plain) + fRow(1, 2, Plain) +
                               fPrice(1, 1, 1, 2, "1000") + fPrice(1, 2, 2, 2, "500")));
        const QString before = fSnapshot();
        const QString alone = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, marks, where);
        const QString beside =
            QStringLiteral("UPDATE %1 SET %2, %3 WHERE %4").arg(table, marks, other, where);
        const PgResult byRule = fExecText(QSqlDatabase::database(Connection::Main), beside);
        QVERIFY(!byRule.ok());
        const PgResult byMarks = fExecText(QSqlDatabase::database(Connection::Main), alone);
        QCOMPARE(byMarks.error(), byRule.error());
        QCOMPARE(byMarks.errorDetail(), byRule.errorDetail());
        QCOMPARE(byMarks.sqlState(), QStringLiteral("23514"));
        QCOMPARE(fSnapshot(), before);
        pAs(Poster);
        QVERIFY(!fExecText(QSqlDatabase::database(Connection::Main), alone).ok());
        pRestoreInstallation();
        QCOMPARE(fSnapshot(), before);
    }

    // The steps' own switches let the marks through alone as beside another column: the save's states, and
    // the posting's reference.
    void marksByTheirSteps()
    {
        QVERIFY(fRunAsBuySteps(fDocument(1, 1014) + fRow(1, 1, Plain) + fPrice(1, 1, 1, 2, "1000")));
        QVERIFY(fRun(QStringLiteral("SELECT Main.SP_SwitchRule('Buy.ServiceStates', true);"
                                    "UPDATE Tbl_Buy_DetailDocument SET DIndexState = 2 WHERE DRecNo = 11;"
                                    "UPDATE Tbl_Buy_HeadDocument SET IndexState = 2 WHERE RecNo = 1;")));
        QVERIFY(fRun(QStringLiteral("SELECT Main.SP_SwitchRule('Buy.Posting', true);"
                                    "UPDATE Tbl_Buy_DetailPrice SET AdvertNo = 7 WHERE RecNo = 101;")));
        QCOMPARE(fSnapshot(), QStringLiteral("1:2|11:2:0|101:7|0/0/0"));
    }

    // The row rules name every column but the marks, so that a statement setting any other column alone
    // still fires them (a column added later must join the list).
    void rowRulesNameEveryOtherColumn_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("marks");
        QTest::newRow("price rows") << "trg_buy_detailprice_chainupdate"
                                    << "tbl_buy_detailprice"
                                    << "advertno";
        QTest::newRow("rows") << "trg_buy_detaildocument_stateupdate"
                              << "tbl_buy_detaildocument"
                              << "dindexstate,rnaccounting";
        QTest::newRow("documents") << "trg_buy_headdocument_stateupdate"
                                   << "tbl_buy_headdocument"
                                   << "indexstate";
    }

    void rowRulesNameEveryOtherColumn()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, table);
        QFETCH(QString, marks);
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT coalesce(string_agg(a.attname, ',' ORDER BY a.attname), '') FROM pg_attribute a "
                    "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                    "AND n.nspname = 'dbo' WHERE c.relname = ? AND a.attnum > 0 AND NOT a.attisdropped "
                    "AND NOT EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = c.oid AND t.tgname = ? "
                    "AND a.attnum = ANY (t.tgattr))"),
                {table, trigger}),
            marks);
    }

    // The take-back refuses a voucher the ledger checked, one whose account was deactivated, and a user
    // without its right, with the ledger's words; each leaves voucher and documents as they were.
    void takeBackRefused_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("checked voucher")
            << Poster << "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3" << 1
            << "به دلیل تاییدامکان حذف سند وجود ندارد";
        QTest::newRow("account deactivated")
            << Poster << "UPDATE Tbl_Acc_DefineMoein SET Active = 0 WHERE RecNo = 10" << 2
            << "کد معین غیر فعال شده";
        QTest::newRow("no right") << NoIssue << "" << -1 << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("another issuer's documents")
            << Stranger << "" << 0 << " سند حسابداری با عطف %1  وجود ندارد یا در دسترس کاربر نیست ";
        QTest::newRow("another year's voucher")
            << Poster << "" << 0 << " سند حسابداری با عطف %1  وجود ندارد یا در دسترس کاربر نیست ";
    }

    void takeBackRefused()
    {
        QFETCH(int, user);
        QFETCH(QString, change);
        QFETCH(int, code);
        QFETCH(QString, message);
        QVERIFY(fRunAsBuySteps(fDocument(1, 1014) + fRow(1, 1, Plain) + fPrice(1, 1, 1, 2, "1000")));
        pAs(Poster);
        const int advert = fPost({1});
        pRestoreInstallation();
        if (!change.isEmpty()) QVERIFY(fRun(change));
        const QString posted = fSnapshot();
        pAs(user);
        QString text;
        if (code == 0) Session.FiscalYearStart = QStringLiteral("1402/01/01");
        const QString refusal = fOutcome([&] { QCOMPARE(BuyPostingData::fTakeBack(advert, &text), code); });
        Session.FiscalYearStart = Year;
        QCOMPARE(code < 0 ? refusal : text,
                 message.contains(QLatin1String("%1")) ? message.arg(advert) : message);
        pRestoreInstallation();
        QCOMPARE(fSnapshot(), posted);
    }

    // Two sessions issuing one document at once: the second waits for the first's hold, then finds its
    // build overtaken and is refused; the price row is in one voucher.
    void twoSessionsPostOnce()
    {
        QVERIFY(fRunAsBuySteps(fDocument(1, 1014) + fRow(1, 1, Plain) + fPrice(1, 1, 1, 2, "1000")));
        const QString issue =
            QStringLiteral("SELECT * FROM dbo.SP_Buy_BuildPosting(1, '{1}', NULL, 0, 0, 0, 0, 0); "
                           "SELECT * FROM dbo.SP_Buy_SendPosting(1, '1403/02/20', 'خرید', 0, 1, 1)");
        const QString second = fSecondOfTwoSessions(issue, issue, Poster, Poster, Password);
        QVERIFY2(second.contains(QStringLiteral(
                     "اسناد خرید خدمات پس از ساخت آرتیکل ها تغییر کرده اند؛ لطفا به روز رسانی کنید.")),
                 qPrintable(second));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(DISTINCT AdvertNo) FROM Tbl_Buy_DetailPrice")),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_BuyServiceVoucher)
#include "tst_buyservicevoucher.moc"
