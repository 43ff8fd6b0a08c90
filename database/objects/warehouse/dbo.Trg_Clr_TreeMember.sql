-- Items listed in the item-group tree and the physical-place tree, and the specials attached to groups, for
-- every writer: only on a node without child nodes (the installation's role also on a root that has them); a
-- user's item only in a group of its kind and in a place whose warehouse holds its kind; and an item leaves
-- its group only once its special values are gone (Clr.SP_RemoveGroupObject takes them away when the user
-- agrees and no document uses the item). A deleted item leaves freely.
-- Arguments: the tree's node table and the member table's node column.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_TreeMember()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Clr, Main, pg_temp AS $$
DECLARE
    v_found boolean;
    v_len_kind integer;
BEGIN
    -- A row checked where it goes: new, or moved to another node.
    IF TG_OP = 'INSERT' OR (TG_OP = 'UPDATE' AND (to_jsonb(NEW) ->> TG_ARGV[1] IS DISTINCT FROM to_jsonb(OLD) ->> TG_ARGV[1]
                                                OR NEW.Company <> OLD.Company)) THEN
        -- A user's role never on a node with children; the installation's role below the roots only, as for
        -- new nodes (dbo.Trg_Clr_TreeNode): set-up and data brought up from the older system list items on
        -- roots that have grown children.
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I c JOIN LATERAL (SELECT * FROM %I p WHERE p.RecNo = c.RNChild '
                       'OFFSET 0) p ON p.Company = c.Company '
                       'WHERE c.Company = $1 AND c.RNChild = $2::integer AND (p.RNChild <> 0 OR NOT $3))',
                       TG_ARGV[0], TG_ARGV[0])
            INTO v_found USING NEW.Company, to_jsonb(NEW) ->> TG_ARGV[1], Main.Fun_IsInstallationRole();
        IF v_found THEN
            RAISE EXCEPTION 'برای شاخه انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    -- A user's item joins a group of its own inventory kind, and a place of a warehouse that holds its kind
    -- (or a kind every warehouse holds), as the windows offer them. Rows the installation's role writes
    -- (earlier installations' data) are taken as they are.
    IF TG_OP <> 'DELETE' AND TG_TABLE_NAME <> 'tbl_definegroupobjectspec' AND NOT Main.Fun_IsInstallationRole() THEN
        IF TG_TABLE_NAME = 'tbl_clr_groupobject' THEN
            IF TG_OP = 'INSERT' OR NEW.RNGroup IS DISTINCT FROM OLD.RNGroup OR NEW.RNObject <> OLD.RNObject
               OR NEW.Company <> OLD.Company THEN
                SELECT coalesce(nullif(m.ClrLenKind, 0), 1) INTO v_len_kind
                  FROM Main.Tbl_SystemManager m WHERE m.Company = NEW.Company;
                IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_DefineObject o
                                                      WHERE o.RecNo = NEW.RNObject OFFSET 0) o
                                 JOIN LATERAL (SELECT * FROM Tbl_Clr_DefineGroupObject g
                                                       WHERE g.RecNo = NEW.RNGroup OFFSET 0) g
                                   ON g.Company = o.Company
                                WHERE o.Company = NEW.Company
                                  AND left(o.CodeObject, coalesce(v_len_kind, 1)) = left(g.CodeGroup, coalesce(v_len_kind, 1))) THEN
                    RAISE EXCEPTION 'کالای انتخابی از نوع موجودی این گروه نیست.' USING ERRCODE = 'check_violation';
                END IF;
            END IF;
        ELSIF TG_OP = 'INSERT' OR NEW.RNPhysical IS DISTINCT FROM OLD.RNPhysical OR NEW.RNObject <> OLD.RNObject
              OR NEW.Company <> OLD.Company THEN
            IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_DefineObject o
                                                  WHERE o.RecNo = NEW.RNObject OFFSET 0) o
                             JOIN LATERAL (SELECT * FROM Tbl_Clr_PhysicalPlace p
                                                   WHERE p.RecNo = NEW.RNPhysical OFFSET 0) p
                                 ON p.Company = o.Company
                             JOIN Tbl_Clr_CellarKind ck ON ck.Company = p.Company AND ck.RefCellar = p.RNCellar
                             JOIN LATERAL (SELECT * FROM Tbl_Clr_DefineCellarKind k
                                                   WHERE k.RecNo = ck.RefKind OFFSET 0) k
                                 ON k.Company = ck.Company
                            WHERE o.Company = NEW.Company
                              AND (k.IsAllCellar = 1 OR left(o.CodeObject, length(k.CodeKind)) = k.CodeKind)) THEN
                RAISE EXCEPTION 'این محل فیزیکی کالای این نوع را نمی پذیرد.' USING ERRCODE = 'check_violation';
            END IF;
        END IF;
    END IF;
    -- Nested, as a table without these columns must never reach the expression that names them.
    IF TG_TABLE_NAME = 'tbl_clr_groupobject' AND TG_OP <> 'INSERT' THEN
        IF TG_OP = 'UPDATE' THEN
            v_found := NEW.RNGroup IS DISTINCT FROM OLD.RNGroup OR NEW.RNObject <> OLD.RNObject;
        ELSE
            v_found := true;
        END IF;
        IF v_found AND EXISTS (SELECT 1 FROM Clr.Tbl_NewObjectSpecial v
                        WHERE v.Company = OLD.Company AND v.RNObject = OLD.RNObject)
           AND EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_DefineObject o WHERE o.RecNo = OLD.RNObject OFFSET 0) o
                        WHERE o.Company = OLD.Company) THEN
            RAISE EXCEPTION 'در این گروه برای کالا ویژگی تعریف شده است' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_GroupObject_Member
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_GroupObject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_TreeMember('tbl_clr_definegroupobject', 'rngroup');
CREATE OR REPLACE TRIGGER Trg_Clr_DefineGroupObjectSpec_Leaf
    BEFORE INSERT OR UPDATE ON Clr.Tbl_DefineGroupObjectSpec
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_TreeMember('tbl_clr_definegroupobject', 'rngroup');
CREATE OR REPLACE TRIGGER Trg_Clr_PhysicalPlaceObject_Member
    BEFORE INSERT OR UPDATE ON Tbl_Clr_PhysicalPlaceObject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_TreeMember('tbl_clr_physicalplace', 'rnphysical');

COMMENT ON FUNCTION dbo.Trg_Clr_TreeMember IS
    'Items only on nodes without children, a user''s item only in a group of its kind and a place whose warehouse holds its kind; an item with special values stays in its group. Trigger function of Trg_Clr_GroupObject_Member, Trg_Clr_DefineGroupObjectSpec_Leaf and Trg_Clr_PhysicalPlaceObject_Member.';
COMMENT ON TRIGGER Trg_Clr_GroupObject_Member ON Tbl_Clr_GroupObject IS
    'Items in groups without sub-groups; an item keeps its group while it has special values.';
COMMENT ON TRIGGER Trg_Clr_DefineGroupObjectSpec_Leaf ON Clr.Tbl_DefineGroupObjectSpec IS
    'Specials attach only to groups without sub-groups.';
COMMENT ON TRIGGER Trg_Clr_PhysicalPlaceObject_Member ON Tbl_Clr_PhysicalPlaceObject IS
    'Items in places without places below them.';
