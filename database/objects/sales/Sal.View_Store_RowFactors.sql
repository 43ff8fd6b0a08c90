-- The factors applied to shop documents' rows as users read them, held as Sal.View_Store_Head holds the
-- headers: a factor row goes with its document, its parameter and amount only with the amounts right.
CREATE OR REPLACE VIEW Sal.View_Store_RowFactors AS
SELECT b.Id, b.Company, b.Id_Head, b.Id_Detail, b.RecNoBelong,
       CASE WHEN a.Shown THEN b.Amount END::numeric(19,4) AS Amount,
       CASE WHEN a.Shown THEN b.AmountBelong END::numeric(19,4) AS AmountBelong, b.IsChange, b.IsLock
  FROM (SELECT Sal.Fun_ReaderSeesAmounts() AS Shown, Sal.Fun_ReaderIsOwner() AS Owner,
               Main.Fun_SessionCompany() AS Company, Sal.Fun_HiddenProcesses() AS Hidden OFFSET 0) a
  JOIN Sal.Tbl_Store_DetailBelong b
    ON a.Owner OR (b.Company = a.Company
                   AND (cardinality(a.Hidden) = 0
                        OR EXISTS (SELECT 1 FROM Sal.Tbl_Store_HeadDocument h
                                    WHERE h.Company = b.Company AND h.Id = b.Id_Head
                                      AND coalesce(h.RecNo_Process <> ALL (a.Hidden), true))));
GRANT SELECT ON Sal.View_Store_RowFactors TO tarvanel_user;

COMMENT ON VIEW Sal.View_Store_RowFactors IS
    'Factor rows of shop documents: the session company''s of documents of the processes the user may view only, amounts only with right 3341. Read by the shop''s print.';
