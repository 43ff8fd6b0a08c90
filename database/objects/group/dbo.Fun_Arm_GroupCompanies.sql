-- The group of a company: the company and the companies whose parent it is. The group windows list, and the
-- visibility of the group ledger reads, the vouchers of these companies.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_GroupCompanies(p_company integer)
RETURNS integer[] LANGUAGE sql STABLE PARALLEL SAFE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT ARRAY[p_company] || coalesce((SELECT array_agg(c.CompanyID ORDER BY c.CompanyID)
                                           FROM Tbl_Main_DefineCompany c
                                          WHERE c.Parent = p_company AND c.CompanyID <> p_company), '{}')
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_GroupCompanies(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_GroupCompanies IS
    'The company and its direct members. Called by the group ledger''s policies and windows.';
