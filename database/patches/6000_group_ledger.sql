-- The group module: the company tree, the standard-coding links of members' charts and fiscal years, and the
-- group ledger's vouchers (headers, lines, the per-user lines of the voucher being entered, summary-voucher
-- periods). The ledger's rules (state steps, balance, the closing voucher, numbers, visibility) are the
-- triggers and policies of database/objects/group/; users' roles write the vouchers only through its
-- SECURITY DEFINER functions, and their own scratch lines directly.

-- The tree: a member names its parent company (0 at the top); Master marks a group's head company.
ALTER TABLE Tbl_Main_DefineCompany
    ADD COLUMN IF NOT EXISTS Parent integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Master smallint NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS Tbl_Main_DefineCompany_Parent ON Tbl_Main_DefineCompany (Parent);

-- Standard-coding links: a member's row names the head company's row it stands for. The Moein has its pair
-- already; groups and general accounts and fiscal years carry the key alone, the others both columns.
ALTER TABLE Tbl_Acc_DefineGroup ADD COLUMN IF NOT EXISTS RefMasterKey integer;
ALTER TABLE Tbl_Acc_DefineTotal ADD COLUMN IF NOT EXISTS RefMasterKey integer;
ALTER TABLE Tbl_Main_DefineFiscalYear ADD COLUMN IF NOT EXISTS RefMasterKey integer;
ALTER TABLE dbo.Tbl_Acc_DefineOther ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;
ALTER TABLE dbo.Tbl_Acc_DefinePersona ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;
ALTER TABLE dbo.Tbl_Acc_DefineCompany ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;
ALTER TABLE dbo.Tbl_Acc_DefineCostCenter ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;
ALTER TABLE dbo.Tbl_Acc_DefineProject ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;
ALTER TABLE dbo.Tbl_Acc_DefineCredibility ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;
ALTER TABLE dbo.Tbl_Acc_DefineAccountBank ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;
ALTER TABLE dbo.Tbl_Acc_DefineValuta ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;
ALTER TABLE dbo.Tbl_Clr_DefineCellar ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;
ALTER TABLE dbo.Tbl_Acc_DefineAsset ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;
ALTER TABLE dbo.Tbl_Acc_DefineCash ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;
ALTER TABLE Sal.Tbl_GroupObject ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;
ALTER TABLE Sal.Tbl_GroupCustomer ADD COLUMN IF NOT EXISTS RefMasterKey integer,
    ADD COLUMN IF NOT EXISTS RefMasterCompany smallint;

