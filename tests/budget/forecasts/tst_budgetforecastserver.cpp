#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forecasts/Unit_Bud_ForecastData.h"

#include <QSqlDatabase>
#include <QTest>

Q_DECLARE_METATYPE(BudForecast)

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Planner = 3; // the forecasts' rights
constexpr int Reader = 4;  // none
constexpr int Other = 5;   // a planner of company 2

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

// What the session's own role reads first, or the server's message.
QString fSeen(const QString &sql, const QVariantList &values = {})
{
    QString value;
    const QString error = fUserMessage(sql, values, &value);
    return error.isEmpty() ? value : error;
}

QString fDay(const QString &date, int period = 1)
{
    return fValue(QStringLiteral("SELECT Id FROM Tbl_Cos_Calendar WHERE Company = 1 AND RNPeriod = ? AND "
                                 "PersianDate = ?"),
                  {period, date});
}

// A sales list of products 60 and 61 for the revenue centre, saved as the planner.
void pSaveSales()
{
    pBudCreateForecastScratch(BudForecast::Sale);
    QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_TempSalObject")), QString());
    QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO Tbl_Bud_TempSalObject "
                                         "(Company, Row, KindOfService, RNObject, RNScruple) VALUES "
                                         "(1, 1, 1, 60, 501), (1, 2, 1, 61, 501)")),
             QString());
    const BudForecastSelection selection{1, 1, BudgetKind::Approved, 0};
    pBudSaveForecast(BudForecast::Sale, selection, fBudForecastVersion(BudForecast::Sale, selection));
}
} // namespace

