#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Buyer = 3;  // the review, purchase invoices and both amounts
constexpr int Clerk = 4;  // the review and service amounts; sees the buyer's documents by group rights
constexpr int Stranger = 5; // service amounts but no review right
constexpr int Other = 6;  // issues a document the clerk may not see

// Every level's review as "kind key: quantity amount discount other tax toll return-qty return-amount",
// one line per row in the function's order.
const QString Review = QStringLiteral(
    "SELECT coalesce(string_agg(concat(r.KindOfService, ' ', coalesce(r.RecNo::text, '-'), ': ',"
    " concat_ws(' ', trim_scale(r.PriQty), trim_scale(r.Amount), trim_scale(r.Discount), trim_scale(r.CostOther),"
    " trim_scale(r.Tax), trim_scale(r.Toll), trim_scale(r.RePriQty), trim_scale(r.ReAmount))), '; '), '')"
    " FROM dbo.SP_Buy_BuyPerusal(?, ?::text[], ?::int[], ?::int[], '{1013,1091,1169,1002}',"
    " '1403/01/01', '1403/12/29', ?, 0, false, 1) r");

QString fReview(const QString &level, const QString &levels = QStringLiteral("{}"),
                const QString &keys = QStringLiteral("{}"), const QString &kinds = QStringLiteral("{}"),
                int selected = 0)
{
    return fValue(Review, {level, levels, keys, kinds, selected});
}

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}
} // namespace

