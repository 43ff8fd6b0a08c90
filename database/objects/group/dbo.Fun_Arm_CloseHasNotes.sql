-- Whether a note group voucher the session's user sees, on a Moein (in the head company's chart) whose account
-- group's type is in p_types, lies in the closing window's range and branch: the window then lists nothing.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_CloseHasNotes(p_company integer, p_fiscalyear varchar, p_startdate varchar,
                                                     p_enddate varchar, p_arm integer, p_types integer[])
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN EXISTS (
        SELECT 1 FROM dbo.Fun_Arm_StandardLines(p_company, p_fiscalyear, true) l
          JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = l.RNMoein
          JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
          JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
         WHERE l.DocumentStateNo = 1 AND l.Branch = coalesce(p_arm, 0) AND g.TypeAccount = ANY (p_types)
           AND l.DocumentDate COLLATE "C" BETWEEN p_startdate AND p_enddate);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_CloseHasNotes(integer, varchar, varchar, varchar, integer, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_CloseHasNotes(integer, varchar, varchar, varchar, integer, integer[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_CloseHasNotes IS
    'Whether a note voucher on the closed accounts lies in the closing window''s range. Called by the group closing window.';
