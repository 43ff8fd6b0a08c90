-- The users of a company of the session's group tree (rights 11006 or 11008 of the caller): key, name,
-- active flag, whether the user holds any right there, and the name of the person it stands for.
-- No password form leaves the server.
DROP FUNCTION IF EXISTS dbo.Fun_Arm_CompanyUsers(integer);
CREATE FUNCTION dbo.Fun_Arm_CompanyUsers(p_company integer)
RETURNS TABLE (UserID integer, UserName varchar, Active smallint, HasRights boolean, NameFormal varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(11006) THEN
        PERFORM dbo.Fun_Arm_RequireGroupAdmin(p_company, 11006);
    ELSE
        PERFORM dbo.Fun_Arm_RequireGroupAdmin(p_company, 11008);
    END IF;
    RETURN QUERY SELECT u.UserID, u.UserName::varchar, u.Active::smallint,
                        EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a WHERE a.Company = u.Company AND a.UserID = u.UserID),
                        nullif(btrim(concat_ws(' ', p.NamePersona, p.FamilyPersona)), '')::varchar
                   FROM Tbl_Main_DefineUser u
                   LEFT JOIN Tbl_Acc_DefinePersona p ON p.Company = u.Company AND p.RecNo = u.RNPersona
                  WHERE u.Company = p_company ORDER BY u.UserID;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_CompanyUsers(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_CompanyUsers(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_CompanyUsers IS
    'The users of a group company. Called by the default user window and the users'' rights window.';
