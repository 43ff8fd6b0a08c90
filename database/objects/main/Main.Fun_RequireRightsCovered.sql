-- A user who administers others may not act on one who holds more: the rights of the user p_user_id, and
-- the rights p_more about to be given to that user, must all be held by the caller in the company. So
-- the user-editing right cannot reset the password of the rights editor, nor the rights editor hand out
-- rights it lacks. The installation's own role may do everything.
CREATE OR REPLACE FUNCTION Main.Fun_RequireRightsCovered(p_company integer, p_user_id integer,
                                                         p_more integer[] DEFAULT '{}')
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_missing integer[];
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN;
    END IF;
    SELECT array_agg(DISTINCT r ORDER BY r) INTO v_missing
      FROM (SELECT StateIndex AS r FROM Tbl_Main_DefineAccessUser WHERE Company = p_company AND UserID = p_user_id
            UNION SELECT m FROM unnest(p_more) AS m WHERE m IS NOT NULL) AS wanted
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a
                        WHERE a.Company = p_company AND a.UserID = Main.Fun_SessionUserID(p_company)
                          AND a.StateIndex = wanted.r);
    IF v_missing IS NOT NULL THEN
        RAISE EXCEPTION 'permission denied: user % of company % would hold rights % that the caller lacks',
                        p_user_id, p_company, v_missing USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_RequireRightsCovered(integer, integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_RequireRightsCovered IS
    'Raises insufficient_privilege when a user holds, or would be given, rights the caller lacks. Called by the user and rights functions.';
