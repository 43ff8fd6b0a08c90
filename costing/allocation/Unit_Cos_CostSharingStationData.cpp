#include "allocation/Unit_Cos_CostSharingStationData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
// The lines of an allocation in the run's columns (%1: "", "Standard" or "Actual").
const QString StationLinesSql = QStringLiteral(
    "SELECT d.Id, row_number() OVER (ORDER BY d.RNStation, d.RNProject) AS Row, c.CodeCostCenter, "
    "c.NameCostCenter, p.CodeProject, p.NameProject, dp.Name_Portion AS NamePortion, d.%1PortionValue AS "
    "PortionValue, d.%2Share AS Share, d.%2FixShare AS FixShare, d.%2VariableShare AS VariableShare "
    "FROM Tbl_Cos_DetailSharingStations d "
    "JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNStation "
    "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject "
    "LEFT JOIN Tbl_Cos_HeadSharingStations h ON h.Company = d.Company AND h.Id = d.RefId "
    "LEFT JOIN Tbl_Cos_DefinePortion dp ON dp.Company = h.Company AND dp.Id = h.RNPortion "
    "WHERE d.Company = ? AND d.RefId = ? AND d.%2Share IS NOT NULL ORDER BY d.RNStation, d.RNProject");

QList<CosStationFactor> fReadStationFactors(const QString &sql, const QVariantList &values)
{
    QList<CosStationFactor> factors;
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        factors.append({q.value(0), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(5).toString(), q.value(6).toInt(), q.value(4).toDouble()});
    return factors;
}
} // namespace

void pOpenCosStationSharings(DataSet &list)
{
    list.setSql(
        QStringLiteral(
            "SELECT h.Id, h.RNStation, h.RNPeriod, h.RNPortion, h.AdvertNo, h.TypeStation1, "
            // each allocation with the version its save sends back (fEditVersion)
            "Main.Fun_RecordVersion('cos.stationsharing', h.Company, ARRAY[h.Id::text]) AS RecordVersion, "
            "h.TypeStation2, h.TypeStation3, h.SumSharing, h.ActualSumSharing, c.CodeCostCenter, "
            "c.NameCostCenter, sp.Name AS NamePeriod, dp.Name_Portion FROM Tbl_Cos_HeadSharingStations h "
            "JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNStation "
            "JOIN Tbl_Clr_StandardPeriod sp ON sp.Company = h.Company AND sp.RecNo = h.RNPeriod "
            "LEFT JOIN Tbl_Cos_DefinePortion dp ON dp.Company = h.Company AND dp.Id = h.RNPortion "
            "WHERE h.Company = ? AND h.FiscalYear = ? AND h.StateCost = 0 ORDER BY h.Id"),
        {Session.CompanyCode, Session.FiscalYearStart});
    list.open();
}

void pSetCosStationSharingLines(DataSet &lines, int id, bool actual)
{
    lines.setSql(StationLinesSql.arg(actual ? QStringLiteral("Actual") : QString(),
                                     actual ? QStringLiteral("Actual") : QStringLiteral("Standard")),
                 {Session.CompanyCode, id});
}

QList<CosStationFactor> fCosStationFactors(int period, int station, bool actual)
{
    return fReadStationFactors(
        QStringLiteral(
            "SELECT m.RecNo, m.CodeMoein, m.NameMoein, y.TypeName, f.Cost, s.Title, f.Kind FROM "
            "dbo.Fun_Cos_StationFactorParts(?, ?, ?, ?::smallint) f JOIN Tbl_Acc_DefineMoein m "
            "ON m.Company = ? AND m.RecNo = f.RNMoein LEFT JOIN Tbl_Acc_DefineTypeMoein y ON "
            "y.Company = m.Company AND y.RecNo = f.RNMoeinType LEFT JOIN Tbl_Cos_SharingAccountsBasis "
            "s ON s.Id = f.SharingBasisId ORDER BY m.CodeMoein"),
        {Session.CompanyCode, period, station, actual ? 1 : 0, Session.CompanyCode});
}

