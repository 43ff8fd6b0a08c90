-- The sales module: its posting codes and the set-up tables of sale forms, processes, suppliers and
-- numbering. A sale form's settings are its own columns, one flag each (0/1), read by the sale document
-- window; the tables of the windows that edit them get their rules and rights in those windows' patches.
-- Until then users' roles only read their company's rows.
SELECT Acc.SP_DefinePostingModule(105, 6, 'سیستم فروش و حسابداری فروش', 3138, 3137, 'صدور سند');
SELECT Acc.SP_DefinePostingModule(114, 6, 'سیستم فروش و حسابداری فروش', 3138, 3137, 'صدور سند');

ALTER TABLE Sal.Tbl_DefineForm
    ADD COLUMN IF NOT EXISTS FormNameEN varchar(50),
    ADD COLUMN IF NOT EXISTS PrintFile1 varchar(100),
    ADD COLUMN IF NOT EXISTS PrintFile2 varchar(100),
    ADD COLUMN IF NOT EXISTS PrintFile3 varchar(100),
    ADD COLUMN IF NOT EXISTS ImageIndex integer,
    ADD COLUMN IF NOT EXISTS CodeKind varchar(500),
    ADD COLUMN IF NOT EXISTS Cellar smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DCellar smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS CostCenter smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ReceiptMethod smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DReceiptMethod smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ConInfo smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS PreReceipt smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Serial smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ObjectInv smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS CellarInv smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS SaleInv smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RsvInv smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Treaty smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DProject smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS FlowInv smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ModifyAmount smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS AddBelong smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RecieveInfo smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Amount smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS TransInfo smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS TransAddress smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS CustomerBill smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Packing smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DeliverySchedule smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DSaleMethod smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DDeliverySite smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Tolerance smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS NoDuplicateObject smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS MultiUse smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Interim smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Conf smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Warning smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS BarCode smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RejectDes smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS NoDetection smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DayNo smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DateDetection smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Extant smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Attach smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RqstObject smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RowSerial smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS CustomerAccount smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS CodeSpecial smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DSaleCenter smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS UseAllDocementList smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS UseDeliveryStatus smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS UseSupplier smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS UseSupplierAsFormal smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ReciveVoucher smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS StartColumn integer NOT NULL DEFAULT 4,
    ADD COLUMN IF NOT EXISTS DScruple integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS BaseScruple integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS TemplateNo integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS CustomerAccountKind integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS EssenceAccount integer NOT NULL DEFAULT 0;
UPDATE Sal.Tbl_DefineForm SET ExternalSale = 0 WHERE ExternalSale IS NULL;
ALTER TABLE Sal.Tbl_DefineForm ALTER COLUMN ExternalSale SET DEFAULT 0, ALTER COLUMN ExternalSale SET NOT NULL;

-- The inventory kinds whose warehouses a sale form may use.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DetailForm (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    RefCellarKind integer NOT NULL,
    PRIMARY KEY (Company, DRecNo)
);

-- The steps of a process, and each user's rights on each step's form.
ALTER TABLE Sal.Tbl_ProcessForm
    ADD COLUMN IF NOT EXISTS RefProcess integer,
    ADD COLUMN IF NOT EXISTS Priority integer;
CREATE TABLE IF NOT EXISTS Sal.Tbl_ProcessAccess (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefProcess integer NOT NULL,
    RefForm integer NOT NULL,
    RefUser integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);

CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineSupplier (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RNPersona integer,
    RNCompany integer,
    PRIMARY KEY (Company, RecNo)
);

-- A sale form's numbering from a starting fiscal year on.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DocumentNo (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefForm integer NOT NULL,
    StartFiscalYear varchar(10) NOT NULL,
    PRIMARY KEY (Company, RecNo)
);

GRANT SELECT ON Sal.Tbl_DetailForm, Sal.Tbl_ProcessForm, Sal.Tbl_ProcessAccess, Sal.Tbl_DefineSupplier,
    Sal.Tbl_DocumentNo TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_DetailForm, Sal.Tbl_ProcessForm, Sal.Tbl_ProcessAccess,
    Sal.Tbl_DefineSupplier, Sal.Tbl_DocumentNo FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_DetailForm', 'Tbl_ProcessForm', 'Tbl_ProcessAccess', 'Tbl_DefineSupplier',
                    'Tbl_DocumentNo']) t;
