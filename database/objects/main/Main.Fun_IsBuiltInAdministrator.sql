-- Whether a user name reads as the built-in administrator's (in the folded form names are compared in), so
-- no look-alike of it is given to another user and its protections hold for every spelling.
CREATE OR REPLACE FUNCTION Main.Fun_IsBuiltInAdministrator(p_user_name text)
RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN coalesce(Main.Fun_FoldUserName(p_user_name) = Main.Fun_FoldUserName('ادمين تاروانل'), false);

COMMENT ON FUNCTION Main.Fun_IsBuiltInAdministrator IS
    'Whether a user name reads as the built-in administrator''s. Called by the user functions and the user lists.';
