-- A warehouse's own detail code is one the chart takes, whoever writes it: digits, of the kind's length when
-- the company sets one, and, when the company forbids repeated detail codes, no other detail account's code
-- (another warehouse's is refused by the warehouses' unique index). Without one its warehouse code serves.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineCellar_FormalRules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_length integer;
    v_every_kind boolean;
BEGIN
    IF NEW.CodeFormal IS NULL OR TG_OP = 'UPDATE' AND NEW.CodeFormal IS NOT DISTINCT FROM OLD.CodeFormal THEN
        RETURN NEW;
    END IF;
    IF btrim(NEW.CodeFormal) = '' THEN
        RAISE EXCEPTION 'لطفا کد تفضیلی را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT coalesce(s.AccLenCellar, 0), coalesce(s.PreventDuplicateFormalCode, 0) <> 0
      INTO v_length, v_every_kind FROM Main.Tbl_SystemManager s WHERE s.Company = NEW.Company;
    IF NEW.CodeFormal !~ '^[0-9]+$' OR coalesce(v_length, 0) > 0 AND length(NEW.CodeFormal) <> v_length THEN
        RAISE EXCEPTION 'فرمت استاندارد کد تفضیلی % رقمي مي باشد.', coalesce(v_length, 0)
            USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(v_every_kind, false) THEN
        -- Serialises savers of one company's warehouse detail codes, as Clr.SP_SetCellarFormal does.
        PERFORM pg_advisory_xact_lock(hashtext('Clr.SP_SetCellarFormal'), NEW.Company);
        IF EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                    WHERE f.Company = NEW.Company AND f.StateFormal <> 9 AND f.vCodeFormal = NEW.CodeFormal) THEN
            RAISE EXCEPTION 'کد تفضیلی تکراري مي باشد' USING ERRCODE = 'unique_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineCellar_FormalRules
    BEFORE INSERT OR UPDATE OF CodeFormal ON Tbl_Clr_DefineCellar
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineCellar_FormalRules();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineCellar_FormalRules IS
    'Holds a warehouse''s detail code to the chart''s code rules. Trigger function of Trg_Clr_DefineCellar_FormalRules.';
COMMENT ON TRIGGER Trg_Clr_DefineCellar_FormalRules ON Tbl_Clr_DefineCellar IS
    'A warehouse''s detail code follows the detail accounts'' code rules for every writer.';
