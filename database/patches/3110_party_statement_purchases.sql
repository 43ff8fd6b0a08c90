-- The service purchases of the trading-party statement (dbo.Fun_Buy_PartyStatementRows) are read by the
-- document's detail account and date.
CREATE INDEX IF NOT EXISTS Tbl_Buy_HeadDocument_FormalDate ON dbo.Tbl_Buy_HeadDocument (Company, RNFormal, DocumentDate);
