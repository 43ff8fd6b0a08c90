// The shop document window over a large catalogue: 100,000 goods with a barcode each and 50,000 confirmed
// shop declaration rows. Figures (best of five runs, milliseconds on the server's socket):
// - the window's opening: every statement it runs when shown (settings, the user's defaults, the header's
//   lists, the document's header and rows, the first page of the item list); aim: under 1 s together;
// - one scan: the barcode's item and units (the trade rows' look-up) and its declared price
//   (Sal.Fun_Store_SalePrice), measured inside the server over a loop of scans of different barcodes; aim:
//   under 20 ms a scan;
// - a search of the item list by a piece of a name (one page of the list);
// - what the window does with the rows per scan, on each of a document's 50 rows (five documents): the
//   scanned row written into the row buffer, where its factors are valued, and read back through the
//   window's own rows statement into its data set; against the whole document written and read back after
//   every scan, as the window did before. The median and 99th percentile of rows 1-10 and 41-50. Aim:
//   under 20 ms at the 99th percentile, on row 50 as on row 1.
// Works in a company of its own, made on the first run and kept for the next ones (deleting a hundred
// thousand barcodes, each checked for its uses, takes longer than the benchmark); "clean" as its argument
// removes it and ends. Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_storescan

#include "BenchSupport.h"
#include "data/DataSet.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeRowsData.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("bench_storescan");
const int Items = 100000;
const int Declared = 50000;
int Company = 0;

void pClean()
{
    // The declarations go as only the system's own clearing may take confirmed ones: in one transaction with
    // its rule switched off.
    const PgResult cleared =
        fExecText(QSqlDatabase::database(Connection::Main),
                  QStringLiteral("SELECT Main.SP_SwitchRule('Sal.DeleteConfirmed', true);"
                                 "DELETE FROM Sal.Tbl_DetailSalePrice WHERE Company = %1;"
                                 "DELETE FROM Sal.Tbl_HeadSalePrice WHERE Company = %1;")
                      .arg(Company));
    if (!cleared.ok()) throw SqlError(cleared.error());
    for (const char *table : {"Tbl_Clr_ObjectBarCode", "Tbl_Clr_DefineObject", "Tbl_Clr_DefineScruple",
                              "Sal.Tbl_Store_Setting", "Tbl_Main_DefineFiscalYear"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company});
}

void pSetUp()
{
    Company = fBenchCompany(Name);
    if (fSqlValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailSalePrice WHERE Company = ?"), {Company})
                .toInt() == Declared &&
        fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_ObjectBarCode WHERE Company = ?"), {Company})
                .toInt() == Items)
        return;
    pClean();
    const QString c = QString::number(Company);
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
             {Company, Name});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear,"
                       " EndFiscalYear) VALUES (?, ?, '1403', '1403/01/01', '1403/12/30')"),
        {fFreeFiscalYearKey(), Company});
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, %1, 'عدد') ON "
                 "CONFLICT DO NOTHING;"
                 "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
                 "StylePrice, Active)"
                 " SELECT g, %1, (100000 + g)::text, 'کالای ' || g, 101, 1, 1 FROM generate_series(1, %2) g;"
                 "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
                 " SELECT g, %1, g, 101, (6260000000000 + g)::text, 1 FROM generate_series(1, %2) g;"
                 "INSERT INTO Sal.Tbl_Store_Setting (Company) VALUES (%1);")
                 .arg(c)
                 .arg(Items));
    // Fifty declarations of a thousand rows each, confirmed.
    for (int d = 0; d < Declared / 1000; ++d) {
        pExecSQL(QStringLiteral(
                     "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate,"
                     " RefValuta, RefIssuant, IndexStatus, IsStore) VALUES (%1, %2, '1403/01/01', %2,"
                     " '1403/01/01', 1, 1, 1, true)")
                     .arg(c)
                     .arg(d + 1));
        pExecSQL(QStringLiteral(
                     "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService,"
                     " RefObject, RefScruple, LowQty, HighQty, Rate, IndexTypePrice)"
                     " SELECT %1, %2 * 1000 + g, %2, g, 1, (%3 * 1000 + g) * 2, 101, 0, 9, 1000 + g, 1"
                     " FROM generate_series(1, 1000) g")
                     .arg(c)
                     .arg(d + 1)
                     .arg(d));
        pExecSQL(QStringLiteral(
                     "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = %1 AND RecNo = %2")
                     .arg(c)
                     .arg(d + 1));
    }
    pExecSQL(QStringLiteral(
        "ANALYZE Tbl_Clr_DefineObject; ANALYZE Tbl_Clr_ObjectBarCode; ANALYZE Sal.Tbl_DetailSalePrice"));
}

