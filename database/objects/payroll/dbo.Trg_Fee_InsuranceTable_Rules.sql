-- A yearly insurance table is of a year from 1370 on. A table in use (dbo.Fun_Fee_InsuranceTableUse:
-- payslips of the year, score-table values, an insured state of the year's decrees) keeps its values and
-- stays; once the year has payslips of the kind its rates keep theirs too (a rate row may still be kept out
-- of the file or let in, and a state without rates may get its own). The counterparties of the
-- contributions are company detail accounts of the company. For every user's writer (the installation's
-- role, upgrades and maintenance, passes the freeze). Serves Tbl_Fee_InsuranceTable and
-- Tbl_Fee_InsuranceTableDetail.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_InsuranceTable_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rates boolean := TG_TABLE_NAME = 'tbl_fee_insurancetabledetail';
    v_years integer[] := '{}';
    v_company integer;
    v_kind integer;
    v_year integer;
    v_use text;
BEGIN
    IF TG_OP <> 'DELETE' AND NOT v_rates AND (NEW.Year < 1370 OR NEW.Year > 9999) THEN
        RAISE EXCEPTION 'سال وارد شده نامعتبر میباشد .' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP <> 'DELETE' AND NOT v_rates THEN
        PERFORM dbo.Fun_Fee_RequireCityAccount(NEW.Company, NULL, NEW.FormalCompanyTreatment);
        PERFORM dbo.Fun_Fee_RequireCityAccount(NEW.Company, NULL, NEW.FormalCompanyIdle);
        PERFORM dbo.Fun_Fee_RequireCityAccount(NEW.Company, NULL, NEW.FormalCompanyFine);
    END IF;
    IF Main.Fun_IsInstallationRole() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF NOT v_rates AND TG_OP <> 'INSERT' THEN
        v_use := dbo.Fun_Fee_InsuranceTableUse(OLD.Company, OLD.CodeInsurance, OLD.Year);
        IF v_use IS NOT NULL THEN
            RAISE EXCEPTION '%', v_use USING ERRCODE = 'restrict_violation';
        END IF;
    END IF;
    IF v_rates AND TG_OP = 'UPDATE'
       AND (to_jsonb(NEW) - 'nodisket' - 'year') = (to_jsonb(OLD) - 'nodisket' - 'year') THEN
        -- Only whether the state is left out of the file changed, or the table's year carried the rates.
        RETURN NEW;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        v_years := ARRAY[OLD.Year];
        v_company := OLD.Company;
        v_kind := OLD.CodeInsurance;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        v_years := v_years || NEW.Year;
        v_company := NEW.Company;
        v_kind := NEW.CodeInsurance;
    END IF;
    SELECT min(Year) INTO v_year FROM Tbl_Fee_MonthFee
     WHERE Company = v_company AND CodeInsurance = v_kind AND Year = ANY (v_years);
    IF v_year IS NOT NULL THEN
        RAISE EXCEPTION ' در سال % حقوق حساب شده است.', v_year USING ERRCODE = 'restrict_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_InsuranceTable_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_InsuranceTable_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_InsuranceTable
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_InsuranceTable_Rules();
CREATE OR REPLACE TRIGGER Trg_Fee_InsuranceTableDetail_Rules BEFORE INSERT OR UPDATE OR DELETE
    ON Tbl_Fee_InsuranceTableDetail FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_InsuranceTable_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_InsuranceTable_Rules IS
    'Holds a yearly insurance table''s year range and counterparty accounts, keeps a table in use from change and deletion, and freezes its rates once the year has payslips of the kind. Trigger function of Trg_Fee_InsuranceTable_Rules and Trg_Fee_InsuranceTableDetail_Rules.';
COMMENT ON TRIGGER Trg_Fee_InsuranceTable_Rules ON Tbl_Fee_InsuranceTable IS
    'A yearly table is of 1370 on, its counterparties company accounts, and frozen while in use (dbo.Trg_Fee_InsuranceTable_Rules).';
COMMENT ON TRIGGER Trg_Fee_InsuranceTableDetail_Rules ON Tbl_Fee_InsuranceTableDetail IS
    'Rates are frozen once the year has payslips of the kind, but for the file flag (dbo.Trg_Fee_InsuranceTable_Rules).';
