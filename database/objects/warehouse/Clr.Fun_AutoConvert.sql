-- A quantity of an item in one of its units given in the other (the item's ratio: second = main * Equal /
-- Each), rounded to 3 places; unchanged when both units are the same or the ratio is missing.
CREATE OR REPLACE FUNCTION Clr.Fun_AutoConvert(p_qty numeric, p_from integer, p_to integer, p_main integer,
                                               p_each numeric, p_equal numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE WHEN p_from IS NOT DISTINCT FROM p_to OR coalesce(p_each, 0) = 0 OR coalesce(p_equal, 0) = 0
                THEN p_qty
                WHEN p_to = p_main THEN round(p_each * p_qty / p_equal, 3)
                ELSE round(p_equal * p_qty / p_each, 3) END
$$;

COMMENT ON FUNCTION Clr.Fun_AutoConvert IS
    'A quantity moved between an item''s two units. Called by Clr.SP_SaveAutoDocument.';
