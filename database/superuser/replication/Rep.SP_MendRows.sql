-- Makes this server's rows of the company's comparable tables the same as another server's where the data
-- comparison found them apart (right 4041), as the company's users could write them. Each change,
-- {"table": its Main.Tbl_DicTable row, "kind", "new", "old"} as Rep.SP_ApplyChange reads it, is checked
-- as a replicated change but written as an ordinary write of the session's user, not as an applied one
-- (session_replication_role origin): the tables' rules and rights are the user's own and the row history
-- records each row under the user. A document's header and lines (Rep.Fun_MendDocument) are mended
-- together or not at all: not when no user could change the document as it stands here or as the changes
-- leave it (Rep.SP_RequireMendable), and not unless its vouchers pass the save's own checks
-- (Rep.SP_CheckMendedVouchers). Any other row is mended alone. A refused document or row is left as it
-- was and the rest is mended; a change no comparison could make (Rep.Fun_ChangeSound) refuses them all.
-- Rows of other tables come before the documents, and go after them when deleted, each table after the
-- ones it refers to.
-- One row per change: its table, its key as the comparison names it, and why it was not mended (null when
-- it was).
DROP FUNCTION IF EXISTS Rep.SP_MendRows(integer, integer, jsonb);
CREATE OR REPLACE FUNCTION Rep.SP_MendRows(p_company integer, p_changes jsonb)
RETURNS TABLE (RefTable integer, KeyText text, Refusal text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp SET session_replication_role = origin AS $$
DECLARE
    v_company integer := Rep.Fun_CallerCompany(4041, p_company);
    v_change jsonb;
    v_ordinal integer;
    v_table record;
    v_row jsonb;
    v_key text;
    v_doc_header regclass;
    v_doc_recno integer;
    v_doc_line boolean;
    v_items jsonb[] := '{}';
    v_group record;
    v_item jsonb;
    v_header regclass;
    v_recno integer;
    v_refusal text;
BEGIN
    IF v_company IS DISTINCT FROM p_company THEN
        RAISE EXCEPTION '%', 'شما مجوز انجام این عملیات را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF jsonb_typeof(p_changes) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION '%', 'این جدول قابل مقایسه نیست' USING ERRCODE = 'TS003';
    END IF;
    -- Each change with its table, key and document, and where it comes in the order of writing.
    FOR v_change, v_ordinal IN SELECT x.c, x.n FROM jsonb_array_elements(p_changes) WITH ORDINALITY AS x (c, n)
    LOOP
        IF jsonb_typeof(v_change) IS DISTINCT FROM 'object'
           OR coalesce(v_change ->> 'table', '') !~ '^\d{1,9}$' THEN
            RAISE EXCEPTION '%', 'این جدول قابل مقایسه نیست' USING ERRCODE = 'TS003';
        END IF;
        SELECT * INTO v_table FROM Rep.Fun_CompareTable((v_change ->> 'table')::integer);
        -- A change no comparison could have made (another company's row, a column the table lacks) refuses
        -- the whole call, before anything is written.
        IF NOT Rep.Fun_ChangeSound(v_company, v_change, v_table.Relation) THEN
            RAISE EXCEPTION '%', 'تغییر پذیرفته نشد: ' || format('ردیف نادرست در جدول %s', v_table.Relation)
                USING ERRCODE = 'TS003';
        END IF;
        v_row := CASE WHEN v_change ->> 'kind' = 'D' THEN coalesce(v_change -> 'old', v_change -> 'new')
                      ELSE v_change -> 'new' END;
        v_key := NULL;
        v_doc_header := NULL;
        v_doc_recno := NULL;
        v_doc_line := false;
        IF jsonb_typeof(v_row) = 'object' THEN
            EXECUTE format('SELECT %s FROM jsonb_populate_record(NULL::%s, $1) t', v_table.KeyExpression,
                           v_table.Relation)
                INTO v_key USING v_row;
            SELECT d.Header, d.RecNo, coalesce(d.IsLine, false) INTO v_doc_header, v_doc_recno, v_doc_line
              FROM Rep.Fun_MendDocument(v_table.Relation, v_row) d;
        END IF;
        -- Appended in place, so that a long mending costs in proportion to its changes.
        v_items := array_append(v_items, jsonb_build_object(
            'ordinal', v_ordinal, 'table', (v_change ->> 'table')::integer, 'rel', v_table.Relation::oid,
            'key', v_key, 'change', v_change,
            'header', CASE WHEN v_doc_recno IS NOT NULL THEN v_doc_header::oid END, 'recno', v_doc_recno,
            'group', coalesce(v_doc_header::oid || ':' || v_doc_recno, 'r' || v_ordinal),
            'phase', CASE WHEN v_doc_recno IS NOT NULL THEN 2 WHEN v_change ->> 'kind' = 'D' THEN 3 ELSE 1 END,
            'order', CASE WHEN v_doc_recno IS NULL AND v_change ->> 'kind' = 'D'
                          THEN -(v_change ->> 'table')::integer ELSE (v_change ->> 'table')::integer END,
            -- In a document the header comes before its lines, and goes after them.
            'step', CASE WHEN v_change ->> 'kind' = 'D' THEN CASE WHEN v_doc_line THEN 3 ELSE 4 END
                         ELSE CASE WHEN v_doc_line THEN 2 ELSE 1 END END));
    END LOOP;
    FOR v_group IN SELECT i ->> 'group' AS Name,
                          jsonb_agg(i ORDER BY (i ->> 'step')::integer, (i ->> 'ordinal')::integer) AS Items
                     FROM unnest(v_items) i
                    GROUP BY 1
                    ORDER BY min((i ->> 'phase')::integer), min((i ->> 'order')::integer),
                             min((i ->> 'ordinal')::integer) LOOP
        v_header := (v_group.Items -> 0 ->> 'header')::oid::regclass;
        v_recno := (v_group.Items -> 0 ->> 'recno')::integer;
        v_refusal := NULL;
        BEGIN
            IF v_header IS NOT NULL THEN
                PERFORM Rep.SP_RequireMendable(v_company, v_header, v_recno);
            END IF;
            FOR v_item IN SELECT i FROM jsonb_array_elements(v_group.Items) i LOOP
                PERFORM Rep.SP_ApplyChange(v_company, v_item -> 'change', (v_item ->> 'rel')::oid::regclass);
            END LOOP;
            IF v_header IS NOT NULL THEN
                PERFORM Rep.SP_RequireMendable(v_company, v_header, v_recno);
            END IF;
            PERFORM Rep.SP_CheckMendedVouchers(
                v_company, CASE WHEN v_header = to_regclass('dbo.tbl_acc_headdocumentaccounting') THEN v_recno END);
        EXCEPTION WHEN OTHERS THEN
            -- The document's or row's changes are undone; the message is what the user is shown.
            v_refusal := SQLERRM;
        END;
        RETURN QUERY SELECT (i ->> 'table')::integer, i ->> 'key', v_refusal
                       FROM jsonb_array_elements(v_group.Items) i;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_MendRows(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_MendRows(integer, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_MendRows IS
    'Makes rows of the comparable tables the same as another server''s as the session''s user could write them (right 4041), a document whole or not at all; lists each change with its refusal. Called by the data comparison window on the other server''s connection.';
