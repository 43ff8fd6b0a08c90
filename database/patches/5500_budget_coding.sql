-- The budget's own chart: groups, general accounts (Kol) and subsidiary accounts (Moein), and the detail
-- accounts of the kinds other, letters of credit, activities, responsibility centres and currencies. Every
-- rule a writer must keep is held here or by the triggers of objects/budget/, so no writer can break it:
-- codes unique per level, a code nested in its parent's, a used account neither deleted nor moved, one key
-- series and unique names across the detail kinds, one default currency per company.

-- A new installation's company uses the budget module it ships.
ALTER TABLE Main.Tbl_System ALTER COLUMN ShowBudget SET DEFAULT 1;

CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineGroup (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    CodeGroup varchar(30) NOT NULL CHECK (CodeGroup ~ '^[0-9]+$'),
    NameGroup varchar(50) NOT NULL CHECK (btrim(NameGroup) <> ''),
    NameGroupEN varchar(50),
    TypeAccount smallint NOT NULL DEFAULT 0 CHECK (TypeAccount IN (0, 1, 2)),
    RefMaster integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_DefineGroup_Code UNIQUE (Company, CodeGroup),
    CONSTRAINT Tbl_Bud_DefineGroup_Name UNIQUE (Company, NameGroup)
);

CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineTotal (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    CodeTotal varchar(30) NOT NULL CHECK (CodeTotal ~ '^[0-9]+$'),
    NameTotal varchar(50) NOT NULL CHECK (btrim(NameTotal) <> ''),
    NameTotalEN varchar(50),
    EssenceAccount smallint NOT NULL DEFAULT 0 CHECK (EssenceAccount IN (0, 1, 2)),
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    IsCash smallint NOT NULL DEFAULT 0 CHECK (IsCash IN (0, 1)),
    RefGroup integer NOT NULL,
    RefMaster integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_DefineTotal_Code UNIQUE (Company, CodeTotal),
    CONSTRAINT Tbl_Bud_DefineTotal_Name UNIQUE (Company, NameTotal),
    FOREIGN KEY (Company, RefGroup) REFERENCES dbo.Tbl_Bud_DefineGroup (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Bud_DefineTotal_Group ON dbo.Tbl_Bud_DefineTotal (Company, RefGroup);
-- "موجودي نقد": at most one general account of a company.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Bud_DefineTotal_Cash ON dbo.Tbl_Bud_DefineTotal (Company) WHERE IsCash = 1;

CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineMoein (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    CodeMoein varchar(30) NOT NULL CHECK (CodeMoein ~ '^[0-9]+$'),
    NameMoein varchar(100) NOT NULL CHECK (btrim(NameMoein) <> ''),
    NameMoeinEN varchar(100),
    EssenceAccount smallint NOT NULL DEFAULT 0 CHECK (EssenceAccount BETWEEN 0 AND 4),
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    IsDetection smallint NOT NULL DEFAULT 0 CHECK (IsDetection IN (0, 1)),
    IndexCash smallint NOT NULL DEFAULT 1 CHECK (IndexCash IN (1, 2)),
    MoeinType smallint NOT NULL DEFAULT 0 CHECK (MoeinType BETWEEN 0 AND 4),
    RNMoeinType integer,
    RNGroupMoein integer,
    -- The linked detail kinds, "{n}" for each in ascending order.
    Formal varchar(100) NOT NULL DEFAULT '' CHECK (Formal ~ '^(\{([1-9]|1[0-3])\})*$'),
    RefTotal integer NOT NULL,
    RefMaster integer,
    RefMasterKey integer,
    RefMasterCompany integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_DefineMoein_Code UNIQUE (Company, CodeMoein),
    FOREIGN KEY (Company, RefTotal) REFERENCES dbo.Tbl_Bud_DefineTotal (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Bud_DefineMoein_Total ON dbo.Tbl_Bud_DefineMoein (Company, RefTotal);

-- The detail kinds with a table of this module; persons, companies and warehouses follow with their windows.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineOther (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    CodeOther varchar(15) NOT NULL CHECK (CodeOther ~ '^[0-9]+$'),
    NameOther varchar(150) NOT NULL CHECK (btrim(NameOther) <> ''),
    NameOtherEN varchar(50),
    StateFormal integer NOT NULL DEFAULT 1 CHECK (StateFormal = 1),
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    RefMaster integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_DefineOther_Code UNIQUE (Company, CodeOther)
);

CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineCredibility (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    CodeCredibility varchar(15) NOT NULL CHECK (CodeCredibility ~ '^[0-9]+$'),
    NameCredibility varchar(150) NOT NULL CHECK (btrim(NameCredibility) <> ''),
    NameCredibilityEN varchar(150),
    StateFormal integer NOT NULL DEFAULT 6 CHECK (StateFormal = 6),
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    RefMaster integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_DefineCredibility_Code UNIQUE (Company, CodeCredibility)
);

CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineProject (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    CodeProject varchar(30) NOT NULL CHECK (CodeProject ~ '^[0-9]+$'),
    NameProject varchar(200) NOT NULL CHECK (btrim(NameProject) <> ''),
    NameLatin varchar(50),
    RNGroupFormal integer NOT NULL DEFAULT 0,
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_DefineProject_Code UNIQUE (Company, CodeProject)
);

CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineCostCenter (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    CodeCostCenter varchar(30) NOT NULL CHECK (CodeCostCenter ~ '^[0-9]+$'),
    NameCostCenter varchar(100) NOT NULL CHECK (btrim(NameCostCenter) <> ''),
    NameCostCenterEN varchar(50),
    IndexTypeCostCenter smallint NOT NULL DEFAULT 0 CHECK (IndexTypeCostCenter BETWEEN 0 AND 2),
    IndexTypeTask smallint NOT NULL DEFAULT 0 CHECK (IndexTypeTask BETWEEN 0 AND 3),
    RNGroupFormal integer NOT NULL DEFAULT 0,
    StateFormal integer NOT NULL DEFAULT 4 CHECK (StateFormal = 4),
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_DefineCostCenter_Code UNIQUE (Company, CodeCostCenter)
);

CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineValuta (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    CodeFormal varchar(30) NOT NULL CHECK (CodeFormal ~ '^[0-9]+$'),
    CodeValuta integer NOT NULL CHECK (CodeValuta >= 1),
    NameValuta varchar(50),
    NameLatin varchar(50),
    Country varchar(50),
    Alpha varchar(50),
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    DefaultValue smallint NOT NULL DEFAULT 0 CHECK (DefaultValue IN (0, 1)),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_DefineValuta_Code UNIQUE (Company, CodeFormal),
    CONSTRAINT Tbl_Bud_DefineValuta_Number UNIQUE (Company, CodeValuta)
);
-- One default currency per company, whoever writes.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Bud_DefineValuta_Default ON dbo.Tbl_Bud_DefineValuta (Company)
    WHERE DefaultValue = 1;

-- Every detail account of every kind once, kept by dbo.Trg_Bud_FormalKey on the kind tables: its key is
-- unique across the kinds (one key series, "View_Bud_ListFormal"), its code within its kind, and its name,
-- blanks left out, across all kinds.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_FormalKey (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    StateFormal integer NOT NULL,
    CodeFormal varchar(30) NOT NULL,
    NameKey varchar(300),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_FormalKey_Code UNIQUE (Company, StateFormal, CodeFormal),
    CONSTRAINT Tbl_Bud_FormalKey_Name UNIQUE (Company, NameKey)
);
COMMENT ON TABLE dbo.Tbl_Bud_FormalKey IS
    'Key, kind, code and blank-free name of every budget detail account, written only by dbo.Trg_Bud_FormalKey; its unique keys hold the rules across the kind tables.';

-- The tables and columns that name a Moein (Kind 0) or a detail account of a kind; the use checks probe the
-- ones that exist. A module that makes such a table adds its rows here.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_AccountUses (
    Kind integer NOT NULL,
    TableName varchar(100) NOT NULL,
    ColumnName varchar(100) NOT NULL,
    TypeCoding integer NOT NULL DEFAULT 0, -- links to accounting codes: the link kind, 0 for none
    Caption varchar(100) NOT NULL,
    PRIMARY KEY (Kind, TableName, ColumnName, TypeCoding)
);
INSERT INTO dbo.Tbl_Bud_AccountUses (Kind, TableName, ColumnName, TypeCoding, Caption) VALUES
    (0, 'tbl_bud_detaildocumentaccounting', 'rnmoein', 0, 'حسابداري'),
    (0, 'tbl_bud_linkbudandacc', 'budrecno', 1, 'فروش و حسابداري فروش'),
    (4, 'tbl_bud_detaildocumentaccounting', 'rncostcenter', 0, 'بودجه'),
    (4, 'tbl_bud_linkbudandacc', 'budrecno', 2, 'ارتباط بودجه و حسابداري'),
    (5, 'tbl_bud_detaildocumentaccounting', 'rnproject', 0, 'بودجه')
ON CONFLICT DO NOTHING;
COMMENT ON TABLE dbo.Tbl_Bud_AccountUses IS
    'Where budget Moeins (Kind 0) and detail accounts are used; read by dbo.Fun_Bud_AccountUse. Shared by all companies: a catalogue without company.';

-- What the budget vouchers' use checks and the Moein window read of the voucher headers.
ALTER TABLE Tbl_Bud_HeadDocumentAccounting
    ADD COLUMN IF NOT EXISTS DocumentNo integer,
    ADD COLUMN IF NOT EXISTS DocumentStateNo smallint NOT NULL DEFAULT 1;

-- Rights of the activities and responsibility centres, under their menu items.
SELECT Main.SP_AddRights('[[7025, 7024, "اضافه", 5], [7026, 7024, "ويرايش", 4], [7027, 7024, "حذف", 4],
                           [7028, 7024, "فعال/غیر فعال", null],
                           [7030, 7029, "اضافه", 5], [7031, 7029, "ويرايش", 4], [7032, 7029, "حذف", 4],
                           [7033, 7029, "فعال/غیر فعال", null],
                           [413, 410, "حذف", 4], [417, 415, "ويرايش", 4], [418, 415, "حذف", 4]]');

GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Bud_DefineGroup, dbo.Tbl_Bud_DefineTotal, dbo.Tbl_Bud_DefineMoein,
    dbo.Tbl_Bud_DefineOther, dbo.Tbl_Bud_DefineCredibility, dbo.Tbl_Bud_DefineProject,
    dbo.Tbl_Bud_DefineCostCenter, dbo.Tbl_Bud_DefineValuta TO tarvanel_user;
GRANT SELECT ON dbo.Tbl_Bud_FormalKey, dbo.Tbl_Bud_AccountUses TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineGroup', 402, 403, 404, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineTotal', 406, 407, 408, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineMoein', 411, 412, 413, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineOther', 416, 417, 418, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineCredibility', 416, 417, 418, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineValuta', 416, 417, 418, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineProject', 7030, 7031, 7032, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineCostCenter', 7025, 7026, 7027, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_FormalKey', NULL, NULL, NULL, 'Company', true);
