-- A detail account of the simpler kinds (other, company, cost centre, project, documentary credit, fixed
-- asset) that any system uses is not deleted, by any writer: its kind's use check, note vouchers counted.
-- A used one also keeps its code (an asset its number too), and its title (a company's name and title;
-- not a documentary credit's) changes only for a user holding the title unlock (right 36); note vouchers
-- do not count for an edit.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DetailKindInUse()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_notes boolean := TG_OP = 'DELETE';
    v_used text;
    v_code_changed boolean := false;
    v_name_changed boolean := false;
BEGIN
    -- A record's fields are named only on the table that has them.
    IF TG_OP = 'UPDATE' AND TG_TABLE_NAME = 'tbl_acc_definecostcenter' THEN
        v_code_changed := OLD.CodeCostCenter IS DISTINCT FROM NEW.CodeCostCenter;
        v_name_changed := OLD.NameCostCenter IS DISTINCT FROM NEW.NameCostCenter;
    ELSIF TG_OP = 'UPDATE' AND TG_TABLE_NAME = 'tbl_acc_defineproject' THEN
        v_code_changed := OLD.CodeProject IS DISTINCT FROM NEW.CodeProject;
        v_name_changed := OLD.NameProject IS DISTINCT FROM NEW.NameProject;
    ELSIF TG_OP = 'UPDATE' AND TG_TABLE_NAME = 'tbl_acc_defineother' THEN
        v_code_changed := OLD.CodeOther IS DISTINCT FROM NEW.CodeOther;
        v_name_changed := OLD.NameOther IS DISTINCT FROM NEW.NameOther;
    ELSIF TG_OP = 'UPDATE' AND TG_TABLE_NAME = 'tbl_acc_definecompany' THEN
        v_code_changed := OLD.CodeCompany IS DISTINCT FROM NEW.CodeCompany;
        v_name_changed := (OLD.NameCompany, OLD.Caption) IS DISTINCT FROM (NEW.NameCompany, NEW.Caption);
    ELSIF TG_OP = 'UPDATE' AND TG_TABLE_NAME = 'tbl_acc_definecredibility' THEN
        v_code_changed := OLD.CodeCredibility IS DISTINCT FROM NEW.CodeCredibility;
    ELSIF TG_OP = 'UPDATE' AND TG_TABLE_NAME = 'tbl_acc_defineasset' THEN
        v_code_changed := (OLD.CodeAsset, OLD.NoAsset) IS DISTINCT FROM (NEW.CodeAsset, NEW.NoAsset);
        v_name_changed := OLD.NameAsset IS DISTINCT FROM NEW.NameAsset;
    END IF;
    IF TG_OP = 'UPDATE' AND NOT v_code_changed AND NOT v_name_changed THEN
        RETURN NEW;
    END IF;
    SELECT string_agg(u.Caption, '، ') INTO v_used
      FROM (SELECT c.Caption FROM dbo.Fun_Acc_OtherUse(OLD.Company, OLD.RecNo, v_notes) c
             WHERE TG_TABLE_NAME = 'tbl_acc_defineother'
            UNION ALL
            SELECT c.Caption FROM dbo.Fun_Acc_CompanyUse(OLD.Company, OLD.RecNo, v_notes) c
             WHERE TG_TABLE_NAME = 'tbl_acc_definecompany'
            UNION ALL
            SELECT c.Caption FROM dbo.Fun_Acc_CostCenterUse(OLD.Company, OLD.RecNo, v_notes) c
             WHERE TG_TABLE_NAME = 'tbl_acc_definecostcenter'
            UNION ALL
            SELECT c.Caption FROM dbo.Fun_Acc_ProjectUse(OLD.Company, OLD.RecNo, v_notes) c
             WHERE TG_TABLE_NAME = 'tbl_acc_defineproject'
            UNION ALL
            SELECT c.Caption FROM dbo.Fun_Acc_CredibilityUse(OLD.Company, OLD.RecNo, v_notes) c
             WHERE TG_TABLE_NAME = 'tbl_acc_definecredibility'
            UNION ALL
            SELECT c.Caption FROM dbo.Fun_Acc_AssetUse(OLD.Company, OLD.RecNo, v_notes) c
             WHERE TG_TABLE_NAME = 'tbl_acc_defineasset') u;
    IF v_used IS NULL THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RAISE EXCEPTION 'حساب تفضیلی در سیستم(های) % استفاده شده است و قابل حذف نمی باشد', v_used
            USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    IF v_code_changed THEN
        RAISE EXCEPTION 'کد حساب تفضیلی استفاده شده در سیستم(های) % قابل تغییر نمی باشد', v_used
            USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(36) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege',
            DETAIL = 'right 36';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DetailKindInUse BEFORE UPDATE OR DELETE ON Tbl_Acc_DefineOther
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DetailKindInUse();
CREATE OR REPLACE TRIGGER Trg_Acc_DetailKindInUse BEFORE UPDATE OR DELETE ON Tbl_Acc_DefineCompany
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DetailKindInUse();
CREATE OR REPLACE TRIGGER Trg_Acc_DetailKindInUse BEFORE UPDATE OR DELETE ON Tbl_Acc_DefineCostCenter
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DetailKindInUse();
CREATE OR REPLACE TRIGGER Trg_Acc_DetailKindInUse BEFORE UPDATE OR DELETE ON Tbl_Acc_DefineProject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DetailKindInUse();
CREATE OR REPLACE TRIGGER Trg_Acc_DetailKindInUse BEFORE UPDATE OR DELETE ON Tbl_Acc_DefineCredibility
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DetailKindInUse();
CREATE OR REPLACE TRIGGER Trg_Acc_DetailKindInUse BEFORE UPDATE OR DELETE ON Tbl_Acc_DefineAsset
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DetailKindInUse();

COMMENT ON FUNCTION dbo.Trg_Acc_DetailKindInUse IS 'Trigger function of Trg_Acc_DetailKindInUse.';
COMMENT ON TRIGGER Trg_Acc_DetailKindInUse ON Tbl_Acc_DefineOther IS
    'A used other account is not deleted, keeps its code and changes its title only with right 36.';
COMMENT ON TRIGGER Trg_Acc_DetailKindInUse ON Tbl_Acc_DefineCompany IS
    'A used company is not deleted, keeps its code and changes its name and title only with right 36.';
COMMENT ON TRIGGER Trg_Acc_DetailKindInUse ON Tbl_Acc_DefineCostCenter IS
    'A used cost centre is not deleted, keeps its code and changes its title only with right 36.';
COMMENT ON TRIGGER Trg_Acc_DetailKindInUse ON Tbl_Acc_DefineProject IS
    'A used activity is not deleted, keeps its code and changes its title only with right 36.';
COMMENT ON TRIGGER Trg_Acc_DetailKindInUse ON Tbl_Acc_DefineCredibility IS
    'A used documentary credit is not deleted and keeps its code.';
COMMENT ON TRIGGER Trg_Acc_DetailKindInUse ON Tbl_Acc_DefineAsset IS
    'A used fixed asset is not deleted, keeps its code and changes its title only with right 36.';
