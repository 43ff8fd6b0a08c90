#include "product/Unit_Cos_ProductInStationData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pCosAddStationItem(int window, int row, int period, int station, int stat, const QVariantMap &item)
{
    if (item.value(QStringLiteral("kindofproduct")).toInt() == 2)
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNPeriod, "
                     "RNStation, RNProduct, CodeObject, NameObject, MethodsCode, KindOfService, TimeWage, "
                     "OverHeadTime, PeopleCount, NameMoein) SELECT m.Company, ?, ?, 0, ? + row_number() "
                     "OVER (ORDER BY o.CodeObject) - 1, ?, ?, m.RNObject, o.CodeObject, o.NameObject, '0', "
                     "1, m.Timewage, m.Overheadtime, 1, u.NameScruple FROM Tbl_Clr_DefineMasterSemi m JOIN "
                     "Tbl_Clr_DefineObject o ON o.Company = m.Company AND o.RecNo = m.RNObject LEFT JOIN "
                     "Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNScruple WHERE "
                     "m.Company = ? AND m.RNGroups = ? AND NOT EXISTS (SELECT 1 FROM Tbl_Cos_TempOperation "
                     "t WHERE t.UserID = ? AND t.WindowTag = ? AND t.RNProduct = m.RNObject)"),
                 {Session.UserCode, window, row, period, station, Session.CompanyCode,
                  item.value(QStringLiteral("recno")), Session.UserCode, window});
    else
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNPeriod, "
                     "RNStation, RNProduct, CodeObject, NameObject, MethodsCode, KindOfService, TimeWage, "
                     "OverHeadTime, PeopleCount, NameMoein) SELECT ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "1, ?"),
                 {Session.CompanyCode, Session.UserCode, window, row, period, station,
                  item.value(QStringLiteral("recno")), item.value(QStringLiteral("codeobject")),
                  item.value(QStringLiteral("nameobject")),
                  item.value(QStringLiteral("methodscode")).toString(), stat,
                  item.value(QStringLiteral("timewage")), item.value(QStringLiteral("timemachine")),
                  item.value(QStringLiteral("namescruple"))});
}

void pCosSetStationLineUnit(const QVariant &autoNumber, bool second)
{
    pExecSQL(QStringLiteral(
                 "UPDATE Tbl_Cos_TempOperation t SET PeopleCount = ?, NameMoein = u.NameScruple FROM "
                 "Tbl_Clr_DefineObject o JOIN Tbl_Clr_DefineScruple u ON u.Company = o.Company AND "
                 "u.RecNo = CASE WHEN ? THEN o.RNSecScruple ELSE o.RNScruple END WHERE t.AutoNumber = ? "
                 "AND t.UserID = ? AND o.Company = t.Company AND o.RecNo = t.RNProduct"),
             {second ? 2 : 1, second, autoNumber, Session.UserCode});
}

void pCosSaveStationLines(int station, int groupFormal, int period, int stat, bool fetchData, bool actual,
                          const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.Sp_SaveDefineObjectStation(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, station, groupFormal, period, stat, fetchData ? 1 : 0,
              actual, version});
}

void pCosDeleteStationLine(int recNo, int formKind)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_DeleteObjectStation(?, ?, ?)"),
             {Session.CompanyCode, recNo, formKind});
}

void pCosRecomputeStationLines(int period, int station, int stat)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_RecomputeObjectStation(?, ?, ?, ?)"),
             {Session.CompanyCode, period, station, stat});
}

void pCosCopyStationLines(int period, int fromPeriod, int station, int stat)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_CopyDataPeriod(?, ?, ?, ?, 4, ?)"),
             {Session.CompanyCode, period, fromPeriod, station, stat});
}

void pSetCosStationsWithLines(DataSet &list, int period, int stat)
{
    list.setSql(
        QStringLiteral("SELECT c.RecNo, c.CodeCostCenter, c.NameCostCenter, count(*) AS Lines FROM "
                       "Tbl_Cos_DefineObjectStation s JOIN Tbl_Acc_DefineCostCenter c ON c.Company = "
                       "s.Company AND c.RecNo = s.RNStation WHERE s.Company = ? AND s.RNPeriod = ? AND "
                       "s.Stat = ? GROUP BY c.RecNo, c.CodeCostCenter, c.NameCostCenter ORDER BY "
                       "c.CodeCostCenter"),
        {Session.CompanyCode, period, stat});
}

QStringList fCosStationTimes(int period, int station, int stat, bool actual)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT round(LabourCapacity, 2), round(MachineCapacity, 2), "
                                            "round(LabourCapacity - LabourTime, 2), round(MachineCapacity - "
                                            "MachineTime, 2) FROM dbo.Fun_Cos_StationTimes(?, ?, ?, ?, ?)"),
                             {Session.CompanyCode, period, station, stat, actual});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}
