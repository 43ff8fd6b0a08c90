-- The shop documents' headers as users read them. Users' roles may not read the amount columns of the
-- table (Sal.Tbl_AmountColumns), so the view reads them with its owner's rights and holds what the table's
-- row security would: the session company's documents of the processes the user may view
-- (Sal.Fun_HiddenProcesses; a document of no process stays readable), their totals only with the amounts
-- right (Sal.Fun_ReaderSeesAmounts); the installation role and the functions it owns see them all.
CREATE OR REPLACE VIEW Sal.View_Store_Head AS
SELECT h.Id, h.Company, h.RecNo_FiscalYear, h.DocumentNo, h.DayNo, h.DocumentDate, h.IndexStatus, h.RecNo_Process,
       h.RecNo_Form, h.Id_StoreCashBox, h.RecNo_Seller, h.RecNo_Customer, h.RecNo_Cellar, h.FullDes, h.Tell,
       h.IssuantID, h.SeconderID, h.RecNo_SaleCenter, h.RecNo_Project, h.RecNo_DeliverySite, h.RecNo_GroupCustomer,
       h.RNPersona_Supplier, h.RNCompany_Supplier, h.Id_RecieptMethod, h.AdvertNo,
       CASE WHEN a.Shown THEN h.SumAmount END::numeric(19,4) AS SumAmount,
       CASE WHEN a.Shown THEN h.SumDeduct END::numeric(19,4) AS SumDeduct,
       CASE WHEN a.Shown THEN h.SumAdd END::numeric(19,4) AS SumAdd,
       CASE WHEN a.Shown THEN h.SumTot END::numeric(19,4) AS SumTot, h.ModifyDate
  -- Asked once a statement (OFFSET 0 keeps the planner from asking it row by row).
  FROM (SELECT Sal.Fun_ReaderSeesAmounts() AS Shown, Sal.Fun_ReaderIsOwner() AS Owner,
               Main.Fun_SessionCompany() AS Company, Sal.Fun_HiddenProcesses() AS Hidden OFFSET 0) a
  JOIN Sal.Tbl_Store_HeadDocument h
    ON a.Owner OR (h.Company = a.Company AND coalesce(h.RecNo_Process <> ALL (a.Hidden), true));
GRANT SELECT ON Sal.View_Store_Head TO tarvanel_user;

COMMENT ON VIEW Sal.View_Store_Head IS
    'Shop document headers: the session company''s of the processes the user may view only, totals only with right 3341. Read by the shop''s views, lists, prints and windows.';
