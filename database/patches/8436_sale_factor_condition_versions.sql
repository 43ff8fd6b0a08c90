-- A sale factor's condition has a record version: the condition with its items (their tiers are written
-- only with them, by the condition's save), so that another user's save between the conditions window's read
-- and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.clause', 'Sal.Tbl_HeadClause', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('sal.clause', 'Sal.Tbl_DetailClause', ARRAY['RefRecNo']);
