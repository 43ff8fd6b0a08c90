-- The administration functions run with the installation's rights; these tell them who is calling. The
-- installation's own role may do everything; a user's role may act on its own company only, and only with
-- the right of the action.

-- Raises insufficient_privilege unless the caller may act on the company with the right (or its twin for
-- every document, Main.Tbl_RightTwins).
CREATE OR REPLACE FUNCTION Main.Fun_RequireRight(p_company integer, p_state_index integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineAccessUser
                    WHERE Company = p_company AND UserID = Main.Fun_SessionUserID(p_company)
                      AND StateIndex = ANY (ARRAY(SELECT p_state_index UNION ALL
                                                  SELECT t.Twin FROM Main.Tbl_RightTwins t
                                                   WHERE t.RightNo = p_state_index AND t.DocumentKind IS NULL))) THEN
        RAISE EXCEPTION 'permission denied: right % of company % is not held', p_state_index, p_company
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_RequireRight(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_RequireRight IS
    'Raises insufficient_privilege unless the caller may act on the company with the right. Called by the administration functions.';
