#include "lines/Unit_Por_ProductLineDefinitionData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

IdNames fPorProductLines()
{
    return fIdNames(QStringLiteral("SELECT RowId, NameProductLine FROM Tbl_Por_DefineProductLine "
                                   "WHERE Company = ? ORDER BY RowId"),
                    {Session.CompanyCode});
}

PorProductLine fPorProductLine(int line)
{
    PorProductLine read;
    read.version = fRecordVersion(QStringLiteral("por.line"), {QString::number(line)});
    QSqlQuery basis = fOpenQuery(QStringLiteral("SELECT NameProductLine, Linebasis FROM Tbl_Por_DefineProductLine"
                                                " WHERE Company = ? AND RowId = ?"),
                                 {Session.CompanyCode, line});
    if (basis.next()) {
        read.name = basis.value(0).toString();
        read.basis = Linebasis(basis.value(1).toInt());
    }
    for (const PorStationRow &station : fPorStationsOf(StationParent::Line, line))
        read.stations.append({station.centre, station.name, station.priority});
    return read;
}

int fPorSaveProductionLine(int line, const QString &name, Linebasis basis,
                           const QList<PorLineStation> &stations, const QVariant &version)
{
    QJsonArray rows;
    for (const PorLineStation &station : stations)
        rows.append(QJsonObject{{QStringLiteral("RNCostCenter"), station.centre},
                                {QStringLiteral("PriorityStation"), station.priority}});
    return fPorCall(QStringLiteral("SELECT dbo.SP_Por_SaveProductionLine(?, ?, ?, ?, ?::jsonb, ?)"),
                    {Session.CompanyCode, line, name, int(basis),
                     QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)), version})
        .toInt();
}

void pPorDeleteProductionLine(int line)
{
    fOpenQuery(QStringLiteral("DELETE FROM Tbl_Por_DefineProductLine WHERE Company = ? AND RowId = ?"),
               {Session.CompanyCode, line});
}

SqlStatement fPorProductLinesPrint()
{
    return {QStringLiteral(
                "SELECT l.RowId, l.NameProductLine, CASE l.Linebasis WHEN 1 THEN 'مرحله' ELSE 'ایستگاه' END "
                "AS LinebasisName, c.CodeCostCenter, c.NameCostCenter, s.PriorityStation FROM "
                "Tbl_Por_DefineProductLine l LEFT JOIN Tbl_Por_ProductionLineStation s ON s.Company = "
                "l.Company AND s.ParentKind = 1 AND s.RefDRecNo = l.RowId LEFT JOIN Tbl_Acc_DefineCostCenter "
                "c ON c.Company = s.Company AND c.RecNo = s.RNCostCenter WHERE l.Company = ? ORDER BY "
                "l.RowId, s.PriorityStation, s.RowID"),
            {Session.CompanyCode}};
}
