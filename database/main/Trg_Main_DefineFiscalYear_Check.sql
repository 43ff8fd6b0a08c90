-- A fiscal year is defined or changed only with right 476 and deleted only with right 475, by a user of
-- its company or the installation's role.
CREATE OR REPLACE FUNCTION Main.Trg_Main_DefineFiscalYear_Check()
RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        PERFORM Main.Fun_CheckCompanyWrite(OLD.Company, 475);
        RETURN OLD;
    END IF;
    PERFORM Main.Fun_CheckCompanyWrite(NEW.Company, 476);
    IF TG_OP = 'UPDATE' THEN
        PERFORM Main.Fun_CheckCompanyWrite(OLD.Company, 476);
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_DefineFiscalYear_Check
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Main_DefineFiscalYear
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_DefineFiscalYear_Check();

COMMENT ON FUNCTION Main.Trg_Main_DefineFiscalYear_Check IS
    'Trigger function of Trg_Main_DefineFiscalYear_Check.';
COMMENT ON TRIGGER Trg_Main_DefineFiscalYear_Check ON Tbl_Main_DefineFiscalYear IS
    'Fiscal years are defined or changed with right 476 and deleted with right 475, in their own company, or by the installation role.';
