-- The text of a voucher-line description template for one posted row: fixed texts as they stand, fields
-- from the row (names in any letter case, a missing or null value as nothing), one space between items.
-- The same text as fDesRender of main/definitions/Unit_Main_DesTemplate.
CREATE OR REPLACE FUNCTION Main.Fun_DesRender(p_tokens jsonb, p_row jsonb)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    WITH r AS (SELECT coalesce(jsonb_object_agg(lower(key), value), '{}') AS v FROM jsonb_each(p_row))
    SELECT CASE WHEN coalesce(jsonb_array_length(p_tokens), 0) = 0 THEN 'شرح معرفی نشده است'
                ELSE (SELECT string_agg(coalesce(e.token ->> 'text', r.v ->> lower(e.token ->> 'field'), ''), ' '
                                        ORDER BY e.n)
                        FROM jsonb_array_elements(p_tokens) WITH ORDINALITY AS e(token, n))
           END
      FROM r
$$;

COMMENT ON FUNCTION Main.Fun_DesRender IS
    'The description of a posted line from its template (Tbl_Main_DesAccounting) and the row (to_jsonb). Called by the posting of fixed assets, the warehouse and purchasing.';
