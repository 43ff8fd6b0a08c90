-- Whether the user of the name still has a password in an old form (not an Argon2id hash), without
-- saying what is stored: the log-in offers a typed password to the old form only then, so the digests of
-- an ordinary wrong password are never sent. Only the installation's role may call it.
CREATE OR REPLACE FUNCTION Main.Fun_HasLegacyPassword(p_company integer, p_user_name text)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Main_DefineUser
                    WHERE Company = p_company AND Main.Fun_FoldUserName(UserName) = Main.Fun_FoldUserName(p_user_name)
                      AND PassWord NOT LIKE '$argon2id$%')
$$;
REVOKE ALL ON FUNCTION Main.Fun_HasLegacyPassword(integer, text) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_HasLegacyPassword IS
    'Whether a user password is still kept in an old form. Called by the log-in.';
