#include "process/Unit_Por_ActivityStandardData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

IdNames fPorGoods()
{
    return fIdNames(
        QStringLiteral("SELECT RecNo, concat(CodeObject, ' - ', NameObject) FROM Tbl_Clr_DefineObject "
                       "WHERE Company = ? ORDER BY CodeObject"),
        {Session.CompanyCode});
}

IdNames fPorActiveProjects()
{
    return fIdNames(
        QStringLiteral("SELECT RecNo, CodeProject || ' - ' || NameProject FROM Tbl_Acc_DefineProject "
                       "WHERE Company = ? AND Active = 1 ORDER BY CodeProject"),
        {Session.CompanyCode});
}

IdNames fPorProcesses()
{
    return fIdNames(
        QStringLiteral("SELECT RecNo, CodeActivity || ' - ' || NameActivity FROM "
                       "Tbl_Por_ProductionActivity WHERE Company = ? ORDER BY CodeActivity::bigint"),
        {Session.CompanyCode});
}

IdNames fPorProcessItems(KindOfService basis)
{
    return fIdNames(
        QStringLiteral("SELECT RecNo, concat(CodeObject, ' - ', NameObject) FROM "
                       "Sal.View_ObjectsAndServicesNew WHERE Company = ? AND (KindOfService = 1) = ? "
                       "ORDER BY CodeObject"),
        {Session.CompanyCode, basis != KindOfService::ContractProduction});
}

std::optional<PorTreaty> fPorTreaty(int treaty)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT TreatyNo, TreatyName FROM Sal.View_DefineTreaty WHERE "
                                            "Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, treaty});
    if (!q.next()) return std::nullopt;
    return PorTreaty{q.value(0).toString(), q.value(1).toString()};
}

SqlStatement fPorTreatyList()
{
    return {QStringLiteral("SELECT RecNo, NameFormal, TreatyName, TreatyNo FROM Sal.View_DefineTreaty WHERE "
                           "Company = ? AND IsActive = 1 ORDER BY TreatyNo"),
            {Session.CompanyCode}};
}

std::optional<PorProcess> fPorProcess(int process)
{
    const QVariant version = fRecordVersion(QStringLiteral("por.process"), {QString::number(process)});
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT NameActivity, CASE WHEN KindOfService = 2 THEN RNService ELSE RNObject END, "
                       "MethodsCode, Active, KindOfService, CodeActivity, RefTreaty FROM "
                       "Tbl_Por_ProductionActivity WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, process});
    if (!q.next()) return std::nullopt;
    return PorProcess{.process = process,
                      .code = q.value(5).toString(),
                      .name = q.value(0).toString(),
                      .basis = KindOfService(q.value(4).toInt()),
                      .product = q.value(1),
                      .method = q.value(2).toInt(),
                      .treaty = q.value(6).toInt(),
                      .active = q.value(3).toInt() == 1,
                      .version = version};
}

QList<PorProcessStation> fPorProcessStations(int process, bool withKeys)
{
    QList<PorProcessStation> stations;
    const auto key = [withKeys](const QVariant &value) {
        return withKeys ? QJsonValue(value.toInt()) : QJsonValue(QJsonValue::Null);
    };
    for (const PorStationRow &row : fPorStationsOf(StationParent::Process, process)) {
        PorProcessStation station{.centre = row.centre,
                                  .name = row.name,
                                  .priority = row.priority,
                                  .key = withKeys ? QVariant(row.key) : QVariant(),
                                  .activities = {},
                                  .products = {}};
        QSqlQuery a = fOpenQuery(
            QStringLiteral("SELECT a.RNProject, a.Value, a.TimeProject, a.RateProject, a.Des, a.RowID FROM "
                           "Tbl_Por_ProjectObjectStandard a WHERE a.Company = ? AND a.RefRecNo = ? ORDER BY "
                           "a.Row"),
            {Session.CompanyCode, row.key});
        while (a.next())
            station.activities.append(QJsonObject{{QStringLiteral("RowID"), key(a.value(5))},
                                                  {QStringLiteral("RNProject"), a.value(0).toInt()},
                                                  {QStringLiteral("Value"), a.value(1).toDouble()},
                                                  {QStringLiteral("TimeProject"), a.value(2).toString()},
                                                  {QStringLiteral("RateProject"), a.value(3).toDouble()},
                                                  {QStringLiteral("Des"), a.value(4).toString()}});
        if (withKeys) {
            QSqlQuery p =
                fOpenQuery(QStringLiteral("SELECT RowID, ProductType, RNProduct, MethodsCode FROM "
                                          "Tbl_Por_StationProducts WHERE Company = ? AND RefDRecNo = ? "
                                          "ORDER BY RowID"),
                           {Session.CompanyCode, row.key});
            while (p.next())
                station.products.append(QJsonObject{{QStringLiteral("RowID"), p.value(0).toInt()},
                                                    {QStringLiteral("ProductType"), p.value(1).toInt()},
                                                    {QStringLiteral("RNProduct"), p.value(2).toInt()},
                                                    {QStringLiteral("MethodsCode"), p.value(3).toInt()}});
        }
        stations.append(station);
    }
    return stations;
}

int fPorSaveProcess(const PorProcess &process, const QJsonArray &stations)
{
    const bool own = process.basis == KindOfService::OwnProduction;
    return fPorCall(
               QStringLiteral(
                   "SELECT dbo.SP_Por_SaveActivityStandard(?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?::jsonb, ?)"),
               {Session.CompanyCode, process.process, process.code, process.name, int(process.basis),
                own ? process.product : QVariant(), own ? QVariant() : process.product,
                process.method > 0 ? QVariant(process.method) : QVariant(),
                process.treaty > 0 ? QVariant(process.treaty) : QVariant(), process.active ? 1 : 0,
                QString::fromUtf8(QJsonDocument(stations).toJson(QJsonDocument::Compact)), process.version})
        .toInt();
}

void pPorDeleteProcess(int process)
{
    fOpenQuery(QStringLiteral("DELETE FROM Tbl_Por_ProductionActivity WHERE Company = ? AND RecNo = ?"),
               {Session.CompanyCode, process});
}

SqlStatement fPorProcessPrint(int process)
{
    return {
        QStringLiteral(
            "SELECT a.CodeActivity, a.NameActivity, c.CodeCostCenter, c.NameCostCenter, s.PriorityStation, "
            "p.CodeProject, p.NameProject, trim_scale(t.Value) AS Value, t.TimeProject, "
            "trim_scale(t.RateProject) AS RateProject, t.Des FROM Tbl_Por_ProductionActivity a JOIN "
            "Tbl_Por_ProductionLineStation s ON s.Company = a.Company AND s.ParentKind = 2 AND s.RefDRecNo = "
            "a.RecNo LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = s.Company AND c.RecNo = "
            "s.RNCostCenter LEFT JOIN Tbl_Por_ProjectObjectStandard t ON t.Company = s.Company AND "
            "t.RefRecNo = s.RowID LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = t.Company AND p.RecNo = "
            "t.RNProject WHERE a.Company = ? AND a.RecNo = ? ORDER BY s.PriorityStation, s.RowID, t.Row"),
        {Session.CompanyCode, process}};
}
