-- The tree of subsidiary-account groups under each general account: the root stands for the general
-- account, every other node adds a code part to its parent's full code. Its rights come with 0420.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineGroupMoein (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    Parent integer NOT NULL DEFAULT 0,
    Name varchar(100) NOT NULL CHECK (btrim(Name) <> ''),
    CodeGroup varchar(15) NOT NULL CHECK (CodeGroup ~ '^[0-9]+$'),
    CodeParent varchar(15),
    RNTotal integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineGroupMoein_Total ON Tbl_Acc_DefineGroupMoein (Company, RNTotal);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineGroupMoein_Parent ON Tbl_Acc_DefineGroupMoein (Company, Parent);

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Acc_DefineGroupMoein TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Acc_DefineGroupMoein', 445, 446, 447);
