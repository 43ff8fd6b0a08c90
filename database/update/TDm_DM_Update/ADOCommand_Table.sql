-- Columns and document kinds of the first upgrade set. Every statement leaves a database that already
-- has its change as it is.
ALTER TABLE Main.Tbl_System ADD COLUMN IF NOT EXISTS ShowOrder smallint NOT NULL DEFAULT 0;

-- Every company that lacks it gets the service consumption issue.
INSERT INTO Tbl_Main_TableDocument (Company, IndexDocument, NameDocument)
SELECT CompanyID, 1136, 'حواله مصرف خدمات' FROM Tbl_Main_DefineCompany
ON CONFLICT (Company, IndexDocument) DO NOTHING;

-- The treasury's patch makes its tables with these columns; an older database gets them here.
ALTER TABLE IF EXISTS Tbl_Exr_HeadDocument ADD COLUMN IF NOT EXISTS Guarantee double precision;
