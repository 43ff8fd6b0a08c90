-- The trading-party statement reads a party's lines a screen at a time, in date order: its sale documents
-- by customer and date, and its warehouse documents by detail account and date, the dates compared as
-- text in the "C" order the statement uses.
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_CustomerDateC
    ON Sal.Tbl_HeadDocument (Company, RefCustomer, (DocumentDate COLLATE "C"));
CREATE INDEX IF NOT EXISTS Tbl_Clr_HeadDocument_FormalDateC
    ON Tbl_Clr_HeadDocument (Company, RNFormal, (DocumentDate COLLATE "C"));
