-- Sale documents: their headers, rows, amount and quantity factors, the sale methods and delivery sites the
-- rows name, and the row buffer of the document each user is editing. Earlier patches made the headers and
-- rows with the columns the warehouse reads; this one gives them all their columns, keys and links. Users'
-- roles read their company's rows and write none of them: the save, status, delivery and posting functions
-- of the sale document window write them. The rules that hold a confirmed or posted document are the state
-- triggers (database/objects/sales/Sal.Trg_*_State.sql).

-- Headers. Amounts exact; flags 0/1; FiscalYear the fiscal year's start date "yyyy/mm/dd".
ALTER TABLE Sal.Tbl_HeadDocument
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS FiscalYear varchar(10),
    ADD COLUMN IF NOT EXISTS DocumentNo integer,
    ADD COLUMN IF NOT EXISTS FinalNo varchar(50),
    ADD COLUMN IF NOT EXISTS IndexDocument integer,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10),
    ADD COLUMN IF NOT EXISTS DayNo integer,
    ADD COLUMN IF NOT EXISTS RefPriorForm integer,
    ADD COLUMN IF NOT EXISTS RefPriorIndex integer,
    ADD COLUMN IF NOT EXISTS RefProcess integer,
    ADD COLUMN IF NOT EXISTS RefForm integer,
    ADD COLUMN IF NOT EXISTS RefCustomer integer,
    ADD COLUMN IF NOT EXISTS RefCostCenter integer,
    ADD COLUMN IF NOT EXISTS RefSeller integer,
    ADD COLUMN IF NOT EXISTS RefCellar integer,
    ADD COLUMN IF NOT EXISTS RefSaleCenter integer,
    ADD COLUMN IF NOT EXISTS RefSaleMethod integer,
    ADD COLUMN IF NOT EXISTS RefDeliverySite integer,
    ADD COLUMN IF NOT EXISTS RefTreaty integer,
    ADD COLUMN IF NOT EXISTS RefProject integer,
    ADD COLUMN IF NOT EXISTS CodeProject varchar(100),
    ADD COLUMN IF NOT EXISTS RefAddress integer,
    ADD COLUMN IF NOT EXISTS RefGroupCustomer integer,
    ADD COLUMN IF NOT EXISTS IndexRcptMethod integer,
    ADD COLUMN IF NOT EXISTS SerialNo integer,
    ADD COLUMN IF NOT EXISTS IndexStatus integer,
    ADD COLUMN IF NOT EXISTS Reserve smallint,
    ADD COLUMN IF NOT EXISTS PreAmount numeric(19,4),
    ADD COLUMN IF NOT EXISTS PreCent numeric(19,8),
    ADD COLUMN IF NOT EXISTS PreAmountTot numeric(19,4),
    ADD COLUMN IF NOT EXISTS IsPreTot smallint,
    ADD COLUMN IF NOT EXISTS SumAmount numeric(19,4),
    ADD COLUMN IF NOT EXISTS SumAdd numeric(19,4),
    ADD COLUMN IF NOT EXISTS SumDeduct numeric(19,4),
    ADD COLUMN IF NOT EXISTS SumTot numeric(19,4),
    ADD COLUMN IF NOT EXISTS ExternalSale smallint,
    ADD COLUMN IF NOT EXISTS IssuantID integer,
    ADD COLUMN IF NOT EXISTS SeconderID integer,
    ADD COLUMN IF NOT EXISTS AdvertNo integer,
    ADD COLUMN IF NOT EXISTS IndexSell integer,
    ADD COLUMN IF NOT EXISTS IndexBelong integer,
    ADD COLUMN IF NOT EXISTS TreatyNo varchar(100),
    ADD COLUMN IF NOT EXISTS NoDetection varchar(50),
    ADD COLUMN IF NOT EXISTS DateDetection varchar(50),
    ADD COLUMN IF NOT EXISTS FullDes text,
    ADD COLUMN IF NOT EXISTS RecieptClause text,
    ADD COLUMN IF NOT EXISTS DeliveryDate varchar(10),
    ADD COLUMN IF NOT EXISTS ReqstedObject smallint,
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS RNGroupProjectFormal integer,
    ADD COLUMN IF NOT EXISTS RNGroupCostFormal integer,
    ADD COLUMN IF NOT EXISTS RNGroupSellerFormal integer,
    ADD COLUMN IF NOT EXISTS DetectNumber integer,
    ADD COLUMN IF NOT EXISTS IndexDeliveryStatus integer DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RNPersona_Supplier integer,
    ADD COLUMN IF NOT EXISTS RNCompany_Supplier integer,
    ADD COLUMN IF NOT EXISTS ModifyUser varchar(128),
    ADD COLUMN IF NOT EXISTS ModifyDate timestamp(3),
    ADD COLUMN IF NOT EXISTS RecieptStatusIndex integer,
    ADD COLUMN IF NOT EXISTS taxid varchar(50),
    ADD COLUMN IF NOT EXISTS RefMaster integer;
