#include "../month/MonthFixture.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // every loan, insurance, fund and work record right
constexpr int Viewer = 4;   // opens the windows only
constexpr int Stranger = 7; // the officer's rights in company 2
const QList<int> OfficerRights{676, 677, 678, 679, 685, 686, 687,   688,   14121, 744,   745,  14120,
                               747, 748, 749, 750, 751, 690, 13931, 13932, 13933, 13934, 13935};

// Company 1's loan kind 3 (loan ceiling 20,000,000, credit 30,000,000) and 4 (no ceilings), insurance kind 2,
// fund 1 "رفاه" with 5,000,000 paid in by person 105.
const QString Seed = QStringLiteral(
    "DELETE FROM Tbl_Fee_PaymentDepository; DELETE FROM Tbl_Fee_EnrolDepository; DELETE FROM "
    "Tbl_Fee_DetailDepository;"
    "DELETE FROM Tbl_Fee_DefineDepository;"
    "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan, CeilCredit, CeilPersonel) "
    "VALUES"
    " (1, 3, 'مساعده', 'L3', 30000000, 20000000), (1, 4, 'ضروری', 'L4', 0, 0) ON CONFLICT (Company, CodeLoan)"
    " DO UPDATE SET CeilCredit = excluded.CeilCredit, CeilPersonel = excluded.CeilPersonel, ON_OFF = 1;"
    "INSERT INTO Tbl_Fee_DefineComIns (Company, CodeComIns, FarsiComIns, LatinComIns) VALUES (1, 2, 'دی', "
    "'C2')"
    " ON CONFLICT (Company, CodeComIns) DO UPDATE SET ON_OFF = 1;"
    "INSERT INTO Tbl_Fee_DefineDepository (Company, RecNo, NameDepository) VALUES (1, 1, 'رفاه');"
    "INSERT INTO Tbl_Fee_EnrolDepository (Company, RecNo, RefDepository, PersonelCode, StartYear, StartMonth)"
    " VALUES (1, 1, 1, '105', 1403, 1);"
    "INSERT INTO Tbl_Fee_PaymentDepository (Company, RecNo, RefEnrol, Year, Month, AmountEmployee, "
    "AmountMaster)"
    " VALUES (1, 1, 1, 1403, 1, 3000000, 2000000);"
    "SELECT dbo.ManageDuplicatePK(1, 'dbo', t) FROM unnest(ARRAY['Tbl_Fee_DefineDepository',"
    " 'Tbl_Fee_EnrolDepository', 'Tbl_Fee_PaymentDepository', 'Tbl_Fee_DetailDepository']) t;");

// A request's save as its window sends it: person, number, new, fields, schedule, and the version of the
// stored request as read now.
QString fRequestSave(const QString &function, const QString &family)
{
    return QStringLiteral(
               "SELECT dbo.%1(1, a.p, a.r, a.n, a.d::jsonb, a.s::jsonb, Main.Fun_RecordVersion('%2', 1,"
               " ARRAY[a.p, a.r::text])) FROM (SELECT ?::varchar AS p, ?::integer AS r, ?::boolean AS n,"
               " ?::text AS d, ?::text AS s) a")
        .arg(function, family);
}
const QString SaveLoan =
    fRequestSave(QStringLiteral("SP_Fee_SaveRequestLoan"), QStringLiteral("fee.loanrequest"));
const QString SaveComIns =
    fRequestSave(QStringLiteral("SP_Fee_SaveRequestComIns"), QStringLiteral("fee.premium"));

// A request's columns as the window sends them.
QString loan(const QString &price, int months, const QString &rate = QString(), int fund = 0, int kind = 3)
{
    return QStringLiteral(
               R"({"CodeLoan": %1, "RequestDate": "1403/06/10", "RequestPrice": "%2", "ISLot": %3,)"
               R"( "LotRate": "%4", "MonthNumber": "%5", "FirstMonth": 6, "FirstYear": "1403",)"
               R"( "GuarantyIndex": 0, "Serial": "12", "RefDepository": %6})")
        .arg(kind)
        .arg(price)
        .arg(rate.isEmpty() ? 0 : 1)
        .arg(rate)
        .arg(months)
        .arg(fund);
}

// The schedule the server spreads, as the window sends it.
QString spread(const QString &total, int months, int year = 1403, int month = 7)
{
    return fValue(QStringLiteral("SELECT jsonb_agg(to_jsonb(s)) FROM dbo.Fun_Fee_LoanSchedule(?, ?, ?, ?) s"),
                  {total, months, year, month});
}

