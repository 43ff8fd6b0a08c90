-- The payroll build stages a month's payslips with the other documents' lines in one statement
-- (dbo.SP_Fee_StageVoucherLines): the month's own line maker goes.
DROP FUNCTION IF EXISTS dbo.SP_Fee_DocumentAccounting(integer, integer, integer, varchar, integer);
