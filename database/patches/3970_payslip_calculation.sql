-- The monthly payslip's calculation: its rights, the payslip's issue mark and income total, and the
-- insurance table's caps the calculation reads (made here with the columns it reads where the insurance
-- window has not made them yet).

SELECT Main.SP_AddRights('[[699, 698, "محاسبه", null], [700, 698, "حذف", 4]]'::jsonb);

-- Issued: the run gave the payslip out; an issued or posted (AdvertNo > 0) payslip is not recalculated,
-- removed or changed by any writer (dbo.Trg_Fee_MonthFee_State).
ALTER TABLE Tbl_Fee_MonthFee
    ADD COLUMN IF NOT EXISTS SumIncome numeric(19,4),
    ADD COLUMN IF NOT EXISTS Issued smallint NOT NULL DEFAULT 0 CHECK (Issued IN (0, 1));

-- The daily cap of the insurable wage and the minimum wage, per insurance and year.
ALTER TABLE Tbl_Fee_InsuranceTable
    ADD COLUMN IF NOT EXISTS PriceInsurance numeric(19,4),
    ADD COLUMN IF NOT EXISTS MinFee numeric(19,4);

-- The income tax tables the calculation reads (the tax windows add the rest): a table per company, year
-- and employment type, its brackets by monthly upper bound with the rates of private and state companies,
-- and the percentage tax of a type.
CREATE TABLE IF NOT EXISTS Tbl_Fee_HeaderTax (
    Company integer NOT NULL,
    CodeTax integer NOT NULL,
    Year integer NOT NULL CHECK (Year BETWEEN 1300 AND 1600),
    EmployeeCode integer NOT NULL,
    PRIMARY KEY (Company, CodeTax)
);
CREATE TABLE IF NOT EXISTS Tbl_Fee_DetailTax (
    Company integer NOT NULL,
    CodeTax integer NOT NULL,
    PriceTax numeric(19,4) NOT NULL CHECK (PriceTax >= 0),
    PrivateCentTax numeric(9,4) NOT NULL DEFAULT 0 CHECK (PrivateCentTax BETWEEN 0 AND 100),
    StateCentTax numeric(9,4) NOT NULL DEFAULT 0 CHECK (StateCentTax BETWEEN 0 AND 100),
    PRIMARY KEY (Company, CodeTax, PriceTax),
    FOREIGN KEY (Company, CodeTax) REFERENCES Tbl_Fee_HeaderTax (Company, CodeTax) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS Tbl_Fee_CentTax (
    Company integer NOT NULL,
    Year integer NOT NULL CHECK (Year BETWEEN 1300 AND 1600),
    EmployeeCode integer NOT NULL,
    Cent numeric(9,4) NOT NULL DEFAULT 0 CHECK (Cent BETWEEN 0 AND 100),
    PRIMARY KEY (Company, Year, EmployeeCode)
);
CREATE INDEX IF NOT EXISTS Tbl_Fee_HeaderTax_Year ON Tbl_Fee_HeaderTax (Company, Year, EmployeeCode);

GRANT SELECT ON Tbl_Fee_HeaderTax, Tbl_Fee_DetailTax, Tbl_Fee_CentTax TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_HeaderTax, Tbl_Fee_DetailTax, Tbl_Fee_CentTax
    FROM tarvanel_user, PUBLIC;
-- Written by the tax windows when they come, under their catalogue rights (table tax 617, percentage 621).
SELECT Main.SP_ProtectTable('dbo', t.name, t.right_no, t.right_no, t.right_no, 'Company')
  FROM (VALUES ('Tbl_Fee_HeaderTax', 617), ('Tbl_Fee_DetailTax', 617), ('Tbl_Fee_CentTax', 621)) AS t(name, right_no);
