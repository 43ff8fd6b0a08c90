-- Customers: a person or company detail account declared a customer of the company, with its sales data,
-- its supplementary rows (addresses, telephones, identity data) and the one-off buyer data of sale
-- documents. The rules live in the triggers of the tables (Sal.Trg_Sal_DefineCustomer_Rules,
-- Sal.Trg_Sal_InfoCustomer_Rules) and the Sal functions; what names a customer is listed in
-- Sal.Tbl_CustomerUse, which the delete and the change of a customer's code or account read.

ALTER TABLE Sal.Tbl_DefineCustomer
    ADD COLUMN IF NOT EXISTS NationalCode varchar(20),
    ADD COLUMN IF NOT EXISTS EconomicCode varchar(20),
    ADD COLUMN IF NOT EXISTS LockNational smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS LockEconomic smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DateSayNIDEID varchar(10),
    ADD COLUMN IF NOT EXISTS IndexCredit smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS IndexKind smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS IndexClass smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS IndexState smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS IndexOwner smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS IsActive smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RefGuild integer,
    ADD COLUMN IF NOT EXISTS RNPersona integer,
    ADD COLUMN IF NOT EXISTS CreateTime timestamp(3) NOT NULL DEFAULT localtimestamp;
ALTER TABLE Sal.Tbl_DefineCustomer ALTER COLUMN CustomerCode TYPE varchar(30);
-- Rows of an earlier version without a key take one from the counter (a new database has none, and no
-- counter function yet).
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer WHERE RecNo IS NULL) THEN
        EXECUTE 'UPDATE Sal.Tbl_DefineCustomer SET RecNo = Main.SP_GeneratePK(Company, ''Sal'', ''Tbl_DefineCustomer'')'
                ' WHERE RecNo IS NULL';
    END IF;
END $$;
ALTER TABLE Sal.Tbl_DefineCustomer ALTER COLUMN RecNo SET NOT NULL;
ALTER TABLE Sal.Tbl_DefineCustomer DROP CONSTRAINT IF EXISTS Tbl_DefineCustomer_pkey;
ALTER TABLE Sal.Tbl_DefineCustomer ADD CONSTRAINT Tbl_DefineCustomer_pkey PRIMARY KEY (Company, RecNo);
-- A code names one customer of a company, and a detail account is at most one customer of it. Customers
-- made from a person and a company of the same account code before share it: the later one loses the
-- code and is given a new one when it is next saved.
UPDATE Sal.Tbl_DefineCustomer c SET CustomerCode = NULL
 WHERE EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer d
                WHERE d.Company = c.Company AND d.CustomerCode = c.CustomerCode AND d.RecNo < c.RecNo);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineCustomer_Code ON Sal.Tbl_DefineCustomer (Company, CustomerCode);
DROP INDEX IF EXISTS Sal.Tbl_DefineCustomer_Formal;
CREATE UNIQUE INDEX Tbl_DefineCustomer_Formal ON Sal.Tbl_DefineCustomer (Company, RefFormal);

-- A sale document names its customer and the customer's address it goes to.
ALTER TABLE Sal.Tbl_HeadDocument
    ADD COLUMN IF NOT EXISTS RefAddress integer,
    ADD COLUMN IF NOT EXISTS AdvertNo integer;
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Customer ON Sal.Tbl_HeadDocument (Company, RefCustomer);
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Address ON Sal.Tbl_HeadDocument (Company, RefAddress);