// The purchase review and its circulation: their figures against the documents, the drill-down path, and
// what a user may see of them.
class tst_BuyReview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 1, 'S1', 'نقاشی', 101, 1), (1, 2, 'S2', 'نظافت', 101, 1), (2, 1, 'S1', 'نقاشی', 101, 1);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, RNSecScruple,"
            " Each, Equal) VALUES (1, 1, 'G1', 'پیچ', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'فروشنده'), (1, 8, '8', 'فروشنده دیگر');"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 50, '50', 'ساخت', 1);"
            // Service group 7 with the subgroups 8 (S1) and 9 (S2).
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName)"
            " VALUES (1, 6, 0, '', 'گروه خدمات'), (1, 7, 6, '1', 'خدمات فنی'), (1, 8, 7, '101', 'رنگ'),"
            " (1, 9, 7, '102', 'نظافت');"
            "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup)"
            " VALUES (1, 1, 1, 8), (1, 2, 2, 9);")));
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password, {2124, 1063, 2146, 2150});
        pAddUser(Clerk, QStringLiteral("منشی خرید"), Password, {2124, 1063});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {1063});
        pAddUser(Other, QStringLiteral("کارپرداز دیگر"), Password, {2124, 1063});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                    "AccessView, AccessEdit, AccessDelete) VALUES (1, 4, 3, 2500, 1, 0, 0)")));
        // Service purchases: 10 (two price rows on its first row, one with tax and duty), a return 11 with no
        // base and 13 on a base, 12 of another issuer, 14 of last year, 30 of the other company.
        QVERIFY(fRun(QStringLiteral(
            "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.Pricing', 'Buy.Posting', "
            "'Buy.SystemDocument', 'Buy.ServiceStates', 'Buy.ServiceCancelConfirm']) r;"
            "INSERT INTO Tbl_Buy_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate,"
            " IndexBase, RNFormal, IndexState, IssuantID, Selected) VALUES"
            " (1, 10, '1403/01/01', 1013, 1, '1403/02/01', 1000, 8, 3, 3, 1),"
            " (1, 11, '1403/01/01', 1091, 1, '1403/02/05', 1000, 8, 3, 3, 0),"
            " (1, 12, '1403/01/01', 1013, 2, '1403/02/06', 1000, 8, 3, 6, 0),"
            " (1, 13, '1403/01/01', 1091, 2, '1403/02/07', 1013, 8, 3, 3, 0),"
            " (1, 14, '1402/01/01', 1013, 1, '1402/05/01', 1000, 8, 3, 3, 0),"
            " (2, 30, '1403/01/01', 1013, 1, '1403/02/01', 1000, 8, 3, 3, 0);"
            "INSERT INTO Tbl_Buy_DetailDocument (Company, DRecNo, RefRecNo, Row, RNService, Value, PriValue,"
            " RNDFormal, RNDProject, DIndexState, DIndexDocument) VALUES"
            " (1, 100, 10, 1, 1, 2, 2, 7, 50, 3, 1013), (1, 101, 10, 2, 2, 3, 3, 8, NULL, 3, 1013),"
            " (1, 110, 11, 1, 1, 1, 1, 7, NULL, 3, 1091), (1, 120, 12, 1, 1, 5, 5, 7, NULL, 3, 1013),"
            " (1, 130, 13, 1, 2, 1, 1, 8, NULL, 3, 1091), (1, 140, 14, 1, 1, 9, 9, 7, NULL, 3, 1013),"
            " (2, 300, 30, 1, 1, 4, 4, 7, NULL, 3, 1013);"
            "INSERT INTO Tbl_Buy_DetailPrice (Company, RecNo, RefRecNo, IndexKind, TotFactor, Other, RialDiscount,"
            " Tax, RialTax, Toll, RialToll) VALUES"
            " (1, 1000, 100, 2, 1000, 0, 0, 9, 90, 1, 10), (1, 1001, 100, 3, 200, 5, 0, 0, 0, 0, 0),"
            " (1, 1010, 101, 2, 600, 0, 50, 0, 0, 0, 0), (1, 1100, 110, 2, 400, 0, 0, 0, 0, 0, 0),"
            " (1, 1200, 120, 2, 5000, 0, 0, 0, 0, 0, 0), (1, 1300, 130, 2, 300, 0, 0, 0, 0, 0, 0),"
            " (1, 1400, 140, 2, 9000, 0, 0, 0, 0, 0, 0), (2, 3000, 300, 2, 7000, 0, 0, 0, 0, 0, 0);")));
        // Warehouse documents: a purchase invoice (counted) and a goods receipt (never counted).
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, AutoPrice, IndexState, System, IndexBase, RNFormal) VALUES"
            " (1, 20, 1, '1403/01/01', '1403/03/01', 1, 1169, 0, 2, 0, 1000, 8),"
            " (1, 21, 2, '1403/01/01', '1403/03/01', 1, 1002, 0, 2, 0, 1000, 8);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, KindOfService, PriValue,"
            " Value, DIndexDocument, DIndexState, RNDFormal) VALUES (1, 100, 20, 1, 1, 1, 4, 4, 1169, 2, 7),"
            " (1, 210, 21, 1, 1, 1, 6, 6, 1002, 2, 7);"
            "INSERT INTO Tbl_Clr_DetailPrice (Company, RecNo, RefRecNo, IndexKind, Tot, TotFactor) VALUES"
            " (1, 1000, 100, 2, 800, 800), (1, 2100, 210, 2, 999, 999);")));
        // A foreign-order invoice (1167) of warehouse 5, whose prices only the buyer sees; the clerk may not
        // read the kind at all.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES (5, 1, '5', 'ارزی');"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, Show_Pricing)"
            " VALUES (1, 1, 5, 3, 1, 1), (2, 1, 5, 6, 1, 0);"
            "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) VALUES (1, 3, 2135), (1, 6, 2135);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, AutoPrice, IndexState, System, IndexBase, RNFormal, RNCellar) VALUES"
            " (1, 22, 3, '1403/01/01', '1403/04/01', 1, 1167, 0, 2, 0, 1000, 8, 5);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, KindOfService, PriValue,"
            " Value, DIndexDocument, DIndexState, RNDFormal, DRNCellar) VALUES"
            " (1, 220, 22, 1, 1, 1, 3, 3, 1167, 2, 7, 5);"
            "INSERT INTO Tbl_Clr_DetailPrice (Company, RecNo, RefRecNo, IndexKind, Tot, TotFactor) VALUES"
            " (1, 2200, 220, 2, 700, 700);")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { pRestoreInstallation(); }

    // Each level's lines. A row with two price rows counts its quantity once and both amounts; a return with
    // no base gives back its invoice amount, one on a base the change (Tot); a row of the warehouse's
    // purchase invoice with the same row key as a service row stays its own; the goods receipt, last year and
    // the other company never count.
    void levels_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("lines");
        QTest::newRow("items") << "Object"
                               << "1 1: 4 800 0 0 0 0 0 0; 2 1: 7 6200 0 5 90 10 1 400; 2 2: 3 600 50 0 0 0 1 0";
        QTest::newRow("groups") << "GObject"
                                << "1 -: 4 800 0 0 0 0 0 0; 2 8: 7 6200 0 5 90 10 1 400; "
                                   "2 9: 3 600 50 0 0 0 1 0";
        QTest::newRow("sellers") << "DFormal"
                                 << "1 7: 4 800 0 0 0 0 0 0; 2 7: 7 6200 0 5 90 10 1 400; "
                                    "2 8: 3 600 50 0 0 0 1 0";
        QTest::newRow("activities") << "Project"
                                    << "1 -: 4 800 0 0 0 0 0 0; 2 50: 2 1200 0 5 90 10 0 0; "
                                       "2 -: 8 5600 50 0 0 0 2 400";
    }
    void levels()
    {
        QFETCH(QString, level);
        QFETCH(QString, lines);
        QCOMPARE(fReview(level), lines);
    }

    // The review's totals are an independent sum of the documents' rows and price rows, at every level: as
    // the installation, and as the buyer (the buyer's own service purchases, not the other issuer's).
    void totalsMatchTheDocuments_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("totals");
        for (const char *level : {"Object", "GObject", "DFormal", "Formal", "CostCenter", "Project"}) {
            QTest::addRow("%s", level) << QString::fromLatin1(level) << 0 << "7600 14 400";
            QTest::addRow("%s as the buyer", level) << QString::fromLatin1(level) << Buyer << "2600 9 400";
        }
    }
    void totalsMatchTheDocuments()
    {
        QFETCH(QString, level);
        QFETCH(int, user);
        QFETCH(QString, totals);
        const QString issuers = user ? QStringLiteral(" AND h.IssuantID = %1").arg(user) : QString();
        const QString independent = fValue(QStringLiteral(
            "SELECT concat_ws(' ', trim_scale(sum(a)), trim_scale(sum(q)), trim_scale(sum(ra))) FROM ("
            " SELECT sum(p.TotFactor) FILTER (WHERE h.IndexDocument <> 1091) a, NULL::numeric q,"
            "  sum(p.TotFactor) FILTER (WHERE h.IndexDocument = 1091 AND h.IndexBase = 1000)"
            "  + coalesce(sum(p.Tot) FILTER (WHERE h.IndexDocument = 1091 AND h.IndexBase <> 1000), 0) ra"
            " FROM Tbl_Buy_DetailPrice p JOIN Tbl_Buy_DetailDocument d ON d.Company = p.Company AND d.DRecNo = p.RefRecNo"
            " JOIN Tbl_Buy_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo"
            " WHERE h.Company = 1 AND h.DocumentDate BETWEEN '1403/01/01' AND '1403/12/29'%1"
            " UNION ALL SELECT NULL, sum(d.PriValue) FILTER (WHERE h.IndexDocument <> 1091), NULL"
            " FROM Tbl_Buy_DetailDocument d JOIN Tbl_Buy_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo"
            " WHERE h.Company = 1 AND h.DocumentDate BETWEEN '1403/01/01' AND '1403/12/29'%1"
            " AND EXISTS (SELECT 1 FROM Tbl_Buy_DetailPrice p WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo)"
            " UNION ALL SELECT sum(p.TotFactor), sum(d.PriValue), 0 FROM Tbl_Clr_DetailPrice p"
            " JOIN Tbl_Clr_DetailDocument d ON d.Company = p.Company AND d.DRecNo = p.RefRecNo"
            " JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo"
            " WHERE h.Company = 1 AND h.IndexDocument = 1169) x").arg(issuers));
        // On the main connection: the user's own role once connected.
        if (user) pAs(user);
        QString review;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT concat_ws(' ', trim_scale(sum(Amount)), trim_scale(sum(PriQty)),"
                                             " trim_scale(sum(ReAmount))) FROM dbo.SP_Buy_BuyPerusal(?, '{}', '{}',"
                                             " '{}', '{1013,1091,1169}', '1403/01/01', '1403/12/29', 0, 0, false, 1)"),
                              {level}, &review),
                 QString());
        QCOMPARE(review, independent);
        QCOMPARE(review, totals);
    }

    // The path narrows: a level's choices (key and kind) pass the rows of one of them; at the group level
    // the chosen groups' subgroups are listed; elsewhere a group takes its direct members.
    void path_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("levels");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("lines");
        QTest::newRow("sellers of S1") << "DFormal" << "{Object}" << "{1}" << "{2}" << "2 7: 7 6200 0 5 90 10 1 400";
        QTest::newRow("any kind of key 1") << "DFormal" << "{Object}" << "{1}" << "{0}"
                                           << "1 7: 4 800 0 0 0 0 0 0; 2 7: 7 6200 0 5 90 10 1 400";
        QTest::newRow("two sellers, one item") << "Object" << "{DFormal,DFormal,Object}" << "{7,8,2}"
                                               << "{2,2,2}" << "2 2: 3 600 50 0 0 0 1 0";
        QTest::newRow("subgroups of 7") << "GObject" << "{GObject}" << "{7}" << "{2}"
                                        << "2 8: 7 6200 0 5 90 10 1 400; 2 9: 3 600 50 0 0 0 1 0";
        QTest::newRow("members of 9") << "Object" << "{GObject}" << "{9}" << "{2}" << "2 2: 3 600 50 0 0 0 1 0";
        QTest::newRow("selected documents") << "Object" << "{}" << "{}" << "{}" << "";
    }
    void path()
    {
        QFETCH(QString, level);
        QFETCH(QString, levels);
        QFETCH(QString, keys);
        QFETCH(QString, kinds);
        QFETCH(QString, lines);
        const int selected = QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("selected documents");
        if (selected) lines = QStringLiteral("2 1: 2 1200 0 5 90 10 0 0; 2 2: 3 600 50 0 0 0 0 0");
        QCOMPARE(fReview(level, levels, keys, kinds, selected ? 1 : 0), lines);
    }

    // The circulation of a review row lists its price rows, and they add up to the row.
    void circulationAddsUp()
    {
        const QString rows = fValue(QStringLiteral(
            "SELECT string_agg(concat(r.KindOfService, ' ', r.RecNo, ' ', (SELECT concat_ws(' ',"
            " trim_scale(sum(c.PriQty) FILTER (WHERE c.IndexDocument <> 1091)),"
            " trim_scale(sum(c.Amount) FILTER (WHERE c.IndexDocument <> 1091)),"
            " trim_scale(sum(c.Discount) FILTER (WHERE c.IndexDocument <> 1091)), trim_scale(sum(c.ReAmount)))"
            " FROM dbo.SP_Buy_BuyCircuit('{Object}', ARRAY[r.RecNo], ARRAY[r.KindOfService], '{1013,1091,1169}',"
            " '1403/01/01', '1403/12/29', 0, 0, 1) c) = concat_ws(' ', trim_scale(r.PriQty), trim_scale(r.Amount),"
            " trim_scale(r.Discount), trim_scale(r.ReAmount))), '; ')"
            " FROM dbo.SP_Buy_BuyPerusal('Object', '{}', '{}', '{}', '{1013,1091,1169}', '1403/01/01',"
            " '1403/12/29', 0, 0, false, 1) r"));
        QCOMPARE(rows, QStringLiteral("1 1 t; 2 1 t; 2 2 t"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM dbo.SP_Buy_BuyCircuit('{Object}', '{1}', '{2}',"
                                       " '{1013,1091}', '1403/01/01', '1403/12/29', 0, 0, 1)")),
                 QStringLiteral("4"));
        // Each line names its price row's kind and its seller's national code and telephone.
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Acc_DefinePersona SET NationalCode = '0012345678', Tel = '021-1' WHERE RecNo = 7")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(' ', DRecNo, Price_NameKind, EconomicCode, Tel), ', ' ORDER BY"
                     " DRecNo, Price_IndexKind) FROM dbo.SP_Buy_BuyCircuit('{Object}', '{1}', '{2}', '{1013}',"
                     " '1403/01/01', '1403/12/29', 0, 0, 1)")),
                 QStringLiteral("100 واقعی 0012345678 021-1, 100 اصلاحی 0012345678 021-1, "
                                "120 واقعی 0012345678 021-1"));
    }

    // A user sees the review of the session's company (an argument naming another is ignored), of the
    // issuers it may see, and price rows only with their amounts right; without the review's right the
    // review and the circulation are refused; a bad level or path is refused.
    void readsAsTheUser_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("outcome");
        const QString review = QStringLiteral(
            "SELECT string_agg(concat(KindOfService, ' ', RecNo, ' ', trim_scale(Amount)), '; ') FROM "
            "dbo.SP_Buy_BuyPerusal('Object', '{}', '{}', '{}', '{1013,1091,1169}', '1403/01/01', '1403/12/29', 0, 0,"
            " false, 2)");
        QTest::newRow("buyer") << Buyer << review << "1 1 800; 2 1 1200; 2 2 600";
        QTest::newRow("clerk: no invoice amounts, not the other issuer")
            << Clerk << review << "2 1 1200; 2 2 600";
        QTest::newRow("other issuer") << Other << review << "2 1 5000";
        QTest::newRow("no review right") << Stranger << review << "دسترسی به این گزارش وجود ندارد";
        const QString foreign = QStringLiteral(
            "SELECT coalesce(string_agg(concat(KindOfService, ' ', RecNo, ' ', trim_scale(PriQty), ' ',"
            " trim_scale(Amount)), '; '), '') FROM dbo.SP_Buy_BuyPerusal('DFormal', '{}', '{}', '{}', '{1167}',"
            " '1403/01/01', '1403/12/29')");
        QTest::newRow("foreign invoice: priced warehouse") << Buyer << foreign << "1 7 3 700";
        QTest::newRow("foreign invoice: warehouse without its prices") << Other << foreign << "";
        QTest::newRow("foreign invoice: kind not readable") << Clerk << foreign << "";
        // The rows function behind the review works the rights out itself; the one that takes them as
        // values is not a user's to call.
        QTest::newRow("rights as values") << Clerk
                                          << "SELECT count(*) FROM dbo.Fun_Buy_PerusalSource(1, true, '{}', true,"
                                             " '{}', '{}', true, '{}', '{1013}', '1403/01/01', '1403/12/29', 0, 0,"
                                             " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                                             " NULL)"
                                          << "permission denied for function fun_buy_perusalsource";
        QTest::newRow("circulation without the right")
            << Stranger
            << "SELECT count(*) FROM dbo.SP_Buy_BuyCircuit('{}', '{}', '{}', '{1013}', '1403/01/01', '1403/12/29')"
            << "دسترسی به این گزارش وجود ندارد";
        QTest::newRow("direct views") << Clerk
                                      << "SELECT count(*) FROM dbo.View_ClrBuy_AllDetailPrice WHERE Company = 1 AND Source = 1"
                                      << "6";
        QTest::newRow("unknown level") << Buyer
                                       << "SELECT count(*) FROM dbo.SP_Buy_BuyPerusal('x; DROP', '{}', '{}', '{}',"
                                          " '{1013}', '1403/01/01', '1403/12/29')"
                                       << "سطح گزارش نامعتبر است";
        QTest::newRow("bad path") << Buyer
                                  << "SELECT count(*) FROM dbo.SP_Buy_BuyPerusal('Object', '{Nothing}', '{1}', '{0}',"
                                     " '{1013}', '1403/01/01', '1403/12/29')"
                                  << "مسیر گزارش نامعتبر است";
        QTest::newRow("reversed period") << Buyer
                                         << "SELECT count(*) FROM dbo.SP_Buy_BuyPerusal('Object', '{}', '{}', '{}',"
                                            " '{1013}', '1403/12/29', '1403/01/01')"
                                         << "تاریخ شروع از تاریخ پایان بزرگتر است";
    }
    void readsAsTheUser()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, outcome);
        pAs(user);
        QString value;
        const QString message = fUserMessage(sql, {}, &value);
        QCOMPARE(message.isEmpty() ? value : message, outcome);
    }
};

QTEST_MAIN(tst_BuyReview)
#include "tst_buyreview.moc"
