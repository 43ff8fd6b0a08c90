-- Warehouse posting: the account maps (accounts by inventory kind and item group, fixed accounts,
-- consumption rules), the staging of a posting run (raw lines, grouped lines, the documents and stock-card
-- rows a run posts, the posting lock), the voucher reference of document rows, the warehouse's posting code
-- and the rights of the posting windows. Users' roles read the maps and write them under their rights; the
-- staging tables are written only by the posting functions, as owner.

-- Accounts by inventory kind and item group: fourteen role accounts per group (and cost-centre type), one
-- account per cost centre or project of a group.
CREATE TABLE IF NOT EXISTS Tbl_Clr_CellarKindMoein (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    KindOfService integer NOT NULL DEFAULT 1 CHECK (KindOfService IN (1, 2)),
    RNGroup integer,
    RNGroupService integer,
    RNService integer,
    RNMoein1 integer, RNMoein2 integer, RNMoein3 integer, RNMoein4 integer, RNMoein5 integer,
    RNMoein6 integer, RNMoein7 integer, RNMoein8 integer, RNMoein9 integer, RNMoein10 integer,
    RNMoein11 integer, RNMoein12 integer, RNMoein13 integer, RNMoein14 integer,
    RNCostCenter integer,
    RNProject integer,
    IndexTypeCostCenter integer CHECK (IndexTypeCostCenter BETWEEN 0 AND 3),
    IsCostAss smallint NOT NULL DEFAULT 0 CHECK (IsCostAss IN (0, 1)),
    RefMaster integer,
    RegistryKey integer,
    PRIMARY KEY (Company, RecNo)
);
DO $$
BEGIN
    FOR i IN 1..14 LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_constraint
                        WHERE conname = lower('FK_Tbl_Clr_CellarKindMoein_Tbl_Acc_DefineMoein' || i)) THEN
            EXECUTE format('ALTER TABLE Tbl_Clr_CellarKindMoein ADD CONSTRAINT %I FOREIGN KEY (Company, %I) '
                           'REFERENCES Tbl_Acc_DefineMoein (Company, RecNo)',
                           'FK_Tbl_Clr_CellarKindMoein_Tbl_Acc_DefineMoein' || i, 'rnmoein' || i);
        END IF;
    END LOOP;
END $$;
-- One group row per company, group and type (no type and type 3 are one), one row per cost centre or
-- project of a group and type, so that a lookup never has two rows to choose from.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_CellarKindMoein_Group ON Tbl_Clr_CellarKindMoein
    (Company, KindOfService, coalesce(RNGroup, 0), coalesce(RNGroupService, 0), coalesce(RNService, 0),
     coalesce(IndexTypeCostCenter, 3), coalesce(RNCostCenter, 0), coalesce(RNProject, 0));
CREATE INDEX IF NOT EXISTS Tbl_Clr_CellarKindMoein_ByGroup ON Tbl_Clr_CellarKindMoein (Company, RNGroup);

-- Fixed warehouse accounts, one row per role number.
CREATE TABLE IF NOT EXISTS Tbl_Clr_DefineFixMoein (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    NameFix varchar(150) NOT NULL,
    RNMoein integer,
    RefMaster integer,
    RegistryKey integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Clr_DefineFixMoein_Tbl_Acc_DefineMoein FOREIGN KEY (Company, RNMoein)
        REFERENCES Tbl_Acc_DefineMoein (Company, RecNo)
);

-- Consumption rules: the counter account of consumption documents' rows by inventory kind, narrowed to a
-- cost centre, an activity, an item group or an item, per consumption type.
CREATE TABLE IF NOT EXISTS Tbl_Clr_WasterMoein (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNKind integer NOT NULL,
    RNCostCenter integer,
    RNProject integer,
    RNGroup integer,
    RNObject integer,
    RNMoein integer,
    IndexLevel integer NOT NULL CHECK (IndexLevel BETWEEN 1 AND 5),
    TypeWaster integer NOT NULL DEFAULT 0 CHECK (TypeWaster BETWEEN 0 AND 4),
    RefMaster integer,
    RegistryKey integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Clr_WasterMoein_Tbl_Acc_DefineMoein FOREIGN KEY (Company, RNMoein)
        REFERENCES Tbl_Acc_DefineMoein (Company, RecNo)
);
-- One rule per kind, element and type: two users adding the same rule make one.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_WasterMoein_Rule ON Tbl_Clr_WasterMoein
    (Company, TypeWaster, IndexLevel, RNKind, coalesce(RNCostCenter, 0), coalesce(RNProject, 0),
     coalesce(RNGroup, 0), coalesce(RNObject, 0));

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Clr_CellarKindMoein, Tbl_Clr_DefineFixMoein, Tbl_Clr_WasterMoein
    TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_CellarKindMoein', 1279, 1279, 1279);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_DefineFixMoein', 1277, 1277, 1277);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_WasterMoein', 1285, 1285, 1285);

