-- What the document-number helpers and the shared lookups read: the numbering settings per fiscal year, and
-- the chart-of-accounts, item-group and attribute tables as far as the lookups read them. The owning modules
-- add the rest of their columns.

-- Numbering settings per company and fiscal year, and the document kinds each covers.
CREATE TABLE IF NOT EXISTS Tbl_Main_FiscalYearNumber (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    StartFiscalYear varchar(10),
    Automatic smallint NOT NULL DEFAULT 0,
    StartNumber integer,
    EndNumber integer,
    PRIMARY KEY (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Main_FiscalYearNumber_Year ON Tbl_Main_FiscalYearNumber (Company, StartFiscalYear);

CREATE TABLE IF NOT EXISTS Tbl_Main_DocumentNumber (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    IndexDocument integer
);
CREATE INDEX IF NOT EXISTS Tbl_Main_DocumentNumber_Kind ON Tbl_Main_DocumentNumber (Company, IndexDocument);

-- The base currency is the row with CodeValuta 1.
ALTER TABLE Tbl_Acc_DefineValuta
    ADD COLUMN IF NOT EXISTS CodeValuta integer,
    ADD COLUMN IF NOT EXISTS CodeFormal varchar(15);

ALTER TABLE Tbl_Main_DefineArm ADD COLUMN IF NOT EXISTS NameArm varchar(50);

CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineGroupFormal (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    Router varchar(4000),
    PRIMARY KEY (Company, RecNo)
);

CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineProject (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    CodeProject varchar(30),
    NameProject varchar(200),
    PRIMARY KEY (Company, RecNo)
);

-- The group-ledger branch a cost centre stands for.
CREATE TABLE IF NOT EXISTS Tbl_Acc_ArmCostCenters (
    Company integer NOT NULL,
    RNArm integer,
    RNCostCenter integer
);
CREATE INDEX IF NOT EXISTS Tbl_Acc_ArmCostCenters_CostCenter ON Tbl_Acc_ArmCostCenters (Company, RNCostCenter);

-- An item belongs to one item group.
CREATE TABLE IF NOT EXISTS Tbl_Clr_GroupObject (
    Company integer NOT NULL,
    RNObject integer NOT NULL,
    RNGroup integer
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_GroupObject_Object ON Tbl_Clr_GroupObject (Company, RNObject);

-- Projects related to items (RNObject) and services (RNService).
CREATE TABLE IF NOT EXISTS Tbl_Clr_ProjectRelatedObjects (
    Company integer NOT NULL,
    RNProject integer,
    RNObject integer,
    RNService integer,
    RNGroupProject integer
);
CREATE INDEX IF NOT EXISTS Tbl_Clr_ProjectRelatedObjects_Object ON Tbl_Clr_ProjectRelatedObjects (Company, RNObject);
CREATE INDEX IF NOT EXISTS Tbl_Clr_ProjectRelatedObjects_Service ON Tbl_Clr_ProjectRelatedObjects (Company, RNService);

-- Serial and barcode structures of item groups (Kind 1: serial barcode).
CREATE TABLE IF NOT EXISTS Tbl_Clr_DefineSerialBarcode (
    Company integer NOT NULL,
    RNGroup integer,
    Kind integer,
    IsActive smallint NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DefineSerialBarcode_Group ON Tbl_Clr_DefineSerialBarcode (Company, RNGroup);

-- Attributes of item groups (SpecType 2: one value per document row) and their definitions.
CREATE TABLE IF NOT EXISTS Clr.Tbl_DefineGroupObjectSpec (
    Company integer NOT NULL,
    RNGroup integer,
    RNSpecial integer,
    SpecType integer
);
CREATE INDEX IF NOT EXISTS Tbl_DefineGroupObjectSpec_Group ON Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup);

CREATE TABLE IF NOT EXISTS Clr.Tbl_NewDefineSpecial (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    IndexKind integer,
    PRIMARY KEY (Company, RecNo)
);

GRANT USAGE ON SCHEMA Clr TO tarvanel_user;
GRANT SELECT ON Tbl_Main_FiscalYearNumber, Tbl_Main_DocumentNumber, Tbl_Acc_DefineGroupFormal,
    Tbl_Acc_DefineProject, Tbl_Acc_ArmCostCenters, Tbl_Clr_GroupObject, Tbl_Clr_ProjectRelatedObjects,
    Tbl_Clr_DefineSerialBarcode, Clr.Tbl_DefineGroupObjectSpec, Clr.Tbl_NewDefineSpecial
    TO tarvanel_user;
