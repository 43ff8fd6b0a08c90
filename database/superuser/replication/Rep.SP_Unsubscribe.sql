-- On the receiving server: drops the subscription of a sender row (right 8016). The sending server's slot
-- is its own to drop (Rep.SP_CloseReceiver there), so the subscription lets go of it first.
CREATE OR REPLACE FUNCTION Rep.SP_Unsubscribe(p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text;
BEGIN
    v_name := Rep.Fun_SubscriptionOf(p_recno, 8016);
    -- A dropped subscription cannot come back: a row that stays in use keeps it.
    PERFORM Rep.SP_RequireServerRowFree(false, s.Company, s.RecNo) FROM Rep.Tbl_ServerSender s
     WHERE s.RecNo = p_recno AND s.Company = Rep.Fun_CallerCompany(8016, s.Company);
    IF Rep.Fun_PglogicalEnabled(v_name) IS NOT NULL THEN
        PERFORM pglogical.drop_subscription(v_name, true);
    ELSIF EXISTS (SELECT 1 FROM pg_subscription s WHERE s.subname = v_name) THEN
        EXECUTE format('ALTER SUBSCRIPTION %I DISABLE', v_name);
        EXECUTE format('ALTER SUBSCRIPTION %I SET (slot_name = NONE)', v_name);
        EXECUTE format('DROP SUBSCRIPTION %I', v_name);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_Unsubscribe(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_Unsubscribe(integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_Unsubscribe IS
    'Drops the subscription of a sender row (right 8016). Called by the sender window.';
