-- A sale form that a process step, a numbering row or a sale document names keeps its key, code, titles,
-- role and kind, and stays; its active flag, print files, icon and settings may change. A default form's
-- title follows its warehouse kind's, in use or not. For every writer, the installation's role included.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_DefineForm_InUse()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_use integer;
BEGIN
    IF TG_OP = 'UPDATE'
       AND (NEW.Company, NEW.RecNo, NEW.IndexKind) IS NOT DISTINCT FROM (OLD.Company, OLD.RecNo, OLD.IndexKind)
       AND (NEW.FormCode, NEW.FormNameEN, coalesce(NEW.IndexSpecial, 1))
           IS NOT DISTINCT FROM (OLD.FormCode, OLD.FormNameEN, coalesce(OLD.IndexSpecial, 1))
       AND (NEW.FormName IS NOT DISTINCT FROM OLD.FormName
            OR EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_SetupDocuments d
                                              WHERE d.IndexKind = OLD.IndexKind OFFSET 0) d
                        WHERE OLD.IndexKind BETWEEN 1000 AND 1160 AND d.Company = OLD.Company AND d.NameKind = NEW.FormName)) THEN
        RETURN NEW;
    END IF;
    -- The row first, then the check: a writer of sale documents holds it FOR KEY SHARE until it commits
    -- (Sal.Trg_HeadDocument_MasterLock), so a document written at the same moment is seen (by a fresh
    -- snapshot: under READ COMMITTED).
    PERFORM 1 FROM Sal.Tbl_DefineForm f WHERE f.RecNo = OLD.RecNo AND f.Company + 0 = OLD.Company FOR UPDATE;
    PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
    v_use := Sal.Fun_FormUse(OLD.Company, OLD.RecNo);
    IF v_use = 0 THEN
        RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RAISE EXCEPTION '%', Sal.Fun_FormUseMessage(v_use) USING ERRCODE = 'foreign_key_violation';
    END IF;
    RAISE EXCEPTION '% کد، عنوان و نوع فرم قابل تغییر نیست.', Sal.Fun_FormUseMessage(v_use)
        USING ERRCODE = 'foreign_key_violation';
END $$;

CREATE OR REPLACE TRIGGER Trg_Sal_DefineForm_InUse
    BEFORE UPDATE OR DELETE ON Sal.Tbl_DefineForm
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_DefineForm_InUse();

COMMENT ON FUNCTION Sal.Trg_Sal_DefineForm_InUse IS
    'Trigger function of Trg_Sal_DefineForm_InUse.';
COMMENT ON TRIGGER Trg_Sal_DefineForm_InUse ON Sal.Tbl_DefineForm IS
    'A form in use keeps its code, titles, role and kind and cannot be deleted.';
