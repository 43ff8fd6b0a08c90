-- Whether the session's user sees the company of the holding with this key: the access table has a row
-- for the user of the session's own role, in that user's company. The row security of the statements,
-- their items and amounts and the auditors' reports stands on it, so every reader and writer (windows,
-- reports, direct SQL) is held to the companies opened to the user.
CREATE OR REPLACE FUNCTION Fin.Fun_CompanySeen(p_key integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Fin.Tbl_UserCompanyAccess a
                     JOIN dbo.Tbl_Main_DefineUser u ON u.UserID = a.RefUser AND u.Company = a.Company
                    WHERE a.RefMainCompany = p_key AND u.SQLUserName = session_user::text AND u.Active = 1)
$$;
REVOKE ALL ON FUNCTION Fin.Fun_CompanySeen(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Fin.Fun_CompanySeen(integer) TO tarvanel_user;
COMMENT ON FUNCTION Fin.Fun_CompanySeen IS
    'Whether the session user may see the holding company of the key (Fin.Tbl_UserCompanyAccess). Used by the row security of the holding statements and auditors'' reports.';
