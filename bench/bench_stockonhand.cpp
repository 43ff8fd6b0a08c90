// Stock on hand over a million document rows: the first screen of the whole company's stock (50 rows) and
// one item's stock in every warehouse, read through Clr.Fun_InventoryObject from the kept stock, against
// the plain aggregate of the same figures over the document rows (the signed sum the stock stands for),
// best of several runs each, in one run. Aim: the first screen under 100 ms; the ratio shows what keeping
// the figures saves. Then one item's stock at a date from the signed movements, by
// Clr.Fun_InventoryMovements' filters (as a storekeeper's own role, as the stock checks read it, and as the
// installation) and through Clr.View_InventoryObject, against the filtered read of its rows. Works in a
// company of its own and removes it at the end. Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_stockonhand

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QUuid>
#include <algorithm>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("bench_stockonhand");
int Company = 0;
const int User = 1000;
const QString Password = QUuid::createUuid().toString(QUuid::WithoutBraces);
const QString UserConnection = QStringLiteral("bench_stockonhand_user");

QString fRole()
{
    return fBenchRoleName(Company, User);
}

// The best of five runs of a statement over the storekeeper's own connection, in milliseconds.
double fBestAsUser(const QString &sql, const QVariantList &values)
{
    double best = 1e12;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        const PgResult r = fExecParams(QSqlDatabase::database(UserConnection), sql, values);
        if (!r.ok()) throw SqlError(r.error());
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}
const int Items = 2000;
const int Cellars = 10;
const int Documents = 2000;
const int RowsPerDocument = 500;

