#include "../payslip/PayslipFixture.h"
#include "TestDatabase.h"
#include "XlsxCheck.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "controls/Unit_PeriodWarning.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "reports/Unit_Fee_ReportList.h"
#include "reports/Unit_Fee_ReportPivot.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace PayslipFixture;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Reader = 3;       // the report and the payslips
constexpr int ReportOnly = 4;   // the report without the payslips
constexpr int ReservesOnly = 5; // the report and the years reserve, no buy-back, no bonus
constexpr int Stranger = 7;     // the reader's rights in company 2
constexpr int Payslips = TForm_Fee_ReportPivot::FirstReport + 6;

// Two payslips of Mehr and one of Aban in company 1, a supplement among them, and one of company 2: base
// pay and housing are benefits, the tax and a loan instalment deductions, the insurable wage neither.
const char *Slips =
    "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, EmployeeCode, "
    "CodeInsurance,"
    "  PayDate, FiatCode, PayType, ISFee, SumAdd, SumUnder, Pay)"
    " VALUES (1, '101', 1403, 7, 0, 1, 1, '1403/07/30', 1, 1, 1, 0, 0, 0),"
    "        (1, '104', 1403, 7, 0, 1, 1, '1403/07/30', 1, 2, 1, 0, 0, 0),"
    "        (1, '101', 1403, 8, 0, 1, 1, '1403/08/30', 1, 1, 1, 0, 0, 0),"
    "        (1, '101', 1403, 8, 8, 1, 1, '1403/08/30', 1, 1, 1, 0, 0, 0),"
    "        (2, '101', 1403, 7, 0, 1, 1, '1403/07/30', 1, 1, 1, 0, 0, 0);"
    "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, Amount)"
    " VALUES (1, '101', 1403, 7, 0, 'P5', 15000001), (1, '101', 1403, 7, 0, 'P6', 2000000),"
    "        (1, '101', 1403, 7, 0, 'P119', 700000), (1, '101', 1403, 7, 0, 'L3', 1250000),"
    "        (1, '101', 1403, 7, 0, 'P118', 9000000), (1, '101', 1403, 7, 0, 'P110', 0),"
    "        (1, '104', 1403, 7, 0, 'P5', 24000000), (1, '104', 1403, 7, 0, 'P119', 1100000),"
    "        (1, '101', 1403, 8, 0, 'P5', 30000000), (1, '101', 1403, 8, 8, 'P5', 333333),"
    "        (2, '101', 1403, 7, 0, 'P5', 99000000);"
    // Years of service: 10 days reserved before the period, 5 in it and 3 bought back; a bonus in Mehr.
    "INSERT INTO Tbl_Fee_BuyYears (Company, PersonelCode, Year, Month, IndexKind, BuyYears, Price, Pay,"
    "  EmployeeCode, FiatCode)"
    " VALUES (1, '101', 1403, 1, 0, 10, 1000000, 1000000, 1, 1), (1, '101', 1403, 7, 0, 5, 500000, 500000, "
    "1, 1),"
    "        (1, '101', 1403, 8, 1, 3, 300000, 300000, 1, 1), (1, '104', 1403, 9, 0, 7, 700000, 700000, 1, "
    "1);"
    "INSERT INTO Tbl_Fee_BuyTide (Company, PersonelCode, Year, Month, CalculateType, BuyTide, Price, "
    "PriceTax,"
    "  Pay, EmployeeCode, FiatCode)"
    " VALUES (1, '101', 1403, 7, 2, 30, 5000000, 100000, 4900000, 1, 1),"
    "        (1, '104', 1403, 6, 2, 30, 4000000, 0, 4000000, 1, 1);"
    // A fund membership of 101 with two contributions and a note that holds no money; a complementary
    // insurance's kind (the month fixture enrols 101 in it); a time sheet of 101 over two activities.
    "INSERT INTO Tbl_Fee_DefineDepository (Company, RecNo, NameDepository) VALUES (1, 1, 'صندوق رفاه');"
    "INSERT INTO Tbl_Fee_EnrolDepository (Company, RecNo, RefDepository, PersonelCode, StartYear, StartMonth)"
    " VALUES (1, 1, 1, '101', 1403, 1);"
    "INSERT INTO Tbl_Fee_PaymentDepository (Company, RecNo, RefEnrol, Year, Month, AmountEmployee,"
    "  AmountMaster, IsPrice) VALUES (1, 1, 1, 1403, 7, 100000, 50000, 1), (1, 2, 1, 1403, 8, 100000, 50000, "
    "1),"
    "  (1, 3, 1, 1403, 9, 999, 999, 0);"
    "INSERT INTO Tbl_Fee_DefineComIns (Company, CodeComIns, FarsiComIns, LatinComIns) VALUES (1, 2, 'دی', "
    "'C2')"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Fee_HeadCostProject (RecNo, Company, PersonelCode, Year, Month, IndexKind, BehoofCode)"
    " VALUES (901, 1, '101', 1403, 7, 1, 0);"
    "INSERT INTO Tbl_Fee_DetailCostProject (Company, RefRecNo, RNCostCenter, RNProject, Cent, Amount)"
    " VALUES (1, 901, 1, 1, 60, 600000), (1, 901, 1, 2, 40, 400000);";

