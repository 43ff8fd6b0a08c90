-- The company's settings row as the system manager window edits it, and the tables of later modules whose
-- rows freeze a code length or that the window lists. Those tables get only the columns read here; their
-- owners add the rest. Each table is made with its company column, then given its columns one by one, so
-- that a table another patch made first keeps what it has.

CREATE SCHEMA IF NOT EXISTS Sal;

ALTER TABLE Main.Tbl_SystemManager
    -- Accounting: chart lengths, the 13 detail-account kinds, date basis and switches.
    ADD COLUMN IF NOT EXISTS AccLenGroup integer,
    ADD COLUMN IF NOT EXISTS AccLenTotal integer,
    ADD COLUMN IF NOT EXISTS AccLenMoein integer,
    ADD COLUMN IF NOT EXISTS AccLenOther integer,
    ADD COLUMN IF NOT EXISTS AccLenPersona integer,
    ADD COLUMN IF NOT EXISTS AccLenCompany integer,
    ADD COLUMN IF NOT EXISTS AccLenCostCenter integer,
    ADD COLUMN IF NOT EXISTS AccLenProject integer,
    ADD COLUMN IF NOT EXISTS AccLenCredibility integer,
    ADD COLUMN IF NOT EXISTS AccLenAccountBank integer,
    ADD COLUMN IF NOT EXISTS AccLenValuta integer,
    ADD COLUMN IF NOT EXISTS AccLenCellar integer,
    ADD COLUMN IF NOT EXISTS AccLenAsset integer,
    ADD COLUMN IF NOT EXISTS AccLenCash integer,
    ADD COLUMN IF NOT EXISTS AccLenSalGroupObject integer,
    ADD COLUMN IF NOT EXISTS AccLenSalGroupCustomer integer,
    ADD COLUMN IF NOT EXISTS AccLenFormal integer,
    ADD COLUMN IF NOT EXISTS Lang integer,
    ADD COLUMN IF NOT EXISTS Acc_Comon_Path varchar(500),
    ADD COLUMN IF NOT EXISTS ParticipateGroupFormalInOperations smallint,
    ADD COLUMN IF NOT EXISTS PreventDuplicateFormalCode smallint,
    ADD COLUMN IF NOT EXISTS ShowFormalCaptions smallint,
    ADD COLUMN IF NOT EXISTS AccCheckNationalCode smallint,
    -- General: the report server.
    ADD COLUMN IF NOT EXISTS MainComputerName varchar(100),
    ADD COLUMN IF NOT EXISTS MainRSName varchar(100),
    ADD COLUMN IF NOT EXISTS MainPortNumber integer,
    -- Treasury.
    ADD COLUMN IF NOT EXISTS Exr_Access smallint,
    -- Warehouse and purchasing.
    ADD COLUMN IF NOT EXISTS ClrLenKind integer,
    ADD COLUMN IF NOT EXISTS ClrLenCellar integer,
    ADD COLUMN IF NOT EXISTS ClrLenObject integer,
    ADD COLUMN IF NOT EXISTS ClrLenBarCode integer,
    ADD COLUMN IF NOT EXISTS ClrSaleCode varchar(100),
    ADD COLUMN IF NOT EXISTS ClrIsWeight smallint,
    ADD COLUMN IF NOT EXISTS ClrIndexWeight integer,
    ADD COLUMN IF NOT EXISTS ClrIndexPriceLevel integer,
    ADD COLUMN IF NOT EXISTS ClrIndexImWastage integer,
    ADD COLUMN IF NOT EXISTS DScruple integer,
    ADD COLUMN IF NOT EXISTS ProductTree integer,
    ADD COLUMN IF NOT EXISTS ClrIsMinBacklog smallint,
    ADD COLUMN IF NOT EXISTS ClrIsMaxBacklog smallint,
    ADD COLUMN IF NOT EXISTS ClrIsAceOrdered smallint,
    ADD COLUMN IF NOT EXISTS ClrIsAceNick smallint,
    ADD COLUMN IF NOT EXISTS Clr_UseTolerance smallint,
    ADD COLUMN IF NOT EXISTS ClrControlDocumentConfirmStatus smallint,
    ADD COLUMN IF NOT EXISTS UseSpecialInDocuments smallint,
    ADD COLUMN IF NOT EXISTS Clr_RelatedProject smallint,
    ADD COLUMN IF NOT EXISTS UseMethodsCodeInSearche smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Clr_AutomaticAccounting smallint,
    ADD COLUMN IF NOT EXISTS Buy_AutomaticAccounting smallint,
    ADD COLUMN IF NOT EXISTS Clr_AutomaticShfCellar smallint,
    ADD COLUMN IF NOT EXISTS ClrObjectSpecial smallint,
    -- Sales.
    ADD COLUMN IF NOT EXISTS SalTitleSeller varchar(30),
    ADD COLUMN IF NOT EXISTS SalLenSeller integer,
    ADD COLUMN IF NOT EXISTS SalLenCustomer integer,
    ADD COLUMN IF NOT EXISTS SalLenCustomerCompany integer,
    ADD COLUMN IF NOT EXISTS SalLenSite integer,
    ADD COLUMN IF NOT EXISTS SalLenCenter integer,
    ADD COLUMN IF NOT EXISTS SalLenMethod integer,
    ADD COLUMN IF NOT EXISTS SalLenService integer,
    ADD COLUMN IF NOT EXISTS SalLenGBelong integer,
    ADD COLUMN IF NOT EXISTS SalLenBelong integer,
    ADD COLUMN IF NOT EXISTS SalLenForm integer,
    ADD COLUMN IF NOT EXISTS SalLenProcess integer,
    ADD COLUMN IF NOT EXISTS SalDelivery integer,
    ADD COLUMN IF NOT EXISTS SalIndexFormal integer,
    ADD COLUMN IF NOT EXISTS SalDepreciate smallint,
    ADD COLUMN IF NOT EXISTS UseMasterObject smallint,
    ADD COLUMN IF NOT EXISTS Sal_RelatedProject smallint,
    ADD COLUMN IF NOT EXISTS UseInstantSettlement smallint DEFAULT 0,
    -- Payroll: coding tables and personnel forms are Main.Tbl_CodingTypes IDs, items BehoofCodes.
    ADD COLUMN IF NOT EXISTS FeeLenPersonel integer,
    ADD COLUMN IF NOT EXISTS FeePost integer,
    ADD COLUMN IF NOT EXISTS FeeInsuranceCode integer,
    ADD COLUMN IF NOT EXISTS FeeTaxCode integer,
    ADD COLUMN IF NOT EXISTS FeeInsuranceTypes integer,
    ADD COLUMN IF NOT EXISTS FeeTaxForm integer,
    ADD COLUMN IF NOT EXISTS FeeFamilyForm integer,
    ADD COLUMN IF NOT EXISTS FeeInsuranceForm integer,
    ADD COLUMN IF NOT EXISTS FeeEmployeeForm integer,
    ADD COLUMN IF NOT EXISTS FeeBaseDate integer,
    ADD COLUMN IF NOT EXISTS FeeCostCenter integer,
    ADD COLUMN IF NOT EXISTS FeePromise integer,
    ADD COLUMN IF NOT EXISTS FeeTaxCategory integer,
    ADD COLUMN IF NOT EXISTS FeeInsuranceJob integer,
    ADD COLUMN IF NOT EXISTS FeeMember integer,
    ADD COLUMN IF NOT EXISTS FeeDocShowType integer,
    ADD COLUMN IF NOT EXISTS Fee_Acc_Insurance smallint,
    ADD COLUMN IF NOT EXISTS Fee_Acc_Tax smallint,
    ADD COLUMN IF NOT EXISTS Fee_PayExitMonthMoein smallint,
    ADD COLUMN IF NOT EXISTS FishNegativebalanceClearing smallint,
    ADD COLUMN IF NOT EXISTS FishNegativebalanceClearingBehoofCode integer,
    -- Fixed assets.
    ADD COLUMN IF NOT EXISTS AssStabilizationDate varchar(10),
    ADD COLUMN IF NOT EXISTS AssLenGEdict integer,
    ADD COLUMN IF NOT EXISTS AssLenDEdict integer,
    ADD COLUMN IF NOT EXISTS AssLenSpecies integer,
    ADD COLUMN IF NOT EXISTS AssLenPlace integer,
    ADD COLUMN IF NOT EXISTS AssLenPlaque integer,
    ADD COLUMN IF NOT EXISTS AssLenSecPlaque integer,
    ADD COLUMN IF NOT EXISTS AssStylePlaque integer,
    ADD COLUMN IF NOT EXISTS AssStyleSecPlaque integer,
    ADD COLUMN IF NOT EXISTS AssCalDepImport integer,
    ADD COLUMN IF NOT EXISTS AssCalDepStab integer,
    -- Budget: its chart's lengths and basis.
    ADD COLUMN IF NOT EXISTS BudLenGroup integer,
    ADD COLUMN IF NOT EXISTS BudLenTotal integer,
    ADD COLUMN IF NOT EXISTS BudLenMoein integer,
    ADD COLUMN IF NOT EXISTS BudLenOther integer,
    ADD COLUMN IF NOT EXISTS BudLenPersona integer,
    ADD COLUMN IF NOT EXISTS BudLenCompany integer,
    ADD COLUMN IF NOT EXISTS BudLenCostCenter integer,
    ADD COLUMN IF NOT EXISTS BudLenProject integer,
    ADD COLUMN IF NOT EXISTS BudLenCredibility integer,
    ADD COLUMN IF NOT EXISTS BudLenAccountBank integer,
    ADD COLUMN IF NOT EXISTS BudLenValuta integer,
    ADD COLUMN IF NOT EXISTS BudLenCellar integer,
    ADD COLUMN IF NOT EXISTS BudLenAsset integer,
    ADD COLUMN IF NOT EXISTS BudLenCash integer,
    ADD COLUMN IF NOT EXISTS BudLenSalGroupObject integer,
    ADD COLUMN IF NOT EXISTS BudLenSalGroupCustomer integer,
    ADD COLUMN IF NOT EXISTS BudgetBase smallint,
    ADD COLUMN IF NOT EXISTS IsArmBudget smallint;

