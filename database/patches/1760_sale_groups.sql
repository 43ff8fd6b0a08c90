-- The group trees of sales: sale goods groups and the two customer groupings (IndexKind 1 main, 2 sub), each
-- a tree of groups (parent RNChild, 0 for the root; GroupCode the parent's code and a segment; Router the
-- keys from the root in braces) with a membership table. A group holds either sub-groups or members, never
-- both, and a group or member used on an issued invoice stays as it is: the rules triggers
-- (database/objects/sales/Sal.Trg_GroupTree_Rules.sql, Sal.Trg_GroupTreeMember_Rules.sql) hold that for
-- every writer. Codes are proposed by Sal.Fun_NextGroupCode under a lock and kept unique by the indexes.

-- The chart's patch made both group tables with the columns its list of detail accounts reads.
ALTER TABLE Sal.Tbl_GroupObject
    ADD COLUMN IF NOT EXISTS RNChild integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS GroupCode varchar(40) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS Router varchar(4000) NOT NULL DEFAULT '';
ALTER TABLE Sal.Tbl_GroupObject ALTER COLUMN GroupName SET NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupObject_Code ON Sal.Tbl_GroupObject (Company, GroupCode);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupObject_Root ON Sal.Tbl_GroupObject (Company) WHERE RNChild = 0;
CREATE INDEX IF NOT EXISTS Tbl_GroupObject_Parent ON Sal.Tbl_GroupObject (Company, RNChild);
CREATE INDEX IF NOT EXISTS Tbl_GroupObject_Router ON Sal.Tbl_GroupObject (Company, Router varchar_pattern_ops);

