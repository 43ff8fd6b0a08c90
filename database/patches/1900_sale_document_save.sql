-- The save, delete, load and copy of sale documents (database/objects/sales/Sal.SP_SaveDocument.sql and its
-- neighbours). Users' roles still write no document table: those functions write them as their owner, after
-- the session user's process rights, the form's rules and every check of the document.

-- The row buffer is each session's own: a second session of the same user keeps its own rows. A session's
-- rows are those of its server process; the rows a closed session left are cleared by the user's next load.
ALTER TABLE Sal.Tbl_TempExportation ADD COLUMN IF NOT EXISTS SessionPid integer NOT NULL DEFAULT pg_backend_pid();
DROP INDEX IF EXISTS Sal.Tbl_TempExportation_User;
CREATE INDEX IF NOT EXISTS Tbl_TempExportation_Session ON Sal.Tbl_TempExportation (Company, UserID, SessionPid, Row);
DROP POLICY IF EXISTS Own_Rows ON Sal.Tbl_TempExportation;
CREATE POLICY Own_Rows ON Sal.Tbl_TempExportation AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Main.Fun_SessionUser()) AND SessionPid = pg_backend_pid())
    WITH CHECK (UserID = (SELECT Main.Fun_SessionUser()) AND SessionPid = pg_backend_pid());
COMMENT ON TABLE Sal.Tbl_TempExportation IS
    'Row buffer of the sale document each session has on screen: unlogged scratch rows, each session reads and writes only its own (policy Own_Rows: the user and the server process), no right needed.';

-- What a customer's use check locks: the writers of a table marked RowLocked lock the customer's row
-- (FOR KEY SHARE, as the sale document save does), so the check locks that row instead of the table.
ALTER TABLE Sal.Tbl_CustomerUse ADD COLUMN IF NOT EXISTS RowLocked smallint NOT NULL DEFAULT 0;
UPDATE Sal.Tbl_CustomerUse SET RowLocked = 1 WHERE SchemaName = 'sal' AND TableName = 'tbl_headdocument';

-- Rights of the sale document window: editing a stored document, copying one.
SELECT Main.SP_AddRights('[[3183, 3180, "ويرايش", 4], [3186, 3180, "کپی از سند انتخابی", 5]]'::jsonb);


-- A new document's date is weighed against the form's latest of the year, and its day number is the next of
-- its form, process and date: both by this index, whatever the year holds.
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_FormDate
    ON Sal.Tbl_HeadDocument (Company, RefForm, FiscalYear, (DocumentDate COLLATE "C"));
