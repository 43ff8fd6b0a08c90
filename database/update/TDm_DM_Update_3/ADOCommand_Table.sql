-- Columns and system ranges of the second upgrade set. Every statement leaves a database that already has
-- its change as it is.
ALTER TABLE Main.Tbl_SystemManager
    ADD COLUMN IF NOT EXISTS UseMethodsCodeInSearche smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS UseInstantSettlement smallint DEFAULT 0;

-- Purchase invoices are numbered as the one kind 1169.
UPDATE Tbl_Main_TableSystems SET StartIndex = 1169, EndIndex = 1169
 WHERE CodeSystem = 4 AND (StartIndex IS DISTINCT FROM 1169 OR EndIndex IS DISTINCT FROM 1169);

-- The treasury's patch makes its articles with the rate; an older database gets it here.
ALTER TABLE IF EXISTS Tbl_Exr_DetailAccounting ADD COLUMN IF NOT EXISTS CurEqualRate numeric(19,8) NOT NULL DEFAULT 0;

-- The payroll's patch makes the items' settings with these columns; an older database gets them here.
ALTER TABLE IF EXISTS Tbl_Fee_BehoofDetail
    ADD COLUMN IF NOT EXISTS YearsBase smallint,
    ADD COLUMN IF NOT EXISTS Marriage smallint;
