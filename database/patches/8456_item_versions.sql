-- An item's record version, so that another user's save, a pricing method set or the goods type given to
-- several items between the item window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('clr.object', 'dbo.Tbl_Clr_DefineObject', ARRAY['RecNo'], 'Company', false);
