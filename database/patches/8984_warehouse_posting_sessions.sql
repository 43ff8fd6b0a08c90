-- A warehouse, purchase invoice or service purchase posting run is its session's, not its user's: two
-- sessions of one log-in build and send runs of their own. The holds already name the session; the run's
-- lists (Clr.Tbl_TempListRecNo, dbo.Tbl_Buy_TempAccountingDocument) and its staged lines
-- (Tbl_Clr_TempAccounting, also the sale copy's refusals) now carry it too, the staged ones read and
-- completed by the user's role in its own session only. Earlier runs are scratch, built again when the
-- voucher window opens.
TRUNCATE Clr.Tbl_TempListRecNo, dbo.Tbl_Buy_TempAccountingDocument, Tbl_Clr_TempAccounting;

ALTER TABLE Clr.Tbl_TempListRecNo ADD COLUMN Pid integer NOT NULL DEFAULT pg_backend_pid();
DROP INDEX Clr.Tbl_TempListRecNo_User;
CREATE INDEX Tbl_TempListRecNo_Session ON Clr.Tbl_TempListRecNo (Company, UserID, Pid);
COMMENT ON TABLE Clr.Tbl_TempListRecNo IS
    'Documents, rows and stock-card rows a warehouse posting run posts, per company, user and session. Written only by the posting functions.';

ALTER TABLE dbo.Tbl_Buy_TempAccountingDocument ADD COLUMN Pid integer NOT NULL DEFAULT pg_backend_pid();
ALTER TABLE dbo.Tbl_Buy_TempAccountingDocument DROP CONSTRAINT tbl_buy_tempaccountingdocument_pkey;
ALTER TABLE dbo.Tbl_Buy_TempAccountingDocument ADD PRIMARY KEY (Company, UserID, Pid, RecNo);
COMMENT ON TABLE dbo.Tbl_Buy_TempAccountingDocument IS
    'Documents of a session''s service purchase posting run. Written and read only by the posting functions.';

ALTER TABLE Tbl_Clr_TempAccounting ADD COLUMN Pid integer NOT NULL DEFAULT pg_backend_pid();
CREATE INDEX Tbl_Clr_TempAccounting_Session ON Tbl_Clr_TempAccounting (Company, UserID, Pid);
DROP POLICY IF EXISTS Own_Rows ON Tbl_Clr_TempAccounting;
CREATE POLICY Own_Rows ON Tbl_Clr_TempAccounting AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Clr.Fun_SessionUser()) AND Pid = pg_backend_pid())
    WITH CHECK (UserID = (SELECT Clr.Fun_SessionUser()) AND Pid = pg_backend_pid());
COMMENT ON TABLE Tbl_Clr_TempAccounting IS
    'Grouped voucher lines of a session''s warehouse or service purchase posting run: each session''s own scratch rows, written by the builds; users change only CompleteDes.';
