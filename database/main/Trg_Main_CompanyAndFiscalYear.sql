-- The server's own check of the rights that guard a company's row and its fiscal years: a user's role may
-- change only its own company, and only with the right the client asked for (4 edit of the company,
-- 476 definition and 475 deletion of a fiscal year). The installation's role is not limited.
CREATE OR REPLACE FUNCTION Main.Fun_CheckCompanyWrite(p_company integer, p_right integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN;
    END IF;
    IF NOT Main.Fun_HasRight(p_right) OR NOT EXISTS (
           SELECT 1 FROM Tbl_Main_DefineUser
            WHERE SQLUserName = session_user::text AND Active = 1 AND Company = p_company) THEN
        RAISE EXCEPTION 'permission denied (right %) for company %', p_right, p_company
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;

CREATE OR REPLACE FUNCTION Main.Trg_Main_DefineCompany_Check()
RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM Main.Fun_CheckCompanyWrite(OLD.CompanyID, 4);
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_DefineCompany_Check
    BEFORE UPDATE ON Tbl_Main_DefineCompany
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_DefineCompany_Check();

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
