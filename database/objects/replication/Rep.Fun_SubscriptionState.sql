-- What the windows show of the subscriptions of the session's company: enabled or not, how far the stream
-- came and when, and the apply errors counted since the subscription was made. A two-way sender row's
-- subscription is pglogical's: only whether it is enabled and its worker's status ("replicating" once it
-- takes changes) are known of it.
DROP FUNCTION IF EXISTS Rep.Fun_SubscriptionState();
CREATE OR REPLACE FUNCTION Rep.Fun_SubscriptionState()
RETURNS TABLE (RecNo integer, SubName text, Enabled boolean, SkipLsn text, ReceivedLsn text,
               LatestEndLsn text, LastMessage timestamptz, ApplyErrors bigint, SyncErrors bigint, Status text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN NULL ELSE Main.Fun_SessionCompany() END;
BEGIN
    RETURN QUERY
    SELECT s.RecNo, n.name, coalesce(p.subenabled, tw.status <> 'disabled'), nullif(p.subskiplsn, '0/0')::text,
           w.received_lsn::text, w.latest_end_lsn::text, w.last_msg_receipt_time, st.apply_error_count,
           st.sync_error_count,
           CASE WHEN p.oid IS NULL THEN tw.status WHEN NOT p.subenabled THEN 'disabled'
                WHEN w.pid IS NOT NULL THEN 'replicating' ELSE 'down' END
      FROM Rep.Tbl_ServerSender s
      JOIN Rep.Tbl_DefineServer me ON me.Company = s.Company AND me.Self = 1
      CROSS JOIN LATERAL (SELECT Rep.Fun_SlotName(s.Company, s.PublisherCode, s.ServerCode, me.ServerCode) AS name) n
      LEFT JOIN pg_subscription p ON p.subname = n.name
      LEFT JOIN LATERAL (SELECT Rep.Fun_TwoWayStatus(n.name) AS status WHERE p.oid IS NULL AND s.TwoWay = 1) tw ON true
      LEFT JOIN pg_stat_subscription w ON w.subid = p.oid AND w.relid IS NULL
      LEFT JOIN pg_stat_subscription_stats st ON st.subid = p.oid
     WHERE v_company IS NULL OR s.Company = v_company
     ORDER BY s.RecNo;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_SubscriptionState() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.Fun_SubscriptionState() TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_SubscriptionState IS
    'The state of the company''s subscriptions. Called by the sender and manual windows.';
