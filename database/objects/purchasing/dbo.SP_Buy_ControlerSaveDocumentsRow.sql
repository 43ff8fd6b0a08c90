-- The checks of one row of a service purchase document as the grid runs them on leaving it, the same the
-- save runs on every row (dbo.Fun_Buy_FirstRowError): an empty ErrorMessages and ErrorCode 0 when it passes.
-- p_header: the document's RecNo (0 for a new one), IndexDocument and DocumentDate; p_line: the buffer row's
-- columns by name. The rights of the save: 2102 for a new document, 2103 for a stored one.
DROP FUNCTION IF EXISTS dbo.SP_Buy_ControlerSaveDocumentsRow(jsonb, jsonb);
CREATE FUNCTION dbo.SP_Buy_ControlerSaveDocumentsRow(p_header jsonb, p_line jsonb,
                                                     OUT ErrorMessages text, OUT ErrorCode integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_actor record := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    v_recno integer := coalesce(nullif(v_h ->> 'recno', '')::integer, 0);
    v_kind integer := nullif(v_h ->> 'indexdocument', '')::integer;
    v_bad record;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN v_recno <= 0 THEN 2102 ELSE 2103 END);
    ErrorMessages := '';
    ErrorCode := 0;
    PERFORM dbo.SP_Buy_LoadLines(v_actor.Company, jsonb_build_array(coalesce(p_line, '{}')));
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_Lines');
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Buy_ServiceLines');
    IF NOT (v_actor.UserID = 0 OR dbo.Fun_Buy_ServicePricesShown()) THEN
        UPDATE pg_temp.Tmp_Buy_ServiceLines SET Rate = NULL, Amount = NULL, Tax = NULL, Bad = false;
    END IF;
    SELECT * INTO v_bad FROM dbo.Fun_Buy_FirstRowError(v_actor.Company, v_kind, v_recno, v_h ->> 'documentdate');
    IF v_bad.Line IS NOT NULL THEN
        ErrorMessages := v_bad.Message;
        ErrorCode := v_bad.Code;
    END IF;
    DELETE FROM pg_temp.Tmp_Clr_Lines;
    DELETE FROM pg_temp.Tmp_Buy_ServiceLines;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_ControlerSaveDocumentsRow(jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_ControlerSaveDocumentsRow(jsonb, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_ControlerSaveDocumentsRow IS
    'The checks of one service purchase row as the grid runs them; returns the refusal. Called by BuyDocumentsData::fCheckRow.';
