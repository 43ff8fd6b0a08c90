// Payroll posting of a month: 5,000 persons' payslips of 1403/01 (a salary benefit and an insurance
// deduction each, decrees on one cost centre, no time sheets: the salary goes to the unabsorbed activity)
// posted as the issue window does it (dbo.SP_Fee_PreparePosting twice as the documents window opens, then
// dbo.SP_Fee_BuildPosting, then dbo.SP_Fee_SendPosting in a transaction: one voucher of code 106, a pay line
// per person on the account that asks for the person),
// against the set-based writing of the same voucher (its head and lines inserted into the ledger itself,
// under its triggers and foreign key: they stand for the ledger's save the send goes through) and the
// payslips marked with it by one update of a logged copy of the payslips' table with its indexes and no
// triggers (the send's write-back), each the best of three runs. The run's further work is its rules: the
// build's staging and checks, the send's locks and its check that the build still holds, the ledger save's
// checks, numbers and source documents, and the payslips' triggers and history on the mark. Prints both
// times and the ratio (aim 2 or less), and, for this release, the ratio to the reference before, which
// marked the payslips themselves under their triggers, and the session's first two postings (a session's
// first build makes the build's work tables and plans their statements). Another size:
// bench_payrollposting PERSONS; with MONTHS (bench_payrollposting PERSONS MONTHS, 1 to 12) the company holds
// that many months of payslips of 1403 and the last is posted, so that the run reads the posted month's rows
// only. Works in a company of its own and removes it at the end. Needs a Tarvanel database and its
// installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_payrollposting

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("محک صدور سند حقوق");
int Company = 0;

// The reference's logged copy of the payslips the send marks.
const BenchCopies Copies = {{"bench_fee_slips", "Tbl_Fee_MonthFee"}};

// Everything of the bench company: its payslips first (a posted month keeps its voucher), then the vouchers
// through the ledger's own deletion, then the base rows.
void pClean()
{
    pDropBenchCopies(Copies);
    for (const char *table : {"Tbl_Fee_TempAccountingSimultaneous", "Tbl_Fee_TempAccounting",
                              "Tbl_Fee_MonthFeeItems", "Tbl_Fee_MonthFee", "Tbl_Fee_PostedDocuments"})
        pBenchRun(QStringLiteral("DELETE FROM %1 WHERE Company = %2").arg(QLatin1String(table)).arg(Company));
    pBenchRun(
        QStringLiteral(
            "SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting h, "
            "LATERAL Acc.SP_DeleteDocumentAccounting(h.Company, 0, h.AdvertNo, h.FiscalYear, h.BuildID) r "
            "WHERE h.Company = %1")
            .arg(Company));
    for (const char *table :
         {"Acc.Tbl_PostedDocuments", "Tbl_Fee_OperatorMoein", "Tbl_Fee_FiatMaster", "Tbl_Fee_BehoofDetail",
          "Tbl_Fee_BehoofMaster", "Tbl_Fee_DefinePersonel", "Tbl_Fee_DefineInsurance",
          "Tbl_Fee_DefineEmployeeType", "Tbl_Fee_SettingFee", "Tbl_Acc_DefinePersona",
          "Tbl_Acc_DefineProject", "Tbl_Acc_DefineCostCenter", "Tbl_Acc_DefineMoein", "Tbl_Acc_DefineTotal",
          "Tbl_Acc_DefineGroup", "Main.Tbl_SystemManager", "Tbl_Main_FiscalYearNumber",
          "Tbl_Main_DocumentNumber", "Tbl_Main_DefineFiscalYear"})
        pBenchRun(QStringLiteral("DELETE FROM %1 WHERE Company = %2").arg(QLatin1String(table)).arg(Company));
}

