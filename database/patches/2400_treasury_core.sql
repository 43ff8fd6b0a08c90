-- The treasury core: documents with their lines and accounting articles, the vouchers issued for them,
-- operation codes with their accounts, article description templates, the kept movements of bank accounts
-- and cash boxes, and the rights of the core windows. User roles read these tables (their company's rows
-- only) and write them through the treasury's server functions alone, which check the rights themselves.

-- Documents. Earlier patches made the table with the columns their readers needed.
ALTER TABLE Tbl_Exr_HeadDocument
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS RNFiscalYear integer,
    ADD COLUMN IF NOT EXISTS DocumentNo integer,
    ADD COLUMN IF NOT EXISTS AdvertNo integer,
    ADD COLUMN IF NOT EXISTS DayNo integer,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10),
    ADD COLUMN IF NOT EXISTS IndexState smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS IndexKind smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IndexKind1 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IndexBase smallint,
    ADD COLUMN IF NOT EXISTS IndexNow smallint,
    ADD COLUMN IF NOT EXISTS Accounting smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS Established smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS SumRial numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IssuantID integer,
    ADD COLUMN IF NOT EXISTS CodeCashier varchar(30),
    ADD COLUMN IF NOT EXISTS CodeFormal varchar(30),
    ADD COLUMN IF NOT EXISTS CodeAccountP varchar(30),
    ADD COLUMN IF NOT EXISTS RNPersona integer,
    ADD COLUMN IF NOT EXISTS RNCompany integer,
    ADD COLUMN IF NOT EXISTS RNAccountBank_Formal integer,
    ADD COLUMN IF NOT EXISTS RNCash integer,
    ADD COLUMN IF NOT EXISTS RNAccountBank integer,
    ADD COLUMN IF NOT EXISTS RNBank integer,
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS RNGroupFormal1 integer,
    ADD COLUMN IF NOT EXISTS RNValuta integer,
    ADD COLUMN IF NOT EXISTS RNProject integer,
    ADD COLUMN IF NOT EXISTS RNGroupProjectFormal integer,
    ADD COLUMN IF NOT EXISTS WarrantyKindId integer,
    ADD COLUMN IF NOT EXISTS TransferDate varchar(10),
    ADD COLUMN IF NOT EXISTS Guarantee double precision,
    ADD COLUMN IF NOT EXISTS ModifyDate timestamp(3),
    ADD COLUMN IF NOT EXISTS ModifyUser text;
ALTER TABLE Tbl_Exr_HeadDocument ALTER COLUMN CodeCash TYPE varchar(30);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_exr_headdocument_pkey') THEN
        ALTER TABLE Tbl_Exr_HeadDocument ADD CONSTRAINT Tbl_Exr_HeadDocument_pkey PRIMARY KEY (Company, RecNo);
        ALTER TABLE Tbl_Exr_HeadDocument ADD CONSTRAINT Tbl_Exr_HeadDocument_State CHECK (IndexState BETWEEN 1 AND 4);
    END IF;
END $$;
-- Numbers: DocumentNo among the documents that count for accounting or open the system, AdvertNo among all
-- of the kind, DayNo within the date over every kind.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_HeadDocument_DocumentNo
    ON Tbl_Exr_HeadDocument (Company, FiscalYear, IndexDocument, DocumentNo) WHERE Accounting = 1 OR Established = 1;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_HeadDocument_AdvertNo
    ON Tbl_Exr_HeadDocument (Company, FiscalYear, IndexDocument, AdvertNo);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_HeadDocument_DayNo ON Tbl_Exr_HeadDocument (Company, DocumentDate, DayNo);

