-- A station product line's produced quantities, whole and own: the ones typed on the line win; where none
-- was typed (0 or empty), what the period's documents show. Read with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_LineProduced(p_company integer, p_period integer, p_station integer,
                                                    p_product integer, p_method integer, p_stat integer,
                                                    p_produced numeric, p_own numeric)
RETURNS TABLE (Produced numeric, Own numeric) LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(p_produced, 0),
                    dbo.Fun_Cos_GetActualInformation('Product', 2, p_company, p_period, p_station, p_product,
                                                     p_method, p_stat)),
           coalesce(nullif(p_own, 0),
                    dbo.Fun_Cos_GetActualInformation('ProductOwner', 2, p_company, p_period, p_station, p_product,
                                                     p_method, p_stat));
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_LineProduced(integer, integer, integer, integer, integer, integer, numeric,
    numeric) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_LineProduced IS
    'A station product line''s produced quantities, typed or from the period''s documents. Called by the product lines'' fetch and the cost reports.';
