-- Whether other companies hold copies of a Moein of the company (their RefMasterCompany and RefMasterKey
-- name it). The copies lie in rows a user of this company may not read, so the answer comes from here,
-- for the session's own company only.
CREATE OR REPLACE FUNCTION Acc.Fun_MoeinCopied(p_company integer, p_recno integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineMoein m
                    WHERE m.RefMasterKey = p_recno AND m.RefMasterCompany = p_company);
END $$;
REVOKE ALL ON FUNCTION Acc.Fun_MoeinCopied(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Fun_MoeinCopied(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_MoeinCopied IS
    'Whether other companies hold copies of a Moein. Called by the Moein window before the detail kinds change.';
