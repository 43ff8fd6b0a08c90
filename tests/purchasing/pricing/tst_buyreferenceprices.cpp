#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "pricing/Unit_Buy_ReferencePrices.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Buyer = 3;    // issues the documents, sees amounts
constexpr int NoAmount = 4; // sees the documents, not their amounts
constexpr int Other = 6;    // sees amounts, but not the buyer's documents
constexpr int Second = 7;   // sees amounts and, by group right, the buyer's documents
constexpr int Pricer = 8;   // prices invoices and sees the warehouse's documents and prices
} // namespace

// The reference rates of the service pricing window: what the row's service cost in the latest earlier
// priced service purchase row, read as the user.
class tst_BuyReferencePrices : public QObject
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
            " VALUES (1, 1, 'S1', 'نقاشی', 101, 1), (1, 2, 'S2', 'نظافت', 101, 1), (2, 1, 'S1', 'نقاشی', "
            "101, 1);"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeValuta, NameValuta) VALUES (1, 2, '2', "
            "'دلار');"
            "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.Pricing', 'Buy.Posting', "
            "'Buy.ServiceCancelConfirm', 'Buy.ServiceStates', 'Buy.SystemDocument']) r;"
            // Headers: recno, company, kind, number, date, day number, state.
            "INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate,"
            " DayNo, IndexState, IssuantID) VALUES"
            " (1, 1, '1403/01/01', 1014, 1, '1403/03/01', 1, 3, 3)," // survey and actual
            " (2, 1, '1403/01/01', 1013, 1, '1403/03/10', 4, 3, 3)," // the latest earlier one
            " (3, 1, '1403/01/01', 1014, 3, '1403/03/10', 5, 3, 3)," // same day number as the current one
            " (4, 1, '1403/01/01', 1014, 4, '1403/04/01', 1, 3, 3)," // later
            " (5, 1, '1403/01/01', 1014, 5, '1403/03/09', 1, 2, 3)," // confirmed, not priced
            " (6, 1, '1403/01/01', 1016, 1, '1403/03/09', 2, 3, 3)," // goods in transit
            " (7, 2, '1403/01/01', 1014, 1, '1403/03/09', 3, 3, 9)," // another company
            " (10, 1, '1403/01/01', 1014, 10, '1403/03/10', 5, 2, 3),"
            " (11, 1, '1403/01/01', 1014, 11, '1403/03/05', 1, 2, 3),"
            " (12, 1, '1403/01/01', 1014, 12, '1403/03/10', 6, 2, 6);"
            // Rows: drecno, head, service, unit, main and second quantity, state.
            "INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, RNScruple, Value,"
            " PriValue, ForValue, DIndexState, DIndexDocument) VALUES"
            " (1, 1, 1, 1, 1, 101, 10, 10, 20, 3, 1014), (2, 2, 1, 1, 1, 101, 3, 3, 6, 3, 1013),"
            " (3, 3, 1, 1, 1, 101, 1, 1, 2, 3, 1014), (4, 4, 1, 1, 1, 101, 1, 1, 2, 3, 1014),"
            " (5, 5, 1, 1, 1, 101, 1, 1, 2, 2, 1014), (6, 6, 1, 1, 1, 101, 1, 1, 2, 3, 1016),"
            " (7, 7, 2, 1, 1, 101, 1, 1, 2, 3, 1014),"
            " (101, 10, 1, 1, 1, 101, 1, 1, 2, 2, 1014), (102, 10, 1, 2, 1, 102, 2, 1, 2, 2, 1014),"
            " (103, 10, 1, 3, 2, 101, 1, 1, 2, 2, 1014), (111, 11, 1, 1, 1, 101, 1, 1, 2, 2, 1014),"
            " (121, 12, 1, 1, 1, 101, 1, 1, 2, 2, 1014);"
            "INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Priority, TotFactor, "
            "SumTot,"
            " SumTotValuta, RefValuta) VALUES"
            " (1, 1, 1, 1, 1, 900, 900, 0, NULL), (2, 1, 1, 2, 2, 1000, 1200, 50, 2),"
            " (3, 1, 2, 2, 1, 400, 440, 0, NULL),"
            // Rows that must not count: each would change the rates.
            " (4, 1, 3, 2, 1, 9000, 9000, 0, NULL), (5, 1, 4, 2, 1, 9000, 9000, 0, NULL),"
            " (6, 1, 5, 1, 1, 9000, 9000, 0, NULL), (7, 1, 6, 2, 1, 9000, 9000, 0, NULL),"
            " (8, 2, 7, 2, 1, 9000, 9000, 0, NULL);")));
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password, {2101, 1063});
        pAddUser(NoAmount, QStringLiteral("منشی"), Password, {2101});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {2101, 1063});
        pAddUser(Second, QStringLiteral("همکار"), Password, {2101, 1063});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                    "AccessView, AccessEdit, AccessDelete) VALUES (1, 7, 3, 2500, 1, 0, 0), "
                                    "(1, 4, 3, 2500, 1, 0, 0)")));
        // A purchase invoice (40) of item 1 whose rows 400 (main unit) and 401 (second unit) are priced;
        // before it a priced receipt (41, same date, smaller day number) with an estimate, a priced issue
        // (43) with its stock-card lines, and what must not count: a later invoice (42), an unpriced receipt
        // (44), an issue of the other company (45).
        pAddUser(Pricer, QStringLiteral("قیمت گذار"), Password, {2150});
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT DISTINCT 1, 8, "
            "ViewRight"
            " FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument IN (1002, 1121, 1169) AND ViewRight <> 0;"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES (5, 1, '5', "
            "'مرکزی');"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "Show_Pricing,"
            " Active) VALUES (1, 1, 5, 8, 1, 1, 1);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple,"
            " Each, Equal) VALUES (1, 1, 'G1', 'پیچ', 101, 102, 1, 2), (1, 2, 'G1', 'پیچ', 101, 102, 1, 2);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, AutoPrice, IndexState, System, IndexBase, RNCellar) VALUES"
            " (1, 40, 1, '1403/01/01', '1403/03/10', 5, 1169, 0, 3, 0, 1000, 5),"
            " (1, 41, 1, '1403/01/01', '1403/03/10', 4, 1002, 0, 3, 0, 1000, 5),"
            " (1, 42, 2, '1403/01/01', '1403/04/01', 1, 1169, 0, 3, 0, 1000, 5),"
            " (1, 43, 1, '1403/01/01', '1403/03/01', 1, 1121, 0, 3, 0, 1000, 5),"
            " (1, 44, 2, '1403/01/01', '1403/03/08', 1, 1002, 0, 2, 0, 1000, 5),"
            " (2, 45, 1, '1403/01/01', '1403/03/09', 1, 1121, 0, 3, 0, 1000, NULL);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, KindOfService,"
            " RNScruple, PriValue, ForValue, Value, DIndexDocument, DIndexState, DRNCellar) VALUES"
            " (1, 400, 40, 1, 1, 1, 101, 2, 4, 2, 1169, 3, 5), (1, 401, 40, 2, 1, 1, 102, 1, 2, 2, 1169, 3, "
            "5),"
            " (1, 410, 41, 1, 1, 1, 101, 4, 8, 4, 1002, 3, 5), (1, 420, 42, 1, 1, 1, 101, 1, 2, 1, 1169, 3, "
            "5),"
            " (1, 430, 43, 1, 1, 1, 101, 3, 6, 3, 1121, 3, 5), (1, 440, 44, 1, 1, 1, 101, 1, 2, 1, 1002, 2, "
            "5),"
            " (2, 450, 45, 1, 1, 1, 101, 1, 2, 1, 1121, 3, NULL);"
            "INSERT INTO Tbl_Clr_DetailPrice (Company, RecNo, RefRecNo, IndexKind, Priority, Date, TotFactor,"
            " Tot, TotValuta, RefValuta) VALUES"
            " (1, 4000, 400, 1, 1, '1403/03/09', NULL, 500, NULL, NULL),"
            " (1, 4001, 400, 2, 2, '1403/03/10', 1000, 100, NULL, NULL),"
            " (1, 4100, 410, 1, 1, '1403/03/10', NULL, 360, NULL, NULL),"
            " (1, 4101, 410, 2, 2, '1403/03/10', 400, 80, 20, 2),"
            " (1, 4200, 420, 2, 1, '1403/04/01', 9000, 9000, NULL, NULL),"
            " (1, 4400, 440, 2, 1, '1403/03/08', 9000, 9000, NULL, NULL);"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNCellar, Tot) VALUES"
            " (1, 1, 430, 5, 150), (1, 2, 430, 5, 30), (2, 3, 450, NULL, 9000);"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) VALUES"
            " (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
            " RefIssuant) VALUES (1, 1, '1403/01/01', 1, '1403/02/01', 1, 3);"
            "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, RefObject, RefScruple, "
            "LowQty,"
            " HighQty, Rate, DIndexStatus) VALUES (1, 1, 1, 1, 1, 101, 1, 1, 1250, 2),"
            " (1, 2, 1, 2, 1, 102, 1, 1, 600, 2);"
            "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = 1 AND RecNo = 1;")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Rates as buy|final|survey|currency|currency name for a row, as the user reads them.
    void rates_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        // Same date, smaller day number wins; survey from the latest row that has one.
        QTest::newRow("main unit") << Buyer << 101 << "133.333|146.667|90||";
        QTest::newRow("second unit") << Buyer << 102 << "66.667|73.333|45||";
        // Survey and actual: the final rate is the row's current amount, counted once; the purchase rate
        // is the invoice's, without the survey's estimate.
        QTest::newRow("survey and actual") << Buyer << 111 << "100|120|90|5|دلار";
        QTest::newRow("never priced") << Buyer << 103 << "||||";
        QTest::newRow("group right") << Second << 101 << "133.333|146.667|90||";
        QTest::newRow("no amount right") << NoAmount << 101 << "||||";
        QTest::newRow("documents not seen") << Other << 121 << "||||";
        QTest::newRow("another company's row") << Buyer << 7 << "||||";
    }

    void rates()
    {
        QFETCH(int, user);
        QFETCH(int, row);
        QFETCH(QString, expected);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const BuyReferencePrices::Rates rates = BuyReferencePrices::fRates(row);
        pRestoreInstallation();
        const auto shown = [](const std::optional<Money> &v) { return v ? v->toString() : QString(); };
        QCOMPARE(QStringList({shown(rates.Buy), shown(rates.Final), shown(rates.Survey), shown(rates.Valuta),
                              rates.NameValuta})
                     .join(u'|'),
                 expected);
    }
    // A purchase invoice row's rates as buy|final|survey|currency|currency name|issue|sale price|own
    // estimate date:amount, as the user reads them: the latest earlier priced purchase of the item, its
    // estimate, its issue from the stock card, the sale price declared for the row's unit by the invoice
    // date.
    void invoiceRates_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("main unit") << Pricer << 400 << "100|110|90|5|دلار|60|1250|1403/03/09:500";
        QTest::newRow("second unit") << Pricer << 401 << "50|55|45|2.5||30|600|:";
        QTest::newRow("no amount right") << int(NoAmount) << 400 << "|||||||:";
    }
    void invoiceRates()
    {
        QFETCH(int, user);
        QFETCH(int, row);
        QFETCH(QString, expected);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const BuyReferencePrices::Rates rates = BuyReferencePrices::fRates(row, true);
        pRestoreInstallation();
        const auto shown = [](const std::optional<Money> &v) { return v ? v->toString() : QString(); };
        QCOMPARE(QStringList({shown(rates.Buy), shown(rates.Final), shown(rates.Survey), shown(rates.Valuta),
                              rates.NameValuta, shown(rates.Export), shown(rates.SalePrice),
                              rates.SurveyDate + u':' + shown(rates.SurveyTot)})
                     .join(u'|'),
                 expected);
    }
};

QTEST_MAIN(tst_BuyReferencePrices)
#include "tst_buyreferenceprices.moc"
