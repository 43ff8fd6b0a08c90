// Daily work reports of 200 product rows, each with one consumption and one activity row, saved through
// dbo.SP_Por_SaveDocument, confirmed, given their production warehouse and turned into their product receipt
// and consumption issue of 200 rows each through the warehouse's own save (dbo.SP_Por_SaveDocInCellar), all
// in one transaction as the window commits them, against plain INSERTs of the same report, rows and
// documents into logged, trigger-free copies of the tables with their indexes, over the same connection, in
// one statement in one round trip inside the program's transaction (TransactionScope), as each of the save's
// calls is sent. The run's further work is its rules and its steps: the report's checks and state rules,
// its confirmation and production warehouse (each an update of the saved report), the two documents through
// the warehouse's save with its checks, numbers, keys and stock, and every table's history. For this release
// the ratio to the plain inserts as sent before (begin, each insert and commit a round trip of its own: ten)
// is printed beside. Aim: 0.3 or better. Works in a company of its own and removes it at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_dailyreport

#include "BenchSupport.h"
#include "data/Unit_Transactions.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
const double Seconds = 5.0;
const QString Name = QStringLiteral("bench_dailyreport");
int Company = 0;
const int Rows = 200;
const QString Year = QStringLiteral("1403/01/01");

void pRun(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    const PgResult r = fExecParams(db, sql, values);
    if (!r.ok()) throw SqlError(r.error());
}

QString fValueOn(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    const PgResult r = fExecParams(db, sql, values);
    if (!r.ok()) throw SqlError(r.error());
    return r.text(0, 0);
}

// The company's standard period, made by pSetUp under a key no period holds.
int vPeriod = 0;

QString fHeader()
{
    return QStringLiteral(
               R"({"FiscalYear":"1403/01/01","ReportDate":"1403/02/10","RNProductionActivity":1,"RNCostCenter":1,)"
               R"("RNPeriod":%1,"RNShiftWork":1,"RNCellarUse":500,"IndexAdvert":1000})")
        .arg(vPeriod);
}

// Product i (1..200) made 2 and confirmed 2, consuming 3 of material 1000 + i for a minute of activity 1.
const QString Products = [] {
    QStringList rows;
    for (int i = 1; i <= Rows; ++i)
        rows << QStringLiteral(
                    R"({"DRecNo":0,"RNObject":%1,"RNScruple":101,"MethodsCode":0,"Value":"2",)"
                    R"("ConfirmedValue":"2","Waster":[{"RNObject":%2,"RNScruple":101,"Value":"3"}],)"
                    R"("Activities":[{"RNProject":1,"TimeProject":"00:01"}]})")
                    .arg(i)
                    .arg(1000 + i);
    return QString(QStringLiteral("[") + rows.join(QLatin1Char(',')) + QStringLiteral("]"));
}();

const QStringList References = {QStringLiteral("report"), QStringLiteral("product"),
                                QStringLiteral("waster"), QStringLiteral("activity"),
                                QStringLiteral("head"),   QStringLiteral("detail")};
const QStringList Tables = {
    QStringLiteral("Tbl_Por_DailyReport"),  QStringLiteral("Tbl_Por_ProductionObject"),
    QStringLiteral("Tbl_Por_WasterObject"), QStringLiteral("Tbl_Por_ProjectObject"),
    QStringLiteral("Tbl_Clr_HeadDocument"), QStringLiteral("Tbl_Clr_DetailDocument")};

void pDropReference()
{
    for (const QString &t : References)
        pExecSQL(QStringLiteral("DROP TABLE IF EXISTS bench_por_%1").arg(t));
}

void pCreateReference()
{
    pDropReference();
    for (int i = 0; i < References.size(); ++i)
        pExecSQL(QStringLiteral("CREATE TABLE bench_por_%1 (LIKE %2 INCLUDING ALL)")
                     .arg(References[i], Tables[i]));
}