-- An item sits in one sale goods group of its company at most.
CREATE TABLE IF NOT EXISTS Sal.Tbl_GroupObjectDetail (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefObject integer NOT NULL,
    RefGroup integer NOT NULL,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_GroupObjectDetail_Tbl_GroupObject FOREIGN KEY (Company, RefGroup) REFERENCES Sal.Tbl_GroupObject (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupObjectDetail_Object ON Sal.Tbl_GroupObjectDetail (Company, RefObject);
CREATE INDEX IF NOT EXISTS Tbl_GroupObjectDetail_Group ON Sal.Tbl_GroupObjectDetail (Company, RefGroup);
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_constraint WHERE conrelid = 'dbo.tbl_clr_defineobject'::regclass AND contype = 'p') THEN
        ALTER TABLE Sal.Tbl_GroupObjectDetail ADD CONSTRAINT FK_Tbl_GroupObjectDetail_Tbl_Clr_DefineObject
            FOREIGN KEY (Company, RefObject) REFERENCES dbo.Tbl_Clr_DefineObject (Company, RecNo);
    END IF;
END $$;

ALTER TABLE Sal.Tbl_GroupCustomer
    ADD COLUMN IF NOT EXISTS IndexKind smallint NOT NULL DEFAULT 1 CHECK (IndexKind IN (1, 2)),
    ADD COLUMN IF NOT EXISTS RNChild integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS GroupCode varchar(40) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS GroupNameEN varchar(100),
    ADD COLUMN IF NOT EXISTS Router varchar(4000) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS RefMoein1 integer,
    ADD COLUMN IF NOT EXISTS RefMoein2 integer,
    ADD COLUMN IF NOT EXISTS RefMoein3 integer,
    ADD COLUMN IF NOT EXISTS RefMoein4 integer,
    ADD COLUMN IF NOT EXISTS RefMoein5 integer;
ALTER TABLE Sal.Tbl_GroupCustomer ALTER COLUMN GroupName SET NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupCustomer_Code ON Sal.Tbl_GroupCustomer (Company, IndexKind, GroupCode);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupCustomer_Root ON Sal.Tbl_GroupCustomer (Company, IndexKind)
    WHERE RNChild = 0;
CREATE INDEX IF NOT EXISTS Tbl_GroupCustomer_Parent ON Sal.Tbl_GroupCustomer (Company, RNChild);
CREATE INDEX IF NOT EXISTS Tbl_GroupCustomer_Router ON Sal.Tbl_GroupCustomer (Company, Router varchar_pattern_ops);

-- A customer is a member of a group once; it may sit in several groups of a tree. The customers' in-use
-- check (Sal.Tbl_CustomerUse) names this table, so a customer with a membership stays. A group goes with its
-- memberships only as far as the rules let it (none while it has members).
CREATE TABLE IF NOT EXISTS Sal.Tbl_GroupCustomerDetail (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefGroup integer NOT NULL,
    RefCustomer integer NOT NULL,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_GroupCustomerDetail_Tbl_GroupCustomer FOREIGN KEY (Company, RefGroup)
        REFERENCES Sal.Tbl_GroupCustomer (Company, RecNo) ON DELETE CASCADE
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupCustomerDetail_Member
    ON Sal.Tbl_GroupCustomerDetail (Company, RefGroup, RefCustomer);
CREATE INDEX IF NOT EXISTS Tbl_GroupCustomerDetail_Customer ON Sal.Tbl_GroupCustomerDetail (Company, RefCustomer);

-- Sale documents are found by their customer group.
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_GroupCustomer ON Sal.Tbl_HeadDocument (Company, RefGroupCustomer);
CREATE INDEX IF NOT EXISTS Tbl_DetailDocument_Object ON Sal.Tbl_DetailDocument (Company, RNObject);

-- Rights of the three windows: goods groups under 3141, the main customer grouping under 3018, the sub
-- grouping under its own entry, the accounts of the main grouping under 3131.
SELECT Main.SP_AddRights('[[3142, 3141, "ايجاد", 5], [3143, 3141, "ويرايش", 4], [3144, 3141, "حذف", 4],
                          [3145, 3141, "افزودن کالا به گروه", 5], [3146, 3141, "حذف کالا از گروه", 4],
                          [3019, 3018, "ايجاد", 5], [3020, 3018, "ويرايش", 4], [3021, 3018, "حذف", 4],
                          [3022, 3018, "اضافه کردن مشتري", 5], [3023, 3018, "حذف مشتري", 4],
                          [3024, 3009, "گروه بندي فرعي مشتريان", null],
                          [3025, 3024, "ايجاد", 5], [3026, 3024, "ويرايش", 4], [3027, 3024, "حذف", 4],
                          [3028, 3024, "اضافه کردن مشتري", 5], [3029, 3024, "حذف مشتري", 4],
                          [3132, 3131, "ويرايش", 4]]');

-- Users write the trees under these rights, each company its own rows, for reads too. The customer trees'
-- rights depend on the grouping a row is in, so their rules trigger asks them (Sal.SP_RequireGroupRight).
GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_GroupObject, Sal.Tbl_GroupObjectDetail, Sal.Tbl_GroupCustomer,
    Sal.Tbl_GroupCustomerDetail TO tarvanel_user;
REVOKE TRUNCATE ON Sal.Tbl_GroupObject, Sal.Tbl_GroupObjectDetail, Sal.Tbl_GroupCustomer,
    Sal.Tbl_GroupCustomerDetail FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_GroupObject', 3142, 3143, 3144, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_GroupObjectDetail', 3145, 3145, 3146, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_GroupCustomer', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_GroupCustomerDetail', NULL, NULL, NULL, 'Company', true);

COMMENT ON TABLE Sal.Tbl_GroupObject IS
    'Sale goods groups: a tree per company. Written by the goods groups window under rights 3142-3144.';
COMMENT ON TABLE Sal.Tbl_GroupObjectDetail IS
    'Items of the sale goods groups, one group an item. Written by the goods groups window under rights 3145-3146.';
COMMENT ON TABLE Sal.Tbl_GroupCustomer IS
    'Customer groups: the main (IndexKind 1) and the sub grouping (2), with the main grouping''s accounts. Written by the customer groups window under the rights of Sal.Fun_GroupRight.';
COMMENT ON TABLE Sal.Tbl_GroupCustomerDetail IS
    'Customers of the customer groups. Written by the customer groups window under the rights of Sal.Fun_GroupRight.';