ALTER TABLE Tbl_Exr_DetailDocument
    ADD COLUMN IF NOT EXISTS DRecNo integer,
    ADD COLUMN IF NOT EXISTS RefRecNo integer,
    ADD COLUMN IF NOT EXISTS Row integer,
    ADD COLUMN IF NOT EXISTS DIndexKind smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DIndexKind1 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Series varchar(30),
    ADD COLUMN IF NOT EXISTS Serial bigint,
    ADD COLUMN IF NOT EXISTS Date varchar(10),
    ADD COLUMN IF NOT EXISTS Num numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RateValuta numeric(19,8) NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS Rial numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS WageNum numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS PriceBlock numeric(19,4),
    ADD COLUMN IF NOT EXISTS BlockedPrecent numeric(19,8),
    ADD COLUMN IF NOT EXISTS Des varchar(1000),
    ADD COLUMN IF NOT EXISTS FullDes text,
    ADD COLUMN IF NOT EXISTS CodeCity varchar(30),
    ADD COLUMN IF NOT EXISTS CodeArm varchar(30),
    ADD COLUMN IF NOT EXISTS NameArm varchar(200),
    ADD COLUMN IF NOT EXISTS NumberAccount varchar(50),
    ADD COLUMN IF NOT EXISTS BankNumber varchar(50),
    ADD COLUMN IF NOT EXISTS Name varchar(200),
    ADD COLUMN IF NOT EXISTS Tel varchar(50),
    ADD COLUMN IF NOT EXISTS Address varchar(500),
    ADD COLUMN IF NOT EXISTS BaseInfoDate varchar(10),
    ADD COLUMN IF NOT EXISTS NationalCode varchar(20),
    ADD COLUMN IF NOT EXISTS InferiorNo varchar(50),
    ADD COLUMN IF NOT EXISTS AdvertIndex integer,
    ADD COLUMN IF NOT EXISTS AdvertRecNo integer,
    ADD COLUMN IF NOT EXISTS AdvertNo integer,
    ADD COLUMN IF NOT EXISTS RNMoein integer,
    ADD COLUMN IF NOT EXISTS Id_OperationConsts integer,
    ADD COLUMN IF NOT EXISTS DRNPersona integer,
    ADD COLUMN IF NOT EXISTS DRNCompany integer,
    ADD COLUMN IF NOT EXISTS DRNAccountBank integer,
    ADD COLUMN IF NOT EXISTS DRNBankAccount integer,
    ADD COLUMN IF NOT EXISTS DRNCash integer,
    ADD COLUMN IF NOT EXISTS DRNBank integer,
    ADD COLUMN IF NOT EXISTS DRNValuta integer,
    ADD COLUMN IF NOT EXISTS DRNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS DRNCheque integer,
    ADD COLUMN IF NOT EXISTS DRNDraft integer,
    ADD COLUMN IF NOT EXISTS Stagnant smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS AgreementDate varchar(10),
    ADD COLUMN IF NOT EXISTS ExpirationDate varchar(10),
    ADD COLUMN IF NOT EXISTS ExpirationDateReNew varchar(10),
    ADD COLUMN IF NOT EXISTS AggreementNumber varchar(50),
    ADD COLUMN IF NOT EXISTS CodeAccount varchar(30);
ALTER TABLE Tbl_Exr_DetailDocument ALTER COLUMN CodeFormal TYPE varchar(30);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_exr_detaildocument_pkey') THEN
        ALTER TABLE Tbl_Exr_DetailDocument ADD CONSTRAINT Tbl_Exr_DetailDocument_pkey PRIMARY KEY (Company, DRecNo);
        ALTER TABLE Tbl_Exr_DetailDocument ADD CONSTRAINT Tbl_Exr_DetailDocument_Head
            FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Exr_HeadDocument (Company, RecNo) ON DELETE CASCADE;
        ALTER TABLE Tbl_Exr_DetailDocument ALTER COLUMN RefRecNo SET NOT NULL;
    END IF;
END $$;
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailDocument_Ref ON Tbl_Exr_DetailDocument (Company, RefRecNo, Row);
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailDocument_Instrument ON Tbl_Exr_DetailDocument (Company, Series, Serial);

