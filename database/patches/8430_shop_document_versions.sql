-- A shop document's record version: the header with its rows and factor rows, so that another cashier's
-- save or a settlement between its window's read and its save refuses that save with the document's own
-- message.
SELECT Main.SP_VersionRecords('sal.shopdocument', 'Sal.Tbl_Store_HeadDocument', ARRAY['Id'], 'Company', true);
SELECT Main.SP_VersionRecords('sal.shopdocument', 'Sal.Tbl_Store_DetailDocument', ARRAY['Id_Tbl_Store_HeadDocument']);
SELECT Main.SP_VersionRecords('sal.shopdocument', 'Sal.Tbl_Store_DetailBelong', ARRAY['Id_Head']);
