-- A settled shop document whose settlement lines were changed after it was confirmed takes the status its
-- lines give (2 paid exactly, 3 less, 4 more, with the instalments' interest), and one left settled
-- without a settlement is registered again, so that the triggers that now hold a settled document's
-- settlement find its status true. The status is written as the settlement's own step writes it.
INSERT INTO Main.Tbl_RuleSwitch (Pid, Txid, Rule) VALUES (pg_backend_pid(), txid_current(), 'Sal.StoreSettle')
    ON CONFLICT DO NOTHING;
-- (the switch's mark that a look-up may find a row, as Main.SP_SwitchRule leaves it)
SELECT set_config('tarvanel_rules.switched', txid_current()::text, true);
WITH derived AS (
    SELECT d.Company, d.Id,
           CASE WHEN s.Id IS NULL THEN 1
                WHEN p.Paid = d.SumTot + s.ProfitAmount THEN 2
                WHEN p.Paid < d.SumTot + s.ProfitAmount THEN 3
                ELSE 4 END AS Status
      FROM Sal.Tbl_Store_HeadDocument d
      LEFT JOIN Tbl_RecieveAndClearing s ON s.Company = d.Company AND s.Id_StoreHead = d.Id
      LEFT JOIN LATERAL (SELECT coalesce(sum(l.Amount), 0) AS Paid FROM Tbl_RecieveAndClearingDetails l
                          WHERE l.Company = s.Company AND l.Id_Head = s.Id) p ON true
     WHERE d.IndexStatus >= 2)
UPDATE Sal.Tbl_Store_HeadDocument h
   SET IndexStatus = x.Status,
       Id_RecieptMethod = CASE WHEN x.Status = 1 THEN NULL ELSE h.Id_RecieptMethod END,
       SeconderID = CASE WHEN x.Status = 1 THEN NULL ELSE h.SeconderID END
  FROM derived x
 WHERE h.Company = x.Company AND h.Id = x.Id AND h.IndexStatus <> x.Status;
DELETE FROM Main.Tbl_RuleSwitch WHERE Pid = pg_backend_pid() AND Rule = 'Sal.StoreSettle';
