-- The detail-account group trees keep their rules for every user: a base group, a group with subgroups and a
-- group with member accounts are neither renamed nor deleted; a base group does not move; no group goes
-- under a group that holds accounts or under a group of another kind. The group taking a child is locked,
-- so that a member filed into it at the same time waits (dbo.Trg_Acc_GroupFormal_Leaf). A session of the
-- installation's own role (the installer, mending) passes.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DefineGroupFormal_Rules()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_parent record;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' OR (OLD.Name, OLD.FormalType) IS DISTINCT FROM (NEW.Name, NEW.FormalType) THEN
        IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineGroupFormal WHERE Company = OLD.Company AND Parent = OLD.RecNo) THEN
            RAISE EXCEPTION 'گروه انتخابی دارای زیرگروه می باشد' USING ERRCODE = 'dependent_objects_still_exist';
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_GroupFormal WHERE Company = OLD.Company AND RNGroupFormal = OLD.RecNo) THEN
            RAISE EXCEPTION 'گروه مورد نظر با تفضیلی ارتباط دارد' USING ERRCODE = 'dependent_objects_still_exist';
        END IF;
        IF coalesce(OLD.IsbaseGroup, 0) = 1 THEN
            RAISE EXCEPTION 'امکان تغییر گروه های مبنا وجود ندارد' USING ERRCODE = 'integrity_constraint_violation';
        END IF;
        IF TG_OP = 'DELETE' THEN
            RETURN OLD;
        END IF;
    END IF;
    IF TG_OP = 'UPDATE' AND OLD.Parent IS NOT DISTINCT FROM NEW.Parent THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' AND coalesce(OLD.IsbaseGroup, 0) = 1 THEN
        RAISE EXCEPTION 'امکان تغییر گروه های مبنا وجود ندارد' USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    IF coalesce(NEW.Parent, 0) <> 0 THEN
        SELECT RecNo, FormalType INTO v_parent FROM dbo.Tbl_Acc_DefineGroupFormal
         WHERE Company = NEW.Company AND RecNo = NEW.Parent FOR UPDATE;
        IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_GroupFormal WHERE Company = NEW.Company AND RNGroupFormal = NEW.Parent) THEN
            RAISE EXCEPTION 'برای این گروه تفضیلی تفضیلی تعریف شده است!' USING ERRCODE = 'integrity_constraint_violation';
        END IF;
        IF v_parent.FormalType <> 0 AND NEW.FormalType <> 0 AND v_parent.FormalType <> NEW.FormalType THEN
            RAISE EXCEPTION 'گروه مقصد از نوع تفصیلی دیگری است' USING ERRCODE = 'integrity_constraint_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DefineGroupFormal_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Acc_DefineGroupFormal
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DefineGroupFormal_Rules();

COMMENT ON FUNCTION dbo.Trg_Acc_DefineGroupFormal_Rules IS 'Trigger function of Trg_Acc_DefineGroupFormal_Rules.';
COMMENT ON TRIGGER Trg_Acc_DefineGroupFormal_Rules ON Tbl_Acc_DefineGroupFormal IS
    'Base, parent and used groups stay; no group under a group with accounts or of another kind.';
