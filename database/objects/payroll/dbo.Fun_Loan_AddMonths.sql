-- A solar date "yyyy/mm/dd" moved by whole months; a day the month lacks becomes its last (the 31st of the
-- first half-year is the 30th later, the last month is taken as 29 days).
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_AddMonths(p_date varchar, p_months integer)
RETURNS varchar LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_year integer := substr(p_date, 1, 4)::integer;
    v_month integer := substr(p_date, 6, 2)::integer;
    v_day integer := substr(p_date, 9, 2)::integer;
    v_index integer;
BEGIN
    v_index := v_year * 12 + (v_month - 1) + p_months;
    v_year := v_index / 12;
    v_month := v_index % 12 + 1;
    IF v_month BETWEEN 7 AND 11 THEN
        v_day := least(v_day, 30);
    ELSIF v_month = 12 THEN
        v_day := least(v_day, 29);
    END IF;
    RETURN lpad(v_year::text, 4, '0') || '/' || lpad(v_month::text, 2, '0') || '/' || lpad(v_day::text, 2, '0');
END $$;

COMMENT ON FUNCTION dbo.Fun_Loan_AddMonths IS
    'A solar date moved by months. Called by dbo.SP_Loan_RequestLoan_CalculateAndSave for the instalments'' due dates.';
