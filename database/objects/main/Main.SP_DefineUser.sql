-- Saves a user of a company together with the user's own role, in the caller's transaction, so that the
-- row and the role exist both or neither. A new user (p_user_id null; right 7) gets the next id of the
-- company's user counter, never one handed out before, and the role "<database>_ts_<company>_<id>"; a
-- changed one (right 8, and only when the caller holds every right the user holds) keeps its role. The password comes as the role's SCRAM verifier and the column's
-- Argon2id hash; the role of an inactive user, or of one the lock-out holds, may not log in. A name that
-- reads as another user's of the company (Main.Fun_FoldUserName), or as the built-in administrator's, is
-- refused, and so is a person not of the company. The built-in administrator is not changed here.
-- Returns the user's id.
CREATE OR REPLACE FUNCTION Main.SP_DefineUser(p_company integer, p_user_id integer, p_user_name text,
                                   p_rn_persona integer, p_active boolean, p_verifier text, p_hash text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user record;
BEGIN
    IF p_user_id IS NULL THEN
        PERFORM Main.Fun_RequireRight(p_company, 7);
    ELSE
        SELECT UserName INTO v_user FROM Tbl_Main_DefineUser WHERE Company = p_company AND UserID = p_user_id;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'user % of company % does not exist', p_user_id, p_company USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.Fun_RequireRight(p_company, 8);
        PERFORM Main.Fun_RequireRightsCovered(p_company, p_user_id);
    END IF;
    RETURN Main.SP_WriteUserAndRole(p_company, p_user_id, p_user_name, p_rn_persona, p_active, p_verifier, p_hash);
END $$;
REVOKE ALL ON FUNCTION Main.SP_DefineUser(integer, integer, text, integer, boolean, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_DefineUser(integer, integer, text, integer, boolean, text, text) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_DefineUser IS
    'Saves a user with its own role in the caller transaction (rights 7 and 8). Called by the user definition window.';
