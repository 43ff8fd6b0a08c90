-- Whether the price of a row of a pro forma or purchase invoice (kinds 1167, 1168) is no longer its own to
-- change: a later document took the row, or the row it was made from has gone past confirmation.
CREATE OR REPLACE FUNCTION Clr.Fun_PriceUsedLater(p_company integer, p_drecno integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (
        SELECT 1 FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = p_company AND d.DRecNo = p_drecno AND h.IndexDocument IN (1167, 1168)
           AND (EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument l
                         WHERE l.Company = d.Company AND l.RecNoAdvert = d.DRecNo AND l.IndexAdvert = h.IndexDocument)
                OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument b
                            WHERE b.Company = d.Company AND b.DRecNo = d.RecNoAdvert
                              AND b.DIndexDocument = d.IndexAdvert AND b.DIndexState > 2)))
$$;
REVOKE ALL ON FUNCTION Clr.Fun_PriceUsedLater(integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_PriceUsedLater IS
    'Whether a pro forma or purchase invoice row''s price is used by later documents. Called by Clr.SP_CheckPriceEntry and Clr.SP_CheckPriceChange.';
