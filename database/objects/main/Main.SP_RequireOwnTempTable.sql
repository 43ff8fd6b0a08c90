-- Refuses to go on unless the session's temporary table of that name belongs to the role the caller runs as
-- (inside a SECURITY DEFINER function: the installation role). A function that creates a temporary table
-- IF NOT EXISTS, or works on one a caller made, would otherwise take a table the user made first, with the
-- user's triggers, defaults, checks, rules or row policies, and run them under its own role. A table another
-- role owns can get none of these from the user (they need ownership), only triggers through a TRIGGER grant,
-- so such a grant to anyone but the owner is refused too. An unquoted name, as the callers write it.
-- A save that asked this of its table itself may pass the asks of the steps it calls, for its own call
-- only (the rule 'OwnTempTable.<name>', switched by the installation role's code alone): a user can neither
-- drop a table this role owns nor make another of its name meanwhile.
CREATE OR REPLACE FUNCTION Main.SP_RequireOwnTempTable(p_name text)
RETURNS void LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF Main.Fun_RuleSwitchedOff('OwnTempTable.' || lower(p_name)) THEN
        RETURN;
    END IF;
    -- One catalogue read: every save that takes keys from its block asks this. The role by its name's
    -- cast, not through pg_roles (a view joining the role settings).
    PERFORM FROM pg_class c
      WHERE c.relnamespace = pg_my_temp_schema() AND c.relname = lower(p_name) AND c.relkind = 'r'
        AND c.relowner = to_regrole(quote_ident(current_user))
        AND (c.relacl IS NULL OR NOT EXISTS (SELECT 1 FROM aclexplode(c.relacl) a
                                              WHERE a.grantee <> c.relowner AND a.privilege_type = 'TRIGGER'))
        AND (NOT c.relhastriggers OR NOT EXISTS (SELECT 1 FROM pg_trigger t
                                                  WHERE t.tgrelid = c.oid AND NOT t.tgisinternal));
    IF NOT FOUND THEN
        RAISE EXCEPTION 'جدول موقت % در این نشست بیرون از برنامه ساخته شده است', p_name
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Main.SP_RequireOwnTempTable(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_RequireOwnTempTable(text) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_RequireOwnTempTable IS
    'Refuses a temporary table of the session that the calling role did not make. Called by every function that reuses a temporary table by name.';
