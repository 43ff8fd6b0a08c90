#include "lines/Unit_Por_StationsData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QVariant fPorCall(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

QString fStationCaption(const QString &centre)
{
    return QStringLiteral("%1.CodeCostCenter || ' - ' || %1.NameCostCenter").arg(centre);
}

IdNames fPorStations()
{
    return fIdNames(QStringLiteral("SELECT c.RecNo, %1 FROM Tbl_Acc_DefineCostCenter c WHERE "
                                   "c.Company = ? AND c.Active = 1 ORDER BY c.CodeCostCenter")
                        .arg(fStationCaption(QStringLiteral("c"))),
                    {Session.CompanyCode});
}

QList<PorStationRow> fPorStationsOf(StationParent kind, int parent)
{
    QList<PorStationRow> stations;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT s.RNCostCenter, %1, s.PriorityStation, s.RowID FROM Tbl_Por_ProductionLineStation s "
            "LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = s.Company AND c.RecNo = s.RNCostCenter "
            "WHERE s.Company = ? AND s.ParentKind = ? AND s.RefDRecNo = ? ORDER BY s.PriorityStation, "
            "s.RowID")
            .arg(fStationCaption(QStringLiteral("c"))),
        {Session.CompanyCode, int(kind), parent});
    while (q.next())
        stations.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
    return stations;
}

void pOpenPorStationList(DataSet &list)
{
    list.setSql(QStringLiteral("SELECT RecNo, CodeCostCenter, NameCostCenter FROM Tbl_Acc_DefineCostCenter "
                               "WHERE Company = ? AND Active = 1 ORDER BY CodeCostCenter"),
                {Session.CompanyCode});
    list.open();
}

void pOpenPorPeriodList(DataSet &list, const QString &fiscalYear)
{
    list.setSql(QStringLiteral("SELECT RecNo, Name, StartDate, EndDate FROM Tbl_Clr_StandardPeriod "
                               "WHERE Company = ? AND FiscalYear = ? ORDER BY StartDate"),
                {Session.CompanyCode, fiscalYear});
    list.open();
}
