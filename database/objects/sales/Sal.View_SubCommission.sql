-- The hits of commission calculations as users read them, held as Sal.View_DetailCommission holds the
-- agents: right 3158, the session company's rows, the sales, returns, net and commission only with the
-- amounts right.
CREATE OR REPLACE VIEW Sal.View_SubCommission AS
SELECT c.Company, c.RecNo, c.RefDRecNo, c.RefCondition,
       CASE WHEN a.Shown THEN c.SaleAmount END AS SaleAmount,
       CASE WHEN a.Shown THEN c.ReSaleAmount END AS ReSaleAmount,
       CASE WHEN a.Shown THEN c.NetAmount END AS NetAmount, c.Qty, c.RefObject, c.RefScruple,
       CASE WHEN a.Shown THEN c.Amount END AS Amount, c.ListDRecNo, c.Date
  FROM (SELECT Sal.Fun_ReaderSeesAmounts() AS Shown, Sal.Fun_ReaderIsOwner() AS Owner,
               Sal.Fun_SeesCommissions() AS Reads, Main.Fun_SessionCompany() AS Company OFFSET 0) a
  JOIN Sal.Tbl_SubCommission c ON a.Owner OR (a.Reads AND c.Company = a.Company);
GRANT SELECT ON Sal.View_SubCommission TO tarvanel_user;

COMMENT ON VIEW Sal.View_SubCommission IS
    'Hits of commission calculations: right 3158, the session company''s only, amounts only with right 3341. Read by the commission windows.';
