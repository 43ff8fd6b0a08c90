-- The rules of a customer, for every writer:
-- - a new row without a key takes the next one of the key counter;
-- - a customer that any table of Sal.Tbl_CustomerUse names keeps its key, code and detail account, and is
--   not deleted; the check locks those tables first, so it holds against a document saved at the same time;
-- - the date from which its identifiers are known is set once, when it is first saved with one, and kept;
-- - in a user's session the account is a person or company of the company and the code is of that kind's
--   length, digits only, and not another customer's (the unique index holds that for everyone).
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_DefineCustomer_Rules()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_use text;
    v_error text;
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        IF TG_OP = 'DELETE'
           OR (NEW.Company, NEW.RecNo, NEW.CustomerCode, NEW.RefFormal)
              IS DISTINCT FROM (OLD.Company, OLD.RecNo, OLD.CustomerCode, OLD.RefFormal) THEN
            v_use := Sal.Fun_CustomerUse(OLD.Company, OLD.RecNo, true);
            IF v_use IS NOT NULL THEN
                RAISE EXCEPTION '%', v_use USING ERRCODE = 'foreign_key_violation';
            END IF;
        END IF;
        IF TG_OP = 'DELETE' THEN
            RETURN OLD;
        END IF;
        IF coalesce(OLD.DateSayNIDEID, '') <> '' THEN
            NEW.DateSayNIDEID := OLD.DateSayNIDEID;
        END IF;
    ELSIF NEW.RecNo IS NULL THEN
        NEW.RecNo := Main.SP_GeneratePK(NEW.Company, 'Sal', 'Tbl_DefineCustomer');
    END IF;
    IF coalesce(NEW.DateSayNIDEID, '') = ''
       AND (coalesce(NEW.NationalCode, '') <> '' OR coalesce(NEW.EconomicCode, '') <> '') THEN
        NEW.DateSayNIDEID := dbo.Fun_Main_MiladiToShamsi(current_date);
    END IF;
    IF NOT Main.Fun_IsInstallationRole()
       AND (TG_OP = 'INSERT' OR (NEW.CustomerCode, NEW.RefFormal) IS DISTINCT FROM (OLD.CustomerCode, OLD.RefFormal)) THEN
        v_error := Sal.Fun_CustomerCodeError(NEW.Company, NEW.CustomerCode,
                                             Sal.Fun_CustomerKind(NEW.Company, NEW.RefFormal), NEW.RecNo);
        IF v_error IS NOT NULL THEN
            RAISE EXCEPTION '%', v_error USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Sal_DefineCustomer_Rules
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_DefineCustomer
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_DefineCustomer_Rules();

COMMENT ON FUNCTION Sal.Trg_Sal_DefineCustomer_Rules IS
    'Trigger function of Trg_Sal_DefineCustomer_Rules.';
COMMENT ON TRIGGER Trg_Sal_DefineCustomer_Rules ON Sal.Tbl_DefineCustomer IS
    'A customer in use keeps its code and detail account and stays; codes of the kind''s length; keys from the counter.';
