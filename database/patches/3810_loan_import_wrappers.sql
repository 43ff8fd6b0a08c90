-- The loan fund's imports all go through dbo.SP_Loan_ImportRows; its three one-kind entries have no caller.
DROP FUNCTION IF EXISTS dbo.SP_Loan_ImportPersonnel(integer, jsonb);
DROP FUNCTION IF EXISTS dbo.SP_Loan_ImportEmployment(integer, jsonb);
DROP FUNCTION IF EXISTS dbo.SP_Loan_ImportRelatives(integer, jsonb);
