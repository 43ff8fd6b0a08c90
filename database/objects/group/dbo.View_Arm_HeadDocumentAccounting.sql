-- The group ledger's headers with the names the lists show; what a user's role sees of them is decided by
-- the headers' read policy (the view runs as its reader).
DROP VIEW IF EXISTS dbo.View_Arm_HeadDocumentAccounting;
CREATE VIEW dbo.View_Arm_HeadDocumentAccounting WITH (security_invoker = true) AS
SELECT h.RecNo, h.Company, h.FiscalYear, h.DocumentNo, h.AdvertNo, h.DaysNo, h.DocumentDate, h.CodeDocumentSpecies,
       h.DocumentStateNo, h.DocumentDes, h.Attach, h.Tot, h.VTot, h.SystemDocument, h.BuildID, h.IssuantID,
       h.SeconderID, h.RNArm, h.isbusy, h.TransferRecNo, h.TransferCompany, h.Selected,
       s.NameDocumentSpecies,
       (CASE h.BuildID WHEN 2 THEN 'حسابداري' WHEN 9 THEN 'سیستم های جانبی' ELSE 'سایر' END)::varchar(30) AS Build,
       iu.UserName::varchar(30) AS Issuant, su.UserName::varchar(30) AS Seconder,
       (CASE h.DocumentStateNo WHEN 1 THEN 'ياداشت' WHEN 2 THEN 'موقت' WHEN 3 THEN 'بررسي شده' WHEN 4 THEN 'دائمي' END)
           ::varchar(9) AS DocumentState,
       substr(h.DocumentDate, 6, 2)::integer AS FiscalMonth, a.NameArm AS NameArmAccounting,
       (h.Selected = 1) AS IsSelected, dbo.Fun_Arm_GroupCompanyName(h.Company) AS NameCompany
  FROM dbo.Tbl_Arm_HeadDocumentAccounting h
  -- Species are read in the reader's own company (the system species share their numbers in every company).
  LEFT JOIN dbo.Tbl_Acc_DefineDocumentSpecies s
         ON s.Company = coalesce((SELECT Main.Fun_SessionCompany()), h.Company) AND s.RecNo = h.CodeDocumentSpecies
  LEFT JOIN dbo.Tbl_Main_DefineUser iu ON iu.Company = h.Company AND iu.UserID = h.IssuantID
  LEFT JOIN dbo.Tbl_Main_DefineUser su ON su.Company = h.Company AND su.UserID = h.SeconderID
  LEFT JOIN dbo.Tbl_Main_DefineArm a ON a.Company = h.Company AND a.RecNo = h.RNArm;

GRANT SELECT ON dbo.View_Arm_HeadDocumentAccounting TO tarvanel_user;
