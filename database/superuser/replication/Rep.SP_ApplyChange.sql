-- Applies one change of another server's rows, a batch's as a subscription applies (the caller having set
-- the replica role) or a comparison's mending as the user's own write (Rep.SP_MendRows, which holds it to
-- the documents' states and the save's checks): {"kind": I, U or D, "schema", "table", "new", "old"},
-- the rows' columns as text, into p_rel, a table the caller found the comparison may read
-- (Rep.Fun_CompareTable: of the publication presets, with a company column). Checked as outside input
-- (Rep.Fun_ChangeSound), and an update or delete must find exactly one row (by its key, or by all its old
-- columns where the table has none). Not callable by users.
DROP FUNCTION IF EXISTS Rep.SP_ApplyChange(integer, jsonb);
CREATE OR REPLACE FUNCTION Rep.SP_ApplyChange(p_company integer, p_change jsonb, p_rel regclass)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_old jsonb;
    v_keys text[];
    v_columns text;
    v_match text;
    v_hit integer;
BEGIN
    IF NOT Rep.Fun_ChangeSound(p_company, p_change, p_rel) THEN
        RAISE EXCEPTION '%', 'تغییر پذیرفته نشد: ' || format('ردیف نادرست در جدول %s', p_rel)
            USING ERRCODE = 'TS003';
    END IF;
    IF p_change ->> 'kind' = 'I' THEN
        EXECUTE format('INSERT INTO %s SELECT * FROM jsonb_populate_record(NULL::%s, $1)', p_rel, p_rel)
            USING p_change -> 'new';
    ELSE
        -- The row is found by its key, or by all its old columns where the table has none; the old row
        -- comes only where the key changed or the table logs whole rows.
        v_old := CASE WHEN jsonb_typeof(p_change -> 'old') = 'object' THEN p_change -> 'old'
                      ELSE p_change -> 'new' END;
        SELECT array_agg(a.attname::text ORDER BY a.attnum) INTO v_keys
          FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
         WHERE i.indrelid = p_rel AND i.indisprimary;
        IF v_keys IS NULL THEN
            SELECT array_agg(k) INTO v_keys FROM jsonb_object_keys(v_old) k;
            SELECT string_agg(format('t.%1$I IS NOT DISTINCT FROM o.%1$I', k), ' AND ') INTO v_match
              FROM unnest(v_keys) k;
        ELSE
            SELECT string_agg(format('t.%1$I = o.%1$I', k), ' AND ') INTO v_match FROM unnest(v_keys) k;
        END IF;
        -- Whatever the key, only a row of the company is touched.
        v_match := v_match || format(' AND t.company = %s', p_company);
        IF v_match IS NULL THEN
            RAISE EXCEPTION '%', 'تغییر پذیرفته نشد: ' || format('ردیف بدون کلید در جدول %s', p_rel)
                USING ERRCODE = 'TS003';
        END IF;
        IF p_change ->> 'kind' = 'U' THEN
            SELECT string_agg(format('%I', k), ', ') INTO v_columns FROM jsonb_object_keys(p_change -> 'new') k;
            EXECUTE format('UPDATE %1$s t SET (%2$s) = (SELECT %2$s FROM jsonb_populate_record(NULL::%1$s, $1)) '
                           'FROM jsonb_populate_record(NULL::%1$s, $2) o WHERE %3$s', p_rel, v_columns, v_match)
                USING p_change -> 'new', v_old;
        ELSE
            EXECUTE format('DELETE FROM %1$s t USING jsonb_populate_record(NULL::%1$s, $1) o WHERE %2$s',
                           p_rel, v_match)
                USING v_old;
        END IF;
        GET DIAGNOSTICS v_hit = ROW_COUNT;
        IF v_hit <> 1 THEN
            RAISE EXCEPTION '%', 'تغییر پذیرفته نشد: ' || format('ردیف تغییر یافته در جدول %s در این سرور یافت نشد',
                                                     p_rel) USING ERRCODE = 'TS003';
        END IF;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_ApplyChange(integer, jsonb, regclass) FROM PUBLIC;
COMMENT ON FUNCTION Rep.SP_ApplyChange IS
    'One checked change of another server''s rows applied. Called by Rep.SP_ApplyBatch and Rep.SP_MendRows.';