double fRun(const char *what, const QString &sql, const QVariantList &values)
{
    try {
        const double ms = fBestRunMs(sql, values);
        std::printf("  %-44s %8.2f ms\n", what, ms);
        return ms;
    } catch (const SqlError &error) {
        std::printf("  %-44s failed: %s\n", what, qPrintable(error.text));
        return 0;
    }
}
// A scan's line of row n (item 2n, declared 1000 + 2n by the set-up's declarations).
QString fLine(int n, const QVariant &autoNumber)
{
    return QStringLiteral(
               "{\"Row\": %1, \"DRefServiceName\": 1, \"RNObject\": %2, \"RNScruple\": 101, \"Qty\": "
               "\"1\", \"Rate\": \"%3\", \"BarCode\": \"%4\"%5}")
        .arg(n)
        .arg(2 * n)
        .arg(1000 + 2 * n)
        .arg(6260000000000 + 2 * n)
        .arg(autoNumber.isNull() ? QString()
                                 : QStringLiteral(", \"AutoNumber\": %1").arg(autoNumber.toInt()));
}

double fPercentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// Milliseconds per scan on rows 1 to 50 of `documents` documents: whole (every row written and read back
// after each scan) or the scanned row alone.
std::vector<std::vector<double>> fScans(bool whole, int documents)
{
    const QString buffer =
        QStringLiteral("SELECT b.* FROM Sal.Fun_RowBuffer(?) b CROSS JOIN (SELECT ?::integer AS Shown) k");
    const QString rowsSql = TradeRowsData::fRowsSql(buffer);
    const QString rowSql = TradeRowsData::fRowsSql(buffer + QStringLiteral(" WHERE b.AutoNumber = ?"));
    std::vector<std::vector<double>> times(50);
    for (int d = 0; d < documents; ++d) {
        pExecSQL(QStringLiteral("SELECT Sal.SP_Store_ManageTempExportation('{DelTemp}', 0, ?)"), {Company});
        // The window's rows live in memory until they are written into the buffer.
        DataSet rows;
        rows.setCachedUpdates(true);
        rows.setSql(rowsSql, {Company, 0});
        rows.open();
        for (int n = 1; n <= 50; ++n) {
            QElapsedTimer timer;
            timer.start();
            if (whole) {
                QStringList lines;
                for (int r = 0; r < rows.recordCount(); ++r)
                    lines << fLine(r + 1, rows.valueAt(r, QStringLiteral("AutoNumber")));
                lines << fLine(n, {});
                pExecSQL(QStringLiteral("SELECT Sal.SP_Store_WriteBuffer(?::jsonb, ?)"),
                         {QString(u'[' + lines.join(u',') + u']'), Company});
                rows.close();
                rows.open();
                rows.last();
            } else {
                const int key =
                    fSqlValue(QStringLiteral("SELECT Sal.SP_Store_WriteBuffer(?::jsonb, ?, true)"),
                              {QString(u'[' + fLine(n, {}) + u']'), Company})
                        .toInt();
                QSqlQuery row = fOpenQuery(rowSql, {Company, 0, key});
                row.next();
                rows.append();
                for (const QString &field : rows.fieldNames())
                    rows.setValue(field, row.value(field));
                rows.post();
            }
            times[n - 1].push_back(timer.nsecsElapsed() / 1e6);
        }
        if (rows.recordCount() != 50)
            throw SqlError(QStringLiteral("the document holds %1 rows").arg(rows.recordCount()));
    }
    return times;
}

