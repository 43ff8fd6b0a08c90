-- The fixed-assets module's register and base data: the rule groups and rules, the tree of kinds and
-- groups with their accounts, the places with their cost centres and custodians, the acquisition lines,
-- the assets with their state rows and depreciation threads. Earlier modules made some of these tables
-- with the columns they read; the rest is added here.

-- Rule groups and rules. Codes are digits, unique per company as numbers (05 and 5 are one code).
ALTER TABLE Tbl_Ass_DefineEdict
    ADD COLUMN IF NOT EXISTS RecNo integer NOT NULL,
    ADD COLUMN IF NOT EXISTS CodeEdict varchar(10) NOT NULL,
    ADD COLUMN IF NOT EXISTS NameEdict varchar(200) NOT NULL,
    ADD PRIMARY KEY (Company, RecNo),
    ADD CONSTRAINT Tbl_Ass_DefineEdict_Code CHECK (CodeEdict ~ '^[0-9]+$');
CREATE UNIQUE INDEX Tbl_Ass_DefineEdict_CodeNo ON Tbl_Ass_DefineEdict (Company, (CodeEdict::numeric));
CREATE UNIQUE INDEX Tbl_Ass_DefineEdict_Name ON Tbl_Ass_DefineEdict (Company, replace(NameEdict, ' ', ''));

ALTER TABLE Tbl_Ass_DefineDepreciation
    ADD COLUMN IF NOT EXISTS RecNo integer NOT NULL,
    ADD COLUMN IF NOT EXISTS CodeDep varchar(20) NOT NULL,
    ADD COLUMN IF NOT EXISTS NameDep varchar(4000) NOT NULL,
    ADD COLUMN IF NOT EXISTS StyleDep smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS Value integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RNEdict integer NOT NULL,
    ADD PRIMARY KEY (Company, RecNo),
    ADD CONSTRAINT Tbl_Ass_DefineDepreciation_Code CHECK (CodeDep ~ '^[0-9]+$'),
    ADD CONSTRAINT Tbl_Ass_DefineDepreciation_Rate CHECK (
        (StyleDep IN (1, 2) AND Value BETWEEN 1 AND 100) OR (StyleDep = 3 AND Value = 0)),
    ADD CONSTRAINT Tbl_Ass_DefineDepreciation_Active CHECK (Active IN (0, 1)),
    ADD CONSTRAINT FK_Tbl_Ass_DefineDepreciation_Edict FOREIGN KEY (Company, RNEdict)
        REFERENCES Tbl_Ass_DefineEdict (Company, RecNo);
CREATE UNIQUE INDEX Tbl_Ass_DefineDepreciation_CodeNo ON Tbl_Ass_DefineDepreciation (Company, (CodeDep::numeric));

-- The tree of kinds (Kind 1) and groups (Kind 2); a group carries its depreciation rule.
ALTER TABLE Tbl_Ass_SpeciesAsset
    ADD COLUMN IF NOT EXISTS RecNo integer NOT NULL,
    ADD COLUMN IF NOT EXISTS Child integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Code varchar(20) NOT NULL,
    ADD COLUMN IF NOT EXISTS Name varchar(100) NOT NULL,
    ADD COLUMN IF NOT EXISTS Router varchar(500),
    ADD COLUMN IF NOT EXISTS Kind smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RNDep integer,
    ADD COLUMN IF NOT EXISTS RefParent integer,
    ADD PRIMARY KEY (Company, RecNo),
    ADD CONSTRAINT Tbl_Ass_SpeciesAsset_Kind CHECK (Kind IN (1, 2) AND (Kind = 2 OR Child = 0)),
    ADD CONSTRAINT FK_Tbl_Ass_SpeciesAsset_Dep FOREIGN KEY (Company, RNDep)
        REFERENCES Tbl_Ass_DefineDepreciation (Company, RecNo);
