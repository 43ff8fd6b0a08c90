-- The services of a contract's item rows (all its details): with a contract basis a service purchase takes
-- only these, when there are any. Read as the caller, in the session's company.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_TreatyServices(p_treaty integer)
RETURNS TABLE (Service integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT t.Service FROM dbo.Fun_Buy_ContractServices(Main.Fun_SessionCompany(), p_treaty) t
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_TreatyServices(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_TreatyServices(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_TreatyServices IS
    'Services of the item rows of a purchase contract of the session''s company (the service purchase window''s service filter on a contract basis).';
