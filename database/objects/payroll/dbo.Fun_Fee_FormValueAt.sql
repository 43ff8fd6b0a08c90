-- The value of an item of a person's form in force at a date: from the record with the greatest base date
-- (the FeeBaseDate item) not after the date, and among records of that date the one with the greatest
-- RecGroup (the later one holds). Null when no record is dated on or before it, or the company has no
-- base-date item.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FormValueAt(p_company integer, p_person varchar, p_form integer,
                                                   p_behoof integer, p_date varchar)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT v.Data
      FROM Main.Tbl_FormsObjectData d
      JOIN Main.Tbl_SystemManager s ON s.Company = d.Company AND s.FeeBaseDate = d.RefBehoof
      LEFT JOIN Main.Tbl_FormsObjectData v ON v.Company = d.Company AND v.RecGroup = d.RecGroup
                                          AND v.RefBehoof = p_behoof
     WHERE d.Company = p_company AND d.RefForm = p_form AND d.RefRecNo = p_person
       AND btrim(d.Data) <= p_date AND btrim(d.Data) ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
     ORDER BY btrim(d.Data) DESC, d.RecGroup DESC
     LIMIT 1
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FormValueAt(integer, varchar, integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FormValueAt(integer, varchar, integer, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FormValueAt IS
    'A person''s form item value in force at a date (latest base date not after it, then the greatest RecGroup). Read by payroll''s evaluator and decree windows.';
