-- A quantity entered in the main unit (p_in_main) or in the second unit, in both units, as the two-unit
-- panel computes it: Each of the main unit equal Equal of the second; each figure rounded once to six
-- places, halves away from zero. The second unit's figure is 0 for an item without one; from the second
-- unit an Equal of 0 takes the quantity times Each. Server checks of document rows convert with it.
-- One row as a table, so that the planner writes it into the statement that reads it (FROM, LATERAL)
-- rather than calling it for each of a document's rows.
DROP FUNCTION IF EXISTS dbo.Fun_Clr_ConvertQuantity(numeric, boolean, numeric, numeric, boolean);
CREATE FUNCTION dbo.Fun_Clr_ConvertQuantity(p_quantity numeric, p_in_main boolean, p_each numeric,
                                            p_equal numeric, p_has_second boolean)
RETURNS TABLE (PriValue numeric, ForValue numeric)
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_in_main THEN round(p_quantity, 6)
                WHEN p_equal = 0 THEN round(p_quantity * p_each, 6)
                ELSE round(p_quantity * p_each / p_equal, 6) END,
           CASE WHEN NOT p_in_main THEN round(p_quantity, 6)
                WHEN p_has_second AND p_each <> 0 THEN round(p_quantity * p_equal / p_each, 6)
                ELSE 0 END
$$;

GRANT EXECUTE ON FUNCTION dbo.Fun_Clr_ConvertQuantity(numeric, boolean, numeric, numeric, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Clr_ConvertQuantity IS
    'A quantity in the main and the second unit of an item, rounded once to six places. Called by the server checks of document rows; the two-unit panel (fConvertQuantity) gives the same figures.';
