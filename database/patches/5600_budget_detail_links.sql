-- The budget's own persons, companies and warehouses as detail accounts, the groups of detail accounts and
-- their memberships, the links of budget codes to accounting codes and the links of items and services to
-- activities. Every rule a writer must keep is held here or by the triggers of objects/budget/: one key
-- series and names across the kinds (dbo.Trg_Bud_FormalKey), a group tree without cycles whose paths stay
-- true and whose members sit in leaves of their own kind (dbo.Trg_Bud_GroupFormal), one link per accounting
-- code of a level and one per product.

CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefinePersona (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    CodePersona varchar(15) NOT NULL CHECK (CodePersona ~ '^[0-9]+$'),
    Caption varchar(50),
    NamePersona varchar(50) NOT NULL CHECK (btrim(NamePersona) <> ''),
    FamilyPersona varchar(50) NOT NULL CHECK (btrim(FamilyPersona) <> ''),
    NationalCode varchar(12) CHECK (NationalCode ~ '^[0-9]*$'),
    Nationality smallint NOT NULL DEFAULT 1 CHECK (Nationality IN (0, 1)),
    Tel varchar(50),
    Mobile varchar(50),
    Email varchar(50),
    AccountNumber varchar(50),
    LatinCaption varchar(50),
    LatinNamePersona varchar(50),
    LatinFamilyPersona varchar(50),
    Address varchar(300),
    PostalCode varchar(10) CHECK (PostalCode ~ '^[0-9]*$'),
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    RefDomain integer NOT NULL DEFAULT 0,
    KindPersona smallint NOT NULL DEFAULT 1 CHECK (KindPersona BETWEEN 0 AND 3),
    RNGroupFormal integer NOT NULL DEFAULT 0,
    StateFormal integer NOT NULL DEFAULT 2 CHECK (StateFormal = 2),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_DefinePersona_Code UNIQUE (Company, CodePersona),
    -- An Iranian's national code has at most 10 digits.
    CONSTRAINT Tbl_Bud_DefinePersona_NationalCode CHECK (Nationality = 0 OR length(NationalCode) <= 10)
);

CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineCompany (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    CodeCompany varchar(15) NOT NULL CHECK (CodeCompany ~ '^[0-9]+$'),
    Caption varchar(50) NOT NULL CHECK (btrim(Caption) <> ''),
    NameCompany varchar(100) NOT NULL CHECK (btrim(NameCompany) <> ''),
    TypeCompany smallint NOT NULL DEFAULT 1,
    CodeEconomic varchar(12) CHECK (CodeEconomic ~ '^[0-9]*$'),
    NationalCode varchar(11) CHECK (NationalCode ~ '^[0-9]*$'),
    NameSummary varchar(50),
    -- A solar date yyyy/mm/dd, or none.
    RegisterDate varchar(10) CHECK (RegisterDate = '' OR RegisterDate ~ '^[0-9]{4}/(0[1-9]|1[0-2])/(0[1-9]|[12][0-9]|3[01])$'),
    RegisterNo varchar(30) CHECK (RegisterNo ~ '^[0-9]*$'),
    Tel varchar(50),
    Mobile varchar(50),
    Email varchar(50),
    LatinCaption varchar(50),
    LatinNameCompany varchar(50),
    Address varchar(300),
    PostalCode varchar(10) CHECK (PostalCode ~ '^[0-9]*$'),
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    RefDomain integer NOT NULL DEFAULT 0,
    KindPersona smallint NOT NULL DEFAULT 0 CHECK (KindPersona BETWEEN 0 AND 3),
    RNGroupFormal integer NOT NULL DEFAULT 0,
    StateFormal integer NOT NULL DEFAULT 3 CHECK (StateFormal = 3),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_DefineCompany_Code UNIQUE (Company, CodeCompany)
);

-- A budget warehouse: the inventory kind's code and its own part make its code; budget writes no table of
-- the warehouse module.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineCellar (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    CodeCellar varchar(30) NOT NULL CHECK (CodeCellar ~ '^[0-9]+$'),
    NameCellar varchar(100) NOT NULL CHECK (btrim(NameCellar) <> ''),
    LatinName varchar(100),
    CodeCellarage varchar(30),
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    Tel varchar(50),
    Address varchar(300),
    Des varchar(500),
    ServerCodeOwner integer,
    StateFormal integer NOT NULL DEFAULT 9 CHECK (StateFormal = 9),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_DefineCellar_Code UNIQUE (Company, CodeCellar)
);

