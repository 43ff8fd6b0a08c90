-- One row per voucher line with its header beside it and the names of its accounts: the voucher list
-- selects vouchers by line content through it, and the viewer and reports show lines with their names.
-- Read with the rights of the reader, so that each user sees only the own company's vouchers.
CREATE OR REPLACE VIEW Acc.View_AllDocument WITH (security_invoker = true) AS
SELECT h.RecNo, h.Company, h.FiscalYear, h.DocumentNo, h.AdvertNo, h.DaysNo, h.DocumentDate,
       h.CodeDocumentSpecies, h.DocumentStateNo, h.SystemDocument, h.IssuantID, h.SeconderID, h.BuildID, h.RNArm,
       a.CodeArm, h.DocumentDes, h.Attach, h.Tot, h.Selected,
       d.DRecNo, d.Row, d.RNMoein, d.CodeMoein, m.NameMoein, d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility,
       d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer, d.CodeFormal,
       Acc.Fun_FormalName(d.Company, coalesce(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility,
                                              d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash,
                                              d.RNSaleGroupObject, d.RNSaleGroupCustomer)) AS NameFormal,
       d.RNGroupFormal, d.RNCostcenter, d.CodeCostCenter, c.NameCostCenter, d.RNGroupCostFormal, d.RNProject,
       d.CodeProject, p.NameProject, d.RNGroupProjectFormal, d.Des, d.Debtor, d.Creditor, d.RNValuta, d.CodeValuta,
       d.CurEqualRate, d.VDebtor, d.VCreditor, d.DateDetection, d.NoDetection, d.DRNArm
  FROM Tbl_Acc_HeadDocumentAccounting h
  JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
  LEFT JOIN Tbl_Main_DefineArm a ON a.Company = h.Company AND a.RecNo = h.RNArm
  LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
  LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostcenter
  LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject;

GRANT SELECT ON Acc.View_AllDocument TO tarvanel_user;

COMMENT ON VIEW Acc.View_AllDocument IS
    'Voucher lines with their header and the names of their accounts. Read by the voucher list''s filter, the viewer and reports.';