-- The supplementary rows of a customer. At most one main address, one freight address and one row of a
-- non-empty branch code per customer.
CREATE TABLE IF NOT EXISTS Sal.Tbl_InfoCustomer (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefCustomer integer NOT NULL,
    MailBox varchar(40),
    PostalCode varchar(40),
    Email varchar(100),
    Code varchar(15),
    Tel varchar(50),
    Fax varchar(50),
    Mobile varchar(50),
    RefProvince integer,
    RefCity integer,
    Address varchar(500),
    Original smallint NOT NULL DEFAULT 0,
    Transport smallint NOT NULL DEFAULT 0,
    BranchCode varchar(40),
    BranchName varchar(40),
    Tableau varchar(500),
    BirthDate varchar(10),
    BirthPlace varchar(100),
    ID bigint,
    ExportDate varchar(10),
    ExportPlace varchar(100),
    FatherName varchar(50),
    RNContry integer,
    PRIMARY KEY (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_InfoCustomer_Customer ON Sal.Tbl_InfoCustomer (Company, RefCustomer);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_InfoCustomer_Original
    ON Sal.Tbl_InfoCustomer (Company, RefCustomer) WHERE Original = 1;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_InfoCustomer_Transport
    ON Sal.Tbl_InfoCustomer (Company, RefCustomer) WHERE Transport = 1;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_InfoCustomer_Branch
    ON Sal.Tbl_InfoCustomer (Company, RefCustomer, BranchCode) WHERE coalesce(BranchCode, '') <> '';

-- The one-off buyer of a sale document of a miscellaneous customer: one row per document.
CREATE TABLE IF NOT EXISTS Sal.Tbl_OtherAddress (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    CustomerName varchar(50),
    RefCity integer,
    NationalCode varchar(10),
    EconomicCode varchar(12),
    Tel varchar(50),
    Fax varchar(50),
    Email varchar(100),
    Address varchar(500),
    PostalCode varchar(50),
    PRIMARY KEY (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_OtherAddress_Document ON Sal.Tbl_OtherAddress (Company, RefRecNo);

-- What names a customer, probed in this order by Sal.Fun_CustomerUse; a table not made yet is passed over
-- until its module brings it, so a table of a later module joins the check by its row here (or by a row
-- its own patch adds).
CREATE TABLE IF NOT EXISTS Sal.Tbl_CustomerUse (
    Ordering integer PRIMARY KEY,
    SchemaName varchar(128) NOT NULL,
    TableName varchar(128) NOT NULL,
    ColumnName varchar(128) NOT NULL,
    Message varchar(200) NOT NULL,
    UNIQUE (SchemaName, TableName, ColumnName)
);
INSERT INTO Sal.Tbl_CustomerUse (Ordering, SchemaName, TableName, ColumnName, Message) VALUES
    (10, 'sal', 'tbl_sellercustomer', 'refcustomer', 'برای مشتری انتخابی واسط فروش معرفی شده است.'),
    (20, 'sal', 'tbl_groupcustomerdetail', 'refcustomer', 'برای مشتری انتخابی گروه مشتریان معرفی شده است.'),
    (30, 'sal', 'tbl_infocustomer', 'refcustomer', 'برای مشتری انتخابی اطلاعات تکمیلی وارد شده است.'),
    (40, 'sal', 'tbl_headdocument', 'refcustomer', 'از مشتری انتخابی در اسناد فروش استفاده شده است.'),
    (50, 'sal', 'tbl_detailclause', 'refcustomer', 'از مشتری انتخابی در معرفی عوامل فروش استفاده شده است.'),
    (60, 'sal', 'tbl_creditcustomer', 'refcustomer', 'برای مشتری انتخابی اعتبار معرفی شده است.'),
    (70, 'sal', 'tbl_receiptandrefined', 'refcustomer', 'از مشتری انتخابی در تسویه حساب ها استفاده شده است.'),
    (80, 'sal', 'tbl_headrecieveinfo', 'refcustomer', 'از مشتری انتخابی در دریافت ها استفاده شده است.'),
    (90, 'sal', 'tbl_defaultuserinfo', 'refcustomer', 'از مشتری انتخابی در اطلاعات پیش فرض کاربران استفاده شده است.')
ON CONFLICT DO NOTHING;
GRANT SELECT ON Sal.Tbl_CustomerUse TO tarvanel_user;
COMMENT ON TABLE Sal.Tbl_CustomerUse IS
    'The tables and columns that name a customer, probed by Sal.Fun_CustomerUse. Written by patches only.';

-- Rights of the customers window (under the menu item 3010) and of the customers' supplementary data.
SELECT Main.SP_AddRights('[[3011, 3010, "ايجاد", 5], [3012, 3010, "ويرايش", 4], [3013, 3010, "حذف", 4],
                          [3014, 3010, "اطلاعات تکميلي", null], [3015, 3014, "ايجاد", 5],
                          [3016, 3014, "ويرايش", 4], [3017, 3014, "حذف", 4]]');

-- Customers and their supplementary rows are written by users under these rights, each company's alone,
-- for reads too. A supplementary row goes in with right 3015, or through Sal.SP_SaveInfoCustomer, whose
-- copy from the detail account is part of making a customer (the rules trigger asks the right). One-off
-- buyer data only through Sal.SP_SaveOtherAddress.
GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_DefineCustomer, Sal.Tbl_InfoCustomer TO tarvanel_user;
REVOKE TRUNCATE ON Sal.Tbl_DefineCustomer, Sal.Tbl_InfoCustomer FROM tarvanel_user, PUBLIC;
GRANT SELECT ON Sal.Tbl_OtherAddress TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_OtherAddress FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefineCustomer', 3011, 3012, 3013, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_InfoCustomer', NULL, 3016, 3017, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_OtherAddress', NULL, NULL, NULL, 'Company', true);
