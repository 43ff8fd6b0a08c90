#include "weighbridge/Unit_Clr_InfoCarryData.h"

#include "data/Session.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"

SqlStatement fClrCarryRows(int kind, int document)
{
    return {
        QStringLiteral(
            "SELECT c.*, Main.Fun_RecordVersion('clr.infocarry', c.Company, ARRAY[c.DRecNo::text]) AS "
            "RecordVersion, "
            "CASE WHEN c.IndexCompany = 1 THEN f.NameFormal ELSE c.NameCompany END AS FullCompany, "
            "CASE WHEN c.IndexCompany = 1 THEN e.FullName ELSE c.NameEmployee END AS FullEmployee, "
            "o.NameObject, "
            "s.NameScruple, CASE WHEN c.IndexCompany = 1 THEN 'ثبت شده' ELSE 'متفرقه' END AS SCompany, "
            "(ARRAY['کاميون', 'وانت', 'تريلي', 'هواپيما', 'قطار', 'تانکر', 'کشتی'])[c.IndexTransport + 1] AS "
            "Transport "
            "FROM Tbl_Clr_InfoCarry c "
            "LEFT JOIN LATERAL (SELECT l.NameFormal FROM View_Acc_ListFormal l WHERE l.Company = c.Company "
            "AND "
            "l.RecNo = "
            "c.RNCompany AND l.StateFormal = 3 LIMIT 1) f ON true "
            "LEFT JOIN View_Acc_DefineEmployee e ON e.Company = c.Company AND e.RecNo = c.RNEmployee "
            "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = c.Company AND o.RecNo = c.RNObject "
            "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = c.Company AND s.RecNo = c.RNScruple "
            "WHERE c.Company = ? AND c.IndexType = ? AND c.RefRecNo = ? ORDER BY c.DRecNo"),
        {Session.CompanyCode, kind, document}};
}

SqlStatement fClrCarryItemSource(int document)
{
    return {QStringLiteral("(SELECT d.Company, d.RNObject, d.RNScruple, o.CodeObject, o.NameObject, "
                           "s.NameScruple, sum(d.PriValue) AS PriValue FROM Tbl_Clr_DetailDocument d JOIN "
                           "Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject AND "
                           "o.Active = 1 LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND "
                           "s.RecNo = d.RNScruple WHERE d.RefRecNo = ? GROUP BY d.Company, d.RNObject, "
                           "d.RNScruple, o.CodeObject, o.NameObject, s.NameScruple) T"),
            {document}};
}

SqlStatement fClrCarryPrintRows(int kind, int document)
{
    return {QStringLiteral(
                "SELECT c.*, c.PriValue AS CarriedValue, "
                "CASE WHEN c.IndexCompany = 1 THEN cc.NameCompany ELSE c.NameCompany END AS FullCompany, "
                "CASE WHEN c.IndexCompany = 1 THEN e.FullName ELSE c.NameEmployee END AS FullEmployee, "
                "CASE WHEN c.IndexCompany = 1 THEN 'ثبت شده' ELSE 'متفرقه' END AS SCompany, "
                "(ARRAY['کاميون', 'وانت', 'تريلي', 'هواپيما', 'قطار', 'تانکر', 'کشتی'])[c.IndexTransport + "
                "1] "
                "AS Transport, cc.Tel AS TelCompany, j.CarrierEmployee, "
                "h.DocumentNo, h.DocumentDate, k.NameKind AS KindDocument, w.CodeCellar, w.NameCellar, "
                "concat_ws(' - ', w.CodeCellar, w.NameCellar) AS Cellar, "
                "CASE WHEN p.StateFormal IN (2, 3) AND coalesce(p.Caption, '') <> '' THEN p.NameFormal || ' "
                "(' || "
                "p.Caption || ')' ELSE p.NameFormal END AS NameFormal, "
                "coalesce(pp.Address, pc.Address) AS AddressFormal, i.Address AS CustomerAddress, "
                "i.Mobile AS CustomerMobile, i.Tel AS CustomerTel, gp.Name AS Ostan, gc.Name AS City, "
                "d.Value, d.PriValue AS DocumentPriValue, d.ForValue, d.Des AS DetailDes, s.NameScruple, "
                "o.NameObject, g.NameGroup FROM Tbl_Clr_InfoCarry c "
                "JOIN Tbl_Clr_HeadDocument h ON h.Company = c.Company AND h.RecNo = c.RefRecNo "
                "JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo "
                "LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = "
                "h.IndexDocument "
                "LEFT JOIN Tbl_Clr_DefineCellar w ON w.Company = h.Company AND w.RecNo = h.RNCellar "
                "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject "
                "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = d.RNScruple "
                "LEFT JOIN LATERAL (SELECT dg.NameGroup FROM Tbl_Clr_GroupObject go JOIN "
                "Tbl_Clr_DefineGroupObject "
                "dg ON dg.Company = go.Company AND dg.RecNo = go.RNGroup WHERE go.Company = d.Company AND "
                "go.RNObject = d.RNObject LIMIT 1) g ON true "
                "LEFT JOIN Tbl_Acc_DefineCompany cc ON cc.Company = c.Company AND cc.RecNo = c.RNCompany AND "
                "c.IndexCompany = 1 "
                "LEFT JOIN View_Acc_DefineEmployee e ON e.Company = c.Company AND e.RecNo = c.RNEmployee "
                "LEFT JOIN LATERAL (SELECT x.FullName AS CarrierEmployee FROM View_Acc_DefineEmployee x "
                "WHERE "
                "x.Company = cc.Company AND x.RefRecNo = cc.RecNo AND x.IndexJob = 13 ORDER BY x.RecNo LIMIT "
                "1) j "
                "ON true "
                "LEFT JOIN LATERAL (SELECT l.NameFormal, l.StateFormal, l.Caption FROM View_Acc_ListFormal l "
                "WHERE "
                "l.Company = h.Company AND l.RecNo = h.RNFormal ORDER BY l.StateFormal LIMIT 1) p ON true "
                "LEFT JOIN Tbl_Acc_DefinePersona pp ON pp.Company = h.Company AND pp.RecNo = h.RNFormal AND "
                "p.StateFormal = 2 "
                "LEFT JOIN Tbl_Acc_DefineCompany pc ON pc.Company = h.Company AND pc.RecNo = h.RNFormal AND "
                "p.StateFormal = 3 "
                "LEFT JOIN Sal.Tbl_DefineCustomer cu ON cu.Company = h.Company AND cu.RefFormal = h.RNFormal "
                "LEFT JOIN Sal.Tbl_InfoCustomer i ON i.Company = cu.Company AND i.RefCustomer = cu.RecNo AND "
                "i.Original = 1 "
                "LEFT JOIN Tbl_Main_Geography gp ON gp.Company = h.Company AND gp.Parent = i.RefProvince "
                "LEFT JOIN Tbl_Main_Geography gc ON gc.Company = h.Company AND gc.Parent = i.RefCity "
                "WHERE c.Company = ? AND c.IndexType = ? AND c.RefRecNo = ? ORDER BY c.DRecNo, d.Row"),
            {Session.CompanyCode, kind, document}};
}

int fClrSaveCarry(const QVariantMap &row, const QVariant &version)
{
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_SaveInfoCarry(?::jsonb, ?, ?::bigint)"),
                                   {CellarDocumentsData::fJson(row), Session.CompanyCode, version});
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

void pClrDeleteCarry(int recNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_DeleteInfoCarry(?, ?)"),
                               {recNo, Session.CompanyCode});
}
