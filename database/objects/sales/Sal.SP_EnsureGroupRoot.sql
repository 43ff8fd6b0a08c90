-- The root of a sales group tree ('Object' goods groups, 'Service' service groups; 'Customer' with the
-- grouping 1 or 2), made when
-- the session company's tree has none: the first opening of the tree's window makes it for whichever user of
-- the company opens it, whatever that user's right of new groups, since the root is no one's entry and
-- holds nothing. Two users opening an empty tree at once make one root. Returns the root's key. Goods and
-- customer groups are detail accounts: their keys come from the detail accounts' one series.
CREATE OR REPLACE FUNCTION Sal.SP_EnsureGroupRoot(p_kind text, p_company integer, p_tree integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_root integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF NOT (p_kind IN ('Object', 'Service') OR p_kind = 'Customer' AND p_tree IN (1, 2)) THEN
        RAISE EXCEPTION 'unknown group tree % %', p_kind, p_tree USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Sal.GroupRoot.' || p_kind), hashtext(p_company || '.' || coalesce(p_tree, 0)));
    IF p_kind = 'Object' THEN
        SELECT g.RecNo INTO v_root FROM Sal.Tbl_GroupObject g WHERE g.Company = p_company AND g.RNChild = 0;
        IF v_root IS NULL THEN
            v_root := Main.Fun_TakeKeys(p_company, 'dbo', 'View_Acc_ListFormal', 1);
            PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_groupobject', true);
            INSERT INTO Sal.Tbl_GroupObject (RecNo, Company, RNChild, GroupCode, GroupName)
            VALUES (v_root, p_company, 0, '', 'گروه كالا');
            PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_groupobject', false);
        END IF;
    ELSIF p_kind = 'Service' THEN
        SELECT g.RecNo INTO v_root FROM Sal.Tbl_GroupService g WHERE g.Company = p_company AND g.RNChild = 0;
        IF v_root IS NULL THEN
            v_root := Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_GroupService', 1);
            PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_groupservice', true);
            INSERT INTO Sal.Tbl_GroupService (RecNo, Company, RNChild, GroupCode, GroupName, GroupNameEN)
            VALUES (v_root, p_company, 0, '', 'گروه خدمات', '');
            PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_groupservice', false);
        END IF;
    ELSE
        SELECT g.RecNo INTO v_root FROM Sal.Tbl_GroupCustomer g
         WHERE g.Company = p_company AND g.IndexKind = p_tree AND g.RNChild = 0;
        IF v_root IS NULL THEN
            v_root := Main.Fun_TakeKeys(p_company, 'dbo', 'View_Acc_ListFormal', 1);
            PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_groupcustomer', true);
            INSERT INTO Sal.Tbl_GroupCustomer (RecNo, Company, IndexKind, RNChild, GroupCode, GroupName, GroupNameEN)
            VALUES (v_root, p_company, p_tree, 0, '', 'مشتري', '');
            PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_groupcustomer', false);
        END IF;
    END IF;
    RETURN v_root;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_EnsureGroupRoot(text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_EnsureGroupRoot(text, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_EnsureGroupRoot IS
    'Makes the root of an empty sales group tree of the session''s company and returns its key. Called by the goods and customer group windows when they open.';
