-- A sales posting run is its session's, not its user's: two sessions of one log-in build and send runs of
-- their own. The run's documents become the posting hold (one live session at a time holds a document; a
-- session that is gone holds nothing, Acc.SP_ReleaseHolds), and its built and staged lines carry the
-- session, the staged ones read and completed by the user's role in its own session only. Earlier runs
-- are scratch, built again when the issue window opens.
TRUNCATE Sal.Tbl_TempListRecNo, Sal.Tbl_TempAccountingBuilt, Sal.Tbl_TempAccounting;

ALTER TABLE Sal.Tbl_TempListRecNo ADD COLUMN Pid integer NOT NULL DEFAULT pg_backend_pid();
ALTER TABLE Sal.Tbl_TempListRecNo DROP CONSTRAINT tbl_templistrecno_pkey;
ALTER TABLE Sal.Tbl_TempListRecNo ADD PRIMARY KEY (Company, RecNo);
CREATE INDEX Tbl_TempListRecNo_Session ON Sal.Tbl_TempListRecNo (Company, UserID, Pid);
COMMENT ON TABLE Sal.Tbl_TempListRecNo IS
    'The sales posting hold: the sale documents of a session''s run with their header versions, one session a document. Written only by the posting functions.';

ALTER TABLE Sal.Tbl_TempAccountingBuilt ADD COLUMN Pid integer NOT NULL DEFAULT pg_backend_pid();
CREATE INDEX Tbl_TempAccountingBuilt_Session ON Sal.Tbl_TempAccountingBuilt (Company, UserID, Pid);
COMMENT ON TABLE Sal.Tbl_TempAccountingBuilt IS
    'Voucher lines built from a session''s sale documents before grouping. Written only by the posting functions.';

ALTER TABLE Sal.Tbl_TempAccounting ADD COLUMN Pid integer NOT NULL DEFAULT pg_backend_pid();
ALTER TABLE Sal.Tbl_TempAccounting DROP CONSTRAINT tbl_tempaccounting_pkey;
ALTER TABLE Sal.Tbl_TempAccounting ADD PRIMARY KEY (Company, UserID, Pid, AutoNumber);
DROP POLICY IF EXISTS Own_Rows ON Sal.Tbl_TempAccounting;
CREATE POLICY Own_Rows ON Sal.Tbl_TempAccounting AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Clr.Fun_SessionUser()) AND Pid = pg_backend_pid())
    WITH CHECK (UserID = (SELECT Clr.Fun_SessionUser()) AND Pid = pg_backend_pid());
COMMENT ON TABLE Sal.Tbl_TempAccounting IS
    'Grouped lines of a session''s sales posting run: each session''s own scratch rows, written by Sal.SP_GroupPosting; users change only CompleteDes.';
