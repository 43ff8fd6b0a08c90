-- Whether the session's user sees a budget voucher: one of the session's company, of a branch the user may
-- view (vouchers without a branch always), issued by the user or by a user whose vouchers the group rights
-- let the user view. The installation's role sees every voucher. The budget's reports ask the same of the
-- accounting voucher lines they set beside the budget (the line's branch, else its voucher's).
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_DocumentVisible(p_company integer, p_rnarm integer, p_issuer integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN true;
    END IF;
    IF p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RETURN false;
    END IF;
    v_user := Main.Fun_SessionUserID(p_company);
    IF v_user IS NULL THEN
        RETURN false;
    END IF;
    RETURN (coalesce(p_rnarm, 0) = 0
            OR EXISTS (SELECT 1 FROM Tbl_Main_ArmUsers u
                        WHERE u.Company = p_company AND u.UserID = v_user AND u.RNArm = p_rnarm AND u.AccessView = 1))
       AND Acc.Fun_IssuerVisible(p_company, v_user, p_issuer);
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_DocumentVisible(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_DocumentVisible IS
    'Whether the session user sees a budget voucher, or an accounting line in the budget reports (company, branch and issuer rights). Called by the budget ledger''s read policies, writers and reports.';
