-- Stock-taking: counting methods and the warehouses they count, periods, count tags with their three counts
-- and serial counts. Methods and periods are written by their windows under their rights; the warehouse
-- assignment, the tags and the counts only through the stock-taking functions, which hold the rules.

CREATE TABLE IF NOT EXISTS Tbl_Clr_CellarMethod (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    Name varchar(50) NOT NULL CHECK (btrim(Name) <> ''),
    Priority integer,
    Count smallint NOT NULL DEFAULT 1 CHECK (Count BETWEEN 1 AND 3),
    MinValueChecked smallint NOT NULL DEFAULT 0 CHECK (MinValueChecked IN (0, 1)),
    MinValue numeric(19,4) NOT NULL DEFAULT 0,
    MinPriceChecked smallint NOT NULL DEFAULT 0 CHECK (MinPriceChecked IN (0, 1)),
    MinPrice numeric(19,4) NOT NULL DEFAULT 0,
    MinCircuitChecked smallint NOT NULL DEFAULT 0 CHECK (MinCircuitChecked IN (0, 1)),
    MinCircuit numeric(19,4) NOT NULL DEFAULT 0,
    ListKala_ShomareshAval_AndOr smallint NOT NULL DEFAULT 1 CHECK (ListKala_ShomareshAval_AndOr IN (1, 2)),
    TwoAllObject smallint NOT NULL DEFAULT 1 CHECK (TwoAllObject IN (0, 1)),
    TwoVarianceOne smallint NOT NULL DEFAULT 0 CHECK (TwoVarianceOne IN (0, 1)),
    ThreeVarianceOne smallint NOT NULL DEFAULT 0 CHECK (ThreeVarianceOne IN (0, 1)),
    ThreeVarianceTwo smallint NOT NULL DEFAULT 0 CHECK (ThreeVarianceTwo IN (0, 1)),
    ThreeVariance smallint NOT NULL DEFAULT 0 CHECK (ThreeVariance IN (0, 1)),
    JoinProviso smallint NOT NULL DEFAULT 1 CHECK (JoinProviso IN (0, 1)),
    TwoCent numeric(19,4) NOT NULL DEFAULT 0 CHECK (TwoCent BETWEEN 0 AND 100),
    ThreeCent numeric(19,4) NOT NULL DEFAULT 0 CHECK (ThreeCent BETWEEN 0 AND 100),
    PRIMARY KEY (Company, RecNo),
    CHECK (TwoAllObject + TwoVarianceOne <= 1)
);

CREATE TABLE IF NOT EXISTS Tbl_Clr_SelectCellar (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    RNCellar integer NOT NULL,
    PRIMARY KEY (Company, DRecNo),
    UNIQUE (Company, RefRecNo, RNCellar),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Clr_CellarMethod (Company, RecNo),
    FOREIGN KEY (Company, RNCellar) REFERENCES Tbl_Clr_DefineCellar (Company, RecNo)
);

ALTER TABLE Tbl_Clr_PeriodInventory
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS NamePeriod varchar(100),
    ADD COLUMN IF NOT EXISTS RNFormal integer,
    ADD COLUMN IF NOT EXISTS DatePeriod varchar(10),
    ADD COLUMN IF NOT EXISTS RNMethod integer;
DELETE FROM Tbl_Clr_PeriodInventory WHERE RecNo IS NULL;
ALTER TABLE Tbl_Clr_PeriodInventory ALTER COLUMN RecNo SET NOT NULL, ALTER COLUMN NamePeriod SET NOT NULL,
    ALTER COLUMN DatePeriod SET NOT NULL, ALTER COLUMN RNMethod SET NOT NULL, ALTER COLUMN FiscalYear SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_clr_periodinventory_pkey') THEN
        ALTER TABLE Tbl_Clr_PeriodInventory ADD CONSTRAINT Tbl_Clr_PeriodInventory_pkey PRIMARY KEY (Company, RecNo);
        ALTER TABLE Tbl_Clr_PeriodInventory ADD CONSTRAINT Tbl_Clr_PeriodInventory_Name CHECK (btrim(NamePeriod) <> '');
        ALTER TABLE Tbl_Clr_PeriodInventory ADD CONSTRAINT Tbl_Clr_PeriodInventory_Method
            FOREIGN KEY (Company, RNMethod) REFERENCES Tbl_Clr_CellarMethod (Company, RecNo);
    END IF;
