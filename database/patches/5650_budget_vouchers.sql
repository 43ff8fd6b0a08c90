-- Budget vouchers: the budget's own double-entry ledger on the budget chart, with their kinds, the lines each
-- user is entering, and the saved budget-versus-actual reports. Users' roles read the headers and lines (the
-- policies of database/objects/budget/ decide which) and write them only through the budget's SECURITY
-- DEFINER functions; their scratch lines are their own. A voucher line carries the budget kind (0 approved,
-- 1 amendment) the reports set apart; the voucher window writes one kind on every line of a voucher.

CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineDocumentSpecies (
    Company integer NOT NULL,
    RecNo integer NOT NULL CHECK (RecNo >= 1),
    NameDocumentSpecies varchar(50) NOT NULL CHECK (btrim(NameDocumentSpecies) <> ''),
    NameDocumentSpeciesLatin varchar(50),
    NoDelete smallint NOT NULL DEFAULT 0 CHECK (NoDelete IN (0, 1)),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_DefineDocumentSpecies_Name UNIQUE (Company, NameDocumentSpecies),
    -- Users' kinds never take a number of the system's (100 to 999).
    CHECK (NoDelete = 1 OR RecNo < 100 OR RecNo >= 1000)
);

-- The system's kinds every company has.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_SystemDocumentSpecies (
    RecNo integer PRIMARY KEY,
    NameDocumentSpecies varchar(50) NOT NULL
);
INSERT INTO dbo.Tbl_Bud_SystemDocumentSpecies (RecNo, NameDocumentSpecies) VALUES
    (100, 'عمومی'),
    (104, 'اسناد پیش بینی خرید'),
    (105, 'اسناد پیش بینی فروش'),
    (106, 'اسناد پیش بینی حقوق و دستمزد'),
    (108, 'اسناد پیش بینی سربار'),
    (109, 'اسناد منابع'),
    (111, 'اسناد مصارف'),
    (112, 'اسناد پیش بینی تولید')
ON CONFLICT DO NOTHING;
INSERT INTO dbo.Tbl_Bud_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies, NameDocumentSpeciesLatin, NoDelete)
SELECT c.CompanyID, s.RecNo, s.NameDocumentSpecies, '', 1
  FROM Tbl_Main_DefineCompany c CROSS JOIN dbo.Tbl_Bud_SystemDocumentSpecies s
ON CONFLICT DO NOTHING;

ALTER TABLE dbo.Tbl_Bud_HeadDocumentAccounting
    ADD COLUMN IF NOT EXISTS AdvertNo integer,
    ADD COLUMN IF NOT EXISTS DaysNo integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10),
    ADD COLUMN IF NOT EXISTS CodeDocumentSpecies integer NOT NULL DEFAULT 100,
    ADD COLUMN IF NOT EXISTS Attach integer NOT NULL DEFAULT 0 CHECK (Attach BETWEEN 0 AND 9999),
    ADD COLUMN IF NOT EXISTS Tot numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS VTot numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS SystemDocument smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS BuildID smallint NOT NULL DEFAULT 2,
    ADD COLUMN IF NOT EXISTS IssuantID integer,
    ADD COLUMN IF NOT EXISTS SeconderID integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RNArm integer NOT NULL DEFAULT 0,
    -- The user editing the voucher and that user's session; a mark whose session ended holds nothing.
    ADD COLUMN IF NOT EXISTS isbusy integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS BusyPid integer,
    ADD COLUMN IF NOT EXISTS DocumentDes varchar(500),
    ADD COLUMN IF NOT EXISTS TransferRecNo integer,
    ADD COLUMN IF NOT EXISTS TransferCompany smallint,
    ADD COLUMN IF NOT EXISTS RNPeriod integer;
ALTER TABLE dbo.Tbl_Bud_HeadDocumentAccounting
    ADD CONSTRAINT Tbl_Bud_HeadDocumentAccounting_State CHECK (DocumentStateNo BETWEEN 1 AND 4),
    ADD CONSTRAINT Tbl_Bud_HeadDocumentAccounting_DocumentNo UNIQUE (Company, FiscalYear, DocumentNo)
        DEFERRABLE INITIALLY DEFERRED,
    ADD CONSTRAINT Tbl_Bud_HeadDocumentAccounting_AdvertNo UNIQUE (Company, FiscalYear, AdvertNo)
        DEFERRABLE INITIALLY DEFERRED,
    ADD CONSTRAINT Tbl_Bud_HeadDocumentAccounting_Species FOREIGN KEY (Company, CodeDocumentSpecies)
        REFERENCES dbo.Tbl_Bud_DefineDocumentSpecies (Company, RecNo);
CREATE INDEX IF NOT EXISTS Tbl_Bud_HeadDocumentAccounting_Date
    ON dbo.Tbl_Bud_HeadDocumentAccounting (Company, DocumentDate);

CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DetailDocumentAccounting (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Row integer NOT NULL,
    RNMoein integer NOT NULL,
    RNOther integer, RNPersona integer, RNCompany integer, RNCredibility integer, RNAccountBank integer,
    RNAsset integer, RNCash integer, RNCellar integer, RNSaleGroupObject integer, RNSaleGroupCustomer integer,
    RNCostCenter integer,
    RNProject integer,
    RNValuta integer,
    RNGroupFormal integer,
    RNGroupCostFormal integer,
    RNGroupProjectFormal integer,
    DRNArm integer,
    Des varchar(1000),
    Debtor numeric(19,4) NOT NULL DEFAULT 0 CHECK (Debtor >= 0),
    Creditor numeric(19,4) NOT NULL DEFAULT 0 CHECK (Creditor >= 0),
    VDebtor numeric(19,4) NOT NULL DEFAULT 0 CHECK (VDebtor >= 0),
    VCreditor numeric(19,4) NOT NULL DEFAULT 0 CHECK (VCreditor >= 0),
    DateDetection varchar(10),
    NoDetection varchar(30),
    BudgetKind smallint NOT NULL DEFAULT 0 CHECK (BudgetKind IN (0, 1)),
    PRIMARY KEY (Company, DRecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES dbo.Tbl_Bud_HeadDocumentAccounting (Company, RecNo),
    FOREIGN KEY (Company, RNMoein) REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo),
    CHECK (NOT (Debtor > 0 AND Creditor > 0))
);
CREATE INDEX IF NOT EXISTS Tbl_Bud_DetailDocumentAccounting_Voucher
    ON dbo.Tbl_Bud_DetailDocumentAccounting (Company, RefRecNo, Row);
CREATE INDEX IF NOT EXISTS Tbl_Bud_DetailDocumentAccounting_Moein
    ON dbo.Tbl_Bud_DetailDocumentAccounting (Company, RNMoein);

-- The lines of the one budget voucher each user is entering, per company and user.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_TempExportation (
    AutoNumber integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    Company integer NOT NULL,
    UserID integer NOT NULL,
    Row integer,
    DRecNo integer NOT NULL DEFAULT 0,
    SaveRecord smallint NOT NULL DEFAULT 1,
    CodeMoein varchar(30), NameGroup varchar(100), NameTotal varchar(100), NameMoein varchar(100),
    ListFormal varchar(100), EssenceAccount smallint, IsDetection smallint,
    CodeFormal varchar(30), NameFormal varchar(200), StateFormal smallint,
    CodeCostCenter varchar(30), NameCostCenter varchar(200),
    CodeProject varchar(30), NameProject varchar(200),
    CodeValuta varchar(30), NameValuta varchar(50), RNValuta integer,
    Des varchar(1000),
    Debtor numeric(19,4), Creditor numeric(19,4), VDebtor numeric(19,4), VCreditor numeric(19,4),
    CurEqualRate numeric(19,8),
    DateDetection varchar(10), NoDetection varchar(30),
    RNGroupMoein integer, RNGroupFormal integer, RNGroupCostFormal integer, RNGroupProjectFormal integer,
    DRNArm integer, NameArm varchar(100),
    RNMoein integer, RNCostCenter integer, RNProject integer, RNOther integer, RNPersona integer,
    RNCompany integer, RNCredibility integer, RNAccountBank integer, RNCellar integer, RNAsset integer,
    RNCash integer, RNSaleGroupObject integer, RNSaleGroupCustomer integer
);
CREATE INDEX IF NOT EXISTS Tbl_Bud_TempExportation_User ON dbo.Tbl_Bud_TempExportation (Company, UserID, Row);

-- What the voucher delete removes with a voucher's lines.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_Decomposition (Company integer NOT NULL, DRecNo integer NOT NULL);
CREATE INDEX IF NOT EXISTS Tbl_Bud_Decomposition_Line ON dbo.Tbl_Bud_Decomposition (Company, DRecNo);
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_CashCircuit (Company integer NOT NULL, DRecNo integer NOT NULL);
CREATE INDEX IF NOT EXISTS Tbl_Bud_CashCircuit_Line ON dbo.Tbl_Bud_CashCircuit (Company, DRecNo);

-- Saved budget-versus-actual reports: one row per report line, the report's title and ranges on each.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_ComparisonReport (
    Company integer NOT NULL,
    ReportCode integer NOT NULL,
    ReportName varchar(200),
    StartDate1 varchar(10), EndDate1 varchar(10), StartDate2 varchar(10), EndDate2 varchar(10),
    RNArm integer NOT NULL DEFAULT 0,
    Levels smallint[] NOT NULL DEFAULT '{}',
    Row integer NOT NULL,
    Code varchar(100), Name varchar(200),
    Bud1 numeric(19,4), Edit1 numeric(19,4), Acc1 numeric(19,4),
    Bud2 numeric(19,4), Edit2 numeric(19,4), Acc2 numeric(19,4),
    TypeIndex smallint,
    IssuantID integer,
    PRIMARY KEY (Company, ReportCode, Row)
);