void pClean()
{
    pRemoveConnection(UserConnection);
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_PermissionCellar WHERE Company = ?"), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineUser WHERE Company = ?"), {Company});
    pDropBenchUserRole(fRole());
    pClearWarehouseDocuments(Company);
    for (const char *table :
         {"Tbl_Clr_HeadDocument", "Clr.Tbl_Stock", "Tbl_Clr_DefineObject", "Tbl_Clr_DefineCellar",
          "Tbl_Clr_SetupDocuments", "Tbl_Clr_DefineScruple", "Tbl_Main_DefineFiscalYear"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pRemoveBenchCompany(Company);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    try {
        Company = fBenchCompany(Name);
        pClean();
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
                 {Company, Name});
        pMakeBenchYear1403(Company);
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                     "RNScruple) SELECT ?, g, 'B' || g, 'کالای ' || g, 101 FROM generate_series(1, ?) g"),
                 {Company, Items});
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar) "
                                "SELECT ?, 1000 + g, 'B' || g, 'انبار ' || g FROM generate_series(1, ?) g"),
                 {Company, Cellars});
        // A million movements: receipts and issues by turns, the stock kept by the rows' trigger (issues may
        // take it below zero here).
        pExecSQL(QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET AllowNegative = 1 WHERE Company = ?"),
                 {Company});
        pExecSQL(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET AllowNegative = 1 WHERE Company = ?"),
                 {Company});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, "
                     "DocumentNo, DocumentDate, RNCellar) SELECT ?, d, '1403/01/01', CASE WHEN d % 3 = 0 "
                     "THEN 1122 ELSE 1002 END, d, '1403/02/01', 1001 + d % ? FROM generate_series(1, ?) d"),
                 {Company, Cellars, Documents});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                     "RNScruple, Value, "
                     "PriValue, DIndexState, DDocumentDate, DFiscalYear, DIndexDocument, DRNCellar) "
                     "SELECT ?, (d - 1) * ? + r, d, r, 1 + (d * 7 + r) % ?, 101, 1 + r % 5, 1 + r % 5, 1, "
                     "'1403/02/01', '1403/01/01', CASE WHEN d % 3 = 0 THEN 1122 ELSE 1002 END, 1001 + d % ? "
                     "FROM generate_series(1, ?) d, generate_series(1, ?) r"),
                 {Company, RowsPerDocument, Items, Cellars, Documents, RowsPerDocument});
        // The kept stock is what the rows give.
        const QString drift = fSqlValue(
            QStringLiteral(
                "SELECT count(*) FROM ((SELECT RNCellar, RNObject, RNPhysical, Qty FROM Clr.Tbl_Stock "
                "WHERE Company = ? AND Qty <> 0) EXCEPT (SELECT RNCellar, RNObject, RNPhysical, Qty "
                "FROM Clr.Fun_RecomputeStock(?) WHERE Qty <> 0)) d"),
            {Company, Company});
        if (drift != QLatin1String("0")) throw SqlError(QStringLiteral("kept stock differs: ") + drift);
        // A storekeeper who may view the first warehouse's documents, on a connection of their own role.
        pMakeBenchUserRole(fRole(), Password);
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, "
                           "SQLUserName) VALUES (?, ?, ?, '$argon2id$bench', 1, ?)"),
            {User, Company, fRole(), fRole()});
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                "ViewDocument, Active) VALUES (1, ?, 1001, ?, 1, 1)"),
                 {Company, User});
        ConnectionTarget target = fConnectionTarget(Connection::Main);
        target.UserName = fRole();
        target.Password = Password;
        if (const QString error = fOpenConnection(UserConnection, target); !error.isEmpty())
            throw SqlError(error);
        pExecSQL(QStringLiteral("ANALYZE Tbl_Clr_DetailDocument"));
        pExecSQL(QStringLiteral("ANALYZE Clr.Tbl_Stock"));

        const double screen =
            fBestRunMs(QStringLiteral("SELECT * FROM Clr.Fun_InventoryObject(NULL, NULL, ?) "
                                      "ORDER BY RNCellar, RNObject LIMIT 50"),
                       {Company});
        const double screenLines = fBestRunMs(
            QStringLiteral(
                "SELECT DRNCellar, RNObject, sum(Clr.Fun_KindDirection(DIndexDocument) * PriValue) "
                "FROM Tbl_Clr_DetailDocument WHERE Company = ? GROUP BY 1, 2 ORDER BY 1, 2 LIMIT 50"),
            {Company});
        const double item =
            fBestRunMs(QStringLiteral("SELECT * FROM Clr.Fun_InventoryObject(?, NULL, ?)"), {7, Company});
        const double itemLines = fBestRunMs(
            QStringLiteral("SELECT DRNCellar, sum(Clr.Fun_KindDirection(DIndexDocument) * PriValue) "
                           "FROM Tbl_Clr_DetailDocument WHERE Company = ? AND RNObject = ? GROUP BY 1"),
            {Company, 7});
        // One item's stock in a warehouse at a date from the signed movements, by the function's filters
        // (the index of the rows) and through the movements view, which reads the whole company first.
        const double dated = fBestRunMs(
            QStringLiteral(
                "SELECT sum(PriValue) FROM Clr.Fun_InventoryMovements(?, ?, '1403/01/01', '1403/02/01') "
                "WHERE Company = ?"),
            {7, 1001, Company});
        // The stock checks read it so as the storekeeper, in their company and warehouses.
        const double datedUser = fBestAsUser(
            QStringLiteral(
                "SELECT sum(PriValue) FROM Clr.Fun_InventoryMovements(?, ?, '1403/01/01', '1403/02/01')"),
            {7, 1001});
        const double datedView = fBestRunMs(
            QStringLiteral(
                "SELECT sum(PriValue) FROM Clr.View_InventoryObject WHERE Company = ? AND RNObject = ? "
                "AND RNCellar = ? AND FiscalYear = '1403/01/01' AND DocumentDate <= '1403/02/01'"),
            {Company, 7, 1001});
        // The floor: the filtered read of the same rows.
        const double datedRows = fBestRunMs(
            QStringLiteral("SELECT sum(Clr.Fun_KindDirection(DIndexDocument) * PriValue) FROM "
                           "Tbl_Clr_DetailDocument WHERE Company = ? AND RNObject = ? AND DRNCellar = ? AND "
                           "DFiscalYear = '1403/01/01' AND DDocumentDate <= '1403/02/01'"),
            {Company, 7, 1001});
        std::printf("rows %d\n", Documents * RowsPerDocument);
        std::printf("first screen: kept %.2f ms, from the rows %.2f ms, ratio %.3f (aim: under 100 ms)\n",
                    screen, screenLines, screen / screenLines);
        std::printf("one item: kept %.2f ms, from the rows %.2f ms, ratio %.3f\n", item, itemLines,
                    item / itemLines);
        std::printf(
            "one item in a warehouse at a date: its rows read %.2f ms (= 1); movements by filter as the "
            "storekeeper %.2f ms (%.2f; aim 2), as the installation (every company) %.2f ms (%.2f), through "
            "the "
            "view %.2f ms (%.2f)\n",
            datedRows, datedUser, datedUser / datedRows, dated, dated / datedRows, datedView,
            datedView / datedRows);
        pClean();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
    return 0;
}
