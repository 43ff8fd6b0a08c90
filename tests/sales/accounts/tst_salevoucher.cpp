#include "PostingSessions.h"
#include "SaleVoucherFixture.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;
using namespace SaleVoucherFixture;

namespace {
constexpr int Poster = 3;
constexpr int NoRights = 4;
constexpr int BuildsOnly = 5;
constexpr int Other = 6;

// A statement on the main connection (as whoever it runs as): its first value, or "error: " and the text.
QString fAsMain(const QString &sql, const QVariantList &values = {})
{
    return fValueOn(Connection::Main, sql, values);
}

QString fBuildSql(const QString &documents, bool sale = true,
                  const QString &options = QStringLiteral("1, 1, 1, 1, 0"))
{
    return QStringLiteral("SELECT trim_scale(SumDebtor) || '/' || trim_scale(SumCreditor) FROM "
                          "Sal.SP_BuildPosting(1, %1, %2, false, %3)")
        .arg(documents, sale ? QStringLiteral("true") : QStringLiteral("false"), options);
}

QString fBuild(const QString &documents, bool sale = true,
               const QString &options = QStringLiteral("1, 1, 1, 1, 0"))
{
    return fAsMain(fBuildSql(documents, sale, options));
}

QString fSend(const QString &date = QStringLiteral("1403/02/29"))
{
    return fAsMain(QStringLiteral("SELECT AdvertNo FROM Sal.SP_SendPosting(1, ?, ?, 'سند فروش', 0, 1, 1)"),
                   {Year, date});
}

QString fTakeBack(const QString &advert)
{
    return fAsMain(
        QStringLiteral("SELECT Code || ':' || coalesce(Message, '') FROM Sal.SP_TakeBackPosting(1, ?, ?)"),
        {Year, advert.toInt()});
}

// What posting may change, documents and ledger, in one text.
QString fSnapshot()
{
    return fValue(QStringLiteral(
        "SELECT coalesce((SELECT string_agg(RecNo || ':' || coalesce(AdvertNo, 0) || ':' || IndexStatus, ',' "
        "ORDER BY RecNo) FROM Sal.Tbl_HeadDocument), '') || '|' || (SELECT count(*) FROM "
        "Tbl_Acc_HeadDocumentAccounting) || '/' || (SELECT count(*) FROM Tbl_Acc_DetailDocumentAccounting) "
        "|| '/' "
        "|| (SELECT count(*) FROM Acc.Tbl_PostedDocuments)"));
}

// The ledger's sums of company 1 by account and person.
QString fLedgerSums()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(format('%s/%s:%s:%s', m, p, trim_scale(d), trim_scale(c)), ' ' ORDER BY m, p) FROM"
        " (SELECT l.RNMoein AS m, coalesce(l.RNPersona, 0) AS p, sum(l.Debtor) AS d, sum(l.Creditor) AS c"
        " FROM Tbl_Acc_DetailDocumentAccounting l WHERE l.Company = 1 GROUP BY 1, 2) s"));
}

// The same sums written straight from the documents' rows and factors and the accounts the fixture gave
// them: the customer's receivable per person, each item's sales account (item 3 its own, method 2 its own),
// returns all on one account, tax and discount on theirs; a return turns every side.
QString fExpectedSums(bool sale)
{
    return fValue(
        QStringLiteral(
            "WITH x AS ("
            " SELECT 10 AS m, CASE WHEN h.RefCustomer = 100 THEN 7 ELSE 8 END AS p,"
            "  round(d.Qty * d.Rate, 0) AS a, true AS debit FROM Sal.Tbl_DetailDocument d"
            "  JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo"
            "  WHERE d.Company = 1"
            " UNION ALL SELECT 10, CASE WHEN h.RefCustomer = 100 THEN 7 ELSE 8 END,"
            "  CASE WHEN b.IndexType = 1 THEN b.AmountBelong ELSE -b.AmountBelong END, true"
            "  FROM Sal.Tbl_DetailBelong b JOIN Sal.Tbl_HeadDocument h ON h.Company = b.Company"
            "  AND h.RecNo = b.RefRecNo WHERE b.Company = 1"
            " UNION ALL SELECT CASE WHEN NOT %1 THEN 21 WHEN d.RNObject = 3 THEN 23"
            "  WHEN h.RefSaleMethod = 2 THEN 22 ELSE 20 END, 0, round(d.Qty * d.Rate, 0), false"
            "  FROM Sal.Tbl_DetailDocument d JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company"
            "  AND h.RecNo = d.RefRecNo WHERE d.Company = 1"
            " UNION ALL SELECT CASE b.IndexType WHEN 1 THEN 30 ELSE 40 END, 0, b.AmountBelong,"
            "  b.IndexType = 2 FROM Sal.Tbl_DetailBelong b WHERE b.Company = 1)"
            "SELECT string_agg(format('%s/%s:%s:%s', m, p, trim_scale(d), trim_scale(c)), ' ' "
            "ORDER BY m, p) FROM (SELECT m, p,"
            " sum(CASE WHEN debit = %1 THEN a ELSE 0 END) AS d, sum(CASE WHEN debit = %1 THEN 0 ELSE a END)"
            " AS c FROM x GROUP BY m, p) s")
            .arg(sale ? QStringLiteral("true") : QStringLiteral("false")));
}
} // namespace

