-- Deletes a user of a company with the user's own role (right 9). The built-in administrator, and a user who
-- still holds rights, are kept.
CREATE OR REPLACE FUNCTION Main.SP_DropUser(p_company integer, p_user_id integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 9);
    PERFORM Main.SP_DeleteUserAndRole(p_company, p_user_id);
END $$;
REVOKE ALL ON FUNCTION Main.SP_DropUser(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_DropUser(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_DropUser IS
    'Deletes a user with its role and rows. Called by the user definition window.';
