-- Services and their group tree. Service groups follow the sales group-tree design (parent RNChild, code,
-- path Router) with a kind (1 received, 2 provided, 0 none) that a group shares with its whole subtree below
-- the root; the shared rules triggers hold the tree for every writer (database/objects/sales/
-- Sal.Trg_GroupTree_Rules.sql and its neighbours). A service sits in one group at most; its membership goes
-- with it, and a service named by a sale row or a warehouse row stays (Sal.Trg_Sal_DefineService_Rules).

CREATE TABLE IF NOT EXISTS Sal.Tbl_GroupService (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNChild integer NOT NULL DEFAULT 0,
    GroupCode varchar(40) NOT NULL DEFAULT '',
    GroupName varchar(100) NOT NULL,
    GroupNameEN varchar(100),
    Router varchar(4000) NOT NULL DEFAULT '',
    KindService integer NOT NULL DEFAULT 0 CHECK (KindService IN (0, 1, 2)),
    Base smallint NOT NULL DEFAULT 0,
    CodeFormal varchar(30),
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Sal.Tbl_GroupService ADD COLUMN IF NOT EXISTS KindService integer NOT NULL DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupService_Code ON Sal.Tbl_GroupService (Company, GroupCode);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupService_Root ON Sal.Tbl_GroupService (Company) WHERE RNChild = 0;
CREATE INDEX IF NOT EXISTS Tbl_GroupService_Parent ON Sal.Tbl_GroupService (Company, RNChild);
CREATE INDEX IF NOT EXISTS Tbl_GroupService_Router ON Sal.Tbl_GroupService (Company, Router varchar_pattern_ops);

ALTER TABLE Sal.Tbl_DefineService
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS ServiceCode varchar(40),
    ADD COLUMN IF NOT EXISTS ServiceName varchar(150),
    ADD COLUMN IF NOT EXISTS ServiceNameEN varchar(100),
    ADD COLUMN IF NOT EXISTS RNScruple integer,
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS KindService integer NOT NULL DEFAULT 0 CHECK (KindService IN (0, 1, 2));
ALTER TABLE Sal.Tbl_DefineService ALTER COLUMN RecNo SET NOT NULL, ALTER COLUMN ServiceCode SET NOT NULL,
    ALTER COLUMN ServiceName SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conrelid = 'sal.tbl_defineservice'::regclass AND contype = 'p') THEN
        ALTER TABLE Sal.Tbl_DefineService ADD PRIMARY KEY (Company, RecNo);
    END IF;
END $$;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineService_Code ON Sal.Tbl_DefineService (Company, ServiceCode);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineService_Name
    ON Sal.Tbl_DefineService (Company, (replace(ServiceName, ' ', '')));

-- A service is a member of one group; the membership goes with the service.
CREATE TABLE IF NOT EXISTS Sal.Tbl_GroupServiceDetail (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefService integer NOT NULL,
    RefGroup integer NOT NULL,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_GroupServiceDetail_Tbl_GroupService FOREIGN KEY (Company, RefGroup)
        REFERENCES Sal.Tbl_GroupService (Company, RecNo),
    CONSTRAINT FK_Tbl_GroupServiceDetail_Tbl_DefineService FOREIGN KEY (Company, RefService)
        REFERENCES Sal.Tbl_DefineService (Company, RecNo) ON DELETE CASCADE
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupServiceDetail_Service ON Sal.Tbl_GroupServiceDetail (Company, RefService);
CREATE INDEX IF NOT EXISTS Tbl_GroupServiceDetail_Group ON Sal.Tbl_GroupServiceDetail (Company, RefGroup);

-- Rows that name a service are found by it.
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_Service ON Tbl_Clr_DetailDocument (Company, RNService);

SELECT Main.SP_AddRights('[[3053, 3052, "ايجاد", 5], [3054, 3052, "ويرايش", 4], [3055, 3052, "حذف", 4],
                          [3057, 3056, "ايجاد", 5], [3058, 3056, "ويرايش", 4], [3059, 3056, "حذف", 4],
                          [3262, 3056, "افزودن خدمت به گروه", 5], [3263, 3056, "حذف خدمت از گروه", 4]]');

GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_GroupService, Sal.Tbl_GroupServiceDetail, Sal.Tbl_DefineService
    TO tarvanel_user;
REVOKE TRUNCATE ON Sal.Tbl_GroupService, Sal.Tbl_GroupServiceDetail, Sal.Tbl_DefineService FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_GroupService', 3057, 3058, 3059, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_GroupServiceDetail', 3262, 3262, 3263, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefineService', 3053, 3054, 3055, 'Company', true);

COMMENT ON TABLE Sal.Tbl_GroupService IS
    'Service groups: a tree per company whose kind is shared by each subtree. Written by the service groups window under rights 3057-3059.';
COMMENT ON TABLE Sal.Tbl_GroupServiceDetail IS
    'Services of the service groups, one group a service. Written by the service and service groups windows under rights 3262-3263 and 3053.';
COMMENT ON TABLE Sal.Tbl_DefineService IS
    'Services of a company. Written by the services window under rights 3053-3055.';
