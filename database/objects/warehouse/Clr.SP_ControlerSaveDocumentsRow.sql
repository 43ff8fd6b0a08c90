-- The row checks of one staging row as the document window's grid runs them before the cursor leaves it:
-- the header's columns and the row's by name (any letter case). An empty ErrorMessages accepts the row.
-- No rights are needed: nothing is written but the caller's own temporary rows.
CREATE OR REPLACE FUNCTION Clr.SP_ControlerSaveDocumentsRow(p_header jsonb, p_line jsonb)
RETURNS TABLE (ErrorMessages text, ErrorCode integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_actor record := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    v_bad record;
BEGIN
    PERFORM Clr.SP_LoadLines(v_actor.Company, jsonb_build_array(p_line));
    SELECT * INTO v_bad FROM Clr.Fun_FirstRowError(v_actor.Company, nullif(v_h ->> 'indexdocument', '')::integer,
                                                   v_h ->> 'documentdate', nullif(v_h ->> 'autoprice', '')::integer,
                                                   nullif(v_h ->> 'indexbase', '')::integer);
    RETURN QUERY SELECT coalesce(v_bad.Message, ''), coalesce(v_bad.Code, 0);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ControlerSaveDocumentsRow(jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ControlerSaveDocumentsRow(jsonb, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_ControlerSaveDocumentsRow IS
    'The row checks of one warehouse document row for the grid. Called by CellarDocumentsData::fCheckRow.';
