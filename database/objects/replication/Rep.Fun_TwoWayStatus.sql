-- The status pglogical gives a two-way subscription ("initializing", "replicating", "down", "disabled"),
-- NULL where it has none of that name or the server has no pglogical. The superuser's function that reads
-- it (database/superuser) exists only once tools/replication-setup.sh has run, so it is looked up first.
CREATE OR REPLACE FUNCTION Rep.Fun_TwoWayStatus(p_name text)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_status text;
BEGIN
    IF to_regprocedure('rep.fun_pglogicalstatus(text)') IS NOT NULL THEN
        EXECUTE 'SELECT Rep.Fun_PglogicalStatus($1)' INTO v_status USING p_name;
    END IF;
    RETURN v_status;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_TwoWayStatus(text) FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_TwoWayStatus IS
    'The pglogical status of a two-way subscription, if any. Called by Rep.Fun_SubscriptionState.';
