-- A cost centre filed into a detail-account group before its group was kept on the centre names it now
-- (its latest membership), so that it is a costing station as the centres filed from now on are.
UPDATE Tbl_Acc_DefineCostCenter c
   SET RNGroupFormal = (SELECT g.RNGroupFormal FROM Tbl_Acc_GroupFormal g
                         WHERE g.Company = c.Company AND g.RNCostCenter = c.RecNo
                         ORDER BY g.RecNo DESC LIMIT 1)
 WHERE c.RNGroupFormal IS NULL
   AND EXISTS (SELECT 1 FROM Tbl_Acc_GroupFormal g WHERE g.Company = c.Company AND g.RNCostCenter = c.RecNo);
