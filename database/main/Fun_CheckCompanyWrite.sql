-- The server's own check of the rights that guard a company's row and its fiscal years: a user's role may
-- change only its own company, and only with the right the client asked for (4 edit of the company,
-- 476 definition and 475 deletion of a fiscal year). The installation's role is not limited.
CREATE OR REPLACE FUNCTION Main.Fun_CheckCompanyWrite(p_company integer, p_right integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN;
    END IF;
    IF NOT Main.Fun_HasRight(p_right) OR NOT EXISTS (
           SELECT 1 FROM Tbl_Main_DefineUser
            WHERE SQLUserName = session_user::text AND Active = 1 AND Company = p_company) THEN
        RAISE EXCEPTION 'permission denied (right %) for company %', p_right, p_company
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;

COMMENT ON FUNCTION Main.Fun_CheckCompanyWrite IS
    'Raises insufficient_privilege unless the caller may change the company with the right. Called by the company and fiscal year triggers.';
