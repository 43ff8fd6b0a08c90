-- A person's status as a workbook cell gives it: its title in the status list or its code 0-41; null for
-- an empty cell, -2 for anything else.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_StatusIndex(p_text text)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN coalesce(p_text, '') = '' THEN NULL
                WHEN array_position(s.list, p_text) IS NOT NULL THEN array_position(s.list, p_text) - 1
                WHEN p_text ~ '^[0-9]{1,2}$' AND p_text::integer <= 41 THEN p_text::integer
                ELSE -2 END
      FROM (SELECT dbo.Fun_Loan_PersonStatuses()) s(list)
$$;

COMMENT ON FUNCTION dbo.Fun_Loan_StatusIndex IS
    'A person''s status code from a workbook cell. Called by dbo.Fun_Loan_ImportEmploymentRow and dbo.Fun_Loan_ImportStatusRow.';
