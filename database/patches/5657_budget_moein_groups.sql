-- The tree of budget Moein groups a Moein is filed under (Tbl_Bud_DefineMoein.RNGroupMoein, 0 for none):
-- a node's parent (0 at the top), the code of the parent's path and the node's own code part, which
-- together begin the codes of its Moeins.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineGroupMoein (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    Name varchar(100) NOT NULL CHECK (btrim(Name) <> ''),
    Parent integer NOT NULL DEFAULT 0,
    CodeParent varchar(30) NOT NULL DEFAULT '' CHECK (CodeParent ~ '^[0-9]*$'),
    CodeGroup varchar(30) NOT NULL DEFAULT '' CHECK (CodeGroup ~ '^[0-9]*$'),
    PRIMARY KEY (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Bud_DefineGroupMoein_Parent ON dbo.Tbl_Bud_DefineGroupMoein (Company, Parent);
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Bud_DefineGroupMoein TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineGroupMoein', 411, 412, 413, 'Company', true);
