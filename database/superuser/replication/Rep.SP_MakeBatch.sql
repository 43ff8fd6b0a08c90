-- On the sending server: cuts the next batch of an offline receiver row from its slot (right 4023): every
-- transaction the slot holds that committed after the row's last batch, in commit order, kept as rows so
-- that the batch's file can be written again; then the slot moves past them. p_date is today's solar
-- date. The slot's changes are read before anything is written (the engine decodes nothing in a
-- transaction that wrote). Returns the batch's key.
CREATE OR REPLACE FUNCTION Rep.SP_MakeBatch(p_receiver integer, p_date text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Rep.Tbl_ServerReceiver%ROWTYPE;
    v_self Rep.Tbl_DefineServer%ROWTYPE;
    v_slot text;
    v_after pg_lsn;
    v_changes jsonb[];
    v_message record;
    v_decoded record;
    v_relations jsonb := '{}';
    v_open jsonb[] := '{}';
    v_min pg_lsn;
    v_max pg_lsn;
    v_end pg_lsn;
    v_batch integer;
    v_seq integer := 0;
    v_change jsonb;
BEGIN
    SELECT * INTO v_row FROM Rep.Tbl_ServerReceiver r WHERE r.RecNo = p_receiver
       AND r.Company = Rep.Fun_CallerCompany(4023, r.Company);
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'گیرنده یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_row.Offline <> 1 THEN
        RAISE EXCEPTION '%', 'این گیرنده اطلاعات را از طریق ارتباط دریافت می کند، نه با بچ' USING ERRCODE = 'TS003';
    END IF;
    IF NOT dbo.Fun_Main_ValidSolarDate(p_date) THEN
        RAISE EXCEPTION 'date %', p_date USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Rep.Tbl_DefinePublisher p WHERE p.Company = v_row.Company AND p.Install = 1) THEN
        RAISE EXCEPTION '%', 'سیستم انتشار نصب نشده است.' USING ERRCODE = 'TS003';
    END IF;
    SELECT * INTO v_self FROM Rep.Tbl_DefineServer s WHERE s.Company = v_row.Company AND s.Self = 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'سرور جاری را معرفی کنید.' USING ERRCODE = 'TS003';
    END IF;
    v_slot := Rep.Fun_SlotName(v_row.Company, v_row.PublisherCode, v_self.ServerCode, v_row.ServerCode);
    IF NOT EXISTS (SELECT 1 FROM pg_replication_slots s WHERE s.slot_name = v_slot) THEN
        RAISE EXCEPTION '%', 'اسلات این گیرنده ایجاد نشده است' USING ERRCODE = 'TS003';
    END IF;
    -- The slot's changes, read whole before anything is written or locked.
    SELECT array_agg(jsonb_build_object('lsn', c.lsn::text, 'data', encode(c.data, 'hex')) ORDER BY c.lsn, n)
      INTO v_changes
      FROM pg_logical_slot_peek_binary_changes(v_slot, NULL, NULL, 'proto_version', '1', 'publication_names',
                                               Rep.Fun_PublicationName(v_row.Company, v_row.PublisherCode))
           WITH ORDINALITY AS c (lsn, xid, data, n);
    -- One batch at a time per receiver.
    PERFORM 1 FROM Rep.Tbl_ServerReceiver r WHERE r.Company = v_row.Company AND r.RecNo = v_row.RecNo FOR UPDATE;
    v_after := coalesce((SELECT max(b.MaxLog) FROM Rep.Tbl_BatchReceiver b
                          WHERE b.Company = v_row.Company AND b.RefReceiver = v_row.RecNo), '0/0');
    v_batch := Main.Fun_TakeKeys(v_row.Company, 'Rep', 'Tbl_BatchReceiver', 1);
    INSERT INTO Rep.Tbl_BatchReceiver (RecNo, Company, RefReceiver, Ranking, UserID, Date, Time, MinLog, MaxLog)
    SELECT v_batch, v_row.Company, v_row.RecNo, coalesce(max(b.Ranking), 0) + 1,
           Main.Fun_SessionUserID(v_row.Company), p_date, to_char(localtimestamp, 'HH24:MI:SS'), '0/0', '0/0'
      FROM Rep.Tbl_BatchReceiver b WHERE b.Company = v_row.Company AND b.RefReceiver = v_row.RecNo;
    FOR v_message IN SELECT (m ->> 'lsn')::pg_lsn AS lsn, decode(m ->> 'data', 'hex') AS data
                       FROM unnest(coalesce(v_changes, '{}')) AS m LOOP
        CASE chr(get_byte(v_message.data, 0))
        WHEN 'B' THEN
            v_open := '{}';
        WHEN 'C' THEN
            -- A transaction committed after the last batch joins this one.
            IF v_message.lsn > v_after AND cardinality(v_open) > 0 THEN
                FOREACH v_change IN ARRAY v_open LOOP
                    v_seq := v_seq + 1;
                    INSERT INTO Rep.Tbl_BatchReceiverRow (Company, RefBatch, Seq, Lsn, Kind, SchemaName, TableName,
                                                          NewRow, OldRow)
                    VALUES (v_row.Company, v_batch, v_seq, v_message.lsn, v_change ->> 'kind',
                            v_change ->> 'schema', v_change ->> 'table', v_change -> 'new', v_change -> 'old');
                END LOOP;
                v_min := coalesce(v_min, v_message.lsn);
                v_max := v_message.lsn;
            END IF;
            -- The slot moves past the commit's end.
            v_end := format('%s/%s',
                            to_hex((get_byte(v_message.data, 10)::bigint << 24) | (get_byte(v_message.data, 11) << 16)
                                   | (get_byte(v_message.data, 12) << 8) | get_byte(v_message.data, 13)),
                            to_hex((get_byte(v_message.data, 14)::bigint << 24) | (get_byte(v_message.data, 15) << 16)
                                   | (get_byte(v_message.data, 16) << 8) | get_byte(v_message.data, 17)))::pg_lsn;
            v_open := '{}';
        WHEN 'T' THEN
            RAISE EXCEPTION '%', 'خالی کردن کامل جدول با بچ منتقل نمی شود' USING ERRCODE = 'TS003';
        ELSE
            v_decoded := Rep.Fun_PgoutputMessage(v_message.data, v_relations);
            IF v_decoded.kind = 'R' THEN
                v_relations := v_relations || jsonb_build_object(v_decoded.relid, v_decoded.relation);
            ELSIF v_decoded.kind IN ('I', 'U', 'D') THEN
                v_open := v_open || jsonb_build_object(
                    'kind', v_decoded.kind, 'schema', v_relations -> v_decoded.relid ->> 'schema',
                    'table', v_relations -> v_decoded.relid ->> 'table', 'new', v_decoded.newrow,
                    'old', v_decoded.oldrow);
            END IF;
        END CASE;
    END LOOP;
    IF v_max IS NULL THEN
        RAISE EXCEPTION '%', 'تراکنشی برای ایجاد بچ وجود ندارد.' USING ERRCODE = 'TS003';
    END IF;
    UPDATE Rep.Tbl_BatchReceiver b SET MinLog = v_min, MaxLog = v_max
     WHERE b.Company = v_row.Company AND b.RecNo = v_batch;
    PERFORM pg_replication_slot_advance(v_slot, v_end);
    RETURN v_batch;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_MakeBatch(integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_MakeBatch(integer, text) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_MakeBatch IS
    'Cuts the next batch of an offline receiver row from its slot and moves the slot past it (right 4023). Called by the batch window.';