-- No writer made headers before: a header without a key was never a document.
DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo IS NULL;
ALTER TABLE Sal.Tbl_HeadDocument ALTER COLUMN RecNo SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conrelid = 'sal.tbl_headdocument'::regclass AND contype = 'p') THEN
        ALTER TABLE Sal.Tbl_HeadDocument ADD CONSTRAINT Tbl_HeadDocument_pkey PRIMARY KEY (Company, RecNo);
    END IF;
END $$;
DROP INDEX IF EXISTS Sal.Tbl_HeadDocument_RecNo;
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_FormYear ON Sal.Tbl_HeadDocument (Company, RefForm, FiscalYear);
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Process ON Sal.Tbl_HeadDocument (Company, RefProcess);
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Customer ON Sal.Tbl_HeadDocument (Company, RefCustomer);
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Seller ON Sal.Tbl_HeadDocument (Company, RefSeller);
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Treaty ON Sal.Tbl_HeadDocument (Company, RefTreaty);
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Prior ON Sal.Tbl_HeadDocument (Company, RefPriorForm, RefPriorIndex);
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Posted ON Sal.Tbl_HeadDocument (Company, AdvertNo)
    WHERE AdvertNo IS NOT NULL AND AdvertNo <> 0;

-- Rows. A row belongs to its header and goes with it; RecNoAdvert and IndexAdvert name the row (sale or
-- warehouse) it was built on, and a later document's rows find theirs by the same pair.
ALTER TABLE Sal.Tbl_DetailDocument
    ADD COLUMN IF NOT EXISTS DRecNo integer,
    ADD COLUMN IF NOT EXISTS RefRecNo integer,
    ADD COLUMN IF NOT EXISTS Row integer,
    ADD COLUMN IF NOT EXISTS KindOfService integer,
    ADD COLUMN IF NOT EXISTS RecNoAdvert integer,
    ADD COLUMN IF NOT EXISTS IndexAdvert integer,
    ADD COLUMN IF NOT EXISTS RNBarCode integer,
    ADD COLUMN IF NOT EXISTS RNCellar integer,
    ADD COLUMN IF NOT EXISTS RNObject integer,
    ADD COLUMN IF NOT EXISTS RNScruple integer,
    ADD COLUMN IF NOT EXISTS Each numeric(19,8),
    ADD COLUMN IF NOT EXISTS Equal numeric(19,8),
    ADD COLUMN IF NOT EXISTS Qty numeric(19,4),
    ADD COLUMN IF NOT EXISTS PriQty numeric(19,4),
    ADD COLUMN IF NOT EXISTS ForQty numeric(19,4),
    ADD COLUMN IF NOT EXISTS ToleranceQty numeric(19,4),
    ADD COLUMN IF NOT EXISTS PriTlcQty numeric(19,4),
    ADD COLUMN IF NOT EXISTS ForTlcQty numeric(19,4),
    ADD COLUMN IF NOT EXISTS Rate numeric(19,4),
    ADD COLUMN IF NOT EXISTS RNValuta integer,
    ADD COLUMN IF NOT EXISTS CurRate numeric(19,4),
    ADD COLUMN IF NOT EXISTS CurEqualRate numeric(19,8),
    ADD COLUMN IF NOT EXISTS DRefSaleMethod integer,
    ADD COLUMN IF NOT EXISTS DRefDeliverySite integer,
    ADD COLUMN IF NOT EXISTS DIndexRcptMethod integer,
    ADD COLUMN IF NOT EXISTS Des varchar(200),
    ADD COLUMN IF NOT EXISTS DIndexStatus smallint,
    ADD COLUMN IF NOT EXISTS IsGift smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsGiftForDRecNo integer,
    ADD COLUMN IF NOT EXISTS RefSalePrice integer,
    ADD COLUMN IF NOT EXISTS DRefProject integer,
    ADD COLUMN IF NOT EXISTS DCodeProject varchar(100),
    ADD COLUMN IF NOT EXISTS SerialObject varchar(1000),
    ADD COLUMN IF NOT EXISTS DRefSeller integer,
    ADD COLUMN IF NOT EXISTS DRefSaleCenter integer,
    ADD COLUMN IF NOT EXISTS DRNGroupProjectFormal integer,
    ADD COLUMN IF NOT EXISTS DRNGroupCostFormal integer,
    ADD COLUMN IF NOT EXISTS MasterRNObject integer,
    ADD COLUMN IF NOT EXISTS MasterAmount numeric(19,4),
    ADD COLUMN IF NOT EXISTS DRefMaster integer;