END $$;

-- One header per period and physical place; the documents that settled it.
CREATE TABLE IF NOT EXISTS Tbl_Clr_HeadSupplyTag (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefPeriod integer NOT NULL,
    RNCellar integer NOT NULL,
    RNMethod integer NOT NULL,
    RNPhysical integer NOT NULL,
    Date varchar(10),
    Status smallint NOT NULL DEFAULT 0,
    RNExcess integer NOT NULL DEFAULT 0,
    RNLack integer NOT NULL DEFAULT 0,
    Status1 smallint NOT NULL DEFAULT 0,
    RNExcess1 integer NOT NULL DEFAULT 0,
    RNLack1 integer NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RefPeriod, RNPhysical),
    FOREIGN KEY (Company, RefPeriod) REFERENCES Tbl_Clr_PeriodInventory (Company, RecNo),
    FOREIGN KEY (Company, RNMethod) REFERENCES Tbl_Clr_CellarMethod (Company, RecNo)
);

-- The items of a tag, each with its three counts kept in their own columns.
CREATE TABLE IF NOT EXISTS Tbl_Clr_DetailSupplyTag (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    DRecNo integer NOT NULL,
    RNObject integer NOT NULL,
    Tag integer NOT NULL DEFAULT 0,
    PriValue1 numeric(19,3),
    ForValue1 numeric(19,3),
    PriValue2 numeric(19,3),
    ForValue2 numeric(19,3),
    PriValue3 numeric(19,3),
    ForValue3 numeric(19,3),
    SerialObject varchar(1000),
    PRIMARY KEY (Company, DRecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Clr_HeadSupplyTag (Company, RecNo) ON DELETE CASCADE,
    FOREIGN KEY (Company, RNObject) REFERENCES Tbl_Clr_DefineObject (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailSupplyTag_Head ON Tbl_Clr_DetailSupplyTag (Company, RefRecNo, Tag);
-- An item once per tag and attribute text.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_DetailSupplyTag_Item
    ON Tbl_Clr_DetailSupplyTag (Company, RefRecNo, RNObject, coalesce(btrim(SerialObject), ''));

CREATE TABLE IF NOT EXISTS Tbl_Clr_CountSerialObject (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    RNObject integer NOT NULL,
    CountLevel smallint NOT NULL CHECK (CountLevel BETWEEN 1 AND 3),
    SerialNumber varchar(200) NOT NULL,
    PRIMARY KEY (Company, RefRecNo, CountLevel, SerialNumber),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Clr_HeadSupplyTag (Company, RecNo) ON DELETE CASCADE
);

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Clr_CellarMethod, Tbl_Clr_PeriodInventory TO tarvanel_user;
GRANT SELECT ON Tbl_Clr_SelectCellar, Tbl_Clr_HeadSupplyTag, Tbl_Clr_DetailSupplyTag, Tbl_Clr_CountSerialObject
    TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_CellarMethod', 1290, 1291, 1292, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_PeriodInventory', 1295, 1296, 1297, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_SelectCellar', 1293, 1293, 1293, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_HeadSupplyTag', 1293, 1293, 1293, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_DetailSupplyTag', 1293, 1293, 1293, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_CountSerialObject', 1293, 1293, 1293, 'Company', true);

SELECT Main.SP_AddRights('[[1290, 1289, "جديد", 5], [1291, 1289, "ويرايش", 4], [1292, 1289, "حذف", 4],
    [1293, 1289, "انتخاب انبار", 4], [1295, 1294, "جديد", 5], [1296, 1294, "ويرايش", 4], [1297, 1294, "حذف", 4],
    [1301, 1300, "صدور سند پایان دوره", 4], [1302, 1300, "حذف سند پایان دوره", 4],
    [1304, 1303, "انتقال موجودی مقداری", 4], [1369, 1303, "حذف سند ابتدای دوره", 4]]');
