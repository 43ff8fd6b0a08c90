-- The bank and cash movements of a follow-up document read its instrument's earlier lines, and a save finds
-- the documents sharing an instrument: both by serial or by guarantee letter.
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailDocument_Serial ON Tbl_Exr_DetailDocument (Company, Serial)
    WHERE Serial IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailDocument_Agreement ON Tbl_Exr_DetailDocument (Company, AggreementNumber)
    WHERE AggreementNumber IS NOT NULL;
