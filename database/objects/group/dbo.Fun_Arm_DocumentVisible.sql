-- Whether the session's user sees a group-ledger voucher: one of its company's group, of a branch the user
-- may view (vouchers without a branch always), and, among its own company's vouchers, one of an issuer the
-- group rights let the user see (Acc.Fun_IssuerVisible). The installation's role sees every voucher.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_DocumentVisible(p_company integer, p_rnarm integer, p_issuer integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_user integer;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN true;
    END IF;
    v_company := Main.Fun_SessionCompany();
    v_user := Main.Fun_SessionUserID(v_company);
    IF v_user IS NULL OR NOT p_company = ANY (dbo.Fun_Arm_GroupCompanies(v_company)) THEN
        RETURN false;
    END IF;
    IF coalesce(p_rnarm, 0) <> 0 AND EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = v_company)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Main_ArmUsers u
                        WHERE u.Company = v_company AND u.UserID = v_user AND u.RNArm = p_rnarm
                          AND u.AccessView = 1) THEN
        RETURN false;
    END IF;
    RETURN p_company <> v_company OR p_issuer IS NULL OR Acc.Fun_IssuerVisible(v_company, v_user, p_issuer);
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_DocumentVisible(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_DocumentVisible IS
    'Whether the session user sees a group-ledger voucher (group, branch and issuer rights). Called by the group ledger''s read policies and writers.';
