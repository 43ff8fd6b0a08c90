-- Whether a period holds at least half of the company's sale documents: a report over such a period reads
-- the factor rows of all the documents in key order more cheaply than those of the period's by their dates
-- (Sal.Fun_SaleReviewMoves). Counted on the date index; only the plan depends on it, never a figure.
CREATE OR REPLACE FUNCTION Sal.Fun_SalePeriodHoldsMost(p_company integer, p_start varchar, p_end varchar)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT count(*) FILTER (WHERE h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end) * 2 >= count(*)
      FROM Sal.Tbl_HeadDocument h
     WHERE h.Company = p_company
$$;
REVOKE ALL ON FUNCTION Sal.Fun_SalePeriodHoldsMost(integer, varchar, varchar) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_SalePeriodHoldsMost IS
    'Whether a period holds at least half of a company''s sale documents. Called by Sal.SP_SalePerusal and Sal.SP_SaleCircuit.';
