-- A warehouse, purchase invoice or service purchase posting run is its session's, not its user's: two
-- sessions of one log-in build and send runs of their own. The holds already name the session; the run's
-- lists (Clr.Tbl_TempListRecNo, dbo.Tbl_Buy_TempAccountingDocument) now carry it too, and so do its staged
-- lines (Tbl_Clr_TempAccounting, also the sale copy's refusals: patch 8985). Earlier runs are scratch,
-- built again when the voucher window opens.
TRUNCATE Clr.Tbl_TempListRecNo, dbo.Tbl_Buy_TempAccountingDocument;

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
