-- A new percentage takes the next row number of the company's year under a lock; the tax group is a code
-- of the company's FeeTaxCode coding; a row a payslip was calculated with neither changes nor goes: for
-- every writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_CentTax_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP <> 'INSERT' AND NOT Main.Fun_IsInstallationRole() AND dbo.Fun_Fee_TaxTableUsed(OLD.Company, OLD.Year, OLD.EmployeeCode, OLD.OrderCode) THEN
        RAISE EXCEPTION 'با مالیات انتخابی محاسبه حقوق انجام شده است' USING ERRCODE = 'restrict_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    IF TG_OP = 'INSERT' AND NEW.OrderCode IS NULL THEN
        PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_CentTax'), NEW.Company);
        SELECT coalesce(max(OrderCode), 0) + 1 INTO NEW.OrderCode
          FROM Tbl_Fee_CentTax WHERE Company = NEW.Company AND Year = NEW.Year;
    END IF;
    IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.OrderCode) IS DISTINCT FROM (OLD.Company, OLD.OrderCode) THEN
        RAISE EXCEPTION 'اولويت قابل تغییر نمی باشد' USING ERRCODE = 'restrict_violation';
    END IF;
    IF NEW.TaxTypeCoding IS NULL
       OR NOT EXISTS (SELECT 1 FROM Main.Tbl_Codings c JOIN Main.Tbl_SystemManager s ON s.Company = c.Company
                       WHERE c.Company = NEW.Company AND c.cType = s.FeeTaxCode AND c.cCode = NEW.TaxTypeCoding) THEN
        RAISE EXCEPTION 'عنوان گروه را وارد کنید .' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_CentTax_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_CentTax_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_CentTax
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_CentTax_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_CentTax_Rules IS
    'Numbers a new percentage tax, checks its tax group and keeps a row a payslip used. Trigger function of Trg_Fee_CentTax_Rules.';
COMMENT ON TRIGGER Trg_Fee_CentTax_Rules ON Tbl_Fee_CentTax IS
    'The next row number of the year; a tax group of the company; a used row neither changes nor goes (dbo.Trg_Fee_CentTax_Rules).';