CREATE UNIQUE INDEX Tbl_Ass_SpeciesAsset_Code ON Tbl_Ass_SpeciesAsset (Company, Code);
CREATE INDEX Tbl_Ass_SpeciesAsset_Child ON Tbl_Ass_SpeciesAsset (Company, Child);

-- A node's subsidiary accounts, one row a slot (1-33, the kinds window's account boxes in order).
CREATE TABLE Tbl_Ass_SpeciesMoein (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    Slot smallint NOT NULL CHECK (Slot BETWEEN 1 AND 33),
    RNMoein integer NOT NULL,
    PRIMARY KEY (Company, RecNo, Slot),
    CONSTRAINT FK_Tbl_Ass_SpeciesMoein_Node FOREIGN KEY (Company, RecNo)
        REFERENCES Tbl_Ass_SpeciesAsset (Company, RecNo) ON DELETE CASCADE
);

-- Places: one root per company (Child 0), leaves linked to cost centres, links to custodians.
ALTER TABLE Tbl_Ass_PlaceAsset
    ADD COLUMN IF NOT EXISTS RecNo integer NOT NULL,
    ADD COLUMN IF NOT EXISTS Child integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Code varchar(20) NOT NULL,
    ADD COLUMN IF NOT EXISTS Name varchar(100) NOT NULL,
    ADD COLUMN IF NOT EXISTS Router varchar(500) NOT NULL DEFAULT '',
    ADD PRIMARY KEY (Company, RecNo);
CREATE UNIQUE INDEX Tbl_Ass_PlaceAsset_Code ON Tbl_Ass_PlaceAsset (Company, Code);
CREATE UNIQUE INDEX Tbl_Ass_PlaceAsset_Root ON Tbl_Ass_PlaceAsset (Company) WHERE Child = 0;
CREATE INDEX Tbl_Ass_PlaceAsset_Child ON Tbl_Ass_PlaceAsset (Company, Child);

CREATE TABLE Tbl_Ass_PlaceCostCenter (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RNPlcAss integer NOT NULL,
    RNCostCenter integer NOT NULL,
    RNGroupCostFormal integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Ass_PlaceCostCenter_Place FOREIGN KEY (Company, RNPlcAss)
        REFERENCES Tbl_Ass_PlaceAsset (Company, RecNo)
);
CREATE UNIQUE INDEX Tbl_Ass_PlaceCostCenter_Link ON Tbl_Ass_PlaceCostCenter (Company, RNPlcAss, RNCostCenter);

-- An open appointment has no EndDate (the window shows the empty mask).
CREATE TABLE Tbl_Ass_ResponsibleAsset (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RNPlaceCost integer NOT NULL,
    RNFormal integer NOT NULL,
    StartDate varchar(10) NOT NULL,
    EndDate varchar(10),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Ass_ResponsibleAsset_Link FOREIGN KEY (Company, RNPlaceCost)
        REFERENCES Tbl_Ass_PlaceCostCenter (Company, RecNo),
    CONSTRAINT Tbl_Ass_ResponsibleAsset_Dates CHECK (EndDate IS NULL OR EndDate >= StartDate)
);
CREATE UNIQUE INDEX Tbl_Ass_ResponsibleAsset_Open ON Tbl_Ass_ResponsibleAsset (Company, RNPlaceCost, RNFormal)
    WHERE EndDate IS NULL;

-- Acquisition (and establishment) lines.
ALTER TABLE Tbl_Ass_HeadAsset
    ALTER COLUMN RecNo SET NOT NULL,
    ADD COLUMN IF NOT EXISTS DocumentNo integer,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10),
    ADD COLUMN IF NOT EXISTS Qty integer NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RNPersona integer,
    ADD COLUMN IF NOT EXISTS RNCompany integer,
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS RNObject integer,
    ADD COLUMN IF NOT EXISTS RefCellar integer,
    ADD COLUMN IF NOT EXISTS NoDeliver integer,
    ADD COLUMN IF NOT EXISTS IsGroup smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsPortion smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS AdvertNo integer NOT NULL DEFAULT 0,
    ADD PRIMARY KEY (Company, RecNo),
    ADD CONSTRAINT Tbl_Ass_HeadAsset_Qty CHECK (Qty > 0);