-- Accounting articles of a document: the lines it gives its voucher.
CREATE TABLE IF NOT EXISTS Tbl_Exr_DetailAccounting (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    RefDRecNo integer,
    Row integer NOT NULL,
    RNMoein integer,
    RNOther integer,
    RNPersona integer,
    RNCompany integer,
    RNCredibility integer,
    RNAccountBank integer,
    RNCash integer,
    RNCellar integer,
    RNAsset integer,
    RNSaleGroupObject integer,
    RNSaleGroupCustomer integer,
    DRNGroupFormal integer,
    RNCostcenter integer,
    DRNGroupCostFormal integer,
    RNProject integer,
    DRNGroupProjectFormal integer,
    RNValuta integer,
    Debtor numeric(19,4) NOT NULL DEFAULT 0,
    Creditor numeric(19,4) NOT NULL DEFAULT 0,
    VDebtor numeric(19,4) NOT NULL DEFAULT 0,
    VCreditor numeric(19,4) NOT NULL DEFAULT 0,
    CurEqualRate numeric(19,8) NOT NULL DEFAULT 0,
    Des varchar(1000),
    Date varchar(10),
    Serial varchar(50),
    Id_OperationConsts integer,
    RNArm integer,
    PRIMARY KEY (Company, DRecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Exr_HeadDocument (Company, RecNo) ON DELETE CASCADE,
    CHECK (Debtor >= 0 AND Creditor >= 0)
);
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailAccounting_Ref ON Tbl_Exr_DetailAccounting (Company, RefRecNo, Row);
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailAccounting_Moein ON Tbl_Exr_DetailAccounting (Company, RNMoein);

-- Vouchers issued for treasury documents and the documents in each; a document is in one voucher at most,
-- and its link goes with the voucher's row.
ALTER TABLE Tbl_Exr_HeadDocuments
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS AdvertNo integer,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10),
    ADD COLUMN IF NOT EXISTS IssuantID integer;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_exr_headdocuments_pkey') THEN
        ALTER TABLE Tbl_Exr_HeadDocuments ADD CONSTRAINT Tbl_Exr_HeadDocuments_pkey PRIMARY KEY (Company, RecNo);
    END IF;
