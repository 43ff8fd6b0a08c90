-- How a supplement's new payslips were calculated: per month and item the formula's tokens in order, with
-- each operand's value and the value so far, as the program's payslip calculation read them. Written with
-- the new payslip by dbo.SP_Fee_CalcMotamam and removed with it (dbo.SP_Fee_DeleteSupplements); read by
-- the supplementary payslip report.
CREATE TABLE Tbl_Fee_SupplementSteps (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    Year smallint NOT NULL,
    Month smallint NOT NULL,
    OrderCode smallint NOT NULL CHECK (OrderCode BETWEEN 101 AND 112),
    ItemName varchar(12) NOT NULL,
    Step integer NOT NULL CHECK (Step > 0),
    Formul varchar(255) NOT NULL,
    Val numeric,
    Val1 numeric,
    PRIMARY KEY (Company, PersonelCode, Year, Month, OrderCode, ItemName, Step)
);
GRANT SELECT ON Tbl_Fee_SupplementSteps TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_SupplementSteps FROM tarvanel_user, PUBLIC;
-- Users write it only through the supplement's calculation (right 706, checked there).
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_SupplementSteps', 706, 706, 706, 'Company');
COMMENT ON TABLE Tbl_Fee_SupplementSteps IS
    'The formula steps of supplementary payslips'' new payslips. Written by dbo.SP_Fee_CalcMotamam.';
