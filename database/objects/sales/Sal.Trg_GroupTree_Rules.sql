-- What a group of a sales tree keeps, for every writer (the argument names the tree: 'Object' goods groups,
-- 'Customer' customer groups, 'Service' service groups). A root has no code and the path of its own key; a child sits under a group of
-- its own tree that has no members (the parent is locked, so a member added at the same moment waits), its
-- code begins with the parent's and its path is the parent's followed by its own key: the path always comes
-- from the tree. A group keeps its key, parent and tree; what it holds changes only while no member is on an
-- issued invoice (its detail-account code aside, which the sales accounting writes; its accounts only while none
-- is posted); it goes only without
-- sub-groups, members or a detail-account code. The customer groupings ask their rights here.
CREATE OR REPLACE FUNCTION Sal.Trg_GroupTree_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_kind text := TG_ARGV[0];
    v_members text := CASE TG_ARGV[0] WHEN 'Object' THEN 'tbl_groupobjectdetail'
                      WHEN 'Service' THEN 'tbl_groupservicedetail' ELSE 'tbl_groupcustomerdetail' END;
    v_noun text := CASE TG_ARGV[0] WHEN 'Object' THEN 'کالا' WHEN 'Service' THEN 'خدمات' ELSE 'مشتری' END;
    v_parent_kind integer;
    v_parent_parent integer;
    v_tree_of text := CASE TG_ARGV[0] WHEN 'Customer' THEN ' AND IndexKind = $3' ELSE ' AND $3 IS NULL' END;
    v_new jsonb;
    v_old jsonb;
    v_tree integer;
    v_code text;
    v_router text;
    v_message text;
    v_any boolean;
    v_accounts text[] := ARRAY['codeformal', 'registrykey', 'refmoein1', 'refmoein2', 'refmoein3', 'refmoein4',
                               'refmoein5'];
