-- A group's row for a sale method or process keeps what it belongs to, whoever writes; only its accounts
-- change, and new ones are active Moein accounts of the company.
CREATE OR REPLACE FUNCTION Sal.Trg_SelectSaleMethod_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_message text;
BEGIN
    IF TG_OP = 'UPDATE' AND (NEW.RecNo, NEW.Company, NEW.RefGroup, NEW.TypeIndex, NEW.RefSaleMethod, NEW.RefProcess)
       IS DISTINCT FROM (OLD.RecNo, OLD.Company, OLD.RefGroup, OLD.TypeIndex, OLD.RefSaleMethod, OLD.RefProcess) THEN
        RAISE EXCEPTION 'سطر نحوه و فرایند فروش گروه حساب قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    v_message := Sal.Fun_MoeinRefusal(NEW.Company,
        ARRAY[NEW.RefMoein1, NEW.RefMoein2, NEW.RefMoein3, NEW.RefMoein4, NEW.RefMoein5, NEW.RefMoein6],
        CASE WHEN TG_OP = 'UPDATE' THEN
             ARRAY[OLD.RefMoein1, OLD.RefMoein2, OLD.RefMoein3, OLD.RefMoein4, OLD.RefMoein5, OLD.RefMoein6] END);
    IF v_message IS NOT NULL THEN
        RAISE EXCEPTION '%', v_message USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_SelectSaleMethod_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_SelectSaleMethod_Rules BEFORE INSERT OR UPDATE ON Sal.Tbl_SelectSaleMethod
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_SelectSaleMethod_Rules();

COMMENT ON FUNCTION Sal.Trg_SelectSaleMethod_Rules IS
    'Holds a group''s accounts row per sale method or process to its place and its new accounts to active Moein accounts. Trigger function of Trg_SelectSaleMethod_Rules.';
COMMENT ON TRIGGER Trg_SelectSaleMethod_Rules ON Sal.Tbl_SelectSaleMethod IS
    'Only the accounts of a row change; new ones are active Moein accounts (Sal.Trg_SelectSaleMethod_Rules).';
