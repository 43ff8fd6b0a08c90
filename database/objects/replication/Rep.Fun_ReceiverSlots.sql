-- On a sending server, the slot of each receiver row of the session's company: whether its receiver is
-- taking the stream, how much of the write-ahead log the slot keeps for it (bytes behind) and whether
-- that stays within max_slot_wal_keep_size (wal_status "reserved" or "extended"; "unreserved" soon lost;
-- "lost" to be mended by comparing the two servers).
CREATE OR REPLACE FUNCTION Rep.Fun_ReceiverSlots()
RETURNS TABLE (RecNo integer, SlotName text, Active boolean, WalStatus text, BytesBehind numeric,
               SafeBytes bigint)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN NULL ELSE Main.Fun_SessionCompany() END;
BEGIN
    RETURN QUERY
    SELECT r.RecNo, n.name, s.active, s.wal_status,
           pg_wal_lsn_diff(pg_current_wal_lsn(), s.confirmed_flush_lsn), s.safe_wal_size
      FROM Rep.Tbl_ServerReceiver r
      JOIN Rep.Tbl_DefineServer me ON me.Company = r.Company AND me.Self = 1
      CROSS JOIN LATERAL (SELECT Rep.Fun_SlotName(r.Company, r.PublisherCode, me.ServerCode, r.ServerCode) AS name) n
      LEFT JOIN pg_replication_slots s ON s.slot_name = n.name
     WHERE v_company IS NULL OR r.Company = v_company
     ORDER BY r.RecNo;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_ReceiverSlots() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.Fun_ReceiverSlots() TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_ReceiverSlots IS
    'The slots of the company''s receivers with their lag and WAL status. Called by the receiver window.';
