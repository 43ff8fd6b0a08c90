-- The three coded levels of the chart of accounts: groups, general accounts (Kol) and subsidiary accounts
-- (Moein). Earlier patches made the tables with the few columns the administration windows read; the
-- accounting module fills in the rest. Code rules, uniqueness and rights come with the windows' patches.
ALTER TABLE Tbl_Acc_DefineGroup
    ADD COLUMN IF NOT EXISTS RecNo integer NOT NULL,
    ADD COLUMN IF NOT EXISTS CodeGroup varchar(30),
    ADD COLUMN IF NOT EXISTS NameGroup varchar(50),
    ADD COLUMN IF NOT EXISTS NameGroupEN varchar(50),
    ADD COLUMN IF NOT EXISTS TypeAccount smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RefMaster integer,
    ADD COLUMN IF NOT EXISTS RegistryKey varchar(100),
    ADD PRIMARY KEY (Company, RecNo);

ALTER TABLE Tbl_Acc_DefineTotal
    ADD COLUMN IF NOT EXISTS RecNo integer NOT NULL,
    ADD COLUMN IF NOT EXISTS RefGroup integer,
    ADD COLUMN IF NOT EXISTS CodeTotal varchar(30),
    ADD COLUMN IF NOT EXISTS NameTotal varchar(50),
    ADD COLUMN IF NOT EXISTS NameTotalEN varchar(50),
    ADD COLUMN IF NOT EXISTS EssenceAccount smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS IsCash smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RefMaster integer,
    ADD PRIMARY KEY (Company, RecNo);

ALTER TABLE Tbl_Acc_DefineMoein
    ADD COLUMN IF NOT EXISTS RefTotal integer,
    ADD COLUMN IF NOT EXISTS NameMoeinEN varchar(100),
    ADD COLUMN IF NOT EXISTS EssenceAccount smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Formal varchar(100) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS IsDetection smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS BudgetReporting smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS COG smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IndexCash smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS MoeinType smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RNGroupMoein integer,
    ADD COLUMN IF NOT EXISTS RNMoeinType integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer,
    ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineTotal_Group ON Tbl_Acc_DefineTotal (Company, RefGroup);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineMoein_Total ON Tbl_Acc_DefineMoein (Company, RefTotal);

GRANT SELECT ON Tbl_Acc_DefineGroup, Tbl_Acc_DefineTotal, Tbl_Acc_DefineMoein TO tarvanel_user;
