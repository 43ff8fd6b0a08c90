-- Whoever writes: the rows of a confirmed or closed ticket, or of one an automatic document was issued on,
-- stay as they are, and so does such a ticket (but for its state, which its own function moves).
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_WeightLocked() RETURNS trigger
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_recno integer;
    v_reason text;
BEGIN
    IF TG_TABLE_NAME = 'tbl_headweight' THEN
        IF TG_OP = 'UPDATE' AND (to_jsonb(NEW) - 'indexstatus' - 'refseconder') = (to_jsonb(OLD) - 'indexstatus' - 'refseconder') THEN
            -- A change of state alone, which its own function moves along the transitions.
            RETURN NEW;
        END IF;
        IF TG_OP = 'INSERT' THEN RETURN NEW; END IF;
        v_company := OLD.Company;
        v_recno := OLD.RecNo;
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
COMMENT ON TRIGGER Trg_Clr_WeightLocked ON Clr.Tbl_HeadWeight IS
    'Keeps a confirmed or closed ticket, or one an automatic document was issued on (Clr.Trg_Clr_WeightLocked).';
COMMENT ON TRIGGER Trg_Clr_WeightLocked ON Clr.Tbl_DetailWeight IS
    'Keeps the rows of such a ticket (Clr.Trg_Clr_WeightLocked).';
COMMENT ON FUNCTION Clr.Trg_Clr_WeightLocked IS
    'Keeps confirmed and closed weighing tickets, and those automatic documents were issued on, as they are. Trigger function of Trg_Clr_WeightLocked.';
COMMENT ON TRIGGER Trg_Clr_WeightLocked ON Clr.Tbl_HeadWeight IS
    'A confirmed or closed ticket, or one an automatic document was issued on, is not changed or deleted.';
COMMENT ON TRIGGER Trg_Clr_WeightLocked ON Clr.Tbl_DetailWeight IS
    'The rows of a confirmed or closed ticket, or of one an automatic document was issued on, stay as they are.';