-- The voucher reference of a document row.
ALTER TABLE Tbl_Clr_DetailDocument ADD COLUMN IF NOT EXISTS RNAccounting integer;

-- What the line builder reads of a price row (the pricing form fills them).
ALTER TABLE Tbl_Clr_DetailPrice
    ADD COLUMN IF NOT EXISTS Prepayment numeric(19,4),
    ADD COLUMN IF NOT EXISTS CostCarry numeric(19,4),
    ADD COLUMN IF NOT EXISTS CostCarryGeneric numeric(19,4),
    ADD COLUMN IF NOT EXISTS Other numeric(19,4),
    ADD COLUMN IF NOT EXISTS RialTax numeric(19,4),
    ADD COLUMN IF NOT EXISTS RialToll numeric(19,4),
    ADD COLUMN IF NOT EXISTS StatutoryDeductions numeric(19,4),
    ADD COLUMN IF NOT EXISTS Valuta_Rate numeric(19,8),
    ADD COLUMN IF NOT EXISTS RNConsignor integer;

-- The templates of tax and toll lines beside those of debit and credit lines.
ALTER TABLE Tbl_Main_DesAccounting
    ADD COLUMN IF NOT EXISTS FABelong text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS ENBelong jsonb NOT NULL DEFAULT '[]' CHECK (Main.Fun_DesTemplateValid(ENBelong));

-- The raw voucher lines of a user's run, one per line the builder writes.
CREATE UNLOGGED TABLE IF NOT EXISTS Clr.Tbl_TempAccountingRaw (
    AutoNumber bigint GENERATED ALWAYS AS IDENTITY,
    Company integer NOT NULL,
    UserID integer NOT NULL,
    RNDocument integer, IndexPrice integer, DateDetection varchar(20), NoDetection varchar(50),
    IndexKind integer, RNCellar integer, RNObject integer, RNFormal integer, StateFormal integer,
    RNCostCenter integer, RNProject integer, RefRecNo integer, DRecNo integer, RNMoein integer,
    Debtor numeric(19,4) NOT NULL DEFAULT 0, Creditor numeric(19,4) NOT NULL DEFAULT 0,
    VDebtor numeric(19,4) NOT NULL DEFAULT 0, VCreditor numeric(19,4) NOT NULL DEFAULT 0,
    CurEqualRate numeric(19,8) NOT NULL DEFAULT 0, RNValuta integer,
    Des varchar(500), Error varchar(1), DesError varchar(1000),
    DRNGroupFormal integer, DRNGroupProjectFormal integer, DRNGroupCostFormal integer,
    NameState varchar(100), NameKind varchar(100), DocumentNo integer,
    PRIMARY KEY (Company, UserID, AutoNumber)
);

-- The grouped lines of a user's run: the review list and the voucher's source. Users read their own rows
-- and may change only the complementary description.
CREATE TABLE IF NOT EXISTS Tbl_Clr_TempAccounting (
    AutoNumber integer GENERATED BY DEFAULT AS IDENTITY,
    Company integer NOT NULL,
    UserID integer NOT NULL,
    CodeMoein varchar(10), CodeFormal varchar(30), CodeCostCenter varchar(30), CodeProject varchar(30),
    Des varchar(500), CompleteDes varchar(150),
    Debtor numeric(19,4), Creditor numeric(19,4),
    CodeValuta varchar(50), NameValuta varchar(50),
    VDebtor numeric(19,4), VCreditor numeric(19,4), CurEqualRate numeric(19,8), RNValuta integer,
    RNDocument integer, Error varchar(1), DesError varchar(1000),
    RNCellar integer, RNObject integer, RefRecNo integer, RNFormal integer,
    IndexPrice smallint, IndexKind smallint, DateDetection varchar(20), NoDetection varchar(50),
    RNMoein integer, RNCostCenter integer, RNProject integer,
    RNOther integer, RNPersona integer, RNCompany integer, RNCredibility integer, RNAccountBank integer,
    RNFCellar integer, RNAsset integer, RNCash integer, RNSaleGroupObject integer, RNSaleGroupCustomer integer,
    DRNGroupFormal integer, DRNGroupProjectFormal integer, DRNGroupCostFormal integer,
    PRIMARY KEY (Company, UserID, AutoNumber)
);

