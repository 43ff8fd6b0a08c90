-- Whether the session's user sees a group-ledger voucher: one of its company's group, of a branch the user
-- may view (vouchers without a branch always), and, among its own company's vouchers, one of an issuer the
-- group rights let the user see (Acc.Fun_IssuerVisible). The installation's role sees every voucher.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_DocumentVisible(p_company integer, p_rnarm integer, p_issuer integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN true;
    END IF;
    v_company := Main.Fun_SessionCompany();
    RETURN coalesce(dbo.Fun_Arm_DocumentVisibleFor(
        p_company, p_rnarm, p_issuer, v_company, Main.Fun_SessionUserID(v_company),
        dbo.Fun_Arm_GroupCompanies(v_company),
        EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = v_company)), false);
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_DocumentVisible(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_DocumentVisible IS
    'Whether the session user sees a group-ledger voucher (group, branch and issuer rights). Called by the group ledger''s read policies and writers.';
