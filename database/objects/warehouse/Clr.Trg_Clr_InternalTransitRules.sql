-- An internal transit permit is written while registered (3) only, whoever writes: once confirmed (4) or
-- closed (6) its header (but for its state and confirmer) and its rows stay as they are (rows are added
-- only by the transaction that writes it whole) and it is not deleted. Its state moves by the steps
-- confirm (3 to 4) and close (4 to 6), and back (4 to 3, 6 to 4) only through
-- Clr.SP_SetInternalTransitState, which switches the rule 'Clr.InternalTransitBack' on.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_InternalTransitRules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_locked text := 'سند تایید شده قابل ویرایش و حذف نمی باشد.';
BEGIN
    IF TG_TABLE_NAME = 'tbl_clr_headinternaltransit' THEN
        IF TG_OP = 'INSERT' THEN
            RETURN NEW;
        END IF;
        IF (OLD.IndexState >= 4 OR (TG_OP = 'UPDATE' AND NEW.IndexState >= 4))
           AND (TG_OP = 'DELETE' OR (to_jsonb(NEW) - 'indexstate' - 'refseconder')
                                    <> (to_jsonb(OLD) - 'indexstate' - 'refseconder')) THEN
            RAISE EXCEPTION '%', v_locked USING ERRCODE = 'check_violation';
        END IF;
        IF TG_OP = 'DELETE' THEN
            RETURN OLD;
        END IF;
        PERFORM Clr.SP_RequireStateStep(OLD.IndexState, NEW.IndexState, ARRAY[3, 4, 4, 6], ARRAY[4, 3, 6, 4],
                                        'Clr.InternalTransitBack');
        RETURN NEW;
    END IF;
    -- Rows: those of a confirmed or closed permit stay, and none moves into one.
    IF (TG_OP <> 'INSERT' AND (SELECT h.IndexState FROM Tbl_Clr_HeadInternalTransit h
                                WHERE h.HeadInternalTransitId = OLD.HeadInternalTransitId) >= 4)
       OR (TG_OP <> 'DELETE' AND (SELECT h.IndexState FROM Tbl_Clr_HeadInternalTransit h
                                   WHERE h.HeadInternalTransitId = NEW.HeadInternalTransitId
                                     AND NOT (TG_OP = 'INSERT' AND h.xmin = xid(pg_current_xact_id()))) >= 4) THEN
        RAISE EXCEPTION '%', v_locked USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_InternalTransitRules() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_InternalTransitRules ON Tbl_Clr_HeadInternalTransit;
CREATE TRIGGER Trg_Clr_InternalTransitRules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_HeadInternalTransit
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_InternalTransitRules();
DROP TRIGGER IF EXISTS Trg_Clr_InternalTransitRules ON Tbl_Clr_DetailInternalTransit;
CREATE TRIGGER Trg_Clr_InternalTransitRules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_DetailInternalTransit
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_InternalTransitRules();

COMMENT ON FUNCTION Clr.Trg_Clr_InternalTransitRules IS
    'Keeps confirmed and closed internal transit permits as they are and their state to its steps. Trigger of both permit tables.';
COMMENT ON TRIGGER Trg_Clr_InternalTransitRules ON Tbl_Clr_HeadInternalTransit IS
    'A permit is changed and deleted only while registered; its state moves by its steps.';
COMMENT ON TRIGGER Trg_Clr_InternalTransitRules ON Tbl_Clr_DetailInternalTransit IS
    'The rows of a permit change only while it is registered.';
