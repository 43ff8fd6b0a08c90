-- A budget company's type is an index of the ten company types of the fixed values (0 to 9).
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_bud_definecompany_typecompany') THEN
        UPDATE dbo.Tbl_Bud_DefineCompany SET TypeCompany = 1 WHERE TypeCompany NOT BETWEEN 0 AND 9;
        ALTER TABLE dbo.Tbl_Bud_DefineCompany ADD CONSTRAINT tbl_bud_definecompany_typecompany
            CHECK (TypeCompany BETWEEN 0 AND 9);
    END IF;
END $$;
