-- The tag rows that bulk entries for count n would land on and that already hold a quantity of that count:
-- the count sheet asks for each whether the entries add to it or replace it (Clr.SP_SaveCountEntries).
CREATE OR REPLACE FUNCTION Clr.Fun_CountEntriesCounted(p_header integer, p_count integer, p_rows jsonb)
RETURNS TABLE (DRecNo integer, NameObject varchar, PriValue numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
BEGIN
    RETURN QUERY
    SELECT d.DRecNo, o.NameObject,
           CASE p_count WHEN 1 THEN d.PriValue1 WHEN 2 THEN d.PriValue2 ELSE d.PriValue3 END
      FROM Tbl_Clr_DetailSupplyTag d
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
     WHERE d.Company = v_company AND d.RefRecNo = p_header
       AND d.DRecNo IN (SELECT l.DRecNo FROM Clr.Fun_CountEntryLines(v_company, p_header, p_count, p_rows) l
                         WHERE l.Refusal IS NULL)
       AND coalesce(CASE p_count WHEN 1 THEN d.PriValue1 WHEN 2 THEN d.PriValue2 ELSE d.PriValue3 END, 0) > 0.001
     ORDER BY d.Tag, d.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CountEntriesCounted(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CountEntriesCounted(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_CountEntriesCounted IS
    'The already counted tag rows bulk count entries would change. Called by the count sheet.';
