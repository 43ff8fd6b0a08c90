-- A tax office keeps its code, names a city and a company account of its company, and is not deleted while
-- a tax summary or a person's record names it: for every writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_DefineArmTax_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF EXISTS (SELECT 1 FROM Tbl_Fee_ShortReportTaxFee WHERE Company = OLD.Company AND CodeArm = OLD.CodeArm)
           OR EXISTS (SELECT 1 FROM Main.Tbl_FormsObjectData
                       WHERE Company = OLD.Company AND RefBehoof = 285 AND btrim(Data) = OLD.CodeArm::text) THEN
            RAISE EXCEPTION 'این واحد مالیاتی در پرونده پرسنل یا خلاصه لیست مالیات استفاده شده است'
                USING ERRCODE = 'restrict_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.CodeArm) IS DISTINCT FROM (OLD.Company, OLD.CodeArm) THEN
        RAISE EXCEPTION 'کد واحد مالیاتی قابل تغییر نمی باشد' USING ERRCODE = 'restrict_violation';
    END IF;
    NEW.NameArm := btrim(NEW.NameArm);
    NEW.FileNO := btrim(NEW.FileNO);
    NEW.BranchNo := coalesce(nullif(btrim(NEW.BranchNo), ''), '01');
    NEW.AddressArm := btrim(NEW.AddressArm);
    -- The office's account is a company detail account: the payroll voucher posts its tax line there.
    PERFORM dbo.Fun_Fee_RequireCityAccount(NEW.Company, NEW.CityCode, NEW.Acc_RNCompany);
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_DefineArmTax_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_DefineArmTax_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_DefineArmTax
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_DefineArmTax_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_DefineArmTax_Rules IS
    'Keeps a tax office''s code, checks its city and company account, and keeps an office in use from deletion. Trigger function of Trg_Fee_DefineArmTax_Rules.';
COMMENT ON TRIGGER Trg_Fee_DefineArmTax_Rules ON Tbl_Fee_DefineArmTax IS
    'A tax office keeps its code; its city and account are the company''s; one in use is not deleted (dbo.Trg_Fee_DefineArmTax_Rules).';
