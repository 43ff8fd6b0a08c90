-- The payroll month: the work record's rights and what a save keeps beside it, the per-day dates of a
-- monthly item, the payslip's remaining fixed columns, and the payment tables the work record reads (made
-- here with the columns it reads where their own windows have not made them yet).

-- The work record's own actions, and the per-day dates' (the numbers the catalogue holds for them elsewhere
-- belong to the personnel forms).
SELECT Main.SP_AddRights('[[13931, 690, "ايجاد", 5], [13932, 690, "ويرايش", 4], [13933, 690, "حذف", 4],
                           [13934, 690, "عوامل ریالی", null], [13935, 690, "سایر عوامل", null],
                           [13936, 690, "ریز اطلاعات ماهانه", null], [13937, 13936, "ايجاد", 5],
                           [13938, 13936, "ويرايش", 4], [13939, 13936, "حذف", 4]]'::jsonb);

-- The personnel totals as they were before the record first took effect, so that a delete or a rewrite
-- puts them back exactly (only the latest record of a person is ever changed).
ALTER TABLE Tbl_Fee_MonthInfo
    ADD COLUMN PriorTideTotal integer,
    ADD COLUMN PriorYearsTotal integer,
    ADD COLUMN PriorDVacationTotal integer,
    ADD COLUMN PriorHVacationTotal integer,
    ADD COLUMN PriorMVacationTotal integer,
    ADD COLUMN CodeInsurance integer;

-- The dates a monthly item happened on, one row a date; the work record's save writes them.
CREATE TABLE Tbl_Fee_PersonelActList (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    RefBehoof integer NOT NULL,
    aData varchar(10) NOT NULL CHECK (aData ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'),
    PRIMARY KEY (Company, PersonelCode, RefBehoof, aData)
);

ALTER TABLE Tbl_Fee_MonthFee
    ADD COLUMN IF NOT EXISTS CodeArmInsurance integer,
    ADD COLUMN IF NOT EXISTS Massage text;

-- Loans deducted from salary and their instalments, complementary-insurance enrolments and their premiums
-- (Status 0 due, 1 settled through the work record, 2 settled by hand), the year-end bonus.
CREATE TABLE IF NOT EXISTS Tbl_Fee_RequestLoan (
    Company integer NOT NULL,
    RequestNO integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    CodeLoan integer NOT NULL,
    PRIMARY KEY (Company, RequestNO)
);
CREATE TABLE IF NOT EXISTS Tbl_Fee_Debit (
    Company integer NOT NULL,
    RequestNO integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    DebitYear smallint NOT NULL,
    DebitMonth smallint NOT NULL CHECK (DebitMonth BETWEEN 1 AND 12),
    DebitPrice numeric(19,4) NOT NULL DEFAULT 0,
    Status smallint NOT NULL DEFAULT 0 CHECK (Status IN (0, 1, 2)),
    PRIMARY KEY (Company, RequestNO, DebitYear, DebitMonth)
);
CREATE TABLE IF NOT EXISTS Tbl_Fee_RequestComIns (
    Company integer NOT NULL,
    RequestNO integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    CodeComIns integer NOT NULL,
    PRIMARY KEY (Company, RequestNO)
);
CREATE TABLE IF NOT EXISTS Tbl_Fee_PaymentComIns (
    Company integer NOT NULL,
    RequestNO integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    Year smallint NOT NULL,
    Month smallint NOT NULL CHECK (Month BETWEEN 1 AND 12),
    EmployeePrice numeric(19,4) NOT NULL DEFAULT 0,
    MasterPrice numeric(19,4) NOT NULL DEFAULT 0,
    Status smallint NOT NULL DEFAULT 0 CHECK (Status IN (0, 1, 2)),
    PRIMARY KEY (Company, RequestNO, Year, Month)
);
CREATE TABLE IF NOT EXISTS Tbl_Fee_BuyTide (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    Year smallint NOT NULL,
    Month smallint NOT NULL,
    PRIMARY KEY (Company, PersonelCode, Year, Month)
);
CREATE INDEX IF NOT EXISTS Tbl_Fee_Debit_Month ON Tbl_Fee_Debit (Company, PersonelCode, DebitYear, DebitMonth);
CREATE INDEX IF NOT EXISTS Tbl_Fee_PaymentComIns_Month ON Tbl_Fee_PaymentComIns (Company, PersonelCode, Year, Month);

GRANT SELECT ON Tbl_Fee_PersonelActList, Tbl_Fee_RequestLoan, Tbl_Fee_Debit, Tbl_Fee_RequestComIns,
    Tbl_Fee_PaymentComIns, Tbl_Fee_BuyTide TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_PersonelActList, Tbl_Fee_RequestLoan, Tbl_Fee_Debit,
    Tbl_Fee_RequestComIns, Tbl_Fee_PaymentComIns, Tbl_Fee_BuyTide FROM tarvanel_user, PUBLIC;
-- Written by the work record's functions and, later, the loan, insurance and bonus windows: the catalogue
-- names each work's right (loan requests 676, insurance enrolments 685, the bonus 736).
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_PersonelActList', 13937, 13938, 13939, 'Company');
SELECT Main.SP_ProtectTable('dbo', t.name, t.right_no, t.right_no, t.right_no, 'Company')
  FROM (VALUES ('Tbl_Fee_RequestLoan', 676), ('Tbl_Fee_Debit', 676), ('Tbl_Fee_RequestComIns', 685),
               ('Tbl_Fee_PaymentComIns', 685), ('Tbl_Fee_BuyTide', 736)) AS t(name, right_no);
