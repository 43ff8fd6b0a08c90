-- The companies whose group-ledger vouchers share one run of numbers: the whole tree of the company.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_NumberScope(p_company integer)
RETURNS integer[] LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN dbo.Fun_Arm_GetCompanyChilds(dbo.Fun_Arm_TreeRoot(p_company));
END $$;

COMMENT ON FUNCTION dbo.Fun_Arm_NumberScope IS
    'The companies sharing a run of group-ledger voucher numbers. Called by the numbering and its checks.';
