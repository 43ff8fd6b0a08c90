-- The ring a formula would close among the formulas it stands with: p_lists holds, per item code, every
-- token list the item has there (an item's own lists replaced by the one being saved), and the ring is
-- looked for from p_item through the "@P<code>" tokens. The codes along the ring, the first again at the
-- end, or null when there is none.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FormulaRing(p_item integer, p_lists jsonb)
RETURNS integer[] LANGUAGE sql IMMUTABLE AS $$
    WITH RECURSIVE edges(item, operand) AS (
        SELECT DISTINCT e.key::integer, substr(btrim(t), 3)::integer
          FROM jsonb_each(p_lists) e, jsonb_array_elements_text(e.value) l,
               regexp_split_to_table(l, E'\r?\n') t
         WHERE btrim(t) ~ '^@P[0-9]{1,9}$'
    ), walk(item, path) AS (
        SELECT operand, ARRAY[p_item, operand] FROM edges WHERE item = p_item
        UNION ALL
        SELECT e.operand, w.path || e.operand
          FROM walk w JOIN edges e ON e.item = w.item
         WHERE w.item <> p_item AND NOT e.operand = ANY (w.path[2:])
    )
    SELECT path FROM walk WHERE item = p_item ORDER BY array_length(path, 1) LIMIT 1
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_FormulaRing IS
    'The ring of items a formula would close through the "@P" tokens of the formulas given, or null. Called by the formula saves.';
