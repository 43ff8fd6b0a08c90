-- The pricing engines look up a document row's valuations in the costing, row by row: an index on exactly
-- that, so that the lookup never falls back to scanning the company's priced rows.
CREATE INDEX IF NOT EXISTS Tbl_Clr_CardexObject_PricedRow ON Tbl_Clr_CardexObject (Company, RefDRecNo)
    WHERE IsPrice = 1;