END $$;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_HeadDocuments_Advert ON Tbl_Exr_HeadDocuments (Company, FiscalYear, AdvertNo);
CREATE TABLE IF NOT EXISTS Tbl_Exr_DetailDocuments (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    AdvertRecNo integer NOT NULL,
    PRIMARY KEY (Company, DRecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Exr_HeadDocuments (Company, RecNo) ON DELETE CASCADE,
    FOREIGN KEY (Company, AdvertRecNo) REFERENCES Tbl_Exr_HeadDocument (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_DetailDocuments_Document ON Tbl_Exr_DetailDocuments (Company, AdvertRecNo);
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailDocuments_Ref ON Tbl_Exr_DetailDocuments (Company, RefRecNo);

-- Operation codes (shared by every company) and each company's accounts for them; an account in use here
-- is kept by the chart's use check of its Moein (the chart's catalogue names these columns).
CREATE TABLE IF NOT EXISTS Tbl_Exr_OperationsConsts (
    Id integer PRIMARY KEY,
    OperationName varchar(200) NOT NULL
);
INSERT INTO Tbl_Exr_OperationsConsts (Id, OperationName) VALUES
    (0, 'دریافت وجه نقد'), (1, 'پرداخت وجه نقد'), (2, 'واریز به حساب بانکی'), (3, 'برداشت از حساب بانکی'),
    (4, 'کارمزد بانکی'), (5, 'پرداخت چک روز'), (6, 'پرداخت چك تجاري مدت دار'),
    (7, 'پرداخت چك غير تجاري مدت دار'), (8, 'پرداخت چك_تضميني'), (9, 'دریافت چک تجاری'),
    (10, 'دریافت چک غیره تجاری'), (11, 'دریافت چک تضمینی'), (25, 'چک پرداختی تضمینی'),
    (26, 'چک دریافتی تضمینی'), (34, 'طرف حساب واریز بانکی'), (35, 'طرف حساب واریز بانکی و تسعیر ارز'),
    (36, 'صدور چک انتقال به حساب بانکی'), (37, 'صدور چک انتقال به صندوق'), (38, 'وصول چک خرید دین')
ON CONFLICT (Id) DO NOTHING;

CREATE TABLE IF NOT EXISTS Tbl_Exr_DefineOperation (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    Id_OperationConsts integer NOT NULL REFERENCES Tbl_Exr_OperationsConsts (Id),
    NameOperation varchar(500) NOT NULL,
    RNMoein integer NOT NULL,
    IsValuta smallint NOT NULL DEFAULT 0,
    IsDefault smallint NOT NULL DEFAULT 0,
    Active smallint NOT NULL DEFAULT 1,
    PRIMARY KEY (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_DefineOperation_Moein
    ON Tbl_Exr_DefineOperation (Company, Id_OperationConsts, RNMoein);
-- One default account per operation and kind of currency.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_DefineOperation_Default
    ON Tbl_Exr_DefineOperation (Company, Id_OperationConsts, IsValuta) WHERE IsDefault = 1;

CREATE TABLE IF NOT EXISTS Tbl_Exr_OperationMoein (
    Company integer NOT NULL,
    Id integer NOT NULL,
    OperationName varchar(200) NOT NULL,
    RNMoein integer,
    PRIMARY KEY (Company, Id)
);

-- Article description templates per company and treasury operation: fixed texts and field names only.
CREATE TABLE IF NOT EXISTS Exr.Tbl_DesAccounting (
    Company integer NOT NULL,
    IndexItems integer NOT NULL CHECK (IndexItems BETWEEN 1 AND 63),
    FADebtor text NOT NULL DEFAULT '',
    ENDebtor jsonb NOT NULL DEFAULT '[]' CHECK (Main.Fun_DesTemplateValid(ENDebtor)),
    FACreditor text NOT NULL DEFAULT '',
    ENCreditor jsonb NOT NULL DEFAULT '[]' CHECK (Main.Fun_DesTemplateValid(ENCreditor)),
    PRIMARY KEY (Company, IndexItems)
);

-- What the documents have moved in each bank account and cash box (per currency), on top of the opening
-- amounts the chart keeps; changed by delta under the row's lock by the saving functions only.
CREATE TABLE IF NOT EXISTS Exr.Tbl_KeptBalance (
    Company integer NOT NULL,
    IsBank smallint NOT NULL CHECK (IsBank IN (0, 1)),
    RefAccount integer NOT NULL,
    RefValuta integer NOT NULL,
    Movement numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, IsBank, RefAccount, RefValuta)
);

-- The rights a save or delete of each document kind needs; the forms of a kind add its row.
CREATE TABLE IF NOT EXISTS Exr.Tbl_DocumentKindRights (
    IndexDocument integer PRIMARY KEY,
    NewRight integer NOT NULL,
    EditRight integer NOT NULL,
    DeleteRight integer NOT NULL
);

-- Who holds the edit mark of a document: the holder's session keeps an advisory lock, and this row names
-- the user for the refusal message; a mark whose session has gone is free.
CREATE TABLE IF NOT EXISTS Exr.Tbl_DocumentEditor (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    UserID integer NOT NULL,
    Pid integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);

-- The rights of the core windows that the catalogue's data file lacks: operation codes, article
-- descriptions, the batch voucher issue, and the document kinds this core saves until their windows come.
SELECT Main.SP_AddRights('[[202, 201, "ايجاد", 5], [203, 201, "ويرايش", 4], [204, 201, "حذف", 4],
                           [11001, 11000, "ويرايش", 4],
                           [323, 322, "ايجاد", 5], [324, 322, "ويرايش", 4], [325, 322, "حذف", 4],
                           [215, 214, "ايجاد", 5], [216, 214, "ويرايش", 4], [217, 214, "حذف", 4],
                           [220, 219, "ايجاد", 5], [221, 219, "ويرايش", 4], [222, 219, "حذف", 4],
                           [226, 225, "ايجاد", 5], [227, 225, "ويرايش", 4], [228, 225, "حذف", 4]]');
INSERT INTO Exr.Tbl_DocumentKindRights (IndexDocument, NewRight, EditRight, DeleteRight)
VALUES (200, 226, 227, 228), (201, 215, 216, 217), (202, 220, 221, 222)
ON CONFLICT (IndexDocument) DO NOTHING;

-- The counter-side accounts every company starts with (ids of the automatic articles).
INSERT INTO Tbl_Exr_OperationMoein (Company, Id, OperationName)
SELECT c.Company, v.Id, v.Name
  FROM (SELECT DISTINCT Company FROM Tbl_Main_DefineUser) c
 CROSS JOIN (VALUES (500, 'دریافت وجه نقد'), (501, 'دریافت وجه نقد ارزی'), (502, 'پرداخت وجه نقد'),
                    (503, 'پرداخت وجه نقد ارزی'), (504, 'واریز بانکی از اشخاص و شرکتها'),
                    (505, 'واریز بانکی ارزی از اشخاص و شرکتها'), (506, 'برداشت بانکی به اشخاص و شرکتها'),
                    (507, 'برداشت بانکی ارزی به اشخاص و شرکتها'), (511, 'دریافت چک تجاری'),
                    (512, 'دریافت چک غیره تجاری'), (515, 'دریافت چک تجاری ارزی'),
                    (516, 'دریافت چک غیره تجاری ارزی'), (518, 'واگذاری چک برای خرید دین')) AS v(Id, Name)
ON CONFLICT DO NOTHING;

GRANT SELECT ON Tbl_Exr_HeadDocument, Tbl_Exr_DetailDocument, Tbl_Exr_DetailAccounting, Tbl_Exr_HeadDocuments,
    Tbl_Exr_DetailDocuments, Tbl_Exr_OperationsConsts, Tbl_Exr_DefineOperation, Tbl_Exr_OperationMoein,
    Exr.Tbl_DesAccounting, Exr.Tbl_KeptBalance, Exr.Tbl_DocumentKindRights, Exr.Tbl_DocumentEditor
    TO tarvanel_user;
-- Operation accounts and description templates are written by their windows under their rights.
GRANT INSERT, UPDATE, DELETE ON Tbl_Exr_DefineOperation TO tarvanel_user;
GRANT UPDATE (RNMoein) ON Tbl_Exr_OperationMoein TO tarvanel_user;
GRANT INSERT, UPDATE ON Exr.Tbl_DesAccounting TO tarvanel_user;
SELECT Main.SP_ProtectTable(s, t, i, u, d, 'Company', true)
  FROM (VALUES ('dbo', 'Tbl_Exr_DefineOperation', 202, 203, 204),
               ('dbo', 'Tbl_Exr_OperationMoein', NULL, 203, NULL),
               ('Exr', 'Tbl_DesAccounting', 11001, 11001, NULL),
               -- Written only through the treasury's save, post and delete functions, which check the
               -- rights of the kind and the action themselves.
               ('dbo', 'Tbl_Exr_HeadDocument', NULL, NULL, NULL),
               ('dbo', 'Tbl_Exr_DetailDocument', NULL, NULL, NULL),
               ('dbo', 'Tbl_Exr_DetailAccounting', NULL, NULL, NULL),
               ('dbo', 'Tbl_Exr_HeadDocuments', NULL, NULL, NULL),
               ('dbo', 'Tbl_Exr_DetailDocuments', NULL, NULL, NULL),
               ('Exr', 'Tbl_KeptBalance', NULL, NULL, NULL),
               ('Exr', 'Tbl_DocumentEditor', NULL, NULL, NULL)) AS v(s, t, i, u, d);
