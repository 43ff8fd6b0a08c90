-- The administration functions run with the installation's rights; these tell them who is calling. The
-- installation's own role may do everything; a user's role may act on its own company only, and only with
-- the right of the action.

-- The id of the user whose own role runs this session, in that company; null for any other role.
CREATE OR REPLACE FUNCTION Main.Fun_SessionUserID(p_company integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (SELECT UserID FROM dbo.Tbl_Main_DefineUser
             WHERE Company = p_company AND SQLUserName = session_user::text AND Active = 1);
END $$;
REVOKE ALL ON FUNCTION Main.Fun_SessionUserID(integer) FROM PUBLIC;

CREATE OR REPLACE FUNCTION Main.Fun_RequireRight(p_company integer, p_state_index integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineAccessUser
                    WHERE Company = p_company AND UserID = Main.Fun_SessionUserID(p_company)
                      AND StateIndex = p_state_index) THEN
        RAISE EXCEPTION 'permission denied: right % of company % is not held', p_state_index, p_company
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_RequireRight(integer, integer) FROM PUBLIC;