CREATE UNIQUE INDEX Tbl_Ass_HeadAsset_Number ON Tbl_Ass_HeadAsset (Company, FiscalYear, IndexDocument, DocumentNo);

-- The sales view of items and services of an earlier version reads NameAsset, and a column a view reads
-- keeps its type: the view is dropped with its record of installation, and its file installs it again
-- after the last patch.
DROP VIEW IF EXISTS Sal.View_ObjectsAndServices;
DELETE FROM Main.Tbl_SchemaObject WHERE FileName = 'objects/sales/Sal.View_ObjectsAndServices.sql';
ALTER TABLE Tbl_Ass_DetailAsset
    ALTER COLUMN NameAsset TYPE varchar(150),
    ADD COLUMN IF NOT EXISTS RefRecNo integer,
    ADD COLUMN IF NOT EXISTS ReceiptDate varchar(10),
    ADD COLUMN IF NOT EXISTS IsExploit smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ExploitDate varchar(10),
    ADD COLUMN IF NOT EXISTS CalculationDate varchar(10),
    ADD COLUMN IF NOT EXISTS BarCode varchar(80),
    ADD COLUMN IF NOT EXISTS Technical varchar(500),
    ADD COLUMN IF NOT EXISTS Price numeric(19, 4),
    ADD COLUMN IF NOT EXISTS RialDiscount numeric(19, 4),
    ADD COLUMN IF NOT EXISTS CentDiscount numeric(19, 8),
    ADD COLUMN IF NOT EXISTS RialCentDiscount numeric(19, 4),
    ADD COLUMN IF NOT EXISTS PriceFix numeric(19, 4),
    ADD COLUMN IF NOT EXISTS PriceOther numeric(19, 4),
    ADD COLUMN IF NOT EXISTS Total numeric(19, 4),
    ADD COLUMN IF NOT EXISTS DepStock numeric(19, 4),
    ADD COLUMN IF NOT EXISTS MaxPricePaper numeric(19, 4),
    ADD COLUMN IF NOT EXISTS IsPrice smallint,
    ADD COLUMN IF NOT EXISTS IsPriceFix smallint,
    ADD COLUMN IF NOT EXISTS IsPriceOther smallint,
    ADD COLUMN IF NOT EXISTS Tax numeric(19, 8),
    ADD COLUMN IF NOT EXISTS Toll numeric(19, 8),
    ADD COLUMN IF NOT EXISTS RialTax numeric(19, 4),
    ADD COLUMN IF NOT EXISTS RialToll numeric(19, 4),
    ADD COLUMN IF NOT EXISTS FactorNo varchar(10),
    ADD COLUMN IF NOT EXISTS AccRNMoein integer,
    ADD COLUMN IF NOT EXISTS AccRNPersona integer,
    ADD COLUMN IF NOT EXISTS AccRNCompany integer,
    ADD COLUMN IF NOT EXISTS AccRNAccountBank integer,
    ADD COLUMN IF NOT EXISTS AccRNOther integer,
    ADD COLUMN IF NOT EXISTS AccRNCellar integer,
    ADD COLUMN IF NOT EXISTS AccRNCostCenter integer,
    ADD COLUMN IF NOT EXISTS AccRNProject integer,
    ADD COLUMN IF NOT EXISTS AccGroupFormal integer,
    ADD COLUMN IF NOT EXISTS AccGroupCostCenter integer,
    ADD COLUMN IF NOT EXISTS AccGroupProject integer;
CREATE INDEX Tbl_Ass_DetailAsset_Head ON Tbl_Ass_DetailAsset (Company, RefRecNo);

