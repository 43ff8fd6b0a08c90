-- The ledger accounts of sales, the data the sales voucher's line builder reads: sale account groups with
-- their six Moein accounts (rial and currency sales, returns, cancellation), the goods, services or fixed
-- assets each group holds (an item of a kind in one group at most), the group's accounts per sale method and
-- per sale process, the factors' accounts (columns of Sal.Tbl_DefineBelong) and the detail codes of sale
-- goods groups and customer groups (kinds 12 and 13 of the detail accounts).
--
-- Kinds of a group's items (IndexDistrictSale, KindOfService): 1 goods, 2 services, 3 fixed assets.
-- TypeIndex of a group's accounts row: 1 a sale method's, 2 a sale process's.
-- IndexFormal of a factor: the detail account its lines carry, 1 none, 2 sale goods group, 3 customer
-- group, 4 customer, 5 sales intermediary (null and 0 read as none).

CREATE TABLE IF NOT EXISTS Sal.Tbl_GroupAccount (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    GroupCode varchar(2) NOT NULL,
    GroupName varchar(50) NOT NULL,
    IndexDistrictSale integer NOT NULL DEFAULT 1,
    IsActive smallint NOT NULL DEFAULT 1,
    RefMoein1 integer,
    RefMoein2 integer,
    RefMoein3 integer,
    RefMoein4 integer,
    RefMoein5 integer,
    RefMoein6 integer,
    PRIMARY KEY (Company, RecNo),
    -- The items name their group with its kind, so the kind stays while the group holds items.
    CONSTRAINT Tbl_GroupAccount_Kind UNIQUE (Company, RecNo, IndexDistrictSale),
    CONSTRAINT Tbl_GroupAccount_Values CHECK (
        char_length(GroupCode) = 2 AND GroupCode = btrim(GroupCode) AND btrim(GroupName) <> ''
        AND IndexDistrictSale IN (1, 2, 3) AND IsActive IN (0, 1))
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupAccount_Code ON Sal.Tbl_GroupAccount (Company, lower(GroupCode));
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupAccount_Name ON Sal.Tbl_GroupAccount (Company, lower(GroupName));

-- Fixed assets are sold like goods and services; the assets module owns their tables and adds the rest.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Ass_DetailAsset (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    NameAsset varchar(100),
    PRIMARY KEY (Company, DRecNo)
);
CREATE TABLE IF NOT EXISTS dbo.Tbl_Ass_AssetModify (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Ranking integer NOT NULL DEFAULT 1,
    NoPlaque varchar(50),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Ass_AssetModify_Tbl_Ass_DetailAsset FOREIGN KEY (Company, RefRecNo)
        REFERENCES dbo.Tbl_Ass_DetailAsset (Company, DRecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Ass_AssetModify_Asset ON dbo.Tbl_Ass_AssetModify (Company, RefRecNo, Ranking);

-- The items of the groups: RefObject is the RecNo of a goods item (Tbl_Clr_DefineObject), of a service
-- (Sal.Tbl_DefineService) or the DRecNo of a fixed asset (Tbl_Ass_DetailAsset), by KindOfService, which is
-- its group's kind. An item of a kind sits in one group at most.
CREATE TABLE IF NOT EXISTS Sal.Tbl_SelectObject (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefGroup integer NOT NULL,
    RefObject integer NOT NULL,
    KindOfService integer NOT NULL,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_SelectObject_Tbl_GroupAccount FOREIGN KEY (Company, RefGroup, KindOfService)
        REFERENCES Sal.Tbl_GroupAccount (Company, RecNo, IndexDistrictSale),
    CONSTRAINT Tbl_SelectObject_Kind CHECK (KindOfService IN (1, 2, 3))
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_SelectObject_Object ON Sal.Tbl_SelectObject (Company, KindOfService, RefObject);
CREATE INDEX IF NOT EXISTS Tbl_SelectObject_Group ON Sal.Tbl_SelectObject (Company, RefGroup);

-- A group's accounts per sale method (TypeIndex 1, RefSaleMethod) and per sale process (2, RefProcess), one
-- row per group and method or process; they go with their group, method or process. Rows made before
-- groups existed name no group and mean nothing.
ALTER TABLE Sal.Tbl_SelectSaleMethod
    ADD COLUMN IF NOT EXISTS RefGroup integer,
    ADD COLUMN IF NOT EXISTS TypeIndex integer NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RefProcess integer,
    ADD COLUMN IF NOT EXISTS RefMoein1 integer,
    ADD COLUMN IF NOT EXISTS RefMoein2 integer,
    ADD COLUMN IF NOT EXISTS RefMoein3 integer,
    ADD COLUMN IF NOT EXISTS RefMoein4 integer,
    ADD COLUMN IF NOT EXISTS RefMoein5 integer,
    ADD COLUMN IF NOT EXISTS RefMoein6 integer;
DELETE FROM Sal.Tbl_SelectSaleMethod WHERE RefGroup IS NULL;
ALTER TABLE Sal.Tbl_SelectSaleMethod ALTER COLUMN RefGroup SET NOT NULL;
ALTER TABLE Sal.Tbl_SelectSaleMethod ALTER COLUMN RefSaleMethod DROP NOT NULL;
ALTER TABLE Sal.Tbl_SelectSaleMethod
    ADD CONSTRAINT FK_Tbl_SelectSaleMethod_Tbl_GroupAccount FOREIGN KEY (Company, RefGroup)
        REFERENCES Sal.Tbl_GroupAccount (Company, RecNo) ON DELETE CASCADE,
    ADD CONSTRAINT FK_Tbl_SelectSaleMethod_Tbl_DefineProcess FOREIGN KEY (Company, RefProcess)
        REFERENCES Sal.Tbl_DefineProcess (Company, RecNo) ON DELETE CASCADE,
    ADD CONSTRAINT Tbl_SelectSaleMethod_Type CHECK (
        TypeIndex = 1 AND RefSaleMethod IS NOT NULL AND RefProcess IS NULL
        OR TypeIndex = 2 AND RefProcess IS NOT NULL AND RefSaleMethod IS NULL);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_SelectSaleMethod_Row ON Sal.Tbl_SelectSaleMethod
    (Company, RefGroup, TypeIndex, (coalesce(RefSaleMethod, RefProcess)));
CREATE INDEX IF NOT EXISTS Tbl_SelectSaleMethod_Process ON Sal.Tbl_SelectSaleMethod (Company, RefProcess);

-- Every account these maps name is a Moein of the same company.
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES ('tbl_groupaccount', 'refmoein1'), ('tbl_groupaccount', 'refmoein2'),
                                   ('tbl_groupaccount', 'refmoein3'), ('tbl_groupaccount', 'refmoein4'),
                                   ('tbl_groupaccount', 'refmoein5'), ('tbl_groupaccount', 'refmoein6'),
                                   ('tbl_selectsalemethod', 'refmoein1'), ('tbl_selectsalemethod', 'refmoein2'),
                                   ('tbl_selectsalemethod', 'refmoein3'), ('tbl_selectsalemethod', 'refmoein4'),
                                   ('tbl_selectsalemethod', 'refmoein5'), ('tbl_selectsalemethod', 'refmoein6'),
                                   ('tbl_definebelong', 'refmoein'), ('tbl_definebelong', 'drefmoein')) v (tab, col)
    LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = lower('fk_' || t.tab || '_' || t.col)) THEN
            EXECUTE format('ALTER TABLE Sal.%I ADD CONSTRAINT %I FOREIGN KEY (Company, %I) '
                           'REFERENCES dbo.Tbl_Acc_DefineMoein (Company, RecNo)',
                           t.tab, lower('fk_' || t.tab || '_' || t.col), t.col);
        END IF;
    END LOOP;
END $$;
ALTER TABLE Sal.Tbl_DefineBelong
    ADD CONSTRAINT Tbl_DefineBelong_Formal CHECK (IndexFormal IS NULL OR IndexFormal BETWEEN 0 AND 5);

-- A detail code names one group of its kind; an empty code is none.
UPDATE Sal.Tbl_GroupObject SET CodeFormal = NULL WHERE btrim(CodeFormal) = '';
UPDATE Sal.Tbl_GroupCustomer SET CodeFormal = NULL WHERE btrim(CodeFormal) = '';
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupObject_CodeFormal ON Sal.Tbl_GroupObject (Company, CodeFormal)
    WHERE CodeFormal IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupCustomer_CodeFormal ON Sal.Tbl_GroupCustomer (Company, CodeFormal)
    WHERE CodeFormal IS NOT NULL;

-- Rights of the windows: groups under 3123 (new, edit, delete, items and their edit, accounts per method or
-- process and their edit), the factors' accounts under 3133.
SELECT Main.SP_AddRights('[[3124, 3123, "ايجاد", 5], [3125, 3123, "ويرايش", 4], [3126, 3123, "حذف", 4],
                          [3127, 3123, "تخصيص کالا", null], [3128, 3127, "ويرايش", 4],
                          [3129, 3123, "نحوه فروش", null], [3130, 3129, "ويرايش", 4],
                          [3134, 3133, "ويرايش", 4]]');

-- Users write the groups under their rights, each company its own rows, for reads too. The items and the
-- accounts per method and process are written only by the sales functions, which ask their rights.
GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_GroupAccount TO tarvanel_user;
REVOKE TRUNCATE ON Sal.Tbl_GroupAccount FROM tarvanel_user, PUBLIC;
GRANT SELECT ON Sal.Tbl_SelectObject, dbo.Tbl_Ass_DetailAsset, dbo.Tbl_Ass_AssetModify TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_SelectObject, dbo.Tbl_Ass_DetailAsset,
    dbo.Tbl_Ass_AssetModify FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_GroupAccount', 3124, 3125, 3126, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_SelectObject', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_DetailAsset', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_AssetModify', NULL, NULL, NULL, 'Company', true);

COMMENT ON TABLE Sal.Tbl_GroupAccount IS
    'Sale account groups with their six Moein accounts. Written by users with rights 3124-3126; a group with items keeps its code, name and kind and stays (Sal.Trg_GroupAccount_Rules).';
COMMENT ON TABLE Sal.Tbl_SelectObject IS
    'Goods, services and fixed assets of the sale account groups, an item of a kind in one group. Written by Sal.SP_SaveSelectObject under right 3128.';
COMMENT ON TABLE Sal.Tbl_SelectSaleMethod IS
    'A sale account group''s accounts per sale method (TypeIndex 1) and per sale process (2). Rows made by Sal.SP_SelectSaleMethod, accounts written by Sal.SP_SaveSelectSaleMethod under right 3130; deleted with their group, method or process.';
COMMENT ON TABLE dbo.Tbl_Ass_DetailAsset IS
    'Fixed assets, as far as sales name them; read-only to users'' roles until the assets module writes them.';
COMMENT ON TABLE dbo.Tbl_Ass_AssetModify IS
    'Changes of fixed assets (the first, Ranking 1, carries the plaque number), as far as sales read them; read-only to users'' roles.';
