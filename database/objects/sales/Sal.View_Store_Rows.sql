-- The shop documents' rows as users read them, held as Sal.View_Store_Head holds the headers: a row goes
-- with its document, its price, currency price, factor percents and factor sums only with the amounts right.
CREATE OR REPLACE VIEW Sal.View_Store_Rows AS
SELECT d.Id, d.Id_Tbl_Store_HeadDocument, d.Company, d.Row, d.KindOfService, d.RecNo_Object, d.RecNo_BarCode,
       d.RecNo_Scruple, d.Qty, d.PriQty, d.ForQty, CASE WHEN a.Shown THEN d.Rate END::numeric(19,4) AS Rate,
       CASE WHEN a.Shown THEN d.APBelong END::numeric(19,8) AS APBelong,
       CASE WHEN a.Shown THEN d.DPBelong END::numeric(19,8) AS DPBelong,
       CASE WHEN a.Shown THEN d.SumDeductions END::numeric(19,4) AS SumDeductions,
       CASE WHEN a.Shown THEN d.SumAdditions END::numeric(19,4) AS SumAdditions, d.RecNo_Valuta,
       CASE WHEN a.Shown THEN d.Currency_Rate END::numeric(19,4) AS Currency_Rate, d.Currency_EqualRate, d.Des,
       d.IsGift, d.DRecNo_SalePrice, d.RecNo_Cellar
  FROM (SELECT Sal.Fun_ReaderSeesAmounts() AS Shown, Sal.Fun_ReaderIsOwner() AS Owner,
               Main.Fun_SessionCompany() AS Company, Sal.Fun_HiddenProcesses() AS Hidden OFFSET 0) a
  JOIN Sal.Tbl_Store_DetailDocument d
    ON a.Owner OR (d.Company = a.Company
                   AND (cardinality(a.Hidden) = 0
                        OR EXISTS (SELECT 1 FROM Sal.Tbl_Store_HeadDocument h
                                    WHERE h.Company = d.Company AND h.Id = d.Id_Tbl_Store_HeadDocument
                                      AND coalesce(h.RecNo_Process <> ALL (a.Hidden), true))));
GRANT SELECT ON Sal.View_Store_Rows TO tarvanel_user;

COMMENT ON VIEW Sal.View_Store_Rows IS
    'Shop document rows: the session company''s of documents of the processes the user may view only, prices and factor sums only with right 3341. Read by the shop''s views, lists, prints and sending.';
