-- The persons of each tax office at the end of a payroll month: from the personnel record in force then
-- (the latest effective date, item 86, not after day 31 of the month), its office (item 285) and its tax
-- group (item 70, a coding whose code is below 15: a group of 15 or more is not reported).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TaxArmPersons(p_company integer, p_year integer, p_month integer)
RETURNS TABLE (PersonelCode varchar, CodeArm integer) LANGUAGE sql STABLE AS $$
    WITH inforce AS (
        SELECT DISTINCT ON (d.RefRecNo) d.RefRecNo, d.RecGroup
          FROM Main.Tbl_FormsObjectData d
         WHERE d.Company = p_company AND d.RefBehoof = 86 AND btrim(d.Data) ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
           AND btrim(d.Data) <= p_year || '/' || lpad(p_month::text, 2, '0') || '/31'
         ORDER BY d.RefRecNo, btrim(d.Data) DESC, d.RecGroup DESC)
    SELECT f.RefRecNo, btrim(o.Data)::integer
      FROM inforce f
      JOIN Main.Tbl_FormsObjectData o ON o.Company = p_company AND o.RecGroup = f.RecGroup AND o.RefBehoof = 285
      JOIN Main.Tbl_FormsObjectData g ON g.Company = p_company AND g.RecGroup = f.RecGroup AND g.RefBehoof = 70
      JOIN Main.Tbl_Codings c ON c.Company = p_company
                             AND c.ID = CASE WHEN btrim(g.Data) ~ '^[0-9]{1,9}$' THEN btrim(g.Data)::integer END
     WHERE btrim(o.Data) ~ '^[0-9]{1,9}$' AND c.cCode < 15
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TaxArmPersons(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TaxArmPersons IS
    'The persons of each tax office at a month''s end, tax group below 15. Read by the tax summary and the income-tax files.';