QList<CosStationFactor> fCosSavedStationFactors(const QVariant &id, bool actual)
{
    return fReadStationFactors(
        QStringLiteral("SELECT m.RecNo, m.CodeMoein, m.NameMoein, y.TypeName, %1, s.Title, y.Kind FROM "
                       "Tbl_Cos_DetailSharingStationsTypeMoeins t JOIN Tbl_Acc_DefineMoein m ON m.Company = "
                       "t.Company AND m.RecNo = t.RNMoein LEFT JOIN Tbl_Acc_DefineTypeMoein y ON y.Company = "
                       "t.Company AND y.RecNo = t.RNMoeinType LEFT JOIN Tbl_Cos_SharingAccountsBasis s ON "
                       "s.Id = t.SharingBasisId WHERE t.Company = ? AND t.RefId = ? AND %1 IS "
                       "NOT NULL ORDER BY m.CodeMoein")
            .arg(actual ? QStringLiteral("t.ActualSumCost") : QStringLiteral("t.SumCost")),
        {Session.CompanyCode, id});
}

QString fCosStationFactorsMissing(int period, int station, bool actual)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.Fun_Cos_StationFactorsMissing(?, ?, ?, ?::smallint)"),
                             {Session.CompanyCode, period, station, actual ? 1 : 0});
    return q.next() ? q.value(0).toString() : QString();
}

void pCosRespreadStationLine(const QVariant &id, const QVariant &line, bool actual)
{
    fOpenQuery(QStringLiteral("SELECT Id FROM dbo.SP_Cos_DeleteCostSharingStationLine(?, ?, ?, ?::smallint)"),
               {Session.CompanyCode, id, line, actual ? 1 : 0});
}

QList<CosReceivedShare> fCosReceivedShares(int period, bool actual)
{
    QList<CosReceivedShare> shares;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT r.RNStation, c.NameCostCenter, g.NameCostCenter, r.RNGiver, r.Kind, sum(r.Share) FROM "
            "dbo.Fun_Cos_ReceivedByKind(?, ?, ?::smallint) r JOIN Tbl_Acc_DefineCostCenter c ON "
            "c.Company = ? AND c.RecNo = r.RNStation JOIN Tbl_Acc_DefineCostCenter g ON g.Company = ? AND "
            "g.RecNo = r.RNGiver GROUP BY r.RNStation, c.NameCostCenter, c.CodeCostCenter, "
            "g.NameCostCenter, g.CodeCostCenter, r.RNGiver, r.Kind ORDER BY c.CodeCostCenter, "
            "g.CodeCostCenter"),
        {Session.CompanyCode, period, actual ? 1 : 0, Session.CompanyCode, Session.CompanyCode});
    while (q.next()) {
        CosReceivedShare share;
        share.receiver = q.value(0).toInt();
        share.receiverName = q.value(1).toString();
        share.giverName = q.value(2).toString();
        share.giver = q.value(3).toInt();
        share.kind = q.value(4).toInt();
        share.share = q.value(5).toDouble();
        shares << share;
    }
    return shares;
}

int fCosSaveStationSharing(int period, int station, int portion, const QList<int> &kinds,
                           const QList<int> &moeins, bool actual, const QVariant &version)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Id FROM dbo.SP_Cos_SaveCostSharingStation(?, ?, ?, ?, "
                                            "?::integer[], ?::integer[], ?::smallint, ?)"),
                             {Session.CompanyCode, period, station, portion, fSqlIntArray(kinds),
                              fSqlIntArray(moeins), actual ? 1 : 0, version});
    return q.next() ? q.value(0).toInt() : 0;
}

IssuedPortion fCosPostStationSharing(const QVariant &id, const QString &des)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT AccRecNo, AdvertNo, DocumentStateNo FROM "
                                            "dbo.SP_Cos_PostCostSharingStation(?, ?, ?, ?)"),
                             {Session.CompanyCode, id, 0, des});
    IssuedPortion issued;
    if (q.next()) issued = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    return issued;
}

PortionDeleteOutcome fCosDeleteStationSharing(const QVariant &id, StationDelete what)
{
    const QString kind = what == StationDelete::Voucher  ? QStringLiteral("Voucher")
                         : what == StationDelete::Actual ? QStringLiteral("Actual")
                                                         : QStringLiteral("Standard");
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Code, Message FROM dbo.SP_Cos_DeleteCostSharingStation(?, ?, ?)"),
                   {Session.CompanyCode, id, kind});
    if (!q.next()) return {};
    return {true, q.value(0).toInt() == 7, q.value(1).toString()};
}