-- What a run posts: its documents (RecNo), and the document rows (DRecNo) and stock-card rows (RefCardex)
-- the line builder met; the write-back marks exactly these.
CREATE UNLOGGED TABLE IF NOT EXISTS Clr.Tbl_TempListRecNo (
    Company integer NOT NULL,
    UserID integer NOT NULL,
    RecNo integer,
    RefCardex integer,
    DRecNo integer,
    -- on a document's row: 1 when the run posts chosen price rows of it only
    Detail smallint NOT NULL DEFAULT 0,
    CHECK (num_nonnulls(RecNo, RefCardex, DRecNo) = 1)
);
CREATE INDEX IF NOT EXISTS Tbl_TempListRecNo_User ON Clr.Tbl_TempListRecNo (Company, UserID);

-- The posting lock: a stock-card row held by one run on the whole server, with the session holding it
-- (a row of a session that is gone holds nothing and is cleared by the next run).
CREATE TABLE IF NOT EXISTS Clr.Tbl_TempAccountingCardex (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    Tot numeric(19,4) NOT NULL,
    RefDRecNo integer NOT NULL,
    UserID integer NOT NULL,
    Pid integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_TempAccountingCardex_User ON Clr.Tbl_TempAccountingCardex (Company, UserID);

GRANT SELECT ON Tbl_Clr_TempAccounting, Clr.Tbl_TempAccountingCardex TO tarvanel_user;
GRANT UPDATE (CompleteDes) ON Tbl_Clr_TempAccounting TO tarvanel_user;
REVOKE INSERT, DELETE, TRUNCATE ON Tbl_Clr_TempAccounting FROM tarvanel_user, PUBLIC;
REVOKE ALL ON Clr.Tbl_TempAccountingRaw, Clr.Tbl_TempListRecNo FROM tarvanel_user, PUBLIC;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Clr.Tbl_TempAccountingCardex FROM tarvanel_user, PUBLIC;
-- Scratch rows: no right, each user's own (the policy below).
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_TempAccounting', NULL, NULL, NULL);
SELECT Main.SP_ProtectTable('Clr', 'Tbl_TempAccountingCardex', NULL, NULL, NULL);
DROP POLICY IF EXISTS Own_Rows ON Tbl_Clr_TempAccounting;
CREATE POLICY Own_Rows ON Tbl_Clr_TempAccounting AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Clr.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Clr.Fun_SessionUser()));
COMMENT ON TABLE Tbl_Clr_TempAccounting IS
    'Grouped voucher lines of a user''s warehouse posting run: each user''s own scratch rows, written by Clr.SP_BuildPosting; users change only CompleteDes.';
COMMENT ON TABLE Clr.Tbl_TempAccountingRaw IS
    'Raw voucher lines of a warehouse posting run, per company and user. Written only by the posting functions.';
COMMENT ON TABLE Clr.Tbl_TempListRecNo IS
    'Documents, rows and stock-card rows a warehouse posting run posts, per company and user. Written only by the posting functions.';
COMMENT ON TABLE Clr.Tbl_TempAccountingCardex IS
    'The warehouse posting lock: stock-card rows held by a run, with the session holding them. Written only by the posting functions; read by pricing.';

-- The warehouse posts under code 112 with the mark 5; the run's right is "صدور سند" of the posting window.
SELECT Acc.SP_DefinePostingModule(112, 5, 'انبار', 1282, 1280, 'صدور سند');
SELECT Main.SP_AddRights('[[1277, 1276, "ويرايش", 4], [1279, 1278, "ويرايش", 4], [1283, 1280, "حذف سند", 4],
                           [1285, 1284, "ويرايش", 4], [1314, 1313, "ويرايش", 4]]'::jsonb);
