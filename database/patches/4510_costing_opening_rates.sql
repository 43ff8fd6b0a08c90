-- The rights of a station's product lines (new, change, delete), held by the table now that a window writes
-- it, and the opening rates of a line: the quantity and the material, wage and overhead rates it carries in
-- from before its period, at most one row per line and gone with it.
SELECT Main.SP_AddRights('[[7176, 7088, "ايجاد", 5], [7177, 7088, "ويرايش", 4], [7178, 7088, "حذف", 4]]');

GRANT INSERT, UPDATE, DELETE ON dbo.Tbl_Cos_DefineObjectStation TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Cos_DefineObjectStation', 7176, 7177, 7178, 'Company', true);

CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_RatesBeginningCourse (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    Inventory numeric(19,4) NOT NULL DEFAULT 0,
    MaterialRates numeric(19,4) NOT NULL DEFAULT 0,
    DVariableWage numeric(19,4) NOT NULL DEFAULT 0,
    DFixedWages numeric(19,4) NOT NULL DEFAULT 0,
    DVariableOverload numeric(19,4) NOT NULL DEFAULT 0,
    DFixedOverload numeric(19,4) NOT NULL DEFAULT 0,
    IFixedOverload numeric(19,4) NOT NULL DEFAULT 0,
    IVariableOverload numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RefRecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES dbo.Tbl_Cos_DefineObjectStation (Company, RecNo) ON DELETE CASCADE
);
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Cos_RatesBeginningCourse TO tarvanel_user;
-- The opening rates are part of their line: setting them is changing the line.
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Cos_RatesBeginningCourse', 7177, 7177, 7178, 'Company', true);
