-- Banks and their branches, per company; the rest of the currency columns; the neighbours' columns that
-- name a currency (sale price lists by key, treasury rows by detail code) and the tax authority's base codes
-- the currency window offers; the rights of the bank, branch and currency windows.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineBank (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Tbl_Acc_DefineBank
    ADD COLUMN IF NOT EXISTS NameBank varchar(50),
    ADD COLUMN IF NOT EXISTS NameLatinBank varchar(50),
    ADD COLUMN IF NOT EXISTS RefFormal integer;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_DefineBank_Name ON Tbl_Acc_DefineBank (Company, NameBank);

-- A bank with branches is not deleted: the server holds that too.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineArm (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefBank integer NOT NULL,
    PRIMARY KEY (Company, RecNo),
    FOREIGN KEY (Company, RefBank) REFERENCES Tbl_Acc_DefineBank (Company, RecNo)
);
ALTER TABLE Tbl_Acc_DefineArm
    ADD COLUMN IF NOT EXISTS CodeArm varchar(20),
    ADD COLUMN IF NOT EXISTS NameArm varchar(50),
    ADD COLUMN IF NOT EXISTS NameLatinArm varchar(50),
    ADD COLUMN IF NOT EXISTS TelArm varchar(20),
    ADD COLUMN IF NOT EXISTS AddressArm varchar(300);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_DefineArm_Code ON Tbl_Acc_DefineArm (Company, CodeArm);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineArm_Bank ON Tbl_Acc_DefineArm (Company, RefBank);

ALTER TABLE Tbl_Acc_DefineValuta
    ADD COLUMN IF NOT EXISTS NameLatin varchar(50),
    ADD COLUMN IF NOT EXISTS Country varchar(50),
    ADD COLUMN IF NOT EXISTS Alpha varchar(50),
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS DefaultValue smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS TTMS_Value text;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_DefineValuta_Code ON Tbl_Acc_DefineValuta (Company, CodeFormal);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_DefineValuta_Number ON Tbl_Acc_DefineValuta (Company, CodeValuta);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_DefineValuta_Default ON Tbl_Acc_DefineValuta (Company)
    WHERE DefaultValue = 1;

ALTER TABLE Sal.Tbl_HeadSalePrice ADD COLUMN IF NOT EXISTS RNValuta integer;
CREATE INDEX IF NOT EXISTS Tbl_HeadSalePrice_Valuta ON Sal.Tbl_HeadSalePrice (Company, RNValuta);
CREATE TABLE IF NOT EXISTS Tbl_Exr_DetailDocument (Company integer NOT NULL);
ALTER TABLE Tbl_Exr_DetailDocument ADD COLUMN IF NOT EXISTS CodeFormal varchar(15);
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailDocument_Formal ON Tbl_Exr_DetailDocument (Company, CodeFormal);
CREATE TABLE IF NOT EXISTS Tbl_TTMS_Base (F1 text, F2 text, F3 text);

SELECT Main.SP_AddRights('[[416, 444, "اضافه", 5], [417, 444, "ويرايش", 4], [418, 444, "حذف", 4],
                           [419, 444, "فعال و پيش فرض", null], [432, 431, "اضافه", 5],
                           [433, 431, "ويرايش", 4], [434, 431, "حذف", 4], [435, 431, "شعبه بانک", null],
                           [436, 435, "اضافه", 5], [437, 435, "ويرايش", 4], [438, 435, "حذف", 4]]');

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Acc_DefineBank, Tbl_Acc_DefineArm, Tbl_Acc_DefineValuta
    TO tarvanel_user;
GRANT SELECT ON Tbl_Exr_DetailDocument, Tbl_TTMS_Base TO tarvanel_user;
-- Saving a currency as default clears the flag of the others: an update under the edit right.
SELECT Main.SP_ProtectTable('dbo', t, i, u, d)
  FROM (VALUES ('Tbl_Acc_DefineBank', 432, 433, 434),
               ('Tbl_Acc_DefineArm', 436, 437, 438),
               ('Tbl_Acc_DefineValuta', 416, 417, 418)) AS v(t, i, u, d);
