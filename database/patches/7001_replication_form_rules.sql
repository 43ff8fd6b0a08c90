-- The server-access rules of each form consulted by the server: a document the current server's rule hands
-- on only from a state on is held until it reaches that state, and a sent record of a form whose rule
-- forbids a change after sending stays as it was sent. The register tells a hold by hand from a hold by
-- the form's state, so that reaching the state releases only the latter.
ALTER TABLE Rep.Tbl_LogChangeTable
    ADD COLUMN IF NOT EXISTS HeldBy smallint NOT NULL DEFAULT 0 CHECK (HeldBy IN (0, 1));
COMMENT ON COLUMN Rep.Tbl_LogChangeTable.HeldBy IS
    '0 held or released by hand (Rep.SP_SetSendStatus, Rep.SP_ReleaseDocument), 1 held until the document reaches the state its form''s rule hands on from.';
CREATE INDEX IF NOT EXISTS IX_Rep_DefineAcceessServer_Form
    ON Rep.Tbl_DefineAcceessServer (Company, RefRecNo, left(Code, 5));
