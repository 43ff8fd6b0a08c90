-- The id of the user whose own role runs this session, in that company; null for any other role.
CREATE OR REPLACE FUNCTION Main.Fun_SessionUserID(p_company integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (SELECT UserID FROM dbo.Tbl_Main_DefineUser
             WHERE Company = p_company AND SQLUserName = session_user::text AND Active = 1);
END $$;
REVOKE ALL ON FUNCTION Main.Fun_SessionUserID(integer) FROM PUBLIC;
-- It tells a user only the user's own id: the voucher functions, run with the user's rights, ask it.
GRANT EXECUTE ON FUNCTION Main.Fun_SessionUserID(integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_SessionUserID IS
    'The user id of the session own role in a company. Called by Main.Fun_RequireRight, the rights functions and the voucher functions.';
