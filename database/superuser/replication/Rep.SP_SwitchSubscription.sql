-- Enables or disables a subscription, the server's own or pglogical's. Called only by the functions of
-- this folder, after their checks.
CREATE OR REPLACE FUNCTION Rep.SP_SwitchSubscription(p_name text, p_enabled boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Rep.Fun_PglogicalEnabled(p_name) IS NOT NULL THEN
        IF p_enabled THEN
            PERFORM pglogical.alter_subscription_enable(p_name, true);
        ELSE
            PERFORM pglogical.alter_subscription_disable(p_name, true);
        END IF;
    ELSIF EXISTS (SELECT 1 FROM pg_subscription s WHERE s.subname = p_name) THEN
        EXECUTE format(CASE WHEN p_enabled THEN 'ALTER SUBSCRIPTION %I ENABLE' ELSE 'ALTER SUBSCRIPTION %I DISABLE' END,
                       p_name);
    ELSE
        RAISE EXCEPTION '%', 'اشتراک این فرستنده ایجاد نشده است' USING ERRCODE = 'TS003';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_SwitchSubscription(text, boolean) FROM PUBLIC;
COMMENT ON FUNCTION Rep.SP_SwitchSubscription IS
    'Enables or disables a subscription of either engine. Called by the replication functions after their checks.';
