-- A process step and a process's start, contract and reservation forms hold the sale forms they name FOR
-- KEY SHARE until their transaction ends, as a foreign key would (the numbering rows have one,
-- FK_Sal_DocumentNo_Form), and a form that is not there is refused with the process save's message. A form's
-- delete or change of what Sal.Trg_Sal_DefineForm_InUse protects locks its row first, so it waits for such a
-- writer and then sees its row; a writer that comes after it waits and finds the form gone (under READ
-- COMMITTED by the fresh snapshot of its lock, at a snapshot level by the lock's failure). Once a statement,
-- one locking read of the forms named, in key order; an update holds only those its old rows did not name.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_FormNamed()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_companies integer[];
    v_forms integer[];
    v_held bigint;
BEGIN
    IF TG_TABLE_NAME = 'tbl_processform' AND TG_OP = 'INSERT' THEN
        SELECT array_agg(k.Company ORDER BY k.Company, k.Form), array_agg(k.Form ORDER BY k.Company, k.Form)
          INTO v_companies, v_forms
          FROM (SELECT DISTINCT n.Company, n.RefForm AS Form FROM Form_New n WHERE nullif(n.RefForm, 0) IS NOT NULL) k;
    ELSIF TG_TABLE_NAME = 'tbl_processform' THEN
        SELECT array_agg(k.Company ORDER BY k.Company, k.Form), array_agg(k.Form ORDER BY k.Company, k.Form)
          INTO v_companies, v_forms
          FROM (SELECT n.Company, n.RefForm AS Form FROM Form_New n WHERE nullif(n.RefForm, 0) IS NOT NULL
                EXCEPT
                SELECT o.Company, o.RefForm FROM Form_Old o) k;
    ELSIF TG_OP = 'INSERT' THEN
        SELECT array_agg(k.Company ORDER BY k.Company, k.Form), array_agg(k.Form ORDER BY k.Company, k.Form)
          INTO v_companies, v_forms
          FROM (SELECT DISTINCT n.Company, f.Form FROM Form_New n
                 CROSS JOIN LATERAL (VALUES (n.RefStartForm), (n.RefFormTreaty), (n.RefFormRsv)) f(Form)
                 WHERE nullif(f.Form, 0) IS NOT NULL) k;
    ELSE
        SELECT array_agg(k.Company ORDER BY k.Company, k.Form), array_agg(k.Form ORDER BY k.Company, k.Form)
          INTO v_companies, v_forms
          FROM (SELECT n.Company, f.Form FROM Form_New n
                 CROSS JOIN LATERAL (VALUES (n.RefStartForm), (n.RefFormTreaty), (n.RefFormRsv)) f(Form)
                 WHERE nullif(f.Form, 0) IS NOT NULL
                EXCEPT
                SELECT o.Company, f.Form FROM Form_Old o
                 CROSS JOIN LATERAL (VALUES (o.RefStartForm), (o.RefFormTreaty), (o.RefFormRsv)) f(Form)) k;
    END IF;
    IF v_forms IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT count(f.RecNo) INTO v_held
      FROM unnest(v_companies, v_forms) k(Company, Form)
      LEFT JOIN LATERAL (SELECT f.RecNo FROM Sal.Tbl_DefineForm f
                          WHERE f.RecNo = k.Form AND f.Company + 0 = k.Company FOR KEY SHARE) f ON true;
    IF v_held < cardinality(v_forms) THEN
        RAISE EXCEPTION 'فرم فروش انتخابی وجود ندارد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_FormNamed() FROM PUBLIC;

-- Transition-table triggers cannot be replaced in place: the file's one transaction drops and makes them.
DROP TRIGGER IF EXISTS Trg_Sal_FormNamed_Insert ON Sal.Tbl_ProcessForm;
DROP TRIGGER IF EXISTS Trg_Sal_FormNamed_Update ON Sal.Tbl_ProcessForm;
DROP TRIGGER IF EXISTS Trg_Sal_FormNamed_Insert ON Sal.Tbl_DefineProcess;
DROP TRIGGER IF EXISTS Trg_Sal_FormNamed_Update ON Sal.Tbl_DefineProcess;
CREATE TRIGGER Trg_Sal_FormNamed_Insert AFTER INSERT ON Sal.Tbl_ProcessForm
    REFERENCING NEW TABLE AS Form_New FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_Sal_FormNamed();
CREATE TRIGGER Trg_Sal_FormNamed_Update AFTER UPDATE ON Sal.Tbl_ProcessForm
    REFERENCING OLD TABLE AS Form_Old NEW TABLE AS Form_New FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_Sal_FormNamed();
CREATE TRIGGER Trg_Sal_FormNamed_Insert AFTER INSERT ON Sal.Tbl_DefineProcess
    REFERENCING NEW TABLE AS Form_New FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_Sal_FormNamed();
CREATE TRIGGER Trg_Sal_FormNamed_Update AFTER UPDATE ON Sal.Tbl_DefineProcess
    REFERENCING OLD TABLE AS Form_Old NEW TABLE AS Form_New FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_Sal_FormNamed();

COMMENT ON FUNCTION Sal.Trg_Sal_FormNamed IS
    'Holds the sale forms a statement''s process steps or processes name FOR KEY SHARE and refuses a missing one. Trigger function of Trg_Sal_FormNamed_*.';
COMMENT ON TRIGGER Trg_Sal_FormNamed_Insert ON Sal.Tbl_ProcessForm IS
    'New steps hold their forms and name none that is not there (Sal.Trg_Sal_FormNamed).';
COMMENT ON TRIGGER Trg_Sal_FormNamed_Update ON Sal.Tbl_ProcessForm IS
    'Changed steps hold their new forms and name none that is not there (Sal.Trg_Sal_FormNamed).';
COMMENT ON TRIGGER Trg_Sal_FormNamed_Insert ON Sal.Tbl_DefineProcess IS
    'New processes hold their start, contract and reservation forms and name none that is not there (Sal.Trg_Sal_FormNamed).';
COMMENT ON TRIGGER Trg_Sal_FormNamed_Update ON Sal.Tbl_DefineProcess IS
    'Changed processes hold their new start, contract and reservation forms and name none that is not there (Sal.Trg_Sal_FormNamed).';
