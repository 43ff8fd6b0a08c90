-- Whether pglogical's subscription of this name (a two-way sender row's) is enabled; NULL when pglogical
-- has none of that name.
CREATE OR REPLACE FUNCTION Rep.Fun_PglogicalEnabled(p_name text)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_enabled boolean;
BEGIN
    IF to_regclass('pglogical.subscription') IS NOT NULL THEN
        SELECT s.sub_enabled INTO v_enabled FROM pglogical.subscription s WHERE s.sub_name = p_name;
    END IF;
    RETURN v_enabled;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_PglogicalEnabled(text) FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_PglogicalEnabled IS
    'Whether a two-way subscription is enabled (NULL: not pglogical''s). Called by the replication functions.';
