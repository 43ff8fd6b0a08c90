-- A making method's record version, kept on its root node of the product tree (every node is a record of
-- its own), so that another user's change of the method's title, state or standard times between the product
-- tree window's read and its update refuses that update.
SELECT Main.SP_VersionRecords('por.method', 'dbo.Tbl_Por_NewProductTree', ARRAY['id'], 'Company', false);
