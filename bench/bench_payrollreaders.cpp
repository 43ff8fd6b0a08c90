// The payroll readers of a month on a company the statistics have not seen: the detailed payroll report, the
// tax files' rows, the tax summary, the twelve-month list, the insurance list's build (rolled back), the
// other insurers' item values, the payslip print and the fund report, each read on a company analysed with
// twelve months of 5,000 persons' payslips held (month 12) and on a company whose one month of the same
// rows came in after the tables were analysed (a new company's first month: every read of it reckoned a
// row or two), each the best of three. The reference of each reader is its own run on the analysed
// company, which reads the same month's rows and more besides (twelve months held against one); prints
// both times and their ratio (aim 2 or less: no reader's plan on a new company much worse than on a known
// one). The rows: 5 items a payslip and a loan and a fund's two shares for every tenth person, the tax and
// insurance forms' records, one tax office and two insurance-file items. Another size: bench_payrollreaders
// PERSONS. Works in two companies of its own and removes them at the end. Needs a Tarvanel database and its
// installation role, and no analysis of the tables while it runs (autovacuum does not reach a tenth of them):
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_payrollreaders

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace {
const QString Known = QStringLiteral("محک گزارش های حقوق");
const QString Fresh = QStringLiteral("محک گزارش های حقوق، شرکت تازه");

void pClean(int company)
{
    for (const char *table : {"Tbl_Fee_InsuranceReports",   "Tbl_Fee_InsuranceReportHeads",
                              "Tbl_Fee_MonthFeeItems",      "Tbl_Fee_MonthFee",
                              "Tbl_Fee_ItemsInsurance",     "Tbl_Fee_InsuranceTable",
                              "Main.Tbl_FormsObjectData",   "Main.Tbl_Codings",
                              "Tbl_Fee_DefineArmTax",       "Tbl_Fee_HeaderTax",
                              "Tbl_Fee_FiatMaster",         "Tbl_Fee_DefineLoan",
                              "Tbl_Fee_BehoofDetail",       "Tbl_Fee_BehoofMaster",
                              "Tbl_Fee_DefinePersonel",     "Tbl_Fee_DefineInsurance",
                              "Tbl_Fee_DefineEmployeeType", "Tbl_Acc_DefinePersona",
                              "Tbl_Acc_DefineCostCenter",   "Main.Tbl_SystemManager",
                              "Tbl_Main_DefineFiscalYear"})
        pBenchRun(QStringLiteral("DELETE FROM %1 WHERE Company = %2").arg(QLatin1String(table)).arg(company));
}

// PERSONS persons of company C with payslips of MONTHS months of 1403, as a month's calculation leaves them.
void pCreate(int company, int persons, int months)
{
    const QString c = QString::number(company);
    // Codings are keyed across companies.
    const QString coding = QString::number(900000000 + company * 10);
    pMakeBenchYear1403(company);
    pBenchRun(
        QStringLiteral(
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein, "
            "FeeInsuranceForm)"
            " VALUES (%1, 1, 2, 4, 11);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES"
            " (%1, 20, '101', 'تولید');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
            " SELECT %1, p, (100000 + p)::text, 'نام', 'خانواده ' || p FROM generate_series(1, %2) p;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName, Tax) VALUES"
            " (%1, 1, 'رسمی', 1), (%1, 2, 'قراردادی', 1);"
            "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance, DisketListItems) "
            "VALUES"
            " (%1, 1, 'تامین', 1);"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, Iranian, NationalCode)"
            " SELECT %1, p::text, p, 1, lpad(p::text, 10, '0') FROM generate_series(1, %2) p;"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, "
            "AgentTypeIndex) VALUES"
            " (%1, 100, 'کارکرد', 'P100', 2), (%1, 101, 'حقوق پایه', 'P101', 0), (%1, 119, 'مالیات', 'P119', "
            "1),"
            " (%1, 201, 'بیمه سهم کارمند', 'P201', 1);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, "
            "SelectAccount, Sumable,"
            " Subable) SELECT %1, b, e, 1, 1, (b = 101)::int, (b IN (119, 201))::int"
            " FROM unnest(ARRAY[100, 101, 119, 201]) b, generate_series(1, 2) e;"
            "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan) VALUES (%1, 3, 'وام "
            "مسکن', 'L3');"
            "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate,"
            " EmployeeCode, RNCostCenter, CodeInsurance) SELECT %1, 1, p::text, '1402/12/01', '1403/01/01',"
            " '1403/12/30', 1 + p % 2, 20, 1 FROM generate_series(1, %2) p;"
            "INSERT INTO Tbl_Fee_HeaderTax (Company, CodeTax, Year, EmployeeCode) VALUES (%1, 1, 1403, 1),"
            " (%1, 2, 1403, 2);"
            "INSERT INTO Tbl_Fee_InsuranceTable (Company, CodeInsurance, Year) VALUES (%1, 1, 1403);"
            "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (%4 + 1, %1, 1, 1, "
            "'گروه ۱'),"
            " (%4 + 2, %1, 1, 2, 'سهم');"
            "INSERT INTO Tbl_Fee_ItemsInsurance (Company, CodeInsurance, ItemType, CodeItem, Priority, "
            "FormulList)"
            " VALUES (%1, 1, 0, %4 + 1, 1, E'@P101\\n+\\n@P201'), (%1, 1, 0, %4 + 2, 2, E'@P101\\n*\\n0.07');"
            // The tax form's record (in force from, office, tax group) and the insurance form's (its kind).
            "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data)"
            " SELECT %1, CASE WHEN b = 171 THEN 11 ELSE 1 END, b, p::text, CASE WHEN b = 171 THEN %2 + p "
            "ELSE p END,"
            " CASE b WHEN 86 THEN '1403/01/01' WHEN 70 THEN (%4 + 1)::text ELSE '1' END"
            " FROM generate_series(1, %2) p, unnest(ARRAY[86, 285, 70, 171]) b;"
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear, "
            "FiatCode,"
            " EmployeeCode, CodeInsurance, ISFee, SumAdd, SumUnder, Pay, SumIncome, AdvertNo, PayDate)"
            " SELECT %1, p::text, 1403, m, 0, '1403/01/01', 1, 1 + p % 2, 1, 1, 1000000 + p, 100000, 900000 "
            "+ p,"
            " 1000000 + p, 0, '1403/' || lpad(m::text, 2, '0') || '/28'"
            " FROM generate_series(1, %2) p, generate_series(1, %3) m;"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount)"
            " SELECT %1, p::text, 1403, m, 0, i, CASE i WHEN 'P101' THEN 1000000 + p WHEN 'P100' THEN 30"
            " WHEN 'P119' THEN 5000 WHEN 'P256' THEN 20000 ELSE 100000 END"
            " FROM generate_series(1, %2) p, generate_series(1, %3) m,"
            " unnest(ARRAY['P100', 'P101', 'P119', 'P201', 'P256']) i;"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount)"
            " SELECT %1, p::text, 1403, m, 0, i, 7000 FROM generate_series(10, %2, 10) p,"
            " generate_series(1, %3) m, unnest(ARRAY['L3', 'DM1', 'DE1']) i")
            .arg(c)
            .arg(persons)
            .arg(months)
            .arg(coding));
    // The office's city is not the point here: its row goes in past the office's rules.
    const char *const office[] = {"Tbl_Fee_DefineArmTax"};
    pBenchTriggers(office, false);
    pBenchRun(
        QStringLiteral("INSERT INTO Tbl_Fee_DefineArmTax (Company, CodeArm, NoArm, NameArm, CityCode, FileNO)"
                       " VALUES (%1, 1, '1', 'اداره ۱', 1, '000000000001')")
            .arg(c));
    pBenchTriggers(office, true);
}

