-- The geography row of the company a workbook cell names, by its name (also with ی and ک written as ي and
-- ك) or, unless only countries are asked for, its code; the first by its key. Null for an empty cell or
-- none found.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_Place(p_company integer, p_text text, p_country boolean DEFAULT false)
RETURNS TABLE (Parent integer, Name varchar)
LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT g.Parent, g.Name FROM Tbl_Main_Geography g
     WHERE g.Company = p_company AND coalesce(p_text, '') <> '' AND (NOT p_country OR g.Child = 1)
       AND (g.Name = p_text OR translate(g.Name, 'یک', 'يك') = p_text OR (NOT p_country AND g.Code = p_text))
     ORDER BY g.Child LIMIT 1
$$;

COMMENT ON FUNCTION dbo.Fun_Loan_Place IS
    'The geography row a workbook cell names. Called by the loan fund''s imports.';
