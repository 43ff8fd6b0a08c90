-- The tree of Moein groups keeps its rules for every writer: a node with Moeins under its full code or with
-- child nodes is neither changed nor deleted, and under one parent no two nodes share a title (blanks
-- ignored) or a code (compared as numbers). Checks of one parent are taken one at a time. A session of the
-- installation's own role (the installer, mending) may clear used nodes.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DefineGroupMoein_Rules()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' AND Main.Fun_IsInstallationRole() THEN
        RETURN OLD;
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') AND NOT Main.Fun_IsInstallationRole() THEN
        IF TG_OP = 'UPDATE' AND (OLD.Name, OLD.CodeGroup, OLD.CodeParent, OLD.Parent) IS NOT DISTINCT FROM
                                (NEW.Name, NEW.CodeGroup, NEW.CodeParent, NEW.Parent) THEN
            RETURN NEW;
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineMoein
                    WHERE Company = OLD.Company
                      AND CodeMoein LIKE CASE WHEN coalesce(OLD.CodeParent, '') IN ('', '0') THEN OLD.CodeGroup
                                              ELSE OLD.CodeParent || OLD.CodeGroup END || '%') THEN
            RAISE EXCEPTION 'برای این گروه معین تعریف شده است' USING ERRCODE = 'dependent_objects_still_exist';
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineGroupMoein WHERE Company = OLD.Company AND Parent = OLD.RecNo) THEN
            RAISE EXCEPTION 'این گروه داری زیر مجموعه می باشد' USING ERRCODE = 'dependent_objects_still_exist';
        END IF;
        IF TG_OP = 'DELETE' THEN
            RETURN OLD;
        END IF;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Acc_DefineGroupMoein'), NEW.Company);
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineGroupMoein
                WHERE Company = NEW.Company AND RecNo <> NEW.RecNo AND Parent = NEW.Parent
                  AND replace(Name, ' ', '') = replace(NEW.Name, ' ', '')) THEN
        RAISE EXCEPTION 'گروه ها نمی توانند هم نام باشند' USING ERRCODE = 'unique_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineGroupMoein
                WHERE Company = NEW.Company AND RecNo <> NEW.RecNo AND CodeGroup::numeric = NEW.CodeGroup::numeric
                  AND coalesce(nullif(CodeParent, ''), '0')::numeric = coalesce(nullif(NEW.CodeParent, ''), '0')::numeric) THEN
        RAISE EXCEPTION 'کدها تکراری اند' USING ERRCODE = 'unique_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DefineGroupMoein_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Acc_DefineGroupMoein
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DefineGroupMoein_Rules();

COMMENT ON FUNCTION dbo.Trg_Acc_DefineGroupMoein_Rules IS 'Trigger function of Trg_Acc_DefineGroupMoein_Rules.';
COMMENT ON TRIGGER Trg_Acc_DefineGroupMoein_Rules ON Tbl_Acc_DefineGroupMoein IS
    'A used node (Moeins under its code, child nodes) stays; titles and codes are unique under one parent.';
