#include "../payslip/PayslipFixture.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_Fee_Module.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Fee_Main.h"
#include "reports/Unit_Fee_PriorityReportFee.h"
#include "reports/Unit_Fee_PriorityReportFeeData.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace PayslipFixture;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Reader = 3;   // the report, the payslips, loans, the bonus and the years buy-back
constexpr int NoLoans = 4;  // the report and the payslips only
constexpr int Outsider = 5; // the payslips without the report
constexpr int Stranger = 7; // the reader's rights in company 2

// Mehr: person 101's payslip (half a rial in housing), his bonus and a years buy-back that his payslip
// already carries; person 104's payslip. Aban: 101's payslip, and 104's years buy-back without a payslip.
// Azar: 104 returns part of the buy-back (a negative buy-back). Company 2 has a payslip of its own.
const char *Slips =
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex,"
    "  INTypeIndex, ListType) VALUES (1, 255, 'عیدی', 0, 1, 6, 0), (1, 132, 'بازخرید سنوات', 0, 1, 6, 0),"
    "  (1, 136, 'بازخرید مرخصی', 0, 1, 6, 0);"
    "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, ON_OFF)"
    " VALUES (1, 255, 1, 1, '1400/01/01', 1), (1, 132, 1, 1, '1400/01/01', 1), (1, 136, 1, 1, '1400/01/01', "
    "1);"
    "UPDATE Tbl_Fee_BehoofDetail SET Sumable = 1 WHERE Company = 1 AND BehoofCode IN (5, 136);"
    "UPDATE Tbl_Fee_BehoofDetail SET Subable = 1 WHERE Company = 1 AND BehoofCode = 119;"
    "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan) VALUES (1, 3, 'وام مسکن', 'L3')"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, EmployeeCode, "
    "CodeInsurance,"
    "  PayDate, FiatCode, PayType, ISFee, SumAdd, SumUnder, Pay)"
    " VALUES (1, '101', 1403, 7, 0, 1, 1, '1403/07/30', 1, 1, 1, 17000000.5, 1950000, 15050000.5),"
    "        (1, '104', 1403, 7, 0, 1, 1, '1403/07/30', 1, 2, 1, 24000000, 1100000, 22900000),"
    "        (1, '101', 1403, 8, 0, 1, 1, '1403/08/30', 1, 1, 1, 30000000, 0, 30000000),"
    "        (2, '101', 1403, 7, 0, 1, 1, '1403/07/30', 1, 1, 1, 99000000, 0, 99000000);"
    "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, Amount, "
    "TextValue)"
    " VALUES (1, '101', 1403, 7, 0, 'P5', 15000000, NULL), (1, '101', 1403, 7, 0, 'P109', 2000000.5, NULL),"
    "        (1, '101', 1403, 7, 0, 'P119', 700000, NULL), (1, '101', 1403, 7, 0, 'L3', 1250000, NULL),"
    "        (1, '101', 1403, 7, 0, 'P118', 9000000, NULL), (1, '101', 1403, 7, 0, 'P132', 400000, NULL),"
    "        (1, '101', 1403, 7, 0, 'HP105', 10, NULL), (1, '101', 1403, 7, 0, 'SP105', 5, NULL),"
    "        (1, '101', 1403, 7, 0, 'V1', NULL, '01 : 02 : 30'),"
    "        (1, '104', 1403, 7, 0, 'P5', 24000000, NULL), (1, '104', 1403, 7, 0, 'P119', 1100000, NULL),"
    "        (1, '104', 1403, 7, 0, 'P136', -500000, NULL),"
    "        (1, '101', 1403, 8, 0, 'P5', 30000000, NULL), (1, '101', 1403, 8, 0, 'V1', NULL, '02 : 03 : "
    "40'),"
    "        (2, '101', 1403, 7, 0, 'P5', 99000000, NULL);"
    "INSERT INTO Tbl_Fee_BuyTide (Company, PersonelCode, Year, Month, CalculateType, BuyTide, Price, "
    "PriceTax,"
    "  ContainTax, Pay, EmployeeCode, CodeInsurance, FiatCode)"
    " VALUES (1, '101', 1403, 7, 2, 30, 5000000, 100000, 5000000, 4900000, 1, 1, 1);"
    "INSERT INTO Tbl_Fee_BuyYears (Company, PersonelCode, Year, Month, IndexKind, BuyYears, Price, PriceTax, "
    "Pay,"
    "  EmployeeCode, CodeInsurance, FiatCode)"
    " VALUES (1, '101', 1403, 7, 3, 4, 400000, 0, 400000, 1, 1, 1),"
    "        (1, '104', 1403, 8, 3, 3, 300000, 30000, 270000, 1, 1, 1),"
    "        (1, '104', 1403, 9, 3, -2, -200000, 0, -200000, 1, 1, 1);";

