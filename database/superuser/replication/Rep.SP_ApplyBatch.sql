-- On the receiving server: applies a batch file's content (already checked against its signature by the
-- window) for a sender row that is not received by a subscription (right 4027), all of it in this
-- transaction or none: as a subscription applies, with the server's replica triggers (the stock of received
-- warehouse rows) and not its own rules, under the sender's replication origin, whose progress says how far
-- the sender's changes were applied, so that a change is applied once whatever files are loaded again.
-- Every change is checked as outside input: a table of the publication presets with a company column,
-- columns of that table only, rows of the sender row's company only, and an update or delete that finds
-- exactly one row. Returns the number of changes applied; the caller ends the origin's session after it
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
    v_rel regclass;
    v_old jsonb;
    v_keys text[];
    v_columns text;
    v_match text;
    v_count integer := 0;
    v_hit integer;
    v_refused text := 'فایل بچ پذیرفته نشد: ';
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
        v_rel := to_regclass(format('%I.%I', v_change ->> 'schema', v_change ->> 'table'));
        IF v_rel IS NULL OR NOT EXISTS (
               SELECT 1 FROM Main.Tbl_DicTable d
                 JOIN Rep.Fun_PresetTables(Rep.Fun_CompareTitles()) t ON t.RefTable = d.RecNo
                WHERE to_regclass(format('%I.%I', lower(d.SchemaName), lower(d.TableName))) = v_rel)
           OR NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = v_rel AND a.attname = 'company'
                             AND a.attnum > 0 AND NOT a.attisdropped) THEN
            RAISE EXCEPTION '%', v_refused || format('جدول %s.%s منتقل نمی شود', v_change ->> 'schema',
                                                     v_change ->> 'table') USING ERRCODE = 'TS003';
        END IF;
        IF v_change ->> 'kind' NOT IN ('I', 'U', 'D')
           OR (v_change ->> 'kind' <> 'D' AND jsonb_typeof(v_change -> 'new') IS DISTINCT FROM 'object')
           OR EXISTS (SELECT 1 FROM jsonb_object_keys(CASE WHEN jsonb_typeof(v_change -> 'new') = 'object'
                                                           THEN v_change -> 'new' ELSE '{}' END
                                                      || CASE WHEN jsonb_typeof(v_change -> 'old') = 'object'
                                                              THEN v_change -> 'old' ELSE '{}' END) k
                       WHERE NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = v_rel AND a.attname = k
                                            AND a.attnum > 0 AND NOT a.attisdropped))
           OR (jsonb_typeof(v_change -> 'new') = 'object'
               AND (v_change -> 'new' ->> 'company') IS DISTINCT FROM v_row.Company::text)
           OR (jsonb_typeof(v_change -> 'old') = 'object' AND v_change -> 'old' ? 'company'
               AND (v_change -> 'old' ->> 'company') IS DISTINCT FROM v_row.Company::text) THEN
            RAISE EXCEPTION '%', v_refused || format('ردیف نادرست در جدول %s', v_change ->> 'table')
                USING ERRCODE = 'TS003';
        END IF;
        IF v_change ->> 'kind' = 'I' THEN
            EXECUTE format('INSERT INTO %s SELECT * FROM jsonb_populate_record(NULL::%s, $1)', v_rel, v_rel)
                USING v_change -> 'new';
        ELSE
            -- The row is found by its key, or by all its old columns where the table has none; the old row
            -- comes only where the key changed or the table logs whole rows.
            v_old := CASE WHEN jsonb_typeof(v_change -> 'old') = 'object' THEN v_change -> 'old'
                          ELSE v_change -> 'new' END;
            SELECT array_agg(a.attname::text ORDER BY a.attnum) INTO v_keys
              FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
             WHERE i.indrelid = v_rel AND i.indisprimary;
            IF v_keys IS NULL THEN
                SELECT array_agg(k) INTO v_keys FROM jsonb_object_keys(v_old) k;
                SELECT string_agg(format('t.%1$I IS NOT DISTINCT FROM o.%1$I', k), ' AND ') INTO v_match
                  FROM unnest(v_keys) k;
            ELSE
                SELECT string_agg(format('t.%1$I = o.%1$I', k), ' AND ') INTO v_match FROM unnest(v_keys) k;
            END IF;
            IF v_match IS NULL THEN
                RAISE EXCEPTION '%', v_refused || format('ردیف بدون کلید در جدول %s', v_change ->> 'table')
                    USING ERRCODE = 'TS003';
            END IF;
            IF v_change ->> 'kind' = 'U' THEN
                SELECT string_agg(format('%I', k), ', ') INTO v_columns FROM jsonb_object_keys(v_change -> 'new') k;
                EXECUTE format('UPDATE %1$s t SET (%2$s) = (SELECT %2$s FROM jsonb_populate_record(NULL::%1$s, $1)) '
                               'FROM jsonb_populate_record(NULL::%1$s, $2) o WHERE %3$s', v_rel, v_columns, v_match)
                    USING v_change -> 'new', v_old;
            ELSE
                EXECUTE format('DELETE FROM %1$s t USING jsonb_populate_record(NULL::%1$s, $1) o WHERE %2$s',
                               v_rel, v_match)
                    USING v_old;
            END IF;
            GET DIAGNOSTICS v_hit = ROW_COUNT;
            IF v_hit <> 1 THEN
                RAISE EXCEPTION '%', v_refused || format('ردیف تغییر یافته در جدول %s در این سرور یافت نشد',
                                                         v_change ->> 'table') USING ERRCODE = 'TS003';
            END IF;
        END IF;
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
