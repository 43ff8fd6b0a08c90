-- A new tax table takes the company's next code under a lock, so two users never get one code; a table a
-- payslip was calculated with neither changes nor goes: for every user's writer (the installation's own
-- maintenance passes).
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_HeaderTax_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        IF NEW.CodeTax IS NULL THEN
            PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_HeaderTax'), NEW.Company);
            SELECT coalesce(max(CodeTax), 0) + 1 INTO NEW.CodeTax FROM Tbl_Fee_HeaderTax WHERE Company = NEW.Company;
        END IF;
        NEW.Topic := btrim(NEW.Topic);
        RETURN NEW;
    END IF;
    IF NOT Main.Fun_IsInstallationRole() AND dbo.Fun_Fee_TaxTableUsed(OLD.Company, OLD.Year, OLD.EmployeeCode, OLD.CodeTax) THEN
        RAISE EXCEPTION 'با مالیات انتخابی محاسبه حقوق انجام شده است' USING ERRCODE = 'restrict_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    IF (NEW.Company, NEW.CodeTax) IS DISTINCT FROM (OLD.Company, OLD.CodeTax) THEN
        RAISE EXCEPTION 'کد جدول مالیاتی قابل تغییر نمی باشد' USING ERRCODE = 'restrict_violation';
    END IF;
    NEW.Topic := btrim(NEW.Topic);
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_HeaderTax_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_HeaderTax_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_HeaderTax
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_HeaderTax_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_HeaderTax_Rules IS
    'Gives a new tax table the company''s next code and keeps a table a payslip used. Trigger function of Trg_Fee_HeaderTax_Rules.';
COMMENT ON TRIGGER Trg_Fee_HeaderTax_Rules ON Tbl_Fee_HeaderTax IS
    'The next code for a new table; a used table neither changes nor goes (dbo.Trg_Fee_HeaderTax_Rules).';
