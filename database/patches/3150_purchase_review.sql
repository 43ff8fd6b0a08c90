-- The purchase review and its circulation (dbo.SP_Buy_BuyPerusal, dbo.SP_Buy_BuyCircuit over
-- dbo.Fun_Buy_PerusalRows, database/objects/purchasing) read the documents as the calling user, so the
-- tables' own row security decides what a user sees. They read a company's documents of a period.
CREATE INDEX IF NOT EXISTS Tbl_Buy_HeadDocument_Date ON dbo.Tbl_Buy_HeadDocument (Company, DocumentDate);
