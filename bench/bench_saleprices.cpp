// The choice of a sale price among 100,000 items and 50,000 confirmed declaration rows (500 declarations
// of 100 rows through the year, a tenth of the rows for a customer and a tenth for a customer group, a
// fifth of the declarations for one sale centre): the price of one row at a time through Sal.Fun_SalePrices
// (server time from EXPLAIN ANALYZE and the round trip; aim: under 2 ms), and 1,000 rows priced in one call
// against a bare join that computes the same prices (aim: within 2), with the two answers compared.
// Other sizes: bench_saleprices ITEMS DECLARATIONS ROWS_EACH.
// Works in a company of its own and removes its declarations at the end (its items, customers and groups
// stay for the next run).
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_saleprices

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("محک قیمت فروش");
int Company = 0;

void pClean()
{
    // Confirmed declarations go only as a step that clears confirmed documents takes them.
    if (!fRunCommand(QSqlDatabase::database(Connection::Main),
                     QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('Sal.DeleteConfirmed', true);"
                                    "DELETE FROM Sal.Tbl_HeadSalePrice WHERE Company = %1; COMMIT;")
                         .arg(Company))) {
        std::fprintf(stderr, "clearing: %s\n", qPrintable(fLastSqlError()));
        fRunCommand(QSqlDatabase::database(Connection::Main), QStringLiteral("ROLLBACK"));
        std::exit(1);
    }
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineFiscalYear WHERE Company = ?"), {Company});
}

// The same choice as Sal.Fun_SalePrices written as one plain statement over the rows.
const QString BareJoin = QStringLiteral(
    "SELECT DISTINCT ON (r.\"Idx\") r.\"Idx\", d.DRecNo, d.Rate "
    "FROM jsonb_to_recordset(?::jsonb) AS r(\"Idx\" integer, \"RNObject\" integer, \"RNScruple\" integer, "
    "\"Qty\" numeric, \"DocumentDate\" text, \"RefCustomer\" integer, \"GroupCustomer\" integer, "
    "\"RefSaleCenter\" integer) "
    "JOIN Sal.Tbl_DetailSalePrice d ON d.Company = %1 AND d.RefObject = r.\"RNObject\" "
    " AND d.RefScruple = r.\"RNScruple\" AND d.KindOfService = 1 AND d.DIndexStatus = 2 "
    " AND r.\"Qty\" BETWEEN d.LowQty AND d.HighQty "
    " AND coalesce(d.RefCustomer, 0) IN (0, r.\"RefCustomer\") "
    " AND (coalesce(d.RefGroup, 0) IN (0, r.\"GroupCustomer\") OR d.RefCustomer = r.\"RefCustomer\") "
    "JOIN Sal.Tbl_HeadSalePrice h ON h.Company = d.Company AND h.RecNo = d.RefRecNo AND h.IndexStatus = 2 "
    " AND h.RefValuta = %2 AND h.StartDate COLLATE \"C\" <= r.\"DocumentDate\" COLLATE \"C\" "
    " AND (h.RefSaleCenter IS NULL OR h.RefSaleCenter = r.\"RefSaleCenter\") AND h.RefSaleMethod IS NULL "
    " AND h.RefProcess IS NULL "
    "ORDER BY r.\"Idx\", CASE WHEN coalesce(d.RefGroup, 0) = r.\"GroupCustomer\" AND coalesce(d.RefCustomer, "
    "0) = "
    "r.\"RefCustomer\" THEN 1 WHEN coalesce(d.RefCustomer, 0) = r.\"RefCustomer\" THEN 2 "
    "WHEN coalesce(d.RefGroup, 0) = r.\"GroupCustomer\" THEN 3 ELSE 4 END, h.StartDate COLLATE \"C\" DESC, "
    "h.DocumentNo DESC, d.Row, d.DRecNo");

