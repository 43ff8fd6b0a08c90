-- Gives the target user exactly the rights of the source user in the company, in every module, as one
-- step (right 11). The caller keeps their own rights 1 and 11. Both users' rights must be rights the caller
-- holds: no one copies onto a user above them, nor hands out more than they have. Returns the number of rights the target holds.
CREATE OR REPLACE FUNCTION Main.SP_CopyRights(p_company integer, p_target integer, p_source integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 11);
    IF p_target = p_source THEN
        RAISE EXCEPTION 'a user''s rights are not copied onto the same user' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF (SELECT count(*) FROM Tbl_Main_DefineUser WHERE Company = p_company AND UserID IN (p_target, p_source)) <> 2 THEN
        RAISE EXCEPTION 'users % and % of company % do not both exist', p_target, p_source, p_company
            USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.Fun_RequireRightsCovered(p_company, p_target);
    PERFORM Main.Fun_RequireRightsCovered(p_company, p_source);
    DELETE FROM Tbl_Main_DefineAccessUser
     WHERE Company = p_company AND UserID = p_target
       AND NOT (StateIndex IN (1, 11) AND p_target IS NOT DISTINCT FROM Main.Fun_SessionUserID(p_company));
    INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
    SELECT p_company, p_target, StateIndex FROM Tbl_Main_DefineAccessUser
     WHERE Company = p_company AND UserID = p_source
    ON CONFLICT DO NOTHING;
    SELECT count(*) INTO v_count FROM Tbl_Main_DefineAccessUser WHERE Company = p_company AND UserID = p_target;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Main.SP_CopyRights(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_CopyRights(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_CopyRights IS
    'Gives a user exactly the rights of another (right 11). Called by the rights editor.';