// The sales, production and purchase forecasts as the server keeps them for users' own statements: the
// lists saved with their working days, the derivations through the product trees, the collection split and
// the instalments within a day's amount, the one calendar rule of instalment days, the booked days left as
// they are, the rights and the company.
class tst_BudgetForecastServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1405/01/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate, "
            "IsActive,"
            " Parent) VALUES (1, 1, '1405/01/01', 'بهار', '1405/01/01', '1405/03/31', 1, 0),"
            " (1, 2, '1405/01/01', 'اردیبهشت', '1405/02/01', '1405/02/31', 0, 1),"
            " (2, 1, '1405/01/01', 'بهار', '1405/01/01', '1405/03/31', 1, 0);"
            // Every seventh day a holiday: 27 working days a month, 81 in the spring.
            "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, MonthNameFA, Day, PersianDate) "
            "SELECT 1, 1, CASE WHEN d % 7 = 0 THEN 1 ELSE 0 END, m, 'ماه' || m, d, '1405/0' || m || '/' || "
            "lpad(d::text, 2, '0') FROM generate_series(1, 3) m, generate_series(1, 31) d ORDER BY m, d;"
            "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, MonthNameFA, Day, PersianDate) "
            "SELECT 1, 2, CASE WHEN d % 7 = 0 THEN 1 ELSE 0 END, 2, 'ماه2', d, '1405/02/' || lpad(d::text, "
            "2, "
            "'0') FROM generate_series(1, 31) d ORDER BY d;"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter, "
            "IndexTypeTask)"
            " VALUES (1, 1, '01', 'فروش', 1), (2, 1, '02', 'تولید', 0), (1, 2, '01', 'فروش', 1);"
            "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES "
            "(1, 501, 'عدد آزمون', 1), (1, 502, 'کیلو آزمون', 1), (1, 503, 'گرم آزمون', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
            "(1, 60, 'P60', 'میز', 501), (1, 61, 'P61', 'صندلی', 501);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
            "RNSecScruple,"
            " Each, Equal) VALUES (1, 62, 'M62', 'چوب', 502, 503, 1, 1000);"
            // A table takes 2 kg of wood with 10% waste, a chair 500 g.
            "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
            "RNProduct, MethodsCode, ConSumption, Overheadtime, RNScruple, ProductStatus) VALUES "
            "(1, 1, 0, '1', 60, 1, 60, 1, 0, 0, 501, 1), (1, 2, 1, '1_2', 62, 1, 60, 1, 2, 10, 502, 1),"
            "(1, 3, 0, '3', 61, 1, 61, 1, 0, 0, 501, 1), (1, 4, 3, '3_4', 62, 1, 61, 1, 500, 0, 503, 1)")));
        pAddUser(Planner, QStringLiteral("برنامه ریز"), Password,
                 {402, 403, 404, 7161, 7162, 7163, 7164, 7165, 7166, 7167, 7168, 7169});
        pAddUser(Reader, QStringLiteral("خواننده"), Password, {});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {402, 403, 404}, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Instalment days are keyed by the schedule period's own calendar: a day of the parent period's calendar
    // maps to the day of the same date in the child's, a day of the period to itself, a date the period
    // lacks to none.
    void instalmentDayRule()
    {
        pAs(Planner);
        const QString parentDay = fDay(QStringLiteral("1405/02/05"));
        const QString childDay = fDay(QStringLiteral("1405/02/05"), 2);
        QVERIFY(parentDay != childDay);
        const QString sql = QStringLiteral("SELECT coalesce(dbo.Fun_Bud_InstalmentDay(1, ?, ?)::text, '-')");
        QCOMPARE(fSeen(sql, {2, parentDay.toInt()}), childDay);
        QCOMPARE(fSeen(sql, {1, parentDay.toInt()}), parentDay);
        QCOMPARE(fSeen(sql, {2, fDay(QStringLiteral("1405/03/05")).toInt()}), QStringLiteral("-"));
    }

    // A saved list has a day row per working day; a row without a unit, a centre that takes no sales, a user
    // without the right and another company's planner are refused and write nothing.
    void salesList()
    {
        pAs(Planner);
        pSaveSales();
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(s.RNObject || ':' || s.MethodsCode || ':' || (SELECT "
                                 "count(*) FROM Tbl_Bud_SalObjectDetail d WHERE d.RNSalObject = s.RecNo), "
                                 "',' ORDER BY s.Row) FROM Tbl_Bud_SalObject s")),
            QStringLiteral("60:1:81,61:1:81"));
        // The list read back names its rows, and a saved row of the list changes in place.
        pBudLoadForecast(BudForecast::Sale, {1, 1, BudgetKind::Approved, 0});
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(CodeObject || ' ' || NameScruple || ' ' || NameService, "
                                 "',' ORDER BY Row) FROM Tbl_Bud_TempSalObject WHERE RecNo > 0")),
            QStringLiteral("P60 عدد آزمون کالا,P61 عدد آزمون کالا"));
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Bud_TempSalObject SET Des = 'O''Brien' WHERE Row = 1")),
            QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Tbl_Bud_TempSalObject (Company, Row, KindOfService, "
                                        "RNObject) VALUES (1, 3, 1, 62)")),
            QString());
        const QString noUnit = fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_SaveSalObject(1, 1, 1, 0, 0, Main.Fun_RecordVersion('bud.salesforecast', 1, ARRAY['1']))"));
        QVERIFY2(noUnit.contains(QStringLiteral("واحدسنجش")), qPrintable(noUnit));
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_TempSalObject WHERE Row = 3")), QString());
        QVERIFY(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_SaveSalObject(1, 2, 1, 0, 0, Main.Fun_RecordVersion('bud.salesforecast', 1, ARRAY['1']))"))
                    .contains(QStringLiteral("مرکز مسئوليت")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_SaveSalObject(1, 1, 1, 0, 0, Main.Fun_RecordVersion('bud.salesforecast', 1, ARRAY['1']))")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || ' ' || max(Des) FROM Tbl_Bud_SalObject")),
                 QStringLiteral("2 O'Brien"));

        pAs(Reader);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Bud_SalObject")), QStringLiteral("2"));
        pBudCreateForecastScratch(BudForecast::Sale);
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Tbl_Bud_TempSalObject (Company, Row, KindOfService, "
                                        "RNObject, RNScruple) VALUES (1, 1, 1, 62, 502)")),
            QString());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_SaveSalObject(1, 1, 1, 0, 0, Main.Fun_RecordVersion('bud.salesforecast', 1, ARRAY['1']))")).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_SalObjectDetail")).isEmpty());

        pAs(Other, 2);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Bud_SalObject")), QStringLiteral("0"));
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_SaveSalObject(1, 1, 1, 0, 0, Main.Fun_RecordVersion('bud.salesforecast', 1, ARRAY['1']))")).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_SalObject")), QStringLiteral("2"));
    }

    // The sales picker offers a product again to another budget kind or branch of the period, never twice to
    // one selection (saved or in the list), so that each branch can budget the same products.
    void salesItemsOffered_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("arm");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("offered");
        QTest::newRow("the saved selection") << 1 << 0 << 0 << false << "M62";
        QTest::newRow("the amendment") << 1 << 1 << 0 << false << "M62,P60,P61";
        QTest::newRow("another branch") << 1 << 0 << 7 << false << "M62,P60,P61";
        QTest::newRow("another branch, wood listed") << 1 << 0 << 7 << true << "P60,P61";
        QTest::newRow("another period") << 2 << 0 << 0 << false << "M62,P60,P61";
    }

    void salesItemsOffered()
    {
        QFETCH(int, period);
        QFETCH(int, kind);
        QFETCH(int, arm);
        QFETCH(bool, listed);
        QFETCH(QString, offered);
        pAs(Planner);
        pBudCreateForecastScratch(BudForecast::Sale);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_TempSalObject")), QString());
        if (listed)
            QCOMPARE(
                fUserMessage(QStringLiteral("INSERT INTO Tbl_Bud_TempSalObject (Company, Row, "
                                            "KindOfService, RNObject, RNScruple) VALUES (1, 1, 1, 62, 502)")),
                QString());
        QVariantList values;
        const QString table = fBudSaleItemsOffered({period, 1, BudgetKind(kind), arm}, values);
        QCOMPARE(fSeen(QStringLiteral("SELECT string_agg(CodeObject, ',' ORDER BY CodeObject) FROM ") + table,
                       values),
                 offered);
        pBudLoadForecast(BudForecast::Sale, {1, 1, BudgetKind::Approved, 0});
    }

    // A day's cash and bad-debt parts never pass its net amount, and its instalments never pass the rest:
    // refused through the save and by direct statements alike.
    void collectionWithinTheDay()
    {
        pAs(Planner);
        const QString day =
            fValue(QStringLiteral("SELECT d.DRecNo FROM Tbl_Bud_SalObjectDetail d JOIN "
                                  "Tbl_Cos_Calendar c ON c.Id = d.RNCalendar JOIN Tbl_Bud_SalObject "
                                  "s ON s.RecNo = d.RNSalObject WHERE s.RNObject = 60 AND "
                                  "c.PersianDate = '1405/01/02'"));
        const QString row = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Bud_SalObject WHERE RNObject = 60"));
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Bud_SalObjectDetail SET Qty = 10, Rate = 200000 WHERE "
                                        "DRecNo = ?"),
                         {day}),
            QString());
        // 60% cash and 41% bad debt of 2,000,000 leave a negative rest.
        QVERIFY(
            !fUserMessage(QStringLiteral("UPDATE Tbl_Bud_SalObjectDetail SET Recovery = 1200000, Blocked = "
                                         "820000, NORecovery = -20000 WHERE DRecNo = ?"),
                          {day})
                 .isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("UPDATE Tbl_Bud_SalObjectDetail SET Recovery = 1200000, Blocked = "
                                         "820000, NORecovery = 0 WHERE DRecNo = ?"),
                          {day})
                 .isEmpty());
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Bud_SalObjectDetail SET Recovery = 1000000, Blocked = "
                                        "0, NORecovery = 1000000 WHERE DRecNo = ?"),
                         {day}),
            QString());
        const QString save =
            QStringLiteral("SELECT dbo.SP_Bud_SaveRecoveryInstallMents(1, 1, ?, ?, 1, ?::integer[], "
                           "?::numeric[], NULL, NULL, NULL, Main.Fun_RecordVersion('bud.instalments', 1, "
                           "ARRAY['1']))");
        const QString days = QStringLiteral("{%1,%2,%3}")
                                 .arg(fDay(QStringLiteral("1405/01/05")), fDay(QStringLiteral("1405/02/05")),
                                      fDay(QStringLiteral("1405/03/05")));
        QString kept;
        QCOMPARE(fUserMessage(save, {row, day, days, QStringLiteral("{333333,333333,333334}")}, &kept),
                 QString());
        QCOMPARE(kept, QStringLiteral("3"));
        QCOMPARE(fUserMessage(save, {row, day, days, QStringLiteral("{333333,333333,333335}")}),
                 QStringLiteral("مبالغ وارد شده بیش از مقدار اقساط است"));
        // Days on or before the sale's own day take no instalment.
        QVERIFY(!fUserMessage(save, {row, day, QStringLiteral("{%1}").arg(fDay(QStringLiteral("1405/01/02"))),
                                     QStringLiteral("{5}")})
                     .isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT sum(Value1)::bigint FROM Tbl_Bud_RecoveryInstallMents")),
                 QStringLiteral("1000000"));
        QVERIFY(
            !fUserMessage(QStringLiteral("UPDATE Tbl_Bud_RecoveryInstallMents SET Value1 = Value1 + 1 WHERE "
                                         "RNCalendar = ?"),
                          {fDay(QStringLiteral("1405/03/05"))})
                 .isEmpty());
        // The split may not shrink below its instalments either.
        QVERIFY(!fUserMessage(
                     QStringLiteral("UPDATE Tbl_Bud_SalObjectDetail SET Recovery = 1500000, NORecovery = "
                                    "500000 WHERE DRecNo = ?"),
                     {day})
                     .isEmpty());
    }

    // Two sessions scheduling one day count each other's instalments: the second waits for the first and is
    // refused when both together pass the day's amount.
    void concurrentInstalments()
    {
        const QString day =
            fValue(QStringLiteral("SELECT d.DRecNo FROM Tbl_Bud_SalObjectDetail d JOIN "
                                  "Tbl_Cos_Calendar c ON c.Id = d.RNCalendar JOIN Tbl_Bud_SalObject "
                                  "s ON s.RecNo = d.RNSalObject WHERE s.RNObject = 61 AND "
                                  "c.PersianDate = '1405/01/05'"));
        const QString row = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Bud_SalObject WHERE RNObject = 61"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Bud_SalObjectDetail SET Qty = 1, Rate = 1000 WHERE DRecNo = %1")
                     .arg(day)));
        const QString insert = QStringLiteral("INSERT INTO Tbl_Bud_RecoveryInstallMents (Company, Kind, "
                                              "RNPeriod, RNCalendar, RecNoSale, DRecNoSale, "
                                              "Value1) VALUES (1, 1, 1, %1, %2, %3, 600)");
        pAs(Planner);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(fUserMessage(insert.arg(fDay(QStringLiteral("1405/01/10")), row, day)), QString());
        const QString second = fSecondSessionAfterWait(
            1, Planner, Password, insert.arg(fDay(QStringLiteral("1405/01/11")), row, day),
            [&main] { return main.commit(); });
        QVERIFY2(second.contains(QStringLiteral("مبالغ وارد شده بیش از مقدار اقساط است")),
                 qPrintable(second));
        QCOMPARE(
            fValue(QStringLiteral("SELECT trim_scale(sum(Value1)) FROM Tbl_Bud_RecoveryInstallMents WHERE "
                                  "DRecNoSale = %1")
                       .arg(day)),
            QStringLiteral("600"));
    }

    // A day booked into a budget voucher is neither changed nor deleted by a user, nor is its row; only the
    // voucher issue, which lets its rule pass, sets or clears the mark; a user cannot let the rule pass.
    void bookedDaysStay()
    {
        const QString day =
            fValue(QStringLiteral("SELECT d.DRecNo FROM Tbl_Bud_SalObjectDetail d JOIN "
                                  "Tbl_Cos_Calendar c ON c.Id = d.RNCalendar JOIN Tbl_Bud_SalObject "
                                  "s ON s.RecNo = d.RNSalObject WHERE s.RNObject = 61 AND "
                                  "c.PersianDate = '1405/01/03'"));
        const QString row = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Bud_SalObject WHERE RNObject = 61"));
        QVERIFY(
            fRun(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('Bud_ForecastIssue', true);"
                                "UPDATE Tbl_Bud_SalObjectDetail SET AdvertNo = 77 WHERE DRecNo = %1; COMMIT")
                     .arg(day)));
        pAs(Planner);
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Bud_SalObjectDetail SET Qty = 1 WHERE DRecNo = ?"),
                              {day}),
                 QStringLiteral("بدلیل صدور سند بودجه امکان ویرایش وجود ندارد!"));
        QVERIFY(
            !fUserMessage(
                 QStringLiteral("UPDATE Tbl_Bud_SalObjectDetail SET AdvertNo = NULL WHERE DRecNo = ?"), {day})
                 .isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("UPDATE Tbl_Bud_SalObjectDetail SET AdvertNo = 78 WHERE AdvertNo IS "
                                         "NULL"))
                 .isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT Main.SP_SwitchRule('Bud_ForecastIssue', true)")).isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteSalObject(1, ?)"), {row}),
                 QStringLiteral("بدلیل صدور سند بودجه امکان حذف وجود ندارد!"));
        QVERIFY(
            !fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_SalObject WHERE RecNo = ?"), {row}).isEmpty());
        // The other days of the row still take figures.
        QCOMPARE(fUserMessage(
                     QStringLiteral("UPDATE Tbl_Bud_SalObjectDetail SET Qty = 4 WHERE RNSalObject = ? AND "
                                    "AdvertNo IS NULL"),
                     {row}),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_SalObject")), QStringLiteral("2"));
        QVERIFY(fRun(
            QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('Bud_ForecastIssue', true);"
                           "UPDATE Tbl_Bud_SalObjectDetail SET AdvertNo = NULL WHERE DRecNo = %1; COMMIT")
                .arg(day)));
    }

    // Production follows the sales of its products day by day and keeps its stock identity; purchases are the
    // production exploded through the trees: a table's 2 kg with 10% waste and a chair's 500 g counted in kg.
    void derivations()
    {
        pAs(Planner);
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Bud_SalObjectDetail d SET Qty = CASE s.RNObject WHEN 60 "
                                        "THEN 10 ELSE 4 END FROM Tbl_Bud_SalObject s WHERE s.RecNo = "
                                        "d.RNSalObject AND d.Recovery IS NULL")),
            QString());
        QCOMPARE(fBudDeriveForecast(BudForecast::Production, {1, 2, BudgetKind::Approved, 0}), 2);
        QCOMPARE(
            fSeen(QStringLiteral(
                "SELECT string_agg(p.RNObject || ':' || trim_scale(t.Sale) || ':' || trim_scale(t.Made) || "
                "':' "
                "|| trim_scale(t.Closing), ',' ORDER BY p.Row) FROM Tbl_Bud_ProObject p CROSS JOIN LATERAL "
                "(SELECT sum(d.QtySale) AS Sale, sum(d.ProObject) AS Made, (array_agg(d.PeriodEnd ORDER BY "
                "c.PersianDate DESC))[1] AS Closing FROM Tbl_Bud_ProObjectDetail d JOIN Tbl_Cos_Calendar c "
                "ON "
                "c.Id = d.RNCalendar WHERE d.RNProObject = p.RecNo) t")),
            QStringLiteral("60:810:810:0,61:324:324:0"));
        // A typed production total is spread over the days and kept whole; the stock follows it.
        pBudLoadForecast(BudForecast::Production, {1, 2, BudgetKind::Approved, 0});
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Bud_TempProObject SET ProObject = 1000, SumPeriodStart = "
                                        "2.5 WHERE RNObject = 60")),
            QString());
        const BudForecastSelection selection{1, 2, BudgetKind::Approved, 0};
        pBudSaveForecast(BudForecast::Production, selection, fBudForecastVersion(BudForecast::Production, selection));
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT trim_scale(sum(d.ProObject)) || ' ' || trim_scale(min(d.ProObject)) || "
                     "' ' || trim_scale(max(d.PeriodEnd)) || ' ' || trim_scale(p.PeriodStart) FROM "
                     "Tbl_Bud_ProObjectDetail d JOIN Tbl_Bud_ProObject p ON p.RecNo = "
                     "d.RNProObject WHERE p.RNObject = 60 GROUP BY p.PeriodStart")),
                 QStringLiteral("1000 12 192.5 2.5"));
        QCOMPARE(fBudDeriveForecast(BudForecast::Purchase, {1, 1, BudgetKind::Approved, 0}), 1);
        // 1000 tables × 2.2 kg + 324 chairs × 0.5 kg.
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT b.RNObject || ' ' || b.RNScruple || ' ' || trim_scale(sum(d.QtyPro)) || "
                     "' ' || trim_scale(sum(d.QtyBuy)) FROM Tbl_Bud_BuyObject b JOIN "
                     "Tbl_Bud_BuyObjectDetail d ON d.RNBuyObject = b.RecNo GROUP BY b.RNObject, "
                     "b.RNScruple")),
                 QStringLiteral("62 502 2362 2362"));
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Bud_AllSalObjectToProObject(1, 1, 1, 0, 0)")),
                 QStringLiteral("لطفا مرکز مسئوليت را وارد کنيد."));
    }

    // Resources and uses keep codes of at most four digits, once each in the company, under their own rights;
    // a share's count and price are never negative and its account is a budget Moein of the company.
    void fundsDefinitions()
    {
        pAs(Planner);
        QCOMPARE(fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Bud_DefineResource (RecNo, Company, Code, Name) VALUES "
                                    "(1, 1, '0001', 'وام بانکی')")),
                 QString());
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Bud_DefineResource (RecNo, Company, Code, Name) VALUES "
                                    "(2, 1, '0001', 'وام دیگر')"))
                     .isEmpty());
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Bud_DefineResource (RecNo, Company, Code, Name) VALUES "
                                    "(3, 1, '00012', 'بلند')"))
                     .isEmpty());
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Bud_DefineCosts (RecNo, Company, Code, Name) VALUES "
                                    "(1, 1, '12a', 'حرف')"))
                     .isEmpty());
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Bud_DefineShareStock (RecNo, Company, StockTypeName, "
                                    "Name, MainValue, Fee, RNMoein) VALUES (1, 1, 'عادی', 'سهم', 10, -1, "
                                    "NULL)"))
                     .isEmpty());
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Bud_DefineShareStock (RecNo, Company, StockTypeName, "
                                    "Name, MainValue, Fee, RNMoein) VALUES (2, 1, 'عادی', 'سهم', 10, 5, "
                                    "999)"))
                     .isEmpty());
        // A share sale needs a count and a price; the save names the first row that lacks a day of the
        // period.
        QCOMPARE(fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Bud_DefineShareStock (RecNo, Company, StockTypeName, "
                                    "Name, MainValue, Fee) VALUES (3, 1, 'عادی', 'سهم', 10, 5)")),
                 QString());
        const QString sale =
            QStringLiteral("INSERT INTO Tbl_Bud_EstimateSaleStock (Company, RNPeriod, RNCostCenter, "
                           "RNStock, RNCalendar, Value, FeeSale) VALUES (1, 1, 1, 3, %1, %2, 7)");
        QVERIFY(!fUserMessage(sale.arg(fDay(QStringLiteral("1405/01/02")), QStringLiteral("0"))).isEmpty());
        QCOMPARE(fUserMessage(sale.arg(fDay(QStringLiteral("1405/01/02")), QStringLiteral("4"))), QString());
        pBudCreateForecastScratch(BudForecast::ShareSale);
        QCOMPARE(fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Bud_TempSaleStock (Company, Row, RNStock, RNCalendar, "
                                    "Value, FeeSale) VALUES (1, 1, 3, ?, 2, 7)"),
                     {fDay(QStringLiteral("1405/02/05"), 2)}),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateSaleStock(1, 1, 1, 0, 0)")),
                 QStringLiteral("تاریخ وارد نشده است!"));
        // A resource's rate is at most 100.
        const QString receipt =
            QStringLiteral("INSERT INTO Tbl_Bud_EstimateRecieveResource (Company, RNPeriod, "
                           "RNCostCenter, RNResource, RNCalendar, Tot, ProfitPrecent) VALUES (1, 1, "
                           "2, 1, %1, 1000, %2)")
                .arg(fDay(QStringLiteral("1405/01/02")));
        QVERIFY(!fUserMessage(receipt.arg(101)).isEmpty());
        QCOMPARE(fUserMessage(receipt.arg(12)), QString());
        pAs(Reader);
        QVERIFY(!fUserMessage(receipt.arg(12)).isEmpty());
        QVERIFY(!fUserMessage(sale.arg(fDay(QStringLiteral("1405/01/03")), QStringLiteral("4"))).isEmpty());
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Bud_DefineCosts (RecNo, Company, Code, Name) VALUES "
                                    "(4, 1, '0004', 'اجاره')"))
                     .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_DefineResource")).isEmpty());
        pAs(Other, 2);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DefineResource")), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DefineResource")), QStringLiteral("1"));
    }

    // Equal instalments from the first due day at a step of calendar days (a day 31 not counted), the last
    // the amount less the earlier ones; a schedule whose last day falls outside the period is refused.
    void instalmentPlan_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("plan");
        QTest::newRow("three months") << "1405/01/01"
                                      << "1405/01/05" << 3 << 30 << "1000000"
                                      << "1405/01/05 333333,1405/02/05 333333,1405/03/05 333334";
        QTest::newRow("half to even") << "1405/01/01"
                                      << "1405/01/05" << 2 << 1 << "5"
                                      << "1405/01/05 2,1405/01/06 3";
        QTest::newRow("last day fits") << "1405/03/20"
                                       << "1405/03/22" << 9 << 1 << "9"
                                       << "1405/03/22 1,1405/03/23 1,1405/03/24 1,1405/03/25 1,1405/03/26 1,"
                                          "1405/03/27 1,1405/03/28 1,1405/03/29 1,1405/03/30 1";
        QTest::newRow("one day too many") << "1405/03/20"
                                          << "1405/03/22" << 10 << 1 << "10"
                                          << "بازه پرداخت خارج از محدوده دوره بودجه می باشد";
    }
    void instalmentPlan()
    {
        QFETCH(QString, after);
        QFETCH(QString, first);
        QFETCH(int, count);
        QFETCH(int, step);
        QFETCH(QString, amount);
        QFETCH(QString, plan);
        pAs(Planner);
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(PersianDate || ' ' || trim_scale(Amount)::text, ',' "
                                 "ORDER BY Instalment) FROM dbo.Fun_Bud_InstalmentPlan(1, 1, ?, ?, ?, ?, "
                                 "?::numeric)"),
                  {after, fDay(first).toInt(), count, step, amount}),
            plan);
    }
    // A resource's schedule repays its principal and interest, a use's its instalment part, on the one
    // instalment machinery: each stays within its row's amounts for every writer, goes with its row, and a
    // booked instalment keeps the row.
    void resourceAndUseInstalments()
    {
        pAs(Planner);
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Tbl_Bud_DefineCosts (RecNo, Company, Code, Name) VALUES "
                                        "(5, 1, '0005', 'اجاره')")),
            QString());
        const QString day = fDay(QStringLiteral("1405/01/02"));
        const QString resource = fSeen(
            QStringLiteral("INSERT INTO Tbl_Bud_EstimateRecieveResource (Company, RNPeriod, RNCostCenter, "
                           "RNResource, RNCalendar, Tot, ProfitPrecent, ProfitPrice) VALUES (1, 1, 2, 1, ?, "
                           "1000000, 12, 120000) RETURNING RecNo"),
            {day});
        const QString use =
            fSeen(QStringLiteral(
                      "INSERT INTO Tbl_Bud_EstimateRecieveCosts (Company, RNPeriod, RNCostCenter, RNCosts, "
                      "RNCalendar, Tot, ProfitPrecent, ProfitPrice) VALUES (1, 1, 2, 5, ?, 1000000, 30, "
                      "700000) RETURNING RecNo"),
                  {day});
        const QString days = QStringLiteral("{%1,%2,%3}")
                                 .arg(fDay(QStringLiteral("1405/01/05")), fDay(QStringLiteral("1405/02/05")),
                                      fDay(QStringLiteral("1405/03/05")));
        const QString save = QStringLiteral(
            "SELECT dbo.SP_Bud_SaveRecoveryInstallMents(1, 1, ?, 0, ?, ?::integer[], ?::numeric[], "
            "?::numeric[], NULL, NULL, Main.Fun_RecordVersion('bud.instalments', 1, ARRAY['1']))::text");
        QCOMPARE(fSeen(save, {resource, 2, days, QStringLiteral("{333333,333333,333334}"),
                              QStringLiteral("{40000,40000,40000}")}),
                 QStringLiteral("3"));
        const QString twoDays = days.section(QLatin1Char(','), 0, 1) + QLatin1Char('}');
        const QString lastTwo = QLatin1Char('{') + days.section(QLatin1Char(','), 1);
        QCOMPARE(fSeen(save, {use, 3, twoDays, QStringLiteral("{350000,350000}"), QStringLiteral("{5,5}")}),
                 QStringLiteral("2"));
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(t, ' ' ORDER BY t) FROM (SELECT concat_ws('/', Kind, "
                                 "trim_scale(sum(Value1)), trim_scale(sum(Value2))) AS t FROM "
                                 "Tbl_Bud_RecoveryInstallMents WHERE Kind IN (2, 3) GROUP BY Kind) k")),
            QStringLiteral("2/1000000/120000 3/700000"));
        const QString over = QStringLiteral("مبالغ وارد شده بیش از مقدار اقساط است");
        QVERIFY(fSeen(save, {resource, 2, days, QStringLiteral("{333333,333333,333335}"),
                             QStringLiteral("{40000,40000,40000}")})
                    .contains(over));
        QVERIFY(fSeen(save, {resource, 2, days, QStringLiteral("{333333,333333,333334}"),
                             QStringLiteral("{40000,40000,40001}")})
                    .contains(over));
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Tbl_Bud_EstimateRecieveCosts SET ProfitPrice = 100 WHERE "
                                            "RecNo = ?"),
                             {use})
                    .contains(over));
        // A use row goes with its schedule; a booked resource instalment keeps its row.
        QCOMPARE(
            fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_EstimateRecieveCosts WHERE RecNo = ?"), {use}),
            QString());
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Bud_RecoveryInstallMents WHERE Kind = 3")),
                 QStringLiteral("0"));
        QVERIFY(
            fRun(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('Bud_ForecastIssue', true);"
                                "UPDATE Tbl_Bud_RecoveryInstallMents SET AdvertNo = 79 WHERE Kind = 2 AND "
                                "RNCalendar = %1; COMMIT")
                     .arg(fDay(QStringLiteral("1405/01/05")))));
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_EstimateRecieveResource WHERE RecNo = ?"),
                             {resource})
                    .contains(QStringLiteral("بدلیل صدور سند بودجه امکان حذف وجود ندارد!")));
        // Saving again keeps the booked instalment and replaces the others.
        QCOMPARE(fSeen(save, {resource, 2, lastTwo, QStringLiteral("{1,2}"), QStringLiteral("{3,4}")}),
                 QStringLiteral("2"));
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(trim_scale(Value1) || '/' || trim_scale(Value2), ' ' "
                                 "ORDER BY RNCalendar) FROM Tbl_Bud_RecoveryInstallMents WHERE Kind = 2")),
            QStringLiteral("333333/40000 1/3 2/4"));
    }

    // A list row keyed to no row of the selection (DAY is a day of the period) is refused with the kind's
    // message, and the list's new row is not written either: each kind's save keeps to its own selection.
    void foreignRowRefused_data()
    {
        QTest::addColumn<BudForecast>("kind");
        QTest::addColumn<int>("centre");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("message");
        struct Case
        {
            const char *name;
            BudForecast kind;
            int centre;
            const char *columns, *values, *saved, *message;
        };
        // clang-format off
        const Case cases[] = {
            {"sales",      BudForecast::Sale,       1, "KindOfService, RNObject, RNScruple", "1, 61, 501",
             "Tbl_Bud_SalObject", "ردیف پیش بینی فروش یافت نشد"},
            {"production", BudForecast::Production, 2, "RNObject, RNScruple", "61, 501",
             "Tbl_Bud_ProObject", "ردیف پیش بینی تولید یافت نشد"},
            {"purchase",   BudForecast::Purchase,   1, "RNObject, RNScruple", "62, 502",
             "Tbl_Bud_BuyObject", "ردیف پیش بینی خرید یافت نشد"},
            {"resources",  BudForecast::Resource,   2, "RNResource, RNCalendar, Tot, ProfitPrecent", "1, DAY, 1000, 10",
             "Tbl_Bud_EstimateRecieveResource", "ردیف پیش بینی منابع یافت نشد"},
            {"uses",       BudForecast::Use,        2, "RNCosts, RNCalendar, Tot, ProfitPrecent", "5, DAY, 1000, 10",
             "Tbl_Bud_EstimateRecieveCosts", "ردیف پیش بینی مصارف یافت نشد"},
        };
        // clang-format on
        for (const Case &c : cases)
            QTest::newRow(c.name) << c.kind << c.centre << QString::fromUtf8(c.columns)
                                  << QString::fromUtf8(c.values) << QString::fromUtf8(c.saved)
                                  << QString::fromUtf8(c.message);
    }

    void foreignRowRefused()
    {
        QFETCH(BudForecast, kind);
        QFETCH(int, centre);
        QFETCH(QString, columns);
        QFETCH(QString, values);
        QFETCH(QString, saved);
        QFETCH(QString, message);
        pAs(Planner);
        pBudCreateForecastScratch(kind);
        const QString list = fBudForecastTable(kind);
        const QString row =
            QString(values).replace(QStringLiteral("DAY"), fDay(QStringLiteral("1405/01/03")));
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM %1").arg(list)), QString());
        QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO %1 (Company, Row, RecNo, %2) VALUES (1, 7, 0, %3), "
                                             "(1, 8, 999999, %3)")
                                  .arg(list, columns, row)),
                 QString());
        const QString count = QStringLiteral("SELECT count(*) FROM %1").arg(saved);
        const QString before = fSeen(count);
        QString refusal;
        try {
            const BudForecastSelection selection{1, centre, BudgetKind::Approved, 0};
            pBudSaveForecast(kind, selection, fBudForecastVersion(kind, selection));
        } catch (const SqlError &e) {
            refusal = e.text;
        }
        QVERIFY2(refusal.contains(message), qPrintable(refusal));
        QCOMPARE(fSeen(count), before);
    }
};

QTEST_MAIN(tst_BudgetForecastServer)
#include "tst_budgetforecastserver.moc"
