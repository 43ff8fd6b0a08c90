-- What a personnel row holds for every writer: an Iranian's national code of ten digits; while the company
-- checks national codes, a valid one that no other person of the company has; a detail account of the
-- company's persons that is active, when the row is made or points to another account; the opening service
-- years unchanged once an end-of-activity service-years payment (Tbl_Fee_BuyYears kind 2) exists.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_DefinePersonel_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_check boolean;
BEGIN
    NEW.NationalCode := nullif(btrim(NEW.NationalCode), '');
    -- Once the service years are paid at the end of activity, the opening years they were paid on stay.
    IF TG_OP = 'UPDATE'
       AND (NEW.YearsY, NEW.YearsM, NEW.YearsD, NEW.Years, NEW.TotYears)
           IS DISTINCT FROM (OLD.YearsY, OLD.YearsM, OLD.YearsD, OLD.Years, OLD.TotYears)
       AND EXISTS (SELECT 1 FROM Tbl_Fee_BuyYears WHERE Company = OLD.Company AND PersonelCode = OLD.PersonelCode
                      AND IndexKind = 2) THEN
        RAISE EXCEPTION 'سنوات ابتدای دوره پس از پرداخت سنوات اتمام فعالیت قابل تغییر نیست'
            USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.NationalCode IS NOT DISTINCT FROM OLD.NationalCode
       AND NEW.Iranian IS NOT DISTINCT FROM OLD.Iranian AND NEW.RNFormal IS NOT DISTINCT FROM OLD.RNFormal THEN
        RETURN NEW;
    END IF;
    IF coalesce(NEW.Iranian, 1) = 1 AND NEW.NationalCode IS NOT NULL AND length(NEW.NationalCode) <> 10 THEN
        RAISE EXCEPTION 'شماره کد ملی نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT coalesce(AccCheckNationalCode, 0) = 1 INTO v_check FROM Main.Tbl_SystemManager WHERE Company = NEW.Company;
    IF coalesce(v_check, false) AND NEW.NationalCode IS NOT NULL THEN
        IF NOT Main.Fun_CheckNationalCode(1, NEW.NationalCode, NEW.Iranian) THEN
            RAISE EXCEPTION 'کد ملی وارد شده صحیح نمی باشد' USING ERRCODE = 'check_violation';
        END IF;
        -- Two sessions saving the same code take turns, so the second sees the first's row.
        PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_DefinePersonel.NationalCode'),
                                      hashtext(NEW.Company || ':' || NEW.NationalCode));
        IF EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel
                    WHERE Company = NEW.Company AND NationalCode = NEW.NationalCode
                      AND PersonelCode <> coalesce(CASE WHEN TG_OP = 'UPDATE' THEN OLD.PersonelCode END, '')
                      AND PersonelCode <> NEW.PersonelCode) THEN
            RAISE EXCEPTION 'کد ملی تکراري مي باشد' USING ERRCODE = 'unique_violation';
        END IF;
    END IF;
    IF TG_OP = 'INSERT' OR NEW.RNFormal IS DISTINCT FROM OLD.RNFormal THEN
        IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefinePersona WHERE Company = NEW.Company AND RecNo = NEW.RNFormal) THEN
            RAISE EXCEPTION 'نام و نام خانوادگی نامعتبر میباشد .' USING ERRCODE = 'foreign_key_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Acc_DefinePersona
                    WHERE Company = NEW.Company AND RecNo = NEW.RNFormal AND Active = 0) THEN
            RAISE EXCEPTION 'تفصیلی کارمند مورد نظر غیر فعال است' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_DefinePersonel_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_DefinePersonel_Rules BEFORE INSERT OR UPDATE ON Tbl_Fee_DefinePersonel
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_DefinePersonel_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_DefinePersonel_Rules IS
    'Checks a person national code (form, checksum and uniqueness while the company checks them), detail account and paid service years. Trigger function of Trg_Fee_DefinePersonel_Rules.';
COMMENT ON TRIGGER Trg_Fee_DefinePersonel_Rules ON Tbl_Fee_DefinePersonel IS
    'A person national code and detail account are valid (dbo.Trg_Fee_DefinePersonel_Rules).';
