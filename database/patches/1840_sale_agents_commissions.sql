-- Sale agents, the agents of a customer (a tree per customer), commission periods with their conditions,
-- agents and factors, and the header of a commission calculation. The rules the windows show are held for
-- every writer by the triggers in database/objects/sales/ (Sal.Trg_Sal_SellerCustomer_Tree.sql,
-- Sal.Trg_Sal_Commission_Rules.sql, Sal.Trg_Sal_CommissionPart_Fixed.sql, Sal.Trg_Sal_HeadCommission_Period.sql).

-- Agents: a person (RNPersona) or a company (RNCompany) of the detail accounts. A seller made from the
-- persons window has no code yet; the agents window gives it one. IndexKind 1 regular, 2 miscellaneous.
ALTER TABLE Sal.Tbl_DefineSeller
    ADD COLUMN IF NOT EXISTS RNCompany integer,
    ADD COLUMN IF NOT EXISTS SellerCode varchar(20),
    ADD COLUMN IF NOT EXISTS NationalCode varchar(20),
    ADD COLUMN IF NOT EXISTS EconomicCode varchar(20),
    ADD COLUMN IF NOT EXISTS LockNational smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS LockEconomic smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IndexKind integer NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS IsActive smallint NOT NULL DEFAULT 1;
ALTER TABLE Sal.Tbl_DefineSeller DROP CONSTRAINT IF EXISTS Tbl_DefineSeller_Values;
ALTER TABLE Sal.Tbl_DefineSeller ADD CONSTRAINT Tbl_DefineSeller_Values CHECK (
    (SellerCode IS NULL OR SellerCode ~ '^[0-9]+$') AND (RNPersona IS NULL OR RNCompany IS NULL)
    AND IndexKind IN (1, 2) AND IsActive IN (0, 1) AND LockNational IN (0, 1) AND LockEconomic IN (0, 1));
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineSeller_Code ON Sal.Tbl_DefineSeller (Company, SellerCode)
    WHERE SellerCode IS NOT NULL;
-- One agent a person or company.
DROP INDEX IF EXISTS Sal.Tbl_DefineSeller_Persona;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineSeller_Persona ON Sal.Tbl_DefineSeller (Company, RNPersona)
    WHERE RNPersona IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineSeller_Company ON Sal.Tbl_DefineSeller (Company, RNCompany)
    WHERE RNCompany IS NOT NULL;

