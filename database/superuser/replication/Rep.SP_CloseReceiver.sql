-- On the sending server: drops the slot of a receiver row (right 4020); the receiving server's
-- subscription must be gone or disabled.
CREATE OR REPLACE FUNCTION Rep.SP_CloseReceiver(p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Rep.Tbl_ServerReceiver%ROWTYPE;
    v_self smallint;
    v_slot text;
BEGIN
    SELECT * INTO v_row FROM Rep.Tbl_ServerReceiver r WHERE r.RecNo = p_recno
       AND r.Company = Rep.Fun_CallerCompany(4020, r.Company);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گیرنده یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    -- A dropped slot cannot come back: a row that stays in use keeps it.
    PERFORM Rep.SP_RequireServerRowFree(true, v_row.Company, v_row.RecNo);
    SELECT s.ServerCode INTO v_self FROM Rep.Tbl_DefineServer s WHERE s.Company = v_row.Company AND s.Self = 1;
    v_slot := Rep.Fun_SlotName(v_row.Company, v_row.PublisherCode, v_self, v_row.ServerCode);
    IF EXISTS (SELECT 1 FROM pg_replication_slots s WHERE s.slot_name = v_slot AND s.active) THEN
        RAISE EXCEPTION '%', 'گیرنده در حال دریافت است؛ ابتدا دریافت را متوقف کنید' USING ERRCODE = 'TS003';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_replication_slots s WHERE s.slot_name = v_slot) THEN
        PERFORM pg_drop_replication_slot(v_slot);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_CloseReceiver(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_CloseReceiver(integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_CloseReceiver IS
    'Drops the slot of a receiver row (right 4020). Called by the receiver window.';
