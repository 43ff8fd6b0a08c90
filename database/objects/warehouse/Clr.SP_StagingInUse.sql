-- Whether a user's warehouse documents' buffer holds the rows of a document open in a window: first the
-- user's rows written by sessions that have ended are dropped (nothing holds them any more), then any row
-- left answers yes. Runs as the caller, so a user's role reaches only its own rows (the buffer's policy).
CREATE OR REPLACE FUNCTION Clr.SP_StagingInUse(p_company integer, p_user integer)
RETURNS boolean LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    DELETE FROM Tbl_Clr_TempExportation t
     WHERE t.Company = p_company AND t.UserID = p_user
       AND NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = t.SessionPid);
    RETURN EXISTS (SELECT 1 FROM Tbl_Clr_TempExportation t WHERE t.Company = p_company AND t.UserID = p_user);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_StagingInUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_StagingInUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_StagingInUse IS
    'Whether the user''s warehouse buffer holds a live session''s rows, after dropping those of ended sessions. Called by CellarDocumentsData::fStagingInUse.';
