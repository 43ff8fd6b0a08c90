-- The rules of a group-ledger header for every writer: a checked or definitive voucher is not deleted and
-- changes only by one state step (2-3, 3-4, with its checker) and nothing else; a voucher is born a note or
-- temporary; a changed content is held to dbo.Fun_Arm_DocumentRefusal. The edit mark and the numbers alone
-- may change without the content rules (renumbering keeps the numbers of checked and definitive ones).
CREATE OR REPLACE FUNCTION dbo.Trg_Arm_HeadDocumentRules()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_marks constant text[] := ARRAY['isbusy', 'busypid', 'selected'];
    c_numbers constant text[] := ARRAY['documentno', 'advertno', 'daysno'];
    c_step constant text[] := ARRAY['documentstateno', 'seconderid'];
    v_refusal text;
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF OLD.DocumentStateNo >= 3 THEN
            RAISE EXCEPTION 'سند بررسی شده یا دائمی قابل تغییر نیست' USING ERRCODE = 'check_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.DocumentStateNo >= 3 THEN
            RAISE EXCEPTION 'سند جدید فقط با وضعیت یادداشت یا موقت ثبت می شود' USING ERRCODE = 'check_violation';
        END IF;
    ELSIF OLD.DocumentStateNo >= 3 OR NEW.DocumentStateNo >= 3 THEN
        IF (to_jsonb(NEW) - c_marks - c_step) IS DISTINCT FROM (to_jsonb(OLD) - c_marks - c_step)
           OR abs(NEW.DocumentStateNo - OLD.DocumentStateNo) > 1
           OR least(NEW.DocumentStateNo, OLD.DocumentStateNo) < 2 THEN
            RAISE EXCEPTION 'سند بررسی شده یا دائمی قابل تغییر نیست' USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    ELSIF (to_jsonb(NEW) - c_marks - c_numbers) IS NOT DISTINCT FROM (to_jsonb(OLD) - c_marks - c_numbers) THEN
        RETURN NEW;
    END IF;
    v_refusal := dbo.Fun_Arm_DocumentRefusal(NEW);
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Arm_HeadDocumentRules
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Arm_HeadDocumentAccounting
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Arm_HeadDocumentRules();

COMMENT ON FUNCTION dbo.Trg_Arm_HeadDocumentRules IS
    'Holds a group-ledger header to the state, closing-voucher, definitive-date and fiscal-year rules for every writer.';
COMMENT ON TRIGGER Trg_Arm_HeadDocumentRules ON Tbl_Arm_HeadDocumentAccounting IS
    'Holds every write of a group-ledger header to its rules (dbo.Trg_Arm_HeadDocumentRules).';
