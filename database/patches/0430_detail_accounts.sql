-- Detail accounts: the thirteen kinds' tables with the columns the one list of them reads, the group tree,
-- memberships in groups and each company's default detail accounts. Kinds whose windows come later get
-- their table here; their owners add the rest of their columns.

-- Kind 1: other detail accounts.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineOther (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Tbl_Acc_DefineOther
    ADD COLUMN IF NOT EXISTS CodeOther varchar(15),
    ADD COLUMN IF NOT EXISTS NameOther varchar(150),
    ADD COLUMN IF NOT EXISTS NameOtherEN varchar(150),
    ADD COLUMN IF NOT EXISTS StateFormal integer NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RefMaster integer,
    ADD COLUMN IF NOT EXISTS RegistryKey integer;

-- Kind 2: persons.
ALTER TABLE Tbl_Acc_DefinePersona
    ADD COLUMN IF NOT EXISTS Caption varchar(50),
    ADD COLUMN IF NOT EXISTS LatinCaption varchar(50),
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer;

-- Kind 3: companies.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineCompany (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Tbl_Acc_DefineCompany
    ADD COLUMN IF NOT EXISTS CodeCompany varchar(15),
    ADD COLUMN IF NOT EXISTS Caption varchar(150),
    ADD COLUMN IF NOT EXISTS NameCompany varchar(150),
    ADD COLUMN IF NOT EXISTS LatinNameCompany varchar(50),
    ADD COLUMN IF NOT EXISTS StateFormal integer NOT NULL DEFAULT 3,
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer,
    ADD COLUMN IF NOT EXISTS RegistryKey integer;

-- Kind 4: cost centres.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineCostCenter (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Tbl_Acc_DefineCostCenter
    ADD COLUMN IF NOT EXISTS CodeCostCenter varchar(30),
    ADD COLUMN IF NOT EXISTS NameCostCenter varchar(100),
    ADD COLUMN IF NOT EXISTS NameCostCenterEN varchar(50),
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer;

-- Kind 5: projects (activities).
ALTER TABLE Tbl_Acc_DefineProject
    ADD COLUMN IF NOT EXISTS NameLatin varchar(50),
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer;

-- Kind 6: documentary credits.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineCredibility (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Tbl_Acc_DefineCredibility
    ADD COLUMN IF NOT EXISTS CodeCredibility varchar(15),
    ADD COLUMN IF NOT EXISTS NameCredibility varchar(150),
    ADD COLUMN IF NOT EXISTS NameCredibilityEN varchar(150),
    ADD COLUMN IF NOT EXISTS StateFormal integer NOT NULL DEFAULT 6,
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RefMaster integer,
    ADD COLUMN IF NOT EXISTS RegistryKey integer;

-- Kind 7: bank accounts.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineAccountBank (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Tbl_Acc_DefineAccountBank
    ADD COLUMN IF NOT EXISTS CodeAccount varchar(15),
    ADD COLUMN IF NOT EXISTS NumberAccount varchar(50),
    ADD COLUMN IF NOT EXISTS DateOpen varchar(10),
    ADD COLUMN IF NOT EXISTS CodeValuta varchar(30),
    ADD COLUMN IF NOT EXISTS RNValuta integer,
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1;

-- Kind 8: currencies.
ALTER TABLE Tbl_Acc_DefineValuta
    ADD COLUMN IF NOT EXISTS CodeFormal varchar(30),
    ADD COLUMN IF NOT EXISTS NameLatin varchar(50),
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1;

-- Kind 9: warehouses.
ALTER TABLE Tbl_Clr_DefineCellar
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS CodeCellar varchar(30),
    ADD COLUMN IF NOT EXISTS NameCellar varchar(100),
    ADD COLUMN IF NOT EXISTS CodeFormal varchar(30),
    ADD COLUMN IF NOT EXISTS StateFormal integer NOT NULL DEFAULT 9,
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1;
CREATE INDEX IF NOT EXISTS Tbl_Clr_DefineCellar_RecNo ON Tbl_Clr_DefineCellar (Company, RecNo);

-- Kind 10: fixed assets.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineAsset (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Tbl_Acc_DefineAsset
    ADD COLUMN IF NOT EXISTS CodeAsset varchar(15),
    ADD COLUMN IF NOT EXISTS NameAsset varchar(100),
    ADD COLUMN IF NOT EXISTS NameAssetEN varchar(100),
    ADD COLUMN IF NOT EXISTS NoAsset varchar(20),
    ADD COLUMN IF NOT EXISTS StateFormal integer NOT NULL DEFAULT 10,
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1;

-- Kind 11: cash boxes.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineCash (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Tbl_Acc_DefineCash
    ADD COLUMN IF NOT EXISTS CodeCash varchar(15),
    ADD COLUMN IF NOT EXISTS NameCash varchar(50),
    ADD COLUMN IF NOT EXISTS NameCashEN varchar(50),
    ADD COLUMN IF NOT EXISTS DateOpen varchar(10),
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1;

-- Kinds 12 and 13: sale goods groups and customer groups.
CREATE TABLE IF NOT EXISTS Sal.Tbl_GroupObject (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Sal.Tbl_GroupObject
    ADD COLUMN IF NOT EXISTS CodeFormal varchar(30),
    ADD COLUMN IF NOT EXISTS GroupName varchar(100);
CREATE TABLE IF NOT EXISTS Sal.Tbl_GroupCustomer (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Sal.Tbl_GroupCustomer
    ADD COLUMN IF NOT EXISTS CodeFormal varchar(30),
    ADD COLUMN IF NOT EXISTS GroupName varchar(100);

-- The group tree of each kind; Router is the path of keys from the top, "{3}{17}{42}".
ALTER TABLE Tbl_Acc_DefineGroupFormal
    ADD COLUMN IF NOT EXISTS Name varchar(100),
    ADD COLUMN IF NOT EXISTS Parent integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS FormalType integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsbaseGroup smallint NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineGroupFormal_Parent ON Tbl_Acc_DefineGroupFormal (Company, Parent);

-- Membership of a detail account in a leaf group: the column of the account's kind holds its key.
-- RNMember is that key whatever the kind, so an account is in a group once.
CREATE TABLE IF NOT EXISTS Tbl_Acc_GroupFormal (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RNGroupFormal integer NOT NULL,
    RNOther integer,
    RNPersona integer,
    RNCompany integer,
    RNCostcenter integer,
    RNProject integer,
    RNCredibility integer,
    RNAccountBank integer,
    RNValuta integer,
    RNCellar integer,
    RNAsset integer,
    RNCash integer,
    RNSaleGroupObject integer,
    RNSaleGroupCustomer integer,
    RNFormal integer,
    RNMember integer GENERATED ALWAYS AS (COALESCE(RNOther, RNPersona, RNCompany, RNCostcenter, RNProject,
        RNCredibility, RNAccountBank, RNValuta, RNCellar, RNAsset, RNCash, RNSaleGroupObject,
        RNSaleGroupCustomer)) STORED,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RNGroupFormal, RNMember)
);
CREATE INDEX IF NOT EXISTS Tbl_Acc_GroupFormal_Member ON Tbl_Acc_GroupFormal (Company, RNMember);

-- Each company's default detail account and group of every kind.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineFormalAssumption (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RNOther integer, RNGroupFormalOther integer,
    RNPersona integer, RNGroupFormalPersona integer,
    RNCompany integer, RNGroupFormalCompany integer,
    RNCostcenter integer, RNGroupFormalCostcenter integer,
    RNProject integer, RNGroupFormalProject integer,
    RNCredibility integer, RNGroupFormalCredibility integer,
    RNAccountBank integer, RNGroupFormalAccountBank integer,
    RNValuta integer, RNGroupFormalValuta integer,
    RNCellar integer, RNGroupFormalCellar integer,
    RNAsset integer, RNGroupFormalAsset integer,
    RNCash integer, RNGroupFormalCash integer,
    RNSaleGroupObject integer, RNGroupFormalSaleGroupObject integer,
    RNSaleGroupCustomer integer, RNGroupFormalSaleGroupCustomer integer,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company)
);

-- Code search of the picker over the largest kinds.
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefinePersona_Code ON Tbl_Acc_DefinePersona (Company, CodePersona);

GRANT SELECT ON Tbl_Acc_DefineOther, Tbl_Acc_DefineCompany, Tbl_Acc_DefineCostCenter, Tbl_Acc_DefineCredibility,
    Tbl_Acc_DefineAccountBank, Tbl_Acc_DefineAsset, Tbl_Acc_DefineCash, Sal.Tbl_GroupObject,
    Sal.Tbl_GroupCustomer, Tbl_Acc_DefinePersona, Tbl_Acc_DefineProject, Tbl_Acc_DefineValuta,
    Tbl_Clr_DefineCellar TO tarvanel_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Acc_DefineGroupFormal, Tbl_Acc_GroupFormal,
    Tbl_Acc_DefineFormalAssumption TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', t, 415, 415, 415, 'Company', false)
  FROM unnest(ARRAY['Tbl_Acc_DefineGroupFormal', 'Tbl_Acc_GroupFormal', 'Tbl_Acc_DefineFormalAssumption']) t;

