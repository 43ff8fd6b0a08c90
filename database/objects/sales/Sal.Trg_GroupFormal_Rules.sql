-- A sale goods group's or customer group's detail code (kinds 12 and 13 of the detail accounts) follows
-- the chart's code rules whoever writes it: a user's role changes it only with the detail accounts' edit
-- right (417); digits of the kind's length when the company sets one (AccLenSalGroupObject,
-- AccLenSalGroupCustomer); another group's code of the same kind is refused (the unique index holds it at
-- the same moment), any detail account's when the company forbids repeated codes; a code that voucher
-- lines carry (by the code, or naming the group) stays.
CREATE OR REPLACE FUNCTION Sal.Trg_GroupFormal_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_kind integer := CASE TG_TABLE_NAME WHEN 'tbl_groupobject' THEN 12 ELSE 13 END;
    v_length integer;
    v_every_kind boolean;
BEGIN
    IF TG_OP = 'INSERT' AND NEW.CodeFormal IS NULL
       OR TG_OP = 'UPDATE' AND NEW.CodeFormal IS NOT DISTINCT FROM OLD.CodeFormal THEN
        RETURN NEW;
    END IF;
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(417) THEN
        RAISE EXCEPTION 'permission denied: a group''s detail code needs right 417' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF TG_OP = 'UPDATE' AND coalesce(OLD.CodeFormal, '') <> ''
       AND (EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                     WHERE d.Company = OLD.Company AND d.CodeFormal = OLD.CodeFormal)
            OR v_kind = 12 AND EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                                        WHERE d.Company = OLD.Company AND d.RNSaleGroupObject = OLD.RecNo)
            OR v_kind = 13 AND EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                                        WHERE d.Company = OLD.Company AND d.RNSaleGroupCustomer = OLD.RecNo)) THEN
        RAISE EXCEPTION 'کد تفضیلی در اسناد حسابداری استفاده شده است.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.CodeFormal IS NULL THEN
        RETURN NEW;
    END IF;
    SELECT CASE v_kind WHEN 12 THEN coalesce(s.AccLenSalGroupObject, 0) ELSE coalesce(s.AccLenSalGroupCustomer, 0) END,
           coalesce(s.PreventDuplicateFormalCode, 0) <> 0
      INTO v_length, v_every_kind FROM Main.Tbl_SystemManager s WHERE s.Company = NEW.Company;
    IF NEW.CodeFormal !~ '^[0-9]+$' OR coalesce(v_length, 0) > 0 AND length(NEW.CodeFormal) <> v_length THEN
        RAISE EXCEPTION 'فرمت استاندارد کد تفضیلی % رقمي مي باشد.', coalesce(v_length, 0)
            USING ERRCODE = 'check_violation';
    END IF;
    -- Serialises savers of one company's group detail codes, so the checks below see each other.
    PERFORM pg_advisory_xact_lock(hashtext('Sal.Trg_GroupFormal_Rules'), NEW.Company);
    IF EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                WHERE f.Company = NEW.Company AND f.vCodeFormal = NEW.CodeFormal
                  AND (f.StateFormal = v_kind AND f.RecNo <> NEW.RecNo
                       OR coalesce(v_every_kind, false) AND f.StateFormal <> v_kind)) THEN
        RAISE EXCEPTION 'کد تفضیلی تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_GroupFormal_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_GroupFormal_Rules BEFORE INSERT OR UPDATE OF CodeFormal ON Sal.Tbl_GroupObject
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupFormal_Rules();
CREATE OR REPLACE TRIGGER Trg_GroupFormal_Rules BEFORE INSERT OR UPDATE OF CodeFormal ON Sal.Tbl_GroupCustomer
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupFormal_Rules();

COMMENT ON FUNCTION Sal.Trg_GroupFormal_Rules IS
    'Holds the detail codes of sale goods groups and customer groups to the chart''s code rules, right 417 and their use in vouchers. Trigger function of Trg_GroupFormal_Rules.';
COMMENT ON TRIGGER Trg_GroupFormal_Rules ON Sal.Tbl_GroupObject IS
    'A goods group''s detail code changes with right 417, follows the code rules and stays once vouchers carry it (Sal.Trg_GroupFormal_Rules).';
COMMENT ON TRIGGER Trg_GroupFormal_Rules ON Sal.Tbl_GroupCustomer IS
    'A customer group''s detail code changes with right 417, follows the code rules and stays once vouchers carry it (Sal.Trg_GroupFormal_Rules).';
