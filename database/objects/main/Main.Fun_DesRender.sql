-- The text of a voucher-line description template for one posted row: fixed texts as they stand, fields
-- from the row (names in any letter case, a missing or null value as nothing), one space between items.
-- The same text as fDesRender of main/definitions/Unit_Main_DesTemplate.
CREATE OR REPLACE FUNCTION Main.Fun_DesRender(p_tokens jsonb, p_row jsonb)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_token jsonb;
    v_item text;
    v_text text;
BEGIN
    IF coalesce(jsonb_array_length(p_tokens), 0) = 0 THEN
        RETURN 'شرح معرفی نشده است';
    END IF;
    -- A field is looked up by its own name first; only one the row spells otherwise (or holds no value for)
    -- walks the row, so that a posting of many lines renders each at the cost of its items.
    FOR v_token IN SELECT e.token FROM jsonb_array_elements(p_tokens) AS e(token) LOOP
        v_item := coalesce(v_token ->> 'text', p_row ->> (v_token ->> 'field'));
        IF v_item IS NULL AND v_token ? 'field' THEN
            SELECT r.value INTO v_item FROM jsonb_each_text(p_row) AS r
             WHERE lower(r.key) = lower(v_token ->> 'field') LIMIT 1;
        END IF;
        v_text := CASE WHEN v_text IS NULL THEN '' ELSE v_text || ' ' END || coalesce(v_item, '');
    END LOOP;
    RETURN v_text;
END $$;

COMMENT ON FUNCTION Main.Fun_DesRender IS
    'The description of a posted line from its template (Tbl_Main_DesAccounting) and the row (to_jsonb). Called by the posting of fixed assets, the warehouse and purchasing.';
