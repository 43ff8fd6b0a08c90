-- An insurance kind in use is not deleted: named by a contract, a request, a bank statement row, or (by
-- its code) by payroll's complementary-insurance requests. The code is trimmed and unique in the company.
CREATE OR REPLACE FUNCTION dbo.Trg_Loan_DefineInsurance_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF dbo.Fun_Loan_InsuranceInUse(OLD.Company, OLD.Id) THEN
            RAISE EXCEPTION 'امکان حذف بیمه تکمیلی وجود ندارد .' USING ERRCODE = 'restrict_violation';
        END IF;
        RETURN OLD;
    END IF;
    NEW.Code := nullif(btrim(NEW.Code), '');
    NEW.Name := btrim(NEW.Name);
    NEW.LatinName := btrim(NEW.LatinName);
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Loan_DefineInsurance_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Loan_DefineInsurance_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Loan_DefineInsurance
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_DefineInsurance_Rules();

COMMENT ON FUNCTION dbo.Trg_Loan_DefineInsurance_Rules IS
    'Trims an insurance kind''s code and titles and refuses deleting a kind in use (dbo.Fun_Loan_InsuranceInUse). Trigger function of Trg_Loan_DefineInsurance_Rules.';
COMMENT ON TRIGGER Trg_Loan_DefineInsurance_Rules ON Tbl_Loan_DefineInsurance IS
    'Keeps a kind in use from being deleted (dbo.Trg_Loan_DefineInsurance_Rules).';
