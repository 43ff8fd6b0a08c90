-- Sets one account of the kind-and-group map and nothing else, in one transaction (the table's own right
-- rule holds 1279 for the writes): role p_role (1 to 14) of the group's row of cost-centre type p_type (3:
-- any), or, with p_costcenter or p_project, the account of the group's row for that cost centre or project
-- (p_moein null removes such a row). A group with sub-groups takes no row of its own: p_apply 1 writes every
-- leaf group below it, 2 only the leaves whose row lacks that role's account; p_apply 0 on such a group is
-- refused with "برای شاخه انتخابی زیر شاخه معرفی شده است.". p_iscostass, when given, is the group row's
-- fixed-asset flag. Result: how many groups were written.
DROP FUNCTION IF EXISTS Clr.SP_CellarKindMoein(integer, integer, integer, integer, integer, integer, integer,
                                               integer, integer);
CREATE FUNCTION Clr.SP_CellarKindMoein(p_company integer, p_group integer, p_type integer, p_costcenter integer,
                                       p_project integer, p_role integer, p_moein integer, p_apply integer,
                                       p_iscostass integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_groups integer[];
    v_group integer;
    v_key integer;
    v_count integer := 0;
    v_type integer := CASE WHEN coalesce(p_type, 3) BETWEEN 0 AND 2 THEN p_type ELSE 3 END;
    v_cc integer := nullif(p_costcenter, 0);
    v_pj integer := nullif(p_project, 0);
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    PERFORM Clr.SP_RequireRight(1279);
    IF p_role NOT BETWEEN 1 AND 14 OR (v_cc IS NOT NULL AND v_pj IS NOT NULL) THEN
        RAISE EXCEPTION 'invalid role' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- The leaf groups the write reaches.
    WITH RECURSIVE t AS (
        SELECT g.RecNo FROM Tbl_Clr_DefineGroupObject g WHERE g.Company = v_actor.Company AND g.RecNo = p_group
        UNION ALL
        SELECT c.RecNo FROM Tbl_Clr_DefineGroupObject c JOIN t ON c.Company = v_actor.Company AND c.RNChild = t.RecNo)
    SELECT array_agg(t.RecNo ORDER BY t.RecNo) INTO v_groups FROM t
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineGroupObject c WHERE c.Company = v_actor.Company
                          AND c.RNChild = t.RecNo);
    IF v_groups IS NULL THEN
        RAISE EXCEPTION 'گروه یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF coalesce(p_apply, 0) = 0 AND v_groups <> ARRAY[p_group] THEN
        RAISE EXCEPTION 'برای شاخه انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'check_violation';
    END IF;
    FOREACH v_group IN ARRAY v_groups LOOP
        SELECT m.RecNo INTO v_key FROM Tbl_Clr_CellarKindMoein m
         WHERE m.Company = v_actor.Company AND m.KindOfService = 1 AND m.RNGroup = v_group
           AND m.RNCostCenter IS NOT DISTINCT FROM v_cc AND m.RNProject IS NOT DISTINCT FROM v_pj
           AND coalesce(m.IndexTypeCostCenter, 3) = CASE WHEN v_cc IS NULL AND v_pj IS NULL THEN v_type ELSE 3 END
         FOR UPDATE;
        IF p_apply = 2 AND v_key IS NOT NULL AND EXISTS (
               SELECT 1 FROM Tbl_Clr_CellarKindMoein m WHERE m.Company = v_actor.Company AND m.RecNo = v_key
                  AND Clr.Fun_KindMoeinColumn(m, p_role) IS NOT NULL) THEN
            CONTINUE;
        END IF;
        IF (v_cc IS NOT NULL OR v_pj IS NOT NULL) AND p_moein IS NULL THEN
            DELETE FROM Tbl_Clr_CellarKindMoein m WHERE m.Company = v_actor.Company AND m.RecNo = v_key;
        ELSE
            IF v_key IS NULL THEN
                v_key := Main.Fun_TakeKeys(v_actor.Company, 'dbo', 'Tbl_Clr_CellarKindMoein');
                INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroup, RNCostCenter, RNProject,
                                                     IndexTypeCostCenter)
                VALUES (v_key, v_actor.Company, 1, v_group, v_cc, v_pj,
                        CASE WHEN v_cc IS NULL AND v_pj IS NULL THEN v_type ELSE 3 END);
            END IF;
            EXECUTE format('UPDATE Tbl_Clr_CellarKindMoein SET %I = $1, IsCostAss = coalesce($2, IsCostAss) '
                           'WHERE Company = $3 AND RecNo = $4',
                           'rnmoein' || CASE WHEN v_cc IS NOT NULL OR v_pj IS NOT NULL THEN 1 ELSE p_role END)
                USING nullif(p_moein, 0), p_iscostass, v_actor.Company, v_key;
        END IF;
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CellarKindMoein(integer, integer, integer, integer, integer, integer, integer, integer,
                                              integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_CellarKindMoein(integer, integer, integer, integer, integer, integer, integer,
                                                 integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_CellarKindMoein IS
    'Sets one account of the kind-and-group map (a group row''s role, a cost-centre or project row), for one leaf group or the leaves below a group; the contract is in the file''s head. Called by the accounts-by-kind window.';
