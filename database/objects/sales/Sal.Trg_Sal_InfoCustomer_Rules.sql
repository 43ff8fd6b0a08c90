-- A supplementary row belongs to a customer of its company, and one that a sale document goes to stays,
-- for every writer. In a user's session a new
-- row needs the right 3015, unless Sal.SP_SaveInfoCustomer, having asked its own right, copies it.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_InfoCustomer_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument WHERE Company = OLD.Company AND RefAddress = OLD.RecNo) THEN
            RAISE EXCEPTION 'از نشانی انتخابی در اسناد فروش استفاده شده است.' USING ERRCODE = 'foreign_key_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'INSERT' AND NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3015)
       AND NOT Main.Fun_RuleSwitchedOff('Sal.InfoCustomerCopy') THEN
        RAISE EXCEPTION 'permission denied: INSERT on sal.tbl_infocustomer needs right 3015'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer WHERE Company = NEW.Company AND RecNo = NEW.RefCustomer) THEN
        RAISE EXCEPTION 'customer % of company % does not exist', NEW.RefCustomer, NEW.Company
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Sal_InfoCustomer_Rules
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_InfoCustomer
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_InfoCustomer_Rules();

COMMENT ON FUNCTION Sal.Trg_Sal_InfoCustomer_Rules IS
    'Trigger function of Trg_Sal_InfoCustomer_Rules.';
COMMENT ON TRIGGER Trg_Sal_InfoCustomer_Rules ON Sal.Tbl_InfoCustomer IS
    'A supplementary row belongs to a customer of its company; a new one needs right 3015.';
