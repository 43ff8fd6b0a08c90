-- Each row of the warehouse documents' buffer names the server process of the session that wrote it, so
-- that rows a session left when it ended (a crash, a lost connection) no longer keep the user's warehouse
-- windows shut (Clr.SP_StagingInUse). Rows already there name the patch's own process, ended by the time
-- anyone asks.
ALTER TABLE Tbl_Clr_TempExportation ADD COLUMN IF NOT EXISTS SessionPid integer NOT NULL DEFAULT pg_backend_pid();
