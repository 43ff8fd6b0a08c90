-- A warehouse document's header by its key first. The rows' triggers look their header up once a row; when
-- the headers' statistics are those of a nearly empty table (a new company, or many headers written since
-- the last analyse), the plan kept for the session took any index that begins with the company and read
-- every header of the company for each row. With the key first the lookup is one probe however the
-- statistics stand.
CREATE INDEX IF NOT EXISTS Tbl_Clr_HeadDocument_Key ON Tbl_Clr_HeadDocument (RecNo, Company);
