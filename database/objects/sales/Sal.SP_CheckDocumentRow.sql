-- The checks of one row of a sale document as the grid runs them on leaving it: those the save runs on every
-- row (Sal.SP_CheckDocumentRows, without the checks across rows), for the form the header names. Refuses or
-- asks as the save does; returns the row as the save would keep it (the header's values given to it), without
-- the prices the user may not see. Given an array of the document's rows instead, the check the window asks
-- before a save whose rows hold an item and serial more than once: the rows, given the header's warehouse
-- where they name none, weighed as the save weighs them (Sal.SP_CheckRowSerialStock); returns nothing.
CREATE OR REPLACE FUNCTION Sal.SP_CheckDocumentRow(p_header jsonb, p_line jsonb)
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_actor record := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    h Sal.Tbl_HeadDocument%ROWTYPE := jsonb_populate_record(NULL::Sal.Tbl_HeadDocument, v_h);
    v_form Sal.Tbl_DefineForm%ROWTYPE;
    v_accept text[] := CASE WHEN jsonb_typeof(v_h -> 'accept') = 'array'
                            THEN ARRAY(SELECT jsonb_array_elements_text(v_h -> 'accept')) ELSE '{}' END;
    v_row jsonb;
BEGIN
    SELECT * INTO v_form FROM Sal.Tbl_DefineForm f WHERE f.Company = v_actor.Company AND f.RecNo = h.RefForm;
    IF NOT FOUND OR NOT Sal.Fun_ProcessRight(h.RefProcess, h.RefForm, 'view') THEN
        PERFORM Sal.SP_RaiseDocumentError('فرم سند در فرآیند آن تعریف نشده است.', 0, 'RefForm');
    END IF;
    IF jsonb_typeof(p_line) = 'array' THEN
        PERFORM Sal.SP_LoadDocumentLines(v_actor.Company, v_actor.UserID, p_line);
        PERFORM Main.SP_RequireOwnTempTable('tmp_sal_lines');
        UPDATE pg_temp.tmp_sal_lines l SET RNCellar = coalesce(l.RNCellar, h.RefCellar) WHERE l.KindOfService = 1;
        PERFORM Sal.SP_CheckRowSerialStock(v_actor.Company, v_form);
        DELETE FROM pg_temp.tmp_sal_lines;
        RETURN NULL;
    END IF;
    PERFORM Sal.SP_LoadDocumentLines(v_actor.Company, v_actor.UserID, jsonb_build_array(p_line));
    PERFORM Main.SP_RequireOwnTempTable('tmp_sal_lines');
    -- A user who may not see amounts sends a stored row without its price: it is checked with the stored
    -- one (of a document of the form and process the header names), and no price goes back.
    IF NOT Sal.Fun_ShowsSaleAmounts() THEN
        PERFORM Sal.SP_HiddenPrices(v_actor.Company,
                                    coalesce((SELECT d.RecNo FROM Sal.Tbl_HeadDocument d
                                               WHERE d.Company = v_actor.Company AND d.RecNo = h.RecNo
                                                 AND d.RefForm = h.RefForm AND d.RefProcess = h.RefProcess), 0),
                                    h);
    END IF;
    PERFORM Sal.SP_CheckDocumentRows(v_actor.Company, v_actor.UserID, v_form, h, v_accept, false);
    SELECT to_jsonb(l) - 'line' - 'stored' - Sal.Fun_HiddenAmountColumns('sal.tbl_tempexportation') INTO v_row
      FROM pg_temp.tmp_sal_lines l;
    DELETE FROM pg_temp.tmp_sal_lines;
    RETURN v_row;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CheckDocumentRow(jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CheckDocumentRow(jsonb, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CheckDocumentRow IS
    'The checks of one sale document row as the grid runs them, returning the row as the save keeps it; of all its rows, the item and serial stock check before a save. Called by SaleDocumentsData::fCheckRow and fCheckRepeatedSerials.';
