-- The services of a contract's item rows: with a contract basis a service purchase takes only these.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_TreatyServices(p_treaty integer)
RETURNS TABLE (Service integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT DISTINCT o.RefObject
      FROM Tbl_Buy_DetailTreaty d
      JOIN Tbl_Buy_ObjectTreaty o ON o.Company = d.Company AND o.RefRecNo = d.RecNo AND o.KindOfService = 2
     WHERE d.Company = Main.Fun_SessionCompany() AND d.RefTreaty = p_treaty
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_TreatyServices(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_TreatyServices(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_TreatyServices IS
    'Services of the item rows of a purchase contract (the service purchase window''s service filter on a contract basis).';
