-- The shop's set-up records have record versions (a cash box, a card-reader terminal, a user's defaults),
-- so that another user's save between a set-up window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.shopcashbox', 'Sal.Tbl_StoreCashBox', ARRAY['Id'], 'Company', false);
SELECT Main.SP_VersionRecords('sal.shoppos', 'Sal.Tbl_Store_POS', ARRAY['Id'], 'Company', false);
SELECT Main.SP_VersionRecords('sal.shopuserdefaults', 'Sal.Tbl_Store_DefaultUserInfo', ARRAY['Id'], 'Company',
                              false);
