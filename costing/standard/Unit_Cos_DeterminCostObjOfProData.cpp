#include "standard/Unit_Cos_DeterminCostObjOfProData.h"

#include "common/Unit_Cos_Function.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pSetCosJointDeterminations(DataSet &list)
{
    list.setSql(
        QStringLiteral(
            "SELECT row_number() OVER (ORDER BY h.RecNo) AS Row, h.RecNo, h.RNStation, h.RNPeriod, "
            "dbo.Fun_Acc_Router(h.Company, g.Router) AS NameCostCenter, c.NameCostCenter AS NameStaion, "
            "p.Name AS NamePeriod, o.CodeObject AS CodeHead, o.NameObject AS NameHead FROM "
            "Tbl_Cos_HeadDeterminCostObjOfPro h JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND "
            "c.RecNo = h.RNStation JOIN Tbl_Clr_StandardPeriod p ON p.Company = h.Company AND p.RecNo = "
            "h.RNPeriod JOIN Tbl_Clr_DefineObject o ON o.Company = h.Company AND o.RecNo = h.RNHeadObject "
            "LEFT "
            "JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = h.Company AND g.RecNo = h.RNGroupFormal WHERE "
            "h.Company = ? AND h.FiscalYear = ? ORDER BY h.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
}

bool fCosJointHeader(int recNo, CosJointHeader &header)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT h.RNStation, c.NameCostCenter, h.RNPeriod, p.Name, h.RNHeadObject, o.CodeObject, "
            "o.NameObject, h.Price, h.Weight, coalesce(h.ClrDocumentRefDRecNo, 0), (SELECT s.DocumentNo FROM "
            "Tbl_Clr_DetailDocument sd JOIN Tbl_Clr_HeadDocument s ON s.Company = sd.Company AND s.RecNo = "
            "sd.RefRecNo WHERE sd.Company = h.Company AND sd.DRecNo = h.ClrDocumentRefDRecNo), "
            "Main.Fun_RecordVersion('cos.joint', h.Company, ARRAY[h.RecNo::text]) FROM "
            "Tbl_Cos_HeadDeterminCostObjOfPro h JOIN "
            "Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNStation JOIN "
            "Tbl_Clr_StandardPeriod p ON p.Company = h.Company AND p.RecNo = h.RNPeriod JOIN "
            "Tbl_Clr_DefineObject o ON o.Company = h.Company AND o.RecNo = h.RNHeadObject WHERE "
            "h.Company = ? AND h.RecNo = ?"),
        {Session.CompanyCode, recNo});
    if (!q.next()) return false;
    header.station = q.value(0).toInt();
    header.stationName = q.value(1).toString();
    header.period = q.value(2).toInt();
    header.periodName = q.value(3).toString();
    header.head = q.value(4).toInt();
    header.headCode = q.value(5).toString();
    header.headName = q.value(6).toString();
    header.price = q.value(7).toDouble();
    header.weight = q.value(8).toDouble();
    header.sourceRow = q.value(9).toInt();
    header.sourceDocument = q.value(10).toString();
    header.version = q.value(11);
    return true;
}

bool fCosJointSource(int dRecNo, CosJointSource &source)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT d.RNObject, o.CodeObject, o.NameObject, h.DocumentNo, coalesce((SELECT sum(c.Tot) FROM "
            "Tbl_Clr_CardexObject c WHERE c.Company = d.Company AND c.RefDRecNo = d.DRecNo), 0) FROM "
            "Tbl_Clr_DetailDocument d JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = "
            "d.RefRecNo JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject WHERE "
            "d.Company = ? AND d.DRecNo = ?"),
        {Session.CompanyCode, dRecNo});
    if (!q.next()) return false;
    source = {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
              q.value(4).toDouble()};
    return true;
}

KeyNames fCosObjectDetailKinds()
{
    return fKeyNames(QStringLiteral("SELECT IndexKind, NameKind FROM Tbl_Clr_SetupDocuments WHERE "
                                    "Company = ? AND coalesce(SaveObjectDetails, 0) = 1 ORDER BY "
                                    "IndexKind"),
                     {Session.CompanyCode});
}

KeyNames fCosKindCellars(const QVariant &kind)
{
    return fKeyNames(
        QStringLiteral(
            "SELECT DISTINCT c.RecNo, c.NameCellar FROM Tbl_Clr_DefineCellar c JOIN Tbl_Clr_CellarKind "
            "ck ON "
            "ck.Company = c.Company AND ck.RefCellar = c.RecNo JOIN Tbl_Clr_DefineCellarKind k ON "
            "k.Company "
            "= c.Company AND k.RecNo = ck.RefKind JOIN Tbl_Clr_SetupDocuments s ON s.Company = c.Company "
            "AND s.IndexKind = ? WHERE c.Company = ? AND k.CodeKind = ANY (string_to_array(replace("
            "coalesce(nullif(s.KindCellar, ''), '0'), ' ', ''), ',')) ORDER BY c.RecNo"),
        {kind, Session.CompanyCode});
}

void pCosFollowJointWeights(int window, double headWeight)
{
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Cos_TempOperation SET WeightPor = coalesce(Ratio, 0) * ?::numeric / "
                       "100, ScaleCost = round(coalesce(SalePrice, 0) * coalesce(Ratio, 0) / 100, 0) WHERE "
                       "Company = ? AND UserID = ? AND WindowTag = ?"),
        {headWeight, Session.CompanyCode, Session.UserCode, window});
}

int fCosSaveJointWeights(int recNo, int station, int period, int head, double price, double weight,
                         int sourceRow, const QVariant &version)
{
    return fSqlValue(QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminCostObjOfPro(?, ?, ?, ?, ?, ?, ?, ?, "
                                    "nullif(?, 0), ?)"),
                     {Session.CompanyCode, Session.UserCode, recNo, station, period, head, price, weight,
                      sourceRow, version})
        .toInt();
}

void pCosDeleteJointWeights(int recNo)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_DeleteDeterminCostObjOfPro(?, ?)"),
             {Session.CompanyCode, recNo});
}

void pCosJointDocuments(int recNo, int kind, int cellar, const QString &date, const QStringList &keys,
                        bool insert)
{
    pExecSQL(QStringLiteral("SELECT dbo.Sp_CreateClrDocumentFromProductDetails(?, ?, ?, ?, ?, "
                            "string_to_array(?, ',')::integer[], ?)"),
             {Session.CompanyCode, recNo, kind, cellar, date, keys.join(u','), insert});
}
