-- The records of a form as (record, item, text) cells for the grid, which the window lays out itself, so
-- no title becomes a column name: a person's records, or a standalone form's (p_person null). A coding
-- shows its title, a chosen record of another form its title (dbo.Fun_Fee_FormRecordTitles), a catalogue
-- row (an insurance, a cost centre …) its title (dbo.Fun_Fee_CatalogTitle), a picture nothing; any other
-- value its text of up to 150 characters.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FormCells(p_company integer, p_form integer, p_person varchar)
RETURNS TABLE (RecGroup integer, RefBehoof integer, CellText text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT o.RecGroup, o.RefBehoof,
           CASE WHEN b.INTypeIndex = 13 THEN ''
                WHEN b.INTypeIndex IN (7, 11) AND lt.ctType = 1 OR b.INTypeIndex = 11
                    THEN (SELECT t.Title FROM dbo.Fun_Fee_FormRecordTitles(p_company, b.LinkedCodingTable, NULL, true) t
                           WHERE t.RecGroup::text = btrim(o.Data))
                WHEN b.INTypeIndex = 7 AND b.LinkedCodingTable > 100000
                    THEN (SELECT c.cTitle FROM Main.Tbl_Codings c
                           WHERE c.Company = o.Company AND c.ID::text = btrim(o.Data))
                WHEN b.INTypeIndex = 7 AND b.LinkedCodingTable BETWEEN 1 AND 100000
                    THEN coalesce(dbo.Fun_Fee_CatalogTitle(o.Company, b.LinkedCodingTable, o.Data), btrim(o.Data))
                ELSE left(btrim(o.Data), 150) END
      FROM Main.Tbl_FormsObjectData o
      JOIN Tbl_Fee_BehoofMaster b ON b.Company = o.Company AND b.BehoofCode = o.RefBehoof
      LEFT JOIN Main.Tbl_CodingTypes lt ON lt.ID = b.LinkedCodingTable
     WHERE o.Company = p_company AND o.RefForm = p_form AND o.RefRecNo IS NOT DISTINCT FROM nullif(btrim(p_person), '')
     ORDER BY o.RecGroup, o.RefBehoof;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FormCells(integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FormCells(integer, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FormCells IS
    'The (record, item, text) cells of a person''s or a standalone form''s records. Read by the personnel forms frame.';
