-- What a sale account group keeps, for every writer: its key; while it holds items its code, name and kind
-- (the items' key names the kind as well), and it stays; new accounts are active Moein accounts of its
-- company. An item added at the same moment holds the group FOR SHARE first, so one of the two waits and
-- sees the other.
CREATE OR REPLACE FUNCTION Sal.Trg_GroupAccount_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_message text;
BEGIN
    IF TG_OP <> 'INSERT' THEN
        IF TG_OP = 'UPDATE' AND (NEW.RecNo, NEW.Company) IS DISTINCT FROM (OLD.RecNo, OLD.Company) THEN
            RAISE EXCEPTION 'کلید گروه حساب قابل تغییر نیست.' USING ERRCODE = 'check_violation';
        END IF;
        IF (TG_OP = 'DELETE'
            OR (NEW.GroupCode, NEW.GroupName, NEW.IndexDistrictSale)
               IS DISTINCT FROM (OLD.GroupCode, OLD.GroupName, OLD.IndexDistrictSale))
           AND EXISTS (SELECT 1 FROM Sal.Tbl_SelectObject s WHERE s.Company = OLD.Company AND s.RefGroup = OLD.RecNo) THEN
            RAISE EXCEPTION 'به گروه انتخابی کالا مرتبط شده است.' USING ERRCODE = 'check_violation';
        END IF;
        IF TG_OP = 'DELETE' THEN
            RETURN OLD;
        END IF;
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
REVOKE ALL ON FUNCTION Sal.Trg_GroupAccount_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_GroupAccount_Rules BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_GroupAccount
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupAccount_Rules();

COMMENT ON FUNCTION Sal.Trg_GroupAccount_Rules IS
    'Holds a sale account group with items to its code, name and kind and keeps it, for every writer. Trigger function of Trg_GroupAccount_Rules.';
COMMENT ON TRIGGER Trg_GroupAccount_Rules ON Sal.Tbl_GroupAccount IS
    'A group with items keeps its code, name and kind and stays; new accounts are active Moein accounts (Sal.Trg_GroupAccount_Rules).';
