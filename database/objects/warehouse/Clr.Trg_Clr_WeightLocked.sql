-- Whoever writes: the rows and carriage of a confirmed or closed ticket, or of one an automatic document was
-- issued on, stay as they are, and so does such a ticket but for its state. Its save moves it among the
-- weighing states (1 to 3); its state moves on by confirming (3 to 4) and closing (4 to 6), and back (4 to
-- 3, 6 to 4) only through Clr.SP_SetWeightState, which switches the rule 'Clr.WeightStateBack' on.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_WeightLocked() RETURNS trigger
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_recno integer;
    v_reason text;
BEGIN
    IF TG_TABLE_NAME = 'tbl_headweight' THEN
        IF TG_OP = 'UPDATE' THEN
            PERFORM Clr.SP_RequireStateStep(OLD.IndexStatus, NEW.IndexStatus,
                                            ARRAY[1, 2, 1, 3, 2, 1, 2, 3, 3, 1, 3, 2, 3, 4, 4, 6], ARRAY[4, 3, 6, 4],
                                            'Clr.WeightStateBack');
            IF (to_jsonb(NEW) - 'indexstatus' - 'refseconder') = (to_jsonb(OLD) - 'indexstatus' - 'refseconder') THEN
                -- A change of state alone.
                RETURN NEW;
            END IF;
            IF NEW.IndexStatus >= 4 THEN
                RAISE EXCEPTION 'سند توزین تایید شده قابل ویرایش و حذف نمی باشد.' USING ERRCODE = 'check_violation';
            END IF;
        END IF;
        v_company := OLD.Company;
        v_recno := OLD.RecNo;
    ELSIF TG_TABLE_NAME = 'tbl_clr_infocarry' THEN
        -- A ticket's carriage; a warehouse document's carriage follows no ticket.
        IF TG_OP <> 'INSERT' AND OLD.IndexType = 2 THEN
            v_reason := Clr.Fun_WeightLocked(OLD.Company, OLD.RefWeight);
        END IF;
        IF v_reason IS NULL AND TG_OP <> 'DELETE' AND NEW.IndexType = 2 THEN
            v_reason := Clr.Fun_WeightLocked(NEW.Company, NEW.RefWeight);
        END IF;
        IF v_reason IS NOT NULL THEN
            RAISE EXCEPTION '%', v_reason USING ERRCODE = 'check_violation';
        END IF;
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    ELSIF TG_OP = 'DELETE' THEN
        v_company := OLD.Company;
        v_recno := OLD.RefRecNo;
    ELSE
        v_company := NEW.Company;
        v_recno := NEW.RefRecNo;
    END IF;
    v_reason := Clr.Fun_WeightLocked(v_company, v_recno);
    IF v_reason IS NULL AND TG_OP = 'UPDATE' AND TG_TABLE_NAME = 'tbl_detailweight' THEN
        -- A row moved out of a ticket leaves that one changed too.
        v_reason := Clr.Fun_WeightLocked(OLD.Company, OLD.RefRecNo);
    END IF;
    IF v_reason IS NOT NULL THEN
        RAISE EXCEPTION '%', v_reason USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
DROP TRIGGER IF EXISTS Trg_Clr_WeightLocked ON Clr.Tbl_HeadWeight;
CREATE TRIGGER Trg_Clr_WeightLocked BEFORE UPDATE OR DELETE ON Clr.Tbl_HeadWeight
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_WeightLocked();
DROP TRIGGER IF EXISTS Trg_Clr_WeightLocked ON Clr.Tbl_DetailWeight;
CREATE TRIGGER Trg_Clr_WeightLocked BEFORE INSERT OR UPDATE OR DELETE ON Clr.Tbl_DetailWeight
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_WeightLocked();
DROP TRIGGER IF EXISTS Trg_Clr_WeightLocked ON Tbl_Clr_InfoCarry;
CREATE TRIGGER Trg_Clr_WeightLocked BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_InfoCarry
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_WeightLocked();
COMMENT ON TRIGGER Trg_Clr_WeightLocked ON Clr.Tbl_HeadWeight IS
    'Keeps a confirmed or closed ticket, or one an automatic document was issued on (Clr.Trg_Clr_WeightLocked).';
COMMENT ON TRIGGER Trg_Clr_WeightLocked ON Clr.Tbl_DetailWeight IS
    'Keeps the rows of such a ticket (Clr.Trg_Clr_WeightLocked).';
COMMENT ON FUNCTION Clr.Trg_Clr_WeightLocked IS
    'Keeps confirmed and closed weighing tickets, and those automatic documents were issued on, as they are with their rows and carriage, and their state to its steps. Trigger function of Trg_Clr_WeightLocked.';
COMMENT ON TRIGGER Trg_Clr_WeightLocked ON Clr.Tbl_HeadWeight IS
    'A confirmed or closed ticket, or one an automatic document was issued on, is not changed or deleted; its state moves by its steps.';
COMMENT ON TRIGGER Trg_Clr_WeightLocked ON Tbl_Clr_InfoCarry IS
    'The carriage of a confirmed or closed ticket, or of one an automatic document was issued on, stays as it is.';
COMMENT ON TRIGGER Trg_Clr_WeightLocked ON Clr.Tbl_DetailWeight IS
    'The rows of a confirmed or closed ticket, or of one an automatic document was issued on, stay as they are.';
