-- What has been delivered against a goods request row: the quantities of the rows that serve it
-- (IndexAdvert 1163, RecNoAdvert the row), of the same item, in the request row's unit (the main unit's
-- figure when the row is in the item's main unit, else the second unit's), whatever kinds the reader may
-- see. The session gives the company; the installation's role names it.
CREATE OR REPLACE FUNCTION Clr.Fun_RqstDelivered(p_drecno integer, p_company integer DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(sum(CASE WHEN r.RNScruple = o.RNScruple THEN s.PriValue ELSE s.ForValue END), 0)
      FROM Tbl_Clr_DetailDocument r
      JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
      JOIN Tbl_Clr_DetailDocument s ON s.Company = r.Company AND s.RecNoAdvert = r.DRecNo AND s.IndexAdvert = 1163
                                   AND s.RNObject = r.RNObject
     WHERE r.Company = CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END
       AND r.DRecNo = p_drecno AND r.DIndexDocument = 1163
$$;
REVOKE ALL ON FUNCTION Clr.Fun_RqstDelivered(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_RqstDelivered(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_RqstDelivered IS
    'The quantity delivered against a goods request row, in its unit. Called by the goods request functions and the request window''s rows.';