// What the catalogue's further fields read: person 101's file facts, home address in a city of a province,
// the latest decree's cost centre, insurance branch, insurance job (item 300) and tax type, the tax office
// (item 285), study level (item 49) and work place (form 100045) of the records in force; a fund's formula
// and membership amounts; text values of a decree's, a work record's and a payslip's items; the groups of
// the cost centres, activities and persons the time sheet names.
const char *Facts =
    "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 0, 8801, 'IR', 'ایران'),"
    " (1, 8801, 8802, '21', 'تهران'), (1, 8802, 8803, '021', 'شمیران') ON CONFLICT DO NOTHING;"
    "UPDATE Tbl_Fee_DefinePersonel SET NationalCode = '0012345678', BirthDate = '1370/01/01', Certificate = "
    "'12',"
    " CertificateSerial = 'الف12', MachineCode = '77', IndexDutyState = 0, IndexSingle = 0, RefCountery = "
    "8801,"
    " BirthPlaceCode = 8803, EmissionPlaceCode = 8803 WHERE Company = 1 AND PersonelCode = '101';"
    "INSERT INTO Tbl_Fee_PersonelAddress (Company, PersonelCode, RowNo, IndexAddressType, CityCode, Address,"
    " PostalCode, TelePhone, CellPhone) VALUES (1, '101', 1, 0, 8803, 'خيابان يك', '1234567890', "
    "'2122334455',"
    " '09121234567');"
    "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, FormalType, Name) VALUES (1, 8811, 2, 'کارکنان "
    "دفتر'),"
    " (1, 8812, 4, 'مراکز تولید'), (1, 8813, 5, 'پروژه های شهری');"
    "UPDATE Tbl_Fee_DefinePersonel SET RNGroupFormal = 8811 WHERE Company = 1 AND PersonelCode = '101';"
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
    " VALUES (1, 1, '101', 'تولید', 1), (1, 2, '102', 'اداری', 1);"
    "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
    " VALUES (1, 1, 'A', 'پل', 1), (1, 2, 'B', 'جاده', 1);"
    "UPDATE Tbl_Fee_DetailCostProject SET RNGroupCostFormal = 8812, RNGroupProjectFormal = 8813"
    " WHERE Company = 1 AND RefRecNo = 901 AND RNProject = 1;"
    "INSERT INTO Tbl_Fee_DefineArmInsurance (Company, CodeInsurance, CodeArm, NameArm) VALUES (1, 1, 8821, "
    "'شعبه ۱۲');"
    "UPDATE Tbl_Fee_FiatMaster SET RNCostCenter = 1, CodeArmInsurance = 8821, ChildNumber = 2, PromiseNO = "
    "'4'"
    " WHERE Company = 1 AND PersonelCode = '101';"
    "UPDATE Tbl_Fee_FiatMaster SET RNCostCenter = 2 WHERE Company = 1 AND PersonelCode = '104';"
    "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (8831, 1, 8830, 1, 'کارگر "
    "ساده'),"
    " (8841, 1, 8840, 1, 'کارمند'), (8851, 1, 8850, 1, 'کارشناسی');"
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex,"
    " INTypeIndex, ListType, LinkedCodingTable) VALUES (1, 201, 'نوع مالیات', 2, 0, 7, 0, 8840),"
    " (1, 49, 'مدرک', 2, 3, 7, 0, 8850), (1, 86, 'تاریخ مبنا', 2, 3, 9, 0, NULL),"
    " (1, 204, 'محل خدمت', 2, 3, 1, 0, NULL) ON CONFLICT DO NOTHING;"
    "INSERT INTO Main.Tbl_SystemManager (Company, FeeBaseDate, FeeTaxCode) VALUES (1, 86, 8840)"
    " ON CONFLICT (Company) DO UPDATE SET FeeBaseDate = 86, FeeTaxCode = 8840;"
    "INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)"
    " VALUES (1, 1, '101', 300, '8831'), (1, 1, '101', 201, '8841');"
    "INSERT INTO Tbl_Fee_DefineArmTax (Company, CodeArm, NoArm, NameArm, CityCode, FileNO)"
    " VALUES (1, 8861, '886', 'اداره شمیران', 8803, '111111111111');"
    "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType) VALUES (100045, 'محل خدمت', 1, 1)"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder) VALUES (8871, 1, 100045, 204, "
    "1);"
    "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data) VALUES"
    " (1, 100045, 86, '101', 8881, '1403/01/01'), (1, 100045, 285, '101', 8881, '8861'),"
    " (1, 100045, 49, '101', 8881, '8851'), (1, 100045, 204, '101', 8881, 'کارگاه مرکزی');"
    "INSERT INTO Tbl_Fee_DetailDepository (Company, RecNo, RefDepository, EmployeeCode, IndexStatus, "
    "FromDate,"
    " FormulDesList) VALUES (1, 8891, 1, 1, 1, '1403/01/01', 'حقوق پایه * 2 / 100');"
    "UPDATE Tbl_Fee_DefineDepository SET Pay = 40000000 WHERE Company = 1 AND RecNo = 1;"
    "UPDATE Tbl_Fee_EnrolDepository SET AmountEmployee = 100000, AmountMaster = 50000, AmountStart = 900000,"
    " CountStart = 9 WHERE Company = 1 AND RecNo = 1;"
    "UPDATE Tbl_Fee_RequestLoan SET FirstYear = 1403, FirstMonth = 6, RequestDate = '1403/06/01', "
    "MonthNumber = 10,"
    " LotRate = 4, ISLot = 1, Serial = 'س-1', GuarantyIndex = 1, CodeSponsor = '104', NameBank = 'ملی',"
    " NameArm = 'مرکزی', Des = 'خرید', RefDepository = 1, RequestPrice = 10000000, PayPrice = 10400000"
    " WHERE Company = 1;"
    "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan) VALUES (1, 3, 'وام مسکن', 'L3')"
    " ON CONFLICT DO NOTHING;"
    "UPDATE Tbl_Fee_DefineLoan SET CeilCredit = 90000000, CeilPersonel = 20000000 WHERE Company = 1;"
    "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount, TextValue)"
    " VALUES (1, '101', 1, 'V1', NULL, '02 : 00 : 00');"
    "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, Amount, "
    "TextValue)"
    " VALUES (1, '101', 1403, 7, 0, 'V1', NULL, '01 : 02 : 30');"
    "UPDATE Tbl_Fee_FiatMaster SET UserName = 'مدیر' WHERE Company = 1;"
    "UPDATE Tbl_Fee_EnrolDepository SET EndYear = 1404, EndMonth = 12 WHERE Company = 1 AND RecNo = 1;"
    "UPDATE Tbl_Fee_MonthFee SET FiscalYear = 1403 WHERE Company = 1;"
    // Leave: 4 days reserved before the period, 2 in it and 1 bought back.
    "INSERT INTO Tbl_Fee_BuyVacation (Company, PersonelCode, Year, Month, IndexKind, BuyVacation, "
    "SaveVacation,"
    " Price, Pay, EmployeeCode, FiatCode) VALUES (1, '101', 1403, 1, 0, 4, 0, 400000, 400000, 1, 1),"
    " (1, '101', 1403, 7, 0, 2, 0, 200000, 200000, 1, 1), (1, '101', 1403, 8, 1, 0, 1, 100000, 100000, 1, "
    "1);";

// The list of an area by the window's 21 arguments, each row its cells joined by "/", rows by " ";
// filters: personnel code, cost centre, activity, detail-account group, cost-centre group, activity group,
// employment type, insurance; persons shown.
QString fList(int area, const QString &columns,
              const QString &filters = QStringLiteral("'', 0, 0, 0, 0, 0, 0, 0"), int persons = 2,
              int company = 1, int user = 3, const QString &text = QString())
{
    return QStringLiteral("SELECT coalesce(string_agg(array_to_string(Cells, '/', '-'), ' '), '') FROM"
                          " dbo.SP_Fee_InformationPersonel('%1', '%2', 0, %3, %4, %5, %6, '1403', '1403', %7,"
                          " 1, 12, '1403/01/01', '1403/12/30')")
        .arg(text, columns)
        .arg(company)
        .arg(user)
        .arg(area)
        .arg(persons)
        .arg(filters);
}

QString fPivot(const QString &rows, const QString &values, const QString &start, const QString &end,
               int report = Payslips)
{
    return QStringLiteral("SELECT string_agg(array_to_string(Keys, '/') || '=' || "
                          "array_to_string(ARRAY(SELECT trim_scale(x) FROM unnest(Sums) x), ';'),"
                          " ' ' ORDER BY array_to_string(Keys, '/')) FROM Main.Fun_PivotSums(%1, '%2', '{}',"
                          " '%3', '%4', '%5') WHERE GroupBits = 0")
        .arg(report)
        .arg(rows, values, start, end);
}
} // namespace

