-- A member's rules for every writer: the code is digits (unique as a number, by the table's index), the
-- person one of the company's, an Iranian's national code ten digits, the certificate number, the places and
-- country given and the
-- company's, a man's military service given, a new member's person an active detail account; IsActive is
-- not the writer's: a new
-- member is inactive and only its employment records change it (dbo.Trg_Loan_Employment_Active).
CREATE OR REPLACE FUNCTION dbo.Trg_Loan_DefinePersonnel_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    NEW.PersonelCode := btrim(NEW.PersonelCode);
    NEW.NationalCode := nullif(btrim(NEW.NationalCode), '');
    NEW.Certificate := nullif(btrim(NEW.Certificate), '');
    IF NEW.Iranian = 1 AND coalesce(NEW.NationalCode, '') !~ '^[0-9]{10}$' THEN
        RAISE EXCEPTION 'شماره کد ملی نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    -- Required as the window requires them. A member kept from before without them may still have its
    -- active state and status changed (the employment records and the status import do that); any other
    -- change must give them.
    IF TG_OP = 'INSERT' OR to_jsonb(NEW) - 'isactive' - 'status_index' IS DISTINCT FROM
                           to_jsonb(OLD) - 'isactive' - 'status_index' THEN
        IF NEW.Certificate IS NULL THEN
            RAISE EXCEPTION 'لطفا شماره شناسنامه  را وارد کنيد.' USING ERRCODE = 'not_null_violation';
        END IF;
        IF NEW.BirthPlaceCode IS NULL THEN
            RAISE EXCEPTION 'لطفا شهر محل تولد را وارد کنيد.' USING ERRCODE = 'not_null_violation';
        END IF;
        IF NEW.EmissionPlaceCode IS NULL THEN
            RAISE EXCEPTION 'شهر محل صدور نامعتبر میباشد .' USING ERRCODE = 'not_null_violation';
        END IF;
        IF NEW.RefCountery IS NULL THEN
            RAISE EXCEPTION 'لطفا کشور را وارد کنيد.' USING ERRCODE = 'not_null_violation';
        END IF;
        IF NEW.IndexSex = 1 AND NEW.IndexDutyState IS NULL THEN
            RAISE EXCEPTION 'لطفا نظام وظیفه را وارد کنيد.' USING ERRCODE = 'not_null_violation';
        END IF;
    END IF;
    -- The places and the country are the company's own geography rows (the country a top one).
    IF NEW.BirthPlaceCode IS NOT NULL AND NOT EXISTS (
            SELECT 1 FROM Tbl_Main_Geography g WHERE g.Company = NEW.Company AND g.Parent = NEW.BirthPlaceCode) THEN
        RAISE EXCEPTION 'شهر محل تولد نامعتبر میباشد .' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.EmissionPlaceCode IS NOT NULL AND NOT EXISTS (
            SELECT 1 FROM Tbl_Main_Geography g WHERE g.Company = NEW.Company AND g.Parent = NEW.EmissionPlaceCode) THEN
        RAISE EXCEPTION 'شهر محل صدور نامعتبر میباشد .' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RefCountery IS NOT NULL AND NOT EXISTS (
            SELECT 1 FROM Tbl_Main_Geography g
             WHERE g.Company = NEW.Company AND g.Parent = NEW.RefCountery AND g.Child = 1) THEN
        RAISE EXCEPTION 'کشور نامعتبر میباشد .' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF TG_OP = 'INSERT' AND EXISTS (
            SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefinePersona p WHERE p.RecNo = NEW.RecNoPersona OFFSET 0) p
             WHERE p.Company = NEW.Company AND p.Active = 0) THEN
        RAISE EXCEPTION 'تفصیلی کارمند مورد نظر غیر فعال است' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT Main.Fun_RuleSwitchedOff('Loan.MemberActive') THEN
        NEW.IsActive := CASE WHEN TG_OP = 'INSERT' THEN 0 ELSE OLD.IsActive END;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Loan_DefinePersonnel_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Loan_DefinePersonnel_Rules BEFORE INSERT OR UPDATE ON Tbl_Loan_DefinePersonnel
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_DefinePersonnel_Rules();

COMMENT ON FUNCTION dbo.Trg_Loan_DefinePersonnel_Rules IS
    'A loan-fund member''s code, national code, certificate number, places, country, military service and active state. Trigger function of Trg_Loan_DefinePersonnel_Rules.';
COMMENT ON TRIGGER Trg_Loan_DefinePersonnel_Rules ON Tbl_Loan_DefinePersonnel IS
    'Keeps a member''s codes in form and its active state to its employment records (dbo.Trg_Loan_DefinePersonnel_Rules).';
