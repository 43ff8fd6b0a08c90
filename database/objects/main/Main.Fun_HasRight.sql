-- Whether the user whose own role runs this session holds the right in that user's company, or a twin that
-- stands in for it everywhere (Main.Tbl_RightTwins). Checks on the server ask this instead of trusting a
-- user or company that the client passes. PL/pgSQL keeps its plan: a SQL function with a search path of
-- its own is planned at every call.
CREATE OR REPLACE FUNCTION Main.Fun_HasRight(p_state_index integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN EXISTS (
        SELECT 1
          FROM dbo.Tbl_Main_DefineUser u
          JOIN dbo.Tbl_Main_DefineAccessUser a ON a.Company = u.Company AND a.UserID = u.UserID
         WHERE u.SQLUserName = session_user::text AND u.Active = 1
           AND a.StateIndex = ANY (ARRAY(SELECT p_state_index UNION ALL
                                         SELECT t.Twin FROM Main.Tbl_RightTwins t
                                          WHERE t.RightNo = p_state_index AND t.DocumentKind IS NULL)));
END $$;

COMMENT ON FUNCTION Main.Fun_HasRight IS
    'Whether the user of the session own role holds a right, or its twin for every document, in its company. Called by the server checks of rights (dbo.SP_AlterLogin_UserName, Main.Trg_Main_TableRights).';
