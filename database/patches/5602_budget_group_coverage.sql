-- The item groups a budget posting row covers name groups of the company's item tree, always goods and
-- always in the posting row's own period (dbo.Trg_Bud_CellarKindMoein); the group window stores them
-- through dbo.SP_Bud_SaveCellarKindGroup.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_bud_cellarkindmoein_group') THEN
        ALTER TABLE dbo.Tbl_Bud_CellarKindMoein ADD CONSTRAINT tbl_bud_cellarkindmoein_group
            FOREIGN KEY (Company, RNGroup) REFERENCES dbo.Tbl_Clr_DefineGroupObject (Company, RecNo);
    END IF;
END $$;
CREATE INDEX IF NOT EXISTS Tbl_Bud_CellarKindMoein_PeriodGroup
    ON dbo.Tbl_Bud_CellarKindMoein (Company, RNPeriod, RNGroup) WHERE RNGroup IS NOT NULL;
