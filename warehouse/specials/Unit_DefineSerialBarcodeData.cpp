#include "specials/Unit_DefineSerialBarcodeData.h"

#include "data/Session.h"

#include <QSqlQuery>

void pClrAddSerialBarcodeRow(int structure)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineSerialBarcodeDetail (Company, RefId, PriorityNo) "
                            "SELECT ?, ?, coalesce(max(PriorityNo), 0) + 1 FROM "
                            "Tbl_Clr_DefineSerialBarcodeDetail WHERE RefId = ?"),
             {Session.CompanyCode, structure, structure});
}

void pClrDeleteSerialBarcodeRow(const QVariant &row)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_DefineSerialBarcodeDetail WHERE RowId = ?"), {row});
}

ClrSerialLengths fClrSerialLengths()
{
    QSqlQuery lengths =
        fOpenQuery(QStringLiteral("SELECT coalesce(AccLenCostCenter, 0), coalesce(AccLenProject, 0), "
                                  "coalesce(AccLenPersona, 0), (SELECT coalesce(length(CodeObject), 0) FROM "
                                  "Tbl_Clr_DefineObject WHERE Company = ? ORDER BY RecNo LIMIT 1) FROM "
                                  "Main.Tbl_SystemManager WHERE Company = ?"),
                   {Session.CompanyCode, Session.CompanyCode});
    if (!lengths.next()) return {};
    return {lengths.value(0).toInt(), lengths.value(1).toInt(), lengths.value(2).toInt(),
            lengths.value(3).toInt()};
}

QList<int> fClrUsedSerialComponents(int structure)
{
    QList<int> used;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT IdComponents FROM Tbl_Clr_DefineSerialBarcodeDetail WHERE "
                                  "RefId = ? AND IdComponents IS NOT NULL"),
                   {structure});
    while (q.next())
        used << q.value(0).toInt();
    return used;
}

void pClrSetSerialComponent(int row, int component, int length)
{
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Clr_DefineSerialBarcodeDetail SET IdComponents = ?, lenComponents = ? "
                       "WHERE RowId = ?"),
        {component, length, row});
}

void pClrSetSerialRow(int row, const QVariant &priority, int length)
{
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Clr_DefineSerialBarcodeDetail SET PriorityNo = ?, lenComponents = ? WHERE "
                       "RowId = ?"),
        {priority, length, row});
}

SqlStatement fClrSerialBarcodeRows(int structure, const QString &namesSql)
{
    return {QStringLiteral("SELECT RowId, PriorityNo, IdComponents, %1 AS NameComponents, lenComponents "
                           "FROM Tbl_Clr_DefineSerialBarcodeDetail WHERE RefId = ? ORDER BY "
                           "PriorityNo, RowId")
                .arg(namesSql),
            {structure}};
}

SqlStatement fClrSerialBarcodeStructures(int group)
{
    return {QStringLiteral("SELECT RowId, CreateDate, Title, IsActive, Kind FROM "
                           "Tbl_Clr_DefineSerialBarcode WHERE Company = ? AND RNGroup = ? ORDER BY RowId"),
            {Session.CompanyCode, group}};
}

bool fClrSerialBarcodeUsed(int structure)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_SerialObject WHERE RNSerialBarcode = ?"),
                        {structure});
}

bool fClrGroupHasSerialBarcodes(int group)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineSerialBarcode WHERE Company = ? AND RNGroup = ?"),
        {Session.CompanyCode, group});
}

void pClrDeactivateSerialBarcodes(int group)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Clr_DefineSerialBarcode SET IsActive = 0 WHERE Company = ? AND "
                            "RNGroup = ? AND IsActive = 1"),
             {Session.CompanyCode, group});
}

int fClrNewSerialBarcode(int group)
{
    return fSqlValue(
               QStringLiteral("INSERT INTO Tbl_Clr_DefineSerialBarcode (Company, RNGroup, IsActive) VALUES "
                              "(?, ?, 1) RETURNING RowId"),
               {Session.CompanyCode, group})
        .toInt();
}

QString fClrCountersBeforeLast(int structure, int counter)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT count(*) FROM Tbl_Clr_DefineSerialBarcodeDetail d WHERE d.RefId = ? AND "
            "d.IdComponents = ? AND d.PriorityNo >= 1 AND d.PriorityNo <> (SELECT max(PriorityNo) FROM "
            "Tbl_Clr_DefineSerialBarcodeDetail WHERE RefId = ?)"),
        {structure, counter, structure});
}

void pClrSaveSerialBarcode(int structure, const QString &date, const QString &title, bool active, int group,
                           int kind)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Clr_DefineSerialBarcode SET CreateDate = ?, Title = ?, IsActive = ?, "
                            "RNGroup = ?, Kind = ? WHERE RowId = ?"),
             {date, title, int(active), group, kind, structure});
}

void pClrDeleteSerialBarcode(int structure)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_DefineSerialBarcodeDetail WHERE RefId = ?"), {structure});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_DefineSerialBarcode WHERE RowId = ?"), {structure});
}