// The report's rows as text: per row the person (or month), the item figures, MyAdd, MyUnder and Pay.
QString fRows(const QString &arguments)
{
    return QStringLiteral(
               "SELECT string_agg(concat_ws('|', coalesce(PersonelCode, '') || coalesce('@' || Month, ''),"
               " array_to_string(ARRAY(SELECT coalesce(trim_scale(a)::text, t, '-') FROM unnest(Amounts, "
               "Texts)"
               " x(a, t)), ';'), trim_scale(MyAdd), trim_scale(MyUnder), trim_scale(Pay)), ' ')"
               " FROM dbo.Fun_Fee_ShortReportFee(%1)")
        .arg(arguments);
}
// Information P118, V1 and the hours item 105; benefits P5, P109, P255, P132; deductions P119 and L3.
const QString Items = QStringLiteral("'{P118,V1,P105}', '{P5,P109,P255,P132}', '{P119,L3}'");
} // namespace

// The detailed payroll report: the server sums the chosen items (names bound as arrays) per person, month
// or in one row, rounds rials to the whole, totals benefits and deductions as their columns add up, hides
// what the caller's rights hide, and refuses more than 99 items; the lists are kept per employment type;
// the window prints through the report engine in the layout the counts choose.
class tst_DetailedReport : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, int company = 1)
    {
        return fValueAs(company, user, Password, sql);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearName = QStringLiteral("1403");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/07/15");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Reader, QStringLiteral("گزارش حقوق"), Password, {641, 698, 676, 736, 738});
        pAddUser(NoLoans, QStringLiteral("بی وام"), Password, {641, 698});
        pAddUser(Outsider, QStringLiteral("بیرونی"), Password, {698});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {641, 698}, 2);
        ScriptedResponder::start();
        QVERIFY(fReset());
        QVERIFY(fRun(QString::fromUtf8(Slips)));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Mehr per person: the bonus adds to P255 and its tax to P119; 101's buy-back is his payslip's own, so
    // it counts once; half a rial rounds up; the time items sum their parts as texts; MyAdd and MyUnder
    // are the groups' columns added; the net is the payslip's and the bonus's.
    void rowsOfAMonth()
    {
        QCOMPARE(as(Reader, fRows(QStringLiteral("1, 1, 1, 1403, 7, 7, false, false, NULL, ") + Items)),
                 QStringLiteral("101|9000000;01:02:30;10:05;15000000;2000001;5000000;400000;800000;1250000|"
                                "22400001|2050000|19950001 "
                                "104|0;00:00:00;00:00;24000000;0;0;0;1100000;0|24000000|1100000|22900000"));
        // Aban to Azar by month: 104's buy-back of Aban has no payslip and comes in with its tax; Azar's
        // negative buy-back adds nothing to the benefits and its size to the deductions.
        QCOMPARE(
            as(Reader, fRows(QStringLiteral("1, 1, 1, 1403, 8, 9, true, false, NULL, '{}', '{P5,P132}', "
                                            "'{P119}'"))),
            QStringLiteral("101@8|30000000;0;0|30000000|0|30000000 104@8|0;300000;30000|300000|30000|270000 "
                           "104@9|0;-200000;0|0|200000|-200000"));
        // One person chosen, and the month's summary without persons.
        QCOMPARE(as(Reader,
                    fRows(QStringLiteral("1, 1, 1, 1403, 7, 7, false, false, '{104}', '{}', '{P5}', '{}'"))),
                 QStringLiteral("104|24000000|24000000|22900000"));
        QCOMPARE(as(Reader, fRows(QStringLiteral(
                                "1, 1, 1, 1403, 7, 7, false, true, NULL, '{}', '{P5,P109}', '{P119}'"))),
                 QStringLiteral("|39000000;2000001;1900000|41000001|1900000|42850001"));
    }

    // The person list reads the person file beside the report's rows, as the report's reader: 101's
    // certificate, birth date and father (the family's father, not another relative).
    void personListFromTheFile()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Fee_DefinePersonel SET Certificate = '4455', BirthDate = '1370/05/06' WHERE"
            " Company = 1 AND PersonelCode = '101';"
            "DELETE FROM Tbl_Fee_PersonelFamily WHERE Company = 1 AND PersonelCode = '101';"
            "INSERT INTO Tbl_Fee_PersonelFamily (Company, PersonelCode, RowNo, IndexFamilyType, FirstName, "
            "LastName)"
            " VALUES (1, '101', 1, 1, 'مریم', 'همسر'), (1, '101', 2, 0, 'بهرام', 'پدری')")));
        QCOMPARE(fConnectAs(1, Reader, Password), QString());
        QList<QStringList> persons;
        try {
            persons = fFeeShortReportPersons({QStringLiteral("PersonelCode"), QStringLiteral("Certificate"),
                                              QStringLiteral("BirthDate"), QStringLiteral("FatherName"),
                                              QStringLiteral("NameCostCenter")},
                                             1, 1, 1403, 7, 7);
        } catch (const SqlError &e) {
            QFAIL(qPrintable(e.text));
        }
        pRestoreInstallation();
        QStringList of101;
        for (const QStringList &person : persons)
            if (person.value(0) == u"101") of101 = person;
        QCOMPARE(of101.mid(0, 4), (QStringList{QStringLiteral("101"), QStringLiteral("4455"),
                                               QStringLiteral("1370/05/06"), QStringLiteral("بهرام")}));
    }

    // Over the year, every item's column added over the persons equals a SUM of the stored rows, and the
    // benefits' total equals those columns added.
    void totalsEqualTheRows()
    {
        const QString report = QStringLiteral(
            "SELECT concat_ws(';', sum(Amounts[1]), sum(Amounts[2]), sum(Amounts[3]), sum(MyAdd))"
            " FROM dbo.Fun_Fee_ShortReportFee(1, 1, 1, 1403, 1, 12, false, false, NULL, '{}', "
            "'{P5,P255,P119}', '{}')");
        const QString stored = fValue(QStringLiteral(
            "SELECT concat_ws(';', trim_scale(s.P5), trim_scale(s.P255), trim_scale(s.P119),"
            " trim_scale(s.P5 + s.P255 + s.P119)) FROM (SELECT"
            " (SELECT sum(Amount) FROM Tbl_Fee_MonthFeeItems WHERE Company = 1 AND ItemName = 'P5') AS P5,"
            " (SELECT sum(Price) FROM Tbl_Fee_BuyTide WHERE Company = 1 AND CalculateType = 2) AS P255,"
            " (SELECT sum(Amount) FROM Tbl_Fee_MonthFeeItems WHERE Company = 1 AND ItemName = 'P119')"
            "  + (SELECT sum(PriceTax) FROM Tbl_Fee_BuyTide WHERE Company = 1 AND CalculateType = 2)"
            "  + (SELECT sum(y.PriceTax) FROM Tbl_Fee_BuyYears y WHERE y.Company = 1 AND y.IndexKind = 3"
            "     AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f WHERE f.Company = 1"
            "      AND f.PersonelCode = y.PersonelCode AND f.Year = y.Year AND f.Month = y.Month)) AS P119) "
            "s"));
        QCOMPARE(as(Reader, report), stored);
        QCOMPARE(stored, QStringLiteral("69000000;5000000;1930000;75930000"));
    }

    // A right that hides an area hides it here too: without the loans' right the instalment is neither
    // offered nor summed; without the bonus's right the bonus is in no figure; without the report's right
    // nothing is read; another company's role reads its own payslip only.
    void rightsHideAreas()
    {
        const QString offered = QStringLiteral(
            "SELECT string_agg(ItemName, ',' ORDER BY ItemName) FROM dbo.Fun_Fee_ShortReportItems(1, 1, 1)"
            " WHERE ItemName IN ('L3', 'P5', 'V1')");
        QCOMPARE(as(Reader, offered), QStringLiteral("L3,P5,V1"));
        QCOMPARE(as(NoLoans, offered), QStringLiteral("P5,V1"));
        QCOMPARE(
            as(NoLoans, fRows(QStringLiteral("1, 1, 1, 1403, 7, 7, false, false, '{101}', '{}', '{P255}', "
                                             "'{P119,L3}'"))),
            QStringLiteral("101|0;700000;-|0|700000|15050001"));
        QCOMPARE(as(Outsider,
                    fRows(QStringLiteral("1, 1, 1, 1403, 7, 7, false, false, NULL, '{}', '{P5}', '{}'"))),
                 QStringLiteral("!کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(as(Stranger,
                    fRows(QStringLiteral("2, 1, 1, 1403, 7, 7, false, false, NULL, '{}', '{P5}', '{}'")), 2),
                 QStringLiteral("101|-|0|99000000"));
        // Asking for the reader's company is refused.
        QCOMPARE(as(Stranger,
                    fRows(QStringLiteral("1, 1, 1, 1403, 7, 7, false, false, NULL, '{}', '{P5}', '{}'")), 2),
                 QStringLiteral("!کاربر اجازه اين عمل را ندارد"));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex, ListType) VALUES (2, 5, 'حقوق پایه', 0, 1, 6, 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
            "ON_OFF)"
            " VALUES (2, 5, 1, 1, '1400/01/01', 1)")));
        QCOMPARE(as(Stranger,
                    fRows(QStringLiteral("2, 1, 1, 1403, 7, 7, false, false, NULL, '{}', '{P5}', '{}'")), 2),
                 QStringLiteral("101|99000000|99000000|99000000"));
    }

    // At most 99 items, each in one list, as the report and the lists' save both refuse; the layout by
    // the counts.
    void limits()
    {
        const QString hundred = QStringLiteral("'{%1}'").arg([] {
            QStringList names;
            for (int i = 1; i <= 100; ++i)
                names << QStringLiteral("P%1").arg(i);
            return names.join(u',');
        }());
        QCOMPARE(
            as(Reader,
               fRows(QStringLiteral("1, 1, 1, 1403, 7, 7, false, false, NULL, '{}', %1, '{}'").arg(hundred))),
            QStringLiteral("!تعداد عوامل شما بیشتر از 99 مورد می باشد."));
        QCOMPARE(
            as(Reader,
               QStringLiteral("SELECT dbo.SP_Fee_SavePriorityReportFee(1, 1, '{}', %1, '{}')").arg(hundred)),
            QStringLiteral("!تعداد عوامل شما بیشتر از 99 مورد می باشد."));
        const QString twice =
            QStringLiteral("!هر عامل تنها در یکی از گروه های مزایا، کسورات و اطلاعاتی می آید.");
        QCOMPARE(as(Reader,
                    fRows(QStringLiteral("1, 1, 1, 1403, 7, 7, false, false, NULL, '{P5}', '{P5}', '{}'"))),
                 twice);
        QCOMPARE(
            as(Reader, QStringLiteral("SELECT dbo.SP_Fee_SavePriorityReportFee(1, 1, '{P5}', '{}', '{P5}')")),
            twice);
        QCOMPARE(
            as(Reader, fRows(QStringLiteral("1, 1, 1, 1403, 9, 7, false, false, NULL, '{}', '{P5}', '{}'"))),
            QStringLiteral("!محدوده تاريخ گزارش درست نيست."));
    }

    void layout_data()
    {
        QTest::addColumn<int>("info");
        QTest::addColumn<int>("under");
        QTest::addColumn<int>("add");
        QTest::addColumn<int>("row");
        QTest::newRow("few") << 1 << 1 << 1 << 4;
        QTest::newRow("33 in threes") << 9 << 12 << 12 << 4;
        // Rounded up by three, 12 + 12 + 12 = 36: the four-slot layout.
        QTest::newRow("11 each") << 11 << 11 << 11 << 5;
        QTest::newRow("54 in sixes") << 18 << 18 << 18 << 7;
        QTest::newRow("96 in eights") << 30 << 30 << 30 << 10;
        // 33 each is 99 items, but 40 + 40 + 40 in eights: refused.
        QTest::newRow("99 refused") << 33 << 33 << 33 << 0;
        QTest::newRow("deductions only") << 0 << 70 << 0 << 10;
    }

    void layout()
    {
        QFETCH(int, info);
        QFETCH(int, under);
        QFETCH(int, add);
        QFETCH(int, row);
        QCOMPARE(TForm_Fee_PriorityReportFee::fReportRow(info, under, add), row);
    }

    // The lists are rows per company and employment type, written under the report's right: a role without
    // it cannot write them directly, another company's role does not see them.
    void listsKeptPerType()
    {
        QCOMPARE(
            as(Reader, QStringLiteral("SELECT count(*) FROM dbo.SP_Fee_SavePriorityReportFee(1, 1, '{P118}',"
                                      " '{P119,L3}', '{P5,P109}')")),
            QStringLiteral("1"));
        const QString saved =
            QStringLiteral("SELECT string_agg(ListKind || ':' || Sort || ':' || ItemName, ' '"
                           " ORDER BY ListKind, Sort) FROM Tbl_Fee_PriorityReportFee");
        QCOMPARE(as(Reader, saved), QStringLiteral("0:1:P118 1:1:P119 1:2:L3 2:1:P5 2:2:P109"));
        QCOMPARE(as(Stranger, saved, 2), QString());
        QVERIFY(as(Outsider,
                   QStringLiteral("INSERT INTO Tbl_Fee_PriorityReportFee (Company, EmployeeCode, ListKind,"
                                  " Sort, ItemName) VALUES (1, 1, 0, 2, 'P7')"))
                    .contains(u"permission denied"));
        QVERIFY(as(Stranger,
                   QStringLiteral("INSERT INTO Tbl_Fee_PriorityReportFee (Company, EmployeeCode, ListKind,"
                                  " Sort, ItemName) VALUES (1, 1, 0, 2, 'P7')"),
                   2)
                    .startsWith(u'!'));
        QCOMPARE(as(Reader, saved), QStringLiteral("0:1:P118 1:1:P119 1:2:L3 2:1:P5 2:2:P109"));
    }

    // The four layouts printed to PDF and read back: each group's titles, values and footer sums in the
    // layout its counts choose, every item in its slot.
    void layoutsPrint_data()
    {
        QTest::addColumn<int>("each");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<bool>("informationShown");
        QTest::newRow("three") << 3 << QStringLiteral("Rep_Fee_ShortReportFee3") << true;
        QTest::newRow("four") << 12 << QStringLiteral("Rep_Fee_ShortReportFee4") << true;
        QTest::newRow("six") << 18 << QStringLiteral("Rep_Fee_ShortReportFee6") << true;
        QTest::newRow("nine") << 27 << QStringLiteral("Rep_Fee_ShortReportFee8") << true;
        // 30 benefits take slots 1 to 30, 30 deductions 37 to 66: the information would pass slot 99 and
        // is left out, the user told; the report still prints.
        QTest::newRow("nine, too many") << 30 << QStringLiteral("Rep_Fee_ShortReportFee8") << false;
    }

    void layoutsPrint()
    {
        QFETCH(int, each);
        QFETCH(QString, templateName);
        QFETCH(bool, informationShown);
        const int row = TForm_Fee_PriorityReportFee::fReportRow(each, each, each);
        const QStringList names = {
            QStringLiteral("Rep_Fee_ShortReportFee3"), QStringLiteral("Rep_Fee_ShortReportFee4"),
            QStringLiteral("Rep_Fee_ShortReportFee6"), QStringLiteral("Rep_Fee_ShortReportFee8")};
        QCOMPARE(names.value(row == 4 ? 0 : row == 5 ? 1 : row == 7 ? 2 : 3), templateName);
        // Two persons; item n's value is n thousand and n + 1 thousand, its title "عامل n".
        QStringList columns{QStringLiteral("v.PersonelCode"),
                            QStringLiteral("'نام' AS NamePersonel"),
                            QStringLiteral("v.PersonelCode AS FamilyPersonel"),
                            QStringLiteral("1 AS MyAdd"),
                            QStringLiteral("1 AS MyUnder"),
                            QStringLiteral("1 AS Pay")};
        QVariantList groups;
        for (int g = 0; g < 3; ++g) {
            QVariantList items;
            for (int i = 0; i < each; ++i) {
                const int pos = g * each + i + 1;
                columns << QStringLiteral("(%1 + v.Step * 1000)::numeric AS I%2").arg(pos * 1000).arg(pos);
                items << QVariantMap{{QStringLiteral("Pos"), pos},
                                     {QStringLiteral("Title"), QStringLiteral("عامل %1").arg(pos)},
                                     {QStringLiteral("Kind"), 0}};
            }
            groups << QVariant(items);
        }
        DataSet rows;
        rows.setSql(QStringLiteral("SELECT %1 FROM (VALUES ('101', 0), ('104', 1)) v(PersonelCode, Step)")
                        .arg(columns.join(QStringLiteral(", "))));
        rows.open();
        ReportEngine report;
        QVERIFY(report.loadTemplate(templateName));
        report.setDataSet(ReportDataSetFirst, &rows);
        ScriptedResponder::clear();
        pShortReportFeeFill(report, {{QStringLiteral("Title"), QStringLiteral("ریز گزارش آزمون")},
                                     {QStringLiteral("ReportRow"), row},
                                     {QStringLiteral("Groups"), groups}});
        QCOMPARE(ScriptedResponder::shownTexts(),
                 informationShown ? QStringList()
                                  : QStringList{QStringLiteral("تعداد عوامل اطلاعاتی بیش از حد مجاز است")});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("layout.pdf"));
        QVERIFY(report.exportPdf(pdf));
        const QString text = fPdfText(pdf);
        QCOMPARE(text.contains(fFoldedText(QStringLiteral("عامل %1").arg(3 * each))), informationShown);
        for (int pos : {1, each, each + 1, 2 * each, informationShown ? 3 * each : 2 * each}) {
            const QString shown = QStringLiteral("عامل %1").arg(pos);
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
            // The two persons' values and their sum in the footer.
            for (const QString &value :
                 {fFormatInt64(pos * 1000), fFormatInt64(pos * 1000 + 1000), fFormatInt64(pos * 2000 + 1000)})
                QVERIFY2(text.contains(value), qPrintable(value + u'\n' + text));
        }
    }

    // A fill writes what the print request hands over, not what another window shows: the payment
    // outside the work record's title, the bonus list's from the payroll period; once the request is over
    // nothing of it reaches a later print.
    void fillsFromTheRequest()
    {
        pSetPayrollEmployeeType(1, QStringLiteral("قراردادی"));
        ReportEngine payment;
        QVERIFY(payment.loadTemplate(QStringLiteral("Rep_Fee_ExtendedPayFish")));
        {
            const FeePrintRequest request(
                fFeePrintMemos({{QStringLiteral("Memo_Title"), QStringLiteral("گزارش پرداخت پاداش")},
                                {QStringLiteral("Memo_Missing"), QStringLiteral("x")}}));
            ConfingPrint(payment, QStringLiteral("622"), nullptr);
        }
        QCOMPARE(payment.layout().object(QStringLiteral("Memo_Title"))->text,
                 QStringLiteral("گزارش پرداخت پاداش"));
        QVERIFY(fFeePrintContext().isEmpty());
        ReportEngine again;
        QVERIFY(again.loadTemplate(QStringLiteral("Rep_Fee_ExtendedPayFish")));
        ConfingPrint(again, QStringLiteral("622"), nullptr);
        QCOMPARE(again.layout().object(QStringLiteral("Memo_Title"))->text, QString());
        ReportEngine bonus;
        QVERIFY(bonus.loadTemplate(QStringLiteral("Rep_Fee_BuyTideList")));
        ConfingPrint(bonus, QStringLiteral("633"), nullptr);
        QCOMPARE(bonus.layout().object(QStringLiteral("Memo_Title"))->text,
                 QStringLiteral("پرداخت عیدی (استخدامی قراردادی)"));
    }

    // A payslip's negative leave buy-back is its first deduction, by its size, in the rows that the
    // preview and the direct print both read; a positive one stays a benefit.
    void payslipNegativeBuyBack()
    {
        const QString rows = QStringLiteral(
            "SELECT string_agg(ItemName || ':' || Side || ':' || trim_scale(Amount), ' ' ORDER BY ordinality)"
            " FROM dbo.Fun_Fee_PrintPayslipRows(1, 1403, 7, 1, 1, '{%1}') WITH ORDINALITY");
        QCOMPARE(as(Reader, rows.arg(QStringLiteral("104"))),
                 QStringLiteral("P5:0:24000000 P136:1:500000 P119:1:1100000"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFeeItems SET Amount = 500000 WHERE Company = 1"
                                    " AND PersonelCode = '104' AND ItemName = 'P136'")));
        QCOMPARE(as(Reader, rows.arg(QStringLiteral("104"))),
                 QStringLiteral("P5:0:24000000 P136:0:500000 P119:1:1100000"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFeeItems SET Amount = -500000 WHERE Company = 1"
                                    " AND PersonelCode = '104' AND ItemName = 'P136'")));
    }

    // The window: the saved lists come back, an item stands in one list, and the report prints through the
    // engine in its layout with the items' titles, amounts and totals.
    void windowPrints()
    {
        pRestoreInstallation();
        pRegisterPayrollModule();
        TDM_Main dm;
        pRegisterPrintHooks();
        pSetRightsLookup([](int, int, int) { return true; });
        // The lists as another writer leaves them, over those stored.
        QVERIFY(fRun(QStringLiteral(
            "SELECT dbo.SP_Fee_SavePriorityReportFee(1, 1, '{P118}', '{P119,L3}', '{P5,P109}', (SELECT"
            " Main.Fun_RecordVersion('fee.reportitems', 1, '{1}') WHERE EXISTS (SELECT 1 FROM"
            " Tbl_Fee_PriorityReportFee WHERE Company = 1 AND EmployeeCode = 1)))")));
        TForm_Fee_PriorityReportFee form;
        form.ComboBox_MonthName->setCurrentIndex(6); // Mehr
        QCOMPARE(form.ListBox[TForm_Fee_PriorityReportFee::Add]->count(), 2);
        QCOMPARE(form.ListBox[TForm_Fee_PriorityReportFee::Add]->item(0)->text(),
                 QStringLiteral("حقوق پایه"));
        QCOMPARE(form.MyDBGrid_PersonelList->rowCount(), 2);
        // P5 is already a benefit: adding it as information is refused with the benefits' message.
        form.AclPlusExecute(TForm_Fee_PriorityReportFee::Info);
        form.TabWidget_Lists->setCurrentIndex(TForm_Fee_PriorityReportFee::Add);
        int row = -1;
        for (int r = 0; r < form.MyDBGrid_BehoofList->rowCount(); ++r)
            if (form.MyDBGrid_BehoofList->item(r, 0)->text() == QStringLiteral("حقوق پایه")) row = r;
        QVERIFY(row >= 0);
        form.MyDBGrid_BehoofList->setCurrentCell(row, 0);
        ScriptedResponder::clear();
        QVERIFY(!form.fAddItem(TForm_Fee_PriorityReportFee::Info));
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("عامل انتخابی در عوامل مزایا اضافه شده است.")});

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("detailed.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.findChild<QAction *>(QStringLiteral("AclPrinting"))->trigger();
        QCOMPARE(form.vReportRow, 4);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("PrintDialog: Rep_Fee_ShortReportFee3.fr3")});
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown :
             {QStringLiteral("ریز گزارش حقوق و دستمزد"), QStringLiteral("تامین_قراردادی"),
              QStringLiteral("مهر ماه سال 1403"), QStringLiteral("کسورات"), QStringLiteral("اطلاعاتی"),
              QStringLiteral("حقوق پایه"), QStringLiteral("مالیات"), QStringLiteral("وام مسکن"),
              QStringLiteral("خانواده1"), QStringLiteral("15,000,000"), QStringLiteral("2,000,001"),
              QStringLiteral("39,000,000"), QStringLiteral("41,000,001"), QStringLiteral("مزايا")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));

        // Saved twice from the window, the second save sends the version the first left; another writer's
        // change meanwhile refuses the next, which keeps what the other wrote.
        ScriptedResponder::clear();
        QVERIFY(form.AclOKExecute());
        QVERIFY(form.AclOKExecute());
        QVERIFY(fRun(QStringLiteral("SELECT dbo.SP_Fee_SavePriorityReportFee(1, 1, '{P118}', '{}', '{}',"
                                    " Main.Fun_RecordVersion('fee.reportitems', 1, '{1}'))")));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Ok"));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(!form.AclOKExecute());
        QVERIFY2(ScriptedResponder::shownTexts().value(0).startsWith(
                     QStringLiteral("اطلاعات پس از خواندن توسط کاربر")),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(ItemName, ',') FROM Tbl_Fee_PriorityReportFee WHERE"
                                       " Company = 1 AND EmployeeCode = 1")),
                 QStringLiteral("P118"));
    }
};

QTEST_MAIN(tst_DetailedReport)
#include "tst_detailedreport.moc"
