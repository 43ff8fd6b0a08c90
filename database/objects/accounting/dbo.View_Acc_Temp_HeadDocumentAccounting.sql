-- Received vouchers of auxiliary systems with the columns of the voucher list (dbo.VIEW_Acc_HeadDocumentAccounting):
-- the names of species, state, issuer and branch, and Tot, the sum of the debits of the staged lines.
-- Read with the rights of the reader, so that each user sees only the own company's rows.
CREATE OR REPLACE VIEW dbo.View_Acc_Temp_HeadDocumentAccounting WITH (security_invoker = true) AS
SELECT h.RecNo, h.Company, h.FiscalYear, h.DocumentNo, h.AdvertNo, h.RefAccounting, NULL::integer AS DaysNo,
       h.DocumentDate, h.CodeDocumentSpecies, h.DocumentStateNo, h.SystemDocument, 0 AS IssuantID,
       0 AS SeconderID, 9 AS BuildID, h.RNArm, h.Attach, h.isBusy,
       coalesce((SELECT sum(d.Debtor) FROM Tbl_Acc_Temp_DetailDocumentAccounting d WHERE d.RefRecNo = h.RecNo),
                0)::numeric(19,4) AS Tot,
       s.NameDocumentSpecies,
       CASE WHEN h.AdvertNo = -1 THEN 'دریافتی' WHEN h.AdvertNo = -2 THEN 'حذف شده'
            ELSE 'صادر شده' END::varchar(20) AS DocumentState,
       'سیستم های جانبی'::varchar(50) AS Build, NULL::varchar AS Issuant, NULL::varchar AS Seconder,
       a.NameArm, h.Ledger
  FROM Tbl_Acc_Temp_HeadDocumentAccounting h
  LEFT JOIN Tbl_Acc_DefineDocumentSpecies s ON s.Company = h.Company AND s.RecNo = h.CodeDocumentSpecies
  LEFT JOIN Tbl_Main_DefineArm a ON a.Company = h.Company AND a.RecNo = h.RNArm;

GRANT SELECT ON dbo.View_Acc_Temp_HeadDocumentAccounting TO tarvanel_user;

COMMENT ON VIEW dbo.View_Acc_Temp_HeadDocumentAccounting IS
    'Received vouchers of auxiliary systems with the voucher list''s columns and their debit total. Read by the auxiliary-system window.';
