-- What a personnel row holds for every writer: an Iranian's national code of ten digits; while the company
-- checks national codes, a valid one that no other person of the company has; a detail account of the
-- company's persons that is active, when the row is made or points to another account; the opening service
-- years unchanged once an end-of-activity service-years payment (Tbl_Fee_BuyYears kind 2) exists.
-- What each row holds by itself is checked on the row; what other rows tell (the company's setting, the
-- other persons' codes, the detail accounts) once a statement over the rows it wrote
-- (dbo.Trg_Fee_DefinePersonel_Lookups), so that an import of many persons pays one look-up of each kind.
-- A new row fires this only when its code is to be trimmed or is of the wrong length (the trigger's WHEN,
-- which costs no call): an import of valid codes pays no call a row.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_DefinePersonel_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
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
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_DefinePersonel_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_DefinePersonel_Rules BEFORE UPDATE ON Tbl_Fee_DefinePersonel
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_DefinePersonel_Rules();
CREATE OR REPLACE TRIGGER Trg_Fee_DefinePersonel_RulesNew BEFORE INSERT ON Tbl_Fee_DefinePersonel
    FOR EACH ROW
    WHEN (NEW.NationalCode IS DISTINCT FROM nullif(btrim(NEW.NationalCode), '')
          OR (coalesce(NEW.Iranian, 1) = 1 AND length(NEW.NationalCode) <> 10))
    EXECUTE FUNCTION dbo.Trg_Fee_DefinePersonel_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_DefinePersonel_Rules IS
    'Checks what a person row holds by itself: the national code''s form, the paid service years. Trigger function of Trg_Fee_DefinePersonel_Rules and Trg_Fee_DefinePersonel_RulesNew.';
COMMENT ON TRIGGER Trg_Fee_DefinePersonel_Rules ON Tbl_Fee_DefinePersonel IS
    'A person national code has its form; paid service years stay (dbo.Trg_Fee_DefinePersonel_Rules).';
COMMENT ON TRIGGER Trg_Fee_DefinePersonel_RulesNew ON Tbl_Fee_DefinePersonel IS
    'A new person''s national code is trimmed and has its form, called only for a code to trim or of the wrong length (dbo.Trg_Fee_DefinePersonel_Rules).';
