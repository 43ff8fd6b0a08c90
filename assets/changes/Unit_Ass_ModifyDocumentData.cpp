#include "changes/Unit_Ass_ModifyDocumentData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"

#include <QJsonDocument>
#include <QSqlQuery>

void pOpenAssChanges(DataSet &list, AssChangeKind kind)
{
    list.setSql(
        QStringLiteral("SELECT h.RecNo, h.DocumentNo, h.DocumentDate, h.OperativeDate, u.UserName AS "
                       "Issuant, CASE WHEN h.AdvertNo > 0 THEN 'حسابداری' ELSE 'تایید' END AS Status, "
                       "h.FullDes FROM Tbl_Ass_HeadModify h LEFT JOIN Tbl_Main_DefineUser u ON "
                       "u.Company = h.Company AND u.UserID = h.IssuantID WHERE h.Company = ? AND "
                       "h.FiscalYear = ? AND h.IndexDocument = ? ORDER BY h.DocumentDate, h.DayNo"),
        {Session.CompanyCode, Session.FiscalYearStart, static_cast<int>(kind)});
    pReOpenDataSet(list, QString());
}

QString fAssGroupRuleText(int group)
{
    return fSqlValue(QStringLiteral("SELECT CASE r.StyleDep WHEN 1 THEN 'مستقیم ' || r.Value || ' سال' "
                                    "WHEN 2 THEN 'نزولی ' || r.Value || ' %' ELSE 'بدون روش' END FROM "
                                    "Tbl_Ass_SpeciesAsset s JOIN Tbl_Ass_DefineDepreciation r ON "
                                    "r.Company = s.Company AND r.RecNo = s.RNDep WHERE s.Company = ? "
                                    "AND s.RecNo = ?"),
                     {Session.CompanyCode, group});
}

QString fAssChangeHeld(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Ass_ChangeHeld(?, ?)"), {Session.CompanyCode, recNo});
}

int fAssSaveChange(const QJsonObject &document, const QVariant &version)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo FROM dbo.SP_Ass_SaveChange(?::jsonb, ?)"),
                   {QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact)), version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pAssDeleteChange(int recNo)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Ass_DeleteChange(?)"), {recNo});
}

SqlStatement fAssChangeAssetsPick(int document, const QVariant &newGroup, const QVariant &place)
{
    return {
        QStringLiteral("SELECT d.DRecNo AS RecNo, m.NoPlaque, m.NoSecPlaque, d.NameAsset, g.Name AS "
                       "NameGroup FROM Tbl_Ass_DetailAsset d JOIN LATERAL (SELECT * FROM "
                       "Tbl_Ass_AssetModify x WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo AND "
                       "x.RefModify IS DISTINCT FROM ? ORDER BY x.Ranking DESC LIMIT 1) m ON true LEFT "
                       "JOIN Tbl_Ass_SpeciesAsset g ON g.Company = m.Company AND g.RecNo = m.RNGroup "
                       "CROSS JOIN LATERAL dbo.Fun_Ass_Pos(d.Company, d.DRecNo, 0) p WHERE d.Company = ? "
                       "AND p.Kind BETWEEN 3500 AND 3506 AND (? = 0 OR m.RNGroup IS DISTINCT FROM ?) AND "
                       "(? = 0 OR m.RNPlace = ?) ORDER BY m.NoPlaque"),
        {document, Session.CompanyCode, newGroup.toInt(), newGroup.toInt(), place.toInt(), place.toInt()}};
}

bool fAssChangeAsset(int document, int asset, AssChangeAsset &row)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT m.NoPlaque, m.NoSecPlaque, d.NameAsset, cc.NameCostCenter, pr.NameProject, "
            "dbo.Fun_Ass_NameGroup(d.Company, m.RecNo, 2) FROM Tbl_Ass_DetailAsset d JOIN LATERAL "
            "(SELECT * FROM Tbl_Ass_AssetModify x WHERE x.Company = d.Company AND x.RefRecNo = "
            "d.DRecNo AND x.RefModify IS DISTINCT FROM ? ORDER BY x.Ranking DESC LIMIT 1) m ON true "
            "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = m.Company AND cc.RecNo = "
            "m.RNCostCenter LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = m.Company AND "
            "pr.RecNo = m.RNProject WHERE d.Company = ? AND d.DRecNo = ?"),
        {document, Session.CompanyCode, asset});
    if (!q.next()) return false;
    row = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
           q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
    return true;
}

bool fAssChangeHead(int recNo, AssChangeHead &head)
{
    QSqlQuery h = fOpenQuery(
        QStringLiteral(
            "SELECT h.DocumentNo, h.DocumentDate, h.OperativeDate, h.FullDes, h.NRNGroup, g.Name, "
            "h.RNPlace, p.Name, h.NRNPlace, np.Name, cc.NameCostCenter, h.NRNResponsible, r.NameFormal, "
            "h.NRNProject, pr.NameProject, dbo.Fun_Ass_NameGroup(h.Company, (SELECT x.NRNAsset FROM "
            "Tbl_Ass_DetailModify x WHERE x.Company = h.Company AND x.RefRecNo = h.RecNo ORDER BY x.RecNo "
            "LIMIT 1), 2) FROM Tbl_Ass_HeadModify h LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = "
            "h.Company AND g.RecNo = h.NRNGroup LEFT JOIN Tbl_Ass_PlaceAsset p ON p.Company = h.Company "
            "AND p.RecNo = h.RNPlace LEFT JOIN Tbl_Ass_PlaceAsset np ON np.Company = h.Company AND "
            "np.RecNo = h.NRNPlace LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND "
            "cc.RecNo = h.NRNCostCenter LEFT JOIN View_Acc_ListFormal r ON r.Company = h.Company AND "
            "r.RecNo = h.NRNResponsible AND r.StateFormal NOT IN (4, 5) LEFT JOIN Tbl_Acc_DefineProject "
            "pr ON pr.Company = h.Company AND pr.RecNo = h.NRNProject WHERE h.Company = ? AND h.RecNo = ?"),
        {Session.CompanyCode, recNo});
    if (!h.next()) return false;
    const auto valid = [](const QVariant &v) { return v.isNull() ? QVariant() : v; };
    head.documentNo = h.value(0).toString();
    head.documentDate = h.value(1).toString();
    head.operativeDate = h.value(2).toString();
    head.fullDes = h.value(3).toString();
    head.newGroup = valid(h.value(4));
    head.newGroupName = h.value(5).toString();
    head.place = valid(h.value(6));
    head.placeName = h.value(7).toString();
    head.newPlace = valid(h.value(8));
    head.newPlaceName = h.value(9).toString();
    head.newCostCenterName = h.value(10).toString();
    head.newResponsible = valid(h.value(11));
    head.newResponsibleName = h.value(12).toString();
    head.newProject = valid(h.value(13));
    head.newProjectName = h.value(14).toString();
    head.newGroupRule = h.value(15).toString();
    return true;
}

