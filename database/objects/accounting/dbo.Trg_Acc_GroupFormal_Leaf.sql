-- A detail account is filed, by any user, only into a group without subgroups (locked meanwhile, so that a
-- subgroup made at the same time waits) and of the account's own kind. A session of the installation's
-- own role passes.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_GroupFormal_Leaf()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_type integer;
    v_kind integer;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN NEW;
    END IF;
    SELECT FormalType INTO v_type FROM dbo.Tbl_Acc_DefineGroupFormal
     WHERE Company = NEW.Company AND RecNo = NEW.RNGroupFormal FOR UPDATE;
    IF NOT FOUND OR EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineGroupFormal
                             WHERE Company = NEW.Company AND Parent = NEW.RNGroupFormal) THEN
        RAISE EXCEPTION 'فقط آخرین لایه قابل انتخاب است' USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    v_kind := CASE WHEN NEW.RNOther IS NOT NULL THEN 1 WHEN NEW.RNPersona IS NOT NULL THEN 2
                   WHEN NEW.RNCompany IS NOT NULL THEN 3 WHEN NEW.RNCostcenter IS NOT NULL THEN 4
                   WHEN NEW.RNProject IS NOT NULL THEN 5 WHEN NEW.RNCredibility IS NOT NULL THEN 6
                   WHEN NEW.RNAccountBank IS NOT NULL THEN 7 WHEN NEW.RNValuta IS NOT NULL THEN 8
                   WHEN NEW.RNCellar IS NOT NULL THEN 9 WHEN NEW.RNAsset IS NOT NULL THEN 10
                   WHEN NEW.RNCash IS NOT NULL THEN 11 WHEN NEW.RNSaleGroupObject IS NOT NULL THEN 12
                   WHEN NEW.RNSaleGroupCustomer IS NOT NULL THEN 13 END;
    IF v_type <> 0 AND v_kind IS DISTINCT FROM v_type THEN
        RAISE EXCEPTION 'گروه مقصد از نوع تفصیلی دیگری است' USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_GroupFormal_Leaf BEFORE INSERT OR UPDATE ON Tbl_Acc_GroupFormal
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_GroupFormal_Leaf();

COMMENT ON FUNCTION dbo.Trg_Acc_GroupFormal_Leaf IS 'Trigger function of Trg_Acc_GroupFormal_Leaf.';
COMMENT ON TRIGGER Trg_Acc_GroupFormal_Leaf ON Tbl_Acc_GroupFormal IS
    'A member goes only into a group without subgroups, of its own kind.';
