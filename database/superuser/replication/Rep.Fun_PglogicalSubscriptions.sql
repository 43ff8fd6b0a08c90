-- pglogical's subscriptions (two-way sender rows'): name, replication origin and whether its worker is
-- down (a change it cannot apply stops it again and again; pglogical never disables it). Empty where the
-- server has no pglogical.
CREATE OR REPLACE FUNCTION Rep.Fun_PglogicalSubscriptions()
RETURNS TABLE (SubName text, Origin text, Stopped boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF to_regclass('pglogical.subscription') IS NOT NULL THEN
        RETURN QUERY
        SELECT u.sub_name::text, u.sub_slot_name::text, st.status = 'down'
          FROM pglogical.subscription u
          CROSS JOIN LATERAL pglogical.show_subscription_status(u.sub_name) st;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_PglogicalSubscriptions() FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_PglogicalSubscriptions IS
    'pglogical''s subscriptions with their origins and whether they are down. Called by the replication functions.';