-- Rows whose existence freezes a code length.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineGroup (Company integer NOT NULL);
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineTotal (Company integer NOT NULL);
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineMoein (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    CodeMoein varchar(30),
    NameMoein varchar(100),
    PRIMARY KEY (Company, RecNo)
);
CREATE TABLE IF NOT EXISTS Tbl_Clr_DefineCellarKind (Company integer NOT NULL);
CREATE TABLE IF NOT EXISTS Tbl_Clr_DefineCellar (Company integer NOT NULL);
CREATE TABLE IF NOT EXISTS Tbl_Clr_DefineObject (Company integer NOT NULL);
CREATE TABLE IF NOT EXISTS Tbl_Clr_PBarcode (Company integer NOT NULL);
CREATE TABLE IF NOT EXISTS Tbl_Clr_CardexObject (Company integer NOT NULL);
ALTER TABLE Tbl_Clr_CardexObject
    ADD COLUMN IF NOT EXISTS IsPrice smallint,
    ADD COLUMN IF NOT EXISTS IndexDocument integer;
CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineCustomer (Company integer NOT NULL);
ALTER TABLE Sal.Tbl_DefineCustomer ADD COLUMN IF NOT EXISTS RefFormal integer;
CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineService (Company integer NOT NULL);
CREATE TABLE IF NOT EXISTS Tbl_Fee_DefinePersonel (Company integer NOT NULL);
CREATE TABLE IF NOT EXISTS Tbl_Ass_HeadAsset (Company integer NOT NULL);
ALTER TABLE Tbl_Ass_HeadAsset
    ADD COLUMN IF NOT EXISTS FiscalYear varchar(10),
    ADD COLUMN IF NOT EXISTS IndexDocument smallint;
