-- Budget voucher headers with the names the list shows: the kind, the origin, the issuer and approver, the
-- state's text, the budget period and the branch. Read with the reader's rights (the headers' policy).
CREATE OR REPLACE VIEW dbo.View_Bud_HeadDocumentAccounting WITH (security_invoker = true) AS
SELECT h.Company, h.RecNo, h.FiscalYear, h.DocumentNo, h.AdvertNo, h.DaysNo, h.DocumentDate, h.CodeDocumentSpecies,
       h.DocumentStateNo, h.Attach, h.Tot, h.VTot, h.SystemDocument, h.BuildID, h.IssuantID, h.SeconderID, h.RNArm,
       h.isbusy, h.DocumentDes, h.TransferRecNo, h.TransferCompany, h.RNPeriod,
       s.NameDocumentSpecies::varchar(50) AS NameDocumentSpecies,
       (CASE h.BuildID WHEN 9 THEN 'سیستم های جانبی' ELSE 'بودجه' END)::varchar(30) AS Build,
       i.UserName::varchar(30) AS Issuant,
       c.UserName::varchar(30) AS Seconder,
       (ARRAY['یاداشت', 'موقت', 'بررسی شده', 'دائمی'])[h.DocumentStateNo]::varchar(9) AS DocumentState,
       p.Name::varchar(20) AS NameBudget,
       a.NameArm,
       (SELECT coalesce(max(k.BudgetKind), 0) FROM Tbl_Bud_DetailDocumentAccounting k
         WHERE k.Company = h.Company AND k.RefRecNo = h.RecNo) AS BudgetKind
  FROM Tbl_Bud_HeadDocumentAccounting h
  LEFT JOIN Tbl_Bud_DefineDocumentSpecies s ON s.Company = h.Company AND s.RecNo = h.CodeDocumentSpecies
  LEFT JOIN Tbl_Main_DefineUser i ON i.Company = h.Company AND i.UserID = h.IssuantID
  LEFT JOIN Tbl_Main_DefineUser c ON c.Company = h.Company AND c.UserID = h.SeconderID
  LEFT JOIN Tbl_Clr_StandardPeriod p ON p.Company = h.Company AND p.RecNo = h.RNPeriod
  LEFT JOIN Tbl_Main_DefineArm a ON a.Company = h.Company AND a.RecNo = h.RNArm;
GRANT SELECT ON dbo.View_Bud_HeadDocumentAccounting TO tarvanel_user;

COMMENT ON VIEW dbo.View_Bud_HeadDocumentAccounting IS
    'Budget voucher headers with their names. Read by the budget voucher window''s list.';
