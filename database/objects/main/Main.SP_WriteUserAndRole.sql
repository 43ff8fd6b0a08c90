-- Writes a user of a company together with the user's own role "<database>_ts_<company>_<id>", in the caller's
-- transaction, so that the row and the role exist both or neither: the user administration and the group's
-- default users share it, each after its own rights checks. A new user (p_user_id null) takes the next id
-- of the company's user counter. The password comes as the role's SCRAM verifier and the column's Argon2id
-- hash; the role of an inactive user, or of one the lock-out holds, may not log in. The role itself is made
-- and changed by the superuser step's definer (Roles.SP_WriteUserRole). Returns the user's id.
CREATE OR REPLACE FUNCTION Main.SP_WriteUserAndRole(p_company integer, p_user_id integer, p_user_name text,
                                   p_rn_persona integer, p_active boolean, p_verifier text, p_hash text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_login boolean := p_active;
    v_user_id integer := p_user_id;
    v_user record;
    v_role text;
BEGIN
    PERFORM Main.Fun_CheckPasswordForms(p_verifier, p_hash);
    IF Main.Fun_FoldUserName(coalesce(p_user_name, '')) = '' OR Main.Fun_IsBuiltInAdministrator(p_user_name) THEN
        RAISE EXCEPTION 'the user name % cannot be given', p_user_name USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_user_id IS NULL THEN
        -- The counter row stays locked until the save ends, so concurrent saves take ids one after another.
        INSERT INTO Main.Tbl_GeneratePK AS g (Company, SchemaName, TableName, MaxPK)
        SELECT p_company, 'dbo', 'tbl_main_defineuser', coalesce(max(UserID), 0) + 1
          FROM Tbl_Main_DefineUser WHERE Company = p_company
        ON CONFLICT (Company, SchemaName, TableName) DO UPDATE SET MaxPK = greatest(g.MaxPK + 1, EXCLUDED.MaxPK)
        RETURNING g.MaxPK INTO v_user_id;
        v_role := current_database() || '_ts_' || p_company || '_' || v_user_id;
        IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_role) THEN
            RAISE EXCEPTION 'the role % exists already', v_role USING ERRCODE = 'duplicate_object';
        END IF;
    ELSE
        SELECT UserName, SQLUserName INTO v_user
          FROM Tbl_Main_DefineUser WHERE Company = p_company AND UserID = v_user_id FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'user % of company % does not exist', v_user_id, p_company USING ERRCODE = 'no_data_found';
        END IF;
        IF Main.Fun_IsBuiltInAdministrator(v_user.UserName) THEN
            RAISE EXCEPTION 'the built-in administrator is not changed here' USING ERRCODE = 'insufficient_privilege';
        END IF;
        v_role := coalesce(v_user.SQLUserName, current_database() || '_ts_' || p_company || '_' || v_user_id);
    END IF;
    PERFORM Main.Fun_RequireUserPersona(p_company, p_rn_persona);
    IF length(v_role) > 63 THEN
        RAISE EXCEPTION 'the role name % is too long for the server', v_role;
    END IF;
    PERFORM Roles.SP_WriteUserRole(v_role, v_login, p_verifier);

    -- The only other key is the name in its folded form (the log-in's match).
    BEGIN
        INSERT INTO Tbl_Main_DefineUser AS u (UserID, Company, UserName, RNPersona, PassWord, PassWordCheck,
                                              Active, SQLUserName, SQLPassword)
        VALUES (v_user_id, p_company, btrim(p_user_name), p_rn_persona, p_hash, hashtext(p_hash),
                CASE WHEN p_active THEN 1 ELSE 0 END, v_role, '')
        ON CONFLICT (Company, UserID) DO UPDATE
           SET UserName = EXCLUDED.UserName, RNPersona = EXCLUDED.RNPersona, PassWord = EXCLUDED.PassWord,
               PassWordCheck = EXCLUDED.PassWordCheck, Active = EXCLUDED.Active,
               SQLUserName = EXCLUDED.SQLUserName;
    EXCEPTION WHEN unique_violation THEN
        RAISE EXCEPTION 'نام کاربر تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END;
    RETURN v_user_id;
END $$;
REVOKE ALL ON FUNCTION Main.SP_WriteUserAndRole(integer, integer, text, integer, boolean, text, text) FROM PUBLIC;

COMMENT ON FUNCTION Main.SP_WriteUserAndRole IS
    'Writes a user row with its own role, no rights checked. Called by Main.SP_DefineUser and dbo.SP_Arm_SaveDefaultUser.';
