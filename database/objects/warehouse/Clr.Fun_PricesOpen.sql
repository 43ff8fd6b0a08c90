-- Whether a document row has price rows of a kind and none of them is priced by the run or posted: such a
-- price can still be changed itself, so no correction is added over it.
CREATE OR REPLACE FUNCTION Clr.Fun_PricesOpen(p_company integer, p_drecno integer, p_kind integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice x
                    WHERE x.Company = p_company AND x.RefRecNo = p_drecno AND x.IndexKind = p_kind)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice x
                         JOIN Tbl_Clr_CardexObject c ON c.Company = x.Company AND c.RefPrice = x.RecNo
                        WHERE x.Company = p_company AND x.RefRecNo = p_drecno AND x.IndexKind = p_kind
                          AND (c.IsPrice = 1 OR coalesce(c.AdvertNo, 0) > 0))
$$;
REVOKE ALL ON FUNCTION Clr.Fun_PricesOpen(integer, integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_PricesOpen IS
    'Whether a row''s prices of a kind are all still open to change. Called by Clr.SP_SavePrice.';
