-- Whether warehouse rows based on a production order row issued materials for it (rows of another item
-- than its product), or the product of a daily report standing on it was received (its materials go out on
-- that receipt; Clr.Fun_BaseTakes counts both): such a row stays, confirmed, with its product and making
-- method.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_MaterialsIssued(p_company integer, p_row integer)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument w
                     JOIN Tbl_Por_DetailRequest d ON d.Company = w.Company AND d.DRecNo = w.RecNoAdvert
                    WHERE w.Company = p_company AND w.IndexAdvert = 4001 AND w.RecNoAdvert = p_row
                      AND (w.RNObject IS DISTINCT FROM d.RNObject OR d.KindOfService <> 1))
        OR EXISTS (SELECT 1 FROM Tbl_Por_ProductionObject p
                    CROSS JOIN LATERAL (SELECT w.Company, w.DIndexDocument FROM Tbl_Clr_DetailDocument w
                                         WHERE w.IndexAdvert = 4002 AND coalesce(w.RecNoAdvert, 0) > 0
                                           AND coalesce(w.RecNoAdvert, 0) = p.DRecNo
                                        OFFSET 0) w
                    WHERE p.Company = p_company AND p.RecNoAdvert = p_row
                      AND w.Company = p.Company AND w.DIndexDocument IN (1004, 1005, 1006))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_MaterialsIssued(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Por_MaterialsIssued IS
    'Whether materials were issued against a production order row. Called by dbo.SP_Por_SaveRequest and dbo.SP_Por_DeleteRequest.';
