-- Sale factors: the groups, the factors, and the dated conditions of a factor with their items and stepwise
-- tiers. A factor has no rate of its own: every value (a discount, value-added tax, a duty, a gift) comes
-- from the tiers of the condition valid on the document's date, so a rate that changes with the year is two
-- conditions of one factor. Users write the groups and the factors directly under their rights; a condition
-- with its items and tiers is written whole by Sal.SP_SaveClause and removed by Sal.SP_DeleteClause. The
-- rules the windows show are held for every writer by the rules triggers (database/objects/sales/
-- Sal.Trg_Sal_GroupBelong_Rules.sql, Sal.Trg_Sal_DefineBelong_Rules.sql, Sal.Trg_Sal_Clause_Check.sql,
-- Sal.Trg_Sal_Clause_InUse.sql).

-- Factor groups: the kind of sale (1 domestic, 2 foreign), what the factors produce (1 quantities of goods,
-- 2 rial amounts) and the sale district (1 goods, 2 services, 3 fixed assets, 4 goods and services).
CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineGroupBelong (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    GroupCode varchar(10) NOT NULL,
    GroupName varchar(50) NOT NULL,
    GroupNameEN varchar(50),
    IndexOperationType integer NOT NULL DEFAULT 1,
    IndexEffectType integer NOT NULL DEFAULT 2,
    IndexDistrictSale integer NOT NULL DEFAULT 3,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_DefineGroupBelong_Values CHECK (
        GroupCode ~ '^[0-9]+$' AND btrim(GroupName) <> '' AND IndexOperationType IN (1, 2)
        AND IndexEffectType IN (1, 2) AND IndexDistrictSale BETWEEN 1 AND 4)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineGroupBelong_Code ON Sal.Tbl_DefineGroupBelong (Company, GroupCode);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineGroupBelong_Name ON Sal.Tbl_DefineGroupBelong (Company, GroupName);

-- Factors. BelongCode is the group's code followed by the factor's own; the enumerations:
--   IndexBelongType 1 addition, 2 deduction, 3 neutral;
--   IndexCalType 1 on the document total, 2 on the row total;
--   IndexDocumentUse 1 mandatory, 2 optional, 3 default;
--   IndexCost (spreading a document amount) 1 by quantity, 2 by amount, 3 equally;
--   IndexAmountType 1 definitive, 2 not definitive;
--   IndexRelation (what conditions name) 1 nothing, 2 goods or services, 3 customers, 4 one customer and
--     goods or services, 5 delivery sites, 6 sale centres, 7 sale methods;
--   IndexValue (a tier's amount) 1 an amount, 2 a percentage, 3 a unit price;
--   IndexSpecial 1 none, 2 value-added tax, 3 value-added duties, 4 shop amount discount, 5 shop percentage
--     discount, 6 left out of the Article 169 report;
--   AccountingEffectIndex (a neutral factor's side in the voucher) 0 debit, 1 credit, -1 none.
-- The ledger accounts (RefMoein, DRefMoein, IndexFormal) belong to the factor accounts window.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineBelong (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefGroup integer NOT NULL,
    BelongCode varchar(20) NOT NULL,
    BelongName varchar(100) NOT NULL,
    BelongNameEN varchar(100),
    CalOrdering integer NOT NULL,
    PrintOrdering integer NOT NULL DEFAULT 0,
    IndexBelongType integer NOT NULL DEFAULT 1,
    IndexCalType integer NOT NULL DEFAULT 1,
    IndexDocumentUse integer NOT NULL DEFAULT 2,
    IndexCost integer NOT NULL DEFAULT 1,
    IndexAmountType integer NOT NULL DEFAULT 2,
    IndexRelation integer NOT NULL DEFAULT 1,
    IndexValue integer NOT NULL DEFAULT 1,
    IndexSpecial integer NOT NULL DEFAULT 1,
    AccountingShow smallint NOT NULL DEFAULT 1,
    SaleShow smallint NOT NULL DEFAULT 1,
    Factor smallint NOT NULL DEFAULT 1,
    IsActive smallint NOT NULL DEFAULT 1,
    AccountingEffectIndex integer NOT NULL DEFAULT -1,
    SeparatePrintcolumn smallint NOT NULL DEFAULT 0,
    RefMoein integer,
    DRefMoein integer,
    IndexFormal integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_DefineBelong_Tbl_DefineGroupBelong FOREIGN KEY (Company, RefGroup)
        REFERENCES Sal.Tbl_DefineGroupBelong (Company, RecNo),
    CONSTRAINT Tbl_DefineBelong_Values CHECK (
        BelongCode ~ '^[0-9]+$' AND btrim(BelongName) <> '' AND CalOrdering > 0
        AND IndexBelongType BETWEEN 1 AND 3 AND IndexCalType IN (1, 2) AND IndexDocumentUse BETWEEN 1 AND 3
        AND IndexCost BETWEEN 1 AND 3 AND IndexAmountType IN (1, 2) AND IndexRelation BETWEEN 1 AND 7
        AND IndexValue BETWEEN 1 AND 3 AND IndexSpecial BETWEEN 1 AND 6 AND AccountingEffectIndex BETWEEN -1 AND 1
        AND AccountingShow IN (0, 1) AND SaleShow IN (0, 1) AND Factor IN (0, 1) AND IsActive IN (0, 1)
        AND SeparatePrintcolumn IN (0, 1)),
    -- Conditions that name goods, services or a customer's goods look at each row; a unit price is a row's.
    CONSTRAINT Tbl_DefineBelong_RowBound CHECK (
        (IndexRelation NOT IN (2, 4) OR IndexCalType = 2) AND (IndexValue <> 3 OR IndexCalType = 2))
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineBelong_Code ON Sal.Tbl_DefineBelong (Company, BelongCode);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineBelong_Name ON Sal.Tbl_DefineBelong (Company, BelongName);
CREATE INDEX IF NOT EXISTS Tbl_DefineBelong_Group ON Sal.Tbl_DefineBelong (Company, RefGroup);
-- The mandatory factors of a company in their calculation order, as the evaluation reads them.
CREATE INDEX IF NOT EXISTS Tbl_DefineBelong_Evaluation ON Sal.Tbl_DefineBelong (Company, CalOrdering)
    WHERE IsActive = 1 AND IndexDocumentUse = 1;

-- Conditions: a range of solar dates (both ends inclusive) in which the factor takes the values of the
-- condition's tiers; IndexTypeBase says what the tiers' ranges measure (1 quantity, 2 rial amount);
-- HRefCustomer is the customer of a factor of relation 4.
CREATE TABLE IF NOT EXISTS Sal.Tbl_HeadClause (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefBelong integer NOT NULL,
    Title varchar(100),
    StartDate varchar(10) NOT NULL,
    EndDate varchar(10) NOT NULL,
    IndexTypeBase integer NOT NULL,
    HRefCustomer integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_HeadClause_Tbl_DefineBelong FOREIGN KEY (Company, RefBelong)
        REFERENCES Sal.Tbl_DefineBelong (Company, RecNo),
    CONSTRAINT FK_Tbl_HeadClause_Tbl_DefineCustomer FOREIGN KEY (Company, HRefCustomer)
        REFERENCES Sal.Tbl_DefineCustomer (Company, RecNo),
    CONSTRAINT Tbl_HeadClause_Values CHECK (
        StartDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND EndDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
        AND StartDate COLLATE "C" <= EndDate COLLATE "C" AND IndexTypeBase IN (1, 2))
);
CREATE INDEX IF NOT EXISTS Tbl_HeadClause_Belong ON Sal.Tbl_HeadClause (Company, RefBelong, StartDate COLLATE "C",
                                                                         EndDate COLLATE "C");
CREATE INDEX IF NOT EXISTS Tbl_HeadClause_Customer ON Sal.Tbl_HeadClause (Company, HRefCustomer);

-- Condition items: what a condition names, by the factor's relation (RefObject with its kind 1 goods or
-- 2 service and its unit for relations 2 and 4, RefCustomer 3, RefDeliverySite 5, RefSaleCenter 6,
-- RefSaleMethod 7); a condition of relation 1 has one item that names nothing. A condition names a thing
-- once. Items go with their condition.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DetailClause (
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Company integer NOT NULL,
    RefObject integer,
    KindOfService integer,
    RefScruple integer,
    RefCustomer integer,
    RefDeliverySite integer,
    RefSaleCenter integer,
    RefSaleMethod integer,
    PRIMARY KEY (Company, DRecNo),
    CONSTRAINT FK_Tbl_DetailClause_Tbl_HeadClause FOREIGN KEY (Company, RefRecNo)
        REFERENCES Sal.Tbl_HeadClause (Company, RecNo) ON DELETE CASCADE,
    CONSTRAINT FK_Tbl_DetailClause_Tbl_DefineCustomer FOREIGN KEY (Company, RefCustomer)
        REFERENCES Sal.Tbl_DefineCustomer (Company, RecNo),
    CONSTRAINT FK_Tbl_DetailClause_Tbl_DefineDeliverySite FOREIGN KEY (Company, RefDeliverySite)
        REFERENCES Sal.Tbl_DefineDeliverySite (Company, RecNo),
    CONSTRAINT FK_Tbl_DetailClause_Tbl_DefineSaleCenter FOREIGN KEY (Company, RefSaleCenter)
        REFERENCES Sal.Tbl_DefineSaleCenter (Company, RecNo),
    CONSTRAINT FK_Tbl_DetailClause_Tbl_DefineSaleMethod FOREIGN KEY (Company, RefSaleMethod)
        REFERENCES Sal.Tbl_DefineSaleMethod (Company, RecNo),
    CONSTRAINT Tbl_DetailClause_Values CHECK (
        num_nonnulls(RefObject, RefCustomer, RefDeliverySite, RefSaleCenter, RefSaleMethod) <= 1
        AND (RefObject IS NULL) = (KindOfService IS NULL) AND (KindOfService IS NULL OR KindOfService IN (1, 2))
        AND (RefScruple IS NULL OR RefObject IS NOT NULL))
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DetailClause_Named ON Sal.Tbl_DetailClause (
    Company, RefRecNo, coalesce(KindOfService, 0),
    coalesce(RefObject, RefCustomer, RefDeliverySite, RefSaleCenter, RefSaleMethod, 0));
-- What the use checks of items, services, customers, sites, centres and methods probe.
CREATE INDEX IF NOT EXISTS Tbl_DetailClause_Object ON Sal.Tbl_DetailClause (Company, RefObject, KindOfService);
CREATE INDEX IF NOT EXISTS Tbl_DetailClause_Customer ON Sal.Tbl_DetailClause (Company, RefCustomer);
CREATE INDEX IF NOT EXISTS Tbl_DetailClause_DeliverySite ON Sal.Tbl_DetailClause (Company, RefDeliverySite);
CREATE INDEX IF NOT EXISTS Tbl_DetailClause_SaleCenter ON Sal.Tbl_DetailClause (Company, RefSaleCenter);
CREATE INDEX IF NOT EXISTS Tbl_DetailClause_SaleMethod ON Sal.Tbl_DetailClause (Company, RefSaleMethod);

-- Tiers of a condition item: the range Low..High (both inclusive) of the row's or the document's quantity
-- (base 1) or rial amount (base 2), the value inside it (Amount: an amount, a percentage up to 100, a unit
-- price, or the free quantity of a quantity factor), given once per EachBelong units; for a quantity factor
-- the free goods item (KindOfService 1, from warehouse RefCellar) or service (2) and its unit, and the
-- range and value in the item's main (Pri) and secondary (For) units. Tiers go with their item.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DetailStepwise (
    RecNo integer NOT NULL,
    RefDRecNo integer NOT NULL,
    Company integer NOT NULL,
    Low numeric(19,4) NOT NULL,
    High numeric(19,4) NOT NULL,
    EachBelong numeric(19,4) NOT NULL DEFAULT 1,
    Amount numeric(19,8) NOT NULL,
    RefCellar integer,
    RefObject integer,
    KindOfService integer,
    RefScruple integer,
    PriLow numeric(19,4),
    ForLow numeric(19,4),
    PriHigh numeric(19,4),
    ForHigh numeric(19,4),
    PriAmount numeric(19,4),
    ForAmount numeric(19,4),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_DetailStepwise_Tbl_DetailClause FOREIGN KEY (Company, RefDRecNo)
        REFERENCES Sal.Tbl_DetailClause (Company, DRecNo) ON DELETE CASCADE,
    CONSTRAINT FK_Tbl_DetailStepwise_Tbl_Clr_DefineCellar FOREIGN KEY (Company, RefCellar)
        REFERENCES dbo.Tbl_Clr_DefineCellar (Company, RecNo),
    CONSTRAINT Tbl_DetailStepwise_Values CHECK (
        Low > 0 AND High >= Low AND EachBelong > 0 AND Amount >= 0
        AND (RefObject IS NULL) = (KindOfService IS NULL) AND (KindOfService IS NULL OR KindOfService IN (1, 2))
        AND (RefCellar IS NULL OR KindOfService = 1) AND (RefScruple IS NULL OR RefObject IS NOT NULL))
);
CREATE INDEX IF NOT EXISTS Tbl_DetailStepwise_Item ON Sal.Tbl_DetailStepwise (Company, RefDRecNo, Low);
CREATE INDEX IF NOT EXISTS Tbl_DetailStepwise_Gift ON Sal.Tbl_DetailStepwise (Company, RefObject, KindOfService);
CREATE INDEX IF NOT EXISTS Tbl_DetailStepwise_Cellar ON Sal.Tbl_DetailStepwise (Company, RefCellar);

-- A factor named by a sale document's factor rows stays while they do.
ALTER TABLE Sal.Tbl_DetailBelong DROP CONSTRAINT IF EXISTS FK_Tbl_DetailBelong_Tbl_DefineBelong;
ALTER TABLE Sal.Tbl_DetailBelong ADD CONSTRAINT FK_Tbl_DetailBelong_Tbl_DefineBelong
    FOREIGN KEY (Company, RefBelong) REFERENCES Sal.Tbl_DefineBelong (Company, RecNo);
ALTER TABLE Sal.Tbl_DetailQtyBelong DROP CONSTRAINT IF EXISTS FK_Tbl_DetailQtyBelong_Tbl_DefineBelong;
ALTER TABLE Sal.Tbl_DetailQtyBelong ADD CONSTRAINT FK_Tbl_DetailQtyBelong_Tbl_DefineBelong
    FOREIGN KEY (Company, RefBelong) REFERENCES Sal.Tbl_DefineBelong (Company, RecNo);
-- The use checks find a factor's documents by their date.
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Date ON Sal.Tbl_HeadDocument (Company, DocumentDate COLLATE "C");

-- A customer a condition is made for is named there too (the customers' in-use check).
INSERT INTO Sal.Tbl_CustomerUse (Ordering, SchemaName, TableName, ColumnName, Message)
VALUES (55, 'sal', 'tbl_headclause', 'hrefcustomer', 'از مشتری انتخابی در معرفی عوامل فروش استفاده شده است.')
ON CONFLICT DO NOTHING;

-- Rights: groups under 3063, factors under 3067 with the conditions button (3118) and the conditions'
-- new, edit and delete (3119-3121).
SELECT Main.SP_AddRights('[[3064, 3063, "ايجاد", 5], [3065, 3063, "ويرايش", 4], [3066, 3063, "حذف", 4],
                          [3068, 3067, "ايجاد", 5], [3069, 3067, "ويرايش", 4], [3070, 3067, "حذف", 4],
                          [3118, 3067, "تعيين شرط", null], [3119, 3118, "ايجاد", 5], [3120, 3118, "ويرايش", 4],
                          [3121, 3118, "حذف", 4]]');

-- Groups and factors are written by users under their rights, each company its own rows, for reads too.
-- Conditions, items and tiers only through the conditions' functions, which ask their rights.
GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_DefineGroupBelong, Sal.Tbl_DefineBelong TO tarvanel_user;
REVOKE TRUNCATE ON Sal.Tbl_DefineGroupBelong, Sal.Tbl_DefineBelong FROM tarvanel_user, PUBLIC;
GRANT SELECT ON Sal.Tbl_HeadClause, Sal.Tbl_DetailClause, Sal.Tbl_DetailStepwise TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_HeadClause, Sal.Tbl_DetailClause, Sal.Tbl_DetailStepwise
    FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefineGroupBelong', 3064, 3065, 3066, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefineBelong', 3068, 3069, 3070, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_HeadClause', 'Tbl_DetailClause', 'Tbl_DetailStepwise']) t;

COMMENT ON TABLE Sal.Tbl_DefineGroupBelong IS
    'Sale factor groups: kind of sale, effect (quantity or rial) and sale district shared by their factors. Written by users with rights 3064-3066; a group with factors keeps every field and stays (Sal.Trg_Sal_GroupBelong_Rules).';
COMMENT ON TABLE Sal.Tbl_DefineBelong IS
    'Sale factors (discounts, additions, tax and duties, neutral amounts, gifts). Written by users with rights 3068-3070; one used on sale documents, or with conditions, keeps its code, type, calculation, value and relation and stays (Sal.Trg_Sal_DefineBelong_Rules). The values are in its conditions.';
COMMENT ON TABLE Sal.Tbl_HeadClause IS
    'Dated conditions of sale factors, not overlapping for the same things; read-only to users'' roles, written by Sal.SP_SaveClause and Sal.SP_DeleteClause (rights 3119-3121). Rules in Sal.Trg_Sal_Clause_Check and Sal.Trg_Sal_Clause_InUse.';
COMMENT ON TABLE Sal.Tbl_DetailClause IS
    'Items of sale factor conditions (the goods, services, customers, sites, centres or methods named); deleted with their condition. Read-only to users'' roles.';
COMMENT ON TABLE Sal.Tbl_DetailStepwise IS
    'Stepwise tiers of the items of sale factor conditions; an amount factor''s tiers of one item do not overlap. Deleted with their item. Read-only to users'' roles.';
