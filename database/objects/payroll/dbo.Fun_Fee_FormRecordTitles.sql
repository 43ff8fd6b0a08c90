-- The records of a form with a title for lookups: " <item title> : <value>" for each item of the record in
-- the form's order (a coding by its title), from the second character, at most 200 characters. A person's
-- records, or with p_all those of every person and of the standalone form.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FormRecordTitles(p_company integer, p_form integer, p_person varchar,
                                                        p_all boolean)
RETURNS TABLE (RecGroup integer, Title text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT o.RecGroup,
           left(substr(string_agg(' ' || b.FarsiBehoof || ' : ' ||
                                  coalesce(CASE WHEN b.INTypeIndex = 7 AND b.LinkedCodingTable > 100000
                                                THEN (SELECT c.cTitle FROM Main.Tbl_Codings c
                                                       WHERE c.Company = o.Company AND c.ID::text = btrim(o.Data))
                                           END, left(btrim(o.Data), 150), ''),
                                  '' ORDER BY i.fOrder, i.ID), 2), 200)
      FROM Main.Tbl_FormsObjectData o
      JOIN Main.Tbl_FormItems i ON i.Company = o.Company AND i.RefForm = o.RefForm AND i.RefBehoof = o.RefBehoof
      JOIN Tbl_Fee_BehoofMaster b ON b.Company = o.Company AND b.BehoofCode = o.RefBehoof
     WHERE o.Company = p_company AND o.RefForm = p_form AND coalesce(b.INTypeIndex, 0) NOT IN (12, 13)
       AND (p_all OR o.RefRecNo IS NOT DISTINCT FROM nullif(btrim(p_person), ''))
     GROUP BY o.RecGroup
     ORDER BY o.RecGroup
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FormRecordTitles(integer, integer, varchar, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FormRecordTitles(integer, integer, varchar, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FormRecordTitles IS
    'The records of a form with their titles, for the lookups onto another form''s records. Read by the personnel forms frame.';
