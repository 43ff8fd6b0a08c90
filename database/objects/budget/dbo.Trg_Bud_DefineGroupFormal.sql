-- The group tree of budget detail accounts for every writer: a parent is a group of the same company and
-- kind, never the group itself or one below it, and holds no members; Router is the parent's path and the
-- group's key, kept true for the whole branch when a group moves; a group with subgroups or members keeps
-- its kind; a group is deleted only when nothing hangs on it (subgroups, members, persons' and companies'
-- own group, activity links, budget voucher lines).
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_DefineGroupFormal()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_parent record;
    v_used boolean;
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF EXISTS (SELECT 1 FROM Tbl_Bud_DefineGroupFormal c WHERE c.Company = OLD.Company AND c.Parent = OLD.RecNo) THEN
            RAISE EXCEPTION 'گروه انتخابی دارای زیرگروه می باشد' USING ERRCODE = 'foreign_key_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Bud_GroupFormal m WHERE m.Company = OLD.Company AND m.RNGroupFormal = OLD.RecNo)
           OR EXISTS (SELECT 1 FROM Tbl_Bud_DefinePersona p WHERE p.Company = OLD.Company AND p.RNGroupFormal = OLD.RecNo)
           OR EXISTS (SELECT 1 FROM Tbl_Bud_DefineCompany c WHERE c.Company = OLD.Company AND c.RNGroupFormal = OLD.RecNo)
           OR EXISTS (SELECT 1 FROM Tbl_Bud_ProjectRelatedObjects r
                       WHERE r.Company = OLD.Company AND r.RNGroupProject = OLD.RecNo) THEN
            RAISE EXCEPTION 'گروه مورد نظر با تفضیلی ارتباط دارد' USING ERRCODE = 'foreign_key_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM information_schema.columns c WHERE c.table_schema = 'dbo'
                      AND c.table_name = 'tbl_bud_detaildocumentaccounting' AND c.column_name = 'rngroupprojectformal') THEN
            EXECUTE 'SELECT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_DetailDocumentAccounting WHERE Company = $1'
                    ' AND $2 IN (RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal))'
               INTO v_used USING OLD.Company, OLD.RecNo;
            IF v_used THEN
                RAISE EXCEPTION 'از  گروه تفضیلی مورد نظر در اسناد حسابداری استفاده شده'
                    USING ERRCODE = 'foreign_key_violation';
            END IF;
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' AND (NEW.Company <> OLD.Company OR NEW.RecNo <> OLD.RecNo) THEN
        RAISE EXCEPTION 'کلید گروه تفضیلی تغییر نمی کند' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.FormalType <> OLD.FormalType
       AND (EXISTS (SELECT 1 FROM Tbl_Bud_DefineGroupFormal c WHERE c.Company = OLD.Company AND c.Parent = OLD.RecNo)
            OR EXISTS (SELECT 1 FROM Tbl_Bud_GroupFormal m WHERE m.Company = OLD.Company AND m.RNGroupFormal = OLD.RecNo)) THEN
        RAISE EXCEPTION 'امکان ویرایش آیتم انتخابی وجود ندارد' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.Parent = 0 THEN
        NEW.Router := '{' || NEW.RecNo || '}';
        RETURN NEW;
    END IF;
    -- The parent's row is held, so no member joins it while it takes a subgroup.
    SELECT g.RecNo, g.FormalType, g.Router INTO v_parent
      FROM Tbl_Bud_DefineGroupFormal g WHERE g.RecNo = NEW.Parent AND g.Company + 0 = NEW.Company FOR UPDATE;
    IF NOT FOUND OR v_parent.FormalType <> NEW.FormalType THEN
        RAISE EXCEPTION 'گروه بالاتر از همین نوع تفضیلی نیست' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.Parent = NEW.RecNo OR v_parent.Router LIKE '%{' || NEW.RecNo || '}%' THEN
        RAISE EXCEPTION 'گروه به زیر گروه های خودش منتقل نمی شود' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Bud_GroupFormal m WHERE m.Company = NEW.Company AND m.RNGroupFormal = NEW.Parent) THEN
        RAISE EXCEPTION 'برای این گروه تفضیلی تفضیلی تعریف شده است!' USING ERRCODE = 'check_violation';
    END IF;
    NEW.Router := v_parent.Router || '{' || NEW.RecNo || '}';
    RETURN NEW;
END $$;

-- A moved group's branch takes its new path: each child rewritten recomputes its own from its parent.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_DefineGroupFormal_Branch()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    UPDATE Tbl_Bud_DefineGroupFormal c SET Router = '' WHERE c.Company = NEW.Company AND c.Parent = NEW.RecNo;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_DefineGroupFormal BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Bud_DefineGroupFormal
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_DefineGroupFormal();
CREATE OR REPLACE TRIGGER Trg_Bud_DefineGroupFormal_Branch AFTER UPDATE OF Parent, Router ON Tbl_Bud_DefineGroupFormal
    FOR EACH ROW WHEN (NEW.Router IS DISTINCT FROM OLD.Router)
    EXECUTE FUNCTION dbo.Trg_Bud_DefineGroupFormal_Branch();

COMMENT ON FUNCTION dbo.Trg_Bud_DefineGroupFormal IS 'Trigger function of Trg_Bud_DefineGroupFormal.';
COMMENT ON FUNCTION dbo.Trg_Bud_DefineGroupFormal_Branch IS 'Trigger function of Trg_Bud_DefineGroupFormal_Branch.';
COMMENT ON TRIGGER Trg_Bud_DefineGroupFormal ON Tbl_Bud_DefineGroupFormal IS
    'Parent of the same kind, no cycle, no subgroup under a group with members, Router from the parent; a group in use is kept.';
COMMENT ON TRIGGER Trg_Bud_DefineGroupFormal_Branch ON Tbl_Bud_DefineGroupFormal IS
    'A moved group''s subgroups take their new paths.';
