-- The cost behaviour of the budget's accounts at a budget station, kept in costing's store beside the
-- accounting accounts' rows: a budget row names a budget station (RNStation1) and a budget account
-- (RNMoein1) and never an accounting one, so neither module's readers meet the other's rows. An account
-- has one row per period and station of its own kind.
ALTER TABLE dbo.Tbl_Cos_CostFactorsBehavior
    ADD CONSTRAINT Tbl_Cos_CostFactorsBehavior_Budget
        CHECK (RNMoein IS NULL AND RNStation IS NULL OR RNMoein1 IS NULL AND RNStation1 IS NULL),
    ADD CONSTRAINT Tbl_Cos_CostFactorsBehavior_BudgetMoein
        FOREIGN KEY (Company, RNMoein1) REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    ADD CONSTRAINT Tbl_Cos_CostFactorsBehavior_BudgetStation
        FOREIGN KEY (Company, RNStation1) REFERENCES dbo.Tbl_Bud_DefineCostCenter (Company, RecNo);
DROP INDEX IF EXISTS dbo.Tbl_Cos_CostFactorsBehavior_Account;
CREATE UNIQUE INDEX Tbl_Cos_CostFactorsBehavior_Account
    ON dbo.Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, coalesce(RNStation, 0), coalesce(RNStation1, 0),
                                        coalesce(RNMoein, 0), coalesce(RNMoein1, 0));