void pPrintScans(const char *what, const std::vector<std::vector<double>> &times)
{
    const auto bucket = [&](int from, int to) {
        std::vector<double> all;
        for (int n = from; n <= to; ++n)
            all.insert(all.end(), times[n - 1].begin(), times[n - 1].end());
        return all;
    };
    const std::vector<double> early = bucket(1, 10);
    const std::vector<double> late = bucket(41, 50);
    std::printf(
        "  %-44s rows 1-10: p50 %.2f p99 %.2f ms; rows 41-50: p50 %.2f p99 %.2f ms (aim: p99 under 20)\n",
        what, fPercentile(early, 0.5), fPercentile(early, 0.99), fPercentile(late, 0.5),
        fPercentile(late, 0.99));
}
} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    try {
        if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("clean")) {
            Company = fBenchCompany(Name);
            pClean();
            return 0;
        }
        std::printf("setting up %d items and %d declaration rows...\n", Items, Declared);
        pSetUp();
        std::printf("opening the window:\n");
        double open = 0;
        open += fRun("settings", QStringLiteral("SELECT * FROM Sal.Tbl_Store_Setting WHERE Company = ?"),
                     {Company});
        open += fRun(
            "user defaults",
            QStringLiteral("SELECT * FROM Sal.Tbl_Store_DefaultUserInfo WHERE Company = ? AND UserId = 0"),
            {Company});
        open +=
            fRun("processes",
                 QStringLiteral("SELECT p.RecNo FROM Sal.Tbl_DefineProcess p JOIN Sal.Tbl_Store_DefaultInfo m"
                                " ON m.Company = p.Company AND m.RefProccess = p.RecNo WHERE p.Company = ?"),
                 {Company});
        open += fRun("cash boxes", QStringLiteral("SELECT * FROM Sal.Fun_Store_UserCashBoxes(?)"), {Company});
        open += fRun(
            "deductions",
            QStringLiteral("SELECT RecNo FROM Sal.Tbl_DefineBelong WHERE Company = ? AND IsActive = 1 AND "
                           "IndexBelongType = 2"),
            {Company});
        open += fRun(
            "header of no document",
            QStringLiteral("SELECT h.*, v.CustomerName FROM Sal.View_Store_Head h LEFT JOIN "
                           "Sal.View_Store_HeadDocuments v ON v.Company = h.Company AND v.Id = h.Id WHERE "
                           "h.Company = ? AND h.Id = 0"),
            {Company});
        open += fRun("rows (the buffer)", QStringLiteral("SELECT * FROM Sal.Fun_RowBuffer(?)"), {Company});
        open += fRun("item list, first page",
                     QStringLiteral("SELECT * FROM Sal.Fun_Store_Items(1, '', 0, false, 50, ?)"), {Company});
        std::printf("  %-44s %8.2f ms (aim: under 1000)\n", "the opening together", open);
        fRun("item list, a name searched",
             QStringLiteral("SELECT * FROM Sal.Fun_Store_Items(1, 'کالای 4711', 0, false, 50, ?)"),
             {Company});
        fRun("item list, in stock only",
             QStringLiteral("SELECT * FROM Sal.Fun_Store_Items(1, '', 0, true, 50, ?)"), {Company});
        // A scan inside the server: the barcode's item and units, then its price, 500 different barcodes.
        const QString loop = QStringLiteral(
            "DO $$ DECLARE r record; p record; BEGIN"
            " FOR i IN 1..500 LOOP"
            "  SELECT b.RecNo, o.RecNo AS Item, b.RNScruple INTO r FROM Tbl_Clr_ObjectBarCode b"
            "   JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject"
            "   LEFT JOIN Tbl_Clr_DefineScruple bs ON bs.Company = b.Company AND bs.RecNo = b.RNScruple"
            "   WHERE b.Company = %1 AND b.BarCode = (6260000000000 + i * 97)::text AND o.Active = 1"
            "   ORDER BY b.Priority, b.RecNo LIMIT 1;"
            "  SELECT * INTO p FROM Sal.Fun_Store_SalePrice(1, r.Item, r.RNScruple, '1403/02/01', 0, %1);"
            " END LOOP; END $$");
        const PgResult r = fExecText(QSqlDatabase::database(Connection::Main), loop.arg(Company));
        if (!r.ok()) std::printf("  scan loop failed: %s\n", qPrintable(r.error()));
        const double scans = fBestRunMs(loop.arg(Company), {}, 3) / 500;
        std::printf("  %-44s %8.3f ms\n", "one scan's look-up and price", scans);
        // After the scan the window writes its rows into the buffer, where their factors are valued, and
        // reads them back: a document of ten rows.
        QStringList lines;
        for (int row = 1; row <= 10; ++row)
            lines << QStringLiteral(
                         "{\"Row\": %1, \"DRefServiceName\": 1, \"RNObject\": %1, \"RNScruple\": 101,"
                         " \"Qty\": \"2\", \"Rate\": \"1000\"}")
                         .arg(row * 2);
        const QString rows = u'[' + lines.join(u',') + u']';
        pExecSQL(QStringLiteral("SELECT Sal.SP_Store_ManageTempExportation('{DelTemp}', 0, ?)"), {Company});
        const double written =
            fRun("the rows written back (ten rows)",
                 QStringLiteral("SELECT Sal.SP_Store_WriteBuffer(?::jsonb, ?)"), {rows, Company}) +
            fRun("the rows read back", QStringLiteral("SELECT * FROM Sal.Fun_RowBuffer(?)"), {Company});
        std::printf("  %-44s %8.3f ms (aim: under 20)\n", "one scan, server time", scans + written);
        std::printf("the rows per scan, five documents of 50 rows:\n");
        pPrintScans("the whole document each scan (as before)", fScans(true, 5));
        pPrintScans("the scanned row alone", fScans(false, 5));
        pExecSQL(QStringLiteral("SELECT Sal.SP_Store_ManageTempExportation('{DelTemp}', 0, ?)"), {Company});
    } catch (const SqlError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text));
        return 1;
    }
    return 0;
}