// The payroll analytic report's payslip area: the server sums the items the window names, by side, over
// the months of the period; its totals equal a SUM of the payslip rows; the report's and the payslips'
// rights are asked of a user role, through the pivot and directly, and another company sees its own.
class tst_ReportPivot : public QObject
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
        Session.TodaySolar = QStringLiteral("1403/08/15");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Reader, QStringLiteral("گزارش حقوق"), Password,
                 {757, 698, 663, 667, 676, 690, 736, 737, 738, 739, 740, 752, 685, 726});
        pAddUser(ReportOnly, QStringLiteral("گزارش"), Password, {757});
        pAddUser(ReservesOnly, QStringLiteral("سنوات"), Password, {757, 737});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {757, 698}, 2);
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

    void init() { QCOMPARE(fConnectAs(1, Reader, Password), QString()); }

    // Per person over Mehr: the amount of every valued item, the benefits, the deductions (the loan's
    // instalment among them) and the net, the insurable wage only in the amount; a zero item is no row.
    void sumsBySide()
    {
        QCOMPARE(
            as(Reader, fPivot(QStringLiteral("{PersonelCode}"),
                              QStringLiteral("{PriceMonthFee,SumAddMonthFee,SumUnderMonthFee,payMonthFee}"),
                              QStringLiteral("1403/07/01"), QStringLiteral("1403/07/30"))),
            QStringLiteral("101=27950001;17000001;1950000;15050001 104=25100000;24000000;1100000;22900000"));
        QCOMPARE(as(Reader, QStringLiteral("SELECT count(*) FROM dbo.Fun_Fee_PivotPayslips('1403/07/01', "
                                           "'1403/07/30') WHERE PersonelCode = '101'")),
                 QStringLiteral("5"));
        // Kinds, months and payment methods by their labels.
        QCOMPARE(as(Reader, fPivot(QStringLiteral("{MONTHMonthFeeSP,OrderCodeMonthFeesP,PayTypeMonthFeeSP}"),
                                   QStringLiteral("{SumAddMonthFee}"), QStringLiteral("1403/07/01"),
                                   QStringLiteral("1403/08/30"))),
                 QStringLiteral("07-مهر/فيش عادي/بانک=17000001 07-مهر/فيش عادي/صندوق=24000000 "
                                "08-آبان/فيش عادي/بانک=30000000 08-آبان/فيش متمم/بانک=333333"));
    }

    // The grand total of the period equals a SUM over the payslip rows of the session's company.
    void totalsEqualTheRows()
    {
        const QString total =
            as(Reader, QStringLiteral("SELECT Sums[1] FROM Main.Fun_PivotSums(%1, '{PersonelCode}',"
                                      " '{}', '{PriceMonthFee}', '1403/01/01', '1403/12/30')"
                                      " WHERE GroupBits = 1")
                           .arg(Payslips));
        QCOMPARE(total,
                 fValue(QStringLiteral("SELECT sum(Amount) FROM Tbl_Fee_MonthFeeItems WHERE Company = 1")));
        QCOMPARE(total, QStringLiteral("83383334"));
    }

    // A role without the payslips' right is refused both ways; a column outside the catalogue is refused
    // (the window sends names, never an expression); another company's role reads only its own payslip.
    void rightsAndCompany()
    {
        const QString sums = fPivot(QStringLiteral("{PersonelCode}"), QStringLiteral("{PriceMonthFee}"),
                                    QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"));
        const QString direct =
            QStringLiteral("SELECT count(*) FROM dbo.Fun_Fee_PivotPayslips('1403/01/01', '1403/12/30')");
        QCOMPARE(fConnectAs(1, ReportOnly, Password), QString());
        QCOMPARE(fUserMessage(sums), QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fUserMessage(direct), QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fConnectAs(1, Reader, Password), QString());
        QVERIFY(!fUserMessage(fPivot(QStringLiteral("{PersonelCode}"), QStringLiteral("{\"Amount+1\"}"),
                                     QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30")))
                     .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.Fun_Fee_PivotPayslips('1403/13/01', "
                                             "'1403/12/30')"))
                     .isEmpty());
        QCOMPARE(as(Stranger, sums, 2), QStringLiteral("101=99000000"));
    }

    // Years of service over Mehr and Aban: what came before is the opening, under month 0's label; the
    // days left are the opening, the reserves less the buy-backs; a role without the buy-back's right
    // sees no buy-back in any figure, and one without the bonus's right no bonus. Leave has no rows.
    void reserves()
    {
        const QString years =
            fPivot(QStringLiteral("{PersonelCode}"),
                   QStringLiteral("{FirstValue,BuyYears,SaveYears,RestYears,PriceBuyYears,"
                                  "PriceSaveYears}"),
                   QStringLiteral("1403/07/01"), QStringLiteral("1403/08/30"), Payslips + 2);
        QCOMPARE(as(Reader, years), QStringLiteral("101=10;5;3;12;500000;200000"));
        QCOMPARE(as(ReservesOnly, years), QStringLiteral("101=10;5;0;15;500000;500000"));
        QCOMPARE(as(Reader, fPivot(QStringLiteral("{Month}"), QStringLiteral("{RestYears}"),
                                   QStringLiteral("1403/07/01"), QStringLiteral("1403/08/30"), Payslips + 2)),
                 QStringLiteral("07-مهر=5 08-آبان=-3 ابتداي دوره=10"));
        const QString tide =
            fPivot(QStringLiteral("{PersonelCode}"), QStringLiteral("{BuyTide,PriceTide,PriceTax,PayTide}"),
                   QStringLiteral("1403/07/01"), QStringLiteral("1403/08/30"), Payslips + 3);
        QCOMPARE(as(Reader, tide), QStringLiteral("101=30;5000000;100000;4900000"));
        QCOMPARE(as(ReservesOnly, tide), QString());
        // Read directly, the bonus's rows give the same figures.
        QCOMPARE(as(Reader, QStringLiteral("SELECT concat_ws(';', sum(BuyTide), trim_scale(sum(PriceTide)), "
                                           "trim_scale(sum(PriceTax)), trim_scale(sum(PayTide))) FROM "
                                           "dbo.Fun_Fee_PivotTide('1403/07/01', '1403/08/30')")),
                 QStringLiteral("30;5000000;100000;4900000"));
        QCOMPARE(as(Reader, fPivot(QStringLiteral("{PersonelCode}"), QStringLiteral("{BuyYears}"),
                                   QStringLiteral("1403/07/01"), QStringLiteral("1403/08/30"), Payslips + 4)),
                 QString());
    }

    // The personnel files: the server counts persons, active and not, and sums what each file has left;
    // the file's right is asked too.
    void personnel()
    {
        const QString files =
            fPivot(QStringLiteral("{ActiveName}"), QStringLiteral("{Persons,YearsSave,TideTotal}"),
                   QStringLiteral("1403/07/01"), QStringLiteral("1403/07/30"), Payslips - 6);
        QCOMPARE(as(Reader, files), QStringLiteral("غیرفعال=1;0;0 فعال=4;5;7"));
        QCOMPARE(as(ReportOnly, files), QStringLiteral("!کاربر اجازه اين عمل را ندارد"));
    }

    // The loans' instalments of the year: the server's sums equal a SUM of the instalment rows, the
    // settled ones outside what is still due; the loans' right is asked too.
    void loans()
    {
        const QString loans =
            QStringLiteral("SELECT concat_ws(';', trim_scale(Sums[1]), trim_scale(Sums[2])) FROM "
                           "Main.Fun_PivotSums(%1, '{PersonelCode}', '{}', '{DebitPrice,SumDebit}', "
                           "'1403/01/01', '1403/12/30') WHERE GroupBits = 1")
                .arg(Payslips - 4);
        QCOMPARE(as(Reader, loans),
                 fValue(QStringLiteral(
                     "SELECT concat_ws(';', trim_scale(sum(DebitPrice)), trim_scale(sum(DebitPrice)"
                     " FILTER (WHERE Status = 0))) FROM Tbl_Fee_Debit WHERE Company = 1 AND "
                     "DebitYear = 1403")));
        QVERIFY(as(Reader, loans).contains(u';'));
        QCOMPARE(as(ReportOnly, loans), QStringLiteral("!کاربر اجازه اين عمل را ندارد"));
    }

    // The monthly work records: an item's values summed by the server equal a SUM of the record's rows;
    // the work records' right is asked too.
    void monthInfo()
    {
        const QString days =
            fPivot(QStringLiteral("{FarsiBehoofMontInfo}"), QStringLiteral("{PriceMonthInfo}"),
                   QStringLiteral("1403/07/01"), QStringLiteral("1403/07/30"), Payslips - 1);
        const QString mine = as(Reader, days);
        QVERIFY(mine.contains(QStringLiteral("روز کارکرد=%1")
                                  .arg(fValue(QStringLiteral(
                                      "SELECT trim_scale(sum(Amount)) FROM Tbl_Fee_MonthInfoItems WHERE "
                                      "Company = 1 AND Year = 1403 AND Month = 7 AND ItemName = 'P100'")))));
        QCOMPARE(as(ReportOnly, days), QStringLiteral("!کاربر اجازه اين عمل را ندارد"));
    }

    // The decrees executed in the year: their items' amounts summed by the server equal a SUM of the
    // decree items; the decrees' right is asked too.
    void decrees()
    {
        const QString sums =
            QStringLiteral("SELECT trim_scale(Sums[1]) FROM Main.Fun_PivotSums(%1, '{PersonelCode}', "
                           "'{}', '{priceFiatMasterTemp}', '1403/01/01', '1403/12/30') WHERE "
                           "GroupBits = 1")
                .arg(Payslips - 5);
        const QString total = as(Reader, sums);
        QCOMPARE(total, fValue(QStringLiteral(
                            "SELECT trim_scale(sum(i.Amount)) FROM Tbl_Fee_FiatItems i JOIN "
                            "Tbl_Fee_FiatMaster f USING (Company, PersonelCode, FiatCode) WHERE "
                            "i.Company = 1 AND f.ExecuteDate BETWEEN '1403/01/01' AND '1403/12/30'")));
        QVERIFY(!total.isEmpty());
        QCOMPARE(as(ReportOnly, sums), QStringLiteral("!کاربر اجازه اين عمل را ندارد"));
    }

    // The funds' contributions (a note without money in no sum), the complementary-insurance premiums and
    // the time sheets' shares, each summed by the server as a SUM of its rows and under its own right.
    void fundsInsuranceTimeSheets()
    {
        const auto sums = [](int report, const QString &rows, const QString &values) {
            return fPivot(rows, values, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"), report);
        };
        const QString funds = sums(Payslips - 3, QStringLiteral("{NameDepository,po}"),
                                   QStringLiteral("{PayAmountEmployee,PayAmountMaster}"));
        QCOMPARE(as(Reader, funds),
                 QStringLiteral("صندوق رفاه/07-مهر=100000;50000 صندوق رفاه/08-آبان=100000;50000"));
        QCOMPARE(as(ReportOnly, funds), QStringLiteral("!کاربر اجازه اين عمل را ندارد"));
        const QString insurance = sums(Payslips - 2, QStringLiteral("{FarsiComIns,Month}"),
                                       QStringLiteral("{EmployeePrice,MasterPrice}"));
        QCOMPARE(as(Reader, insurance),
                 QStringLiteral("دی/07-مهر=%1")
                     .arg(fValue(QStringLiteral(
                         "SELECT trim_scale(sum(EmployeePrice)) || ';' || trim_scale(sum(MasterPrice))"
                         " FROM Tbl_Fee_PaymentComIns WHERE Company = 1 AND Year = 1403 AND Month = 7"))));
        QCOMPARE(as(ReportOnly, insurance), QStringLiteral("!کاربر اجازه اين عمل را ندارد"));
        const QString sheets = sums(Payslips + 1, QStringLiteral("{PersonelCode,CostType,Mazaya}"),
                                    QStringLiteral("{Cent,Amount}"));
        QCOMPARE(as(Reader, sheets), QStringLiteral("101/هزینه حقوق/عوامل ثابت=100;1000000"));
        QCOMPARE(as(ReportOnly, sheets), QStringLiteral("!کاربر اجازه اين عمل را ندارد"));
    }

    // Filters beyond the period come as two arrays of fields and values, never as SQL: several values of
    // a field are any of them, two fields both; a field outside the catalogue or arrays of unequal
    // length are refused. The window keeps them in its layout.
    void filters()
    {
        const QString call = QStringLiteral(
            "SELECT string_agg(Keys[1] || '=' || trim_scale(Sums[1]), ' ' ORDER BY Keys[1]) FROM "
            "Main.Fun_PivotSums(%1, '{PersonelCode}', '{}', '{SumAddMonthFee}', '1403/07/01', '1403/08/30', "
            "%2)"
            " WHERE GroupBits = 0");
        QCOMPARE(as(Reader, call.arg(Payslips).arg(QStringLiteral("'{PersonelCode}', '{104}'"))),
                 QStringLiteral("104=24000000"));
        QCOMPARE(as(Reader, call.arg(Payslips).arg(QStringLiteral(
                                "'{PersonelCode,PersonelCode,OrderCodeMonthFeesP}', '{101,104,فيش عادي}'"))),
                 QStringLiteral("101=47000001 104=24000000"));
        // A value is a value, whatever it holds.
        QCOMPARE(
            as(Reader, call.arg(Payslips).arg(QStringLiteral("'{PersonelCode}', '{\"104'' OR true --\"}'"))),
            QString());
        QVERIFY(
            as(Reader, call.arg(Payslips).arg(QStringLiteral("'{\"Amount+1\"}', '{1}'"))).startsWith(u'!'));
        QVERIFY(
            as(Reader, call.arg(Payslips).arg(QStringLiteral("'{PersonelCode}', '{}'"))).startsWith(u'!'));
        QCOMPARE(fConnectAs(1, Reader, Password), QString());
        TForm_Fee_ReportPivot form;
        form.MyEdit_StartDate->setText(QStringLiteral("1403/07/01"));
        form.MyEdit_EndDate->setText(QStringLiteral("1403/07/30"));
        QCOMPARE(form.Model->fFieldValues(QStringLiteral("PersonelCode"), QStringLiteral("1403/07/01"),
                                          QStringLiteral("1403/07/30")),
                 (QStringList{QStringLiteral("101"), QStringLiteral("104")}));
        form.pShowLayout({{QStringLiteral("PersonelCode")}, {}, {QStringLiteral("payMonthFee")}, {}});
        form.pSetFilter(QStringLiteral("PersonelCode"), {QStringLiteral("104")});
        QCOMPARE(form.fLayoutShown().filters.value(QStringLiteral("PersonelCode")),
                 QStringList{QStringLiteral("104")});
        form.pApply();
        QCOMPARE(form.Model->fSum({}, {}, 0).toString(), QStringLiteral("22900000"));
        // A saved layout brings its filter back.
        QCOMPARE(PivotLayout::fromJson(form.fLayoutShown().toJson()), form.fLayoutShown());
    }

    // The report by the area's index: the payslips' net per person as through the pivot; an unknown
    // area or a field outside the area's catalogue is refused, an expression among them too.
    void byAreaIndex()
    {
        const QString call =
            QStringLiteral("SELECT string_agg(Keys[1] || '=' || trim_scale(Sums[1]), ' ' ORDER BY "
                           "Keys[1]) FROM dbo.SP_Fee_InformationPersonel(?, ?::text[], ?::text[], "
                           "'1403/07/01', '1403/07/30') WHERE GroupBits = 0");
        QString value;
        QCOMPARE(fUserMessage(call, {6, QStringLiteral("{PersonelCode}"), QStringLiteral("{payMonthFee}")},
                              &value),
                 QString());
        QCOMPARE(value, QStringLiteral("101=15050001 104=22900000"));
        QVERIFY(!fUserMessage(call, {11, QStringLiteral("{PersonelCode}"), QStringLiteral("{payMonthFee}")})
                     .isEmpty());
        QVERIFY(!fUserMessage(call, {6, QStringLiteral("{PersonelCode}"), QStringLiteral("{BuyYears}")})
                     .isEmpty());
        QVERIFY(!fUserMessage(call, {6, QStringLiteral("{\"FirstValue+BuyYears-SaveYears\"}"),
                                     QStringLiteral("{payMonthFee}")})
                     .isEmpty());
    }

    // The window opens on the payslips among the payroll's areas and sums the chosen fields.
    void window()
    {
        TForm_Fee_ReportPivot form;
        QCOMPARE(form.ComboBox_Area->count(), 11);
        QCOMPARE(form.ComboBox_Area->currentData().toInt(), Payslips);
        QCOMPARE(form.Model->report(), Payslips);
        form.MyEdit_StartDate->setText(QStringLiteral("1403/07/01"));
        form.MyEdit_EndDate->setText(QStringLiteral("1403/07/30"));
        form.pShowLayout({{QStringLiteral("PersonelCode")}, {}, {QStringLiteral("payMonthFee")}});
        form.pApply();
        QCOMPARE(form.Model->rowKeys().size(), 2);
        QCOMPARE(form.Model->fSum({}, {}, 0).toString(), QStringLiteral("37950001"));
        QCOMPARE(form.Model->fSum({QStringLiteral("104")}, {}, 0).toString(), QStringLiteral("22900000"));
        form.ComboBox_Area->setCurrentIndex(form.ComboBox_Area->findData(Payslips + 2));
        QCOMPARE(form.Model->report(), Payslips + 2);
        form.pShowLayout({{QStringLiteral("Month")}, {}, {QStringLiteral("RestYears")}});
        form.pApply();
        QCOMPARE(form.Model->fSum({}, {}, 0).toString(), QStringLiteral("15"));
    }

    // The catalogue's request facts of a loan and the files' further texts come from their sources: the
    // instalments grouped by request and interest rate are the requests' own.
    void moreFields()
    {
        const QString byRate =
            QStringLiteral(
                "SELECT string_agg(Keys[1] || ':' || coalesce(Keys[2], '-') || ':' || coalesce(Keys[3],"
                " '-'), ' ' ORDER BY Keys[1]) FROM Main.Fun_PivotSums(%1, '{RequestNO,LotRate,FirstYear}',"
                " '{}', '{DebitPrice}', '1403/01/01', '1403/12/30') WHERE GroupBits = 0")
                .arg(Payslips - 4);
        QCOMPARE(
            as(Reader, byRate),
            fValue(QStringLiteral(
                "SELECT string_agg(r.RequestNO || ':' || coalesce(trim_scale(r.LotRate)::text, '-') || ':' ||"
                " r.FirstYear, ' ' ORDER BY r.RequestNO::text) FROM Tbl_Fee_RequestLoan r WHERE r.Company = 1"
                " AND EXISTS (SELECT 1 FROM Tbl_Fee_Debit d WHERE d.Company = 1 AND d.RequestNO = r.RequestNO"
                " AND d.DebitYear = 1403)")));
        // The loan kind's ceilings group the instalments as the kinds hold them.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan, CeilCredit, "
            "CeilPersonel)"
            " VALUES (1, 97, 'وام ضروری', 'L97', 50000000, 10000000);"
            "INSERT INTO Tbl_Fee_RequestLoan (Company, RequestNO, PersonelCode, CodeLoan, RequestPrice)"
            " SELECT 1, 9701, min(PersonelCode), 97, 6000000 FROM Tbl_Fee_DefinePersonel WHERE Company = 1;"
            "INSERT INTO Tbl_Fee_Debit (Company, RequestNO, PersonelCode, DebitYear, DebitMonth, DebitPrice)"
            " SELECT 1, 9701, PersonelCode, 1403, 8, 500000 FROM Tbl_Fee_RequestLoan WHERE RequestNO = "
            "9701")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_Main_PivotField WHERE NoReport = 7572"
                                       " AND FieldName IN ('CeilCredit', 'CeilPersonel')")),
                 QStringLiteral("2"));
        const QString ceilings = fValue(QStringLiteral(
            "SELECT string_agg(k.FarsiLoan || ':' || trim_scale(k.CeilCredit) || ':' || "
            "trim_scale(k.CeilPersonel),"
            " ' ' ORDER BY k.FarsiLoan) FROM Tbl_Fee_DefineLoan k WHERE k.Company = 1 AND EXISTS (SELECT 1"
            " FROM Tbl_Fee_RequestLoan r JOIN Tbl_Fee_Debit d ON d.Company = r.Company AND d.RequestNO ="
            " r.RequestNO WHERE r.Company = 1 AND r.CodeLoan = k.CodeLoan AND d.DebitYear = 1403)"));
        QVERIFY(!ceilings.isEmpty());
        QCOMPARE(as(Reader, QStringLiteral(
                                "SELECT string_agg(Keys[1] || ':' || Keys[2] || ':' || Keys[3], ' ' ORDER BY"
                                " Keys[1]) FROM Main.Fun_PivotSums(%1, '{FarsiLoan,CeilCredit,CeilPersonel}',"
                                " '{}', '{DebitPrice}', '1403/01/01', '1403/12/30') WHERE GroupBits = 0")
                                .arg(Payslips - 4)),
                 ceilings);
        QVERIFY2(ceilings.contains(QStringLiteral("وام ضروری:50000000:10000000")), qPrintable(ceilings));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_Debit WHERE RequestNO = 9701;"
                                    "DELETE FROM Tbl_Fee_RequestLoan WHERE RequestNO = 9701;"
                                    "DELETE FROM Tbl_Fee_DefineLoan WHERE CodeLoan = 97")));
        const QString files = fPivot(QStringLiteral("{DutyStateName,FirstWorkStart,Countery,NameIranian}"),
                                     QStringLiteral("{Persons}"), QStringLiteral("1403/07/01"),
                                     QStringLiteral("1403/07/30"), Payslips - 6);
        QVERIFY(!as(Reader, files).startsWith(u'!'));
        QCOMPARE(
            as(Reader, QStringLiteral("SELECT count(*) FILTER (WHERE FirstWorkStart IS NOT NULL AND"
                                      " NameIranian <> '') || '/' || count(*) FROM"
                                      " dbo.Fun_Fee_PivotPersonel('1403/07/01', '1403/07/30')")),
            fValue(QStringLiteral("SELECT count(*) FILTER (WHERE WorkStart IS NOT NULL OR EXISTS (SELECT 1"
                                  " FROM Tbl_Fee_FiatMaster f WHERE f.Company = 1 AND f.PersonelCode ="
                                  " p.PersonelCode)) || '/' || count(*) FROM Tbl_Fee_DefinePersonel p WHERE"
                                  " Company = 1")));
    }

    // Every field the areas' catalogue offers, with the caption the window shows: the pairs of name and
    // caption an area must hold.
    void catalogue_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("items");
        QTest::newRow("personnel files")
            << 0
            << QStringLiteral(
                   "Address=آدرس|WorkEnd=تاريخ ترک کار|BirthDate=تاريخ تولد|FirstWorkStart=تاریخ اولین شروع "
                   "به کار|"
                   "WorkStart=تاريخ شروع  به کار|tell=تلفن|CertificateSerial=سريال "
                   "شناسنامه|Certificate=شماره شناسنامه|"
                   "MachineCode=کد کارت خوان|NationalCode=کدملي|YearsSave=مانده سنوات|TideTotal=مانده عيدي|"
                   "BirthPlaceName=محل تولد|EmissionPlaceName=محل "
                   "صدور|NameIranian=مليت|Mobile=موبايل|Countery=نام کشور|"
                   "DutyStateName=نظام و ظيفه|SingleName=وضعيت تاهل|NameCostCenter=مرکز "
                   "مسئولیت|NameInsurance=نام بیمه|"
                   "ArmNameInsurance=شعبه بیمه|EmployeeCode=کد استخدامی|EmployeeName=نوع "
                   "استخدامی|JobName=مشاغل بیمه|"
                   "TaxNameArm=شعبه دارایی|ChildsCount=تعداد فرزندان|InsExemption=معافیت بیمه "
                   "ای|EduDocument=مدرک تحصیلی|"
                   "TreatyRow=ردیف پیمان|TaxExemption=معافیت مالیاتی|WorkPlaceStatus=وضعیت محل "
                   "خدمت|TaxLine=رسته مالیاتی|"
                   "PostalCode=کد پستی|Province=استان|FamilyPersona=نام خانوادگي پرسنل|NamePersona=نام پرسنل|"
                   "PersonelCode=کد پرسنلي|CodePersona=کد تفضيلي");
        QTest::newRow("decrees")
            << 1
            << QStringLiteral("InformationFiatMasterTemp=اطلاعات حکم|TypeFiatMasterTemp=آيتم هاي حکم|"
                              "ExecuteDateTemp=تاريخ اجرا|EXPDateTemp=تاريخ اعتبار|ExportDateTemp=تاريخ صدور|"
                              "FiatCodeTemp=شماره حکم|UserNameTemp=صادر کننده|AgentTypeIndexTemp=گروه عامل|"
                              "priceFiatMasterTemp=مبلغ حکم");
        QTest::newRow("loans")
            << 2
            << QStringLiteral(
                   "FirstYear=اولين سال قسط|F_Month=اولين ماه قسط|RequestDate=تاريخ درخواست|"
                   "MonthNumber=تعداد اقساط|LotRate=درصد بهره|DebitYear=سال اقساط|Serial=سريال ضمانت|"
                   "CeilCredit=سقف اعتبار|CeilPersonel=سقف وام|DES=شرح درخواست|RequestNO=شماره درخواست|"
                   "RefDepository=صنوق پس انداز|CodeSponsor=ضامن|FarsiLoan=عنوان وام|D_Month=ماه  اقساط|"
                   "PayPrice=مبلغ بازپرداخت|DebitPrice=مبلغ قسط|RequestPrice=مبلغ وام|NameBank=نام بانک|"
                   "NameArmLoan=نام شعبه|GuarantyIndex=نوع ضمانت|Status_S=وضعيت اقساط |"
                   "STatusLot=وضعيت بهره|SumDebit=مانده وام");
        QTest::newRow("funds")
            << 3
            << QStringLiteral(
                   "CountStart=تعداد اقساط ابتداي دوره|Year=سال  اقساط|EndYear=سال پايان اقساط|"
                   "StartYear=سال شروع اقساط|pay=سقف پرداخت وام|NameDepository=عنوان صندوق پس انداز|"
                   "FormulDesList=فرمول اقساط|po=ماه اقساط|EPO=ماه پايان اقساط|Spo=ماه شروع اقساط|"
                   "AmountStart=مبلغ ابتداي دوره|PayAmountMaster=مبلغ قسط کارفرما|"
                   "PayAmountEmployee=مبلغ قسط کارمند|EnAmountMaster=مبلغ کارفرما|"
                   "ENAmountEmployee=مبلغ کارمند|DPO=وضعيت صندوق");
        QTest::newRow("complementary insurance")
            << 4
            << QStringLiteral(
                   "PersonelCode=کد پرسنلی|CodePersona=کد تفصیلی|NamePersona=نام|FamilyPersona=نام خانوادگی|"
                   "NameCostCenter=مرکز مسئولیت|EmployeeName=نوع استخدامی");
        QTest::newRow("monthly work")
            << 5
            << QStringLiteral("informationmonthinfo=اطلاعات کارکرد|FarsiBehoofMontInfo=آيتم هاي کارکرد|"
                              "YearMontInfo=سال کارکرد|AgentTypeNameMonthINfo=گروه عوامل|"
                              "MonthInfoSp=ماه کارکرد|PriceMonthInfo=مقادير کارکرد");
        QTest::newRow("payslips")
            << 6
            << QStringLiteral("YEARMonthFee=سال|AgentTypeNameMonthFee=گروه عامل فيش|MONTHMonthFeeSP=ماه|"
                              "OrderCodeMonthFeesP=نوع فيش|PayTypeMonthFeeSP=نحوه پرداخت|"
                              "FarsiBehoofMonthFee=عنوان عامل|FiatCodeMonthFee=شماره حکم فيش|"
                              "FiscalYearMonthFee=سال مالي|informationmonthinfee=اطلاعات فيش|"
                              "payMonthFee=خالص پرداختي|PriceMonthFee=مبلغ فيش|SumAddMonthFee=جمع مزايا|"
                              "SumUnderMonthFee=جمع کسورات");
        QTest::newRow("time sheets")
            << 7
            << QStringLiteral("GfName=گروه تفصیلی|PersonelCode=کد پرسنلی|PersonelName=نام پرسنل|"
                              "CostType=نوع هزینه|Mazaya=نوع مزايا|Year=سال  |Month=ماه|"
                              "GcfName=گروه مرکز هزينه|CodeCostCenter=کد مرکز هزينه|"
                              "NameCostCenter=نام مرکز هزينه|GpfName=نام گروه فعالیت|CodeProject=کد فعالیت|"
                              "NameProject=نام فعالیت|Cent=درصد  |Minute=دقيقه |Hour=ساعت |Amount=مبلغ  ");
        const QString reserve = QStringLiteral(
            "PersonelCode=کد پرسنلی|CodePersona=کد تفصیلی|NamePersona=نام|FamilyPersona=نام خانوادگی|"
            "NameCostCenter=مرکز مسئولیت|EmployeeName=نوع استخدامی|Year=سال|Month=ماه|FiatCode=شماره حکم|");
        QTest::newRow("years of service")
            << 8
            << reserve + QStringLiteral("FirstValue=ابتدای دوره|BuyYears=ذخیره سنوات|SaveYears=بازخرید شده|"
                                        "RestYears=مانده سنوات|PriceBuyYears=مبلغ ذخیره شده|"
                                        "PriceSaveYears=مانده مبلغ سنوات");
        QTest::newRow("bonus") << 9
                               << reserve + QStringLiteral("BuyTide=مجموع روزها|PriceTide=مبلغ ناخالص|"
                                                           "PriceTax=مبلغ مالیات|PayTide=خالص پرداختی");
        QTest::newRow("leave") << 10
                               << reserve + QStringLiteral("FirstValue=ابتدای دوره|BuyYears=ذخیره مرخصی|"
                                                           "SaveYears=بازخرید شده|RestYears=مانده مرخصی|"
                                                           "PriceBuyYears=مبلغ ذخیره شده|"
                                                           "PriceSaveYears=مانده مبلغ مرخصی");
    }

    void catalogue()
    {
        QFETCH(int, area);
        QFETCH(QString, items);
        QStringList wrong;
        for (const QString &item : items.split(u'|')) {
            const QString name = item.section(u'=', 0, 0), caption = item.section(u'=', 1);
            const QString held = fValue(QStringLiteral("SELECT Caption FROM Main.Tbl_Main_PivotField"
                                                       " WHERE NoReport = ? AND FieldName = ?"),
                                        {TForm_Fee_ReportPivot::FirstReport + area, name});
            if (held != caption) wrong << name + u'=' + held;
        }
        QCOMPARE(wrong, QStringList());
    }

    // Each field of every area's catalogue reads a value from the fixture through its source, as the
    // list's reader sees it.
    void catalogueFieldsRead()
    {
        QVERIFY(fRun(QString::fromUtf8(Facts)));
        QSqlQuery fields = fOpenQuery(QStringLiteral(
            "SELECT s.NoReport, s.SourceSchema || '.' || s.SourceFunction, lower(f.FieldName) FROM"
            " Main.Tbl_Main_PivotSource s JOIN Main.Tbl_Main_PivotField f ON f.NoReport = s.NoReport"
            " WHERE s.NoReport BETWEEN 7570 AND 7580 ORDER BY 1, 3"));
        QStringList empty;
        int count = 0;
        while (fields.next()) {
            ++count;
            const QString sql = QStringLiteral("SELECT count(*) FROM %1('1403/01/01', '1403/12/30') s"
                                               " WHERE nullif(s.%2::text, '') IS NOT NULL")
                                    .arg(fields.value(1).toString(), fields.value(2).toString());
            QString rows;
            const QString refusal = fUserMessage(sql, {}, &rows);
            if (!refusal.isEmpty() || rows.toInt() == 0)
                empty << fields.value(0).toString() + u'.' + fields.value(2).toString() + refusal;
        }
        QVERIFY(count > 170);
        QVERIFY2(empty.isEmpty(), qPrintable(empty.join(u' ')));
    }

    // The list: the chosen catalogue fields of the area's rows in their order, headed by the caption on the
    // personnel files, time sheets and reserves, by the name elsewhere; the time sheets' figures summed by
    // the chosen texts; numbers without trailing zeros.
    void list_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("filters");
        QTest::addColumn<int>("persons");
        QTest::addColumn<QString>("headings");
        QTest::addColumn<QString>("rows");
        const QString none = QStringLiteral("'', 0, 0, 0, 0, 0, 0, 0");
        QTest::newRow("files, active") << 0 << QStringLiteral("{PersonelCode,Address,NationalCode}") << none
                                       << 0 << QStringLiteral("کد پرسنلي|آدرس|کدملي")
                                       << QStringLiteral("101/خيابان يك/0012345678 102/-/- 104/-/- 105/-/-");
        QTest::newRow("files, inactive")
            << 0 << QStringLiteral("{PersonelCode,WorkEnd}") << none << 1
            << QStringLiteral("کد پرسنلي|تاريخ ترک کار") << QStringLiteral("103/1403/07/01");
        QTest::newRow("files, one person") << 0 << QStringLiteral("{Province,JobName,TaxNameArm}")
                                           << QStringLiteral("'101', 0, 0, 0, 0, 0, 0, 0") << 2
                                           << QStringLiteral("استان|مشاغل بیمه|شعبه دارایی")
                                           << QStringLiteral("تهران/کارگر ساده/اداره شمیران");
        QTest::newRow("files, cost centre")
            << 0 << QStringLiteral("{PersonelCode,NameCostCenter}")
            << QStringLiteral("'', 2, 0, 0, 0, 0, 0, 0") << 2 << QStringLiteral("کد پرسنلي|مرکز مسئولیت")
            << QStringLiteral("104/اداری");
        QTest::newRow("files, detail-account group")
            << 0 << QStringLiteral("{PersonelCode}") << QStringLiteral("'', 0, 0, 8811, 0, 0, 0, 0") << 2
            << QStringLiteral("کد پرسنلي") << QStringLiteral("101");
        QTest::newRow("loans by name")
            << 2 << QStringLiteral("{RequestNO,LotRate,FirstYear,F_Month,DebitPrice}")
            << QStringLiteral("'101', 0, 0, 0, 0, 0, 1, 1") << 2
            << QStringLiteral("RequestNO|LotRate|FirstYear|F_Month|DebitPrice")
            << QStringLiteral("1/4/1403/07-مهر/1000000 1/4/1403/07-مهر/1000000 "
                              "2/4/1403/07-مهر/250000 2/4/1403/07-مهر/250000");
        // A decree's cost centre, not the row's own, restricts the loans.
        QTest::newRow("loans, person's cost centre")
            << 2 << QStringLiteral("{RequestNO}") << QStringLiteral("'', 2, 0, 0, 0, 0, 0, 0") << 2
            << QStringLiteral("RequestNO") << QString();
        QTest::newRow("years, the rest as the caption")
            << 8 << QStringLiteral("{Month,RestYears}") << QStringLiteral("'101', 0, 0, 0, 0, 0, 0, 0") << 2
            << QStringLiteral("ماه|مانده سنوات") << QStringLiteral("01-فروردين/10 07-مهر/5 08-آبان/-3");
        QTest::newRow("time sheets summed")
            << 7 << QStringLiteral("{PersonelCode,GfName,Cent,Amount}") << none << 2
            << QStringLiteral("کد پرسنلی|گروه تفصیلی|درصد  |مبلغ  ")
            << QStringLiteral("101/کارکنان دفتر/100/1000000");
        QTest::newRow("time sheets, activity and groups")
            << 7 << QStringLiteral("{NameProject,GcfName,GpfName,Amount}")
            << QStringLiteral("'', 1, 1, 0, 8812, 8813, 0, 0") << 2
            << QStringLiteral("نام فعالیت|گروه مرکز هزينه|نام گروه فعالیت|مبلغ  ")
            << QStringLiteral("پل/مراکز تولید/پروژه های شهری/600000");
        QTest::newRow("payslips' groups and texts")
            << 6 << QStringLiteral("{AgentTypeNameMonthFee,informationmonthinfee}")
            << QStringLiteral("'104', 0, 0, 0, 0, 0, 1, 1") << 2
            << QStringLiteral("AgentTypeNameMonthFee|informationmonthinfee")
            << QStringLiteral("کسورات/- مزايا/-");
        QTest::newRow("nothing chosen") << 0 << QStringLiteral("{}") << none << 2 << QString() << QString();
    }

    void list()
    {
        QFETCH(int, area);
        QFETCH(QString, columns);
        QFETCH(QString, filters);
        QFETCH(int, persons);
        QFETCH(QString, headings);
        QFETCH(QString, rows);
        QCOMPARE(fConnectAs(1, Reader, Password), QString());
        QString shown;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT coalesce(string_agg(Heading, '|' ORDER BY Seq), '') FROM"
                                             " dbo.Fun_Fee_InformationColumns(?, ?::text[])"),
                              {area, columns}, &shown),
                 QString());
        QCOMPARE(shown, headings);
        QCOMPARE(fUserMessage(fList(area, columns, filters, persons), {}, &shown), QString());
        QCOMPARE(shown, rows);
    }

    // What the list refuses: SQL as the filter text, a field outside the area's catalogue or an expression,
    // another company's or user's key, an activity on an area without activities; rights: the area's own
    // right, a buy-back the reader may not see is no row, another company's reader sees its own rows.
    void listRefusals()
    {
        QCOMPARE(fConnectAs(1, Reader, Password), QString());
        const QString files = QStringLiteral("{PersonelCode}");
        QCOMPARE(fUserMessage(fList(0, files, QStringLiteral("'', 0, 0, 0, 0, 0, 0, 0"), 2, 1, Reader,
                                    QStringLiteral("1 = 1"))),
                 QStringLiteral("شرط گزارش به صورت متن پذیرفته نمی شود"));
        QCOMPARE(fUserMessage(fList(0, QStringLiteral("{\"Address [آدرس]\"}"))),
                 QStringLiteral("فیلد انتخاب شده در این گزارش نیست"));
        QCOMPARE(fUserMessage(fList(8, QStringLiteral("{\"FirstValue+BuyYears-SaveYears\"}"))),
                 QStringLiteral("فیلد انتخاب شده در این گزارش نیست"));
        QCOMPARE(fUserMessage(fList(6, QStringLiteral("{BuyYears}"))),
                 QStringLiteral("فیلد انتخاب شده در این گزارش نیست"));
        QCOMPARE(fUserMessage(fList(11, files)), QStringLiteral("گزارش 11 تعریف نشده است"));
        QCOMPARE(fUserMessage(fList(0, files, QStringLiteral("'', 0, 0, 0, 0, 0, 0, 0"), 2, 2)),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fUserMessage(fList(0, files, QStringLiteral("'', 0, 0, 0, 0, 0, 0, 0"), 2, 1, ReportOnly)),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fUserMessage(fList(6, files, QStringLiteral("'', 0, 1, 0, 0, 0, 0, 0"))),
                 QStringLiteral("این فیلتر در این گزارش به کار نمی رود"));
        // A value is a value.
        QString shown;
        QCOMPARE(fUserMessage(fList(0, files, QStringLiteral("'101'' OR true --', 0, 0, 0, 0, 0, 0, 0")), {},
                              &shown),
                 QString());
        QCOMPARE(shown, QString());
        // The area's right, asked with nothing chosen too.
        QCOMPARE(fConnectAs(1, ReportOnly, Password), QString());
        QCOMPARE(fUserMessage(fList(0, files, QStringLiteral("'', 0, 0, 0, 0, 0, 0, 0"), 2, 1, ReportOnly)),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fUserMessage(fList(0, QStringLiteral("{}"), QStringLiteral("'', 0, 0, 0, 0, 0, 0, 0"), 2, 1,
                                    ReportOnly)),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        // Without the buy-back's right the buy-back's month is no row.
        const QString years = QStringLiteral("{Month,SaveYears}"),
                      of101 = QStringLiteral("'101', 0, 0, 0, 0, 0, 0, 0");
        QCOMPARE(fConnectAs(1, Reader, Password), QString());
        QCOMPARE(fUserMessage(fList(8, years, of101), {}, &shown), QString());
        QCOMPARE(shown, QStringLiteral("01-فروردين/0 07-مهر/0 08-آبان/3"));
        QCOMPARE(fConnectAs(1, ReservesOnly, Password), QString());
        QCOMPARE(fUserMessage(fList(8, years, of101, 2, 1, ReservesOnly), {}, &shown), QString());
        QCOMPARE(shown, QStringLiteral("01-فروردين/0 07-مهر/0"));
        // Another company's reader lists its own payslip only.
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fUserMessage(fList(6, QStringLiteral("{PriceMonthFee}"),
                                    QStringLiteral("'', 0, 0, 0, 0, 0, 0, 0"), 2, 2, Stranger),
                              {}, &shown),
                 QString());
        QCOMPARE(shown, QStringLiteral("99000000"));
        QCOMPARE(fUserMessage(fList(6, QStringLiteral("{PriceMonthFee}"),
                                    QStringLiteral("'', 0, 0, 0, 0, 0, 0, 0"), 2, 1, Stranger)),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
    }

    // The filter panel restricts by the area's own fields (a control the area lacks is not offered) and
    // runs the report with its messages.
    void filterPanel()
    {
        QCOMPARE(fConnectAs(1, Reader, Password), QString());
        TForm_Fee_ReportPivot form;
        QVERIFY(form.MyEdit_PersonelCode->isEnabled() && form.ComboBox_Employee->isEnabled());
        QVERIFY(!form.ComboBox_Project->isEnabled() && !form.RadioGroup_Persons->button(0)->isEnabled());
        form.MyEdit_StartDate->setText(QStringLiteral("1403/07/01"));
        form.MyEdit_EndDate->setText(QStringLiteral("1403/07/30"));
        form.pShowLayout({{QStringLiteral("PersonelCode")}, {}, {QStringLiteral("payMonthFee")}});
        form.MyEdit_PersonelCode->setText(QStringLiteral("104"));
        ScriptedResponder::clear();
        // The tool bar's "اعمال فيلتر" (F5) runs with the panel.
        form.findChild<QAction *>(QStringLiteral("AclApplicatorFilter"))->trigger();
        QCOMPARE(form.Model->fSum({}, {}, 0).toString(), QStringLiteral("22900000"));
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("گزارش مورد نظر ایجاد شد")));
        form.MyEdit_PersonelCode->clear();
        QVERIFY(form.AclApplyFilterExecute());
        QCOMPARE(form.Model->fSum({}, {}, 0).toString(), QStringLiteral("37950001"));
        // A period the server refuses: the report's message and nothing shown.
        form.MyEdit_StartDate->setText(QStringLiteral("1403/13/01"));
        ScriptedResponder::clear();
        QVERIFY(!form.AclApplyFilterExecute());
        QVERIFY(ScriptedResponder::shownTexts().contains(
            QStringLiteral("خطایی در عملیات گزارش گیری رخ داده است!")));
        QCOMPARE(form.Model->rowKeys().size(), 0);
        // The personnel files offer "نمایش افراد"; the time sheets the activity and the groups.
        form.ComboBox_Area->setCurrentIndex(form.ComboBox_Area->findData(Payslips - 6));
        QVERIFY(form.RadioGroup_Persons->button(0)->isEnabled() && !form.ComboBox_Project->isEnabled());
        form.MyEdit_StartDate->setText(QStringLiteral("1403/07/01"));
        form.pShowLayout({{QStringLiteral("ActiveName")}, {}, {QStringLiteral("Persons")}});
        form.RadioGroup_Persons->button(0)->setChecked(true);
        QVERIFY(form.AclApplyFilterExecute());
        QCOMPARE(form.Model->fSum({}, {}, 0).toString(), QStringLiteral("4"));
        form.ComboBox_Area->setCurrentIndex(form.ComboBox_Area->findData(Payslips + 1));
        QVERIFY(form.ComboBox_Project->isEnabled() && form.ComboBox_GroupProject->isEnabled());
        QVERIFY(!form.ComboBox_Insurance->isEnabled());
        pRestoreInstallation();
    }
    // The list window: the years-of-service tab first; the ticked fields of the active tab as columns
    // headed by the server, numbers summed in the footer (the first column counts the rows), the search,
    // the pick list's key, "انتخاب همه" of the active tab only, Delete in the insurance list, the
    // messages, and the workbook without the first column.
    void listWindow()
    {
        QCOMPARE(fConnectAs(1, Reader, Password), QString());
        Session.UserCode = Reader;
        ScriptedResponder::clear();
        TForm_Fee_ReportList form;
        // Its lists read without a word.
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        QCOMPARE(form.MyEdit_GroupFormal->property("Rows").value<QList<QStringList>>().size(), 1);
        QCOMPARE(form.PageControl_Areas->currentIndex(), 8);
        QCOMPARE(form.PageControl_Areas->tabText(8), QStringLiteral("سنوات"));
        QVERIFY(!form.MyEdit_Project->parentWidget()->isEnabled());
        form.Period->MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        form.Period->MyEdit_EndDate->setText(QStringLiteral("1403/12/30"));
        form.PageControl_Areas->setCurrentIndex(0);
        QListWidget *files = form.fAreaList(0);
        for (int i = 0; i < files->count(); ++i) {
            const QString name = files->item(i)->data(Qt::UserRole).toString();
            if (name == QLatin1String("PersonelCode") || name == QLatin1String("Address") ||
                name == QLatin1String("YearsSave"))
                files->item(i)->setCheckState(Qt::Checked);
        }
        QCOMPARE(form.fCheckedFields(),
                 (QStringList{QStringLiteral("PersonelCode"), QStringLiteral("YearsSave"),
                              QStringLiteral("Address")}));
        form.RadioGroup_Persons->button(2)->setChecked(true);
        ScriptedResponder::clear();
        form.Button_Apply->click();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("گزارش مورد نظر ایجاد شد")});
        QCOMPARE(form.Model->rowCount(), 5);
        QCOMPARE(form.Model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("مانده سنوات"));
        QCOMPARE(form.fFooter(0), QStringLiteral("5"));
        QCOMPARE(form.fFooter(1), QStringLiteral("5"));
        QCOMPARE(form.fFooter(2), QString());
        QCOMPARE(form.Label_Count->text(), QStringLiteral("تعداد: 5"));
        // The search takes the Persian yeh and kaf for the stored Arabic letters.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("خیابان یک"));
        QApplication::sendEvent(form.MyEdit_Search, &typed);
        QCOMPARE(form.MyEdit_Search->text(), QStringLiteral("خيابان يك"));
        QCOMPARE(form.Proxy->rowCount(), 1);
        QCOMPARE(form.fFooter(0), QStringLiteral("1"));
        form.MyEdit_Search->clear();
        QTest::keyClicks(form.MyEdit_Search, QStringLiteral(" "));
        QTest::keyClick(form.MyEdit_Search, Qt::Key_Backspace);
        QCOMPARE(form.Proxy->rowCount(), 5);
        // The cost centre by the pick list: its key restricts, "لغو فیلتر" takes it back.
        form.pShowPick(form.MyEdit_CostCenter);
        QVERIFY(form.Panel_Pick->isVisibleTo(&form));
        QCOMPARE(form.Grid_Pick->rowCount(), 2);
        form.Grid_Pick->selectRow(1);
        form.pPickConfirm();
        QCOMPARE(form.MyEdit_CostCenter->text(), QStringLiteral("اداری"));
        QCOMPARE(form.MyEdit_CostCenter->property("RecNo").toInt(), 2);
        QVERIFY(form.AclApplyFilterExecute());
        QCOMPARE(form.Model->rowCount(), 1);
        QCOMPARE(form.Model->item(0, 0)->text(), QStringLiteral("104"));
        form.pShowPick(form.MyEdit_CostCenter);
        form.pPickClear();
        QCOMPARE(form.MyEdit_CostCenter->property("RecNo").toInt(), 0);
        QVERIFY(form.MyEdit_CostCenter->text().isEmpty());
        // Delete in the insurance list takes every kind and warns that the list is stale.
        form.ComboBox_Insurance->setCurrentIndex(1);
        QVERIFY(!form.Label_Warning->fOn());
        QTest::keyClick(form.ComboBox_Insurance, Qt::Key_Delete);
        QCOMPARE(form.ComboBox_Insurance->currentIndex(), 0);
        QVERIFY(form.Label_Warning->fOn());
        // The workbook: the first column left out, the tab's caption over the titles.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.xlsx"));
        QVERIFY(form.AclApplyFilterExecute());
        QVERIFY(!form.Label_Warning->fOn());
        // Leaving a date box as it was is no change of the period.
        Q_EMIT form.Period->MyEdit_StartDate->editingFinished();
        QVERIFY(!form.Label_Warning->fOn());
        ScriptedResponder::queueAnswer(path);
        QVERIFY(form.AclExcelExecute());
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("لیست اسناد انتخابی"));
        QCOMPARE(XlsxCheck::fCell(sheet, QStringLiteral("A1")).value(QStringLiteral("v")).toString(),
                 QStringLiteral("اطلاعات پرونده ای"));
        QCOMPARE(XlsxCheck::fMerges(sheet), QStringList{QStringLiteral("A1:B1")});
        QCOMPARE(XlsxCheck::fCell(sheet, QStringLiteral("A2")).value(QStringLiteral("v")).toString(),
                 QStringLiteral("مانده سنوات"));
        QVERIFY(XlsxCheck::fCell(sheet, QStringLiteral("B2"))
                    .value(QStringLiteral("fill"))
                    .toString()
                    .endsWith(QStringLiteral("DDDDDD")));
        QCOMPARE(XlsxCheck::fCell(sheet, QStringLiteral("A3")).value(QStringLiteral("v")).toDouble(), 5.0);
        QCOMPARE(XlsxCheck::fCell(sheet, QStringLiteral("B3")).value(QStringLiteral("v")).toString(),
                 QStringLiteral("خيابان يك"));
        // "انتخاب همه" ticks the active tab's fields only.
        form.PageControl_Areas->setCurrentIndex(7);
        QVERIFY(form.MyEdit_Project->parentWidget()->isEnabled());
        form.CheckBox_All->click();
        QCOMPARE(form.fCheckedFields().size(), form.fAreaList(7)->count());
        form.PageControl_Areas->setCurrentIndex(0);
        QCOMPARE(form.fCheckedFields().size(), 3);
        // A period the server refuses: the report's message and no rows.
        form.Period->MyEdit_StartDate->setText(QStringLiteral("1403/13/01"));
        ScriptedResponder::clear();
        QVERIFY(!form.AclApplyFilterExecute());
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("خطایی در عملیات گزارش گیری رخ داده است!")});
        QCOMPARE(form.Model->rowCount(), 0);
        QVERIFY(!form.AclExcelExecute());
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_ReportPivot)
#include "tst_reportpivot.moc"
