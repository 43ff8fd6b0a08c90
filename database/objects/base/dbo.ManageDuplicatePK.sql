-- Brings a table's key counter up to the largest key present (inside this server's range, when one is
-- switched on), for keys written without the counter; makes the counter when there is none. A user's role
-- only for its own company and a table it may read.
CREATE OR REPLACE FUNCTION dbo.ManageDuplicatePK(p_company integer, p_schema text, p_table text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_low bigint := 0;
    v_high bigint := 0;
BEGIN
    PERFORM Main.Fun_RequireKeyAccess(p_company, p_schema, p_table, false);
    SELECT r.low, r.high INTO v_low, v_high FROM Main.Fun_ServerKeyRange(p_company, p_schema) r;
    INSERT INTO Main.Tbl_GeneratePK AS g (Company, SchemaName, TableName, MaxPK)
    VALUES (p_company, lower(btrim(p_schema, '[] ')), lower(btrim(p_table, '[] ')),
            Main.Fun_MaxPK(p_company, p_schema, p_table, coalesce(v_low, 0), coalesce(v_high, 0)))
    ON CONFLICT (Company, SchemaName, TableName)
    -- A counter past the range's end counts keys made before the range: inside it, the keys present rule.
    DO UPDATE SET MaxPK = CASE WHEN v_high > 0 AND g.MaxPK > v_high THEN EXCLUDED.MaxPK
                               ELSE greatest(g.MaxPK, EXCLUDED.MaxPK) END;
END $$;

-- Run as its owner, like the keys: users' roles neither write the counters nor read every table.
REVOKE ALL ON FUNCTION dbo.ManageDuplicatePK(integer, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.ManageDuplicatePK(integer, text, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.ManageDuplicatePK IS
    'Brings the key counter of a table up to the largest key present. Called by pBeginTrans before a save and by the reporting-service catalogue.';