DELETE FROM Sal.Tbl_DetailDocument d
 WHERE d.DRecNo IS NULL OR d.RefRecNo IS NULL
    OR NOT EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h WHERE h.Company = d.Company AND h.RecNo = d.RefRecNo);
ALTER TABLE Sal.Tbl_DetailDocument ALTER COLUMN DRecNo SET NOT NULL, ALTER COLUMN RefRecNo SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conrelid = 'sal.tbl_detaildocument'::regclass AND contype = 'p') THEN
        ALTER TABLE Sal.Tbl_DetailDocument ADD CONSTRAINT Tbl_DetailDocument_pkey PRIMARY KEY (Company, DRecNo);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_tbl_detaildocument_tbl_headdocument') THEN
        ALTER TABLE Sal.Tbl_DetailDocument ADD CONSTRAINT FK_Tbl_DetailDocument_Tbl_HeadDocument
            FOREIGN KEY (Company, RefRecNo) REFERENCES Sal.Tbl_HeadDocument (Company, RecNo) ON DELETE CASCADE;
    END IF;
END $$;
CREATE INDEX IF NOT EXISTS Tbl_DetailDocument_Advert ON Sal.Tbl_DetailDocument (Company, RecNoAdvert, IndexAdvert);
CREATE INDEX IF NOT EXISTS Tbl_DetailDocument_Cellar ON Sal.Tbl_DetailDocument (Company, RNCellar, RNObject);
CREATE INDEX IF NOT EXISTS Tbl_DetailDocument_SalePrice ON Sal.Tbl_DetailDocument (Company, RefSalePrice)
    WHERE RefSalePrice IS NOT NULL;

