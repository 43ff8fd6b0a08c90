-- Voucher headers with readable names: the rows of the voucher list. Outer joins throughout, so a voucher
-- whose species, user or branch row is missing is still listed.
-- Read with the rights of the reader, so that each user sees only the own company's vouchers.
CREATE OR REPLACE VIEW dbo.VIEW_Acc_HeadDocumentAccounting WITH (security_invoker = true) AS
SELECT h.RecNo, h.Company, h.FiscalYear, h.DocumentNo, h.AdvertNo, h.DaysNo, h.DocumentDate,
       h.CodeDocumentSpecies, h.DocumentStateNo, h.SystemDocument, h.IssuantID, h.SeconderID, h.BuildID, h.RNArm,
       h.DocumentDes, h.Attach, h.Tot, h.VTot, h.isBusy, h.TransferRecNo, h.TransferCompany, h.Selected,
       s.NameDocumentSpecies, i.UserName AS Issuant, c.UserName AS Seconder, m.UserName AS Modifier,
       CASE h.DocumentStateNo WHEN 1 THEN 'یادداشت' WHEN 2 THEN 'موقت' WHEN 3 THEN 'بررسی شده'
                              WHEN 4 THEN 'دائمی' END::varchar(20) AS DocumentState,
       dbo.Fun_Acc_BuildName(h.BuildID)::varchar(50) AS Build,
       (dbo.Fun_Main_MiladiToShamsi(h.ModifyDate) || ' ' || to_char(h.ModifyDate, 'HH24:MI:SS'))::varchar(30)
           AS ModifyTime,
       a.NameArm AS NameArmAccounting
  FROM Tbl_Acc_HeadDocumentAccounting h
  LEFT JOIN Tbl_Acc_DefineDocumentSpecies s ON s.Company = h.Company AND s.RecNo = h.CodeDocumentSpecies
  LEFT JOIN Tbl_Main_DefineUser i ON i.Company = h.Company AND i.UserID = h.IssuantID
  LEFT JOIN Tbl_Main_DefineUser c ON c.Company = h.Company AND c.UserID = h.SeconderID
  LEFT JOIN Tbl_Main_DefineUser m ON m.Company = h.Company AND m.SQLUserName = h.ModifyUser
  LEFT JOIN Tbl_Main_DefineArm a ON a.Company = h.Company AND a.RecNo = h.RNArm;

GRANT SELECT ON dbo.VIEW_Acc_HeadDocumentAccounting TO tarvanel_user;

COMMENT ON VIEW dbo.VIEW_Acc_HeadDocumentAccounting IS
    'Voucher headers with the names of their species, users, state, origin and branch. Read by the voucher list.';
