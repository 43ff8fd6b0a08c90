-- A sale service's record version: the service with its group membership, so that a move to another group
-- or another user's save between its window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.service', 'Sal.Tbl_DefineService', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('sal.service', 'Sal.Tbl_GroupServiceDetail', ARRAY['RefService']);
