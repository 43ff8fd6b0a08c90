-- Once documents use a base, its fiscal year, range, group and warehouse switches stay as they are and the
-- base stays; the title and the automatic switch may still change.
CREATE OR REPLACE FUNCTION Main.Trg_Main_FiscalYearNumber_Check()
RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'UPDATE'
       AND (OLD.Company, OLD.RecNo, OLD.StartFiscalYear, OLD.StartNumber, OLD.EndNumber, OLD.AdvertRecNo,
            OLD.Cellar, OLD.Request)
           IS NOT DISTINCT FROM (NEW.Company, NEW.RecNo, NEW.StartFiscalYear, NEW.StartNumber, NEW.EndNumber,
                                 NEW.AdvertRecNo, NEW.Cellar, NEW.Request) THEN
        RETURN NEW;
    END IF;
    IF Main.Fun_NumberBaseInUse(OLD.Company, OLD.RecNo) THEN
        RAISE EXCEPTION 'numbering base % of company % is used by documents', OLD.RecNo, OLD.Company
            USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_FiscalYearNumber_Check
    BEFORE UPDATE OR DELETE ON Tbl_Main_FiscalYearNumber
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_FiscalYearNumber_Check();

COMMENT ON FUNCTION Main.Trg_Main_FiscalYearNumber_Check IS
    'Trigger function of Trg_Main_FiscalYearNumber_Check.';
COMMENT ON TRIGGER Trg_Main_FiscalYearNumber_Check ON Tbl_Main_FiscalYearNumber IS
    'A numbering base that documents use keeps its year, range, group and switches, and is not deleted.';