void pClean()
{
    pDropReference();
    pClearWarehouseDocuments(Company);
    pExecSQL(QStringLiteral("DELETE FROM Clr.Tbl_Stock WHERE Company = ?"), {Company});
    // Reports go with their rows once their documents have gone, confirmed ones taken back as the
    // installation's own clearing.
    QSqlDatabase db = QSqlDatabase::database(Connection::Main);
    db.transaction();
    pExecSQL(QStringLiteral("SELECT Main.SP_SwitchRule('Por.ReportStatus', true)"));
    pExecSQL(QStringLiteral("UPDATE Tbl_Por_DailyReport SET Status = 1 WHERE Company = ?"), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Por_DailyReport WHERE Company = ?"), {Company});
    db.commit();
    for (const char *table :
         {"Tbl_Por_DailyReport", "Tbl_Por_StationProducts", "Tbl_Por_ProductionLineStation",
          "Tbl_Por_ProductionActivity", "Tbl_Main_DefineShiftWork", "Tbl_Acc_DefineProject",
          "Tbl_Acc_DefineCostCenter", "Tbl_Clr_DefineObject", "Tbl_Clr_PhysicalPlace", "Tbl_Clr_CellarKind",
          "Tbl_Clr_DefineCellar", "Tbl_Clr_DefineCellarKind", "Tbl_Clr_SetupDocuments",
          "Main.Tbl_SystemManager", "Tbl_Clr_StandardPeriod", "Tbl_Main_DefineFiscalYear"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pRemoveBenchCompany(Company);
}

void pSetUp()
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
             {Company, Name});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                       "EndFiscalYear) VALUES (?, ?, '1403', ?, '1403/12/30')"),
        {fFreeFiscalYearKey(), Company, Year});
    vPeriod =
        fSqlValue(QStringLiteral("SELECT coalesce(max(RecNo), 0) + 1 FROM Tbl_Clr_StandardPeriod")).toInt();
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, "
                       "EndDate) VALUES (?, ?, ?, 'سال', '1403/01/01', '1403/12/30')"),
        {Company, vPeriod, Year});
    pExecSQL(
        QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, ClrLenKind) VALUES (?, 1) ON CONFLICT "
                       "(Company) DO UPDATE SET ClrLenKind = 1"),
        {Company});
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) "
            "SELECT ?::integer, g, CASE WHEN g > 1000 THEN '2' ELSE '4' END || g, 'کالای ' || g, 101 FROM "
            "generate_series(1, ?::integer) g UNION ALL SELECT ?::integer, 1000 + g, '2' || (1000 + g), "
            "'ماده ' || g, "
            "101 FROM generate_series(1, ?::integer) g"),
        {Company, Rows, Company, Rows});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Clr_DefineCellarKind (Company, RecNo, CodeKind, NameKind) VALUES "
                       "(?, 2, '2', 'مواد'), (?, 4, '4', 'محصول')"),
        {Company, Company});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar) VALUES "
                       "(?, 500, 'M500', 'انبار مواد'), (?, 502, 'M502', 'انبار محصول')"),
        {Company, Company});
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_CellarKind (Company, RecNo, RefCellar, RefKind) VALUES "
                            "(?, 1, 500, 2), (?, 2, 502, 4)"),
             {Company, Company});
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '1,2,3,4,5,6,7,8' WHERE Company = ? "
                       "AND IndexKind IN (1001, 1005, 1121)"),
        {Company});
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
                 "IndexTypeCostCenter) VALUES (?, 1, 'B1', 'ایستگاه', 0)"),
             {Company});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES "
                       "(?, 1, 'B1', 'فعالیت')"),
        {Company});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineShiftWork (Company, RecNo, ShiftName, StartTime, "
                       "StartTimeMin, EndTime, EndTimeMin, RENGSHIFT) VALUES (?, 1, 'شب', 22, 0, 6, 0, 480)"),
        {Company});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Por_ProductionActivity (RecNo, Company, CodeActivity, NameActivity, "
                       "KindOfService) VALUES (1, ?, '1', 'تولید', 1)"),
        {Company});
    const QString station = fSqlValue(
        QStringLiteral(
            "INSERT INTO Tbl_Por_ProductionLineStation (Company, ParentKind, RefDRecNo, RNCostCenter) "
            "VALUES (?, 2, 1, 1) RETURNING RowID"),
        {Company});
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Por_StationProducts (Company, RefDRecNo, ProductType, RNProduct, "
                 "MethodsCode) SELECT ?::integer, ?::integer, 1, g, 0 FROM generate_series(1, ?::integer) g"),
             {Company, station, Rows});
    // Materials enough for every run.
    const QString opening =
        QStringLiteral(
            "SELECT dbo.SP_Clr_SaveDocument(jsonb_build_object('Company', %1, 'IndexDocument', 1001, "
            "'FiscalYear', "
            "'1403/01/01', 'DocumentDate', '1403/01/01', 'RNCellar', 500), (SELECT "
            "jsonb_agg(jsonb_build_object("
            "'RNObject', 1000 + g, 'RNScruple', 101, 'Value', '100000000', 'RNPhysical', "
            "Clr.Fun_DefaultPlace(%1, 500, 1000 + g))) FROM generate_series(1, %2) g))")
            .arg(Company)
            .arg(Rows);
    fBenchExact(opening);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    try {
        Company = fBenchCompany(Name);
        pClean();
        pSetUp();
        pCreateReference();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
    std::printf("synchronous_commit %s, fsync %s, jit %s\n",
                qPrintable(fSqlValue(QStringLiteral("SHOW synchronous_commit"))),
                qPrintable(fSqlValue(QStringLiteral("SHOW fsync"))),
                qPrintable(fSqlValue(QStringLiteral("SHOW jit"))));

    int plainKey = 0;
    // The same report, rows and documents as plain inserts.
    const auto inserts = [&plainKey] {
        const int key = ++plainKey;
        QList<PgStatement> inserts;
        inserts.append(
            {QStringLiteral(
                 "INSERT INTO bench_por_report (Company, RecNo, ReportNo, FiscalYear, ReportDate, "
                 "RNProductionActivity, RNCostCenter, RNShiftWork, ReportingBasis, RNCellarUse, "
                 "RNCellarpro, Status) VALUES (?, ?, ?::text, ?, '1403/02/10', 1, 1, 1, 2, 500, 502, 2)"),
             {Company, key, key, Year}});
        inserts.append(
            {QStringLiteral(
                 "INSERT INTO bench_por_product (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, "
                 "MethodsCode, Value, ConfirmedValue) SELECT ?::integer, ?::integer * 1000 + x.n, "
                 "?::integer, x.n, (x.v ->> "
                 "'RNObject')::integer, 101, 0, (x.v ->> 'Value')::numeric, (x.v ->> "
                 "'ConfirmedValue')::numeric FROM jsonb_array_elements(?::jsonb) WITH ORDINALITY x(v, n)"),
             {Company, key, key, Products}});
        inserts.append(
            {QStringLiteral(
                 "INSERT INTO bench_por_waster (Company, RowID, RefDRecNo, Row, RNObject, RNScruple, Value) "
                 "SELECT ?::integer, ?::integer * 1000 + x.n, ?::integer * 1000 + x.n, 1, (x.v -> 'Waster' "
                 "-> 0 ->> "
                 "'RNObject')::integer, 101, (x.v -> 'Waster' -> 0 ->> 'Value')::numeric FROM "
                 "jsonb_array_elements(?::jsonb) WITH ORDINALITY x(v, n)"),
             {Company, key, key, Products}});
        inserts.append(
            {QStringLiteral(
                 "INSERT INTO bench_por_activity (Company, RowID, RefDRecNo, Row, RNProject, TimeProject) "
                 "SELECT ?::integer, ?::integer * 1000 + x.n, ?::integer * 1000 + x.n, 1, 1, (x.v -> "
                 "'Activities' -> 0 ->> "
                 "'TimeProject')::time FROM jsonb_array_elements(?::jsonb) WITH ORDINALITY x(v, n)"),
             {Company, key, key, Products}});
        for (const int kind : {1005, 1121})
            inserts.append(
                {QStringLiteral(
                     "INSERT INTO bench_por_head (RecNo, Company, DocumentNo, FiscalYear, DocumentDate, "
                     "DayNo, IndexDocument, RNCellar, RNCostCenter, RNProject, IndexState, IssuantID, "
                     "IndexBase) VALUES (?::integer * 2 + ?::integer, ?, ?, ?, '1403/02/10', 1, ?, ?, 1, 1, "
                     "1, 0, 4002)"),
                 {key, kind == 1005 ? 0 : 1, Company, key, Year, kind, kind == 1005 ? 502 : 500}});
        inserts.append(
            {QStringLiteral(
                 "INSERT INTO bench_por_detail (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
                 "PriValue, DIndexState, DDocumentDate, DFiscalYear, DIndexDocument, DRNCellar, IndexAdvert, "
                 "RecNoAdvert, AdvertNo, RNDCostCenter, RNDProject) SELECT ?::integer, (?::integer * 2 + "
                 "k.i) * 1000 + x.n, "
                 "?::integer * 2 + k.i, x.n, CASE k.i WHEN 0 THEN (x.v ->> 'RNObject')::integer ELSE (x.v -> "
                 "'Waster' -> 0 ->> 'RNObject')::integer END, 101, 2 + k.i, 2 + k.i, 1, '1403/02/10', "
                 "?::varchar, "
                 "CASE k.i WHEN 0 THEN 1005 ELSE 1121 END, CASE k.i WHEN 0 THEN 502 ELSE 500 END, "
                 "CASE k.i WHEN 0 THEN 4002 ELSE 1005 END, ?::integer * 1000 + x.n, ?::bigint, 1, 1 FROM "
                 "jsonb_array_elements(?::jsonb) WITH ORDINALITY x(v, n) CROSS JOIN (VALUES (0), (1)) k(i)"),
             {Company, key, key, Year, key, key, Products}});
        return inserts;
    };
    // In one round trip inside the program's transaction, as each of the save's calls.
    const BenchWork plain = [&](const QSqlDatabase &db, int) {
        pBenchInScope(db, inserts());
        return 1;
    };
    // Before: each insert, the begin and the commit a round trip of their own.
    const BenchWork plainBefore = [&](const QSqlDatabase &db, int) {
        pBenchInsertsApart(db, inserts());
        return 1;
    };
    // Saved, confirmed and issued as the window does it, committed together.
    const BenchWork saved = [](const QSqlDatabase &db, int) {
        TransactionScope transaction(db);
        const QString recNo =
            fValueOn(db, QStringLiteral("SELECT dbo.SP_Por_SaveDocument(?, 0, ?::jsonb, ?::jsonb, '[]')"),
                     {Company, fHeader(), Products});
        pRun(db, QStringLiteral("SELECT dbo.SP_Por_ReportStep(?, ?, 'Confirm')"), {Company, recNo});
        pRun(db, QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(?, ?, 502)"), {Company, recNo});
        pRun(db, QStringLiteral("SELECT dbo.SP_Por_SaveDocInCellar(?, ?)"), {Company, recNo});
        transaction.commit();
        return 1;
    };
    // Where one report's time goes, step by step (warm, in one transaction).
    try {
        const QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        for (int warm = 0; warm < 2; ++warm) {
            TransactionScope transaction(db);
            QString recNo;
            const double save = fSecondsOf([&] {
                recNo = fValueOn(
                    db, QStringLiteral("SELECT dbo.SP_Por_SaveDocument(?, 0, ?::jsonb, ?::jsonb, '[]')"),
                    {Company, fHeader(), Products});
            });
            const double confirm = fSecondsOf([&] {
                pRun(db, QStringLiteral("SELECT dbo.SP_Por_ReportStep(?, ?, 'Confirm')"), {Company, recNo});
                pRun(db, QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(?, ?, 502)"),
                     {Company, recNo});
            });
            const double issue = fSecondsOf([&] {
                pRun(db, QStringLiteral("SELECT dbo.SP_Por_SaveDocInCellar(?, ?)"), {Company, recNo});
            });
            transaction.commit();
            if (warm == 1)
                std::printf("one report: save %.0f ms, confirm %.0f ms, documents %.0f ms\n", save * 1000,
                            confirm * 1000, issue * 1000);
        }
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
    int status = 0;
    const double base = fUnitsPerSecond(1, Seconds, plain);
    const double through = fUnitsPerSecond(1, Seconds, saved);
    const double before = fUnitsPerSecond(1, Seconds, plainBefore);
    if (base <= 0 || through <= 0 || before <= 0) {
        std::fprintf(stderr, "a run failed\n");
        status = 1;
    } else {
        const QString rows = fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE "
                                                      "Company = ? AND IndexAdvert IN (4002, 1005)"),
                                       {Company});
        std::printf(
            "reports of %d product rows with their receipt and issue (%s warehouse rows written): plain "
            "INSERT %.2f reports/s (= 1); saved, confirmed and issued %.2f reports/s (%.2f; aim 0.3)\n",
            Rows, qPrintable(rows), base, through, through / base);
        std::printf(
            "old reference (plain INSERT, ten round trips): %.2f reports/s; saved, confirmed and issued "
            "%.2f of it\n",
            before, through / before);
    }
    try {
        pClean();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        status = 1;
    }
    return status;
}
