-- Drops the replication set of a two-way publication (the installation role only).
CREATE OR REPLACE FUNCTION Rep.SP_DropReplicationSet(p_name text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF to_regclass('pglogical.replication_set') IS NOT NULL THEN
        PERFORM pglogical.drop_replication_set(p_name, true);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_DropReplicationSet(text) FROM PUBLIC;

-- The installation role owns the replication schema and its install functions; it alone calls it.
DO $$
BEGIN
    EXECUTE format('GRANT EXECUTE ON FUNCTION Rep.SP_DropReplicationSet(text) TO %s',
                   (SELECT n.nspowner::regrole::text FROM pg_namespace n WHERE n.nspname = 'rep'));
END $$;
COMMENT ON FUNCTION Rep.SP_DropReplicationSet IS
    'Drops the replication set of a two-way publication. Called by Rep.SP_RemovePublisher.';
