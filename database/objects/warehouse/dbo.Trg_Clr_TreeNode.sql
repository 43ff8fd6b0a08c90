-- The item-group tree and the physical-place tree, for every writer: a node below the root that lists
-- items takes no child nodes (nor does a group with specials attached); a new node's path is its parent's
-- and its own key; a node keeps its parent, path, code and warehouse (nothing moves a node: a group is placed
-- elsewhere by deleting it and making it anew); a node goes only when nothing hangs on it; a user's new node
-- is coded under its parent as the windows code it. Roots follow their inventory kind or warehouse and
-- are left to those triggers.
-- Arguments: the tree's code column, its member table and the member table's node column.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_TreeNode()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Clr, Main, pg_temp AS $$
DECLARE
    v_groups boolean := TG_TABLE_NAME = 'tbl_clr_definegroupobject';
    v_found boolean;
    v_router text;
    v_parent_code text;
    v_code text;
    v_segment text;
    v_length integer;
BEGIN
    IF TG_OP = 'INSERT' THEN
        IF NEW.RNChild = 0 THEN
            RETURN NEW;
        END IF;
        -- A root (a kind, a warehouse) that lists items may still take children: the installations of
        -- before kept items on roots, and the windows refuse it.
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I m WHERE m.Company = $1 AND m.%I = $2) AND EXISTS '
                       '(SELECT 1 FROM %I p WHERE p.Company = $1 AND p.RecNo = $2 AND p.RNChild <> 0)',
                       TG_ARGV[1], TG_ARGV[2], TG_TABLE_NAME)
            INTO v_found USING NEW.Company, NEW.RNChild;
        IF v_found THEN
            RAISE EXCEPTION 'برای شاخه انتخابی کالا معرفی شده است.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_groups AND EXISTS (SELECT 1 FROM Clr.Tbl_DefineGroupObjectSpec s
                                 WHERE s.Company = NEW.Company AND s.RNGroup = NEW.RNChild) THEN
            RAISE EXCEPTION 'برای شاخه انتخابی ویژگی تعریف شده است' USING ERRCODE = 'check_violation';
        END IF;
        -- A user's node is coded as the windows code it: the parent's code and a segment, of the length of
        -- the parent's first child (a first child: up to the item code length) for groups, of two digits
        -- for places. Rows the installation's role writes (earlier installations' data) are taken as they are.
        IF NOT Main.Fun_IsInstallationRole() THEN
            EXECUTE format('SELECT %1$I FROM %2$I WHERE Company = $1 AND RecNo = $2', TG_ARGV[0], TG_TABLE_NAME)
                INTO v_parent_code USING NEW.Company, NEW.RNChild;
            v_code := to_jsonb(NEW) ->> TG_ARGV[0];
            v_segment := substr(v_code, length(v_parent_code) + 1);
            IF v_code IS NULL OR left(v_code, length(v_parent_code)) <> v_parent_code OR v_segment = '' THEN
                RAISE EXCEPTION 'کد شاخه باید با کد شاخه بالاتر آغاز شود.' USING ERRCODE = 'check_violation';
            END IF;
            IF NOT v_groups THEN
                IF v_segment !~ '^[0-9]{2}$' THEN
                    RAISE EXCEPTION 'فرمت استاندارد کد محل فیزیکی 2 رقمي مي باشد.' USING ERRCODE = 'check_violation';
                END IF;
            ELSE
                SELECT length(s.CodeGroup) - length(v_parent_code) INTO v_length FROM Tbl_Clr_DefineGroupObject s
                 WHERE s.Company = NEW.Company AND s.RNChild = NEW.RNChild AND s.RecNo <> NEW.RecNo
                 ORDER BY s.RecNo LIMIT 1;
                IF v_length IS NULL THEN
                    SELECT greatest(2, coalesce(nullif(m.ClrLenObject, 0), 7)) INTO v_length
                      FROM Main.Tbl_SystemManager m WHERE m.Company = NEW.Company;
                    IF length(v_segment) > coalesce(v_length, 7) THEN
                        RAISE EXCEPTION 'کد گروه حداکثر % کاراکتر بعد از کد شاخه بالاتر است.', coalesce(v_length, 7)
                            USING ERRCODE = 'check_violation';
                    END IF;
                ELSIF length(v_segment) <> v_length THEN
                    RAISE EXCEPTION 'فرمت استاندارد کد گروه % رقمي مي باشد.', v_length USING ERRCODE = 'check_violation';
                END IF;
            END IF;
        END IF;
        -- The path is the parent's and the node's own key, whatever the writer gave.
        EXECUTE format('SELECT coalesce(Router, ''{'' || RecNo || ''}'') FROM %I WHERE Company = $1 AND RecNo = $2',
                       TG_TABLE_NAME)
            INTO v_router USING NEW.Company, NEW.RNChild;
        IF v_router IS NULL THEN
            RAISE EXCEPTION 'شاخه بالاتر وجود ندارد' USING ERRCODE = 'foreign_key_violation';
        END IF;
        NEW.Router := v_router || '{' || NEW.RecNo || '}';
        RETURN NEW;
    ELSIF TG_OP = 'UPDATE' THEN
        IF OLD.RNChild <> 0 AND (NEW.RNChild IS DISTINCT FROM OLD.RNChild OR NEW.Router IS DISTINCT FROM OLD.Router
                                 OR to_jsonb(NEW) ->> TG_ARGV[0] IS DISTINCT FROM to_jsonb(OLD) ->> TG_ARGV[0]
                                 OR to_jsonb(NEW) ->> 'rncellar' IS DISTINCT FROM to_jsonb(OLD) ->> 'rncellar') THEN
            RAISE EXCEPTION 'شاخه انتخابی جابجا نمی شود و کد آن تغییر نمی کند' USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    END IF;
    IF OLD.RNChild = 0 THEN
        RETURN OLD;
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE Company = $1 AND RNChild = $2)', TG_TABLE_NAME)
        INTO v_found USING OLD.Company, OLD.RecNo;
    IF v_found THEN
        RAISE EXCEPTION 'برای شاخه انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'check_violation';
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE Company = $1 AND %I = $2)', TG_ARGV[1], TG_ARGV[2])
        INTO v_found USING OLD.Company, OLD.RecNo;
    IF v_found THEN
        RAISE EXCEPTION 'برای شاخه انتخابی کالا معرفی شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_groups AND EXISTS (SELECT 1 FROM Clr.Tbl_DefineGroupObjectSpec s
                             WHERE s.Company = OLD.Company AND s.RNGroup = OLD.RecNo) THEN
        RAISE EXCEPTION 'به دلیل اختصاص ویژگی به گروه کالای انتخاب شده، حذف امکان پذیر نمی باشد'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineGroupObject_Tree
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_DefineGroupObject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_TreeNode('codegroup', 'tbl_clr_groupobject', 'rngroup');
CREATE OR REPLACE TRIGGER Trg_Clr_PhysicalPlace_Tree
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_PhysicalPlace
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_TreeNode('codephysical', 'tbl_clr_physicalplaceobject', 'rnphysical');

COMMENT ON FUNCTION dbo.Trg_Clr_TreeNode IS
    'Keeps the item-group and physical-place trees: no child under a node with items (or a group with specials), a user''s new node coded under its parent, no move, no delete of a node with children, items or specials. Trigger function of Trg_Clr_DefineGroupObject_Tree and Trg_Clr_PhysicalPlace_Tree.';
COMMENT ON TRIGGER Trg_Clr_DefineGroupObject_Tree ON Tbl_Clr_DefineGroupObject IS
    'The group tree''s rules for every writer.';
COMMENT ON TRIGGER Trg_Clr_PhysicalPlace_Tree ON Tbl_Clr_PhysicalPlace IS
    'The place tree''s rules for every writer.';
