-- The master items of a price declaration's row as a record of their own, so that another user's change of
-- them between the declaration window's read and its save refuses that save. The family is on the items'
-- table only: the declaration's own save writes the row, which is the declaration's record (sal.pricelist),
-- so the row names its items' record (a save of one deleted meanwhile is refused) without moving its
-- version.
INSERT INTO Main.Tbl_RecordFamily (Family, ParentTable, CompanyColumn, KeyColumns)
VALUES ('sal.priceitems', 'sal.tbl_detailsaleprice', 'company', '{drecno}');
SELECT Main.SP_VersionRecords('sal.priceitems', 'Sal.Tbl_DetailSalePrice_Object', ARRAY['RefDRecNo']);
