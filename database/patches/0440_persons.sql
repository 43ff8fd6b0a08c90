-- Persons, the detail accounts of kind 2: the columns of the persons window, the lookup lists it reads, the
-- columns of the customer, sale-intermediary and personnel rows a person can be made into, the indexes of
-- the use check and the rights of the window.
ALTER TABLE Tbl_Acc_DefinePersona
    ADD COLUMN IF NOT EXISTS Caption varchar(50),
    ADD COLUMN IF NOT EXISTS LatinCaption varchar(50),
    ADD COLUMN IF NOT EXISTS LatinNamePersona varchar(50),
    ADD COLUMN IF NOT EXISTS LatinFamilyPersona varchar(50),
    ADD COLUMN IF NOT EXISTS Address varchar(300),
    ADD COLUMN IF NOT EXISTS PostalCode varchar(10),
    ADD COLUMN IF NOT EXISTS NationalCode varchar(12),
    ADD COLUMN IF NOT EXISTS CodeEconomic varchar(14),
    ADD COLUMN IF NOT EXISTS Tel varchar(50),
    ADD COLUMN IF NOT EXISTS Mobile varchar(50),
    ADD COLUMN IF NOT EXISTS EMail varchar(50),
    ADD COLUMN IF NOT EXISTS AccountNumber varchar(50),
    ADD COLUMN IF NOT EXISTS Nationality smallint,
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS AsCash smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS KindPersona integer,
    ADD COLUMN IF NOT EXISTS KindId integer,
    ADD COLUMN IF NOT EXISTS CategoryId integer,
    ADD COLUMN IF NOT EXISTS RefDomain integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS TTMS_Ostan varchar(20),
    ADD COLUMN IF NOT EXISTS TTMS_Shahr varchar(20),
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS StateFormal integer NOT NULL DEFAULT 2,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
-- Two users may be offered the same code; the second save is refused. One cash intermediary per company.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_DefinePersona_Code ON Tbl_Acc_DefinePersona (Company, CodePersona);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_DefinePersona_AsCash ON Tbl_Acc_DefinePersona (Company) WHERE AsCash = 1;

-- The group a person is filed under is shown by its name.
ALTER TABLE Tbl_Acc_DefineGroupFormal ADD COLUMN IF NOT EXISTS Name varchar(100);

-- Fixed lists by group (1 person or company kind, 2 classification) and the tax authority's base table
-- ("Zone" rows: F5 province code, F4 its name, F2 city code, F3 its name); read only here.
CREATE TABLE IF NOT EXISTS Tbl_Main_Consts (
    Id integer PRIMARY KEY,
    GroupId integer,
    ConstId integer,
    GroupTitle varchar(100),
    Code varchar(20),
    Title varchar(100)
);
CREATE TABLE IF NOT EXISTS Tbl_TTMS_Base (
    F1 varchar(50),
    F2 varchar(50),
    F3 varchar(200),
    F4 varchar(200),
    F5 varchar(50)
);
GRANT SELECT ON Tbl_Main_Consts, Tbl_TTMS_Base TO tarvanel_user;

-- What a person can be made into: a customer, a sale intermediary, an employee.
ALTER TABLE Sal.Tbl_DefineCustomer
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS CustomerCode varchar(20);
CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineSeller (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RNPersona integer,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Tbl_Fee_DefinePersonel
    ADD COLUMN IF NOT EXISTS PersonelCode varchar(20),
    ADD COLUMN IF NOT EXISTS CodeFormal varchar(15),
    ADD COLUMN IF NOT EXISTS RNFormal integer,
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS Certificate varchar(20),
    ADD COLUMN IF NOT EXISTS CertificateSerial varchar(20),
    ADD COLUMN IF NOT EXISTS BirthDate varchar(10),
    ADD COLUMN IF NOT EXISTS BirthPlaceCode integer,
    ADD COLUMN IF NOT EXISTS IndexSex smallint,
    ADD COLUMN IF NOT EXISTS IndexSingle smallint,
    ADD COLUMN IF NOT EXISTS NationalCode varchar(20);

-- The use check probes each referencing table by the person's key; these are the probed columns of the
-- tables present now (later modules index theirs with their tables).
CREATE INDEX IF NOT EXISTS Tbl_Main_DefineUser_Persona ON Tbl_Main_DefineUser (Company, RNPersona);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineCashier_Persona ON Tbl_Acc_DefineCashier (Company, RNPersona);
CREATE INDEX IF NOT EXISTS Tbl_DefineCustomer_Formal ON Sal.Tbl_DefineCustomer (Company, RefFormal);
CREATE INDEX IF NOT EXISTS Tbl_DefineSeller_Persona ON Sal.Tbl_DefineSeller (Company, RNPersona);
CREATE INDEX IF NOT EXISTS Tbl_Fee_DefinePersonel_Formal ON Tbl_Fee_DefinePersonel (Company, RNFormal);

-- Rights of the persons window: new, edit, delete, the active box, and unlocking the names of a used person.
SELECT Main.SP_AddRights('[[416, 444, "اضافه", 5], [417, 444, "ويرايش", 4], [418, 444, "حذف", 4],
                           [419, 444, "فعال و پيش فرض", null], [31, 29, "خروجی پرینت", null],
                           [36, 1, "ویرایش عنوان", null]]');

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Acc_DefinePersona TO tarvanel_user;
GRANT SELECT, INSERT ON Sal.Tbl_DefineCustomer, Sal.Tbl_DefineSeller, Tbl_Fee_DefinePersonel TO tarvanel_user;
SELECT Main.SP_ProtectTable(s, t, i, u, d)
  FROM (VALUES ('dbo', 'Tbl_Acc_DefinePersona', 416, 417, 418),
               ('Sal', 'Tbl_DefineCustomer', 416, NULL, NULL),
               ('Sal', 'Tbl_DefineSeller', 416, NULL, NULL),
               ('dbo', 'Tbl_Fee_DefinePersonel', 416, NULL, NULL)) AS v(s, t, i, u, d);
