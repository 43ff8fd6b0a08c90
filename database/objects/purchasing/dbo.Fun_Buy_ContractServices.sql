-- The services of a contract's item rows (all its details) in a company: what a service purchase on the
-- contract may buy when the contract names any. Read as the caller (a user's role reads its own company's).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_ContractServices(p_company integer, p_treaty integer)
RETURNS TABLE (Service integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT DISTINCT o.RefObject
      FROM Tbl_Buy_DetailTreaty d
      JOIN Tbl_Buy_ObjectTreaty o ON o.Company = d.Company AND o.RefRecNo = d.RecNo AND o.KindOfService = 2
     WHERE d.Company = p_company AND d.RefTreaty = p_treaty
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_ContractServices(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_ContractServices(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_ContractServices IS
    'Services of the item rows of a purchase contract. Called by dbo.Fun_Buy_TreatyServices.';
