-- A user's sale document defaults have a record version, so that another user's save between the defaults
-- window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.saledefaults', 'Sal.Tbl_DefaultUserInfo', ARRAY['RecNo'], 'Company', false);
