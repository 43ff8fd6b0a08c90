-- Skips the one transaction that stopped a subscription (its finish LSN, which the apply error names in the
-- server log) and enables the subscription again (one disabled by hand, or by an older set-up's
-- disable_on_error). Right 8038. pglogical has no skip of its own: its
-- subscription is stopped, its origin moved past that commit (the error names where the commit starts),
-- and started again.
CREATE OR REPLACE FUNCTION Rep.SP_SkipApplyError(p_recno integer, p_lsn pg_lsn)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text := Rep.Fun_SubscriptionOf(p_recno, 8038);
BEGIN
    IF p_lsn IS NULL OR p_lsn = '0/0'::pg_lsn THEN
        RAISE EXCEPTION 'LSN نادرست است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF Rep.Fun_PglogicalEnabled(v_name) IS NOT NULL THEN
        -- Never back: the origin would take transactions applied already once more.
        IF EXISTS (SELECT 1 FROM pglogical.subscription s JOIN pg_replication_origin_status o
                                 ON o.external_id = s.sub_slot_name
                    WHERE s.sub_name = v_name AND o.remote_lsn > p_lsn) THEN
            RAISE EXCEPTION 'LSN نادرست است' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        PERFORM pglogical.alter_subscription_disable(v_name, true);
        PERFORM pg_replication_origin_advance(s.sub_slot_name, p_lsn + 1)
           FROM pglogical.subscription s WHERE s.sub_name = v_name;
        PERFORM pglogical.alter_subscription_enable(v_name, true);
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_subscription s WHERE s.subname = v_name) THEN
        RAISE EXCEPTION '%', 'اشتراک این فرستنده ایجاد نشده است' USING ERRCODE = 'TS003';
    END IF;
    EXECUTE format('ALTER SUBSCRIPTION %I SKIP (lsn = %L)', v_name, p_lsn::text);
    EXECUTE format('ALTER SUBSCRIPTION %I ENABLE', v_name);
END $$;
REVOKE ALL ON FUNCTION Rep.SP_SkipApplyError(integer, pg_lsn) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_SkipApplyError(integer, pg_lsn) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_SkipApplyError IS
    'Skips the failing transaction of a stopped subscription and enables it (right 8038). Called by the log window.';
