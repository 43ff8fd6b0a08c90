#include "documents/Unit_Clr_CellarDocumentPrintsData.h"

#include "data/Session.h"

namespace {
// The state's text of a print line.
const QString PrintStateText = QStringLiteral(
    "CASE h.IndexState WHEN 0 THEN 'موقت' WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری' "
    "WHEN 4 THEN 'سند تکمیل نشده' WHEN 5 THEN 'سند حسابداری' END");
} // namespace

QString fClrDocumentPrintSql(int vIndex, bool merged)
{
    // One line per document row (per item and unit of a document when merged), with the header, the
    // counterpart, the item and, for the rial print, the amounts of the view shown: the stock card's for a
    // document priced automatically, else its own price rows.
    const QString rate = merged
                             ? QStringLiteral("round(sum(coalesce(p.Tot, 0)) / nullif(sum(d.Value), 0), 3)")
                             : QStringLiteral("round(coalesce(p.Tot, 0) / nullif(d.Value, 0), 3)");
    // A row's own barcode, place, cost centre, project, attribute text and weighing ticket; a merged line
    // has none of one row.
    const QString quantity =
        merged ? QStringLiteral(
                     "sum(d.Value) AS Value, sum(d.PriValue) AS PriValue, "
                     "sum(d.ForValue) AS ForValue, min(d.Row) AS Row, "
                     "string_agg(DISTINCT d.Des, ' - ') AS Des, NULL::integer AS AdvertNo, "
                     "NULL::text AS BarCode, NULL::text AS NamePhysical, NULL::text AS "
                     "CodeCostCenterDetail, NULL::text AS NameCostCenterDetail, NULL::text AS "
                     "CodeProjectDetail, NULL::text AS NameProjectDetail, NULL::text AS SpecialValue, "
                     "NULL::text AS SpecialValue1, NULL::text AS SpecialValue2, NULL::text AS SpecialValue3, "
                     "NULL::text AS SpecialValue4, NULL::text AS SpecialValue5, NULL::integer AS WeightNo, "
                     "NULL::text AS RealRate")
               : QStringLiteral(
                     "d.Value, d.PriValue, d.ForValue, d.Row, d.Des, d.AdvertNo, "
                     "(SELECT b.BarCode FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = d.Company AND "
                     "b.RecNo = d.RNBarCode) AS BarCode, (SELECT pl.NamePhysical FROM "
                     "Tbl_Clr_PhysicalPlace pl WHERE pl.Company = d.Company AND pl.RecNo = "
                     "d.RNPhysical) AS NamePhysical, dc.CodeCostCenter AS CodeCostCenterDetail, "
                     "dc.NameCostCenter AS NameCostCenterDetail, dp.CodeProject AS CodeProjectDetail, "
                     "dp.NameProject AS NameProjectDetail, d.SerialObject AS SpecialValue, "
                     "sv.v[1] AS SpecialValue1, sv.v[2] AS SpecialValue2, sv.v[3] AS SpecialValue3, "
                     "sv.v[4] AS SpecialValue4, sv.v[5] AS SpecialValue5, "
                     "(SELECT wh.DocumentNo FROM Clr.Tbl_DetailWeight w JOIN Clr.Tbl_HeadWeight wh ON "
                     "wh.Company = w.Company AND wh.RecNo = w.RefRecNo WHERE w.Company = d.Company "
                     "AND w.DRecNo = d.RefWeight) AS WeightNo, "
                     // The item's sale price for the row's unit, date and quantity, in whole rials.
                     "(SELECT to_char(round(sp.Price, 0), 'FM999,999,999,999,990') FROM "
                     "dbo.Fun_Sal_SalPrice(d.Company, d.RNObject, d.RNScruple, h.DocumentDate::varchar, "
                     "d.PriValue, 1) sp LIMIT 1) AS RealRate");
    const QString amounts = vIndex == 2 ? QStringLiteral(", ") +
                                              (merged ? QStringLiteral("sum(coalesce(p.Tot, 0))")
                                                      : QStringLiteral("coalesce(p.Tot, 0)")) +
                                              QStringLiteral(" AS Tot, ") + rate + QStringLiteral(" AS Rate")
                                        : QString();
    const QString group =
        merged
            ? QStringLiteral(
                  " GROUP BY h.RecNo, h.DocumentNo, h.DocumentDate, h.FullDes, h.IndexState, c.NameCellar, "
                  "f.NameFormal, h.NoDetection, h.DateDetection, k.NameKind, d.RNObject, o.CodeObject, "
                  "o.NameObject, o.TechnicalSpecs, s.NameScruple, iu.UserName, su.UserName, pu.UserName, "
                  "mu.UserName, h.ModifyDate, hc.CodeCostCenter, hc.NameCostCenter, hp.CodeProject, "
                  "hp.NameProject, ps.NameScruple, fs.NameScruple, cr.NameCompany, cr.NameEmployee, "
                  "cr.ManifestNo, cr.Plaque, fp.Address, fp.NationalCode, fp.CodeEconomic, fp.Caption, "
                  "fp.Name, fp.Tel, fp.Mobile, fp.PostalCode, cu.Mobile, cu.PostalCode, cu.Tel, "
                  "cu.NationalCode, "
                  "cu.EconomicCode, cu.FatherName, cu.ID, cu.ExportDate, cu.ExportPlace, cu.BirthDate, "
                  "cu.BirthPlace, cu.Address, cu.Province, cu.City")
            : QString();
    return QStringLiteral(
               "SELECT h.RecNo, h.DocumentNo, h.DocumentDate, h.FullDes, h.NoDetection, h.DateDetection, ") +
           PrintStateText +
           QStringLiteral(
               " AS State, k.NameKind AS Base, c.NameCellar, f.NameFormal, iu.UserName AS Issuant, ?::text "
               "AS "
               "CaptionTitle, ?::text AS CaptionCellar, ?::text AS CaptionFormal, d.RNObject, o.CodeObject, "
               "o.NameObject, o.TechnicalSpecs, s.NameScruple, su.UserName AS Seconder, pu.UserName AS "
               "Pricer, mu.UserName AS Modifier, h.ModifyDate::text AS ModifyTime, hc.CodeCostCenter, "
               "hc.NameCostCenter, hp.CodeProject AS CodeProjectHead, hp.NameProject AS NameProjectHead, "
               "ps.NameScruple AS PriNameScruple, fs.NameScruple AS ForNameScruple, cr.NameCompany, "
               "cr.NameEmployee, cr.ManifestNo, cr.Plaque, fp.Address AS Address_, fp.NationalCode AS "
               "NationalCode_, fp.CodeEconomic AS CodeEconomic_, fp.Caption AS Caption_, fp.Name AS Name_, "
               "fp.Tel AS Tel_, fp.Mobile AS Mobile_, fp.PostalCode AS PostalCode_, cu.Mobile, "
               "cu.PostalCode, "
               "cu.Tel, cu.NationalCode, cu.EconomicCode, cu.FatherName, cu.ID, cu.ExportDate, "
               "cu.ExportPlace, "
               "cu.BirthDate, cu.BirthPlace, cu.Address, cu.Province, cu.City, ") +
           quantity + amounts +
           QStringLiteral(
               " FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND "
               "d.RefRecNo = h.RecNo LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = "
               "d.RNObject LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = "
               "d.RNScruple "
               "LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar "
               "LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = h.IndexBase "
               "LEFT JOIN Tbl_Main_DefineUser iu ON iu.Company = h.Company AND iu.UserID = h.IssuantID "
               "LEFT JOIN Tbl_Main_DefineUser su ON su.Company = h.Company AND su.UserID = h.SeconderID "
               "LEFT JOIN Tbl_Main_DefineUser pu ON pu.Company = h.Company AND pu.UserID = h.PricerID "
               "LEFT JOIN LATERAL (SELECT u.UserName FROM Tbl_Main_DefineUser u WHERE u.Company = h.Company "
               "AND u.SQLUserName = h.ModifyUser LIMIT 1) mu ON true "
               "LEFT JOIN Tbl_Acc_DefineCostCenter hc ON hc.Company = h.Company AND hc.RecNo = "
               "h.RNCostCenter "
               "LEFT JOIN Tbl_Acc_DefineProject hp ON hp.Company = h.Company AND hp.RecNo = h.RNProject "
               "LEFT JOIN Tbl_Acc_DefineCostCenter dc ON dc.Company = d.Company AND dc.RecNo = "
               "d.RNDCostCenter "
               "LEFT JOIN Tbl_Acc_DefineProject dp ON dp.Company = d.Company AND dp.RecNo = d.RNDProject "
               "LEFT JOIN Tbl_Clr_DefineScruple ps ON ps.Company = o.Company AND ps.RecNo = o.RNScruple "
               "LEFT JOIN Tbl_Clr_DefineScruple fs ON fs.Company = o.Company AND fs.RecNo = o.RNSecScruple "
               // The document's first carriage record.
               "LEFT JOIN LATERAL (SELECT coalesce(cf.NameFormal, ic.NameCompany) AS NameCompany, "
               "coalesce(ef.FullName::text, ic.NameEmployee) AS NameEmployee, ic.ManifestNo, ic.Plaque FROM "
               "Tbl_Clr_InfoCarry ic LEFT JOIN View_Acc_ListFormal cf ON cf.Company = ic.Company AND "
               "cf.RecNo = "
               "ic.RNCompany LEFT JOIN View_Acc_DefineEmployee ef ON ef.Company = ic.Company AND ef.RecNo = "
               "ic.RNEmployee WHERE ic.Company = h.Company AND ic.RefRecNo = h.RecNo ORDER BY ic.DRecNo "
               "LIMIT 1) "
               "cr ON true "
               // The header's counterpart as a company or a person (the economic code a company's only).
               "LEFT JOIN LATERAL (SELECT x.* FROM (SELECT c.Address::text, c.NationalCode::text, "
               "c.CodeEconomic::text, c.Caption::text, c.NameCompany::text AS Name, c.Tel::text, "
               "c.Mobile::text, "
               "c.PostalCode::text FROM Tbl_Acc_DefineCompany c WHERE c.Company = h.Company AND c.RecNo = "
               "h.RNFormal UNION ALL SELECT p.Address::text, p.NationalCode::text, ''::text, "
               "p.Caption::text, "
               "p.NamePersona::text, p.Tel::text, p.Mobile::text, p.PostalCode::text FROM "
               "Tbl_Acc_DefinePersona "
               "p WHERE p.Company = h.Company AND p.RecNo = h.RNFormal) x(Address, NationalCode, "
               "CodeEconomic, "
               "Caption, Name, Tel, Mobile, PostalCode) LIMIT 1) fp ON true "
               // The header's counterpart as a customer, with its main address.
               "LEFT JOIN LATERAL (SELECT i.Mobile::text, i.PostalCode::text, i.Tel::text, "
               "sc.NationalCode::text, sc.EconomicCode::text, i.FatherName::text, i.ID::text, "
               "i.ExportDate::text, i.ExportPlace::text, i.BirthDate::text, i.BirthPlace::text, "
               "i.Address::text, "
               "gp.Name::text AS Province, gc.Name::text AS City FROM Sal.Tbl_DefineCustomer sc LEFT JOIN "
               "Sal.Tbl_InfoCustomer i ON i.Company = sc.Company AND i.RefCustomer = sc.RecNo AND i.Original "
               "= 1 "
               // A place's own key is Parent.
               "LEFT JOIN Tbl_Main_Geography gp ON gp.Company = i.Company AND gp.Parent = i.RefProvince "
               "LEFT JOIN Tbl_Main_Geography gc ON gc.Company = i.Company AND gc.Parent = i.RefCity "
               "WHERE sc.Company = "
               "h.Company AND sc.RefFormal = h.RNFormal LIMIT 1) cu ON true "
               // The row's stored special values in their group's order.
               "LEFT JOIN LATERAL (SELECT array_agg(v.SpecialValue::text ORDER BY gs.Priority, v.SpecialID, "
               "v.SpecialValue) AS v FROM Clr.Tbl_DetailDocumentSpecial ds JOIN "
               "Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = ds.Company AND v.refRecNo = ds.RecNo "
               "LEFT JOIN Clr.Tbl_DefineGroupObjectSpec gs ON gs.Company = ds.Company AND gs.RNGroup = "
               "ds.RNGroup AND gs.RNSpecial = v.SpecialID WHERE ds.Company = d.Company AND ds.TagSystem = 1 "
               "AND "
               "ds.RefDRecNo = d.DRecNo) sv ON true "
               "LEFT JOIN LATERAL (SELECT v.NameFormal FROM View_Acc_ListFormal v WHERE v.Company = "
               "h.Company "
               "AND v.RecNo = coalesce(d.RNDFormal, h.RNFormal) LIMIT 1) f ON true ") +
           (vIndex == 2
                ? QStringLiteral(
                      "LEFT JOIN LATERAL (SELECT sum(x.Tot) AS Tot FROM (SELECT t.Tot FROM "
                      "Tbl_Clr_CardexObject t "
                      "WHERE h.AutoPrice = 1 AND t.Company = d.Company AND t.RefDRecNo = d.DRecNo AND "
                      "t.IndexKind = ? UNION ALL SELECT t.Tot FROM Tbl_Clr_DetailPrice t WHERE "
                      "coalesce(h.AutoPrice, 0) = 0 AND t.Company = d.Company AND t.RefRecNo = d.DRecNo "
                      "AND t.IndexKind = ?) x) p ON true ")
                : QString()) +
           QStringLiteral("WHERE h.Company = ? AND h.IndexDocument = ? AND h.RecNo = ANY(string_to_array(?, "
                          "',')::integer[])") +
           group + QStringLiteral(" ORDER BY h.RecNo, ") +
           (merged ? QStringLiteral("min(d.Row)") : QStringLiteral("d.Row"));
}

SqlStatement fClrInspectionPrintRows(bool confirmed, const QString &fullDes, const QString &title,
                                     const QString &valueCaption)
{
    return {QStringLiteral("SELECT Row, AdvertNo, CodeObject, NameObject, NameScruple, ValueTotal, "
                           "ConfDate, Des, ") +
                (confirmed ? QStringLiteral("Value")
                           : QStringLiteral("coalesce(ValueTotal, 0) - coalesce(Value, 0)")) +
                QStringLiteral(" AS Value, ?::text AS FullDes, ?::text AS Title, ?::text AS ValueCaption "
                               "FROM Tbl_Clr_TempExportation WHERE Company = ? AND UserID = ? AND ") +
                (confirmed ? QStringLiteral("coalesce(nullif(trim(ConfDate), '/  /'), '') <> ''")
                           : QStringLiteral("coalesce(nullif(trim(ConfDate), '/  /'), '') = ''")) +
                QStringLiteral(" ORDER BY Row"),
            {fullDes, title, valueCaption, Session.CompanyCode, Session.UserCode}};
}
