-- The supplementary rows of sellers and sale centres, kept as the customers' are (1750): addresses with
-- telephones and postal data, branch data and a person's identity data. At most one main address and one
-- row of a non-empty branch code per owner; the freight address and the shop sign are the customers' alone.
-- A row belongs to an owner of its company and goes with it. Written by users under the rights of the
-- supplementary data window of each owner: 3006-3008 for sellers, 3040-3042 for sale centres.

CREATE TABLE IF NOT EXISTS Sal.Tbl_InfoSeller (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefSeller integer NOT NULL,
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
    BranchCode varchar(40),
    BranchName varchar(40),
    BirthDate varchar(10),
    BirthPlace varchar(100),
    ID bigint,
    ExportDate varchar(10),
    ExportPlace varchar(100),
    FatherName varchar(50),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_InfoSeller_Tbl_DefineSeller FOREIGN KEY (Company, RefSeller)
        REFERENCES Sal.Tbl_DefineSeller (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_InfoSeller_Seller ON Sal.Tbl_InfoSeller (Company, RefSeller);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_InfoSeller_Original ON Sal.Tbl_InfoSeller (Company, RefSeller) WHERE Original = 1;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_InfoSeller_Branch
    ON Sal.Tbl_InfoSeller (Company, RefSeller, BranchCode) WHERE coalesce(BranchCode, '') <> '';

CREATE TABLE IF NOT EXISTS Sal.Tbl_InfoSaleCenter (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefSaleCenter integer NOT NULL,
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
    BranchCode varchar(40),
    BranchName varchar(40),
    BirthDate varchar(10),
    BirthPlace varchar(100),
    ID bigint,
    ExportDate varchar(10),
    ExportPlace varchar(100),
    FatherName varchar(50),
    RNContry integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_InfoSaleCenter_Tbl_DefineSaleCenter FOREIGN KEY (Company, RefSaleCenter)
        REFERENCES Sal.Tbl_DefineSaleCenter (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_InfoSaleCenter_SaleCenter ON Sal.Tbl_InfoSaleCenter (Company, RefSaleCenter);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_InfoSaleCenter_Original
    ON Sal.Tbl_InfoSaleCenter (Company, RefSaleCenter) WHERE Original = 1;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_InfoSaleCenter_Branch
    ON Sal.Tbl_InfoSaleCenter (Company, RefSaleCenter, BranchCode) WHERE coalesce(BranchCode, '') <> '';

-- The sellers' supplementary data sit under the sellers' item (3001), the centres' under the centres'
-- supplementary data button (3039).
SELECT Main.SP_AddRights('[[3006, 3001, "ايجاد", 5], [3007, 3001, "ويرايش", 4], [3008, 3001, "حذف", 4],
                          [3040, 3039, "اضافه", 5], [3041, 3039, "ويرايش", 4], [3042, 3039, "حذف", 4]]');

GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_InfoSeller, Sal.Tbl_InfoSaleCenter TO tarvanel_user;
REVOKE TRUNCATE ON Sal.Tbl_InfoSeller, Sal.Tbl_InfoSaleCenter FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_InfoSeller', 3006, 3007, 3008, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_InfoSaleCenter', 3040, 3041, 3042, 'Company', true);

COMMENT ON TABLE Sal.Tbl_InfoSeller IS
    'Supplementary rows (addresses, telephones, identity data) of sellers; written by the supplementary data window under rights 3006-3008, deleted with their seller.';
COMMENT ON TABLE Sal.Tbl_InfoSaleCenter IS
    'Supplementary rows (addresses, telephones) of sale centres; written by the supplementary data window under rights 3040-3042, deleted with their centre.';