QString debits(const QString &person)
{
    return fValue(
        QStringLiteral(
            "SELECT string_agg(RequestNO || ':' || DebitYear || '/' || DebitMonth || '='"
            " || DebitPrice::bigint || '@' || Status, ',' ORDER BY RequestNO, DebitYear, DebitMonth)"
            " FROM Tbl_Fee_Debit WHERE Company = 1 AND PersonelCode = ?"),
        {person});
}
} // namespace

// What the server holds for loan requests and their instalments, insurance enrolments and their premiums,
// savings funds, their members and contribution rows, whoever writes: the spreads that add up exactly, the
// rights and the company, the ceilings and balances, a request saved with its schedule whole or not at all,
// the instalments the work record took, which no later save changes. Refusals are tried as users' roles.
class tst_LoanServer : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, QString *value = nullptr)
    {
        const QString error = fConnectAs(user == Stranger ? 2 : 1, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        const QString message = fUserMessage(sql, values, value);
        pRestoreInstallation();
        return message;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'),"
                           " (2, 'دو') ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, OfficerRights);
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {676, 685, 744, 748});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, OfficerRights, 2);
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
        QVERIFY(MonthFixture::fSeed());
        QVERIFY(fRun(Seed));
    }

    // The spreads add up to the total exactly, the last part taking the difference, in thousands.
    void spreads_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("parts");
        QTest::newRow("10,000,000 at 4 % over 12 months")
            << "SELECT dbo.Fun_Fee_LoanPayPrice(10000000, 1, 4, 12)::bigint::text"
            << "10216667";
        QTest::newRow("a rate of 4.5 keeps its half")
            << "SELECT dbo.Fun_Fee_LoanPayPrice(10000000, 1, 4.5, 12)::bigint::text"
            << "10243750";
        QTest::newRow("no interest") << "SELECT dbo.Fun_Fee_LoanPayPrice(10000000, 0, NULL, 12)::bigint::text"
                                     << "10000000";
        QTest::newRow("loan 10,216,667 over 12")
            << "SELECT array_to_string(dbo.Fun_Fee_InstalmentSpread(10216667, 12, 'loan'), ',')"
            << "851000,851000,851000,851000,851000,851000,851000,851000,851000,851000,851000,855667";
        QTest::newRow("premium 1,000,000 over 12")
            << "SELECT array_to_string(dbo.Fun_Fee_InstalmentSpread(1000000, 12, 'premium'), ',')"
            << "83000,83000,83000,83000,83000,83000,83000,83000,83000,83000,83000,87000";
        QTest::newRow("premium 11,500 over 12")
            << "SELECT array_to_string(dbo.Fun_Fee_InstalmentSpread(11500, 12, 'premium'), ',')"
            << "1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,500";
        QTest::newRow("below 500 a month")
            << "SELECT array_to_string(dbo.Fun_Fee_InstalmentSpread(4000, 12, 'loan'), ',')"
            << "0,0,0,0,0,0,0,0,0,0,0,4000";
        QTest::newRow("a part never leaves the last below 0")
            << "SELECT array_to_string(dbo.Fun_Fee_InstalmentSpread(1700, 3, 'loan'), ',')"
            << "0,0,1700";
        QTest::newRow("one month")
            << "SELECT array_to_string(dbo.Fun_Fee_InstalmentSpread(5555, 1, 'loan'), ',')"
            << "5555";
        QTest::newRow("12 months from month 11 end in month 10")
            << "SELECT string_agg(DebitYear || '/' || DebitMonth, ',') FROM "
               "dbo.Fun_Fee_LoanSchedule(12000000, 12, 1403, 11)"
            << "1403/11,1403/12,1404/1,1404/2,1404/3,1404/4,1404/5,1404/6,1404/7,1404/8,1404/9,1404/10";
        QTest::newRow("a period from the 15th to the 10th")
            << "SELECT count(*) || ':' || min(Month) || '-' || max(Month) FROM "
               "dbo.Fun_Fee_PremiumSchedule(1000000,"
               " 500000, '1402/01/15', '1402/12/10')"
            << "11:1-11";
        QTest::newRow("a whole year") << "SELECT count(*)::text FROM dbo.Fun_Fee_PremiumSchedule(1000000, 0, "
                                         "'1402/01/01', '1402/12/29')"
                                      << "12";
    }
    void spreads()
    {
        QFETCH(QString, sql);
        QFETCH(QString, parts);
        QCOMPARE(fValue(sql), parts);
    }

    // Every way round the loan request's rules as a user's role; "" means it went through.
    void loanRules_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<QString>("refusal");
        const QString ok = loan(QStringLiteral("10000000"), 12, QStringLiteral("4"));
        QTest::newRow("the officer's request")
            << Officer << ok << spread(QStringLiteral("10216667"), 12) << "";
        QTest::newRow("a rate of 4.5")
            << Officer << loan(QStringLiteral("10000000"), 12, QStringLiteral("4.5"))
            << spread(QStringLiteral("10243750"), 12) << "";
        QTest::newRow("a rate that is no number")
            << Officer << loan(QStringLiteral("10000000"), 12, QStringLiteral("4,5"))
            << spread(QStringLiteral("10000000"), 12) << "نرخ بهره نامعتبر می باشد .";
        QTest::newRow("a schedule short of the interest")
            << Officer << ok << spread(QStringLiteral("10000000"), 12)
            << "216,667 ریال کمتر از مبلغ بازپرداخت";
        QTest::newRow("a schedule claiming a month taken")
            << Officer << ok
            << QStringLiteral(
                   R"([{"DebitYear": 1403, "DebitMonth": 7, "DebitPrice": 10216667, "Status": 1}])")
            << "";
        QTest::newRow("two instalments in a month")
            << Officer << loan(QStringLiteral("2000"), 2)
            << QStringLiteral(R"([{"DebitYear": 1403, "DebitMonth": 7, "DebitPrice": 1000, "Status": 0},)"
                              R"( {"DebitYear": 1403, "DebitMonth": 7, "DebitPrice": 1000, "Status": 0}])")
            << "جدول اقساط در یک ماه دو قسط دارد .";
        QTest::newRow("above the loan ceiling")
            << Officer << loan(QStringLiteral("25000000"), 10) << spread(QStringLiteral("25000000"), 10)
            << "مبلغ درخواستی نمیتواند بیشتر از مبلغ سقف وام باشد .";
        QTest::newRow("more than the fund holds")
            << Officer << loan(QStringLiteral("6000000"), 6, QString(), 1)
            << spread(QStringLiteral("6000000"), 6) << "مبلغ وام از موجودی صندوق بیشتر می باشد.";
        QTest::newRow("what the fund holds") << Officer << loan(QStringLiteral("5000000"), 5, QString(), 1)
                                             << spread(QStringLiteral("5000000"), 5) << "";
        QTest::newRow("a person as guarantor, none named")
            << Officer
            << QString(ok).replace(QStringLiteral("\"GuarantyIndex\": 0"),
                                   QStringLiteral("\"GuarantyIndex\": 2"))
            << spread(QStringLiteral("10216667"), 12) << "شخص ضامن را وارد کنید .";
        QTest::newRow("256 months") << Officer << loan(QStringLiteral("256000"), 256)
                                    << spread(QStringLiteral("256000"), 256)
                                    << "تعداد ماههای بازپرداخت مبلغ وام را وارد کنید .";
        QTest::newRow("without the right")
            << Viewer << ok << spread(QStringLiteral("10216667"), 12) << "right 677";
        QTest::newRow("another company's user")
            << Stranger << ok << spread(QStringLiteral("10216667"), 12) << "is not the session's";
    }
    void loanRules()
    {
        QFETCH(int, user);
        QFETCH(QString, data);
        QFETCH(QString, schedule);
        QFETCH(QString, refusal);
        const QString message =
            as(user, SaveLoan,
               {QStringLiteral("104"), QVariant(QMetaType(QMetaType::Int)), true, data, schedule});
        if (refusal.isEmpty()) {
            QCOMPARE(message, QString());
            QVERIFY(debits(QStringLiteral("104")).startsWith(QStringLiteral("1:1403/7=")));
            // Whatever the caller claims, a new request's instalments are all due.
            QVERIFY(!debits(QStringLiteral("104")).contains(u"@1"));
        } else {
            QVERIFY2(message.contains(refusal), qPrintable(message));
            // Written whole or not at all.
            QCOMPARE(
                fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_RequestLoan WHERE PersonelCode = '104'")),
                QStringLiteral("0"));
            QCOMPARE(debits(QStringLiteral("104")), QString());
        }
    }

    // No user writes the tables but through the save and delete functions.
    void directWritesRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("a request")
            << "INSERT INTO Tbl_Fee_RequestLoan (Company, RequestNO, PersonelCode, CodeLoan)"
               " VALUES (1, 9, '104', 3)";
        QTest::newRow("an instalment settled") << "UPDATE Tbl_Fee_Debit SET Status = 2";
        QTest::newRow("a premium") << "DELETE FROM Tbl_Fee_PaymentComIns";
        QTest::newRow("a fund")
            << "INSERT INTO Tbl_Fee_DefineDepository (Company, RecNo, NameDepository) VALUES (1, 9, 'x')";
        QTest::newRow("a contribution") << "UPDATE Tbl_Fee_PaymentDepository SET IsPrice = 1";
    }
    void directWritesRefused()
    {
        QFETCH(QString, sql);
        QVERIFY(as(Officer, sql).contains(QStringLiteral("permission denied")));
    }

    // A loan requested, scheduled and repaid over three payroll months: each month's work record takes its
    // instalment once (saved again it takes nothing more) and marks it, even for a clerk without the loan
    // rights; a taken instalment stays as it is whatever a later save of the request sends, the request's
    // terms no longer change, and it is not deleted.
    void loanRepaidOverThreeMonths()
    {
        QCOMPARE(as(Officer, SaveLoan,
                    {QStringLiteral("104"), QVariant(QMetaType(QMetaType::Int)), true,
                     loan(QStringLiteral("3000000"), 3), spread(QStringLiteral("3000000"), 3)}),
                 QString());
        // The month's work record, a stored one with its version as read now.
        const QString save = QStringLiteral(
            "SELECT dbo.SP_Fee_SaveMonthInfo(1, '104', 1403, ?, 1, 1, '{\"P100\": 30}', '{}',"
            " (SELECT Main.Fun_RecordVersion('fee.monthinfo', 1, ARRAY['104', '1403', m.Month::text])"
            " FROM Tbl_Fee_MonthInfo m WHERE m.Company = 1 AND m.PersonelCode = '104' AND m.Year = 1403"
            " AND m.Month = ?))");
        for (int month = 7; month <= 9; ++month) {
            QCOMPARE(as(Officer, save, {month, month}), QString());
            QCOMPARE(fValue(QStringLiteral(
                                "SELECT Amount::bigint::text FROM Tbl_Fee_MonthInfoItems WHERE Company = 1"
                                " AND PersonelCode = '104' AND Month = ? AND ItemName = 'L3'"),
                            {month}),
                     QStringLiteral("1000000"));
        }
        QCOMPARE(as(Officer, save, {9, 9}), QString());
        QCOMPARE(debits(QStringLiteral("104")),
                 QStringLiteral("1:1403/7=1000000@1,1:1403/8=1000000@1,1:1403/9=1000000@1"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_MonthInfoItems WHERE PersonelCode = '104' AND"
                                  " ItemName = 'L3' AND Amount <> 0")),
            QStringLiteral("3"));
        // A schedule that drops the taken months keeps them; one that moves their money is refused.
        const QVariantList change{QStringLiteral("104"), 1, false, loan(QStringLiteral("3000000"), 3),
                                  QStringLiteral("[]")};
        QCOMPARE(as(Officer, SaveLoan, change), QString());
        QCOMPARE(debits(QStringLiteral("104")),
                 QStringLiteral("1:1403/7=1000000@1,1:1403/8=1000000@1,1:1403/9=1000000@1"));
        QVERIFY(
            as(Officer, SaveLoan,
               {QStringLiteral("104"), 1, false, loan(QStringLiteral("3100000"), 3), QStringLiteral("[]")})
                .contains(QStringLiteral("اقساط وام انتخابی پرداخت شده است.")));
        QVERIFY(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteRequestLoan(1, '104', 1)"))
                    .contains(QStringLiteral("امکان حذف درخواست وام وجود ندارد .")));
    }

    // Two sessions at once: a second request of the person waits for the first and takes the next number;
    // a work record saved while a request is written waits and then takes the new instalment.
    void twoSessions()
    {
        const auto request = [](const QString &price) {
            return QStringLiteral(
                       "SELECT dbo.SP_Fee_SaveRequestLoan(1, '104', NULL, true, '%1'::jsonb, '%2'::jsonb)")
                .arg(loan(price, 1), spread(price, 1));
        };
        QCOMPARE(fSecondOfTwoSessions(request(QStringLiteral("1000000")), request(QStringLiteral("2000000")),
                                      Officer, Officer, Password),
                 QStringLiteral("saved"));
        QCOMPARE(debits(QStringLiteral("104")), QStringLiteral("1:1403/7=1000000@0,2:1403/7=2000000@0"));
        QCOMPARE(
            fSecondOfTwoSessions(request(QStringLiteral("500000")),
                                 QStringLiteral("SELECT dbo.SP_Fee_SaveMonthInfo(1, '104', 1403, 7, 1, 1,"
                                                " '{\"P100\": 30}', '{}')"),
                                 Officer, Officer, Password),
            QStringLiteral("saved"));
        QCOMPARE(debits(QStringLiteral("104")),
                 QStringLiteral("1:1403/7=1000000@1,2:1403/7=2000000@1,3:1403/7=500000@1"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Amount::bigint::text FROM Tbl_Fee_MonthInfoItems WHERE PersonelCode = '104'"
                     " AND Month = 7 AND ItemName = 'L3'")),
                 QStringLiteral("3500000"));
    }

    // A premium month the work record took stays in the database when a schedule leaves it out (as the
    // window's hidden paid rows do), and counts toward the totals; a save read before the month was taken
    // is refused.
    void paidPremiumStaysWhenHidden()
    {
        const auto as104 = [](const QVariantList &values) {
            return as(Officer, SaveComIns, QVariantList{QStringLiteral("104")} + values);
        };
        const QString data = QStringLiteral(
            R"({"CodeComIns": 2, "StartDate": "1403/07/01", "EndDate": "1403/09/30", "EmployeePrice": "300000", "MasterPrice": "600000"})");
        const QString schedule = fValue(
            QStringLiteral("SELECT jsonb_agg(to_jsonb(s)) FROM dbo.Fun_Fee_PremiumSchedule(300000, 600000,"
                           " '1403/07/01', '1403/09/30') s"));
        QCOMPARE(as104({QVariant(QMetaType(QMetaType::Int)), true, data, schedule}), QString());
        QVERIFY(as104({QVariant(QMetaType(QMetaType::Int)), true, data, schedule})
                    .contains(QStringLiteral("تاریخ شروع تکراری می باشد !")));
        // The enrolment as its window read it before the work record took Mehr's premium.
        const QString read =
            fValue(QStringLiteral("SELECT Main.Fun_RecordVersion('fee.premium', 1, ARRAY['104', '1'])"));
        QCOMPARE(as(Officer,
                    QStringLiteral(
                        "SELECT dbo.SP_Fee_SaveMonthInfo(1, '104', 1403, 7, 1, 1, '{\"P100\": 30}', '{}')")),
                 QString());
        QVERIFY(as(Officer,
                   QStringLiteral(
                       "SELECT dbo.SP_Fee_SaveRequestComIns(1, '104', 1, false, ?::jsonb, ?::jsonb, ?)"),
                   {data, schedule, read.toLongLong()})
                    .startsWith(QStringLiteral("اطلاعات پس از خواندن توسط کاربر کارگزین")));
        const QString later = QStringLiteral(
            R"([{"Year": 1403, "Month": 8, "EmployeePrice": 100000, "MasterPrice": 200000, "Status": 0},)"
            R"( {"Year": 1403, "Month": 9, "EmployeePrice": 100000, "MasterPrice": 200000, "Status": 2}])");
        QCOMPARE(as104({1, false, data, later}), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Month || '=' || EmployeePrice::bigint || '+' || MasterPrice::bigint"
                     " || '@' || Status, ',' ORDER BY Month) FROM Tbl_Fee_PaymentComIns WHERE PersonelCode = "
                     "'104'")),
                 QStringLiteral("7=100000+200000@1,8=100000+200000@0,9=100000+200000@2"));
        QVERIFY(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteRequestComIns(1, '104', 1)"))
                    .contains(QStringLiteral("امکان حذف درخواست بیمه تکمیلی وجود ندارد .")));
    }

    // The rules the two kinds' saves share refuse for either kind and leave the person's first request as
    // it was: a schedule that is no schedule, a month twice, months that miss the amounts, a number taken,
    // a change of a request that is not there.
    void sharedRequestRules_data()
    {
        QTest::addColumn<bool>("isLoan");
        QTest::addColumn<QVariant>("request");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<QString>("refusal");
        const QVariant none(QMetaType(QMetaType::Int));
        const QString premiums = fValue(
            QStringLiteral("SELECT jsonb_agg(to_jsonb(s)) FROM dbo.Fun_Fee_PremiumSchedule(300000, 600000,"
                           " '1403/07/01', '1403/09/30') s"));
        const QString debit = spread(QStringLiteral("3000000"), 3);
        const auto month = [](const char *employee, const char *master) {
            return QStringLiteral(
                       R"({"Year": 1403, "Month": 7, "EmployeePrice": %1, "MasterPrice": %2, "Status": 0})")
                .arg(QLatin1String(employee), QLatin1String(master));
        };
        // clang-format off
        QTest::newRow("premium of a rial's fraction") << false << none << true
            << QStringLiteral("[%1]").arg(month("300000.5", "600000")) << "جدول اقساط نامعتبر می باشد .";
        QTest::newRow("premium month twice") << false << none << true
            << QStringLiteral("[%1, %1]").arg(month("150000", "300000")) << "جدول اقساط در یک ماه دو قسط دارد .";
        QTest::newRow("premiums short of the amounts") << false << none << true
            << QStringLiteral("[%1]").arg(month("300000", "500000")) << "جمع مبلغ با مبلغ کل مغایرت دارد.";
        QTest::newRow("no premium at all") << false << none << true << QStringLiteral("[]")
            << "جمع مبلغ با مبلغ کل مغایرت دارد.";
        QTest::newRow("enrolment number taken") << false << QVariant(1) << true << premiums
            << "شماره درخواست بیمه تکمیلی تکراری می باشد .";
        QTest::newRow("enrolment not there") << false << QVariant(9) << false << premiums
            << "درخواست بیمه تکمیلی انتخابی وجود ندارد.";
        QTest::newRow("instalment of a month 13") << true << none << true
            << QStringLiteral(R"([{"DebitYear": 1403, "DebitMonth": 13, "DebitPrice": 3000000, "Status": 0}])")
            << "جدول اقساط نامعتبر می باشد .";
        QTest::newRow("loan number taken") << true << QVariant(1) << true << debit
            << "شماره درخواست وام تکراری می باشد .";
        QTest::newRow("loan not there") << true << QVariant(9) << false << debit
            << "درخواست وام انتخابی وجود ندارد.";
        // clang-format on
    }
    void sharedRequestRules()
    {
        QFETCH(bool, isLoan);
        QFETCH(QVariant, request);
        QFETCH(bool, isNew);
        QFETCH(QString, schedule);
        QFETCH(QString, refusal);
        const QString save = isLoan ? SaveLoan : SaveComIns;
        const QString data = isLoan
                                 ? loan(QStringLiteral("3000000"), 3)
                                 : QStringLiteral(R"({"CodeComIns": 2, "StartDate": "%1", "EndDate": "%2",)"
                                                  R"( "EmployeePrice": "300000", "MasterPrice": "600000"})");
        // The person's first request: a loan over three months, or an enrolment of the spring.
        const QString first =
            isLoan ? data : data.arg(QStringLiteral("1403/01/01"), QStringLiteral("1403/03/31"));
        const QString firstSchedule =
            isLoan ? spread(QStringLiteral("3000000"), 3)
                   : fValue(QStringLiteral("SELECT jsonb_agg(to_jsonb(s)) FROM dbo.Fun_Fee_PremiumSchedule("
                                           "300000, 600000, '1403/01/01', '1403/03/31') s"));
        QCOMPARE(as(Officer, save,
                    {QStringLiteral("104"), QVariant(QMetaType(QMetaType::Int)), true, first, firstSchedule}),
                 QString());
        const QString rows =
            isLoan ? QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Fee_RequestLoan WHERE PersonelCode"
                                    " = '104') || '/' || string_agg(DebitMonth || '=' || "
                                    "DebitPrice::bigint, ',' ORDER BY DebitMonth) FROM Tbl_Fee_Debit"
                                    " WHERE PersonelCode = '104'")
                   : QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Fee_RequestComIns WHERE "
                                    "PersonelCode = '104') || '/' || string_agg(Month || '=' || "
                                    "EmployeePrice::bigint, ',' ORDER BY Month) FROM "
                                    "Tbl_Fee_PaymentComIns WHERE PersonelCode = '104'");
        const QString before = fValue(rows);
        const QString message = as(
            Officer, save,
            {QStringLiteral("104"), request, isNew,
             isLoan ? data : data.arg(QStringLiteral("1403/07/01"), QStringLiteral("1403/09/30")), schedule});
        QVERIFY2(message.contains(refusal), qPrintable(message));
        QCOMPARE(fValue(rows), before);
    }

    // Funds are rows (no column is made), titles unique without their spaces; a membership keeps one
    // opening row, starts after the latest payslip and, settled, ends at the later of its start and that
    // payslip; a used one is not deleted; hand rows follow the membership's months.
    void funds()
    {
        QString key;
        const QString name = QStringLiteral("SELECT dbo.SP_Fee_SaveDepository(1, NULL, ?, 1000000, 1)");
        QCOMPARE(as(Officer, name, {QStringLiteral("صندوق  ذخیره")}, &key), QString());
        QVERIFY(key.toInt() > 1);
        QVERIFY(as(Officer, name, {QStringLiteral("صندوق ذخیره")})
                    .contains(QStringLiteral("عنوان تکراری می باشد .")));
        QVERIFY(as(Viewer, name, {QStringLiteral("دیگر")}).contains(QStringLiteral("right 745")));
        QVERIFY(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteDepository(1, 1)"))
                    .contains(QStringLiteral("از پس انداز \"رفاه\" استفاده شده است.")));
        QCOMPARE(
            as(Officer,
               QStringLiteral(
                   "SELECT dbo.SP_Fee_SaveDepositoryFormula(1, 1, 1, 1, E'@P5\\n*\\n2\\n/\\n100', '', '')")),
            QString());
        QVERIFY(
            as(Officer, QStringLiteral("SELECT dbo.SP_Fee_SaveDepositoryFormula(1, 1, 1, 2, '@DE1', '', '')"))
                .contains(QStringLiteral("نمی تواند از صندوق ها استفاده کند")));

        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode)"
                                " VALUES (1, '104', 1403, 7, 0)")));
        // A membership's save: its number (null for a new one), its fields, then its number again for its
        // version as stored now.
        const QString enrol = QStringLiteral("SELECT dbo.SP_Fee_SaveEnrolDepository(1, ?, 1, ?::jsonb,"
                                             " Main.Fun_RecordVersion('fee.fundmember', 1, ARRAY[?::text]))");
        const auto member = [](int month, int defray) {
            return QStringLiteral(R"({"PersonelCode": "104", "AmountStart": "700000", "CountStart": "7",)"
                                  R"( "StartYear": 1403, "StartMonth": %1, "Defray": %2})")
                .arg(month)
                .arg(defray);
        };
        QVERIFY(as(Officer, enrol,
                   {QVariant(QMetaType(QMetaType::Int)), member(7, 0), QVariant(QMetaType(QMetaType::Int))})
                    .contains(QStringLiteral("آخرین حقوق پرداخت شده \"مهر 1403\" می باشد.")));
        QCOMPARE(as(Officer, enrol,
                    {QVariant(QMetaType(QMetaType::Int)), member(8, 0), QVariant(QMetaType(QMetaType::Int))},
                    &key),
                 QString());
        QCOMPARE(as(Officer, enrol, {key.toInt(), member(8, 0), key.toInt()}), QString());
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT string_agg(Year || '/' || Month || '=' || AmountEmployee::bigint || '#' || Count"
                    " || '@' || System || IsPrice, ',') FROM Tbl_Fee_PaymentDepository WHERE RefEnrol = ?"),
                {key.toInt()}),
            QStringLiteral("0/0=700000#7@11"));
        QCOMPARE(as(Officer, enrol, {key.toInt(), member(8, 1), key.toInt()}), QString());
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT EndYear || '/' || EndMonth FROM Tbl_Fee_EnrolDepository WHERE RecNo = ?"),
                        {key.toInt()}),
                 QStringLiteral("1403/8"));
        const QString hand =
            QStringLiteral("SELECT dbo.SP_Fee_SavePaymentDepository(1, ?, NULL, 1403, ?, 10, 20, 1)");
        QVERIFY(as(Officer, hand, {key.toInt(), 9})
                    .contains(QStringLiteral("صندوق در تاریخ \"آبان 1403\" تسویه شده است.")));
        QVERIFY(as(Officer, hand, {key.toInt(), 7})
                    .contains(QStringLiteral("تاریخ پرداخت نمی تواند قبل از شروع اقساط باشد.")));
        QCOMPARE(as(Officer, hand, {key.toInt(), 8}), QString());
        QVERIFY(
            as(Officer, hand, {key.toInt(), 8}).contains(QStringLiteral("تاریخ \"آبان 1403\" وجود دارد.")));
        const QString opening = fValue(
            QStringLiteral("SELECT RecNo FROM Tbl_Fee_PaymentDepository WHERE RefEnrol = ? AND Month = 0"),
            {key.toInt()});
        QVERIFY(
            as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeletePaymentDepository(1, ?)"), {opening.toInt()})
                .contains(QStringLiteral("پرداخت انتخابی سیستمی می باشد.")));
        QVERIFY(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteEnrolDepository(1, 1)"))
                    .contains(QStringLiteral("از پس انداز انتخابی استفاده شده است.")));
        QCOMPARE(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteEnrolDepository(1, ?)"), {key.toInt()}),
                 QString());
        // Loans of the fund lower its balance; their settled instalments count no more.
        const QString balance = QStringLiteral("SELECT dbo.Fun_Fee_DepositoryBalance(1, 1)::bigint::text");
        QCOMPARE(as(Officer, SaveLoan,
                    {QStringLiteral("104"), QVariant(QMetaType(QMetaType::Int)), true,
                     loan(QStringLiteral("2000000"), 2, QString(), 1), spread(QStringLiteral("2000000"), 2)}),
                 QString());
        QCOMPARE(fValue(balance), QStringLiteral("3000000"));
        QCOMPARE(as(Officer, SaveLoan,
                    {QStringLiteral("104"), 1, false, loan(QStringLiteral("2000000"), 2, QString(), 1),
                     QStringLiteral(
                         R"([{"DebitYear": 1403, "DebitMonth": 7, "DebitPrice": 1000000, "Status": 2},)"
                         R"( {"DebitYear": 1403, "DebitMonth": 8, "DebitPrice": 1000000, "Status": 0}])")}),
                 QString());
        QCOMPARE(fValue(balance), QStringLiteral("4000000"));
    }

    // Workbook rows are stored all or none, each as the windows save one, under the import's own right.
    void imports()
    {
        const QString rows = QStringLiteral(
            R"([{"Row": 4, "A": "104", "F": "1", "G": "3", "H": "1403/06/10", "I": "1,200,000", "J": "12", "K": "7", "L": "1403", "M": ""},)"
            R"( {"Row": 5, "A": "105", "F": "1", "G": "3", "H": "1403/06/10", "I": "900000", "J": "3", "K": "7", "L": "1403", "M": "2.5"}])");
        const QString import = QStringLiteral("SELECT string_agg(SheetRow || ':' || ErrorText, ',') FROM"
                                              " dbo.SP_Fee_ImportRequestLoans(1, ?::jsonb)");
        QString refused;
        QCOMPARE(as(Officer, import, {rows}, &refused), QString());
        QCOMPARE(refused, QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(PersonelCode || '=' || PayPrice::bigint, ',' ORDER BY PersonelCode)"
                     " FROM Tbl_Fee_RequestLoan WHERE PersonelCode IN ('104', '105')")),
                 QStringLiteral("104=1200000,105=903750"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT sum(DebitPrice)::bigint::text FROM Tbl_Fee_Debit WHERE PersonelCode = '105'")),
                 QStringLiteral("903750"));
        // The same rows again: both numbers are taken, so neither is stored; a bad row stops the good one.
        QCOMPARE(as(Officer, import, {rows}, &refused), QString());
        QVERIFY2(refused.startsWith(QStringLiteral("4:شماره درخواست وام تکراری")), qPrintable(refused));
        const QString mixed = QStringLiteral(
            R"([{"Row": 4, "A": "104", "F": "2", "G": "3", "H": "1403/06/10", "I": "100000", "J": "1", "K": "7", "L": "1403", "M": ""},)"
            R"( {"Row": 5, "A": "999", "F": "1", "G": "3", "H": "1403/06/10", "I": "100000", "J": "1", "K": "7", "L": "1403", "M": ""}])");
        QCOMPARE(as(Officer, import, {mixed}, &refused), QString());
        QCOMPARE(refused, QStringLiteral("5:پرسنل انتخابی وجود ندارد."));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Fee_RequestLoan WHERE PersonelCode IN ('104', '105')")),
                 QStringLiteral("2"));
        QVERIFY(as(Viewer, import, {rows}).contains(QStringLiteral("right 677")));
        QVERIFY(as(Viewer, QStringLiteral("SELECT * FROM dbo.SP_Fee_ImportRequestComIns(1, '[]')"))
                    .contains(QStringLiteral("right 14121")));
    }
};

QTEST_MAIN(tst_LoanServer)
#include "tst_loanserver.moc"