-- The fields the quantity and amount report composes its reports of, by source and level.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_ReportField (
    RecNo integer PRIMARY KEY,
    Parent integer NOT NULL DEFAULT 0,
    FieldName varchar(100) NOT NULL,
    Caption varchar(200) NOT NULL,
    Kind smallint NOT NULL DEFAULT 0 CHECK (Kind IN (0, 1, 2)) -- 0 a folder, 1 a dimension, 2 an amount
);
INSERT INTO dbo.Tbl_Bud_ReportField (RecNo, Parent, FieldName, Caption, Kind) VALUES
    (1, 0, 'Chart', 'سرفصل بودجه', 0),
    (2, 1, 'Group', 'گروه حساب', 1),
    (3, 1, 'Total', 'حساب کل', 1),
    (4, 1, 'Moein', 'حساب معین', 1),
    (5, 1, 'CostCenter', 'مرکز مسئولیت', 1),
    (6, 1, 'Project', 'فعالیت', 1),
    (7, 1, 'Arm', 'شعبه', 1),
    (10, 0, 'Figures', 'مبالغ', 0),
    (11, 10, 'Bud', 'بودجه مصوب', 2),
    (12, 10, 'Edit', 'اصلاحیه', 2),
    (13, 10, 'Acc', 'عملکرد', 2)
ON CONFLICT DO NOTHING;

-- Rights under the voucher menu item: new, change and delete of budget vouchers. The kinds take the voucher
-- kinds' rights (451 to 453) and a copy the voucher copy's (458), as the accounting ledger's do.
SELECT Main.SP_AddRights('[[7099, 7098, "ايجاد", 5], [7114, 7098, "ويرايش", 4], [7115, 7098, "حذف", 4]]');

GRANT SELECT ON dbo.Tbl_Bud_HeadDocumentAccounting, dbo.Tbl_Bud_DetailDocumentAccounting,
    dbo.Tbl_Bud_Decomposition, dbo.Tbl_Bud_CashCircuit, dbo.Tbl_Bud_ComparisonReport,
    dbo.Tbl_Bud_SystemDocumentSpecies, dbo.Tbl_Bud_ReportField TO tarvanel_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Bud_DefineDocumentSpecies, dbo.Tbl_Bud_TempExportation
    TO tarvanel_user;
GRANT USAGE ON SEQUENCE dbo.tbl_bud_tempexportation_autonumber_seq TO tarvanel_user;
-- The system kinds come with a company whoever creates it: a user's own kind asks its right in the kinds'
-- rules trigger.
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineDocumentSpecies', NULL, 452, 453, 'Company', true);
-- The headers were protected by company alone while only the numbering read them: the ledger's own read
-- policy (which voucher the user may see) takes over, and no company-wide one is left beside it.
DELETE FROM Main.Tbl_TableRights WHERE SchemaName = 'dbo' AND TableName = 'tbl_bud_headdocumentaccounting';
DROP POLICY IF EXISTS Company_Read ON dbo.Tbl_Bud_HeadDocumentAccounting;
DROP POLICY IF EXISTS Company_Insert ON dbo.Tbl_Bud_HeadDocumentAccounting;
DROP POLICY IF EXISTS Company_Update ON dbo.Tbl_Bud_HeadDocumentAccounting;
DROP POLICY IF EXISTS Company_Delete ON dbo.Tbl_Bud_HeadDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_TableRights_Insert ON dbo.Tbl_Bud_HeadDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_TableRights_Update ON dbo.Tbl_Bud_HeadDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_TableRights_Delete ON dbo.Tbl_Bud_HeadDocumentAccounting;
ALTER TABLE dbo.Tbl_Bud_HeadDocumentAccounting ENABLE ROW LEVEL SECURITY;
ALTER TABLE dbo.Tbl_Bud_DetailDocumentAccounting ENABLE ROW LEVEL SECURITY;
ALTER TABLE dbo.Tbl_Bud_Decomposition ENABLE ROW LEVEL SECURITY;
ALTER TABLE dbo.Tbl_Bud_CashCircuit ENABLE ROW LEVEL SECURITY;
ALTER TABLE dbo.Tbl_Bud_ComparisonReport ENABLE ROW LEVEL SECURITY;
-- Scratch lines are every user's own: no right, the session's company and user only (the policy).
ALTER TABLE dbo.Tbl_Bud_TempExportation ENABLE ROW LEVEL SECURITY;
COMMENT ON TABLE dbo.Tbl_Bud_TempExportation IS
    'Scratch lines of the budget voucher each user is entering; every user writes its own rows, no right needed.';
COMMENT ON TABLE dbo.Tbl_Bud_ReportField IS
    'The fields budget reports compose their rows of (a catalogue without company).';
COMMENT ON TABLE dbo.Tbl_Bud_SystemDocumentSpecies IS
    'The system''s budget voucher kinds every company is given (a catalogue without company).';
