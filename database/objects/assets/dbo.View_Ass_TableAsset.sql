-- The flat register: one row per acquisition (or establishment) line, asset and state row, with the names
-- the asset windows show. RecNoModify is the state row, RNAsset the asset; AdvertNo above 0: the line's
-- voucher was issued. Read as the user, so row security keeps it to the session's company.
CREATE OR REPLACE VIEW dbo.View_Ass_TableAsset WITH (security_invoker = true) AS
SELECT h.Company, h.RecNo, h.FiscalYear, h.IndexDocument, h.DocumentNo, h.DocumentDate, h.AdvertNo, h.Qty,
       h.RNPersona, h.RNCompany, h.RNGroupFormal, h.RNObject, h.RefCellar, h.RNInventory, h.NoDeliver,
       h.IsGroup, h.IsPortion,
       d.DRecNo, d.NameAsset, d.ReceiptDate, d.IsExploit, d.ExploitDate, d.CalculationDate, d.BarCode, d.Technical,
       d.Price, d.RialDiscount, d.CentDiscount, d.RialCentDiscount, d.PriceFix, d.PriceOther, d.Total, d.DepStock,
       d.MaxPricePaper, d.IsPrice, d.IsPriceFix, d.IsPriceOther, d.Tax, d.Toll, d.RialTax, d.RialToll, d.FactorNo,
       d.AccRNMoein, d.AccRNPersona, d.AccRNCompany, d.AccRNAccountBank, d.AccRNOther, d.AccRNCellar,
       d.AccRNCostCenter, d.AccRNProject, d.AccGroupFormal, d.AccGroupCostCenter, d.AccGroupProject,
       m.RecNo AS RecNoModify, m.RefRecNo AS RNAsset, m.Ranking, m.ActiveDate, m.RNGroup, m.Value, m.RNPlace,
       m.RNCostCenter, m.RNGRoupCostFormal, m.RNProject, m.RNGroupProjectFormal, m.RNResponsible,
       m.RNGranteePersona, m.RNGranteeCompany, m.NoPlaque, m.NoSecPlaque,
       g.Name AS NameGroup, p.Name AS NamePlace, cc.NameFormal AS NameCostCenter, rs.NameFormal AS NameResponsible,
       gr.NameFormal AS NameGrantee, pr.NameFormal AS NameProject, sp.NameFormal AS NameFormal,
       o.NameObject, c.NameCellar,
       CASE WHEN h.AdvertNo > 0 THEN 'سند صادر شده' ELSE 'سند صادر نشده' END::varchar(50) AS Status
  FROM dbo.Tbl_Ass_HeadAsset h
  JOIN dbo.Tbl_Ass_DetailAsset d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
  LEFT JOIN dbo.Tbl_Ass_AssetModify m ON m.Company = d.Company AND m.RefRecNo = d.DRecNo
  LEFT JOIN dbo.Tbl_Ass_SpeciesAsset g ON g.Company = m.Company AND g.RecNo = m.RNGroup
  LEFT JOIN dbo.Tbl_Ass_PlaceAsset p ON p.Company = m.Company AND p.RecNo = m.RNPlace
  LEFT JOIN dbo.View_Acc_ListFormal cc ON cc.Company = m.Company AND cc.RecNo = m.RNCostCenter
  LEFT JOIN dbo.View_Acc_ListFormal rs ON rs.Company = m.Company AND rs.RecNo = m.RNResponsible
  LEFT JOIN dbo.View_Acc_ListFormal gr ON gr.Company = m.Company AND gr.RecNo = coalesce(m.RNGranteePersona, m.RNGranteeCompany)
  LEFT JOIN dbo.View_Acc_ListFormal pr ON pr.Company = m.Company AND pr.RecNo = m.RNProject
  LEFT JOIN dbo.View_Acc_ListFormal sp ON sp.Company = h.Company AND sp.RecNo = coalesce(h.RNPersona, h.RNCompany)
  LEFT JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = h.Company AND o.RecNo = h.RNObject
  LEFT JOIN dbo.Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RefCellar;
GRANT SELECT ON dbo.View_Ass_TableAsset TO tarvanel_user;

COMMENT ON VIEW dbo.View_Ass_TableAsset IS
    'The asset register, one row per line, asset and state row, with names. Read by the acquisition window and the asset reports.';
