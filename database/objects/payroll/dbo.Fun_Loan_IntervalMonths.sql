-- The months between two instalments of a contract's interval (PayMentIndex): monthly, every two, three or
-- six months, yearly; a loan paid in one sum, or a contract with no interval chosen, counts one month.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_IntervalMonths(p_index integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_index WHEN 1 THEN 2 WHEN 2 THEN 3 WHEN 3 THEN 6 WHEN 4 THEN 12 ELSE 1 END
$$;

COMMENT ON FUNCTION dbo.Fun_Loan_IntervalMonths IS
    'The months of a loan contract''s instalment interval. Called by dbo.SP_Loan_RequestLoan_CalculateAndSave.';
