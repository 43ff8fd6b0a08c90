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
