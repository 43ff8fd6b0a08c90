-- The steps of a process named by a sale document are fixed: none is added, removed or changed (an
-- update that changes nothing passes). A step whose form is a sale or return invoice (IndexSpecial 2, 3)
-- never offers close: its Finish is cleared on every write. For every writer, and so only under READ
-- COMMITTED (Main.SP_RequireReadCommitted): the check looks for documents written meanwhile.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_ProcessStep()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP <> 'DELETE' THEN
        IF EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineForm f WHERE f.RecNo = NEW.RefForm OFFSET 0) f
                    WHERE f.Company = NEW.Company AND f.IndexSpecial IN (2, 3)) THEN
            NEW.Finish := 0;
        END IF;
        IF TG_OP = 'UPDATE' AND NEW IS NOT DISTINCT FROM OLD THEN
            RETURN NEW;
        END IF;
    END IF;
    -- The process first, then the check: a sale document's save holds it FOR SHARE until it commits
    -- (Sal.SP_SaveDocument), so a document saved at the same moment is seen (by a fresh snapshot: under
    -- READ COMMITTED).
    PERFORM 1 FROM Sal.Tbl_DefineProcess p
     WHERE (p.Company, p.RecNo) IN ((OLD.Company, OLD.RefProcess), (NEW.Company, NEW.RefProcess))
     ORDER BY p.Company, p.RecNo FOR UPDATE;
    PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
    IF (TG_OP <> 'INSERT' AND Sal.Fun_ProcessUse(OLD.Company, OLD.RefProcess) = 1)
       OR (TG_OP <> 'DELETE' AND Sal.Fun_ProcessUse(NEW.Company, NEW.RefProcess) = 1) THEN
        RAISE EXCEPTION 'از فرآیند انتخابی در اسناد فروش استفاده شده است و کد، عنوان، توضیحات، نوع، سرور، فرآیند شروع، فرم شروع و مراحل آن قابل تغییر نیست.'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_Sal_ProcessStep
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_ProcessForm
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_ProcessStep();

COMMENT ON FUNCTION Sal.Trg_Sal_ProcessStep IS
    'Trigger function of Trg_Sal_ProcessStep.';
COMMENT ON TRIGGER Trg_Sal_ProcessStep ON Sal.Tbl_ProcessForm IS
    'The steps of a process named by sale documents are fixed; an invoice step has no close.';