BEGIN
    IF TG_OP <> 'INSERT' THEN
        v_old := to_jsonb(OLD);
    END IF;
    IF TG_OP <> 'DELETE' THEN
        v_new := to_jsonb(NEW);
    END IF;
    v_tree := (coalesce(v_new, v_old) ->> 'indexkind')::integer;

    IF v_kind = 'Customer' THEN
        IF TG_OP = 'INSERT' THEN
            PERFORM Sal.SP_RequireGroupRight(v_tree, 'New');
        ELSIF TG_OP = 'DELETE' THEN
            PERFORM Sal.SP_RequireGroupRight(v_tree, 'Delete');
        ELSIF (v_new - 'codeformal') = (v_old - 'codeformal')
              AND (v_new -> 'codeformal') IS DISTINCT FROM (v_old -> 'codeformal') THEN
            -- The detail code alone: its rule asks the detail accounts' right (Sal.Trg_GroupFormal_Rules).
            NULL;
        ELSIF (v_new - ARRAY['refmoein1', 'refmoein2', 'refmoein3', 'refmoein4', 'refmoein5'])
              = (v_old - ARRAY['refmoein1', 'refmoein2', 'refmoein3', 'refmoein4', 'refmoein5']) THEN
            PERFORM Sal.SP_RequireGroupRight(v_tree, 'Edit', 3132);
        ELSE
            -- A change of grouping asks the edit right of both.
            PERFORM Sal.SP_RequireGroupRight((v_old ->> 'indexkind')::integer, 'Edit');
            PERFORM Sal.SP_RequireGroupRight(v_tree, 'Edit');
        END IF;
    END IF;

    IF TG_OP = 'DELETE' THEN
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM Sal.%I WHERE Company = $1 AND RNChild = $2)', TG_TABLE_NAME)
           INTO v_any USING OLD.Company, OLD.RecNo;
        IF v_any THEN
            RAISE EXCEPTION 'برای شاخه انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'check_violation';
        END IF;
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM Sal.%I WHERE Company = $1 AND RefGroup = $2)', v_members)
           INTO v_any USING OLD.Company, OLD.RecNo;
        IF v_any THEN
            RAISE EXCEPTION '%', 'برای شاخه انتخابی ' || v_noun || ' معرفی شده است.' USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(OLD.CodeFormal, '') <> '' THEN
            RAISE EXCEPTION 'برای گروه انتخابی حساب تفصیلی معرفی شده است و قابل حذف نیست.'
                USING ERRCODE = 'check_violation';
        END IF;
        RETURN OLD;
    END IF;

    IF TG_OP = 'UPDATE' THEN
        IF NEW.RecNo <> OLD.RecNo OR NEW.Company <> OLD.Company OR NEW.RNChild <> OLD.RNChild
           OR (v_new ->> 'indexkind') IS DISTINCT FROM (v_old ->> 'indexkind') THEN
            RAISE EXCEPTION 'جای گروه در درخت قابل تغییر نیست.' USING ERRCODE = 'check_violation';
        END IF;
        NEW.Router := OLD.Router;
        IF (to_jsonb(NEW) - ARRAY['codeformal', 'registrykey']) IS DISTINCT FROM (v_old - ARRAY['codeformal', 'registrykey']) THEN
            -- The accounts alone are held by posted documents only: the voucher of an invoice takes them.
            v_message := Sal.Fun_GroupIssued(v_kind, OLD.Company, OLD.RecNo, NULL, true,
                (to_jsonb(NEW) - v_accounts) = (v_old - v_accounts));
            IF v_message IS NOT NULL THEN
                RAISE EXCEPTION '%', v_message USING ERRCODE = 'check_violation';
            END IF;
        END IF;
    END IF;

    IF NEW.RNChild = 0 THEN
        IF NEW.GroupCode <> '' THEN
            RAISE EXCEPTION 'گروه اصلي کد ندارد.' USING ERRCODE = 'check_violation';
        END IF;
        NEW.Router := '{' || NEW.RecNo || '}';
        RETURN NEW;
    END IF;
    EXECUTE format('SELECT GroupCode, Router FROM Sal.%I WHERE Company = $1 AND RecNo = $2%s FOR UPDATE',
                   TG_TABLE_NAME, v_tree_of)
       INTO v_code, v_router USING NEW.Company, NEW.RNChild, v_tree;
    IF v_router IS NULL THEN
        RAISE EXCEPTION 'گروه بالاتر در این درخت یافت نشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF TG_OP = 'INSERT' THEN
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM Sal.%I WHERE Company = $1 AND RefGroup = $2)', v_members)
           INTO v_any USING NEW.Company, NEW.RNChild;
        IF v_any THEN
            RAISE EXCEPTION '%', 'برای شاخه انتخابی ' || v_noun || ' معرفی شده است.' USING ERRCODE = 'check_violation';
        END IF;
        NEW.Router := v_router || '{' || NEW.RecNo || '}';
    END IF;
    -- Below the root's children a service group takes its parent's kind, so a subtree shares one kind.
    IF v_kind = 'Service' THEN
        SELECT g.KindService, g.RNChild INTO v_parent_kind, v_parent_parent
          FROM (SELECT * FROM Sal.Tbl_GroupService g WHERE g.RecNo = NEW.RNChild OFFSET 0) g
              WHERE g.Company = NEW.Company;
        IF v_parent_parent <> 0 THEN
            NEW.KindService := v_parent_kind;
        END IF;
    END IF;
    IF length(coalesce(NEW.GroupCode, '')) <= length(v_code) OR left(NEW.GroupCode, length(v_code)) <> v_code THEN
        RAISE EXCEPTION 'کد گروه باید با کد گروه بالاتر آغاز شود و از آن بلندتر باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_GroupTree_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_GroupTree_Rules BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_GroupObject
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupTree_Rules('Object');
CREATE OR REPLACE TRIGGER Trg_GroupTree_Rules BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_GroupCustomer
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupTree_Rules('Customer');

CREATE OR REPLACE TRIGGER Trg_GroupTree_Rules BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_GroupService
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupTree_Rules('Service');

COMMENT ON FUNCTION Sal.Trg_GroupTree_Rules IS
    'Holds the shape of the sales group trees, their issued groups and the customer groupings'' rights for every writer. Trigger function of Trg_GroupTree_Rules on Sal.Tbl_GroupObject, Sal.Tbl_GroupCustomer and Sal.Tbl_GroupService.';
COMMENT ON TRIGGER Trg_GroupTree_Rules ON Sal.Tbl_GroupObject IS
    'A group sits under a group without members, keeps its place, and changes only while none of its items is on an issued invoice (Sal.Trg_GroupTree_Rules).';
COMMENT ON TRIGGER Trg_GroupTree_Rules ON Sal.Tbl_GroupCustomer IS
    'A group sits under a group of its grouping without members, keeps its place, changes only while none of its members is on an issued invoice, under the grouping''s rights (Sal.Trg_GroupTree_Rules).';
COMMENT ON TRIGGER Trg_GroupTree_Rules ON Sal.Tbl_GroupService IS
    'A service group sits under a group without services, keeps its place, shares its parent''s kind below the root''s children, and changes only while none of its services is on an issued invoice (Sal.Trg_GroupTree_Rules).';
