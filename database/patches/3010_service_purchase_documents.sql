-- Service purchases: the documents of the six service kinds (1013, 1014, 1016, 1017 purchases, 1091, 1092
-- returns), their rows and price rows, the goods purchase orders a document carries the costs of, the
-- purchase contracts behind them and the service purchase requests whose confirmed rows they consume.
-- The kinds' settings rows are the warehouse's (Tbl_Clr_SetupDocuments, made by its default settings).
-- Users' roles read their company's documents and requests and write none of them: the save, delete and
-- state functions of database/objects/purchasing write them, and the state triggers there hold what a
-- state forbids for every writer. Contracts are master data a user writes under the contract rights.

-- Rights of the service purchase documents (the same for every kind), the requests and the contracts,
-- granted to each company's first administrator.
SELECT Main.SP_AddRights('[[2102, 2101, "اضافه", 5], [2103, 2101, "ويرايش", 4], [2104, 2101, "حذف", 4],
                           [2106, 2101, "قیمت گذاری و معین گذاری", 4], [2107, 2101, "تایید تعدادی و لغو آن", 4],
                           [2108, 2101, "چاپ موقت و ریالی", 4], [1063, 2101, "مشاهده نرخ و مبلغ", 4],
                           [1282, 2101, "ثبت قیمت و صدور سند حسابداری", 4], [1283, 2101, "برگشت سند حسابداری", 4],
                           [2112, 2111, "اضافه", 5], [2113, 2111, "ويرايش", 4], [2114, 2111, "حذف", 4],
                           [2116, 2115, "ابطال درخواست", 4], [2117, 2115, "تاييد مقادير", 4],
                           [2118, 2115, "لغو تاييد", 4], [1376, 2115, "برگشت از اختتام دیتیل", 4],
                           [2141, 2140, "اضافه", 5], [2142, 2140, "ويرايش", 4], [2143, 2140, "حذف", 4],
                           [3190, 2140, "جزئيات قرارداد", 4], [3191, 3190, "اضافه", 5], [3192, 3190, "ويرايش", 4],
                           [3193, 3190, "حذف", 4]]'::jsonb);

