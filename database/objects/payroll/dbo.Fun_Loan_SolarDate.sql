-- Whether a text is a solar date "yyyy/mm/dd" with a month of 1 to 12 and a day the month can have.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_SolarDate(p_text text)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p_text ~ '^[0-9]{4}/(0[1-9]|1[0-2])/(0[1-9]|[12][0-9]|3[01])$'
                    AND (substr(p_text, 6, 2)::integer <= 6 OR substr(p_text, 9, 2)::integer <= 30), false)
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Loan_SolarDate(text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Loan_SolarDate IS
    'A solar date''s form. Called by dbo.Fun_Loan_ImportMemberRow.';
