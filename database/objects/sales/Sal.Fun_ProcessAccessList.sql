-- The rights of the active users of the session's company on one step (process, form) of a process, one
-- row a user in the order of the user list, for the access window (right 3078): the user's row, or all
-- flags off for a user who has none yet (no row is written by showing). A process administrator
-- (3078 with 3173) holds every process right without rows and is not listed; nor is an inactive user, whose
-- rows stay and come back with the user.
CREATE OR REPLACE FUNCTION Sal.Fun_ProcessAccessList(p_company integer, p_process integer, p_form integer)
RETURNS TABLE (RefUser integer, UserName varchar, IsView smallint, IsInsert smallint, IsEdit smallint,
               IsDelete smallint, ShowDoc smallint, IsOK smallint, IsNotOK smallint)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3078);
    RETURN QUERY
    SELECT u.UserID, u.UserName::varchar, coalesce(a.IsView, 0)::smallint, coalesce(a.IsInsert, 0)::smallint,
           coalesce(a.IsEdit, 0)::smallint, coalesce(a.IsDelete, 0)::smallint, coalesce(a.ShowDoc, 0)::smallint,
           coalesce(a.IsOK, 0)::smallint, coalesce(a.IsNotOK, 0)::smallint
      FROM Tbl_Main_DefineUser u
      LEFT JOIN Sal.Tbl_ProcessAccess a ON a.Company = u.Company AND a.RefProcess = p_process
                                       AND a.RefForm = p_form AND a.RefUser = u.UserID
     WHERE u.Company = v_company AND u.Active = 1
       AND EXISTS (SELECT 1 FROM Sal.Tbl_ProcessForm s
                    WHERE s.Company = v_company AND s.RefProcess = p_process AND s.RefForm = p_form)
       AND NOT (EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser r
                         WHERE r.Company = u.Company AND r.UserID = u.UserID AND r.StateIndex = 3078)
                AND EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser r
                             WHERE r.Company = u.Company AND r.UserID = u.UserID AND r.StateIndex = 3173))
     ORDER BY u.UserID;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ProcessAccessList(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ProcessAccessList(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ProcessAccessList IS
    'The rights of the company''s active users on one step of a process, administrators left out. Called by the access window (TForm_Sal_ProcessAccess).';
