-- The purchase invoice (kind 1169) is written on the goods received: it offers the purchase receipt and the
-- purchase order as its bases besides none, and starts a new invoice on the receipt. Companies whose kind
-- still holds the old default (none only) get it (dbo.SP_Clr_DefaultSetupDocuments gives it to new ones).
UPDATE Tbl_Clr_SetupDocuments s SET IndexBase = '1000,1002,1166', DefaultBase = '1002'
 WHERE s.IndexKind = 1169 AND btrim(coalesce(s.IndexBase, '')) IN ('', '1000')
   AND btrim(coalesce(s.DefaultBase, '')) IN ('', '1000');
