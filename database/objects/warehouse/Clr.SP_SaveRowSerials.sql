-- The serials of a document being saved: for each row (pg_temp.Tmp_Clr_Lines, with its stored DRecNo) that
-- has scratch serials of the user, the row's stored serials become the ticked ones; a row's serials of
-- another item than the row's are dropped. Serials kept on a row are not written again, so saving a document
-- unchanged moves no stock. Runs inside dbo.SP_Clr_SaveDocument; a serial refused by the stock (not in stock,
-- or a piece in stock already) is reported on its row as the other row checks are.
CREATE OR REPLACE FUNCTION Clr.SP_SaveRowSerials(p_company integer, p_user integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_message text;
    v_detail text;
    v_hint text;
    v_line integer;
BEGIN
    -- Most documents carry no serials: then there is nothing to write and no work table to make.
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_TempSerialObject t
                    WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 1)
       AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Lines l
                         JOIN Tbl_Clr_SerialObject s ON s.Company = p_company AND s.TagSystem = 1
                                                    AND s.RefDRecNoClr = l.DRecNo
                        WHERE l.DRecNo > 0) THEN
        RETURN;
    END IF;
    CREATE TEMP TABLE Tmp_Clr_RowSerials ON COMMIT DROP AS
    SELECT l.Line, l.DRecNo, t.RNSerialBarcode, t.RNObject, t.SerialFix, t.SerialCounter
      FROM pg_temp.Tmp_Clr_Lines l
      JOIN Tbl_Clr_TempSerialObject t ON t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 1
                                     AND t.RefDRecNo = l.AutoNumber AND t.RNObject = l.RNObject
     WHERE t.Selected = 1;
    BEGIN
        DELETE FROM Tbl_Clr_SerialObject s USING pg_temp.Tmp_Clr_Lines l
         WHERE s.Company = p_company AND s.TagSystem = 1 AND s.RefDRecNoClr = l.DRecNo
           AND (s.RNObject IS DISTINCT FROM l.RNObject
                OR EXISTS (SELECT 1 FROM Tbl_Clr_TempSerialObject t
                            WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 1
                              AND t.RefDRecNo = l.AutoNumber)
                   AND NOT EXISTS (SELECT 1 FROM Tmp_Clr_RowSerials r
                                    WHERE r.DRecNo = s.RefDRecNoClr AND r.SerialFix = s.SerialFix
                                      AND r.SerialCounter = s.SerialCounter));
        INSERT INTO Tbl_Clr_SerialObject (Company, TagSystem, RNSerialBarcode, RNObject, RefDRecNoClr, SerialFix,
                                          SerialCounter, UserID, Selected)
        SELECT DISTINCT ON (r.DRecNo, r.SerialFix, r.SerialCounter)
               p_company, 1, r.RNSerialBarcode, r.RNObject, r.DRecNo, r.SerialFix, r.SerialCounter,
               nullif(p_user, 0), 1
          FROM Tmp_Clr_RowSerials r
         WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_SerialObject s
                            WHERE s.Company = p_company AND s.TagSystem = 1 AND s.RefDRecNoClr = r.DRecNo
                              AND s.RNObject = r.RNObject AND s.SerialFix = r.SerialFix
                              AND s.SerialCounter = r.SerialCounter)
         ORDER BY r.DRecNo, r.SerialFix, r.SerialCounter;
    EXCEPTION WHEN check_violation THEN
        GET STACKED DIAGNOSTICS v_message = MESSAGE_TEXT, v_detail = PG_EXCEPTION_DETAIL, v_hint = PG_EXCEPTION_HINT;
        IF v_hint IS DISTINCT FROM 'clr_serial' THEN
            RAISE;
        END IF;
        SELECT min(l.Line) INTO v_line
          FROM pg_temp.Tmp_Clr_Lines l
         WHERE format('%s,', l.RNObject) = split_part(v_detail, ',', 1) || ','
           AND (EXISTS (SELECT 1 FROM Tmp_Clr_RowSerials r
                         WHERE r.Line = l.Line AND format('%s,%s,%s', r.RNObject, r.SerialFix, r.SerialCounter) = v_detail)
                OR EXISTS (SELECT 1 FROM Tbl_Clr_SerialObject s
                            WHERE s.Company = p_company AND s.TagSystem = 1 AND s.RefDRecNoClr = l.DRecNo
                              AND format('%s,%s,%s', s.RNObject, s.SerialFix, s.SerialCounter) = v_detail));
        IF v_line IS NULL THEN
            RAISE;
        END IF;
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_message, DETAIL = v_line::text, HINT = 'serial';
    END;
    DROP TABLE Tmp_Clr_RowSerials;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveRowSerials(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_SaveRowSerials IS
    'Stores the serials of the rows of a warehouse document being saved from the user''s scratch serials. Called by dbo.SP_Clr_SaveDocument.';
