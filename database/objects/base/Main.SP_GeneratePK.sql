-- A block of p_count new keys of a table for a company; the result is the first, the others follow it
-- one by one. One statement on the counter row, so that concurrent callers never share a key; the row
-- is made, and brought above the keys already present, by the repair (also when a range switched on
-- later leaves it past the range's end). With a server range the keys lie
-- inside it, and a block that would pass its end is refused. Called outside the user's transaction, so
-- a rollback never hands a key out twice. A user's role takes keys only of its own company, of a table it
-- may write, and no more at once than the lines of the largest document (a year-end voucher, one line per
-- balance): a refused call changes no counter. The installation's role is not limited.
DROP FUNCTION IF EXISTS Main.SP_GeneratePK(integer, text, text);
CREATE OR REPLACE FUNCTION Main.SP_GeneratePK(p_company integer, p_schema text, p_table text,
                                              p_count integer DEFAULT 1)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_user_block constant integer := 100000;
BEGIN
    IF p_count IS NULL OR p_count < 1 THEN
        RAISE EXCEPTION 'a block of % keys', p_count USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Main.Fun_RequireKeyAccess(p_company, p_schema, p_table, true);
    IF p_count > c_user_block AND NOT Main.Fun_IsInstallationRole() THEN
        RAISE EXCEPTION 'permission denied: a block of % keys, more than %', p_count, c_user_block
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN Main.Fun_TakeKeys(p_company, p_schema, p_table, p_count);
END $$;

-- Users' roles may not write the counters: they take keys only through this function, as its owner.
REVOKE ALL ON FUNCTION Main.SP_GeneratePK(integer, text, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_GeneratePK(integer, text, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_GeneratePK IS
    'A new key of a table for a company, never handed out before. Called by fGeneratePK on the tunnel connection and by the patch runner.';
