-- The numbers of the documents a purchase request's or order's lines were taken from, in rising order, once
-- each, separated by a comma and a blank. Of the session's company (the installation's role names it).
CREATE OR REPLACE FUNCTION dbo.Fun_Clr_FindAdvertNo(p_recno integer, p_company integer)
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(string_agg(d.AdvertNo::text, ', ' ORDER BY d.AdvertNo), '')
      FROM (SELECT DISTINCT l.AdvertNo FROM Clr.Tbl_DetailOrderBuy l
             WHERE l.Company = CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END
               AND l.RefRecNo = p_recno AND l.AdvertNo IS NOT NULL) d
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Clr_FindAdvertNo(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Clr_FindAdvertNo(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Clr_FindAdvertNo IS
    'The source document numbers of a purchase request''s or order''s lines. Called by the purchase request and order list.';
