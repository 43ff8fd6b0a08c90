-- On the receiving server: applies a batch file's content (already checked against its signature by the
-- window) for a sender row that is not received by a subscription (right 4027), all of it in this
-- transaction or none: as a subscription applies, with the server's replica triggers (the stock of received
-- warehouse rows) and not its own rules, under the sender's replication origin, whose progress says how far
-- the sender's changes were applied, so that a change is applied once whatever files are loaded again.
-- Every change is checked as outside input (Rep.SP_ApplyChange). Returns the number of changes applied; the caller ends the origin's session after it
-- commits (Rep.SP_EndBatchApply).
CREATE OR REPLACE FUNCTION Rep.SP_ApplyBatch(p_sender integer, p_batch jsonb, p_date text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Rep.Tbl_ServerSender%ROWTYPE;
    v_self integer;
    v_origin text;
    v_done pg_lsn;
    v_change jsonb;
    v_batch jsonb;
    v_lsn pg_lsn;
    v_max pg_lsn;
    v_count integer := 0;
    v_refused text := 'فایل بچ پذیرفته نشد: ';
    -- Each table the file names, checked once: its relation by "schema.table".
    v_tables jsonb := '{}';
    v_name text;
BEGIN
    SELECT * INTO v_row FROM Rep.Tbl_ServerSender s WHERE s.RecNo = p_sender
       AND s.Company = Rep.Fun_CallerCompany(4027, s.Company) FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'فرستنده یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT dbo.Fun_Main_ValidSolarDate(p_date) THEN
        RAISE EXCEPTION 'date %', p_date USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT s.ServerCode INTO v_self FROM Rep.Tbl_DefineServer s WHERE s.Company = v_row.Company AND s.Self = 1;
    -- A sender is received live or by batches, never both.
    IF EXISTS (SELECT 1 FROM pg_subscription s
                WHERE s.subname = Rep.Fun_SlotName(v_row.Company, v_row.PublisherCode, v_row.ServerCode, v_self)) THEN
        RAISE EXCEPTION '%', 'این فرستنده از طریق اشتراک دریافت می شود، نه با بچ' USING ERRCODE = 'TS003';
    END IF;
    IF p_batch ->> 'format' IS DISTINCT FROM 'TarvanelBatch' OR (p_batch ->> 'version') IS DISTINCT FROM '1' THEN
        RAISE EXCEPTION '%', v_refused || 'قالب فایل شناخته نشد' USING ERRCODE = 'TS003';
    END IF;
    IF (p_batch ->> 'company') IS DISTINCT FROM v_row.Company::text
       OR (p_batch ->> 'server') IS DISTINCT FROM v_row.ServerCode::text
       OR (p_batch ->> 'publisher') IS DISTINCT FROM v_row.PublisherCode::text
       OR (p_batch ->> 'receiver') IS DISTINCT FROM v_self::text THEN
        RAISE EXCEPTION '%', v_refused || 'فایل برای این فرستنده و این سرور نیست' USING ERRCODE = 'TS003';
    END IF;
    v_origin := 'tv_batch_' || Rep.Fun_SlotName(v_row.Company, v_row.PublisherCode, v_row.ServerCode, v_self);
    IF pg_replication_origin_oid(v_origin) IS NULL THEN
        PERFORM pg_replication_origin_create(v_origin);
    END IF;
    v_done := coalesce(pg_replication_origin_progress(v_origin, false), '0/0');
    IF pg_replication_origin_session_is_setup() THEN
        PERFORM pg_replication_origin_session_reset();
    END IF;
    PERFORM pg_replication_origin_session_setup(v_origin);
    PERFORM set_config('session_replication_role', 'replica', true);
    FOR v_change IN SELECT c FROM jsonb_array_elements(coalesce(p_batch -> 'changes', '[]')) AS c LOOP
        v_lsn := (v_change ->> 'lsn')::pg_lsn;
        IF v_max IS NOT NULL AND v_lsn < v_max THEN
            RAISE EXCEPTION '%', v_refused || 'ترتیب تغییرات به هم خورده است' USING ERRCODE = 'TS003';
        END IF;
        v_max := v_lsn;
        CONTINUE WHEN v_lsn <= v_done;
        v_name := lower(v_change ->> 'schema') || '.' || lower(v_change ->> 'table');
        IF NOT v_tables ? v_name THEN
            v_tables := v_tables || jsonb_build_object(v_name, (
                SELECT (Rep.Fun_CompareTable(d.RecNo)).Relation::oid FROM Main.Tbl_DicTable d
                 WHERE lower(d.SchemaName) || '.' || lower(d.TableName) = v_name LIMIT 1));
        END IF;
        IF v_tables ->> v_name IS NULL THEN
            RAISE EXCEPTION '%', v_refused || format('جدول %s منتقل نمی شود', v_name) USING ERRCODE = 'TS003';
        END IF;
        PERFORM Rep.SP_ApplyChange(v_row.Company, v_change, (v_tables ->> v_name)::oid::regclass);
        v_count := v_count + 1;
    END LOOP;
    PERFORM set_config('session_replication_role', 'origin', true);
    IF v_count > 0 THEN
        PERFORM pg_replication_origin_xact_setup(v_max, now());
        -- The batches this file brought that were not applied before.
        INSERT INTO Rep.Tbl_BatchSender (RecNo, Company, RefSender, Ranking, UserID, Date, Time, MinLog, MaxLog)
        SELECT Main.Fun_TakeKeys(v_row.Company, 'Rep', 'Tbl_BatchSender', 1), v_row.Company, v_row.RecNo,
               coalesce((SELECT max(s.Ranking) FROM Rep.Tbl_BatchSender s
                          WHERE s.Company = v_row.Company AND s.RefSender = v_row.RecNo), 0)
               + row_number() OVER (ORDER BY (b ->> 'ranking')::integer),
               Main.Fun_SessionUserID(v_row.Company), p_date, to_char(localtimestamp, 'HH24:MI:SS'),
               greatest((b ->> 'minlog')::pg_lsn, v_done), (b ->> 'maxlog')::pg_lsn
          FROM jsonb_array_elements(coalesce(p_batch -> 'batches', '[]')) AS b
         WHERE (b ->> 'maxlog')::pg_lsn > v_done;
    ELSE
        PERFORM pg_replication_origin_session_reset();
    END IF;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_ApplyBatch(integer, jsonb, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_ApplyBatch(integer, jsonb, text) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_ApplyBatch IS
    'Applies a checked batch file''s changes of a sender row in one transaction under its replication origin (right 4027). Called by the batch window.';
