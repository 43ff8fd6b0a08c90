-- Whether the company is the installation's primary company: only there are shop cash boxes made or
-- deleted and their users linked.
CREATE OR REPLACE FUNCTION Sal.Fun_Store_IsPrimaryCompany(p_company integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineCompany c WHERE c.CompanyID = p_company AND c.IsPrimary = 1)
$$;
REVOKE ALL ON FUNCTION Sal.Fun_Store_IsPrimaryCompany(integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_Store_IsPrimaryCompany IS
    'Whether a company is the primary company. Called by the shop cash box functions.';
