-- A sale agent's record version, so that another user's save between the agents window's read and its
-- save refuses that save.
SELECT Main.SP_VersionRecords('sal.seller', 'Sal.Tbl_DefineSeller', ARRAY['RecNo'], 'Company', false);
