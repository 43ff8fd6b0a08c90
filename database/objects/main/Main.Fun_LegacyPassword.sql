-- The password of a user still kept in an old form (the upper-case SHA-1 of user name and password, or
-- plain text); null when it is kept as an Argon2id hash or not at all. The log-in compares what was typed
-- with it on its own computer, so nothing made from a typed password is ever sent in a statement. It is
-- told only to the installation's own role and its log-in role, on which the log-in works before anyone
-- has logged in.
CREATE OR REPLACE FUNCTION Main.Fun_LegacyPassword(p_company integer, p_user_id integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsLogInRole() THEN
        RAISE EXCEPTION 'only the log-in''s roles may read a stored password' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN (SELECT PassWord FROM Tbl_Main_DefineUser
             WHERE Company = p_company AND UserID = p_user_id AND PassWord NOT LIKE '$argon2id$%');
END $$;
REVOKE ALL ON FUNCTION Main.Fun_LegacyPassword(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_LegacyPassword(integer, integer) TO tarvanel_logins;

COMMENT ON FUNCTION Main.Fun_LegacyPassword IS
    'A user password still kept in an old form, to the log-in roles only. Called by the log-in.';
