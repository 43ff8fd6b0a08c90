-- A factor group of the company's code length (the system settings' SalLenGBelong, 1 when unset), and one
-- that factors belong to keeps every field and stays. For every writer, the installation's role included.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_GroupBelong_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_length integer;
BEGIN
    -- The mark of a group sent to the branches is no change of the group.
    IF TG_OP <> 'INSERT' AND (TG_OP = 'DELETE' OR to_jsonb(NEW) - 'registrykey' <> to_jsonb(OLD) - 'registrykey')
       AND EXISTS (SELECT 1 FROM Sal.Tbl_DefineBelong b WHERE b.Company = OLD.Company AND b.RefGroup = OLD.RecNo) THEN
        IF TG_OP = 'DELETE' THEN
            RAISE EXCEPTION 'از گروه عامل انتخابی در معرفی عوامل استفاده شده است.' USING ERRCODE = 'foreign_key_violation';
        END IF;
        RAISE EXCEPTION 'از گروه عامل انتخابی در معرفی عوامل استفاده شده است. مشخصات گروه قابل تغییر نیست.'
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    IF TG_OP = 'INSERT' OR NEW.GroupCode IS DISTINCT FROM OLD.GroupCode THEN
        SELECT coalesce(max(m.SalLenGBelong), 1) INTO v_length FROM Main.Tbl_SystemManager m WHERE m.Company = NEW.Company;
        IF length(NEW.GroupCode) <> v_length THEN
            RAISE EXCEPTION 'فرمت استاندارد کد % رقمي مي باشد.', v_length USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;

REVOKE ALL ON FUNCTION Sal.Trg_Sal_GroupBelong_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_GroupBelong_Rules BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_DefineGroupBelong
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_GroupBelong_Rules();

COMMENT ON FUNCTION Sal.Trg_Sal_GroupBelong_Rules IS 'Trigger function of Trg_Sal_GroupBelong_Rules.';
COMMENT ON TRIGGER Trg_Sal_GroupBelong_Rules ON Sal.Tbl_DefineGroupBelong IS
    'A group''s code has the company''s length; a group with factors keeps every field and cannot be deleted.';
