-- The payments of shop settlements as users read them, a row a payment (the settlement window reads them
-- with their names through dbo.View_RecieveAndClearingDetails), held as Sal.View_Store_Head holds the headers: a
-- line goes with its settlement's document and with the return whose credit it spends, its amount only with
-- the amounts right.
CREATE OR REPLACE VIEW dbo.View_RecieveAndClearingDetail AS
SELECT l.Id, l.Id_Head, l.Company, l.Row, l.PayMethod_Index, l.PayDate,
       CASE WHEN a.Shown THEN l.Amount END::numeric(19,4) AS Amount, l.Series, l.Serial, l.POS_Id, l.RecNoBank,
       l.RecNoAccountBank, l.ArmBnkName, l.AccountNumber, l.Id_StoreHead, l.Status_Index, l.AdvertExrDRecNo,
       l.ExrDocumentNo, l.ExrIndexDocument, l.ExrRecNo, l.Des
  -- Sal.Fun_ReaderIsOwner and Sal.Fun_ReaderSeesAmounts spelt out: those come after the dbo objects.
  FROM (SELECT o.Owner, o.Owner OR Main.Fun_HasRight(3341) OR Main.Fun_HasRight(3342) AS Shown,
               Main.Fun_SessionCompany() AS Company,
               Sal.Fun_HiddenProcesses() AS Hidden
          FROM (SELECT coalesce((SELECT pg_has_role(current_user, db.datdba, 'MEMBER') FROM pg_catalog.pg_database db
                                  WHERE db.datname = current_database()), false) AS Owner) o OFFSET 0) a
  JOIN dbo.Tbl_RecieveAndClearingDetails l
    ON a.Owner OR (l.Company = a.Company
                   AND (cardinality(a.Hidden) = 0
                        OR (EXISTS (SELECT 1 FROM dbo.Tbl_RecieveAndClearing s
                                      JOIN Sal.Tbl_Store_HeadDocument h ON h.Company = s.Company AND h.Id = s.Id_StoreHead
                                     WHERE s.Company = l.Company AND s.Id = l.Id_Head
                                       AND coalesce(h.RecNo_Process <> ALL (a.Hidden), true))
                            AND (l.Id_StoreHead IS NULL
                                 OR EXISTS (SELECT 1 FROM Sal.Tbl_Store_HeadDocument r
                                             WHERE r.Company = l.Company AND r.Id = l.Id_StoreHead
                                               AND coalesce(r.RecNo_Process <> ALL (a.Hidden), true))))));
GRANT SELECT ON dbo.View_RecieveAndClearingDetail TO tarvanel_user;

COMMENT ON VIEW dbo.View_RecieveAndClearingDetail IS
    'Shop settlement payments: the session company''s of documents of the processes the user may view only, amounts only with right 3341. Read by the settlement views.';
