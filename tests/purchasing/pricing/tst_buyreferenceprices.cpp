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
};

QTEST_MAIN(tst_BuyReferencePrices)
#include "tst_buyreferenceprices.moc"