// The posting tests' rows in the bench company, with PERSONS persons and their payslips of MONTHS months.
void pCreateMonths(int persons, int months)
{
    const QString c = QString::number(Company);
    pMakeBenchYear1403(Company);
    pBenchRun(
        QStringLiteral(
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber,"
            " EndNumber) VALUES (%1, 1, '1403/01/01', 1, 1, 999999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (%1, 1, 400);"
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES (%1, "
            "1, "
            "2, 4);"
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) VALUES"
            " (%1, 2, '2', 'بدهی', 0), (%1, 8, '8', 'هزینه', 1);"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) VALUES"
            " (%1, 21, 2, '21', 'پرداختنی'), (%1, 81, 8, '81', 'هزینه های پرسنلی');"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal, "
            "Active) "
            "VALUES (%1, 10, 81, '8101', 'هزینه حقوق', '{4}{5}', 1), (%1, 11, 21, '2101', 'بیمه پرداختنی', "
            "'', 1), (%1, 12, 21, '2102', 'حقوق پرداختنی', '{2}', 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES"
            " (%1, 20, '101', 'تولید');"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES"
            " (%1, 33, 'Z', 'جذب نشده');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
            " SELECT %1, p, (100000 + p)::text, 'نام', 'خانواده ' || p FROM generate_series(1, %2) p;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (%1, 1, "
            "'رسمی');"
            "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (%1, 1, "
            "'تامین');"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal) SELECT %1, p::text, p "
            "FROM generate_series(1, %2) p;"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex)"
            " VALUES (%1, 101, 'حقوق پایه', 'P101', 0), (%1, 201, 'بیمه سهم کارمند', 'P201', 1);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, "
            "SelectAccount) VALUES (%1, 101, 1, 1, 1), (%1, 201, 1, 1, 1);"
            "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate, EmployeeCode, RNCostCenter, CodeInsurance) SELECT %1, 1, p::text, '1402/12/01', "
            "'1403/01/01', '1403/12/30', 1, 20, 1 FROM generate_series(1, %2) p;"
            "INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance, CodeOperator, "
            "LatinOperator, IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein) VALUES (%1, 1, 1, 101, "
            "'P101', 0, 1, '8101', 10), (%1, 1, 1, 201, 'P201', 0, 1, '2101', 11), (%1, 1, 1, 1, 'Pay', 0, "
            "1, '2102', 12);"
            "INSERT INTO Tbl_Fee_SettingFee (Company, Year, RNProject) VALUES (%1, 1403, 33);"
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear, "
            "FiatCode, EmployeeCode, CodeInsurance, ISFee, SumAdd, SumUnder, Pay, AdvertNo) SELECT %1, "
            "p::text, 1403, m, 0, '1403/01/01', 1, 1, 1, 1, 1000000 + p, 100000, 900000 + p, 0 FROM "
            "generate_series(1, %2) p, generate_series(1, %3) m;"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount) SELECT %1, p::text, 1403, m, 0, i, CASE WHEN i = 'P101' THEN 1000000 + p ELSE 100000 "
            "END FROM generate_series(1, %2) p, generate_series(1, %3) m, unnest(ARRAY['P101', 'P201']) i")
            .arg(c)
            .arg(persons)
            .arg(months));
    for (const char *table :
         {"Tbl_Fee_MonthFee", "Tbl_Fee_MonthFeeItems", "Tbl_Fee_FiatMaster", "Tbl_Fee_DefinePersonel",
          "Tbl_Acc_DefinePersona", "Tbl_Fee_OperatorMoein", "Tbl_Fee_BehoofDetail", "Tbl_Fee_BehoofMaster",
          "Tbl_Acc_DetailDocumentAccounting", "Tbl_Acc_HeadDocumentAccounting"})
        pBenchRun(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table)));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    const int months = argc > 2 ? std::clamp(QString::fromLocal8Bit(argv[2]).toInt(), 1, 12) : 1;
    if (!fOpenBenchDatabase()) return 1;
    Company = fMadeBenchCompany(Name);
    pClean();
    pCreateMonths(persons, months);
    const QString c = QString::number(Company);
    const QString month = QString::number(months);

    // The best of three postings, as the reference is the best of three inserts: each but the last taken
    // back (not timed), so every run posts the same month.
    double building = 0;
    double run = 1e12;
    // The documents window makes the build's work tables when it opens and plans the build's lines'
    // statement on them once its list is read, before the session's first build.
    for (int i = 0; i < 2; ++i)
        fBenchExact(QStringLiteral("SELECT dbo.SP_Fee_PreparePosting(%1, true)").arg(c));
    double each[3] = {};
    double eachBuilding[3] = {};
    QString advert;
    for (int i = 0; i < 3; ++i) {
        double built = 0;
        const double posting = fSecondsOf([&] {
            built = fSecondsOf([&] {
                fBenchExact(QStringLiteral("SELECT SumDebtor FROM dbo.SP_Fee_BuildPosting(%1, '1403/01/01', "
                                           "'[{\"Kind\": 1, \"Year\": 1403, \"Month\": %2, \"PayDate\": \"\", "
                                           "\"BehoofCode\": 0, \"FiatValue\": \"0\"}]'::jsonb, true)")
                                .arg(c, month));
            });
            pBenchRun(QStringLiteral("BEGIN"));
            advert = fBenchExact(
                QStringLiteral("SELECT AdvertNo FROM dbo.SP_Fee_SendPosting(%1, '1403/01/01', '1403/%2/29', "
                               "'حقوق ماه', 0, 0, 1)")
                    .arg(c, QString::number(months).rightJustified(2, QLatin1Char('0'))));
            pBenchRun(QStringLiteral("COMMIT"));
        });
        each[i] = posting;
        eachBuilding[i] = built;
        if (posting < run) {
            run = posting;
            building = built;
        }
        if (i < 2)
            fBenchExact(QStringLiteral("SELECT Code FROM dbo.SP_Fee_TakeBackPosting(%1, '1403/01/01', %2)")
                            .arg(c)
                            .arg(advert));
    }
    const QString lines = fBenchExact(
        QStringLiteral("SELECT count(*) FROM Tbl_Acc_DetailDocumentAccounting WHERE Company = %1").arg(c));
    const QString posted = fBenchExact(
        QStringLiteral("SELECT count(*) FROM Tbl_Fee_MonthFee WHERE Company = %1 AND AdvertNo > 0").arg(c));

    // The reference: the same voucher written at once into the ledger itself (its head, then its lines, under
    // the ledger's triggers and the lines' foreign key, as the posting interface writes: its rule switched)
    // and the payslips marked with it by one update, in one transaction; the posting taken back first, and
    // each reference voucher deleted again (not timed).
    pBenchRun(
        QStringLiteral(
            "CREATE TEMP TABLE bench_head AS SELECT * FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = "
            "%1 AND AdvertNo = %2;"
            "CREATE TEMP TABLE bench_lines AS SELECT d.* FROM Tbl_Acc_DetailDocumentAccounting d JOIN "
            "bench_head h ON h.RecNo = d.RefRecNo WHERE d.Company = %1")
            .arg(c, advert));
    fBenchExact(
        QStringLiteral("SELECT Code FROM dbo.SP_Fee_TakeBackPosting(%1, '1403/01/01', %2)").arg(c, advert));
    const QString undo =
        QStringLiteral(
            "SELECT count(*) FROM bench_head h, LATERAL Acc.SP_DeleteDocumentAccounting(h.Company, 0, "
            "h.AdvertNo, h.FiscalYear, h.BuildID) r") +
        QStringLiteral(";UPDATE Tbl_Fee_MonthFee SET AdvertNo = 0 WHERE Company = %1 AND AdvertNo = %2")
            .arg(c, advert);
    // The voucher written into the ledger, and the payslips marked in the copy (in the payslips' table
    // itself under its triggers before).
    const auto writes = [&](const char *payslips) {
        return QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('posting', true); "
                              "INSERT INTO Tbl_Acc_HeadDocumentAccounting "
                              "SELECT * FROM bench_head; INSERT INTO "
                              "Tbl_Acc_DetailDocumentAccounting SELECT * FROM "
                              "bench_lines; UPDATE %3 SET AdvertNo = "
                              "%2 WHERE Company = %1 AND Year = 1403 AND Month = %4 "
                              "AND AdvertNo = 0; COMMIT")
            .arg(c, advert, QLatin1String(payslips), month);
    };
    const QString marking =
        QStringLiteral("SELECT count(*) FROM %3 WHERE Company = %1 AND AdvertNo = %2").arg(c, advert);
    pMakeBenchCopies(Copies, Company);
    double baseline = 1e12;
    double old = 1e12;
    QString marked;
    QString markedBefore;
    for (int i = 0; i < 3; ++i) {
        old = std::min(old, fSecondsOf([&] { pBenchRun(writes("Tbl_Fee_MonthFee")); }));
        markedBefore = fBenchExact(marking.arg(QLatin1String("Tbl_Fee_MonthFee")));
        pBenchRun(undo);
        baseline = std::min(baseline, fSecondsOf([&] { pBenchRun(writes("bench_fee_slips")); }));
        marked = fBenchExact(marking.arg(QLatin1String("bench_fee_slips")));
        pBenchRun(undo);
        pBenchRun(QStringLiteral("UPDATE bench_fee_slips SET AdvertNo = 0 WHERE Company = %1").arg(c));
    }
    pBenchRun(QStringLiteral("DROP TABLE bench_lines; DROP TABLE bench_head"));
    std::printf("%d persons (%d months held, the last posted), %s voucher lines: set-based writing %.3f s (= 1); posting run %.3f s (%.2f; "
                "building the lines %.3f s); payslips posted: %s, marked by the reference: %s (aim 2 or "
                "less)\n",
                persons, months, qPrintable(lines), baseline, run, run / baseline, building, qPrintable(posted),
                qPrintable(marked));
    std::printf("old reference: the same voucher, the payslips themselves marked under their triggers "
                "(%s marked) %.3f s; the run %.2f of it\n",
                qPrintable(markedBefore), old, run / old);
    std::printf("the session's first posting %.3f s (%.2f; building the lines %.3f s), its second %.3f s (%.2f; "
                "building %.3f s)\n",
                each[0], each[0] / baseline, eachBuilding[0], each[1], each[1] / baseline, eachBuilding[1]);
    pClean();
    pRemoveBenchCompany(Company);
    return posted == QString::number(persons) && marked == posted && markedBefore == posted ? 0 : 1;
}