-- Purchase contracts: the header, one row per contract. The supplier is a person or a company, exactly one.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_DefineTreaty (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    TreatyNo varchar(30) NOT NULL CHECK (btrim(TreatyNo) <> ''),
    RefProject integer NOT NULL,
    RNGroupProject integer,
    RNPersona integer,
    RNCompany integer,
    RefEmployee integer,
    Subject varchar(1000),
    IsActive smallint NOT NULL DEFAULT 1 CHECK (IsActive IN (0, 1)),
    IsGeneral smallint NOT NULL DEFAULT 0 CHECK (IsGeneral IN (0, 1)),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Buy_DefineTreaty_Supplier CHECK ((RNPersona IS NULL) <> (RNCompany IS NULL))
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Buy_DefineTreaty_Number ON dbo.Tbl_Buy_DefineTreaty (Company, TreatyNo);

-- Contract details: the base contract (the first by Priority) and its amendments, each adding (1) or taking
-- (-1) its quantities. A detail goes only with its rows, and not while a document withholds one of its
-- deductions (the deductions' key below).
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_DetailTreaty (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefTreaty integer NOT NULL,
    DTreatyNo varchar(50),
    DocumentDate varchar(10),
    StartDate varchar(10),
    EndDate varchar(10),
    TotAmount numeric(19,4) NOT NULL DEFAULT 0,
    IsActive smallint NOT NULL DEFAULT 1 CHECK (IsActive IN (0, 1)),
    IndexKind smallint NOT NULL DEFAULT 1 CHECK (IndexKind IN (1, -1)),
    Priority smallint NOT NULL CHECK (Priority >= 1),
    RecoupmentNo varchar(100),
    RecoupmentDate varchar(10),
    RecoupmentFile varchar(100),
    RecoupmentPeyman varchar(100),
    RecoupmentSerial varchar(100),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Buy_DetailTreaty_Tbl_Buy_DefineTreaty FOREIGN KEY (Company, RefTreaty)
        REFERENCES dbo.Tbl_Buy_DefineTreaty (Company, RecNo),
    CONSTRAINT Tbl_Buy_DetailTreaty_Period CHECK (StartDate IS NULL OR EndDate IS NULL OR EndDate >= StartDate)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Buy_DetailTreaty_Priority ON dbo.Tbl_Buy_DetailTreaty (Company, RefTreaty, Priority);

-- Item rows of a detail: goods (1) or services (2), quantities and rates never negative.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_ObjectTreaty (
    DRecNo integer NOT NULL,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    Row smallint NOT NULL,
    KindOfService smallint NOT NULL CHECK (KindOfService IN (1, 2)),
    RefObject integer NOT NULL,
    RefBarCode integer,
    RefScruple integer,
    Each numeric(19,8),
    Equal numeric(19,8),
    Qty numeric(19,6) NOT NULL DEFAULT 0 CHECK (Qty >= 0),
    PriQty numeric(19,6) NOT NULL DEFAULT 0 CHECK (PriQty >= 0),
    ForQty numeric(19,6) NOT NULL DEFAULT 0 CHECK (ForQty >= 0),
    Rate numeric(19,4) NOT NULL DEFAULT 0 CHECK (Rate >= 0),
    PRIMARY KEY (Company, DRecNo),
    CONSTRAINT FK_Tbl_Buy_ObjectTreaty_Tbl_Buy_DetailTreaty FOREIGN KEY (Company, RefRecNo)
        REFERENCES dbo.Tbl_Buy_DetailTreaty (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Buy_ObjectTreaty_Detail ON dbo.Tbl_Buy_ObjectTreaty (Company, RefRecNo, Row);

-- Legal deductions of a detail: a percentage withheld into a subsidiary account.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_DeductionsTreaty (
    DRecNo integer NOT NULL,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    Row smallint NOT NULL,
    DeductionsTitle varchar(200) NOT NULL,
    Rate numeric(19,8) NOT NULL DEFAULT 0 CHECK (Rate >= 0 AND Rate <= 100),
    RNMoein integer,
    PRIMARY KEY (Company, DRecNo),
    CONSTRAINT FK_Tbl_Buy_DeductionsTreaty_Tbl_Buy_DetailTreaty FOREIGN KEY (Company, RefRecNo)
        REFERENCES dbo.Tbl_Buy_DetailTreaty (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Buy_DeductionsTreaty_Detail ON dbo.Tbl_Buy_DeductionsTreaty (Company, RefRecNo, Row);

-- The deductions withheld on one document (a service purchase document or a warehouse document, told apart
-- by its kind), each deduction once; a deduction in use keeps its detail.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_SelectDeductionsTreaty (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    IndexDocument integer NOT NULL,
    AdvertRecNo integer NOT NULL,
    AdvertIndex smallint,
    Rate numeric(19,8) NOT NULL DEFAULT 0 CHECK (Rate >= 0 AND Rate <= 100),
    IndexCost integer,
    SumDeductions numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RefRecNo, IndexDocument, AdvertRecNo),
    CONSTRAINT FK_Tbl_Buy_SelectDeductionsTreaty_Tbl_Buy_DeductionsTreaty FOREIGN KEY (Company, AdvertRecNo)
        REFERENCES dbo.Tbl_Buy_DeductionsTreaty (Company, DRecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Buy_SelectDeductionsTreaty_Deduction
    ON dbo.Tbl_Buy_SelectDeductionsTreaty (Company, AdvertRecNo);

-- Service purchase requests (kind 1171): header and rows, states 1 temporary, 2 confirmed, 3 cancelled,
-- 4 closed out. A number is unique in the company's fiscal year, whatever the kind. A confirmed quantity is
-- never negative nor above the requested one.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_HeadOrderBuy (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    FiscalYear varchar(10) NOT NULL,
    IndexDocument integer NOT NULL DEFAULT 1171 CHECK (IndexDocument = 1171),
    DocumentNo integer NOT NULL CHECK (DocumentNo > 0),
    DocumentDate varchar(10) NOT NULL,
    NeedDate varchar(10),
    ConfDate varchar(10),
    RefCostCenter integer NOT NULL,
    RefProject integer NOT NULL,
    RefFormal integer,
    FullDes text,
    RefIssuant integer NOT NULL,
    RefSeconder integer NOT NULL DEFAULT 0,
    IndexStatus smallint NOT NULL DEFAULT 1 CHECK (IndexStatus BETWEEN 1 AND 4),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Buy_HeadOrderBuy_ConfDate CHECK (coalesce(ConfDate, '') = '' OR ConfDate >= DocumentDate)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Buy_HeadOrderBuy_Number ON dbo.Tbl_Buy_HeadOrderBuy (Company, FiscalYear, DocumentNo);

CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_DetailOrderBuy (
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Company integer NOT NULL,
    DIndexDocument integer NOT NULL DEFAULT 1171 CHECK (DIndexDocument = 1171),
    Row integer NOT NULL,
    RecNoAdvert integer,
    AdvertNo integer,
    RNBarCode integer,
    RNService integer NOT NULL,
    RNScruple integer,
    RqstQty numeric(19,6) NOT NULL DEFAULT 0 CHECK (RqstQty >= 0),
    Qty numeric(19,6),
    PriRqstQty numeric(19,6),
    ForRqstQty numeric(19,6),
    PriQty numeric(19,6),
    ForQty numeric(19,6),
    StockQty numeric(19,6),
    ConfQty numeric(19,6),
    OrderQty numeric(19,6),
    FullRqstQty numeric(19,6),
    LowQty numeric(19,6),
    DRefCostCenter integer,
    DRefProject integer,
    Des varchar(200),
    DIndexStatus smallint NOT NULL DEFAULT 1 CHECK (DIndexStatus BETWEEN 1 AND 4),
    PRIMARY KEY (Company, DRecNo),
    CONSTRAINT FK_Tbl_Buy_DetailOrderBuy_Tbl_Buy_HeadOrderBuy FOREIGN KEY (Company, RefRecNo)
        REFERENCES dbo.Tbl_Buy_HeadOrderBuy (Company, RecNo) ON DELETE CASCADE,
    CONSTRAINT Tbl_Buy_DetailOrderBuy_Qty CHECK (Qty IS NULL OR (Qty >= 0 AND Qty <= RqstQty))
);
CREATE INDEX IF NOT EXISTS Tbl_Buy_DetailOrderBuy_Head ON dbo.Tbl_Buy_DetailOrderBuy (Company, RefRecNo, Row);

-- Service purchase documents: one header per document. Flags 0/1; FiscalYear the fiscal year's start date;
-- a contract (TypeBase 1) in RefDocument, or a goods purchase order (TypeBase 0) in RefSale, never both.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_HeadDocument (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    FiscalYear varchar(10) NOT NULL,
    IndexDocument integer NOT NULL CHECK (IndexDocument IN (1013, 1014, 1016, 1017, 1091, 1092)),
    DocumentNo integer NOT NULL CHECK (DocumentNo > 0),
    DayNo integer,
    DocumentDate varchar(10) NOT NULL,
    NoDetection varchar(50),
    DateDetection varchar(10),
    IndexBase integer NOT NULL DEFAULT 1000,
    RNFormal integer,
    RNGroupFormal integer,
    RNCostCenter integer,
    RNGroupCostFormal integer,
    RNProject integer,
    RNGroupProjectFormal integer,
    TypeBase smallint NOT NULL DEFAULT 0 CHECK (TypeBase IN (0, 1)),
    RefSale integer,
    RefDocument integer,
    SumPrice numeric(19,4) NOT NULL DEFAULT 0,
    IndexState smallint NOT NULL DEFAULT 1 CHECK (IndexState BETWEEN 1 AND 5),
    IssuantID integer NOT NULL,
    SeconderID integer NOT NULL DEFAULT 0,
    PricerID integer NOT NULL DEFAULT 0,
    AutoPrice smallint NOT NULL DEFAULT 0 CHECK (AutoPrice IN (0, 1)),
    FullDes text,
    System smallint NOT NULL DEFAULT 0 CHECK (System IN (0, 1)),
    Selected smallint NOT NULL DEFAULT 0 CHECK (Selected IN (0, 1)),
    RefMaster integer,
    RegistryKey integer,
    ModifyUser varchar(128),
    ModifyDate timestamp(3),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_Buy_HeadDocument_Basis CHECK (CASE WHEN TypeBase = 1 THEN RefSale IS NULL ELSE RefDocument IS NULL END),
    CONSTRAINT FK_Tbl_Buy_HeadDocument_Tbl_Buy_DefineTreaty FOREIGN KEY (Company, RefDocument)
        REFERENCES dbo.Tbl_Buy_DefineTreaty (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Buy_HeadDocument_Number
    ON dbo.Tbl_Buy_HeadDocument (Company, FiscalYear, IndexDocument, DocumentNo);
CREATE INDEX IF NOT EXISTS Tbl_Buy_HeadDocument_Date ON dbo.Tbl_Buy_HeadDocument (Company, DocumentDate, DayNo);
CREATE INDEX IF NOT EXISTS Tbl_Buy_HeadDocument_Issuer ON dbo.Tbl_Buy_HeadDocument (Company, IssuantID);
CREATE INDEX IF NOT EXISTS Tbl_Buy_HeadDocument_Treaty ON dbo.Tbl_Buy_HeadDocument (Company, RefDocument)
    WHERE RefDocument IS NOT NULL;

-- Rows: one per service row, with its header. RecNoAdvert/IndexAdvert name the base row it was taken from
-- (a warehouse row, a request row, a sale row...), and a later document's rows find theirs by the same pair.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_DetailDocument (
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Company integer NOT NULL,
    Row integer NOT NULL,
    RecNoAdvert integer,
    IndexAdvert integer,
    AdvertNo bigint,
    RNBarCode integer,
    RNService integer NOT NULL,
    RNScruple integer,
    Value numeric(19,6) NOT NULL DEFAULT 0 CHECK (Value >= 0),
    PriValue numeric(19,6) NOT NULL DEFAULT 0,
    ForValue numeric(19,6) NOT NULL DEFAULT 0,
    ValueTotal numeric(19,6),
    RNDFormal integer,
    RNDCostCenter integer,
    RNDProject integer,
    DRNGroupFormal integer,
    DRNGroupCostFormal integer,
    DRNGroupProjectFormal integer,
    RecNoReceipt integer,
    IndexReceipt integer,
    NoReceipt integer,
    PrDate varchar(10),
    ExDate varchar(10),
    ConfDate varchar(10),
    Des text,
    DIndexState smallint NOT NULL DEFAULT 1 CHECK (DIndexState BETWEEN 1 AND 5),
    RefWeight integer,
    SerialObject text,
    DetectNumber integer,
    MethodsCode integer,
    DRefMaster integer,
    DRegistryKey integer,
    AccRNMoein integer,
    RNAccounting integer,
    DDocumentDate varchar(10),
    DDayNo integer,
    DFiscalYear varchar(10),
    DIndexDocument integer NOT NULL,
    PRIMARY KEY (Company, DRecNo),
    CONSTRAINT FK_Tbl_Buy_DetailDocument_Tbl_Buy_HeadDocument FOREIGN KEY (Company, RefRecNo)
        REFERENCES dbo.Tbl_Buy_HeadDocument (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Buy_DetailDocument_Head ON dbo.Tbl_Buy_DetailDocument (Company, RefRecNo, Row);
CREATE INDEX IF NOT EXISTS Tbl_Buy_DetailDocument_Advert ON dbo.Tbl_Buy_DetailDocument (Company, RecNoAdvert, IndexAdvert)
    WHERE RecNoAdvert IS NOT NULL AND RecNoAdvert <> 0;
CREATE INDEX IF NOT EXISTS Tbl_Buy_DetailDocument_Service ON dbo.Tbl_Buy_DetailDocument (Company, RNService, DDocumentDate);

-- Price rows of a service row: 1 survey, 2 actual (the supplier's invoice), 3 repair. Each keeps in Tot only
-- the change it brings, so that a row's amount is the sum of Tot of its price rows (dbo.Trg_Buy_DetailPrice_Chain
-- works Tot out); they go with their row.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_DetailPrice (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    IndexKind smallint NOT NULL CHECK (IndexKind IN (1, 2, 3)),
    Priority integer NOT NULL DEFAULT 1,
    Date varchar(10),
    FactorNo varchar(50),
    FactorDate varchar(10),
    RateFactor numeric(19,4) NOT NULL DEFAULT 0,
    TotFactor numeric(19,4) NOT NULL DEFAULT 0,
    RialDiscount numeric(19,4) NOT NULL DEFAULT 0,
    CentDiscount numeric(19,8) NOT NULL DEFAULT 0 CHECK (CentDiscount BETWEEN 0 AND 100),
    RialCentDiscount numeric(19,4) NOT NULL DEFAULT 0,
    Other numeric(19,4) NOT NULL DEFAULT 0,
    Prepayment numeric(19,4) NOT NULL DEFAULT 0,
    Tax numeric(19,8) NOT NULL DEFAULT 0 CHECK (Tax BETWEEN 0 AND 100),
    RialTax numeric(19,4) NOT NULL DEFAULT 0,
    Toll numeric(19,8) NOT NULL DEFAULT 0 CHECK (Toll BETWEEN 0 AND 100),
    RialToll numeric(19,4) NOT NULL DEFAULT 0,
    RialDiscountGeneric numeric(19,4) NOT NULL DEFAULT 0,
    CostCarry numeric(19,4) NOT NULL DEFAULT 0,
    CostCarryGeneric numeric(19,4) NOT NULL DEFAULT 0,
    SumTot numeric(19,4) NOT NULL DEFAULT 0,
    Tot numeric(19,4) NOT NULL DEFAULT 0,
    RefValuta integer,
    Valuta_Rate numeric(19,8),
    SumTotValuta numeric(19,4),
    TotValuta numeric(19,4) NOT NULL DEFAULT 0,
    Des varchar(200),
    RNConsignor integer,
    AdvertNo integer,
    RecNoAdvert integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Buy_DetailPrice_Tbl_Buy_DetailDocument FOREIGN KEY (Company, RefRecNo)
        REFERENCES dbo.Tbl_Buy_DetailDocument (Company, DRecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Buy_DetailPrice_Row ON dbo.Tbl_Buy_DetailPrice (Company, RefRecNo, IndexKind);

-- The goods purchase orders a document carries the costs of (order registration), each once; they go with
-- their document.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_DocumentsOrderBuy (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    IndexDocument integer NOT NULL,
    AdvertRecNo integer NOT NULL,
    AdvertIndex integer NOT NULL DEFAULT 1166,
    PRIMARY KEY (Company, RefRecNo, AdvertRecNo, AdvertIndex),
    CONSTRAINT FK_Tbl_Buy_DocumentsOrderBuy_Tbl_Buy_HeadDocument FOREIGN KEY (Company, RefRecNo)
        REFERENCES dbo.Tbl_Buy_HeadDocument (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Buy_DocumentsOrderBuy_Order ON dbo.Tbl_Buy_DocumentsOrderBuy (Company, AdvertRecNo, AdvertIndex);

-- The orders chosen for the document each user has open, until its save turns them into the document's
-- order links: unlogged scratch rows, each user its own.
CREATE UNLOGGED TABLE IF NOT EXISTS dbo.Tbl_Buy_SelectDocumentsBuy (
    AutoNumber integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    IndexDocument integer,
    RefRecNo integer NOT NULL DEFAULT 0,
    AdvertRecNo integer NOT NULL,
    AdvertIndex integer NOT NULL DEFAULT 1166,
    DocumentNo varchar(10),
    DocumentDate varchar(10),
    Title varchar(300),
    Company integer NOT NULL,
    UserID integer NOT NULL
);
CREATE INDEX IF NOT EXISTS Tbl_Buy_SelectDocumentsBuy_User ON dbo.Tbl_Buy_SelectDocumentsBuy (Company, UserID);

-- The rows of the service purchase request each user has open: unlogged scratch rows, each user its own.
CREATE UNLOGGED TABLE IF NOT EXISTS dbo.Tbl_Clr_TempOrderBuy (
    AutoNumber integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    Row integer,
    RecNoAdvert integer,
    AdvertNo integer,
    DRecNo integer NOT NULL DEFAULT 0,
    RNBarCode integer,
    BarCode varchar(100),
    RNObject integer,
    CodeObject varchar(100),
    NameObject varchar(4000),
    Each numeric(19,8),
    Equal numeric(19,8),
    RNScruple integer,
    NameScruple varchar(100),
    PriScruple integer,
    ForScruple integer,
    StockQty numeric(19,6),
    ConfQty numeric(19,6),
    OrderQty numeric(19,6),
    FullRqstQty numeric(19,6),
    LowQty numeric(19,6),
    RqstQty varchar(20),
    PriRqstQty numeric(19,6),
    ForRqstQty numeric(19,6),
    DRefCostCenter integer,
    CodeCostCenter varchar(30),
    NameCostCenter varchar(100),
    DRefProject integer,
    CodeProject varchar(30),
    NameProject varchar(100),
    Qty varchar(20),
    PriQty numeric(19,6),
    ForQty numeric(19,6),
    Des varchar(200),
    DIndexStatus smallint,
    KindOfService smallint,
    KindOfName varchar(50),
    Status varchar(50),
    Company integer NOT NULL,
    UserID integer NOT NULL
);
CREATE INDEX IF NOT EXISTS Tbl_Clr_TempOrderBuy_User ON dbo.Tbl_Clr_TempOrderBuy (Company, UserID, Row);

-- Users' roles read their company's documents and requests, and write none of them.
GRANT SELECT ON dbo.Tbl_Buy_HeadDocument, dbo.Tbl_Buy_DetailDocument, dbo.Tbl_Buy_DetailPrice,
    dbo.Tbl_Buy_DocumentsOrderBuy, dbo.Tbl_Buy_SelectDeductionsTreaty, dbo.Tbl_Buy_HeadOrderBuy,
    dbo.Tbl_Buy_DetailOrderBuy TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON dbo.Tbl_Buy_HeadDocument, dbo.Tbl_Buy_DetailDocument,
    dbo.Tbl_Buy_DetailPrice, dbo.Tbl_Buy_DocumentsOrderBuy, dbo.Tbl_Buy_SelectDeductionsTreaty,
    dbo.Tbl_Buy_HeadOrderBuy, dbo.Tbl_Buy_DetailOrderBuy FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_Buy_HeadDocument', 'Tbl_Buy_DetailDocument', 'Tbl_Buy_DetailPrice',
                    'Tbl_Buy_DocumentsOrderBuy', 'Tbl_Buy_SelectDeductionsTreaty', 'Tbl_Buy_HeadOrderBuy',
                    'Tbl_Buy_DetailOrderBuy']) t;

-- A user reads the documents of the issuers the user may see: the user's own, and another user's as the
-- group rights of system 2500 let it view them (the rows and price rows follow their header); price rows
-- only with right 1063. Worked out once per statement.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_ViewableIssuers()
RETURNS integer[] LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Clr.Fun_SessionUser();
    v_company integer := Main.Fun_SessionCompany();
BEGIN
    IF v_user IS NULL OR v_company IS NULL THEN
        RETURN '{}';
    END IF;
    RETURN ARRAY[v_user] || coalesce((SELECT array_agg(DISTINCT g.UserView) FROM Tbl_Main_GroupUser g
                                       WHERE g.Company = v_company AND g.UserID = v_user AND g.System = 2500
                                         AND g.AccessView = 1 AND g.UserView IS NOT NULL), '{}');
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_ViewableIssuers() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_ViewableIssuers() TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_ViewableIssuers IS
    'The issuers whose service purchase documents the session user may see (own, and by the group rights of system 2500). Called by the row security of the service purchase tables and dbo.SP_Buy_ListDocuments.';

CREATE OR REPLACE FUNCTION dbo.Fun_Buy_ServicePricesShown()
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN Main.Fun_IsInstallationRole() OR coalesce(Main.Fun_HasRight(1063), false);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_ServicePricesShown() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_ServicePricesShown() TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_ServicePricesShown IS
    'Whether the session user may see rates and amounts of service purchases (right 1063). Called by the row security of dbo.Tbl_Buy_DetailPrice and the service purchase functions.';

DROP POLICY IF EXISTS Issuer_Read ON dbo.Tbl_Buy_HeadDocument;
CREATE POLICY Issuer_Read ON dbo.Tbl_Buy_HeadDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (IssuantID = ANY ((SELECT dbo.Fun_Buy_ViewableIssuers())::integer[]));
DROP POLICY IF EXISTS Issuer_Read ON dbo.Tbl_Buy_DetailDocument;
CREATE POLICY Issuer_Read ON dbo.Tbl_Buy_DetailDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM dbo.Tbl_Buy_HeadDocument h
                    WHERE h.Company = Tbl_Buy_DetailDocument.Company AND h.RecNo = Tbl_Buy_DetailDocument.RefRecNo));
DROP POLICY IF EXISTS Issuer_Read ON dbo.Tbl_Buy_DocumentsOrderBuy;
CREATE POLICY Issuer_Read ON dbo.Tbl_Buy_DocumentsOrderBuy AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM dbo.Tbl_Buy_HeadDocument h
                    WHERE h.Company = Tbl_Buy_DocumentsOrderBuy.Company AND h.RecNo = Tbl_Buy_DocumentsOrderBuy.RefRecNo));
DROP POLICY IF EXISTS Issuer_Read ON dbo.Tbl_Buy_DetailPrice;
CREATE POLICY Issuer_Read ON dbo.Tbl_Buy_DetailPrice AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING ((SELECT dbo.Fun_Buy_ServicePricesShown())
           AND EXISTS (SELECT 1 FROM dbo.Tbl_Buy_DetailDocument d
                        WHERE d.Company = Tbl_Buy_DetailPrice.Company AND d.DRecNo = Tbl_Buy_DetailPrice.RefRecNo));

-- Contracts: written under the contract rights (the header's, the details' for what hangs on a detail).
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Buy_DefineTreaty, dbo.Tbl_Buy_DetailTreaty, dbo.Tbl_Buy_ObjectTreaty,
    dbo.Tbl_Buy_DeductionsTreaty TO tarvanel_user;
REVOKE TRUNCATE ON dbo.Tbl_Buy_DefineTreaty, dbo.Tbl_Buy_DetailTreaty, dbo.Tbl_Buy_ObjectTreaty,
    dbo.Tbl_Buy_DeductionsTreaty FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Buy_DefineTreaty', 2141, 2142, 2143, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', t, 3191, 3192, 3193, 'Company', true)
  FROM unnest(ARRAY['Tbl_Buy_DetailTreaty', 'Tbl_Buy_ObjectTreaty', 'Tbl_Buy_DeductionsTreaty']) t;

-- Scratch rows need no right: each user writes the user's own (the policies below).
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Buy_SelectDocumentsBuy, dbo.Tbl_Clr_TempOrderBuy TO tarvanel_user;
REVOKE TRUNCATE ON dbo.Tbl_Buy_SelectDocumentsBuy, dbo.Tbl_Clr_TempOrderBuy FROM tarvanel_user, PUBLIC;
GRANT USAGE ON SEQUENCE dbo.tbl_buy_selectdocumentsbuy_autonumber_seq, dbo.tbl_clr_temporderbuy_autonumber_seq
    TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_Buy_SelectDocumentsBuy', 'Tbl_Clr_TempOrderBuy']) t;
DROP POLICY IF EXISTS Own_Rows ON dbo.Tbl_Buy_SelectDocumentsBuy;
CREATE POLICY Own_Rows ON dbo.Tbl_Buy_SelectDocumentsBuy AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Main.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Main.Fun_SessionUser()));
DROP POLICY IF EXISTS Own_Rows ON dbo.Tbl_Clr_TempOrderBuy;
CREATE POLICY Own_Rows ON dbo.Tbl_Clr_TempOrderBuy AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Main.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Main.Fun_SessionUser()));

COMMENT ON TABLE dbo.Tbl_Buy_HeadDocument IS
    'Service purchase documents (kinds 1013, 1014, 1016, 1017, 1091, 1092); read-only to users'' roles, written by dbo.SP_Buy_SaveDocument, dbo.SP_Buy_DeleteDocument and the state steps. Held past state 3, and when System, by dbo.Trg_Buy_HeadDocument_State.';
COMMENT ON TABLE dbo.Tbl_Buy_DetailDocument IS
    'Rows of service purchase documents, with their header; read-only to users'' roles. Held with a held header and when posted (dbo.Trg_Buy_DetailDocument_State). RecNoAdvert/IndexAdvert name the base row.';
COMMENT ON TABLE dbo.Tbl_Buy_DetailPrice IS
    'Price rows of service purchase rows (1 survey, 2 actual, 3 repair), with their row; read-only to users'' roles. Tot is the change the price row brings (dbo.Trg_Buy_DetailPrice_Chain).';
COMMENT ON TABLE dbo.Tbl_Buy_DocumentsOrderBuy IS
    'Goods purchase orders a service purchase document carries the costs of, with their document; read-only to users'' roles.';
COMMENT ON TABLE dbo.Tbl_Buy_SelectDeductionsTreaty IS
    'Contract deductions withheld on a document (service purchase or warehouse, by kind); read-only to users'' roles.';
COMMENT ON TABLE dbo.Tbl_Buy_HeadOrderBuy IS
    'Service purchase requests (kind 1171); read-only to users'' roles.';
COMMENT ON TABLE dbo.Tbl_Buy_DetailOrderBuy IS
    'Rows of service purchase requests; their confirmed quantity is what service purchase documents consume. Read-only to users'' roles.';
COMMENT ON TABLE dbo.Tbl_Buy_DefineTreaty IS 'Purchase contracts; written under rights 2141-2143.';
COMMENT ON TABLE dbo.Tbl_Buy_DetailTreaty IS 'Base contracts and amendments of purchase contracts; written under rights 3191-3193.';
COMMENT ON TABLE dbo.Tbl_Buy_ObjectTreaty IS 'Item rows of contract details; written under rights 3191-3193.';
COMMENT ON TABLE dbo.Tbl_Buy_DeductionsTreaty IS 'Legal deductions of contract details; written under rights 3191-3193.';
COMMENT ON TABLE dbo.Tbl_Buy_SelectDocumentsBuy IS
    'Orders chosen for the service purchase document each user has open: unlogged scratch rows, each user its own (policy Own_Rows), no right needed.';
COMMENT ON TABLE dbo.Tbl_Clr_TempOrderBuy IS
    'Row buffer of the service purchase request each user has open: unlogged scratch rows, each user its own (policy Own_Rows), no right needed.';
