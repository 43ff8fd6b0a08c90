-- Whether costing keeps a station product of the item and making method, which production's tree then
-- keeps from being deleted; a user's role asks only of its own company.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_MethodInUse(p_company integer, p_product integer, p_method integer)
RETURNS boolean LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DefineObjectStation s
                    WHERE s.Company = p_company AND s.RNProduct = coalesce(p_product, 0)
                      AND s.MethodCode = coalesce(p_method, 0));
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_MethodInUse(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_MethodInUse IS
    'Whether costing uses an item''s making method. Called by the hook TForm_Cos_Main.fMethodInUse (production''s tree).';
