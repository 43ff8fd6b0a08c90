-- A sale factor's record version, so that another user's change of the factor or of its accounts between
-- the factors' accounts window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.factor', 'Sal.Tbl_DefineBelong', ARRAY['RecNo'], 'Company', false);
