-- The status of pglogical's subscription of this name (a two-way sender row's); NULL when pglogical has
-- none. Only the name's status is told, to the installation role's functions. pglogical says
-- "replicating" as soon as its worker runs; it takes changes only once its slot is made on the other server
-- (the subscription's own sync row ready), so until then it is "initializing".
CREATE OR REPLACE FUNCTION Rep.Fun_PglogicalStatus(p_name text)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_status text;
BEGIN
    IF Rep.Fun_PglogicalEnabled(p_name) IS NOT NULL THEN
        SELECT CASE WHEN s.status = 'replicating' AND NOT EXISTS (
                        SELECT 1 FROM pglogical.local_sync_status l JOIN pglogical.subscription u ON u.sub_id = l.sync_subid
                         WHERE u.sub_name = p_name AND l.sync_relname IS NULL AND l.sync_status <> 'r')
                    THEN 'replicating' WHEN s.status = 'replicating' THEN 'initializing' ELSE s.status END
          INTO v_status FROM pglogical.show_subscription_status(p_name) s;
    END IF;
    RETURN v_status;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_PglogicalStatus(text) FROM PUBLIC;
DO $$
BEGIN
    EXECUTE format('GRANT EXECUTE ON FUNCTION Rep.Fun_PglogicalStatus(text) TO %s',
                   (SELECT n.nspowner::regrole::text FROM pg_namespace n WHERE n.nspname = 'rep'));
END $$;
COMMENT ON FUNCTION Rep.Fun_PglogicalStatus IS
    'The pglogical status of a two-way subscription. Called by Rep.Fun_TwoWayStatus.';
