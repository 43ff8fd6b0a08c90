-- Where a warehouse document row of the fiscal year counts in a period's stock figures: 'S' brought
-- forward (dated before the period, or the opening document on its first day), 'I' a receipt of the period
-- (the opening document too when it is dated later in the period: the stock enters on that day), 'E' an
-- issue (1081 up to the last issue kind), null nowhere. The stock card's totals, the review and its
-- turnover all count by it, so that their figures add up from the same rows. Solar dates of one form
-- compare byte by byte: the review evaluates this for every row and figure, and the collation's comparison
-- cost a quarter of its time.
CREATE OR REPLACE FUNCTION Clr.Fun_ReviewPart(p_kind integer, p_date varchar, p_start varchar, p_codeend integer)
RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN p_kind NOT BETWEEN 1001 AND p_codeend THEN NULL
                WHEN p_date COLLATE "C" < p_start OR p_kind = 1001 AND p_date COLLATE "C" = p_start THEN 'S'
                WHEN p_kind <= 1080 THEN 'I'
                ELSE 'E' END
$$;
COMMENT ON FUNCTION Clr.Fun_ReviewPart IS
    'The part (brought forward, receipt, issue) a document row takes in a period''s stock figures. Called by Clr.Fun_ReviewMoves and Clr.Fun_CardexTotals.';
