#include "register/Unit_Ass_PlaceAssetData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

void pAssEnsurePlaceRoot()
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_PlaceRoot()"));
}

QList<AssPlace> fAssPlaces()
{
    QList<AssPlace> places;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, Child, Name, ") +
            fRecordVersionSql(QStringLiteral("ass.place"), QStringLiteral("Company"), {QStringLiteral("RecNo")}) +
            QStringLiteral(" FROM Tbl_Ass_PlaceAsset WHERE Company = ? ORDER BY Code"),
        {Session.CompanyCode});
    while (q.next())
        places.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3)});
    return places;
}

QString fAssPlaceCode(int place)
{
    return fSqlValue(QStringLiteral("SELECT Code FROM Tbl_Ass_PlaceAsset WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, place});
}

bool fAssPlaceHasChildren(int place)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Ass_PlaceAsset WHERE Company = ? AND Child = ? LIMIT 1"),
        {Session.CompanyCode, place});
}

bool fAssPlaceHasCostCenters(int place)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Ass_PlaceCostCenter WHERE Company = ? AND RNPlcAss = ? LIMIT 1"),
        {Session.CompanyCode, place});
}

int fAssSavePlace(int recNo, int parent, const QString &name, const QVariant &version)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT dbo.SP_Ass_SavePlace(?, ?, ?, ?)"), {recNo, parent, name, version});
    if (!q.next()) throw SqlError(fLastSqlError());
    return q.value(0).toInt();
}

void pAssDeletePlace(int place)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeletePlace(?)"), {place});
}

void pOpenAssPlaceCostCenters(DataSet &list, const QString &router)
{
    list.close();
    list.setSql(QStringLiteral("SELECT l.*, c.CodeCostCenter, c.NameCostCenter, p.Name AS NamePlace "
                               "FROM Tbl_Ass_PlaceCostCenter l JOIN Tbl_Ass_PlaceAsset p ON p.Company = "
                               "l.Company AND p.RecNo = l.RNPlcAss JOIN Tbl_Acc_DefineCostCenter c ON "
                               "c.Company = l.Company AND c.RecNo = l.RNCostCenter WHERE l.Company = ? "
                               "AND left(p.Router, length(?)) = ? ORDER BY c.CodeCostCenter"),
                {Session.CompanyCode, router, router});
    list.open();
}

void pAssAddPlaceCostCenter(int place, const QVariant &costCenter, const QVariant &groupFormal)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Ass_PlaceCostCenter (Company, RecNo, RNPlcAss, RNCostCenter, "
                            "RNGroupCostFormal) VALUES (?, ?, ?, ?, ?)"),
             {Session.CompanyCode,
              fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Ass_PlaceCostCenter")), place,
              costCenter, groupFormal});
}

bool fAssPlaceCostCenterHasCustodians(int link)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Ass_ResponsibleAsset WHERE Company = ? AND RNPlaceCost = ? LIMIT 1"),
        {Session.CompanyCode, link});
}

void pAssDeletePlaceCostCenter(int link)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Ass_PlaceCostCenter WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, link});
}

namespace {
// The custodians of the place's cost-centre links; `more` narrows the links (written here, values bound).
QString fCustodiansCondition(const QString &more)
{
    return QStringLiteral(" And RecNo In (Select r.RNFormal From Tbl_Ass_ResponsibleAsset r Join "
                          "Tbl_Ass_PlaceCostCenter l On l.Company = r.Company And l.RecNo = r.RNPlaceCost "
                          "Where r.Company = ? And l.RNPlcAss = ?%1)")
        .arg(more);
}
} // namespace

SqlStatement fAssPlaceCustodiansCondition(int place)
{
    return {fCustodiansCondition(QString()), {Session.CompanyCode, place}};
}

SqlStatement fAssCostCenterCustodiansCondition(int place, int costCenter)
{
    return {fCustodiansCondition(QStringLiteral(" And l.RNCostCenter = ?")),
            {Session.CompanyCode, place, costCenter}};
}

SqlStatement fAssUnlinkedCostCentersCondition(int place)
{
    return {
        QStringLiteral(" And Active = 1 And RecNo Not In (Select RNCostCenter From Tbl_Ass_PlaceCostCenter "
                       "Where Company = ? And RNPlcAss = ?)"),
        {Session.CompanyCode, place}};
}

SqlStatement fAssFreeCustodiansCondition(int link, int self)
{
    return {QStringLiteral(" And StateFormal = 2 And Active = 1 And RecNo Not In (Select RNFormal From "
                           "Tbl_Ass_ResponsibleAsset Where Company = ? And RNPlaceCost = ? And EndDate "
                           "Is Null And RecNo <> ?)"),
            {Session.CompanyCode, link, self}};
}
