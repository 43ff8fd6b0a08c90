-- The settlements of shop documents as users read them, a row a settlement, held as Sal.View_Store_Head
-- holds the headers: a settlement goes with its document, its prepayment, profit and the document's total
-- (DocumentTot, what the settlement window asks to be paid) only with the amounts right.
CREATE OR REPLACE VIEW dbo.View_RecieveAndClearing AS
SELECT s.Id, s.Company, s.DocumentDate, s.Id_StoreHead, s.PayKindIndex, s.RecieptMethod,
       CASE WHEN a.Shown THEN s.Prepayment END::numeric(19,4) AS Prepayment, s.HasProfit, s.ProfitRate,
       s.PayInterval, s.PayNumber, s.PayStartDate, s.Des,
       CASE WHEN a.Shown THEN s.ProfitAmount END::numeric(19,4) AS ProfitAmount, s.IssuantID, s.ModifyDate,
       CASE WHEN a.Shown THEN d.SumTot END::numeric(19,4) AS DocumentTot
  -- Sal.Fun_ReaderIsOwner and Sal.Fun_ReaderSeesAmounts spelt out: those come after the dbo objects.
  FROM (SELECT o.Owner, o.Owner OR Main.Fun_HasRight(3341) OR Main.Fun_HasRight(3342) AS Shown,
               Main.Fun_SessionCompany() AS Company,
               Sal.Fun_HiddenProcesses() AS Hidden
          FROM (SELECT coalesce((SELECT pg_has_role(current_user, db.datdba, 'MEMBER') FROM pg_catalog.pg_database db
                                  WHERE db.datname = current_database()), false) AS Owner) o OFFSET 0) a
  JOIN (dbo.Tbl_RecieveAndClearing s
        JOIN Sal.Tbl_Store_HeadDocument d ON d.Company = s.Company AND d.Id = s.Id_StoreHead)
    ON a.Owner OR (s.Company = a.Company AND coalesce(d.RecNo_Process <> ALL (a.Hidden), true));
GRANT SELECT ON dbo.View_RecieveAndClearing TO tarvanel_user;

COMMENT ON VIEW dbo.View_RecieveAndClearing IS
    'Shop settlements: the session company''s of documents of the processes the user may view only, prepayment and profit only with right 3341. Read by the settlement views and the shop''s document view.';
