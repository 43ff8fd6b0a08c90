-- The warehouse's master data: units of measure, inventory kinds, the item-group tree, items with their
-- barcodes and pictures, warehouses with the kinds they hold, physical places and the users' rights per
-- warehouse. Keys are per company (Main.SP_GeneratePK); the default units keep the keys 99-123 in every
-- company. Every table a user's role writes is under the server's rights, reads limited to the company.

-- Units of measure. IndexMeasure: 0 length, 1 count, 2 volume, 3 weight, 4 other, 5 the "no unit" row.
CREATE TABLE IF NOT EXISTS Tbl_Clr_DefineScruple (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    NameScruple varchar(50) NOT NULL,
    LatinNameScruple varchar(50),
    IndexMeasure smallint NOT NULL DEFAULT 0 CHECK (IndexMeasure BETWEEN 0 AND 5),
    RefMaster integer,
    RegistryKey integer,
    PRIMARY KEY (Company, RecNo),
    CHECK (btrim(NameScruple) <> '')
);
-- Titles that differ only in spaces are the same title.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_DefineScruple_Name
    ON Tbl_Clr_DefineScruple (Company, (replace(NameScruple, ' ', '')));

-- Inventory kinds (created earlier with the company column only, for the settings window's checks).
ALTER TABLE Tbl_Clr_DefineCellarKind
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS CodeKind varchar(2),
    ADD COLUMN IF NOT EXISTS NameKind varchar(100),
    ADD COLUMN IF NOT EXISTS IsAsset smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsAllCellar smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsProduct smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS SarFaslType integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer,
    ADD COLUMN IF NOT EXISTS RegistryKey integer;
ALTER TABLE Tbl_Clr_DefineCellarKind ALTER COLUMN RecNo SET NOT NULL,
    ALTER COLUMN CodeKind SET NOT NULL, ALTER COLUMN NameKind SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_clr_definecellarkind_pkey') THEN
        ALTER TABLE Tbl_Clr_DefineCellarKind ADD CONSTRAINT Tbl_Clr_DefineCellarKind_pkey PRIMARY KEY (Company, RecNo);
        ALTER TABLE Tbl_Clr_DefineCellarKind ADD CONSTRAINT Tbl_Clr_DefineCellarKind_Code
            CHECK (CodeKind ~ '^[0-9]+$');
        ALTER TABLE Tbl_Clr_DefineCellarKind ADD CONSTRAINT Tbl_Clr_DefineCellarKind_Name CHECK (btrim(NameKind) <> '');
    END IF;
END $$;
-- Codes compare as numbers ("1" and "01" are one code); one fixed-asset kind per company.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_DefineCellarKind_CodeNo ON Tbl_Clr_DefineCellarKind (Company, (CodeKind::integer));
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_DefineCellarKind_NameKind ON Tbl_Clr_DefineCellarKind (Company, NameKind);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_DefineCellarKind_Asset ON Tbl_Clr_DefineCellarKind (Company) WHERE IsAsset = 1;

-- The item-group tree: one root per kind (its code and title are the kind's), children below it.
CREATE TABLE IF NOT EXISTS Tbl_Clr_DefineGroupObject (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNChild integer NOT NULL DEFAULT 0,
    CodeGroup varchar(40) NOT NULL,
    NameGroup varchar(100) NOT NULL,
    Router varchar(300),
    SpecialSingleRowMode smallint NOT NULL DEFAULT 0,
    RefMaster integer,
    RegistryKey integer,
    PRIMARY KEY (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_DefineGroupObject_Code ON Tbl_Clr_DefineGroupObject (Company, CodeGroup);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DefineGroupObject_Parent ON Tbl_Clr_DefineGroupObject (Company, RNChild);

ALTER TABLE Tbl_Clr_GroupObject
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer,
    ADD COLUMN IF NOT EXISTS RegistryKey integer;
CREATE INDEX IF NOT EXISTS Tbl_Clr_GroupObject_Group ON Tbl_Clr_GroupObject (Company, RNGroup);

-- Items.
ALTER TABLE Tbl_Clr_DefineObject
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS CodeObject varchar(40),
    ADD COLUMN IF NOT EXISTS NameObject varchar(2000),
    ADD COLUMN IF NOT EXISTS LatinNameObject varchar(100),
    ADD COLUMN IF NOT EXISTS TechnicalSpecs varchar(50),
    ADD COLUMN IF NOT EXISTS RNScruple integer,
    ADD COLUMN IF NOT EXISTS RNSecScruple integer,
    ADD COLUMN IF NOT EXISTS Each numeric(19,8) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Equal numeric(19,8) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ActiveTolerance smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Tolerance smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ToleranceOut smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS MinBacklog integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS MaxBacklog integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS AceOrdered integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS AmountOrdered integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS AceNick integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS ActivePrDate smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ActiveExDate smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Serial smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS StylePrice smallint,
    ADD COLUMN IF NOT EXISTS Standard smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DesObject varchar(2000),
    ADD COLUMN IF NOT EXISTS CodeSpecialObject varchar(200),
    ADD COLUMN IF NOT EXISTS NationalCode varchar(50),
    ADD COLUMN IF NOT EXISTS TTMS_GoodsType integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Length double precision,
    ADD COLUMN IF NOT EXISTS Width double precision,
    ADD COLUMN IF NOT EXISTS Height double precision,
    ADD COLUMN IF NOT EXISTS Scale double precision,
    ADD COLUMN IF NOT EXISTS Pic bytea,
    ADD COLUMN IF NOT EXISTS RefMaster integer,
    ADD COLUMN IF NOT EXISTS RegistryKey integer;
ALTER TABLE Tbl_Clr_DefineObject ALTER COLUMN RecNo SET NOT NULL, ALTER COLUMN CodeObject SET NOT NULL,
    ALTER COLUMN NameObject SET NOT NULL, ALTER COLUMN RNScruple SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_clr_defineobject_pkey') THEN
        ALTER TABLE Tbl_Clr_DefineObject ADD CONSTRAINT Tbl_Clr_DefineObject_pkey PRIMARY KEY (Company, RecNo);
        ALTER TABLE Tbl_Clr_DefineObject ADD CONSTRAINT Tbl_Clr_DefineObject_Unit
            FOREIGN KEY (Company, RNScruple) REFERENCES Tbl_Clr_DefineScruple (Company, RecNo);
        ALTER TABLE Tbl_Clr_DefineObject ADD CONSTRAINT Tbl_Clr_DefineObject_SecondUnit
            FOREIGN KEY (Company, RNSecScruple) REFERENCES Tbl_Clr_DefineScruple (Company, RecNo);
        -- A second unit has a ratio both ways, and is not the main unit; tolerances are percentages.
        ALTER TABLE Tbl_Clr_DefineObject ADD CONSTRAINT Tbl_Clr_DefineObject_Ratio CHECK (
            RNSecScruple IS NULL OR (RNSecScruple <> RNScruple AND Each > 0 AND Equal > 0));
        ALTER TABLE Tbl_Clr_DefineObject ADD CONSTRAINT Tbl_Clr_DefineObject_Tolerance CHECK (
            Tolerance BETWEEN 0 AND 99 AND ToleranceOut BETWEEN 0 AND 99 AND (ActiveTolerance = 1 OR Tolerance = 0));
        ALTER TABLE Tbl_Clr_DefineObject ADD CONSTRAINT Tbl_Clr_DefineObject_Name CHECK (btrim(NameObject) <> '');
    END IF;
END $$;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_DefineObject_Code ON Tbl_Clr_DefineObject (Company, CodeObject);
-- Name searches of the picker.
CREATE INDEX IF NOT EXISTS Tbl_Clr_DefineObject_Name ON Tbl_Clr_DefineObject (Company, NameObject);

-- One picture per item.
CREATE TABLE IF NOT EXISTS Tbl_Clr_PictureObject (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNObject integer NOT NULL,
    Picture bytea,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RNObject),
    FOREIGN KEY (Company, RNObject) REFERENCES Tbl_Clr_DefineObject (Company, RecNo) ON DELETE CASCADE
);

-- Barcodes: each of one item in one of its units, unique in the company; one per item, unit and priority.
CREATE TABLE IF NOT EXISTS Tbl_Clr_ObjectBarCode (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNObject integer NOT NULL,
    RNScruple integer NOT NULL,
    BarCode varchar(100) NOT NULL CHECK (btrim(BarCode) <> ''),
    Priority integer NOT NULL CHECK (Priority > 0),
    DefaultValue numeric(19,4),
    RefMaster integer,
    RegistryKey integer,
    PRIMARY KEY (Company, RecNo),
    FOREIGN KEY (Company, RNObject) REFERENCES Tbl_Clr_DefineObject (Company, RecNo),
    FOREIGN KEY (Company, RNScruple) REFERENCES Tbl_Clr_DefineScruple (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_ObjectBarCode_Code ON Tbl_Clr_ObjectBarCode (Company, BarCode);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_ObjectBarCode_Priority
    ON Tbl_Clr_ObjectBarCode (Company, RNObject, RNScruple, Priority);

-- Warehouses (created by the detail accounts with the columns of their list).
ALTER TABLE Tbl_Clr_DefineCellar
    ADD COLUMN IF NOT EXISTS LatinName varchar(100),
    ADD COLUMN IF NOT EXISTS CodeCellarage varchar(30),
    ADD COLUMN IF NOT EXISTS Tel varchar(50),
    ADD COLUMN IF NOT EXISTS Address varchar(300),
    ADD COLUMN IF NOT EXISTS Des varchar(500),
    ADD COLUMN IF NOT EXISTS IsAmani smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ServerCodeOwner smallint,
    ADD COLUMN IF NOT EXISTS RefMaster integer,
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany integer,
    ADD COLUMN IF NOT EXISTS RefMasterKey integer;
ALTER TABLE Tbl_Clr_DefineCellar ALTER COLUMN RecNo SET NOT NULL, ALTER COLUMN CodeCellar SET NOT NULL,
    ALTER COLUMN NameCellar SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_clr_definecellar_pkey') THEN
        ALTER TABLE Tbl_Clr_DefineCellar ADD CONSTRAINT Tbl_Clr_DefineCellar_pkey PRIMARY KEY (Company, RecNo);
    END IF;
END $$;
DROP INDEX IF EXISTS Tbl_Clr_DefineCellar_RecNo;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_DefineCellar_Code ON Tbl_Clr_DefineCellar (Company, CodeCellar);

-- The inventory kinds a warehouse may hold.
CREATE TABLE IF NOT EXISTS Tbl_Clr_CellarKind (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefCellar integer NOT NULL,
    RefKind integer NOT NULL,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RefCellar, RefKind),
    FOREIGN KEY (Company, RefCellar) REFERENCES Tbl_Clr_DefineCellar (Company, RecNo) ON DELETE CASCADE,
    FOREIGN KEY (Company, RefKind) REFERENCES Tbl_Clr_DefineCellarKind (Company, RecNo)
);

-- Physical places: a tree per warehouse whose root is the warehouse itself, and the items listed in places.
CREATE TABLE IF NOT EXISTS Tbl_Clr_PhysicalPlace (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNChild integer NOT NULL DEFAULT 0,
    RNCellar integer NOT NULL,
    CodePhysical varchar(40) NOT NULL,
    NamePhysical varchar(100) NOT NULL,
    Router varchar(4000),
    RefMaster integer,
    RegistryKey integer,
    PRIMARY KEY (Company, RecNo),
    FOREIGN KEY (Company, RNCellar) REFERENCES Tbl_Clr_DefineCellar (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Clr_PhysicalPlace_Parent ON Tbl_Clr_PhysicalPlace (Company, RNChild);
CREATE INDEX IF NOT EXISTS Tbl_Clr_PhysicalPlace_Code ON Tbl_Clr_PhysicalPlace (Company, CodePhysical);

CREATE TABLE IF NOT EXISTS Tbl_Clr_PhysicalPlaceObject (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNObject integer NOT NULL,
    RNPhysical integer NOT NULL,
    RefMaster integer,
    RegistryKey integer,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RNPhysical, RNObject),
    FOREIGN KEY (Company, RNObject) REFERENCES Tbl_Clr_DefineObject (Company, RecNo),
    FOREIGN KEY (Company, RNPhysical) REFERENCES Tbl_Clr_PhysicalPlace (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Clr_PhysicalPlaceObject_Object ON Tbl_Clr_PhysicalPlaceObject (Company, RNObject);

-- Users' rights per warehouse.
CREATE TABLE IF NOT EXISTS Tbl_Clr_PermissionCellar (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNCellar integer NOT NULL,
    UserID integer NOT NULL,
    ViewDocument smallint NOT NULL DEFAULT 0,
    InsertDocument smallint NOT NULL DEFAULT 0,
    ConfValue smallint NOT NULL DEFAULT 0,
    NotConfValue smallint NOT NULL DEFAULT 0,
    Pricing smallint NOT NULL DEFAULT 0,
    Del_Pricing smallint NOT NULL DEFAULT 0,
    Show_Pricing smallint NOT NULL DEFAULT 0,
    Active smallint NOT NULL DEFAULT 1,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RNCellar, UserID),
    -- A warehouse with users' rights is not deleted.
    FOREIGN KEY (Company, RNCellar) REFERENCES Tbl_Clr_DefineCellar (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Clr_PermissionCellar_User ON Tbl_Clr_PermissionCellar (Company, UserID);

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Clr_DefineScruple, Tbl_Clr_DefineCellarKind, Tbl_Clr_DefineGroupObject,
    Tbl_Clr_GroupObject, Tbl_Clr_DefineObject, Tbl_Clr_PictureObject, Tbl_Clr_ObjectBarCode, Tbl_Clr_DefineCellar,
    Tbl_Clr_CellarKind, Tbl_Clr_PhysicalPlace, Tbl_Clr_PhysicalPlaceObject, Tbl_Clr_PermissionCellar TO tarvanel_user;

-- Rights of the windows: units 1028-1030, kinds 1019-1021, warehouses 1023-1025, items 1032-1034, places
-- 1036-1038 and their items 1039-1040, groups 1042-1044 and their items 1045-1046, warehouse rights
-- 1370-1372. Barcodes and pictures are part of an item: changing them is an edit of the item (1033). The
-- kinds a warehouse holds are set with it: adding a kind is the warehouse's create right, taking one off
-- its edit right. Reads are the company's own, but for the items' group membership, which the shared
-- lookups of every module read.
SELECT Main.SP_ProtectTable('dbo', t, i, u, d, 'Company', t <> 'Tbl_Clr_GroupObject')
  FROM (VALUES ('Tbl_Clr_DefineScruple', 1028, 1029, 1030),
               ('Tbl_Clr_DefineCellarKind', 1019, 1020, 1021),
               ('Tbl_Clr_DefineGroupObject', 1042, 1043, 1044),
               ('Tbl_Clr_GroupObject', 1045, 1045, 1046),
               ('Tbl_Clr_DefineObject', 1032, 1033, 1034),
               ('Tbl_Clr_PictureObject', 1033, 1033, 1033),
               ('Tbl_Clr_ObjectBarCode', 1033, 1033, 1033),
               ('Tbl_Clr_DefineCellar', 1023, 1024, 1025),
               ('Tbl_Clr_CellarKind', 1023, 1024, 1024),
               ('Tbl_Clr_PhysicalPlace', 1036, 1037, 1038),
               ('Tbl_Clr_PhysicalPlaceObject', 1039, 1039, 1040),
               ('Tbl_Clr_PermissionCellar', 1370, 1371, 1372)) AS r(t, i, u, d);

-- The catalogue rows the windows check, granted to each company's first administrator.
SELECT Main.SP_AddRights('[[1019, 1018, "ايجاد", 5], [1020, 1018, "ويرايش", 4], [1021, 1018, "حذف", 4],
                           [1023, 1022, "ايجاد", 5], [1024, 1022, "ويرايش", 4], [1025, 1022, "حذف", 4],
                           [1028, 1027, "ايجاد", 5], [1029, 1027, "ويرايش", 4], [1030, 1027, "حذف", 4],
                           [1032, 1031, "ايجاد", 5], [1033, 1031, "ويرايش", 4], [1034, 1031, "حذف", 4],
                           [1036, 1035, "ايجاد", 5], [1037, 1035, "ويرايش", 4], [1038, 1035, "حذف", 4],
                           [1039, 1035, "افزودن کالا", 5], [1040, 1035, "حذف کالا", 4],
                           [1042, 1041, "ايجاد", 5], [1043, 1041, "ويرايش", 4], [1044, 1041, "حذف", 4],
                           [1045, 1041, "افزودن کالا به گروه", 5], [1046, 1041, "حذف کالا از گروه", 4],
                           [1355, 1022, "حقوق دسترسي", null],
                           [1370, 1355, "ايجاد", 5], [1371, 1355, "ويرايش", 4], [1372, 1355, "حذف", 4]]');

-- The default units with their fixed keys, in every company; new companies get them from their trigger.
CREATE OR REPLACE FUNCTION dbo.SP_Clr_DefaultScruples(p_company integer) RETURNS integer
LANGUAGE sql AS $$
    WITH added AS (
        INSERT INTO dbo.Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, LatinNameScruple, IndexMeasure)
        SELECT p_company, u.RecNo, u.NameScruple, u.LatinName, u.IndexMeasure
          FROM (VALUES (99, 'شاخه', NULL, 1), (100, 'کیلوگرم', NULL, 3), (101, 'عدد', NULL, 1),
                       (102, 'لیتر', NULL, 2), (103, 'دستگاه', NULL, 1), (104, 'كلاف', NULL, 1),
                       (106, 'برگ', NULL, 1), (107, 'بسته', NULL, 1), (108, 'بطري', NULL, 1),
                       (109, 'تخته', NULL, 1), (110, 'جعبه', NULL, 1), (111, 'جفت', NULL, 1),
                       (112, 'جلد', NULL, 1), (113, 'حلقه', NULL, 1), (114, 'دست', NULL, 1),
                       (115, 'رول', NULL, 1), (116, 'سانتي متر', NULL, 0), (117, 'قوطي', NULL, 1),
                       (118, 'كارتن', NULL, 1), (119, 'متر', NULL, 0), (120, 'متر مربع', NULL, 0),
                       (121, 'ميليمتر', NULL, 0), (122, 'ورق', NULL, 1),
                       (123, 'فاقد واحد', 'Don''t have unit!', 5)) AS u(RecNo, NameScruple, LatinName, IndexMeasure)
         WHERE NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DefineScruple s
                            WHERE s.Company = p_company
                              AND (s.RecNo = u.RecNo OR replace(s.NameScruple, ' ', '') = replace(u.NameScruple, ' ', '')))
        RETURNING 1)
    SELECT count(*)::integer FROM added
$$;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_DefaultScruples(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Clr_DefaultScruples IS
    'Adds the default units of measure (keys 99-123) a company lacks; returns how many. Called by the warehouse patch, the new-company trigger and the units window''s default action (under the caller''s rights).';

SELECT dbo.SP_Clr_DefaultScruples(CompanyID) FROM Tbl_Main_DefineCompany;
