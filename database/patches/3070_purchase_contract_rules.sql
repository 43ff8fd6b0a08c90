-- Purchase contracts bound what is bought under them: a goods request names its contract (RefTreaty) and
-- its quantities stay within the contract's; the functions and triggers of database/objects/purchasing
-- hold the rest (the contract save and delete, cover of purchases made, items of the contract only).
ALTER TABLE Clr.Tbl_HeadOrderBuy ADD COLUMN IF NOT EXISTS RefTreaty integer;
CREATE INDEX IF NOT EXISTS Tbl_HeadOrderBuy_Treaty ON Clr.Tbl_HeadOrderBuy (Company, RefTreaty)
    WHERE RefTreaty IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_Clr_HeadDocument_Treaty ON Tbl_Clr_HeadDocument (Company, RefTreaty)
    WHERE RefTreaty IS NOT NULL;
