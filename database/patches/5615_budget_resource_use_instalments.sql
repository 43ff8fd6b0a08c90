-- The instalments of resource rows (kind 2: principal and interest, with their repayment accounts) and of
-- use rows (kind 3: the instalment part) hang on their row: each names the row of its kind and goes with it
-- (a booked instalment keeps its row, dbo.Trg_Bud_ForecastDay).
ALTER TABLE dbo.Tbl_Bud_RecoveryInstallMents
    ADD CONSTRAINT Tbl_Bud_RecoveryInstallMents_Resource FOREIGN KEY (Company, RecNoResource)
        REFERENCES dbo.Tbl_Bud_EstimateRecieveResource (Company, RecNo) ON DELETE CASCADE,
    ADD CONSTRAINT Tbl_Bud_RecoveryInstallMents_Costs FOREIGN KEY (Company, RecNoCosts)
        REFERENCES dbo.Tbl_Bud_EstimateRecieveCosts (Company, RecNo) ON DELETE CASCADE,
    ADD CONSTRAINT Tbl_Bud_RecoveryInstallMents_KindRow CHECK (
        (Kind = 1) = (DRecNoSale IS NOT NULL) AND (Kind = 4) = (DRecNoBuy IS NOT NULL)
        AND (Kind = 2) = (RecNoResource IS NOT NULL) AND (Kind = 3) = (RecNoCosts IS NOT NULL));
CREATE INDEX IF NOT EXISTS Tbl_Bud_RecoveryInstallMents_Resource
    ON dbo.Tbl_Bud_RecoveryInstallMents (Company, RecNoResource);
CREATE INDEX IF NOT EXISTS Tbl_Bud_RecoveryInstallMents_Costs ON dbo.Tbl_Bud_RecoveryInstallMents (Company, RecNoCosts);
