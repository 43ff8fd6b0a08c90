#include "TaxFixture.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "tax/Unit_Fee_SelectBehoofData.h"

#include <QTest>

#include <optional>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // every tax right
constexpr int Viewer = 4;   // opens the windows only
constexpr int Stranger = 7; // the officer's rights in company 2
const QList<int> OfficerRights{637, 638, 639, 640, 617, 618, 619, 620, 621, 622, 623, 624,
                               672, 673, 674, 675, 712, 713, 714, 715, 741, 742, 716, 753};

// The summary figures of an office for a month: "A:B:C:G:H:I:staff:foreign".
QString figures(int office, int month)
{
    return fValue(
        QStringLiteral(
            "SELECT trunc(AThisMonth) || ':' || trunc(BThisMonth) || ':' || trunc(CThisMonth) || ':' ||"
            " trunc(GOldMonth) || ':' || trunc(HOldMonth) || ':' || trunc(IOldMonth) || ':' ||"
            " TotalPersonel || ':' || ExternalPersonel"
            " FROM dbo.Fun_Fee_TaxSummaryFigures(1, 1403, ?) WHERE CodeArm = ?"),
        {month, office});
}
} // namespace

// The income tax's server: tax offices, tables and brackets, percentage taxes, exemptions, the tax file's
// lines, the monthly summary and the twelve-month list; every rule tried as a user's role.
class tst_TaxServer : public QObject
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
        pAddUser(Officer, QStringLiteral("کارشناس مالیات"), Password, OfficerRights);
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {600, 637, 617, 621, 712, 741, 742});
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
        QVERIFY(TaxFixture::fSeed());
    }

    // Every way round the rules as a user's role; "" means it went through.
    void serverRules_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString office = QStringLiteral(
            "INSERT INTO Tbl_Fee_DefineArmTax (Company, CodeArm, NoArm, NameArm, CityCode, FileNO) VALUES ");
        QTest::newRow("an office") << Officer << office + "(1, 3, '30', ' مرکز ', 11, '111111111111')"
                                   << "";
        QTest::newRow("an office without its right")
            << Viewer << office + "(1, 3, '30', 'مرکز', 11, '111111111111')"
            << "right 638";
        QTest::newRow("an office's code twice")
            << Officer << office + "(1, 3, '10', 'مرکز', 11, '111111111111')"
            << "duplicate key";
        QTest::newRow("a file number of 11") << Officer << office + "(1, 3, '30', 'مرکز', 11, '11111111111')"
                                             << "check constraint";
        QTest::newRow("a city the company has not")
            << Officer << office + "(1, 3, '30', 'مرکز', 99, '111111111111')"
            << "عنوان شهر نامعتبر میباشد .";
        QTest::newRow("an office of another company")
            << Stranger << office + "(1, 3, '30', 'مرکز', 11, '111111111111')"
            << "row-level security";
        QTest::newRow("an office in a person's record deleted")
            << Officer << "DELETE FROM Tbl_Fee_DefineArmTax WHERE Company = 1 AND CodeArm = 1"
            << "این واحد مالیاتی در پرونده پرسنل یا خلاصه لیست مالیات استفاده شده است";
        QTest::newRow("a table a payslip used changed")
            << Officer << "UPDATE Tbl_Fee_HeaderTax SET Topic = 'نو' WHERE Company = 1 AND CodeTax = 1"
            << "با مالیات انتخابی محاسبه حقوق انجام شده است";
        QTest::newRow("a bracket of a used table")
            << Officer
            << "INSERT INTO Tbl_Fee_DetailTax (Company, CodeTax, PriceTax, StateCentTax, PrivateCentTax)"
               " VALUES (1, 1, 100, 0, 0)"
            << "با مالیات انتخابی محاسبه حقوق انجام شده است";
        QTest::newRow("a table without its right")
            << Viewer
            << "INSERT INTO Tbl_Fee_HeaderTax (Company, Year, EmployeeCode, Topic) VALUES (1, 1404, 1, 'x')"
            << "right 618";
        QTest::newRow("a percentage of 0") << Officer
                                           << "INSERT INTO Tbl_Fee_CentTax (Company, Year, EmployeeCode, "
                                              "Cent, TaxTypeCoding) VALUES (1, 1403, 1, 0, 1)"
                                           << "check constraint";
        QTest::newRow("a percentage of 101") << Officer
                                             << "INSERT INTO Tbl_Fee_CentTax (Company, Year, EmployeeCode, "
                                                "Cent, TaxTypeCoding) VALUES (1, 1403, 1, 101, "
                                                "1)"
                                             << "check constraint";
        QTest::newRow("a percentage of 100") << Officer
                                             << "INSERT INTO Tbl_Fee_CentTax (Company, Year, EmployeeCode, "
                                                "Cent, TaxTypeCoding) VALUES (1, 1403, 1, 100, "
                                                "1)"
                                             << "";
        QTest::newRow("a percentage without a tax group of the company")
            << Officer
            << "INSERT INTO Tbl_Fee_CentTax (Company, Year, EmployeeCode, Cent, TaxTypeCoding) VALUES (1, "
               "1403, 1, 9, 8)"
            << "عنوان گروه را وارد کنید .";
        QTest::newRow("an exemption of 150")
            << Officer
            << "INSERT INTO tbl_fee_taxAbility (Company, CodeTax, FromDate, TaxTypeCoding, Exemption)"
               " VALUES (1, 1, '1403/01/01', '3', 150)"
            << "check constraint";
        QTest::newRow("an exemption of 100")
            << Officer
            << "INSERT INTO tbl_fee_taxAbility (Company, CodeTax, FromDate, TaxTypeCoding, Exemption)"
               " VALUES (1, 1, '1403/01/01', '3', 100)"
            << "";
        QTest::newRow("an exemption without its right")
            << Viewer
            << "INSERT INTO tbl_fee_taxAbility (Company, CodeTax, FromDate, TaxTypeCoding, Exemption)"
               " VALUES (1, 1, '1403/01/01', '3', 10)"
            << "right 673";
        QTest::newRow("a line's title changed") << Officer
                                                << "UPDATE Tbl_Fee_FormulaTax SET TaxName = 'x', FormulList "
                                                   "= '@P5' WHERE Company = 1 AND IndexTax = 18"
                                                << "";
        QTest::newRow("a line's undated version deleted")
            << Officer << "DELETE FROM Tbl_Fee_FormulaTax WHERE Company = 1 AND IndexTax = 18"
            << "فرمول ابتدای سیستم قابل حذف نمی باشد";
        QTest::newRow("a line without its right")
            << Viewer << "UPDATE Tbl_Fee_FormulaTax SET FormulList = '@P5' WHERE Company = 1 AND IndexTax = 1"
            << "right 753";
        QTest::newRow("a summary written directly")
            << Officer
            << "INSERT INTO Tbl_Fee_ShortReportTaxFee (Company, Year, Month, CodeArm) VALUES (1, 1403, 2, 1)"
            << "permission denied";
        QTest::newRow("a summary without its right")
            << Viewer << "SELECT dbo.SP_Fee_SaveShortReportTaxFee(1, 1403, 2, 1, true, '{}')"
            << "right 713";
        QTest::newRow("a summary of another company")
            << Stranger << "SELECT dbo.SP_Fee_SaveShortReportTaxFee(1, 1403, 2, 1, true, '{}')"
            << "company";
    }

    void serverRules()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const QString message = as(user, sql);
        if (refusal.isEmpty())
            QVERIFY2(message.isEmpty(), qPrintable(message));
        else
            QVERIFY2(message.contains(refusal), qPrintable(message));
        // A title stays the catalogue's, whatever a writer sends.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT TaxName FROM Tbl_Fee_FormulaTax WHERE Company = 1 AND IndexTax = 18")),
                 QStringLiteral("پاداش پایان خدمت _ ریالی "));
    }

    // A fresh company gets the 34 lines, titles as the catalogue gives them; a new table takes the next code.
    void freshCompany()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (77, 'تازه')")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || ':' || min(IndexTax) || ':' || max(IndexTax) FROM"
                                       " Tbl_Fee_FormulaTax WHERE Company = 77 AND FromDate = ''")),
                 QStringLiteral("34:1:34"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT TaxName FROM Tbl_Fee_FormulaTax WHERE Company = 77 AND IndexTax = 18")),
                 QStringLiteral("پاداش پایان خدمت _ ریالی "));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT TaxName FROM Tbl_Fee_FormulaTax WHERE Company = 77 AND IndexTax = 34")),
                 QStringLiteral("حق السعی(به استثنای مزد،حقوق،پاداش)"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Fee_FormulaTax WHERE Company = 77 AND FormulList IS NOT "
                     "NULL")),
                 QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_FormulaTax WHERE Company = 77;"
                                    "DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = 77")));
        QString code;
        QCOMPARE(as(Officer,
                    QStringLiteral("INSERT INTO Tbl_Fee_HeaderTax (Company, Year, EmployeeCode, Topic) VALUES"
                                   " (1, 1404, 1, ' نو ') RETURNING CodeTax || ':' || Topic"),
                    {}, &code),
                 QString());
        QCOMPARE(code, QStringLiteral("2:نو"));
    }

    // The leavers on the insurance list only are read within the reader's company: its own officer sees
    // 301 with his last decree, another company's officer nobody.
    void leaversByCompany()
    {
        QVERIFY(fRun(QString::fromUtf8(TaxFixture::Leavers)));
        const QString leavers = QStringLiteral(
            "SELECT coalesce(string_agg(PersonelCode || ':' || EmployeeCode || ':' || FiatCode, ','), '-')"
            " FROM dbo.Fun_Fee_TaxLeavers(1, 1403, 1, 12)");
        QString value;
        QCOMPARE(as(Officer, leavers, {}, &value), QString());
        QCOMPARE(value, QStringLiteral("301:1:1"));
        QCOMPARE(as(Stranger, leavers, {}, &value), QString());
        QCOMPARE(value, QStringLiteral("-"));
    }

    // Brackets come back in the order entered, each taxed over its width with halves to even.
    void brackets_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bounds 100 and 300 at 10") << "(1, 100, 0, 0), (2, 300, 10, 20)"
                                                  << "1:100:0:0,2:300:20:40";
        QTest::newRow("half a rial to 0, one and a half to 2") << "(1, 5, 10, 30), (2, 20, 10, 30)"
                                                               << "1:5:0:2,2:20:2:4";
        QTest::newRow("entered order, not the bound's") << "(2, 100, 10, 10), (1, 300, 10, 10)"
                                                        << "1:300:30:30,2:100:-20:-20";
    }

    void brackets()
    {
        QFETCH(QString, rows);
        QFETCH(QString, expected);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_HeaderTax (Company, CodeTax, Year, EmployeeCode, Topic)"
                           " VALUES (1, 5, 1404, 1, 'ب');"
                           "INSERT INTO Tbl_Fee_DetailTax (Company, CodeTax, RowNo, PriceTax, StateCentTax,"
                           " PrivateCentTax) SELECT 1, 5, r, b, s, p FROM (VALUES %1) AS x(r, b, s, p)")
                .arg(rows)));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RowNo || ':' || trunc(PriceTax) || ':' || MonthStateTax ||"
                     " ':' || MonthPrivateTax, ',') FROM dbo.Fun_Fee_TaxBrackets(1, 5)")),
                 expected);
    }

    void halfToEven_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("rounded");
        QTest::newRow("0.5") << "0.5"
                             << "0";
        QTest::newRow("1.5") << "1.5"
                             << "2";
        QTest::newRow("2.5") << "2.5"
                             << "2";
        QTest::newRow("-1.5") << "-1.5"
                              << "-2";
        QTest::newRow("1.49") << "1.49"
                              << "1";
        QTest::newRow("2.51") << "2.51"
                              << "3";
    }

    void halfToEven()
    {
        QFETCH(QString, value);
        QFETCH(QString, rounded);
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_Fee_RoundHalfEven(?::numeric)"), {value}), rounded);
    }

    // The offices' figures add up to a hand-written sum over the same rows; the group of code 15 is left out;
    // a person counts for the office of the record in force at the month's end.
    void officesAddUp()
    {
        QCOMPARE(figures(1, 1), QStringLiteral("90800003:3003:9080000:0:0:0:3:0"));
        QCOMPARE(figures(2, 1), QStringLiteral("30300001:1001:3030000:0:0:0:0:1"));
        // Month 2: 305 moved to office 2, 302's buy-back and 303's bonus.
        QCOMPARE(figures(1, 2), QStringLiteral("30800002:1002:3017000:60300002:2002:6030000:2:0"));
        QCOMPARE(figures(2, 2), QStringLiteral("61700004:402004:6130000:60800002:2002:6080000:1:1"));
        for (int month : {1, 2})
            QCOMPARE(
                fValue(
                    QStringLiteral("SELECT trunc(sum(AThisMonth)) || ':' || trunc(sum(BThisMonth)) || ':' ||"
                                   " trunc(sum(CThisMonth)) FROM dbo.Fun_Fee_TaxSummaryFigures(1, 1403, ?)"),
                    {month}),
                fValue(QStringLiteral(
                           "SELECT trunc(sum(p)) || ':' || trunc(sum(e)) || ':' || trunc(sum(t)) FROM ("
                           " SELECT f.SumIncome AS p, e.Amount AS e, t.Amount AS t FROM Tbl_Fee_MonthFee f"
                           " JOIN Tbl_Fee_MonthFeeItems e ON e.PersonelCode = f.PersonelCode AND e.Month = "
                           "f.Month"
                           "  AND e.ItemName = 'P256'"
                           " JOIN Tbl_Fee_MonthFeeItems t ON t.PersonelCode = f.PersonelCode AND t.Month = "
                           "f.Month"
                           "  AND t.ItemName = 'P119'"
                           " WHERE f.Month = ? AND f.PersonelCode <> '304'"
                           " UNION ALL SELECT Price, Exemption, PriceTax FROM Tbl_Fee_BuyTide WHERE Month = ?"
                           " UNION ALL SELECT Price, 0, PriceTax FROM Tbl_Fee_BuyYears WHERE Month = ?) s"),
                       {month, month, month}));
    }

    // A summary is made with the server's figures; a month's summary neither made nor deleted while a
    // later one of the office exists, edited all the same; two offices' summaries of one month give the
    // twelve-month list one row whose sums are the company's.
    void summaryAndTwelveMonths()
    {
        // The window's save: month, office, new, values, and a change with the summary's version as stored.
        const QString save = QStringLiteral(
            "SELECT dbo.SP_Fee_SaveShortReportTaxFee(1, 1403, a.m, a.c, a.n, a.v::jsonb,"
            " Main.Fun_RecordVersion('fee.taxsummary', 1, ARRAY['1403', a.m::text, a.c::text]))"
            " FROM (SELECT ?::integer AS m, ?::integer AS c, ?::boolean AS n, ?::text AS v) a");
        QCOMPARE(
            as(Officer, save,
               {2, 1, true,
                QStringLiteral(
                    R"({"PayType": "3", "SerialMoney": "55", "PayPrice": "67300", "NORegister": "ر1"})")}),
            QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT trunc(CThisMonth) || ':' || coalesce(SerialMoney, '-') || ':' || PayType"
                     " || ':' || TotalPersonel FROM Tbl_Fee_ShortReportTaxFee WHERE Month = 2 AND"
                     " CodeArm = 1")),
                 QStringLiteral("3017000:-:3:2"));
        QVERIFY(as(Officer, save, {1, 1, true, QStringLiteral("{}")})
                    .contains(u"بدلیل وجود گزارش ماههای بعد، گزارش این ماه قابل ایجاد نمی باشد"));
        QCOMPARE(as(Officer, save, {1, 2, true, QStringLiteral("{}")}), QString());
        QCOMPARE(
            as(Officer, save, {2, 2, true, QStringLiteral(R"({"PayPrice": "110800", "NORegister": "ر2"})")}),
            QString());
        QVERIFY(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteShortReportTaxFee(1, 1403, 1, 2)"))
                    .contains(u"بدلیل وجود گزارش ماههای بعد، گزارش این ماه قابل حذف نمی باشد"));
        QCOMPARE(as(Officer, save, {1, 2, false, QStringLiteral(R"({"DThisMonth": "12"})")}), QString());
        QVERIFY(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteShortReportTaxFee(1, 1403, 2, 2)"))
                    .isEmpty());
        QCOMPARE(
            as(Officer, save, {2, 2, true, QStringLiteral(R"({"PayPrice": "110800", "NORegister": "ر2"})")}),
            QString());

        const QString list = fValue(QStringLiteral(
            "SELECT string_agg(Month || ':' || MonthName || ':' || trunc((Items ->> 'P119')::numeric) || ':' "
            "||"
            " trunc(BAdd) || ':' || trunc(P119) || ':' || coalesce(trunc(PayPrice)::text, '-') || ':' ||"
            " coalesce(NoRegister, '-'), ',' ORDER BY Month)"
            " FROM dbo.Fun_Fee_TwelveMonthList(1, 1403, 1::smallint, ARRAY['P119', 'P5'])"));
        QCOMPARE(list, QStringLiteral("1:فروردین:15150000:151500005:15150000:-:-,"
                                      "2:اردیبهشت:12187000:122900008:12130000:178100:ر1، ر2"));
        // The year's tax, every source and person, against a hand-written sum.
        QCOMPARE(
            fValue(QStringLiteral("SELECT trunc(sum((Items ->> 'P119')::numeric)) FROM"
                                  " dbo.Fun_Fee_TwelveMonthList(1, 1403, 1::smallint, ARRAY['P119'])")),
            fValue(QStringLiteral("SELECT trunc(sum(t)) FROM (SELECT Amount AS t FROM Tbl_Fee_MonthFeeItems"
                                  " WHERE ItemName = 'P119' UNION ALL SELECT PriceTax FROM Tbl_Fee_BuyTide"
                                  " UNION ALL SELECT PriceTax FROM Tbl_Fee_BuyYears) s")));
    }

    // Two officers at once: while one makes month 2 of an office, the other's month 1 of it waits for
    // the first and is then refused; month 1 of the other office does not wait.
    void twoSessions()
    {
        const QString month2 =
            QStringLiteral("SELECT dbo.SP_Fee_SaveShortReportTaxFee(1, 1403, 2, 1, true, '{}')");
        QVERIFY(fSecondOfTwoSessions(month2,
                                     QStringLiteral("SELECT dbo.SP_Fee_SaveShortReportTaxFee(1, 1403, 1, 1,"
                                                    " true, '{}')"),
                                     Officer, Officer, Password)
                    .contains(u"بدلیل وجود گزارش ماههای بعد، گزارش این ماه قابل ایجاد نمی باشد"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_ShortReportTaxFee")));
        QCOMPARE(fSecondOfTwoSessions(
                     month2,
                     QStringLiteral("SELECT dbo.SP_Fee_SaveShortReportTaxFee(1, 1403, 1, 2, true, '{}')"),
                     Officer, Officer, Password),
                 QStringLiteral("not waiting"));
    }

    // The files' work place, address and postal code each come from its own form, the company's forms
    // titled as the work-place form (100045) and the address form (100028): an item of the same number on
    // another form (the address's city is item 94 too) is not read, however new. Records: (form, item,
    // value), in the order saved; the last column the person's work place, address and postal code.
    void formItemsOfTheirForms_data()
    {
        QTest::addColumn<QString>("records");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the address's city is not the work place")
            << QStringLiteral("(100045, 94, 'کرج'), (100028, 94, 'تهران')") << QStringLiteral("کرج||");
        QTest::newRow("the address form's own, not a newer one elsewhere")
            << QStringLiteral("(100028, 95, 'خیابان یکم'), (100028, 96, '1234567890'),"
                              " (100045, 95, 'محل کار'), (100045, 96, '999')")
            << QStringLiteral("|خیابان یکم|1234567890");
        QTest::newRow("the newest record of its form")
            << QStringLiteral("(100028, 95, 'قدیم'), (100028, 95, 'جدید')") << QStringLiteral("|جدید|");
        QTest::newRow("the company's copy of a form it does not own")
            << QStringLiteral("(100028, 95, 'فرم شرکت دیگر'), (100120, 95, 'نسخه شرکت')")
            << QStringLiteral("|نسخه شرکت|");
        QTest::newRow("no form of that title")
            << QStringLiteral("(100121, 94, 'بی فرم')") << QStringLiteral("||");
    }

    void formItemsOfTheirForms()
    {
        QFETCH(QString, records);
        QFETCH(QString, expected);
        // 100045 and 100028 are company 1's forms but for the copy case, where 100028 is company 2's and
        // 100120 company 1's form of the same title; 100121 is titled otherwise.
        const bool copy = records.contains(QStringLiteral("100120"));
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType) VALUES"
                " (100045, 'سوابق محل خدمت', 1, 1), (100028, 'نشانی', %1, 1), (100120, 'نشانی', 1, 1),"
                " (100121, 'سوابق دیگر', 1, 1)"
                " ON CONFLICT (ID) DO UPDATE SET ctTitle = EXCLUDED.ctTitle, ctSystem = EXCLUDED.ctSystem,"
                " ctType = EXCLUDED.ctType;"
                "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data)"
                " SELECT 1, r.f, r.b, '301', 9500 + r.n, r.v FROM (SELECT f, b, v, row_number() OVER () AS n"
                " FROM (VALUES %2) AS x(f, b, v)) r")
                .arg(copy ? 2 : 1)
                .arg(records)));
        QString value;
        QCOMPARE(as(Officer,
                    QStringLiteral(
                        "SELECT concat_ws('|', coalesce(Info ->> 'Location', ''), coalesce(Info ->> "
                        "'Address', ''),"
                        " coalesce(Info ->> 'PostalCode', '')) FROM dbo.Fun_Fee_TaxFileRows(1, 1403, 1, 1)"
                        " WHERE PersonelCode = '301'"),
                    {}, &value),
                 QString());
        QCOMPARE(value, expected);
    }

    // The benefit items no line of the tax file names, for the look before the files.
    void benefitItemsMissing()
    {
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Fee_FormulaTax SET FormulList = E'@P5\\n+\\n10' WHERE Company = 1"
                                " AND IndexTax = 1")));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(LatinBehoof, ',') FROM"
                                       " dbo.SP_Fee_FiatMasterAndFormulTaxConflict(1)")),
                 QStringLiteral("P20"));
    }

    // The twelve-month choice is one unit of work: a refused save leaves the choice it would replace, and
    // inside a caller's open transaction it undoes only its own part, so the caller's earlier write stays
    // and commits with the caller.
    void twelveMonthChoiceUnitOfWork_data()
    {
        QTest::addColumn<bool>("callerOpen");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("chosen");
        struct Case
        {
            const char *name;
            bool callerOpen;
            QStringList items;
            bool refused;
            const char *chosen;
        };
        const Case cases[] = {
            {"saved alone", false, {QStringLiteral("P5"), QStringLiteral("P20")}, false, "5,20"},
            {"refused alone keeps the old choice",
             false,
             {QStringLiteral("P5"), QStringLiteral("P5")},
             true,
             "119,5"},
            {"saved in the caller's transaction", true, {QStringLiteral("P20")}, false, "20"},
            {"refused in the caller's transaction",
             true,
             {QStringLiteral("P20"), QStringLiteral("P20")},
             true,
             "119,5"},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << c.callerOpen << c.items << c.refused << QString::fromUtf8(c.chosen);
    }
    void twelveMonthChoiceUnitOfWork()
    {
        QFETCH(bool, callerOpen);
        QFETCH(QStringList, items);
        QFETCH(bool, refused);
        QFETCH(QString, chosen);
        const auto list = [](TwelveMonthTax tax) {
            return fValue(QStringLiteral("SELECT string_agg(BehoofCode::text, ',' ORDER BY Sort) FROM"
                                         " Tbl_Fee_SelectBehoof WHERE Company = 1 AND Tax = ?"),
                          {int(tax)});
        };
        pSaveFeeTwelveMonthChosen(TwelveMonthTax::Table, {QStringLiteral("P119"), QStringLiteral("P5")});
        pSaveFeeTwelveMonthChosen(TwelveMonthTax::Percent, {});
        bool threw = false;
        {
            std::optional<TransactionScope> caller;
            if (callerOpen) {
                caller.emplace();
                pExecSQL(QStringLiteral("INSERT INTO Tbl_Fee_SelectBehoof (Company, Tax, BehoofCode, Sort)"
                                        " VALUES (1, 0, 7, 1)"));
            }
            try {
                pSaveFeeTwelveMonthChosen(TwelveMonthTax::Table, items);
            } catch (const SqlError &) {
                threw = true;
            }
            if (caller) caller->commit();
        }
        QCOMPARE(threw, refused);
        QCOMPARE(list(TwelveMonthTax::Table), chosen);
        QCOMPARE(list(TwelveMonthTax::Percent), callerOpen ? QStringLiteral("7") : QString());
    }
};

QTEST_GUILESS_MAIN(tst_TaxServer)
#include "tst_taxserver.moc"
