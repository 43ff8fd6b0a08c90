-- The pglogical replication set of a two-way publication, made again from its tables and their row
-- filters (the company's rows). Only the installation role may call it: Rep.SP_InstallPublisher has
-- checked the caller's right and the tables before.
CREATE OR REPLACE FUNCTION Rep.SP_InstallReplicationSet(p_name text, p_tables regclass[], p_filters text[])
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    i integer;
BEGIN
    IF p_name !~ '^tv_[a-z0-9_]+$' OR cardinality(p_tables) IS DISTINCT FROM cardinality(p_filters) THEN
        RAISE EXCEPTION 'bad replication set %', p_name;
    END IF;
    PERFORM Rep.SP_PglogicalNode();
    PERFORM pglogical.drop_replication_set(p_name, true);
    PERFORM pglogical.create_replication_set(p_name, true, true, true, false);
    FOR i IN 1 .. cardinality(p_tables) LOOP
        PERFORM pglogical.replication_set_add_table(p_name, p_tables[i], false, NULL, nullif(p_filters[i], ''));
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_InstallReplicationSet(text, regclass[], text[]) FROM PUBLIC;

-- The installation role owns the replication schema and its install functions; it alone calls it.
DO $$
BEGIN
    EXECUTE format('GRANT EXECUTE ON FUNCTION Rep.SP_InstallReplicationSet(text, regclass[], text[]) TO %s',
                   (SELECT n.nspowner::regrole::text FROM pg_namespace n WHERE n.nspname = 'rep'));
END $$;
COMMENT ON FUNCTION Rep.SP_InstallReplicationSet IS
    'Makes the pglogical replication set of a two-way publication. Called by Rep.SP_InstallPublisher.';
