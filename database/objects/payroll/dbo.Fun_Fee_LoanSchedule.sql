-- A loan's instalments from the first year and month (1-12) on, one a month: the repayment amount spread
-- over the months (dbo.Fun_Fee_InstalmentSpread), all due.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_LoanSchedule(p_total numeric, p_count integer, p_year integer,
                                                   p_month integer)
RETURNS TABLE (DebitYear integer, DebitMonth integer, DebitPrice numeric, Status integer)
LANGUAGE sql IMMUTABLE AS $$
    SELECT (p_year * 12 + p_month - 1 + s.i - 1) / 12, (p_year * 12 + p_month - 1 + s.i - 1) % 12 + 1, s.part, 0
      FROM unnest(dbo.Fun_Fee_InstalmentSpread(p_total, p_count, 'loan')) WITH ORDINALITY AS s(part, i)
     ORDER BY s.i
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_LoanSchedule(numeric, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_LoanSchedule IS
    'A loan''s monthly instalments. Called by the instalment window and the loan import.';
