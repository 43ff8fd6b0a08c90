-- A branch keeps its code and kind, names a city and a company detail account of its company, and is not deleted
-- while a decree or a list names it; its name is stored trimmed: for every writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_ArmInsurance_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF NOT Main.Fun_IsInstallationRole() AND EXISTS (SELECT 1 FROM Tbl_Fee_FiatMaster WHERE Company = OLD.Company AND CodeInsurance = OLD.CodeInsurance
                                                      AND CodeArmInsurance = OLD.CodeArm)
           OR EXISTS (SELECT 1 FROM Tbl_Fee_InsuranceReportHeads
                       WHERE Company = OLD.Company AND CodeArmInsurance = OLD.CodeArm) THEN
            RAISE EXCEPTION 'این شعبه در احکام یا لیستهای بیمه استفاده شده است' USING ERRCODE = 'restrict_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.CodeArm, NEW.CodeInsurance)
                            IS DISTINCT FROM (OLD.Company, OLD.CodeArm, OLD.CodeInsurance) THEN
        RAISE EXCEPTION 'کد شعبه قابل تغییر نمی باشد' USING ERRCODE = 'restrict_violation';
    END IF;
    NEW.NameArm := btrim(NEW.NameArm);
    NEW.NoArm := nullif(btrim(NEW.NoArm), '');
    -- The account is a company detail account; a link made before that was held (to a person's account)
    -- stays until the branch's account is chosen again, so that the branch itself stays editable.
    PERFORM dbo.Fun_Fee_RequireCityAccount(NEW.Company, NEW.CityCode,
                                           CASE WHEN TG_OP = 'INSERT' OR NEW.Acc_RNCompany IS DISTINCT FROM
                                                     OLD.Acc_RNCompany THEN NEW.Acc_RNCompany END);
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_ArmInsurance_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_ArmInsurance_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_DefineArmInsurance
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_ArmInsurance_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_ArmInsurance_Rules IS
    'Keeps a branch''s code and kind, checks its city and company account, and keeps a branch named by decrees or lists from deletion. Trigger function of Trg_Fee_ArmInsurance_Rules.';
COMMENT ON TRIGGER Trg_Fee_ArmInsurance_Rules ON Tbl_Fee_DefineArmInsurance IS
    'A branch keeps its code; its city and account are the company''s; a used one is not deleted (dbo.Trg_Fee_ArmInsurance_Rules).';
