-- Where the period of a sale form's numbering row ends: the start of the form's next row, or "9999/99/99"
-- for its last one. The period is [start, end).
CREATE OR REPLACE FUNCTION Sal.Fun_NumberingPeriodEnd(p_company integer, p_form integer, p_start text)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(min(d.StartFiscalYear COLLATE "C"), '9999/99/99')::text FROM Sal.Tbl_DocumentNo d
     WHERE d.Company = p_company AND d.RefForm = p_form
       AND d.StartFiscalYear COLLATE "C" > p_start COLLATE "C"
$$;
REVOKE ALL ON FUNCTION Sal.Fun_NumberingPeriodEnd(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_NumberingPeriodEnd(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_NumberingPeriodEnd IS
    'The end (exclusive) of the period of a sale form''s numbering row. Called by Sal.Fun_NumberingInUse and the sale document window.';
