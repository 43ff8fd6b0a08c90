-- A time-card template of the company as the window shows it: its stored fields in their order, then the
-- catalogue's fields it does not hold yet (defined after the template was saved, or all of them for a new
-- template), inactive, numbered on after the stored ones. The title and separated flag are the template's.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TimeCardTemplate(p_company integer, p_system integer, p_template integer)
RETURNS TABLE (Priority integer, IsActive boolean, Caption varchar, FieldName varchar, IndexInType integer,
               Start integer, Length integer, ExcelColumnNo integer, TemplateName varchar, IsSaparator boolean,
               Saparator varchar)
LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    WITH stored AS (
        SELECT s.* FROM Tbl_Fee_SetupTimeCard s
         WHERE s.Company = p_company AND s.IndexSoftware = p_system AND s.TemplateNo = p_template),
    head AS (SELECT s.TemplateName, s.IsSaparator, s.Saparator FROM stored s ORDER BY s.Priority LIMIT 1)
    SELECT s.Priority, s.IsActive, s.Caption, s.FieldName, s.IndexInType::integer, s.Start, s.Length,
           s.ExcelColumnNo, h.TemplateName, h.IsSaparator, h.Saparator
      FROM stored s CROSS JOIN head h
    UNION ALL
    SELECT (coalesce((SELECT max(s.Priority) FROM stored s), 0)
            + row_number() OVER (ORDER BY c.Ord))::integer, false, c.Caption, c.FieldName, c.IndexInType,
           NULL::integer, NULL::integer, NULL::integer, coalesce((SELECT h.TemplateName FROM head h), ''),
           coalesce((SELECT h.IsSaparator FROM head h), false), coalesce((SELECT h.Saparator FROM head h), '')
      FROM dbo.Fun_Fee_TimeCardCatalog(p_company) c
     WHERE NOT EXISTS (SELECT 1 FROM stored s WHERE s.FieldName = c.FieldName)
     ORDER BY 1
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_TimeCardTemplate(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TimeCardTemplate(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TimeCardTemplate IS
    'A time-card template with the catalogue''s fields it lacks. Read by the template window and the time-card import.';
