-- What the windows show of the subscriptions of the session's company: enabled or not, how far the stream
-- came and when, and the apply errors counted since the subscription was made.
CREATE OR REPLACE FUNCTION Rep.Fun_SubscriptionState()
RETURNS TABLE (RecNo integer, SubName text, Enabled boolean, SkipLsn text, ReceivedLsn text,
               LatestEndLsn text, LastMessage timestamptz, ApplyErrors bigint, SyncErrors bigint)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN NULL ELSE Main.Fun_SessionCompany() END;
BEGIN
    RETURN QUERY
    SELECT s.RecNo, n.name, p.subenabled, nullif(p.subskiplsn, '0/0')::text, w.received_lsn::text,
           w.latest_end_lsn::text, w.last_msg_receipt_time, st.apply_error_count, st.sync_error_count
      FROM Rep.Tbl_ServerSender s
      JOIN Rep.Tbl_DefineServer me ON me.Company = s.Company AND me.Self = 1
      CROSS JOIN LATERAL (SELECT Rep.Fun_SlotName(s.Company, s.PublisherCode, s.ServerCode, me.ServerCode) AS name) n
      LEFT JOIN pg_subscription p ON p.subname = n.name
      LEFT JOIN pg_stat_subscription w ON w.subid = p.oid AND w.relid IS NULL
      LEFT JOIN pg_stat_subscription_stats st ON st.subid = p.oid
     WHERE v_company IS NULL OR s.Company = v_company
     ORDER BY s.RecNo;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_SubscriptionState() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.Fun_SubscriptionState() TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_SubscriptionState IS
    'The state of the company''s subscriptions. Called by the sender and manual windows.';