-- The groups of detail accounts, a tree per kind; Router is the path of keys, top first, kept by
-- dbo.Trg_Bud_GroupFormal for every writer.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineGroupFormal (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    Name varchar(100) NOT NULL CHECK (btrim(Name) <> ''),
    Parent integer NOT NULL DEFAULT 0,
    Router varchar(4000) NOT NULL DEFAULT '',
    FormalType integer NOT NULL CHECK (FormalType BETWEEN 1 AND 13),
    PRIMARY KEY (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Bud_DefineGroupFormal_Parent ON dbo.Tbl_Bud_DefineGroupFormal (Company, Parent);

-- An account in a group once; the account is gone with its memberships.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_GroupFormal (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNFormal integer NOT NULL,
    RNGroupFormal integer NOT NULL,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_GroupFormal_Member UNIQUE (Company, RNGroupFormal, RNFormal),
    FOREIGN KEY (Company, RNGroupFormal) REFERENCES dbo.Tbl_Bud_DefineGroupFormal (Company, RecNo),
    FOREIGN KEY (Company, RNFormal) REFERENCES dbo.Tbl_Bud_FormalKey (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Bud_GroupFormal_Formal ON dbo.Tbl_Bud_GroupFormal (Company, RNFormal);

-- Links of budget codes to accounting codes, one level (TypeCoding) at a time: an accounting code in one
-- link of its level, an accounting responsibility centre named by one link of the Moein level.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_LinkBudAndAcc (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    TypeCoding integer NOT NULL CHECK (TypeCoding BETWEEN 1 AND 10),
    BudRecNo integer NOT NULL,
    AccRecNo integer NOT NULL,
    AccRecNo1 integer CHECK (AccRecNo1 IS NULL OR TypeCoding = 1),
    RefMaster integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Bud_LinkBudAndAcc_Acc UNIQUE (Company, TypeCoding, AccRecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Bud_LinkBudAndAcc_Centre ON dbo.Tbl_Bud_LinkBudAndAcc (Company, AccRecNo1)
    WHERE AccRecNo1 IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_Bud_LinkBudAndAcc_Bud ON dbo.Tbl_Bud_LinkBudAndAcc (Company, TypeCoding, BudRecNo);

-- Links of items (RNObject) and services (RNservice) to budget activities: a product at most once.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_ProjectRelatedObjects (
    Id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    Company integer NOT NULL,
    RNObject integer,
    RNservice integer,
    RNProject integer NOT NULL,
    RNGroupProject integer,
    CHECK ((RNObject IS NULL) <> (RNservice IS NULL)),
    FOREIGN KEY (Company, RNProject) REFERENCES dbo.Tbl_Bud_DefineProject (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Bud_ProjectRelatedObjects_Object
    ON dbo.Tbl_Bud_ProjectRelatedObjects (Company, RNObject) WHERE RNObject IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Bud_ProjectRelatedObjects_Service
    ON dbo.Tbl_Bud_ProjectRelatedObjects (Company, RNservice) WHERE RNservice IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_Bud_ProjectRelatedObjects_Project
    ON dbo.Tbl_Bud_ProjectRelatedObjects (Company, RNProject);

-- Where the new kinds are used: only tables that hold budget keys are probed, never another module's
-- table by a budget key.
INSERT INTO dbo.Tbl_Bud_AccountUses (Kind, TableName, ColumnName, TypeCoding, Caption) VALUES
    (5, 'tbl_bud_linkbudandacc', 'budrecno', 3, 'ارتباط بودجه و حسابداري'),
    (1, 'tbl_bud_linkbudandacc', 'budrecno', 4, 'ارتباط بودجه و حسابداري'),
    (2, 'tbl_bud_linkbudandacc', 'budrecno', 5, 'ارتباط بودجه و حسابداري'),
    (3, 'tbl_bud_linkbudandacc', 'budrecno', 6, 'ارتباط بودجه و حسابداري'),
    (6, 'tbl_bud_linkbudandacc', 'budrecno', 7, 'ارتباط بودجه و حسابداري'),
    (9, 'tbl_bud_linkbudandacc', 'budrecno', 8, 'ارتباط بودجه و حسابداري'),
    (2, 'tbl_bud_detaildocumentaccounting', 'rnformal', 0, 'بودجه'),
    (3, 'tbl_bud_detaildocumentaccounting', 'rnformal', 0, 'بودجه'),
    (1, 'tbl_bud_detaildocumentaccounting', 'rnformal', 0, 'بودجه'),
    (9, 'tbl_bud_headdocument', 'rncellar', 0, 'انبار'),
    (9, 'tbl_bud_permissioncellar', 'rncellar', 0, 'حقوق دسترسي انبار'),
    (5, 'tbl_bud_projectrelatedobjects', 'rnproject', 0, 'ارتباط کالا و خدمات با فعالیت')
ON CONFLICT DO NOTHING;

-- Budget warehouses take the warehouse window's rights (1023 to 1025); the links to accounting the right of
-- their menu item (7035); the activity links the activity's edit right (7031).
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Bud_DefinePersona, dbo.Tbl_Bud_DefineCompany,
    dbo.Tbl_Bud_DefineCellar, dbo.Tbl_Bud_DefineGroupFormal, dbo.Tbl_Bud_GroupFormal, dbo.Tbl_Bud_LinkBudAndAcc,
    dbo.Tbl_Bud_ProjectRelatedObjects TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefinePersona', 416, 417, 418, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineCompany', 416, 417, 418, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineCellar', 1023, 1024, 1025, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineGroupFormal', 416, 417, 418, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_GroupFormal', 416, 417, 418, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_LinkBudAndAcc', 7035, 7035, 7035, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_ProjectRelatedObjects', 7031, 7031, 7031, 'Company', true);