-- The agents of a customer: RNChild is the parent node (0 for a main agent), Router the keys from the root
-- down, each in braces ({12}{15}); the tree trigger writes Router from the parent.
CREATE TABLE IF NOT EXISTS Sal.Tbl_SellerCustomer (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefCustomer integer NOT NULL,
    RefSeller integer NOT NULL,
    RNChild integer NOT NULL DEFAULT 0,
    Router varchar(4000) NOT NULL DEFAULT '',
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_SellerCustomer_Tbl_DefineCustomer FOREIGN KEY (Company, RefCustomer)
        REFERENCES Sal.Tbl_DefineCustomer (Company, RecNo),
    CONSTRAINT FK_Tbl_SellerCustomer_Tbl_DefineSeller FOREIGN KEY (Company, RefSeller)
        REFERENCES Sal.Tbl_DefineSeller (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_SellerCustomer_Seller ON Sal.Tbl_SellerCustomer (Company, RefCustomer, RefSeller);
CREATE INDEX IF NOT EXISTS Tbl_SellerCustomer_Child ON Sal.Tbl_SellerCustomer (Company, RNChild);
CREATE INDEX IF NOT EXISTS Tbl_SellerCustomer_Agent ON Sal.Tbl_SellerCustomer (Company, RefSeller);

-- Commission periods. Dates are solar "yyyy/mm/dd", both days included. IndexPeriod (time basis) 1 daily,
-- 2 monthly, 3 two-monthly, 4 three-monthly, 5 six-monthly, 6 yearly; IndexOperation (performance basis)
-- 1 quantity, 2 amount; IndexCalculation 1 percentage of sales, 2 amount per unit, 3 goods, 4 fixed amount;
-- IsReSale: returns reduce the sales; the status flags say which row statuses count (1, 2, 4, 3).
CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineCommission (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    CourseName varchar(50) NOT NULL,
    StartDate varchar(10) NOT NULL,
    EndDate varchar(10) NOT NULL,
    IsActive smallint NOT NULL DEFAULT 1,
    IsReSale smallint NOT NULL DEFAULT 1,
    IndexPeriod integer NOT NULL DEFAULT 1,
    IndexOperation integer NOT NULL DEFAULT 1,
    IndexCalculation integer NOT NULL DEFAULT 1,
    IsInterim smallint NOT NULL DEFAULT 1,
    IsSeconder smallint NOT NULL DEFAULT 1,
    IsTerminate smallint NOT NULL DEFAULT 1,
    IsDisproof smallint NOT NULL DEFAULT 1,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_DefineCommission_Values CHECK (
        btrim(CourseName) <> '' AND StartDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
        AND EndDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND StartDate COLLATE "C" <= EndDate COLLATE "C"
        AND IndexPeriod BETWEEN 1 AND 6 AND IndexOperation IN (1, 2) AND IndexCalculation BETWEEN 1 AND 4
        AND IsActive IN (0, 1) AND IsReSale IN (0, 1) AND IsInterim IN (0, 1) AND IsSeconder IN (0, 1)
        AND IsTerminate IN (0, 1) AND IsDisproof IN (0, 1))
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineCommission_Name ON Sal.Tbl_DefineCommission (Company, CourseName);
-- Periods are found by overlap with a range (the fiscal year).
CREATE INDEX IF NOT EXISTS Tbl_DefineCommission_Dates
    ON Sal.Tbl_DefineCommission (Company, StartDate COLLATE "C", EndDate COLLATE "C");

-- Conditions of a period: filters (empty matches everything, all combined with "and"), the inclusive range
-- Low..High of an agent's measured sales, the reward goods item and unit (goods basis only) and the rate.
CREATE TABLE IF NOT EXISTS Sal.Tbl_ConditionCommission (
    DRecNo integer NOT NULL,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    Row integer NOT NULL,
    RefSaleCenter integer,
    RefDeliverySite integer,
    RefCity integer,
    RefProcess integer,
    RefSaleMethod integer,
    RefGroupCustomer integer,
    RefCustomer integer,
    RefGroupObject integer,
    RefObject integer,
    RefScruple integer,
    Low numeric(19,4) NOT NULL,
    High numeric(19,4) NOT NULL,
    RefObjectA integer,
    RefScrupleA integer,
    Amount numeric(18,3) NOT NULL,
    PRIMARY KEY (Company, DRecNo),
    CONSTRAINT FK_Tbl_ConditionCommission_Tbl_DefineCommission FOREIGN KEY (Company, RefRecNo)
        REFERENCES Sal.Tbl_DefineCommission (Company, RecNo),
    CONSTRAINT FK_Tbl_ConditionCommission_Tbl_DefineSaleCenter FOREIGN KEY (Company, RefSaleCenter)
        REFERENCES Sal.Tbl_DefineSaleCenter (Company, RecNo),
    CONSTRAINT FK_Tbl_ConditionCommission_Tbl_DefineDeliverySite FOREIGN KEY (Company, RefDeliverySite)
        REFERENCES Sal.Tbl_DefineDeliverySite (Company, RecNo),
    CONSTRAINT FK_Tbl_ConditionCommission_Tbl_DefineSaleMethod FOREIGN KEY (Company, RefSaleMethod)
        REFERENCES Sal.Tbl_DefineSaleMethod (Company, RecNo),
    CONSTRAINT FK_Tbl_ConditionCommission_Tbl_DefineCustomer FOREIGN KEY (Company, RefCustomer)
        REFERENCES Sal.Tbl_DefineCustomer (Company, RecNo),
    CONSTRAINT Tbl_ConditionCommission_Values CHECK (
        Row > 0 AND Low >= 0 AND High >= Low AND Amount > 0 AND (RefScruple IS NULL OR RefObject IS NOT NULL)
        AND (RefScrupleA IS NULL OR RefObjectA IS NOT NULL))
);
-- Row numbers are unique at the end of a save, which may renumber rows.
ALTER TABLE Sal.Tbl_ConditionCommission DROP CONSTRAINT IF EXISTS Tbl_ConditionCommission_Row;
ALTER TABLE Sal.Tbl_ConditionCommission ADD CONSTRAINT Tbl_ConditionCommission_Row UNIQUE (Company, RefRecNo, Row)
    DEFERRABLE INITIALLY DEFERRED;
CREATE INDEX IF NOT EXISTS Tbl_ConditionCommission_Customer ON Sal.Tbl_ConditionCommission (Company, RefCustomer);
CREATE INDEX IF NOT EXISTS Tbl_ConditionCommission_Object ON Sal.Tbl_ConditionCommission (Company, RefObject);

-- The agents of a period.
CREATE TABLE IF NOT EXISTS Sal.Tbl_SellerCommission (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    RefSeller integer NOT NULL,
    PRIMARY KEY (Company, RefRecNo, RefSeller),
    CONSTRAINT FK_Tbl_SellerCommission_Tbl_DefineCommission FOREIGN KEY (Company, RefRecNo)
        REFERENCES Sal.Tbl_DefineCommission (Company, RecNo),
    CONSTRAINT FK_Tbl_SellerCommission_Tbl_DefineSeller FOREIGN KEY (Company, RefSeller)
        REFERENCES Sal.Tbl_DefineSeller (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_SellerCommission_Seller ON Sal.Tbl_SellerCommission (Company, RefSeller);

-- The sale factors whose amounts count as part of a period's sales.
CREATE TABLE IF NOT EXISTS Sal.Tbl_BelongCommission (
    DRecNo integer NOT NULL,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    RefBelong integer NOT NULL,
    PRIMARY KEY (Company, DRecNo),
    CONSTRAINT FK_Tbl_BelongCommission_Tbl_DefineCommission FOREIGN KEY (Company, RefRecNo)
        REFERENCES Sal.Tbl_DefineCommission (Company, RecNo),
    CONSTRAINT FK_Tbl_BelongCommission_Tbl_DefineBelong FOREIGN KEY (Company, RefBelong)
        REFERENCES Sal.Tbl_DefineBelong (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_BelongCommission_Belong ON Sal.Tbl_BelongCommission (Company, RefRecNo, RefBelong);
CREATE INDEX IF NOT EXISTS Tbl_BelongCommission_Factor ON Sal.Tbl_BelongCommission (Company, RefBelong);

-- Calculations of a period (the header; the agents' figures and hits hang on it). An earlier patch made
-- the table with its fiscal year only. IndexPeriod is the sub-period number, 0 for a daily period.
ALTER TABLE Sal.Tbl_HeadCommission
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS RefCommission integer,
    ADD COLUMN IF NOT EXISTS IndexPeriod smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS StartDate varchar(10),
    ADD COLUMN IF NOT EXISTS EndDate varchar(10),
    ADD COLUMN IF NOT EXISTS Des varchar(50);
-- Nothing wrote the old table; rows without a period would be orphans.
DELETE FROM Sal.Tbl_HeadCommission WHERE RecNo IS NULL OR RefCommission IS NULL;
ALTER TABLE Sal.Tbl_HeadCommission
    ALTER COLUMN RecNo SET NOT NULL,
    ALTER COLUMN RefCommission SET NOT NULL,
    ALTER COLUMN FiscalYear SET NOT NULL,
    ALTER COLUMN StartDate SET NOT NULL,
    ALTER COLUMN EndDate SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint
                    WHERE conrelid = 'sal.tbl_headcommission'::regclass AND contype = 'p') THEN
        ALTER TABLE Sal.Tbl_HeadCommission ADD PRIMARY KEY (Company, RecNo);
    END IF;
END $$;
ALTER TABLE Sal.Tbl_HeadCommission DROP CONSTRAINT IF EXISTS FK_Tbl_HeadCommission_Tbl_DefineCommission;
ALTER TABLE Sal.Tbl_HeadCommission ADD CONSTRAINT FK_Tbl_HeadCommission_Tbl_DefineCommission
    FOREIGN KEY (Company, RefCommission) REFERENCES Sal.Tbl_DefineCommission (Company, RecNo);
ALTER TABLE Sal.Tbl_HeadCommission DROP CONSTRAINT IF EXISTS Tbl_HeadCommission_Values;
ALTER TABLE Sal.Tbl_HeadCommission ADD CONSTRAINT Tbl_HeadCommission_Values CHECK (
    StartDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND EndDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
    AND StartDate COLLATE "C" <= EndDate COLLATE "C" AND IndexPeriod >= 0);
CREATE INDEX IF NOT EXISTS Tbl_HeadCommission_Period
    ON Sal.Tbl_HeadCommission (Company, RefCommission, FiscalYear, IndexPeriod);

-- Rights. Agents under 3001 (new 3002, edit 3003, delete 3004, the supplementary data button 3005); the
-- agents of a customer under the customers' item (3010); periods under 3154 with their three link buttons
-- (conditions 3162, agents 3165, factors 3167) and what each guards; calculations under 3158.
SELECT Main.SP_AddRights('[[3002, 3001, "ايجاد", 5], [3003, 3001, "ويرايش", 4], [3004, 3001, "حذف", 4],
                          [3005, 3001, "اطلاعات تکميلي", null],
                          [4077, 3010, "ايجاد واسط مشتري", 5], [4078, 3010, "ويرايش واسط مشتري", 4],
                          [4079, 3010, "حذف واسط مشتري", 4],
                          [3155, 3154, "اضافه", 5], [3156, 3154, "ويرايش", 4], [3157, 3154, "حذف", 4],
                          [3162, 3154, "جزئيات دوره", null], [3163, 3162, "ويرايش", 4], [3164, 3162, "حذف", 4],
                          [3165, 3154, "واسط  مرتبط", null], [3166, 3165, "ويرايش", 4],
                          [3167, 3154, "عوامل مرتبط", null], [3168, 3167, "ويرايش", 4],
                          [3159, 3158, "ايجاد", 5], [3160, 3158, "ويرايش", 4], [3161, 3158, "حذف", 4]]');

-- Agents are written through Sal.SP_SaveSeller / Sal.SP_DeleteSeller (their rights and the primary company
-- rule). Making a person a seller in the persons window is making an agent: it asks the agents' new right.
REVOKE UPDATE, DELETE, TRUNCATE ON Sal.Tbl_DefineSeller FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefineSeller', 3002, 3003, 3004, 'Company', true);
-- The rest is written by users under their rights; the triggers hold the rules.
GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_SellerCustomer, Sal.Tbl_DefineCommission,
    Sal.Tbl_ConditionCommission, Sal.Tbl_SellerCommission, Sal.Tbl_BelongCommission, Sal.Tbl_HeadCommission
    TO tarvanel_user;
REVOKE TRUNCATE ON Sal.Tbl_SellerCustomer, Sal.Tbl_DefineCommission, Sal.Tbl_ConditionCommission,
    Sal.Tbl_SellerCommission, Sal.Tbl_BelongCommission, Sal.Tbl_HeadCommission FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', t, i, u, d, 'Company', true)
  FROM (VALUES ('Tbl_SellerCustomer', 4077, 4078, 4079),
               ('Tbl_DefineCommission', 3155, 3156, 3157),
               ('Tbl_ConditionCommission', 3163, 3163, 3164),
               ('Tbl_SellerCommission', 3166, 3166, 3166),
               ('Tbl_BelongCommission', 3168, 3168, 3168),
               ('Tbl_HeadCommission', 3159, 3160, 3161)) AS v(t, i, u, d);

COMMENT ON TABLE Sal.Tbl_SellerCustomer IS
    'Agents of a customer as a tree (RNChild the parent, 0 for a main agent; Router the path of keys). Rights 4077-4079; a node with children stays (Sal.Trg_Sal_SellerCustomer_Tree).';
COMMENT ON TABLE Sal.Tbl_DefineCommission IS
    'Commission periods. Rights 3155-3157; a period with conditions, agents or factors changes only its active flag and stays (Sal.Trg_Sal_Commission_Rules).';
COMMENT ON TABLE Sal.Tbl_ConditionCommission IS
    'Conditions of commission periods (filters, range, reward, rate). Rights 3163/3164; fixed once the period has a calculation.';
COMMENT ON TABLE Sal.Tbl_SellerCommission IS
    'Agents of commission periods. Right 3166; fixed once the period has a calculation.';
COMMENT ON TABLE Sal.Tbl_BelongCommission IS
    'Sale factors counted in commission periods. Right 3168; fixed once the period has a calculation.';
COMMENT ON TABLE Sal.Tbl_HeadCommission IS
    'Commission calculations of a period (header). Rights 3159-3161; an inactive period takes no new, changed or deleted calculation (Sal.Trg_Sal_HeadCommission_Period).';
