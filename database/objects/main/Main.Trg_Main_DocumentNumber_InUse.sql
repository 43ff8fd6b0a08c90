-- A kind whose documents of the base's year exist stays in its base, for every writer but the
-- installation's role (whose steps rebuild numbering); a base in use is already kept whole by
-- Trg_Main_FiscalYearNumber_Check. Only systems whose documents name their kind can use one kind: the
-- others' documents use the base as a whole.
CREATE OR REPLACE FUNCTION Main.Trg_Main_DocumentNumber_InUse()
RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    v_system integer;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'UPDATE' AND (OLD.Company, OLD.RecNo, OLD.IndexDocument)
                            IS NOT DISTINCT FROM (NEW.Company, NEW.RecNo, NEW.IndexDocument) THEN
        RETURN NEW;
    END IF;
    SELECT g.CodeSystem INTO v_system
      FROM (SELECT * FROM dbo.Tbl_Main_FiscalYearNumber b WHERE b.RecNo = OLD.RecNo OFFSET 0) b
      JOIN LATERAL (SELECT * FROM dbo.Tbl_Main_GroupNumber g WHERE g.RecNo = b.AdvertRecNo OFFSET 0) g
          ON g.Company = b.Company
     WHERE b.Company = OLD.Company;
    IF v_system IN (1, 4, 5, 6)
       AND Main.Fun_NumberingInUse(OLD.Company, v_system, OLD.StartFiscalYear, ARRAY[OLD.IndexDocument]) THEN
        RAISE EXCEPTION 'document kind % of numbering base % is used by documents', OLD.IndexDocument, OLD.RecNo
            USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_DocumentNumber_InUse
    BEFORE UPDATE OR DELETE ON Tbl_Main_DocumentNumber
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_DocumentNumber_InUse();

COMMENT ON FUNCTION Main.Trg_Main_DocumentNumber_InUse IS
    'Trigger function of Trg_Main_DocumentNumber_InUse.';
COMMENT ON TRIGGER Trg_Main_DocumentNumber_InUse ON Tbl_Main_DocumentNumber IS
    'A document kind with documents in its base''s fiscal year is not taken out of the base.';
