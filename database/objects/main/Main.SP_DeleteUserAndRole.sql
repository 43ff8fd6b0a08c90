-- Deletes a user of a company with the user's rows and own role, no rights checked: the user administration
-- and the group's default users share it after their own checks. The built-in administrator, and a user who
-- still holds rights, are kept. The role goes through the superuser step's definer.
CREATE OR REPLACE FUNCTION Main.SP_DeleteUserAndRole(p_company integer, p_user_id integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user record;
BEGIN
    SELECT UserName, SQLUserName INTO v_user
      FROM Tbl_Main_DefineUser WHERE Company = p_company AND UserID = p_user_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'user % of company % does not exist', p_user_id, p_company USING ERRCODE = 'no_data_found';
    END IF;
    IF Main.Fun_IsBuiltInAdministrator(v_user.UserName) THEN
        RAISE EXCEPTION 'the built-in administrator is not deleted' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser WHERE Company = p_company AND UserID = p_user_id) THEN
        RAISE EXCEPTION 'user % still holds rights in company %', p_user_id, p_company
            USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    DELETE FROM Tbl_Main_GroupUser WHERE Company = p_company AND UserID = p_user_id;
    DELETE FROM Tbl_Main_AccessDocumentAccounting WHERE Company = p_company AND UserID = p_user_id;
    DELETE FROM Tbl_Main_DefineUser WHERE Company = p_company AND UserID = p_user_id;
    IF v_user.SQLUserName IS NOT NULL THEN
        PERFORM Roles.SP_DropUserRole(v_user.SQLUserName);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Main.SP_DeleteUserAndRole(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Main.SP_DeleteUserAndRole IS
    'Deletes a user with its role and rows, no rights checked. Called by Main.SP_DropUser and dbo.SP_Arm_DropDefaultUser.';