// Rows to price, mostly of items some declaration prices (as a sale's items mostly are).
int Items = 0;
int Declarations = 0;
int RowsEach = 0;
QString fRows(int count, int first)
{
    QJsonArray rows;
    QRandomGenerator random(first + 17);
    for (int i = 0; i < count; ++i) {
        const int month = 1 + int(random.bounded(12));
        const int k = 1 + int(random.bounded(Declarations));
        const int pair = 1 + int(random.bounded(std::max(1, RowsEach / 2)));
        const int item = random.bounded(10) == 0
                             ? 1 + int(random.bounded(Items))
                             : 1 + int((qint64(k) * 7919 + qint64(pair) * 104729) % Items);
        rows.append(QJsonObject{
            {QStringLiteral("Idx"), first + i},
            {QStringLiteral("RNObject"), item},
            {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("Qty"), QString::number(1 + random.bounded(20))},
            {QStringLiteral("DocumentDate"),
             QStringLiteral("1402/%1/15").arg(month, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("RefCustomer"), int(random.bounded(3)) == 0 ? 1 + int(random.bounded(50)) : 0},
            {QStringLiteral("GroupCustomer"), 1 + int(random.bounded(10))},
            {QStringLiteral("RefSaleCenter"), 1 + int(random.bounded(5))}});
    }
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

// The answers of a statement as "idx:drecno:rate" lines, to compare two ways of choosing.
QStringList fAnswers(const QString &sql, const QString &rows)
{
    const PgResult r = fExecParams(QSqlDatabase::database(Connection::Main), sql, {rows});
    if (!r.ok()) {
        std::fprintf(stderr, "query failed: %s\n", qPrintable(r.error()));
        std::exit(1);
    }
    QStringList answers;
    for (int i = 0; i < r.rows(); ++i)
        if (!r.text(i, 1).isEmpty())
            answers << QStringLiteral("%1:%2:%3").arg(r.text(i, 0), r.text(i, 1), r.text(i, 2));
    answers.sort();
    return answers;
}

double fServerMs(const QString &sql, const QString &rows)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
    QString statement = sql;
    statement.replace(QStringLiteral("?::jsonb"), fQuoted(rows) + QStringLiteral("::jsonb"));
    if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, TIMING OFF) ") + statement)) {
        std::fprintf(stderr, "explain failed: %s\n", qPrintable(q.lastError().text()));
        std::exit(1);
    }
    static const QRegularExpression time(QStringLiteral("Execution Time: ([0-9.]+) ms"));
    double ms = 0;
    while (q.next())
        if (const auto m = time.match(q.value(0).toString()); m.hasMatch()) ms = m.captured(1).toDouble();
    return ms;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int declarations = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    const int rowsEach = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 100;
    Items = items;
    Declarations = declarations;
    RowsEach = rowsEach;
    if (!fOpenBenchDatabase()) return 1;
    Company = fBenchCompany(Name);
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company}))
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
                 {Company, Name});
    pClean();
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) "
                 "VALUES (?, ?, '1402/01/01', '1402/12/29')"),
             {fFreeFiscalYearKey(), Company});
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) "
                 "VALUES (?, 1, 'ریال', 1, '01') ON CONFLICT DO NOTHING"),
             {Company});
    const int valuta =
        fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineValuta WHERE Company = ? AND "
                                 "CodeValuta = 1"),
                  {Company})
            .toInt();
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, ?, 'عدد') "
                 "ON CONFLICT DO NOTHING"),
             {Company});
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode) SELECT ?::integer, c, c::text "
            "FROM generate_series(1, 50) c ON CONFLICT DO NOTHING"),
        {Company});
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode, "
            "GroupName) SELECT ?::integer, 100, 1, 0, '', 'مشتري' UNION ALL SELECT ?::integer, g, 1, 100, "
            "lpad(g::text, 2, '0'), 'گروه ' || g FROM generate_series(1, 10) g ON CONFLICT DO NOTHING"),
        {Company, Company});
    // The items stay for the next run: deleting a hundred thousand items asks each one's uses.
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) "
                       "SELECT i, ?, 'S' || i, 'کالای محک ' || i, 101 FROM generate_series(1, ?) i "
                       "ON CONFLICT DO NOTHING"),
        {Company, items});
    // Declarations in the order of their dates, each confirmed before the next: a later declaration holds
    // the earlier ones of its items. Rows: two quantity ranges of one item, or a customer's or a group's
    // price.
    QElapsedTimer made;
    made.start();
    for (int k = 1; k <= declarations; ++k) {
        const int day = 1 + (k - 1) * 359 / declarations;
        const QString date = QStringLiteral("1402/%1/%2")
                                 .arg(1 + (day - 1) / 30, 2, 10, QLatin1Char('0'))
                                 .arg(1 + (day - 1) % 30, 2, 10, QLatin1Char('0'));
        const QString center = k % 5 == 0 ? QString::number(1 + k % 4) : QStringLiteral("NULL");
        const QString sql =
            QStringLiteral(
                "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, "
                "RefValuta, "
                "RefSaleCenter, RefIssuant, IndexStatus) VALUES (%1, %2, '1402/01/01', %2, '%3', %4, %5, 0, "
                "1);"
                "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, "
                "RefObject, "
                "RefScruple, RefGroup, RefCustomer, LowQty, HighQty, Rate, IndexTypePrice) "
                "SELECT %1, %2 * 1000 + r, %2, r, 1, 1 + ((%2 * 7919 + (r + 1) / 2 * 104729) % %6), 101, "
                "CASE WHEN r % 10 = 3 THEN 1 + r % 10 END, CASE WHEN r % 10 = 5 THEN 1 + r % 50 END, "
                "CASE WHEN r % 2 = 1 THEN 1 ELSE 11 END, CASE WHEN r % 2 = 1 THEN 10 ELSE 1000 END, "
                "1000 + (%2 * 31 + r * 17) % 90000, 1 + r % 2 FROM generate_series(1, %7) r;"
                "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = %1 AND RecNo = %2;")
                .arg(Company)
                .arg(k)
                .arg(date)
                .arg(valuta)
                .arg(center)
                .arg(items)
                .arg(rowsEach);
        if (!fRunCommand(QSqlDatabase::database(Connection::Main), sql)) {
            std::fprintf(stderr, "declaration %d: %s\n", k, qPrintable(fLastSqlError()));
            return 1;
        }
    }
    pExecSQL(QStringLiteral("ANALYZE Sal.Tbl_DetailSalePrice"));
    pExecSQL(QStringLiteral("ANALYZE Sal.Tbl_HeadSalePrice"));
    std::printf(
        "%d items, %d declaration rows made in %.1f s\n", items,
        fSqlValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailSalePrice WHERE Company = ?"), {Company})
            .toInt(),
        made.nsecsElapsed() / 1e9);

    const QString function =
        QStringLiteral("SELECT Idx, DRecNo, Rate FROM Sal.Fun_SalePrices(?::jsonb, %1)").arg(Company);
    // One row at a time: the best server time of a few calls, and the mean round trip over 500 rows.
    const QString one = fRows(1, 1);
    fAnswers(function, one);
    double server = 1e9;
    for (int i = 0; i < 5; ++i)
        server = std::min(server, fServerMs(function, fRows(1, 100 + i)));
    QElapsedTimer timer;
    timer.start();
    int found = 0;
    for (int i = 0; i < 500; ++i)
        found += int(fAnswers(function, fRows(1, 1000 + i)).size());
    const double trip = timer.nsecsElapsed() / 1e6 / 500;
    std::printf("one row: server %.3f ms (aim < 2), round trip %.3f ms; %d of 500 rows priced\n", server,
                trip, found);

    // 1,000 rows in one call against the bare join.
    const QString many = fRows(1000, 5000);
    const QString bare = BareJoin.arg(Company).arg(valuta);
    const double bareMs = fBestRunMs(bare, {many});
    const double functionMs = fBestRunMs(function, {many});
    const QStringList a = fAnswers(function, many);
    const QStringList b = fAnswers(bare, many);
    std::printf(
        "1000 rows in one call: bare join %.2f ms (= 1), Sal.Fun_SalePrices %.2f ms (%.2f, aim <= 2); "
        "%lld priced, answers %s\n",
        bareMs, functionMs, functionMs / bareMs, qsizetype(a.size()), a == b ? "the same" : "DIFFER");
    pClean();
    return a == b && server < 2 ? 0 : 1;
}
