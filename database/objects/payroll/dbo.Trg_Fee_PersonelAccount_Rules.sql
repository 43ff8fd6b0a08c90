-- A bank and account number belong to one account in the whole database, whichever company holds it (the
-- index Tbl_Fee_PersonelAccount_Number keeps it; this gives the message and makes two savers take turns);
-- a branch named is one of that bank's.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_PersonelAccount_Number()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    NEW.AccountNumber := btrim(NEW.AccountNumber);
    NEW.CodeArm := nullif(btrim(NEW.CodeArm), '');
    -- A branch, when named, is one of the account's bank in the company.
    IF NEW.CodeArm IS NOT NULL AND NOT EXISTS (
           SELECT 1 FROM Tbl_Acc_DefineArm r
            WHERE r.Company = NEW.Company AND r.RefBank = NEW.CodeBank AND r.CodeArm = NEW.CodeArm) THEN
        RAISE EXCEPTION 'شعبه بانک معتبر نیست' USING ERRCODE = 'foreign_key_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_PersonelAccount.Number'),
                                  hashtext(NEW.CodeBank || ':' || upper(NEW.AccountNumber)));
    IF EXISTS (SELECT 1 FROM Tbl_Fee_PersonelAccount a
                WHERE a.CodeBank = NEW.CodeBank AND upper(a.AccountNumber) = upper(NEW.AccountNumber)
                  AND (TG_OP = 'INSERT' OR (a.Company, a.PersonelCode, a.RowNo)
                                            <> (OLD.Company, OLD.PersonelCode, OLD.RowNo))) THEN
        RAISE EXCEPTION 'شماره حساب تکراری می باشد' USING ERRCODE = 'unique_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_PersonelAccount_Number() FROM PUBLIC;

-- At commit: a person has at most two accounts and, when it has any, exactly one default.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_PersonelAccount_Count()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
    v_code varchar := CASE WHEN TG_OP = 'DELETE' THEN OLD.PersonelCode ELSE NEW.PersonelCode END;
    v_count integer;
    v_defaults integer;
BEGIN
    SELECT count(*), count(*) FILTER (WHERE Active = 1) INTO v_count, v_defaults
      FROM Tbl_Fee_PersonelAccount WHERE Company = v_company AND PersonelCode = v_code;
    IF v_count > 2 THEN
        RAISE EXCEPTION 'امکان ایجاد حساب بانکی جدید وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_count > 0 AND v_defaults <> 1 THEN
        RAISE EXCEPTION 'یکی از حساب های پرسنل باید پیش فرض باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_PersonelAccount_Count() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_PersonelAccount_Number BEFORE INSERT OR UPDATE ON Tbl_Fee_PersonelAccount
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_PersonelAccount_Number();
DROP TRIGGER IF EXISTS Trg_Fee_PersonelAccount_Count ON Tbl_Fee_PersonelAccount;
CREATE CONSTRAINT TRIGGER Trg_Fee_PersonelAccount_Count AFTER INSERT OR UPDATE OR DELETE ON Tbl_Fee_PersonelAccount
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_PersonelAccount_Count();

COMMENT ON FUNCTION dbo.Trg_Fee_PersonelAccount_Number IS
    'Refuses a bank and account number that another account of any company has, and a branch not of the bank. Trigger function of Trg_Fee_PersonelAccount_Number.';
COMMENT ON FUNCTION dbo.Trg_Fee_PersonelAccount_Count IS
    'Holds at most two accounts a person and one default. Trigger function of Trg_Fee_PersonelAccount_Count.';
COMMENT ON TRIGGER Trg_Fee_PersonelAccount_Number ON Tbl_Fee_PersonelAccount IS
    'A bank and account number once in the database (dbo.Trg_Fee_PersonelAccount_Number).';
COMMENT ON TRIGGER Trg_Fee_PersonelAccount_Count ON Tbl_Fee_PersonelAccount IS
    'At most two accounts a person, one default, at commit (dbo.Trg_Fee_PersonelAccount_Count).';
