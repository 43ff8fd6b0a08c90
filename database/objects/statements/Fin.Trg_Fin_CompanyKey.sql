-- A stored holding company key names a company of the holding: a subsidiary below 10000000, a main
-- company (a shareholder company marked as parent) at 10000000 plus its RecNo.
CREATE OR REPLACE FUNCTION Fin.Trg_Fin_CompanyKey() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Fin.View_Companies c WHERE c.RecNo = NEW.RefMainCompany) THEN
        RAISE EXCEPTION 'شرکت % در شرکتهای مجامع نیست', NEW.RefMainCompany USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Fin.Trg_Fin_CompanyKey() FROM PUBLIC;
COMMENT ON FUNCTION Fin.Trg_Fin_CompanyKey IS
    'Refuses a holding company key that names no company of the holding. Trigger of the statements, the access rows and the auditors'' reports.';

DROP TRIGGER IF EXISTS Trg_Fin_CompanyKey ON Fin.Tbl_Report;
CREATE TRIGGER Trg_Fin_CompanyKey BEFORE INSERT OR UPDATE OF RefMainCompany ON Fin.Tbl_Report
    FOR EACH ROW EXECUTE FUNCTION Fin.Trg_Fin_CompanyKey();
DROP TRIGGER IF EXISTS Trg_Fin_CompanyKey ON Fin.Tbl_UserCompanyAccess;
CREATE TRIGGER Trg_Fin_CompanyKey BEFORE INSERT OR UPDATE OF RefMainCompany ON Fin.Tbl_UserCompanyAccess
    FOR EACH ROW EXECUTE FUNCTION Fin.Trg_Fin_CompanyKey();
DROP TRIGGER IF EXISTS Trg_Fin_CompanyKey ON Fin.Tbl_HeadInspector;
CREATE TRIGGER Trg_Fin_CompanyKey BEFORE INSERT OR UPDATE OF RefMainCompany ON Fin.Tbl_HeadInspector
    FOR EACH ROW EXECUTE FUNCTION Fin.Trg_Fin_CompanyKey();
COMMENT ON TRIGGER Trg_Fin_CompanyKey ON Fin.Tbl_Report IS 'The statement''s company is one of the holding.';
COMMENT ON TRIGGER Trg_Fin_CompanyKey ON Fin.Tbl_UserCompanyAccess IS 'The company opened is one of the holding.';
COMMENT ON TRIGGER Trg_Fin_CompanyKey ON Fin.Tbl_HeadInspector IS 'The report''s company is one of the holding.';
