-- The account (Tbl_Acc_DefineMoein.RecNo) of a posting role from the warehouse maps, for one document row.
-- p_indexfn 1: role p_index (1 to 14) of the item's group row in Tbl_Clr_CellarKindMoein; 2: the stock
-- account; 3: the fixed account of role number p_index (Tbl_Clr_DefineFixMoein). p_kindofservice 1 goods,
-- 2 a sale service (p_rnobject is the service), 3 goods with the group row of the type of the row's cost
-- centre (type 3, any, when the group has no row of that type). The item's group is Clr.Fun_ObjectMapGroup's
-- (an item in no group takes its inventory kind's). p_rncellar is not used.
-- Where several map rows could answer, the one meant is taken, never any one: a project row before a
-- cost-centre row before the group's own row; among group rows of one kind the row for any type (3 or no
-- type) first, then the lowest key. Cost-centre and project rows keep their account in RNMoein1, where the
-- map's editor stores it. Result: 0 when no row (role accounts, fixed roles); NULL for a missing stock
-- account or a fixed role without account.
CREATE OR REPLACE FUNCTION Clr.Fun_KindMoeinColumn(m dbo.Tbl_Clr_CellarKindMoein, p_index integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_index WHEN 1 THEN m.RNMoein1 WHEN 2 THEN m.RNMoein2 WHEN 3 THEN m.RNMoein3 WHEN 4 THEN m.RNMoein4
                        WHEN 5 THEN m.RNMoein5 WHEN 6 THEN m.RNMoein6 WHEN 7 THEN m.RNMoein7 WHEN 8 THEN m.RNMoein8
                        WHEN 9 THEN m.RNMoein9 WHEN 10 THEN m.RNMoein10 WHEN 11 THEN m.RNMoein11
                        WHEN 12 THEN m.RNMoein12 WHEN 13 THEN m.RNMoein13 WHEN 14 THEN m.RNMoein14 END
$$;

CREATE OR REPLACE FUNCTION Clr.Fun_FGetCodeMoein(p_company integer, p_indexfn integer, p_index integer,
                                                 p_rnobject integer, p_rncellar integer, p_rnproject integer,
                                                 p_rncostcenter integer, p_kindofservice integer DEFAULT 1)
RETURNS integer LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_group integer;
    v_type integer := 3;
    v_kind integer := CASE WHEN p_kindofservice = 2 THEN 2 ELSE 1 END;
    v_result integer;
BEGIN
    IF p_indexfn = 3 THEN
        SELECT f.RNMoein INTO v_result FROM Tbl_Clr_DefineFixMoein f WHERE f.Company = p_company AND f.RecNo = p_index;
        RETURN CASE WHEN FOUND THEN v_result ELSE 0 END;
    END IF;
    IF p_indexfn NOT IN (1, 2) THEN
        RETURN 0;
    END IF;
    IF v_kind = 1 THEN
        v_group := Clr.Fun_ObjectMapGroup(p_company, p_rnobject);
        IF p_kindofservice = 3 THEN
            SELECT c.IndexTypeCostCenter INTO v_type FROM Tbl_Acc_DefineCostCenter c
             WHERE c.Company = p_company AND c.RecNo = p_rncostcenter
               AND EXISTS (SELECT 1 FROM Tbl_Clr_CellarKindMoein m
                            WHERE m.Company = p_company AND m.KindOfService = 1 AND m.RNGroup = v_group
                              AND m.RNCostCenter IS NULL AND m.RNProject IS NULL
                              AND m.IndexTypeCostCenter = c.IndexTypeCostCenter);
            v_type := coalesce(v_type, 3);
        END IF;
    END IF;

    -- The stock account of the row's project, else of its cost centre.
    IF p_indexfn = 2 THEN
        SELECT m.RNMoein1 INTO v_result FROM Tbl_Clr_CellarKindMoein m
         WHERE m.Company = p_company AND m.KindOfService = v_kind
           AND CASE WHEN v_kind = 1 THEN m.RNGroup = v_group ELSE m.RNService = p_rnobject END
           AND m.RNMoein1 > 0
           AND (coalesce(p_rnproject, 0) > 0 AND m.RNProject = p_rnproject AND m.RNCostCenter IS NULL
                OR coalesce(p_rncostcenter, 0) > 0 AND m.RNCostCenter = p_rncostcenter AND m.RNProject IS NULL)
         ORDER BY m.RNProject IS NOT NULL DESC, m.RecNo LIMIT 1;
        IF v_result IS NOT NULL THEN
            RETURN v_result;
        END IF;
    END IF;

    -- The group's (or the service's) own row.
    SELECT CASE WHEN p_indexfn = 1 THEN Clr.Fun_KindMoeinColumn(m, p_index)
                WHEN p_kindofservice = 3 AND v_type <> 3 THEN m.RNMoein14
                ELSE m.RNMoein1 END
      INTO v_result
      FROM Tbl_Clr_CellarKindMoein m
     WHERE m.Company = p_company AND m.KindOfService = v_kind
       AND CASE WHEN v_kind = 1 THEN m.RNGroup = v_group ELSE m.RNService = p_rnobject END
       AND m.RNCostCenter IS NULL AND m.RNProject IS NULL
       AND (p_kindofservice <> 3 OR coalesce(m.IndexTypeCostCenter, 3) = v_type)
     ORDER BY coalesce(m.IndexTypeCostCenter, 3) = 3 DESC, m.RecNo
     LIMIT 1;
    IF NOT FOUND THEN
        RETURN CASE WHEN p_indexfn = 1 THEN 0 END;
    END IF;
    RETURN CASE WHEN p_indexfn = 1 THEN coalesce(v_result, 0) ELSE v_result END;
END $$;

COMMENT ON FUNCTION Clr.Fun_FGetCodeMoein IS
    'The account of a warehouse posting role from the kind-and-group map or the fixed accounts, for one document row; the contract is in the file''s head. Called by Clr.SP_CreateDocument and the purchase posting.';
COMMENT ON FUNCTION Clr.Fun_KindMoeinColumn IS
    'Role account p_index (1 to 14) of a kind-and-group map row. Used by Clr.Fun_FGetCodeMoein.';
