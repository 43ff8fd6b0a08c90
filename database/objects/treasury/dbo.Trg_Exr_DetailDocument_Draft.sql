-- A note leaf is issued by one note issue line (kind 233) at most, never once voided: every writer of
-- treasury lines goes through here. The leaves the written lines name (by series and serial) are locked in
-- one order, so two sessions issuing one leaf queue and the second is refused; then each leaf's Paid is what
-- the issue lines now say.
CREATE OR REPLACE FUNCTION dbo.Trg_Exr_DetailDocument_Draft()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_leaf record;
    v_lines integer;
    v_void smallint;
BEGIN
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Exr_DraftLines (Company integer, Series varchar, Serial bigint, Issued boolean)
        ON COMMIT DROP;
    DELETE FROM pg_temp.Tmp_Exr_DraftLines;
    IF TG_OP <> 'DELETE' THEN
        INSERT INTO pg_temp.Tmp_Exr_DraftLines
        SELECT n.Company, n.Series, n.Serial, h.IndexDocument IS NOT DISTINCT FROM 233
          FROM tarvanel_draft_new n
          LEFT JOIN Tbl_Exr_HeadDocument h ON h.Company = n.Company AND h.RecNo = n.RefRecNo
         WHERE n.Serial IS NOT NULL;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        INSERT INTO pg_temp.Tmp_Exr_DraftLines SELECT o.Company, o.Series, o.Serial, false
          FROM tarvanel_draft_old o WHERE o.Serial IS NOT NULL;
    END IF;
    FOR v_leaf IN
        SELECT l.Company, l.DRecNo, b.Series, l.Serial, bool_or(t.Issued) AS Issued
          FROM pg_temp.Tmp_Exr_DraftLines t
          JOIN Tbl_Exr_DefineDraft b ON b.Company = t.Company AND b.Series = coalesce(t.Series, '')
                                    AND t.Serial BETWEEN b.StartSerial AND b.EndSerial
          JOIN Tbl_Exr_DetailDraft l ON l.Company = b.Company AND l.RefRecNo = b.RecNo AND l.Serial = t.Serial
         GROUP BY l.Company, l.DRecNo, b.Series, l.Serial
         ORDER BY l.Company, l.DRecNo
    LOOP
        SELECT l.Invalidate INTO v_void FROM Tbl_Exr_DetailDraft l
         WHERE l.Company = v_leaf.Company AND l.DRecNo = v_leaf.DRecNo FOR UPDATE;
        SELECT count(*) INTO v_lines
          FROM Tbl_Exr_DetailDocument d
          JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo AND h.IndexDocument = 233
         WHERE d.Company = v_leaf.Company AND d.Series = v_leaf.Series AND d.Serial = v_leaf.Serial;
        IF v_lines > 1 THEN
            RAISE EXCEPTION '%', 'سفته با شماره سریال " ' || v_leaf.Serial || ' " قبلا صادر شده است.'
                USING ERRCODE = 'unique_violation';
        END IF;
        IF v_leaf.Issued AND v_void = 1 THEN
            RAISE EXCEPTION '%', 'سفته با شماره سریال " ' || v_leaf.Serial || ' " ابطال شده است!'
                USING ERRCODE = 'check_violation';
        END IF;
        UPDATE Tbl_Exr_DetailDraft l SET Paid = CASE WHEN v_lines > 0 THEN 1 ELSE 0 END
         WHERE l.Company = v_leaf.Company AND l.DRecNo = v_leaf.DRecNo AND l.Paid <> CASE WHEN v_lines > 0 THEN 1 ELSE 0 END;
    END LOOP;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Exr_DetailDocument_DraftInsert AFTER INSERT ON Tbl_Exr_DetailDocument
    REFERENCING NEW TABLE AS tarvanel_draft_new
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Exr_DetailDocument_Draft();
CREATE OR REPLACE TRIGGER Trg_Exr_DetailDocument_DraftUpdate AFTER UPDATE ON Tbl_Exr_DetailDocument
    REFERENCING NEW TABLE AS tarvanel_draft_new OLD TABLE AS tarvanel_draft_old
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Exr_DetailDocument_Draft();
CREATE OR REPLACE TRIGGER Trg_Exr_DetailDocument_DraftDelete AFTER DELETE ON Tbl_Exr_DetailDocument
    REFERENCING OLD TABLE AS tarvanel_draft_old
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Exr_DetailDocument_Draft();

COMMENT ON FUNCTION dbo.Trg_Exr_DetailDocument_Draft IS
    'Keeps each note leaf issued once and its Paid mark true to the issue lines. Trigger function of the Trg_Exr_DetailDocument_Draft triggers.';
COMMENT ON TRIGGER Trg_Exr_DetailDocument_DraftInsert ON Tbl_Exr_DetailDocument IS
    'Marks the note leaves issue lines take, refusing one issued twice or voided.';
COMMENT ON TRIGGER Trg_Exr_DetailDocument_DraftUpdate ON Tbl_Exr_DetailDocument IS
    'Keeps the note leaves'' Paid marks when issue lines change.';
COMMENT ON TRIGGER Trg_Exr_DetailDocument_DraftDelete ON Tbl_Exr_DetailDocument IS
    'Frees the note leaves of deleted issue lines.';
