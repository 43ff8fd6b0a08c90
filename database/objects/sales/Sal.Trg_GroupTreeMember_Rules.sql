-- What a member row of a sales tree keeps, for every writer (the argument names the tree). A member goes
-- only into a group of the company without sub-groups (the group is locked, so a sub-group added at the same
-- moment waits); a member on an issued invoice is neither moved nor removed. The customer groupings ask
-- their rights here, by the grouping of the member's group.
CREATE OR REPLACE FUNCTION Sal.Trg_GroupTreeMember_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_kind text := TG_ARGV[0];
    v_groups text := CASE TG_ARGV[0] WHEN 'Object' THEN 'tbl_groupobject' WHEN 'Service' THEN 'tbl_groupservice'
                     ELSE 'tbl_groupcustomer' END;
    v_member text := CASE TG_ARGV[0] WHEN 'Object' THEN 'refobject' WHEN 'Service' THEN 'refservice'
                     ELSE 'refcustomer' END;
    v_tree integer;
    v_found boolean;
    v_any boolean;
    v_message text;
BEGIN
    IF TG_OP <> 'INSERT' THEN
        v_message := Sal.Fun_GroupIssued(v_kind, OLD.Company, OLD.RefGroup, (to_jsonb(OLD) ->> v_member)::integer, true);
        -- The mark of a link sent to the branches is no change of it.
        IF v_message IS NOT NULL
           AND (TG_OP = 'DELETE' OR to_jsonb(NEW) - 'registrykey' IS DISTINCT FROM to_jsonb(OLD) - 'registrykey') THEN
            RAISE EXCEPTION '%', v_message USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF v_kind = 'Customer' THEN
        -- Leaving a group asks the removal right of its grouping, entering one the adding right of its own:
        -- a member moved between the groupings asks both.
        IF TG_OP <> 'INSERT' AND (TG_OP = 'DELETE' OR NEW.RefGroup IS DISTINCT FROM OLD.RefGroup) THEN
            SELECT g.IndexKind INTO v_tree FROM (SELECT * FROM Sal.Tbl_GroupCustomer g
                                                         WHERE g.RecNo = OLD.RefGroup OFFSET 0) g
             WHERE g.Company = OLD.Company;
            PERFORM Sal.SP_RequireGroupRight(coalesce(v_tree, 1), 'Remove');
        END IF;
        IF TG_OP <> 'DELETE' THEN
            SELECT g.IndexKind INTO v_tree FROM (SELECT * FROM Sal.Tbl_GroupCustomer g
                                                         WHERE g.RecNo = NEW.RefGroup OFFSET 0) g
             WHERE g.Company = NEW.Company;
            PERFORM Sal.SP_RequireGroupRight(coalesce(v_tree, 1), 'Add');
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    EXECUTE format('SELECT true FROM Sal.%I WHERE Company = $1 AND RecNo = $2 FOR UPDATE', v_groups)
       INTO v_found USING NEW.Company, NEW.RefGroup;
    IF v_found IS NULL THEN
        RAISE EXCEPTION 'گروه انتخابی یافت نشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM Sal.%I WHERE Company = $1 AND RNChild = $2)', v_groups)
       INTO v_any USING NEW.Company, NEW.RefGroup;
    IF v_any THEN
        RAISE EXCEPTION 'برای شاخه انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_GroupTreeMember_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_GroupTreeMember_Rules BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_GroupObjectDetail
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupTreeMember_Rules('Object');
CREATE OR REPLACE TRIGGER Trg_GroupTreeMember_Rules BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_GroupCustomerDetail
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupTreeMember_Rules('Customer');

CREATE OR REPLACE TRIGGER Trg_GroupTreeMember_Rules BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_GroupServiceDetail
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupTreeMember_Rules('Service');

COMMENT ON FUNCTION Sal.Trg_GroupTreeMember_Rules IS
    'Holds the members of the sales group trees for every writer: leaf groups only, issued members kept, the customer groupings'' rights. Trigger function of Trg_GroupTreeMember_Rules on Sal.Tbl_GroupObjectDetail, Sal.Tbl_GroupCustomerDetail and Sal.Tbl_GroupServiceDetail.';
COMMENT ON TRIGGER Trg_GroupTreeMember_Rules ON Sal.Tbl_GroupObjectDetail IS
    'Items go into goods groups without sub-groups and stay while sold on an issued invoice (Sal.Trg_GroupTreeMember_Rules).';
COMMENT ON TRIGGER Trg_GroupTreeMember_Rules ON Sal.Tbl_GroupCustomerDetail IS
    'Customers go into groups without sub-groups and stay while on an issued invoice of the group, under the grouping''s rights (Sal.Trg_GroupTreeMember_Rules).';
COMMENT ON TRIGGER Trg_GroupTreeMember_Rules ON Sal.Tbl_GroupServiceDetail IS
    'Services go into service groups without sub-groups and stay while sold on an issued invoice (Sal.Trg_GroupTreeMember_Rules).';
