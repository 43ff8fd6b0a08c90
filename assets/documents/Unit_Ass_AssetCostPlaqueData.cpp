#include "documents/Unit_Ass_AssetCostPlaqueData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_AssetSave.h"
#include "text/Unit_Numbers.h"

#include <QSqlQuery>

void pOpenAssCostPlaques(DataSet &list)
{
    list.setSql(
        QStringLiteral("SELECT h.RecNo, h.DocumentNo, h.DocumentDate, h.FullDes, h.RNAsset, m.NoPlaque, "
                       "d.NameAsset, ") +
            fRecordVersionSql(QStringLiteral("ass.costplaque"), QStringLiteral("h.Company"),
                              {QStringLiteral("h.RecNo")}) +
            QStringLiteral(" FROM Tbl_Ass_HeadCostPlaque h JOIN Tbl_Ass_DetailAsset d ON "
                       "d.Company = h.Company AND d.DRecNo = h.RNAsset LEFT JOIN Tbl_Ass_AssetModify m ON "
                       "m.Company = h.Company AND m.RefRecNo = h.RNAsset AND m.Ranking = (SELECT "
                       "max(x.Ranking) FROM Tbl_Ass_AssetModify x WHERE x.Company = h.Company AND "
                       "x.RefRecNo = h.RNAsset) WHERE h.Company = ? AND h.FiscalYear = ? ORDER BY "
                       "h.DocumentNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
    list.open();
}

QStringList fAssCostPlaqueKeys(int document)
{
    QStringList keys;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Source || ':' || coalesce(RefRecNoClr, RefRecNoSer) FROM "
                                            "Tbl_Ass_DetailCostPlaque WHERE Company = ? AND RefRecNo = ?"),
                             {Session.CompanyCode, document});
    while (q.next())
        keys << q.value(0).toString();
    return keys;
}

QList<AssCostLine> fAssCostLines(int document, const QStringList &keys)
{
    QList<AssCostLine> lines;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Source, DRecNo, KindOfService, KindOfName, DocumentDate, "
                                  "DocumentNo, NameFormal, ServiceName, Des, "
                                  "SumTot, SumTotValuta FROM dbo.Fun_Ass_CostPlaqueLines(?, ?) WHERE "
                                  "(Source || ':' || DRecNo) = ANY (?::text[]) "
                                  "ORDER BY DocumentDate, DocumentNo, DRecNo"),
                   {Session.CompanyCode, document, fSqlTextArray(keys)});
    while (q.next())
        lines.append({q.value(0).toString(),
                      q.value(1).toInt(),
                      q.value(2).toInt(),
                      {q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                       q.value(6).toString(), q.value(7).toString(), q.value(8).toString(),
                       fFormatThousands(fAssMoney(q.value(9))), fFormatThousands(fAssMoney(q.value(10)))}});
    return lines;
}

SqlStatement fAssCostPlaqueAssetsPick()
{
    return {
        QStringLiteral("SELECT d.DRecNo AS RecNo, m.NoPlaque, d.NameAsset FROM Tbl_Ass_DetailAsset d JOIN "
                       "Tbl_Ass_AssetModify m ON m.Company = d.Company AND m.RefRecNo = d.DRecNo WHERE "
                       "d.Company = ? AND m.Ranking = (SELECT max(x.Ranking) FROM Tbl_Ass_AssetModify x "
                       "WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo) ORDER BY m.NoPlaque"),
        {Session.CompanyCode}};
}

SqlStatement fAssFreeCostLinesPick(int document, const QStringList &taken)
{
    return {
        QStringLiteral("SELECT Source || ':' || DRecNo AS LineKey, * FROM dbo.Fun_Ass_CostPlaqueLines(?, ?) "
                       "WHERE NOT (Source || ':' || DRecNo) = ANY (coalesce(?::text[], '{}')) ORDER BY "
                       "DocumentDate, DocumentNo"),
        {Session.CompanyCode, document, fSqlTextArray(taken)}};
}

int fAssSaveCostPlaque(const QVariantMap &document, const QVariant &version)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo FROM dbo.SP_Ass_SaveCostPlaque(?::jsonb, ?)"),
                             {fAssJson(document), version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pAssDeleteCostPlaque(int document)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteCostPlaque(?)"), {document});
}
