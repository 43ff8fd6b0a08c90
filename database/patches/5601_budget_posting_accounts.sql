-- The posting accounts of the budget's sale and purchase forecasts: per standard period, rows of goods or
-- services naming the budget Moeins debited and credited. Every named account is a Moein of the company
-- (foreign keys, so a named Moein is not deleted); a period's rows go with it.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_BudgetMoeinAccount (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNPeriod integer NOT NULL,
    KindOfService smallint CHECK (KindOfService IN (1, 2)),
    Sal_DRNMoein1 integer, Sal_DRNMoein2 integer, Sal_DRNMoein3 integer, Sal_DRNMoein4 integer,
    Sal_DRNMoein5 integer,
    Sal_CRNMoein1 integer, Sal_CRNMoein2 integer, Sal_CRNMoein3 integer, Sal_CRNMoein4 integer,
    Sal_CRNMoein5 integer, Sal_CRNMoein6 integer,
    Buy_DRNMoein1 integer, Buy_DRNMoein2 integer, Buy_DRNMoein3 integer, Buy_DRNMoein4 integer,
    Buy_DRNMoein5 integer,
    Buy_CRNMoein1 integer, Buy_CRNMoein2 integer, Buy_CRNMoein3 integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_sal_drnmoein1 FOREIGN KEY (Company, Sal_DRNMoein1)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_sal_drnmoein2 FOREIGN KEY (Company, Sal_DRNMoein2)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_sal_drnmoein3 FOREIGN KEY (Company, Sal_DRNMoein3)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_sal_drnmoein4 FOREIGN KEY (Company, Sal_DRNMoein4)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_sal_drnmoein5 FOREIGN KEY (Company, Sal_DRNMoein5)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_sal_crnmoein1 FOREIGN KEY (Company, Sal_CRNMoein1)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_sal_crnmoein2 FOREIGN KEY (Company, Sal_CRNMoein2)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_sal_crnmoein3 FOREIGN KEY (Company, Sal_CRNMoein3)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_sal_crnmoein4 FOREIGN KEY (Company, Sal_CRNMoein4)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_sal_crnmoein5 FOREIGN KEY (Company, Sal_CRNMoein5)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_sal_crnmoein6 FOREIGN KEY (Company, Sal_CRNMoein6)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_buy_drnmoein1 FOREIGN KEY (Company, Buy_DRNMoein1)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_buy_drnmoein2 FOREIGN KEY (Company, Buy_DRNMoein2)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_buy_drnmoein3 FOREIGN KEY (Company, Buy_DRNMoein3)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_buy_drnmoein4 FOREIGN KEY (Company, Buy_DRNMoein4)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_buy_drnmoein5 FOREIGN KEY (Company, Buy_DRNMoein5)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_buy_crnmoein1 FOREIGN KEY (Company, Buy_CRNMoein1)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_buy_crnmoein2 FOREIGN KEY (Company, Buy_CRNMoein2)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CONSTRAINT tbl_bud_budgetmoeinaccount_buy_crnmoein3 FOREIGN KEY (Company, Buy_CRNMoein3)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    FOREIGN KEY (Company, RNPeriod) REFERENCES dbo.Tbl_Clr_StandardPeriod (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Bud_BudgetMoeinAccount_Period ON dbo.Tbl_Bud_BudgetMoeinAccount (Company, RNPeriod);
-- The Moein's use check names the posting rows.
INSERT INTO dbo.Tbl_Bud_AccountUses (Kind, TableName, ColumnName, TypeCoding, Caption)
SELECT 0, 'tbl_bud_budgetmoeinaccount', c, 0, 'معین گذاری حساب های بودجه'
  FROM unnest(ARRAY['sal_drnmoein1', 'sal_drnmoein2', 'sal_drnmoein3', 'sal_drnmoein4', 'sal_drnmoein5',
                    'sal_crnmoein1', 'sal_crnmoein2', 'sal_crnmoein3', 'sal_crnmoein4', 'sal_crnmoein5', 'sal_crnmoein6',
                    'buy_drnmoein1', 'buy_drnmoein2', 'buy_drnmoein3', 'buy_drnmoein4', 'buy_drnmoein5',
                    'buy_crnmoein1', 'buy_crnmoein2', 'buy_crnmoein3']) c
ON CONFLICT DO NOTHING;

-- The window's menu item right (7045) writes them.
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Bud_BudgetMoeinAccount TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_BudgetMoeinAccount', 7045, 7045, 7045, 'Company', true);

-- The goods or services (RNObject) and item groups (RNGroup) a posting row covers: each once per row, and
-- gone with the row.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_CellarKindMoein (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    RNPeriod integer NOT NULL,
    KindOfService smallint NOT NULL CHECK (KindOfService IN (1, 2)),
    RNGroup integer,
    RNObject integer,
    RNMoein1 integer,
    PRIMARY KEY (Company, RecNo),
    CHECK ((RNGroup IS NULL) <> (RNObject IS NULL)),
    FOREIGN KEY (Company, RefRecNo) REFERENCES dbo.Tbl_Bud_BudgetMoeinAccount (Company, RecNo) ON DELETE CASCADE,
    FOREIGN KEY (Company, RNMoein1) REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Bud_CellarKindMoein_Object
    ON dbo.Tbl_Bud_CellarKindMoein (Company, RefRecNo, KindOfService, RNObject) WHERE RNObject IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Bud_CellarKindMoein_Group
    ON dbo.Tbl_Bud_CellarKindMoein (Company, RefRecNo, RNGroup) WHERE RNGroup IS NOT NULL;
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Bud_CellarKindMoein TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_CellarKindMoein', 7045, 7045, 7045, 'Company', true);