struct Reader
{
    const char *name;
    QString sql; // :company and :month stand for the company and the month
};

double fBest(const QString &sql, QString &rows)
{
    double best = 1e12;
    for (int i = 0; i < 3; ++i) {
        pBenchRun(QStringLiteral("BEGIN"));
        best = std::min(best, fSecondsOf([&] { rows = fBenchExact(sql); }));
        pBenchRun(QStringLiteral("ROLLBACK"));
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int persons = fBenchSize(argc, argv, 5000);
    if (!fOpenBenchDatabase()) return 1;
    const int known = fMadeBenchCompany(Known);
    const int fresh = fMadeBenchCompany(Fresh);
    pClean(known);
    pClean(fresh);
    pCreate(known, persons, 12);
    for (const char *table :
         {"Tbl_Fee_MonthFee", "Tbl_Fee_MonthFeeItems", "Tbl_Fee_FiatMaster", "Tbl_Fee_DefinePersonel",
          "Tbl_Acc_DefinePersona", "Main.Tbl_FormsObjectData", "Tbl_Fee_BehoofDetail"})
        pBenchRun(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table)));
    pCreate(fresh, persons, 1);

    // Each read in a transaction rolled back, so the insurance list is built anew each time.
    const Reader readers[] = {
        {"detailed payroll report",
         QStringLiteral("SELECT count(*) FROM dbo.Fun_Fee_ShortReportFee(:company, NULL, NULL, "
                        "1403, :month, :month, false, false, NULL, '{P100}', '{P101}', "
                        "'{P119,P201}')")},
        {"tax files' rows",
         QStringLiteral("SELECT count(*) FROM dbo.Fun_Fee_TaxFileRows(:company, 1403, :month, 1)")},
        {"tax summary",
         QStringLiteral("SELECT count(*) FROM dbo.Fun_Fee_TaxSummaryFigures(:company, 1403, :month)")},
        {"twelve-month list",
         QStringLiteral(
             "SELECT count(*) FROM dbo.Fun_Fee_TwelveMonthList(:company, 1403, 1::smallint, '{P101,P119}')")},
        {"insurance list",
         QStringLiteral(
             "SELECT count(*) FROM dbo.SP_Fee_InsuranceReports(:company, 1403, :month, false, 1, 0, '')")},
        {"other insurers' items",
         QStringLiteral(
             "SELECT count(*) FROM dbo.Fun_Fee_InsuranceItemValues(:company, 1, 0, 1403, :month)")},
        {"payslip print",
         QStringLiteral("SELECT count(*) FROM dbo.Fun_Fee_PrintPayslipRows(:company, 1403, :month, 1, NULL, "
                        "ARRAY(SELECT PersonelCode FROM Tbl_Fee_DefinePersonel WHERE Company = :company))")},
        {"fund report",
         QStringLiteral("SELECT count(*) FROM dbo.Fun_Fee_DepositoryReport(:company, 1, 1403, :month)")},
    };
    std::printf(
        "%d persons: each reader on the analysed company (month 12 of 12 held) = 1, on the new one (its "
        "only month) (aim 2 or less)\n",
        persons);
    for (const Reader &reader : readers) {
        QString knownRows;
        QString freshRows;
        const auto sql = [&](int company, int month) {
            return QString(reader.sql)
                .replace(QLatin1String(":company"), QString::number(company))
                .replace(QLatin1String(":month"), QString::number(month));
        };
        const double analysed = fBest(sql(known, 12), knownRows);
        const double first = fBest(sql(fresh, 1), freshRows);
        std::printf("  %-24s analysed %.3f s (%s rows), new company %.3f s (%s rows): %.2f\n", reader.name,
                    analysed, qPrintable(knownRows), first, qPrintable(freshRows), first / analysed);
    }
    pClean(known);
    pClean(fresh);
    pRemoveBenchCompany(known);
    pRemoveBenchCompany(fresh);
    return 0;
}