ALTER TABLE Tbl_Ass_AssetModify
    ADD COLUMN IF NOT EXISTS ActiveDate varchar(10),
    ADD COLUMN IF NOT EXISTS RefModify integer,
    ADD COLUMN IF NOT EXISTS RNGroup integer,
    ADD COLUMN IF NOT EXISTS Value integer,
    ADD COLUMN IF NOT EXISTS RNPlace integer,
    ADD COLUMN IF NOT EXISTS RNCostCenter integer,
    ADD COLUMN IF NOT EXISTS RNGRoupCostFormal integer,
    ADD COLUMN IF NOT EXISTS RNProject integer,
    ADD COLUMN IF NOT EXISTS RNGroupProjectFormal integer,
    ADD COLUMN IF NOT EXISTS RNResponsible integer,
    ADD COLUMN IF NOT EXISTS RNGranteePersona integer,
    ADD COLUMN IF NOT EXISTS RNGranteeCompany integer,
    ADD COLUMN IF NOT EXISTS NoSecPlaque varchar(40),
    ADD CONSTRAINT FK_Tbl_Ass_AssetModify_Group FOREIGN KEY (Company, RNGroup)
        REFERENCES Tbl_Ass_SpeciesAsset (Company, RecNo),
    ADD CONSTRAINT FK_Tbl_Ass_AssetModify_Place FOREIGN KEY (Company, RNPlace)
        REFERENCES Tbl_Ass_PlaceAsset (Company, RecNo);
CREATE INDEX Tbl_Ass_AssetModify_Group ON Tbl_Ass_AssetModify (Company, RNGroup);

-- Who holds each plaque and secondary plaque (Kind 1 and 2): every state row's plaques are claimed for
-- its asset by dbo.Trg_Ass_PlaqueClaim, so two assets never share one, whoever writes the state rows.
CREATE TABLE Tbl_Ass_PlaqueClaim (
    Company integer NOT NULL,
    Kind smallint NOT NULL,
    Plaque varchar(50) NOT NULL,
    RefAsset integer NOT NULL,
    PRIMARY KEY (Company, Kind, Plaque)
);
CREATE INDEX Tbl_Ass_PlaqueClaim_Asset ON Tbl_Ass_PlaqueClaim (Company, RefAsset);

CREATE TABLE Tbl_Ass_CalcThread (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefAsset integer NOT NULL,
    Ranking smallint NOT NULL DEFAULT 1,
    RNParent integer NOT NULL DEFAULT 0,
    RefModify integer,
    IndexDeActive integer DEFAULT 0,
    RNDeActive integer DEFAULT 0,
    IndexImport smallint NOT NULL,
    Total numeric(19, 4) NOT NULL DEFAULT 0,
    NewTotal numeric(19, 4) NOT NULL DEFAULT 0,
    DepStock numeric(19, 4) NOT NULL DEFAULT 0,
    PricePaper numeric(19, 4) NOT NULL DEFAULT 0,
    MaxPricePaper numeric(19, 4) NOT NULL DEFAULT 0,
    StartDate varchar(10) NOT NULL DEFAULT '',
    EndDate varchar(10) NOT NULL DEFAULT '',
    CompleteDate varchar(10) NOT NULL DEFAULT '',
    CompleteDay integer NOT NULL DEFAULT 0,
    DaysRemain integer NOT NULL DEFAULT 0,
    CounterDay integer NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Ass_CalcThread_Asset FOREIGN KEY (Company, RefAsset)
        REFERENCES Tbl_Ass_DetailAsset (Company, DRecNo)
);
CREATE UNIQUE INDEX Tbl_Ass_CalcThread_Ranking ON Tbl_Ass_CalcThread (Company, RefAsset, Ranking);

