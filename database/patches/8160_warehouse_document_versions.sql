-- A warehouse document's record version (the purchase invoice's among them): the header with its rows, so
-- that another user's save, a confirmation or a pricing of its rows between its window's read and its save
-- refuses that save with the document's own message. The rows' price rows name a row, not the document:
-- a pricing moves the version by the row's state it sets.
SELECT Main.SP_VersionRecords('clr.document', 'dbo.Tbl_Clr_HeadDocument', ARRAY['RecNo'], 'Company', true);
SELECT Main.SP_VersionRecords('clr.document', 'dbo.Tbl_Clr_DetailDocument', ARRAY['RefRecNo']);
