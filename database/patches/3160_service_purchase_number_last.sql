-- A service purchase save writes its header and rows first and takes its number last, under its series'
-- lock: the header waits for its number until then within the save's transaction. A header is never
-- committed without one (dbo.Trg_Buy_HeadDocument_Numbered).
ALTER TABLE dbo.Tbl_Buy_HeadDocument ALTER COLUMN DocumentNo DROP NOT NULL;
