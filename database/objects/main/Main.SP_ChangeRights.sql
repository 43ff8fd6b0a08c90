-- Grants and revokes rights of a user (right 11 of the rights editor). A user never takes away their own
-- rights 1 (system settings) and 11 (this editor), so that nobody locks themselves out. A user who holds
-- rights the caller lacks is not changed, and no right the caller lacks is granted.
CREATE OR REPLACE FUNCTION Main.SP_ChangeRights(p_company integer, p_user_id integer, p_grant integer[],
                                                p_revoke integer[])
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 11);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineUser WHERE Company = p_company AND UserID = p_user_id) THEN
        RAISE EXCEPTION 'user % of company % does not exist', p_user_id, p_company USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.Fun_RequireRightsCovered(p_company, p_user_id, p_grant);
    INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
    SELECT DISTINCT p_company, p_user_id, r FROM unnest(p_grant) AS r WHERE r IS NOT NULL
    ON CONFLICT DO NOTHING;
    DELETE FROM Tbl_Main_DefineAccessUser
     WHERE Company = p_company AND UserID = p_user_id AND StateIndex = ANY (p_revoke)
       AND NOT (StateIndex IN (1, 11) AND p_user_id IS NOT DISTINCT FROM Main.Fun_SessionUserID(p_company));
END $$;
REVOKE ALL ON FUNCTION Main.SP_ChangeRights(integer, integer, integer[], integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_ChangeRights(integer, integer, integer[], integer[]) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_ChangeRights IS
    'Grants and revokes rights of a user (right 11). Called by the rights editor.';
