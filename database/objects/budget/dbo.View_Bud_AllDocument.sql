-- Budget voucher lines with the codes behind their keys, for the voucher list's search by line. Read with
-- the reader's rights (the lines' policy).
CREATE OR REPLACE VIEW dbo.View_Bud_AllDocument WITH (security_invoker = true) AS
SELECT d.Company, d.RefRecNo, d.DRecNo, d.Row, d.BudgetKind, m.CodeMoein, f.CodeFormal, c.CodeCostCenter,
       p.CodeProject, v.CodeFormal AS CodeValuta, d.Des, d.Debtor, d.Creditor, d.VDebtor, d.VCreditor,
       d.DateDetection, d.NoDetection, f.StateFormal, d.DRNArm
  FROM Tbl_Bud_DetailDocumentAccounting d
  LEFT JOIN Tbl_Bud_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
  LEFT JOIN dbo.Tbl_Bud_FormalKey f
         ON f.Company = d.Company AND f.StateFormal NOT IN (4, 5, 8)
        AND f.RecNo = coalesce(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNAsset,
                               d.RNCash, d.RNCellar, d.RNSaleGroupObject, d.RNSaleGroupCustomer)
  LEFT JOIN Tbl_Bud_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostCenter
  LEFT JOIN Tbl_Bud_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject
  LEFT JOIN Tbl_Bud_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RNValuta;
GRANT SELECT ON dbo.View_Bud_AllDocument TO tarvanel_user;

COMMENT ON VIEW dbo.View_Bud_AllDocument IS
    'Budget voucher lines with their codes. Read by the budget voucher list''s search.';