-- Amount factors of a document's rows (additions, deductions, neutral), amounts in whole rials and their
-- currency amount to four decimals.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DetailBelong (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    RefDRecNo integer,
    RefBelong integer,
    IndexType integer,
    SumAmount numeric(19,4),
    Amount numeric(19,4),
    AmountBelong numeric(19,4),
    CurAmountBelong numeric(19,4),
    IsChange smallint NOT NULL DEFAULT 0,
    IsLock smallint NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_DetailBelong_Tbl_HeadDocument FOREIGN KEY (Company, RefRecNo)
        REFERENCES Sal.Tbl_HeadDocument (Company, RecNo) ON DELETE CASCADE,
    CONSTRAINT FK_Tbl_DetailBelong_Tbl_DetailDocument FOREIGN KEY (Company, RefDRecNo)
        REFERENCES Sal.Tbl_DetailDocument (Company, DRecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_DetailBelong_Head ON Sal.Tbl_DetailBelong (Company, RefRecNo);
CREATE INDEX IF NOT EXISTS Tbl_DetailBelong_Row ON Sal.Tbl_DetailBelong (Company, RefDRecNo);
CREATE INDEX IF NOT EXISTS Tbl_DetailBelong_Belong ON Sal.Tbl_DetailBelong (Company, RefBelong);

-- Quantity factors: the gift a sold row earns (RefDRecNo), the gift row of the same document it became
-- (RefBaseDRecNo), and the gift's warehouse, item, unit, quantities and unit price.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DetailQtyBelong (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    RefDRecNo integer,
    RefBaseDRecNo integer,
    RefBelong integer,
    RefCellar integer,
    RefObject integer,
    RefScruple integer,
    Qty numeric(19,4),
    PriQty numeric(19,4),
    ForQty numeric(19,4),
    IsChange smallint NOT NULL DEFAULT 0,
    RateGift numeric(19,4),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_DetailQtyBelong_Tbl_HeadDocument FOREIGN KEY (Company, RefRecNo)
        REFERENCES Sal.Tbl_HeadDocument (Company, RecNo) ON DELETE CASCADE,
    CONSTRAINT FK_Tbl_DetailQtyBelong_Tbl_DetailDocument FOREIGN KEY (Company, RefDRecNo)
        REFERENCES Sal.Tbl_DetailDocument (Company, DRecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_DetailQtyBelong_Head ON Sal.Tbl_DetailQtyBelong (Company, RefRecNo);
CREATE INDEX IF NOT EXISTS Tbl_DetailQtyBelong_Row ON Sal.Tbl_DetailQtyBelong (Company, RefDRecNo);
CREATE INDEX IF NOT EXISTS Tbl_DetailQtyBelong_Gift ON Sal.Tbl_DetailQtyBelong (Company, RefBaseDRecNo);
CREATE INDEX IF NOT EXISTS Tbl_DetailQtyBelong_Belong ON Sal.Tbl_DetailQtyBelong (Company, RefBelong);

-- The sale methods and delivery sites that headers and rows name (their windows keep the rest).
CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineSaleMethod (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Sal.Tbl_DefineSaleMethod
    ADD COLUMN IF NOT EXISTS MethodCode varchar(30),
    ADD COLUMN IF NOT EXISTS MethodName varchar(100),
    ADD COLUMN IF NOT EXISTS MethodNameEN varchar(100),
    ADD COLUMN IF NOT EXISTS IsActive smallint NOT NULL DEFAULT 1;
CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineDeliverySite (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Sal.Tbl_DefineDeliverySite
    ADD COLUMN IF NOT EXISTS SiteCode varchar(30),
    ADD COLUMN IF NOT EXISTS SiteName varchar(100),
    ADD COLUMN IF NOT EXISTS SiteNameEN varchar(100),
    ADD COLUMN IF NOT EXISTS IsActive smallint NOT NULL DEFAULT 1;

-- The rows of the sale document each user has on screen: passing data, unlogged, each user's own rows.
-- Amounts and quantities are numbers here too; the window formats them.
CREATE UNLOGGED TABLE IF NOT EXISTS Sal.Tbl_TempExportation (
    AutoNumber integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    Company integer NOT NULL,
    UserID integer NOT NULL
);
ALTER TABLE Sal.Tbl_TempExportation
    ADD COLUMN IF NOT EXISTS Row integer,
    ADD COLUMN IF NOT EXISTS Status varchar(10),
    ADD COLUMN IF NOT EXISTS DIndexStatus smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS DRecNo integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RecNoAdvert integer,
    ADD COLUMN IF NOT EXISTS IndexAdvert integer,
    ADD COLUMN IF NOT EXISTS AdvertNo varchar(100),
    ADD COLUMN IF NOT EXISTS UseRecNo smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DRefServiceName integer,
    ADD COLUMN IF NOT EXISTS ServiceName varchar(100),
    ADD COLUMN IF NOT EXISTS RNObject integer,
    ADD COLUMN IF NOT EXISTS CodeObject varchar(100),
    ADD COLUMN IF NOT EXISTS NameObject varchar(4000),
    ADD COLUMN IF NOT EXISTS RNBarCode integer,
    ADD COLUMN IF NOT EXISTS BarCode varchar(300),
    ADD COLUMN IF NOT EXISTS RNCellar integer,
    ADD COLUMN IF NOT EXISTS CodeCellar varchar(50),
    ADD COLUMN IF NOT EXISTS NameCellar varchar(300),
    ADD COLUMN IF NOT EXISTS CodePhysical varchar(30),
    ADD COLUMN IF NOT EXISTS RNScruple integer,
    ADD COLUMN IF NOT EXISTS NameScruple varchar(300),
    ADD COLUMN IF NOT EXISTS PriScruple integer,
    ADD COLUMN IF NOT EXISTS ForScruple integer,
    ADD COLUMN IF NOT EXISTS Each numeric(19,8),
    ADD COLUMN IF NOT EXISTS Equal numeric(19,8),
    ADD COLUMN IF NOT EXISTS Qty numeric(19,4),
    ADD COLUMN IF NOT EXISTS PriQty numeric(19,4),
    ADD COLUMN IF NOT EXISTS ForQty numeric(19,4),
    ADD COLUMN IF NOT EXISTS ToleranceQty numeric(19,4),
    ADD COLUMN IF NOT EXISTS PriTlcQty numeric(19,4),
    ADD COLUMN IF NOT EXISTS ForTlcQty numeric(19,4),
    ADD COLUMN IF NOT EXISTS Rate numeric(19,4),
    ADD COLUMN IF NOT EXISTS Amount numeric(19,4),
    ADD COLUMN IF NOT EXISTS RNValuta integer,
    ADD COLUMN IF NOT EXISTS NameValuta varchar(300),
    ADD COLUMN IF NOT EXISTS CurRate numeric(19,4),
    ADD COLUMN IF NOT EXISTS CurAmount numeric(19,4),
    ADD COLUMN IF NOT EXISTS CurEqualRate numeric(19,8),
    ADD COLUMN IF NOT EXISTS EditRate smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS EditCurRate smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RefSalePrice integer,
    ADD COLUMN IF NOT EXISTS IsGift smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsGiftForDRecNo integer,
    ADD COLUMN IF NOT EXISTS IsChange smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS SaveRecord smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS DRefSaleMethod integer,
    ADD COLUMN IF NOT EXISTS SaleMethodName varchar(300),
    ADD COLUMN IF NOT EXISTS DRefDeliverySite integer,
    ADD COLUMN IF NOT EXISTS DeliverySiteName varchar(300),
    ADD COLUMN IF NOT EXISTS DIndexRcptMethod integer,
    ADD COLUMN IF NOT EXISTS RcptMethodName varchar(300),
    ADD COLUMN IF NOT EXISTS DRefSaleCenter integer,
    ADD COLUMN IF NOT EXISTS DCodeSaleCenter varchar(100),
    ADD COLUMN IF NOT EXISTS DRefProject integer,
    ADD COLUMN IF NOT EXISTS DCodeProject varchar(100),
    ADD COLUMN IF NOT EXISTS DRefSeller integer,
    ADD COLUMN IF NOT EXISTS DRNGroupProjectFormal integer,
    ADD COLUMN IF NOT EXISTS DRNGroupCostFormal integer,
    ADD COLUMN IF NOT EXISTS DAmount numeric(19,4),
    ADD COLUMN IF NOT EXISTS DAmountBelong numeric(19,4),
    ADD COLUMN IF NOT EXISTS APBelong numeric(19,8),
    ADD COLUMN IF NOT EXISTS DPBelong numeric(19,8),
    ADD COLUMN IF NOT EXISTS Des varchar(200),
    ADD COLUMN IF NOT EXISTS SerialObject varchar(1000),
    ADD COLUMN IF NOT EXISTS DateDetection varchar(50),
    ADD COLUMN IF NOT EXISTS NoDetection varchar(50),
    ADD COLUMN IF NOT EXISTS MasterRNObject integer,
    ADD COLUMN IF NOT EXISTS MasterAmount numeric(19,4);
CREATE INDEX IF NOT EXISTS Tbl_TempExportation_User ON Sal.Tbl_TempExportation (Company, UserID, Row);

-- Users' roles read their company's documents and write none of them; the buffer is each user's own.
GRANT SELECT ON Sal.Tbl_HeadDocument, Sal.Tbl_DetailDocument, Sal.Tbl_DetailBelong, Sal.Tbl_DetailQtyBelong,
    Sal.Tbl_DefineSaleMethod, Sal.Tbl_DefineDeliverySite TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_HeadDocument, Sal.Tbl_DetailDocument, Sal.Tbl_DetailBelong,
    Sal.Tbl_DetailQtyBelong, Sal.Tbl_DefineSaleMethod, Sal.Tbl_DefineDeliverySite FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_HeadDocument', 'Tbl_DetailDocument', 'Tbl_DetailBelong', 'Tbl_DetailQtyBelong',
                    'Tbl_DefineSaleMethod', 'Tbl_DefineDeliverySite']) t;
GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_TempExportation TO tarvanel_user;
REVOKE TRUNCATE ON Sal.Tbl_TempExportation FROM tarvanel_user, PUBLIC;
GRANT USAGE ON SEQUENCE Sal.tbl_tempexportation_autonumber_seq TO tarvanel_user;
-- Scratch rows need no right: each user writes the user's own (the policy below).
SELECT Main.SP_ProtectTable('Sal', 'Tbl_TempExportation', NULL, NULL, NULL, 'Company', true);
DROP POLICY IF EXISTS Own_Rows ON Sal.Tbl_TempExportation;
CREATE POLICY Own_Rows ON Sal.Tbl_TempExportation AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Main.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Main.Fun_SessionUser()));

COMMENT ON TABLE Sal.Tbl_HeadDocument IS
    'Sale documents; read-only to users'' roles, written by the sale document functions. Held once confirmed or posted (Sal.Trg_HeadDocument_State). The goods requests of sale documents mark one requested (ReqstedObject) under its lock (Clr.SP_SaveRqstObject).';
COMMENT ON TABLE Sal.Tbl_DetailDocument IS
    'Rows of sale documents, with their header; read-only to users'' roles. A confirmed row keeps what it holds (Sal.Trg_DetailDocument_State). RecNoAdvert/IndexAdvert name the row it was built on. The goods requests and the stock card''s reservations read the goods rows.';
COMMENT ON TABLE Sal.Tbl_DetailBelong IS
    'Amount factors (additions, deductions, neutral) of sale document rows; read-only to users'' roles. Held with a posted document (Sal.Trg_DetailBelong_State).';
COMMENT ON TABLE Sal.Tbl_DetailQtyBelong IS
    'Quantity factors (gifts) of sale document rows: the sold row, the gift row, its warehouse, item and quantities; read-only to users'' roles. Held with a posted document (Sal.Trg_DetailBelong_State).';
COMMENT ON TABLE Sal.Tbl_DefineSaleMethod IS 'Sale methods of the company; read-only to users'' roles.';
COMMENT ON TABLE Sal.Tbl_DefineDeliverySite IS 'Delivery sites of the company; read-only to users'' roles.';
COMMENT ON TABLE Sal.Tbl_TempExportation IS
    'Row buffer of the sale document each user has on screen: unlogged scratch rows, each user reads and writes only its own (policy Own_Rows), no right needed.';
