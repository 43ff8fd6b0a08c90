-- The group code rules that hold whoever writes the table: exactly the company's group-code length, and a
-- code that no longer changes once a general account is filed under the group (its code begins with it).
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DefineGroup_Check()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_length integer;
BEGIN
    SELECT COALESCE(s.AccLenGroup, 0) INTO v_length FROM Main.Tbl_SystemManager s WHERE s.Company = NEW.Company;
    IF length(NEW.CodeGroup) <> COALESCE(v_length, 0) THEN
        RAISE EXCEPTION 'کد گروه باید % رقمی باشد', COALESCE(v_length, 0) USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.CodeGroup IS DISTINCT FROM OLD.CodeGroup
       AND EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineTotal t WHERE t.Company = OLD.Company AND t.RefGroup = OLD.RecNo) THEN
        RAISE EXCEPTION 'کد گروه در معرفی کل استفاده شده است و قابل تغییر نیست' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Acc_DefineGroup_Check() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Acc_DefineGroup_Check
    BEFORE INSERT OR UPDATE OF CodeGroup, Company ON dbo.Tbl_Acc_DefineGroup
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DefineGroup_Check();

COMMENT ON FUNCTION dbo.Trg_Acc_DefineGroup_Check IS
    'Refuses a group code of another length than the company setting, and a code change of a used group. Trigger function of Trg_Acc_DefineGroup_Check.';
COMMENT ON TRIGGER Trg_Acc_DefineGroup_Check ON dbo.Tbl_Acc_DefineGroup IS
    'Holds the group code length of the company and the code of a used group.';

-- A group a general account refers to by key stays, checked inside the deleting transaction.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DefineGroup_Used()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineTotal t WHERE t.Company = OLD.Company AND t.RefGroup = OLD.RecNo) THEN
        RAISE EXCEPTION 'این گروه در معرفی کل استفاده شده است و قابل حذف نیست' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Acc_DefineGroup_Used() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Acc_DefineGroup_Used
    BEFORE DELETE ON dbo.Tbl_Acc_DefineGroup
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DefineGroup_Used();

COMMENT ON FUNCTION dbo.Trg_Acc_DefineGroup_Used IS
    'Refuses deleting a group that a general account refers to. Trigger function of Trg_Acc_DefineGroup_Used.';
COMMENT ON TRIGGER Trg_Acc_DefineGroup_Used ON dbo.Tbl_Acc_DefineGroup IS
    'Keeps a group that a general account refers to.';