ALTER TABLE Tbl_Ass_CalcAsset
    ADD COLUMN IF NOT EXISTS RecNo integer NOT NULL,
    ADD COLUMN IF NOT EXISTS RNThread integer NOT NULL,
    ADD COLUMN IF NOT EXISTS IndexKind smallint NOT NULL DEFAULT 10,
    ADD COLUMN IF NOT EXISTS Date varchar(10),
    ADD COLUMN IF NOT EXISTS Days integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Year integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Month integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Des text,
    ADD COLUMN IF NOT EXISTS ModifyType integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DepStock numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Total numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS SumDepStock numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS PricePaper numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS AdvertNo integer NOT NULL DEFAULT 0,
    ADD PRIMARY KEY (Company, RecNo),
    ADD CONSTRAINT FK_Tbl_Ass_CalcAsset_Thread FOREIGN KEY (Company, RNThread)
        REFERENCES Tbl_Ass_CalcThread (Company, RecNo) ON DELETE CASCADE;

-- What the guards read of exits and changes (their windows add the rest of their columns).
ALTER TABLE Tbl_Ass_HeadModify
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS IndexDocument smallint,
    ADD COLUMN IF NOT EXISTS OperativeDate varchar(10),
    ADD COLUMN IF NOT EXISTS DayNo integer;
ALTER TABLE Tbl_Ass_HeadExport
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS IndexDocument smallint,
    ADD COLUMN IF NOT EXISTS OperativeDate varchar(10),
    ADD COLUMN IF NOT EXISTS DayNo integer;
