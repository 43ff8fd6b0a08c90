-- The treasury's lines of the trading-party statement (Exr.Fun_PartyStatementRows) are read by the
-- document's party and date.
CREATE INDEX IF NOT EXISTS Tbl_Exr_HeadDocument_PartyDate
    ON Tbl_Exr_HeadDocument (Company, (coalesce(RNPersona, RNCompany)), DocumentDate);