CREATE TABLE IF NOT EXISTS Tbl_Ass_DefineEdict (Company integer NOT NULL);
CREATE TABLE IF NOT EXISTS Tbl_Ass_DefineDepreciation (Company integer NOT NULL);
CREATE TABLE IF NOT EXISTS Tbl_Ass_SpeciesAsset (Company integer NOT NULL);
CREATE TABLE IF NOT EXISTS Tbl_Ass_PlaceAsset (Company integer NOT NULL);
CREATE TABLE IF NOT EXISTS Tbl_Ass_CalcAsset (Company integer NOT NULL);
ALTER TABLE Tbl_Ass_CalcAsset ADD COLUMN IF NOT EXISTS Ranking integer;

-- Warehouse document kinds, and the sale forms, some of which stand for a warehouse kind. A form code is
-- taken under the numbering lock; the index keeps two savers from sharing one all the same.
CREATE TABLE IF NOT EXISTS Tbl_Clr_SetupDocuments (Company integer NOT NULL);
ALTER TABLE Tbl_Clr_SetupDocuments
    ADD COLUMN IF NOT EXISTS IndexKind integer,
    ADD COLUMN IF NOT EXISTS NameKind varchar(100);
CREATE INDEX IF NOT EXISTS Tbl_Clr_SetupDocuments_Kind ON Tbl_Clr_SetupDocuments (Company, IndexKind);

CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineForm (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Sal.Tbl_DefineForm
    ADD COLUMN IF NOT EXISTS IndexKind integer,
    ADD COLUMN IF NOT EXISTS FormCode varchar(20),
    ADD COLUMN IF NOT EXISTS FormName varchar(100),
    ADD COLUMN IF NOT EXISTS IsActive smallint,
    ADD COLUMN IF NOT EXISTS ExternalSale smallint,
    ADD COLUMN IF NOT EXISTS DefaultService smallint;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineForm_Code ON Sal.Tbl_DefineForm (Company, FormCode);

CREATE TABLE IF NOT EXISTS Sal.Tbl_ProcessForm (Company integer NOT NULL);
ALTER TABLE Sal.Tbl_ProcessForm
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS RefForm integer;
CREATE INDEX IF NOT EXISTS Tbl_ProcessForm_Form ON Sal.Tbl_ProcessForm (Company, RefForm);

-- The warehouse's per-user scratch rows: passing data, no journal.
CREATE UNLOGGED TABLE IF NOT EXISTS Tbl_Clr_TempExportation (Company integer NOT NULL);
ALTER TABLE Tbl_Clr_TempExportation ADD COLUMN IF NOT EXISTS UserID integer;
CREATE INDEX IF NOT EXISTS Tbl_Clr_TempExportation_User ON Tbl_Clr_TempExportation (Company, UserID);

-- User-defined coding tables (ctType 0) and processes such as the personnel forms (ctType 1); ctSystem
-- holds the company. The log-in reads the icon and the standalone flag of the processes.
CREATE TABLE IF NOT EXISTS Main.Tbl_CodingTypes (ID integer PRIMARY KEY);
ALTER TABLE Main.Tbl_CodingTypes
    ADD COLUMN IF NOT EXISTS ctTitle varchar(100),
    ADD COLUMN IF NOT EXISTS ctIcon bytea,
    ADD COLUMN IF NOT EXISTS ctSystem integer,
    ADD COLUMN IF NOT EXISTS ctType integer,
    ADD COLUMN IF NOT EXISTS ctStandalone smallint;

-- Salary items.
CREATE TABLE IF NOT EXISTS Tbl_Fee_BehoofMaster (
    Company integer NOT NULL,
    BehoofCode integer NOT NULL,
    PRIMARY KEY (Company, BehoofCode)
);
ALTER TABLE Tbl_Fee_BehoofMaster
    ADD COLUMN IF NOT EXISTS FarsiBehoof varchar(100),
    ADD COLUMN IF NOT EXISTS LatinBehoof varchar(100),
    ADD COLUMN IF NOT EXISTS BehoofTypeIndex integer,
    ADD COLUMN IF NOT EXISTS AgentTypeIndex integer,
    ADD COLUMN IF NOT EXISTS INTypeIndex integer;

-- The settings row is written by its window only; the server checks the edit right of the settings (28)
-- as the window does (Main.Tbl_TableRights).
GRANT USAGE ON SCHEMA Sal, Clr TO tarvanel_user;
GRANT INSERT, UPDATE ON Main.Tbl_SystemManager TO tarvanel_user;
GRANT SELECT ON Tbl_Acc_DefineGroup, Tbl_Acc_DefineTotal, Tbl_Acc_DefineMoein, Tbl_Clr_DefineCellarKind,
    Tbl_Clr_DefineCellar, Tbl_Clr_DefineObject, Tbl_Clr_PBarcode, Tbl_Clr_CardexObject, Sal.Tbl_DefineCustomer,
    Sal.Tbl_DefineService, Tbl_Fee_DefinePersonel, Tbl_Ass_HeadAsset, Tbl_Ass_DefineEdict,
    Tbl_Ass_DefineDepreciation, Tbl_Ass_SpeciesAsset, Tbl_Ass_PlaceAsset, Tbl_Ass_CalcAsset,
    Tbl_Clr_SetupDocuments, Sal.Tbl_ProcessForm, Main.Tbl_CodingTypes, Tbl_Fee_BehoofMaster
    TO tarvanel_user;
GRANT SELECT, INSERT, DELETE ON Sal.Tbl_DefineForm TO tarvanel_user;
GRANT SELECT, DELETE ON Tbl_Clr_TempExportation TO tarvanel_user;