CREATE TABLE IF NOT EXISTS Tbl_Ass_DetailModify (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    RNAsset integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
CREATE TABLE IF NOT EXISTS Tbl_Ass_DetailExport (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    RNAsset integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);

-- A company without settings numbers plaques automatically over all its assets: the style 4 the settings
-- row was given numbered none, so no acquisition could be saved.
ALTER TABLE Main.Tbl_SystemManager ALTER COLUMN AssStylePlaque SET DEFAULT 2;
UPDATE Main.Tbl_SystemManager SET AssStylePlaque = 2 WHERE AssStylePlaque IS NULL OR AssStylePlaque NOT IN (1, 2, 3);
UPDATE Main.Tbl_SystemManager SET AssStyleSecPlaque = 1
 WHERE AssStyleSecPlaque IS NULL OR AssStyleSecPlaque NOT IN (1, 2, 3);

-- Rights of the module's windows, granted to each company's first administrator.
SELECT Main.SP_AddRights('[[3502, 3501, "ايجاد", 5], [3503, 3501, "ويرايش", 4], [3504, 3501, "حذف", 4],
    [3506, 3505, "ايجاد", 5], [3507, 3505, "ويرايش", 4], [3508, 3505, "حذف", 4],
    [3510, 3509, "ايجاد", 5], [3511, 3509, "ويرايش", 4], [3512, 3509, "حذف", 4],
    [3514, 3513, "ايجاد", 5], [3515, 3513, "ويرايش", 4], [3516, 3513, "حذف", 4],
    [3517, 3513, "اضافه کردن مرکز مسئولیت", 5], [3518, 3513, "حذف کردن مرکز مسئولیت", 4],
    [3519, 3513, "جمعدار اموال", null], [3520, 3519, "ايجاد", 5], [3521, 3519, "ويرايش", 4],
    [3522, 3519, "حذف", 4],
    [3533, 3532, "ايجاد", 5], [3534, 3532, "ويرايش", 4], [3535, 3532, "حذف", 4],
    [3536, 3532, "اطلاعات حسابها", null], [3537, 3536, "ويرايش", 4],
    [3541, 3540, "ايجاد", 5], [3542, 3540, "ويرايش", 4], [3543, 3540, "حذف", 4],
    [3544, 3540, "اطلاعات حسابها", null], [3545, 3544, "ويرايش", 4],
    [3557, 3556, "ايجاد", 5], [3558, 3556, "ويرايش", 4], [3559, 3556, "حذف", 4],
    [3560, 3556, "اطلاعات حسابها", null], [3561, 3560, "ويرايش", 4]]'::jsonb);

-- Users write the base data under the windows' rights, each company its own rows (reads too). The tree
-- nodes, places, acquisitions, assets, their state rows, threads and calculation rows are written by the
-- module's functions, which ask their rights.
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Ass_DefineEdict, Tbl_Ass_DefineDepreciation,
    Tbl_Ass_PlaceCostCenter, Tbl_Ass_ResponsibleAsset TO tarvanel_user;
GRANT SELECT ON Tbl_Ass_SpeciesMoein, Tbl_Ass_CalcThread, Tbl_Ass_PlaqueClaim, Tbl_Ass_DetailModify,
    Tbl_Ass_DetailExport, Tbl_Ass_HeadModify, Tbl_Ass_HeadExport TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Ass_SpeciesAsset, Tbl_Ass_SpeciesMoein, Tbl_Ass_PlaceAsset,
    Tbl_Ass_HeadAsset, Tbl_Ass_DetailAsset, Tbl_Ass_AssetModify, Tbl_Ass_CalcThread, Tbl_Ass_CalcAsset,
    Tbl_Ass_PlaqueClaim FROM tarvanel_user, PUBLIC;
REVOKE TRUNCATE ON Tbl_Ass_DefineEdict, Tbl_Ass_DefineDepreciation, Tbl_Ass_PlaceCostCenter,
    Tbl_Ass_ResponsibleAsset FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_DefineEdict', 3502, 3503, 3504, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_DefineDepreciation', 3506, 3507, 3508, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_SpeciesAsset', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_SpeciesMoein', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_PlaceAsset', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_PlaceCostCenter', 3517, 3517, 3518, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_ResponsibleAsset', 3520, 3521, 3522, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_HeadAsset', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_CalcThread', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_CalcAsset', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_PlaqueClaim', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_HeadModify', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_HeadExport', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_DetailModify', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_DetailExport', NULL, NULL, NULL, 'Company', true);

COMMENT ON TABLE Tbl_Ass_DefineEdict IS
    'Rule groups of depreciation (industries). Written by users with rights 3502-3504; a group with rules stays as it is (dbo.Trg_Ass_BaseDataInUse).';
COMMENT ON TABLE Tbl_Ass_DefineDepreciation IS
    'Depreciation rules (StyleDep 1 straight-line over Value years, 2 declining at Value percent, 3 none). Written by users with rights 3506-3508; a rule an asset group uses stays as it is.';
COMMENT ON TABLE Tbl_Ass_SpeciesAsset IS
    'The tree of asset kinds and groups. Written by dbo.SP_Ass_SaveSpecies and dbo.SP_Ass_DeleteSpecies under rights 3510-3512.';
COMMENT ON TABLE Tbl_Ass_SpeciesMoein IS
    'The subsidiary accounts of a kind or group, one row a slot of 33. Written with its node by dbo.SP_Ass_SaveSpecies.';
COMMENT ON TABLE Tbl_Ass_PlaceAsset IS
    'The tree of asset places, the company''s root at the top. Written by dbo.SP_Ass_SavePlace and dbo.SP_Ass_DeletePlace under rights 3514-3516, the root by dbo.SP_Ass_PlaceRoot.';
COMMENT ON TABLE Tbl_Ass_PlaceCostCenter IS
    'Cost centres of leaf places. Written by users with rights 3517 and 3518; a link with custodians stays.';
COMMENT ON TABLE Tbl_Ass_ResponsibleAsset IS
    'Custodians of a place''s cost centre, an open appointment without EndDate. Written by users with rights 3520-3522; no overlap of one person''s appointments on a link.';
COMMENT ON TABLE Tbl_Ass_HeadAsset IS
    'Acquisition lines (IndexDocument 3501-3504). Written by dbo.SP_Ass_SaveAcquisition, dbo.SP_Ass_DeleteAcquisitionAsset and dbo.SP_Ass_SaveAccount under the kind''s rights.';
COMMENT ON TABLE Tbl_Ass_PlaqueClaim IS
    'Which asset holds each plaque (Kind 1) and secondary plaque (Kind 2); kept by dbo.Trg_Ass_PlaqueClaim.';
COMMENT ON TABLE Tbl_Ass_CalcThread IS
    'Depreciation threads of the assets; the first (Ranking 1) is written by the acquisition and its account save.';
