-- A sale price declaration's record version: its header and rows, so that a bulk price change, a status
-- step or another user's save between its window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.pricelist', 'Sal.Tbl_HeadSalePrice', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('sal.pricelist', 'Sal.Tbl_DetailSalePrice', ARRAY['RefRecNo']);
