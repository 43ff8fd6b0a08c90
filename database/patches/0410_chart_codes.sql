-- General (Kol) and subsidiary (Moein) accounts: unique codes per company, the tables the use checks
-- probe, the rights of the two windows and the users' writes under those rights. The code rules
-- themselves live in the trigger functions under acc/.

-- Codes are digits; titles are given. A company has one cash Kol at most.
ALTER TABLE Tbl_Acc_DefineTotal
    ADD CONSTRAINT Tbl_Acc_DefineTotal_CodeDigits CHECK (CodeTotal ~ '^[0-9]+$'),
    ADD CONSTRAINT Tbl_Acc_DefineTotal_NameGiven CHECK (btrim(NameTotal) <> '');
CREATE UNIQUE INDEX Tbl_Acc_DefineTotal_Code ON Tbl_Acc_DefineTotal (Company, CodeTotal);
CREATE UNIQUE INDEX Tbl_Acc_DefineTotal_Name ON Tbl_Acc_DefineTotal (Company, NameTotal);
CREATE UNIQUE INDEX Tbl_Acc_DefineTotal_Cash ON Tbl_Acc_DefineTotal (Company) WHERE IsCash = 1;

ALTER TABLE Tbl_Acc_DefineMoein
    ADD CONSTRAINT Tbl_Acc_DefineMoein_CodeDigits CHECK (CodeMoein ~ '^[0-9]+$'),
    ADD CONSTRAINT Tbl_Acc_DefineMoein_NameGiven CHECK (btrim(NameMoein) <> ''),
    ADD CONSTRAINT Tbl_Acc_DefineMoein_Formal CHECK (Formal ~ '^(\{([1-9]|1[0-3])\})*$'),
    ADD CONSTRAINT Tbl_Acc_DefineMoein_Total FOREIGN KEY (Company, RefTotal)
        REFERENCES Tbl_Acc_DefineTotal (Company, RecNo);
CREATE UNIQUE INDEX Tbl_Acc_DefineMoein_Code ON Tbl_Acc_DefineMoein (Company, CodeMoein);

-- Where a Moein may be used: a column of a table naming the Moein's RecNo, and the system that owns it.
-- Only the tables that exist are searched, so each module adds its rows when it creates its tables.
-- OperationCode marks the treasury's operation codes, which also freeze the Moein's detail kinds.
CREATE TABLE Acc.Tbl_MoeinUses (
    SchemaName varchar(128) NOT NULL,
    TableName varchar(128) NOT NULL,
    ColumnName varchar(128) NOT NULL,
    SystemNo integer NOT NULL,
    OperationCode boolean NOT NULL DEFAULT false,
    PRIMARY KEY (SchemaName, TableName, ColumnName)
);
INSERT INTO Acc.Tbl_MoeinUses VALUES
    ('dbo', 'tbl_acc_detaildocumentaccounting', 'rnmoein', 2, false),
    ('dbo', 'tbl_exr_detailaccounting', 'rnmoein', 1, false),
    ('dbo', 'tbl_exr_defineoperation', 'rnmoein', 1, true),
    ('dbo', 'tbl_exr_operationmoein', 'rnmoein', 1, true);
GRANT SELECT ON Acc.Tbl_MoeinUses TO tarvanel_user;

-- Rights of the two windows.
SELECT Main.SP_AddRights('[[31, 29, "خروجی پرینت", 4], [36, 29, "ویرایش عنوان", 4], [406, 405, "اضافه", 5],
                           [407, 405, "ويرايش", 4], [408, 405, "حذف", 4], [409, 405, "فعال", 4],
                           [411, 410, "اضافه", 5], [412, 410, "ويرايش", 4], [413, 410, "حذف", 4],
                           [414, 410, "فعال", 4]]');

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Acc_DefineTotal, Tbl_Acc_DefineMoein TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Acc_DefineTotal', 406, 407, 408, 'Company');
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Acc_DefineMoein', 411, 412, 413, 'Company');
