-- The resources (sources of funds), uses and shares the budget's forecasts name: codes of at most four
-- digits unique in the company, titles given; a share's count and nominal price never negative and its
-- account a budget Moein of the company. Users' roles write them under their own rights.
SELECT Main.SP_AddRights('[[7161, 7126, "ايجاد", 5], [7162, 7126, "ويرايش", 4], [7163, 7126, "حذف", 4],
    [7164, 7127, "ايجاد", 5], [7165, 7127, "ويرايش", 4], [7166, 7127, "حذف", 4],
    [7167, 7130, "ايجاد", 5], [7168, 7130, "ويرايش", 4], [7169, 7130, "حذف", 4]]');

CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineResource (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    Code varchar(4) NOT NULL CHECK (Code ~ '^[0-9]{1,4}$'),
    Name varchar(500) NOT NULL CHECK (btrim(Name) <> ''),
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, Code)
);
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineCosts (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    Code varchar(4) NOT NULL CHECK (Code ~ '^[0-9]{1,4}$'),
    Name varchar(500) NOT NULL CHECK (btrim(Name) <> ''),
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, Code)
);
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineShareStock (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    StockTypeName varchar(200) NOT NULL CHECK (btrim(StockTypeName) <> ''),
    Name varchar(500) NOT NULL CHECK (btrim(Name) <> ''),
    MainValue numeric(19,4) NOT NULL CHECK (MainValue >= 0),
    Fee numeric(19,4) NOT NULL CHECK (Fee >= 0),
    RNMoein integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT tbl_bud_definesharestock_moein FOREIGN KEY (Company, RNMoein)
        REFERENCES dbo.Tbl_Bud_DefineMoein (Company, RecNo)
);
-- The Moein's use check names the shares.
INSERT INTO dbo.Tbl_Bud_AccountUses (Kind, TableName, ColumnName, TypeCoding, Caption)
VALUES (0, 'tbl_bud_definesharestock', 'rnmoein', 0, 'تعریف سهام')
ON CONFLICT DO NOTHING;

GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Bud_DefineResource, dbo.Tbl_Bud_DefineCosts,
    dbo.Tbl_Bud_DefineShareStock TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineResource', 7161, 7162, 7163, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineCosts', 7164, 7165, 7166, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineShareStock', 7167, 7168, 7169, 'Company', true);
