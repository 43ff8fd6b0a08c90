-- The amount factor rows of sale documents as a reader may see them: users' roles may not read their
-- amount columns (Sal.Tbl_AmountColumns), so the view reads them with its owner's rights and holds what
-- the table's row security would: a user's role sees its session company's rows of documents of the
-- processes it may view (Sal.Fun_HiddenProcesses, as the policy Process_Read of the table), and their amounts only
-- with the amounts right (Sal.Fun_ReaderSeesAmounts); the installation role and the functions it owns
-- (the save among them) see them all.
CREATE OR REPLACE VIEW Sal.View_DetailBelong AS
SELECT b.Company, b.RecNo, b.RefRecNo, b.RefDRecNo, b.RefBelong, b.IndexType,
       CASE WHEN a.Shown THEN b.SumAmount END AS SumAmount, CASE WHEN a.Shown THEN b.Amount END AS Amount,
       CASE WHEN a.Shown THEN b.AmountBelong END AS AmountBelong,
       CASE WHEN a.Shown THEN b.CurAmountBelong END AS CurAmountBelong, b.IsChange, b.IsLock
  -- Asked once a statement (OFFSET 0 keeps the planner from asking it row by row).
  FROM (SELECT Sal.Fun_ReaderSeesAmounts() AS Shown, Sal.Fun_ReaderIsOwner() AS Owner,
               Main.Fun_SessionCompany() AS Company, Sal.Fun_HiddenProcesses() AS Hidden OFFSET 0) a
  JOIN Sal.Tbl_DetailBelong b
    ON a.Owner OR (b.Company = a.Company
                   AND (cardinality(a.Hidden) = 0
                        OR EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h
                                    WHERE h.Company = b.Company AND h.RecNo = b.RefRecNo
                                      AND coalesce(h.RefProcess <> ALL (a.Hidden), true))));
GRANT SELECT ON Sal.View_DetailBelong TO tarvanel_user;

COMMENT ON VIEW Sal.View_DetailBelong IS
    'Sale document factor rows, the session company''s of the processes the user may view only, amounts only with right 3341. Read by the factor evaluation (Sal.SP_BelongTODetailDocument) for the stored factors of the rows it values.';
