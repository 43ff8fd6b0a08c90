-- Brings a table's key counter up to the largest key present (inside this server's range, when one is
-- switched on), for keys written without the counter; makes the counter when there is none. A user's role
-- only for its own company and a table it may read. A table-wide key's counter is the one of every company
-- (Main.Fun_KeyCounterCompany), brought up to the largest key of all companies' rows, and under a range
-- never left below the range's start.
CREATE OR REPLACE FUNCTION dbo.ManageDuplicatePK(p_company integer, p_schema text, p_table text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_low bigint := 0;
    v_high bigint := 0;
    v_counter integer := Main.Fun_KeyCounterCompany(p_company, p_schema, p_table);
    v_max bigint;
BEGIN
    PERFORM Main.Fun_RequireKeyAccess(p_company, p_schema, p_table, false);
    SELECT r.low, r.high INTO v_low, v_high FROM Main.Fun_ServerKeyRange(p_company, p_schema) r;
    v_max := Main.Fun_MaxPK(v_counter, p_schema, p_table, coalesce(v_low, 0), coalesce(v_high, 0));
    IF v_counter = 0 AND v_low > 0 THEN
        v_max := greatest(v_max, v_low - 1);
    END IF;
    INSERT INTO Main.Tbl_GeneratePK AS g (Company, SchemaName, TableName, MaxPK)
    VALUES (v_counter, lower(btrim(p_schema, '[] ')), lower(btrim(p_table, '[] ')), v_max)
    ON CONFLICT (Company, SchemaName, TableName)
    -- A counter past the range's end counts keys made before the range (or, for a table-wide key, below its
    -- start, in another company's range): inside it, the keys present rule.
    DO UPDATE SET MaxPK = CASE WHEN v_high > 0 AND (g.MaxPK > v_high OR v_counter = 0 AND g.MaxPK < v_low - 1)
                               THEN EXCLUDED.MaxPK ELSE greatest(g.MaxPK, EXCLUDED.MaxPK) END;
END $$;

-- Run as its owner, like the keys: users' roles neither write the counters nor read every table.
REVOKE ALL ON FUNCTION dbo.ManageDuplicatePK(integer, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.ManageDuplicatePK(integer, text, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.ManageDuplicatePK IS
    'Brings the key counter of a table up to the largest key present. Called by pBeginTrans before a save and by the reporting-service catalogue.';