QList<AssChangeRow> fAssChangeRows(int recNo)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT x.RNAsset, b.NoPlaque, n.NoSecPlaque, d.NameAsset, cc.NameCostCenter, pr.NameProject, "
            "dbo.Fun_Ass_NameGroup(x.Company, b.RecNo, 2), n.NoPlaque, n.RNGranteePersona, gr.NameFormal, "
            "x.Des FROM Tbl_Ass_DetailModify x JOIN Tbl_Ass_AssetModify n ON n.Company = x.Company AND "
            "n.RecNo = x.NRNAsset JOIN Tbl_Ass_DetailAsset d ON d.Company = x.Company AND d.DRecNo = "
            "x.RNAsset LEFT JOIN LATERAL (SELECT * FROM Tbl_Ass_AssetModify m WHERE m.Company = "
            "n.Company AND m.RefRecNo = n.RefRecNo AND m.Ranking < n.Ranking ORDER BY m.Ranking DESC "
            "LIMIT 1) b ON true LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = n.Company AND "
            "cc.RecNo = n.RNCostCenter LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = n.Company AND "
            "pr.RecNo = n.RNProject LEFT JOIN View_Acc_ListFormal gr ON gr.Company = n.Company AND "
            "gr.RecNo = n.RNGranteePersona AND gr.StateFormal NOT IN (4, 5) WHERE x.Company = ? AND "
            "x.RefRecNo = ? ORDER BY x.RecNo"),
        {Session.CompanyCode, recNo});
    QList<AssChangeRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                     q.value(7).toString(), q.value(8).toInt(), q.value(9).toString(),
                     q.value(10).toString()});
    return rows;
}

void pOpenAssTransferPrint(DataSet &list, int recNo, const QString &title)
{
    list.setSql(
        QStringLiteral(
            "SELECT ?::varchar(200) AS ttl, h.RecNo, h.DocumentNo, h.DocumentDate, h.OperativeDate, "
            "h.FullDes, "
            "u.UserName AS Issuant, CASE WHEN h.AdvertNo > 0 THEN 'حسابداری' ELSE 'تایید' END AS Status, "
            "p.Name AS NamePlace, np.Name AS NNamePlace, cc.NameCostCenter AS NNameCostCenter, "
            "r.NameFormal AS NNameResponsible, pr.NameProject AS NNameProject, m.NoPlaque, m.NoSecPlaque, "
            "d.NameAsset, mc.NameCostCenter, mp.NameProject, g.NameFormal, x.Des FROM Tbl_Ass_HeadModify h "
            "JOIN Tbl_Ass_DetailModify x ON x.Company = h.Company AND x.RefRecNo = h.RecNo JOIN "
            "Tbl_Ass_AssetModify m ON m.Company = x.Company AND m.RecNo = x.NRNAsset JOIN "
            "Tbl_Ass_DetailAsset "
            "d ON d.Company = x.Company AND d.DRecNo = x.RNAsset LEFT JOIN Tbl_Main_DefineUser u ON "
            "u.Company = h.Company AND u.UserID = h.IssuantID LEFT JOIN Tbl_Ass_PlaceAsset p ON p.Company = "
            "h.Company AND p.RecNo = h.RNPlace LEFT JOIN Tbl_Ass_PlaceAsset np ON np.Company = h.Company AND "
            "np.RecNo = h.NRNPlace LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND "
            "cc.RecNo = h.NRNCostCenter LEFT JOIN View_Acc_ListFormal r ON r.Company = h.Company AND "
            "r.RecNo = h.NRNResponsible AND r.StateFormal NOT IN (4, 5) LEFT JOIN Tbl_Acc_DefineProject pr "
            "ON pr.Company = h.Company AND pr.RecNo = h.NRNProject LEFT JOIN Tbl_Acc_DefineCostCenter mc ON "
            "mc.Company = m.Company AND mc.RecNo = m.RNCostCenter LEFT JOIN Tbl_Acc_DefineProject mp ON "
            "mp.Company = m.Company AND mp.RecNo = m.RNProject LEFT JOIN View_Acc_ListFormal g ON "
            "g.Company = m.Company AND g.RecNo = m.RNGranteePersona AND g.StateFormal NOT IN (4, 5) WHERE "
            "h.Company = ? AND h.RecNo = ? AND h.IndexDocument = 3542 ORDER BY x.RecNo"),
        {title, Session.CompanyCode, recNo});
    pReOpenDataSet(list, QString());
}
