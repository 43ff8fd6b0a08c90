-- What the session's user sees of a company's budget vouchers (and of the accounting lines the budget's reports
-- set beside them), as values a report tests every line against at once: everything (the installation's role),
-- else the branches the user may view (a voucher without a branch always) and the issuers whose vouchers the
-- user sees (the user's own and those the group rights let the user view); nothing of another company than the
-- session's. dbo.Fun_Bud_DocumentVisible asks the same of one voucher.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_DocumentViewer(p_company integer, OUT AllVisible boolean, OUT Arms integer[],
                                              OUT Issuers integer[])
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
BEGIN
    AllVisible := Main.Fun_IsInstallationRole();
    Arms := '{}';
    Issuers := '{}';
    IF AllVisible OR p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RETURN;
    END IF;
    v_user := Main.Fun_SessionUserID(p_company);
    IF v_user IS NULL THEN
        RETURN;
    END IF;
    Arms := ARRAY(SELECT u.RNArm FROM Tbl_Main_ArmUsers u
                   WHERE u.Company = p_company AND u.UserID = v_user AND u.AccessView = 1);
    Issuers := v_user || ARRAY(SELECT g.UserView FROM Tbl_Main_GroupUser g
                                WHERE g.Company = p_company AND g.UserID = v_user AND g.AccessView = 1
                                  AND g.System = 1000 AND g.UserView IS NOT NULL);
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_DocumentViewer(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_DocumentViewer IS
    'The branches and issuers of budget vouchers the session user sees, or all. Read by dbo.Fun_Bud_DocumentVisible and the budget-versus-actual report.';
