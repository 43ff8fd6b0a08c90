-- Manual and scheduled sending and applying: a publisher cannot push, so a receiving server takes the
-- stream while its subscription is enabled and holds it back (the sending slot keeps it) while disabled.
-- Right 8038.
CREATE OR REPLACE FUNCTION Rep.SP_SetSubscriptionEnabled(p_recno integer, p_enabled boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text := Rep.Fun_SubscriptionOf(p_recno, 8038);
BEGIN
    PERFORM Rep.SP_SwitchSubscription(v_name, p_enabled);
END $$;
REVOKE ALL ON FUNCTION Rep.SP_SetSubscriptionEnabled(integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_SetSubscriptionEnabled(integer, boolean) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_SetSubscriptionEnabled IS
    'Enables or disables the subscription of a sender row (right 8038). Called by the manual window and the scheduler.';
