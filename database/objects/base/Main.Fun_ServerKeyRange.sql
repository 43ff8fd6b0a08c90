-- The keys this server may create for a company when the database is replicated and its range is switched
-- on; no row otherwise. The replication's own tables (schema Rep) are kept per server and take no range.
CREATE OR REPLACE FUNCTION Main.Fun_ServerKeyRange(p_company integer, p_schema text)
RETURNS TABLE (low bigint, high bigint) LANGUAGE sql STABLE AS $$
    SELECT s.LowID, s.HighID FROM Rep.Tbl_DefineServer s
     WHERE s.Company = p_company AND s.Self = 1 AND s.Active = 1 AND s.LowID > 0 AND s.HighID > 0
       AND lower(btrim(p_schema, '[] ')) <> 'rep'
     ORDER BY s.RecNo LIMIT 1
$$;

COMMENT ON FUNCTION Main.Fun_ServerKeyRange IS
    'The key range this server may hand out for a company when replication ranges are on. Called by Main.SP_GeneratePK and dbo.ManageDuplicatePK.';
