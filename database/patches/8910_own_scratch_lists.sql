-- The scratch lists of the filter dialogs (Tbl_Main_TempFilter) and of the documents chosen for posting
-- (Tbl_Clr_TempListRecNo) are each user's own: a user's role reads, writes and clears only its own rows, so
-- no user sees the values another chose nor slips rows into another's list before a posting check.
DROP POLICY IF EXISTS Own_Rows ON Tbl_Main_TempFilter;
CREATE POLICY Own_Rows ON Tbl_Main_TempFilter AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Main.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Main.Fun_SessionUser()));
DROP POLICY IF EXISTS Own_Rows ON Tbl_Clr_TempListRecNo;
CREATE POLICY Own_Rows ON Tbl_Clr_TempListRecNo AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Main.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Main.Fun_SessionUser()));
