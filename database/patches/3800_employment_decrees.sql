-- Employment decrees and their drafts: the fixed columns of a decree, its information values, its
-- housing-loan exemption months and the approval record. Item amounts stay rows of Tbl_Fee_FiatItems and
-- Tbl_Fee_TempFiatItems. A decree names its unit and post by the chart node's own integer number. Users
-- read their company's rows; every write goes through the definer functions, which hold the rights.
CREATE TABLE Tbl_Fee_FiatMaster (
    Company integer NOT NULL,
    FiatCode integer NOT NULL CHECK (FiatCode BETWEEN 1 AND 255),
    PersonelCode varchar(20) NOT NULL,
    ExportDate varchar(10) NOT NULL,
    ExecuteDate varchar(10) NOT NULL,
    EXPDate varchar(10) NOT NULL,
    EmployeeCode integer NOT NULL,
    CodeCostCenter varchar(30),
    UnitCode integer,
    PostCode integer,
    ChildNumber smallint NOT NULL DEFAULT 0,
    UserName varchar(50),
    SumNones numeric(19,4) NOT NULL DEFAULT 0,
    SumFiats numeric(19,4) NOT NULL DEFAULT 0,
    IndexCategory smallint NOT NULL DEFAULT 0 CHECK (IndexCategory BETWEEN 0 AND 18),
    JobCode varchar(20),
    RNCostCenter integer,
    FiatName text,
    Description text,
    FiatType smallint NOT NULL DEFAULT 0 CHECK (FiatType IN (0, 1)),
    NoInsurance smallint NOT NULL DEFAULT 0 CHECK (NoInsurance IN (0, 1)),
    CodeInsurance integer NOT NULL DEFAULT 0,
    CodeArmInsurance integer NOT NULL DEFAULT 0,
    PromiseNO text NOT NULL DEFAULT '0',
    InsuranceNumber varchar(20),
    PRIMARY KEY (Company, PersonelCode, FiatCode),
    FOREIGN KEY (Company, PersonelCode) REFERENCES Tbl_Fee_DefinePersonel (Company, PersonelCode)
);
CREATE TABLE Tbl_Fee_TempFiatMaster (LIKE Tbl_Fee_FiatMaster INCLUDING ALL);
ALTER TABLE Tbl_Fee_TempFiatMaster
    ADD FOREIGN KEY (Company, PersonelCode) REFERENCES Tbl_Fee_DefinePersonel (Company, PersonelCode);
CREATE INDEX Tbl_Fee_FiatMaster_Unit ON Tbl_Fee_FiatMaster (Company, UnitCode);
CREATE INDEX Tbl_Fee_FiatMaster_Post ON Tbl_Fee_FiatMaster (Company, PostCode);
CREATE INDEX Tbl_Fee_TempFiatMaster_Unit ON Tbl_Fee_TempFiatMaster (Company, UnitCode);
CREATE INDEX Tbl_Fee_TempFiatMaster_Post ON Tbl_Fee_TempFiatMaster (Company, PostCode);

-- Information values: the key of a coded value or the text shown, one per item. A decree's rows (these,
-- its item amounts and exemption months) are written and deleted with it by the decree functions.
CREATE TABLE Tbl_Fee_FiatDetail (
    Company integer NOT NULL,
    FiatCode integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    BehoofCode integer NOT NULL,
    FiatValue text NOT NULL,
    PRIMARY KEY (Company, PersonelCode, FiatCode, BehoofCode)
);
CREATE TABLE Tbl_Fee_TempFiatDetail (LIKE Tbl_Fee_FiatDetail INCLUDING ALL);

-- Housing-loan exemption months of decrees (Draft 0) and drafts (Draft 1): a draft and the decree issued
-- from it carry one number, so the kind is part of the key.
CREATE TABLE Tbl_Fee_FiatDetail_Exemtion (
    Company integer NOT NULL,
    Draft smallint NOT NULL CHECK (Draft IN (0, 1)),
    FiatCode integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    Year_Month varchar(7) NOT NULL CHECK (Year_Month ~ '^[0-9]{4}/(0[1-9]|1[0-2])$'),
    Price numeric(19,4) NOT NULL DEFAULT 0 CHECK (Price >= 0),
    PRIMARY KEY (Company, Draft, PersonelCode, FiatCode, Year_Month)
);

-- Who approved a draft, and when.
CREATE TABLE Tbl_Fee_IssuantFiat (
    Company integer NOT NULL,
    IssuantID integer NOT NULL,
    FiatCode integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    IssuedAt timestamp(3) NOT NULL DEFAULT localtimestamp,
    PRIMARY KEY (Company, PersonelCode, FiatCode)
);

GRANT SELECT ON Tbl_Fee_FiatMaster, Tbl_Fee_TempFiatMaster, Tbl_Fee_FiatDetail, Tbl_Fee_TempFiatDetail,
    Tbl_Fee_FiatDetail_Exemtion, Tbl_Fee_IssuantFiat TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_FiatMaster, Tbl_Fee_TempFiatMaster, Tbl_Fee_FiatDetail,
    Tbl_Fee_TempFiatDetail, Tbl_Fee_FiatDetail_Exemtion, Tbl_Fee_IssuantFiat FROM tarvanel_user, PUBLIC;
-- Read only to users (no right names a write): dbo.SP_Fee_SaveFiat and its neighbours write them.
SELECT Main.SP_ProtectTable('dbo', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_Fee_FiatMaster', 'Tbl_Fee_TempFiatMaster', 'Tbl_Fee_FiatDetail',
                    'Tbl_Fee_TempFiatDetail', 'Tbl_Fee_FiatDetail_Exemtion', 'Tbl_Fee_IssuantFiat']) AS t;

-- The decree list's rights under its menu item (667), and the design of the decree print, which prints
-- under the print right but designs under its own; approving a draft under the draft-approval item (760)
-- has a number of its own, since 762 is the codings' edit right.
SELECT Main.SP_AddRights('[[668, 667, "ايجاد", 5], [669, 667, "ويرايش", 4], [670, 667, "حذف", 4],
                           [772, 667, "طراحي فرم چاپ حکم", null], [771, 760, "تایید", 4]]'::jsonb);