-- Voucher headers of the group ledger. Company owns the voucher; numbers run over the company's group tree
-- and fiscal year (held at commit by the rules' triggers), the per-company uniqueness backs them.
-- isbusy names the user editing the voucher, BusyPid that user's session, which holds a session advisory
-- lock while the mark stands: a mark whose session has ended holds nothing.
CREATE TABLE IF NOT EXISTS Tbl_Arm_HeadDocumentAccounting (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    FiscalYear varchar(10) NOT NULL,
    DocumentNo integer NOT NULL,
    AdvertNo integer NOT NULL,
    DaysNo integer NOT NULL DEFAULT 0,
    DocumentDate varchar(10) NOT NULL,
    CodeDocumentSpecies integer NOT NULL DEFAULT 100,
    DocumentStateNo smallint NOT NULL DEFAULT 1 CHECK (DocumentStateNo BETWEEN 1 AND 4),
    DocumentDes varchar(500),
    Attach integer NOT NULL DEFAULT 0,
    Tot numeric(19,4) NOT NULL DEFAULT 0,
    VTot numeric(19,4) NOT NULL DEFAULT 0,
    SystemDocument smallint NOT NULL DEFAULT 0,
    BuildID smallint NOT NULL DEFAULT 2,
    IssuantID integer,
    SeconderID integer,
    RNArm integer,
    isbusy integer NOT NULL DEFAULT 0,
    BusyPid integer,
    TransferRecNo integer,
    TransferCompany smallint,
    Selected smallint NOT NULL DEFAULT 1,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Arm_HeadDocumentAccounting_DocumentNo UNIQUE (Company, FiscalYear, DocumentNo)
        DEFERRABLE INITIALLY DEFERRED,
    CONSTRAINT Tbl_Arm_HeadDocumentAccounting_AdvertNo UNIQUE (Company, FiscalYear, AdvertNo)
        DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX IF NOT EXISTS Tbl_Arm_HeadDocumentAccounting_Year
    ON Tbl_Arm_HeadDocumentAccounting (FiscalYear, Company, DocumentDate);

-- Voucher lines: Company is the voucher's, and every key of the line is of that company's chart.
CREATE TABLE IF NOT EXISTS Tbl_Arm_DetailDocumentAccounting (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Row integer NOT NULL,
    RNMoein integer NOT NULL,
    RNOther integer, RNPersona integer, RNCompany integer, RNCredibility integer, RNAccountBank integer,
    RNAsset integer, RNCash integer, RNCellar integer, RNSaleGroupObject integer, RNSaleGroupCustomer integer,
    RNCostCenter integer,
    RNProject integer,
    RNValuta integer,
    CodeMoein varchar(30),
    CodeFormal varchar(30),
    CodeCostCenter varchar(30),
    CodeProject varchar(30),
    RNGroupFormal integer,
    RNGroupCostFormal integer,
    RNGroupProjectFormal integer,
    DRNArm integer,
    Des varchar(1000),
    Debtor numeric(19,4) NOT NULL DEFAULT 0 CHECK (Debtor >= 0),
    Creditor numeric(19,4) NOT NULL DEFAULT 0 CHECK (Creditor >= 0),
    CurEqualRate numeric(19,8) NOT NULL DEFAULT 0,
    VDebtor numeric(19,4) NOT NULL DEFAULT 0 CHECK (VDebtor >= 0),
    VCreditor numeric(19,4) NOT NULL DEFAULT 0 CHECK (VCreditor >= 0),
    DateDetection varchar(10),
    NoDetection varchar(30),
    PRIMARY KEY (Company, DRecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Arm_HeadDocumentAccounting (Company, RecNo),
    CHECK (NOT (Debtor > 0 AND Creditor > 0))
);
CREATE INDEX IF NOT EXISTS Tbl_Arm_DetailDocumentAccounting_Voucher
    ON Tbl_Arm_DetailDocumentAccounting (Company, RefRecNo, Row);

-- The lines of the one voucher each user is entering, per company and user. ChartCompany is the company
-- whose chart the line's keys belong to: the window's company for typed lines, the voucher's for lines read
-- from a member's voucher that have no standard link.
CREATE TABLE IF NOT EXISTS Tbl_Arm_AccountingDocumentIssueTemp (
    AutoNumber integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    Company integer NOT NULL,
    UserID integer NOT NULL,
    ChartCompany integer,
    Row integer,
    DRecNo integer NOT NULL DEFAULT 0,
    SaveRecord smallint NOT NULL DEFAULT 1,
    CodeMoein varchar(30), NameGroup varchar(100), NameTotal varchar(100), NameMoein varchar(100),
    ListFormal varchar(100), EssenceAccount smallint, IsDetection smallint,
    CodeFormal varchar(30), NameFormal varchar(200), StateFormal smallint,
    CodeCostCenter varchar(30), NameCostCenter varchar(200),
    CodeProject varchar(30), NameProject varchar(200),
    CodeValuta varchar(30), NameValuta varchar(50), RNValuta integer,
    Des varchar(1000),
    Debtor numeric(19,4), Creditor numeric(19,4), VDebtor numeric(19,4), VCreditor numeric(19,4),
    CurEqualRate numeric(19,8),
    DateDetection varchar(10), NoDetection varchar(30),
    RNGroupMoein integer, RNGroupFormal integer, RNGroupCostFormal integer, RNGroupProjectFormal integer,
    DRNArm integer, NameArm varchar(50),
    RNMoein integer, RNCostCenter integer, RNProject integer, RNOther integer, RNPersona integer,
    RNCompany integer, RNCredibility integer, RNAccountBank integer, RNCellar integer, RNAsset integer,
    RNCash integer, RNSaleGroupObject integer, RNSaleGroupCustomer integer
);
CREATE INDEX IF NOT EXISTS Tbl_Arm_AccountingDocumentIssueTemp_User
    ON Tbl_Arm_AccountingDocumentIssueTemp (Company, UserID, Row);

-- Summary vouchers: the periods and voucher-number ranges of the group ledger they cover.
CREATE TABLE IF NOT EXISTS Tbl_Arm_DocumentTotal (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    FiscalYear varchar(10) NOT NULL,
    DocumentNo integer,
    DocumentDate varchar(10),
    StartDate varchar(10),
    EndDate varchar(10),
    StartNo integer,
    EndNo integer,
    CountDocument integer,
    SystemDocument integer NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo)
);

-- Users' roles read the ledger (its policies decide what) and write their own scratch lines; everything else
-- goes through the group's functions.
GRANT SELECT ON Tbl_Arm_HeadDocumentAccounting, Tbl_Arm_DetailDocumentAccounting, Tbl_Arm_DocumentTotal
    TO tarvanel_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Arm_AccountingDocumentIssueTemp TO tarvanel_user;
GRANT USAGE ON SEQUENCE tbl_arm_accountingdocumentissuetemp_autonumber_seq TO tarvanel_user;
ALTER TABLE Tbl_Arm_HeadDocumentAccounting ENABLE ROW LEVEL SECURITY;
ALTER TABLE Tbl_Arm_DetailDocumentAccounting ENABLE ROW LEVEL SECURITY;
ALTER TABLE Tbl_Arm_DocumentTotal ENABLE ROW LEVEL SECURITY;
-- Scratch lines are every user's own: no right, the session's company and user only (the policy).
ALTER TABLE Tbl_Arm_AccountingDocumentIssueTemp ENABLE ROW LEVEL SECURITY;
COMMENT ON TABLE Tbl_Arm_AccountingDocumentIssueTemp IS
    'Scratch lines of the group voucher each user is entering; every user writes its own rows, no right needed.';

-- A new installation's company uses the group module it ships: its menu is there from the first log-in.
ALTER TABLE Main.Tbl_System ALTER COLUMN ShowArmManagement SET DEFAULT 1;
