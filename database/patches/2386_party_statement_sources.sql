-- The trading-party statement (Sal.Fun_StatementRows, database/objects/sales) reads a party's warehouse
-- purchase receipts and returns by its detail account and date.
CREATE INDEX IF NOT EXISTS Tbl_Clr_HeadDocument_FormalDate ON Tbl_Clr_HeadDocument (Company, RNFormal, DocumentDate);
