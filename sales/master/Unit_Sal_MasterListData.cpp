#include "master/Unit_Sal_MasterListData.h"

#include "data/Session.h"

QString fSalMasterUse(const QString &kind, int recNo)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_MasterUse(?, ?, ?)"), {Session.CompanyCode, kind, recNo});
}

IdNames fSalServers()
{
    return fIdNames(QStringLiteral("SELECT ServerCode, ServerDes FROM Rep.Tbl_DefineServer WHERE Company = ?"
                                   " ORDER BY ServerCode"),
                    {Session.CompanyCode});
}

QString fSalFreeRevenueCentres(int centre)
{
    return QStringLiteral("(SELECT c.RecNo, c.Company, c.CodeCostCenter, c.NameCostCenter,"
                          " c.NameCostCenterEN, 'مراكز درآمد'::varchar(50) AS TypeTask"
                          " FROM Tbl_Acc_DefineCostCenter c WHERE c.Company = %1 AND c.IndexTypeTask = 1"
                          " AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineSaleCenter s WHERE s.Company ="
                          " c.Company AND s.RefFormal = c.RecNo AND s.RecNo <> %2)) AS Tbl")
        .arg(Session.CompanyCode)
        .arg(centre);
}

SqlStatement fSalCentreCellarRows(int centre)
{
    return {QStringLiteral("SELECT o.RecNo, o.Company, o.RefSaleCenter, o.RefCellar, v.SaleCenterName,"
                           " c.CodeCellar, c.NameCellar FROM Sal.Tbl_CellarOfSaleCenter o"
                           " JOIN Sal.View_DefineSaleCenter v ON v.Company = o.Company"
                           "  AND v.RecNo = o.RefSaleCenter"
                           " JOIN Tbl_Clr_DefineCellar c ON c.Company = o.Company AND c.RecNo = o.RefCellar"
                           " WHERE o.Company = ? AND o.RefSaleCenter = ? ORDER BY c.CodeCellar"),
            {Session.CompanyCode, centre}};
}

QString fSalFreeCellars()
{
    return QStringLiteral("(SELECT c.RecNo, c.Company, c.CodeCellar, c.NameCellar FROM Tbl_Clr_DefineCellar c"
                          " WHERE c.Company = %1 AND c.Active = 1 AND NOT EXISTS (SELECT 1 FROM"
                          " Sal.Tbl_CellarOfSaleCenter o WHERE o.Company = c.Company AND o.RefCellar ="
                          " c.RecNo)) AS Tbl")
        .arg(Session.CompanyCode);
}

void pSalAddCentreCellar(int centre, const QVariant &cellar)
{
    pExecSQL(QStringLiteral("INSERT INTO Sal.Tbl_CellarOfSaleCenter (Company, RefSaleCenter, RefCellar)"
                            " VALUES (?, ?, ?)"),
             {Session.CompanyCode, centre, cellar});
}

void pSalChangeCentreCellar(const QVariant &recNo, const QVariant &cellar)
{
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_CellarOfSaleCenter SET RefCellar = ? WHERE Company = ? AND RecNo = ?"),
             {cellar, Session.CompanyCode, recNo});
}

void pSalDeleteCentreCellar(const QVariant &recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_CellarOfSaleCenter WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

bool fSalCentreCellarUsed(int centre, const QVariant &cellar)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_HeadDocument h JOIN Sal.Tbl_DetailDocument d"
                                       " ON d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.Company = ?"
                                       " AND h.RefSaleCenter = ? AND d.RNCellar = ?"),
                        {Session.CompanyCode, centre, cellar});
}
