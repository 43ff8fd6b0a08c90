-- The agents of commission calculations as users read them. Users' roles may not read the amount columns
-- of the table (Sal.Tbl_AmountColumns), so the view reads them with its owner's rights and holds what the
-- table's row security would: the session company's rows, for a user with right 3158
-- (Sal.Fun_SeesCommissions), their net sales and commissions only with the amounts right
-- (Sal.Fun_ReaderSeesAmounts); the installation role and the functions it owns see them all.
CREATE OR REPLACE VIEW Sal.View_DetailCommission AS
SELECT c.Company, c.DRecNo, c.RefRecNo, c.RefSeller,
       CASE WHEN a.Shown THEN c.NetAmount END AS NetAmount, CASE WHEN a.Shown THEN c.Amount END AS Amount
  -- Asked once a statement (OFFSET 0 keeps the planner from asking it row by row).
  FROM (SELECT Sal.Fun_ReaderSeesAmounts() AS Shown, Sal.Fun_ReaderIsOwner() AS Owner,
               Sal.Fun_SeesCommissions() AS Reads, Main.Fun_SessionCompany() AS Company OFFSET 0) a
  JOIN Sal.Tbl_DetailCommission c ON a.Owner OR (a.Reads AND c.Company = a.Company);
GRANT SELECT ON Sal.View_DetailCommission TO tarvanel_user;

COMMENT ON VIEW Sal.View_DetailCommission IS
    'Agents of commission calculations: right 3158, the session company''s only, amounts only with right 3341. Read by the commission windows.';
