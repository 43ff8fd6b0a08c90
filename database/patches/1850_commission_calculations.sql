-- The figures of commission calculations (the header is patch 1840's): one row per agent with its net sales
-- and commission, and one hit per agent, condition and (daily) day with the sale rows behind it. Users' roles
-- read their company's rows and write none of them: Sal.SP_CalCommission computes and stores a calculation,
-- Sal.SP_DeleteCommission takes it away with its agents and hits. An inactive period's calculations are
-- held for every writer (Sal.Trg_Sal_HeadCommission_Period, Sal.Trg_Sal_Commission_Period).

-- The agents of a calculation; they go with it.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DetailCommission (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    RefSeller integer NOT NULL,
    NetAmount numeric(19,4) NOT NULL DEFAULT 0,
    Amount numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, DRecNo),
    CONSTRAINT FK_Tbl_DetailCommission_Tbl_HeadCommission FOREIGN KEY (Company, RefRecNo)
        REFERENCES Sal.Tbl_HeadCommission (Company, RecNo) ON DELETE CASCADE
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DetailCommission_Seller ON Sal.Tbl_DetailCommission (Company, RefRecNo, RefSeller);

-- The hits of an agent: the condition that applied (and the day, for daily periods), the sales, returns and
-- net in the period's measure, the reward item of the goods basis, the commission, and the keys of the sale
-- rows summed.
CREATE TABLE IF NOT EXISTS Sal.Tbl_SubCommission (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefDRecNo integer NOT NULL,
    RefCondition integer NOT NULL,
    SaleAmount numeric(19,4) NOT NULL DEFAULT 0,
    ReSaleAmount numeric(19,4) NOT NULL DEFAULT 0,
    NetAmount numeric(19,4) NOT NULL DEFAULT 0,
    Qty numeric(19,4) NOT NULL DEFAULT 0,
    RefObject integer,
    RefScruple integer,
    Amount numeric(19,4) NOT NULL DEFAULT 0,
    ListDRecNo integer[] NOT NULL DEFAULT '{}',
    Date varchar(10),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_SubCommission_Tbl_DetailCommission FOREIGN KEY (Company, RefDRecNo)
        REFERENCES Sal.Tbl_DetailCommission (Company, DRecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_SubCommission_Seller ON Sal.Tbl_SubCommission (Company, RefDRecNo);
CREATE INDEX IF NOT EXISTS Tbl_SubCommission_Condition ON Sal.Tbl_SubCommission (Company, RefCondition);

GRANT SELECT ON Sal.Tbl_DetailCommission, Sal.Tbl_SubCommission TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_DetailCommission, Sal.Tbl_SubCommission FROM tarvanel_user, PUBLIC;
-- The header answers to rights 3159-3161 (patch 1840), also when the calculation's functions write it; its
-- figures are written only by those functions and go with it.
SELECT Main.SP_ProtectTable('Sal', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_DetailCommission', 'Tbl_SubCommission']) t;

COMMENT ON TABLE Sal.Tbl_DetailCommission IS
    'Agents of a commission calculation with their net sales and commission; they go with the calculation.';
COMMENT ON TABLE Sal.Tbl_SubCommission IS
    'Hits of a calculation''s agent: condition, day (daily periods), sales, returns, net, commission and the sale rows (ListDRecNo, keys of Sal.Tbl_DetailDocument) summed.';
