#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "services/Unit_Buy_BuyDocumentsData.h"
#include "services/Unit_Buy_ServicePricingData.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;
using Lines = QList<QVariantMap>;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Buyer = 3;  // every right of the documents
constexpr int Clerk = 4;  // new and edit, no pricing right
constexpr int Other = 6;  // pricing, but no group right over the buyer's documents
constexpr int Second = 7; // pricing, and the group right to view the buyer's documents
constexpr int Painting = 1;
constexpr int Cleaning = 2;
constexpr int Contract = 80;

QVariantMap fHeader(int kind = 1014, bool contract = true)
{
    QVariantMap header{
        {QStringLiteral("RecNo"), 0},         {QStringLiteral("IndexDocument"), kind},
        {QStringLiteral("FiscalYear"), Year}, {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
        {QStringLiteral("RNFormal"), 7},      {QStringLiteral("IndexBase"), 1000},
        {QStringLiteral("IndexState"), 1}};
    if (contract) {
        header.insert(QStringLiteral("TypeBase"), 1);
        header.insert(QStringLiteral("RefDocument"), Contract);
    }
    return header;
}

// A service row with its quantity and, when given, its invoice amount.
QVariantMap fLine(int service, const QString &value, const QVariant &amount = {})
{
    QVariantMap line{{QStringLiteral("RNObject"), service},
                     {QStringLiteral("RNScruple"), 101},
                     {QStringLiteral("Value"), value},
                     {QStringLiteral("DRecNo"), 0}};
    if (amount.isValid()) line.insert(QStringLiteral("TotRepair"), amount);
    return line;
}

// An actual price as the pricing window sends it.
QVariantMap fTyped(const QString &amount, int loaded = 0, const QVariantMap &more = {})
{
    QVariantMap typed{{QStringLiteral("recno"), loaded},
                      {QStringLiteral("factordate"), QStringLiteral("1403/02/05")},
                      {QStringLiteral("factorno"), QStringLiteral("F-1")},
                      {QStringLiteral("totfactor"), amount}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        typed.insert(it.key(), it.value());
    return typed;
}

template <typename F> QString fRefusal(F &&call)
{
    try {
        call();
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

bool fRunAsBuySteps(const QString &sql)
{
    return fRun(QStringLiteral("SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.Pricing', "
                               "'Buy.Posting', 'Buy.ServiceCancelConfirm']) r;") +
                sql);
}

// What a document holds: state, pricer; per row its state and each price row as kind:Tot/SumTot/share.
QString fHeld(int recNo)
{
    return fValue(
        QStringLiteral(
            "SELECT concat_ws('|', h.IndexState, h.PricerID, (SELECT string_agg(concat_ws(' ', "
            "d.DIndexState, "
            "(SELECT string_agg(p.IndexKind || ':' || trim_scale(p.Tot) || '/' || trim_scale(p.SumTot) || "
            "'/' "
            "|| trim_scale(p.RialDiscountGeneric), ',' ORDER BY p.Priority, p.RecNo) FROM "
            "Tbl_Buy_DetailPrice p "
            "WHERE p.RefRecNo = d.DRecNo)), '; ' ORDER BY d.Row) FROM Tbl_Buy_DetailDocument d "
            "WHERE d.RefRecNo = h.RecNo), (SELECT string_agg(s.AdvertRecNo || '=' || "
            "trim_scale(s.SumDeductions), "
            "',' ORDER BY s.AdvertRecNo) FROM Tbl_Buy_SelectDeductionsTreaty s WHERE s.RefRecNo = h.RecNo)) "
            "FROM Tbl_Buy_HeadDocument h WHERE h.RecNo = ?"),
        {recNo});
}

int fRow(int recNo, int row)
{
    return fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Buy_DetailDocument WHERE RefRecNo = ? AND Row = ?"),
                  {recNo, row})
        .toInt();
}

int fActualPrice(int drecno)
{
    return fValue(QStringLiteral("SELECT coalesce(max(RecNo), 0) FROM Tbl_Buy_DetailPrice WHERE RefRecNo = ? "
                                 "AND IndexKind = 2"),
                  {drecno})
        .toInt();
}

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}

ServiceDeduction fChosen(int deduction, const QString &amount)
{
    ServiceDeduction d;
    d.AdvertRecNo = deduction;
    d.SumDeductions = Money::fromText(amount).value_or(Money());
    return d;
}
} // namespace

// The pricing steps of service purchase documents, held by the server for every writer: the actual price
// of a row with its figures, row and document states, and the contract deductions spread over the rows.
class tst_BuyServicePricing : public QObject
{
    Q_OBJECT

    // A document of the buyer saved with its rows (amounts priced by the save), as the installation reads it.
    int fSaved(const Lines &lines, const QVariantMap &header = fHeader())
    {
        pAs(Buyer);
        const int recNo = BuyDocumentsData::fSave(header, lines).RecNo;
        pRestoreInstallation();
        return recNo;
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
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29'), (2, 2, '1403/01/01', '1403/12/29');"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 1, 'S1', 'نقاشی', 101, 1), (1, 2, 'S2', 'نظافت', 101, 1), (1, 3, 'S3', 'حمل', 101, "
            "1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'پیمانکار');"
            // A general contract with two deductions on its base, one on its amendment, and another contract.
            "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona, IsGeneral)"
            " VALUES (80, 1, 'T-80', 50, 7, 1), (81, 1, 'T-81', 50, 7, 1);"
            "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority, IndexKind)"
            " VALUES (1, 1, 80, 1, 1), (3, 1, 81, 1, 1);"
            "INSERT INTO Tbl_Buy_DeductionsTreaty (DRecNo, Company, RefRecNo, Row, DeductionsTitle, Rate)"
            " VALUES (30, 1, 1, 1, 'بیمه', 12.5), (31, 1, 1, 2, 'حسن انجام کار', 5),"
            " (33, 1, 3, 1, 'قرارداد دیگر', 10);"
            "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority, IndexKind)"
            " VALUES (2, 1, 80, 2, 1);"
            "INSERT INTO Tbl_Buy_DeductionsTreaty (DRecNo, Company, RefRecNo, Row, DeductionsTitle, Rate)"
            " VALUES (32, 1, 2, 1, 'مالیات تکلیفی', 2.5);")));
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password, {2101, 2102, 2103, 2104, 2106, 2107, 1063});
        pAddUser(Clerk, QStringLiteral("منشی خرید"), Password, {2101, 2102, 2103, 1063});
        pAddUser(Other, QStringLiteral("قیمت گذار دیگر"), Password, {2101, 2106, 1063});
        pAddUser(Second, QStringLiteral("قیمت گذار"), Password, {2101, 2106, 2107, 1063});
        pAddUser(9, QStringLiteral("کارپرداز دوم"), Password, {2101, 2106, 1063}, 2);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                "AccessView, AccessEdit, AccessDelete) VALUES (1, 7, 3, 2500, 1, 1, 0)")));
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
        Session.CompanyCode = 1;
        QVERIFY(fRunAsBuySteps(QStringLiteral(
            "UPDATE Tbl_Buy_DetailPrice SET AdvertNo = NULL WHERE AdvertNo IS NOT NULL;"
            "UPDATE Tbl_Buy_DetailDocument SET DIndexState = 1; UPDATE Tbl_Buy_HeadDocument SET IndexState = "
            "1;"
            "DELETE FROM Tbl_Buy_CostCarryOrderBuy; DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = 77;"
            "DELETE FROM Tbl_Buy_SelectDeductionsTreaty; DELETE FROM Tbl_Buy_HeadDocument;"
            "DELETE FROM Tbl_Clr_TempExportation; DELETE FROM Tbl_Main_DocumentNumber;"
            "DELETE FROM Tbl_Main_FiscalYearNumber; UPDATE Tbl_Acc_DefineValuta SET ValutaDecimal = 0;")));
    }

    // The figures the pricing window shows and its save stores, worked out by the server: discounts
    // subtract, tax and duty on the amount less its discounts (or as typed when their percentage is 0), the
    // invoice total the net amount with tax and duty less the contract deductions; rounded to whole units,
    // or to 3 decimals when the base currency has decimals. A kind without discounts (1016) takes none.
    void figures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantMap>("typed");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("figures"); // rialcentdiscount rialtax rialtoll sumtot total
        QTest::newRow("discount tax duty")
            << 1014
            << QVariantMap{{"totfactor", "1000000"}, {"centdiscount", "10"}, {"tax", "9"}, {"toll", "3"}} << 0
            << "100000 81000 27000 900000 1008000";
        QTest::newRow("amount discount and other costs")
            << 1013
            << QVariantMap{{"totfactor", "1000"}, {"rialdiscount", "100"}, {"other", "50"}, {"tax", "10"}}
            << 0 << "0 90 0 950 1040";
        QTest::newRow("tax typed by hand")
            << 1014 << QVariantMap{{"totfactor", "1000"}, {"rialtax", "77"}, {"rialtoll", "3"}} << 0
            << "0 77 3 1000 1080";
        QTest::newRow("deductions lower the total")
            << 1014 << QVariantMap{{"totfactor", "1000"}, {"rialdiscountgeneric", "125"}} << 0
            << "0 0 0 1000 875";
        QTest::newRow("whole units") << 1014 << QVariantMap{{"totfactor", "100"}, {"centdiscount", "33.333"}}
                                     << 0 << "33 0 0 67 67";
        QTest::newRow("three decimals")
            << 1014 << QVariantMap{{"totfactor", "100"}, {"centdiscount", "33.333"}} << 2
            << "33.333 0 0 66.667 66.667";
        QTest::newRow("no discounts in transit")
            << 1016 << QVariantMap{{"totfactor", "1000"}, {"centdiscount", "10"}, {"tax", "9"}} << 0
            << "0 0 0 1000 1000";
    }
    void figures()
    {
        QFETCH(int, kind);
        QFETCH(QVariantMap, typed);
        QFETCH(int, decimals);
        QFETCH(QString, figures);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeValuta, NameValuta) "
                                "VALUES (1, 1, 1, 'ریال') ON CONFLICT DO NOTHING")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineValuta SET ValutaDecimal = ? WHERE RecNo = 1"),
                     {decimals}));
        pAs(Buyer);
        QVariantMap f;
        QCOMPARE(fRefusal([&] { f = BuyServicePricing::fFigures(kind, typed); }), QString());
        QStringList got;
        for (const char *key : {"rialcentdiscount", "rialtax", "rialtoll", "sumtot", "total"})
            got << Money::fromText(f.value(QLatin1String(key)).toString()).value_or(Money()).toString();
        QCOMPARE(got.join(u' '), figures);
    }

    // Pricing a row: its actual price row holds the server's figures, Tot the change against the row's
    // other price rows (a survey price stays and the row is still priced), the row becomes priced and the
    // document follows its rows: confirmed while a row is left unpriced, priced with the user as pricer once
    // every row is. Deleting the price leaves the row priced only while a survey still gives it an amount,
    // never priced without one.
    void pricing_data()
    {
        QTest::addColumn<bool>("survey");
        QTest::addColumn<QString>("afterFirst");
        QTest::addColumn<QString>("afterBoth");
        QTest::addColumn<QString>("afterDelete");
        QTest::newRow("plain") << false << "2|0|3 2:900/900/0; 1"
                               << "3|7|3 2:900/900/0; 3 2:40/40/0"
                               << "2|0|2; 3 2:40/40/0";
        QTest::newRow("after a survey") << true << "2|0|3 1:1000/1000/0,2:-100/900/0; 1"
                                        << "3|7|3 1:1000/1000/0,2:-100/900/0; 3 2:40/40/0"
                                        << "3|7|3 1:1000/1000/0; 3 2:40/40/0";
    }
    void pricing()
    {
        QFETCH(bool, survey);
        QFETCH(QString, afterFirst);
        QFETCH(QString, afterBoth);
        QFETCH(QString, afterDelete);
        const int recNo = fSaved({fLine(Painting, "3"), fLine(Cleaning, "2")});
        const int first = fRow(recNo, 1);
        const int second = fRow(recNo, 2);
        if (survey)
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, "
                                    "Priority, Date, SumTot) VALUES (500, 1, ?, 1, 1, '1403/02/01', 1000)"),
                     {first}));
        pAs(Second);
        ServicePriceResult r = BuyServicePricing::fSavePrice(first, 2, fTyped(QStringLiteral("900")));
        QCOMPARE(r.RateActual.toString(), QStringLiteral("300"));
        QCOMPARE(r.IndexState, 2);
        QCOMPARE(r.DIndexState, 3);
        pRestoreInstallation();
        QCOMPARE(fHeld(recNo), afterFirst);
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', FactorNo, FactorDate) FROM Tbl_Buy_DetailPrice "
                                       "WHERE RecNo = ?"),
                        {r.PriceRecNo}),
                 QStringLiteral("F-1 1403/02/05"));
        pAs(Second);
        r = BuyServicePricing::fSavePrice(second, 2, fTyped(QStringLiteral("40")));
        QCOMPARE(r.IndexState, 3);
        QCOMPARE(r.PricerID, Second);
        pRestoreInstallation();
        QCOMPARE(fHeld(recNo), afterBoth);
        // Edited again in the loaded price row: the chain still ends at the last net amount.
        pAs(Second);
        r = BuyServicePricing::fSavePrice(second, 3, fTyped(QStringLiteral("40"), fActualPrice(second)));
        r = BuyServicePricing::fDeletePrice(first, 3, fActualPrice(first));
        QCOMPARE(r.PriceRecNo, 0);
        pRestoreInstallation();
        QCOMPARE(fHeld(recNo), afterDelete);
    }

    // What pricing refuses, changing nothing: without right 2106, another issuer's document without the
    // group right to view it, another company's, a document shown at another state than stored, one at
    // temporary or posted, a posted price, a repair price, withheld deductions, a price loaded that is no
    // longer the row's, and figures the window's checks refuse.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("loadedState");
        QTest::addColumn<QVariantMap>("typed");
        QTest::addColumn<QString>("message");
        const QVariantMap fine{{"totfactor", "700"}};
        QTest::newRow("no pricing right") << Clerk << "" << 2 << fine << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("another issuer")
            << Other << "" << 2 << fine << "شما مجوز دسترسی به این قسمت را ندارید";
        QTest::newRow("another company")
            << 9 << "" << 2 << fine << "رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.";
        QTest::newRow("state changed elsewhere")
            << Buyer << "" << 3 << fine << "این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد";
        QTest::newRow("temporary") << Buyer << "UPDATE Tbl_Buy_HeadDocument SET IndexState = 1" << 1 << fine
                                   << "سند در وضعیت \"موقت\" می باشد و قیمت آن تغییر نمی کند.";
        QTest::newRow("posted") << Buyer
                                << "UPDATE Tbl_Buy_DetailDocument SET DIndexState = 5; UPDATE "
                                   "Tbl_Buy_HeadDocument SET IndexState = 5"
                                << 5 << fine
                                << "سند در وضعیت \"سند حسابداری\" می باشد و قیمت آن تغییر نمی کند.";
        QTest::newRow("posted price")
            << Buyer
            << "UPDATE Tbl_Buy_DetailPrice SET AdvertNo = 12 WHERE RefRecNo IN (SELECT min(DRecNo) FROM "
               "Tbl_Buy_DetailDocument); UPDATE Tbl_Buy_DetailDocument SET DIndexState = 4 WHERE DRecNo IN "
               "(SELECT min(DRecNo) FROM Tbl_Buy_DetailDocument); UPDATE Tbl_Buy_HeadDocument SET IndexState "
               "= 4"
            << 4 << fine << "امکان ويرايش به دلیل صدور سند حسابداری وجود ندارد.";
        QTest::newRow("repair price")
            << Buyer
            << "INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Priority, SumTot) "
               "SELECT "
               "600, 1, min(DRecNo), 3, 9, 950 FROM Tbl_Buy_DetailDocument"
            << 2 << fine << "امکان ويرايش مبلغ واقعی به دلیل ورود مبلغ اصلاحات وجود ندارد.";
        QTest::newRow("deductions withheld")
            << Buyer
            << "INSERT INTO Tbl_Buy_SelectDeductionsTreaty (Company, RefRecNo, IndexDocument, AdvertRecNo, "
               "Rate, "
               "SumDeductions) SELECT 1, RecNo, 1014, 30, 12.5, 10 FROM Tbl_Buy_HeadDocument"
            << 2 << fine << "ابتدا تسهیم کسورات را حذف کنید.";
        QTest::newRow("spread as an order cost")
            << Buyer
            << "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
               "IndexDocument, IndexState, System, IndexBase) VALUES (1, 77, 1, '1403/01/01', '1403/02/01', "
               "1169, 1, 0, 1000); INSERT INTO Tbl_Buy_CostCarryOrderBuy (Company, RefRecNo, IndexDocument, "
               "AdvertRecNo, AdvertIndex, SumTot, IndexCost) SELECT 1, 77, 1169, min(DRecNo), 1014, 10, 1 "
               "FROM Tbl_Buy_DetailDocument"
            << 2 << fine << "ابتدا تسهیم هزینه را حذف کنید.";
        QTest::newRow("priced meanwhile")
            << Buyer << "stale" << 2 << fine
            << "کاربر دیگری در حال قیمت گذاری سند می باشد، لطفا بعدا امتحان کنید!";
        QTest::newRow("negative amount")
            << Buyer << "" << 2 << QVariantMap{{"totfactor", "-1"}} << "لطفا نرخ واقعی را وارد کنيد.";
        QTest::newRow("negative rate")
            << Buyer << "" << 2 << QVariantMap{{"totfactor", "5"}, {"ratefactor", "-2"}}
            << "لطفا نرخ واقعی را وارد کنيد.";
        QTest::newRow("bad date") << Buyer << "" << 2
                                  << QVariantMap{{"totfactor", "5"}, {"factordate", "1404/12/30"}}
                                  << "لطفا تاریخ فاکتور را وارد کنيد.";
        QTest::newRow("discount percentage")
            << Buyer << "" << 2 << QVariantMap{{"totfactor", "5"}, {"centdiscount", "101"}}
            << "لطفا درصد تخفیف را وارد کنيد.";
        QTest::newRow("tax percentage") << Buyer << "" << 2 << QVariantMap{{"totfactor", "5"}, {"tax", "120"}}
                                        << "لطفا درصد مالیات بر ارزش افزوده را وارد کنيد.";
        QTest::newRow("net below zero")
            << Buyer << "" << 2 << QVariantMap{{"totfactor", "5"}, {"rialdiscount", "9"}, {"rialtax", "9"}}
            << "جمع کل نمی تواند صفر باشد.";
        QTest::newRow("total below zero")
            << Buyer << "" << 2 << QVariantMap{{"totfactor", "5"}, {"rialdiscount", "9"}}
            << "جمع کل نمی تواند منفی باشد.";
    }
    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QString, setup);
        QFETCH(int, loadedState);
        QFETCH(QVariantMap, typed);
        QFETCH(QString, message);
        const int recNo = fSaved({fLine(Painting, "3", "600"), fLine(Cleaning, "2")});
        const int first = fRow(recNo, 1);
        int loaded = fActualPrice(first);
        if (setup == QLatin1String("stale"))
            loaded = 0;
        else if (!setup.isEmpty())
            QVERIFY(fRunAsBuySteps(setup + QLatin1Char(';')));
        const QString before = fHeld(recNo);
        QVariantMap sent = fTyped(QString(), loaded, typed);
        if (user == 9) {
            QCOMPARE(fConnectAs(2, 9, Password), QString());
            Session.CompanyCode = 2;
        } else {
            pAs(user);
        }
        QCOMPARE(fRefusal([&] { BuyServicePricing::fSavePrice(first, loadedState, sent); }), message);
        // The delete meets the same checks (the figures' aside).
        if (!typed.contains(QStringLiteral("ratefactor")) && !typed.contains(QStringLiteral("factordate")) &&
            typed.size() == 1 && typed.value(QStringLiteral("totfactor")) == QLatin1String("700")) {
            const QString deleted =
                fRefusal([&] { BuyServicePricing::fDeletePrice(first, loadedState, loaded); });
            QCOMPARE(deleted, QString(message).replace(QStringLiteral("ويرايش"), QStringLiteral("حذف")));
        }
        Session.CompanyCode = 1;
        pRestoreInstallation();
        QCOMPARE(fHeld(recNo), before);
    }

    // A survey price stands in the way of an actual price only while it can still change: its document not
    // yet confirmed and the row not priced. Confirmed, the row with a survey is priced.
    void surveyStillChangeable()
    {
        const int recNo = fSaved({fLine(Painting, "3"), fLine(Cleaning, "2")});
        const int first = fRow(recNo, 1);
        QVERIFY(fRunAsBuySteps(
            QStringLiteral(
                "INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Priority, SumTot) "
                "VALUES (610, 1, %1, 1, 1, 400)")
                .arg(first)));
        const QString refusal =
            QStringLiteral("SELECT dbo.Fun_Buy_PriceChangeRefusal(1, %1, 'ويرايش')").arg(first);
        QCOMPARE(fValue(refusal), QString());
        QVERIFY(fRunAsBuySteps(
            QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET IndexState = 1 WHERE RecNo = %1").arg(recNo)));
        QCOMPARE(fValue(refusal), QStringLiteral("امکان تغییر مبلغ برآوردی وجود دارد"));
        QVERIFY(fRunAsBuySteps(
            QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET IndexState = 2 WHERE RecNo = %1").arg(recNo)));
        pAs(Buyer);
        QCOMPARE(fRefusal([&] { BuyServicePricing::fSavePrice(first, 2, fTyped(QStringLiteral("700"))); }),
                 QString());
        pRestoreInstallation();
    }

    // A user's role writes no price row, row state, document state or withheld deduction by its own
    // statements, whatever session settings it set first; the installation's statements meet the state
    // rules: a price row's Tot is the chain's, a posted price stays, and states, confirmer and pricer are
    // written by the steps alone.
    void directWrites_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("installation");
        QTest::newRow("price amount") << "UPDATE Tbl_Buy_DetailPrice SET SumTot = 1, Tot = 1"
                                      << "";
        QTest::newRow("deduction share") << "UPDATE Tbl_Buy_DetailPrice SET RialDiscountGeneric = 5"
                                         << "";
        QTest::newRow("new price row")
            << "INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, SumTot) SELECT 700, 1, "
               "min(DRecNo), 2, 5 FROM Tbl_Buy_DetailDocument"
            << "";
        QTest::newRow("price deleted") << "DELETE FROM Tbl_Buy_DetailPrice"
                                       << "";
        QTest::newRow("row priced")
            << "UPDATE Tbl_Buy_DetailDocument SET DIndexState = 3"
            << "وضعیت ردیف را تنها ذخیره، تایید، قیمت گذاری و صدور سند حسابداری تغییر می دهند.";
        QTest::newRow("document priced")
            << "UPDATE Tbl_Buy_HeadDocument SET IndexState = 3, PricerID = 4"
            << "وضعیت سند خرید خدمات را تنها ذخیره، تایید، قیمت گذاری و صدور سند حسابداری تغییر می دهند.";
        QTest::newRow("confirmer")
            << "UPDATE Tbl_Buy_HeadDocument SET SeconderID = 4"
            << "وضعیت سند خرید خدمات را تنها ذخیره، تایید، قیمت گذاری و صدور سند حسابداری تغییر می دهند.";
        QTest::newRow("withheld deduction")
            << "INSERT INTO Tbl_Buy_SelectDeductionsTreaty (Company, RefRecNo, IndexDocument, AdvertRecNo, "
               "Rate, "
               "SumDeductions) SELECT 1, RecNo, 1014, 30, 12.5, 10 FROM Tbl_Buy_HeadDocument"
            << "";
        QTest::newRow("voucher reference") << "UPDATE Tbl_Buy_DetailPrice SET AdvertNo = 3"
                                           << "شماره سند حسابداری را تنها صدور سند حسابداری ثبت می کند.";
        QTest::newRow("partly posted")
            << "UPDATE Tbl_Buy_HeadDocument SET IndexState = 4"
            << "وضعیت \"سند تکمیل نشده\" را تنها قیمت گذاری و صدور سند حسابداری تغییر می دهد.";
    }
    void directWrites()
    {
        QFETCH(QString, sql);
        QFETCH(QString, installation);
        const int recNo = fSaved({fLine(Painting, "3", "600"), fLine(Cleaning, "2")});
        const QString before = fHeld(recNo);
        pAs(Buyer);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('app.skip_doc_triggers', 'on', false), "
                                             "set_config('tarvanel.rule_off', 'Buy.Pricing', false)")),
                 QString());
        QVERIFY2(fUserMessage(sql).startsWith(QLatin1String("permission denied")),
                 qPrintable(fUserMessage(sql)));
        pRestoreInstallation();
        QCOMPARE(fHeld(recNo), before);
        if (installation.isEmpty()) return;
        const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
        QVERIFY(!result.ok());
        QVERIFY2(result.error().contains(installation), qPrintable(result.error()));
        QCOMPARE(fHeld(recNo), before);
    }

    // Two users at once, the second waiting for the first's document lock: both pricing a row not priced
    // yet leave it one actual price, the second refused; both confirming a document confirm it once.
    void twoSessions_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("held");
        const QString price = QStringLiteral(
            "SELECT * FROM dbo.SP_Buy_SavePrice(%1, 2, '{\"recno\": 0, \"factordate\": \"1403/02/05\", "
            "\"totfactor\": AMOUNT}')");
        QTest::newRow("first price") << QString(price).replace(QStringLiteral("AMOUNT"),
                                                               QStringLiteral("500"))
                                     << QString(price).replace(QStringLiteral("AMOUNT"),
                                                               QStringLiteral("800"))
                                     << "کاربر دیگری در حال قیمت گذاری سند می باشد، لطفا بعدا امتحان کنید!"
                                     << "2|0|3 2:500/500/0; 1";
        const QString confirm = QStringLiteral("SELECT dbo.SP_Buy_ConfirmServiceDocument(%1, 1, true)");
        QTest::newRow("confirmation") << confirm << confirm << "سند در وضعیت تایید می باشد"
                                      << "2|0|2; 2";
    }
    void twoSessions()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, outcome);
        QFETCH(QString, held);
        const int recNo = fSaved({fLine(Painting, "3"), fLine(Cleaning, "2")});
        if (first.contains(QLatin1String("Confirm"))) {
            pAs(Buyer);
            BuyDocumentsData::fCancelConfirm(recNo, 2);
            pRestoreInstallation();
        }
        const QString row = QString::number(fRow(recNo, 1));
        const QString a = first.arg(first.contains(QLatin1String("Confirm")) ? QString::number(recNo) : row);
        const QString b =
            second.arg(second.contains(QLatin1String("Confirm")) ? QString::number(recNo) : row);
        const QString result = fSecondOfTwoSessions(a, b, Buyer, Second, Password);
        QVERIFY2(result.contains(outcome), qPrintable(result));
        QCOMPARE(fHeld(recNo).replace(QRegularExpression(QStringLiteral("^(\\d)\\|\\d+")),
                                      QStringLiteral("\\1|0")),
                 held);
    }

    // Contract deductions withheld on a document and spread over its rows' actual net amounts to the rial
    // (the rials left over to the largest fractions, the earlier row first), each deduction of the
    // document's contract once and never above its percentage of the document; a second spreading without
    // a choice spreads what the document withholds; removing them sets every share back to 0.
    void allocation_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QList<int>>("deductions");
        QTest::addColumn<QStringList>("sums");
        QTest::addColumn<QString>("shares");
        QTest::addColumn<QString>("message");
        QTest::newRow("three equal rows") << QStringList{"10000", "10000", "10000"} << QList<int>{30}
                                          << QStringList{"1000"} << "334 333 333"
                                          << "";
        QTest::newRow("by amount") << QStringList{"2000", "6000"} << QList<int>{30} << QStringList{"1000"}
                                   << "250 750"
                                   << "";
        QTest::newRow("two deductions, amendment too")
            << QStringList{"1000", "2000"} << QList<int>{31, 32} << QStringList{"150", "75"} << "75 150"
            << "";
        QTest::newRow("lowered amount")
            << QStringList{"100", "100", "100"} << QList<int>{30} << QStringList{"2"} << "1 1 0"
            << "";
        QTest::newRow("above its percentage")
            << QStringList{"1000"} << QList<int>{31} << QStringList{"51"} << ""
            << "مبلغ کسورات \"حسن انجام کار\" بیشتر از ضریب آن در قرارداد است.";
        QTest::newRow("chosen twice")
            << QStringList{"1000"} << QList<int>{31, 31} << QStringList{"10", "10"} << ""
            << "کسورات \"حسن انجام کار\" بیش از یک بار انتخاب شده است.";
        QTest::newRow("another contract's")
            << QStringList{"1000"} << QList<int>{33} << QStringList{"10"} << ""
            << "کسورات انتخابی از کسورات قرارداد این سند نیست.";
        QTest::newRow("nothing to spread") << QStringList{"1000"} << QList<int>{31} << QStringList{"0"} << ""
                                           << "لطفا مبلغ تسهیم را وارد کنيد.";
        QTest::newRow("unpriced row") << QStringList{"1000", ""} << QList<int>{31} << QStringList{"10"} << ""
                                      << "برای همه اقلام قیمت گذاری واقعی انجام نشده است.";
    }
    void allocation()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QList<int>, deductions);
        QFETCH(QStringList, sums);
        QFETCH(QString, shares);
        QFETCH(QString, message);
        Lines lines;
        for (int i = 0; i < amounts.size(); ++i)
            lines << (amounts[i].isEmpty() ? fLine(Painting + i % 3, QStringLiteral("1"))
                                           : fLine(Painting + i % 3, QStringLiteral("1"), amounts[i]));
        const int recNo = fSaved(lines);
        const QString before = fHeld(recNo);
        QList<ServiceDeduction> chosen;
        for (int i = 0; i < deductions.size(); ++i)
            chosen << fChosen(deductions[i], sums[i]);
        const QString share = QStringLiteral("SELECT string_agg(trim_scale(p.RialDiscountGeneric)::text, ' ' "
                                             "ORDER BY d.Row) FROM Tbl_Buy_DetailDocument d "
                                             "JOIN Tbl_Buy_DetailPrice p ON p.RefRecNo = d.DRecNo AND "
                                             "p.IndexKind = 2 WHERE d.RefRecNo = %1")
                                  .arg(recNo);
        pAs(Second);
        const int state = amounts.contains(QString()) ? 2 : 3;
        QCOMPARE(fRefusal([&] { BuyServicePricing::fAllocateDeductions(recNo, state, chosen); }), message);
        pRestoreInstallation();
        if (!message.isEmpty()) {
            QCOMPARE(fHeld(recNo), before);
            return;
        }
        QCOMPARE(fValue(share), shares);
        // What the picker shows then: each deduction with its proposal and what is withheld.
        pAs(Second);
        const QList<ServiceDeduction> shown = BuyServicePricing::fDeductions(recNo);
        QCOMPARE(shown.size(), 3);
        int saved = 0;
        for (const ServiceDeduction &d : shown)
            saved += d.Saved ? 1 : 0;
        QCOMPARE(saved, deductions.size());
        // Spread again without a choice: the same.
        BuyServicePricing::fAllocateDeductions(recNo, state, std::nullopt);
        pRestoreInstallation();
        QCOMPARE(fValue(share), shares);
        // The document's prices are held while it withholds them, in the pricing and in the save.
        pAs(Second);
        QCOMPARE(BuyServicePricing::fPriceRefusal(fRow(recNo, 1), QStringLiteral("ويرايش")),
                 QStringLiteral("ابتدا تسهیم کسورات را حذف کنید."));
        // The save keeps the amount of a row carrying a share, as the rows of every document were sent.
        pAs(Buyer);
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("RecNo"), recNo);
        header.insert(QStringLiteral("IndexState"), state);
        header.insert(
            QStringLiteral("RecordVersion"),
            fValue(QStringLiteral("SELECT Main.Fun_RecordVersion('buy.document', 1, ARRAY[?::text])"),
                   {recNo})
                .toLongLong());
        Lines again;
        for (int i = 0; i < amounts.size(); ++i) {
            QVariantMap line =
                fLine(Painting + i % 3, QStringLiteral("1"), i == 0 ? QStringLiteral("7") : amounts[i]);
            line.insert(QStringLiteral("DRecNo"), fRow(recNo, i + 1));
            again << line;
        }
        QVERIFY(fRefusal([&] {
                    BuyDocumentsData::fSave(header, again);
                }).contains(QStringLiteral("مبلغ این ردیف در قیمت گذاری تغییر یافته است")));
        pAs(Second);
        BuyServicePricing::pRemoveDeductions(recNo, state);
        pRestoreInstallation();
        QCOMPARE(fHeld(recNo), before);
    }

    // Deductions are never spread over or taken from a document with a posted row, whichever row it is,
    // nor beyond the document's net amount.
    void allocationHeld_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("message");
        const QString posted = QStringLiteral("ردیف سند در وضعیت حسابداری است و قابل تسهیم نمی باشد");
        QTest::newRow("spread, last row posted") << "UPDATE Tbl_Buy_DetailDocument SET DIndexState = 5 WHERE "
                                                    "Row = 2; UPDATE Tbl_Buy_HeadDocument SET "
                                                    "IndexState = 4"
                                                 << false << posted;
        QTest::newRow("removed, last row's price posted")
            << "UPDATE Tbl_Buy_DetailPrice SET AdvertNo = 9 WHERE RefRecNo IN (SELECT DRecNo FROM "
               "Tbl_Buy_DetailDocument WHERE Row = 2)"
            << true << posted;
        QTest::newRow("more than the document")
            << "UPDATE Tbl_Buy_DeductionsTreaty SET Rate = 100 WHERE DRecNo = 32" << false << "";
    }
    void allocationHeld()
    {
        QFETCH(QString, setup);
        QFETCH(bool, remove);
        QFETCH(QString, message);
        const int recNo = fSaved({fLine(Painting, "1", "100"), fLine(Cleaning, "1", "100")});
        pAs(Buyer);
        BuyServicePricing::fAllocateDeductions(recNo, 3, QList<ServiceDeduction>{fChosen(31, "10")});
        pRestoreInstallation();
        QVERIFY(fRunAsBuySteps(setup + QLatin1Char(';')));
        const QString before = fHeld(recNo);
        const int state = fValue(QStringLiteral("SELECT IndexState FROM Tbl_Buy_HeadDocument")).toInt();
        pAs(Buyer);
        const QString refusal = fRefusal([&] {
            if (remove)
                BuyServicePricing::pRemoveDeductions(recNo, state);
            else if (message.isEmpty())
                BuyServicePricing::fAllocateDeductions(
                    recNo, state, QList<ServiceDeduction>{fChosen(32, "200"), fChosen(31, "10")});
            else
                BuyServicePricing::fAllocateDeductions(recNo, state, std::nullopt);
        });
        QCOMPARE(refusal, message.isEmpty() ? QStringLiteral("مبلغ تسهیم نمی تواند بیشتر از جمع کل سند باشد.")
                                            : message);
        pRestoreInstallation();
        QCOMPARE(fHeld(recNo), before);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_DeductionsTreaty SET Rate = 2.5 WHERE DRecNo = 32")));
    }

    // Another company's user reaches no document's deductions: none shown, none spread or taken away.
    void deductionsOfAnotherCompany()
    {
        const int recNo = fSaved({fLine(Painting, "1", "100"), fLine(Cleaning, "1", "100")});
        pAs(Buyer);
        BuyServicePricing::fAllocateDeductions(recNo, 3, QList<ServiceDeduction>{fChosen(31, "10")});
        pRestoreInstallation();
        const QString before = fHeld(recNo);
        QCOMPARE(fConnectAs(2, 9, Password), QString());
        Session.CompanyCode = 2;
        QVERIFY(BuyServicePricing::fDeductions(recNo).isEmpty());
        const QString gone = QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.");
        QCOMPARE(fRefusal([&] {
                     BuyServicePricing::fAllocateDeductions(recNo, 3,
                                                            QList<ServiceDeduction>{fChosen(30, "1")});
                 }),
                 gone);
        QCOMPARE(fRefusal([&] { BuyServicePricing::pRemoveDeductions(recNo, 3); }), gone);
        QCOMPARE(BuyServicePricing::fPriceRefusal(fRow(recNo, 1), QStringLiteral("ويرايش")), gone);
        Session.CompanyCode = 1;
        pRestoreInstallation();
        QCOMPARE(fHeld(recNo), before);
    }
};

QTEST_GUILESS_MAIN(tst_BuyServicePricing)
#include "tst_buyservicepricing.moc"
