-- The payroll reckons a company's income tax by its kind (CompanyKind): once payslips of the company exist
-- while its payroll module is on, a user's change of the kind is refused, as the company window refuses it.
-- The installation's own role (upgrades, repairs) may still change it.
CREATE OR REPLACE FUNCTION Main.Trg_Main_DefineCompany_Kind()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF OLD.CompanyKind IS NOT DISTINCT FROM NEW.CompanyKind OR Main.Fun_IsInstallationRole() THEN
        RETURN NEW;
    END IF;
    IF EXISTS (SELECT 1 FROM Main.Tbl_System s WHERE s.Company = OLD.CompanyID AND s.ShowSalaryFee = 1)
       AND EXISTS (SELECT 1 FROM dbo.Tbl_Fee_MonthFee f WHERE f.Company = OLD.CompanyID) THEN
        RAISE EXCEPTION 'مالیات این شرکت در فیش حقوقی محاسبه شده است و نوع شرکت قابل تغییر نیست'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Main.Trg_Main_DefineCompany_Kind() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Main_DefineCompany_Kind
    BEFORE UPDATE OF CompanyKind ON Tbl_Main_DefineCompany
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_DefineCompany_Kind();

COMMENT ON FUNCTION Main.Trg_Main_DefineCompany_Kind IS
    'Refuses a user role''s change of the kind of a company whose payslips exist. Trigger function of Trg_Main_DefineCompany_Kind.';
COMMENT ON TRIGGER Trg_Main_DefineCompany_Kind ON Tbl_Main_DefineCompany IS
    'Holds the kind of a company whose payroll has reckoned tax by it (the company window refuses the same).';