// Sales posting on the server: a month's voucher against an independent sum of the invoices' rows, factors
// and accounts for every grouping; no second posting, also from two sessions at once; the write-back in the
// voucher's transaction; the take-back and its refusals; the description templates; what users' roles may
// not do.
class tst_SaleVoucher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        pSetUp();
        pAddUser(Poster, QStringLiteral("صادر کننده"), Password, {3137, 3138, 3139, 3135, 3136});
        pAddUser(Other, QStringLiteral("صادر کننده دو"), Password, {3137, 3138, 3139});
        pAddUser(NoRights, QStringLiteral("بی حق"), Password, {3137, 3135});
        pAddUser(BuildsOnly, QStringLiteral("بی حذف"), Password, {3137, 3138});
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
        pClear();
    }

    // Every grouping gives a balanced voucher whose sums by account and person equal the independent sums,
    // with the lines the grouping asks for.
    void monthEqualsIndependentSums_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("goodsLines");
        QTest::newRow("per document") << true << QStringLiteral("1, 1, 1, 1, 0") << QStringLiteral("60");
        QTest::newRow("all goods together") << true << QStringLiteral("2, 0, 0, 0, 0") << QStringLiteral("3");
        QTest::newRow("per goods group") << true << QStringLiteral("3, 1, 0, 1, 1") << QStringLiteral("3");
        QTest::newRow("per item") << true << QStringLiteral("4, 0, 1, 0, 0") << QStringLiteral("5");
        QTest::newRow("per document and item")
            << true << QStringLiteral("5, 1, 1, 1, 0") << QStringLiteral("90");
        QTest::newRow("returns per document")
            << false << QStringLiteral("1, 1, 1, 1, 0") << QStringLiteral("30");
        QTest::newRow("returns per item") << false << QStringLiteral("4, 0, 0, 0, 1") << QStringLiteral("3");
    }

    void monthEqualsIndependentSums()
    {
        QFETCH(bool, sale);
        QFETCH(QString, options);
        QFETCH(QString, goodsLines);
        QVERIFY(fRunAsSteps(fDocumentsSql(1, 1, 30, sale ? 20 : 21)));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        const QString sums =
            fBuild(QStringLiteral("(SELECT array_agg(n) FROM generate_series(1, 30) n)"), sale, options);
        const QStringList sides = sums.split(u'/');
        QCOMPARE(sides.size(), 2);
        QCOMPARE(sides.at(0), sides.at(1));
        QCOMPARE(fAsMain(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempAccounting WHERE IndexKind = 2")),
                 goodsLines);
        QCOMPARE(fAsMain(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempAccounting WHERE Error = '*'")),
                 QStringLiteral("0"));
        const QString advert = fSend();
        QVERIFY2(advert.toInt() > 0, qPrintable(advert));
        QCOMPARE(fLedgerSums(), fExpectedSums(sale));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DISTINCT CodeDocumentSpecies::text, ',') FROM "
                                       "Tbl_Acc_HeadDocumentAccounting")),
                 sale ? QStringLiteral("105") : QStringLiteral("114"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument WHERE AdvertNo = ?"), {advert}),
            QStringLiteral("30"));
    }

    // Posted documents are not posted again, neither by a new run nor by a run built before, nor through the
    // ledger's own save; taking the voucher back leaves documents and ledger as they were, and the documents
    // post again.
    void postOnceTakeBackPostAgain()
    {
        QVERIFY(fRunAsSteps(fDocumentsSql(1, 1, 4, 20)));
        const QString before = fSnapshot();
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QVERIFY(!fBuild(QStringLiteral("'{1,2,3,4}'")).startsWith(QStringLiteral("error")));
        // A second session builds the same documents before the first sends: they are being posted.
        QCOMPARE(fConnectAs(1, Other, Password, QStringLiteral("Second")), QString());
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("Second")));
            QVERIFY(!q.exec(QStringLiteral("SELECT * FROM Sal.SP_BuildPosting(1, '{1,2}', true, false)")));
            QVERIFY2(q.lastError().databaseText().contains(
                         QStringLiteral("فاکتور فروش شماره F1 در جای دیگر درحال صدور به حسابداری می باشد")),
                     qPrintable(q.lastError().databaseText()));
        }
        const QString advert = fSend();
        QVERIFY2(advert.toInt() > 0, qPrintable(advert));
        const QString posted = fSnapshot();
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("Second")));
            QVERIFY(!q.exec(QStringLiteral("SELECT * FROM Sal.SP_SendPosting(1, '1403/01/01', '1403/02/29', "
                                           "'دوباره', 0, 1, 1)")));
            QVERIFY2(q.lastError().databaseText().contains(QStringLiteral("هیچ رکوردی برای صدور سند")),
                     qPrintable(q.lastError().databaseText()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("Second"));
        QVERIFY(fBuild(QStringLiteral("'{1}'"))
                    .contains(QStringLiteral("اسناد انتخابی وضعیت صدور سند را ندارند")));
        QVERIFY(
            fAsMain(
                QStringLiteral(
                    "SELECT RecNo FROM Acc.SP_SendAndSaveDocument(1, '1403/01/01', '1403/02/29', 3, 105, 0,"
                    " 1, 0, 'دستی', 1, '[{\"RecNo\": 1, \"Kind\": 0}]', '[{\"RNMoein\": 20, \"Debtor\": 5},"
                    " {\"RNMoein\": 23, \"Creditor\": 5}]')"))
                .contains(QStringLiteral("اسناد انتخابی وضعیت صدور سند را ندارند")));
        QCOMPARE(fSnapshot(), posted);

        QCOMPARE(fTakeBack(advert), QStringLiteral("7:"));
        QCOMPARE(fSnapshot(), before);
        QVERIFY(!fBuild(QStringLiteral("'{1,2,3,4}'")).startsWith(QStringLiteral("error")));
        QVERIFY(fSend().toInt() > 0);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("1"));
    }

    // Two users building and sending runs over the same document at once: the second waits for the first
    // and is refused once it has committed; one voucher holds the document.
    void twoSessionsPostOnce()
    {
        QVERIFY(fRunAsSteps(fDocumentsSql(1, 1, 2, 20)));
        const QString run = QStringLiteral(
            "DO $$ BEGIN PERFORM * FROM Sal.SP_BuildPosting(1, '%1', true, false); PERFORM * FROM "
            "Sal.SP_SendPosting(1, '1403/01/01', '1403/02/29', 'سند', 0, 1, 1); END $$");
        const QString second = fSecondOfTwoSessions(run.arg(QStringLiteral("{1,2}")),
                                                    run.arg(QStringLiteral("{2}")), Poster, Other, Password);
        QVERIFY2(second.contains(QStringLiteral("به روز رسانی")), qPrintable(second));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(DISTINCT AdvertNo) FROM Sal.Tbl_HeadDocument WHERE AdvertNo > 0")),
                 QStringLiteral("1"));
    }

    // Two sessions of one user building the same invoices at once, and each posting what its own build
    // chose (the shared two-session runs), for sale and return invoices.
    void sessionsOfOneUserPostTheirOwn_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::newRow("sale invoices") << true;
        QTest::newRow("return invoices") << false;
    }
    void sessionsOfOneUserPostTheirOwn()
    {
        QFETCH(bool, sale);
        QVERIFY(fRunAsSteps(fDocumentsSql(1, 1, 6, sale ? 20 : 21)));
        const SessionPosting posting{
            .Build = fArrayBuild(fBuildSql(QStringLiteral("%1"), sale)),
            .Send = QStringLiteral("SELECT AdvertNo FROM Sal.SP_SendPosting(1, '1403/01/01', '1403/02/29', "
                                   "'سند فروش', 0, 1, 1)"),
            .Staged = QStringLiteral("Sal.Tbl_TempAccounting"),
            // the documents the ledger recorded, which must be those marked with the reference
            .Documents = QStringLiteral(
                "WITH posted AS (SELECT string_agg(p.RNDocument::text, ',' ORDER BY p.RNDocument) AS Docs "
                "FROM"
                " Acc.Tbl_PostedDocuments p JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = p.Company "
                "AND"
                " h.RecNo = p.RefRecNo WHERE h.AdvertNo = $1), marked AS (SELECT string_agg(RecNo::text, ','"
                " ORDER BY RecNo) AS Docs FROM Sal.Tbl_HeadDocument WHERE AdvertNo = $1)"
                " SELECT CASE WHEN posted.Docs = marked.Docs THEN posted.Docs ELSE posted.Docs || ' marked '"
                " || coalesce(marked.Docs, '') END FROM posted, marked"),
            .Held = QStringLiteral("فاکتور فروش شماره F%1 در جای دیگر درحال صدور به حسابداری می باشد")};
        pSameDocumentsBuiltAtOnce(posting, Poster, Password, {1, 2, 3});
        pTwoSessionsPostTheirOwn(posting, 1, Poster, Password, {1, 2, 3}, {4, 5}, 6);
    }

    // The reference is written in the voucher's transaction: when the write-back fails, no voucher stays.
    void writeBackFailureLeavesNoVoucher()
    {
        QVERIFY(fRunAsSteps(fDocumentsSql(1, 1, 2, 20)));
        QVERIFY(fRun(QStringLiteral(
            "CREATE FUNCTION Sal.Trg_Test_RefuseAdvert() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.AdvertNo IS NOT NULL THEN RAISE EXCEPTION 'write-back refused'; END IF; RETURN NEW; END "
            "$$;"
            "CREATE TRIGGER Trg_Test_RefuseAdvert BEFORE UPDATE ON Sal.Tbl_HeadDocument FOR EACH ROW "
            "EXECUTE FUNCTION Sal.Trg_Test_RefuseAdvert();")));
        const QString before = fSnapshot();
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QVERIFY(!fBuild(QStringLiteral("'{1,2}'")).startsWith(QStringLiteral("error")));
        QVERIFY(fSend().contains(QStringLiteral("write-back refused")));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DROP TRIGGER Trg_Test_RefuseAdvert ON Sal.Tbl_HeadDocument;"
                                    "DROP FUNCTION Sal.Trg_Test_RefuseAdvert();")));
        QCOMPARE(fSnapshot(), before);
    }

    // A take-back that the ledger refuses reports its code and message and changes nothing; one of an unknown
    // reference, or another company's, finds nothing.
    void takeBackRefusals()
    {
        QVERIFY(fRunAsSteps(fDocumentsSql(1, 1, 2, 20)));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QVERIFY(!fBuild(QStringLiteral("'{1,2}'")).startsWith(QStringLiteral("error")));
        const QString advert = fSend();
        QVERIFY(advert.toInt() > 0);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3")));
        const QString posted = fSnapshot();
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fTakeBack(advert), QStringLiteral("1:به دلیل تاییدامکان حذف سند وجود ندارد"));
        QCOMPARE(fTakeBack(QString::number(advert.toInt() + 100)),
                 QStringLiteral("0: سند حسابداری با عطف %1  وجود ندارد یا در دسترس کاربر نیست ")
                     .arg(advert.toInt() + 100));
        QVERIFY(
            fAsMain(QStringLiteral("SELECT * FROM Sal.SP_TakeBackPosting(2, ?, ?)"), {Year, advert.toInt()})
                .startsWith(QStringLiteral("error")));
        QCOMPARE(fSnapshot(), posted);
    }

    // Users' roles: no building, sending or ledger posting under 105 or 114 without the posting right, no
    // take-back without its right, and the reference is never written or cleared by hand, settings set by
    // hand or not; another company's documents are not built.
    void usersRolesRefused_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString right = QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        QTest::newRow("build without 3138")
            << NoRights << QStringLiteral("SELECT * FROM Sal.SP_BuildPosting(1, '{1}', true, false)")
            << right;
        QTest::newRow("send without 3138")
            << NoRights
            << QStringLiteral("SELECT * FROM Sal.SP_SendPosting(1, '1403/01/01', '1403/02/29', '', 0, 1, 1)")
            << right;
        for (int code : {105, 114})
            QTest::addRow("ledger save under %d without 3138", code)
                << NoRights
                << QStringLiteral(
                       "SELECT * FROM Acc.SP_SendAndSaveDocument(1, '1403/01/01', '1403/02/29', 4, %1, 0,"
                       " 1, 0, '', 1, '[{\"RecNo\": 1}]', '[{\"RNMoein\": 20, \"Debtor\": 5},"
                       " {\"RNMoein\": 23, \"Creditor\": 5}]')")
                       .arg(code)
                << right;
        QTest::newRow("take back without 3139")
            << BuildsOnly << QStringLiteral("SELECT * FROM Sal.SP_TakeBackPosting(1, '1403/01/01', 1)")
            << right;
        QTest::newRow("write the reference")
            << Poster << QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET AdvertNo = 5 WHERE RecNo = 1")
            << QStringLiteral("permission denied");
        QTest::newRow("write the reference with the switch set by hand")
            << Poster
            << QStringLiteral("WITH s AS (SELECT set_config('tarvanel.rule.Sal.Posting', 'off', false) AS a, "
                              "set_config('tarvanel.switch.sal.posting', '1', false) AS b) UPDATE "
                              "Sal.Tbl_HeadDocument SET AdvertNo = 5 WHERE RecNo = (SELECT 1 FROM s)")
            << QStringLiteral("permission denied");
        QTest::newRow("another company's documents")
            << Poster << QStringLiteral("SELECT * FROM Sal.SP_BuildPosting(1, '{900}', true, false)")
            << QStringLiteral("اسناد انتخابی وضعیت صدور سند را ندارند");
        QTest::newRow("build for another company")
            << Poster << QStringLiteral("SELECT * FROM Sal.SP_BuildPosting(2, '{900}', true, false)")
            << QStringLiteral("کاربر نامعتبر است");
        QTest::newRow("write the grouped lines")
            << Poster
            << QStringLiteral("INSERT INTO Sal.Tbl_TempAccounting (AutoNumber, Company, UserID) "
                              "VALUES (1, 1, 3)")
            << QStringLiteral("permission denied");
    }

    void usersRolesRefused()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(fRunAsSteps(fDocumentsSql(1, 1, 2, 20) + fDocumentsSql(2, 900, 900, 20, 1)));
        const QString before = fSnapshot();
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const QString message = fUserMessage(sql);
        QVERIFY2(message.contains(refusal), qPrintable(message));
        pRestoreInstallation();
        QCOMPARE(fSnapshot(), before);
    }

    // Taking back, the installation's role by direct SQL cannot clear or set a reference either.
    void referenceHeldForInstallation()
    {
        QVERIFY(fRunAsSteps(fDocumentsSql(1, 1, 1, 20)));
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET AdvertNo = 5 WHERE RecNo = 1")));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QVERIFY(!fBuild(QStringLiteral("'{1}'")).startsWith(QStringLiteral("error")));
        QVERIFY(fSend().toInt() > 0);
        pRestoreInstallation();
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET AdvertNo = NULL WHERE RecNo = 1")));
    }

    // The header's rules pass the posting's write-back by the reference alone: under the posting's own
    // switch, the installation's statement that writes anything else of a confirmed document with it is
    // refused, and a written series goes back to the form's; the customer's balance stays.
    void writeBackCarriesOnlyTheReference_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<bool>("passes");
        QTest::newRow("the reference alone") << QStringLiteral("AdvertNo = 5") << true;
        QTest::newRow("with a description") << QStringLiteral("AdvertNo = 5, FullDes = 'x'") << false;
        QTest::newRow("with the total") << QStringLiteral("AdvertNo = 5, SumTot = 1") << false;
        QTest::newRow("with a contract number") << QStringLiteral("AdvertNo = 5, TreatyNo = 'T-1'") << false;
        QTest::newRow("with the customer") << QStringLiteral("AdvertNo = 5, RefCustomer = 2") << false;
        QTest::newRow("with a series") << QStringLiteral("AdvertNo = 5, NumberSeries = 'x'") << true;
    }

    void writeBackCarriesOnlyTheReference()
    {
        QFETCH(QString, set);
        QFETCH(bool, passes);
        QVERIFY(fRunAsSteps(fDocumentsSql(1, 1, 1, 20)));
        const QString header = QStringLiteral(
            "SELECT (to_jsonb(h) - 'advertno')::text FROM Sal.Tbl_HeadDocument h WHERE RecNo = 1");
        const QString balance = QStringLiteral(
            "SELECT string_agg(concat(RefCustomer, ':', Amount), ' ' ORDER BY RefCustomer) FROM "
            "Sal.Tbl_CustomerBalance WHERE Company = 1");
        const QString before = fValue(header);
        const QString owed = fValue(balance);
        QCOMPARE(
            fRun(QStringLiteral("SELECT Main.SP_SwitchRule('Sal.Posting', true); UPDATE Sal.Tbl_HeadDocument "
                                "SET %1 WHERE RecNo = 1")
                     .arg(set)),
            passes);
        QCOMPARE(fValue(header), before);
        QCOMPARE(
            fValue(QStringLiteral("SELECT coalesce(AdvertNo, 0) FROM Sal.Tbl_HeadDocument WHERE RecNo = 1")),
            passes ? QStringLiteral("5") : QStringLiteral("0"));
        QCOMPARE(fValue(balance), owed);
    }

    // Templates are token lists of fixed texts and the builder's fields: a line from one row renders its
    // form's template, a text with "+" and an apostrophe stays as typed, other lines take their kind's
    // fixed text; a field outside the list, an SQL text in place of a list and a save without the right are
    // refused, by the save and by direct SQL.
    void descriptionTemplates()
    {
        QVERIFY(fRunAsSteps(fDocumentsSql(1, 1, 1, 20, 1)));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        const QString tokens = QStringLiteral(
            "[{\"text\": \"فروش به\"}, {\"field\": \"CustomerName\"}, {\"text\": \"a+b 'x'\"}, "
            "{\"field\": \"NameObject\"}, {\"field\": \"Qty\"}, {\"field\": \"FinalNo\"}]");
        QVERIFY(fAsMain(QStringLiteral(
                            "SELECT Sal.SP_SaveDesAccounting(1, 20, '[]', ?::jsonb, '[{\"field\": "
                            "\"FinalNo\"}]', Main.Fun_RecordVersion('sal.desaccounting', 1, ARRAY['20']))"),
                        {tokens})
                    .toInt() > 0);
        QVERIFY(!fBuild(QStringLiteral("'{1}'"), true, QStringLiteral("5, 1, 1, 1, 0"))
                     .startsWith(QStringLiteral("error")));
        QCOMPARE(
            fAsMain(QStringLiteral("SELECT string_agg(IndexKind || '=' || Des, '|' ORDER BY IndexKind) FROM "
                                   "Sal.Tbl_TempAccounting")),
            QStringLiteral("1=بابت فروش طی فاکتور شماره F1|2=فروش به خریدار دو a+b 'x' واشر 1 F1|3=F1"));
        QVERIFY(!fBuild(QStringLiteral("'{1}'"), true, QStringLiteral("5, 1, 1, 1, 1"))
                     .startsWith(QStringLiteral("error")));
        QCOMPARE(fAsMain(QStringLiteral("SELECT Des FROM Sal.Tbl_TempAccounting WHERE IndexKind = 2")),
                 QStringLiteral("فروش کالا و خدمات طی فاکتور شماره F1"));

        QVERIFY(fAsMain(QStringLiteral(
                            "SELECT Sal.SP_SaveDesAccounting(1, 20, '[{\"field\": \"pg_sleep(1)\"}]', "
                            "'[]', '[]', Main.Fun_RecordVersion('sal.desaccounting', 1, ARRAY['20']))"))
                    .startsWith(QStringLiteral("error")));
        QVERIFY(fAsMain(QStringLiteral(
                            "SELECT Sal.SP_SaveDesAccounting(1, 20, '[{\"field\": \"Password\"}]', "
                            "'[]', '[]', Main.Fun_RecordVersion('sal.desaccounting', 1, ARRAY['20']))"))
                    .startsWith(QStringLiteral("error")));
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_DesAccounting SET ENDebtor = '[]'"))
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(fConnectAs(1, NoRights, Password), QString());
        QVERIFY(fUserMessage(QStringLiteral("SELECT Sal.SP_SaveDesAccounting(1, 20, '[]', '[]', '[]')"))
                    .contains(QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید")));
        pRestoreInstallation();
        QVERIFY(!fRun(
            QStringLiteral("UPDATE Sal.Tbl_DesAccounting SET ENDebtor = '\"FinalNo || pg_sleep(1)\"'")));
        QVERIFY(
            !fRun(QStringLiteral("UPDATE Sal.Tbl_DesAccounting SET ENDebtor = '[{\"field\": \"RecNo\"}]'")));
        QCOMPARE(fValue(QStringLiteral("SELECT ENCreditor::text = ?::jsonb::text FROM Sal.Tbl_DesAccounting"),
                        {tokens}),
                 QStringLiteral("true"));
    }

    // Every field a template may name renders on each line from one document or row as the shared renderer
    // renders that line's fields (a field without a value as nothing, one space between items): the
    // customer per document, each row, each factor of a document.
    void descriptionsAsTheRenderer()
    {
        QVERIFY(fRunAsSteps(fDocumentsSql(1, 1, 3, 20)));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        const QString all = QStringLiteral(
            "[{\"text\": \"a'b\"}, {\"field\": \"FinalNo\"}, {\"field\": \"DocumentDate\"}, "
            "{\"field\": \"AdvertNo\"}, {\"field\": \"AdvertName\"}, {\"field\": \"CustomerCode\"}, "
            "{\"field\": \"CustomerName\"}, {\"field\": \"CodeObject\"}, {\"field\": \"NameObject\"}, "
            "{\"field\": \"NameScruple\"}, {\"field\": \"Qty\"}, {\"field\": \"Rate\"}, {\"field\": "
            "\"Des\"}, {\"field\": \"CodeProject\"}, {\"field\": \"NameProject\"}, {\"text\": \"\"}]");
        const QString heads =
            QStringLiteral("[{\"field\": \"CustomerName\"}, {\"text\": \"-\"}, {\"field\": \"FinalNo\"}, "
                           "{\"field\": \"AdvertName\"}, {\"field\": \"DocumentDate\"}]");
        QVERIFY(fAsMain(QStringLiteral("SELECT Sal.SP_SaveDesAccounting(1, 20, ?::jsonb, ?::jsonb, ?::jsonb, "
                                       "Main.Fun_RecordVersion('sal.desaccounting', 1, ARRAY['20']))"),
                        {heads, all, heads})
                    .toInt() > 0);
        QVERIFY(!fBuild(QStringLiteral("'{1,2,3}'"), true, QStringLiteral("5, 0, 0, 0, 0"))
                     .startsWith(QStringLiteral("error")));
        const QString posted = fAsMain(QStringLiteral("SELECT string_agg(IndexKind || '=' || Des, '|' ORDER "
                                                      "BY IndexKind, Des) FROM Sal.Tbl_TempAccounting"));
        QCOMPARE(posted.count(QLatin1Char('|')), 3 + 9 + 3 + 3 - 1);
        QCOMPARE(
            fValue(QStringLiteral(
                "WITH t AS (SELECT * FROM Sal.Tbl_DesAccounting WHERE Company = 1 AND RefForm = 20),"
                " l AS (SELECT 1 AS Kind, h.RecNo AS Doc, NULL::integer AS Row FROM Sal.Tbl_HeadDocument h"
                "  WHERE h.Company = 1"
                " UNION ALL SELECT 2, d.RefRecNo, d.DRecNo FROM Sal.Tbl_DetailDocument d WHERE d.Company = 1"
                " UNION ALL SELECT CASE WHEN b.IndexType = 2 THEN 4 ELSE 3 END, b.RefRecNo, min(b.RefDRecNo)"
                "  FROM Sal.Tbl_DetailBelong b WHERE b.Company = 1 GROUP BY 1, 2, b.RefBelong),"
                " k AS (SELECT row_number() OVER () AS Key, l.* FROM l)"
                "SELECT string_agg(k.Kind || '=' || Main.Fun_DesRender(CASE k.Kind WHEN 1 THEN t.ENDebtor"
                " WHEN 2 THEN t.ENCreditor ELSE t.ENBelong END, f.Fields), '|' ORDER BY k.Kind,"
                " Main.Fun_DesRender(CASE k.Kind WHEN 1 THEN t.ENDebtor WHEN 2 THEN t.ENCreditor ELSE "
                "t.ENBelong"
                " END, f.Fields)) FROM k CROSS JOIN t JOIN Sal.Fun_PostingFields(1, (SELECT array_agg(Key "
                "ORDER BY"
                " Key) FROM k), (SELECT array_agg(Doc ORDER BY Key) FROM k), (SELECT array_agg(Row ORDER BY "
                "Key)"
                " FROM k)) f ON f.Key = k.Key")),
            posted);
    }

    // The basis fields of a line's description: the basis number is its row's basis document's, the basis
    // kind the form of that document or, for the document's own line, of the header's basis document.
    void basisFields()
    {
        QVERIFY(fRunAsSteps(
            fDocumentsSql(1, 1, 1, 20, 1) +
            QStringLiteral(
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo,"
                " IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, "
                "IndexStatus,"
                " IssuantID, RefPriorForm) VALUES (1, 2, '1403/01/01', 2, 'B2', 3002, '1403/02/03', 21, 1, "
                "101,"
                " 2, 1, 1, 1);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
                " RNScruple, Qty, PriQty, Rate, DIndexStatus, RecNoAdvert, IndexAdvert) VALUES (1, 21, 2, 1, "
                "1,"
                " 3, 101, 1, 1, 2000, 1, 11, 3001);")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws('/', Fields ->> 'AdvertNo', Fields ->> 'AdvertName'), '|'"
                     " ORDER BY Key) FROM Sal.Fun_PostingFields(1, '{1,2,3}', '{2,2,1}', '{NULL,21,NULL}')")),
                 QStringLiteral("/فاکتور|F1/فاکتور|/"));
    }

    // A currency invoice posts in currency mode only: rial amounts beside the currency's, on the currency
    // accounts, with the currency and its rate; its rows are no rial rows to post.
    void currencyInvoice()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeValuta, NameValuta) VALUES (1, 2, 2, "
            "'دلار')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 50, '6105', 'فروش ارزی', '{8}', 1), (1, 51, '1302', 'دریافتنی ارزی', '{2}{8}', 1)"
            " ON CONFLICT DO NOTHING;"
            "UPDATE Sal.Tbl_GroupAccount SET RefMoein4 = 50 WHERE Company = 1;"
            "UPDATE Sal.Tbl_GroupCustomer SET RefMoein2 = 51 WHERE Company = 1 AND RecNo = 2;"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
            "IndexDocument,"
            " DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefSaleMethod, IndexStatus, "
            "IssuantID)"
            " VALUES (1, 50, '1403/01/01', 50, 'F50', 3001, '1403/02/10', 20, 1, 100, 2, 1, 2, 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple,"
            " Qty, PriQty, Rate, RNValuta, CurRate, CurEqualRate, DIndexStatus) VALUES"
            " (1, 501, 50, 1, 1, 1, 101, 2, 2, 5000000, 2, 10, 500000, 2),"
            " (1, 502, 50, 2, 1, 3, 101, 1.5, 1.5, 6000000, 2, 12, 500000, 2)")));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QVERIFY(fBuild(QStringLiteral("'{50}'"))
                    .contains(QStringLiteral("اسناد انتخابی وضعیت صدور سند را ندارند")));
        const QString sums =
            fAsMain(QStringLiteral("SELECT trim_scale(SumDebtor) || '/' || trim_scale(SumCreditor) "
                                   "FROM Sal.SP_BuildPosting(1, '{50}', true, true)"));
        QCOMPARE(sums, QStringLiteral("19000000/19000000"));
        QCOMPARE(fAsMain(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempAccounting WHERE Error = '*'")),
                 QStringLiteral("0"));
        QVERIFY(fSend().toInt() > 0);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(format('%s:%s:%s:%s:%s:%s', RNMoein, RNValuta, trim_scale(Debtor), "
                     "trim_scale(Creditor), trim_scale(VDebtor), trim_scale(VCreditor)), ' ' ORDER BY "
                     "RNMoein) FROM "
                     "(SELECT RNMoein, RNValuta, sum(Debtor) AS Debtor, sum(Creditor) AS Creditor, "
                     "sum(VDebtor) AS "
                     "VDebtor, sum(VCreditor) AS VCreditor FROM Tbl_Acc_DetailDocumentAccounting GROUP BY 1, "
                     "2) s")),
                 QStringLiteral("50:2:0:19000000:0:38 51:2:19000000:0:38:0"));
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_GroupCustomer SET RefMoein2 = 10 WHERE Company = 1 AND "
                           "RecNo = 2; UPDATE Sal.Tbl_GroupAccount SET RefMoein4 = NULL")));
    }

    // A line whose account is missing is marked and the voucher is refused until it is mended.
    void missingAccountMarked()
    {
        QVERIFY(fRunAsSteps(fDocumentsSql(1, 1, 1, 20, 1)));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET RefMoein = NULL WHERE RecNo = 1")));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QVERIFY(!fBuild(QStringLiteral("'{1}'")).startsWith(QStringLiteral("error")));
        QVERIFY(fAsMain(QStringLiteral("SELECT string_agg(IndexKind || Error || DesError, '|') FROM "
                                       "Sal.Tbl_TempAccounting WHERE Error = '*'"))
                    .startsWith(QStringLiteral("3*معین عامل تعریف نشده است")));
        QVERIFY(fSend().contains(QStringLiteral("امکان صدور سند به دلیل خطا وجود ندارد.")));
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET RefMoein = 30 WHERE Company = 1 AND RecNo = 1")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(tst_SaleVoucher)
#include "tst_salevoucher.moc"
